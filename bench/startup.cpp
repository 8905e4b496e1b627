// Start-up to the first painted main window, and peak memory, on a hotel with 10,000
// articles and 1,000,000 booking lines against the same hotel with 1,000 booking lines.
#include "BenchSupport.h"

#include "app/Kelvane_Main.h"
#include "app/ProgramUnits.h"
#include "platform/forms/Program.h"

#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {
void MakeHotel(const std::string& folder, int bookingLines)
{
    sqlite3* db = bench::MakeEmptyHotel(folder);
    bench::Exec(db, R"SQL(
        BEGIN;
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)
        INSERT INTO Artikel (A_ArtikelNr, A_ArtikelName, A_Steuer)
            SELECT i, CASE WHEN i % 2 = 0 THEN 'Übernachtung ' ELSE 'Frühstück ' END || i, 1 FROM n;
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
        INSERT INTO Legende (L_Wann, l_biswann) SELECT printf('%013d', i), 2455100 + i % 200 FROM n;
        COMMIT;)SQL");
    bench::Exec(db, "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                        std::to_string(bookingLines) +
                        ") INSERT INTO konto (AnreiseFinger, ArtikelNr, Steuern, Menge) "
                        "SELECT printf('%013d', i % 100000 + 1), i % 10000 + 1, '1', 1 FROM n; COMMIT;");
    sqlite3_close(db);
}

// In the child: the program's start-up until the main window is painted once.
int MeasureStartUp(int argc, char** argv)
{
    const auto start = std::chrono::steady_clock::now();
    return RunProgram(argc, argv, ProgramUnits(), [start](int& argc, char** argv) {
        Application->Initialize(argc, argv);
        Application->CreateForm(frmKelvane);
        QTimer::singleShot(0, [start] {
            frmKelvane->RenderBackBuffer();
            std::printf("%.1f %ld\n", bench::MillisecondsSince(start), bench::PeakKiB());
            std::fflush(stdout);
            Application->Terminate();
        });
        Application->Run();
    });
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "child") == 0)
        return MeasureStartUp(argc, argv);

    const std::string root = bench::MakeTempDir();
    struct Case {
        const char* name;
        int lines;
        double ms = 1e9;
        long kib = 0;
    } cases[] = {{"1,000 booking lines", 1000}, {"1,000,000 booking lines", 1000000}};
    for (Case& c : cases) {
        const std::string folder = root + "/" + std::to_string(c.lines);
        std::filesystem::create_directories(folder);
        MakeHotel(folder, c.lines);
        for (int run = 0; run < 5; ++run) {
            double ms = 0;
            long kib = 0;
            std::sscanf(bench::RunChild({"child"}, folder).c_str(), "%lf %ld", &ms, &kib);
            c.ms = std::min(c.ms, ms);
            c.kib = std::max(c.kib, kib);
        }
        std::printf("start-up with 10,000 articles and %-24s %8.1f ms  peak %8ld KiB\n", c.name, c.ms, c.kib);
    }
    std::printf("growth: start-up %+.1f%%, peak memory %+.1f%% (target: below +10%% each)\n",
                100.0 * (cases[1].ms / cases[0].ms - 1), 100.0 * (double(cases[1].kib) / double(cases[0].kib) - 1));
    std::filesystem::remove_all(root);
    return 0;
}
