#pragma once
// Test helpers for windows: input that travels through the window backend as the window
// system's would, back buffers and composed window pixels, answering modal forms, and
// watching the application's error display.

#include "platform/forms/Forms.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace FormsTesting {

enum class TMouseAction { Press, Release, DoubleClick, Move };

// A mouse event at (x, y) of the window's client area, delivered to the windowed control
// under that point (enter and leave events as the pointer changes windows).
void SendMouse(TWinControl* window, TMouseAction action, int x, int y,
               TMouseButton button = TMouseButton::mbLeft, TShiftState shift = {});
// The same at (x, y) of a control (windowed or not).
void SendMouseTo(TControl* control, TMouseAction action, int x, int y,
                 TMouseButton button = TMouseButton::mbLeft, TShiftState shift = {});
// A turn of the mouse wheel (WHEEL_DELTA per notch, positive away from the user) at (x, y)
// of the window's client area, delivered to the windowed control under that point.
void SendWheel(TWinControl* window, int x, int y, int delta, TShiftState shift = {});
// A left press and release at the control's centre.
void ClickControl(TControl* control);

// A key press and release to the focused control of the form (the form when none is):
// the platform key code (VK_RETURN, 'A', ...) and the text it types.
void SendKey(TForm* form, uint16_t key, const QString& text = {}, TShiftState shift = {});

// The window's close command (close box, system menu).
void CloseWindow(TForm* form);

// The window's pixels as shown: its back buffer with the windowed children's drawn over
// it, every one painted afresh.
TPixelStore GrabWindow(TWinControl* window);

// Runs the event loop until the condition holds or the time (ms) is over; returns it.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

// Answers the modal forms that open while it lives, in turn, with the given actions.
// A form left open by its action (or one for which no action is left) is closed through
// its close command, so that no test hangs.
class TModalAnswers {
public:
    using TAction = std::function<void(TForm* form)>;
    TModalAnswers(std::initializer_list<TAction> actions);
    ~TModalAnswers();
    void Add(TAction action) { FActions.push_back(std::move(action)); }
    int Shown() const { return FShown; }

    // Actions.
    static TAction PressButton(const QString& name);  // a click on the component of that name
    static TAction PressKey(uint16_t key, const QString& text = {});
    static TAction Close();
    static TAction Inspect(std::function<void(TForm*)> look);  // looks, then closes

private:
    std::deque<TAction> FActions;
    int FShown = 0;
};

// Collects what the application's default error display shows while it lives.
class TErrorCapture {
public:
    TErrorCapture();
    ~TErrorCapture();
    const QStringList& Messages() const { return FMessages; }

private:
    QStringList FMessages;
};

}  // namespace FormsTesting
