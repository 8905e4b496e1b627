// TCustomGrid: painting of the border, the cells, their grid lines, the focus frame, the
// sizing line, the scroll bars and the corner between them.
#include "platform/grids/Grids.h"

#include "platform/grids/GridScrollBar.h"

#include <algorithm>

namespace {
constexpr TColor FixedLineColor = clBlack;
constexpr TColor CellLineColor = clSilver;

void Fill(TCanvas& c, const TRect& r, TColor color)
{
    // Lines switched off and leftovers of no size arrive here as empty rectangles, so callers
    // needn't check.
    if (r.IsEmpty())
        return;
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(color);
    c.FillRect(r);
}

// Inverts the pixels of a rectangle (every other one when dotted), as a focus frame or a
// sizing line is drawn over whatever lies beneath.
void InvertRect(TCanvas& c, const TRect& r, bool dotted)
{
    const TRect clip = IntersectRect(r, c.ClipRect());
    // The dots depend on the pixel's own coordinates, not on the rectangle's corner, so the four
    // sides of a focus frame form one pattern: (2, 2) is inverted, (3, 2) is not.
    for (int y = clip.Top; y < clip.Bottom; ++y)
        for (int x = clip.Left; x < clip.Right; ++x)
            if (!dotted || ((x + y) & 1) == 0)
                c.SetPixel(x, y, ColorToRGB(c.Pixel(x, y)) ^ 0xFFFFFF);
}

void FocusFrame(TCanvas& c, const TRect& r)
{
    // In a rectangle one pixel wide or high, opposite sides would be the same pixels, and
    // inverting them twice would erase the frame.
    if (r.Width() < 2 || r.Height() < 2)
        return;
    InvertRect(c, Rect(r.Left, r.Top, r.Right, r.Top + 1), true);
    InvertRect(c, Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom), true);
    // The upright sides leave out the corners, which the top and bottom have already inverted.
    InvertRect(c, Rect(r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1), true);
    InvertRect(c, Rect(r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1), true);
}
}  // namespace

void TCustomGrid::DrawFixedCellFace(const TRect& ARect, TColor AColor)
{
    TCanvas& c = *Canvas();
    Fill(c, ARect, AColor);
    TRect r = ARect;
    Frame3D(c, r, clBtnHighlight, clBtnShadow, 1);
}

void TCustomGrid::DrawCell(int /*ACol*/, int /*ARow*/, const TRect& ARect, TGridDrawState AState)
{
    if (AState.Contains(TGridDrawStateItem::gdFixed))
        DrawFixedCellFace(ARect, FFixedColor);
    else
        Fill(*Canvas(), ARect, AState.Contains(TGridDrawStateItem::gdSelected) && Focused() ? clHighlight : Color());
}

void TCustomGrid::PaintLines(const std::vector<TAxisItem>& cols, const std::vector<TAxisItem>& rows)
{
    TCanvas& c = *Canvas();
    for (const TAxisItem& row : rows) {
        for (const TAxisItem& col : cols) {
            const bool fixed = col.Index < FFixedCols || row.Index < FFixedRows;
            const TColor color = fixed ? FixedLineColor : CellLineColor;
            const int right = col.Start + col.Size;
            const int bottom = row.Start + row.Size;
            // The right strip includes the crossing below it, and the lower strip stops before it.
            // A cell at 2, 2 of 64 by 24 with lines of 1 gets X 66 for Y 2 to 26, then Y 26 for X
            // 2 to 65.
            Fill(c, Rect(right, row.Start, right + col.Line, bottom + row.Line), color);
            Fill(c, Rect(col.Start, bottom, right, bottom + row.Line), color);
        }
    }
}

void TCustomGrid::Paint()
{
    TCanvas& c = *Canvas();
    TRect border = ClientRect();
    // Two frames of one pixel, the second inside the first, fill the border that BorderWidth keeps
    // free of cells.
    Frame3D(c, border, clBtnShadow, clBtnHighlight, 1);
    Frame3D(c, border, cl3DDkShadow, cl3DLight, 1);

    const TRect area = CellArea();
    {
        // The clip to the cells must end with this block, as the scroll bars and their corner lie
        // outside that area.
        TCanvasStateGuard guard(c);
        c.IntersectClipRect(area);
        const std::vector<TAxisItem> cols = ShownCols();
        const std::vector<TAxisItem> rows = ShownRows();
        const bool focused = Focused();
        const bool rowSelect = FGridOptions.Contains(TGridOption::goRowSelect);
        for (const TAxisItem& row : rows) {
            for (const TAxisItem& col : cols) {
                TGridDrawState state;
                if (col.Index < FFixedCols || row.Index < FFixedRows) {
                    state.Include(TGridDrawStateItem::gdFixed);
                } else {
                    if (row.Index == FRow && (rowSelect || col.Index == FCol))
                        state.Include(TGridDrawStateItem::gdSelected);
                    if (focused && row.Index == FRow && col.Index == FCol)
                        state.Include(TGridDrawStateItem::gdFocused);
                }
                // Each cell gets its own guard: clips only ever narrow, so without the restore the
                // second cell would be cut to nothing, and canvas changes made by a DrawCell
                // override would carry over.
                TCanvasStateGuard cellGuard(c);
                const TRect cell = Bounds(col.Start, row.Start, col.Size, row.Size);
                c.IntersectClipRect(cell);
                DrawCell(col.Index, row.Index, cell, state);
            }
        }
        PaintLines(cols, rows);

        // What no cell covers shows the grid's colour.
        const int right = cols.empty() ? area.Left : cols.back().Start + cols.back().Size + cols.back().Line;
        const int bottom = rows.empty() ? area.Top : rows.back().Start + rows.back().Size + rows.back().Line;
        // The first strip takes the full height right of the columns, the second only what lies
        // below the rows. If the last column is cut off, say ending at 327 with the area ending at
        // 318, the first is empty and the second stops at 318.
        Fill(c, Rect(right, area.Top, area.Right, area.Bottom), Color());
        Fill(c, Rect(area.Left, bottom, std::min(right, area.Right), area.Bottom), Color());

        if (focused) {
            // With row selection the frame starts at the first scrolling column shown and is
            // stretched to the end of the last one. CellRect is empty when the row is scrolled out
            // of view, and then no frame is drawn.
            TRect r = CellRect(rowSelect ? std::max(FLeftCol, FFixedCols) : FCol, FRow);
            if (rowSelect && !r.IsEmpty())
                r.Right = std::min(right, area.Right);
            if (!r.IsEmpty())
                FocusFrame(c, r);
        }
        // The focus frame and this line invert what is already painted, so they must come after
        // the cells, lines and leftover areas.
        if (FGridState == TGridState::gsColSizing)
            InvertRect(c, Rect(FSizingPos, area.Top, FSizingPos + 1, area.Bottom), false);
        else if (FGridState == TGridState::gsRowSizing)
            InvertRect(c, Rect(area.Left, FSizingPos, area.Right, FSizingPos + 1), false);
    }

    for (const TScrollBarKind kind : {TScrollBarKind::sbVertical, TScrollBarKind::sbHorizontal}) {
        const TRect bar = ScrollBarRect(kind);
        if (!bar.IsEmpty())
            DrawGridScrollBar(c, kind, bar, ScrollInfo(kind), FScrollBar == kind ? FScrollPart : TScrollBarPart::sbNone);
    }
    Fill(c, ScrollBarCorner(), clBtnFace);
}
