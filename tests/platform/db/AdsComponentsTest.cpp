// The database components as the main window uses them: the article query, loading from a
// description, statements with parameters, errors, the alias file and other programs'
// writes while everything is open.
#include "DbFixture.h"

#include "platform/base/SysUtils.h"
#include "platform/db/AdsConnection.h"
#include "platform/db/AdsQuery.h"
#include "platform/db/AdsSettings.h"
#include "platform/db/AdsTable.h"
#include "platform/db/DataSource.h"
#include "platform/base/Waiting.h"
#include "platform/streaming/TypeInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <functional>
#include <map>
#include <thread>
#include <unistd.h>

using namespace dbtest;

namespace {
const char* const ArticleSql = "select * from Artikel where Upper(A_ArtikelName) LIKE '%ÜBERNACHTUNG%' ";

TAdsQuery* ArticleQuery(TComponent* owner)
{
    auto* q = new TAdsQuery(owner);
    q->SetName("qryArtikel");
    q->SetDatabaseName("Hotel");
    q->SQL()->Add(QString::fromUtf8(ArticleSql));
    return q;
}

QStringList Names(TAdsQuery* q)
{
    QStringList names;
    for (q->First(); !q->Eof(); q->Next())
        names << q->FieldByName("A_ArtikelName")->AsString();
    return names;
}
}  // namespace

TEST_P(HotelTest, ArticleQueryMatchesUpperCasedUmlautsOnly)
{
    TComponent owner(nullptr);
    TAdsQuery* q = ArticleQuery(&owner);
    q->Open();
    EXPECT_EQ(Names(q), (QStringList{"Übernachtung EZ", "ÜBERNACHTUNG DZ", "halbpension mit übernachtung"}));
    EXPECT_EQ(q->RecordCount(), 3);
    q->Last();
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_EQ(q->RecordDisplayText(2, q->FieldByName("A_ArtikelNr")), "102");
    EXPECT_EQ(q->FieldByName("A_ArtikelNr")->AsString(), "104");

    // lower() is Unicode-aware as well.
    auto* lower = new TAdsQuery(&owner);
    lower->SetDatabaseName("Hotel");
    lower->SQL()->SetText("SELECT lower('ÜBERNACHTUNG DZ') AS l, upper(NULL) AS n");
    lower->Open();
    EXPECT_EQ(lower->FieldByName("l")->AsString(), "übernachtung dz");
    EXPECT_TRUE(lower->FieldByName("n")->IsNull());
}

TEST_P(HotelTest, TrailingBlanksAreDropped)
{
    TComponent owner(nullptr);
    auto* conn = new TAdsConnection(&owner);
    conn->SetAliasName("Hotel");
    auto* mandant = new TAdsTable(&owner);
    mandant->SetAdsConnection(conn);
    mandant->SetTableName("Mandant.adt");
    mandant->Open();
    EXPECT_EQ(mandant->FieldByName("HotelVerzeichnis")->AsString(), "/srv/hotel/");
    EXPECT_EQ(mandant->FieldByName("HotelVerzeichnis")->Size(), 40);

    auto* konto = new TAdsTable(&owner);
    konto->SetAdsConnection(conn);
    konto->SetTableName("konto.adt");
    konto->SetIndexName("fingerkey");
    konto->Open();
    QStringList fingers;
    for (; !konto->Eof(); konto->Next())
        fingers << konto->FieldByName("AnreiseFinger")->AsString() + "|" + konto->FieldByName("Steuern")->AsString();
    // Nulls where the index keeps them: SQLite's first, PostgreSQL's last.
    EXPECT_EQ(fingers, OnSqlite() ? (QStringList{"|1", "F1|1", "F2|1"}) : (QStringList{"F1|1", "F2|1", "|1"}));
}

// ---------------------------------------------------------------------------
namespace {
// Sets published properties by name, as the description reader does.
void SetProperty(TComponent* c, const QString& name, const QString& value)
{
    const TClassInfo* info = TClassRegistry::ClassOf(c);
    ASSERT_NE(info, nullptr);
    const TPropInfo* p = info->FindProperty(name);
    ASSERT_NE(p, nullptr) << name.toStdString();
    switch (p->Kind) {
    case TPropKind::String:
        p->SetStr(c, value);
        break;
    case TPropKind::Boolean:
        p->SetOrd(c, value == "True" ? 1 : 0);
        break;
    case TPropKind::Integer:
        p->SetOrd(c, value.toLongLong());
        break;
    case TPropKind::Set: {
        int64_t bits = 0;
        for (const QString& member : value.split(',', Qt::SkipEmptyParts))
            bits |= int64_t(1) << *p->Names->ValueOf(member.trimmed());
        p->SetOrd(c, bits);
        break;
    }
    case TPropKind::Strings:
        static_cast<TStrings*>(p->GetObject(c))->Add(value);
        break;
    case TPropKind::Component:
        p->SetComponent(c, c->Owner()->FindComponent(value));
        break;
    default:
        FAIL() << "unexpected kind";
    }
}
}  // namespace

TEST_P(HotelTest, LoadingOpensTheTablesInReadOrderAfterAllReferencesAreSet)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings().ShortDateFormat = "yyyy-MM-dd";
    FormatSettings().DateSeparator = u'-';

    TComponent form(nullptr);
    form.BeginLoading();
    using Props = std::vector<std::pair<QString, QString>>;
    const std::vector<std::tuple<QString, QString, Props>> description = {
        {"TAdsSettings", "AdsSettings",
         {{"DateFormat", "dd.MM.yyyy"}, {"NumDecimals", "2"}, {"ShowDeleted", "True"},
          {"AdsServerTypes", "stADS_REMOTE, stADS_LOCAL"}, {"NumCachedTables", "0"}, {"NumCachedCursors", "25"}}},
        {"TAdsTable", "tblSteuer",
         {{"TableName", "Steuer.ADT"}, {"AdsConnection", "AdsConnection"}, {"IndexName", "MWSTKZ"}, {"Active", "True"}}},
        {"TAdsConnection", "AdsConnection",
         {{"AliasName", "Hotel"}, {"IsConnected", "True"}, {"AdsServerTypes", "stADS_REMOTE, stADS_LOCAL"},
          {"LoginPrompt", "True"}, {"MiddleTierConnection", "False"}, {"StoredProcedureConnection", "False"},
          {"ReadOnly", "False"}}},
        {"TAdsQuery", "qryUpdate", {{"DatabaseName", "Hotel"}}},
        {"TDataSource", "dsArtikel", {{"DataSet", "qryArtikel"}}},
        {"TAdsQuery", "qryArtikel", {{"DatabaseName", "Hotel"}, {"Active", "True"}, {"SQL", QString::fromUtf8(ArticleSql)}}},
        {"TAdsTable", "tblKonto",
         {{"TableName", "konto.adt"}, {"AdsConnection", "AdsConnection"}, {"IndexName", "FINGERKEY"}, {"Active", "True"}}},
        {"TAdsTable", "tblMandant", {{"TableName", "Mandant.adt"}, {"AdsConnection", "AdsConnection"}, {"Active", "True"}}},
    };
    std::vector<TComponent*> read;
    std::vector<std::pair<TComponent*, std::pair<QString, QString>>> references;
    for (const auto& [className, name, props] : description) {
        const TClassInfo* info = TClassRegistry::Find(className);
        ASSERT_TRUE(info && info->Create) << className.toStdString();
        TComponent* c = info->Create(&form);
        c->BeginLoading();
        c->SetName(name);
        for (const auto& [prop, value] : props) {
            if (info->FindProperty(prop)->Kind == TPropKind::Component)
                references.push_back({c, {prop, value}});
            else
                SetProperty(c, prop, value);
        }
        read.push_back(c);
    }
    // The settings took effect as they were read; nothing opened while reading.
    EXPECT_EQ(FormatSettings().ShortDateFormat, "dd.MM.yyyy");
    EXPECT_EQ(FormatSettings().DateSeparator, u'.');
    auto* conn = static_cast<TAdsConnection*>(form.FindComponent("AdsConnection"));
    auto* steuer = static_cast<TAdsTable*>(form.FindComponent("tblSteuer"));
    auto* artikel = static_cast<TAdsQuery*>(form.FindComponent("qryArtikel"));
    EXPECT_FALSE(conn->IsConnected());
    EXPECT_FALSE(steuer->Active());
    EXPECT_EQ(artikel->SQL()->Text(), QString::fromUtf8(ArticleSql) + "\r\n");

    for (const auto& [c, ref] : references)
        SetProperty(c, ref.first, ref.second);
    form.Loaded();
    read[0]->Loaded();
    read[1]->Loaded();  // tblSteuer connects the connection
    EXPECT_TRUE(conn->IsConnected());
    EXPECT_EQ(steuer->FieldByName("Steuersatz")->AsInteger(), 1);
    for (size_t i = 2; i < read.size(); ++i)
        read[i]->Loaded();
    for (const char* name : {"tblSteuer", "qryArtikel", "tblKonto", "tblMandant"})
        EXPECT_TRUE(static_cast<TDataSet*>(form.FindComponent(name))->Active()) << name;
    EXPECT_FALSE(static_cast<TDataSet*>(form.FindComponent("qryUpdate"))->Active());
    EXPECT_EQ(static_cast<TDataSource*>(form.FindComponent("dsArtikel"))->DataSet(), artikel);
    EXPECT_EQ(artikel->RecordCount(), 3);

    FormatSettings() = saved;
}

TEST(AdsSettings, DateFormatBecomesTheApplications)
{
    const TFormatSettings saved = FormatSettings();
    TAdsSettings settings(nullptr);
    const struct {
        const char* Format;
        const char* Expected;
        char16_t Separator;
    } cases[] = {{"dd.MM.yyyy", "dd.MM.yyyy", u'.'}, {"MM/DD/CCYY", "MM/dd/yyyy", u'/'}, {"YYYY-mm-dd", "yyyy-MM-dd", u'-'}};
    for (const auto& c : cases) {
        settings.SetDateFormat(c.Format);
        EXPECT_EQ(FormatSettings().ShortDateFormat, c.Expected);
        EXPECT_EQ(FormatSettings().DateSeparator, QChar(c.Separator));
    }
    settings.SetApplyDateFormat(false);
    settings.SetDateFormat("dd.MM.yyyy");
    EXPECT_EQ(FormatSettings().ShortDateFormat, "yyyy-MM-dd");
    FormatSettings() = saved;
}

// ---------------------------------------------------------------------------
TEST(Params, ParsedOutsideQuotesAndComments)
{
    const struct {
        const char* Sql;
        const char* Text;
        std::vector<QString> Names;
    } cases[] = {
        {"update konto set steuern = :Code where ArtikelNr = :Nr and x = :Nr", "update konto set steuern = ? where ArtikelNr = ? and x = ?", {"Code", "Nr", "Nr"}},
        {"select ':no', \":nor\" from t -- :none\nwhere a = :yes", "select ':no', \":nor\" from t -- :none\nwhere a = ?", {"yes"}},
        {"select 'it''s :x' /* :y */, a::text, [:z] from t where b=:Ü1", "select 'it''s :x' /* :y */, a::text, [:z] from t where b=?", {"Ü1"}},
        {"select 1 :", "select 1 :", {}},
    };
    for (const auto& c : cases) {
        const TParsedStatement p = ParseParameters(QString::fromUtf8(c.Sql));
        EXPECT_EQ(p.Text, QString::fromUtf8(c.Text));
        EXPECT_EQ(p.Names, c.Names) << c.Sql;
    }
}

TEST_P(HotelTest, ExecSqlBindsParametersAndSelectsExactlyTheirRows)
{
    Other()->Exec("INSERT INTO Artikel VALUES ('A''1', 'Quote', 1), ('A', 'Plain', 1)");
    TComponent owner(nullptr);
    auto* update = new TAdsQuery(&owner);
    update->SetName("qryUpdate");
    update->SetDatabaseName("Hotel");
    update->SQL()->Add("update artikel set A_Steuer = :Steuer");
    update->SQL()->Add("where A_ArtikelNr = :ArtikelNr;");
    ASSERT_EQ(update->ParamCount(), 2);
    update->ParamByName("steuer")->SetAsInteger(3);
    try {
        update->ExecSQL();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "qryUpdate: No value for parameter 'ArtikelNr'");
    }
    update->ParamByName("ArtikelNr")->SetAsString("A'1");
    update->ExecSQL();
    EXPECT_EQ(update->RowsAffected(), 1);

    // A text column takes the code as text; a SELECT run this way leaves no cursor.
    update->SQL()->SetText("update konto set steuern = :Code where ArtikelNr = :Nr");
    EXPECT_THROW(update->ParamByName("Steuer"), EDatabaseError);
    update->ParamByName("Code")->SetAsString(QString::number(12));
    update->ParamByName("Nr")->SetAsString("100");
    update->ExecSQL();
    EXPECT_EQ(update->RowsAffected(), 2);
    update->SQL()->SetText("select * from Steuer");
    update->ExecSQL();

    auto* check = new TAdsQuery(&owner);
    check->SetDatabaseName("hotel");
    check->SQL()->SetText("select A_ArtikelNr, A_Steuer from Artikel where A_Steuer = :s order by 1");
    check->ParamByName("s")->SetAsFloat(3.0);
    check->Open();
    EXPECT_EQ(check->FieldByName("A_ArtikelNr")->AsString(), "A'1");
    EXPECT_EQ(check->RecordCount(), 1);
    check->SQL()->SetText("select steuern from konto where steuern = '12'");
    EXPECT_FALSE(check->Active()) << "new statement text closes the query";
    check->Open();
    EXPECT_EQ(check->RecordCount(), 2);
}

TEST_P(HotelTest, QueriesOnOneAliasShareOneConnection)
{
    const std::shared_ptr<TSqlEngine> a = AliasEngine("Hotel");
    EXPECT_EQ(AliasEngine("HOTEL").get(), a.get());
}

// ---------------------------------------------------------------------------
TEST_P(HotelTest, AnotherConnectionWritesEveryTableWhileAllAreOpen)
{
    TComponent owner(nullptr);
    auto* conn = new TAdsConnection(&owner);
    conn->SetAliasName("Hotel");
    auto table = [&](const char* name, const char* index) {
        auto* t = new TAdsTable(&owner);
        t->SetAdsConnection(conn);
        t->SetTableName(name);
        t->SetIndexName(index);
        t->Open();
        return t;
    };
    TAdsTable* steuer = table("Steuer.ADT", "MWSTKZ");
    TAdsTable* konto = table("konto.adt", "FINGERKEY");
    TAdsTable* mandant = table("Mandant.adt", "");
    ASSERT_TRUE(steuer->Locate("MWStSatz", TVariant(7), {}));
    konto->Next();
    konto->RecNo();
    steuer->RecordValue(4, steuer->FieldByName("LfdNr"));
    TAdsQuery* artikel = ArticleQuery(&owner);
    artikel->Open();
    artikel->Next();
    artikel->RecordCount();
    artikel->RecordDisplayText(3, artikel->FieldByName("A_ArtikelName"));
    auto* update = new TAdsQuery(&owner);
    update->SetDatabaseName("Hotel");
    update->SQL()->SetText("select * from konto");
    update->ExecSQL();

    std::unique_ptr<TestDb> other = Other();
    // An exclusive lock needs every other connection to hold no lock at all.
    const std::string exclusive =
        OnSqlite() ? "PRAGMA busy_timeout = 0; BEGIN EXCLUSIVE;"
                   : "BEGIN; LOCK TABLE Artikel, Steuer, konto, Legende, stkliste, quickartikel, z_resarr, Mandant "
                     "IN ACCESS EXCLUSIVE MODE NOWAIT;";
    EXPECT_EQ(other->Run(exclusive +
                         "UPDATE Artikel SET A_Steuer = 3; UPDATE Steuer SET LfdNr = LfdNr;"
                         "UPDATE konto SET Steuern = '3'; UPDATE Legende SET l_biswann = l_biswann;"
                         "UPDATE stkliste SET steuer = 3; UPDATE quickartikel SET steuerkz = 3;"
                         "UPDATE z_resarr SET steuer = 3; UPDATE Mandant SET HotelVerzeichnis = '/x';"
                         "COMMIT;"),
              0)
        << other->Error;

    // The data sets go on from where they stood, and see the new values once they read
    // their rows again.
    EXPECT_EQ(steuer->FieldByName("Steuersatz")->AsInteger(), 3);
    artikel->Next();
    EXPECT_EQ(artikel->FieldByName("A_ArtikelNr")->AsString(), "104");
    konto->First();
    EXPECT_EQ(konto->FieldByName("Steuern")->AsString(), "3");
    mandant->First();
    EXPECT_EQ(mandant->FieldByName("HotelVerzeichnis")->AsString(), "/x");
    EXPECT_TRUE(steuer->Locate("MWStSatz", TVariant(7), {}));
}

TEST_P(HotelTest, ALockedDatabaseIsWaitedFor)
{
    TComponent owner(nullptr);
    auto* update = new TAdsQuery(&owner);
    update->SetDatabaseName("Hotel");
    update->SQL()->SetText("update stkliste set steuer = 7");
    std::unique_ptr<TestDb> other = Other();
    other->Exec(OnSqlite() ? "BEGIN EXCLUSIVE; UPDATE stkliste SET steuer = 1;" : "BEGIN; UPDATE stkliste SET steuer = 1;");
    // Another program lets go of its lock a moment later, while the statement waits.
    std::thread release([&] {
        usleep(300 * 1000);
        other->Exec("COMMIT");
    });
    int waits = 0;
    const auto before = SetWaitHook([&] { ++waits; });
    EXPECT_NO_THROW(update->ExecSQL());
    SetWaitHook(before);
    release.join();
    EXPECT_EQ(update->RowsAffected(), 1);
    if (!OnSqlite()) {
        EXPECT_GE(waits, 2) << "the wait lets the windows repaint";
    }
}

// ---------------------------------------------------------------------------
TEST_P(HotelTest, FailuresNameWhatIsMissingAndWhereItWasLookedFor)
{
    const std::string ini = Dir / "ads.ini";
    const std::string where = "@where";  // the database made for the case
    // Tables as the database spells them: PostgreSQL folds unquoted names to lower case.
    const auto spelled = [this](const std::string& name) {
        std::string s = name;
        if (!OnSqlite())
            std::transform(s.begin(), s.end(), s.begin(), ::tolower);
        return s;
    };
    WriteFile(Dir / "junk.db", "this is no database, only some text that is long enough");
    const std::string server = OnSqlite() ? "" : "postgresql://127.0.0.1:" + std::to_string(pgtest::TestServer()->Port);
    enum { Both, SqliteOnly, PostgresOnly };
    const struct {
        const char* What;
        int On;
        std::function<void()> Prepare;
        std::function<void(TComponent*)> Run;
        std::vector<std::string> Parts;  // the message holds each
    } cases[] = {
        {"missing alias file", Both,
         [&] { SetAliasFileCandidates({QString::fromStdString(Dir / "a/ads.ini"), QString::fromStdString(Dir / "b/ads.ini")}); },
         [](TComponent* o) { ArticleQuery(o)->Open(); },
         {"qryArtikel: ", "Alias file \"ads.ini\" not found", Dir / "a/ads.ini", Dir / "b/ads.ini"}},
        {"missing alias", Both, [] {},
         [](TComponent* o) {
             auto* c = new TAdsConnection(o);
             c->SetName("AdsConnection");
             c->SetAliasName("Nirgends");
             c->Connect();
         },
         {"AdsConnection: ", "Alias 'Nirgends' not found in section [Databases] of '" + ini + "'"}},
        {"missing table", Both, [&] { Other()->Exec("DROP TABLE konto"); },
         [](TComponent* o) {
             auto* c = new TAdsConnection(o);
             c->SetAliasName("Hotel");
             auto* t = new TAdsTable(o);
             t->SetName("tblKonto");
             t->SetAdsConnection(c);
             t->SetTableName("konto.adt");
             t->Open();
         },
         {"tblKonto: Table 'konto.adt' (table 'konto') not found in " + where}},
        {"missing index", Both, [] {},
         [](TComponent* o) {
             auto* c = new TAdsConnection(o);
             c->SetAliasName("Hotel");
             auto* t = new TAdsTable(o);
             t->SetAdsConnection(c);
             t->SetTableName("Steuer.ADT");
             t->SetIndexName("STEUERKEY");
             t->Open();
         },
         {"Index 'STEUERKEY' not found on table '" + spelled("Steuer") + "' of " + where}},
        {"missing column", Both, [] {},
         [](TComponent* o) {
             auto* c = new TAdsConnection(o);
             c->SetAliasName("Hotel");
             auto* t = new TAdsTable(o);
             t->SetName("tblMandant");
             t->SetAdsConnection(c);
             t->SetTableName("Mandant.adt");
             t->Open();
             t->FieldByName("Hotelverz");
         },
         {"tblMandant: Field 'Hotelverz' not found in table '" + spelled("Mandant") + "' of " + where}},
        {"no database", SqliteOnly, [&] { WriteFile(ini, "[Databases]\nHotel=junk.db\n"); },
         [](TComponent* o) { ArticleQuery(o)->Open(); },
         {"Cannot open SQLite database '" + Dir / "junk.db" + "': file is not a database", "alias 'Hotel' in '" + ini + "'"}},
        {"missing database file", SqliteOnly, [&] { WriteFile(ini, "[Databases]\nHotel=sub/gone.db\n"); },
         [](TComponent* o) { ArticleQuery(o)->Open(); },
         {"Database file '" + Dir / "sub/gone.db" + "' not found"}},
        {"missing database", PostgresOnly,
         [&] { WriteFile(ini, "[Databases]\nHotel=" + server + "/nirgends?user=kelvane\n"); },
         [](TComponent* o) { ArticleQuery(o)->Open(); },
         {"qryArtikel: ", "database \"nirgends\" does not exist", "alias 'Hotel' in '" + ini + "'"}},
        {"unreachable server", PostgresOnly,
         [&] { WriteFile(ini, "[Databases]\nHotel=postgresql://127.0.0.1:1/hotel?user=kelvane\n"); },
         [](TComponent* o) { ArticleQuery(o)->Open(); },
         {"Cannot connect to the PostgreSQL server at 127.0.0.1:1: ", "Connection refused"}},
        {"statement on a missing table", Both, [] {},
         [](TComponent* o) {
             auto* q = new TAdsQuery(o);
             q->SetDatabaseName("Hotel");
             q->SQL()->SetText("update nix set a = 1");
             q->ExecSQL();
         },
         {OnSqlite() ? "no such table: nix" : "relation \"nix\" does not exist", where}},
    };
    for (const auto& c : cases) {
        if (c.On == (OnSqlite() ? PostgresOnly : SqliteOnly))
            continue;
        Reset();
        c.Prepare();
        TComponent owner(nullptr);
        try {
            c.Run(&owner);
            ADD_FAILURE() << c.What << ": no error";
        } catch (const EDatabaseError& e) {
            for (std::string part : c.Parts) {
                if (const size_t at = part.find(where); at != std::string::npos)
                    part.replace(at, where.size(), Hotel->Description());
                EXPECT_TRUE(e.Message().contains(QString::fromStdString(part)))
                    << c.What << ": " << e.Message().toStdString() << "\n  lacks: " << part;
            }
        }
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Dir / "sub/gone.db"))) << "a missing database is not made";
}

KELVANE_ON_BOTH_ENGINES(HotelTest);

// ---------------------------------------------------------------------------
TEST(AliasFile, LookedForInTheCurrentThenTheProgramThenTheConfigurationDirectory)
{
    TempDir work, config;
    const QString savedDir = QDir::currentPath();
    const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
    QDir::setCurrent(QString::fromStdString(work.Path().string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.Path().string()));

    const QStringList candidates = AliasFileCandidates();
    ASSERT_EQ(candidates.size(), 3);
    EXPECT_EQ(candidates[0], QString::fromStdString(work / "ads.ini"));
    EXPECT_EQ(candidates[1], QCoreApplication::applicationDirPath() + "/ads.ini");
    EXPECT_EQ(candidates[2], QString::fromStdString(config / "zavrion/ads.ini"));

    std::filesystem::create_directories(config.Path() / "zavrion");
    WriteFile(config / "zavrion/ads.ini", "[Databases]\nHotel=data/hotel.db\n");
    EXPECT_EQ(ResolveAlias("hotel").Database, QString::fromStdString(config / "zavrion/data/hotel.db"));
    WriteFile(work / "ads.ini", "[Databases]\nHotel=/srv/h.db\n");
    EXPECT_EQ(ResolveAlias("Hotel").Database, "/srv/h.db");

    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(AliasFileCandidates()[2], QDir::homePath() + "/.config/zavrion/ads.ini");

    QDir::setCurrent(savedDir);
    if (!savedXdg.isEmpty())
        qputenv("XDG_CONFIG_HOME", savedXdg);
}

TEST(AliasFile, AServerIsAPostgresUriWithoutAPassword)
{
    TempDir dir;
    SetAliasFileCandidates({QString::fromStdString(dir / "ads.ini")});
    const struct {
        const char* Value;
        const char* Database;  // nullptr: refused
        std::vector<const char*> Parts;  // of the message
    } cases[] = {
        {"postgresql://db.hotel:5433/zavrion?user=rezeption", "postgresql://db.hotel:5433/zavrion?user=rezeption", {}},
        {"postgres://db.hotel/zavrion?user=rezeption&sslmode=require&connect_timeout=3",
         "postgres://db.hotel/zavrion?user=rezeption&sslmode=require&connect_timeout=3", {}},
        {"postgresql://rezeption:Geheim1@db.hotel/zavrion", nullptr, {"holds a password", "~/.pgpass", "PGPASSFILE"}},
        {"postgresql://db.hotel/zavrion?user=rezeption&password=Geheim1", nullptr, {"holds a password", ".pgpass"}},
        {"postgresql://db.hotel/zavrion?nosuchoption=1", nullptr, {"Invalid PostgreSQL URI", "nosuchoption"}},
        // libpq's reason would quote the malformed password.
        {"postgresql://rezeption:Geheim1%zz@db.hotel/zavrion", nullptr, {"Invalid PostgreSQL URI", "password"}},
        {"postgresql://db.hotel/zavrion?user=rezeption&password=Geheim1%zz", nullptr, {"Invalid PostgreSQL URI"}},
        {"mysql://rezeption:Geheim1@db.hotel/zavrion", nullptr, {"unknown kind (mysql://...)"}},
    };
    for (const auto& c : cases) {
        WriteFile(dir / "ads.ini", std::string("[Databases]\nHotel=") + c.Value + "\n");
        try {
            const TAliasEntry entry = ResolveAlias("Hotel");
            ASSERT_TRUE(c.Database) << c.Value;
            EXPECT_TRUE(entry.Server);
            EXPECT_EQ(entry.Database, QString::fromUtf8(c.Database));
        } catch (const EDatabaseError& e) {
            EXPECT_FALSE(c.Database) << c.Value << ": " << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains("Geheim1")) << "the password is not repeated";
            EXPECT_TRUE(e.Message().contains(QString::fromStdString(dir / "ads.ini"))) << e.Message().toStdString();
            for (const char* part : c.Parts)
                EXPECT_TRUE(e.Message().contains(QString::fromUtf8(part))) << e.Message().toStdString();
        }
    }
    SetAliasFileCandidates({});
}
