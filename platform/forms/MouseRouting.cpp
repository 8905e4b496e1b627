/*
 * Turns a window's mouse input into control messages. Two pointers shared by all windows hold the
 * state: the capturing control and the control under the pointer. RouteMouse picks a target,
 * converts the point to its coordinates and sends the message chosen by MessageOf, while pointer
 * movement passes through RoutePointer to SetMouseControl, which sends the notices. Neither
 * pointer owns its control, so one that goes away must be passed to ForgetMouseControl.
 */
#include "platform/forms/MouseRouting.h"

namespace {
TControl* GCapture = nullptr;
TControl* GMouseControl = nullptr;

unsigned MessageOf(TWindowMouse kind, TMouseButton button, const TControl* target)
{
    auto pick = [button](unsigned l, unsigned r, unsigned m) {
        return button == TMouseButton::mbRight ? r : button == TMouseButton::mbMiddle ? m : l;
    };
    switch (kind) {
    case TWindowMouse::Press:
        return pick(WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN);
    case TWindowMouse::DoubleClick:
        // Without csDoubleClicks the second press arrives as a plain press, so fast clicking loses
        // no click.
        if (target->ControlStyle().Contains(TControlStyleItem::csDoubleClicks))
            return pick(WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK);
        return pick(WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN);
    case TWindowMouse::Release:
        return pick(WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP);
    case TWindowMouse::Move:
        break;
    }
    return WM_MOUSEMOVE;
}
}  // namespace

TControl* CaptureControl() { return GCapture; }
void SetCaptureControl(TControl* control) { GCapture = control; }
TControl* MouseControl() { return GMouseControl; }

void SetMouseControl(TControl* control)
{
    if (control == GMouseControl)
        return;
    TControl* old = GMouseControl;
    // Stored before the notice, so that a leave handler calling MouseControl already sees the new
    // control.
    GMouseControl = control;
    if (old)
        old->Perform(CM_MOUSELEAVE);
    // The leave handler may have moved the pointer's control on.
    if (control && GMouseControl == control)
        control->Perform(CM_MOUSEENTER);
}

void ForgetMouseControl(TControl* control)
{
    if (GMouseControl == control)
        GMouseControl = nullptr;
    if (GCapture == control)
        GCapture = nullptr;
}

void RouteMouse(TWinControl* window, TWindowMouse kind, TPoint p, TMouseButton button, TShiftState shift)
{
    TControl* target = GCapture;
    TPoint tp = p;
    if (target) {
        // The capturing control keeps the mouse; find its offset from this window.
        int dx = 0, dy = 0;
        const TControl* c = target;
        while (c && c != window) {
            dx += c->Left();
            dy += c->Top();
            c = c->Parent();
        }
        if (c == window) {
            // With the target at (10, 20) directly in the window, p (15, 50) becomes (5, 30).
            tp = {p.X - dx, p.Y - dy};
        } else {
            // The target lies outside this window, so the point goes by way of screen coordinates.
            const TPoint o = window->ClientOrigin();
            tp = target->ScreenToClient({o.X + p.X, o.Y + p.Y});
        }
    } else if (TControl* hit = window->ControlAtPos(p, false)) {
        target = hit;
        tp = {p.X - hit->Left(), p.Y - hit->Top()};
    } else {
        target = window;
    }
    target->Perform(MessageOf(kind, button, target), static_cast<intptr_t>(shift.Bits()), PointToLParam(tp.X, tp.Y));
}

void RouteWheel(TWinControl* window, TPoint p, int delta, TShiftState shift)
{
    // The wheel ignores the capture.
    TControl* target = window->ControlAtPos(p, false);
    if (!target)
        target = window;
    const TPoint o = window->ClientOrigin();
    target->Perform(WM_MOUSEWHEEL, WheelWParam(shift.Bits(), delta), PointToLParam(o.X + p.X, o.Y + p.Y));
}

TControl* RoutePointer(TWinControl* window, TPoint p)
{
    // Disabled children count here, unlike in RouteMouse, so they get the notices too.
    TControl* under = window->ControlAtPos(p, true);
    if (!under)
        under = window;
    SetMouseControl(under);
    return under;
}

TCursor PointerShape(const TWinControl* window, const TControl* under)
{
    const TCursor own = under->Cursor();
    return own != crDefault ? own : window->Cursor();
}

void RoutePointerLeft(TWinControl* window)
{
    TControl* m = GMouseControl;
    // A windowed child is left alone; only this window or its window-less children are cleared.
    if (m && (m == window || (m->Parent() == window && !dynamic_cast<TWinControl*>(m))))
        SetMouseControl(nullptr);
}
