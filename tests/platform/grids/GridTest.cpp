// The base grid on its own: the current cell moves by key and click, the shown rows and
// columns follow it, and the scroll bar scrolls the rows.
#include "GridFixture.h"

#include "platform/forms/Desktop.h"
#include "platform/grids/GridScrollBar.h"
#include "support/FormsTesting.h"

#include <algorithm>

#include <set>
#include <utility>

using namespace gridtest;

namespace {

class TCellGrid : public TCustomGrid {
public:
    using TCustomGrid::TCustomGrid;
    std::set<std::pair<int, int>> Fixed;  // cells drawn as fixed in the last paint

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override
    {
        if (AState.Contains(TGridDrawStateItem::gdFixed))
            Fixed.insert({ACol, ARow});
        TCustomGrid::DrawCell(ACol, ARow, ARect, AState);
    }
};

class BaseGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(400, 300);
        Grid = new TCellGrid(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetColCount(6);
        Grid->SetRowCount(40);
        Form->Show();
    }
    std::unique_ptr<TForm> Form;
    TCellGrid* Grid = nullptr;
};

TEST_F(BaseGridTest, KeysMoveTheCurrentCellAndTheShownRowsFollow)
{
    // 320 x 120: under the fixed row, three rows of 24 pixels (and their lines) show.
    ASSERT_EQ(Grid->VisibleRowCount(), 3);
    struct Step {
        int Key;
        TShiftState Mods;
        int Col, Row, TopRow;
    } steps[] = {
        {VK_DOWN, TShiftState{}, 1, 2, 1},
        {VK_DOWN, TShiftState{}, 1, 3, 1},
        {VK_DOWN, TShiftState{}, 1, 4, 2},
        {VK_NEXT, TShiftState{}, 1, 7, 5},
        {VK_UP, TShiftState{}, 1, 6, 5},
        {VK_PRIOR, TShiftState{}, 1, 3, 2},
        {VK_END, TShiftState{TShiftStateItem::ssCtrl}, 1, 39, 37},
        {VK_HOME, TShiftState{TShiftStateItem::ssCtrl}, 1, 1, 1},
        {VK_RIGHT, TShiftState{}, 2, 1, 1},
        {VK_END, TShiftState{}, 5, 1, 1},
        {VK_HOME, TShiftState{}, 1, 1, 1},
        {VK_LEFT, TShiftState{}, 1, 1, 1},
        {VK_UP, TShiftState{}, 1, 1, 1},
    };
    for (const Step& s : steps) {
        Key(Grid, s.Key, s.Mods);
        EXPECT_EQ(Grid->Col(), s.Col) << s.Key;
        EXPECT_EQ(Grid->Row(), s.Row) << s.Key;
        EXPECT_EQ(Grid->TopRow(), s.TopRow) << s.Key;
    }
    // The last column is scrolled into view.
    Key(Grid, VK_END);
    EXPECT_GT(Grid->LeftCol(), 1);
    EXPECT_FALSE(Grid->CellRect(5, 1).IsEmpty());
    EXPECT_LE(Grid->CellRect(5, 1).Right, Grid->CellArea().Right);

    // Tab moves between columns only with goTabs (the window passes Tab on to focus
    // navigation, so the key is handed to the grid directly here).
    Grid->Perform(WM_KEYDOWN, VK_HOME, 0);
    Grid->Perform(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(Grid->Col(), 1);
    Grid->SetGridOptions(Grid->GridOptions() + TGridOption::goTabs);
    Grid->Perform(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(Grid->Col(), 2);
    Grid->Perform(WM_KEYDOWN, VK_TAB, static_cast<intptr_t>(TShiftState{TShiftStateItem::ssShift}.Bits()));
    EXPECT_EQ(Grid->Col(), 1);
}

TEST_F(BaseGridTest, TheScrollBarScrollsTheRowsAndClicksPickCells)
{
    const TRect bar = Grid->VertScrollBarRect();
    ASSERT_FALSE(bar.IsEmpty());
    const int x = bar.Left + bar.Width() / 2;
    Click(Grid, x, bar.Bottom - 5);
    EXPECT_EQ(Grid->TopRow(), 2);
    EXPECT_EQ(Grid->Row(), 1);  // the current cell stays
    Click(Grid, x, bar.Bottom - GridScrollBarWidth - 3);
    EXPECT_EQ(Grid->TopRow(), 5);

    const TRect cell = Grid->CellRect(3, 6);
    Click(Grid, cell.Left + 4, cell.Top + 4);
    EXPECT_EQ(Grid->Col(), 3);
    EXPECT_EQ(Grid->Row(), 6);

    Grid->Fixed.clear();
    Grid->RenderBackBuffer();
    EXPECT_TRUE(Grid->Fixed.count({0, 0}));
    EXPECT_TRUE(Grid->Fixed.count({0, 6}));
    EXPECT_TRUE(Grid->Fixed.count({3, 0}));
    EXPECT_FALSE(Grid->Fixed.count({3, 6}));

    // Fewer rows than fit: no scroll bar.
    Grid->SetRowCount(3);
    EXPECT_TRUE(Grid->VertScrollBarRect().IsEmpty());
    EXPECT_EQ(Grid->TopRow(), 1);
    EXPECT_EQ(Grid->Row(), 2);
}

TEST_F(BaseGridTest, SizingKeepsTheColumnsInViewWhileMovingTheCellScrollsItIn)
{
    // Six columns of 64 outgrow 320 pixels: a horizontal bar under the rows.
    const TRect bar = Grid->HorzScrollBarRect();
    ASSERT_FALSE(bar.IsEmpty());
    EXPECT_EQ(bar.Bottom, Grid->GridArea().Bottom);
    EXPECT_EQ(Grid->VertScrollBarRect().Bottom, bar.Top);

    const TRect cell = Grid->CellRect(3, 1);
    Click(Grid, cell.Left + 4, cell.Top + 4);
    ASSERT_EQ(Grid->Col(), 3);
    Grid->SetGridOptions(Grid->GridOptions() + TGridOption::goColSizing);
    const TRect title = Grid->CellRect(3, 0);
    Drag(Grid, QPoint(title.Right, title.Top + 5), QPoint(title.Right + 150, title.Top + 5));
    EXPECT_EQ(Grid->ColWidths(3), 214);
    EXPECT_EQ(Grid->LeftCol(), 1);

    // The bar scrolls the current cell away; moving it brings it back.
    Click(Grid, bar.Right - 5, bar.Top + 5);
    Click(Grid, bar.Right - 5, bar.Top + 5);
    Click(Grid, bar.Right - 5, bar.Top + 5);
    EXPECT_EQ(Grid->LeftCol(), 4);
    EXPECT_EQ(Grid->Col(), 3);
    Key(Grid, VK_DOWN);
    EXPECT_EQ(Grid->LeftCol(), 3);

    // A notch of the wheel: the desktop's lines, no more than a page.
    const int lines = std::min(WheelScrollLines(), Grid->VisibleRowCount());
    FormsTesting::SendWheel(Grid, 100, 60, -WHEEL_DELTA);
    EXPECT_EQ(Grid->Row(), 2 + lines);
    EXPECT_EQ(Grid->Col(), 3);
    EXPECT_LE(Grid->CellRect(3, Grid->Row()).Bottom, bar.Top);
}

}  // namespace
