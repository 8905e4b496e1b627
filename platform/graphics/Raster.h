#pragma once
// The canvas's rasteriser (internal to platform/graphics): device-level pixel writes
// clipped to a rectangle, the brush and pen as pixel sources, and the scanline shapes
// behind Rectangle, Ellipse, RoundRect and Arc.
//
// Pixel rules chosen here (the same for every primitive):
// - Coordinates name pixel corners; pixel (x, y) covers [x, x + 1) x [y, y + 1).
// - A shape's box (x1, y1, x2, y2) covers the pixels x1..x2 - 1 and y1..y2 - 1.
// - Ellipses: a row holds the pixels the ellipse through the box's edge pixel centres
//   passes through, as a midpoint rasteriser picks them: the pixel nearest the curve at
//   the row's centre, and every pixel that the curve crosses within the row's band. Rows
//   are computed for the top half and mirrored, so every shape is exactly symmetric.
// - The outline of a row is the pixels not covered by the neighbouring row nearer the
//   top or bottom edge (at least the end pixel): an 8-connected, one-pixel outline. The
//   first and last row are outline throughout. Inside the outline the brush fills.
// - With a clear pen a shape fills the box one pixel narrower and lower, outline included.
// - A pen of width w paints a w x w square at every pixel of a line or outline, covering
//   x - w / 2 .. x - w / 2 + w - 1 (width 2: the pixel and the one left of / above it).
//   Widths below 1 draw as 1. Dashed and dotted styles and psInsideFrame draw solid.

#include "platform/graphics/Graphics.h"

#include <cstdint>
#include <vector>

namespace GraphicsRaster {

// A store with a device clip rectangle (already limited to the store).
struct TTarget {
    TPixelStore* Store = nullptr;
    TRect Clip;

    TTarget() = default;
    TTarget(TPixelStore* store, const TRect& clip);
    bool Empty() const { return !Store || Clip.IsEmpty(); }
    // False when nothing of the box (device coordinates, widened by margin) is visible.
    bool Touches(TRect box, int margin = 0) const
    {
        InflateRect(box, margin, margin);
        return !Empty() && !IntersectRect(box, Clip).IsEmpty();
    }
    void Plot(int x, int y, uint32_t pixel)
    {
        if (x >= Clip.Left && x < Clip.Right && y >= Clip.Top && y < Clip.Bottom)
            Store->ScanLine(y)[x] = pixel;
    }
    void FillRect(TRect r, uint32_t pixel);
};

// The brush as a pixel source for spans.
struct TBrushPaint {
    enum class TKind { None, Solid, Pattern, Hatch } Kind = TKind::None;
    uint32_t Pixel = 0xFF000000u;
    const TPixelStore* Pattern = nullptr;  // Pattern: tiled, pattern (0, 0) at Anchor
    TPoint Anchor;                         // device position of logical (0, 0)
    TBrushStyle Hatch = TBrushStyle::bsSolid;

    bool Visible() const { return Kind != TKind::None; }
    // Paints device row y from x0 to x1 - 1.
    void Span(TTarget& t, int y, int x0, int x1) const;
    void Rect(TTarget& t, const TRect& r) const;
};

struct TPenPaint {
    bool Visible = true;
    uint32_t Pixel = 0xFF000000u;
    int Width = 1;

    void Dot(TTarget& t, int x, int y) const;
};

// Per-row insets of the shapes in a box of w x h pixels: row j spans from inset[j] to
// w - 1 - inset[j].
std::vector<int> EllipseInsets(int w, int h);
std::vector<int> RoundRectInsets(int w, int h, int cornerW, int cornerH);

// Pixels of the one-pixel outline of a shape given by its insets, relative to the box.
struct TOutline {
    std::vector<int> RunEnd;  // per row: the left outline runs from inset[j] to RunEnd[j]
};
TOutline OutlineOf(const std::vector<int>& insets, int w);

// Fills and outlines a shape with its top-left pixel at device (x, y).
void DrawShape(TTarget& t, int x, int y, int w, int h, const std::vector<int>& insets, const TPenPaint& pen,
               const TBrushPaint& brush);

// Calls f(x, y) for each outline pixel of the shape, device coordinates.
template <class F>
void ForEachOutlinePixel(int x, int y, int w, const std::vector<int>& insets, F f)
{
    const TOutline o = OutlineOf(insets, w);
    const int h = static_cast<int>(insets.size());
    for (int j = 0; j < h; ++j) {
        const int k = insets[j];
        const int e = o.RunEnd[j];
        const int mirror = w - 1 - e;  // first pixel of the right run
        if (e >= mirror) {
            for (int i = k; i <= w - 1 - k; ++i)
                f(x + i, y + j);
        } else {
            for (int i = k; i <= e; ++i)
                f(x + i, y + j);
            for (int i = mirror; i <= w - 1 - k; ++i)
                f(x + i, y + j);
        }
    }
}

// A line from (x0, y0) to (x1, y1), device coordinates, leaving out the final point.
void Line(TTarget& t, int x0, int y0, int x1, int y1, const TPenPaint& pen);

// Resolved drawing objects of a canvas.
TBrushPaint BrushPaintOf(TBrush& brush, TPoint anchor);
TPenPaint PenPaintOf(TPen& pen);

// Copies srcRect of a store (device coordinates of the store) into the logical rectangle
// dest of the canvas, stretched by nearest pixel when the sizes differ. A one-bit source
// is read through the canvas's text colour (black pixels) and background colour (white
// pixels). With a key, source pixels of that colour (0x00RRGGBB) are left out.
struct TCopySource {
    const TPixelStore* Store = nullptr;
    TRect Rect;
    bool Monochrome = false;
    bool UseKey = false;
    uint32_t Key = 0;
};
void CopyPixels(TCanvas& canvas, const TRect& dest, const TCopySource& source);

// Pixel helpers.
inline uint32_t PixelOf(TColor c) { return TPixelStore::ToPixel(ColorToRGB(c)); }

}  // namespace GraphicsRaster

// Internal access to a canvas's state for the other files of platform/graphics.
class TCanvasAccess {
public:
    // Device clip rectangle limited to the store (empty without a store).
    static TRect DeviceClip(const TCanvas& c);
    static GraphicsRaster::TTarget Target(TCanvas& c) { return {c.FStore, DeviceClip(c)}; }
    static TPoint Origin(const TCanvas& c) { return c.FOrigin; }
    static bool MonochromeStore(const TCanvas& c) { return c.FMonochrome; }
    static void SetMonochromeStore(TCanvas& c, bool v) { c.FMonochrome = v; }
};
