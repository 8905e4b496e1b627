// TCustomGrid: mouse (selection, sizing drags, the scroll bar), keyboard and focus.
#include "platform/grids/Grids.h"

#include "platform/forms/Desktop.h"
#include "platform/forms/Timer.h"
#include "platform/grids/GridScrollBar.h"

#include <algorithm>
#include <cstdlib>

namespace {
// How far from a border (before it, and after its grid line) a press still grabs it.
constexpr int SizingReach = 2;
// How often a selecting drag above or below the rows moves the current row (ms).
constexpr unsigned DragScrollInterval = 50;

TPoint PointOf(const TMessage& m)
{
    return {LParamX(m.LParam), LParamY(m.LParam)};
}
}  // namespace

// --- the scroll bars -----------------------------------------------------------
void TCustomGrid::WMLButtonDown(TMessage& m)
{
    // The bars lie inside the control, so they get the press first; only a press that misses them
    // goes on to the inherited handling.
    if (ScrollBarPress(PointOf(m)))
        return;
    TCustomControl::WMLButtonDown(m);
}

void TCustomGrid::WMLButtonDblClk(TMessage& m)
{
    const TPoint p = PointOf(m);
    // The second of two quick presses arrives as a double click, so it has to work the bar as
    // well, or fast clicks on an arrow would lose every other step.
    if (ScrollBarPress(p))
        return;
    // This handler does not call the inherited one, so it takes the capture and calls MouseDown
    // itself, adding ssDouble, which MouseDown turns into DblClick.
    if (ControlStyle().Contains(TControlStyleItem::csCaptureMouse))
        SetMouseCapture(true);
    if (ControlStyle().Contains(TControlStyleItem::csNoStdEvents))
        return;
    MouseDown(TMouseButton::mbLeft, TShiftState::FromBits(static_cast<uint32_t>(m.WParam)) + TShiftStateItem::ssDouble,
              p.X, p.Y);
}

void TCustomGrid::WMMouseMove(TMessage& m)
{
    // The flag decides here, not the pointer's place: once a bar is pressed, moves belong to it
    // even when the pointer has left it.
    if (FBarPressed) {
        ScrollBarTrack(PointOf(m));
        return;
    }
    TCustomControl::WMMouseMove(m);
}

void TCustomGrid::WMLButtonUp(TMessage& m)
{
    if (FBarPressed) {
        SetMouseCapture(false);
        ScrollBarRelease();
        return;
    }
    TCustomControl::WMLButtonUp(m);
}

TRect TCustomGrid::ScrollBarRect(TScrollBarKind Kind) const
{
    return Kind == TScrollBarKind::sbVertical ? VertScrollBarRect() : HorzScrollBarRect();
}

TGridScrollInfo TCustomGrid::ScrollInfo(TScrollBarKind Kind) const
{
    return Kind == TScrollBarKind::sbVertical ? VertScrollInfo() : HorzScrollInfo();
}

void TCustomGrid::Scroll(TScrollBarKind Kind, TScrollCode Code, int Position)
{
    if (Kind == TScrollBarKind::sbVertical)
        VertScroll(Code, Position);
    else
        HorzScroll(Code, Position);
}

// A press on a bar works it; one on the corner between the bars does nothing. Either way
// the grid's own mouse handling sees neither the press nor its release.
bool TCustomGrid::ScrollBarPress(TPoint p)
{
    // The corner is tested first and sets off no scrolling, but it still takes the capture and
    // sets FBarPressed below, so that WMLButtonUp swallows the matching release.
    const bool corner = ScrollBarCorner().Contains(p);
    TScrollBarKind kind = TScrollBarKind::sbVertical;
    if (!corner && !VertScrollBarRect().Contains(p)) {
        if (!HorzScrollBarRect().Contains(p))
            return false;
        kind = TScrollBarKind::sbHorizontal;
    }
    // With the capture, moves and the release reach the grid even when the pointer leaves it.
    SetMouseCapture(true);
    FBarPressed = true;
    if (corner)
        return true;
    const TRect bar = ScrollBarRect(kind);
    // Part and thumb are worked out from the same bar and scroll info, taken before any scrolling
    // changes the position.
    const TGridScrollInfo info = ScrollInfo(kind);
    FScrollBar = kind;
    FScrollPart = GridScrollBarPartAt(kind, bar, info, p);
    switch (FScrollPart) {
    case TScrollBarPart::sbLineUp: Scroll(kind, TScrollCode::scLineUp, 0); break;
    case TScrollBarPart::sbLineDown: Scroll(kind, TScrollCode::scLineDown, 0); break;
    case TScrollBarPart::sbPageUp: Scroll(kind, TScrollCode::scPageUp, 0); break;
    case TScrollBarPart::sbPageDown: Scroll(kind, TScrollCode::scPageDown, 0); break;
    case TScrollBarPart::sbThumb: {
        const TRect thumb = GridScrollBarThumbRect(kind, bar, info);
        // Remembers where in the thumb the press fell: at Y 57 on a thumb that starts at 50 this
        // is 7. ScrollBarTrack takes it off again, so the thumb does not jump to the pointer.
        FThumbOffset = kind == TScrollBarKind::sbVertical ? p.Y - thumb.Top : p.X - thumb.Left;
        break;
    }
    case TScrollBarPart::sbNone: break;
    }
    Invalidate();
    return true;
}

void TCustomGrid::ScrollBarTrack(TPoint p)
{
    // Only a held thumb follows the pointer; arrows and page areas did their step in
    // ScrollBarPress.
    if (FScrollPart != TScrollBarPart::sbThumb)
        return;
    const TRect bar = ScrollBarRect(FScrollBar);
    // The bar can disappear while its thumb is held, for instance when the grid is resized; there
    // is then no position to work out.
    if (bar.IsEmpty())
        return;
    // The info is read afresh at each move because the Scroll below may have changed it since the
    // last one.
    const TGridScrollInfo info = ScrollInfo(FScrollBar);
    const int start = (FScrollBar == TScrollBarKind::sbVertical ? p.Y : p.X) - FThumbOffset;
    const int position = GridScrollBarPositionAt(FScrollBar, bar, info, start);
    // Moves that stay within the same position cause no scrolling.
    if (position != info.Position)
        Scroll(FScrollBar, TScrollCode::scTrack, position);
}

void TCustomGrid::ScrollBarRelease()
{
    FBarPressed = false;
    // A press that hit no part of a bar, such as one on the corner, ends without scEndScroll.
    if (FScrollPart == TScrollBarPart::sbNone)
        return;
    // The part is cleared before Scroll, so code that runs from there already finds the bar
    // released. FScrollBar still names the bar that was worked.
    FScrollPart = TScrollBarPart::sbNone;
    Scroll(FScrollBar, TScrollCode::scEndScroll, 0);
    Invalidate();
}

// --- sizing ----------------------------------------------------------------
TCustomGrid::TSizingHit TCustomGrid::SizingAt(int X, int Y) const
{
    // Column borders can be grabbed only beside the fixed rows and row borders only beside the
    // fixed columns. Where both would match, the column wins because it is returned first.
    TSizingHit hit;
    const TRect area = CellArea();
    if (!area.Contains({X, Y}))
        return hit;
    const std::vector<TAxisItem> cols = ShownCols();
    const std::vector<TAxisItem> rows = ShownRows();
    // Gives the far edge of the last fixed item, grid line included. Without fixed items it gives
    // the area's own edge, so no point inside the area lies before it and nothing can be sized.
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
            // With a border at 100 and a line of 1, X from 98 to 102 grabs it. The loop goes on
            // after a hit, so where borders lie closer together than their reach, the later one
            // wins.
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
    // crDefault means that the pointer is off the borders: the cursor from before is put back,
    // once, and further calls do nothing.
    if (cursor == crDefault) {
        if (FSizingCursor) {
            FSizingCursor = false;
            SetCursor(FSavedCursor);
        }
        return;
    }
    // The cursor is saved only on the first change. Saving again when the pointer goes from a
    // column border straight to a row border would store a sizing cursor as the one to restore.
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
            // The item's near edge, from which the new size is measured: a border at 100 and a
            // width of 64 give 36.
            FSizingStart = hit.Border - (cols ? ColWidths(hit.Index) : RowHeights(hit.Index));
            FSizingPos = hit.Border;
            // A press may miss the border by a few pixels; MouseMove takes this distance off, so
            // the border does not jump at the first move.
            FSizingOffset = (cols ? X : Y) - hit.Border;
            Invalidate();
        } else {
            const TGridCoord cell = MouseCoord(X, Y);
            // A press in the fixed rows selects nothing. One in a fixed column beside a data row
            // moves to that row but keeps the current column.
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
        // Keeps the size at 1 or more: with the start at 36, a pointer at 30 gives 37. The item
        // itself keeps its size until MouseUp.
        const int clamped = std::max(pos, FSizingStart + 1);
        if (clamped != FSizingPos) {
            FSizingPos = clamped;
            Invalidate();
        }
        break;
    }
    case TGridState::gsSelecting:
        if (!Shift.Contains(TShiftStateItem::ssLeft)) {
            StopDragScroll();
        } else if (const int direction = DragScrollDirection(Y); direction != 0) {
            DragScroll(direction);
        } else {
            StopDragScroll();
            const TGridCoord cell = MouseCoord(X, Y);
            // Moves within the current cell do not focus it again.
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
        // The state goes back to normal before a size is set, so whatever SetColWidths or
        // SetRowHeights calls no longer finds a drag in progress.
        const TGridState state = FGridState;
        FGridState = TGridState::gsNormal;
        StopDragScroll();
        if (state == TGridState::gsColSizing || state == TGridState::gsRowSizing) {
            Invalidate();
            // A start of 36 and a border dragged to 120 give a size of 84.
            const int size = FSizingPos - FSizingStart;
            if (state == TGridState::gsColSizing)
                SetColWidths(FSizingIndex, size);
            else
                SetRowHeights(FSizingIndex, size);
        }
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

// --- scrolling by dragging and by the wheel ----------------------------------------
int TCustomGrid::DragScrollDirection(int Y) const
{
    // The top is the end of the fixed rows and the bottom the end of the last row shown. With
    // these at 20 and 120, Y 15 gives -1, 119 gives 0 and 120 gives 1.
    const TRect area = CellArea();
    int top = area.Top;
    int bottom = area.Top;
    for (const TAxisItem& r : ShownRows()) {
        if (r.Index < FFixedRows)
            top = r.Start + r.Size + r.Line;
        bottom = r.Start + r.Size + r.Line;
    }
    // The last row may be cut off; the part outside the area does not count as a row under the
    // pointer.
    bottom = std::min(bottom, area.Bottom);
    if (Y < top)
        return -1;
    // When no data row is shown, bottom equals top; the +1 keeps one pixel between the two
    // directions.
    if (Y >= std::max(bottom, top + 1))
        return 1;
    return 0;
}

// Moves the current row one towards the pointer at once when the drag leaves the rows
// (or turns), then again at every tick of the timer until the drag comes back or ends.
void TCustomGrid::DragScroll(int Direction)
{
    // Further moves on the same side change nothing, so the pace comes from the timer and not from
    // how much the mouse moves.
    if (Direction == FDragScroll)
        return;
    FDragScroll = Direction;
    if (!FDragTimer) {
        FDragTimer = new TTimer(this);
        FDragTimer->SetInterval(DragScrollInterval);
        FDragTimer->OnTimer = [this](TObject*) {
            // This also ends a drag that lost the capture without a MouseUp.
            if (FGridState != TGridState::gsSelecting || !MouseCapture() || FDragScroll == 0)
                StopDragScroll();
            else
                MoveCurrentRow(FDragScroll < 0 ? TGridMove::gmLineUp : TGridMove::gmLineDown);
        };
    }
    // The timer is off during the immediate step, so the ticks begin only after it.
    FDragTimer->SetEnabled(false);
    MoveCurrentRow(Direction < 0 ? TGridMove::gmLineUp : TGridMove::gmLineDown);
    FDragTimer->SetEnabled(true);
}

void TCustomGrid::StopDragScroll()
{
    // With the direction at 0, the next time the drag leaves the rows DragScroll takes its
    // immediate step again, even on the same side.
    FDragScroll = 0;
    if (FDragTimer)
        FDragTimer->SetEnabled(false);
}

bool TCustomGrid::DoMouseWheel(TShiftState /*Shift*/, int WheelDelta, TPoint /*MousePos*/)
{
    // A fine wheel turns by less than a notch: the rest counts towards the next one.
    FWheelRest += WheelDelta;
    // WHEEL_DELTA is 120: two turns of 80 make 160, which is one notch with 40 left over. Division
    // rounds towards zero, so turning the other way works alike: -160 gives -1 and leaves -40.
    const int notches = FWheelRest / WHEEL_DELTA;
    FWheelRest -= notches * WHEEL_DELTA;
    // One notch moves by no more than the rows visible, and by at least one visible row's worth if
    // that count is 0. Two notches at 3 lines make 6 single steps.
    const int lines = std::abs(notches) * std::min(WheelScrollLines(), std::max(1, VisibleRowCount()));
    for (int i = 0; i < lines; ++i)
        MoveCurrentRow(notches > 0 ? TGridMove::gmLineUp : TGridMove::gmLineDown);
    return true;
}

// --- keyboard and focus ------------------------------------------------------
void TCustomGrid::KeyDown(uint16_t& Key, TShiftState Shift)
{
    // The inherited call comes first and gets Key by reference: if it sets Key to 0, the switch
    // falls to its default and the grid does nothing.
    TCustomControl::KeyDown(Key, Shift);
    const bool ctrl = Shift.Contains(TShiftStateItem::ssCtrl);
    const bool rowSelect = FGridOptions.Contains(TGridOption::goRowSelect);
    switch (Key) {
    case VK_UP: MoveCurrentRow(TGridMove::gmLineUp); break;
    case VK_DOWN: MoveCurrentRow(TGridMove::gmLineDown); break;
    case VK_PRIOR: MoveCurrentRow(TGridMove::gmPageUp); break;
    case VK_NEXT: MoveCurrentRow(TGridMove::gmPageDown); break;
    case VK_HOME:
        // With whole rows selected there is no single cell to move along the row, so Home and End
        // go to the first and last row even without Ctrl.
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
        // For the same reason Left and Right scroll the columns here instead of moving the current
        // cell.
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
        // Keys the grid does not use leave with Key unchanged, while those handled reach the end,
        // where 0 marks them as used up.
        return;
    }
    Key = 0;
}

void TCustomGrid::DoEnter()
{
    // The look of the selection can depend on the focus, as in TDBGrid's HighlightCell, so gaining
    // or losing it repaints the grid.
    Invalidate();
    TCustomControl::DoEnter();
}

void TCustomGrid::DoExit()
{
    Invalidate();
    TCustomControl::DoExit();
}
