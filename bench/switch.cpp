// A full switch of 1,000 articles over 1,000,000 booking lines through the tool, timed
// against the same statements executed straight through SQLite by a minimal loop, in one
// run; and the tool's peak memory for 100 and for 1,000 articles.
#include "BenchSupport.h"

#include "app/Kelvane_Main.h"
#include "app/ProgramUnits.h"
#include "app/TaxStatements.h"
#include "platform/forms/Program.h"
#include "controls/ColorBtns.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/Label.h"

#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {
constexpr int BookingLines = 1000000;
constexpr int Stays = 250000;

void MakeHotel(const std::string& folder, int articles)
{
    sqlite3* db = bench::MakeEmptyHotel(folder);
    const std::string n = std::to_string(articles);
    bench::Exec(db, "BEGIN;"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n + ")"
                    " INSERT INTO Artikel (A_ArtikelNr, A_ArtikelName, A_Steuer) SELECT 'A' || i, 'Übernachtung ' || i, 1 FROM n;"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(Stays) + ")"
                    " INSERT INTO Legende (L_Wann, l_biswann) SELECT printf('%013d', i), 2455100.5 + i % 200 FROM n;"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(BookingLines) + ")"
                    " INSERT INTO konto (AnreiseFinger, ArtikelNr, Steuern, Menge)"
                    " SELECT printf('%013d', i % " + std::to_string(Stays) + " + 1), 'A' || (i % " + n + " + 1), '1', 1 FROM n;"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n + ")"
                    " INSERT INTO stkliste (StkNr, Artikel, steuer) SELECT 'S' || i, 'A' || i, 1 FROM n;"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n + ")"
                    " INSERT INTO quickartikel (Taste, Artikel, steuerkz) SELECT i, 'A' || i, 1 FROM n;"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n + ")"
                    " INSERT INTO z_resarr (ArrNr, Artikel, steuer) SELECT 'R' || i, 'A' || i, 1 FROM n;"
                    "COMMIT; ANALYZE;");
    sqlite3_close(db);
}

// The tool: a click on the full switch, every question answered at once.
int MeasureTool(int argc, char** argv)
{
    return RunProgram(argc, argv, ProgramUnits(), [](int& argc, char** argv) {
        Application->Initialize(argc, argv);
        Application->CreateForm(frmKelvane);
        Application->SetModalHook([](TForm* dialog) {
            auto* text = dynamic_cast<TLabel*>(dialog->FindComponent(QStringLiteral("Message")));
            const bool go = text && text->Caption().startsWith(QStringLiteral("Soll nun"));
            if (auto* b = dynamic_cast<TButton*>(dialog->FindComponent(go ? QStringLiteral("Yes") : QStringLiteral("No"))))
                b->Click();
        });
        QTimer::singleShot(0, [] {
            const auto start = std::chrono::steady_clock::now();
            frmKelvane->btnUmstellen->Click();
            std::printf("%.1f %ld\n", bench::MillisecondsSince(start), bench::PeakKiB());
            std::fflush(stdout);
            Application->Terminate();
        });
        Application->Run();
    });
}

// The same work as a minimal program would do it: the 7% code once per article and the five
// statements, prepared once and bound per article, each in its own transaction.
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

    const auto start = std::chrono::steady_clock::now();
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
    std::printf("%.1f %ld\n", ms, bench::PeakKiB());
    return 0;
}

struct Measure {
    double Ms = 0;
    long KiB = 0;
};

Measure Run(const std::string& mode, const std::string& pristine, const std::string& folder)
{
    std::filesystem::copy_file(pristine, folder + "/hotel.db", std::filesystem::copy_options::overwrite_existing);
    Measure m;
    std::sscanf(bench::RunChild({mode}, folder).c_str(), "%lf %ld", &m.Ms, &m.KiB);
    return m;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "tool") == 0)
        return MeasureTool(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "plain") == 0)
        return MeasurePlain();

    const std::string root = bench::MakeTempDir();
    Measure best[2] = {{1e18, 0}, {1e18, 0}};
    long toolKiB[2] = {0, 0};
    const int sizes[2] = {100, 1000};
    for (int k = 0; k < 2; ++k) {
        const std::string folder = root + "/" + std::to_string(sizes[k]);
        std::filesystem::create_directories(folder);
        MakeHotel(folder, sizes[k]);
        const std::string pristine = folder + "/pristine.db";
        std::filesystem::rename(folder + "/hotel.db", pristine);
        const int rounds = sizes[k] == 1000 ? 2 : 1;
        for (int round = 0; round < rounds; ++round) {
            const Measure tool = Run("tool", pristine, folder);
            toolKiB[k] = std::max(toolKiB[k], tool.KiB);
            if (sizes[k] != 1000)
                continue;
            const Measure plain = Run("plain", pristine, folder);
            best[0].Ms = std::min(best[0].Ms, plain.Ms);
            best[1].Ms = std::min(best[1].Ms, tool.Ms);
        }
    }
    std::printf("full switch, 1,000 articles over %d booking lines:\n", BookingLines);
    std::printf("  minimal SQLite loop %10.1f ms\n", best[0].Ms);
    std::printf("  Kelvane             %10.1f ms\n", best[1].Ms);
    std::printf("  ratio %.3f (target: at most 1.15)\n", best[1].Ms / best[0].Ms);
    std::printf("peak memory of the tool: %ld KiB with 100 articles, %ld KiB with 1,000\n", toolKiB[0], toolKiB[1]);
    std::filesystem::remove_all(root);
    return 0;
}
