/*
 * Adds column clicks, uniform row heights and memo and picture cells to the data grid, then
 * registers the class with its properties. A title press either goes to the inherited grid or is
 * held as a pending click; moving off the pressed cell drops it, and a release over the same
 * column fires the events. The pending click lives in the FClick fields, which the press fills and
 * the event methods read. Height changes, whether set or dragged, go through SetDefaultRowHeight,
 * which remembers the value so that a layout change can put it back.
 */
#include "controls/DBGridPlus.h"

#include "platform/streaming/TypeInfo.h"

#include <cmath>

namespace {
// One tall letter and one with a descender, to stand for the full height of a title line.
const QString MeasureText = QStringLiteral("Wg");

// Keeps only Shift, Ctrl and Alt. Other members of the shift state, such as the mouse button flags
// that a press carries, would otherwise spoil the test for equality with the NativeClick set.
TdbeNativeClick ModifiersOf(TShiftState Shift)
{
    TdbeNativeClick m;
    if (Shift.Contains(TShiftStateItem::ssShift))
        m.Include(TdbeNativeClickItem::ncssShift);
    if (Shift.Contains(TShiftStateItem::ssCtrl))
        m.Include(TdbeNativeClickItem::ncssCtrl);
    if (Shift.Contains(TShiftStateItem::ssAlt))
        m.Include(TdbeNativeClickItem::ncssAlt);
    return m;
}

// Nearest integer, halves to the even neighbour.
int RoundEven(double X)
{
    return static_cast<int>(std::nearbyint(X));
}
}  // namespace

TDBGridPlus::TDBGridPlus(TComponent* AOwner) : TDBGrid(AOwner)
{
    ControlStyleRef().Include(TControlStyleItem::csAcceptsControls).Include(TControlStyleItem::csDisplayDragImage);
}

// --- properties ----------------------------------------------------------------
void TDBGridPlus::SetRowSizingAllowed(bool Value)
{
    if (Value == FRowSizingAllowed)
        return;
    FRowSizingAllowed = Value;
    SetGridOptions(Value ? GridOptions() + TGridOption::goRowSizing : GridOptions() - TGridOption::goRowSizing);
}

void TDBGridPlus::SetOptions(TDBGridOptions Value)
{
    TDBGrid::SetOptions(Value);
    // Added after the inherited call, so that row sizing stays on whatever that call did to the
    // grid options.
    if (FRowSizingAllowed)
        SetGridOptions(GridOptions() + TGridOption::goRowSizing);
}

int TDBGridPlus::GetCurrentColumn() const
{
    // With an indicator offset of 1, grid column 3 is data column 2.
    return Col() - IndicatorOffset();
}

// --- row heights ---------------------------------------------------------------
void TDBGridPlus::SetDefaultRowHeight(int Value)
{
    // FSavedRowHeight is 0 until a height has been set, so the first LayoutChanged arrives here
    // with 0, keeps the current height and from then on remembers it as a real number.
    if (Value == 0)
        Value = DefaultRowHeight();
    TDBGrid::SetDefaultRowHeight(Value);
    FSavedRowHeight = Value;
    // Must follow the default height, which covers the title row as well and would overwrite this
    // one. The canvas is left with TitleFont selected.
    if (Options().Contains(TDBGridOption::dgTitles)) {
        TCanvas& c = *Canvas();
        c.SetFont(*TitleFont());
        SetRowHeights(0, c.TextHeight(MeasureText) + 4);
    }
}

// Puts the remembered height back once the inherited layout is done, and with it the title row's
// own height.
void TDBGridPlus::LayoutChanged()
{
    TDBGrid::LayoutChanged();
    SetDefaultRowHeight(FSavedRowHeight);
}

// Turns the resizing of one row into a new height for all. With a default of 17 and row 3 dragged
// to 30, the loop finds 30 and makes it the default. The title row is skipped because its height
// normally differs from the default and would be taken for a drag.
void TDBGridPlus::RowHeightsChanged()
{
    const int d = DefaultRowHeight();
    const int first = Options().Contains(TDBGridOption::dgTitles) ? 1 : 0;
    for (int r = first; r < RowCount(); ++r) {
        const int h = RowHeights(r);
        if (h != d) {
            SetDefaultRowHeight(h);
            RecreateWnd();
            // One differing row is enough: the call above has changed the default, so d no longer
            // holds for the rows that follow.
            break;
        }
    }
    TDBGrid::RowHeightsChanged();
}

// --- highlight -----------------------------------------------------------------
bool TDBGridPlus::HighlightCell(int DataCol, int DataRow, const QString& Value, TGridDrawState AState)
{
    bool highlighted = TDBGrid::HighlightCell(DataCol, DataRow, Value, AState);
    // The handler gets the inherited answer by reference; if it leaves the flag alone, that answer
    // stands.
    if (OnChangeDrawing)
        OnChangeDrawing(this, DataCol, DataRow, AState, highlighted);
    return highlighted;
}

// --- column clicks -------------------------------------------------------------
void TDBGridPlus::CellAtPoint(int X, int Y, int& ACol, int& ARow)
{
    MouseToCell(X, Y, ACol, ARow);
}

// Decides who owns a title press. The modifiers must equal NativeClick exactly: with the initial
// empty set a plain press stays with the grid and Ctrl with a press starts a column click, while
// with NativeClick set to Ctrl it is the other way round.
void TDBGridPlus::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    int col, row;
    CellAtPoint(X, Y, col, row);
    if (row == 0 && Options().Contains(TDBGridOption::dgTitles)) {
        if (ModifiersOf(Shift) == FNativeClick) {
            TDBGrid::MouseDown(Button, Shift, X, Y);
            return;
        }
        // A column click: the grid itself sees nothing of this press.
        FColumnClicking = true;
        FClickColumn = col;
        FClickButton = Button;
        FClickShift = Shift;
        return;
    }
    FColumnClicking = false;
    TDBGrid::MouseDown(Button, Shift, X, Y);
}

void TDBGridPlus::MouseMove(TShiftState Shift, int X, int Y)
{
    TDBGrid::MouseMove(Shift, X, Y);
    // Leaving the pressed title cell cancels the click for good; moving back does not revive it.
    if (FColumnClicking && FClickColumn >= 0) {
        int col, row;
        CellAtPoint(X, Y, col, row);
        if (col != FClickColumn || row != 0)
            FColumnClicking = false;
    }
}

void TDBGridPlus::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TDBGrid::MouseUp(Button, Shift, X, Y);
    int col, row;
    CellAtPoint(X, Y, col, row);
    // The row needs no test here, since MouseMove has already cancelled a click that left row 0.
    if (!FColumnClicking || col != FClickColumn)
        return;
    // From here on the field holds the data column: grid column 2 is reported as 1, and the title
    // cell above the indicator itself as -1.
    if (Options().Contains(TDBGridOption::dgIndicator))
        --FClickColumn;
    DoColumnClick(this, FClickColumn, Button, FClickShift, X, Y);
    // The general event has fired first; this second one is chosen by the button that was pressed
    // and gets the modifier keys held at the press, even if they have been let go since.
    switch (FClickButton) {
    case TMouseButton::mbLeft: DoColumnLeftClick(this, FClickColumn, FClickShift, X, Y); break;
    case TMouseButton::mbRight: DoColumnRightClick(this, FClickColumn, FClickShift, X, Y); break;
    case TMouseButton::mbMiddle: DoColumnMiddleClick(this, FClickColumn, FClickShift, X, Y); break;
    }
    FColumnClicking = false;
}

void TDBGridPlus::DoColumnClick(TObject* /*Sender*/, int /*Index*/, TMouseButton Button, TShiftState /*ShiftState*/,
                                int X, int Y)
{
    // The handler gets the pending click's fields, not the Index and ShiftState arguments, so an
    // override that passes on other values for these does not change what is reported. The three
    // methods below work the same way.
    if (OnColumnClick)
        OnColumnClick(this, FClickColumn, Button, FClickShift, X, Y);
}

void TDBGridPlus::DoColumnLeftClick(TObject* /*Sender*/, int /*Index*/, TShiftState /*ShiftState*/, int X, int Y)
{
    if (OnColumnLeftClick)
        OnColumnLeftClick(this, FClickColumn, FClickShift, X, Y);
}

void TDBGridPlus::DoColumnRightClick(TObject* /*Sender*/, int /*Index*/, TShiftState /*ShiftState*/, int X, int Y)
{
    if (OnColumnRightClick)
        OnColumnRightClick(this, FClickColumn, FClickShift, X, Y);
}

void TDBGridPlus::DoColumnMiddleClick(TObject* /*Sender*/, int /*Index*/, TShiftState /*ShiftState*/, int X, int Y)
{
    if (OnColumnMiddleClick)
        OnColumnMiddleClick(this, FClickColumn, FClickShift, X, Y);
}

// --- cell drawing --------------------------------------------------------------
void TDBGridPlus::DrawColumnCell(const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State)
{
    // The column may have no field and the grid no data source, so each link is tested before use.
    // The inherited call comes last, so that whatever it paints lies on top of the memo or
    // picture.
    TDataSource* source = DataSource();
    TDataSet* dataSet = source ? source->DataSet() : nullptr;
    const TField* field = Column ? Column->Field() : nullptr;
    if (dataSet && dataSet->Active() && field) {
        if (field->DataType() == TFieldType::ftMemo && FDrawMemo != TgedmMemo::gedmNo)
            DrawMemoCell(Rect, *field);
        else if (field->DataType() == TFieldType::ftGraphic)
            DrawGraphicCell(Rect, *field);
    }
    TDBGrid::DrawColumnCell(Rect, DataCol, Column, State);
}

void TDBGridPlus::DrawMemoCell(const TRect& Rect, const TField& Field)
{
    TCanvas& c = *Canvas();
    // Wipes what was painted in the cell before, using the canvas's current brush.
    c.FillRect(Rect);
    TRect text = Rect;
    text.Left += 2;
    text.Top += 2;
    // DT_NOPREFIX keeps an ampersand in the memo as a character instead of underlining the next
    // one.
    DrawText(c, Field.AsString(), text, DT_WORDBREAK | DT_NOPREFIX);
}

void TDBGridPlus::DrawGraphicCell(const TRect& Rect, const TField& Field)
{
    TCanvas& c = *Canvas();
    TBitmap bitmap;
    const TBytes data = Field.AsBytes();
    if (!data.empty())
        bitmap.LoadFromBytes(data);
    if (FDrawGraphic != TgedmGraphic::gedgAdjust) {
        c.StretchDraw(Rect, &bitmap);
        return;
    }
    // Fitted: the smaller factor, centred.
    const int cellW = Rect.Right - Rect.Left;
    const int cellH = Rect.Bottom - Rect.Top;
    const int bw = bitmap.Width();
    const int bh = bitmap.Height();
    // An empty field leaves a bitmap of size 0; the factor 0 avoids the division, and the cell
    // ends up cleared with a picture of height 0.
    const double sx = bw == 0 ? 0.0 : static_cast<double>(cellW) / bw;
    const double sy = bh == 0 ? 0.0 : static_cast<double>(cellH) / bh;
    int w, h;
    // The smaller factor decides. A 50 x 40 picture in a 100 x 20 cell has sx = 2 and sy = 0.5, so
    // it becomes 25 x 20 and starts 37 pixels from the left.
    if (sy >= sx) {
        w = cellW;
        h = RoundEven(bh * sx);
    } else {
        w = RoundEven(bw * sy);
        h = cellH;
    }
    const int left = Rect.Left + (cellW - w) / 2;
    const int top = Rect.Top + (cellH - h) / 2;
    // The fitted picture can leave margins, which would otherwise keep their old content.
    c.FillRect(Rect);
    c.StretchDraw(Bounds(left, top, w, h), &bitmap);
}

// --- registration --------------------------------------------------------------
namespace {
// The numbers must match the order of the enumerators in the header; the same holds for the two
// tables below.
const TEnumInfo& NativeClickNames()
{
    static const TEnumInfo names{{"ncssShift", 0}, {"ncssCtrl", 1}, {"ncssAlt", 2}};
    return names;
}

const TEnumInfo& MemoNames()
{
    static const TEnumInfo names{{"gedmNo", 0}, {"gedmYes", 1}};
    return names;
}

const TEnumInfo& GraphicNames()
{
    static const TEnumInfo names{{"gedgNo", 0}, {"gedgStretch", 1}, {"gedgAdjust", 2}};
    return names;
}

void DBGridPlusStart()
{
    auto builder =
        RegisterClass<TDBGridPlus, TDBGrid>("TDBGridPlus")
            .Integer("GridLineWidth", &TDBGridPlus::GridLineWidth, &TDBGridPlus::SetGridLineWidth)
            .InRange(MinCoordinate, MaxCoordinate)
            .Event("OnMouseDown", &TControl::OnMouseDown)
            .Event("OnMouseUp", &TControl::OnMouseUp)
            .Event("OnMouseMove", &TControl::OnMouseMove)
            .Set("NativeClick", NativeClickNames(), &TDBGridPlus::NativeClick, &TDBGridPlus::SetNativeClick)
            .Enum("DrawMemo", MemoNames(), &TDBGridPlus::DrawMemo, &TDBGridPlus::SetDrawMemo)
            .Enum("DrawGraphic", GraphicNames(), &TDBGridPlus::DrawGraphic, &TDBGridPlus::SetDrawGraphic)
            .Integer("DefaultRowHeight", &TDBGridPlus::GetDefaultRowHeight, &TDBGridPlus::SetDefaultRowHeight)
            .InRange(MinCoordinate, MaxCoordinate)
            .Event("OnChangeDrawing", &TDBGridPlus::OnChangeDrawing)
            .Event("OnColumnClick", &TDBGridPlus::OnColumnClick)
            .Event("OnColumnLeftClick", &TDBGridPlus::OnColumnLeftClick)
            .Event("OnColumnRightClick", &TDBGridPlus::OnColumnRightClick)
            .Event("OnColumnMiddleClick", &TDBGridPlus::OnColumnMiddleClick)
            .Boolean("RowSizingAllowed", &TDBGridPlus::RowSizingAllowed, &TDBGridPlus::SetRowSizingAllowed);

    // Read-only: a description cannot set it.
    TPropInfo current;
    // Built by hand with a getter and no setter. The cast holds because the entry is added to the
    // property list of TDBGridPlus itself.
    current.Name = QStringLiteral("CurrentColumn");
    current.Kind = TPropKind::Integer;
    current.GetOrd = [](TObject* o) -> int64_t { return static_cast<TDBGridPlus*>(o)->GetCurrentColumn(); };
    builder.Info().Properties.push_back(std::move(current));
}
}  // namespace

// Only hands over the address of the start routine; the class is registered when that routine is
// run.
TUnitEntry DBGridPlusUnit()
{
    return {"DBGridPlus", &DBGridPlusStart, nullptr};
}
