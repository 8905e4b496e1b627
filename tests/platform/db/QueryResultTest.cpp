// A query's result: read whole when the query opens, packed, and read from there until it
// closes, whatever another connection writes meanwhile.
#include "DbFixture.h"

#include "platform/db/AdsQuery.h"
#include "platform/db/SqlRows.h"

#include <QStringList>

#include <cmath>
#include <limits>

using namespace dbtest;

TEST(SqlRows, ValuesComeBackAsTheyWentIn)
{
    const QString longText = QString(300, u'ä') + QStringLiteral("end");  // a length of more than one byte
    const std::vector<std::vector<TVariant>> rows = {
        {TVariant(), TVariant(0), TVariant(-1), TVariant(QString())},
        {TVariant(std::numeric_limits<long long>::min()), TVariant(std::numeric_limits<long long>::max()),
         TVariant(63), TVariant(-64)},
        {TVariant(64), TVariant(-65), TVariant(1LL << 35), TVariant(-(1LL << 35))},
        {TVariant(0.1), TVariant(-0.0), TVariant(std::numeric_limits<double>::infinity()), TVariant(1e308)},
        {TVariant(QStringLiteral("Übernachtung")), TVariant(longText), TVariant(TBytes{0, 1, 0xff}),
         TVariant(TBytes())},
    };
    TSqlRows packed(4);
    for (const auto& row : rows)
        packed.AddRow(row);
    packed.Compact();
    ASSERT_EQ(packed.Count(), rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(packed.Row(r), rows[r]) << "row " << r;
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(packed.Value(r, c), rows[r][static_cast<size_t>(c)]) << "row " << r << " column " << c;
    }
    EXPECT_TRUE(std::signbit(packed.Value(3, 1).ToFloat()));
    EXPECT_EQ(packed.Value(4, 3).Kind(), TVariant::TKind::Bytes) << "empty bytes stay bytes, not null";
    EXPECT_EQ(packed.Value(0, 3).Kind(), TVariant::TKind::String) << "an empty text stays text";
}

namespace {
// The numbers of the listed articles, in the order a plain connection returns them.
QStringList Listed(TestDb& db)
{
    QStringList numbers;
    for (const std::string& n : db.Column("SELECT A_ArtikelNr FROM Artikel WHERE A_ArtikelName LIKE '%bernachtung%'"))
        numbers << QString::fromStdString(n);
    return numbers;
}
}  // namespace

TEST_P(HotelTest, AQueryWalksTheRowsItOpenedWithWhileAnotherConnectionWrites)
{
    std::unique_ptr<TestDb> plain = Other();
    TestDb& other = *plain;
    other.Exec("DELETE FROM Artikel;"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
               " INSERT INTO Artikel SELECT 'A' || i, 'Übernachtung ' || i, 1 FROM n;"
               "INSERT INTO Artikel VALUES ('M1', 'Minibar', 1);");
    const QStringList start = Listed(other);
    ASSERT_EQ(start.size(), 300);

    TComponent owner(nullptr);
    auto* q = new TAdsQuery(&owner);
    q->SetDatabaseName("Hotel");
    q->SQL()->SetText("SELECT * FROM Artikel WHERE upper(A_ArtikelName) LIKE '%ÜBERNACHTUNG%'");
    q->Open();
    TField* number = q->FieldByName("A_ArtikelNr");

    // Between any two steps the other connection takes the whole database for itself (it
    // waits for no one), deletes the row just visited and its neighbours on either side,
    // and adds matching rows in front (by row number) and at the end.
    if (OnSqlite())
        other.Exec("PRAGMA busy_timeout = 0; PRAGMA synchronous = OFF");  // its commits need not reach the disk
    int step = 0;
    auto write = [&](const QString& visited) {
        ++step;
        const std::string s = std::to_string(step);
        const int i = static_cast<int>(start.indexOf(visited));
        std::string sql = OnSqlite() ? "BEGIN EXCLUSIVE;" : "BEGIN; LOCK TABLE Artikel IN ACCESS EXCLUSIVE MODE NOWAIT;";
        for (int j : {i - 1, i, i + 1})
            if (j >= 0 && j < start.size())
                sql += "DELETE FROM Artikel WHERE A_ArtikelNr = '" + start[j].toStdString() + "';";
        // In front by row number where the engine has one (SQLite).
        sql += OnSqlite() ? "INSERT INTO Artikel (rowid, A_ArtikelNr, A_ArtikelName, A_Steuer) VALUES (-" + s + ", 'N" + s +
                                "', 'Übernachtung neu', 1);"
                          : "INSERT INTO Artikel (A_ArtikelNr, A_ArtikelName, A_Steuer) VALUES ('N" + s +
                                "', 'Übernachtung neu', 1);";
        sql += ""
               "INSERT INTO Artikel VALUES ('E" + s + "', 'Übernachtung neu', 1);"
               "COMMIT;";
        ASSERT_EQ(other.Run(sql), 0) << other.Error;
    };

    QStringList forward;
    for (q->First(); !q->Eof(); q->Next()) {
        forward << number->AsString();
        write(forward.back());
        EXPECT_EQ(q->RecordCount(), 300);
    }
    EXPECT_EQ(forward, start);

    other.Exec("DELETE FROM Artikel; INSERT INTO Artikel VALUES ('X', 'Übernachtung X', 1);");
    QStringList backward;
    for (q->Last(); !q->Bof(); q->Prior()) {
        backward.prepend(number->AsString());
        write(backward.front());
    }
    EXPECT_EQ(backward, start);

    // Jumps, the grid's reads by place and a search see the same rows.
    q->SetRecNo(200);
    EXPECT_EQ(number->AsString(), start[199]);
    EXPECT_EQ(q->RecordDisplayText(150, number), start[149]);
    EXPECT_EQ(q->RecordDisplayText(301, number), QString());
    ASSERT_TRUE(q->Locate("A_ArtikelNr", TVariant(start[0]), {}));
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_FALSE(q->Locate("A_ArtikelNr", TVariant("E1"), {}));

    // Opened again, the query reads what is there now.
    q->Close();
    q->Open();
    QStringList now;
    for (; !q->Eof(); q->Next())
        now << q->FieldByName("A_ArtikelNr")->AsString();
    EXPECT_EQ(now, Listed(other));
    EXPECT_NE(now, start);
}
