// TDBGrid: keys, clicks and the scroll bar move the data set's current row; title clicks.
#include "platform/grids/DBGrids.h"

#include <algorithm>

// Turns keys, clicks and scroll bar actions into moves of the data set's current record. FocusCell
// converts a grid row into a relative move, MoveCurrentRow does the same for lines and pages, and
// VertScroll uses both steps and record numbers. Without an active data set no record moves.
void TDBGrid::FocusCell(int ACol, int ARow)
{
    TDataSet* ds = ActiveDataSet();
    if (ds && FRecordCount > 0) {
        // Keeps the target among the data rows. With one fixed row and current row 4, a request
        // for row 0 becomes row 1 and moves by -3.
        const int target = std::clamp(ARow, FixedRows(), RowCount() - 1);
        if (target != Row())
            ds->MoveBy(target - Row());
    }
    SetCurrentCell(ACol, Row());
}

void TDBGrid::MoveCurrentRow(TGridMove Move)
{
    TDataSet* ds = ActiveDataSet();
    if (!ds)
        return;
    const int page = std::max(1, RowCount() - FixedRows());
    switch (Move) {
    case TGridMove::gmLineUp: ds->MoveBy(-1); break;
    case TGridMove::gmLineDown: ds->MoveBy(1); break;
    case TGridMove::gmPageUp: ds->MoveBy(-page); break;
    case TGridMove::gmPageDown: ds->MoveBy(page); break;
    case TGridMove::gmFirst: ds->First(); break;
    case TGridMove::gmLast: ds->Last(); break;
    }
}

bool TDBGrid::VertScrollNeeded(int Height) const
{
    return ActiveDataSet() && FRecordCount > DataRowCapacity(Height);
}

TGridScrollInfo TDBGrid::VertScrollInfo() const
{
    TGridScrollInfo info;
    const int rows = RowCount() - FixedRows();
    info.Min = 0;
    // Positions count from 0 and records from 1: record 7 of 50 gives position 6 and a maximum of
    // 49.
    info.Max = std::max(0, FRecordCount - 1);
    info.Page = std::max(1, rows);
    info.Position = std::max(0, FCurRecNo - 1);
    return info;
}

void TDBGrid::VertScroll(TScrollCode Code, int Position)
{
    TDataSet* ds = ActiveDataSet();
    if (!ds)
        return;
    switch (Code) {
    case TScrollCode::scTrack:
        // Dragging within the current record's position moves nothing.
        if (Position + 1 == FCurRecNo)
            break;
        if (Position <= 0)
            ds->First();
        else if (Position >= FRecordCount - 1)
            ds->Last();
        else
            ds->SetRecNo(Position + 1);
        break;
    case TScrollCode::scLineUp: MoveCurrentRow(TGridMove::gmLineUp); break;
    case TScrollCode::scLineDown: MoveCurrentRow(TGridMove::gmLineDown); break;
    case TScrollCode::scPageUp: MoveCurrentRow(TGridMove::gmPageUp); break;
    case TScrollCode::scPageDown: MoveCurrentRow(TGridMove::gmPageDown); break;
    case TScrollCode::scEndScroll: break;
    }
}

void TDBGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Read before the base class handles the release, which may end the sizing state; a finished
    // border drag must not count as a title click.
    const TGridState state = GridState();
    TCustomGrid::MouseUp(Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft || state == TGridState::gsColSizing || state == TGridState::gsRowSizing ||
        !FOptions.Contains(TDBGridOption::dgTitles))
        return;
    const TGridCoord cell = MouseCoord(X, Y);
    // Only row 0 right of the indicator counts. With an offset of 1, grid column 3 is data column
    // 2; the placeholder column of an empty grid gives null and no click.
    if (cell.Y == 0 && cell.X >= IndicatorOffset())
        if (TColumn* column = ColumnAt(cell.X - IndicatorOffset()))
            TitleClick(column);
}

void TDBGrid::TitleClick(TColumn* Column)
{
    if (OnTitleClick)
        OnTitleClick(Column);
}
