// The hooks a descendant of the data grid relies on, at their calling points: layout
// changes, row-height changes, cell highlighting and drawing; sizing of rows and columns
// by drag; title clicks.
#include "GridFixture.h"

#include <optional>
#include <vector>

using namespace gridtest;

namespace {

// Records each call of the data grid's overridable hooks and passes it on to TDBGrid, so the grid
// under test behaves as usual while its calls can be counted. HooksTest supplies such a grid
// together with a form, a query and a data source; the tests change options, move the record, send
// mouse input or render, and then compare the logs with the grid, the pixels and the current
// record. Counters and logs only grow, so a test takes a starting value or clears them before the
// step it measures.
class TRecordingGrid : public TDBGrid {
public:
    using TDBGrid::TDBGrid;

    // One HighlightCell call. Inherited keeps the grid's own decision even when HighlightAnswer
    // replaces it in the result.
    struct THighlight {
        int DataCol, DataRow;
        QString Value;
        TGridDrawState State;
        bool Inherited;
    };
    // One DrawColumnCell call. Column is a borrowed pointer, to be compared while the grid still
    // has that column.
    struct TDraw {
        TRect Rect;
        int DataCol;
        TColumn* Column;
        TGridDrawState State;
        QString FieldValue;  // what the column's field reads during the call
    };
    std::vector<THighlight> Highlights;
    std::vector<TDraw> Draws;
    // Empty follows the grid's own decision; true or false forces the answer for each cell the
    // hook is asked about.
    std::optional<bool> HighlightAnswer;
    int Layouts = 0;
    int RowHeightChanges = 0;
    void Recreate() { RecreateWnd(); }

protected:
    bool HighlightCell(int DataCol, int DataRow, const QString& Value, TGridDrawState AState) override
    {
        // The base is asked first in every case, so its decision is logged even when a forced
        // answer is returned.
        const bool inherited = TDBGrid::HighlightCell(DataCol, DataRow, Value, AState);
        Highlights.push_back({DataCol, DataRow, Value, AState, inherited});
        return HighlightAnswer.value_or(inherited);
    }
    void DrawColumnCell(const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State) override
    {
        // The field is read here, during the call, because it shows the painted row only while the
        // grid paints it; read after rendering, it gives the current record. A column without a
        // field logs an empty string.
        Draws.push_back({Rect, DataCol, Column, State, Column->Field() ? Column->Field()->AsString() : QString()});
        TDBGrid::DrawColumnCell(Rect, DataCol, Column, State);
    }
    void LayoutChanged() override
    {
        // Counts runs of the hook, not of the layout work: the grid can lay itself out without
        // coming through here, as a change of its own font shows.
        ++Layouts;
        TDBGrid::LayoutChanged();
    }
    void RowHeightsChanged() override
    {
        ++RowHeightChanges;
        TDBGrid::RowHeightsChanged();
    }
};

using HooksTest = GridTest<TRecordingGrid>;

TEST_F(HooksTest, LayoutChangedRunsAtItsCallPointsOnly)
{
    using enum TDBGridOption;
    // The steps run in order on one grid and build on each other. The title font, for example,
    // counts once while titles are shown and not at all after they are switched off, so moving a
    // step can change its expected count.
    struct Step {
        const char* Name;
        std::function<void()> Do;
        int Calls;
    };
    TColumn* first = Grid->Columns()->Items(0);
    const std::vector<Step> steps = {
        {"close the query", [&] { Query->Close(); }, 1},
        {"open it", [&] { Query->Open(); }, 1},
        {"options: indicator off", [&] { Grid->SetOptions(Grid->Options() - dgIndicator); }, 1},
        {"options: row lines off", [&] { Grid->SetOptions(Grid->Options() - dgRowLines); }, 1},
        {"options: no row selection", [&] { Grid->SetOptions(Grid->Options() - dgRowSelect); }, 0},
        {"options: always show selection", [&] { Grid->SetOptions(Grid->Options() + dgAlwaysShowSelection); }, 0},
        {"options unchanged", [&] { Grid->SetOptions(Grid->Options()); }, 0},
        {"title font", [&] { Grid->TitleFont()->SetHeight(-14); }, 1},
        {"options: titles off", [&] { Grid->SetOptions(Grid->Options() - dgTitles); }, 1},
        {"title font without titles", [&] { Grid->TitleFont()->SetHeight(-15); }, 0},
        {"options: titles on", [&] { Grid->SetOptions(Grid->Options() + dgTitles); }, 1},
        {"the grid's own font", [&] { Grid->Font()->SetHeight(-16); }, 0},
        {"a column's width", [&] { first->SetWidth(80); }, 0},
        {"a column's title", [&] { first->Title()->SetCaption("Nr"); }, 0},
        {"a new column", [&] { Grid->Columns()->Add()->SetFieldName("A_Preis"); }, 0},
        {"a dragged column width", [&] { Grid->SetColWidths(1, 60); }, 0},
        {"the parent's font taken", [&] { Grid->SetParentFont(true); }, 1},
        {"the parent's font changes", [&] { Form->Font()->SetHeight(-13); }, 1},
        {"a field's display width", [&] { Query->FieldByName("A_Preis")->SetDisplayWidth(4); }, 1},
        {"no data source", [&] { Grid->SetDataSource(nullptr); }, 1},
    };
    for (const Step& s : steps) {
        // The difference is compared, so a wrong count in one step does not carry over into the
        // next.
        const int before = Grid->Layouts;
        s.Do();
        EXPECT_EQ(Grid->Layouts - before, s.Calls) << s.Name;
    }
    // The own font still laid the grid out, without the hook.
    EXPECT_EQ(Grid->Font()->Height(), -13);
    // The rows follow the font now in force, the -13 taken from the form, and not the -16 set on
    // the grid earlier.
    EXPECT_EQ(Grid->DefaultRowHeight(), DataRowHeight());

    // While loading nothing runs; at the end of loading it runs once.
    Grid->SetDataSource(Source);
    Grid->BeginLoading();
    // The starting count is taken after the data source is set again, since that may run the hook
    // itself. The four changes that follow must add nothing until Loaded makes up for them with a
    // single call.
    const int before = Grid->Layouts;
    Grid->SetOptions(Grid->Options() - dgTitles);
    Grid->TitleFont()->SetHeight(-11);
    Query->Close();
    Query->Open();
    EXPECT_EQ(Grid->Layouts, before);
    Grid->Loaded();
    EXPECT_EQ(Grid->Layouts, before + 1);
    // The option changed during loading has taken effect: without titles there is no fixed row.
    // The first column is also bound to the field of the reopened query.
    EXPECT_EQ(Grid->FixedRows(), 0);
    EXPECT_EQ(Grid->ColumnAt(0)->Field(), Query->FieldByName("A_ArtikelNr"));
}

TEST_F(HooksTest, HighlightAndDrawColumnCellRunForEveryShownDataCellWithItsRow)
{
    // Going to record 12 scrolls it to the bottom, and Prior then moves to 11 without scrolling.
    // The current row is thus neither the first nor the last one shown, which exposes an offset of
    // one in either direction.
    Query->SetRecNo(12);  // the rows shown: 3..12
    Query->Prior();
    // Moving the record may already have painted, so the logs are emptied just before the
    // rendering that is checked.
    Grid->Highlights.clear();
    Grid->Draws.clear();
    Grid->RenderBackBuffer();

    // One row of RowCount is the title row, so page is the number of data rows, and with two
    // columns each log must hold 2 * page entries.
    const int page = Grid->RowCount() - 1;
    const int top = Grid->TopRecNo();
    ASSERT_EQ(top, 3);
    ASSERT_EQ(Grid->Highlights.size(), static_cast<size_t>(2 * page));
    ASSERT_EQ(Grid->Draws.size(), Grid->Highlights.size());
    for (size_t i = 0; i < Grid->Highlights.size(); ++i) {
        const auto& h = Grid->Highlights[i];
        const auto& d = Grid->Draws[i];
        // Cells are painted row by row and from left to right. Entry 5 is row 5 / 2 = 2 and column
        // 5 % 2 = 1; with the top record 3 this is record 5, so its value must be Artikel 5.
        const int dataRow = static_cast<int>(i) / 2;
        const int dataCol = static_cast<int>(i) % 2;
        EXPECT_EQ(h.DataRow, dataRow);
        EXPECT_EQ(h.DataCol, dataCol);
        const int recNo = top + dataRow;
        const QString nr = QStringLiteral("A%1").arg(recNo, 3, 10, QChar(u'0'));
        const QString name = QStringLiteral("Artikel %1").arg(recNo);
        EXPECT_EQ(h.Value, dataCol == 0 ? nr : name);
        // Both cells of record 11 are selected, but only the one in column 0 has the focus.
        const bool current = recNo == 11;
        EXPECT_EQ(h.State.Contains(TGridDrawStateItem::gdSelected), current) << recNo;
        EXPECT_EQ(h.State.Contains(TGridDrawStateItem::gdFocused), current && dataCol == 0) << recNo;
        EXPECT_FALSE(h.State.Contains(TGridDrawStateItem::gdFixed));
        EXPECT_EQ(h.Inherited, current);  // the grid has the focus

        EXPECT_EQ(d.DataCol, dataCol);
        EXPECT_EQ(d.Column, Grid->ColumnAt(dataCol));
        EXPECT_EQ(d.State, h.State);
        // CellRect counts the indicator column and the title row, the hooks count data cells only,
        // hence the 1 added to both.
        EXPECT_EQ(d.Rect, Grid->CellRect(dataCol + 1, dataRow + 1));
        EXPECT_EQ(d.FieldValue, dataCol == 0 ? nr : name) << "the field reads the cell's row";
    }
    // Painting reads the fields of each row in turn, so the grid must come back to the current
    // record afterwards.
    EXPECT_EQ(CurrentNr(), "A011");
    EXPECT_EQ(Query->RecNo(), 11);

    // Without a row behind it (closed query) no data cell calls the hooks.
    Query->Close();
    Grid->Highlights.clear();
    Grid->RenderBackBuffer();
    EXPECT_TRUE(Grid->Highlights.empty());
}

TEST_F(HooksTest, TheHighlightDecisionAndOnDrawColumnCellDecideThePixels)
{
    // Every call renders anew, so a changed setting shows at once. The probe lies near the top
    // right corner of the cell, 4 pixels in from the right edge and 3 below the top.
    auto pixel = [&](int col, int row) {
        const TPixelStore& store = Grid->RenderBackBuffer();
        const TRect r = Grid->CellRect(col, row);
        return store.Pixel(r.Right - 4, r.Top + 3);
    };
    const TColor highlight = ColorToRGB(clHighlight), window = ColorToRGB(clWindow);
    EXPECT_EQ(pixel(2, 1), highlight);
    EXPECT_EQ(pixel(2, 4), window);
    // Forcing true highlights a row that is not current, and forcing false removes the highlight
    // from the current one, so the return value of the hook alone decides the background.
    Grid->HighlightAnswer = true;
    EXPECT_EQ(pixel(2, 4), highlight);
    Grid->HighlightAnswer = false;
    EXPECT_EQ(pixel(2, 1), window);
    Grid->HighlightAnswer.reset();

    // The handler paints over the default drawing, its row readable through the fields.
    QStringList seen;
    // The handler must run after the default drawing, or the text and background would cover its
    // red. It also logs the field of data column 1 to show that the data moves with the painted
    // row, from the first record to the last row shown.
    Grid->OnDrawColumnCell = [&](TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState) {
        EXPECT_EQ(Sender, Grid);
        if (DataCol == 1)
            seen << Column->Field()->AsString();
        Grid->Canvas()->Brush()->SetColor(clRed);
        Grid->Canvas()->FillRect(Rect);
    };
    EXPECT_EQ(pixel(2, 4), ColorToRGB(clRed));
    EXPECT_EQ(seen.first(), "Artikel 1");
    EXPECT_EQ(seen.last(), QStringLiteral("Artikel %1").arg(Grid->RowCount() - 1));
    // Without default drawing the handler alone paints.
    Grid->OnDrawColumnCell = nullptr;
    Grid->SetDefaultDrawing(false);
    // The cell was red before, so the background is still cleared to the window colour when
    // neither the grid nor a handler draws the content.
    EXPECT_EQ(pixel(2, 4), window);
}

TEST_F(HooksTest, RowsAreSizedByDragOnlyWithTheRowSizingOption)
{
    const int h = DataRowHeight();
    const TRect indicator = Grid->CellRect(0, 2);
    // The pointer stays inside the indicator column and aims at the line below row 2, which starts
    // at the bottom edge of that cell.
    const int x = indicator.Left + 5;
    const int border = indicator.Bottom;

    Grid->RowHeightChanges = 0;
    Drag(Grid, QPoint(x, border), QPoint(x, border + 13));
    EXPECT_EQ(Grid->RowHeights(2), h);
    EXPECT_EQ(Grid->RowHeightChanges, 0);
    EXPECT_EQ(Query->RecNo(), 3);  // a plain press on the indicator selects its row

    // Back to the first record, so that the check after the drag can tell whether sizing moved it.
    Query->First();
    // Row sizing is switched on through the grid options directly. It has to be set after the last
    // SetOptions call, which derives these options anew.
    Grid->SetGridOptions(Grid->GridOptions() + TGridOption::goRowSizing);
    Press(Grid, x, border + 1);
    EXPECT_EQ(Grid->GridState(), TGridState::gsRowSizing);
    // The height grows by the distance from the press, not by the pointer's place in the row: from
    // border + 1 to border + 14 is 13 pixels.
    MoveHeld(Grid, x, border + 14);
    EXPECT_EQ(Grid->RowHeights(2), h);  // applied at the release
    Release(Grid, x, border + 14);
    EXPECT_EQ(Grid->GridState(), TGridState::gsNormal);
    EXPECT_EQ(Grid->RowHeights(2), h + 13);
    EXPECT_EQ(Grid->RowHeights(1), h);
    EXPECT_EQ(Grid->RowHeights(3), h);
    EXPECT_EQ(Grid->RowHeightChanges, 1);
    EXPECT_EQ(Query->RecNo(), 1);  // sizing selects nothing
    // The taller row leaves room for one row fewer.
    EXPECT_EQ(Grid->RowCount(), RowsThatFit(TitleHeight(), h));
    // Row 3 begins below the taller row and the one-pixel line between them.
    EXPECT_EQ(Grid->CellRect(1, 3).Top, Grid->CellRect(1, 2).Top + h + 13 + 1);

    // Setting the height a row already has is not reported; only a real change counts.
    Grid->SetRowHeights(2, h + 13);
    EXPECT_EQ(Grid->RowHeightChanges, 1);
    Grid->SetRowHeights(2, h + 2);
    EXPECT_EQ(Grid->RowHeightChanges, 2);

    // A re-created window ends a drag: its release changes nothing.
    Press(Grid, x, border + 1);
    Grid->Recreate();
    EXPECT_EQ(Grid->GridState(), TGridState::gsNormal);
    // Had the drag survived, this release would have added 19 pixels to row 2.
    Release(Grid, x, border + 20);
    EXPECT_EQ(Grid->RowHeights(2), h + 2);
    EXPECT_EQ(Grid->RowHeightChanges, 2);

    // The default height goes to every row, the title row included, and is reported.
    Grid->SetDefaultRowHeight(20);
    // The whole change is reported once and not per row, and row 2 loses the height it was given
    // on its own.
    EXPECT_EQ(Grid->RowHeightChanges, 3);
    for (int r = 0; r < Grid->RowCount(); ++r)
        EXPECT_EQ(Grid->RowHeights(r), 20) << r;
    // With a title row of 20 as well, the count is that title row plus the data rows that fit
    // below it.
    EXPECT_EQ(Grid->RowCount(), 1 + RowsThatFit(20, 20));

    // Options derive the grid options afresh: row sizing is gone.
    Grid->SetOptions(Grid->Options() - TDBGridOption::dgRowSelect);
    EXPECT_FALSE(Grid->GridOptions().Contains(TGridOption::goRowSizing));
}

TEST_F(HooksTest, ColumnsAreSizedByDraggingATitleBorder)
{
    const TRect title = Grid->CellRect(1, 0);
    const int border = title.Right;  // where its line starts
    const int y = title.Top + title.Height() / 2;
    int clicks = 0;
    Grid->OnTitleClick = [&](TColumn*) { ++clicks; };
    const int layouts = Grid->Layouts;

    // The split cursor appears near the border, and 10 pixels away the default one returns. No
    // button is held during these moves.
    SendMouse(Grid, TWindowMouse::Move, border + 1, y, TMouseButton::mbLeft, {});
    EXPECT_EQ(Grid->Cursor(), crHSplit);
    SendMouse(Grid, TWindowMouse::Move, border - 10, y, TMouseButton::mbLeft, {});
    EXPECT_EQ(Grid->Cursor(), crDefault);

    // The press lands one pixel before the line and still catches it. The pointer travels 20
    // pixels, so the column grows from 53 to 73.
    Drag(Grid, QPoint(border - 1, y), QPoint(border + 19, y));
    EXPECT_EQ(Grid->Columns()->Items(0)->Width(), 73);
    EXPECT_EQ(Grid->ColWidths(1), 73);
    // Column 1 starts at 14, so with its width of 73 and a line of one pixel, column 2 begins at
    // 88.
    EXPECT_EQ(Grid->CellRect(2, 1).Left, 14 + 73 + 1);
    // A drag that sizes a column must not end as a title click, and the new width does not go
    // through LayoutChanged.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Grid->Layouts, layouts);

    // Dragged past the column's start: one pixel remains.
    Drag(Grid, QPoint(14 + 73, y), QPoint(0, y));
    EXPECT_EQ(Grid->ColWidths(1), 1);

    // The same border in a data row selects a row; without dgColumnResize a title press is a click.
    Grid->Columns()->Items(0)->SetWidth(53);
    const TRect cell = Grid->CellRect(1, 3);
    // Sizing starts only in the title row, so the width stays and the press selects record 3
    // instead.
    Drag(Grid, QPoint(cell.Right, cell.Top + 3), QPoint(cell.Right + 20, cell.Top + 3));
    EXPECT_EQ(Grid->ColWidths(1), 53);
    EXPECT_EQ(Query->RecNo(), 3);
    Grid->SetOptions(Grid->Options() - TDBGridOption::dgColumnResize);
    // The width was put back to 53, so border is valid again. With resizing off, the same movement
    // counts as a title click.
    Drag(Grid, QPoint(border - 1, y), QPoint(border + 19, y));
    EXPECT_EQ(Grid->ColWidths(1), 53);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HooksTest, ATitleClickFiresOnALeftReleaseOverADataColumnsTitle)
{
    // All three handlers write to one list, so the comparisons check the order of the events as
    // well as their number.
    QStringList log;
    Grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { log << "down"; };
    Grid->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log << "up"; };
    Grid->OnTitleClick = [&](TColumn* c) { log << "title " + c->FieldName(); };
    // The points are taken while the titles are shown. After the titles are switched off, the
    // point of the first title lies on a data row.
    const QPoint first = CellCentre(1, 0), second = CellCentre(2, 0), corner = CellCentre(0, 0);

    Click(Grid, second.x(), second.y());
    // The title click comes last, after OnMouseUp has run.
    EXPECT_EQ(log, (QStringList{"down", "up", "title A_ArtikelName"}));
    log.clear();
    Press(Grid, second.x(), second.y());
    Release(Grid, first.x(), first.y());  // the release decides the column
    EXPECT_EQ(log, (QStringList{"down", "up", "title A_ArtikelNr"}));
    log.clear();
    // Neither the right button on a title nor the left one on the corner above the indicator
    // counts as a title click; the mouse events themselves still arrive.
    Press(Grid, first.x(), first.y(), TShiftState{}, TMouseButton::mbRight);
    Release(Grid, first.x(), first.y(), TShiftState{}, TMouseButton::mbRight);
    Click(Grid, corner.x(), corner.y());
    EXPECT_EQ(log, (QStringList{"down", "up", "down", "up"}));
    log.clear();
    Grid->SetOptions(Grid->Options() - TDBGridOption::dgTitles);
    Click(Grid, first.x(), first.y());
    EXPECT_EQ(log, (QStringList{"down", "up"}));
}

}  // namespace
