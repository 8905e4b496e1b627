#pragma once
// TCustomGrid: an own-drawn grid of cells. Columns and rows have a default size and sizes
// of their own; fixed columns and rows stay at the top left while the others scroll; grid
// lines, a current cell, a vertical scroll bar when the rows exceed the height and a
// horizontal one when the columns exceed the width, sizing of columns and rows by dragging
// their borders in the fixed area, keyboard, wheel and mouse navigation (a drag above or
// below the rows keeps moving the current row). Descendants draw the cells (DrawCell) and
// may take over how the current row moves and what the vertical scroll bar scrolls (the
// data grid moves its data set instead).
//
// Layout: a two-pixel sunken border; inside it the cells from the top left, each followed
// by its grid line (to the right and below); the vertical scroll bar along the right inside
// edge, the horizontal one along the bottom, and between their ends, when both show, a
// blank corner. Coordinates are the control's client coordinates throughout.

#include "platform/forms/Controls.h"

#include <vector>

class TTimer;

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

// A scroll bar's range: positions Min..Max, Page positions per page.
struct TGridScrollInfo {
    int Min = 0;
    int Max = 0;
    int Page = 1;
    int Position = 0;
};

enum class TScrollBarKind { sbHorizontal, sbVertical };
// Line and page "up" are towards the start: up, or to the left.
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
    // Scrolling rows (columns) wholly visible from TopRow (LeftCol).
    int VisibleRowCount() const;
    int VisibleColCount() const;

    // A shown cell's rectangle (without its grid lines); empty when it is not shown.
    TRect CellRect(int ACol, int ARow) const;
    // The cell under a point, a cell's grid lines counted with it; -1, -1 over no cell.
    virtual TGridCoord MouseCoord(int X, int Y) const;
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const;

    // The inside of the border, and the part of it that holds cells (less the scroll bars).
    TRect GridArea() const;
    TRect CellArea() const;
    // The scroll bars' rectangles, and the corner between them; empty while hidden.
    TRect VertScrollBarRect() const;
    TRect HorzScrollBarRect() const;
    TRect ScrollBarCorner() const;
    // The horizontal scroll bar's range: the first scrolling column shown.
    TGridScrollInfo HorzScrollInfo() const;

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
    // Whether rows with this height to show in need the vertical scroll bar; the default:
    // when they do not all fit.
    virtual bool VertScrollNeeded(int Height) const;
    // The vertical scroll bar's range and the reaction to it; the default scrolls TopRow.
    virtual TGridScrollInfo VertScrollInfo() const;
    virtual void VertScroll(TScrollCode Code, int Position);

    // Sets the current cell (clamped to the scrolling cells), scrolls its row into view,
    // and its column unless the whole row is selected, and repaints; no descendant hook
    // runs.
    void SetCurrentCell(int ACol, int ARow);
    // Sets the current row, as the current cell's row follows a data set: the row scrolls
    // into view, the columns shown stay.
    void SetCurrentRow(int ARow);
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
    // One notch moves the current row by the desktop's wheel lines, as the arrow keys do.
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    // The scroll bars take presses before the grid's mouse handling sees them; a double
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
    // The columns or the rows as the layout walks them: their sizes, how many are fixed,
    // the first scrolling one shown, and the grid line after a fixed one and the others.
    struct TAxis {
        const std::vector<int>& Sizes;
        int Fixed;
        int First;
        int FixedLine;
        int Line;
        int Count() const { return static_cast<int>(Sizes.size()); }
        int Size(int i) const { return Sizes[static_cast<size_t>(i)]; }
        int LineAfter(int i) const { return i < Fixed ? FixedLine : Line; }
        // The fixed items, then the scrolling ones from First, that start before end.
        std::vector<TAxisItem> Shown(int start, int end) const;
        // The scrolling items from First that show whole before end.
        int WhollyShown(int start, int end) const;
        // The last First from which the items to the end still fit in the room.
        int MaxFirstIn(int room) const;
    };
    struct TScrollBars {
        bool Vert = false;
        bool Horz = false;
    };
    struct TBarRects {
        TRect Vert, Horz, Corner;
    };
    // The columns (sbHorizontal) or the rows (sbVertical).
    TAxis Axis(TScrollBarKind Kind) const;
    std::vector<TAxisItem> ShownCols() const;
    std::vector<TAxisItem> ShownRows() const;
    // Each bar takes room from the other's direction, so both are decided together.
    TScrollBars ShownScrollBars() const;
    TBarRects BarRects() const;
    int MaxTopRow() const;
    int MaxLeftCol() const;
    void ClampScroll();
    void ScrollInView(TScrollBarKind Kind, int Index);
    void HorzScroll(TScrollCode Code, int Position);
    TSizingHit SizingAt(int X, int Y) const;
    void ShowSizingCursor(TCursor cursor);
    void PaintLines(const std::vector<TAxisItem>& cols, const std::vector<TAxisItem>& rows);
    TRect ScrollBarRect(TScrollBarKind Kind) const;
    TGridScrollInfo ScrollInfo(TScrollBarKind Kind) const;
    void Scroll(TScrollBarKind Kind, TScrollCode Code, int Position);
    bool ScrollBarPress(TPoint p);
    void ScrollBarTrack(TPoint p);
    void ScrollBarRelease();
    // A selecting drag above (-1) or below (1) the scrolling rows shown, or over them (0).
    int DragScrollDirection(int Y) const;
    void DragScroll(int Direction);
    void StopDragScroll();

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

    bool FBarPressed = false;  // from a press on a bar or their corner to its release
    TScrollBarKind FScrollBar = TScrollBarKind::sbVertical;  // the bar pressed
    TScrollBarPart FScrollPart = TScrollBarPart::sbNone;
    int FThumbOffset = 0;  // pointer less thumb start at the press

    int FWheelRest = 0;  // wheel turn short of a notch
    int FDragScroll = 0;  // DragScrollDirection while the drag lies outside the rows
    TTimer* FDragTimer = nullptr;
};
