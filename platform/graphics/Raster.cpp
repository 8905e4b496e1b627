// The canvas's rasteriser: clipped pixel writes, brush and pen sources, scanline shapes
// and lines. The pixel rules are listed in Raster.h.

#include "platform/graphics/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace GraphicsRaster {

// Turns lines and box shapes into clipped pixel writes on a store. EllipseInsets and
// RoundRectInsets describe a shape by how far each row is indented, OutlineOf derives the outline
// runs from that, and DrawShape fills the inside with brush spans before stamping the pen. Line
// walks its longer axis and stamps the same pen squares. BrushPaintOf and PenPaintOf resolve the
// drawing objects into plain paints beforehand. The writes depend on Clip lying within the store,
// which this constructor ensures by intersecting the two.
TTarget::TTarget(TPixelStore* store, const TRect& clip) : Store(store)
{
    if (store)
        Clip = IntersectRect(clip, Rect(0, 0, store->Width(), store->Height()));
}

void TTarget::FillRect(TRect r, uint32_t pixel)
{
    r = IntersectRect(r, Clip);
    if (r.IsEmpty())
        return;
    for (int y = r.Top; y < r.Bottom; ++y)
        std::fill(Store->ScanLine(y) + r.Left, Store->ScanLine(y) + r.Right, pixel);
}

namespace {
int PositiveMod(int v, int m)
{
    // The remainder takes the sign of v: -3 % 8 is -3 and becomes 5, so patterns continue unbroken
    // left of and above the anchor.
    const int r = v % m;
    return r < 0 ? r + m : r;
}

bool HatchBit(TBrushStyle style, int p, int q)
{
    switch (style) {
    case TBrushStyle::bsHorizontal: return q == 0;
    case TBrushStyle::bsVertical: return p == 0;
    case TBrushStyle::bsFDiagonal: return p == q;
    case TBrushStyle::bsBDiagonal: return p + q == 7;
    case TBrushStyle::bsCross: return p == 0 || q == 0;
    case TBrushStyle::bsDiagCross: return p == q || p + q == 7;
    default: return true;
    }
}

// Rounds p / n (n > 0) to the nearest integer, halves away from zero.
int64_t RoundDiv(int64_t p, int64_t n)
{
    // Adds half the divisor in doubled terms: 5 / 2 gives 12 / 4 = 3. Negative values are negated
    // first, as division truncates towards zero, so -5 / 2 gives -3.
    return p >= 0 ? (2 * p + n) / (2 * n) : -((-2 * p + n) / (2 * n));
}
}  // namespace

// Clips the row and the span itself, so callers may pass ranges outside the target or with x0
// beyond x1; those paint nothing.
void TBrushPaint::Span(TTarget& t, int y, int x0, int x1) const
{
    if (Kind == TKind::None || y < t.Clip.Top || y >= t.Clip.Bottom)
        return;
    x0 = std::max(x0, t.Clip.Left);
    x1 = std::min(x1, t.Clip.Right);
    if (x0 >= x1)
        return;
    uint32_t* line = t.Store->ScanLine(y);
    switch (Kind) {
    case TKind::Solid:
        std::fill(line + x0, line + x1, Pixel);
        break;
    case TKind::Pattern: {
        // Canvas pixel (x, y) shows pattern pixel (x mod W, y mod H) of logical coordinates.
        const int pw = Pattern->Width();
        const uint32_t* src = Pattern->ScanLine(PositiveMod(y - Anchor.Y, Pattern->Height()));
        int px = PositiveMod(x0 - Anchor.X, pw);
        for (int x = x0; x < x1; ++x) {
            line[x] = src[px];
            if (++px == pw)
                px = 0;
        }
        break;
    }
    case TKind::Hatch: {
        // Hatch lines in the brush colour on an 8 x 8 grid; the pixels between stay.
        const int q = PositiveMod(y - Anchor.Y, 8);
        for (int x = x0; x < x1; ++x)
            if (HatchBit(Hatch, PositiveMod(x - Anchor.X, 8), q))
                line[x] = Pixel;
        break;
    }
    case TKind::None:
        break;
    }
}

void TBrushPaint::Rect(TTarget& t, const TRect& r) const
{
    const TRect c = IntersectRect(r, t.Clip);
    for (int y = c.Top; y < c.Bottom; ++y)
        Span(t, y, c.Left, c.Right);
}

void TPenPaint::Dot(TTarget& t, int x, int y) const
{
    if (Width <= 1) {
        t.Plot(x, y, Pixel);
        return;
    }
    // Width 3 at x = 10 covers 9 to 11, width 4 covers 8 to 11.
    const int x0 = x - Width / 2;
    const int y0 = y - Width / 2;
    t.FillRect(::Rect(x0, y0, x0 + Width, y0 + Width), Pixel);
}

std::vector<int> EllipseInsets(int w, int h)
{
    if (w <= 0 || h <= 0)
        return {};
    std::vector<int> insets(static_cast<size_t>(h), 0);
    const double a = (w - 1) / 2.0;
    const double b = (h - 1) / 2.0;
    const int maxInset = (w - 1) / 2;
    for (int j = 0; j <= (h - 1) / 2; ++j) {
        double half = a;  // the largest distance from the centre column still covered
        // A single row has b = 0; it keeps the full width and avoids the division by b.
        if (b > 0) {
            const double dy = b - j;
            const double xc = a * std::sqrt(std::max(0.0, 1.0 - (dy / b) * (dy / b)));
            const double e = dy - 0.5;
            const double xm = e <= 0 ? a : a * std::sqrt(std::max(0.0, 1.0 - (e / b) * (e / b)));
            // Nearest pixel to the curve at the row centre (ties inwards), or any pixel
            // whose centre the curve reaches within the row's band.
            half = std::max(xc + 0.5 - 1e-7, xm + 1e-9);
        }
        int inset = static_cast<int>(std::ceil(a - half));
        // The half pixel added above can push the value below zero, and the upper bound leaves
        // each row at least one pixel.
        inset = std::clamp(inset, 0, maxInset);
        insets[static_cast<size_t>(j)] = inset;
        insets[static_cast<size_t>(h - 1 - j)] = inset;
    }
    return insets;
}

std::vector<int> RoundRectInsets(int w, int h, int cornerW, int cornerH)
{
    if (w <= 0 || h <= 0)
        return {};
    std::vector<int> insets(static_cast<size_t>(h), 0);
    // Corner sizes may be negative or exceed the box; a corner as large as the box gives an
    // ellipse.
    cornerW = std::min(std::abs(cornerW), w);
    cornerH = std::min(std::abs(cornerH), h);
    // An ellipse less than two pixels wide or high has no curve to give, so the shape stays a
    // plain rectangle.
    if (cornerW < 2 || cornerH < 2)
        return insets;
    const std::vector<int> corner = EllipseInsets(cornerW, cornerH);
    for (int j = 0; j < cornerH / 2; ++j) {
        insets[static_cast<size_t>(j)] = corner[static_cast<size_t>(j)];
        insets[static_cast<size_t>(h - 1 - j)] = corner[static_cast<size_t>(j)];
    }
    return insets;
}

// Takes the neighbour nearer the top or bottom edge and ends the run just before that neighbour
// starts. Insets 1, 0, 0, 0, 1 with w = 5 give run ends 3, 0, 0, 0, 3: the first and last rows are
// outline throughout, the others have one pixel on each side.
TOutline OutlineOf(const std::vector<int>& insets, int w)
{
    const int h = static_cast<int>(insets.size());
    TOutline o;
    o.RunEnd.resize(insets.size());
    for (int j = 0; j < h; ++j) {
        const int k = insets[static_cast<size_t>(j)];
        const int outer = j < h / 2 ? j - 1 : j + 1;
        int end = w - 1 - k;
        // The inner maximum keeps one outline pixel where the neighbour is just as wide, as on
        // straight sides.
        if (outer >= 0 && outer < h)
            end = std::min(end, std::max(k, insets[static_cast<size_t>(outer)] - 1));
        o.RunEnd[static_cast<size_t>(j)] = end;
    }
    return o;
}

// Insets must hold at least h entries, and the outline takes its row count from their number.
void DrawShape(TTarget& t, int x, int y, int w, int h, const std::vector<int>& insets, const TPenPaint& pen,
               const TBrushPaint& brush)
{
    if (w <= 0 || h <= 0 || t.Empty())
        return;
    if (!pen.Visible) {
        for (int j = 0; j < h; ++j) {
            const int k = insets[static_cast<size_t>(j)];
            brush.Span(t, y + j, x + k, x + w - k);
        }
        return;
    }
    const TOutline o = OutlineOf(insets, w);
    if (brush.Visible()) {
        for (int j = 0; j < h; ++j) {
            const int e = o.RunEnd[static_cast<size_t>(j)];
            // With w = 5 and run end 0 this fills pixels 1 to 3. In a row that is all outline the
            // start passes the end and Span paints nothing.
            brush.Span(t, y + j, x + e + 1, x + w - 1 - e);
        }
    }
    // Drawn after the fill, because a wide pen reaches into the interior and must end up on top.
    ForEachOutlinePixel(x, y, w, insets, [&](int px, int py) { pen.Dot(t, px, py); });
}

void Line(TTarget& t, int x0, int y0, int x1, int y1, const TPenPaint& pen)
{
    if (!pen.Visible || t.Empty())
        return;
    // Widened before subtracting, as the difference of two ints can overflow.
    const int64_t dx = static_cast<int64_t>(x1) - x0;
    const int64_t dy = static_cast<int64_t>(y1) - y0;
    const int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    // A line without length has no pixel besides its left-out final point, and n is a divisor
    // below.
    if (n == 0)
        return;
    // Steps of the major axis; the minor coordinate is rounded half away from the start.
    // Only the steps whose major coordinate can reach the clip rectangle are walked.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t start = xMajor ? x0 : y0;
    const int64_t dir = (xMajor ? dx : dy) < 0 ? -1 : 1;
    // Leaves room for the pen square, which reaches past its centre pixel into the clip rectangle.
    const int64_t margin = std::max(pen.Width, 1) + 1;
    const int64_t lo = (xMajor ? t.Clip.Left : t.Clip.Top) - margin;
    const int64_t hi = (xMajor ? t.Clip.Right : t.Clip.Bottom) + margin;
    int64_t s0 = 0, s1 = n;  // half-open
    // From x = 0 to 1000 with a clip of 100 to 200 and width 1, the margin is 2 and only steps 98
    // to 201 are walked.
    if (dir > 0) {
        s0 = std::max<int64_t>(s0, lo - start);
        s1 = std::min<int64_t>(s1, hi - start);
    } else {
        s0 = std::max<int64_t>(s0, start - hi);
        s1 = std::min<int64_t>(s1, start - lo);
    }
    for (int64_t s = s0; s < s1; ++s) {
        // Steps count from the true start, so clipping does not shift the pixels. From (0, 0) to
        // (4, 2) this gives (0, 0), (1, 1), (2, 1) and (3, 2).
        const int64_t px = x0 + RoundDiv(s * dx, n);
        const int64_t py = y0 + RoundDiv(s * dy, n);
        pen.Dot(t, static_cast<int>(px), static_cast<int>(py));
    }
}

TBrushPaint BrushPaintOf(TBrush& brush, TPoint anchor)
{
    TBrushPaint p;
    p.Anchor = anchor;
    p.Pixel = PixelOf(brush.Color());
    // A non-empty bitmap takes precedence over the style, bsClear included. The paint only points
    // to the brush's store, so it must not be used after that bitmap is gone.
    if (TBitmap* pattern = brush.Bitmap(); pattern && !pattern->Store().Empty()) {
        p.Kind = TBrushPaint::TKind::Pattern;
        p.Pattern = &pattern->Store();
        return p;
    }
    switch (brush.Style()) {
    case TBrushStyle::bsClear: p.Kind = TBrushPaint::TKind::None; break;
    case TBrushStyle::bsSolid: p.Kind = TBrushPaint::TKind::Solid; break;
    default:
        p.Kind = TBrushPaint::TKind::Hatch;
        p.Hatch = brush.Style();
        break;
    }
    return p;
}

TPenPaint PenPaintOf(TPen& pen)
{
    TPenPaint p;
    // Only psClear hides the pen; other styles are not carried over and draw solid.
    p.Visible = pen.Style() != TPenStyle::psClear;
    p.Pixel = PixelOf(pen.Color());
    p.Width = std::max(pen.Width(), 1);
    return p;
}

}  // namespace GraphicsRaster
