// The data grid's layout: row heights from the fonts, column widths, the rows that fit,
// the point-to-cell mapping, columns made from the fields, and a description that sets
// the grid up.
#include "GridFixture.h"

#include "platform/streaming/Reader.h"
#include "platform/streaming/TypeInfo.h"

#include <vector>

using namespace gridtest;

namespace {

using LayoutTest = GridTest<>;

TEST_F(LayoutTest, RowHeightsComeFromTheFontsAndColumnsFromTheirWidths)
{
    EXPECT_EQ(Grid->RowHeights(0), TitleHeight());
    EXPECT_EQ(Grid->DefaultRowHeight(), DataRowHeight());
    EXPECT_EQ(Grid->RowHeights(1), DataRowHeight());
    ASSERT_EQ(Grid->ColCount(), 3);
    EXPECT_EQ(Grid->FixedCols(), 1);
    EXPECT_EQ(Grid->FixedRows(), 1);
    EXPECT_EQ(Grid->ColWidths(0), TDBGrid::IndicatorWidth);
    EXPECT_EQ(Grid->ColWidths(1), 53);
    EXPECT_EQ(Grid->ColWidths(2), 177);

    // Inside the border, each cell followed by its one-pixel line.
    const int t = TitleHeight(), h = DataRowHeight();
    EXPECT_EQ(Grid->CellRect(0, 0), Bounds(2, 2, 11, t));
    EXPECT_EQ(Grid->CellRect(1, 0), Bounds(14, 2, 53, t));
    EXPECT_EQ(Grid->CellRect(2, 1), Bounds(68, 2 + t + 1, 177, h));
    EXPECT_EQ(Grid->CellRect(1, 3), Bounds(14, 2 + t + 1 + 2 * (h + 1), 53, h));

    // Thirty articles: as many rows as fit, and a scroll bar.
    const int fit = RowsThatFit(t, h);
    EXPECT_EQ(Grid->RowCount(), 1 + fit);
    EXPECT_EQ(Grid->VertScrollBarRect(), Rect(269 - 2 - 16, 2, 269 - 2, 209 - 2));

    // A bigger font: taller rows, fewer of them; the titles keep their own font.
    Grid->Font()->SetHeight(-16);
    EXPECT_EQ(Grid->DefaultRowHeight(), DataRowHeight());
    EXPECT_GT(DataRowHeight(), h);
    EXPECT_EQ(Grid->RowHeights(0), t);
    EXPECT_EQ(Grid->RowCount(), 1 + RowsThatFit(t, DataRowHeight()));
    Grid->TitleFont()->SetHeight(-20);
    EXPECT_EQ(Grid->RowHeights(0), TitleHeight());
    EXPECT_GT(TitleHeight(), t);
}

TEST_F(LayoutTest, OptionsDecideTheFixedRowAndColumnAndTheLines)
{
    using enum TDBGridOption;
    Grid->SetOptions({dgRowSelect});
    EXPECT_EQ(Grid->FixedCols(), 0);
    EXPECT_EQ(Grid->FixedRows(), 0);
    EXPECT_EQ(Grid->ColCount(), 2);
    // No lines: the cells touch.
    EXPECT_EQ(Grid->CellRect(0, 0), Bounds(2, 2, 53, DataRowHeight()));
    EXPECT_EQ(Grid->CellRect(1, 1), Bounds(55, 2 + DataRowHeight(), 177, DataRowHeight()));
    EXPECT_EQ(Grid->GridOptions(), TGridOptions{TGridOption::goRowSelect});

    Grid->SetOptions({dgTitles, dgColLines, dgColumnResize, dgTabs});
    EXPECT_EQ(Grid->GridOptions(), (TGridOptions{TGridOption::goFixedVertLine, TGridOption::goVertLine,
                                                 TGridOption::goColSizing, TGridOption::goTabs}));
    EXPECT_EQ(Grid->CellRect(1, 1), Bounds(56, 2 + TitleHeight(), 177, DataRowHeight()));
}

TEST_F(LayoutTest, MouseCoordFindsTheCellUnderAPoint)
{
    const int t = TitleHeight(), h = DataRowHeight();
    const int row1 = 2 + t + 1;
    struct Case {
        int X, Y;
        TGridCoord Cell;
    } cases[] = {
        {0, 0, {}},                         // the border
        {1, 100, {}},
        {2, 2, {0, 0}},                     // the indicator's title
        {13, 2, {0, 0}},                    // its line belongs to it
        {14, 2, {1, 0}},
        {66, row1 - 1, {1, 0}},             // the title's lower line
        {66, row1, {1, 1}},
        {67, row1 + h, {1, 1}},             // the corner of two lines
        {68, row1 + h + 1, {2, 2}},
        {244, row1, {2, 1}},                // the last pixel of the last column's cell
        {245, row1, {2, 1}},                // and its line
        {246, row1, {}},                    // past the columns
        {252, row1, {}},                    // on the scroll bar
        {100, 207, {}},                     // the lower border
        {5, row1 + 4 * (h + 1) + 1, {0, 5}}, // an indicator cell
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Grid->MouseCoord(c.X, c.Y), c.Cell) << c.X << "," << c.Y;
        int col = 0, row = 0;
        Grid->MouseToCell(c.X, c.Y, col, row);
        EXPECT_EQ((TGridCoord{col, row}), c.Cell);
    }
}

class FewRowsTest : public GridTest<> {
protected:
    int RowsInTable() const override { return 3; }
};

TEST_F(FewRowsTest, FewRowsShowWithoutScrollBarAndTheRestIsNoCell)
{
    EXPECT_EQ(Grid->RowCount(), 4);
    EXPECT_TRUE(Grid->VertScrollBarRect().IsEmpty());
    EXPECT_EQ(Grid->CellArea(), Rect(2, 2, 267, 207));
    const TRect last = Grid->CellRect(1, 3);
    EXPECT_EQ(Grid->MouseCoord(20, last.Bottom), (TGridCoord{1, 3}));  // its line
    EXPECT_EQ(Grid->MouseCoord(20, last.Bottom + 1), TGridCoord{});
    // Closing leaves one empty row; reopening brings the rows back.
    Query->Close();
    EXPECT_EQ(Grid->RowCount(), 2);
    Query->Open();
    EXPECT_EQ(Grid->RowCount(), 4);
}

class FieldColumnsTest : public GridTest<> {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        Grid->Columns()->Clear();
    }
};

TEST_F(FieldColumnsTest, WithoutColumnsTheGridShowsOneColumnPerField)
{
    ASSERT_EQ(Grid->ColumnCount(), 3);
    EXPECT_EQ(Grid->ColCount(), 4);
    EXPECT_EQ(Grid->ColumnAt(0)->Field(), Query->FieldByName("A_ArtikelNr"));
    EXPECT_EQ(Grid->ColumnAt(2)->Title()->Caption(), "A_Preis");
    EXPECT_EQ(Grid->ColumnAt(2)->Alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(Grid->ColumnAt(1)->Alignment(), TAlignment::taLeftJustify);
    // Wide enough for the field's display width in the column's font.
    TCanvas c;
    c.SetFont(*Grid->Font());
    EXPECT_EQ(Grid->ColWidths(2), Grid->ColumnAt(1)->Field()->DisplayWidth() * c.TextWidth("0") + 4);
    EXPECT_EQ(Grid->Columns()->Count(), 0);

    // A resized field column keeps its width while the fields stay.
    Grid->SetColWidths(1, 90);
    EXPECT_EQ(Grid->ColumnAt(0)->Width(), 90);
    Grid->TitleFont()->SetHeight(-14);
    EXPECT_EQ(Grid->ColWidths(1), 90);

    Query->Close();
    EXPECT_EQ(Grid->ColumnCount(), 0);
    EXPECT_EQ(Grid->ColCount(), 2);  // one empty column beside the indicator

    // Defined columns take over; a column whose field is missing shows nothing.
    Query->Open();
    Grid->Columns()->Add()->SetFieldName("A_Preis");
    Grid->Columns()->Add()->SetFieldName("Missing");
    ASSERT_EQ(Grid->ColumnCount(), 2);
    EXPECT_EQ(Grid->ColumnAt(0)->Field(), Query->FieldByName("A_Preis"));
    EXPECT_EQ(Grid->ColumnAt(1)->Field(), nullptr);
    EXPECT_EQ(Grid->ColumnAt(1)->Width(), Grid->DefaultColWidth());
}

// A root class for a description with a title-click handler.
class TGridForm : public TForm {
public:
    using TForm::TForm;
    void GridTitleClick(TColumn* Column) { Clicked.push_back(Column); }
    std::vector<TColumn*> Clicked;
};

TEST(GridDescription, SetsTheGridUpAndLaysItOutWhenLoaded)
{
    dbtest::TempDir dir;
    dbtest::WriteFile(dir / "ads.ini", "[Databases]\nHotel=hotel.db\n");
    MakeArticles(dir / "hotel.db", 4);
    SetAliasFileCandidates({QString::fromStdString(dir / "ads.ini")});
    RegisterClass<TGridForm, TForm>("TGridForm").Method("GridTitleClick", &TGridForm::GridTitleClick);

    TGridForm form(nullptr);
    form.SetClientSize(400, 300);
    ReadComponent(&form, QStringLiteral(R"(
Form1: TGridForm {
    Font.Height = -11
    Grid1: TDBGrid {
        Left = 12; Top = 16; Width = 269; Height = 209
        DataSource = dsArtikel
        ReadOnly = True
        Options = [dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgRowSelect,
                   dgConfirmDelete, dgCancelOnExit]
        TitleFont.Height = -11
        Font.Height = -12
        TabOrder = 0
        Columns = (
            { FieldName = "A_ArtikelNr"; Title.Caption = "ArtikelNr"; Width = 53 },
            { FieldName = "A_ArtikelName"; Title.Caption = "Artikelbezeichnung"; Width = 177;
              Title.Font.Style = [fsBold] }
        )
        OnTitleClick = GridTitleClick
    }
    dsArtikel: TDataSource { DataSet = qryArtikel }
    qryArtikel: TAdsQuery { DatabaseName = "Hotel"; SQL = ("select * from Artikel ",); Active = True }
}
)"),
                  "test");
    auto* grid = dynamic_cast<TDBGrid*>(form.FindComponent("Grid1"));
    ASSERT_TRUE(grid);
    EXPECT_TRUE(grid->ReadOnly());
    EXPECT_TRUE(grid->Options().Contains(TDBGridOption::dgRowSelect));
    EXPECT_FALSE(grid->Options().Contains(TDBGridOption::dgEditing));
    EXPECT_EQ(grid->Font()->Height(), -12);
    EXPECT_EQ(grid->TitleFont()->Height(), -11);
    ASSERT_EQ(grid->Columns()->Count(), 2);
    EXPECT_EQ(grid->Columns()->Items(1)->Title()->Caption(), "Artikelbezeichnung");
    EXPECT_TRUE(grid->Columns()->Items(1)->Title()->Font()->Style().Contains(TFontStyle::fsBold));
    EXPECT_FALSE(grid->Columns()->Items(0)->Title()->Font()->Style().Contains(TFontStyle::fsBold));
    EXPECT_EQ(grid->Columns()->Items(0)->Title()->Font()->Height(), -11);
    EXPECT_EQ(grid->Columns()->Items(0)->Font()->Height(), -12);

    // Laid out once everything was read, with the query open.
    EXPECT_EQ(grid->ColWidths(2), 177);
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(grid->RowHeights(0), TextHeightOf(*grid->Columns()->Items(1)->Title()->Font()) + 4);
    EXPECT_EQ(grid->ColumnAt(1)->Field()->FieldName(), "A_ArtikelName");

    form.Show();
    const TRect title = grid->CellRect(1, 0);
    Click(grid, title.Left + 10, title.Top + 5);
    ASSERT_EQ(form.Clicked.size(), 1u);
    EXPECT_EQ(form.Clicked[0], grid->Columns()->Items(0));
    SetAliasFileCandidates({});
}

}  // namespace
