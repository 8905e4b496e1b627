// TDBGridPlus on a SQLite query: column clicks on the title row by modifier set and button,
// the pending click's life, the remembered row height across layout changes, uniform row
// sizing by drag, the highlight hook, memo and picture cells, and a description.
#include "controls/DBGridPlus.h"

#include "platform/base/SysUtils.h"
#include "support/FormsTesting.h"
#include "platform/grids/GridFixture.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/TypeInfo.h"
#include "support/PixelTesting.h"

#include <optional>
#include <vector>

using PixelTesting::SamePixels;

using namespace gridtest;
using FormsTesting::SendMouseTo;
using FormsTesting::TMouseAction;

namespace {

// Any button other than right or middle reads as "left", so a wrong button value in an event would
// still be logged as a left click.
QString ButtonName(TMouseButton b)
{
    switch (b) {
    case TMouseButton::mbRight: return QStringLiteral("right");
    case TMouseButton::mbMiddle: return QStringLiteral("middle");
    default: return QStringLiteral("left");
    }
}

// The flag that a press adds to the shift state for its own button. A column click hands on the
// whole state, so shift with the right button is expected as {ssShift, ssRight}, not as the
// modifiers alone.
TShiftState HeldOf(TMouseButton b)
{
    switch (b) {
    case TMouseButton::mbRight: return {TShiftStateItem::ssRight};
    case TMouseButton::mbMiddle: return {TShiftStateItem::ssMiddle};
    default: return {TShiftStateItem::ssLeft};
    }
}

// The article grid as the main window has it (DefaultRowHeight 17), every event logged.
class PlusTest : public GridTest<TDBGridPlus> {
protected:
    // The base SetUp has to run first because it provides Grid. The handlers append to one Log, so
    // the tests check the order of the events as well as which of them ran.
    void SetUp() override
    {
        GridTest::SetUp();
        Grid->SetDefaultRowHeight(17);
        Grid->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { Log << "down"; };
        Grid->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { Log << "up"; };
        Grid->OnDblClick = [this](TObject*) { Log << "dblclick"; };
        Grid->OnTitleClick = [this](TColumn* c) { Log << "title " + c->FieldName(); };
        // Keeps the shift state and position for the per-button handlers to compare with. That
        // comparison only holds if OnColumnClick fires before OnColumnLeftClick,
        // OnColumnRightClick or OnColumnMiddleClick and both get the same arguments.
        Grid->OnColumnClick = [this](TObject* Sender, int Index, TMouseButton Button, TShiftState Shift, int X, int Y) {
            EXPECT_EQ(Sender, Grid);
            Log << QStringLiteral("column %1 %2").arg(Index).arg(ButtonName(Button));
            ClickShift = Shift;
            ClickAt = QPoint(X, Y);
        };
        // Builds one handler for each per-button event. The name is captured as a pointer, which
        // stays valid because only string literals are passed in.
        auto simple = [this](const char* name) {
            return [this, name](TObject* Sender, int Index, TShiftState Shift, int X, int Y) {
                EXPECT_EQ(Sender, Grid);
                EXPECT_EQ(Shift, ClickShift);
                EXPECT_EQ(QPoint(X, Y), ClickAt);
                Log << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(Index);
            };
        };
        Grid->OnColumnLeftClick = simple("left");
        Grid->OnColumnRightClick = simple("right");
        Grid->OnColumnMiddleClick = simple("middle");
    }

    void Mouse(TMouseAction action, QPoint p, TMouseButton button = TMouseButton::mbLeft, TShiftState shift = {})
    {
        SendMouseTo(Grid, action, p.x(), p.y(), button, shift);
    }
    void ClickAtPoint(QPoint p, TMouseButton button = TMouseButton::mbLeft, TShiftState shift = {})
    {
        Mouse(TMouseAction::Press, p, button, shift);
        Mouse(TMouseAction::Release, p, button, shift);
    }
    // Drags the lower border of a data row so that the row becomes `height` high.
    void DragRowTo(int row, int height)
    {
        // The rectangle is read once, before the drag, so both moves count from the row's old top.
        // Dragging row 2 to 30 goes to Top + 15 and then to Top + 30, so a height taken from the
        // first move would show up as 15.
        const TRect r = Grid->CellRect(0, row);
        Mouse(TMouseAction::Press, QPoint(r.Left + 5, r.Bottom));
        Mouse(TMouseAction::Move, QPoint(r.Left + 5, r.Top + height / 2));
        Mouse(TMouseAction::Move, QPoint(r.Left + 5, r.Top + height));
        Mouse(TMouseAction::Release, QPoint(r.Left + 5, r.Top + height));
    }
    // Row 0 is checked apart from the rest because it normally holds the titles. With the titles
    // off it is a data row, and the caller then passes the same height twice.
    void ExpectRows(int title, int data, const char* where)
    {
        EXPECT_EQ(Grid->RowHeights(0), title) << where;
        for (int r = 1; r < Grid->RowCount(); ++r)
            EXPECT_EQ(Grid->RowHeights(r), data) << where << ", row " << r;
        EXPECT_EQ(Grid->DefaultRowHeight(), data) << where;
    }

    QStringList Log;
    TShiftState ClickShift;
    QPoint ClickAt;
};

// --- column clicks -------------------------------------------------------------

TEST_F(PlusTest, ATitlePressIsAColumnClickUnlessItsModifiersAreTheNativeOnes)
{
    using enum TdbeNativeClickItem;
    using enum TShiftStateItem;
    using enum TMouseButton;
    // The two usual outcomes for a left press. When the grid keeps the press, OnMouseDown is
    // logged; when it becomes a column click, "down" is missing, but the release still gives "up"
    // and the grid's own title click before the column events.
    const QStringList grid = {"down", "up", "title A_ArtikelName"};
    const QStringList leftClick = {"up", "title A_ArtikelName", "column 1 left", "left 1"};
    // The native set must match the modifiers exactly; containing them is not enough. With
    // {ncssCtrl}, ctrl alone stays with the grid, while ctrl+shift and even a plain click become
    // column clicks. With an empty set only the plain click is native.
    const struct {
        const char* Name;
        TdbeNativeClick Native;
        TShiftState Modifiers;
        TMouseButton Button;
        QStringList Expected;
    } cases[] = {
        {"plain left", {}, {}, mbLeft, grid},
        {"plain right", {}, {}, mbRight, {"down", "up"}},
        {"shift left", {}, {ssShift}, mbLeft, leftClick},
        {"ctrl left", {}, {ssCtrl}, mbLeft, leftClick},
        {"alt left", {}, {ssAlt}, mbLeft, leftClick},
        {"shift right", {}, {ssShift}, mbRight, {"up", "column 1 right", "right 1"}},
        {"shift middle", {}, {ssShift}, mbMiddle, {"up", "column 1 middle", "middle 1"}},
        {"native ctrl: ctrl left", {ncssCtrl}, {ssCtrl}, mbLeft, grid},
        {"native ctrl: plain left", {ncssCtrl}, {}, mbLeft, leftClick},
        {"native ctrl: ctrl shift left", {ncssCtrl}, {ssCtrl, ssShift}, mbLeft, leftClick},
        {"native ctrl+alt: ctrl alt middle", {ncssCtrl, ncssAlt}, {ssCtrl, ssAlt}, mbMiddle, {"down", "up"}},
    };
    const QPoint title = CellCentre(2, 0);
    for (const auto& c : cases) {
        Grid->SetNativeClick(c.Native);
        Log.clear();
        // Cleared for each case, so that a shift state left over from the case before can't pass
        // the check below.
        ClickShift = {};
        Mouse(TMouseAction::Press, title, c.Button, c.Modifiers);
        // The release is 3 right and 1 down of the press but still in the same cell, so the
        // reported position can only match if it comes from the release.
        Mouse(TMouseAction::Release, title + QPoint(3, 1), c.Button, c.Modifiers);
        EXPECT_EQ(Log, c.Expected) << c.Name;
        // Picks out the column click cases. A native left click also logs three entries, but its
        // last one is the title click; native right and middle clicks log just two.
        if (c.Expected.size() > 2 && c.Expected.last() != "title A_ArtikelName") {
            // The whole shift state of the press, and the release's position.
            EXPECT_EQ(ClickShift, c.Modifiers + HeldOf(c.Button)) << c.Name;
            EXPECT_EQ(ClickAt, title + QPoint(3, 1)) << c.Name;
        }
    }
    // The grid's own press was left alone: no title press moved the current row.
    EXPECT_EQ(Query->RecNo(), 1);
}

TEST_F(PlusTest, TheIndexIsTheDataColumnAndCurrentColumnFollowsTheIndicator)
{
    const TShiftState shift{TShiftStateItem::ssShift};
    // Clicks the title with shift and the right button and returns the last log entry, which is
    // the per-button event with the index in it.
    auto indexAt = [&](int col) {
        Log.clear();
        ClickAtPoint(CellCentre(col, 0), TMouseButton::mbRight, shift);
        return Log.last();
    };
    EXPECT_EQ(indexAt(0), "right -1");  // the indicator's title cell
    EXPECT_EQ(indexAt(1), "right 0");
    EXPECT_EQ(indexAt(2), "right 1");

    // With dgRowSelect the whole row is selected, so it is taken out before a single cell gets the
    // focus. Grid column 2 is then data column 1, because the indicator takes up grid column 0.
    Grid->SetOptions(Grid->Options() - TDBGridOption::dgRowSelect);
    Grid->FocusCell(2, Grid->Row());
    EXPECT_EQ(Grid->CurrentColumn(), 1);

    // Without the indicator the offset between grid and data columns drops from 1 to 0: title cell
    // 1 gave index 0 above and gives 1 here.
    Grid->SetOptions(Grid->Options() - TDBGridOption::dgIndicator);
    EXPECT_EQ(indexAt(0), "right 0");
    EXPECT_EQ(indexAt(1), "right 1");
    Grid->FocusCell(0, Grid->Row());
    EXPECT_EQ(Grid->CurrentColumn(), 0);
}

TEST_F(PlusTest, APendingClickEndsOffItsCellOrOnAPressOutsideTheTitles)
{
    using enum TMouseButton;
    const TShiftState shift{TShiftStateItem::ssShift};
    const QPoint first = CellCentre(1, 0), second = CellCentre(2, 0), data = CellCentre(1, 3);

    // Onto the neighbouring title and back: the click is gone.
    Mouse(TMouseAction::Press, first, mbLeft, shift);
    // Leaving the title cell ends the pending click for good, and coming back does not revive it.
    // The grid follows its own title press separately, so the release over the first title still
    // logs "title A_ArtikelNr".
    Mouse(TMouseAction::Move, second);
    Mouse(TMouseAction::Move, first);
    Mouse(TMouseAction::Release, first, mbLeft, shift);
    EXPECT_EQ(Log, (QStringList{"up", "title A_ArtikelNr"}));

    // Down into a data row and back.
    Log.clear();
    Mouse(TMouseAction::Press, first, mbRight, shift);
    Mouse(TMouseAction::Move, data, mbRight);
    Mouse(TMouseAction::Move, first, mbRight);
    Mouse(TMouseAction::Release, first, mbRight, shift);
    EXPECT_EQ(Log, (QStringList{"up"}));

    // A press on a data row ends it; a release over another column leaves it unfired.
    Log.clear();
    // The expected log in steps: the shift press logs nothing, the right click on the data row
    // gives "down" and "up", and the left release gives "up" and the title click without a column
    // event. The complete middle click gives "up", "column 0 middle" and "middle 0"; the last one,
    // released over the second title, gives only "up".
    Mouse(TMouseAction::Press, first, mbLeft, shift);
    Mouse(TMouseAction::Press, data, mbRight);
    Mouse(TMouseAction::Release, data, mbRight);
    Mouse(TMouseAction::Release, first, mbLeft, shift);
    ClickAtPoint(first, mbMiddle, shift);
    Mouse(TMouseAction::Press, first, mbMiddle, shift);
    Mouse(TMouseAction::Release, second, mbMiddle, shift);
    EXPECT_EQ(Log, (QStringList{"down", "up", "up", "title A_ArtikelNr", "up", "column 0 middle", "middle 0", "up"}));

    // A native press over the pending title keeps it: the release reports its own button,
    // the press's button picks the per-button event.
    Log.clear();
    // The plain right press is native, so it logs "down" and leaves the pending left click in
    // place. Its release completes that click as "column 0 right" followed by "left 0". The click
    // is then used up, so the left release brings only "up" and the title click.
    Mouse(TMouseAction::Press, first, mbLeft, shift);
    Mouse(TMouseAction::Press, first, mbRight);
    Mouse(TMouseAction::Release, first, mbRight);
    Mouse(TMouseAction::Release, first, mbLeft);
    EXPECT_EQ(Log, (QStringList{"down", "up", "column 0 right", "left 0", "up", "title A_ArtikelNr"}));
    // The shift state comes from the press that began the click, so it holds ssLeft although the
    // right button's release fired it.
    EXPECT_EQ(ClickShift, shift + TShiftStateItem::ssLeft);
}

TEST_F(PlusTest, AShiftDoubleClickOnATitleIsTwoColumnClicks)
{
    const QPoint p = CellCentre(2, 0);
    const TShiftState shift{TShiftStateItem::ssShift};
    Mouse(TMouseAction::Press, p, TMouseButton::mbLeft, shift);
    Mouse(TMouseAction::Release, p, TMouseButton::mbLeft, shift);
    // The double click message stands in for the second press and starts a column click of its
    // own. OnDblClick is not logged for it; the only trace of the double click is ssDouble in the
    // shift state.
    Mouse(TMouseAction::DoubleClick, p, TMouseButton::mbLeft, shift);
    Mouse(TMouseAction::Release, p, TMouseButton::mbLeft, shift);
    const QStringList one = {"up", "title A_ArtikelName", "column 1 left", "left 1"};
    EXPECT_EQ(Log, one + one);
    EXPECT_TRUE(ClickShift.Contains(TShiftStateItem::ssDouble));

    // A plain double click stays the grid's.
    Log.clear();
    Mouse(TMouseAction::Press, p);
    Mouse(TMouseAction::Release, p);
    Mouse(TMouseAction::DoubleClick, p);
    Mouse(TMouseAction::Release, p);
    EXPECT_EQ(Log, (QStringList{"down", "up", "title A_ArtikelName", "dblclick", "down", "up", "title A_ArtikelName"}));
}

TEST_F(PlusTest, WithoutTitlesNoPressStartsAColumnClick)
{
    Grid->SetOptions(Grid->Options() - TDBGridOption::dgTitles);
    ASSERT_EQ(Grid->FixedRows(), 0);
    ClickAtPoint(CellCentre(1, 0), TMouseButton::mbLeft, {TShiftStateItem::ssShift});
    // Grid row 2 is the third record when there is no title row, so the click moves the query to
    // record 3. Both presses reach the grid as ordinary ones in spite of their modifiers.
    ClickAtPoint(CellCentre(1, 2), TMouseButton::mbLeft, {TShiftStateItem::ssCtrl});
    EXPECT_EQ(Log, (QStringList{"down", "up", "down", "up"}));
    EXPECT_EQ(Query->RecNo(), 3);
}

// --- row heights -----------------------------------------------------------------

TEST_F(PlusTest, TheRememberedHeightWinsAfterEveryLayoutChange)
{
    ExpectRows(TitleHeight(), 17, "set");
    EXPECT_EQ(Grid->GetDefaultRowHeight(), 17);

    // Changing the title font lays the grid out again. The title row follows the font, with 4
    // pixels added to its text height, while the data rows go back to the remembered 17.
    Grid->TitleFont()->SetHeight(-16);
    ExpectRows(TextHeightOf(*Grid->TitleFont()) + 4, 17, "title font");
    Query->Close();
    Query->Open();
    ExpectRows(TitleHeight(), 17, "reopened");

    // Only TitleFont sizes the title row, not a column's own title font.
    Grid->Columns()->Items(1)->Title()->Font()->SetHeight(-24);
    Grid->SetOptions(Grid->Options() - TDBGridOption::dgRowLines);
    ExpectRows(TitleHeight(), 17, "options");

    // The own font lays the grid out without the hook; the next layout change restores.
    Grid->Font()->SetHeight(-20);
    // The height the grid works out from its own font. If it happened to be 17, the checks below
    // couldn't tell a computed height from a remembered one, so the test stops there.
    const int computed = TextHeightOf(*Grid->Font()) + 3;
    ASSERT_NE(computed, 17);
    EXPECT_EQ(Grid->DefaultRowHeight(), computed);
    Query->Close();
    Query->Open();
    ExpectRows(TitleHeight(), 17, "reopened after the font");

    // 0 takes the current height and remembers it.
    Grid->Font()->SetHeight(-20 + 1);
    // The changed font has just given the grid a newly computed height, while 17 is still the
    // remembered one. Setting 0 replaces the 17 with this current height; if it did not, reopening
    // the query would bring 17 back.
    const int other = Grid->DefaultRowHeight();
    Grid->SetDefaultRowHeight(0);
    Query->Close();
    Query->Open();
    ExpectRows(TitleHeight(), other, "zero");

    // Without titles row 0 is a data row of the same height.
    Grid->SetOptions(Grid->Options() - TDBGridOption::dgTitles);
    Grid->SetDefaultRowHeight(20);
    ExpectRows(20, 20, "no titles");
    // The integer division counts whole rows only. Each row takes exactly 20 pixels here, as there
    // are no lines between the rows and no title row to subtract.
    EXPECT_EQ(Grid->RowCount(), (209 - 2 * TCustomGrid::BorderWidth) / 20);  // no row lines since above
}

using UnsetPlusTest = GridTest<TDBGridPlus>;

// Uses the plain fixture, not PlusTest, because PlusTest sets a default row height in its SetUp
// and the grid would then remember that one.
TEST_F(UnsetPlusTest, WithNothingSetTheFirstLayoutChangeIsRemembered)
{
    // The first layout change came when the grid took the form's font on being placed:
    // that height stays, whatever the grid's font is now.
    const int first = TextHeightOf(*Form->Font()) + 3;
    // The remembered height must differ from the one that suits the grid's current font, or the
    // next check would pass with either of them.
    ASSERT_NE(first, DataRowHeight());
    EXPECT_EQ(Grid->DefaultRowHeight(), first);  // opening the query went back to it
    Grid->Font()->SetHeight(-20);
    EXPECT_EQ(Grid->DefaultRowHeight(), TextHeightOf(*Grid->Font()) + 3);
    Query->Close();
    Query->Open();
    EXPECT_EQ(Grid->DefaultRowHeight(), first);
}

TEST_F(PlusTest, ADraggedRowGivesItsHeightToEveryDataRow)
{
    // Row sizing is still off, so this drag is an ordinary press and release that changes no
    // height. It accounts for the first "down" and "up" in the log checked further down.
    DragRowTo(2, 30);
    ExpectRows(TitleHeight(), 17, "row sizing off");
    EXPECT_FALSE(Grid->GridOptions().Contains(TGridOption::goRowSizing));

    Grid->SetRowSizingAllowed(true);
    EXPECT_TRUE(Grid->GridOptions().Contains(TGridOption::goRowSizing));
    // Puts the query back on record 1 after the first drag, so that the RecNo check below shows
    // that the sizing drag itself selects no other row.
    Query->First();
    DragRowTo(2, 30);
    ExpectRows(TitleHeight(), 30, "dragged");
    EXPECT_EQ(Grid->GetDefaultRowHeight(), 30);
    EXPECT_EQ(Grid->GridState(), TGridState::gsNormal);
    // The visible rows are counted again for the new height: one title row plus as many rows of 30
    // as fit below it.
    EXPECT_EQ(Grid->RowCount(), 1 + RowsThatFit(TitleHeight(), 30));
    EXPECT_EQ(Query->RecNo(), 1);
    EXPECT_EQ(Log, (QStringList{"down", "up", "down", "up"}));

    // Remembered: a layout change keeps it.
    Query->Close();
    Query->Open();
    ExpectRows(TitleHeight(), 30, "reopened");

    // A row height set by the program spreads too.
    Grid->SetRowHeights(3, 25);
    ExpectRows(TitleHeight(), 25, "set row");

    // Row sizing outlives a change of Options; switching it off leaves the rest alone.
    Grid->SetOptions(Grid->Options() - TDBGridOption::dgRowSelect);
    EXPECT_TRUE(Grid->GridOptions().Contains(TGridOption::goRowSizing));
    // Switching row sizing off must remove goRowSizing and nothing else. The second call with
    // False must change nothing, which would fail if the setter toggled the option.
    const TGridOptions before = Grid->GridOptions();
    Grid->SetRowSizingAllowed(false);
    EXPECT_EQ(Grid->GridOptions(), before - TGridOption::goRowSizing);
    Grid->SetRowSizingAllowed(false);
    EXPECT_EQ(Grid->GridOptions(), before - TGridOption::goRowSizing);
    ClickAtPoint(CellCentre(0, 3));
    EXPECT_EQ(Query->RecNo(), 3);
}

// --- highlight -----------------------------------------------------------------

TEST_F(PlusTest, OnChangeDrawingOverrulesTheHighlight)
{
    // Reads a point close to the cell's top right corner. Each call paints the grid again, so it
    // also runs the OnChangeDrawing handler once for each data cell and picks up a changed answer
    // without an Invalidate.
    auto pixel = [&](int col, int row) {
        const TPixelStore& store = Grid->RenderBackBuffer();
        const TRect r = Grid->CellRect(col, row);
        return store.Pixel(r.Right - 4, r.Top + 3);
    };
    const TColor highlight = ColorToRGB(clHighlight), window = ColorToRGB(clWindow);
    Query->SetRecNo(2);
    ASSERT_EQ(pixel(2, 2), highlight);
    ASSERT_EQ(pixel(2, 4), window);

    struct TCall {
        int DataCol, DataRow;
        TGridDrawState State;
        bool Highlighted;
    };
    std::vector<TCall> calls;
    // While this is empty the handler leaves Highlighted as it came in, so the first paint records
    // the grid's own choice.
    std::optional<bool> answer;
    Grid->OnChangeDrawing = [&](TObject* Sender, int DataCol, int DataRow, TGridDrawState AState, bool& Highlighted) {
        EXPECT_EQ(Sender, Grid);
        calls.push_back({DataCol, DataRow, AState, Highlighted});
        if (answer)
            Highlighted = *answer;
    };
    EXPECT_EQ(pixel(2, 2), highlight);
    // One paint asks once for each data cell, with two columns in each row below the titles. The
    // order is row by row: call 3 is data column 1 of data row 1, and data row 1 is record 2, the
    // current one.
    ASSERT_EQ(calls.size(), static_cast<size_t>(2 * (Grid->RowCount() - 1)));
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].DataCol, static_cast<int>(i % 2));
        EXPECT_EQ(calls[i].DataRow, static_cast<int>(i / 2));
        EXPECT_EQ(calls[i].Highlighted, calls[i].DataRow == 1) << i;
        EXPECT_EQ(calls[i].State.Contains(TGridDrawStateItem::gdSelected), calls[i].DataRow == 1) << i;
    }
    // The answer overrules the grid both ways: False takes the highlight off the current row, and
    // True puts it on rows that are not current.
    answer = false;
    EXPECT_EQ(pixel(2, 2), window);
    EXPECT_EQ(pixel(1, 2), window);
    answer = true;
    EXPECT_EQ(pixel(2, 4), highlight);
    EXPECT_EQ(pixel(1, 7), highlight);
}

// --- memo and picture cells -------------------------------------------------------

// A 24-bit BMP file of one colour.
QByteArray SolidBmp(int w, int h, TColor color)
{
    // BMP rows are padded to a multiple of 4 bytes. A row 2 pixels wide has 6 bytes of colour and
    // takes (6 + 3) / 4 * 4 = 8, so 2 zero bytes follow it.
    const int stride = (w * 3 + 3) / 4 * 4;
    QByteArray b;
    // Writes the low byte first, as BMP requires; u32 builds on it by writing the low half before
    // the high half.
    auto u16 = [&](int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    auto u32 = [&](int v) { u16(v & 0xFFFF); u16((v >> 16) & 0xFFFF); };
    b.append("BM");
    // The file size: 14 bytes of file header, 40 of info header, then the rows. The 2 x 1 picture
    // comes to 54 + 8 = 62 bytes.
    u32(54 + stride * h);
    u32(0);
    u32(54);
    u32(40);
    u32(w);
    u32(h);
    u16(1);
    u16(24);
    for (int i = 0; i < 6; ++i)
        u32(0);
    // Pixels are stored as blue, green, red. BMP keeps the bottom row first, which makes no
    // difference here because every row is the same.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            b.append(char(GetBValue(color))).append(char(GetGValue(color))).append(char(GetRValue(color)));
        b.append(QByteArray(stride - w * 3, '\0'));
    }
    return b;
}

// SQLite's blob literal, which lets the picture bytes stand directly in the INSERT statement.
std::string Hex(const QByteArray& data)
{
    return "X'" + data.toHex().toStdString() + "'";
}

// A grid over notes with a memo and a picture column, in yellow cells, never highlighted.
class CellsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetAliasFileCandidates({QString::fromStdString(Dir / "ads.ini")});
        dbtest::WriteFile(Dir / "ads.ini", "[Databases]\nHotel=hotel.db\n");
        {
            // The inner block closes this connection before the form's query opens the same file.
            dbtest::PlainDb db(Dir / "hotel.db");
            db.Exec("CREATE TABLE Notiz (Nr INTEGER, Text MEMO, Bild GRAPHIC)");
            // Each note covers a case of its own: a wide picture with a wrapped memo, a tiny
            // picture with an ampersand in the text, a tall picture with an empty memo, NULL in
            // both fields, and a square picture.
            db.Exec("INSERT INTO Notiz VALUES (1, 'Zeile eins\r\nZweite & dritte Zeile, lang genug', " +
                    Hex(SolidBmp(100, 50, clRed)) + "), (2, 'B&C', " + Hex(SolidBmp(2, 1, clRed)) + "), (3, '', " +
                    Hex(SolidBmp(50, 100, clRed)) + "), (4, NULL, NULL), (5, 'x', " +
                    Hex(SolidBmp(10, 10, clRed)) + ")");
        }
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(400, 400);
        Query = new TAdsQuery(Form.get());
        Query->SetDatabaseName("Hotel");
        Query->SQL()->SetText("select * from Notiz order by Nr");
        auto* source = new TDataSource(Form.get());
        source->SetDataSet(Query);
        Grid = new TDBGridPlus(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetBounds(8, 8, 380, 380);
        Grid->Font()->SetHeight(-12);
        for (const char* name : {"Text", "Bild"}) {
            TColumn* c = Grid->Columns()->Add();
            c->SetFieldName(name);
            c->SetColor(clYellow);
        }
        Grid->Columns()->Items(0)->SetWidth(90);
        Grid->Columns()->Items(1)->SetWidth(50);
        Grid->SetDataSource(source);
        // Five rows of 50 pixels and the title row fit into the grid's height of 380, so every
        // note has a visible cell to read.
        Grid->SetDefaultRowHeight(50);
        Grid->OnChangeDrawing = [](TObject*, int, int, TGridDrawState, bool& Highlighted) { Highlighted = false; };
        Form->Show();
        Query->Open();
    }

    // The form owns the query and the grid, so resetting it frees both and leaves their raw
    // pointers dangling. This comes before the alias list is emptied and before Dir, a member, is
    // destroyed.
    void TearDown() override
    {
        Form.reset();
        SetAliasFileCandidates({});
    }

    // The cell's pixels out of the back buffer.
    TPixelStore Cell(int col, int row)
    {
        // Copies the cell into a store of its own, with (0, 0) at the cell's top left corner, so
        // the result does not depend on later paints of the back buffer.
        const TPixelStore& store = Grid->RenderBackBuffer();
        const TRect r = Grid->CellRect(col, row);
        TPixelStore out(r.Width(), r.Height());
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                out.SetPixel(x, y, store.Pixel(r.Left + x, r.Top + y));
        return out;
    }

    dbtest::TempDir Dir;
    std::unique_ptr<TForm> Form;
    TAdsQuery* Query = nullptr;
    TDBGridPlus* Grid = nullptr;
};

// The cell as a yellow fill with the text drawn from (2, 2) by the flags.
TPixelStore TextCell(const TFont& font, int w, int h, const QString& text, unsigned flags)
{
    TBitmap b(w, h);
    TCanvas& c = *b.Canvas();
    c.SetFont(font);
    c.Brush()->SetColor(clYellow);
    c.FillRect(Rect(0, 0, w, h));
    // The text starts 2 pixels in from the left and top but may run to the right and bottom edges.
    // A cell 90 wide therefore wraps its text at 88 pixels.
    TRect r = Rect(2, 2, w, h);
    DrawText(c, text, r, flags);
    return b.Store();
}

TEST_F(CellsTest, AMemoIsDrawnWrappedFromTwoPixelsInWithItsAmpersands)
{
    Query->Last();  // the focus frame away from the cells looked at
    const TFont& font = *Grid->ColumnAt(0)->Font();
    const TRect r = Grid->CellRect(1, 1);
    const QString text = QStringLiteral("Zeile eins\r\nZweite & dritte Zeile, lang genug");
    const TPixelStore wrapped = TextCell(font, r.Width(), r.Height(), text, DT_WORDBREAK | DT_NOPREFIX);
    EXPECT_TRUE(SamePixels(Cell(1, 1), wrapped));
    // Row 2 reads "B&C" with the ampersand shown.
    const TPixelStore ampersand = TextCell(font, r.Width(), r.Height(), "B&C", DT_WORDBREAK | DT_NOPREFIX);
    // Makes sure that the flag matters: without DT_NOPREFIX the ampersand is taken as a prefix and
    // not drawn. If both drawings were the same, the comparison after this would prove nothing.
    ASSERT_FALSE(SamePixels(ampersand, TextCell(font, r.Width(), r.Height(), "B&C", DT_WORDBREAK)));
    EXPECT_TRUE(SamePixels(Cell(1, 2), ampersand));

    // gedmNo: the grid's own one-line text.
    Grid->SetDrawMemo(TgedmMemo::gedmNo);
    const TPixelStore plain = Cell(1, 1);
    EXPECT_FALSE(SamePixels(plain, wrapped));
    const int lineHeight = TextHeightOf(font);
    // Below the first line of text every pixel must be the cell's yellow. A second line of the
    // memo, wrapped or after its line break, would leave ink here.
    for (int y = 2 + lineHeight + 1; y < plain.Height(); ++y)
        for (int x = 0; x < plain.Width(); ++x)
            ASSERT_EQ(plain.Pixel(x, y), clYellow) << x << "," << y;
}

TEST_F(CellsTest, APictureIsFittedCentredOrStretchedOverTheCell)
{
    // Fitted: the cell's yellow around the red picture's target rectangle.
    const struct {
        // The picture keeps its proportions, is enlarged as well as reduced, and is centred with
        // fractions dropped. 100 x 50 in a cell of 50 x 50 becomes 50 x 25 with its top at (50 -
        // 25) / 2 = 12; 10 x 10 in 40 x 20 grows to 20 x 20 with its left edge at 10.
        int Row, CellW, CellH;
        TRect Target;
    } cases[] = {
        {1, 50, 50, Bounds(0, 12, 50, 25)},  // 100 x 50
        {2, 5, 10, Bounds(0, 4, 5, 2)},      // 2 x 1: 2.5 rounds to 2
        {3, 50, 50, Bounds(12, 0, 25, 50)},  // 50 x 100
        {5, 40, 20, Bounds(10, 0, 20, 20)},  // 10 x 10
        {4, 30, 20, Rect(0, 0, 0, 0)},       // empty field: nothing but the fill
    };
    Grid->SetDefaultDrawing(false);  // the fill is the picture cell's own
    for (const auto& c : cases) {
        Grid->Columns()->Items(1)->SetWidth(c.CellW);
        Grid->SetDefaultRowHeight(c.CellH);
        const TPixelStore cell = Cell(2, c.Row);
        ASSERT_EQ(cell.Width(), c.CellW);
        ASSERT_EQ(cell.Height(), c.CellH);
        int wrong = 0;
        // Compares every pixel, so a target off by a single row or column is noticed. The empty
        // rectangle of note 4 contains no point, so its whole cell has to be yellow.
        for (int y = 0; y < c.CellH; ++y)
            for (int x = 0; x < c.CellW; ++x)
                wrong += cell.Pixel(x, y) != (c.Target.Contains({x, y}) ? clRed : clYellow);
        EXPECT_EQ(wrong, 0) << "row " << c.Row;
    }

    // Stretched (gedgNo as well): the picture covers the cell; an empty field draws nothing.
    Grid->Columns()->Items(1)->SetWidth(50);
    Grid->SetDefaultRowHeight(50);
    for (TgedmGraphic g : {TgedmGraphic::gedgStretch, TgedmGraphic::gedgNo}) {
        Grid->SetDrawGraphic(g);
        for (int row : {1, 2, 3}) {
            // The points at (0, 0) and (25, 3) tell stretching from fitting: the wide pictures,
            // fitted, would start only at y = 12 and leave both of them yellow.
            const TPixelStore cell = Cell(2, row);
            EXPECT_EQ(cell.Pixel(0, 0), clRed);
            EXPECT_EQ(cell.Pixel(49, 49), clRed);
            EXPECT_EQ(cell.Pixel(25, 3), clRed);
        }
        // Default drawing is still off and these modes do not fill the cell, so an empty field
        // shows the window colour and not the column's yellow.
        EXPECT_EQ(Cell(2, 4).Pixel(25, 25), ColorToRGB(clWindow));
    }
}

TEST_F(CellsTest, OnDrawColumnCellPaintsOverAndDoesNotRunForAPictureThatFails)
{
    std::vector<std::pair<int, int>> drawn;  // note number, data column
    Grid->OnDrawColumnCell = [&](TObject*, const TRect& Rect, int DataCol, TColumn*, TGridDrawState) {
        // Reading the field inside the handler gives the note being painted, because the grid
        // moves the query to each record while it draws.
        drawn.emplace_back(Query->FieldByName("Nr")->AsInteger(), DataCol);
        if (DataCol == 1) {
            Grid->Canvas()->Brush()->SetColor(clLime);
            Grid->Canvas()->FillRect(Rect);
        }
    };
    EXPECT_EQ(Cell(2, 1).Pixel(25, 25), clLime);
    EXPECT_EQ(drawn.size(), 10u);

    {
        dbtest::PlainDb db(Dir / "hotel.db");
        // Puts plain text where a picture is expected. The query has to be closed and opened again
        // to read the changed record.
        db.Exec("UPDATE Notiz SET Bild = 'kein Bild' WHERE Nr = 2");
    }
    Query->Close();
    Query->Open();
    drawn.clear();
    // Painting stops at the picture of note 2. The handler has run for both cells of note 1 and
    // the memo of note 2, but not for the failing cell. The query stood on record 2 at that
    // moment, so the RecNo check shows that the record is restored even when an exception leaves
    // the paint.
    EXPECT_THROW(Grid->RenderBackBuffer(), EInvalidGraphic);
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {2, 0}}));
    EXPECT_EQ(Query->RecNo(), 1);  // the current row is back
}

// --- description -----------------------------------------------------------------

class TPlusForm : public TForm {
public:
    using TForm::TForm;
    void GridColumnClick(TObject*, int Index, TMouseButton, TShiftState, int, int) { Clicked.push_back(Index); }
    std::vector<int> Clicked;
};

TEST(DBGridPlusDescription, SetsThePublishedPropertiesAndKeepsTheStoredRowHeight)
{
    dbtest::TempDir dir;
    dbtest::WriteFile(dir / "ads.ini", "[Databases]\nHotel=hotel.db\n");
    MakeArticles(dir / "hotel.db", 4);
    SetAliasFileCandidates({QString::fromStdString(dir / "ads.ini")});
    // Must come before ReadComponent, which looks up both the form class and the handler of
    // OnColumnClick by their names in the text.
    RegisterClass<TPlusForm, TForm>("TPlusForm").Method("GridColumnClick", &TPlusForm::GridColumnClick);

    TPlusForm form(nullptr);
    form.SetClientSize(400, 300);
    // The grid names dsArtikel, and that names qryArtikel, before either is declared, so such
    // references can only be resolved once the later components have been read.
    ReadComponent(&form, QStringLiteral(R"(
Form1: TPlusForm {
    DBGridPlus1: TDBGridPlus {
        Left = 12; Top = 16; Width = 269; Height = 209
        DataSource = dsArtikel
        Font.Height = -12
        Options = [dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgRowSelect]
        ParentFont = False
        ReadOnly = True
        TitleFont.Height = -11
        Columns = ({ FieldName = "A_ArtikelNr"; Width = 53 }, { FieldName = "A_ArtikelName"; Width = 177 })
        GridLineWidth = 2
        NativeClick = [ncssCtrl, ncssAlt]
        DrawMemo = gedmNo
        DrawGraphic = gedgStretch
        DefaultRowHeight = 17
        OnColumnClick = GridColumnClick
        RowSizingAllowed = True
    }
    Grid2: TDBGridPlus { DefaultRowHeight = 30 }
    dsArtikel: TDataSource { DataSet = qryArtikel }
    qryArtikel: TAdsQuery { DatabaseName = "Hotel"; SQL = ("select * from Artikel",); Active = True }
}
)"),
                  "test");
    auto* grid = dynamic_cast<TDBGridPlus*>(form.FindComponent("DBGridPlus1"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->GridLineWidth(), 2);
    EXPECT_EQ(grid->NativeClick(), (TdbeNativeClick{TdbeNativeClickItem::ncssCtrl, TdbeNativeClickItem::ncssAlt}));
    EXPECT_EQ(grid->DrawMemo(), TgedmMemo::gedmNo);
    EXPECT_EQ(grid->DrawGraphic(), TgedmGraphic::gedgStretch);
    EXPECT_TRUE(grid->RowSizingAllowed());
    EXPECT_TRUE(grid->GridOptions().Contains(TGridOption::goRowSizing));
    // Laid out when loaded with the stored height, the title from TitleFont.
    EXPECT_EQ(grid->RowHeights(0), TextHeightOf(*grid->TitleFont()) + 4);
    // Checked before the form is shown, so the stored 17 has to survive both loading and the
    // opening of the query.
    EXPECT_EQ(grid->RowHeights(1), 17);
    EXPECT_EQ(grid->GetDefaultRowHeight(), 17);

    form.Show();
    const TRect title = grid->CellRect(2, 0);
    // Shift alone is not the stored native set of ctrl and alt, so this press starts a column
    // click. Grid column 2 is data column 1 because of the indicator, and that index reaches the
    // handler bound from the description.
    SendMouseTo(grid, TMouseAction::Press, title.Left + 5, title.Top + 5, TMouseButton::mbLeft,
                {TShiftStateItem::ssShift});
    SendMouseTo(grid, TMouseAction::Release, title.Left + 5, title.Top + 5, TMouseButton::mbLeft,
                {TShiftStateItem::ssShift});
    EXPECT_EQ(form.Clicked, (std::vector<int>{1}));

    // The defaults, and a grid without data.
    auto* other = dynamic_cast<TDBGridPlus*>(form.FindComponent("Grid2"));
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->NativeClick().Empty());
    EXPECT_EQ(other->DrawMemo(), TgedmMemo::gedmYes);
    EXPECT_EQ(other->DrawGraphic(), TgedmGraphic::gedgAdjust);
    EXPECT_FALSE(other->RowSizingAllowed());
    EXPECT_EQ(other->GetDefaultRowHeight(), 30);
    EXPECT_EQ(other->CurrentColumn(), 0);

    // CurrentColumn is published for reading only.
    const TPropInfo* current = TClassRegistry::Find("TDBGridPlus")->FindProperty("CurrentColumn");
    ASSERT_TRUE(current);
    EXPECT_EQ(current->GetOrd(grid), grid->CurrentColumn());
    TForm third(nullptr);
    try {
        ReadComponent(&third, "Form3: TForm { G: TDBGridPlus { CurrentColumn = 1 } }", "ro");
        ADD_FAILURE() << "read-only property set";
    } catch (const EReadError& e) {
        EXPECT_TRUE(e.Message().contains("CurrentColumn")) << e.Message().toStdString();
    }
    SetAliasFileCandidates({});
}

}  // namespace
