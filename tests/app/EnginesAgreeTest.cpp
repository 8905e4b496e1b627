// The same full switch through the real window, on SQLite and on PostgreSQL, on the demo
// hotel with traps laid for the statements: the two databases end alike.
#include "AppFixture.h"

#include "platform/base/DateUtils.h"
#include "controls/ColorBtns.h"
#include "support/FormsTesting.h"

using namespace apptest;

namespace {
// Two rows of rate 7 (the smaller code, 4, is the one written); article numbers with a quote
// and LIKE's wildcards beside numbers that those would match; umlaut spellings; stays
// ending just before, at and just after 1 January 2010, 00:00.
const char* const Traps = R"SQL(
    DELETE FROM Steuer WHERE Steuersatz = 2;
    INSERT INTO Steuer (Steuersatz, MWStSatz, Bezeichnung) VALUES (5, 7.0, 'ermäßigt, neu'), (4, 7, 'ermäßigt');
    INSERT INTO Artikel (A_ArtikelNr, A_ArtikelName, A_Steuer) VALUES
        ('1''0', 'Übernachtung ''Alpenblick''', 1), ('1%', 'ÜBERNACHTUNG 100% Seeblick', 1),
        ('1_', 'übernachtung_suite', 1), ('10', 'Frühstück 10', 1), ('1x', 'Gutschein', 1),
        ('1''', 'Uebernachtung ohne Umlaut', 1);
    INSERT INTO Legende (L_Wann, l_biswann) VALUES ('B-VOR', 2455197.49), ('B-AM', 2455197.50), ('B-NACH', 2455197.51);
    INSERT INTO konto (AnreiseFinger, ArtikelNr, Steuern) VALUES
        ('B-VOR', '1''0', '1'), ('B-AM', '1''0', '1'), ('B-NACH', '1%', '1'), ('B-VOR', '1%', '1'),
        ('B-AM', '1_', '1'), ('B-AM', '10', '1'), ('B-AM', '1x', '1'), ('B-AM', '1''', '1'), ('B-KEINE', '1_', '1');
    INSERT INTO stkliste (StkNr, Pos, Artikel, steuer) VALUES ('T', 1, '1''0', 1), ('T', 2, '10', 1), ('T', 3, '1x', 1);
    INSERT INTO quickartikel (Taste, Artikel, steuerkz) VALUES (7, '1%', 1), (8, '10', 1);
    INSERT INTO z_resarr (ArrNr, Artikel, steuer) VALUES ('T', '1_', 1), ('T', '1x', 1);
)SQL";

struct Outcome {
    std::string Dump;
    std::vector<QString> Dialogs;
    std::vector<std::string> Articles, Lines;  // the trap rows, as "number=code"
};

Outcome FullSwitch(dbtest::TEngine engine)
{
    Hotel hotel(engine);
    hotel.Db->Exec(Traps);
    const std::string before = hotel.Dump();
    TFixedClock clock(TDateTime{2010, 1, 1, 9, 0, 0, 0});
    auto form = CreateMainWindow();
    form->Show();
    Answerer answers([](const Shown& s) {
        return s.Text.startsWith(QStringLiteral("Die Umstellung wurde")) ? QStringLiteral("No") : Answerer::DefaultAnswer(s);
    });
    FormsTesting::ClickControl(form->btnUmstellen);
    // The hotel directories are two temporary folders.
    std::string dump = hotel.Dump();
    const std::string folder = hotel.HotelDir.toStdString();
    for (size_t at = dump.find(folder); at != std::string::npos; at = dump.find(folder, at))
        dump.replace(at, folder.size(), "<hotel>");
    Outcome out{dump, answers.Texts(),
                hotel.Column("SELECT A_ArtikelNr || '=' || A_Steuer FROM Artikel WHERE A_ArtikelNr LIKE '1_' "
                             "OR A_ArtikelNr = '1''0' ORDER BY 1"),
                hotel.Column("SELECT AnreiseFinger || ':' || ArtikelNr || '=' || Steuern FROM konto "
                             "WHERE AnreiseFinger LIKE 'B-%' ORDER BY 1")};
    EXPECT_NE(out.Dump, before);
    return out;
}
}  // namespace

TEST(BothEngines, AFullSwitchThroughTheWindowLeavesTheSameDatabase)
{
    KELVANE_REQUIRE_PG();
    const Outcome sqlite = FullSwitch(dbtest::TEngine::Sqlite);
    const Outcome postgres = FullSwitch(dbtest::TEngine::Postgres);
    EXPECT_EQ(postgres.Dump, sqlite.Dump);
    EXPECT_EQ(postgres.Dialogs, sqlite.Dialogs);
    EXPECT_EQ(sqlite.Dialogs.size(), 3u) << "confirmation, breakfast, closing";
    // What both did: the traps caught nothing.
    for (const Outcome* o : {&sqlite, &postgres}) {
        EXPECT_EQ(o->Articles, (std::vector<std::string>{"1%=4", "1'0=4", "1'=1", "10=1", "1_=4", "1x=1"}));
        EXPECT_EQ(o->Lines, (std::vector<std::string>{"B-AM:1'0=4", "B-AM:1'=1", "B-AM:10=1", "B-AM:1_=4", "B-AM:1x=1",
                                                      "B-KEINE:1_=1", "B-NACH:1%=4", "B-VOR:1%=1", "B-VOR:1'0=1"}));
    }
}

namespace {
// A word for the shell, whatever it holds.
std::string ShellWord(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
}  // namespace

// tools/load-pg.sh loads the seed's schema and rows as SQLite has them, and records a
// hotel folder whatever its name holds.
TEST(BothEngines, TheDemoLoaderGivesAServerTheSeedsDatabase)
{
    KELVANE_REQUIRE_PG();
    dbtest::TempDir dir;
    dbtest::EngineDb sqlite(dbtest::TEngine::Sqlite, dir / "hotel.db");
    sqlite.Connect()->Exec(ReadText(KELVANE_SOURCE_DIR "/tools/seed.sql"));
    pgtest::Database postgres;
    const std::string folder = dir / "H \"o\", 'p'";  // within the column's 40 characters
    const std::string load = ShellWord(KELVANE_SOURCE_DIR "/tools/load-pg.sh") + " " + ShellWord(postgres.Uri()) + " ";
    ASSERT_EQ(std::system((load + ">/dev/null").c_str()), 0);
    auto plain = std::make_unique<dbtest::PgDb>(pgtest::RoleConninfo(postgres.Name()));
    EXPECT_EQ(plain->Dump(), sqlite.Connect()->Dump());

    plain->Exec("DROP TABLE Artikel, Steuer, Legende, konto, stkliste, quickartikel, z_resarr, Mandant");
    ASSERT_EQ(std::system((load + ShellWord(folder) + " >/dev/null").c_str()), 0);
    EXPECT_EQ(plain->Column("SELECT HotelVerzeichnis FROM Mandant"), (std::vector<std::string>{folder}));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // A URI with a password is refused before anything is loaded.
    EXPECT_NE(std::system(("'" KELVANE_SOURCE_DIR "/tools/load-pg.sh' 'postgresql://kelvane:x@127.0.0.1/" +
                           postgres.Name() + "' 2>/dev/null").c_str()),
              0);
}
