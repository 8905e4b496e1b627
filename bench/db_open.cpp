// Opening the account table konto.adt (index FINGERKEY) on 10 and on 1,000,000 rows:
// time and peak memory of the open, each measured in a fresh process of this program.
#include "platform/PlatformUnits.h"
#include "platform/db/AdsConnection.h"
#include "platform/db/AdsTable.h"
#include "platform/db/AliasFile.h"

#include <QCoreApplication>
#include <QString>

#include <sqlite3.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Run without arguments, the program builds two SQLite files that differ in their row count, then
// starts itself once per file with --open and the folder. That child takes the OpenOnce path: it
// finds the database through the ads.ini beside it, opens the table by its index, steps through it
// and prints its own line of figures. The parent only waits and checks the exit status, and
// removes the files after the last child has succeeded.
extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

// ru_maxrss is a high-water mark, in KiB on Linux, and does not fall when memory is freed. The
// difference of two calls shows only growth beyond the earlier peak.
long PeakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

double Ms(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Ends the process on a failed call. SQLITE_DONE passes because sqlite3_step returns it for a
// finished INSERT.
void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

void MakeKonto(const std::string& folder, int rows)
{
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/hotel.db";
    // The path is the same in each run, and CREATE TABLE would fail on a file left from an earlier
    // one.
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    Check(sqlite3_open(path.c_str(), &db), db);
    // The BEGIN holds until the COMMIT below, so the rows share one transaction instead of one
    // each.
    Check(sqlite3_exec(db,
                       "CREATE TABLE konto (ArtikelNr CHAR(10), AnreiseFinger CHAR(13), Steuern CHAR(3), "
                       "Betrag DOUBLE, Text VARCHAR(60)); BEGIN;",
                       nullptr, nullptr, nullptr),
          db);
    sqlite3_stmt* st = nullptr;
    Check(sqlite3_prepare_v2(db, "INSERT INTO konto VALUES (?, ?, '1', ?, 'Buchungstext einer Zeile')", -1, &st, nullptr), db);
    unsigned seed = 12345;
    for (int i = 0; i < rows; ++i) {
        // The fixed start value gives the same keys in each run; unsigned overflow just wraps.
        // Keys lie in 0 to 399999, so a million rows must contain duplicates.
        seed = seed * 1103515245u + 12345u;
        // One F, twelve digits and the closing null make 14 bytes.
        char finger[14];
        std::snprintf(finger, sizeof finger, "F%012u", seed % 400000u);
        const std::string nr = std::to_string(100 + i % 500);
        sqlite3_bind_text(st, 1, nr.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, finger, -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, i * 0.5);
        Check(sqlite3_step(st), db);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Check(sqlite3_exec(db, "COMMIT; CREATE INDEX FINGERKEY ON konto (AnreiseFinger);", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
    std::ofstream(folder + "/ads.ini") << "[Databases]\nHotel=hotel.db\n";
}

int OpenOnce(int argc, char** argv, const char* folder)
{
    QCoreApplication app(argc, argv);
    TUnitScope units(PlatformUnits());
    SetAliasFileCandidates({QString::fromUtf8(folder) + "/ads.ini"});

    TComponent owner(nullptr);
    auto* conn = new TAdsConnection(&owner);
    conn->SetAliasName("Hotel");
    conn->Connect();
    auto* konto = new TAdsTable(&owner);
    konto->SetAdsConnection(conn);
    konto->SetTableName("konto.adt");
    konto->SetIndexName("FINGERKEY");

    // The connection already stands here, so its cost stays out of the figures.
    const long before = PeakKb();
    const auto start = Clock::now();
    konto->Open();
    const QString first = konto->FieldByName("AnreiseFinger")->AsString();
    const double openMs = Ms(start);
    const long after = PeakKb();

    const auto walk = Clock::now();
    // The 10-row table reaches Eof long before 1000 steps, so its walk time covers only those few.
    for (int i = 0; i < 1000 && !konto->Eof(); ++i)
        konto->Next();
    const double walkMs = Ms(walk);
    const auto last = Clock::now();
    konto->Last();
    const double lastMs = Ms(last);

    std::printf("konto with %7d rows: open %7.2f ms, peak memory +%ld KiB (%ld KiB in all); "
                "then 1000 x Next %6.2f ms, Last %5.2f ms (first row %s)\n",
                konto->RecordCount(), openMs, after - before, after, walkMs, lastMs, first.toUtf8().constData());
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--open")
        return OpenOnce(argc, argv, argv[2]);

    const std::string base = (std::filesystem::temp_directory_path() / "kelvane-bench-db").string();
    std::printf("making databases in %s ...\n", base.c_str());
    const std::pair<const char*, int> sizes[] = {{"10", 10}, {"1000000", 1000000}};
    for (const auto& [name, rows] : sizes) {
        const auto start = Clock::now();
        MakeKonto(base + "/konto-" + name, rows);
        std::printf("  %7d rows made in %.0f ms\n", rows, Ms(start));
    }
    // Without the flush, a redirected stdout could show the children's lines before the parent's.
    std::fflush(stdout);
    for (const auto& [name, rows] : sizes) {
        const std::string folder = base + "/konto-" + name;
        char* args[] = {argv[0], const_cast<char*>("--open"), const_cast<char*>(folder.c_str()), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, args, environ) != 0)
            return 1;
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return 1;
    }
    std::filesystem::remove_all(base);
    return 0;
}
