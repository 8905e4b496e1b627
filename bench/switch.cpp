// A full switch of 1,000 accommodation articles through the real main window under an X
// server, against the same statements run straight through SQLite, in one run: on disk
// with 1,000 and with 1,000,000 booking lines, on tmpfs with 1,000; and the tool's
// overhead per statement. An Xvfb is started for the run when no display is set.
//
// Each round runs both sides one after the other, in turns first; a side's figure is its
// best round, the ratio the median of the rounds' ratios (a disk shared with other work
// makes single rounds stray). The processor time (all threads) is printed beside the wall
// time: the two sides wait for the same writes, so it shows the tool's own cost.
#include "BenchSupport.h"

#include "app/Kelvane_Main.h"
#include "app/ProgramUnits.h"
#include "app/TaxStatements.h"
#include "controls/ColorBtns.h"
#include "platform/forms/Program.h"
#include "platform/forms/Timer.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/Label.h"

#include <fcntl.h>
#include <signal.h>

#include <algorithm>
#include <cstring>

namespace {
constexpr int Articles = 1000;
constexpr int StatementsPerArticle = 5;

using Clock = std::chrono::steady_clock;

// Processor time of the process so far, all threads, in milliseconds.
double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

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
// confirmation and no to the later questions. Prints the wall and processor time of the
// statements (from the confirmation's answer to the next question), the wall time of the
// whole click, and the peak memory.
int MeasureTool(int argc, char** argv)
{
    return RunProgram(argc, argv, ProgramUnits(), [](int& argc, char** argv) {
        Application->Initialize(argc, argv);
        Application->CreateForm(frmKelvane);
        Clock::time_point statementsStart, statementsEnd;
        double cpuStart = 0, cpuEnd = 0;
        Application->SetModalHook([&](TForm* dialog) {
            auto* text = dynamic_cast<TLabel*>(dialog->FindComponent(QStringLiteral("Message")));
            const bool go = text && text->Caption().startsWith(QStringLiteral("Soll nun"));
            if (!go && statementsEnd == Clock::time_point()) {
                statementsEnd = Clock::now();
                cpuEnd = CpuMs();
            }
            if (auto* b = dynamic_cast<TButton*>(dialog->FindComponent(go ? QStringLiteral("Yes") : QStringLiteral("No"))))
                b->Click();
            if (go) {
                statementsStart = Clock::now();
                cpuStart = CpuMs();
            }
        });
        // Time for the window to be mapped and painted first.
        TTimer start(nullptr);
        start.SetInterval(300);
        start.OnTimer = [&](TObject*) {
            start.SetEnabled(false);
            const auto click = Clock::now();
            frmKelvane->btnUmstellen->Click();
            const double whole = bench::MillisecondsSince(click);
            std::printf("%.1f %.1f %.1f %ld\n",
                        std::chrono::duration<double, std::milli>(statementsEnd - statementsStart).count(),
                        cpuEnd - cpuStart, whole, bench::PeakKiB());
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
    const double cpuStart = CpuMs();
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
    const double cpu = CpuMs() - cpuStart;
    for (sqlite3_stmt* s : statements)
        sqlite3_finalize(s);
    sqlite3_finalize(lookup);
    sqlite3_close(db);
    std::printf("%.1f %.1f\n", ms, cpu);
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

// A copy of the database that is on the disk before a side starts: else its first commit
// writes the whole file.
void FreshCopy(const std::string& from, const std::string& to)
{
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    const int fd = open(to.c_str(), O_RDONLY);
    if (fd < 0 || fsync(fd) != 0)
        throw std::runtime_error("cannot sync " + to);
    close(fd);
}

// One side's figures over the rounds: the best of each.
struct Side {
    double Ms = 1e18;
    double CpuMs = 1e18;
    void Add(double ms, double cpu)
    {
        Ms = std::min(Ms, ms);
        CpuMs = std::min(CpuMs, cpu);
    }
};

struct Case {
    Case(const char* name, std::string root, int bookingLines, int rounds)
        : Name(name), Root(std::move(root)), BookingLines(bookingLines), Rounds(rounds)
    {
    }
    const char* Name;
    std::string Root;
    int BookingLines;
    int Rounds;
    Side Plain, Tool;
    std::vector<double> Ratios;
    double Click = 1e18;
    long KiB = 0;
    // The rounds' ratios, smallest first.
    std::vector<double> SortedRatios() const
    {
        std::vector<double> r = Ratios;
        std::sort(r.begin(), r.end());
        return r;
    }
};

// What the comparison leaves behind goes however it ends: the folders and the X server.
struct Scratch {
    pid_t Xvfb = 0;
    std::vector<std::string> Folders;
    ~Scratch()
    {
        for (const std::string& f : Folders)
            std::filesystem::remove_all(f);
        if (Xvfb > 0) {
            kill(Xvfb, SIGTERM);
            waitpid(Xvfb, nullptr, 0);
        }
    }
};

int Compare()
{
    Scratch scratch;
    if (!std::getenv("DISPLAY"))
        scratch.Xvfb = StartXvfb();
    const std::string disk = bench::MakeTempDir();
    scratch.Folders.push_back(disk);
    std::string shm = "/dev/shm/kelvane-bench-XXXXXX";
    if (!mkdtemp(shm.data()))
        throw std::runtime_error("mkdtemp on /dev/shm failed");
    scratch.Folders.push_back(shm);
    Case cases[] = {{"disk,  1,000 booking lines", disk, 1000, 5},
                    {"disk,  1,000,000 booking lines", disk, 1000000, 3},
                    {"tmpfs, 1,000 booking lines", shm, 1000, 5}};
    for (Case& c : cases) {
        const std::string folder = c.Root + "/" + std::to_string(c.BookingLines);
        std::filesystem::create_directories(folder);
        MakeHotel(folder, c.BookingLines);
        const std::string pristine = folder + "/pristine.db";
        std::filesystem::rename(folder + "/hotel.db", pristine);
        for (int round = 0; round < c.Rounds; ++round) {
            double plain = 0, plainCpu = 0, tool = 0, toolCpu = 0, click = 0;
            long kib = 0;
            for (int side = 0; side < 2; ++side) {
                FreshCopy(pristine, folder + "/hotel.db");
                std::filesystem::remove(folder + "/hotel/Splitt.xxx");
                if ((side + round) % 2 == 0)
                    std::sscanf(bench::RunChild({"plain"}, folder).c_str(), "%lf %lf", &plain, &plainCpu);
                else
                    std::sscanf(bench::RunChild({"tool"}, folder, "xcb").c_str(), "%lf %lf %lf %ld", &tool, &toolCpu,
                                &click, &kib);
            }
            c.Plain.Add(plain, plainCpu);
            c.Tool.Add(tool, toolCpu);
            c.Ratios.push_back(tool / plain);
            c.Click = std::min(c.Click, click);
            c.KiB = std::max(c.KiB, kib);
        }
    }
    constexpr int statements = Articles * StatementsPerArticle;
    std::printf("full switch of %d articles (%d statements) under X (%s); best rounds, wall (processor) time:\n",
                Articles, statements, std::getenv("DISPLAY"));
    std::printf("  %-31s %20s %20s %20s %16s %20s %12s\n", "", "SQLite", "Kelvane", "overhead", "per statement",
                "ratio (rounds)", "whole click");
    for (const Case& c : cases) {
        const double overhead = c.Tool.Ms - c.Plain.Ms;
        const double overheadCpu = c.Tool.CpuMs - c.Plain.CpuMs;
        const std::vector<double> r = c.SortedRatios();
        std::printf("  %-31s %8.1f (%7.1f) ms %8.1f (%7.1f) ms %8.1f (%7.1f) ms %6.3f (%6.3f) ms %6.3f (%.2f-%.2f) %9.1f ms\n",
                    c.Name, c.Plain.Ms, c.Plain.CpuMs, c.Tool.Ms, c.Tool.CpuMs, overhead, overheadCpu,
                    overhead / statements, overheadCpu / statements, r[r.size() / 2], r.front(), r.back(), c.Click);
    }
    std::printf("  targets: on tmpfs an overhead of at most 0.1 ms per statement; on disk a ratio of at most 1.10\n");
    std::printf("  (Kelvane: from the confirmation's answer to the next question, so with the making of that\n"
                "   dialog; the whole click adds the dialogs; ratio: the median of the rounds' wall-time ratios,\n"
                "   their range in brackets; %d, %d and %d rounds)\n",
                cases[0].Rounds, cases[1].Rounds, cases[2].Rounds);
    std::printf("peak memory of the tool: %ld KiB (1,000,000 booking lines)\n", cases[1].KiB);
    return 0;
}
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

    try {
        return Compare();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
