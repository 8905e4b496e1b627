#pragma once
// Small SQLite databases made by the tests, through a plain sqlite3 connection, and an
// alias file that names them.

#include "platform/db/AliasFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace dbtest {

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

// A plain connection of our own, as another program of the suite would hold it.
class PlainDb {
public:
    explicit PlainDb(const std::string& path)
    {
        if (sqlite3_open(path.c_str(), &FDb) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(FDb));
    }
    ~PlainDb() { sqlite3_close(FDb); }
    // Runs statements; returns SQLite's result code (the message goes to Error).
    int Run(const std::string& sql)
    {
        char* message = nullptr;
        const int rc = sqlite3_exec(FDb, sql.c_str(), nullptr, nullptr, &message);
        Error = message ? message : "";
        sqlite3_free(message);
        return rc;
    }
    void Exec(const std::string& sql) { ASSERT_EQ(Run(sql), SQLITE_OK) << Error << "\n" << sql; }
    sqlite3* Handle() const { return FDb; }
    std::string Error;

private:
    sqlite3* FDb = nullptr;
};

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The suite's tables as the tool uses them, with a few rows.
inline void MakeHotel(const std::string& path)
{
    PlainDb db(path);
    db.Exec(R"SQL(
        CREATE TABLE Artikel (A_ArtikelNr VARCHAR(10), A_ArtikelName VARCHAR(40), A_Steuer INTEGER);
        INSERT INTO Artikel VALUES
            ('100', 'Übernachtung EZ', 1), ('101', 'Frühstück', 1), ('102', 'ÜBERNACHTUNG DZ', 1),
            ('103', 'Uebernachtung', 1), ('104', 'halbpension mit übernachtung', 1), ('105', 'Minibar', 1);
        CREATE TABLE Steuer (LfdNr INTEGER PRIMARY KEY AUTOINCREMENT, Steuersatz INTEGER, MWStSatz DOUBLE);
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
    )SQL");
}

// A folder with hotel.db and an ads.ini naming it as "Hotel" (a relative path); the alias
// file is looked for there only.
class HotelTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { SetAliasFileCandidates({}); }

    // Makes the database and the alias file afresh.
    void Reset()
    {
        Db = Dir / "hotel.db";
        std::filesystem::remove(Db);
        MakeHotel(Db);
        WriteFile(Dir / "ads.ini", "; aliases\n[Databases]\nOther=other.db\nHotel = hotel.db\n");
        SetAliasFileCandidates({QString::fromStdString(Dir / "ads.ini")});
    }

    TempDir Dir;
    std::string Db;
};

}  // namespace dbtest
