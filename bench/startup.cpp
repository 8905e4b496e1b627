// Start-up to the first painted main window, and peak memory, on a hotel with 10,000
// articles and 1,000,000 booking lines against the same hotel with 1,000 booking lines.
#include "BenchStartUp.h"

#include <algorithm>
#include <cstring>

namespace {
// Builds two hotels that differ only in their number of konto rows and compares their start-up
// figures. The program plays two roles: with "child" as first argument it hands over to
// MeasureStartUp, otherwise it fills a folder per case, passes the same "child" argument to
// BestStartUp and keeps the result in the case. The growth is printed once both cases have their
// figures.
void MakeHotel(const std::string& folder, int bookingLines)
{
    sqlite3* db = bench::MakeEmptyHotel(folder);
    // Even numbers become Übernachtung and odd ones Frühstück, so each kind has 5,000 articles.
    bench::Exec(db, R"SQL(
        BEGIN;
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)
        INSERT INTO Artikel (A_ArtikelNr, A_ArtikelName, A_Steuer)
            SELECT i, CASE WHEN i % 2 = 0 THEN 'Übernachtung ' ELSE 'Frühstück ' END || i, 1 FROM n;
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
        INSERT INTO Legende (L_Wann, l_biswann) SELECT printf('%013d', i), 2455100 + i % 200 FROM n;
        COMMIT;)SQL");
    // The keys stay within the rows made above: i = 100000 gives finger 1 and article 1. A million
    // lines put ten on each Legende row.
    bench::Exec(db, "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                        std::to_string(bookingLines) +
                        ") INSERT INTO konto (AnreiseFinger, ArtikelNr, Steuern, Menge) "
                        "SELECT printf('%013d', i % 100000 + 1), i % 10000 + 1, '1', 1 FROM n; COMMIT;");
    sqlite3_close(db);
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "child") == 0)
        return bench::MeasureStartUp(argc, argv);

    const std::string root = bench::MakeTempDir();
    struct Case {
        const char* name;
        int lines;
        bench::TStartUpFigures Best = {};
    } cases[] = {{"1,000 booking lines", 1000}, {"1,000,000 booking lines", 1000000}};
    for (Case& c : cases) {
        const std::string folder = root + "/" + std::to_string(c.lines);
        // The folder must exist first, as SQLite creates the file but not its directory.
        std::filesystem::create_directories(folder);
        MakeHotel(folder, c.lines);
        c.Best = bench::BestStartUp({"child"}, folder);
        std::printf("start-up with 10,000 articles and %-24s %8.1f ms  peak %8ld KiB\n", c.name, c.Best.Ms,
                    c.Best.KiB);
    }
    // The small hotel is cases[0] and the large one cases[1], so the order of the array matters
    // here.
    bench::PrintStartUpGrowth(cases[0].Best, cases[1].Best);
    std::filesystem::remove_all(root);
    return 0;
}
