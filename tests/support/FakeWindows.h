#pragma once
// Fake windows for tests of layout, focus and painting that need no window system: while a
// TFakeWindows lives, windowed controls get fake handles that keep what they are told,
// paint through their control when asked and take the focus at once. Free the controls
// before the TFakeWindows.

#include "platform/forms/WindowSystem.h"

#include <vector>

class TFakeWindows;

class TFakeWindow final : public TWindowHandle {
public:
    TFakeWindow(TFakeWindows& owner, std::unique_ptr<TWindowClient> client);
    ~TFakeWindow() override;

    TFakeWindow* Parent = nullptr;
    TRect Bounds;
    TWindowBorder Frame;
    QString Title;
    bool Visible = false;
    bool IsEnabled = true;
    TWindowFocus FocusKind = TWindowFocus::None;
    TCursor Shape = crDefault;
    std::vector<TRect> Pending;  // asked for, painted at the next paint cycle

    // The paint cycle: paints what is pending.
    void PaintPending();
    TWindowClient& Client() { return *FClient; }

    void SetParent(TWindowHandle* parent) override { Parent = static_cast<TFakeWindow*>(parent); }
    void SetBounds(const TRect& bounds) override { Bounds = bounds; }
    void SetBorder(const TWindowBorder& border) override { Frame = border; }
    TWindowBorder Border() const override { return Frame; }
    TPoint ClientOrigin() const override;
    void SetTitle(const QString& title) override { Title = title; }
    void SetVisible(bool visible) override { Visible = visible; }
    bool Showing() const override { return Visible && (!Parent || Parent->Showing()); }
    void SetEnabled(bool enabled) override { IsEnabled = enabled; }
    bool Enabled() const override { return IsEnabled; }
    void BringToFront() override {}
    void Activate() override;
    void SetFocusKind(TWindowFocus kind) override { FocusKind = kind; }
    void SetFocus() override;
    bool HasFocus() const override;
    void SetCursor(TCursor cursor) override { Shape = cursor; }
    void Invalidate() override { InvalidateRect(Rect(0, 0, Bounds.Width(), Bounds.Height())); }
    void InvalidateRect(const TRect& r) override { Pending.push_back(r); }
    void Repaint() override { RepaintRect(Rect(0, 0, Bounds.Width(), Bounds.Height())); }
    void RepaintRect(const TRect& r) override;
    void Update() override;
    void Post(std::function<void()> call) override;
    void SimulateMouse(TWindowMouse kind, TPoint p, TMouseButton button, TShiftState shift) override
    {
        FClient->WindowMouse(kind, p, button, shift);
    }
    void SimulateWheel(TPoint p, int delta, TShiftState shift) override { FClient->WindowWheel(p, delta, shift); }
    void SimulatePointerEnter(TPoint p) override { FClient->WindowPointerEntered(p); }
    void SimulatePointerLeave() override { FClient->WindowPointerLeft(); }
    void SimulateKey(bool press, uint16_t key, const QString& text, TShiftState shift) override;
    void SimulateClose() override { FClient->WindowCloseRequested(); }
    void SimulateHintRequest(TPoint) override {}

private:
    TFakeWindows& FOwner;
    std::unique_ptr<TWindowClient> FClient;
};

class TFakeWindows {
public:
    TFakeWindows();
    ~TFakeWindows();
    TFakeWindows(const TFakeWindows&) = delete;
    TFakeWindows& operator=(const TFakeWindows&) = delete;

    // The control's fake window (made when it has none yet).
    TFakeWindow* Of(TWinControl* control);
    // Every window's paint cycle, and the calls posted so far.
    void ProcessMessages();

private:
    friend class TFakeWindow;
    std::vector<TFakeWindow*> FWindows;
    TFakeWindow* FFocused = nullptr;
    std::vector<std::function<void()>> FPosted;
};
