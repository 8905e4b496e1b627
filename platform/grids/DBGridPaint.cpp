// TDBGrid: painting of titles, the indicator and the data cells.
#include "platform/grids/DBGrids.h"

namespace {
// Text margins inside a cell.
constexpr int TextMarginX = 2;
constexpr int TextMarginY = 2;

// Lets the data set's fields read one row while its cells are drawn, and the current row
// again afterwards, also when drawing fails.
class TDisplayRow {
public:
    TDisplayRow(TDataSet* dataSet, int recNo) : FDataSet(dataSet) { FFound = FDataSet->SetDisplayRecNo(recNo); }
    ~TDisplayRow() { FDataSet->SetDisplayRecNo(0); }
    // A copy's destructor would put the fields back on the current row too early.
    TDisplayRow(const TDisplayRow&) = delete;
    TDisplayRow& operator=(const TDisplayRow&) = delete;
    bool Found() const { return FFound; }

private:
    TDataSet* FDataSet;
    bool FFound = false;
};

// The x of a text of that width aligned in the cell.
int AlignedX(const TRect& r, int width, TAlignment alignment)
{
    switch (alignment) {
    // Right-aligned text keeps one pixel more than the margin: with Right at 100 and a width of 30
    // it starts at 67 and ends at 97.
    case TAlignment::taRightJustify: return r.Right - TextMarginX - 1 - width;
    case TAlignment::taCenter: return r.Left + (r.Width() - width) / 2;
    default: return r.Left + TextMarginX;
    }
}

// The width is measured with the canvas's present font, so callers set the font first.
void WriteText(TCanvas& c, const TRect& r, const QString& text, TAlignment alignment)
{
    c.TextRect(r, AlignedX(r, c.TextWidth(text), alignment), r.Top + TextMarginY, text);
}
}  // namespace

void TDBGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    const bool title = FOptions.Contains(TDBGridOption::dgTitles) && ARow == 0;
    // The indicator column has to be dealt with before ColumnAt, as its data column would be -1.
    if (ACol < IndicatorOffset()) {
        DrawFixedCellFace(ARect, FixedColor());
        if (!title)
            DrawIndicator(ARect, ARow);
        return;
    }
    TColumn* column = ColumnAt(ACol - IndicatorOffset());
    if (title)
        DrawTitle(ARect, column);
    else
        DrawDataCell(ACol, ARow, ARect, AState);
}

void TDBGrid::DrawIndicator(const TRect& ARect, int ARow)
{
    // Without rows the blank row is still the grid's current row; FCurRecNo of 0 keeps the marker
    // off it.
    if (!ActiveDataSet() || FCurRecNo == 0 || ARow != Row())
        return;
    // A right-pointing triangle, four columns wide and seven rows high, in the middle.
    TCanvas& c = *Canvas();
    const int x = ARect.Left + (ARect.Width() - 4) / 2;
    const int y = ARect.Top + ARect.Height() / 2;
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(clWindowText);
    // Each step draws one column, shorter by a pixel at both ends: 7 pixels high at i = 0, then 5,
    // 3 and 1.
    for (int i = 0; i < 4; ++i)
        c.FillRect(Rect(x + i, y - 3 + i, x + i + 1, y + 4 - i));
}

void TDBGrid::DrawTitle(const TRect& ARect, TColumn* Column)
{
    DrawFixedCellFace(ARect, Column ? Column->Title()->Color() : FixedColor());
    if (!Column)
        return;
    TCanvas& c = *Canvas();
    c.SetFont(*Column->Title()->Font());
    // A clear brush lets the face drawn above show behind the caption; the solid style is put back
    // afterwards for later drawing.
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    WriteText(c, ARect, Column->Title()->Caption(), Column->Title()->Alignment());
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
}

void TDBGrid::DrawDataCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    TCanvas& c = *Canvas();
    const int dataCol = ACol - IndicatorOffset();
    TColumn* column = ColumnAt(dataCol);
    TDataSet* ds = ActiveDataSet();
    // With FTopRecNo 5 and one title row, grid row 3 shows record 7.
    const int recNo = FTopRecNo + (ARow - FixedRows());
    // Cells without a column or a record are only filled; they return before DrawColumnCell, so
    // OnDrawColumnCell does not fire for them.
    if (!ds || !column || FTopRecNo == 0 || recNo > FRecordCount) {
        c.Brush()->SetStyle(TBrushStyle::bsSolid);
        c.Brush()->SetColor(column ? column->Color() : Color());
        c.FillRect(ARect);
        return;
    }
    // This must live to the end of the method: DefaultDrawColumnCell and the event's handler read
    // the fields again and need this cell's row, not the current one.
    TDisplayRow row(ds, recNo);
    // This text serves HighlightCell only; the default drawing fetches its own.
    const QString text = column->Field() && row.Found() ? column->Field()->DisplayText() : QString();
    const bool highlight = HighlightCell(dataCol, ARow - TitleOffset(), text, AState);
    c.SetFont(*column->Font());
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(column->Color());
    // The highlight colours go on last, over the column's own font and brush colours.
    if (highlight) {
        c.Brush()->SetColor(clHighlight);
        c.Font()->SetColor(clHighlightText);
    }
    if (FDefaultDrawing)
        DefaultDrawColumnCell(ARect, dataCol, column, AState);
    DrawColumnCell(ARect, dataCol, column, AState);
}

bool TDBGrid::HighlightCell(int /*DataCol*/, int /*DataRow*/, const QString& /*Value*/, TGridDrawState AState)
{
    // The base decides by state and focus alone; the other arguments are there for overrides.
    return AState.Contains(TGridDrawStateItem::gdSelected) &&
           (Focused() || FOptions.Contains(TDBGridOption::dgAlwaysShowSelection));
}

void TDBGrid::DefaultDrawColumnCell(const TRect& Rect, int /*DataCol*/, TColumn* Column, TGridDrawState /*State*/)
{
    // Font and brush are left as they are, so a handler of OnDrawColumnCell can change them and
    // call this to draw the text its own way. A null Column or a column without a field gives an
    // empty text.
    TCanvas& c = *Canvas();
    const TField* field = Column ? Column->Field() : nullptr;
    const QString text = field ? field->DisplayText() : QString();
    WriteText(c, Rect, text, Column ? Column->Alignment() : TAlignment::taLeftJustify);
}

void TDBGrid::DrawColumnCell(const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State)
{
    // Calling an empty std::function would throw, hence the test.
    if (OnDrawColumnCell)
        OnDrawColumnCell(this, Rect, DataCol, Column, State);
}
