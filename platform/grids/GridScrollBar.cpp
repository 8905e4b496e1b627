/*
 * Paints a grid scroll bar with a Qt style and finds its parts, its thumb and the position a
 * dragged thumb stands for. Every call turns the rectangle and range into a fresh style option
 * with OptionOf and hands it to the style from ClassicStyle. Nothing about a bar is kept between
 * calls, so callers must pass the same rectangle and range for painting and for hit testing, or
 * presses land on other parts than those seen.
 */
#include "platform/grids/GridScrollBar.h"

#include "platform/graphics/QtCanvas.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace {
QColor QtColorOf(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

QStyle* ClassicStyle()
{
    // The application owns the style and deletes it at its end. The QPointer then becomes null, so
    // a later call makes a new one and doesn't use a dead object.
    static QPointer<QStyle> style;
    if (!style && qApp) {
        style = QStyleFactory::create(QStringLiteral("Windows"));
        if (style)
            style->setParent(qApp);
    }
    // The factory returns null for a style it doesn't have; the application's own style then
    // stands in.
    return style ? style.data() : QApplication::style();
}

QPalette SystemPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QtColorOf(clBtnFace));
    p.setColor(QPalette::Button, QtColorOf(clBtnFace));
    p.setColor(QPalette::Light, QtColorOf(clBtnHighlight));
    p.setColor(QPalette::Midlight, QtColorOf(cl3DLight));
    p.setColor(QPalette::Mid, QtColorOf(clBtnShadow));
    p.setColor(QPalette::Dark, QtColorOf(clBtnShadow));
    p.setColor(QPalette::Shadow, QtColorOf(cl3DDkShadow));
    p.setColor(QPalette::ButtonText, QtColorOf(clBtnText));
    p.setColor(QPalette::WindowText, QtColorOf(clWindowText));
    p.setColor(QPalette::Base, QtColorOf(clWindow));
    return p;
}

// The reverse of the switch in GridScrollBarPartAt; a part added to one must be added to the
// other.
QStyle::SubControl SubControlOf(TScrollBarPart part)
{
    switch (part) {
    case TScrollBarPart::sbLineUp: return QStyle::SC_ScrollBarSubLine;
    case TScrollBarPart::sbLineDown: return QStyle::SC_ScrollBarAddLine;
    case TScrollBarPart::sbPageUp: return QStyle::SC_ScrollBarSubPage;
    case TScrollBarPart::sbPageDown: return QStyle::SC_ScrollBarAddPage;
    case TScrollBarPart::sbThumb: return QStyle::SC_ScrollBarSlider;
    default: return QStyle::SC_None;
    }
}

QStyleOptionSlider OptionOf(const TRect& r, const TGridScrollInfo& info, TScrollBarPart pressed)
{
    QStyleOptionSlider o;
    o.rect = QRect(r.Left, r.Top, r.Width(), r.Height());
    o.palette = SystemPalette();
    o.direction = Qt::LeftToRight;
    o.orientation = Qt::Vertical;
    o.state = QStyle::State_Enabled;
    o.minimum = info.Min;
    // Keeps the maximum from falling below the minimum, which the clamp of the position on the
    // next line relies on.
    o.maximum = std::max(info.Min, info.Max);
    o.sliderPosition = std::clamp(info.Position, o.minimum, o.maximum);
    o.sliderValue = o.sliderPosition;
    o.singleStep = 1;
    o.pageStep = std::max(1, info.Page);
    o.upsideDown = false;
    o.subControls = QStyle::SC_All;
    o.activeSubControls = SubControlOf(pressed);
    // The sunken state goes with activeSubControls, which names the one part to draw pressed.
    if (pressed != TScrollBarPart::sbNone)
        o.state |= QStyle::State_Sunken;
    return o;
}

TRect FromQRect(const QRect& q)
{
    // Built from width and height, because QRect's right() and bottom() are the last pixels
    // inside, while a TRect ends one past them.
    return Bounds(q.x(), q.y(), q.width(), q.height());
}
}  // namespace

void DrawGridScrollBar(TCanvas& canvas, const TRect& rect, const TGridScrollInfo& info, TScrollBarPart pressed)
{
    if (rect.IsEmpty())
        return;
    const QStyleOptionSlider o = OptionOf(rect, info, pressed);
    PaintWithQt(canvas, [&](QPainter& p) { ClassicStyle()->drawComplexControl(QStyle::CC_ScrollBar, &o, &p, nullptr); });
}

TScrollBarPart GridScrollBarPartAt(const TRect& rect, const TGridScrollInfo& info, TPoint p)
{
    if (!rect.Contains(p))
        return TScrollBarPart::sbNone;
    const QStyleOptionSlider o = OptionOf(rect, info, TScrollBarPart::sbNone);
    switch (ClassicStyle()->hitTestComplexControl(QStyle::CC_ScrollBar, &o, QPoint(p.X, p.Y), nullptr)) {
    case QStyle::SC_ScrollBarSubLine: return TScrollBarPart::sbLineUp;
    case QStyle::SC_ScrollBarAddLine: return TScrollBarPart::sbLineDown;
    case QStyle::SC_ScrollBarSubPage: return TScrollBarPart::sbPageUp;
    case QStyle::SC_ScrollBarAddPage: return TScrollBarPart::sbPageDown;
    case QStyle::SC_ScrollBarSlider: return TScrollBarPart::sbThumb;
    default: return TScrollBarPart::sbNone;
    }
}

TRect GridScrollBarThumbRect(const TRect& rect, const TGridScrollInfo& info)
{
    const QStyleOptionSlider o = OptionOf(rect, info, TScrollBarPart::sbNone);
    return FromQRect(ClassicStyle()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, nullptr));
}

int GridScrollBarPositionAt(const TRect& rect, const TGridScrollInfo& info, int thumbTop)
{
    const QStyleOptionSlider o = OptionOf(rect, info, TScrollBarPart::sbNone);
    const QRect groove = ClassicStyle()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarGroove, nullptr);
    const QRect thumb = ClassicStyle()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, nullptr);
    // The thumb's start can travel over the groove less the thumb's own length. With a groove of
    // 100 from 16, a thumb of 20 and a range of 1 to 9, the span is 80; a thumb at 56 is 40 along,
    // half way, which gives 5. If the thumb fills the groove the span is 0 and Qt returns the
    // minimum.
    const int span = std::max(0, groove.height() - thumb.height());
    return QStyle::sliderValueFromPosition(o.minimum, o.maximum, std::clamp(thumbTop - groove.top(), 0, span), span);
}
