// TDBGrid: construction, options, fonts and the layout of columns and rows.
#include "platform/grids/DBGrids.h"

#include "platform/grids/GridDataLink.h"

#include <algorithm>

namespace {
// Turns the columns, fonts and options of a data grid into the row and column geometry of its base
// grid. Changes to these reach InternalLayout, which binds columns to the fields of the active
// data set, sets counts, widths and heights, and then updates the record window. FLayoutLock is
// shared by the handlers: while it is above zero, column changes and nested layouts return at
// once, so a batch of changes ends in one layout. While the grid is loading no layout runs, and
// Loaded makes up for it.
const TDBGridOptions DefaultOptions{TDBGridOption::dgEditing,       TDBGridOption::dgTitles,
                                    TDBGridOption::dgIndicator,     TDBGridOption::dgColumnResize,
                                    TDBGridOption::dgColLines,      TDBGridOption::dgRowLines,
                                    TDBGridOption::dgTabs,          TDBGridOption::dgConfirmDelete,
                                    TDBGridOption::dgCancelOnExit};

// The options that change the grid's geometry.
const TDBGridOptions LayoutOptions{TDBGridOption::dgTitles, TDBGridOption::dgIndicator, TDBGridOption::dgColLines,
                                   TDBGridOption::dgRowLines};

// Measured by InternalLayout in the grid font and in each title font to get the row heights.
const QString MeasureText = QStringLiteral("Wg");

// Translates only the options that have a counterpart in the base grid. Titles and the indicator
// are missing here because InternalLayout makes them as a fixed row and a fixed column.
TGridOptions GridOptionsOf(TDBGridOptions o)
{
    TGridOptions g;
    if (o.Contains(TDBGridOption::dgColLines))
        g = g + TGridOption::goFixedVertLine + TGridOption::goVertLine;
    if (o.Contains(TDBGridOption::dgRowLines))
        g = g + TGridOption::goFixedHorzLine + TGridOption::goHorzLine;
    if (o.Contains(TDBGridOption::dgColumnResize))
        g.Include(TGridOption::goColSizing);
    if (o.Contains(TDBGridOption::dgTabs))
        g.Include(TGridOption::goTabs);
    if (o.Contains(TDBGridOption::dgRowSelect))
        g.Include(TGridOption::goRowSelect);
    return g;
}
}  // namespace

TDBGrid::TDBGrid(TComponent* AOwner)
    : TCustomGrid(AOwner),
      FDataLink(std::make_unique<TGridDataLink>(this)),
      FColumns(std::make_unique<TDBGridColumns>(this)),
      FFieldColumns(std::make_unique<TDBGridColumns>(this)),
      FTitleFont(std::make_unique<TFont>()),
      FOptions(DefaultOptions)
{
    // Copied before the handler is attached, so that this first assignment does not start a
    // layout.
    FTitleFont->Assign(*Font());
    FTitleFont->OnChange = [this](TObject*) { TitleFontChanged(); };
    FColumns->OnChange = [this](TObject*) { ColumnsChanged(); };
    SetGridOptions(GridOptionsOf(FOptions));
    InternalLayout();
}

TDBGrid::~TDBGrid()
{
    // The link goes first, while the rest of the grid is still whole. The handlers capture this,
    // so they are cleared before the members that hold them are destroyed.
    FDataLink->Detach();
    FDataLink.reset();
    FTitleFont->OnChange = nullptr;
    FColumns->OnChange = nullptr;
}

TDataSource* TDBGrid::DataSource() const
{
    return FDataLink->DataSource();
}

void TDBGrid::SetDataSource(TDataSource* Value)
{
    TDataSource* old = FDataLink->DataSource();
    if (Value == old)
        return;
    if (old)
        RemoveFreeNotification(old);
    // Asks to be told when the source is destroyed; Notification then drops it from the link,
    // which would otherwise keep a dangling pointer.
    if (Value)
        FreeNotification(Value);
    FDataLink->SetDataSource(Value);
}

void TDBGrid::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomGrid::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && FDataLink &&
        AComponent == static_cast<TComponent*>(FDataLink->DataSource()))
        FDataLink->SetDataSource(nullptr);
}

TDataSet* TDBGrid::ActiveDataSet() const
{
    return FDataLink && FDataLink->Active() ? FDataLink->DataSet() : nullptr;
}

void TDBGrid::SetOptions(TDBGridOptions Value)
{
    if (Value == FOptions)
        return;
    // Compares only the options that affect geometry: switching dgTabs alone repaints, while
    // switching dgTitles lays the grid out again.
    const bool layout = (Value * LayoutOptions) != (FOptions * LayoutOptions);
    FOptions = Value;
    SetGridOptions(GridOptionsOf(Value));
    if (layout && !IsLoading())
        LayoutChanged();
    else
        Invalidate();
}

void TDBGrid::SetDefaultDrawing(bool Value)
{
    if (Value == FDefaultDrawing)
        return;
    FDefaultDrawing = Value;
    Invalidate();
}

void TDBGrid::Loaded()
{
    TCustomGrid::Loaded();
    LayoutChanged();
}

// --- fonts -------------------------------------------------------------------
void TDBGrid::CMFontChanged(TMessage& m)
{
    // Each font adopted below reports a change through its column. The lock swallows these
    // reports, and the single layout at the end covers them all.
    ++FLayoutLock;
    for (TDBGridColumns* list : {FColumns.get(), FFieldColumns.get()})
        for (int i = 0; i < list->Count(); ++i)
            list->Items(i)->AdoptFont(*Font());
    --FLayoutLock;
    TCustomGrid::CMFontChanged(m);
    if (!FTakingParentFont)
        InternalLayout();
}

void TDBGrid::CMParentFontChanged(TMessage& m)
{
    if (!ParentFont() || !Parent()) {
        TCustomGrid::CMParentFontChanged(m);
        return;
    }
    // The titles take the parent's font as well.
    FTakingParentFont = true;
    // Keeps TitleFontChanged from laying out by itself, as FTakingParentFont does for
    // CMFontChanged. Both flags must fall again on an exception too, or later font changes would
    // no longer cause a layout.
    FAdoptingTitleFont = true;
    try {
        TCustomGrid::CMParentFontChanged(m);
        FTitleFont->Assign(*Font());
    } catch (...) {
        FTakingParentFont = false;
        FAdoptingTitleFont = false;
        throw;
    }
    FTakingParentFont = false;
    FAdoptingTitleFont = false;
    if (!IsLoading())
        LayoutChanged();
}

void TDBGrid::TitleFontChanged()
{
    ++FLayoutLock;
    for (TDBGridColumns* list : {FColumns.get(), FFieldColumns.get()})
        for (int i = 0; i < list->Count(); ++i)
            list->Items(i)->Title()->AdoptFont(*FTitleFont);
    --FLayoutLock;
    // Taken over with the parent's font: that change lays the grid out.
    if (FAdoptingTitleFont)
        return;
    if (FOptions.Contains(TDBGridOption::dgTitles) && !IsLoading())
        LayoutChanged();
    else
        Invalidate();
}

// --- columns -----------------------------------------------------------------
int TDBGrid::ColumnCount() const
{
    return FColumns->Count() > 0 ? FColumns->Count() : FFieldColumns->Count();
}

TColumn* TDBGrid::ColumnAt(int DataCol) const
{
    // Columns in FColumns take precedence; the list made from the fields serves only while
    // FColumns is empty. ColumnCount chooses in the same way, so an index below it gives a column
    // here.
    const TDBGridColumns* list = FColumns->Count() > 0 ? FColumns.get() : FFieldColumns.get();
    if (DataCol < 0 || DataCol >= list->Count())
        return nullptr;
    return list->Items(DataCol);
}

void TDBGrid::ColumnsChanged()
{
    InternalLayout();
}

void TDBGrid::ColumnChanged(bool layout)
{
    if (FLayoutLock > 0)
        return;
    if (layout)
        InternalLayout();
    else
        Invalidate();
}

// Takes the wider of the field's display width in zeros and the title caption, each measured in
// its own font, plus 4. With 10 characters of 7 pixels and a caption of 85, the result is max(70,
// 85) + 4 = 89. The canvas is left with the title font, so callers must set their own before
// measuring.
int TDBGrid::DefaultColumnWidth(const TColumn& column)
{
    TCanvas& c = *Canvas();
    int width = DefaultColWidth();
    if (const TField* f = column.Field()) {
        c.SetFont(*column.Font());
        width = f->DisplayWidth() * c.TextWidth(QStringLiteral("0"));
        c.SetFont(*column.Title()->Font());
        width = std::max(width, c.TextWidth(column.Title()->Caption()));
        width += 4;
    }
    return width;
}

// Must run under the layout lock, as in InternalLayout, because adding columns and naming their
// fields reports changes that would start another layout.
void TDBGrid::BindColumns()
{
    TDataSet* ds = ActiveDataSet();
    if (FColumns->Count() > 0) {
        FFieldColumns->Clear();
    } else {
        // One column per field, rebuilt when the fields differ.
        bool same = ds && FFieldColumns->Count() == ds->FieldCount();
        // Names are compared position by position, so reordered fields also cause a rebuild.
        // Without an active data set same is false and the list ends up empty.
        for (int i = 0; same && i < FFieldColumns->Count(); ++i)
            same = FFieldColumns->Items(i)->FieldName().compare(ds->Fields(i)->FieldName(), Qt::CaseInsensitive) == 0;
        if (!same) {
            FFieldColumns->Clear();
            for (int i = 0; ds && i < ds->FieldCount(); ++i)
                FFieldColumns->Add()->SetFieldName(ds->Fields(i)->FieldName());
        }
    }
    for (int i = 0; i < ColumnCount(); ++i) {
        TColumn* column = ColumnAt(i);
        // The field is set before the default width, which is measured from it. Without an active
        // data set it becomes null, so no field of a closed one is kept.
        column->FField = ds && !column->FieldName().isEmpty() ? ds->FindField(column->FieldName()) : nullptr;
        column->FDefaultWidth = DefaultColumnWidth(*column);
    }
}

// --- layout ------------------------------------------------------------------
void TDBGrid::LayoutChanged()
{
    InternalLayout();
}

void TDBGrid::InternalLayout()
{
    if (IsLoading() || IsDestroying() || FLayoutLock > 0)
        return;
    // Also tells ColWidthsChanged that the widths set below are not the user's, so they are not
    // stored in the columns.
    ++FLayoutLock;
    try {
        BindColumns();
        const int indicator = IndicatorOffset();
        const int titles = TitleOffset();
        const int columns = ColumnCount();
        // At least one data column remains even when there are no columns. With an indicator
        // offset of 1 and three columns the count is 4, and data column 2 lies at grid column 3.
        SetColCount(indicator + std::max(1, columns));
        SetFixedCols(indicator);
        if (indicator)
            SetColWidths(0, IndicatorWidth);
        for (int i = 0; i < std::max(1, columns); ++i) {
            const TColumn* column = ColumnAt(i);
            SetColWidths(indicator + i, column ? column->Width() : DefaultColWidth());
        }
        // Leaves at least one row below the titles.
        SetRowCount(std::max(RowCount(), titles + 1));
        SetFixedRows(titles);

        TCanvas& c = *Canvas();
        c.SetFont(*Font());
        SetDefaultRowHeight(c.TextHeight(MeasureText) + 3);
        if (titles) {
            c.SetFont(*FTitleFont);
            int height = c.TextHeight(MeasureText);
            // A title may have a font of its own, so the tallest one decides the height of the
            // title row.
            for (int i = 0; i < columns; ++i) {
                c.SetFont(*ColumnAt(i)->Title()->Font());
                height = std::max(height, c.TextHeight(MeasureText));
            }
            SetRowHeights(0, height + 4);
        }
    } catch (...) {
        --FLayoutLock;
        throw;
    }
    --FLayoutLock;
    // Comes after the row heights are final and the lock is released.
    UpdateRecordWindow();
    Invalidate();
}

void TDBGrid::ColWidthsChanged()
{
    // A border dragged by the user: the column keeps its new width.
    if (FLayoutLock == 0) {
        const int indicator = IndicatorOffset();
        for (int i = 0; i < ColumnCount(); ++i) {
            TColumn* column = ColumnAt(i);
            // Widths are compared to find the column that was dragged. Setting its width starts a
            // layout that applies all widths again, so the search stops at the first difference.
            const int w = ColWidths(indicator + i);
            if (w != column->Width()) {
                column->SetWidth(w);
                return;  // the column's change lays the grid out
            }
        }
    }
    TCustomGrid::ColWidthsChanged();
}

void TDBGrid::RowHeightsChanged()
{
    TCustomGrid::RowHeightsChanged();
    UpdateRecordWindow();
}

void TDBGrid::BoundsChanged(const TRect& old)
{
    TCustomGrid::BoundsChanged(old);
    // A mere move of the grid leaves the record window as it is.
    if (old.Width() != Width() || old.Height() != Height())
        UpdateRecordWindow();
}
