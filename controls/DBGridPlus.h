#pragma once
// TDBGridPlus: the data grid with column-click events on its title row, one remembered
// default row height (with uniform row sizing by the user), a hook that may overrule the
// highlight of a cell, memo fields drawn as wrapped text and graphic fields as pictures,
// and the data column of the current cell.

#include "platform/base/Units.h"
#include "platform/grids/DBGrids.h"

#include <functional>

// The modifier keys of a title press that leave the press to the grid's own handling.
enum class TdbeNativeClickItem { ncssShift, ncssCtrl, ncssAlt };
using TdbeNativeClick = TSet<TdbeNativeClickItem>;

enum class TgedmMemo { gedmNo, gedmYes };
enum class TgedmGraphic { gedgNo, gedgStretch, gedgAdjust };

using TColumnClickEvent =
    std::function<void(TObject* Sender, int Index, TMouseButton Button, TShiftState ShiftState, int X, int Y)>;
using TColumnClickSimpleEvent = std::function<void(TObject* Sender, int Index, TShiftState ShiftState, int X, int Y)>;
using TChangeDrawingEvent =
    std::function<void(TObject* Sender, int DataCol, int DataRow, TGridDrawState AState, bool& Highlighted)>;

class TDBGridPlus : public TDBGrid {
public:
    explicit TDBGridPlus(TComponent* AOwner);

    // A title press whose modifier keys are exactly these is the grid's own; any other
    // title press starts a column click.
    TdbeNativeClick NativeClick() const { return FNativeClick; }
    void SetNativeClick(TdbeNativeClick Value) { FNativeClick = Value; }
    TgedmMemo DrawMemo() const { return FDrawMemo; }
    void SetDrawMemo(TgedmMemo Value) { FDrawMemo = Value; }
    TgedmGraphic DrawGraphic() const { return FDrawGraphic; }
    void SetDrawGraphic(TgedmGraphic Value) { FDrawGraphic = Value; }

    // The grid's current default row height.
    int GetDefaultRowHeight() const { return DefaultRowHeight(); }
    // Gives every row that height (0: the current default row height) and remembers it;
    // with titles the title row takes the height of "Wg" in TitleFont plus 4.
    void SetDefaultRowHeight(int Value);

    // With it the user can drag a data row's lower border; the new height goes to every
    // data row. Kept across changes of Options.
    bool RowSizingAllowed() const { return FRowSizingAllowed; }
    void SetRowSizingAllowed(bool Value);

    // The data column of the current cell.
    int GetCurrentColumn() const;
    int CurrentColumn() const { return GetCurrentColumn(); }

    void SetOptions(TDBGridOptions Value) override;

    TChangeDrawingEvent OnChangeDrawing;
    TColumnClickEvent OnColumnClick;
    TColumnClickSimpleEvent OnColumnLeftClick;
    TColumnClickSimpleEvent OnColumnRightClick;
    TColumnClickSimpleEvent OnColumnMiddleClick;

protected:
    bool HighlightCell(int DataCol, int DataRow, const QString& Value, TGridDrawState AState) override;
    void LayoutChanged() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DrawColumnCell(const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State) override;
    void RowHeightsChanged() override;

    // Fire the column-click events with the pending click's column and shift state.
    virtual void DoColumnClick(TObject* Sender, int Index, TMouseButton Button, TShiftState ShiftState, int X,
                               int Y);
    virtual void DoColumnLeftClick(TObject* Sender, int Index, TShiftState ShiftState, int X, int Y);
    virtual void DoColumnRightClick(TObject* Sender, int Index, TShiftState ShiftState, int X, int Y);
    virtual void DoColumnMiddleClick(TObject* Sender, int Index, TShiftState ShiftState, int X, int Y);
    // The grid cell under the point, fixed columns and rows counted; -1, -1 over no cell.
    virtual void CellAtPoint(int X, int Y, int& ACol, int& ARow);

private:
    void DrawMemoCell(const TRect& Rect, const TField& Field);
    void DrawGraphicCell(const TRect& Rect, const TField& Field);

    int FClickColumn = 0;  // grid column of the pending click's press; its data column once it fires
    bool FColumnClicking = false;
    TMouseButton FClickButton = TMouseButton::mbLeft;
    TShiftState FClickShift;
    TdbeNativeClick FNativeClick;
    TgedmMemo FDrawMemo = TgedmMemo::gedmYes;
    TgedmGraphic FDrawGraphic = TgedmGraphic::gedgAdjust;
    int FSavedRowHeight = 0;
    bool FRowSizingAllowed = false;
};

// Registers TDBGridPlus with its published properties.
TUnitEntry DBGridPlusUnit();
