// The window backend over Qt Widgets: the widget of a window and the handle the controls hold.
#include "QtWindow.h"

#include "QtStyle.h"
#include "platform/base/SysUtils.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <optional>

namespace {
// Events being handled in any window: a window released meanwhile is deleted later.
int GDispatchDepth = 0;

// Merges held keys and mouse buttons into one set. Key events pass no buttons, so their set never
// holds ssLeft, ssRight or ssMiddle.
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

// The reverse of ShiftOf for the keys, used by the simulated events so that a handler gets back
// the state the caller passed in.
Qt::KeyboardModifiers ModifiersOf(TShiftState s)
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

Qt::MouseButtons ButtonsOf(TShiftState s)
{
    Qt::MouseButtons b;
    if (s.Contains(TShiftStateItem::ssLeft))
        b |= Qt::LeftButton;
    if (s.Contains(TShiftStateItem::ssRight))
        b |= Qt::RightButton;
    if (s.Contains(TShiftStateItem::ssMiddle))
        b |= Qt::MiddleButton;
    return b;
}

Qt::MouseButton QtButtonOf(TMouseButton b)
{
    switch (b) {
    case TMouseButton::mbRight: return Qt::RightButton;
    case TMouseButton::mbMiddle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

// Extra buttons, such as back and forward, have no counterpart and give an empty result, on which
// Mouse drops the event.
std::optional<TMouseButton> ButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return TMouseButton::mbLeft;
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return std::nullopt;
    }
}

// Values not listed become the arrow. SetCursor handles crDefault itself, so it does not get here.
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

// The keys that have a platform key code, both ways; letters, digits and function keys
// follow their ranges.
struct TKeyPair {
    int Qt;
    uint16_t Key;
};
// Order matters where a platform code occurs twice, since QtKeyOf takes the first match: VK_RETURN
// becomes Key_Return rather than Key_Enter, and VK_TAB becomes Key_Tab rather than Key_Backtab.
constexpr TKeyPair KeyPairs[] = {
    {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},   {Qt::Key_Tab, VK_TAB},      {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},      {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},       {Qt::Key_Home, VK_HOME},    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},         {Qt::Key_Right, VK_RIGHT},  {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
};

// Ranges are mapped by offset: Key_F3 lies 2 after Key_F1 and so becomes VK_F1 + 2. A key without
// a code gives 0, and the key handlers still report it.
uint16_t VirtualKeyOf(int k)
{
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return static_cast<uint16_t>('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return static_cast<uint16_t>('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return static_cast<uint16_t>(VK_F1 + (k - Qt::Key_F1));
    for (const TKeyPair& p : KeyPairs)
        if (p.Qt == k)
            return p.Key;
    return 0;
}

// The way back for simulated keys. A code outside the ranges and the table becomes Key_unknown,
// which VirtualKeyOf turns into 0.
int QtKeyOf(uint16_t key)
{
    if (key >= 'A' && key <= 'Z')
        return Qt::Key_A + (key - 'A');
    if (key >= '0' && key <= '9')
        return Qt::Key_0 + (key - '0');
    if (key >= VK_F1 && key < VK_F1 + 12)
        return Qt::Key_F1 + (key - VK_F1);
    for (const TKeyPair& p : KeyPairs)
        if (p.Key == key)
            return p.Qt;
    return Qt::Key_unknown;
}

QPoint QtPoint(TPoint p)
{
    return QPoint(p.X, p.Y);
}

// The back buffer as an image (shares the pixels).
QImage BufferImage(const TPixelStore& store)
{
    // An empty store gives a null image, which paintEvent checks for before it paints.
    if (store.Empty())
        return {};
    // Rows are packed without padding at 4 bytes a pixel, and the format ignores the top byte. The
    // image does not own the pixels, so it must not outlive the store.
    return QImage(reinterpret_cast<const uchar*>(store.Bits()), store.Width(), store.Height(),
                  static_cast<qsizetype>(store.Width()) * 4, QImage::Format_RGB32);
}

// CustomizeWindowHint switches off the default title bar buttons, leaving those listed here.
// FixedSize has no flag and is applied by SetBounds.
Qt::WindowFlags FlagsOf(const TWindowBorder& b)
{
    Qt::WindowFlags f;
    switch (b.Kind) {
    case TWindowKind::Frameless:
        // Returns at once, so the system menu and the boxes have no effect on a frameless window.
        return Qt::Window | Qt::FramelessWindowHint;
    case TWindowKind::Dialog:
        f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (b.SystemMenu)
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        return f;
    case TWindowKind::Tool:
        f = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (b.SystemMenu)
            f |= Qt::WindowCloseButtonHint;
        return f;
    case TWindowKind::Normal:
        break;
    }
    f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (b.SystemMenu)
        f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (b.MinimizeBox)
        f |= Qt::WindowMinimizeButtonHint;
    if (b.MaximizeBox)
        f |= Qt::WindowMaximizeButtonHint;
    return f;
}

// ---------------------------------------------------------------------------
class TQtWindow final : public TWindowHandle {
public:
    explicit TQtWindow(TQtWidget* widget) : FWidget(widget) {}
    // Qt deletes child widgets together with their parent, so the widget may be gone before its
    // handle; the guarded pointer is then null.
    ~TQtWindow() override
    {
        if (FWidget)
            FWidget->Release();
    }

    void SetParent(TWindowHandle* parent) override
    {
        // The cast requires a parent made by this backend. Qt hides a widget when its parent
        // changes, so it must be made visible again afterwards.
        FWidget->setParent(parent ? static_cast<TQtWindow*>(parent)->FWidget.data() : nullptr);
    }

    void SetBounds(const TRect& r) override
    {
        // A child has no frame, so position and size can be set in one step.
        if (!FWidget->isWindow()) {
            FWidget->setGeometry(QtRect(r));
            return;
        }
        if (FBorder.FixedSize) {
            // Makes the minimum and maximum size equal, which is how Border later recognises a
            // fixed window.
            FWidget->setFixedSize(r.Width(), r.Height());
        } else {
            // Lifts the limits an earlier fixed size may have left; otherwise the resize would be
            // held to the old size.
            FWidget->setMinimumSize(0, 0);
            FWidget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            FWidget->resize(r.Width(), r.Height());
        }
        // For a top-level window this places the frame's corner, while the size set above is that
        // of the client area. setGeometry would place the client area instead.
        FWidget->move(r.Left, r.Top);
    }

    void SetBorder(const TWindowBorder& border) override
    {
        // Stored before the early return, because a change of FixedSize alone leaves the flags
        // equal. It takes effect at the next SetBounds.
        FBorder = border;
        const Qt::WindowFlags f = FlagsOf(border);
        if (FWidget->windowFlags() == f)
            return;
        // Changing the flags hides the window, so its visibility has to be read first and restored
        // afterwards.
        const bool shown = FWidget->isVisible();
        FWidget->setWindowFlags(f);
        if (shown)
            FWidget->show();
    }

    TWindowBorder Border() const override
    {
        // Reads the widget's real state rather than FBorder, so the answer follows what the
        // toolkit holds.
        const Qt::WindowFlags f = FWidget->windowFlags();
        TWindowBorder b;
        // The window types share bits: Tool contains those of Dialog. The type is therefore masked
        // out and compared as a whole below, as a plain bit test would take a tool window for a
        // dialog.
        if (f & Qt::FramelessWindowHint)
            b.Kind = TWindowKind::Frameless;
        else if ((f & Qt::WindowType_Mask) == Qt::Dialog)
            b.Kind = TWindowKind::Dialog;
        else if ((f & Qt::WindowType_Mask) == Qt::Tool)
            b.Kind = TWindowKind::Tool;
        // Taken from the close button, since FlagsOf sets that for all framed kinds with a system
        // menu, while tool windows get no system menu flag.
        b.SystemMenu = f.testFlag(Qt::WindowCloseButtonHint);
        b.MinimizeBox = f.testFlag(Qt::WindowMinimizeButtonHint);
        b.MaximizeBox = f.testFlag(Qt::WindowMaximizeButtonHint);
        b.FixedSize = FWidget->minimumSize() == FWidget->maximumSize();
        return b;
    }

    // Gives the client area's top left corner in screen coordinates, inside the frame.
    TPoint ClientOrigin() const override
    {
        const QPoint p = FWidget->mapToGlobal(QPoint(0, 0));
        return {p.x(), p.y()};
    }

    void SetTitle(const QString& title) override { FWidget->setWindowTitle(title); }
    void SetVisible(bool visible) override { FWidget->setVisible(visible); }
    bool Showing() const override { return FWidget->isVisible(); }
    void SetEnabled(bool enabled) override { FWidget->setEnabled(enabled); }
    bool Enabled() const override { return FWidget->isEnabled(); }
    void BringToFront() override { FWidget->raise(); }
    void Activate() override { FWidget->activateWindow(); }

    void SetFocusKind(TWindowFocus kind) override
    {
        switch (kind) {
        case TWindowFocus::None: FWidget->setFocusPolicy(Qt::NoFocus); break;
        case TWindowFocus::Click: FWidget->setFocusPolicy(Qt::ClickFocus); break;
        case TWindowFocus::TabAndClick: FWidget->setFocusPolicy(Qt::StrongFocus); break;
        }
    }
    void SetFocus() override { FWidget->setFocus(Qt::OtherFocusReason); }
    bool HasFocus() const override { return FWidget->hasFocus(); }

    void SetCursor(TCursor cursor) override
    {
        // Unsetting lets the widget take its parent's cursor again, which setting an arrow would
        // not do.
        if (cursor == crDefault)
            FWidget->unsetCursor();
        else
            FWidget->setCursor(ShapeOf(cursor));
    }

    // Queues a paint for the event loop, where requests can be merged; Repaint paints before it
    // returns.
    void Invalidate() override { FWidget->update(); }
    void InvalidateRect(const TRect& r) override { FWidget->update(QtRect(r)); }
    void Repaint() override { FWidget->repaint(); }
    void RepaintRect(const TRect& r) override { FWidget->repaint(QtRect(r)); }
    void Update() override
    {
        // Pending paints of child widgets are gathered at their top-level window, so the request
        // is delivered there. With nothing pending, this does nothing.
        if (QWidget* top = FWidget->window())
            QCoreApplication::sendPostedEvents(top, QEvent::UpdateRequest);
    }

    void Post(std::function<void()> call) override
    {
        // The timer is bound to the widget and lapses when that is destroyed. The extra test
        // covers the time between Release and the delayed deletion. The call waits for the event
        // loop and never runs inside Post.
        QPointer<TQtWidget> widget = FWidget;
        QTimer::singleShot(0, FWidget, [widget, call = std::move(call)] {
            if (widget && !widget->Released())
                call();
        });
    }

    void SimulateMouse(TWindowMouse kind, TPoint p, TMouseButton button, TShiftState shift) override
    {
        QEvent::Type type = QEvent::MouseMove;
        switch (kind) {
        case TWindowMouse::Press: type = QEvent::MouseButtonPress; break;
        case TWindowMouse::Release: type = QEvent::MouseButtonRelease; break;
        case TWindowMouse::DoubleClick: type = QEvent::MouseButtonDblClick; break;
        case TWindowMouse::Move: break;
        }
        // A move names no button of its own, so the button argument is ignored; buttons held
        // during it come from shift.
        const Qt::MouseButton which = kind == TWindowMouse::Move ? Qt::NoButton : QtButtonOf(button);
        QMouseEvent e(type, QPointF(QtPoint(p)), QPointF(FWidget->mapToGlobal(QtPoint(p))), which, ButtonsOf(shift),
                      ModifiersOf(shift));
        // Delivered at once through the same handlers as real input, so the client has dealt with
        // it when this returns.
        QApplication::sendEvent(FWidget, &e);
    }

    void SimulateWheel(TPoint p, int delta, TShiftState shift) override
    {
        // The delta becomes the vertical angle, in eighths of a degree, where one notch of a
        // common wheel is 120. wheelEvent reads the same field.
        QWheelEvent e(QPointF(QtPoint(p)), QPointF(FWidget->mapToGlobal(QtPoint(p))), QPoint(), QPoint(0, delta),
                      ButtonsOf(shift), ModifiersOf(shift), Qt::NoScrollPhase, false);
        QApplication::sendEvent(FWidget, &e);
    }

    void SimulatePointerEnter(TPoint p) override
    {
        QEnterEvent e(QtPoint(p), QtPoint(p), FWidget->mapToGlobal(QtPoint(p)));
        QApplication::sendEvent(FWidget, &e);
    }

    void SimulatePointerLeave() override
    {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(FWidget, &e);
    }

    void SimulateKey(bool press, uint16_t key, const QString& text, TShiftState shift) override
    {
        QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, QtKeyOf(key), ModifiersOf(shift), text);
        QApplication::sendEvent(FWidget, &e);
    }

    // Runs into closeEvent, which refuses the close and asks the client, so the widget does not
    // close by itself.
    void SimulateClose() override { FWidget->close(); }

    void SimulateHintRequest(TPoint p) override
    {
        // Reaches the ToolTip case in event, which asks the client for the text.
        QHelpEvent e(QEvent::ToolTip, QtPoint(p), FWidget->mapToGlobal(QtPoint(p)));
        QApplication::sendEvent(FWidget, &e);
    }

private:
    QPointer<TQtWidget> FWidget;
    // The last border asked for; SetBounds needs its FixedSize.
    TWindowBorder FBorder;
};
}  // namespace

// ---------------------------------------------------------------------------
TQtWidget::TQtWidget(std::unique_ptr<TWindowClient> client) : QWidget(nullptr), FClient(std::move(client))
{
    // paintEvent covers the damaged area from the back buffer, so Qt need not erase it first,
    // which would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    // Takes no focus until SetFocusKind asks for it.
    setFocusPolicy(Qt::NoFocus);
}

TQtWidget::~TQtWidget() = default;

void TQtWidget::Release()
{
    // Set before hiding, so that the events hide causes no longer reach the client.
    FReleased = true;
    hide();
    // With a handler still on the stack, immediate deletion would pull the widget and its client
    // from under it. The count covers all windows, as a handler of one may release another.
    if (GDispatchDepth > 0)
        deleteLater();
    else
        delete this;
}

// The way to the client for the event handlers: it shuts out released widgets and counts the
// nesting that Release relies on.
template <class F>
void TQtWidget::Dispatch(F&& f)
{
    if (FReleased)
        return;
    // The destructor lowers the count even when the client throws; otherwise later releases would
    // be put off for no reason.
    struct TDepth {
        TDepth() { ++GDispatchDepth; }
        ~TDepth() { --GDispatchDepth; }
    } depth;
    f(*FClient);
}

bool TQtWidget::event(QEvent* e)
{
    // Between Release and deletion, events get the toolkit's default treatment.
    if (FReleased)
        return QWidget::event(e);
    switch (e->type()) {
    case QEvent::WindowActivate:
        Dispatch([](TWindowClient& c) { c.WindowActivated(); });
        break;
    case QEvent::Show:
        if (isWindow())
            Dispatch([this](TWindowClient& c) {
                // Reports how much the frame adds to the client area: a frame 816 wide around a
                // client area of 800 gives 16. It is sent on showing, when the window gets its
                // frame.
                c.WindowFrameChanged(frameGeometry().width() - width(), frameGeometry().height() - height());
            });
        break;
    case QEvent::ToolTip: {
        auto* he = static_cast<QHelpEvent*>(e);
        QString hint;
        TRect area;
        // The client returns the text and fills in area, the part of the widget within which the
        // hint stays up.
        Dispatch([&](TWindowClient& c) { hint = c.WindowHint({he->pos().x(), he->pos().y()}, area); });
        if (!hint.isEmpty()) {
            QToolTip::showText(he->globalPos(), hint, this, QtRect(area));
        } else {
            // No text: takes down a hint still showing and ignores the event, so the parent widget
            // may offer its own.
            QToolTip::hideText();
            e->ignore();
        }
        return true;
    }
    default:
        break;
    }
    return QWidget::event(e);
}

void TQtWidget::paintEvent(QPaintEvent* e)
{
    const QRect r = e->rect();
    const TPixelStore* buffer = nullptr;
    // QRect's right and bottom name the last pixel inside, so 1 is added for the exclusive edges:
    // 10 pixels from 0 have right() at 9 and pass 10. The client returns its buffer by reference,
    // which must stay valid until the drawing below is done.
    Dispatch([&](TWindowClient& c) { buffer = &c.WindowPaint(Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1)); });
    // The client may release the window while painting. Deletion is then delayed, so the flag can
    // still be read here.
    if (FReleased || !buffer)
        return;
    QImage image = BufferImage(*buffer);
    if (image.isNull())
        return;
    QPainter painter(this);
    // Buffer and widget share coordinates, so the damaged part is copied to the same place.
    painter.drawImage(r.topLeft(), image, r);
}

void TQtWidget::Mouse(QMouseEvent* e, TWindowMouse kind)
{
    // Placeholder for moves, which carry no button.
    TMouseButton button = TMouseButton::mbLeft;
    if (kind != TWindowMouse::Move) {
        const std::optional<TMouseButton> b = ButtonOf(e->button());
        if (!b)
            return;
        button = *b;
    }
    const QPoint p = e->position().toPoint();
    // Holds the state after the event, so on release the button just let go is missing from it and
    // is known from the button argument.
    const TShiftState shift = ShiftOf(e->modifiers(), e->buttons());
    Dispatch([&](TWindowClient& c) { c.WindowMouse(kind, {p.x(), p.y()}, button, shift); });
}

void TQtWidget::mousePressEvent(QMouseEvent* e) { Mouse(e, TWindowMouse::Press); }
void TQtWidget::mouseReleaseEvent(QMouseEvent* e) { Mouse(e, TWindowMouse::Release); }
// Qt sends this in place of the second press, so the client sees Press, Release, DoubleClick,
// Release.
void TQtWidget::mouseDoubleClickEvent(QMouseEvent* e) { Mouse(e, TWindowMouse::DoubleClick); }
void TQtWidget::mouseMoveEvent(QMouseEvent* e) { Mouse(e, TWindowMouse::Move); }

void TQtWidget::wheelEvent(QWheelEvent* e)
{
    // Horizontal scrolling is not passed on and arrives as a delta of 0.
    const int delta = e->angleDelta().y();
    const QPoint p = e->position().toPoint();
    const TShiftState shift = ShiftOf(e->modifiers(), e->buttons());
    Dispatch([&](TWindowClient& c) { c.WindowWheel({p.x(), p.y()}, delta, shift); });
}

void TQtWidget::enterEvent(QEnterEvent* e)
{
    const QPoint p = e->position().toPoint();
    Dispatch([&](TWindowClient& c) { c.WindowPointerEntered({p.x(), p.y()}); });
}

void TQtWidget::leaveEvent(QEvent* /*e*/)
{
    Dispatch([](TWindowClient& c) { c.WindowPointerLeft(); });
}

void TQtWidget::keyPressEvent(QKeyEvent* e)
{
    const uint16_t key = VirtualKeyOf(e->key());
    const TShiftState shift = ShiftOf(e->modifiers(), Qt::NoButton);
    // Sent even when key is 0, so characters without a platform key code still arrive through
    // their text.
    Dispatch([&](TWindowClient& c) { c.WindowKeyDown(key, shift, e->text()); });
}

void TQtWidget::keyReleaseEvent(QKeyEvent* e)
{
    const uint16_t key = VirtualKeyOf(e->key());
    const TShiftState shift = ShiftOf(e->modifiers(), Qt::NoButton);
    // The repeat flag lets the client tell the releases produced by a held key from the real one.
    Dispatch([&](TWindowClient& c) { c.WindowKeyUp(key, shift, e->isAutoRepeat()); });
}

void TQtWidget::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    Dispatch([](TWindowClient& c) { c.WindowFocused(); });
}

void TQtWidget::closeEvent(QCloseEvent* e)
{
    // Refused before the client is asked, so the window stays until the client hides or releases
    // it.
    e->ignore();
    Dispatch([](TWindowClient& c) { c.WindowCloseRequested(); });
}

void TQtWidget::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Children are sized by their owner through SetBounds, so their changes are not reported back;
    // the size sent is the client area's.
    if (isWindow())
        Dispatch([this](TWindowClient& c) { c.WindowResized(width(), height()); });
}

void TQtWidget::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    // Moves of a hidden window are not reported, nor are those of children.
    if (!isWindow() || !isVisible())
        return;
    Dispatch([this](TWindowClient& c) {
        const QRect frame = frameGeometry();
        c.WindowMoved(frame.x(), frame.y(), frame.width() - width(), frame.height() - height());
    });
}

// Qt calls this for Tab and Shift+Tab. A false result, which a released widget also gives, lets
// the key go on to keyPressEvent as an ordinary key.
bool TQtWidget::focusNextPrevChild(bool next)
{
    bool moved = false;
    Dispatch([&](TWindowClient& c) { moved = c.WindowFocusNext(next); });
    return moved;
}

// ---------------------------------------------------------------------------
std::unique_ptr<TWindowHandle> WindowSystem::CreateDesktopWindow(std::unique_ptr<TWindowClient> client)
{
    // Qt aborts the program when a widget is built without an application, so this is turned into
    // an exception beforehand.
    if (!qApp)
        throw EInvalidOperation(QStringLiteral("Fenster brauchen eine laufende Anwendung (Application.Initialize)"));
    // The widget owns the client, and the returned handle releases the widget when it is
    // destroyed.
    return std::make_unique<TQtWindow>(new TQtWidget(std::move(client)));
}
