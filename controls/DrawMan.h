#pragma once
// Bitmap drawing helpers of the styled controls. Every copy is a plain copy of a rectangle
// from the bitmap's canvas to an equally large rectangle of the target canvas.

#include "platform/graphics/Graphics.h"

// Draws the bitmap at its own size at (X, Y), leaving out pixels of the transparent colour;
// the bitmap keeps its transparency switched on with that colour.
void DrawTransparent(TCanvas* Canvas, TBitmap* Bitmap, int X, int Y, TColor TransparentColor);
// Tiles the bitmap over the rectangle, anchored at the rectangle's top-left corner.
void TileBitmap(TCanvas* Canvas, TBitmap* Bitmap, const TRect& Rect);
// Tiles the bitmap over the rectangle, anchored at the canvas origin: canvas pixel (x, y)
// shows bitmap pixel (x mod W, y mod H).
void TileBitmapAligned(TCanvas* Canvas, TBitmap* Bitmap, const TRect& Rect);
