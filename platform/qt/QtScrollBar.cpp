/*
 * Draws a grid's scroll bar and answers geometry questions about it: which part lies under a
 * point, where the thumb is and which position a dragged thumb stands for. All four functions
 * build the same style option through OptionOf, so drawing and hit testing agree on the layout.
 * The style works from the bar's own corner, and the functions convert to and from canvas
 * coordinates. No state is kept between calls.
 */
#include "platform/grids/GridScrollBar.h"

#include "QtStyle.h"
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
// Parts without a counterpart, sbNone among them, give SC_None, so nothing is drawn as active.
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

// The style lays a scroll bar out from its own top left corner: options, points and parts
// are relative to the bar's rectangle.
QStyleOptionSlider OptionOf(TScrollBarKind kind, const TRect& r, const TGridScrollInfo& info, TScrollBarPart pressed)
{
    QStyleOptionSlider o;
    o.rect = QRect(0, 0, r.Width(), r.Height());
    o.palette = SystemPalette();
    o.direction = Qt::LeftToRight;
    o.orientation = kind == TScrollBarKind::sbVertical ? Qt::Vertical : Qt::Horizontal;
    o.state = QStyle::State_Enabled;
    if (kind == TScrollBarKind::sbHorizontal)
        o.state |= QStyle::State_Horizontal;
    o.minimum = info.Min;
    // A maximum below the minimum collapses the range to one value, which also keeps the clamp on
    // the next line valid, as it needs ordered bounds.
    o.maximum = std::max(info.Min, info.Max);
    // With a range of 0 to 10, a position of 15 is shown at 10.
    o.sliderPosition = std::clamp(info.Position, o.minimum, o.maximum);
    o.sliderValue = o.sliderPosition;
    o.singleStep = 1;
    // The page size also sets the thumb's length in proportion to the range.
    o.pageStep = std::max(1, info.Page);
    o.upsideDown = false;
    o.subControls = QStyle::SC_All;
    o.activeSubControls = SubControlOf(pressed);
    if (pressed != TScrollBarPart::sbNone)
        o.state |= QStyle::State_Sunken;
    return o;
}

TRect FromQRect(const TRect& bar, const QRect& q)
{
    return Bounds(bar.Left + q.x(), bar.Top + q.y(), q.width(), q.height());
}
}  // namespace

void DrawGridScrollBar(TCanvas& canvas, TScrollBarKind kind, const TRect& rect, const TGridScrollInfo& info,
                       TScrollBarPart pressed)
{
    if (rect.IsEmpty())
        return;
    const QStyleOptionSlider o = OptionOf(kind, rect, info, pressed);
    PaintWithQt(canvas, [&](QPainter& p) {
        // The option starts at 0, 0, so the painter is moved to the bar's place on the canvas.
        p.translate(rect.Left, rect.Top);
        ClassicStyle()->drawComplexControl(QStyle::CC_ScrollBar, &o, &p, nullptr);
    });
}

TScrollBarPart GridScrollBarPartAt(TScrollBarKind kind, const TRect& rect, const TGridScrollInfo& info, TPoint p)
{
    if (!rect.Contains(p))
        return TScrollBarPart::sbNone;
    // Uses the same layout as the drawing; a pressed part changes the look, so sbNone will do
    // here.
    const QStyleOptionSlider o = OptionOf(kind, rect, info, TScrollBarPart::sbNone);
    const QPoint q(p.X - rect.Left, p.Y - rect.Top);
    switch (ClassicStyle()->hitTestComplexControl(QStyle::CC_ScrollBar, &o, q, nullptr)) {
    case QStyle::SC_ScrollBarSubLine: return TScrollBarPart::sbLineUp;
    case QStyle::SC_ScrollBarAddLine: return TScrollBarPart::sbLineDown;
    case QStyle::SC_ScrollBarSubPage: return TScrollBarPart::sbPageUp;
    case QStyle::SC_ScrollBarAddPage: return TScrollBarPart::sbPageDown;
    case QStyle::SC_ScrollBarSlider: return TScrollBarPart::sbThumb;
    default: return TScrollBarPart::sbNone;
    }
}

// The result is in canvas coordinates, ready to compare with a mouse position.
TRect GridScrollBarThumbRect(TScrollBarKind kind, const TRect& rect, const TGridScrollInfo& info)
{
    const QStyleOptionSlider o = OptionOf(kind, rect, info, TScrollBarPart::sbNone);
    const QRect thumb = ClassicStyle()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, nullptr);
    return FromQRect(rect, thumb);
}

// thumbStart is the canvas coordinate of the thumb's leading edge, not of the mouse, so a caller
// that drags must subtract the point where the thumb was grabbed.
int GridScrollBarPositionAt(TScrollBarKind kind, const TRect& rect, const TGridScrollInfo& info, int thumbStart)
{
    const QStyleOptionSlider o = OptionOf(kind, rect, info, TScrollBarPart::sbNone);
    const QRect groove = ClassicStyle()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarGroove, nullptr);
    const QRect thumb = ClassicStyle()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, nullptr);
    const bool vertical = kind == TScrollBarKind::sbVertical;
    // The thumb can travel the groove's length less its own: a groove of 168 and a thumb of 68
    // leave 100 pixels.
    const int span = std::max(0, vertical ? groove.height() - thumb.height() : groove.width() - thumb.width());
    const int offset = vertical ? thumbStart - rect.Top - groove.top() : thumbStart - rect.Left - groove.left();
    // With that span, an offset of 50 in a range of 0 to 200 gives position 100. Offsets past
    // either end stop there, and a span of 0 yields the minimum.
    return QStyle::sliderValueFromPosition(o.minimum, o.maximum, std::clamp(offset, 0, span), span);
}
