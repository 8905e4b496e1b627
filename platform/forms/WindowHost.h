#pragma once
// The window host: the one QWidget of a windowed control. It turns Qt's paint, mouse, key,
// enter/leave, focus and close events into the control's own calls and blits the
// control's back buffer. Only the forms layer (and test support) includes this header.

#include "platform/forms/Controls.h"

#include <QWidget>

class QImage;

class TWindowHost : public QWidget {
public:
    explicit TWindowHost(TWinControl* control);
    ~TWindowHost() override;

    TWinControl* Control() const { return FControl; }
    // The control goes away: no call reaches it from here on. The widget is deleted at
    // once, or later when it is in the middle of an event.
    void Release();

    // The back buffer as an image (shares the pixels).
    static QImage BufferImage(const TPixelStore& store);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    enum class TMouseKind { Press, Release, DoubleClick, Move };
    void DispatchMouse(QMouseEvent* e, TMouseKind kind);
    void UpdatePointer(TPoint p);
    template <class F>
    void Guarded(F&& f);

    TWinControl* FControl;
    int FDispatching = 0;
    bool FReleased = false;
};

// Mouse routing state shared by every window: the capturing control and the control
// under the pointer (for the enter and leave notices).
TControl* CaptureControl();
void SetCaptureControl(TControl* control);
TControl* MouseControl();
// Sends CM_MOUSELEAVE to the old and CM_MOUSEENTER to the new control when they differ.
void SetMouseControl(TControl* control);
// Forgets a control that goes away (no notices).
void ForgetMouseControl(TControl* control);

// Platform key code and shift state of a Qt key event.
uint16_t VirtualKeyOf(int qtKey);

// A store of no pixels: canvases of window-less controls are bound to it between paints.
TPixelStore& NoPixelStore();
