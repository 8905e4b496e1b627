// TCustomGrid: sizes, the shown columns and rows, cell rectangles, hit testing, scrolling.
#include "platform/grids/Grids.h"

#include "platform/grids/GridScrollBar.h"

#include <algorithm>

namespace {
// Where a line or page move, or the thumb, takes either bar's position.
int ScrollTarget(TScrollCode Code, int Position, int current, int page)
{
    // The results may leave the range: a page up from 2 with a page of 5 gives -3. SetTopRow and
    // SetLeftCol clamp what they get, so no case checks it here.
    switch (Code) {
    case TScrollCode::scLineUp: return current - 1;
    case TScrollCode::scLineDown: return current + 1;
    case TScrollCode::scPageUp: return current - page;
    case TScrollCode::scPageDown: return current + page;
    case TScrollCode::scTrack: return Position;
    // The end of a scroll returns the current position, which the setters take as no change and
    // don't repaint for.
    case TScrollCode::scEndScroll: break;
    }
    return current;
}
}  // namespace

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner)
{
    // ClampScroll reads the sizes of the last column and row, so both lists must be filled before
    // a bounds change can reach it.
    FColWidths.assign(5, FDefaultColWidth);
    FRowHeights.assign(5, FDefaultRowHeight);
    SetColor(clWindow);
    SetTabStop(true);
    SetBounds(0, 0, 320, 120);
}

TCustomGrid::~TCustomGrid() = default;

// --- sizes -----------------------------------------------------------------
void TCustomGrid::SetColCount(int Value)
{
    // At least one column must stay: MaxFirstIn starts from the last one, and the clamps below
    // need Value - 1 not to be negative.
    Value = std::max(Value, 1);
    if (Value == ColCount())
        return;
    // Columns that stay keep their own widths; only added ones get the default, and those cut off
    // lose theirs.
    FColWidths.resize(static_cast<size_t>(Value), FDefaultColWidth);
    // The fixed count is cut before FCol is clamped, since it is the clamp's lower bound. Going to
    // 3 columns with 4 fixed leaves 2 fixed, and FCol can only be 2.
    FFixedCols = std::min(FFixedCols, Value - 1);
    FCol = std::clamp(FCol, FFixedCols, Value - 1);
    ClampScroll();
    Invalidate();
}

void TCustomGrid::SetRowCount(int Value)
{
    Value = std::max(Value, 1);
    if (Value == RowCount())
        return;
    FRowHeights.resize(static_cast<size_t>(Value), FDefaultRowHeight);
    // The order is the same as for columns: fixed count, current row, then the scroll position,
    // each bounded by the one before.
    FFixedRows = std::min(FFixedRows, Value - 1);
    FRow = std::clamp(FRow, FFixedRows, Value - 1);
    ClampScroll();
    Invalidate();
}

void TCustomGrid::SetFixedCols(int Value)
{
    Value = std::clamp(Value, 0, ColCount() - 1);
    if (Value == FFixedCols)
        return;
    FFixedCols = Value;
    // Newly fixed columns may cover the current one, which must lie among the scrolling ones. The
    // upper bound needs no check, as FFixedCols is at most ColCount() - 1.
    FCol = std::max(FCol, FFixedCols);
    ClampScroll();
    Invalidate();
}

void TCustomGrid::SetFixedRows(int Value)
{
    Value = std::clamp(Value, 0, RowCount() - 1);
    if (Value == FFixedRows)
        return;
    FFixedRows = Value;
    FRow = std::max(FRow, FFixedRows);
    ClampScroll();
    Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int Value)
{
    Value = std::max(Value, 0);
    FDefaultRowHeight = Value;
    // There is no early return for an equal value, because rows with heights of their own must be
    // reset even when the default stays the same.
    std::fill(FRowHeights.begin(), FRowHeights.end(), Value);
    RowHeightsChanged();
    // RowHeightsChanged can be overridden, so the repaint is asked for here as well and doesn't
    // depend on the override.
    Invalidate();
}

int TCustomGrid::ColWidths(int ACol) const
{
    if (ACol < 0 || ACol >= ColCount())
        return FDefaultColWidth;
    return FColWidths[static_cast<size_t>(ACol)];
}

void TCustomGrid::SetColWidths(int ACol, int Value)
{
    if (ACol < 0 || ACol >= ColCount())
        return;
    Value = std::max(Value, 0);
    int& w = FColWidths[static_cast<size_t>(ACol)];
    if (w == Value)
        return;
    // The width is stored before the hook runs, as ColWidthsChanged works out the scroll range
    // from the new sizes.
    w = Value;
    ColWidthsChanged();
}

int TCustomGrid::RowHeights(int ARow) const
{
    if (ARow < 0 || ARow >= RowCount())
        return FDefaultRowHeight;
    return FRowHeights[static_cast<size_t>(ARow)];
}

void TCustomGrid::SetRowHeights(int ARow, int Value)
{
    if (ARow < 0 || ARow >= RowCount())
        return;
    Value = std::max(Value, 0);
    int& h = FRowHeights[static_cast<size_t>(ARow)];
    if (h == Value)
        return;
    h = Value;
    RowHeightsChanged();
}

void TCustomGrid::SetGridLineWidth(int Value)
{
    Value = std::max(Value, 0);
    if (Value == FGridLineWidth)
        return;
    FGridLineWidth = Value;
    // Line widths count towards the room that columns and rows take, so the last scroll position
    // may change with them.
    ClampScroll();
    Invalidate();
}

void TCustomGrid::SetGridOptions(TGridOptions Value)
{
    if (Value == FGridOptions)
        return;
    FGridOptions = Value;
    // Turning a line option off makes its lines zero wide in Axis, which changes how many cells
    // fit.
    ClampScroll();
    Invalidate();
}

void TCustomGrid::SetFixedColor(TColor Value)
{
    if (Value == FFixedColor)
        return;
    FFixedColor = Value;
    Invalidate();
}

// The current row is brought back into view even if the user had scrolled away from it, since a
// taller row above may have pushed it out. ColWidthsChanged leaves the current column where it is.
void TCustomGrid::RowHeightsChanged()
{
    ClampScroll();
    ScrollInView(TScrollBarKind::sbVertical, FRow);
    Invalidate();
}

void TCustomGrid::ColWidthsChanged()
{
    ClampScroll();
    Invalidate();
}

void TCustomGrid::BoundsChanged(const TRect& old)
{
    TCustomControl::BoundsChanged(old);
    // A mere move changes neither what fits nor what is shown, so only a new size is acted on.
    if (old.Width() != Width() || old.Height() != Height()) {
        ClampScroll();
        Invalidate();
    }
}

int TCustomGrid::VertLineWidth(int ACol) const
{
    return Axis(TScrollBarKind::sbHorizontal).LineAfter(ACol);
}

int TCustomGrid::HorzLineWidth(int ARow) const
{
    return Axis(TScrollBarKind::sbVertical).LineAfter(ARow);
}

// --- areas -----------------------------------------------------------------
TRect TCustomGrid::GridArea() const
{
    TRect r = ClientRect();
    InflateRect(r, -BorderWidth, -BorderWidth);
    // A control smaller than its border would give a reversed rectangle. It is collapsed to an
    // empty one, so widths and heights taken from it are zero and not negative.
    if (r.IsEmpty())
        return Rect(r.Left, r.Top, r.Left, r.Top);
    return r;
}

TCustomGrid::TScrollBars TCustomGrid::ShownScrollBars() const
{
    const TRect area = GridArea();
    TScrollBars bars;
    // A bar only ever brings in the other, so two rounds settle it.
    for (int round = 0; round < 2; ++round) {
        // Five rows of 24 with lines of 1, one of them fixed, need 124 pixels. In a height of 130
        // they fit in round one, but a horizontal bar leaves 114, so round two adds the vertical
        // bar. This settles only while VertScrollNeeded, overrides included, never turns from true
        // to false as the height shrinks. A bar also needs an area wider than itself, so some room
        // is left for cells.
        bars.Vert = area.Width() > GridScrollBarWidth &&
                    VertScrollNeeded(area.Height() - (bars.Horz ? GridScrollBarWidth : 0));
        bars.Horz = area.Height() > GridScrollBarWidth &&
                    Axis(TScrollBarKind::sbHorizontal).MaxFirstIn(area.Width() - (bars.Vert ? GridScrollBarWidth : 0)) >
                        FFixedCols;
    }
    return bars;
}

TRect TCustomGrid::CellArea() const
{
    TRect r = GridArea();
    const TScrollBars bars = ShownScrollBars();
    if (bars.Vert)
        r.Right -= GridScrollBarWidth;
    if (bars.Horz)
        r.Bottom -= GridScrollBarWidth;
    return r;
}

// The bars along the right and the bottom inside edges, and the corner where they meet.
TCustomGrid::TBarRects TCustomGrid::BarRects() const
{
    const TRect area = GridArea();
    const TRect cells = CellArea();
    // Whether a bar shows is read off the room CellArea left out, so the bars' rectangles and the
    // cells can't disagree.
    const bool vert = cells.Right < area.Right, horz = cells.Bottom < area.Bottom;
    TBarRects r;
    if (vert)
        r.Vert = Rect(cells.Right, area.Top, area.Right, cells.Bottom);
    if (horz)
        r.Horz = Rect(area.Left, cells.Bottom, cells.Right, area.Bottom);
    if (vert && horz)
        r.Corner = Rect(cells.Right, cells.Bottom, area.Right, area.Bottom);
    return r;
}

TRect TCustomGrid::VertScrollBarRect() const { return BarRects().Vert; }
TRect TCustomGrid::HorzScrollBarRect() const { return BarRects().Horz; }
TRect TCustomGrid::ScrollBarCorner() const { return BarRects().Corner; }

// --- shown columns and rows ------------------------------------------------
std::vector<TCustomGrid::TAxisItem> TCustomGrid::TAxis::Shown(int start, int end) const
{
    std::vector<TAxisItem> items;
    int at = start;
    auto add = [&](int i) {
        if (at >= end)
            return false;
        items.push_back({i, at, Sizes[static_cast<size_t>(i)], LineAfter(i)});
        at += items.back().Size + items.back().Line;
        return true;
    };
    // When the fixed items alone fill the room, no scrolling item is listed.
    for (int i = 0; i < Fixed; ++i)
        if (!add(i))
            return items;
    // The larger of the two keeps a First that lies among the fixed items from listing them twice.
    for (int i = std::max(First, Fixed); i < Count(); ++i)
        if (!add(i))
            break;
    return items;
}

int TCustomGrid::TAxis::WhollyShown(int start, int end) const
{
    int at = start;
    for (int i = 0; i < Fixed; ++i)
        at += Size(i) + LineAfter(i);
    int n = 0;
    // An item counts when its cell fits, even if the line after it doesn't. With rows of 24 and
    // lines of 1 from 2 to 117, one fixed and First 1, cells end at 51, 76, 101 and 126, so the
    // result is 3. It is 0 when not even one fits.
    for (int i = std::max(First, Fixed); i < Count() && at + Size(i) <= end; ++i) {
        at += Size(i) + LineAfter(i);
        ++n;
    }
    return n;
}

// Walks back from the last item while one more still fits. For five rows of 24 with lines of 1,
// one fixed, and a room of 100, 75 is left after the fixed row. Rows 4, 3 and 2 use exactly 75,
// row 1 would need 99, so the result is 2. The last item is taken without a check, so a room too
// small, or negative, still gives a valid index.
int TCustomGrid::TAxis::MaxFirstIn(int room) const
{
    for (int i = 0; i < Fixed; ++i)
        room -= Size(i) + LineAfter(i);
    int first = Count() - 1;
    int used = Size(first) + LineAfter(first);
    while (first - 1 >= Fixed && used + Size(first - 1) <= room) {
        --first;
        used += Size(first) + LineAfter(first);
    }
    // Callers use this as the upper bound of a clamp whose lower bound is Fixed, so it must not
    // fall below that.
    return std::max(first, Fixed);
}

// The result refers to the grid's own size list but copies the fixed count and first item. It must
// be built again after a scroll or a change of those counts, as ScrollInView does on each check.
TCustomGrid::TAxis TCustomGrid::Axis(TScrollBarKind Kind) const
{
    using enum TGridOption;
    const auto line = [this](TGridOption o) { return FGridOptions.Contains(o) ? FGridLineWidth : 0; };
    if (Kind == TScrollBarKind::sbHorizontal)
        return {FColWidths, FFixedCols, FLeftCol, line(goFixedVertLine), line(goVertLine)};
    return {FRowHeights, FFixedRows, FTopRow, line(goFixedHorzLine), line(goHorzLine)};
}

std::vector<TCustomGrid::TAxisItem> TCustomGrid::ShownCols() const
{
    const TRect area = CellArea();
    return Axis(TScrollBarKind::sbHorizontal).Shown(area.Left, area.Right);
}

std::vector<TCustomGrid::TAxisItem> TCustomGrid::ShownRows() const
{
    const TRect area = CellArea();
    return Axis(TScrollBarKind::sbVertical).Shown(area.Top, area.Bottom);
}

TRect TCustomGrid::CellRect(int ACol, int ARow) const
{
    const std::vector<TAxisItem> cols = ShownCols();
    const std::vector<TAxisItem> rows = ShownRows();
    auto c = std::find_if(cols.begin(), cols.end(), [ACol](const TAxisItem& i) { return i.Index == ACol; });
    auto r = std::find_if(rows.begin(), rows.end(), [ARow](const TAxisItem& i) { return i.Index == ARow; });
    // A cell needs both its column and its row shown. One cut off by the area's edge still gets
    // its full size, which may reach past CellArea.
    if (c == cols.end() || r == rows.end())
        return {};
    return Bounds(c->Start, r->Start, c->Size, r->Size);
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) const
{
    const TRect area = CellArea();
    if (!area.Contains({X, Y}))
        return {};
    TGridCoord coord;
    for (const TAxisItem& c : ShownCols())
        if (X >= c.Start && X < c.Start + c.Size + c.Line)
            coord.X = c.Index;
    for (const TAxisItem& r : ShownRows())
        if (Y >= r.Start && Y < r.Start + r.Size + r.Line)
            coord.Y = r.Index;
    // If only one direction hits, both are reset, so callers never get half a cell.
    if (coord.X < 0 || coord.Y < 0)
        return {};
    return coord;
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const
{
    // Goes through the virtual MouseCoord, so an override also decides the result here.
    const TGridCoord c = MouseCoord(X, Y);
    ACol = c.X;
    ARow = c.Y;
}

int TCustomGrid::VisibleRowCount() const
{
    const TRect area = CellArea();
    return Axis(TScrollBarKind::sbVertical).WhollyShown(area.Top, area.Bottom);
}

int TCustomGrid::VisibleColCount() const
{
    const TRect area = CellArea();
    return Axis(TScrollBarKind::sbHorizontal).WhollyShown(area.Left, area.Right);
}

// --- scrolling -------------------------------------------------------------
int TCustomGrid::MaxTopRow() const
{
    return Axis(TScrollBarKind::sbVertical).MaxFirstIn(CellArea().Height());
}

int TCustomGrid::MaxLeftCol() const
{
    return Axis(TScrollBarKind::sbHorizontal).MaxFirstIn(CellArea().Width());
}

// Also scrolls back when the grid grows, so that no room stays empty after the last row while
// earlier ones are hidden. It writes the fields directly and doesn't repaint; callers must
// invalidate.
void TCustomGrid::ClampScroll()
{
    FTopRow = std::clamp(FTopRow, FFixedRows, MaxTopRow());
    FLeftCol = std::clamp(FLeftCol, FFixedCols, MaxLeftCol());
}

void TCustomGrid::SetTopRow(int Value)
{
    Value = std::clamp(Value, FFixedRows, MaxTopRow());
    if (Value == FTopRow)
        return;
    FTopRow = Value;
    Invalidate();
}

void TCustomGrid::SetLeftCol(int Value)
{
    Value = std::clamp(Value, FFixedCols, MaxLeftCol());
    if (Value == FLeftCol)
        return;
    FLeftCol = Value;
    Invalidate();
}

// Scrolls the row (column) forward until it shows whole, or back to it when it lies before
// the first one shown.
void TCustomGrid::ScrollInView(TScrollBarKind Kind, int Index)
{
    const bool cols = Kind == TScrollBarKind::sbHorizontal;
    // A reference to the field, so the loop below sees each step that setFirst makes.
    const int& first = cols ? FLeftCol : FTopRow;
    auto setFirst = [&](int v) { cols ? SetLeftCol(v) : SetTopRow(v); };
    auto shown = [&] {
        const TRect area = CellArea();
        const int end = cols ? area.Right : area.Bottom;
        for (const TAxisItem& i : Axis(Kind).Shown(cols ? area.Left : area.Top, end))
            if (i.Index == Index)
                return i.Start + i.Size <= end;
        return false;
    };
    // Fixed columns and rows don't scroll, so there is nothing to bring into view.
    if (Index < (cols ? FFixedCols : FFixedRows))
        return;
    if (Index < first)
        setFirst(Index);
    // The item's own index bounds the loop, so one too large to show whole ends up first. The
    // bound by the last scroll position keeps setFirst from being clamped to no move, which would
    // loop forever.
    while (first < std::min(Index, cols ? MaxLeftCol() : MaxTopRow()) && !shown())
        setFirst(first + 1);
}

void TCustomGrid::SetCurrentCell(int ACol, int ARow)
{
    ACol = std::clamp(ACol, FFixedCols, ColCount() - 1);
    ARow = std::clamp(ARow, FFixedRows, RowCount() - 1);
    if (ACol != FCol || ARow != FRow) {
        FCol = ACol;
        FRow = ARow;
        Invalidate();
    }
    // Runs even when the cell didn't change, so choosing the current cell again brings it back
    // after it was scrolled away.
    ScrollInView(TScrollBarKind::sbVertical, FRow);
    if (!FGridOptions.Contains(TGridOption::goRowSelect))
        ScrollInView(TScrollBarKind::sbHorizontal, FCol);
}

void TCustomGrid::SetCurrentRow(int ARow)
{
    ARow = std::clamp(ARow, FFixedRows, RowCount() - 1);
    if (ARow != FRow) {
        FRow = ARow;
        Invalidate();
    }
    ScrollInView(TScrollBarKind::sbVertical, FRow);
}

void TCustomGrid::FocusCell(int ACol, int ARow)
{
    SetCurrentCell(ACol, ARow);
}

void TCustomGrid::MoveCurrentRow(TGridMove Move)
{
    // Taken before any scrolling, because with rows of different heights the count may change with
    // FTopRow. It is at least 1, so a page key moves even when no row fits whole.
    const int page = std::max(1, VisibleRowCount());
    switch (Move) {
    // The moves go through the virtual FocusCell, so an override sees them too, and targets
    // outside the grid are clamped by SetCurrentCell.
    case TGridMove::gmLineUp: FocusCell(FCol, FRow - 1); break;
    case TGridMove::gmLineDown: FocusCell(FCol, FRow + 1); break;
    case TGridMove::gmPageUp:
        SetTopRow(FTopRow - page);
        FocusCell(FCol, FRow - page);
        break;
    case TGridMove::gmPageDown:
        // Scrolling first by the same page keeps the current row at its place in the view: with a
        // page of 3, top row 1 and row 2 become 4 and 5. Near the ends each is clamped on its own.
        SetTopRow(FTopRow + page);
        FocusCell(FCol, FRow + page);
        break;
    case TGridMove::gmFirst: FocusCell(FCol, FFixedRows); break;
    case TGridMove::gmLast: FocusCell(FCol, RowCount() - 1); break;
    }
}

bool TCustomGrid::VertScrollNeeded(int Height) const
{
    // Works from the height given and must not ask CellArea or MaxTopRow: those call
    // ShownScrollBars, which calls this method, and it would never end.
    return Axis(TScrollBarKind::sbVertical).MaxFirstIn(Height) > FFixedRows;
}

TGridScrollInfo TCustomGrid::VertScrollInfo() const
{
    return {FFixedRows, MaxTopRow(), std::max(1, VisibleRowCount()), FTopRow};
}

TGridScrollInfo TCustomGrid::HorzScrollInfo() const
{
    return {FFixedCols, MaxLeftCol(), std::max(1, VisibleColCount()), FLeftCol};
}

void TCustomGrid::VertScroll(TScrollCode Code, int Position)
{
    SetTopRow(ScrollTarget(Code, Position, FTopRow, std::max(1, VisibleRowCount())));
}

void TCustomGrid::HorzScroll(TScrollCode Code, int Position)
{
    SetLeftCol(ScrollTarget(Code, Position, FLeftCol, std::max(1, VisibleColCount())));
}

void TCustomGrid::RecreateWnd()
{
    if (MouseCapture())
        SetMouseCapture(false);
    // Paint draws the sizing line from FGridState and the pressed bar part from FScrollPart, so
    // both must be reset or the repaint would still show the drag that was ended.
    FGridState = TGridState::gsNormal;
    FBarPressed = false;
    FScrollPart = TScrollBarPart::sbNone;
    StopDragScroll();
    ShowSizingCursor(crDefault);
    ClampScroll();
    Invalidate();
}
