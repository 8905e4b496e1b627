// Scrolling the data grid: sizing a column keeps the columns in view, the horizontal scroll
// bar (beside the vertical one, with the corner between them), the mouse wheel, and a
// selecting drag above or below the rows.
#include "GridFixture.h"

#include "platform/forms/Desktop.h"
#include "platform/grids/GridScrollBar.h"
#include "support/FormsTesting.h"
#include "support/PixelTesting.h"

#include <functional>
#include <vector>

using namespace gridtest;

namespace {

class ScrollTest : public GridTest<> {
protected:
    int Page() const { return Grid->RowCount() - Grid->FixedRows(); }
    // The current row is the query's and shows in the grid.
    void ExpectCurrent(int recNo, const char* step)
    {
        EXPECT_EQ(Query->RecNo(), recNo) << step;
        EXPECT_EQ(Grid->Row(), Grid->FixedRows() + recNo - Grid->TopRecNo()) << step;
    }
    // Drags the right border of a column's title by dx.
    void DragTitleBorder(int col, int dx)
    {
        const TRect title = Grid->CellRect(col, 0);
        const int y = title.Top + title.Height() / 2;
        Drag(Grid, QPoint(title.Right, y), QPoint(title.Right + dx, y));
    }
    void Wheel(int delta, QPoint at = {100, 100})
    {
        FormsTesting::SendWheel(Grid, at.x(), at.y(), delta);
    }
    // The pixels of the first 50 columns of the title row right of the indicator, where the
    // first column's caption shows.
    std::vector<TColor> FirstTitle()
    {
        const TPixelStore& store = Grid->RenderBackBuffer();
        std::vector<TColor> pixels;
        for (int y = 2; y < 2 + TitleHeight(); ++y)
            for (int x = 14; x < 64; ++x)
                pixels.push_back(store.Pixel(x, y));
        return pixels;
    }
    // The event loop runs for a while.
    static void Idle(int ms)
    {
        FormsTesting::WaitFor([] { return false; }, ms);
    }
};

TEST_F(ScrollTest, SizingAColumnKeepsTheColumnsInViewAndBringsTheHorizontalBarWhenTheyOutgrowTheGrid)
{
    // Cells 249 pixels wide beside the vertical bar: indicator 12, "ArtikelNr" 54,
    // "Artikelbezeichnung" 178, each with its line.
    ASSERT_EQ(Grid->CellArea().Width(), 249);
    const std::vector<TColor> firstTitle = FirstTitle();
    const TRect ink = PixelTesting::Ink(Grid->RenderBackBuffer(), Rect(15, 3, 64, 1 + TitleHeight()),
                                        ColorToRGB(clBtnFace));
    ASSERT_LT(ink.Left, ink.Right);  // the caption's ink
    struct Case {
        const char* Name;
        bool RowSelect;
        int Col, Dx;
        bool Bar;
    } cases[] = {
        {"name column far wider", true, 2, 100, true},
        {"the same without row selection", false, 2, 100, true},
        {"first column far wider", true, 1, 150, true},
        {"name column narrower", true, 2, -100, false},
        {"name column to the last pixel, its line cut off", true, 2, 6, false},
        {"name column one pixel more", true, 2, 7, true},
    };
    for (const Case& c : cases) {
        Grid->Columns()->Items(0)->SetWidth(53);
        Grid->Columns()->Items(1)->SetWidth(177);
        Grid->SetOptions(c.RowSelect ? Grid->Options() + TDBGridOption::dgRowSelect
                                     : Grid->Options() - TDBGridOption::dgRowSelect);
        ASSERT_TRUE(Grid->HorzScrollBarRect().IsEmpty()) << c.Name;
        ClickCell(2, 3);  // a name cell becomes current
        ASSERT_EQ(Grid->Col(), 2);
        const int width = Grid->ColWidths(c.Col);

        DragTitleBorder(c.Col, c.Dx);
        EXPECT_EQ(Grid->ColWidths(c.Col), width + c.Dx) << c.Name;
        EXPECT_EQ(Grid->LeftCol(), 1) << c.Name;
        EXPECT_EQ(Grid->CellRect(1, 0).Left, 14) << c.Name;
        EXPECT_TRUE(FirstTitle() == firstTitle) << c.Name << ": the first title shows";
        EXPECT_EQ(Grid->Col(), 2) << c.Name;
        EXPECT_EQ(Query->RecNo(), 3) << c.Name;
        EXPECT_EQ(!Grid->HorzScrollBarRect().IsEmpty(), c.Bar) << c.Name;
    }
}

TEST_F(ScrollTest, TheHorizontalBarScrollsByArrowPageAndThumbAndLeavesTheRowAlone)
{
    TColumn* price = Grid->Columns()->Add();
    price->SetFieldName("A_Preis");
    price->SetWidth(120);
    Query->SetRecNo(4);
    Form->SetActiveControl(nullptr);
    const TRect bar = Grid->HorzScrollBarRect();
    ASSERT_EQ(bar, Rect(2, 207 - 16, 251, 207));
    const int y = bar.Top + bar.Height() / 2;
    auto thumb = [&] { return GridScrollBarThumbRect(TScrollBarKind::sbHorizontal, bar, Grid->HorzScrollInfo()); };
    auto pageAfter = [&] { return (thumb().Right + bar.Right - GridScrollBarWidth) / 2; };
    auto pageBefore = [&] { return (bar.Left + GridScrollBarWidth + thumb().Left) / 2; };
    auto thumbCentre = [&] { return QPoint((thumb().Left + thumb().Right) / 2, y); };

    // Two columns show from the first, one from the last: a page is what shows.
    struct Step {
        const char* Name;
        std::function<void()> Act;
        int LeftCol;
    } steps[] = {
        {"right arrow", [&] { Click(Grid, bar.Right - 5, y); }, 2},
        {"right arrow again", [&] { Click(Grid, bar.Right - 5, y); }, 3},
        {"right arrow at the end", [&] { Click(Grid, bar.Right - 5, y); }, 3},
        {"left arrow", [&] { Click(Grid, bar.Left + 5, y); }, 2},
        {"page before the thumb", [&] { Click(Grid, pageBefore(), y); }, 1},
        {"page after the thumb", [&] { Click(Grid, pageAfter(), y); }, 3},
        {"thumb to the start", [&] { Drag(Grid, thumbCentre(), QPoint(bar.Left - 40, y)); }, 1},
        {"thumb to the end", [&] { Drag(Grid, thumbCentre(), QPoint(bar.Right + 40, y)); }, 3},
    };
    for (const Step& s : steps) {
        s.Act();
        EXPECT_EQ(Grid->LeftCol(), s.LeftCol) << s.Name;
        EXPECT_EQ(Grid->HorzScrollInfo().Position, s.LeftCol) << s.Name;
        ExpectCurrent(4, s.Name);
    }
    EXPECT_FALSE(Grid->Focused());  // the bar does not take the focus
    // Scrolled to the last column: it starts right of the indicator, which stays.
    EXPECT_EQ(Grid->CellRect(3, 1).Left, 14);
    EXPECT_TRUE(Grid->CellRect(1, 1).IsEmpty());
    EXPECT_EQ(Grid->CellRect(0, 1).Left, 2);
}

TEST_F(ScrollTest, BothBarsLeaveACornerThatIsBlankAndDead)
{
    DragTitleBorder(2, 100);
    const int t = TitleHeight(), h = DataRowHeight();
    EXPECT_EQ(Grid->VertScrollBarRect(), Rect(251, 2, 267, 191));
    EXPECT_EQ(Grid->HorzScrollBarRect(), Rect(2, 191, 251, 207));
    EXPECT_EQ(Grid->ScrollBarCorner(), Rect(251, 191, 267, 207));
    // The rows fit above the horizontal bar.
    int rows = 0;
    for (int y = 2 + t + 1; y + h <= 191; y += h + 1)
        ++rows;
    EXPECT_EQ(Page(), rows);
    EXPECT_LT(rows, 10);

    const TPixelStore& store = Grid->RenderBackBuffer();
    for (const TPoint p : {TPoint{251, 191}, TPoint{266, 206}, TPoint{258, 198}})
        EXPECT_EQ(store.Pixel(p.X, p.Y), ColorToRGB(clBtnFace)) << p.X << "," << p.Y;
    // Both bars wear the same classic look: the left arrow's button is the up arrow's on its
    // side, a raised frame around an arrow of about as many pixels.
    const TPoint up{251, 2}, left{2, 191};
    int upArrow = 0, leftArrow = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (x < 2 || y < 2 || x > 13 || y > 13) {
                EXPECT_EQ(store.Pixel(left.X + x, left.Y + y), store.Pixel(up.X + y, up.Y + x)) << x << "," << y;
            }
            upArrow += store.Pixel(up.X + x, up.Y + y) == ColorToRGB(clBtnText);
            leftArrow += store.Pixel(left.X + x, left.Y + y) == ColorToRGB(clBtnText);
        }
    EXPECT_GT(upArrow, 8);
    EXPECT_NEAR(leftArrow, upArrow, 2);

    int downs = 0, ups = 0, clicks = 0;
    Grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    Grid->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
    Grid->OnClick = [&](TObject*) { ++clicks; };
    Form->SetActiveControl(nullptr);
    Click(Grid, 258, 198);
    DoubleClick(Grid, 258, 198);
    EXPECT_EQ(downs + ups + clicks, 0);
    EXPECT_FALSE(Grid->Focused());
    ExpectCurrent(1, "corner");
}

class FullPageTest : public ScrollTest {
protected:
    int RowsInTable() const override { return 10; }  // as many as fit
};

TEST_F(FullPageTest, TheHorizontalBarTakesARowAndSoBringsTheVerticalBar)
{
    ASSERT_EQ(Page(), 10);
    EXPECT_TRUE(Grid->VertScrollBarRect().IsEmpty());
    // 12 + 54 + 177 = 243 of 265: 22 more fill the grid without the vertical bar, one more
    // outgrows it.
    DragTitleBorder(2, 22);
    EXPECT_TRUE(Grid->HorzScrollBarRect().IsEmpty());
    Grid->Columns()->Items(1)->SetWidth(177);
    DragTitleBorder(2, 23);
    EXPECT_FALSE(Grid->HorzScrollBarRect().IsEmpty());
    EXPECT_FALSE(Grid->VertScrollBarRect().IsEmpty());
    EXPECT_LT(Page(), 10);
    EXPECT_EQ(Grid->HorzScrollBarRect().Right, Grid->VertScrollBarRect().Left);
    Query->Last();
    ExpectCurrent(10, "last");
    EXPECT_LE(Grid->CellRect(1, Grid->Row()).Bottom, Grid->HorzScrollBarRect().Top);

    Grid->Columns()->Items(1)->SetWidth(177);
    EXPECT_TRUE(Grid->HorzScrollBarRect().IsEmpty());
    EXPECT_TRUE(Grid->VertScrollBarRect().IsEmpty());
    EXPECT_EQ(Page(), 10);
    ExpectCurrent(10, "all rows again");
}

TEST_F(ScrollTest, TheWheelMovesTheCurrentRowByTheDesktopsLinesPerNotch)
{
    Form->SetActiveControl(nullptr);
    const int lines = WheelScrollLines();
    ASSERT_GT(lines, 0);
    ASSERT_LT(lines, Page());
    struct Step {
        const char* Name;
        int Delta;
        int RecNo;
    } steps[] = {
        {"a notch down", -120, 1 + lines},
        {"another", -120, 1 + 2 * lines},
        {"a notch up", 120, 1 + lines},
        {"half a notch", -60, 1 + lines},
        {"the other half", -60, 1 + 2 * lines},
        {"two notches at once", -240, 1 + 4 * lines},
        {"far up: the first row", 1200, 1},
        {"up at the first row", 120, 1},
        {"far down: the last row", -12000, 30},
    };
    for (const Step& s : steps) {
        Wheel(s.Delta);
        ExpectCurrent(s.RecNo, s.Name);
    }
    EXPECT_FALSE(Grid->Focused());

    // Over the scroll bar too; not while the grid is disabled.
    Wheel(120, QPoint(259, 100));
    ExpectCurrent(30 - lines, "over the bar");
    Grid->SetEnabled(false);
    Wheel(120);
    ExpectCurrent(30 - lines, "disabled");
    Grid->SetEnabled(true);

    // More lines than a page: a page.
    SetWheelScrollLines(50);
    Wheel(120);
    SetWheelScrollLines(lines);
    ExpectCurrent(30 - lines - Page(), "a page");
}

TEST_F(ScrollTest, DraggingAboveOrBelowTheRowsKeepsMovingTheCurrentRowUntilTheRelease)
{
    const int x = CellCentre(2, 1).x();
    auto pressRow = [&](int row) { Press(Grid, x, CellCentre(2, row).y()); };

    pressRow(5);
    ExpectCurrent(5, "press");
    MoveHeld(Grid, x, Grid->Height() + 30);
    ExpectCurrent(6, "out below: one row at once");
    EXPECT_TRUE(FormsTesting::WaitFor([&] { return Query->RecNo() >= 6 + Page(); }));
    ExpectCurrent(Query->RecNo(), "scrolled down");
    const int before = Query->RecNo();
    MoveHeld(Grid, x + 30, Grid->Height() + 60);  // moving on outside does not speed it up
    EXPECT_EQ(Query->RecNo(), before);
    Release(Grid, x + 30, Grid->Height() + 60);
    const int released = Query->RecNo();
    Idle(200);
    EXPECT_EQ(Query->RecNo(), released);

    // Up over the title row until the first row; back among the rows, the row under the pointer.
    pressRow(2);
    MoveHeld(Grid, x, 5);
    EXPECT_TRUE(FormsTesting::WaitFor([&] { return Query->RecNo() == 1; }));
    MoveHeld(Grid, x, CellCentre(2, 4).y());
    ExpectCurrent(4, "back on the fourth row");
    Idle(200);
    ExpectCurrent(4, "stays there");
    Release(Grid, x, CellCentre(2, 4).y());

    // A drag that starts on a title selects nothing and scrolls nothing.
    Press(Grid, x, CellCentre(2, 0).y());
    MoveHeld(Grid, x, Grid->Height() + 30);
    Idle(150);
    Release(Grid, x, Grid->Height() + 30);
    ExpectCurrent(4, "from the title");
}

}  // namespace
