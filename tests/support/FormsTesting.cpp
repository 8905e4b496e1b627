#include "FormsTesting.h"

#include "platform/forms/WindowHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace FormsTesting {
namespace {
// The pointer as the tests move it: the widget under it, the widget that holds the
// implicit grab while a button is down, and the buttons held.
QPointer<QWidget> GUnder;
QPointer<QWidget> GGrab;
Qt::MouseButtons GHeld;

Qt::MouseButton QtButton(TMouseButton b)
{
    switch (b) {
    case TMouseButton::mbRight: return Qt::RightButton;
    case TMouseButton::mbMiddle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

Qt::KeyboardModifiers QtModifiers(TShiftState s)
{
    Qt::KeyboardModifiers m;
    if (s.Contains(TShiftStateItem::ssShift))
        m |= Qt::ShiftModifier;
    if (s.Contains(TShiftStateItem::ssCtrl))
        m |= Qt::ControlModifier;
    if (s.Contains(TShiftStateItem::ssAlt))
        m |= Qt::AltModifier;
    return m;
}

// The deepest visible windowed control at the point; the point becomes its own.
TWinControl* WindowAt(TWinControl* window, QPoint& p)
{
    for (;;) {
        TWinControl* next = nullptr;
        for (int i = window->ControlCount() - 1; i >= 0; --i) {
            auto* w = dynamic_cast<TWinControl*>(window->Controls(i));
            if (w && w->Visible() && w->BoundsRect().Contains({p.x(), p.y()})) {
                next = w;
                break;
            }
        }
        if (!next)
            return window;
        p -= QPoint(next->Left(), next->Top());
        window = next;
    }
}

std::vector<QWidget*> Chain(QWidget* w)
{
    std::vector<QWidget*> chain;
    for (; w; w = w->parentWidget())
        chain.push_back(w);
    return chain;
}

void MovePointerTo(QWidget* w, QPoint local)
{
    if (w == GUnder)
        return;
    const std::vector<QWidget*> from = Chain(GUnder);
    const std::vector<QWidget*> to = Chain(w);
    auto has = [](const std::vector<QWidget*>& list, QWidget* x) {
        return std::find(list.begin(), list.end(), x) != list.end();
    };
    for (QWidget* old : from)
        if (!has(to, old)) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(old, &leave);
        }
    GUnder = w;
    for (auto it = to.rbegin(); it != to.rend(); ++it)
        if (!has(from, *it)) {
            const QPoint global = w->mapToGlobal(local);
            const QPoint p = (*it)->mapFromGlobal(global);
            QEnterEvent enter(p, p, global);
            QApplication::sendEvent(*it, &enter);
        }
}
}  // namespace

void SendMouse(TWinControl* window, TMouseAction action, int x, int y, TMouseButton button, TShiftState shift)
{
    QPoint local(x, y);
    QWidget* target = WindowAt(window, local)->Host();
    if (GGrab && GHeld != Qt::NoButton) {
        // The widget that got the press keeps the mouse until the last button is up.
        local = GGrab->mapFromGlobal(window->Host()->mapToGlobal(QPoint(x, y)));
        target = GGrab;
    }
    if (GHeld == Qt::NoButton)
        MovePointerTo(target, local);
    const Qt::MouseButton b = QtButton(button);
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton which = Qt::NoButton;
    switch (action) {
    case TMouseAction::Press:
        type = QEvent::MouseButtonPress;
        which = b;
        GHeld |= b;
        GGrab = target;
        break;
    case TMouseAction::DoubleClick:
        type = QEvent::MouseButtonDblClick;
        which = b;
        GHeld |= b;
        GGrab = target;
        break;
    case TMouseAction::Release:
        type = QEvent::MouseButtonRelease;
        which = b;
        GHeld &= ~b;
        break;
    case TMouseAction::Move:
        break;
    }
    QMouseEvent e(type, QPointF(local), QPointF(target->mapToGlobal(local)), which, GHeld, QtModifiers(shift));
    QApplication::sendEvent(target, &e);
    if (GHeld == Qt::NoButton)
        GGrab = nullptr;
}

void SendWheel(TWinControl* window, int x, int y, int delta, TShiftState shift)
{
    QPoint local(x, y);
    QWidget* target = WindowAt(window, local)->Host();
    if (GHeld == Qt::NoButton)
        MovePointerTo(target, local);
    QWheelEvent e(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(), QPoint(0, delta), GHeld,
                  QtModifiers(shift), Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

void SendMouseTo(TControl* control, TMouseAction action, int x, int y, TMouseButton button, TShiftState shift)
{
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        SendMouse(w, action, x, y, button, shift);
        return;
    }
    SendMouse(control->Parent(), action, x + control->Left(), y + control->Top(), button, shift);
}

void ClickControl(TControl* control)
{
    const int x = control->Width() / 2;
    const int y = control->Height() / 2;
    SendMouseTo(control, TMouseAction::Move, x, y);
    SendMouseTo(control, TMouseAction::Press, x, y);
    SendMouseTo(control, TMouseAction::Release, x, y);
}

void SendKey(TForm* form, int qtKey, const QString& text, TShiftState shift)
{
    TWinControl* focused = form->ActiveControl() ? form->ActiveControl() : form;
    QPointer<QWidget> target = focused->Host();
    QKeyEvent press(QEvent::KeyPress, qtKey, QtModifiers(shift), text);
    QApplication::sendEvent(target, &press);
    if (!target)
        return;
    QKeyEvent release(QEvent::KeyRelease, qtKey, QtModifiers(shift), text);
    QApplication::sendEvent(target, &release);
}

void CloseWindow(TForm* form)
{
    form->Host()->close();
}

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
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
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
        TAction action = Close();
        if (!FActions.empty()) {
            action = std::move(FActions.front());
            FActions.pop_front();
        }
        QPointer<QWidget> host = form->Host();
        action(form);
        if (host && form->Modal() && form->ModalResult() == mrNone)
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
        if (c)
            ClickControl(c);
    };
}

TModalAnswers::TAction TModalAnswers::PressKey(int qtKey, const QString& text)
{
    return [qtKey, text](TForm* form) { SendKey(form, qtKey, text); };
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
    Application->SetErrorDisplayHook([this](const QString& message) { FMessages.push_back(message); });
}

TErrorCapture::~TErrorCapture()
{
    Application->SetErrorDisplayHook(nullptr);
}

}  // namespace FormsTesting
