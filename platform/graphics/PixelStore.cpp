// The 32-bit pixel store behind bitmaps and window back buffers.

#include "platform/graphics/Graphics.h"

#include <algorithm>

// Holds pixels as 32-bit values and converts them to and from colours at single-pixel access.
// Resizing drops the old content and leaves opaque white; reads outside the store give clNone and
// writes there do nothing.
TPixelStore::TPixelStore(int width, int height)
{
    SetSize(width, height);
}

void TPixelStore::SetSize(int width, int height)
{
    // A size of -3 x 5 is kept as 0 x 5 without pixels, so every coordinate fails the range checks
    // below.
    if (width <= 0 || height <= 0) {
        width = std::max(width, 0);
        height = std::max(height, 0);
        FWidth = width;
        FHeight = height;
        FPixels.clear();
        FPixels.shrink_to_fit();
        return;
    }
    FWidth = width;
    FHeight = height;
    FPixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFFFFFFFFu);
}

TColor TPixelStore::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return clNone;
    return ToColor(ScanLine(y)[x]);
}

void TPixelStore::SetPixel(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return;
    ScanLine(y)[x] = ToPixel(ColorToRGB(color));
}
