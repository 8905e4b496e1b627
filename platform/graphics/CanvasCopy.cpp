// Block transfers between pixel stores (CopyRect, Draw, StretchDraw, BitBlt) and the
// three-dimensional frame.

#include "platform/graphics/Raster.h"

using namespace GraphicsRaster;

namespace {
// The colour part of a pixel; comparisons leave the top byte out.
constexpr uint32_t RgbMask = 0x00FFFFFFu;

// A snapshot of part of a store, for copies whose source and target are the same store.
struct TSnapshot {
    TPixelStore Pixels;
    TPoint At;  // the snapshot's (0, 0) in the original store
};

// The area is cut to the store, so At may differ from the area's corner: an area starting at x =
// -3 gives At.X = 0. Callers subtract At to find their pixels again.
TSnapshot Snapshot(const TPixelStore& store, const TRect& area)
{
    TSnapshot s;
    const TRect r = IntersectRect(area, Rect(0, 0, store.Width(), store.Height()));
    s.At = r.TopLeft();
    s.Pixels.SetSize(r.Width(), r.Height());
    for (int y = 0; y < r.Height(); ++y)
        std::copy(store.ScanLine(r.Top + y) + r.Left, store.ScanLine(r.Top + y) + r.Right, s.Pixels.ScanLine(y));
    return s;
}

uint32_t MonoToColour(uint32_t p, uint32_t text, uint32_t back)
{
    // White stands for the background of a monochrome picture; any other value takes the text
    // colour.
    return (p & RgbMask) == RgbMask ? back : text;
}
}  // namespace

namespace GraphicsRaster {

void CopyPixels(TCanvas& canvas, const TRect& dest, const TCopySource& source)
{
    TTarget t = TCanvasAccess::Target(canvas);
    const TPixelStore* src = source.Store;
    if (t.Empty() || !src || src->Empty())
        return;
    const int dw = dest.Width(), dh = dest.Height();
    TRect sr = source.Rect;
    const int sw = sr.Width(), sh = sr.Height();
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    const TPoint o = TCanvasAccess::Origin(canvas);
    TRect d = dest;
    OffsetRect(d, o.X, o.Y);
    // Writing is limited to c, which lies inside the target store, while positions and scale are
    // reckoned from the uncut d. A partly clipped picture is therefore neither shifted nor
    // squeezed.
    const TRect c = IntersectRect(d, t.Clip);
    if (c.IsEmpty())
        return;

    TSnapshot snap;
    // Source and target may overlap in one store, as when scrolling. Without the snapshot later
    // rows would read pixels already overwritten.
    if (src == t.Store) {
        snap = Snapshot(*src, sr);
        src = &snap.Pixels;
        OffsetRect(sr, -snap.At.X, -snap.At.Y);
    }
    // A monochrome source is coloured by the target canvas, not by its own.
    const uint32_t text = PixelOf(canvas.TextColor());
    const uint32_t back = PixelOf(canvas.BkColor());

    // Keys, monochrome colours and scaling need a look at each pixel; everything else can go row
    // by row.
    if (dw == sw && dh == sh && !source.UseKey && !source.Monochrome) {
        // One to one: row copies of the part that lies inside the source.
        const int dx = sr.Left - d.Left, dy = sr.Top - d.Top;
        // Keeps the source columns within the store. With dx = -15 and a source 8 wide, only
        // target columns 15 to 22 are copied; the others keep their pixels.
        const int x0 = std::max(c.Left, -dx), x1 = std::min(c.Right, src->Width() - dx);
        for (int y = c.Top; y < c.Bottom && x0 < x1; ++y) {
            const int sy = y + dy;
            if (sy < 0 || sy >= src->Height())
                continue;
            std::copy(src->ScanLine(sy) + x0 + dx, src->ScanLine(sy) + x1 + dx, t.Store->ScanLine(y) + x0);
        }
        canvas.Changed();
        return;
    }
    // Nearest source pixel for each target column: the one under the target pixel's centre.
    std::vector<int> columns(static_cast<size_t>(c.Width()));
    // Two source columns stretched over four give (1, 3, 5, 7) * 2 / 8 = 0, 0, 1, 1. The product
    // is taken in 64 bits so that large sizes do not overflow, and the table saves doing this
    // again for each row.
    for (int x = c.Left; x < c.Right; ++x)
        columns[static_cast<size_t>(x - c.Left)] =
            sr.Left + static_cast<int>((2 * static_cast<int64_t>(x - d.Left) + 1) * sw / (2 * static_cast<int64_t>(dw)));
    for (int y = c.Top; y < c.Bottom; ++y) {
        const int sy = sr.Top + static_cast<int>((2 * static_cast<int64_t>(y - d.Top) + 1) * sh / (2 * static_cast<int64_t>(dh)));
        // Target rows whose source row lies outside the store are left as they are, like the
        // columns below.
        if (sy < 0 || sy >= src->Height())
            continue;
        const uint32_t* from = src->ScanLine(sy);
        uint32_t* to = t.Store->ScanLine(y);
        for (int x = c.Left; x < c.Right; ++x) {
            const int sx = columns[static_cast<size_t>(x - c.Left)];
            if (sx < 0 || sx >= src->Width())
                continue;
            uint32_t p = from[sx];
            // The key is compared with the source's own colour, before a monochrome pixel is
            // turned into text or background colour.
            if (source.UseKey && (p & RgbMask) == source.Key)
                continue;
            if (source.Monochrome)
                p = MonoToColour(p, text, back);
            to[x] = p | 0xFF000000u;
        }
    }
    canvas.Changed();
}

}  // namespace GraphicsRaster

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect)
{
    if (!source.Store())
        return;
    TCopySource s;
    s.Store = source.Store();
    s.Rect = sourceRect;
    // The source's origin applies to the rectangle, but its clip does not limit what is read.
    OffsetRect(s.Rect, source.Origin().X, source.Origin().Y);
    s.Monochrome = TCanvasAccess::MonochromeStore(source);
    CopyPixels(*this, dest, s);
}

void TCanvas::Draw(int x, int y, TGraphic* graphic)
{
    if (!graphic || graphic->Empty())
        return;
    // The graphic draws itself, so transparency and monochrome are handled by its own Draw;
    // StretchDraw differs only in the rectangle.
    graphic->Draw(*this, Bounds(x, y, graphic->Width(), graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& dest, TGraphic* graphic)
{
    if (!graphic || graphic->Empty())
        return;
    graphic->Draw(*this, dest);
}

// ---------------------------------------------------------------------------
void BitBlt(TCanvas& dest, int x, int y, int w, int h, TCanvas& source, int sx, int sy, uint32_t rop)
{
    TPixelStore* srcStore = source.Store();
    if (!srcStore || w <= 0 || h <= 0)
        return;
    const TPoint so = source.Origin();
    // A plain copy shares CopyPixels. With equal sizes on both sides nothing is scaled.
    if (rop == SRCCOPY) {
        TCopySource s;
        s.Store = srcStore;
        s.Rect = Bounds(sx + so.X, sy + so.Y, w, h);
        s.Monochrome = TCanvasAccess::MonochromeStore(source);
        CopyPixels(dest, Bounds(x, y, w, h), s);
        return;
    }

    TTarget t = TCanvasAccess::Target(dest);
    if (t.Empty())
        return;
    const TPoint o = TCanvasAccess::Origin(dest);
    const TRect d = Bounds(x + o.X, y + o.Y, w, h);
    const TRect c = IntersectRect(d, t.Clip);
    if (c.IsEmpty())
        return;
    const TPixelStore* src = srcStore;
    // May be negative or lie beyond the source; the loops skip such pixels, so the rest stays
    // aligned with d.
    TPoint srcAt{sx + so.X, sy + so.Y};  // source pixel of d's top-left
    TSnapshot snap;
    if (src == t.Store) {
        snap = Snapshot(*src, Bounds(srcAt.X, srcAt.Y, w, h));
        src = &snap.Pixels;
        // The snapshot begins at At, so the start moves by it: a start of -3 with At.X = 0 stays
        // -3, and the first three columns are skipped.
        srcAt.X -= snap.At.X;
        srcAt.Y -= snap.At.Y;
    }
    const bool mono = TCanvasAccess::MonochromeStore(source);
    const uint32_t text = PixelOf(dest.TextColor());
    const uint32_t back = PixelOf(dest.BkColor());
    // The pattern is the destination's brush: its colour, or its pattern bitmap's pixels.
    TBrushPaint brush = BrushPaintOf(*dest.Brush(), o);
    // Any brush that is not a pattern counts as its plain colour here, whatever its kind.
    if (brush.Kind != TBrushPaint::TKind::Pattern)
        brush.Kind = TBrushPaint::TKind::Solid;

    // A ternary raster operation: bit (P << 2 | S << 1 | D) of the code's index byte is the
    // result for that combination of pattern, source and destination bits.
    const uint32_t index = (rop >> 16) & 0xFF;
    std::vector<uint32_t> pattern(static_cast<size_t>(c.Width()));
    for (int yy = c.Top; yy < c.Bottom; ++yy) {
        const int ry = yy - d.Top + srcAt.Y;
        if (ry < 0 || ry >= src->Height())
            continue;
        if (brush.Kind == TBrushPaint::TKind::Pattern) {
            // The brush paints its pattern for this row into a store one pixel high. Moving the
            // anchor by (c.Left, yy) makes column 0 there match target column c.Left, so the
            // pattern keeps its phase from row to row.
            TPixelStore row(c.Width(), 1);
            TTarget rowTarget(&row, Rect(0, 0, c.Width(), 1));
            TBrushPaint shifted = brush;
            shifted.Anchor = {brush.Anchor.X - c.Left, brush.Anchor.Y - yy};
            shifted.Span(rowTarget, 0, 0, c.Width());
            std::copy(row.ScanLine(0), row.ScanLine(0) + c.Width(), pattern.begin());
        } else {
            std::fill(pattern.begin(), pattern.end(), brush.Pixel);
        }
        const uint32_t* from = src->ScanLine(ry);
        uint32_t* to = t.Store->ScanLine(yy);
        for (int xx = c.Left; xx < c.Right; ++xx) {
            const int rx = xx - d.Left + srcAt.X;
            if (rx < 0 || rx >= src->Width())
                continue;
            const uint32_t S = mono ? MonoToColour(from[rx], text, back) : from[rx];
            const uint32_t P = pattern[static_cast<size_t>(xx - c.Left)];
            const uint32_t D = to[xx];
            uint32_t r = 0;
            // Each set bit of the index adds one combination of P, S and D, taken or inverted.
            // Working on whole words settles all bits of the pixel in eight steps.
            for (unsigned m = 0; m < 8; ++m)
                if (index & (1u << m))
                    r |= ((m & 4) ? P : ~P) & ((m & 2) ? S : ~S) & ((m & 1) ? D : ~D);
            // Operations that invert would also spoil the top byte, so it is set to opaque again.
            to[xx] = (r & RgbMask) | 0xFF000000u;
        }
    }
    dest.Changed();
}

// ---------------------------------------------------------------------------
void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width)
{
    // Drawn as the two one-pixel polylines (left-bottom, left-top, right-top) in the top
    // colour and (right-top, right-bottom, left-bottom) in the bottom colour; a ring whose
    // rectangle is empty draws nothing. The pen is left one pixel wide in the bottom colour.
    canvas.Pen()->SetWidth(1);
    if (width <= 0)
        return;
    TTarget t = TCanvasAccess::Target(canvas);
    const TPoint o = TCanvasAccess::Origin(canvas);
    const uint32_t top = PixelOf(topColor);
    const uint32_t bottom = PixelOf(bottomColor);
    bool drawn = false;
    for (int i = 0; i < width; ++i) {
        if (!t.Empty() && !rect.IsEmpty()) {
            const int l = rect.Left + o.X, tp = rect.Top + o.Y, r = rect.Right + o.X, b = rect.Bottom + o.Y;
            // The top colour stops one pixel short at both ends, which leaves the bottom left and
            // top right corner pixels to the bottom colour.
            t.FillRect(Rect(l, tp, l + 1, b - 1), top);
            t.FillRect(Rect(l, tp, r - 1, tp + 1), top);
            t.FillRect(Rect(r - 1, tp, r, b), bottom);
            t.FillRect(Rect(l, b - 1, r, b), bottom);
            drawn = true;
        }
        // The caller's rectangle shrinks with each ring, drawn or not, and comes back as the inner
        // area: (0, 0, 10, 10) with width 2 returns (2, 2, 8, 8).
        InflateRect(rect, -1, -1);
    }
    canvas.Pen()->SetColor(bottomColor);
    // The rings are filled directly in the store, so the change is reported here, once for the
    // whole frame.
    if (drawn)
        canvas.Changed();
}
