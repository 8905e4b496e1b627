// TDBGrid and its data set: the data link's events and the window of rows shown around
// the data set's current row.
#include "platform/grids/DBGrids.h"

#include "platform/grids/GridDataLink.h"

#include <algorithm>

// Detach clears FGrid, so each handler tests it first and an event that comes later does nothing.
void TGridDataLink::ActiveChanged()
{
    if (FGrid)
        FGrid->LinkActive();
}

void TGridDataLink::DataSetChanged()
{
    if (FGrid)
        FGrid->LinkDataChanged();
}

void TGridDataLink::DataSetScrolled(int /*distance*/)
{
    if (FGrid)
        FGrid->LinkScrolled();
}

void TGridDataLink::RecordChanged(TField* /*field*/)
{
    if (FGrid)
        FGrid->Invalidate();
}

void TGridDataLink::LayoutChanged()
{
    // LinkActive makes the loading and destroying check itself, after it has dropped the field
    // pointers, so ActiveChanged goes without it.
    if (FGrid && !FGrid->IsLoading() && !FGrid->IsDestroying())
        FGrid->LayoutChanged();
}

// ---------------------------------------------------------------------------
void TDBGrid::LinkActive()
{
    // The fields of a closed data set are gone: no column may keep one.
    for (TDBGridColumns* list : {FColumns.get(), FFieldColumns.get()})
        for (int i = 0; i < list->Count(); ++i)
            list->Items(i)->FField = nullptr;
    // A top of 0 makes UpdateRecordWindow start a new window at the current row.
    FTopRecNo = 0;
    FCurRecNo = 0;
    RefreshRecordCount();
    if (IsLoading() || IsDestroying())
        return;
    LayoutChanged();
}

void TDBGrid::LinkDataChanged()
{
    // The count comes first because UpdateRecordWindow sizes the window from it.
    RefreshRecordCount();
    UpdateRecordWindow();
    Invalidate();
}

void TDBGrid::LinkScrolled()
{
    // A scroll does not recount; UpdateRecordWindow raises FRecordCount if the current row lies
    // beyond it.
    UpdateRecordWindow();
    Invalidate();
}

void TDBGrid::RefreshRecordCount()
{
    TDataSet* ds = ActiveDataSet();
    FRecordCount = ds ? ds->RecordCount() : 0;
}

int TDBGrid::DataRowCapacity(int Height) const
{
    int y = 0;
    for (int r = 0; r < FixedRows(); ++r)
        y += RowHeights(r) + HorzLineWidth(r);
    int n = 0;
    for (int r = FixedRows();; ++r) {
        const int h = RowHeights(r);
        // A row counts even if only its line is cut off. With 21 pixels of fixed rows and rows of
        // 17+1, a height of 100 gives 4. The test of n ends the loop when rows have no height.
        if (y + h > Height || n > Height)
            break;
        y += h + HorzLineWidth(r);
        ++n;
    }
    return std::max(n, 1);
}

void TDBGrid::UpdateRecordWindow()
{
    if (IsLoading() || IsDestroying())
        return;
    TDataSet* ds = ActiveDataSet();
    const int fixed = FixedRows();
    if (!ds || FRecordCount == 0) {
        FTopRecNo = 0;
        FCurRecNo = 0;
        // One blank data row stays under the fixed rows as the grid's current row.
        SetRowCount(fixed + 1);
        SetCurrentRow(fixed);
        return;
    }
    FCurRecNo = std::max(ds->RecNo(), 1);
    FRecordCount = std::max(FRecordCount, FCurRecNo);
    const int rows = std::clamp(FRecordCount, 1, DataRowCapacity(CellArea().Height()));
    SetRowCount(fixed + rows);
    // The window moves only as far as needed: with 5 rows from 3 and current row 9, the top
    // becomes 5.
    if (FTopRecNo < 1 || FCurRecNo < FTopRecNo)
        FTopRecNo = FCurRecNo;
    else if (FCurRecNo >= FTopRecNo + rows)
        FTopRecNo = FCurRecNo - rows + 1;
    FTopRecNo = std::clamp(FTopRecNo, 1, std::max(1, FRecordCount - rows + 1));
    SetCurrentRow(fixed + FCurRecNo - FTopRecNo);
}
