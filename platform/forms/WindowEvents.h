#pragma once
// What a window's events do to its windowed control: paints into its back buffer, mouse
// routing to its children, keys to the control and its form, focus, hints, and the window
// commands of forms. Internal to the forms layer.

#include "platform/forms/WindowSystem.h"

class TWindowEvents final : public TWindowClient {
public:
    explicit TWindowEvents(TWinControl* control) : FControl(control) {}
    // The control goes away: the calls that still come do nothing.
    void Detach() { FControl = nullptr; }

    const TPixelStore& WindowPaint(const TRect& update) override;
    void WindowMouse(TWindowMouse kind, TPoint p, TMouseButton button, TShiftState shift) override;
    void WindowWheel(TPoint p, int delta, TShiftState shift) override;
    void WindowPointerEntered(TPoint p) override;
    void WindowPointerLeft() override;
    void WindowKeyDown(uint16_t key, TShiftState shift, const QString& text) override;
    void WindowKeyUp(uint16_t key, TShiftState shift, bool autoRepeat) override;
    void WindowFocused() override;
    bool WindowFocusNext(bool forward) override;
    QString WindowHint(TPoint p, TRect& area) override;
    void WindowActivated() override;
    void WindowCloseRequested() override;
    void WindowResized(int clientWidth, int clientHeight) override;
    void WindowFrameChanged(int frameWidth, int frameHeight) override;
    void WindowMoved(int left, int top, int frameWidth, int frameHeight) override;

private:
    // Runs f; an exception goes to the application's error display.
    template <class F>
    void Guarded(F&& f);
    void Pointer(TPoint p);
    TForm* Form() const;

    TWinControl* FControl;
};
