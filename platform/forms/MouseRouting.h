#pragma once
// Mouse routing: the mouse input of a window goes to the window-less child under the
// pointer, hit-tested into the child's own coordinates, or to the capturing control until
// the button is released; the control under the pointer hears CM_MOUSEENTER and
// CM_MOUSELEAVE as the pointer moves on.

#include "platform/forms/WindowSystem.h"

// Routing state shared by every window: the capturing control and the control under the
// pointer.
TControl* CaptureControl();
void SetCaptureControl(TControl* control);
TControl* MouseControl();
// Sends CM_MOUSELEAVE to the old and CM_MOUSEENTER to the new control when they differ.
void SetMouseControl(TControl* control);
// Forgets a control that goes away (no notices).
void ForgetMouseControl(TControl* control);

// Mouse input at p (client coordinates) of the window, as a mouse message to its target.
void RouteMouse(TWinControl* window, TWindowMouse kind, TPoint p, TMouseButton button, TShiftState shift);
// The wheel at p of the window goes to the control under the pointer, and from there up
// its parents until one uses it.
void RouteWheel(TWinControl* window, TPoint p, int delta, TShiftState shift);
// The pointer is at p of the window: the control under it (the window when no window-less
// child is there) becomes the mouse control and is returned. The notices may free the
// window and the control.
TControl* RoutePointer(TWinControl* window, TPoint p);
// The pointer shape over the control: its own, else the window's.
TCursor PointerShape(const TWinControl* window, const TControl* under);
// The pointer left the window.
void RoutePointerLeft(TWinControl* window);
