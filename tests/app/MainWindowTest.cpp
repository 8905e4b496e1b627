// The main window: start-up, the article list, the hotel directory, closing.
#include "AppFixture.h"

#include "controls/ColorBtns.h"
#include "platform/db/AdsQuery.h"
#include "platform/db/AdsTable.h"
#include "platform/stdctrls/Panel.h"
#include "support/FormsTesting.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

using namespace apptest;

// The start-up and the program on both engines.
class MainWindow : public dbtest::EngineTest {};
class Program : public dbtest::EngineTest {};
KELVANE_ON_BOTH_ENGINES(MainWindow);
KELVANE_ON_BOTH_ENGINES(Program);

namespace {
// Walks the form's own query, so the form's cursor moves too. The closing First() puts it back on
// the first row; otherwise the caller would find the form at the end of its list. An empty list
// gives an empty vector.
std::vector<QString> ListedArticles(TfrmKelvane& form)
{
    std::vector<QString> names;
    form.qryArtikel->First();
    while (!form.qryArtikel->Eof()) {
        names.push_back(form.qryArtikel->FieldByName(QStringLiteral("A_ArtikelName"))->AsString());
        form.qryArtikel->Next();
    }
    form.qryArtikel->First();
    return names;
}
}  // namespace

// The names are compared in order. "Übernachtung EZ", "ÜBERNACHTUNG DZ" and "übernachtung Suite"
// side by side show that the list ignores case, for the umlaut as well, and "Zustellbett zur
// Übernachtung" that the word need not come first.
TEST_P(MainWindow, ListsTheAccommodationArticlesAndPlacesTheHiddenProgressPanel)
{
    Hotel hotel;
    auto form = CreateMainWindow();
    EXPECT_EQ(ListedArticles(*form),
              (std::vector<QString>{QStringLiteral("Übernachtung EZ"), QStringLiteral("ÜBERNACHTUNG DZ"),
                                    QStringLiteral("Übernachtung DZ zur Einzelnutzung"),
                                    QStringLiteral("übernachtung Suite"), QStringLiteral("Halbpension mit Übernachtung"),
                                    QStringLiteral("halbpension mit übernachtung"),
                                    QStringLiteral("Vollpension mit Übernachtung"),
                                    QStringLiteral("Zustellbett zur Übernachtung")}));
    EXPECT_EQ(form->pnlProgress->Left(), 12);
    EXPECT_EQ(form->pnlProgress->Top(), 12);
    EXPECT_FALSE(form->pnlProgress->Visible());
    EXPECT_EQ(form->HotelDir(), hotel.HotelDir + u'/');
    // Bounds takes left, top, width and height: the panel starts at 33 and is 592 high, so it ends
    // at 625, the client height checked below.
    EXPECT_EQ(form->Panel1->BoundsRect(), Bounds(0, 33, 834, 592));
    EXPECT_EQ(form->ClientWidth(), 834);
    EXPECT_EQ(form->ClientHeight(), 625);
}

// The directory is stored before the window is created. "/srv/hotel" gains a slash, "/srv/hotel/"
// gains none, and "hotel   " loses its trailing blanks first, or the result would be "hotel   /".
TEST_P(MainWindow, HotelDirectoryEndsWithExactlyOneDelimiter)
{
    const struct {
        const char* stored;
        const char* expected;
    } cases[] = {{"", "/"}, {"/srv/hotel", "/srv/hotel/"}, {"/srv/hotel/", "/srv/hotel/"}, {"hotel   ", "hotel/"}};
    for (const auto& c : cases) {
        Hotel hotel;
        hotel.SetHotelDir(QString::fromUtf8(c.stored));
        auto form = CreateMainWindow();
        EXPECT_EQ(form->HotelDir(), QString::fromUtf8(c.expected)) << c.stored;
    }
    Hotel empty;
    empty.Db->Exec("DELETE FROM Mandant");
    auto form = CreateMainWindow();
    EXPECT_EQ(form->HotelDir(), QStringLiteral("/"));
}

TEST_P(MainWindow, ACreateHandlerFailureIsShownAndTheWindowStillOpens)
{
    Hotel hotel;
    // Mandant keeps a row but loses the column HotelVerzeichnis, so reading the directory fails on
    // the column and not on an absent table.
    hotel.Db->Exec("DROP TABLE Mandant; CREATE TABLE Mandant (Name VARCHAR(40)); INSERT INTO Mandant VALUES ('x');");
    std::vector<QString> errors;
    Application->SetErrorDisplayHook([&](const QString& message) { errors.push_back(message); });
    auto form = CreateMainWindow();
    // The hook refers to the local vector, so it has to be taken out before the function can end,
    // and that includes an early return from the ASSERT below.
    Application->SetErrorDisplayHook(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("HotelVerzeichnis"))) << errors[0].toStdString();
    // After a failure the directory stays empty, not "/", which is what an empty column or an
    // empty table gives.
    EXPECT_TRUE(form->HotelDir().isEmpty());
    EXPECT_EQ(form->pnlProgress->Left(), 12);
}

// The second connection updates the tables with hardly any waiting, so a lock kept by the window's
// queries would show up as an error instead of a delay. BEGIN IMMEDIATE takes SQLite's write lock
// at the start. PostgreSQL reads a lock_timeout of 0 as no limit, so 1 millisecond is the shortest
// wait there.
TEST_P(MainWindow, AnotherConnectionCanWriteEveryTableWhileTheWindowIsOpen)
{
    Hotel hotel;
    auto form = CreateMainWindow();
    form->qryArtikel->Next();
    // Waiting for no lock at all.
    hotel.Db->Exec(std::string(OnSqlite() ? "PRAGMA busy_timeout = 0; BEGIN IMMEDIATE;" : "SET lock_timeout = 1; BEGIN;") +
        "UPDATE Artikel SET A_Preis = 1; UPDATE Steuer SET Bezeichnung = 'x'; UPDATE konto SET Menge = 2;"
        "UPDATE Legende SET L_Zimmer = '9'; UPDATE stkliste SET Menge = 3; UPDATE quickartikel SET Preis = 4;"
        "UPDATE z_resarr SET Menge = 5; UPDATE Mandant SET Name = 'y';"
        "COMMIT;");
}

// Closing the main form ends the program: the driver tests below show it with the
// program itself; here the window closes at once, without a question.
TEST_P(MainWindow, TheQuitButtonClosesTheWindowAtOnce)
{
    Hotel hotel;
    auto form = CreateMainWindow();
    form->Show();
    Answerer answers;
    form->btnBeenden->Click();
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(answers.Dialogs.empty());
}

// ---------------------------------------------------------------------------
// The program itself, started on a folder of its own.
namespace {
// ExitCode is the program's own code after a normal end, -2 after a crash, and -1 when it had to
// be killed or could not be started.
struct Outcome {
    int ExitCode = -1;
    QString Errors;
};

using TEnvironment = std::vector<std::pair<QString, QString>>;

// Has to run before p.start(), since QProcess hands over the environment and the folder at the
// start. The entries of more go in last and so win over the inherited ones and the two set here.
void Prepare(QProcess& p, const dbtest::TempDir& dir, const TEnvironment& more = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(dir / "config"));
    for (const auto& [name, value] : more)
        env.insert(name, value);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QString::fromStdString(dir.Path().string()));
}

// A program that hangs, for instance on a dialog nobody answers, is killed after 30 seconds and
// gives the default Outcome, so the test fails on its exit code instead of blocking. The exit code
// has a meaning only after a normal end.
Outcome Finish(QProcess& p)
{
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromUtf8(p.readAllStandardError())};
}

Outcome RunProgram(const dbtest::TempDir& dir, const QString& program = QStringLiteral(KELVANE_BINARY),
                   const QStringList& args = {}, const TEnvironment& env = {})
{
    QProcess p;
    Prepare(p, dir, env);
    p.start(program, args);
    return Finish(p);
}
}  // namespace

TEST_P(Program, StartUpFailuresEndWithCodeOneAndTheMessage)
{
    const struct {
        const char* name;
        // A std::function and not a function pointer, because the last case captures this to ask
        // for the engine.
        std::function<void(Hotel&)> spoil;
        const char* expected;  // a part of the message
    } cases[] = {
        {"no alias file", [](Hotel& h) { std::filesystem::remove(h.Dir / "ads.ini"); }, "ads.ini"},
        {"no alias", [](Hotel& h) { dbtest::WriteFile(h.Dir / "ads.ini", "[Databases]\nOther=hotel.db\n"); }, "Hotel"},
        {"no konto", [](Hotel& h) { h.Db->Exec("DROP TABLE konto"); }, "konto"},
        {"no index", [](Hotel& h) { h.Db->Exec("DROP INDEX MWSTKZ"); }, "MWSTKZ"},
        {"no database",
         [this](Hotel& h) {
             if (OnSqlite()) {
                 // SQLite can create a file that is not there, so this case keeps the file and
                 // fills it with 4096 bytes that are no database.
                 dbtest::WriteFile(h.Dir / "hotel.db", std::string(4096, 'x'));
                 return;
             }
             std::string gone = h.Database->AliasValue();  // another database of the server
             // The database name ends at the '?', so "hotel?user=x" turns into
             // "hotel_gone?user=x". The alias needs that '?': without one, insert would get npos
             // and throw.
             gone.insert(gone.find('?'), "_gone");
             dbtest::WriteFile(h.Dir / "ads.ini", "[Databases]\nHotel=" + gone + "\n");
         },
         OnSqlite() ? "hotel.db" : "does not exist"},
    };
    for (const auto& c : cases) {
        Hotel hotel;
        c.spoil(hotel);
        // Comes after spoil, which still uses the connection, and before the program starts, so
        // that the test's own connection is closed meanwhile.
        hotel.Db.reset();
        const Outcome out = RunProgram(hotel.Dir);
        EXPECT_EQ(out.ExitCode, 1) << c.name;
        EXPECT_TRUE(out.Errors.contains(QString::fromUtf8(c.expected))) << c.name << ": " << out.Errors.toStdString();
    }
}

TEST_P(Program, TheQuitButtonAndTheCloseCommandEndWithCodeZero)
{
    for (const char* mode : {"quit", "close"}) {
        Hotel hotel;
        hotel.Db.reset();
        const Outcome out = RunProgram(hotel.Dir, QStringLiteral(KELVANE_DRIVER), {QString::fromLatin1(mode)});
        EXPECT_EQ(out.ExitCode, 0) << mode << ": " << out.Errors.toStdString();
    }
}

// Killed in the middle of a full switch, the program leaves a sound database in which each
// statement is either applied or not: every article's rows of one table share one code.
TEST(ProgramOnSqlite, KilledDuringAFullSwitchLeavesEveryStatementWholeOrUndone)
{
    Hotel hotel;
    // Gives the run enough work to be caught part-way: 200000 booking lines over 400 articles, 500
    // each (i = 1 goes to A2, i = 400 to A1). Their one stay S ends at 2455300, late enough for
    // its lines to be switched.
    hotel.Db->Exec(R"SQL(
        DELETE FROM Artikel; DELETE FROM konto; DELETE FROM Legende;
        DROP INDEX KONTO_ARTIKELNR;
        INSERT INTO Legende (L_Wann, l_biswann) VALUES ('S', 2455300);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)
        INSERT INTO Artikel (A_ArtikelNr, A_ArtikelName, A_Steuer) SELECT 'A' || i, 'Übernachtung ' || i, 1 FROM n;
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)
        INSERT INTO konto (AnreiseFinger, ArtikelNr, Steuern) SELECT 'S', 'A' || (i % 400 + 1), '1' FROM n;
    )SQL");
    hotel.Db.reset();
    QProcess p;
    Prepare(p, hotel.Dir);
    p.start(QStringLiteral(KELVANE_DRIVER), {QStringLiteral("switch")});
    ASSERT_TRUE(p.waitForStarted());
    {
        dbtest::PlainDb watch(hotel.Dir / "hotel.db");
        sqlite3_busy_timeout(watch.Handle(), 5000);
        bool started = false;
        for (int i = 0; i < 3000 && !started && p.state() == QProcess::Running; ++i) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(watch.Handle(), "SELECT count(*) FROM Artikel WHERE A_Steuer = 2", -1, &st, nullptr);
            // Another connection sees only committed statements, so three rows with code 2 mean
            // that the run is under way. After a failed prepare st is null: sqlite3_step then
            // returns no row, sqlite3_finalize does nothing, and the loop looks again.
            started = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) >= 3;
            sqlite3_finalize(st);
            if (!started)
                QThread::msleep(10);
        }
        ASSERT_TRUE(started) << "the switch did not start";
    }
    // kill() gives the program no chance to finish or roll back; the wait lets the process end
    // before the file is opened again.
    p.kill();
    p.waitForFinished();

    hotel.Db = std::make_unique<dbtest::PlainDb>(hotel.Dir / "hotel.db");
    EXPECT_EQ(hotel.Column("PRAGMA integrity_check"), (std::vector<std::string>{"ok"}));
    // Counts the articles whose booking lines carry more than one code; a single one would mean a
    // half-applied statement.
    EXPECT_EQ(hotel.Column("SELECT count(*) FROM (SELECT ArtikelNr FROM konto GROUP BY ArtikelNr "
                           "HAVING count(DISTINCT Steuern) > 1)"),
              (std::vector<std::string>{"0"}));
    // It stopped part-way: some articles are switched, others are not.
    EXPECT_EQ(hotel.Column("SELECT count(DISTINCT A_Steuer) FROM Artikel"), (std::vector<std::string>{"2"}));
}

// ---------------------------------------------------------------------------
// Logging in to a server that wants a password nothing else supplies (no password file).
TEST(ProgramOnPostgres, TheLoginAtStartUpAndHowItEnds)
{
    KELVANE_REQUIRE_PG();
    const QString password = QString::fromStdString(pgtest::TestServer()->Password);
    const QString login = QStringLiteral("KELVANE_DRIVER_LOGIN");
    const QString typed = QStringLiteral("KELVANE_DRIVER_PASSWORD");
    const struct {
        const char* Name;
        // Variables for the driver: login says what it does in the password dialog, typed what it
        // enters there. The first case sets neither and relies on libpq reading PGPASSWORD.
        TEnvironment Env;
        bool Unreachable;
        int ExitCode;
        const char* Message;  // a part of the standard error
    } cases[] = {
        {"password from the environment, no dialog", {{"PGPASSWORD", password}}, false, 0, ""},
        {"the right password in the dialog", {{login, "password"}, {typed, password}}, false, 0, ""},
        {"a wrong password", {{login, "password"}, {typed, "falsch!1"}}, false, 1,
         "password authentication failed for user \"kelvane\""},
        {"cancelled", {{login, "cancel"}}, false, 1, "Cannot connect to database 'AdsConnection'"},
        {"an unreachable server", {}, true, 1, "Cannot connect to the PostgreSQL server at 127.0.0.1:1"},
    };
    for (const auto& c : cases) {
        Hotel hotel(dbtest::TEngine::Postgres);
        hotel.Db.reset();
        if (c.Unreachable)
            dbtest::WriteFile(hotel.Dir / "ads.ini", "[Databases]\nHotel=postgresql://127.0.0.1:1/hotel?user=kelvane\n");
        TEnvironment env = c.Env;
        // Points libpq at a password file that does not exist; a password found in a real one
        // would log in without the dialog and spoil the cases that count on it.
        env.emplace_back("PGPASSFILE", QString::fromStdString(hotel.Dir / "no-pgpass"));
        const Outcome out = RunProgram(hotel.Dir, QStringLiteral(KELVANE_DRIVER), {QStringLiteral("quit")}, env);
        EXPECT_EQ(out.ExitCode, c.ExitCode) << c.Name << ": " << out.Errors.toStdString();
        EXPECT_TRUE(out.Errors.contains(QString::fromUtf8(c.Message))) << c.Name << ": " << out.Errors.toStdString();
        EXPECT_FALSE(out.Errors.contains(QStringLiteral("falsch!1")) || out.Errors.contains(password)) << c.Name;
    }
}

TEST(MainWindowOnPostgres, ACancelledLoginStopsTheWindowBeforeItShows)
{
    KELVANE_REQUIRE_PG();
    Hotel hotel(dbtest::TEngine::Postgres);
    // The window is created in this process, so the variable is changed here and put back at the
    // end for the tests that follow.
    setenv("PGPASSFILE", (hotel.Dir / "no-pgpass").c_str(), 1);
    const int forms = Screen->FormCount();
    // Set up beforehand, because the dialog opens inside CreateMainWindow. Shown() being 1
    // afterwards means that a cancelled login is not asked for again.
    FormsTesting::TModalAnswers answers{FormsTesting::TModalAnswers::PressButton("CancelButton")};
    try {
        CreateMainWindow();
        ADD_FAILURE() << "the window opened";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot connect to database 'AdsConnection'"));
    }
    EXPECT_EQ(answers.Shown(), 1);
    EXPECT_EQ(Screen->FormCount(), forms) << "no window is left";
    setenv("PGPASSFILE", pgtest::TestServer()->PassFile.c_str(), 1);
}
