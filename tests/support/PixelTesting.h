#pragma once
// Comparing and measuring pixel stores in tests.

#include "platform/graphics/Graphics.h"

#include <algorithm>

namespace PixelTesting {

// Every pixel of the area alike in both stores (the area lies within both).
inline bool SamePixels(const TPixelStore& a, const TPixelStore& b, const TRect& area)
{
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

// Same size and every pixel alike.
inline bool SamePixels(const TPixelStore& a, const TPixelStore& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height() && SamePixels(a, b, Rect(0, 0, a.Width(), a.Height()));
}

inline bool SamePixels(const TBitmap& a, const TBitmap& b)
{
    return SamePixels(a.Store(), b.Store());
}

// The bounding box of the pixels in the area that differ from the background colour;
// (Right, Bottom, Left, Top) of the area when there are none.
inline TRect Ink(const TPixelStore& s, const TRect& area, TColor background)
{
    TRect r{area.Right, area.Bottom, area.Left, area.Top};
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (s.Pixel(x, y) != background) {
                r.Left = std::min(r.Left, x);
                r.Top = std::min(r.Top, y);
                r.Right = std::max(r.Right, x + 1);
                r.Bottom = std::max(r.Bottom, y + 1);
            }
    return r;
}

inline TRect Ink(const TPixelStore& s, TColor background = clWhite)
{
    return Ink(s, Rect(0, 0, s.Width(), s.Height()), background);
}

}  // namespace PixelTesting
