#pragma once
// Small databases made by the tests on either engine, through plain connections of the
// tests' own (sqlite3, libpq), and an alias file that names them. Tests that run on both
// engines take the engine as their parameter (KELVANE_ON_BOTH_ENGINES).

#include "platform/db/AliasFile.h"
#include "support/PgTesting.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace dbtest {

enum class TEngine { Sqlite, Postgres };

inline std::string EngineName(const ::testing::TestParamInfo<TEngine>& info)
{
    return info.param == TEngine::Sqlite ? "SQLite" : "PostgreSQL";
}

// The engine of the test running now (SQLite outside the tests on both engines).
inline TEngine& CurrentEngine()
{
    static TEngine engine = TEngine::Sqlite;
    return engine;
}

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-db-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        FPath = pattern;
    }
    ~TempDir() { std::filesystem::remove_all(FPath); }
    const std::filesystem::path& Path() const { return FPath; }
    std::string operator/(const std::string& name) const { return (FPath / name).string(); }

private:
    std::filesystem::path FPath;
};

// A plain connection of the tests' own, as another program of the suite would hold it.
class TestDb {
public:
    virtual ~TestDb() = default;
    // Runs statements; returns 0 when they ran (else the message goes to Error).
    virtual int Run(const std::string& sql) = 0;
    void Exec(const std::string& sql) { ASSERT_EQ(Run(sql), 0) << Error << "\n" << sql; }
    // Runs one statement with one text parameter, $1.
    virtual void ExecWith(const std::string& sql, const std::string& value) = 0;
    // The first column of every row the query returns, as text ("NULL" for null).
    std::vector<std::string> Column(const std::string& sql)
    {
        std::vector<std::string> out;
        for (const auto& row : Rows(sql, false))
            out.push_back(row.empty() ? "" : row[0]);
        return out;
    }
    // Every row of every table (names in lower case), rows sorted, numbers written alike
    // on both engines: for comparing whole databases.
    std::string Dump()
    {
        std::string all;
        std::vector<std::string> tables = Column(TablesQuery());
        for (std::string& t : tables)
            std::transform(t.begin(), t.end(), t.begin(), ::tolower);
        std::sort(tables.begin(), tables.end());
        for (const std::string& table : tables) {
            all += "== " + table + "\n";
            std::vector<std::string> lines;
            for (const auto& row : Rows("SELECT * FROM " + table, true)) {
                std::string line;
                for (const std::string& v : row)
                    line += v + "|";
                lines.push_back(line);
            }
            std::sort(lines.begin(), lines.end());
            for (const std::string& l : lines)
                all += l + "\n";
        }
        return all;
    }
    std::string Error;

protected:
    // Rows as text; typed: numbers as numbers (%.15g), text quoted, null as NULL.
    virtual std::vector<std::vector<std::string>> Rows(const std::string& sql, bool typed) = 0;
    virtual std::string TablesQuery() const = 0;
    static std::string Number(double v)
    {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.15g", v == 0 ? 0.0 : v);
        return buf;
    }
};

class PlainDb : public TestDb {
public:
    explicit PlainDb(const std::string& path)
    {
        if (sqlite3_open(path.c_str(), &FDb) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(FDb));
    }
    ~PlainDb() override { sqlite3_close(FDb); }
    // Returns SQLite's result code.
    int Run(const std::string& sql) override
    {
        char* message = nullptr;
        const int rc = sqlite3_exec(FDb, sql.c_str(), nullptr, nullptr, &message);
        Error = message ? message : "";
        sqlite3_free(message);
        return rc;
    }
    void ExecWith(const std::string& sql, const std::string& value) override
    {
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(FDb, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(FDb);
        sqlite3_bind_text(st, 1, value.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(FDb);
        sqlite3_finalize(st);
    }
    sqlite3* Handle() const { return FDb; }

protected:
    std::vector<std::vector<std::string>> Rows(const std::string& sql, bool typed) override
    {
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(FDb, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(FDb) << "\n" << sql;
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const int type = sqlite3_column_type(st, i);
                const unsigned char* t = sqlite3_column_text(st, i);
                if (type == SQLITE_NULL)
                    row.push_back("NULL");
                else if (typed && (type == SQLITE_INTEGER || type == SQLITE_FLOAT))
                    row.push_back(Number(sqlite3_column_double(st, i)));
                else if (typed)
                    row.push_back("'" + std::string(reinterpret_cast<const char*>(t)) + "'");
                else
                    row.push_back(reinterpret_cast<const char*>(t));
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(st);
        return out;
    }
    std::string TablesQuery() const override
    {
        return "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'";
    }

private:
    sqlite3* FDb = nullptr;
};

class PgDb : public TestDb {
public:
    explicit PgDb(const std::string& conninfo) : FDb(PQconnectdb(conninfo.c_str()))
    {
        if (PQstatus(FDb) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(FDb));
        PQclear(PQexec(FDb, "SET client_min_messages = error"));
    }
    ~PgDb() override { PQfinish(FDb); }
    int Run(const std::string& sql) override
    {
        PGresult* r = PQexec(FDb, sql.c_str());
        const ExecStatusType s = PQresultStatus(r);
        const int rc = s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_EMPTY_QUERY ? 0 : 1;
        Error = rc ? PQerrorMessage(FDb) : "";
        PQclear(r);
        return rc;
    }
    void ExecWith(const std::string& sql, const std::string& value) override
    {
        const char* values[] = {value.c_str()};
        PGresult* r = PQexecParams(FDb, sql.c_str(), 1, nullptr, values, nullptr, nullptr, 0);
        EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(FDb);
        PQclear(r);
    }
    PGconn* Handle() const { return FDb; }

protected:
    std::vector<std::vector<std::string>> Rows(const std::string& sql, bool typed) override
    {
        std::vector<std::vector<std::string>> out;
        PGresult* r = PQexec(FDb, sql.c_str());
        EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQerrorMessage(FDb) << "\n" << sql;
        for (int row = 0; row < PQntuples(r); ++row) {
            std::vector<std::string> values;
            for (int c = 0; c < PQnfields(r); ++c) {
                const Oid type = PQftype(r, c);
                const bool number = type == 20 || type == 21 || type == 23 || type == 700 || type == 701 || type == 1700;
                if (PQgetisnull(r, row, c))
                    values.push_back("NULL");
                else if (typed && number)
                    values.push_back(Number(std::strtod(PQgetvalue(r, row, c), nullptr)));
                else if (typed)
                    values.push_back("'" + std::string(PQgetvalue(r, row, c)) + "'");
                else
                    values.push_back(PQgetvalue(r, row, c));
            }
            out.push_back(std::move(values));
        }
        PQclear(r);
        return out;
    }
    std::string TablesQuery() const override { return "SELECT tablename FROM pg_tables WHERE schemaname = 'public'"; }

private:
    PGconn* FDb;
};

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The statements of the tests and of tools/seed.sql are written for both engines; only the
// table whose key the database numbers itself is declared in each one's words.
inline std::string ForEngine(TEngine engine, std::string sql)
{
    if (engine == TEngine::Postgres) {
        const std::string from = "INTEGER PRIMARY KEY AUTOINCREMENT";
        const std::string to = "INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
        for (size_t at = sql.find(from); at != std::string::npos; at = sql.find(from, at + to.size()))
            sql.replace(at, from.size(), to);
    }
    return sql;
}

// A database of either engine: a SQLite file, or a fresh database on the test server.
class EngineDb {
public:
    EngineDb(TEngine engine, std::string file) : FEngine(engine), FFile(std::move(file)) { Recreate(); }
    TEngine Engine() const { return FEngine; }
    // Empties it (a new file, a new database).
    void Recreate()
    {
        if (FEngine == TEngine::Sqlite) {
            std::filesystem::remove(FFile);
        } else {
            FPg.reset();
            FPg = std::make_unique<pgtest::Database>();
        }
    }
    std::unique_ptr<TestDb> Connect() const
    {
        if (FEngine == TEngine::Sqlite)
            return std::make_unique<PlainDb>(FFile);
        return std::make_unique<PgDb>(pgtest::RoleConninfo(FPg->Name()));
    }
    // What the alias file names: the file (relative to its folder) or the URI.
    std::string AliasValue() const
    {
        return FEngine == TEngine::Sqlite ? std::filesystem::path(FFile).filename().string() : FPg->Uri();
    }
    // How the tool's messages name the database.
    std::string Description() const
    {
        return FEngine == TEngine::Sqlite ? "SQLite database '" + FFile + "'" : FPg->Description();
    }
    const std::string& File() const { return FFile; }

private:
    TEngine FEngine;
    std::string FFile;
    std::unique_ptr<pgtest::Database> FPg;
};

// The suite's tables as the tool uses them, with a few rows.
inline void MakeHotel(TestDb& db, TEngine engine)
{
    db.Exec(ForEngine(engine, R"SQL(
        BEGIN;
        CREATE TABLE Artikel (A_ArtikelNr VARCHAR(10), A_ArtikelName VARCHAR(40), A_Steuer INTEGER);
        INSERT INTO Artikel VALUES
            ('100', 'Übernachtung EZ', 1), ('101', 'Frühstück', 1), ('102', 'ÜBERNACHTUNG DZ', 1),
            ('103', 'Uebernachtung', 1), ('104', 'halbpension mit übernachtung', 1), ('105', 'Minibar', 1);
        CREATE TABLE Steuer (LfdNr INTEGER PRIMARY KEY AUTOINCREMENT, Steuersatz INTEGER, MWStSatz DOUBLE PRECISION);
        CREATE UNIQUE INDEX "PRIMARY" ON Steuer (LfdNr, Steuersatz);
        CREATE INDEX MWSTKZ ON Steuer (Steuersatz);
        INSERT INTO Steuer (Steuersatz, MWStSatz) VALUES (5, 7.0), (1, 19.0), (3, 7), (2, 7.5);
        CREATE TABLE konto (ArtikelNr CHAR(10), AnreiseFinger CHAR(13), Steuern CHAR(3));
        CREATE INDEX FINGERKEY ON konto (AnreiseFinger);
        INSERT INTO konto VALUES ('100', 'F2', '1  '), ('102', 'F1', '1'), ('100', NULL, '1');
        CREATE TABLE Legende (L_Wann CHAR(13), l_biswann CHAR(12));
        INSERT INTO Legende VALUES ('F1', '2455197,50');
        CREATE TABLE stkliste (Artikel VARCHAR(10), steuer INTEGER);
        CREATE TABLE quickartikel (Artikel VARCHAR(10), steuerkz INTEGER);
        CREATE TABLE z_resarr (Artikel VARCHAR(10), steuer INTEGER);
        INSERT INTO stkliste VALUES ('100', 1);
        INSERT INTO quickartikel VALUES ('100', 1);
        INSERT INTO z_resarr VALUES ('100', 1);
        CREATE TABLE Mandant (HotelVerzeichnis CHAR(40));
        INSERT INTO Mandant VALUES ('/srv/hotel/   ');
        COMMIT;
    )SQL"));
}

// The fixture of the tests on both engines: the parameter is CurrentEngine() while the
// test runs.
class EngineTest : public ::testing::TestWithParam<TEngine> {
protected:
    void SetUp() override
    {
        CurrentEngine() = GetParam();
        if (GetParam() == TEngine::Postgres)
            KELVANE_REQUIRE_PG();
    }
    void TearDown() override { CurrentEngine() = TEngine::Sqlite; }
    bool OnSqlite() const { return GetParam() == TEngine::Sqlite; }
};

// A folder with the hotel database of the test's engine and an ads.ini naming it as
// "Hotel"; the alias file is looked for there only.
class HotelTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            Reset();
    }
    void TearDown() override
    {
        SetAliasFileCandidates({});
        EngineTest::TearDown();
    }

    // Makes the database and the alias file afresh.
    void Reset()
    {
        if (!Hotel)
            Hotel = std::make_unique<EngineDb>(GetParam(), Dir / "hotel.db");
        else
            Hotel->Recreate();
        MakeHotel(*Other(), GetParam());
        WriteFile(Dir / "ads.ini", "; aliases\n[Databases]\nOther=other.db\nHotel = " + Hotel->AliasValue() + "\n");
        SetAliasFileCandidates({QString::fromStdString(Dir / "ads.ini")});
    }
    // A connection of another program.
    std::unique_ptr<TestDb> Other() const { return Hotel->Connect(); }

    TempDir Dir;
    std::unique_ptr<EngineDb> Hotel;
};

}  // namespace dbtest

// Runs a suite of tests on both engines.
#define KELVANE_ON_BOTH_ENGINES(Suite)                                                                       \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(::dbtest::TEngine::Sqlite, ::dbtest::TEngine::Postgres), \
                             ::dbtest::EngineName)
