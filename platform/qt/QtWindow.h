#pragma once
// The window backend's widget (private to platform/qt): the one QWidget of a window. It
// turns Qt's paint, mouse, key, enter and leave, focus, close, move and resize events into
// calls on its client in the platform's types, and blits the client's back buffer.

#include "platform/forms/WindowSystem.h"

#include <QWidget>

class TQtWidget : public QWidget {
public:
    explicit TQtWidget(std::unique_ptr<TWindowClient> client);
    ~TQtWidget() override;

    // The handle goes: no call reaches the client from here on. The widget is deleted at
    // once, or later when an event is being handled.
    void Release();
    bool Released() const { return FReleased; }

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
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    void Mouse(QMouseEvent* e, TWindowMouse kind);
    // Runs f on the client, unless released; counts as an event being handled.
    template <class F>
    void Dispatch(F&& f);

    std::unique_ptr<TWindowClient> FClient;
    bool FReleased = false;
};
