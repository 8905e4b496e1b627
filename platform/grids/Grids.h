#pragma once
// TCustomGrid: an own-drawn grid of cells. Columns and rows have a default size and sizes
// of their own; fixed columns and rows stay at the top left while the others scroll; grid
// lines, a current cell, a vertical scroll bar when the rows exceed the height, sizing of
// columns and rows by dragging their borders in the fixed area, keyboard and mouse
// navigation. Descendants draw the cells (DrawCell) and may take over how the current row
// moves and what the scroll bar scrolls (the data grid moves its data set instead).
//
// Layout: a two-pixel sunken border; inside it the cells from the top left, each followed
// by its grid line (to the right and below); the scroll bar along the right inside edge.
// Coordinates are the control's client coordinates throughout.

#include "platform/forms/Controls.h"

#include <vector>

enum class TGridOption {
    goFixedVertLine,  // lines between fixed columns
    goFixedHorzLine,  // lines between fixed rows
    goVertLine,       // lines between the other columns
    goHorzLine,       // lines between the other rows
    goRowSizing,      // the lower border of a row can be dragged in the fixed columns
    goColSizing,      // the right border of a column can be dragged in the fixed rows
    goTabs,           // Tab moves between columns
    goRowSelect,      // the whole current row is selected
};
using TGridOptions = TSet<TGridOption>;

enum class TGridDrawStateItem { gdSelected, gdFocused, gdFixed };
using TGridDrawState = TSet<TGridDrawStateItem>;

enum class TGridState { gsNormal, gsSelecting, gsRowSizing, gsColSizing };

// A cell by column (X) and row (Y); -1, -1 for no cell.
struct TGridCoord {
    int X = -1;
    int Y = -1;
    constexpr bool operator==(const TGridCoord&) const = default;
};

// How the keyboard moves the current row.
enum class TGridMove { gmLineUp, gmLineDown, gmPageUp, gmPageDown, gmFirst, gmLast };

// What the scroll bar asks for; scTrack carries the thumb's position.
enum class TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scTrack, scEndScroll };

// The vertical scroll bar's range: positions Min..Max, Page positions per page.
struct TGridScrollInfo {
    bool Visible = false;
    int Min = 0;
    int Max = 0;
    int Page = 1;
    int Position = 0;
};

enum class TScrollBarPart { sbNone, sbLineUp, sbLineDown, sbPageUp, sbPageDown, sbThumb };

class TCustomGrid : public TCustomControl {
public:
    explicit TCustomGrid(TComponent* AOwner);
    ~TCustomGrid() override;

    static constexpr int BorderWidth = 2;

    int ColCount() const { return static_cast<int>(FColWidths.size()); }
    void SetColCount(int Value);
    int RowCount() const { return static_cast<int>(FRowHeights.size()); }
    void SetRowCount(int Value);
    // At most ColCount - 1 (RowCount - 1): one column (row) always scrolls.
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int Value);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int Value);

    int DefaultColWidth() const { return FDefaultColWidth; }
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    // Gives every row that height (dropping the rows' own heights), reports a row-height
    // change through RowHeightsChanged and repaints.
    void SetDefaultRowHeight(int Value);
    // A column's width and a row's height; the default beyond the grid.
    int ColWidths(int ACol) const;
    void SetColWidths(int ACol, int Value);   // reports through ColWidthsChanged when it differs
    int RowHeights(int ARow) const;
    void SetRowHeights(int ARow, int Value);  // reports through RowHeightsChanged when it differs

    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int Value);
    TGridOptions GridOptions() const { return FGridOptions; }
    void SetGridOptions(TGridOptions Value);
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor Value);

    // The current cell.
    int Col() const { return FCol; }
    int Row() const { return FRow; }
    // Makes the cell current and scrolls it into view (a data grid moves its data set).
    virtual void FocusCell(int ACol, int ARow);

    // The first scrolling row and column shown.
    int TopRow() const { return FTopRow; }
    void SetTopRow(int Value);
    int LeftCol() const { return FLeftCol; }
    void SetLeftCol(int Value);
    // Scrolling rows wholly visible from TopRow.
    int VisibleRowCount() const;

    // A shown cell's rectangle (without its grid lines); empty when it is not shown.
    TRect CellRect(int ACol, int ARow) const;
    // The cell under a point, a cell's grid lines counted with it; -1, -1 over no cell.
    virtual TGridCoord MouseCoord(int X, int Y) const;
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const;

    // The inside of the border, and the part of it that holds cells (less the scroll bar).
    TRect GridArea() const;
    TRect CellArea() const;
    // The vertical scroll bar's rectangle; empty while it is hidden.
    TRect VertScrollBarRect() const;

    TGridState GridState() const { return FGridState; }

protected:
    // Paints one cell. The default paints fixed cells as raised faces and the others in
    // the grid's colour (the highlight colour when selected in a focused grid).
    virtual void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
    // A row's height or the default row height changed (also at the end of a drag of a
    // row border). The default keeps TopRow in range and repaints.
    virtual void RowHeightsChanged();
    // A column's width changed (also at the end of a drag of a column border).
    virtual void ColWidthsChanged();
    // Builds the grid's window state afresh: drags, scroll tracking and the pointer end,
    // and the whole grid repaints.
    virtual void RecreateWnd();
    // Keyboard movement of the current row; the default moves Row within the grid.
    virtual void MoveCurrentRow(TGridMove Move);
    // The scroll bar's range and the reaction to it; the default scrolls TopRow.
    virtual TGridScrollInfo VertScrollInfo() const;
    virtual void VertScroll(TScrollCode Code, int Position);

    // Sets the current cell (clamped to the scrolling cells), scrolls it into view and
    // repaints; no descendant hook runs.
    void SetCurrentCell(int ACol, int ARow);
    // A raised face in the colour, as fixed cells are drawn.
    void DrawFixedCellFace(const TRect& ARect, TColor AColor);
    int VertLineWidth(int ACol) const;
    int HorzLineWidth(int ARow) const;

    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;
    void BoundsChanged(const TRect& old) override;
    // The scroll bar takes presses before the grid's mouse handling sees them; a double
    // click reaches MouseDown as a press with ssDouble, and MouseDown fires OnDblClick.
    void WMLButtonDown(TMessage& Message) override;
    void WMLButtonDblClk(TMessage& Message) override;
    void WMLButtonUp(TMessage& Message) override;
    void WMMouseMove(TMessage& Message) override;

private:
    // A shown column or row: its index, where its cell starts, its size and line width.
    struct TAxisItem {
        int Index;
        int Start;
        int Size;
        int Line;
    };
    struct TSizingHit {
        TGridState State = TGridState::gsNormal;
        int Index = -1;
        int Border = 0;  // where the cell's grid line starts
    };
    std::vector<TAxisItem> ShownCols() const;
    std::vector<TAxisItem> ShownRows() const;
    int MaxTopRow() const;
    int MaxLeftCol() const;
    void ClampScroll();
    void ScrollInView(int ACol, int ARow);
    TSizingHit SizingAt(int X, int Y) const;
    void ShowSizingCursor(TCursor cursor);
    void PaintLines(const std::vector<TAxisItem>& cols, const std::vector<TAxisItem>& rows);
    void ScrollBarPress(TPoint p);
    void ScrollBarTrack(TPoint p);
    void ScrollBarRelease();

    std::vector<int> FColWidths;
    std::vector<int> FRowHeights;
    int FFixedCols = 1;
    int FFixedRows = 1;
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 24;
    int FGridLineWidth = 1;
    TGridOptions FGridOptions{TGridOption::goFixedVertLine, TGridOption::goFixedHorzLine, TGridOption::goVertLine,
                              TGridOption::goHorzLine};
    TColor FFixedColor = clBtnFace;
    int FCol = 1;
    int FRow = 1;
    int FTopRow = 1;
    int FLeftCol = 1;

    TGridState FGridState = TGridState::gsNormal;
    int FSizingIndex = -1;
    int FSizingStart = 0;   // where the sized cell starts
    int FSizingPos = 0;     // where its grid line would start now
    int FSizingOffset = 0;  // pointer less border at the press
    bool FSizingCursor = false;
    TCursor FSavedCursor = crDefault;

    TScrollBarPart FScrollPart = TScrollBarPart::sbNone;
    int FThumbOffset = 0;  // pointer less thumb top at the press
};
