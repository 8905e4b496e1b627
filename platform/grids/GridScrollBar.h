#pragma once
// The grid's vertical scroll bar: drawn on the grid's canvas and hit-tested by the desktop
// toolkit's classic style, so that its look and its parts agree.

#include "platform/grids/Grids.h"

constexpr int GridScrollBarWidth = 16;

void DrawGridScrollBar(TCanvas& canvas, const TRect& rect, const TGridScrollInfo& info, TScrollBarPart pressed);
TScrollBarPart GridScrollBarPartAt(const TRect& rect, const TGridScrollInfo& info, TPoint p);
TRect GridScrollBarThumbRect(const TRect& rect, const TGridScrollInfo& info);
// The position whose thumb starts at thumbTop (clamped to the range).
int GridScrollBarPositionAt(const TRect& rect, const TGridScrollInfo& info, int thumbTop);
