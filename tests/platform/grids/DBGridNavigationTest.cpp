// Keys, clicks and the scroll bar move the query's current row, moves of the query move
// the grid, and the indicator and the selection show the current row.
#include "GridFixture.h"

#include "platform/grids/GridScrollBar.h"

#include <cstdio>
#include <vector>

using namespace gridtest;

namespace {

// Fixture for tests that compare the query's position with what the grid shows. Record numbers
// start at 1, and 0 means that there is no current record.
class NavigationTest : public GridTest<> {
protected:
    // Data rows shown at once.
    int Page() const { return Grid->RowCount() - Grid->FixedRows(); }
    // Builds the article number expected for a record, padded to three digits: record 20 gives
    // "A020". The buffer has room for the letter and the longest int.
    QString Nr(int recNo) const
    {
        char nr[16];
        std::snprintf(nr, sizeof nr, "A%03d", recNo);
        return QString::fromLatin1(nr);
    }
    // The grid's current row is the query's, and it shows in the grid.
    void ExpectCurrent(int recNo, int topRecNo, const char* step)
    {
        // Four views of one position have to agree: the query's record number, the article number
        // read through the fields, the first record shown and the grid's row. With one title row,
        // record 29 under top record 21 belongs in grid row 1 + 29 - 21 = 9.
        EXPECT_EQ(Query->RecNo(), recNo) << step;
        EXPECT_EQ(CurrentNr(), Nr(recNo)) << step;
        EXPECT_EQ(Grid->TopRecNo(), topRecNo) << step;
        EXPECT_EQ(Grid->Row(), Grid->FixedRows() + recNo - topRecNo) << step;
    }
    // The indicator's arrow pixel in a grid row.
    TColor ArrowPixel(int row)
    {
        const TPixelStore& store = Grid->RenderBackBuffer();
        const TRect r = Grid->CellRect(0, row);
        // With an 11-pixel indicator cell this samples the column (11 - 4) / 2 = 3 pixels from its
        // left edge, at half height. The arrow has to cover that spot when it is drawn.
        return store.Pixel(r.Left + (r.Width() - 4) / 2, r.Top + r.Height() / 2);
    }
};

TEST_F(NavigationTest, KeysMoveTheQueryAndTheGridScrollsWithIt)
{
    const int page = Page();
    // The literal row counts in these tests rely on ten rows fitting.
    ASSERT_EQ(page, 10);
    // The steps run in sequence, each starting where the previous one ended, so their order
    // matters. Page down from record 2 reaches 12, and the top becomes 12 - 10 + 1 = 3 to keep it
    // as the last row shown; page up then returns to 2, which lies above that top and so becomes
    // the top itself.
    struct Step {
        int Key;
        TShiftState Mods;
        int RecNo, Top;
        const char* Name;
    } steps[] = {
        {VK_UP, TShiftState{}, 1, 1, "up at the first row"},
        {VK_DOWN, TShiftState{}, 2, 1, "down"},
        {VK_NEXT, TShiftState{}, 2 + page, 3, "page down"},
        {VK_PRIOR, TShiftState{}, 2, 2, "page up"},
        {VK_END, TShiftState{}, 30, 30 - page + 1, "end"},
        {VK_DOWN, TShiftState{}, 30, 30 - page + 1, "down at the last row"},
        {VK_NEXT, TShiftState{}, 30, 30 - page + 1, "page down at the last row"},
        {VK_UP, TShiftState{}, 29, 30 - page + 1, "up"},
        {VK_HOME, TShiftState{}, 1, 1, "home"},
        {VK_END, TShiftState{TShiftStateItem::ssCtrl}, 30, 30 - page + 1, "ctrl+end"},
        {VK_HOME, TShiftState{TShiftStateItem::ssCtrl}, 1, 1, "ctrl+home"},
    };
    for (const Step& s : steps) {
        Key(Grid, s.Key, s.Mods);
        ExpectCurrent(s.RecNo, s.Top, s.Name);
    }
    // Down from the last row shown scrolls the rows by one.
    for (int i = 1; i < page; ++i)
        Key(Grid, VK_DOWN);
    // The table ended at record 1, so page - 1 presses reach record 10 without scrolling.
    ExpectCurrent(page, 1, "last shown");
    Key(Grid, VK_DOWN);
    ExpectCurrent(page + 1, 2, "one past");
}

TEST_F(NavigationTest, ClicksAndDragsSelectTheRowUnderThePointer)
{
    // Taking the focus away first lets the later check prove that the click gave it to the grid.
    Form->SetActiveControl(nullptr);
    ClickCell(1, 4);
    ExpectCurrent(4, 1, "click on a data cell");
    EXPECT_TRUE(Grid->Focused());
    ClickCell(0, 2);
    ExpectCurrent(2, 1, "click on an indicator cell");
    ClickCell(2, 0);
    ExpectCurrent(2, 1, "click on a title");
    // The cells start two pixels in, so x = 1 hits the border and no cell.
    Click(Grid, 1, 60);
    ExpectCurrent(2, 1, "click on the border");

    const QPoint from = CellCentre(2, 3), to = CellCentre(2, 7);
    Drag(Grid, from, to);
    ExpectCurrent(7, 1, "drag");

    Key(Grid, VK_END);
    ClickCell(1, 1);
    // End puts record 30 on the last line, so the first row shown is 30 - 10 + 1 = 21, and the
    // click must select that record without scrolling.
    ExpectCurrent(30 - Page() + 1, 30 - Page() + 1, "click on the first row shown");

    int dbl = 0;
    Grid->OnDblClick = [&](TObject*) { ++dbl; };
    const QPoint p = CellCentre(1, 5);
    DoubleClick(Grid, p.x(), p.y());
    EXPECT_EQ(dbl, 1);
    ExpectCurrent(30 - Page() + 5, 30 - Page() + 1, "double click");
}

TEST_F(NavigationTest, TheScrollBarMovesTheCurrentRow)
{
    Form->SetActiveControl(nullptr);
    const TRect bar = Grid->VertScrollBarRect();
    ASSERT_FALSE(bar.IsEmpty());
    const int x = bar.Left + bar.Width() / 2;
    Click(Grid, x, bar.Bottom - 5);
    ExpectCurrent(2, 1, "down arrow");
    Click(Grid, x, bar.Top + 5);
    ExpectCurrent(1, 1, "up arrow");
    // Just above the down arrow's button, in the groove. The thumb is at the top here, so this
    // pages down, from record 1 to 11 with top 2.
    Click(Grid, x, bar.Bottom - GridScrollBarWidth - 3);
    ExpectCurrent(1 + Page(), 2, "page below the thumb");
    EXPECT_FALSE(Grid->Focused());  // the scroll bar does not take the focus

    // Computes the thumb's centre afresh on each call, because the thumb moves with the current
    // record. Positions count from zero, so 30 records give a maximum of 29.
    auto thumb = [&] {
        TGridScrollInfo info;
        info.Max = 29;
        info.Page = Page();
        info.Position = Query->RecNo() - 1;
        const TRect t = GridScrollBarThumbRect(TScrollBarKind::sbVertical, bar, info);
        return QPoint(t.Left + t.Width() / 2, t.Top + t.Height() / 2);
    };
    // The release lies 40 pixels beyond the bar, which has to stop at the last record.
    Drag(Grid, thumb(), QPoint(x, bar.Bottom + 40));
    ExpectCurrent(30, 30 - Page() + 1, "thumb to the bottom");
    Drag(Grid, thumb(), QPoint(x, bar.Top - 40));
    ExpectCurrent(1, 1, "thumb to the top");
    // Half way down the groove: a row in the middle.
    const QPoint t = thumb();
    // Half the groove is measured from the thumb's place at record 1. The exact record depends on
    // the thumb's size and on rounding, so the test accepts 11 to 20.
    Drag(Grid, t, QPoint(x, t.y() + (bar.Height() - 2 * GridScrollBarWidth) / 2));
    EXPECT_GT(Query->RecNo(), 10);
    EXPECT_LT(Query->RecNo(), 21);
    EXPECT_EQ(Grid->Row(), Grid->FixedRows() + Query->RecNo() - Grid->TopRecNo());
}

TEST_F(NavigationTest, MovesOfTheQueryMoveTheGrid)
{
    Query->Last();
    ExpectCurrent(30, 30 - Page() + 1, "last");
    Query->SetRecNo(25);
    // Records 21 to 30 are showing, so going to 25 leaves the top alone.
    ExpectCurrent(25, 30 - Page() + 1, "a row that shows");
    Query->SetRecNo(3);
    ExpectCurrent(3, 3, "a row above");
    ASSERT_TRUE(Query->Locate("A_ArtikelNr", TVariant(QStringLiteral("A020")), {}));
    // From top 3 the grid shows records up to 12. Record 20 lies below them and becomes the last
    // row shown, which makes the top 11.
    ExpectCurrent(20, 20 - Page() + 1, "a row below");
    Query->Prior();
    ExpectCurrent(19, 20 - Page() + 1, "prior");
    Query->First();
    ExpectCurrent(1, 1, "first");
}

TEST_F(NavigationTest, TheIndicatorAndTheSelectionMarkTheCurrentRow)
{
    Form->SetActiveControl(nullptr);
    const TColor arrow = ColorToRGB(clWindowText);
    const TColor face = ColorToRGB(clBtnFace);
    EXPECT_EQ(ArrowPixel(1), arrow);
    EXPECT_EQ(ArrowPixel(2), face);
    EXPECT_EQ(ArrowPixel(0), face);  // the title row has none
    Query->Next();
    EXPECT_EQ(ArrowPixel(1), face);
    EXPECT_EQ(ArrowPixel(2), arrow);

    // The selected row is highlighted while the grid has the focus.
    auto cellPixel = [&](int row) {
        const TPixelStore& store = Grid->RenderBackBuffer();
        const TRect r = Grid->CellRect(2, row);
        // Sampled near the cell's upper right corner; the spot must stay free of text, because it
        // is compared with the plain fill colours.
        return store.Pixel(r.Right - 4, r.Top + 3);
    };
    EXPECT_EQ(cellPixel(2), ColorToRGB(clWindow));
    Grid->SetFocus();
    EXPECT_EQ(cellPixel(2), ColorToRGB(clHighlight));
    EXPECT_EQ(cellPixel(3), ColorToRGB(clWindow));
    // With dgAlwaysShowSelection also without the focus.
    Form->SetActiveControl(nullptr);
    EXPECT_EQ(cellPixel(2), ColorToRGB(clWindow));
    Grid->SetOptions(Grid->Options() + TDBGridOption::dgAlwaysShowSelection);
    EXPECT_EQ(cellPixel(2), ColorToRGB(clHighlight));

    // After a paint, the fields read the current row again.
    EXPECT_EQ(CurrentNr(), "A002");
}

// The same fixture over a table without records, where the grid still has a data row to draw but
// no record to put in it.
class EmptyTableTest : public NavigationTest {
protected:
    int RowsInTable() const override { return 0; }
};

TEST_F(EmptyTableTest, AnEmptyQueryShowsOneEmptyRowAndKeysDoNothing)
{
    // The title row plus one empty row.
    EXPECT_EQ(Grid->RowCount(), 2);
    EXPECT_EQ(Grid->TopRecNo(), 0);
    EXPECT_TRUE(Grid->VertScrollBarRect().IsEmpty());
    // Grid row 1 exists but stands for no record, so it gets no arrow.
    EXPECT_EQ(ArrowPixel(1), ColorToRGB(clBtnFace));
    for (int key : {VK_DOWN, VK_UP, VK_NEXT, VK_END, VK_HOME})
        Key(Grid, key);
    ClickCell(1, 1);
    // Neither the keys nor the click on the empty row may produce a current record.
    EXPECT_EQ(Query->RecNo(), 0);
    EXPECT_EQ(Grid->Row(), 1);
}

}  // namespace
