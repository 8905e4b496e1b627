// The main window against a database that another program of the suite works on while
// the tool runs: the article list stays the one read at start, and a lock the other
// program holds is waited for.
#include "AppFixture.h"

#include "controls/ColorBtns.h"
#include "platform/base/DateUtils.h"
#include "platform/base/Waiting.h"
#include "platform/db/AdsQuery.h"
#include "platform/stdctrls/Panel.h"

#include <QTimer>

using namespace apptest;

namespace {
const TDateTime NewYear{2010, 1, 1, 14, 5, 9, 0};
const QString Closing =
    QStringLiteral("Die Umstellung wurde erfolgreich abgeschlossen! Soll das Programm nun beendet werden?");

// Yes to the confirmation, No to the breakfast and the closing questions.
QString SwitchOnly(const Shown& s)
{
    if (s.Text.startsWith(QStringLiteral("Soll nun die MwSt. aller")))
        return QStringLiteral("Yes");
    return s.Caption == QStringLiteral("Bestätigung") ? QStringLiteral("No") : QStringLiteral("OK");
}

// The demo hotel with 70 more accommodation articles, each with an item list row, so
// that the list runs over several pages.
class LiveDatabase : public dbtest::EngineTest {
protected:
    void SetUp() override
    {
        dbtest::EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        hotel = std::make_unique<Hotel>();
        hotel->Db->Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70)"
                       " INSERT INTO Artikel (A_ArtikelNr, A_ArtikelName, A_Steuer) SELECT 'L' || i, 'Übernachtung L' || i, 1 FROM n;"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70)"
                       " INSERT INTO stkliste (StkNr, Artikel, steuer) SELECT 'S' || i, 'L' || i, 1 FROM n;");
        if (OnSqlite())
            hotel->Db->Exec("PRAGMA busy_timeout = 0; PRAGMA synchronous = OFF");  // the other program waits for no one
        else
            hotel->Db->Exec("SET lock_timeout = 1");
        form = CreateMainWindow();
        for (form->qryArtikel->First(); !form->qryArtikel->Eof(); form->qryArtikel->Next())
            listed.push_back(form->qryArtikel->FieldByName(QStringLiteral("A_ArtikelNr"))->AsString().toStdString());
        form->qryArtikel->First();
    }

    // The item list rows of the articles listed at start that did not take the new code.
    std::vector<std::string> Missed()
    {
        std::vector<std::string> missed;
        for (const std::string& number : listed)
            for (const std::string& code : hotel->Column("SELECT steuer FROM stkliste WHERE Artikel = '" + number + "'"))
                if (code != "2")
                    missed.push_back(number + "=" + code);
        return missed;
    }

    std::unique_ptr<Hotel> hotel;
    TFixedClock clock{NewYear};
    std::unique_ptr<TfrmKelvane> form;
    std::vector<std::string> listed;
};
KELVANE_ON_BOTH_ENGINES(LiveDatabase);
}  // namespace

TEST_P(LiveDatabase, AFullSwitchWritesEveryArticleListedAtStartWhileAnotherProgramDeletesAndAddsArticles)
{
    ASSERT_EQ(listed.size(), 78u);
    // Whenever the run lets messages through, the other program deletes the first article
    // (switched already) and adds a new one at the end.
    int changes = 0;
    QTimer other;
    other.setInterval(0);
    QObject::connect(&other, &QTimer::timeout, [&] {
        if (!form->pnlProgress->Visible())
            return;
        ++changes;
        const std::string n = std::to_string(changes);
        hotel->Db->Exec(std::string(OnSqlite() ? "DELETE FROM Artikel WHERE rowid = (SELECT min(rowid) FROM Artikel);"
                                               : "DELETE FROM Artikel WHERE ctid = (SELECT ctid FROM Artikel ORDER BY ctid LIMIT 1);") +
                       "INSERT INTO Artikel (A_ArtikelNr, A_ArtikelName, A_Steuer) VALUES ('N" + n + "', 'Übernachtung neu', 1);"
                       "INSERT INTO stkliste (StkNr, Artikel, steuer) VALUES ('T" + n + "', 'N" + n + "', 1);");
    });
    other.start();
    Answerer answers(SwitchOnly);
    form->btnUmstellen->Click();
    other.stop();

    EXPECT_GT(changes, 100);
    EXPECT_EQ(Missed(), std::vector<std::string>{});
    // What was added meanwhile was not in the list.
    EXPECT_EQ(hotel->Column("SELECT DISTINCT A_Steuer FROM Artikel WHERE A_ArtikelNr LIKE 'N%'"),
              std::vector<std::string>{"1"});
    EXPECT_EQ(hotel->Column("SELECT DISTINCT steuer FROM stkliste WHERE Artikel LIKE 'N%'"), std::vector<std::string>{"1"});
    EXPECT_EQ(form->qryArtikel->RecordCount(), 78);
}

TEST_P(LiveDatabase, AFullSwitchWaitsForALockThatAnotherProgramHoldsAndThenGoesOn)
{
    // Halfway through the run the other program takes the database for itself; it lets go
    // once the tool has waited a while.
    bool taken = false;
    int waits = 0;
    QTimer other;
    other.setInterval(0);
    QObject::connect(&other, &QTimer::timeout, [&] {
        if (!taken && form->pnlProgress->Visible() && form->qryArtikel->RecNo() == 40) {
            hotel->Db->Exec(OnSqlite() ? "BEGIN EXCLUSIVE; UPDATE Mandant SET HotelVerzeichnis = HotelVerzeichnis;"
                                       : "BEGIN; LOCK TABLE Artikel, konto, stkliste, quickartikel, z_resarr IN EXCLUSIVE MODE;");
            taken = true;
        }
    });
    const std::function<void()> paint = SetWaitHook(nullptr);
    SetWaitHook([&] {
        paint();
        if (++waits == 30)
            hotel->Db->Exec("COMMIT");
    });
    other.start();
    Answerer answers(SwitchOnly);
    form->btnUmstellen->Click();
    other.stop();
    SetWaitHook(paint);

    EXPECT_TRUE(taken);
    EXPECT_EQ(waits, 30);
    ASSERT_FALSE(answers.Texts().empty());
    EXPECT_EQ(answers.Texts().back(), Closing) << "no error was reported";
    EXPECT_EQ(Missed(), std::vector<std::string>{});
}
