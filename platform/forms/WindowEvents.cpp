/*
 * Passes a window's events on to the control behind FControl, with calls into the control or form
 * mostly run through Guarded so that an exception ends in the application's handler. Mouse and
 * wheel input goes to the shared routing functions, keys go to the control first and then to its
 * parent form, and the window commands reach only a control that is itself a form. Handlers can
 * run code that calls Detach, so FControl is read again after such calls, and this object has to
 * outlive the call in progress.
 */
#include "platform/forms/WindowEvents.h"

#include "platform/forms/Forms.h"
#include "platform/forms/MouseRouting.h"

namespace {
// The part of a hint before "|".
QString ShortHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    // "Open|Opens a file" gives "Open"; a hint without a bar is returned whole, and one that
    // starts with a bar gives an empty string.
    return bar < 0 ? hint : hint.left(bar);
}
}  // namespace

template <class F>
void TWindowEvents::Guarded(F&& f)
{
    try {
        // Catching everything here keeps exceptions from unwinding into the window system's
        // caller. Without an Application object the exception is dropped.
        f();
    } catch (...) {
        if (Application)
            Application->HandleException();
    }
}

TForm* TWindowEvents::Form() const
{
    // Null both after Detach and for a control that is not a form, so callers need just one test.
    return dynamic_cast<TForm*>(FControl);
}

const TPixelStore& TWindowEvents::WindowPaint(const TRect& update)
{
    // Static because the result is a reference: it must still exist after the call returns.
    static const TPixelStore nothing;
    if (!FControl)
        return nothing;
    Guarded([&] { FControl->PaintHandler(update); });
    // Painting can detach the control, so the pointer is tested a second time before its buffer is
    // handed out.
    return FControl ? FControl->BackBuffer() : nothing;
}

void TWindowEvents::Pointer(TPoint p)
{
    TControl* under = RoutePointer(FControl, p);
    // Routing may detach the control or take its handle away, so both are checked before the
    // cursor is set. The shape depends on the control that routing found under the pointer.
    if (FControl && FControl->FHandle)
        FControl->FHandle->SetCursor(PointerShape(FControl, under));
}

void TWindowEvents::WindowMouse(TWindowMouse kind, TPoint p, TMouseButton button, TShiftState shift)
{
    if (!FControl)
        return;
    Guarded([&] {
        // The pointer is updated before the move is routed. That step can detach the control,
        // hence the new test below.
        if (kind == TWindowMouse::Move)
            Pointer(p);
        if (FControl)
            RouteMouse(FControl, kind, p, button, shift);
    });
}

void TWindowEvents::WindowWheel(TPoint p, int delta, TShiftState shift)
{
    if (FControl && delta != 0)
        Guarded([&] { RouteWheel(FControl, p, delta, shift); });
}

void TWindowEvents::WindowPointerEntered(TPoint p)
{
    if (FControl)
        Guarded([&] { Pointer(p); });
}

void TWindowEvents::WindowPointerLeft()
{
    if (FControl)
        Guarded([&] { RoutePointerLeft(FControl); });
}

void TWindowEvents::WindowKeyDown(uint16_t key, TShiftState shift, const QString& text)
{
    if (!FControl)
        return;
    Guarded([&] {
        // Kept to compare with FControl after each call out: once they differ, the control has
        // been detached and c must not be used again.
        TWinControl* c = FControl;
        const bool alt = shift.Contains(TShiftStateItem::ssAlt);
        if (key) {
            TMessage m{WM_KEYDOWN, key, static_cast<intptr_t>(shift.Bits()), 0};
            c->WndProc(m);
            if (FControl != c)
                return;
            // The message is passed by reference, so the handler can change the key or set it to 0
            // to consume it. What follows works with the changed key.
            key = static_cast<uint16_t>(m.WParam);
            if (key == VK_RETURN || key == VK_ESCAPE) {
                TForm* form = GetParentForm(c);
                // A nonzero result means the form has used Return or Escape, and no character
                // message follows.
                if (form && form->Perform(CM_DIALOGKEY, key, static_cast<intptr_t>(shift.Bits())) != 0)
                    return;
                if (FControl != c)
                    return;
            }
        }
        QString chars = text;
        // Alt combinations can arrive without text. The character is then made from the key: Alt
        // with 'F' gives "f", so accelerators still work.
        if (chars.isEmpty() && alt && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')))
            chars = QString(QChar(key)).toLower();
        for (QChar ch : chars) {
            // Control characters are skipped: Return's text is code 13, and that key was already
            // handled as a key message.
            if (ch.unicode() < 32 || ch.unicode() == 127)
                continue;
            TMessage m{WM_CHAR, ch.unicode(), alt ? KF_ALTDOWN : 0, 0};
            c->WndProc(m);
            if (FControl != c)
                return;
            // Zero means the control consumed the character.
            if (m.WParam == 0)
                continue;
            // Characters that the control leaves go to the window's controls as accelerators.
            if (TForm* form = GetParentForm(c))
                form->Perform(CM_DIALOGCHAR, m.WParam, alt ? KF_ALTDOWN : 0);
            if (FControl != c)
                return;
        }
    });
}

void TWindowEvents::WindowKeyUp(uint16_t key, TShiftState shift, bool autoRepeat)
{
    if (!FControl || !key || autoRepeat)
        return;
    Guarded([&] { FControl->Perform(WM_KEYUP, key, static_cast<intptr_t>(shift.Bits())); });
}

void TWindowEvents::WindowFocused()
{
    if (!FControl)
        return;
    Guarded([&] {
        TForm* form = GetParentForm(FControl);
        // A form that receives the focus itself is not made its own active control.
        if (form && form != FControl)
            form->SetActiveControl(FControl);
    });
}

bool TWindowEvents::WindowFocusNext(bool forward)
{
    TForm* form = FControl ? GetParentForm(FControl) : nullptr;
    if (!form)
        return false;
    // The search starts from the active control. The result is true even if the focus stays where
    // it is.
    Guarded([&] { form->SelectNext(form->ActiveControl(), forward); });
    return true;
}

QString TWindowEvents::WindowHint(TPoint p, TRect& area)
{
    if (!FControl)
        return {};
    TControl* c = FControl->ControlAtPos(p, true);
    if (!c)
        c = FControl;
    if (!c->ShowHint() || c->Hint().isEmpty() || (Application && !Application->ShowHint()))
        return {};
    // The area for the window's own hint is its whole client rectangle, for a child its bounds
    // within the window. It is left untouched when there is no hint.
    area = c == FControl ? FControl->ClientRect() : c->BoundsRect();
    return ShortHint(c->Hint());
}

void TWindowEvents::WindowActivated()
{
    if (TForm* form = Form(); form && Screen)
        Screen->SetActiveForm(form);
}

void TWindowEvents::WindowCloseRequested()
{
    // The form decides: a modal form ends its loop, the main form the application.
    if (TForm* form = Form())
        Guarded([&] { form->Close(); });
}

void TWindowEvents::WindowResized(int clientWidth, int clientHeight)
{
    if (TForm* form = Form())
        Guarded([&] { form->WindowResized(clientWidth, clientHeight); });
}

void TWindowEvents::WindowFrameChanged(int frameWidth, int frameHeight)
{
    if (TForm* form = Form())
        Guarded([&] { form->FrameChanged(frameWidth, frameHeight); });
}

void TWindowEvents::WindowMoved(int left, int top, int frameWidth, int frameHeight)
{
    if (TForm* form = Form())
        Guarded([&] {
            // The frame size goes first, so the form already has it when it handles the new
            // position.
            form->FrameChanged(frameWidth, frameHeight);
            form->WindowMoved(left, top);
        });
}
