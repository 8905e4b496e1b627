#pragma once
// A data grid on a shown form over a SQLite query of numbered articles, and real mouse and
// key events sent to the grid's window.

#include "platform/db/DbFixture.h"

#include "platform/db/AdsQuery.h"
#include "platform/db/DataSource.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowSystem.h"
#include "platform/grids/DBGrids.h"

#include <QPoint>

#include <memory>
#include <string>

namespace gridtest {

// Articles "A001".."Annn" named "Artikel 1".."Artikel n", in that order.
inline void MakeArticles(const std::string& path, int count)
{
    dbtest::PlainDb db(path);
    db.Exec("CREATE TABLE Artikel (A_ArtikelNr VARCHAR(10), A_ArtikelName VARCHAR(40), A_Preis INTEGER)");
    std::string insert = "INSERT INTO Artikel VALUES ";
    for (int i = 1; i <= count; ++i) {
        char nr[16];
        std::snprintf(nr, sizeof nr, "A%03d", i);
        insert += (i > 1 ? ", ('" : "('") + std::string(nr) + "', 'Artikel " + std::to_string(i) + "', " +
                  std::to_string(i * 10) + ")";
    }
    if (count > 0)
        db.Exec(insert);
}

// The text height of "Wg" in a font, as the grid measures it.
inline int TextHeightOf(const TFont& font)
{
    TCanvas canvas;
    canvas.SetFont(font);
    return canvas.TextHeight(QStringLiteral("Wg"));
}

// How many data rows of height h fit under a title of height t (each with its line) in a
// grid 209 pixels high.
inline int RowsThatFit(int t, int h)
{
    const int inner = 209 - 2 * TCustomGrid::BorderWidth;
    int n = 0;
    for (int y = t + 1; y + h <= inner; y += h + 1)
        ++n;
    return n;
}

// Mouse input to the window as the window system delivers it; `held` is the keys and
// buttons held after it.
inline void SendMouse(TWinControl* c, TWindowMouse kind, int x, int y, TMouseButton button, TShiftState held)
{
    c->Handle()->SimulateMouse(kind, {x, y}, button, held);
}

inline TShiftStateItem HeldOf(TMouseButton b)
{
    return b == TMouseButton::mbRight ? TShiftStateItem::ssRight
           : b == TMouseButton::mbMiddle ? TShiftStateItem::ssMiddle : TShiftStateItem::ssLeft;
}

inline void Press(TWinControl* c, int x, int y, TShiftState mods = {}, TMouseButton button = TMouseButton::mbLeft)
{
    SendMouse(c, TWindowMouse::Press, x, y, button, mods + HeldOf(button));
}

inline void MoveHeld(TWinControl* c, int x, int y, TMouseButton button = TMouseButton::mbLeft)
{
    SendMouse(c, TWindowMouse::Move, x, y, button, {HeldOf(button)});
}

inline void Release(TWinControl* c, int x, int y, TShiftState mods = {}, TMouseButton button = TMouseButton::mbLeft)
{
    SendMouse(c, TWindowMouse::Release, x, y, button, mods);
}

inline void Click(TWinControl* c, int x, int y)
{
    Press(c, x, y);
    Release(c, x, y);
}

inline void DoubleClick(TWinControl* c, int x, int y)
{
    Click(c, x, y);
    SendMouse(c, TWindowMouse::DoubleClick, x, y, TMouseButton::mbLeft, {TShiftStateItem::ssLeft});
    Release(c, x, y);
}

inline void Drag(TWinControl* c, QPoint from, QPoint to)
{
    Press(c, from.x(), from.y());
    MoveHeld(c, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
    MoveHeld(c, to.x(), to.y());
    Release(c, to.x(), to.y());
}

inline void Key(TWinControl* c, uint16_t key, TShiftState mods = {})
{
    c->Handle()->SimulateKey(true, key, {}, mods);
    c->Handle()->SimulateKey(false, key, {}, mods);
}

// A form with the grid as the main window places it: 269 x 209, font height -12, titles
// in height -11, the two article columns, read-only, row selection.
template <class G = TDBGrid>
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetAliasFileCandidates({QString::fromStdString(Dir / "ads.ini")});
        dbtest::WriteFile(Dir / "ads.ini", "[Databases]\nHotel=hotel.db\n");
        MakeArticles(Dir / "hotel.db", RowsInTable());
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(400, 300);
        Query = new TAdsQuery(Form.get());
        Query->SetDatabaseName("Hotel");
        Query->SQL()->SetText("select * from Artikel");
        Source = new TDataSource(Form.get());
        Source->SetDataSet(Query);
        Grid = new G(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetBounds(12, 16, 269, 209);
        Grid->Font()->SetHeight(-12);
        Grid->TitleFont()->SetHeight(-11);
        TColumn* nr = Grid->Columns()->Add();
        nr->SetFieldName("A_ArtikelNr");
        nr->Title()->SetCaption("ArtikelNr");
        nr->SetWidth(53);
        TColumn* name = Grid->Columns()->Add();
        name->SetFieldName("A_ArtikelName");
        name->Title()->SetCaption("Artikelbezeichnung");
        name->SetWidth(177);
        Grid->SetReadOnly(true);
        using enum TDBGridOption;
        Grid->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgRowSelect,
                          dgConfirmDelete, dgCancelOnExit});
        Grid->SetDataSource(Source);
        Form->Show();
        if (OpenAtStart())
            Query->Open();
    }

    void TearDown() override
    {
        Form.reset();
        SetAliasFileCandidates({});
    }

    virtual int RowsInTable() const { return 30; }
    virtual bool OpenAtStart() const { return true; }

    int TitleHeight() const { return TextHeightOf(*Grid->TitleFont()) + 4; }
    int DataRowHeight() const { return TextHeightOf(*Grid->Font()) + 3; }
    // The centre of a cell.
    QPoint CellCentre(int col, int row) const
    {
        const TRect r = Grid->CellRect(col, row);
        return QPoint(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    }
    void ClickCell(int col, int row)
    {
        const QPoint p = CellCentre(col, row);
        Click(Grid, p.x(), p.y());
    }
    QString CurrentNr() const { return Query->FieldByName("A_ArtikelNr")->AsString(); }

    dbtest::TempDir Dir;
    std::unique_ptr<TForm> Form;
    TAdsQuery* Query = nullptr;
    TDataSource* Source = nullptr;
    G* Grid = nullptr;
};

}  // namespace gridtest
