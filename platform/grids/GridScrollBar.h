#pragma once
// The grid's scroll bars: drawn on the grid's canvas and hit-tested by the desktop toolkit's
// classic style, so that their look and their parts agree.

#include "platform/grids/Grids.h"

constexpr int GridScrollBarWidth = 16;

void DrawGridScrollBar(TCanvas& canvas, TScrollBarKind kind, const TRect& rect, const TGridScrollInfo& info,
                       TScrollBarPart pressed);
TScrollBarPart GridScrollBarPartAt(TScrollBarKind kind, const TRect& rect, const TGridScrollInfo& info, TPoint p);
TRect GridScrollBarThumbRect(TScrollBarKind kind, const TRect& rect, const TGridScrollInfo& info);
// The position whose thumb starts at thumbStart (its top, or its left edge; clamped to the
// range).
int GridScrollBarPositionAt(TScrollBarKind kind, const TRect& rect, const TGridScrollInfo& info, int thumbStart);
