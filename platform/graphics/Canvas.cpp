// TCanvas: origin and clip state and the drawing primitives (lines and shapes).

#include "platform/graphics/Raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace GraphicsRaster;

// The clip in store pixels, cut to the store's present size. It is worked out at each call, so a
// bitmap resized under its canvas is respected at once. Without a store, or with an empty one, it
// is empty.
TRect TCanvasAccess::DeviceClip(const TCanvas& c)
{
    if (!c.FStore || c.FStore->Empty())
        return {};
    return IntersectRect(c.FClip, Rect(0, 0, c.FStore->Width(), c.FStore->Height()));
}

TCanvas::TCanvas(TPixelStore* store) : FStore(store) {}

TCanvas::~TCanvas() = default;

void TCanvas::SetStore(TPixelStore* store)
{
    FStore = store;
    FOrigin = {};
    // Practically no limit, yet small enough that the width, 2 * 0x3FFFFFFF = 0x7FFFFFFE, still
    // fits an int.
    FClip = Rect(-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF);
    // Saved origins and clips belonged to the old store, so a RestoreState after this finds
    // nothing to bring back.
    FStates.clear();
}

void TCanvas::MoveOrigin(int dx, int dy)
{
    // Moves add up, and FClip is not shifted along with them because it is kept in store pixels.
    FOrigin.X += dx;
    FOrigin.Y += dy;
}

TRect TCanvas::ClipRect() const
{
    TRect r = TCanvasAccess::DeviceClip(*this);
    if (r.IsEmpty())
        return {};
    // Back into drawing coordinates: with the origin at (10, 20), an unclipped 100 x 50 store
    // gives (-10, -20, 90, 30).
    OffsetRect(r, -FOrigin.X, -FOrigin.Y);
    return r;
}

void TCanvas::IntersectClipRect(const TRect& r)
{
    TRect d = r;
    OffsetRect(d, FOrigin.X, FOrigin.Y);
    // The clip can only shrink here; to widen it again, bracket the call with SaveState and
    // RestoreState.
    FClip = IntersectRect(FClip, d);
}

void TCanvas::SaveState()
{
    // Only origin and clip are saved. Pen, brush and pen position keep what is set in between.
    FStates.push_back({FOrigin, FClip});
}

void TCanvas::RestoreState()
{
    // A restore without a matching save is ignored.
    if (FStates.empty())
        return;
    FOrigin = FStates.back().Origin;
    FClip = FStates.back().Clip;
    FStates.pop_back();
}

void TCanvas::Changed()
{
    if (OnChange)
        OnChange(this);
}

// ---------------------------------------------------------------------------
namespace {
void Normalize(int& a, int& b)
{
    if (a > b)
        std::swap(a, b);
}
}  // namespace

void TCanvas::FillRect(const TRect& r)
{
    TTarget t = TCanvasAccess::Target(*this);
    const TBrushPaint brush = BrushPaintOf(FBrush, FOrigin);
    TRect d = r;
    OffsetRect(d, FOrigin.X, FOrigin.Y);
    // Leaving before Changed matters: on a bitmap's canvas each report notifies listeners and may
    // run over every pixel of a monochrome store.
    if (!brush.Visible() || !t.Touches(d))
        return;
    brush.Rect(t, d);
    Changed();
}

namespace {
// Draws a shape whose rows come from insetsOf(w, h) in the box; with a clear pen the box
// loses its last column and row.
template <class InsetsOf>
bool DrawBoxShape(TCanvas& c, TPen& penObj, TBrush& brushObj, int x1, int y1, int x2, int y2, InsetsOf insetsOf)
{
    // Corners may come in any order; from here on (x1, y1) is the top left.
    Normalize(x1, x2);
    Normalize(y1, y2);
    TTarget t = TCanvasAccess::Target(c);
    const TPoint o = TCanvasAccess::Origin(c);
    const TPenPaint pen = PenPaintOf(penObj);
    const TBrushPaint brush = BrushPaintOf(brushObj, o);
    int w = x2 - x1;
    int h = y2 - y1;
    // With a clear pen, (0, 0, 10, 10) fills 9 x 9 pixels; with a visible one the shape takes the
    // full 10 x 10.
    if (!pen.Visible) {
        --w;
        --h;
    }
    if (w <= 0 || h <= 0 || (!pen.Visible && !brush.Visible()) ||
        !t.Touches(Bounds(x1 + o.X, y1 + o.Y, w, h), pen.Width))
        return false;
    // insetsOf gets the final size, after the clear pen's reduction, and only here, where w and h
    // are known to be positive.
    DrawShape(t, x1 + o.X, y1 + o.Y, w, h, insetsOf(w, h), pen, brush);
    // The result tells the caller whether to report a change.
    return true;
}
}  // namespace

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    // One inset per row, all 0, makes the box a plain rectangle.
    if (DrawBoxShape(*this, FPen, FBrush, x1, y1, x2, y2,
                     [](int, int h) { return std::vector<int>(static_cast<size_t>(h), 0); }))
        Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (DrawBoxShape(*this, FPen, FBrush, x1, y1, x2, y2, [](int w, int h) { return EllipseInsets(w, h); }))
        Changed();
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    if (DrawBoxShape(*this, FPen, FBrush, x1, y1, x2, y2,
                     [x3, y3](int w, int h) { return RoundRectInsets(w, h, x3, y3); }))
        Changed();
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    Normalize(x1, x2);
    Normalize(y1, y2);
    TTarget t = TCanvasAccess::Target(*this);
    const TPenPaint pen = PenPaintOf(FPen);
    const int w = x2 - x1;
    const int h = y2 - y1;
    if (!pen.Visible || w <= 0 || h <= 0 || !t.Touches(Bounds(x1 + FOrigin.X, y1 + FOrigin.Y, w, h), pen.Width))
        return;
    // Directions are seen from the box centre with y pointing up; pixels are taken at
    // their centres. The sweep runs counter-clockwise from the start direction to the end
    // direction; equal directions give the whole ellipse.
    constexpr double TwoPi = 2 * std::numbers::pi;
    const double cx = (x1 + x2) / 2.0;
    const double cy = (y1 + y2) / 2.0;
    // Rows grow downwards, so y is subtracted from the centre to make angles run
    // counter-clockwise. A start point straight right of the centre gives 0 and an end point
    // straight above it pi/2: the upper right quarter is drawn.
    const double start = std::atan2(cy - y3, x3 - cx);
    const double end = std::atan2(cy - y4, x4 - cx);
    // fmod keeps the sign of its first argument, so a negative sweep is brought into 0..2 pi by
    // one full turn.
    double sweep = std::fmod(end - start, TwoPi);
    if (sweep < 0)
        sweep += TwoPi;
    if (sweep < 1e-12)
        sweep = TwoPi;
    const std::vector<int> insets = EllipseInsets(w, h);
    ForEachOutlinePixel(x1, y1, w, insets, [&](int px, int py) {
        // Each outline pixel's angle is measured from the start direction and compared with the
        // sweep. This is done in drawing coordinates; the origin is added only when the pixel is
        // plotted.
        double d = std::fmod(std::atan2(cy - (py + 0.5), (px + 0.5) - cx) - start, TwoPi);
        if (d < 0)
            d += TwoPi;
        // The small allowance keeps pixels on the end direction from dropping out through
        // rounding.
        if (d <= sweep + 1e-9)
            pen.Dot(t, px + FOrigin.X, py + FOrigin.Y);
    });
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& points)
{
    TTarget t = TCanvasAccess::Target(*this);
    const TPenPaint pen = PenPaintOf(FPen);
    if (!pen.Visible || points.size() < 2)
        return;
    // The right and bottom edges lie outside a rectangle, hence the + 1: without it a horizontal
    // or vertical line would have an empty box and be skipped.
    TRect box{points[0].X, points[0].Y, points[0].X + 1, points[0].Y + 1};
    for (const TPoint& p : points)
        box = {std::min(box.Left, p.X), std::min(box.Top, p.Y), std::max(box.Right, p.X + 1),
               std::max(box.Bottom, p.Y + 1)};
    OffsetRect(box, FOrigin.X, FOrigin.Y);
    if (!t.Touches(box, pen.Width))
        return;
    // The segments use the given points alone; FPenPos is neither read nor moved.
    for (size_t i = 1; i < points.size(); ++i)
        Line(t, points[i - 1].X + FOrigin.X, points[i - 1].Y + FOrigin.Y, points[i].X + FOrigin.X,
             points[i].Y + FOrigin.Y, pen);
    Changed();
}

void TCanvas::MoveTo(int x, int y)
{
    FPenPos = {x, y};
}

void TCanvas::LineTo(int x, int y)
{
    const TPoint from = FPenPos;
    // The position moves on even when nothing is drawn, so a chain of LineTo calls stays connected
    // with a clear pen or outside the clip.
    FPenPos = {x, y};
    TTarget t = TCanvasAccess::Target(*this);
    const TPenPaint pen = PenPaintOf(FPen);
    const TRect box{std::min(from.X, x) + FOrigin.X, std::min(from.Y, y) + FOrigin.Y,
                    std::max(from.X, x) + 1 + FOrigin.X, std::max(from.Y, y) + 1 + FOrigin.Y};
    if (!pen.Visible || from == FPenPos || !t.Touches(box, pen.Width))
        return;
    Line(t, from.X + FOrigin.X, from.Y + FOrigin.Y, x + FOrigin.X, y + FOrigin.Y, pen);
    Changed();
}

TColor TCanvas::Pixel(int x, int y) const
{
    const TRect clip = TCanvasAccess::DeviceClip(*this);
    const TPoint d{x + FOrigin.X, y + FOrigin.Y};
    // Points outside the clip answer clNone. This test also keeps FStore from being followed when
    // there is none, since the clip is empty then.
    if (!clip.Contains(d))
        return clNone;
    return FStore->Pixel(d.X, d.Y);
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    TTarget t = TCanvasAccess::Target(*this);
    const TPoint d{x + FOrigin.X, y + FOrigin.Y};
    if (!t.Clip.Contains(d))
        return;
    t.Plot(d.X, d.Y, PixelOf(color));
    Changed();
}
