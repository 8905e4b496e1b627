// TCustomGrid: sizes, the shown columns and rows, cell rectangles, hit testing, scrolling.
#include "platform/grids/Grids.h"

#include "platform/grids/GridScrollBar.h"

#include <algorithm>

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner)
{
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
    Value = std::max(Value, 1);
    if (Value == ColCount())
        return;
    FColWidths.resize(static_cast<size_t>(Value), FDefaultColWidth);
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
    std::fill(FRowHeights.begin(), FRowHeights.end(), Value);
    RowHeightsChanged();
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
    ClampScroll();
    Invalidate();
}

void TCustomGrid::SetGridOptions(TGridOptions Value)
{
    if (Value == FGridOptions)
        return;
    FGridOptions = Value;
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

void TCustomGrid::RowHeightsChanged()
{
    ClampScroll();
    ScrollInView(FCol, FRow);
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
    if (old.Width() != Width() || old.Height() != Height()) {
        ClampScroll();
        Invalidate();
    }
}

int TCustomGrid::VertLineWidth(int ACol) const
{
    const TGridOption o = ACol < FFixedCols ? TGridOption::goFixedVertLine : TGridOption::goVertLine;
    return FGridOptions.Contains(o) ? FGridLineWidth : 0;
}

int TCustomGrid::HorzLineWidth(int ARow) const
{
    const TGridOption o = ARow < FFixedRows ? TGridOption::goFixedHorzLine : TGridOption::goHorzLine;
    return FGridOptions.Contains(o) ? FGridLineWidth : 0;
}

// --- areas -----------------------------------------------------------------
TRect TCustomGrid::GridArea() const
{
    TRect r = ClientRect();
    InflateRect(r, -BorderWidth, -BorderWidth);
    if (r.IsEmpty())
        return Rect(r.Left, r.Top, r.Left, r.Top);
    return r;
}

TRect TCustomGrid::VertScrollBarRect() const
{
    const TRect area = GridArea();
    if (!VertScrollInfo().Visible || area.Width() <= GridScrollBarWidth)
        return {};
    return Rect(area.Right - GridScrollBarWidth, area.Top, area.Right, area.Bottom);
}

TRect TCustomGrid::CellArea() const
{
    TRect r = GridArea();
    const TRect bar = VertScrollBarRect();
    if (!bar.IsEmpty())
        r.Right = bar.Left;
    return r;
}

// --- shown columns and rows ------------------------------------------------
std::vector<TCustomGrid::TAxisItem> TCustomGrid::ShownCols() const
{
    std::vector<TAxisItem> items;
    const TRect area = CellArea();
    int x = area.Left;
    auto add = [&](int c) {
        if (x >= area.Right)
            return false;
        const int w = ColWidths(c);
        const int line = VertLineWidth(c);
        items.push_back({c, x, w, line});
        x += w + line;
        return true;
    };
    for (int c = 0; c < FFixedCols; ++c)
        if (!add(c))
            return items;
    for (int c = std::max(FLeftCol, FFixedCols); c < ColCount(); ++c)
        if (!add(c))
            break;
    return items;
}

std::vector<TCustomGrid::TAxisItem> TCustomGrid::ShownRows() const
{
    std::vector<TAxisItem> items;
    const TRect area = GridArea();
    int y = area.Top;
    auto add = [&](int r) {
        if (y >= area.Bottom)
            return false;
        const int h = RowHeights(r);
        const int line = HorzLineWidth(r);
        items.push_back({r, y, h, line});
        y += h + line;
        return true;
    };
    for (int r = 0; r < FFixedRows; ++r)
        if (!add(r))
            return items;
    for (int r = std::max(FTopRow, FFixedRows); r < RowCount(); ++r)
        if (!add(r))
            break;
    return items;
}

TRect TCustomGrid::CellRect(int ACol, int ARow) const
{
    const std::vector<TAxisItem> cols = ShownCols();
    const std::vector<TAxisItem> rows = ShownRows();
    auto c = std::find_if(cols.begin(), cols.end(), [ACol](const TAxisItem& i) { return i.Index == ACol; });
    auto r = std::find_if(rows.begin(), rows.end(), [ARow](const TAxisItem& i) { return i.Index == ARow; });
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
    if (coord.X < 0 || coord.Y < 0)
        return {};
    return coord;
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const
{
    const TGridCoord c = MouseCoord(X, Y);
    ACol = c.X;
    ARow = c.Y;
}

int TCustomGrid::VisibleRowCount() const
{
    const TRect area = GridArea();
    int y = area.Top;
    for (int r = 0; r < FFixedRows; ++r)
        y += RowHeights(r) + HorzLineWidth(r);
    int n = 0;
    for (int r = std::max(FTopRow, FFixedRows); r < RowCount(); ++r) {
        if (y + RowHeights(r) > area.Bottom)
            break;
        y += RowHeights(r) + HorzLineWidth(r);
        ++n;
    }
    return n;
}

// --- scrolling -------------------------------------------------------------
int TCustomGrid::MaxTopRow() const
{
    const TRect area = GridArea();
    int room = area.Height();
    for (int r = 0; r < FFixedRows; ++r)
        room -= RowHeights(r) + HorzLineWidth(r);
    int top = RowCount() - 1;
    int used = RowHeights(top) + HorzLineWidth(top);
    while (top - 1 >= FFixedRows && used + RowHeights(top - 1) <= room) {
        --top;
        used += RowHeights(top) + HorzLineWidth(top);
    }
    return std::max(top, FFixedRows);
}

int TCustomGrid::MaxLeftCol() const
{
    const TRect area = CellArea();
    int room = area.Width();
    for (int c = 0; c < FFixedCols; ++c)
        room -= ColWidths(c) + VertLineWidth(c);
    int left = ColCount() - 1;
    int used = ColWidths(left) + VertLineWidth(left);
    while (left - 1 >= FFixedCols && used + ColWidths(left - 1) <= room) {
        --left;
        used += ColWidths(left) + VertLineWidth(left);
    }
    return std::max(left, FFixedCols);
}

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

void TCustomGrid::ScrollInView(int ACol, int ARow)
{
    auto rowShown = [this](int r) {
        for (const TAxisItem& i : ShownRows())
            if (i.Index == r)
                return i.Start + i.Size <= GridArea().Bottom;
        return false;
    };
    auto colShown = [this](int c) {
        for (const TAxisItem& i : ShownCols())
            if (i.Index == c)
                return i.Start + i.Size <= CellArea().Right;
        return false;
    };
    if (ARow >= FFixedRows) {
        if (ARow < FTopRow)
            SetTopRow(ARow);
        while (FTopRow < std::min(ARow, MaxTopRow()) && !rowShown(ARow))
            SetTopRow(FTopRow + 1);
    }
    if (ACol >= FFixedCols) {
        if (ACol < FLeftCol)
            SetLeftCol(ACol);
        while (FLeftCol < std::min(ACol, MaxLeftCol()) && !colShown(ACol))
            SetLeftCol(FLeftCol + 1);
    }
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
    ScrollInView(FCol, FRow);
}

void TCustomGrid::FocusCell(int ACol, int ARow)
{
    SetCurrentCell(ACol, ARow);
}

void TCustomGrid::MoveCurrentRow(TGridMove Move)
{
    const int page = std::max(1, VisibleRowCount());
    switch (Move) {
    case TGridMove::gmLineUp: FocusCell(FCol, FRow - 1); break;
    case TGridMove::gmLineDown: FocusCell(FCol, FRow + 1); break;
    case TGridMove::gmPageUp:
        SetTopRow(FTopRow - page);
        FocusCell(FCol, FRow - page);
        break;
    case TGridMove::gmPageDown:
        SetTopRow(FTopRow + page);
        FocusCell(FCol, FRow + page);
        break;
    case TGridMove::gmFirst: FocusCell(FCol, FFixedRows); break;
    case TGridMove::gmLast: FocusCell(FCol, RowCount() - 1); break;
    }
}

TGridScrollInfo TCustomGrid::VertScrollInfo() const
{
    TGridScrollInfo info;
    info.Min = FFixedRows;
    info.Max = MaxTopRow();
    info.Visible = info.Max > info.Min;
    info.Page = std::max(1, VisibleRowCount());
    info.Position = FTopRow;
    return info;
}

void TCustomGrid::VertScroll(TScrollCode Code, int Position)
{
    const int page = std::max(1, VisibleRowCount());
    switch (Code) {
    case TScrollCode::scLineUp: SetTopRow(FTopRow - 1); break;
    case TScrollCode::scLineDown: SetTopRow(FTopRow + 1); break;
    case TScrollCode::scPageUp: SetTopRow(FTopRow - page); break;
    case TScrollCode::scPageDown: SetTopRow(FTopRow + page); break;
    case TScrollCode::scTrack: SetTopRow(Position); break;
    case TScrollCode::scEndScroll: break;
    }
}

void TCustomGrid::RecreateWnd()
{
    if (MouseCapture())
        SetMouseCapture(false);
    FGridState = TGridState::gsNormal;
    FScrollPart = TScrollBarPart::sbNone;
    ShowSizingCursor(crDefault);
    ClampScroll();
    Invalidate();
}
