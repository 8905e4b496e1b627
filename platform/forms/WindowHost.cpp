/*
 * Connects a QWidget to its control: Qt events are translated into control messages or direct form
 * calls, and painting copies the control's back buffer to the screen. Calls into the control
 * mostly run through Guarded, which counts the nesting in a counter shared by all windows. Release
 * reads that counter to choose between immediate and deferred deletion, because a handler may
 * release the very window whose event is running. For this reason FControl is tested again after
 * calls that can run handlers. Pointer updates also go through the mouse control shared by the
 * windows.
 */
#include "platform/forms/WindowHost.h"

#include "platform/forms/Forms.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

namespace {
// Events being handled in any window: a window released meanwhile is deleted later.
int GDispatchDepth = 0;

// Key events pass Qt::NoButton here, so their shift state carries modifiers only.
TShiftState ShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b)
{
    using enum TShiftStateItem;
    TShiftState s;
    if (m & Qt::ShiftModifier)
        s.Include(ssShift);
    if (m & Qt::AltModifier)
        s.Include(ssAlt);
    if (m & Qt::ControlModifier)
        s.Include(ssCtrl);
    if (b & Qt::LeftButton)
        s.Include(ssLeft);
    if (b & Qt::RightButton)
        s.Include(ssRight);
    if (b & Qt::MiddleButton)
        s.Include(ssMiddle);
    return s;
}

// Cursors without a counterpart in the list, crDefault among them, become the arrow.
Qt::CursorShape ShapeOf(TCursor c)
{
    switch (c) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag: return Qt::DragMoveCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

// The part of a hint before "|".
QString ShortHint(const QString& hint)
{
    qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.left(bar);
}
}  // namespace

// Letters, digits and F1 to F12 are mapped by their distance from the start of the range:
// Qt::Key_C is 2 past Key_A and gives 'C'. Qt reports letter keys by their uppercase code whether
// or not Shift is held. A result of 0 means there is no mapping, and callers then send no key
// message.
uint16_t VirtualKeyOf(int k)
{
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return static_cast<uint16_t>('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return static_cast<uint16_t>('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return static_cast<uint16_t>(VK_F1 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    // Qt reports Shift+Tab as Key_Backtab. Both give VK_TAB, and the direction remains visible in
    // the shift state.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------
TWindowHost::TWindowHost(TWinControl* control) : QWidget(nullptr), FControl(control)
{
    // Qt need not erase the background, since paintEvent covers the exposed area from the back
    // buffer. Erasing first would cause flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    // Without tracking, Qt reports moves only while a button is held, and the cursor shape and
    // enter/leave notices would not follow a free pointer.
    setMouseTracking(true);
    // Keeps Qt from giving this widget the focus by itself on a click or Tab.
    setFocusPolicy(Qt::NoFocus);
}

TWindowHost::~TWindowHost() = default;

void TWindowHost::Release()
{
    // Cleared before hide(), which can deliver events at once: their handlers then find no control
    // and do nothing.
    FControl = nullptr;
    FReleased = true;
    hide();
    // While any event is being handled, this widget's own methods may still be on the call stack,
    // so deletion waits for the event loop. Otherwise it is immediate, and the caller must not
    // touch the widget afterwards.
    if (GDispatchDepth > 0)
        deleteLater();
    else
        delete this;
}

QImage TWindowHost::BufferImage(const TPixelStore& store)
{
    if (store.Empty())
        return {};
    // No pixels are copied: the image is valid only as long as the store keeps its memory. A row
    // takes 4 bytes per pixel, so a store 100 pixels wide has a stride of 400. Format_RGB32
    // ignores the fourth byte, so the image is drawn opaque.
    return QImage(reinterpret_cast<const uchar*>(store.Bits()), store.Width(), store.Height(),
                  static_cast<qsizetype>(store.Width()) * 4, QImage::Format_RGB32);
}

template <class F>
void TWindowHost::Guarded(F&& f)
{
    // The depth stays raised while f runs and while its exception is handled, so a Release in
    // either one defers the deletion and the members used below still exist.
    ++FDispatching;
    ++GDispatchDepth;
    try {
        f();
    } catch (...) {
        if (Application)
            Application->HandleException();
    }
    --GDispatchDepth;
    --FDispatching;
}

bool TWindowHost::event(QEvent* e)
{
    if (!FControl)
        return QWidget::event(e);
    switch (e->type()) {
    case QEvent::WindowActivate:
        if (auto* form = dynamic_cast<TForm*>(FControl); form && Screen)
            Screen->SetActiveForm(form);
        break;
    case QEvent::Show:
        // Only a top-level window has a frame. Its size is what the outer geometry adds to the
        // client area: 816 x 639 around 800 x 600 gives 16 and 39.
        if (isWindow())
            if (auto* form = dynamic_cast<TForm*>(FControl))
                Guarded([&] {
                    form->FrameChanged(frameGeometry().width() - width(), frameGeometry().height() - height());
                });
        break;
    case QEvent::ToolTip: {
        auto* he = static_cast<QHelpEvent*>(e);
        TPoint p{he->pos().x(), he->pos().y()};
        TControl* c = FControl->ControlAtPos(p, true);
        if (!c)
            c = FControl;
        if (c->ShowHint() && !c->Hint().isEmpty() && (!Application || Application->ShowHint())) {
            // The area is in this widget's coordinates, and Qt hides the tip once the pointer
            // leaves it. A child's tip therefore ends at the child's edge.
            QRect area = c == FControl ? rect() : QRect(c->Left(), c->Top(), c->Width(), c->Height());
            QToolTip::showText(he->globalPos(), ShortHint(c->Hint()), this, area);
        } else {
            QToolTip::hideText();
            // Leaves the event unaccepted, so Qt can offer it to a parent widget.
            e->ignore();
        }
        return true;
    }
    default:
        break;
    }
    return QWidget::event(e);
}

void TWindowHost::paintEvent(QPaintEvent* e)
{
    if (!FControl)
        return;
    const QRect r = e->rect();
    // QRect's right() and bottom() are the last pixels inside, while Rect takes the edges just
    // past them. For x 10 and width 20, right() is 29 and the edge passed is 30.
    Guarded([&] { FControl->PaintHandler(Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1)); });
    if (!FControl)
        return;
    // The buffer is fetched only after painting, as the handler may have replaced it or released
    // the control.
    QImage image = BufferImage(FControl->BackBuffer());
    if (image.isNull())
        return;
    QPainter painter(this);
    // Source and target use the same coordinates, so only the exposed part is copied.
    painter.drawImage(r.topLeft(), image, r);
}

// Picks a target in the order capturing control, child under the pointer, the window's control.
// The point is then converted to the target's coordinates and sent as one message.
void TWindowHost::DispatchMouse(QMouseEvent* e, TMouseKind kind)
{
    if (!FControl)
        return;
    const QPoint qp = e->position().toPoint();
    const TPoint p{qp.x(), qp.y()};
    Guarded([&] {
        // Enter and leave notices and the cursor come before the move message. They can release
        // this window, so FControl is tested next.
        if (kind == TMouseKind::Move)
            UpdatePointer(p);
        if (!FControl)
            return;
        TControl* target = CaptureControl();
        TPoint tp = p;
        if (target) {
            // The capturing control keeps the mouse; find its offset from this window.
            int dx = 0, dy = 0;
            const TControl* c = target;
            // Adds up the offsets on the way to this window's control. A target at Left 30 in a
            // parent at Left 20 gives dx 50, so x 70 in the window is x 20 in the target.
            while (c && c != FControl) {
                dx += c->Left();
                dy += c->Top();
                c = c->Parent();
            }
            if (c == FControl) {
                tp = {p.X - dx, p.Y - dy};
            } else {
                // The walk ended without meeting this window's control, so the target belongs to
                // another window. Screen coordinates are the common ground between the two.
                QPoint g = mapToGlobal(qp);
                tp = target->ScreenToClient({g.x(), g.y()});
            }
        } else if (TControl* hit = FControl->ControlAtPos(p, false)) {
            target = hit;
            tp = {p.X - hit->Left(), p.Y - hit->Top()};
        } else {
            target = FControl;
        }
        const Qt::MouseButton b = e->button();
        unsigned msg = WM_MOUSEMOVE;
        // Any button other than right or middle picks the left message; the test further down
        // drops the buttons that are none of the three.
        auto pick = [b](unsigned l, unsigned r, unsigned m) {
            return b == Qt::RightButton ? r : b == Qt::MiddleButton ? m : l;
        };
        switch (kind) {
        case TMouseKind::Press:
            msg = pick(WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN);
            break;
        case TMouseKind::DoubleClick:
            // Qt sends a double-click in place of the second press. A control that does not take
            // double-clicks gets a plain press instead, so that it still sees one press for each
            // release.
            if (target->ControlStyle().Contains(TControlStyleItem::csDoubleClicks))
                msg = pick(WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK);
            else
                msg = pick(WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN);
            break;
        case TMouseKind::Release:
            msg = pick(WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP);
            break;
        case TMouseKind::Move:
            break;
        }
        // Qt reports no button for a move, so moves are exempt from this test.
        if (kind != TMouseKind::Move && b != Qt::LeftButton && b != Qt::RightButton && b != Qt::MiddleButton)
            return;
        // On a press the state already includes the pressed button; on a release it no longer
        // contains the released one.
        const TShiftState shift = ShiftOf(e->modifiers(), e->buttons());
        target->Perform(msg, static_cast<intptr_t>(shift.Bits()), PointToLParam(tp.X, tp.Y));
    });
}

void TWindowHost::UpdatePointer(TPoint p)
{
    TControl* under = FControl->ControlAtPos(p, true);
    if (!under)
        under = FControl;
    // The notices run handlers that can release the window. In that case the method returns before
    // using the control found above.
    SetMouseControl(under);
    if (!FControl)
        return;
    TCursor cur = under->Cursor();
    // A child with the default cursor takes the window control's. If that is the default too, the
    // widget's cursor is unset and Qt falls back to the one it inherits.
    if (cur == crDefault)
        cur = FControl->Cursor();
    if (cur == crDefault)
        unsetCursor();
    else
        setCursor(ShapeOf(cur));
}

void TWindowHost::mousePressEvent(QMouseEvent* e) { DispatchMouse(e, TMouseKind::Press); }
void TWindowHost::mouseReleaseEvent(QMouseEvent* e) { DispatchMouse(e, TMouseKind::Release); }
void TWindowHost::mouseDoubleClickEvent(QMouseEvent* e) { DispatchMouse(e, TMouseKind::DoubleClick); }
void TWindowHost::mouseMoveEvent(QMouseEvent* e) { DispatchMouse(e, TMouseKind::Move); }

// The wheel goes to the control under the pointer, and from there up its parents until one
// uses it.
void TWindowHost::wheelEvent(QWheelEvent* e)
{
    // Only vertical scrolling is handled; a purely horizontal turn has a delta of 0.
    const int delta = e->angleDelta().y();
    if (!FControl || delta == 0)
        return;
    const QPoint qp = e->position().toPoint();
    const QPoint g = e->globalPosition().toPoint();
    Guarded([&] {
        TControl* target = FControl->ControlAtPos({qp.x(), qp.y()}, false);
        if (!target)
            target = FControl;
        // The target is found with window coordinates, but the message carries screen coordinates,
        // which stay valid when it is passed from one control to another.
        target->Perform(WM_MOUSEWHEEL, WheelWParam(ShiftOf(e->modifiers(), e->buttons()).Bits(), delta),
                        PointToLParam(g.x(), g.y()));
    });
}

void TWindowHost::enterEvent(QEnterEvent* e)
{
    if (!FControl)
        return;
    const QPoint qp = e->position().toPoint();
    Guarded([&] { UpdatePointer({qp.x(), qp.y()}); });
}

void TWindowHost::leaveEvent(QEvent* /*e*/)
{
    if (!FControl)
        return;
    TControl* m = MouseControl();
    // The mouse control is cleared only if it is this window's control or a direct child without a
    // window of its own. If another window has already recorded its control, that entry must stay,
    // or the control would get a false leave notice.
    if (m && (m == FControl || (m->Parent() == FControl && !dynamic_cast<TWinControl*>(m))))
        Guarded([&] { SetMouseControl(nullptr); });
}

void TWindowHost::keyPressEvent(QKeyEvent* e)
{
    if (!FControl)
        return;
    Guarded([&] {
        // Kept for comparison: when FControl differs after a call, the window was released and c
        // may no longer exist.
        TWinControl* c = FControl;
        const TShiftState shift = ShiftOf(e->modifiers(), Qt::NoButton);
        const bool alt = (e->modifiers() & Qt::AltModifier) != 0;
        uint16_t key = VirtualKeyOf(e->key());
        if (key) {
            TMessage m{WM_KEYDOWN, key, static_cast<intptr_t>(shift.Bits()), 0};
            c->WndProc(m);
            if (FControl != c)
                return;
            // The control can rewrite the key in the message or zero it. A zeroed key skips the
            // dialog step, but the event's text is still sent as characters below.
            key = static_cast<uint16_t>(m.WParam);
            if (key == VK_RETURN || key == VK_ESCAPE) {
                TForm* form = GetParentForm(c);
                // The form gets Return and Escape only after the control has left them; a nonzero
                // result ends the handling.
                if (form && form->Perform(CM_DIALOGKEY, key, static_cast<intptr_t>(shift.Bits())) != 0)
                    return;
                if (FControl != c)
                    return;
            }
        }
        QString text = e->text();
        // Some Alt combinations come without text, so the character is taken from the key: Alt
        // with '5' gives "5", Alt with 'S' gives "s".
        if (text.isEmpty() && alt && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')))
            text = QString(QChar(key)).toLower();
        for (QChar ch : text) {
            // Codes below 32 and 127 are left out: Backspace, Tab and Escape have already gone out
            // as key messages.
            if (ch.unicode() < 32 || ch.unicode() == 127)
                continue;
            TMessage m{WM_CHAR, ch.unicode(), alt ? KF_ALTDOWN : 0, 0};
            c->WndProc(m);
            if (FControl != c)
                return;
            // A control consumes a character by setting WParam to 0; otherwise its possibly
            // changed value goes on to the form.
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

void TWindowHost::keyReleaseEvent(QKeyEvent* e)
{
    if (!FControl)
        return;
    const uint16_t key = VirtualKeyOf(e->key());
    // A held key makes Qt send repeated releases. Skipping them leaves one key-up message for the
    // real release.
    if (!key || e->isAutoRepeat())
        return;
    Guarded([&] {
        FControl->Perform(WM_KEYUP, key, static_cast<intptr_t>(ShiftOf(e->modifiers(), Qt::NoButton).Bits()));
    });
}

void TWindowHost::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    if (!FControl)
        return;
    Guarded([&] {
        TForm* form = GetParentForm(FControl);
        // Focus on a child's window is recorded in its form; a form is not recorded as active
        // within itself.
        if (form && form != FControl)
            form->SetActiveControl(FControl);
    });
}

void TWindowHost::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
}

void TWindowHost::closeEvent(QCloseEvent* e)
{
    // The form decides: a modal form ends its loop, the main form the application.
    e->ignore();
    // Ignoring the event beforehand keeps Qt from hiding the window on its own, so it stays open
    // unless Close acts on it. The event is not touched after that call.
    if (auto* form = dynamic_cast<TForm*>(FControl))
        Guarded([&] { form->Close(); });
}

void TWindowHost::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A host embedded in another widget does not report its size to a form; only a top-level
    // window does.
    if (!isWindow())
        return;
    if (auto* form = dynamic_cast<TForm*>(FControl))
        Guarded([&] { form->WindowResized(width(), height()); });
}

void TWindowHost::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    // Moves of a hidden window are not reported. The frame size is passed on when the Show event
    // arrives.
    if (!isWindow() || !isVisible())
        return;
    if (auto* form = dynamic_cast<TForm*>(FControl))
        Guarded([&] {
            form->FrameChanged(frameGeometry().width() - width(), frameGeometry().height() - height());
            // The position is that of the outer frame, title bar included, not that of the client
            // area. The frame size was passed on just before, so both describe the same moment.
            form->WindowMoved(frameGeometry().x(), frameGeometry().y());
        });
}

bool TWindowHost::focusNextPrevChild(bool next)
{
    if (!FControl)
        return false;
    TForm* form = GetParentForm(FControl);
    if (!form)
        return false;
    // Replaces Qt's own focus chain with the form's order, starting from its active control.
    // Returning true tells Qt that Tab was used; after false the key goes on to keyPressEvent.
    Guarded([&] { form->SelectNext(form->ActiveControl(), next); });
    return true;
}
