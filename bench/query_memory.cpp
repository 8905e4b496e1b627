// The article query over 100,000 accommodation articles: the time to open it (its whole
// result is read then) and the memory the open query holds, against what the same rows
// would take as rows of TVariant values. Each measurement runs in a fresh process.
#include "BenchSupport.h"

#include "platform/PlatformUnits.h"
#include "platform/db/AdsConnection.h"
#include "platform/db/AdsQuery.h"
#include "platform/db/AliasFile.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace {
constexpr int Articles = 100000;

void MakeHotel(const std::string& folder)
{
    sqlite3* db = bench::MakeEmptyHotel(folder);
    bench::Exec(db, "BEGIN;"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(Articles) + ")"
                    " INSERT INTO Artikel (A_ArtikelNr, A_ArtikelName, A_Steuer, A_Preis, A_Warengruppe, A_Einheit)"
                    " SELECT 'A' || i, 'Übernachtung Zimmer ' || i, 1, 60 + i % 90 + 0.5, 'Logis', 'Nacht' FROM n;"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)"
                    " INSERT INTO Artikel (A_ArtikelNr, A_ArtikelName, A_Steuer) SELECT 'F' || i, 'Frühstück ' || i, 1 FROM n;"
                    "COMMIT;");
    sqlite3_close(db);
}

// The resident memory now, in KiB.
long ResidentKiB()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// In the child: opens the query and prints "open-ms result-bytes resident-KiB peak-KiB
// variant-rows-KiB".
int MeasureOpen(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TUnitScope units(PlatformUnits());
    SetAliasFileCandidates({QStringLiteral("ads.ini")});
    TComponent owner(nullptr);
    auto* q = new TAdsQuery(&owner);
    q->SetDatabaseName(QStringLiteral("Hotel"));
    q->SQL()->SetText(QStringLiteral("select * from Artikel where Upper(A_ArtikelName) LIKE '%ÜBERNACHTUNG%' "));
    // Connected outside the measurement; the query takes this connection.
    const std::shared_ptr<TSqlEngine> connection = AliasEngine(QStringLiteral("Hotel"));

    const long residentBefore = ResidentKiB();
    const long peakBefore = bench::PeakKiB();
    const auto start = std::chrono::steady_clock::now();
    q->Open();
    const double ms = bench::MillisecondsSince(start);
    const long resident = ResidentKiB() - residentBefore;
    const long peak = bench::PeakKiB() - peakBefore;
    if (q->RecordCount() != Articles)
        return 1;

    // The same rows as vectors of values.
    const long plainBefore = ResidentKiB();
    std::vector<std::vector<TVariant>> plain;
    plain.reserve(static_cast<size_t>(Articles));
    for (q->First(); !q->Eof(); q->Next()) {
        std::vector<TVariant> row;
        for (int i = 0; i < q->FieldCount(); ++i)
            row.push_back(q->Fields(i)->Value());
        plain.push_back(std::move(row));
    }
    const long plainKiB = ResidentKiB() - plainBefore;
    std::printf("%f %zu %ld %ld %ld\n", ms, q->ResultBytes(), resident, peak, plainKiB);
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "child") == 0)
        return MeasureOpen(argc, argv);

    const std::string folder = bench::MakeTempDir();
    MakeHotel(folder);
    double ms = 1e9;
    size_t bytes = 0;
    long resident = 0, peak = 0, plain = 0;
    for (int run = 0; run < 3; ++run) {
        double m = 0;
        std::sscanf(bench::RunChild({"child"}, folder).c_str(), "%lf %zu %ld %ld %ld", &m, &bytes, &resident, &peak,
                    &plain);
        ms = std::min(ms, m);
    }
    std::printf("article query, %d of %d articles listed (6 columns):\n", Articles, Articles + 10000);
    std::printf("  open (reads the whole result)          %8.1f ms\n", ms);
    std::printf("  result held, packed                    %8.1f MiB  (%.0f bytes per row)\n", bytes / 1048576.0,
                double(bytes) / Articles);
    std::printf("  resident memory after the open         %+8.1f MiB  (peak during the open %+.1f MiB)\n",
                resident / 1024.0, peak / 1024.0);
    std::printf("  the same rows as TVariant vectors      %8.1f MiB\n", plain / 1024.0);
    std::filesystem::remove_all(folder);
    return 0;
}
