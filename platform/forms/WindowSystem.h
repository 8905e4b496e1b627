#pragma once
// The window system as controls and forms see it, in the platform's own types: a window
// behind an abstract handle, what the window reports to its control, the message loop, the
// screen and the desktop's error box. One backend implements it over the desktop toolkit
// (platform/qt); tests of layout, focus and painting may make fake windows instead.

#include "platform/forms/Controls.h"

#include <QString>

#include <functional>
#include <memory>

enum class TWindowMouse { Press, Release, DoubleClick, Move };

// The frame of a top-level window.
enum class TWindowKind { Normal, Dialog, Tool, Frameless };
struct TWindowBorder {
    TWindowKind Kind = TWindowKind::Normal;
    bool SystemMenu = true;  // the system menu and the close box
    bool MinimizeBox = true;
    bool MaximizeBox = true;
    bool FixedSize = false;  // the user cannot size it
    bool operator==(const TWindowBorder&) const = default;
};

// How a window takes the keyboard focus.
enum class TWindowFocus { None, Click, TabAndClick };

// What a window reports to its control. The window keeps its client until the window itself
// goes, which may be after its handle is freed while one of these calls is under way.
class TWindowClient {
public:
    virtual ~TWindowClient() = default;
    // Paints the part of the client area into the back buffer and returns the buffer to show.
    virtual const TPixelStore& WindowPaint(const TRect& update) = 0;
    // The pointer in client coordinates; `button` is the one pressed or released, `shift`
    // the keys and the buttons held.
    virtual void WindowMouse(TWindowMouse kind, TPoint p, TMouseButton button, TShiftState shift) = 0;
    // The wheel turned (WHEEL_DELTA per notch, positive away from the user) with the
    // pointer at p.
    virtual void WindowWheel(TPoint p, int delta, TShiftState shift) = 0;
    virtual void WindowPointerEntered(TPoint p) = 0;
    virtual void WindowPointerLeft() = 0;
    // A key (platform key code, 0 for one it has none for) and the text it types.
    virtual void WindowKeyDown(uint16_t key, TShiftState shift, const QString& text) = 0;
    virtual void WindowKeyUp(uint16_t key, TShiftState shift, bool autoRepeat) = 0;
    virtual void WindowFocused() = 0;
    // Tab or Shift+Tab: true when the control moved the focus on.
    virtual bool WindowFocusNext(bool forward) = 0;
    // The hint to show at the point and the area (client coordinates) it stays for; an
    // empty text when there is none.
    virtual QString WindowHint(TPoint p, TRect& area) = 0;
    // Top-level windows only.
    virtual void WindowActivated() = 0;
    virtual void WindowCloseRequested() = 0;
    virtual void WindowResized(int clientWidth, int clientHeight) = 0;
    // The outer size less the client size, once the window is shown.
    virtual void WindowFrameChanged(int frameWidth, int frameHeight) = 0;
    // The frame's top left corner on the screen, and the outer size less the client size.
    virtual void WindowMoved(int left, int top, int frameWidth, int frameHeight) = 0;
};

// A window of the window system. Freeing the handle takes the window away; its client hears
// nothing from then on.
class TWindowHandle {
public:
    virtual ~TWindowHandle() = default;

    // nullptr: a top-level window.
    virtual void SetParent(TWindowHandle* parent) = 0;
    // A child window lies in its parent's client area; a top-level window has its frame's
    // top left corner at (Left, Top) and a client area of the rectangle's size.
    virtual void SetBounds(const TRect& bounds) = 0;
    virtual void SetBorder(const TWindowBorder& border) = 0;
    // The frame as the window system has it.
    virtual TWindowBorder Border() const = 0;
    // The screen position of the client area's top left corner.
    virtual TPoint ClientOrigin() const = 0;
    virtual void SetTitle(const QString& title) = 0;

    virtual void SetVisible(bool visible) = 0;
    // Shown, and every parent shown.
    virtual bool Showing() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual void BringToFront() = 0;
    virtual void Activate() = 0;

    virtual void SetFocusKind(TWindowFocus kind) = 0;
    virtual void SetFocus() = 0;
    virtual bool HasFocus() const = 0;
    // crDefault: the parent's pointer.
    virtual void SetCursor(TCursor cursor) = 0;

    // Asks for a paint at the next paint cycle / paints at once; the whole client area or a part.
    virtual void Invalidate() = 0;
    virtual void InvalidateRect(const TRect& r) = 0;
    virtual void Repaint() = 0;
    virtual void RepaintRect(const TRect& r) = 0;
    // Paints what its top-level window has waiting now.
    virtual void Update() = 0;

    // Runs the call at a later turn of the message loop, unless the window is gone by then.
    virtual void Post(std::function<void()> call) = 0;

    // Input as the window system delivers it, for scripted users (tests, drivers): the
    // window gets the window system's own events.
    virtual void SimulateMouse(TWindowMouse kind, TPoint p, TMouseButton button, TShiftState shift) = 0;
    virtual void SimulateWheel(TPoint p, int delta, TShiftState shift) = 0;
    virtual void SimulatePointerEnter(TPoint p) = 0;
    virtual void SimulatePointerLeave() = 0;
    virtual void SimulateKey(bool press, uint16_t key, const QString& text, TShiftState shift) = 0;
    // The close command (close box, system menu).
    virtual void SimulateClose() = 0;
    // The pointer rests at the point: the window shows its hint.
    virtual void SimulateHintRequest(TPoint p) = 0;
};

// A message loop of its own (a modal form's, the application's): Run handles events until Quit.
class TMessageLoop {
public:
    TMessageLoop();
    ~TMessageLoop();
    TMessageLoop(const TMessageLoop&) = delete;
    TMessageLoop& operator=(const TMessageLoop&) = delete;
    void Run();
    void Quit();

private:
    struct TCore;
    std::unique_ptr<TCore> FCore;
};

namespace WindowSystem {

// A new window for the client, hidden and without parent. Raises EInvalidOperation when
// the application is not running.
std::unique_ptr<TWindowHandle> CreateWindow(std::unique_ptr<TWindowClient> client);

using TWindowFactory = std::function<std::unique_ptr<TWindowHandle>(std::unique_ptr<TWindowClient> client)>;
// Windows made elsewhere (tests' fakes) while the factory is set; nullptr: the desktop's again.
void SetWindowFactory(TWindowFactory factory);
// The desktop's own windows, whatever factory is set.
std::unique_ptr<TWindowHandle> CreateDesktopWindow(std::unique_ptr<TWindowClient> client);

// Makes sure the toolkit's application runs, made from the program's arguments when there
// is none; true when this call made it (EndApplication then frees it).
bool StartApplication(int& argc, char** argv);
void EndApplication();
bool ApplicationRunning();
QString ApplicationName();
// The icon of every window (encoded bytes, PNG).
void SetApplicationIcon(const TBytes& data);
// Handles the events that are waiting, then returns.
void ProcessMessages();
// The same for all but input, which waits for the message loop: the windows paint.
void ProcessMessagesButInput();

TRect ScreenRect();
// True when windows reach a real display (not the toolkit's offscreen or minimal platform).
bool HasDisplay();
// A modal box with an error sign, the message and an OK button, over the active window.
void ShowErrorBox(const QString& caption, const QString& message);
// The hint shown now; empty when none shows.
QString ShownHint();

}  // namespace WindowSystem
