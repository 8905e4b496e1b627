// TCustomGrid: mouse (selection, sizing drags, the scroll bar), keyboard and focus.
#include "platform/grids/Grids.h"

#include "platform/grids/GridScrollBar.h"

#include <algorithm>
#include <cstdlib>

namespace {
// How far from a border (before it, and after its grid line) a press still grabs it.
constexpr int SizingReach = 2;

TPoint PointOf(const TMessage& m)
{
    return {LParamX(m.LParam), LParamY(m.LParam)};
}
}  // namespace

// --- the scroll bar ----------------------------------------------------------
void TCustomGrid::WMLButtonDown(TMessage& m)
{
    const TPoint p = PointOf(m);
    if (VertScrollBarRect().Contains(p)) {
        SetMouseCapture(true);
        ScrollBarPress(p);
        return;
    }
    TCustomControl::WMLButtonDown(m);
}

void TCustomGrid::WMLButtonDblClk(TMessage& m)
{
    const TPoint p = PointOf(m);
    if (VertScrollBarRect().Contains(p)) {
        SetMouseCapture(true);
        ScrollBarPress(p);
        return;
    }
    if (ControlStyle().Contains(TControlStyleItem::csCaptureMouse))
        SetMouseCapture(true);
    if (ControlStyle().Contains(TControlStyleItem::csNoStdEvents))
        return;
    MouseDown(TMouseButton::mbLeft, TShiftState::FromBits(static_cast<uint32_t>(m.WParam)) + TShiftStateItem::ssDouble,
              p.X, p.Y);
}

void TCustomGrid::WMMouseMove(TMessage& m)
{
    if (FScrollPart != TScrollBarPart::sbNone) {
        ScrollBarTrack(PointOf(m));
        return;
    }
    TCustomControl::WMMouseMove(m);
}

void TCustomGrid::WMLButtonUp(TMessage& m)
{
    if (FScrollPart != TScrollBarPart::sbNone) {
        SetMouseCapture(false);
        ScrollBarRelease();
        return;
    }
    TCustomControl::WMLButtonUp(m);
}

void TCustomGrid::ScrollBarPress(TPoint p)
{
    const TRect bar = VertScrollBarRect();
    const TGridScrollInfo info = VertScrollInfo();
    FScrollPart = GridScrollBarPartAt(bar, info, p);
    switch (FScrollPart) {
    case TScrollBarPart::sbLineUp: VertScroll(TScrollCode::scLineUp, 0); break;
    case TScrollBarPart::sbLineDown: VertScroll(TScrollCode::scLineDown, 0); break;
    case TScrollBarPart::sbPageUp: VertScroll(TScrollCode::scPageUp, 0); break;
    case TScrollBarPart::sbPageDown: VertScroll(TScrollCode::scPageDown, 0); break;
    case TScrollBarPart::sbThumb: FThumbOffset = p.Y - GridScrollBarThumbRect(bar, info).Top; break;
    case TScrollBarPart::sbNone: break;
    }
    Invalidate();
}

void TCustomGrid::ScrollBarTrack(TPoint p)
{
    if (FScrollPart != TScrollBarPart::sbThumb)
        return;
    const TRect bar = VertScrollBarRect();
    if (bar.IsEmpty())
        return;
    const TGridScrollInfo info = VertScrollInfo();
    const int position = GridScrollBarPositionAt(bar, info, p.Y - FThumbOffset);
    if (position != info.Position)
        VertScroll(TScrollCode::scTrack, position);
}

void TCustomGrid::ScrollBarRelease()
{
    FScrollPart = TScrollBarPart::sbNone;
    VertScroll(TScrollCode::scEndScroll, 0);
    Invalidate();
}

// --- sizing ----------------------------------------------------------------
TCustomGrid::TSizingHit TCustomGrid::SizingAt(int X, int Y) const
{
    TSizingHit hit;
    const TRect area = CellArea();
    if (!area.Contains({X, Y}))
        return hit;
    const std::vector<TAxisItem> cols = ShownCols();
    const std::vector<TAxisItem> rows = ShownRows();
    auto fixedEnd = [](const std::vector<TAxisItem>& items, int fixed, int from) {
        int end = from;
        for (const TAxisItem& i : items)
            if (i.Index < fixed)
                end = i.Start + i.Size + i.Line;
        return end;
    };
    if (FGridOptions.Contains(TGridOption::goColSizing) && Y < fixedEnd(rows, FFixedRows, area.Top)) {
        for (const TAxisItem& c : cols) {
            const int border = c.Start + c.Size;
            if (c.Index >= FFixedCols && X >= border - SizingReach && X < border + c.Line + SizingReach)
                hit = {TGridState::gsColSizing, c.Index, border};
        }
        if (hit.State != TGridState::gsNormal)
            return hit;
    }
    if (FGridOptions.Contains(TGridOption::goRowSizing) && X < fixedEnd(cols, FFixedCols, area.Left)) {
        for (const TAxisItem& r : rows) {
            const int border = r.Start + r.Size;
            if (r.Index >= FFixedRows && Y >= border - SizingReach && Y < border + r.Line + SizingReach)
                hit = {TGridState::gsRowSizing, r.Index, border};
        }
    }
    return hit;
}

void TCustomGrid::ShowSizingCursor(TCursor cursor)
{
    if (cursor == crDefault) {
        if (FSizingCursor) {
            FSizingCursor = false;
            SetCursor(FSavedCursor);
        }
        return;
    }
    if (!FSizingCursor) {
        FSizingCursor = true;
        FSavedCursor = Cursor();
    }
    SetCursor(cursor);
}

// --- mouse -----------------------------------------------------------------
void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!Focused() && CanFocus())
        SetFocus();
    if (Button == TMouseButton::mbLeft) {
        if (Shift.Contains(TShiftStateItem::ssDouble))
            DblClick();
        const TSizingHit hit = SizingAt(X, Y);
        if (hit.State != TGridState::gsNormal) {
            FGridState = hit.State;
            FSizingIndex = hit.Index;
            const bool cols = hit.State == TGridState::gsColSizing;
            FSizingStart = hit.Border - (cols ? ColWidths(hit.Index) : RowHeights(hit.Index));
            FSizingPos = hit.Border;
            FSizingOffset = (cols ? X : Y) - hit.Border;
            Invalidate();
        } else {
            const TGridCoord cell = MouseCoord(X, Y);
            if (cell.Y >= FFixedRows) {
                FGridState = TGridState::gsSelecting;
                FocusCell(cell.X >= FFixedCols ? cell.X : FCol, cell.Y);
            }
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    switch (FGridState) {
    case TGridState::gsColSizing:
    case TGridState::gsRowSizing: {
        const int pos = (FGridState == TGridState::gsColSizing ? X : Y) - FSizingOffset;
        const int clamped = std::max(pos, FSizingStart + 1);
        if (clamped != FSizingPos) {
            FSizingPos = clamped;
            Invalidate();
        }
        break;
    }
    case TGridState::gsSelecting:
        if (Shift.Contains(TShiftStateItem::ssLeft)) {
            const TGridCoord cell = MouseCoord(X, Y);
            if (cell.Y >= FFixedRows && (cell.X != FCol || cell.Y != FRow))
                FocusCell(cell.X >= FFixedCols ? cell.X : FCol, cell.Y);
        }
        break;
    case TGridState::gsNormal: {
        const TSizingHit hit = SizingAt(X, Y);
        ShowSizingCursor(hit.State == TGridState::gsColSizing   ? crHSplit
                         : hit.State == TGridState::gsRowSizing ? crVSplit
                                                                : crDefault);
        break;
    }
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == TMouseButton::mbLeft) {
        const TGridState state = FGridState;
        FGridState = TGridState::gsNormal;
        if (state == TGridState::gsColSizing || state == TGridState::gsRowSizing) {
            Invalidate();
            const int size = FSizingPos - FSizingStart;
            if (state == TGridState::gsColSizing)
                SetColWidths(FSizingIndex, size);
            else
                SetRowHeights(FSizingIndex, size);
        }
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

// --- keyboard and focus ------------------------------------------------------
void TCustomGrid::KeyDown(uint16_t& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    const bool ctrl = Shift.Contains(TShiftStateItem::ssCtrl);
    const bool rowSelect = FGridOptions.Contains(TGridOption::goRowSelect);
    switch (Key) {
    case VK_UP: MoveCurrentRow(TGridMove::gmLineUp); break;
    case VK_DOWN: MoveCurrentRow(TGridMove::gmLineDown); break;
    case VK_PRIOR: MoveCurrentRow(TGridMove::gmPageUp); break;
    case VK_NEXT: MoveCurrentRow(TGridMove::gmPageDown); break;
    case VK_HOME:
        if (ctrl || rowSelect)
            MoveCurrentRow(TGridMove::gmFirst);
        else
            FocusCell(FFixedCols, FRow);
        break;
    case VK_END:
        if (ctrl || rowSelect)
            MoveCurrentRow(TGridMove::gmLast);
        else
            FocusCell(ColCount() - 1, FRow);
        break;
    case VK_LEFT:
        if (rowSelect)
            SetLeftCol(FLeftCol - 1);
        else
            FocusCell(FCol - 1, FRow);
        break;
    case VK_RIGHT:
        if (rowSelect)
            SetLeftCol(FLeftCol + 1);
        else
            FocusCell(FCol + 1, FRow);
        break;
    case VK_TAB:
        if (FGridOptions.Contains(TGridOption::goTabs) && !rowSelect)
            FocusCell(FCol + (Shift.Contains(TShiftStateItem::ssShift) ? -1 : 1), FRow);
        break;
    default:
        return;
    }
    Key = 0;
}

void TCustomGrid::DoEnter()
{
    Invalidate();
    TCustomControl::DoEnter();
}

void TCustomGrid::DoExit()
{
    Invalidate();
    TCustomControl::DoExit();
}
