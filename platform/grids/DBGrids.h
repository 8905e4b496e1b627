#pragma once
// TDBGrid: the data-aware grid. It shows the rows of a data source's data set around the
// data set's current row, one column per TColumn (or, while none is defined, one per field),
// under a title row and beside an indicator column that marks the current row. Moving in
// the grid by key, click or scroll bar moves the data set's current row, and every move of
// the data set moves the grid: the row selected in the grid is the data set's current row.
//
// Only the rows shown are read, through the data set's row access; the grid never reads a
// whole data set. The grid shows data; it does not edit it.

#include "platform/db/DataSource.h"
#include "platform/grids/Grids.h"

#include <functional>
#include <memory>

class TDBGrid;
class TColumn;
class TGridDataLink;

enum class TDBGridOption {
    dgEditing,              // stored; the grid does not edit
    dgTitles,               // a title row over the columns
    dgIndicator,            // an indicator column that marks the current row
    dgColumnResize,         // columns can be sized by dragging a title border
    dgColLines,             // lines between columns
    dgRowLines,             // lines between rows
    dgTabs,                 // Tab moves between columns
    dgRowSelect,            // the whole current row is selected
    dgAlwaysShowSelection,  // the selection shows while the grid has no focus
    dgConfirmDelete,        // stored; the grid deletes nothing
    dgCancelOnExit,         // stored; the grid inserts nothing
};
using TDBGridOptions = TSet<TDBGridOption>;

using TDBGridClickEvent = std::function<void(TColumn* Column)>;
using TDrawColumnCellEvent =
    std::function<void(TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State)>;

// ---------------------------------------------------------------------------
// A column's title: its caption, font (the grid's TitleFont until set), colour, alignment.
class TColumnTitle : public TPersistent {
public:
    explicit TColumnTitle(TColumn* column);
    ~TColumnTitle() override;

    // The field's display label (or the column's field name) unless set.
    QString Caption() const;
    void SetCaption(const QString& Value);
    TFont* Font() const { return FFont.get(); }
    bool FontAssigned() const { return FFontAssigned; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);

private:
    friend class TDBGrid;
    friend class TColumn;
    void AdoptFont(const TFont& font);

    TColumn* FColumn;
    QString FCaption;
    std::unique_ptr<TFont> FFont;
    bool FFontAssigned = false;
    bool FAdopting = false;
    TColor FColor = clBtnFace;
    TAlignment FAlignment = TAlignment::taLeftJustify;
};

// One column of the grid: the field it shows (by name), its width, font (the grid's font
// until set), colour (the grid's until set), alignment (the field's until set) and title.
class TColumn : public TCollectionItem {
public:
    explicit TColumn(TCollection* collection);
    ~TColumn() override;

    TDBGrid* Grid() const;
    const QString& FieldName() const { return FFieldName; }
    void SetFieldName(const QString& Value);
    // The field of that name while the grid's data set is open; nullptr otherwise.
    TField* Field() const { return FField; }

    // The set width; else a width that fits the field's display width and the title.
    int Width() const;
    void SetWidth(int Value);
    TFont* Font() const { return FFont.get(); }
    bool FontAssigned() const { return FFontAssigned; }
    TColor Color() const;
    void SetColor(TColor Value);
    // Numbers right, everything else left, unless set.
    TAlignment Alignment() const;
    void SetAlignment(TAlignment Value);
    TColumnTitle* Title() const { return FTitle.get(); }

private:
    friend class TDBGrid;
    friend class TColumnTitle;
    void Changed(bool layout);
    void AdoptFont(const TFont& font);

    QString FFieldName;
    TField* FField = nullptr;
    int FWidth = -1;
    int FDefaultWidth = 64;
    std::unique_ptr<TFont> FFont;
    bool FFontAssigned = false;
    bool FAdopting = false;
    TColor FColor = clWindow;
    bool FColorAssigned = false;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FAlignmentAssigned = false;
    std::unique_ptr<TColumnTitle> FTitle;
};

class TDBGridColumns : public TCollection {
public:
    explicit TDBGridColumns(TDBGrid* grid);
    TDBGrid* Grid() const { return FGrid; }
    TColumn* Items(int index) const { return static_cast<TColumn*>(TCollection::Items(index)); }
    TColumn* Add() { return static_cast<TColumn*>(TCollection::Add()); }

private:
    TDBGrid* FGrid;
};

// ---------------------------------------------------------------------------
class TDBGrid : public TCustomGrid {
public:
    explicit TDBGrid(TComponent* AOwner);
    ~TDBGrid() override;

    static constexpr int IndicatorWidth = 11;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* Value);
    TDBGridOptions Options() const { return FOptions; }
    // Derives the grid options (GridOptions) afresh from the data grid's options; a
    // descendant that adds grid options of its own re-applies them after this.
    virtual void SetOptions(TDBGridOptions Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value);
    // The titles' font; it takes the parent's font with the grid's own while ParentFont.
    TFont* TitleFont() const { return FTitleFont.get(); }

    // The columns a description or the program defines; while there are none, the grid
    // shows one column per field of the open data set.
    TDBGridColumns* Columns() const { return FColumns.get(); }
    // The columns shown, by data column (0 is the first column right of the indicator).
    int ColumnCount() const;
    TColumn* ColumnAt(int DataCol) const;

    // 1 with the indicator column (titles: the title row), else 0.
    int IndicatorOffset() const { return FOptions.Contains(TDBGridOption::dgIndicator) ? 1 : 0; }
    int TitleOffset() const { return FOptions.Contains(TDBGridOption::dgTitles) ? 1 : 0; }
    // The place (RecNo) of the data set's row in the first data row; 0 without rows.
    int TopRecNo() const { return FTopRecNo; }

    // Draws a data cell's text with the canvas as prepared (font, brush).
    void DefaultDrawColumnCell(const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State);

    void FocusCell(int ACol, int ARow) override;
    void Loaded() override;

    TDBGridClickEvent OnTitleClick;
    TDrawColumnCellEvent OnDrawColumnCell;

protected:
    // Whether a data cell is painted in the highlight colours: a selected cell while the
    // grid has the focus (or dgAlwaysShowSelection). DataCol and DataRow count from the
    // first data column and the first data row shown.
    virtual bool HighlightCell(int DataCol, int DataRow, const QString& Value, TGridDrawState AState);
    // Runs for every data cell that shows a row, after the canvas was prepared and, with
    // DefaultDrawing, the text drawn; the fields read the cell's row. Fires OnDrawColumnCell.
    virtual void DrawColumnCell(const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State);
    // Lays the grid out afresh: columns and fields, widths, the default row height from
    // the font and the title row's height from the title fonts. Runs at the end of
    // loading, when the data set opens, closes or changes its fields, when Options change
    // the layout, when TitleFont changes while titles show and when the grid takes its
    // parent's font; other changes (the grid's own font, columns, widths) lay the grid out
    // without it.
    virtual void LayoutChanged();
    // A left release over a data column's title. Fires OnTitleClick.
    virtual void TitleClick(TColumn* Column);

    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    void RowHeightsChanged() override;
    void ColWidthsChanged() override;
    void MoveCurrentRow(TGridMove Move) override;
    bool VertScrollNeeded(int Height) const override;
    TGridScrollInfo VertScrollInfo() const override;
    void VertScroll(TScrollCode Code, int Position) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void BoundsChanged(const TRect& old) override;
    void CMFontChanged(TMessage& Message) override;
    void CMParentFontChanged(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TGridDataLink;
    friend class TColumn;
    friend class TColumnTitle;

    // From the data link.
    void LinkActive();
    void LinkDataChanged();
    void LinkScrolled();

    TDataSet* ActiveDataSet() const;
    void InternalLayout();
    void BindColumns();
    int DefaultColumnWidth(const TColumn& column);
    void ColumnChanged(bool layout);
    void ColumnsChanged();
    void TitleFontChanged();
    void RefreshRecordCount();
    // How many data rows fit under the fixed rows in this height (at least one).
    int DataRowCapacity(int Height) const;
    // Fits the data rows to the data set around its current row.
    void UpdateRecordWindow();
    void DrawIndicator(const TRect& ARect, int ARow);
    void DrawTitle(const TRect& ARect, TColumn* Column);
    void DrawDataCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState);

    std::unique_ptr<TGridDataLink> FDataLink;
    std::unique_ptr<TDBGridColumns> FColumns;
    std::unique_ptr<TDBGridColumns> FFieldColumns;  // one per field while Columns is empty
    std::unique_ptr<TFont> FTitleFont;
    bool FAdoptingTitleFont = false;
    bool FTakingParentFont = false;
    TDBGridOptions FOptions;
    bool FReadOnly = false;
    bool FDefaultDrawing = true;
    int FLayoutLock = 0;
    int FRecordCount = 0;  // rows of the data set, counted on open and on every jump
    int FTopRecNo = 0;
    int FCurRecNo = 0;
};
