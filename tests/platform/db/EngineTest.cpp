// What an engine guarantees to the data sets: statements run again behave as if prepared
// afresh, refused statements change nothing and leave nothing open, and a database locked
// by another connection is waited for while the wait hook runs.
#include "DbFixture.h"

#include "platform/base/SysUtils.h"
#include "platform/base/Waiting.h"
#include "platform/db/AdsConnection.h"
#include "platform/db/AdsQuery.h"
#include "platform/db/SqlEngine.h"

#include <chrono>

using namespace dbtest;

namespace {
// A connection of the engine under test to the hotel.
std::unique_ptr<TSqlEngine> Open()
{
    return OpenAlias(QStringLiteral("Hotel"), {}, false);
}

// The SQL of another program that takes the whole database at once, waiting for no one.
std::string TakeAll(TEngine engine)
{
    return engine == TEngine::Sqlite ? "PRAGMA busy_timeout = 0; BEGIN EXCLUSIVE;"
                                     : "BEGIN; LOCK TABLE Artikel, Steuer, konto, Legende, stkliste, quickartikel, "
                                       "z_resarr, Mandant IN ACCESS EXCLUSIVE MODE NOWAIT;";
}

// Whether a plain connection gets the whole database at once (no one holds a lock).
bool NothingHeld(const EngineDb& db)
{
    std::unique_ptr<TestDb> probe = db.Connect();
    const bool free = probe->Run(TakeAll(db.Engine()) + " COMMIT;") == 0;
    probe->Run("ROLLBACK");
    return free;
}

// Installs a wait hook for the scope and puts the one before back.
class TWaitHookScope {
public:
    explicit TWaitHookScope(std::function<void()> hook) : FPrevious(SetWaitHook(std::move(hook))) {}
    ~TWaitHookScope() { SetWaitHook(FPrevious); }

private:
    std::function<void()> FPrevious;
};
}  // namespace

TEST_P(HotelTest, AStatementRunAgainBehavesAsIfPreparedAfresh)
{
    auto engine = Open();
    const QString byNumber = "SELECT * FROM Artikel WHERE A_ArtikelNr = ?";
    EXPECT_EQ(engine->Run(byNumber, {TVariant("100")}, TSqlEngine::AllRows).Rows.Value(0, 1).ToString(),
              "Übernachtung EZ");
    EXPECT_EQ(engine->Run(byNumber, {TVariant("105")}, TSqlEngine::AllRows).Rows.Value(0, 1).ToString(), "Minibar");
    EXPECT_TRUE(engine->Run(byNumber, {TVariant()}, TSqlEngine::AllRows).Rows.IsEmpty());

    // Another program changes the tables the statements use.
    Other()->Exec("ALTER TABLE Artikel ADD COLUMN Extra INTEGER DEFAULT 7;"
                     "DROP TABLE stkliste; CREATE TABLE stkliste (Nr INTEGER, Artikel TEXT, steuer TEXT);"
                     "INSERT INTO stkliste VALUES (1, '100', 'x'), (2, '100', 'y'), (3, '101', 'z');");
    const TSqlResult wider = engine->Run(byNumber, {TVariant("100")}, TSqlEngine::AllRows);
    ASSERT_EQ(wider.Columns.size(), 4u);
    EXPECT_EQ(wider.Columns[3].Name.toLower(), "extra");
    EXPECT_EQ(wider.Rows.Value(0, 3).ToInteger(), 7);
    EXPECT_EQ(engine->Run("UPDATE stkliste SET steuer = ? WHERE Artikel = ?", {TVariant(2), TVariant("100")}, 0)
                  .RowsAffected,
              2);

    // More texts than an engine would keep: each still gives its own result.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 100; ++i) {
            const TSqlResult r = engine->Run(QStringLiteral("SELECT ? + %1").arg(i), {TVariant(round)}, 1);
            ASSERT_EQ(r.Rows.Value(0, 0).ToInteger(), i + round) << i;
        }

    // Row limits.
    const QString series = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                           "SELECT i, 'x' || i FROM n";
    const TSqlResult all = engine->Run(series, {}, TSqlEngine::AllRows);
    ASSERT_EQ(all.Rows.Count(), 5000u);
    EXPECT_EQ(all.Rows.Value(4999, 1).ToString(), "x5000");
    EXPECT_EQ(engine->Run(series, {}, 10).Rows.Count(), 10u);
    EXPECT_EQ(engine->Run(series, {}, 0).Rows.Count(), 0u);
    EXPECT_TRUE(NothingHeld(*Hotel));
}

TEST_P(HotelTest, RefusedStatementsChangeNothingAndLeaveNothingOpen)
{
    auto engine = Open();
    const struct {
        const char* Sql;
        std::vector<TVariant> Params;
        int MaxRows;
        const char* Message;
    } cases[] = {
        {"UPDATE Artikel SET A_Steuer = 9", {}, TSqlEngine::AllRows, "returns no rows"},
        {"UPDATE Artikel SET A_Steuer = ? WHERE A_ArtikelNr = ?", {TVariant(9)}, 0, "Parameter count mismatch"},
        {"UPDATE Artikel SET A_Steuer = ?", {TVariant(9), TVariant(9)}, 0, "Parameter count mismatch"},
        {"UPDATE Artikel SET A_Steuer = 9; DELETE FROM Artikel", {}, 0, "one statement"},
        {"UPDATE nix SET a = 1", {}, 0, OnSqlite() ? "no such table: nix" : "relation \"nix\" does not exist"},
        {"UPDATE Artikel SET A_Steuer = abs(-9223372036854775807 - 1)", {}, 0,
         OnSqlite() ? "integer overflow" : "bigint out of range"},
        {"SELECT A_ArtikelNr, abs(CASE A_ArtikelNr WHEN '103' THEN -9223372036854775807 - 1 ELSE 1 END) FROM Artikel",
         {}, TSqlEngine::AllRows, OnSqlite() ? "integer overflow" : "bigint out of range"},  // fails at the fourth row
    };
    for (int round = 0; round < 2; ++round) {  // the second time from the kept statements
        for (const auto& c : cases) {
            try {
                engine->Run(QString::fromUtf8(c.Sql), c.Params, c.MaxRows);
                ADD_FAILURE() << c.Sql << ": no error";
            } catch (const EDatabaseError& e) {
                EXPECT_TRUE(e.Message().contains(QLatin1String(c.Message))) << e.Message().toStdString();
                EXPECT_TRUE(e.Message().contains(QString::fromStdString(Hotel->Description()))) << e.Message().toStdString();
            }
            EXPECT_TRUE(NothingHeld(*Hotel)) << c.Sql;
        }
    }
    EXPECT_EQ(engine->Run("SELECT count(*) FROM Artikel WHERE A_Steuer = 1", {}, 1).Rows.Value(0, 0).ToInteger(), 6);
    // Blanks, semicolons and comments after the statement are no second one.
    EXPECT_EQ(engine->Run("UPDATE Artikel SET A_Steuer = 2 WHERE A_ArtikelNr = '105'; -- done\n /* really */ ;", {}, 0)
                  .RowsAffected,
              1);
}

TEST_P(HotelTest, WhileALockIsWaitedForTheHookRunsAndTheStatementGoesOnOnceItIsFree)
{
    TComponent owner(nullptr);
    auto* update = new TAdsQuery(&owner);
    update->SetDatabaseName("Hotel");
    update->SQL()->SetText("update stkliste set steuer = :s");
    update->ParamByName("s")->SetAsInteger(7);
    update->ExecSQL();  // connected before the lock is taken
    const std::shared_ptr<TSqlEngine> engine = AliasEngine("Hotel");

    std::unique_ptr<TestDb> other = Other();
    other->Exec(TakeAll(GetParam()) + " UPDATE stkliste SET steuer = 5;");
    int calls = 0;
    QString nested;
    {
        TWaitHookScope hook([&] {
            if (++calls == 1) {
                // Nothing may run on the waiting connection meanwhile.
                try {
                    engine->Run("SELECT 1", {}, 1);
                } catch (const EDatabaseError& e) {
                    nested = e.Message();
                }
            }
            if (calls == 5)
                other->Exec("COMMIT");
        });
        update->ExecSQL();
    }
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(nested.contains("under way")) << nested.toStdString();
    EXPECT_EQ(update->RowsAffected(), 1);
    EXPECT_EQ(engine->Run("SELECT steuer FROM stkliste", {}, 1).Rows.Value(0, 0).ToInteger(), 7);

    // A lock that stays is waited for until the timeout, the hook running all along.
    other->Exec(TakeAll(GetParam()));
    calls = 0;
    const auto start = std::chrono::steady_clock::now();
    {
        TWaitHookScope hook([&] { ++calls; });
        try {
            update->ExecSQL();
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains(OnSqlite() ? "database is locked" : "canceling statement due to lock timeout"))
                << e.Message().toStdString();
        }
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_GT(calls, 100);
    other->Exec("ROLLBACK");
    update->ExecSQL();
    EXPECT_EQ(update->RowsAffected(), 1);
}
