// A full switch of 1,000 accommodation articles through the real main window under an X
// server, against the same statements run straight through SQLite, in one run: on disk
// with 1,000 and with 1,000,000 booking lines, on tmpfs with 1,000; and the tool's
// overhead per statement. An Xvfb is started for the run when no display is set.
#include "BenchSupport.h"

#include "app/Kelvane_Main.h"
#include "app/ProgramUnits.h"
#include "app/TaxStatements.h"
#include "controls/ColorBtns.h"
#include "platform/forms/Program.h"
#include "platform/forms/Timer.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/Label.h"

#include <signal.h>

#include <algorithm>
#include <cstring>

namespace {
constexpr int Articles = 1000;
constexpr int StatementsPerArticle = 5;
constexpr int Rounds = 3;

using Clock = std::chrono::steady_clock;

void MakeHotel(const std::string& folder, int bookingLines)
{
    sqlite3* db = bench::MakeEmptyHotel(folder);
    const std::string n = std::to_string(Articles);
    const std::string lines = std::to_string(bookingLines);
    const std::string stays = std::to_string(std::max(1, bookingLines / 4));
    const auto count = [](const std::string& to) {
        return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + to + ")";
    };
    bench::Exec(db, "BEGIN;" + count(n) +
                        " INSERT INTO Artikel (A_ArtikelNr, A_ArtikelName, A_Steuer)"
                        " SELECT 'A' || i, 'Übernachtung ' || i, 1 FROM n;" +
                        count(stays) +
                        " INSERT INTO Legende (L_Wann, l_biswann) SELECT printf('%013d', i), 2455100.5 + i % 200 FROM n;" +
                        count(lines) +
                        " INSERT INTO konto (AnreiseFinger, ArtikelNr, Steuern, Menge)"
                        " SELECT printf('%013d', i % " + stays + " + 1), 'A' || (i % " + n + " + 1), '1', 1 FROM n;" +
                        count(n) + " INSERT INTO stkliste (StkNr, Artikel, steuer) SELECT 'S' || i, 'A' || i, 1 FROM n;" +
                        count(n) + " INSERT INTO quickartikel (Taste, Artikel, steuerkz) SELECT i, 'A' || i, 1 FROM n;" +
                        count(n) + " INSERT INTO z_resarr (ArrNr, Artikel, steuer) SELECT 'R' || i, 'A' || i, 1 FROM n;" +
                        "COMMIT; ANALYZE;");
    sqlite3_close(db);
}

// The tool, in the child: once the window is up, a click on the full switch, yes to its
// confirmation and no to the later questions. Prints the time of the statements (from the
// confirmation's answer to the next question), of the whole click, and the peak memory.
int MeasureTool(int argc, char** argv)
{
    return RunProgram(argc, argv, ProgramUnits(), [](int& argc, char** argv) {
        Application->Initialize(argc, argv);
        Application->CreateForm(frmKelvane);
        Clock::time_point statementsStart, statementsEnd;
        Application->SetModalHook([&](TForm* dialog) {
            auto* text = dynamic_cast<TLabel*>(dialog->FindComponent(QStringLiteral("Message")));
            const bool go = text && text->Caption().startsWith(QStringLiteral("Soll nun"));
            if (!go && statementsEnd == Clock::time_point())
                statementsEnd = Clock::now();
            if (auto* b = dynamic_cast<TButton*>(dialog->FindComponent(go ? QStringLiteral("Yes") : QStringLiteral("No"))))
                b->Click();
            if (go)
                statementsStart = Clock::now();
        });
        // Time for the window to be mapped and painted first.
        TTimer start(nullptr);
        start.SetInterval(300);
        start.OnTimer = [&](TObject*) {
            start.SetEnabled(false);
            const auto click = Clock::now();
            frmKelvane->btnUmstellen->Click();
            const double whole = bench::MillisecondsSince(click);
            std::printf("%.1f %.1f %ld\n", std::chrono::duration<double, std::milli>(statementsEnd - statementsStart).count(),
                        whole, bench::PeakKiB());
            std::fflush(stdout);
            Application->Terminate();
        };
        Application->Run();
    });
}

// The same statements as a minimal program runs them: the 7% code once per article and the
// five statements, prepared once and bound per article, each its own transaction.
int MeasurePlain()
{
    sqlite3* db = nullptr;
    sqlite3_open("hotel.db", &db);
    sqlite3_busy_timeout(db, 5000);
    std::vector<std::string> articles;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(db, "SELECT A_ArtikelNr FROM Artikel WHERE A_ArtikelName LIKE '%bernachtung%'", -1, &list,
                       nullptr);
    while (sqlite3_step(list) == SQLITE_ROW)
        articles.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);

    const auto start = Clock::now();
    sqlite3_stmt* lookup = nullptr;
    sqlite3_prepare_v2(db, "SELECT Steuersatz FROM Steuer WHERE MWStSatz = 7 ORDER BY Steuersatz LIMIT 1", -1,
                       &lookup, nullptr);
    std::vector<sqlite3_stmt*> statements;
    for (const TTaxStatement& st : TaxStatements) {
        const std::string sql = std::string("UPDATE ") + st.Table + " SET " + st.Column + " = :Steuer WHERE " +
                                st.Selection;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            return 1;
        statements.push_back(s);
    }
    for (const std::string& article : articles) {
        sqlite3_step(lookup);
        const int code = sqlite3_column_int(lookup, 0);
        sqlite3_reset(lookup);
        for (size_t i = 0; i < statements.size(); ++i) {
            sqlite3_stmt* s = statements[i];
            sqlite3_bind_text(s, sqlite3_bind_parameter_index(s, ":ArtikelNr"), article.c_str(), -1, SQLITE_STATIC);
            if (TaxStatements[i].CodeAsText)
                sqlite3_bind_text(s, sqlite3_bind_parameter_index(s, ":Steuer"), std::to_string(code).c_str(), -1,
                                  SQLITE_TRANSIENT);
            else
                sqlite3_bind_int(s, sqlite3_bind_parameter_index(s, ":Steuer"), code);
            if (sqlite3_step(s) != SQLITE_DONE)
                return 1;
            sqlite3_reset(s);
        }
    }
    const double ms = bench::MillisecondsSince(start);
    for (sqlite3_stmt* s : statements)
        sqlite3_finalize(s);
    sqlite3_finalize(lookup);
    sqlite3_close(db);
    std::printf("%.1f\n", ms);
    return 0;
}

// An Xvfb on a free display, named in DISPLAY; its process id.
pid_t StartXvfb()
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        freopen("/dev/null", "w", stderr);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string display;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        display += c;
    close(fds[0]);
    if (display.empty())
        throw std::runtime_error("Xvfb did not start (is the package xvfb installed?)");
    setenv("DISPLAY", (":" + display).c_str(), 1);
    return pid;
}

struct Case {
    const char* Name;
    std::string Root;
    int BookingLines;
    double Plain = 1e18;
    double Statements = 1e18;
    double Click = 1e18;
    long KiB = 0;
};
}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "tool") == 0)
        return MeasureTool(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "plain") == 0)
        return MeasurePlain();
    // For profiling one side: "make FOLDER LINES", then "tool" or "plain" in FOLDER.
    if (argc > 3 && std::strcmp(argv[1], "make") == 0) {
        MakeHotel(argv[2], std::atoi(argv[3]));
        return 0;
    }

    const pid_t xvfb = std::getenv("DISPLAY") ? 0 : StartXvfb();
    const std::string disk = bench::MakeTempDir();
    std::string shm = "/dev/shm/kelvane-bench-XXXXXX";
    if (!mkdtemp(shm.data()))
        throw std::runtime_error("mkdtemp on /dev/shm failed");
    Case cases[] = {{"disk,  1,000 booking lines", disk, 1000},
                    {"disk,  1,000,000 booking lines", disk, 1000000},
                    {"tmpfs, 1,000 booking lines", shm, 1000}};
    for (Case& c : cases) {
        const std::string folder = c.Root + "/" + std::to_string(c.BookingLines);
        std::filesystem::create_directories(folder);
        MakeHotel(folder, c.BookingLines);
        const std::string pristine = folder + "/pristine.db";
        std::filesystem::rename(folder + "/hotel.db", pristine);
        const auto fresh = [&] {
            std::filesystem::copy_file(pristine, folder + "/hotel.db", std::filesystem::copy_options::overwrite_existing);
            std::filesystem::remove(folder + "/hotel/Splitt.xxx");
        };
        for (int round = 0; round < Rounds; ++round) {
            fresh();
            double plain = 0;
            std::sscanf(bench::RunChild({"plain"}, folder).c_str(), "%lf", &plain);
            c.Plain = std::min(c.Plain, plain);
            fresh();
            double statements = 0, click = 0;
            long kib = 0;
            std::sscanf(bench::RunChild({"tool"}, folder, "xcb").c_str(), "%lf %lf %ld", &statements, &click, &kib);
            c.Statements = std::min(c.Statements, statements);
            c.Click = std::min(c.Click, click);
            c.KiB = std::max(c.KiB, kib);
        }
    }
    constexpr int statements = Articles * StatementsPerArticle;
    std::printf("full switch of %d articles (%d statements), best of %d, under X (%s):\n", Articles, statements,
                Rounds, std::getenv("DISPLAY"));
    std::printf("  %-32s %10s %10s %10s %14s %7s %12s\n", "", "SQLite", "Kelvane", "overhead", "per statement",
                "ratio", "whole click");
    for (const Case& c : cases) {
        const double overhead = c.Statements - c.Plain;
        std::printf("  %-32s %7.1f ms %7.1f ms %7.1f ms %11.4f ms %7.3f %9.1f ms\n", c.Name, c.Plain, c.Statements,
                    overhead, overhead / statements, c.Statements / c.Plain, c.Click);
    }
    std::printf("  targets: on tmpfs an overhead of at most 0.1 ms per statement; on disk a ratio of at most 1.10\n");
    std::printf("  (Kelvane: from the confirmation's answer to the next question; the whole click adds its dialogs)\n");
    std::printf("peak memory of the tool: %ld KiB (1,000,000 booking lines)\n", cases[1].KiB);
    std::filesystem::remove_all(disk);
    std::filesystem::remove_all(shm);
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    return 0;
}
