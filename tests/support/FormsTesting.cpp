/*
 * Drives controls as a user would: it finds the windowed control under a point, sends enter and
 * leave events when the pointer changes windows, and passes the input to that control's handle.
 * The pointer's window, the mouse grab and the held buttons are kept between calls, so a press
 * needs its matching release before the pointer can enter another window. The two hook classes use
 * the same input path to answer modal forms, and gather error messages while they live.
 */
#include "FormsTesting.h"

#include "platform/forms/WindowSystem.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace FormsTesting {
namespace {
// A reference to a control that turns null when the control goes.
class TControlRef : public TComponent {
public:
    TControlRef() : TComponent(nullptr) {}
    explicit TControlRef(TWinControl* control) : TControlRef() { Set(control); }
    ~TControlRef() override { Set(nullptr); }
    TWinControl* Get() const { return FControl; }
    // Moves the free notification along with the pointer. The early return keeps a repeated Set
    // from registering twice, and passing null only unregisters.
    void Set(TWinControl* control)
    {
        if (control == FControl)
            return;
        if (FControl)
            RemoveFreeNotification(FControl);
        FControl = control;
        if (FControl)
            FreeNotification(FControl);
    }

protected:
    void Notification(TComponent* c, TOperation op) override
    {
        TComponent::Notification(c, op);
        if (op == TOperation::opRemove && c == FControl)
            FControl = nullptr;
    }

private:
    TWinControl* FControl = nullptr;
};

// The pointer as the tests move it: the window under it, the window that holds the implicit
// grab while a button is down, and the buttons held.
TControlRef& Under()
{
    static TControlRef ref;
    return ref;
}
TControlRef& Grab()
{
    static TControlRef ref;
    return ref;
}
// Kept up by SendMouse alone; SendWheel just reads it.
TShiftState GHeld;

constexpr TShiftState Buttons{TShiftStateItem::ssLeft, TShiftStateItem::ssRight, TShiftStateItem::ssMiddle};

TShiftStateItem HeldItem(TMouseButton b)
{
    switch (b) {
    case TMouseButton::mbRight: return TShiftStateItem::ssRight;
    case TMouseButton::mbMiddle: return TShiftStateItem::ssMiddle;
    default: return TShiftStateItem::ssLeft;
    }
}

TPoint ToScreen(TWinControl* window, TPoint p)
{
    const TPoint o = window->ClientOrigin();
    return {o.X + p.X, o.Y + p.Y};
}

// The deepest visible windowed control at the point; the point becomes its own.
TWinControl* WindowAt(TWinControl* window, TPoint& p)
{
    for (;;) {
        TWinControl* next = nullptr;
        // Searched from the last child back, so of overlapping siblings the one with the higher
        // index wins.
        for (int i = window->ControlCount() - 1; i >= 0; --i) {
            auto* w = dynamic_cast<TWinControl*>(window->Controls(i));
            if (w && w->Visible() && w->BoundsRect().Contains(p)) {
                next = w;
                break;
            }
        }
        if (!next)
            return window;
        // Rebased to the child's own coordinates before descending: (50, 40) over a child at (30,
        // 10) becomes (20, 30).
        p = {p.X - next->Left(), p.Y - next->Top()};
        window = next;
    }
}

std::vector<TWinControl*> Chain(TWinControl* w)
{
    std::vector<TWinControl*> chain;
    for (; w; w = w->Parent())
        chain.push_back(w);
    return chain;
}

// Compares the parent chains of the old and new windows, and notifies only where they differ.
// Going from B to C, both children of A, B gets a leave and C an enter, while A gets neither
// because the pointer never left it.
void MovePointerTo(TWinControl* w, TPoint local)
{
    if (w == Under().Get())
        return;
    const std::vector<TWinControl*> from = Chain(Under().Get());
    const std::vector<TWinControl*> to = Chain(w);
    auto has = [](const std::vector<TWinControl*>& list, TWinControl* x) {
        return std::find(list.begin(), list.end(), x) != list.end();
    };
    // Leaves go from the innermost window outwards. A control without a handle is passed over, as
    // asking for its handle would create one.
    for (TWinControl* old : from)
        if (!has(to, old) && old->HandleAllocated())
            old->Handle()->SimulatePointerLeave();
    Under().Set(w);
    const TPoint global = ToScreen(w, local);
    // The chain runs from child to parent, so it is walked backwards to let the outer windows be
    // entered first.
    for (auto it = to.rbegin(); it != to.rend(); ++it)
        if (!has(from, *it))
            (*it)->Handle()->SimulatePointerEnter((*it)->ScreenToClient(global));
}
}  // namespace

void SendMouse(TWinControl* window, TMouseAction action, int x, int y, TMouseButton button, TShiftState shift)
{
    TPoint local{x, y};
    TWinControl* target = WindowAt(window, local);
    // Taken before the action changes the held set. A release therefore still counts as held and
    // goes to the grabbing window, even when the pointer is over another one.
    const bool held = !(GHeld * Buttons).Empty();
    if (Grab().Get() && held) {
        // The window that got the press keeps the mouse until the last button is up.
        target = Grab().Get();
        local = target->ScreenToClient(ToScreen(window, {x, y}));
    }
    // With a button down no window is entered or left; the first event after the last release
    // catches up.
    if (!held)
        MovePointerTo(target, local);
    TWindowMouse kind = TWindowMouse::Move;
    switch (action) {
    case TMouseAction::Press:
        kind = TWindowMouse::Press;
        GHeld.Include(HeldItem(button));
        Grab().Set(target);
        break;
    case TMouseAction::DoubleClick:
        kind = TWindowMouse::DoubleClick;
        GHeld.Include(HeldItem(button));
        Grab().Set(target);
        break;
    case TMouseAction::Release:
        kind = TWindowMouse::Release;
        GHeld.Exclude(HeldItem(button));
        break;
    case TMouseAction::Move:
        break;
    }
    // Button flags passed by the caller are replaced by the tracked ones: a left press carries
    // ssLeft, its release no longer does. Ctrl, Shift and Alt pass through unchanged.
    target->Handle()->SimulateMouse(kind, local, button, (shift - Buttons) + GHeld);
    // With two buttons down, releasing one keeps the grab; it ends with the second.
    if ((GHeld * Buttons).Empty())
        Grab().Set(nullptr);
}

void SendWheel(TWinControl* window, int x, int y, int delta, TShiftState shift)
{
    TPoint local{x, y};
    TWinControl* target = WindowAt(window, local);
    // The wheel ignores the grab and goes to the window under the point, but a held button still
    // holds back enter and leave events.
    if ((GHeld * Buttons).Empty())
        MovePointerTo(target, local);
    target->Handle()->SimulateWheel(local, delta, (shift - Buttons) + GHeld);
}

void SendMouseTo(TControl* control, TMouseAction action, int x, int y, TMouseButton button, TShiftState shift)
{
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        SendMouse(w, action, x, y, button, shift);
        return;
    }
    // A control without a window gets its input through its parent, so it must have one. Point (5,
    // 5) of a control at (40, 10) is sent as (45, 15).
    SendMouse(control->Parent(), action, x + control->Left(), y + control->Top(), button, shift);
}

void ClickControl(TControl* control)
{
    const int x = control->Width() / 2;
    const int y = control->Height() / 2;
    // The move comes first so that the control's window has been entered before it is pressed.
    SendMouseTo(control, TMouseAction::Move, x, y);
    SendMouseTo(control, TMouseAction::Press, x, y);
    SendMouseTo(control, TMouseAction::Release, x, y);
}

void SendKey(TForm* form, uint16_t key, const QString& text, TShiftState shift)
{
    // The key press may free the control, for instance by closing its form. The reference then
    // turns null and the release is left out; otherwise the release goes to the same control even
    // if the focus has moved.
    TControlRef target(form->ActiveControl() ? form->ActiveControl() : form);
    target.Get()->Handle()->SimulateKey(true, key, text, shift);
    if (target.Get())
        target.Get()->Handle()->SimulateKey(false, key, text, shift);
}

void CloseWindow(TForm* form)
{
    form->Handle()->SimulateClose();
}

// Works recursively: each visible child is composed with its own children first, then copied in at
// its position. Later children overwrite earlier ones where they overlap.
TPixelStore GrabWindow(TWinControl* window)
{
    TPixelStore out = window->RenderBackBuffer();
    for (int i = 0; i < window->ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(window->Controls(i));
        if (!child || !child->Visible())
            continue;
        const TPixelStore part = GrabWindow(child);
        for (int y = 0; y < part.Height(); ++y)
            for (int x = 0; x < part.Width(); ++x)
                out.SetPixel(child->Left() + x, child->Top() + y, part.Pixel(x, y));
    }
    return out;
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so it is checked at least once even with a timeout
    // of 0, and once more after the last wait.
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        // Ends the nested loop after 5 ms, so the condition is tested again even when no other
        // event arrives.
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// ---------------------------------------------------------------------------
TModalAnswers::TModalAnswers(std::initializer_list<TAction> actions) : FActions(actions)
{
    Application->SetModalHook([this](TForm* form) {
        ++FShown;
        // Stands in when the list has run out.
        TAction action = Close();
        if (!FActions.empty()) {
            // Taken off the list before it runs, so a modal form opened by this action gets the
            // next one.
            action = std::move(FActions.front());
            FActions.pop_front();
        }
        TControlRef alive(form);
        action(form);
        // Closes the form only if the action neither freed it nor gave it a result; otherwise it
        // would be closed twice.
        if (alive.Get() && form->Modal() && form->ModalResult() == mrNone)
            CloseWindow(form);
    });
}

TModalAnswers::~TModalAnswers()
{
    Application->SetModalHook(nullptr);
}

TModalAnswers::TAction TModalAnswers::PressButton(const QString& name)
{
    return [name](TForm* form) {
        auto* c = dynamic_cast<TControl*>(form->FindComponent(name));
        // When the form has no control of that name nothing is clicked, and the modal hook then
        // closes the form.
        if (c)
            ClickControl(c);
    };
}

TModalAnswers::TAction TModalAnswers::PressKey(uint16_t key, const QString& text)
{
    return [key, text](TForm* form) { SendKey(form, key, text); };
}

TModalAnswers::TAction TModalAnswers::Close()
{
    return [](TForm* form) { CloseWindow(form); };
}

TModalAnswers::TAction TModalAnswers::Inspect(std::function<void(TForm*)> look)
{
    return [look = std::move(look)](TForm* form) {
        look(form);
        CloseWindow(form);
    };
}

TErrorCapture::TErrorCapture()
{
    // The hook holds a pointer to this object, so the destructor has to remove it.
    Application->SetErrorDisplayHook([this](const QString& message) { FMessages.push_back(message); });
}

TErrorCapture::~TErrorCapture()
{
    Application->SetErrorDisplayHook(nullptr);
}

}  // namespace FormsTesting
