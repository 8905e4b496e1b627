// The looks that the platform draws itself; the classic style's live in the window backend.
#include "platform/stdctrls/StdLook.h"

#include <algorithm>
#include <cstdint>

namespace {
// The progress bar's blocks lie inside its frame and a margin of one pixel; each is two
// thirds as wide as it is high, two pixels apart.
struct TProgressBlocks {
    TRect Inner;
    int Width;
    int Pitch;
};

TProgressBlocks ProgressBlocksOf(const TRect& rect)
{
    TRect inner = rect;
    InflateRect(inner, -2, -2);
    const int width = std::max(1, inner.Height() * 2 / 3);
    return {inner, width, width + 2};
}
}  // namespace

int ProgressBlocks(const TProgressLook& look)
{
    const TProgressBlocks b = ProgressBlocksOf(look.Rect);
    const int64_t range = int64_t(look.Max) - look.Min;
    if (b.Inner.IsEmpty() || range <= 0)
        return 0;
    const int64_t done = std::clamp<int64_t>(int64_t(look.Position) - look.Min, 0, range);
    const int64_t filled = b.Inner.Width() * done / range;
    return static_cast<int>((filled + b.Pitch - 1) / b.Pitch);
}

void DrawProgressLook(TCanvas& canvas, const TProgressLook& look)
{
    if (look.Rect.IsEmpty())
        return;
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(look.Rect);
    TRect frame = look.Rect;
    Frame3D(canvas, frame, clBtnShadow, clBtnHighlight, 1);
    const TProgressBlocks b = ProgressBlocksOf(look.Rect);
    canvas.Brush()->SetColor(clHighlight);
    for (int i = 0, n = ProgressBlocks(look); i < n; ++i) {
        const int left = b.Inner.Left + i * b.Pitch;
        canvas.FillRect(Rect(left, b.Inner.Top, std::min(left + b.Width, b.Inner.Right), b.Inner.Bottom));
    }
}
