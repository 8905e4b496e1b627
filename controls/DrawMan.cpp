#include "controls/DrawMan.h"

#include "controls/NumMan.h"

void DrawTransparent(TCanvas* Canvas, TBitmap* Bitmap, int X, int Y, TColor TransparentColor)
{
    Bitmap->SetTransparent(true);
    Bitmap->SetTransparentColor(TransparentColor);
    Canvas->Draw(X, Y, Bitmap);
}

namespace {
// Both tilings: rows from the top, each from the left; `aligned` takes the source offset
// from the canvas position instead of the bitmap's origin.
void Tile(TCanvas* Canvas, TBitmap* Bitmap, const TRect& Rect, bool aligned)
{
    const int W = Bitmap->Width();
    const int H = Bitmap->Height();
    if (W == 0 || H == 0)
        return;
    // Positions left of or above the origin take the pattern's continuation there.
    const auto mod = [](int v, int m) { return ((v % m) + m) % m; };
    int x = Rect.Left;
    int y = Rect.Top;
    while (y < Rect.Bottom && x < Rect.Right) {
        const int sx = aligned ? mod(x, W) : 0;
        const int sy = aligned ? mod(y, H) : 0;
        const int h = Min(Rect.Bottom - y, H - sy);
        const int w = Min(Rect.Right - x, W - sx);
        Canvas->CopyRect(Bounds(x, y, w, h), *Bitmap->Canvas(), Bounds(sx, sy, w, h));
        x += w;
        if (x >= Rect.Right) {
            x = Rect.Left;
            y += h;
        }
    }
}
}  // namespace

void TileBitmap(TCanvas* Canvas, TBitmap* Bitmap, const TRect& Rect)
{
    Tile(Canvas, Bitmap, Rect, false);
}

void TileBitmapAligned(TCanvas* Canvas, TBitmap* Bitmap, const TRect& Rect)
{
    Tile(Canvas, Bitmap, Rect, true);
}
