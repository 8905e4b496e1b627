// The full switch, the test run and the single-article switch, against the demo hotel.
#include "AppFixture.h"

#include "platform/base/DateUtils.h"
#include "platform/base/SysUtils.h"
#include "platform/db/AdsQuery.h"
#include "platform/stdctrls/Panel.h"
#include "controls/ColorBtns.h"
#include "controls/DBGridPlus.h"
#include "platform/stdctrls/ProgressBar.h"
#include "platform/forms/WindowSystem.h"
#include "support/FormsTesting.h"
#include "support/PixelTesting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace apptest;

// Every run on both engines.
class FullSwitch : public dbtest::EngineTest {};
class Runs : public dbtest::EngineTest {};
class TestRun : public dbtest::EngineTest {};
class SingleSwitch : public dbtest::EngineTest {};
class Marker : public dbtest::EngineTest {};
KELVANE_ON_BOTH_ENGINES(FullSwitch);
KELVANE_ON_BOTH_ENGINES(Runs);
KELVANE_ON_BOTH_ENGINES(TestRun);
KELVANE_ON_BOTH_ENGINES(SingleSwitch);
KELVANE_ON_BOTH_ENGINES(Marker);

namespace {
// The minutes and seconds have one digit, so the marker text built from this time, 14:05:09, also
// shows the leading zeros. The other time is the last second at which the switches are still
// refused.
const TDateTime NewYear{2010, 1, 1, 14, 5, 9, 0};
const TDateTime NewYearsEve{2009, 12, 31, 23, 59, 59, 0};

const QString ConfirmFull = QStringLiteral("Soll nun die MwSt. aller Übernachtungsartikel auf 7% gesenkt werden?");
const QString ConfirmTest = QStringLiteral("Durch das Ausführen wird nichts geändert! Wollen Sie fortfahren?");
const QString Closing =
    QStringLiteral("Die Umstellung wurde erfolgreich abgeschlossen! Soll das Programm nun beendet werden?");
const QString TestSuccess = QStringLiteral("Testlauf erfolgreich durchgeführt!");
const QString Refusal =
    QStringLiteral("ACHTUNG! Die MwSt.-Senkung kann erst nach dem 31.12.2009 durchgeführt werden!");
const QString MissingRate = QStringLiteral(
    "Kann in der Steuertabelle keinen 7% finden!\r\nBitte prüfen Sie in Zavrion Stammdaten->Grunddaten und "
    "Steuern->MwSt.-Sätze, ob sie einen Steuersatz von 7% besitzen!");
const QString Breakfast = QStringLiteral(
    "Soll das Frühstück zukünftig im Übernachtungspreis enthalten sein?\r\n\r\nAchtung!\r\nBitte beachten Sie, dass "
    "dabei die Stammdateneinrichtung in Zavrion unter:\r\nStammdaten->Preise->Verkauft als Vorlagen u. "
    "Inklusivleistungen\r\n\r\nkorrekt ausgefüllt sein muss!");

QString ConfirmSingle(const QString& name)
{
    return QStringLiteral("Soll nun die MwSt. des Übernachtungsartikels '") + name +
           QStringLiteral("' auf 7% gesenkt werden?");
}
QString SingleSuccess(const QString& name)
{
    return QStringLiteral("Artikel '") + name + QStringLiteral("' auf 7% umgestellt!");
}

// Answers Yes to the questions except the closing one (No), OK to the rest.
QString StayOpen(const Shown& s)
{
    // With the default answer Yes the window would close after the run, and the later checks and a
    // second click would meet a closed window.
    if (s.Text == Closing)
        return QStringLiteral("No");
    return Answerer::DefaultAnswer(s);
}

QByteArray MarkerBytes(const Hotel& hotel)
{
    QFile f(hotel.HotelDir + QStringLiteral("/Splitt.xxx"));
    // An absent and an unreadable marker both give an empty array, so tests on absence use
    // MarkerExists.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool MarkerExists(const Hotel& hotel)
{
    // isFile() follows links: a folder of that name and a link that leads nowhere both count as no
    // marker here.
    return QFileInfo(hotel.HotelDir + QStringLiteral("/Splitt.xxx")).isFile();
}

// A left press and release, posted to the window under a control (delivered at a later
// turn of the message loop, as the window system would): at (x, y) of a windowed control,
// at the centre of a window-less one.
void PostClick(TControl* control, int x = -1, int y = -1)
{
    auto* host = dynamic_cast<TWinControl*>(control);
    TPoint at{x, y};
    // A control that is no TWinControl has no window of its own, so its parent takes the click and
    // the point is given in the parent's coordinates: a control at (10, 20) of size 100 by 30 is
    // clicked at (60, 35). For a windowed control the caller has to pass x and y, as the defaults
    // lie outside it.
    if (!host) {
        host = control->Parent();
        at = {control->Left() + control->Width() / 2, control->Top() + control->Height() / 2};
    }
    // Copies of host, kind and at go into the message, because it runs after this function has
    // returned. The host must still exist at that time.
    for (auto kind : {TWindowMouse::Press, TWindowMouse::Release})
        host->Handle()->Post([host, kind, at] {
            host->Handle()->SimulateMouse(kind, at, TMouseButton::mbLeft, {TShiftStateItem::ssLeft});
        });
}

// A control's bounds in its window's client area.
TRect InWindow(const TControl* control)
{
    TRect r = control->BoundsRect();
    // BoundsRect is relative to the parent, so the offset of each ancestor is added. The loop
    // leaves out the topmost one, whose Left and Top place the window itself and not something
    // inside it.
    for (const TControl* p = control->Parent(); p && p->Parent(); p = p->Parent())
        OffsetRect(r, p->Left(), p->Top());
    return r;
}
}  // namespace

// One full run over the demo hotel: eight listed articles are walked, five tables get the code,
// the breakfast question follows the walk and the closing one comes last. Article 600 is not in
// the list and has code 2 from the start.
TEST_P(FullSwitch, WritesTheSevenPercentCodeIntoTheFiveTablesAndAsksAsItGoes)
{
    Hotel hotel;
    TFixedClock clock(NewYear);
    auto form = CreateMainWindow();
    Answerer answers(StayOpen);
    form->btnUmstellen->Click();

    EXPECT_EQ(answers.Texts(), (std::vector<QString>{ConfirmFull, Breakfast, Closing}));
    // Articles of the list take code 2; the others keep theirs.
    EXPECT_EQ(hotel.Column("SELECT A_ArtikelNr || '=' || A_Steuer FROM Artikel WHERE A_ArtikelNr IN "
                           "('100', '101', '120', '199', '200', '600') ORDER BY A_ArtikelNr"),
              (std::vector<std::string>{"100=2", "101=2", "120=2", "199=1", "200=1", "600=2"}));
    // Booking lines: only those of stays ending on 1 January 2010 or later.
    EXPECT_EQ(hotel.Column("SELECT AnreiseFinger || ':' || ArtikelNr || '=' || Steuern FROM konto "
                           "WHERE ArtikelNr IN ('100', '101', '103', '110', '111', '120') ORDER BY AnreiseFinger, ArtikelNr"),
              (std::vector<std::string>{"2009122000001:101=1", "2009122000001:120=1", "2009122700002:100=1",
                                        "2009123000003:110=2", "2009123000004:103=2", "2009123100005:101=2",
                                        "2009123100005:111=2"}));
    // Joined into a string, the number 2 and the text '2' look alike, so the type is asked for
    // separately; SQLite lets a column hold either.
    if (OnSqlite()) {
        EXPECT_EQ(hotel.Column("SELECT typeof(Steuern) FROM konto WHERE ArtikelNr = '111'"),
                  (std::vector<std::string>{"text"}));
    }
    EXPECT_EQ(hotel.Column("SELECT Artikel || '=' || steuer FROM stkliste ORDER BY StkNr, Pos"),
              (std::vector<std::string>{"101=2", "200=1", "500=1", "100=2", "210=1", "112=2", "400=1"}));
    EXPECT_EQ(hotel.Column("SELECT Artikel || '=' || steuerkz FROM quickartikel ORDER BY Taste"),
              (std::vector<std::string>{"100=2", "101=2", "200=1", "300=1", "400=1"}));
    EXPECT_EQ(hotel.Column("SELECT Artikel || '=' || steuer FROM z_resarr ORDER BY ArrNr, Artikel"),
              (std::vector<std::string>{"101=2", "500=1", "110=2", "100=2", "400=1"}));
    // Five tables are written, but the bar counts four steps an article: 8 articles make 32.
    EXPECT_EQ(form->pbAktualisierung->Position(), 4 * 8);
    EXPECT_EQ(form->pbAktualisierung->Max(), 4 * 8);
    EXPECT_FALSE(form->pnlProgress->Visible());
    EXPECT_EQ(form->qryArtikel->RecNo(), 1);
    EXPECT_TRUE(form->btnUmstellen->Enabled());
    // Yes to the breakfast question wrote the marker: from now on it is not asked.
    EXPECT_EQ(MarkerBytes(hotel), QByteArray("Automatisch vom Kelvane erstellt! 01.01.2010 14:05:09"));

    // Switching again changes nothing further.
    const std::string once = hotel.Dump();
    // Holds the texts of the second run alone. The dump was taken after the first run, so equal
    // dumps mean that the second one changed no row.
    Answerer again(StayOpen);
    form->btnUmstellen->Click();
    EXPECT_EQ(again.Texts(), (std::vector<QString>{ConfirmFull, Closing}));
    EXPECT_EQ(hotel.Dump(), once);
}

TEST_P(FullSwitch, TakesTheSmallestCodeAmongTheRowsOfRateSeven)
{
    // Rate 7 is matched exactly and then the smallest code wins: of (5, 7.0) and (3, 7) it is 3,
    // although 1 is smaller, since that row has rate 19. In the third case code 4 drops out
    // because its rate is 7.5, which leaves 6.
    const struct {
        const char* rows;  // Steuersatz, MWStSatz
        const char* expected;
    } cases[] = {
        {"(5, 7.0), (3, 7), (1, 19.0)", "3"},
        {"(4, 7.0), (1, 19.0)", "4"},
        {"(4, 7.5), (1, 19.0), (6, 7.0)", "6"},
    };
    for (const auto& c : cases) {
        Hotel hotel;
        hotel.Db->Exec(std::string("DELETE FROM Steuer; INSERT INTO Steuer (Steuersatz, MWStSatz) VALUES ") + c.rows);
        TFixedClock clock(NewYear);
        auto form = CreateMainWindow();
        Answerer answers(StayOpen);
        form->btnUmstellen->Click();
        EXPECT_EQ(hotel.Column("SELECT A_Steuer FROM Artikel WHERE A_ArtikelNr = '100'"),
                  (std::vector<std::string>{c.expected}))
            << c.rows;
        // Steuern holds the code as text, unlike A_Steuer; both have to end up with the same one.
        EXPECT_EQ(hotel.Column("SELECT Steuern FROM konto WHERE ArtikelNr = '111'"),
                  (std::vector<std::string>{c.expected}))
            << c.rows;
    }
}

TEST_P(FullSwitch, WithoutASevenPercentRowWarnsPerArticleAndReportsNoSuccess)
{
    Hotel hotel;
    // The new row with 7.5 must not pass for 7. Article 112 stays in the list but loses its
    // number, and such an article is passed over without a warning, so 8 listed articles give 7
    // warnings.
    hotel.Db->Exec("DELETE FROM Steuer WHERE MWStSatz = 7; INSERT INTO Steuer (Steuersatz, MWStSatz) VALUES (9, 7.5);"
                   "UPDATE Artikel SET A_ArtikelNr = '' WHERE A_ArtikelNr = '112';");
    const std::string before = hotel.Dump();
    TFixedClock clock(NewYear);
    auto form = CreateMainWindow();
    Answerer answers;  // would say yes to the closing question
    form->btnUmstellen->Click();
    std::vector<QString> expected{ConfirmFull};
    expected.insert(expected.end(), 7, MissingRate);  // 8 listed, one without a number
    expected.push_back(Breakfast);
    EXPECT_EQ(answers.Texts(), expected);
    EXPECT_EQ(answers.Dialogs[1].Caption, QStringLiteral("Warnung"));
    EXPECT_EQ(form->pbAktualisierung->Position(), 0);
    // The marker is a file in the hotel directory, so the dump stays equal even though Yes to the
    // breakfast question wrote it.
    EXPECT_EQ(hotel.Dump(), before);
    EXPECT_TRUE(MarkerExists(hotel));
}

TEST_P(FullSwitch, ArticleNumbersWithQuotesAndWildcardsMatchOnlyThemselves)
{
    Hotel hotel;
    // In SQL '1''0' is the text 1'0, and % and _ are wildcards of LIKE. Used as patterns, 1% and
    // 1_ would also hit 10, 1x and 15, which are not accommodation articles and must keep code 1.
    // A quote pasted into a statement as it stands would end the literal too early.
    hotel.Db->Exec(R"SQL(
        DELETE FROM Artikel; DELETE FROM konto; DELETE FROM stkliste; DELETE FROM quickartikel; DELETE FROM z_resarr;
        INSERT INTO Artikel (A_ArtikelNr, A_ArtikelName, A_Steuer) VALUES
            ('1''0', 'Übernachtung A', 1), ('1%', 'Übernachtung B', 1), ('1_', 'Übernachtung C', 1),
            ('10', 'Frühstück', 1), ('1x', 'Minibar', 1), ('15', 'Parkplatz', 1);
        INSERT INTO stkliste (StkNr, Artikel, steuer) VALUES ('1', '10', 1), ('2', '1x', 1), ('3', '15', 1),
            ('4', '1''0', 1), ('5', '1%', 1), ('6', '1_', 1);
    )SQL");
    TFixedClock clock(NewYear);
    auto form = CreateMainWindow();
    Answerer answers(StayOpen);
    form->btnUmstellen->Click();
    EXPECT_EQ(hotel.Column("SELECT Artikel || '=' || steuer FROM stkliste ORDER BY StkNr"),
              (std::vector<std::string>{"10=1", "1x=1", "15=1", "1'0=2", "1%=2", "1_=2"}));
    EXPECT_EQ(hotel.Column("SELECT A_ArtikelNr || '=' || A_Steuer FROM Artikel ORDER BY A_ArtikelName"),
              (std::vector<std::string>{"10=1", "1x=1", "15=1", "1'0=2", "1%=2", "1_=2"}));
}

TEST_P(FullSwitch, BookingLinesFollowTheEndOfTheirStayAtTheBoundary)
{
    Hotel hotel;
    // The boundary is the Julian day 2455197.5, the midnight that begins 1 January 2010. A stay
    // that ends at .49 keeps code 1, one that ends at .50 or later is switched. The line named
    // none has no stay in Legende and is left alone, and the last line belongs to an article
    // outside the list.
    hotel.Db->Exec(R"SQL(
        DELETE FROM konto; DELETE FROM Legende;
        INSERT INTO Legende (L_Wann, l_biswann) VALUES ('A', 2455197.49), ('B', 2455197.50), ('C', 2455197.51),
                                                       ('D', 2455300);
        INSERT INTO konto (AnreiseFinger, ArtikelNr, Steuern) VALUES ('A', '100', '1'), ('B', '100', '1'),
            ('C', '100', '1'), ('D', '100', '1'), ('none', '100', '1'), ('D', '200', '1');
    )SQL");
    TFixedClock clock(NewYear);
    auto form = CreateMainWindow();
    Answerer answers(StayOpen);
    form->btnUmstellen->Click();
    EXPECT_EQ(hotel.Column("SELECT AnreiseFinger || ArtikelNr || '=' || Steuern FROM konto ORDER BY 1"),
              (std::vector<std::string>{"A100=1", "B100=2", "C100=2", "D100=2", "D200=1", "none100=1"}));
}

TEST_P(FullSwitch, AFailingStatementKeepsWhatRanAndReportsTheDatabaseMessage)
{
    Hotel hotel;
    // Statement 3 of the first article fails: the item list table is gone.
    hotel.Db->Exec("DROP TABLE stkliste");
    TFixedClock clock(NewYear);
    auto form = CreateMainWindow();
    Answerer answers(StayOpen);
    form->btnUmstellen->Click();
    ASSERT_EQ(answers.Dialogs.size(), 2u);
    EXPECT_EQ(answers.Dialogs[1].Caption, QStringLiteral("Warnung"));
    EXPECT_TRUE(answers.Dialogs[1].Text.startsWith(QStringLiteral("Es trat bei der Umstellung folgender Fehler auf: ")));
    EXPECT_TRUE(answers.Dialogs[1].Text.contains(QStringLiteral("stkliste"))) << answers.Dialogs[1].Text.toStdString();
    EXPECT_TRUE(answers.Dialogs[1].Text.endsWith(u'!'));
    // Statements 1 and 2 of article 100 stay applied; 4 and 5 did not run; nothing else moved.
    EXPECT_EQ(hotel.Column("SELECT A_ArtikelNr FROM Artikel WHERE A_Steuer = 2 AND A_ArtikelNr <> '600'"),
              (std::vector<std::string>{"100"}));
    // This line had code 2 before the run: the booking line of article 100 belongs to a stay that
    // ended before 2010.
    EXPECT_EQ(hotel.Column("SELECT count(*) FROM konto WHERE Steuern = '2'"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(hotel.Column("SELECT count(*) FROM quickartikel WHERE steuerkz = 2"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(hotel.Column("SELECT count(*) FROM z_resarr WHERE steuer = 2"), (std::vector<std::string>{"0"}));
    EXPECT_FALSE(form->pnlProgress->Visible());
    // The bar stands at the two statements that succeeded before the third failed.
    EXPECT_EQ(form->pbAktualisierung->Position(), 2);
    EXPECT_EQ(form->qryArtikel->FieldByName(QStringLiteral("A_ArtikelNr"))->AsString(), QStringLiteral("100"));
    // The error ends the run before the breakfast question, so there was no Yes to write a marker.
    EXPECT_FALSE(MarkerExists(hotel));
    EXPECT_TRUE(form->btnUmstellen->Enabled());
}

TEST_P(Runs, TheDateGateRefusesBothSwitchesBefore2010AndLetsTheTestRunWork)
{
    Hotel hotel;
    const std::string before = hotel.Dump();
    TFixedClock clock(NewYearsEve);
    auto form = CreateMainWindow();
    // Both buttons check the date before they ask anything: the refusal is the only dialog,
    // without the question that otherwise comes first.
    for (TColor95Button* button : {form->btnUmstellen, form->btnEinzelUmstellung}) {
        Answerer answers;
        button->Click();
        ASSERT_EQ(answers.Dialogs.size(), 1u);
        EXPECT_EQ(answers.Dialogs[0].Text, Refusal);
        EXPECT_EQ(answers.Dialogs[0].Caption, QStringLiteral("Fehler"));
    }
    Answerer answers;
    form->btnTestlauf->Click();
    EXPECT_EQ(answers.Texts(), (std::vector<QString>{ConfirmTest, Breakfast, TestSuccess}));
    EXPECT_EQ(hotel.Dump(), before);
}

TEST_P(Runs, NoToTheFirstQuestionEndsEveryRunAtOnce)
{
    Hotel hotel;
    const std::string before = hotel.Dump();
    TFixedClock clock(NewYear);
    auto form = CreateMainWindow();
    for (TColor95Button* button : {form->btnUmstellen, form->btnTestlauf, form->btnEinzelUmstellung}) {
        // Says No to whatever comes, so a run that asked anything more would show a second dialog.
        Answerer answers([](const Shown&) { return QStringLiteral("No"); });
        button->Click();
        EXPECT_EQ(answers.Dialogs.size(), 1u);
        EXPECT_FALSE(form->pnlProgress->Visible());
    }
    EXPECT_EQ(hotel.Dump(), before);
    EXPECT_EQ(form->pbAktualisierung->Position(), 0);
}

TEST_P(TestRun, ChangesNothingStepsFourTimesPerArticleAndNeverWritesTheMarker)
{
    Hotel hotel;
    const std::string before = hotel.Dump();
    auto form = CreateMainWindow();
    // The second run asks the breakfast question again although the first was answered with Yes,
    // because a test run writes no marker. The clock is left alone here, since the date gate does
    // not cover test runs.
    for (int run = 0; run < 2; ++run) {
        Answerer answers;  // yes to the breakfast question too
        form->btnTestlauf->Click();
        EXPECT_EQ(answers.Texts(), (std::vector<QString>{ConfirmTest, Breakfast, TestSuccess}));
        EXPECT_EQ(answers.Dialogs.back().Caption, QStringLiteral("Information"));
    }
    EXPECT_EQ(hotel.Dump(), before);
    EXPECT_EQ(form->pbAktualisierung->Position(), 4 * 8);
    EXPECT_FALSE(MarkerExists(hotel));
}

TEST_P(TestRun, ReportsItsErrorAndNoSuccess)
{
    Hotel hotel;
    // The renamed column makes the fourth statement fail, the one on quickartikel, so three steps
    // of the first article are counted. The test run thus depends on the real columns, which lets
    // it meet such an error before a switch does.
    hotel.Db->Exec("ALTER TABLE quickartikel RENAME COLUMN steuerkz TO kz");
    auto form = CreateMainWindow();
    Answerer answers;
    form->btnTestlauf->Click();
    ASSERT_EQ(answers.Dialogs.size(), 2u);
    EXPECT_TRUE(answers.Dialogs[1].Text.startsWith(QStringLiteral("Es trat beim Testlauf folgender Fehler auf: ")));
    EXPECT_TRUE(answers.Dialogs[1].Text.contains(QStringLiteral("steuerkz")));
    EXPECT_EQ(form->pbAktualisierung->Position(), 3);
}

TEST_P(TestRun, WithoutASevenPercentRowShowsTheWarningsButNoSuccess)
{
    Hotel hotel;
    hotel.Db->Exec("DELETE FROM Steuer WHERE MWStSatz = 7");
    auto form = CreateMainWindow();
    Answerer answers;
    form->btnTestlauf->Click();
    std::vector<QString> expected{ConfirmTest};
    expected.insert(expected.end(), 8, MissingRate);
    expected.push_back(Breakfast);
    EXPECT_EQ(answers.Texts(), expected);
}

TEST_P(SingleSwitch, SwitchesTheSelectedArticleOnly)
{
    Hotel hotel;
    TFixedClock clock(NewYear);
    auto form = CreateMainWindow();
    form->qryArtikel->Next();  // ÜBERNACHTUNG DZ, 101
    Answerer answers;
    form->btnEinzelUmstellung->Click();
    EXPECT_EQ(answers.Texts(), (std::vector<QString>{ConfirmSingle(QStringLiteral("ÜBERNACHTUNG DZ")),
                                                     SingleSuccess(QStringLiteral("ÜBERNACHTUNG DZ"))}));
    EXPECT_EQ(hotel.Column("SELECT A_ArtikelNr FROM Artikel WHERE A_Steuer = 2 AND A_ArtikelNr <> '600'"),
              (std::vector<std::string>{"101"}));
    // Article 101 has two booking lines, of which only that of the stay ending in 2010 is
    // switched; the other line counted here has code 2 from the start.
    EXPECT_EQ(hotel.Column("SELECT count(*) FROM konto WHERE Steuern = '2'"), (std::vector<std::string>{"2"}));
    // The selection stays on the switched row, and the bar covers one article: four steps.
    EXPECT_EQ(form->qryArtikel->RecNo(), 2);
    EXPECT_EQ(form->pbAktualisierung->Max(), 4);
    EXPECT_EQ(form->pbAktualisierung->Position(), 4);
    EXPECT_FALSE(MarkerExists(hotel));
}

// Yes to the question is not enough for a success message: without a rate of 7 the warning takes
// its place, and with an empty list the run ends silently after a question with an empty name.
TEST_P(SingleSwitch, ReportsNoSuccessWhenNothingRan)
{
    {
        Hotel hotel;  // no 7% row
        hotel.Db->Exec("DELETE FROM Steuer WHERE MWStSatz = 7");
        TFixedClock clock(NewYear);
        auto form = CreateMainWindow();
        Answerer answers;
        form->btnEinzelUmstellung->Click();
        EXPECT_EQ(answers.Texts(), (std::vector<QString>{ConfirmSingle(QStringLiteral("Übernachtung EZ")), MissingRate}));
    }
    {
        Hotel hotel;  // an empty list
        hotel.Db->Exec("DELETE FROM Artikel");
        const std::string before = hotel.Dump();
        TFixedClock clock(NewYear);
        auto form = CreateMainWindow();
        Answerer answers;
        form->btnEinzelUmstellung->Click();
        EXPECT_EQ(answers.Texts(), (std::vector<QString>{ConfirmSingle(QString())}));
        EXPECT_EQ(hotel.Dump(), before);
    }
}

TEST_P(SingleSwitch, AnErrorHidesThePanelAndReachesTheApplication)
{
    Hotel hotel;
    hotel.Db->Exec("DROP TABLE z_resarr");
    TFixedClock clock(NewYear);
    auto form = CreateMainWindow();
    form->Show();
    FormsTesting::TErrorCapture errors;
    Answerer answers;
    // The click goes through the window and not straight to Click(), so the handler's exception
    // ends up with the application, where TErrorCapture collects it, instead of in the test.
    // Unlike the full switch, the single one shows no message box of its own for the error.
    FormsTesting::ClickControl(form->btnEinzelUmstellung);
    EXPECT_EQ(answers.Texts(), (std::vector<QString>{ConfirmSingle(QStringLiteral("Übernachtung EZ"))}));
    ASSERT_EQ(errors.Messages().size(), 1);
    EXPECT_TRUE(errors.Messages()[0].contains(QStringLiteral("z_resarr")));
    EXPECT_FALSE(form->pnlProgress->Visible());
    EXPECT_TRUE(form->btnEinzelUmstellung->Enabled());
}

TEST_P(SingleSwitch, TheRowPickedInTheGridIsTheOneSwitched)
{
    Hotel hotel;
    TFixedClock clock(NewYear);
    auto form = CreateMainWindow();
    form->Show();
    const TRect third = form->DBGridPlus1->CellRect(2, 3);  // title row 0, indicator column 0
    FormsTesting::SendMouseTo(form->DBGridPlus1, FormsTesting::TMouseAction::Press, third.Left + 2, third.Top + 2);
    FormsTesting::SendMouseTo(form->DBGridPlus1, FormsTesting::TMouseAction::Release, third.Left + 2, third.Top + 2);
    EXPECT_EQ(form->qryArtikel->RecNo(), 3);
    // The key goes to the focused control, so the grid needs the focus before VK_DOWN can move the
    // selection from record 3 to 4.
    form->DBGridPlus1->SetFocus();
    FormsTesting::SendKey(form.get(), VK_DOWN);
    EXPECT_EQ(form->qryArtikel->RecNo(), 4);
    Answerer answers;
    FormsTesting::ClickControl(form->btnEinzelUmstellung);
    EXPECT_EQ(answers.Texts(), (std::vector<QString>{ConfirmSingle(QStringLiteral("übernachtung Suite")),
                                                     SingleSuccess(QStringLiteral("übernachtung Suite"))}));
    EXPECT_EQ(hotel.Column("SELECT A_ArtikelNr FROM Artikel WHERE A_Steuer = 2 AND A_ArtikelNr <> '600'"),
              (std::vector<std::string>{"103"}));
}

TEST_P(Marker, UsesTheLocaleTimeSeparatorAndIsWrittenOnlyOnYes)
{
    Hotel hotel;
    // FormatSettings() is shared by the whole process, so the old values are kept and put back
    // before the marker is checked.
    const TFormatSettings saved = FormatSettings();
    FormatSettings().TimeSeparator = u'.';
    TFixedClock clock(NewYear);
    auto form = CreateMainWindow();
    {
        // A No to the breakfast question leaves no marker, which is why the next run asks again
        // and can write one.
        Answerer no([](const Shown& s) { return s.Text == Breakfast || s.Text == Closing ? QStringLiteral("No")
                                                                                           : Answerer::DefaultAnswer(s); });
        form->btnUmstellen->Click();
        EXPECT_FALSE(MarkerExists(hotel));
    }
    Answerer yes(StayOpen);
    form->btnUmstellen->Click();
    FormatSettings() = saved;
    // Only the time takes the changed separator, 14.05.09 for 14:05:09; the date has its dots with
    // the default settings as well.
    EXPECT_EQ(MarkerBytes(hotel), QByteArray("Automatisch vom Kelvane erstellt! 01.01.2010 14.05.09"));
}

TEST_P(Marker, ADirectoryOfThatNameOrAnUnwritableFolderFailsQuietlyAndTheQuestionComesAgain)
{
    // Variant 0 blocks the file name with a folder, variant 1 points to a folder that does not
    // exist. In both the marker cannot be written, the switch still reaches its closing question,
    // and the second run asks about breakfast again because no marker is there.
    for (int variant = 0; variant < 2; ++variant) {
        Hotel hotel;
        if (variant == 0)
            ASSERT_TRUE(QDir(hotel.HotelDir).mkdir(QStringLiteral("Splitt.xxx")));
        else
            hotel.SetHotelDir(QStringLiteral("/nonexistent-kelvane/hotel"));  // fits the 40 characters
        TFixedClock clock(NewYear);
        auto form = CreateMainWindow();
        for (int run = 0; run < 2; ++run) {
            Answerer answers(StayOpen);
            form->btnUmstellen->Click();
            EXPECT_EQ(answers.Texts(), (std::vector<QString>{ConfirmFull, Breakfast, Closing})) << variant;
        }
        EXPECT_FALSE(MarkerExists(hotel));
    }
}

TEST_P(Marker, ADanglingLinkOfThatNameIsTheMarkerAndNothingIsWrittenWhereItPoints)
{
    Hotel hotel;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("Splitt.xxx"));
    ASSERT_TRUE(QFile::link(target, hotel.HotelDir + QStringLiteral("/Splitt.xxx")));
    TFixedClock clock(NewYear);
    auto form = CreateMainWindow();
    {
        // Neither the test run nor the full switch may ask about breakfast: the link itself counts
        // as the marker, although its target does not exist.
        Answerer answers(StayOpen);
        form->btnTestlauf->Click();
        form->btnUmstellen->Click();
        for (const QString& text : answers.Texts())
            EXPECT_NE(text, Breakfast);
    }
    EXPECT_FALSE(QFile::exists(target));
}

TEST_P(FullSwitch, YesToTheClosingQuestionClosesTheWindow)
{
    Hotel hotel;
    TFixedClock clock(NewYear);
    auto form = CreateMainWindow();
    form->Show();
    Answerer answers;
    form->btnUmstellen->Click();
    EXPECT_EQ(answers.Texts().back(), Closing);
    EXPECT_FALSE(form->Visible());
}

TEST_P(FullSwitch, AnEmptyListAsksTheBreakfastQuestionOnly)
{
    Hotel hotel;
    hotel.Db->Exec("DELETE FROM Artikel");
    TFixedClock clock(NewYear);
    auto form = CreateMainWindow();
    Answerer answers;
    form->btnUmstellen->Click();
    // With no article nothing was switched, so no closing question follows, though the breakfast
    // question still comes.
    EXPECT_EQ(answers.Texts(), (std::vector<QString>{ConfirmFull, Breakfast}));
    EXPECT_EQ(form->pbAktualisierung->Max(), 0);
}

// Input that arrives while a run's statements process pending messages (posted behind
// the confirmation, it arrives at the first of them) neither moves the list, nor starts
// another run, nor closes the window; the run goes on to its end. Once it is done, the
// window closes.
TEST_P(Runs, InputDuringTheStatementsIsRefused)
{
    const std::function<void(TfrmKelvane*)> inputs[] = {
        [](TfrmKelvane* f) {
            // A click let through here would move the list to record 5 in the middle of the walk,
            // and the articles skipped that way would keep their old code.
            const TRect row = f->DBGridPlus1->CellRect(2, 5);
            PostClick(f->DBGridPlus1, row.Left + 2, row.Top + 2);
        },
        [](TfrmKelvane* f) { PostClick(f->btnTestlauf); },
        [](TfrmKelvane* f) { PostClick(f->btnBeenden); },
        [](TfrmKelvane* f) { f->Handle()->Post([f] { f->Handle()->SimulateClose(); }); },
    };
    for (size_t i = 0; i < std::size(inputs); ++i) {
        Hotel hotel;
        TFixedClock clock(NewYear);
        auto form = CreateMainWindow();
        form->Show();
        Answerer answers([&](const Shown& s) {
            if (s.Text == ConfirmFull)
                inputs[i](form.get());
            return StayOpen(s);
        });
        form->btnUmstellen->Click();
        // A second run started by the click on the test button would add its own question to this
        // list.
        EXPECT_EQ(answers.Texts(), (std::vector<QString>{ConfirmFull, Breakfast, Closing})) << i;
        // The 8 listed articles and article 600, which had code 2 already.
        EXPECT_EQ(hotel.Column("SELECT count(*) FROM Artikel WHERE A_Steuer = 2"), (std::vector<std::string>{"9"}))
            << i;
        EXPECT_EQ(form->qryArtikel->RecNo(), 1) << i;
        EXPECT_TRUE(form->DBGridPlus1->Enabled()) << i;
        EXPECT_TRUE(form->Visible()) << i;
        FormsTesting::CloseWindow(form.get());
        EXPECT_FALSE(form->Visible()) << i;
    }
}

// Behind the questions and messages of every run the window is drawn as at rest; behind
// the warnings that come while the statements run (the progress panel over the welcome
// text), its action area is: the buttons and the grid, which does not follow the walk.
TEST_P(Runs, BehindItsPromptsTheWindowIsDrawnAsAtRest)
{
    // The numbers count the dialogs of a run: first question, breakfast and closing or success
    // message make 3, the single switch has its question and its success, and without a rate of 7
    // it is 1 question, 8 warnings and breakfast, 10 in all. The buttons are member pointers
    // because each case builds its own window later.
    const struct {
        const char* change;
        TColor95Button* TfrmKelvane::*button;
        size_t prompts;
    } cases[] = {
        {"", &TfrmKelvane::btnUmstellen, 3},
        {"", &TfrmKelvane::btnTestlauf, 3},
        {"", &TfrmKelvane::btnEinzelUmstellung, 2},
        {"DELETE FROM Steuer WHERE MWStSatz = 7", &TfrmKelvane::btnUmstellen, 10},
    };
    for (const auto& c : cases) {
        Hotel hotel;
        hotel.Db->Exec(c.change);
        TFixedClock clock(NewYear);
        auto form = CreateMainWindow();
        form->Show();
        // Taken after Show() and before the click, as the picture that the later ones are compared
        // with.
        const TPixelStore atRest = FormsTesting::GrabWindow(form.get());
        const TRect quit = InWindow(form->btnBeenden);
        const TRect actions = InWindow(form->Panel6);
        const TRect window = Rect(0, 0, atRest.Width(), atRest.Height());
        // This function is called while a dialog waits for its answer, so the window is grabbed as
        // it looks behind that dialog. The quit button is compared behind each prompt, the whole
        // window only where the prompt is not the warning about the rate.
        Answerer answers([&](const Shown& s) {
            const TPixelStore behind = FormsTesting::GrabWindow(form.get());
            EXPECT_TRUE(PixelTesting::SamePixels(behind, atRest, quit)) << s.Text.toStdString();
            EXPECT_TRUE(PixelTesting::SamePixels(behind, atRest, s.Text == MissingRate ? actions : window))
                << s.Text.toStdString();
            return StayOpen(s);
        });
        (form.get()->*c.button)->Click();
        EXPECT_EQ(answers.Dialogs.size(), c.prompts) << c.change;
        // After the last dialog and the end of the run the picture has to be the same again.
        EXPECT_TRUE(PixelTesting::SamePixels(FormsTesting::GrabWindow(form.get()), atRest));
    }
}
