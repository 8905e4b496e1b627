// Data sets over tables: the active order across pages, Locate, fields and data links.
#include "DbFixture.h"

#include "platform/base/SysUtils.h"
#include "platform/db/AdsConnection.h"
#include "platform/db/AdsQuery.h"
#include "platform/db/AdsTable.h"
#include "platform/db/DataSource.h"

#include <optional>
#include <vector>

using namespace dbtest;

namespace {
// Checks tables and queries by moving through small databases and comparing the rows, fields and
// notifications with known data. The data is written first through a plain connection, then an
// alias file names the database, and the connection or query under test finds it by that alias
// when it opens. Expected orders come either from an SQL query with the same ORDER BY or from the
// fixture's fixed rows. The alias candidates and the format settings are shared by the whole
// process, so they are set before a data set opens and put back when the test ends.
struct OrderCase {
    const char* Index;    // the index's columns; empty: natural order
    const char* OrderBy;  // the same order as SQL
    TEngine Engine;
};

class TableOrder : public ::testing::TestWithParam<OrderCase> {};

// Several pages of rows with repeated keys, nulls and mixed case, in an order that
// differs from the insertion order.
TEST_P(TableOrder, WalksEveryRowOnceInTheIndexOrderBothWays)
{
    const OrderCase& order = GetParam();
    // Comes before EngineDb is constructed, because its constructor already creates a database on
    // the server.
    if (order.Engine == TEngine::Postgres)
        KELVANE_REQUIRE_PG();
    TempDir dir;
    EngineDb db(order.Engine, dir / "t.db");
    std::vector<int> expected;
    {
        // The plain connection lives only in this block, so it is closed before the table under
        // test opens the same database.
        std::unique_ptr<TestDb> plain = db.Connect();
        plain->Exec("CREATE TABLE t (id INTEGER, k VARCHAR(5), n INTEGER)");
        const char* keys[] = {"NULL", "'a'", "'B'", "'b'", "'c'", "'A'"};
        const char* numbers[] = {"NULL", "1", "2", "3"};
        std::string insert = "INSERT INTO t VALUES ";
        // As 7 % 6 and 5 % 4 are both 1, the picks cycle as i % 6 and i % 4: row 1 gets 'a' and 1,
        // row 6 gets a null key and 2. Each key thus falls on 50 of the 300 rows, and each pair of
        // key and number on 25, so ties are long in every indexed order.
        for (int i = 1; i <= 300; ++i)
            insert += (i > 1 ? ", (" : "(") + std::to_string(i) + ", " + keys[(i * 7) % 6] + ", " +
                      numbers[(i * 5) % 4] + ")";
        plain->Exec(insert);
        if (*order.Index)
            plain->Exec(std::string("CREATE INDEX ix ON t (") + order.Index + ")");
        // Rows with equal keys need a fixed order to compare against. The physical row key breaks
        // the ties, which is also what the table must do to show each row exactly once.
        const std::string rowKey = order.Engine == TEngine::Sqlite ? "rowid" : "ctid";
        for (const std::string& id : plain->Column(std::string("SELECT id FROM t ORDER BY ") + order.OrderBy + ", " + rowKey))
            expected.push_back(std::stoi(id));
    }
    WriteFile(dir / "ads.ini", "[Databases]\nHotel=" + db.AliasValue() + "\n");
    SetAliasFileCandidates({QString::fromStdString(dir / "ads.ini")});

    TComponent owner(nullptr);
    auto* conn = new TAdsConnection(&owner);
    conn->SetAliasName("Hotel");
    auto* table = new TAdsTable(&owner);
    table->SetAdsConnection(conn);
    table->SetTableName("T.ADT");
    // The index was created as ix and the table as t. Asking for IX and T.ADT shows that case and
    // the file extension do not matter.
    table->SetIndexName(*order.Index ? "IX" : "");
    table->Open();
    // The field is fetched once and read again after every move, as it follows the table's current
    // row.
    TField* id = table->FieldByName("ID");

    std::vector<int> forward;
    for (table->First(); !table->Eof(); table->Next()) {
        forward.push_back(id->AsInteger());
        // Record numbers start at 1 and must grow with the walk. A table that stuck on a row would
        // fail here at once instead of looping without end.
        ASSERT_EQ(table->RecNo(), static_cast<int>(forward.size()));
    }
    EXPECT_EQ(forward, expected);

    std::vector<int> backward;
    // Each row goes in at the front, so a walk from the last row to the first builds the same
    // sequence as the forward one.
    for (table->Last(); !table->Bof(); table->Prior())
        backward.insert(backward.begin(), id->AsInteger());
    EXPECT_EQ(backward, expected);

    table->Last();
    EXPECT_EQ(table->RecNo(), 300);
    EXPECT_EQ(table->RecordCount(), 300);
    // Record 100 is expected[99], as the vector counts from 0. Only 99 rows lie before it, so a
    // move by -120 is cut to -99, stops on the first row and sets Bof.
    table->SetRecNo(100);
    EXPECT_EQ(id->AsInteger(), expected[99]);
    EXPECT_EQ(table->MoveBy(-120), -99);
    EXPECT_TRUE(table->Bof());
    EXPECT_EQ(id->AsInteger(), expected[0]);

    // The ids are unique, so the row found must be number 281. The Next after it shows that the
    // walk goes on from the found row, to record 282, which is expected[281].
    ASSERT_TRUE(table->Locate("id", expected[280], {}));
    EXPECT_EQ(table->RecNo(), 281);
    table->Next();
    EXPECT_EQ(id->AsInteger(), expected[281]);
    for (int r : {1, 64, 65, 200, 300})
        EXPECT_EQ(table->RecordValue(r, id).ToInteger(), expected[static_cast<size_t>(r - 1)]) << r;
    // One past the last record gives a null value rather than an error or the last row's value.
    EXPECT_TRUE(table->RecordValue(301, id).IsNull());
    EXPECT_EQ(id->AsInteger(), expected[281]) << "reading other rows leaves the current one";
    SetAliasFileCandidates({});
}

constexpr TEngine Lite = TEngine::Sqlite;
constexpr TEngine Pg = TEngine::Postgres;
// The natural order has no index, so its SQL names the engine's row key instead. SQLite sorts
// nulls first when ascending and PostgreSQL sorts them last, so the NULLS FIRST and NULLS LAST
// cases turn the server's default round. The COLLATE cases make the order of 'a', 'A', 'b' and 'B'
// depend on the index's collation.
INSTANTIATE_TEST_SUITE_P(Orders, TableOrder,
                         ::testing::Values(OrderCase{"", "rowid", Lite}, OrderCase{"k", "k", Lite},
                                           OrderCase{"k DESC", "k DESC", Lite},
                                           OrderCase{"k COLLATE NOCASE", "k COLLATE NOCASE", Lite},
                                           OrderCase{"k, n DESC", "k, n DESC", Lite}, OrderCase{"", "ctid", Pg},
                                           OrderCase{"k", "k", Pg}, OrderCase{"k DESC", "k DESC", Pg},
                                           OrderCase{"k NULLS FIRST", "k NULLS FIRST", Pg},
                                           OrderCase{"k DESC NULLS LAST, n", "k DESC NULLS LAST, n", Pg},
                                           OrderCase{"k COLLATE \"und-x-icu\"", "k COLLATE \"und-x-icu\"", Pg},
                                           OrderCase{"k, n DESC", "k, n DESC", Pg}));

// ---------------------------------------------------------------------------
class TaxTable : public HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only, so it has
        // to be asked for here before anything is built on the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        Conn = new TAdsConnection(&Owner);
        Conn->SetAliasName("Hotel");
        Steuer = new TAdsTable(&Owner);
        Steuer->SetName("tblSteuer");
        Steuer->SetAdsConnection(Conn);
        Steuer->SetTableName("Steuer.ADT");
        Steuer->SetIndexName("MWSTKZ");
    }
    // As a member of the derived fixture it is destroyed before Hotel and Dir, so the components
    // it owns go before the database they read.
    TComponent Owner{nullptr};
    TAdsConnection* Conn = nullptr;
    TAdsTable* Steuer = nullptr;
};

TEST_P(TaxTable, OpensInTaxCodeOrderAndConnectsItsConnection)
{
    EXPECT_FALSE(Conn->IsConnected());
    // Activating the table is enough to connect: the connection is not opened by hand anywhere in
    // this fixture.
    Steuer->SetActive(true);
    EXPECT_TRUE(Conn->IsConnected());
    EXPECT_TRUE(Steuer->Bof());
    std::vector<int> codes;
    for (; !Steuer->Eof(); Steuer->Next())
        codes.push_back(Steuer->FieldByName("Steuersatz")->AsInteger());
    // The rows were inserted as 5, 1, 3, 2, so this sequence can only come from the index.
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 3, 5}));

    Steuer->SetIndexName("");  // natural order
    // The index is changed while the table is open. Code 5 was inserted first and so leads the
    // natural order; it was also the last code in the index, where the walk ended.
    EXPECT_EQ(Steuer->FieldByName("steuersatz")->AsInteger(), 5);

    // Disconnecting closes the tables that read through the connection.
    Conn->Disconnect();
    EXPECT_FALSE(Steuer->Active());
}

struct LocateCase {
    const char* Field;
    TVariant Value;
    TLocateOptions Options;
    // Without a value the search must fail.
    std::optional<int> Code;  // Steuersatz of the row found
};

// In index order the rates are 19, 7.5, 7 and 7 for the codes 1, 2, 3 and 5. Text and integers
// must match the floating-point column by value, 7 must not match 7.5, and a null value finds
// nothing among these rows.
TEST_P(TaxTable, LocateComparesNumbersNumericallyAndTakesTheFirstInOrder)
{
    const LocateCase cases[] = {
        {"MWStSatz", TVariant(7), {TLocateOption::loCaseInsensitive}, 3},  // 7.0 under 5 and 3: 3 comes first
        {"MWStSatz", TVariant(7.0), {}, 3},
        {"MWStSatz", TVariant("7"), {}, 3},
        {"MWStSatz", TVariant(7.5), {}, 2},
        {"MWStSatz", TVariant(19), {}, 1},
        {"MWStSatz", TVariant(8), {}, std::nullopt},
        {"MWStSatz", TVariant(), {}, std::nullopt},
        {"Steuersatz", TVariant(2.0), {}, 2},
    };
    Steuer->Open();
    for (const LocateCase& c : cases) {
        Steuer->Last();  // a row no case finds
        const bool found = Steuer->Locate(c.Field, c.Value, c.Options);
        EXPECT_EQ(found, c.Code.has_value()) << c.Value.ToString().toStdString();
        // A failed search has to leave the table on the last row, code 5, which is why value_or
        // falls back to 5.
        EXPECT_EQ(Steuer->FieldByName("Steuersatz")->AsInteger(), c.Code.value_or(5))
            << c.Value.ToString().toStdString();
    }
}

TEST_P(TaxTable, WithoutARateOfSevenLocateLeavesTheCurrentRow)
{
    Other()->Exec("DELETE FROM Steuer WHERE MWStSatz = 7");  // leaves 19 and 7.5
    Steuer->Open();
    // Codes 1 and 2 remain, so one step leads from 19 to 7.5. The search then starts away from the
    // first row, and a table that went back there on failure would show code 1.
    Steuer->Next();
    ASSERT_EQ(Steuer->FieldByName("Steuersatz")->AsInteger(), 2);
    EXPECT_FALSE(Steuer->Locate("MWStSatz", TVariant(7), {TLocateOption::loCaseInsensitive}));
    EXPECT_EQ(Steuer->FieldByName("Steuersatz")->AsInteger(), 2);
    EXPECT_FALSE(Steuer->Bof());
}

// The article table has no index set, so the first match is the one inserted first. Ignoring case
// has to cover Ü as well as ASCII letters: the capital prefix then finds 100, while with case
// respected it passes over 100 and finds 102. The number 104 must match a text column.
TEST_P(TaxTable, LocateComparesTextWithItsOptions)
{
    auto* artikel = new TAdsTable(&Owner);
    artikel->SetAdsConnection(Conn);
    artikel->SetTableName("artikel");
    artikel->Open();
    const struct {
        const char* Field;
        TVariant Value;
        TLocateOptions Options;
        const char* Number;  // nullptr: not found
    } cases[] = {
        {"A_ArtikelName", TVariant("übernachtung ez"), {TLocateOption::loCaseInsensitive}, "100"},
        {"A_ArtikelName", TVariant("übernachtung ez"), {}, nullptr},
        {"A_ArtikelName", TVariant("ÜBERNACHTUNG"), {TLocateOption::loCaseInsensitive, TLocateOption::loPartialKey}, "100"},
        {"A_ArtikelName", TVariant("ÜBERNACHTUNG"), {TLocateOption::loPartialKey}, "102"},
        {"A_ArtikelNr", TVariant(104), {}, "104"},
    };
    for (const auto& c : cases) {
        // Article 105 is the last row and matches no case, so still standing on it means that the
        // search failed and moved nothing.
        artikel->Last();
        EXPECT_EQ(artikel->Locate(c.Field, c.Value, c.Options), c.Number != nullptr) << c.Value.ToString().toStdString();
        EXPECT_EQ(artikel->FieldByName("A_ArtikelNr")->AsString(), QString(c.Number ? c.Number : "105"));
    }
}

// ---------------------------------------------------------------------------
struct FieldCase {
    const char* Name;
    TFieldType Type;
    const char* Text;  // as displayed
};

// A query on the database that the alias "hotel" names, with ',' and "dd.MM.yyyy" as the
// application's formats while it lives.
struct FieldsQuery {
    FieldsQuery(const TempDir& dir, const std::string& database, const char* sql)
    {
        WriteFile(dir / "ads.ini", "[databases]\nhotel=" + database + "\n");
        SetAliasFileCandidates({QString::fromStdString(dir / "ads.ini")});
        // The formats are set before the query opens and stay until the destructor, so the texts
        // the tests expect do not depend on the machine's locale.
        FormatSettings().DecimalSeparator = u',';
        FormatSettings().ShortDateFormat = "dd.MM.yyyy";
        Q = new TAdsQuery(&Owner);
        // The alias is written in lower case in the file and asked for in capitals, so the lookup
        // has to ignore case.
        Q->SetDatabaseName("HOTEL");
        Q->SQL()->Add(sql);
        Q->Open();
    }
    ~FieldsQuery()
    {
        FormatSettings() = Saved;
        SetAliasFileCandidates({});
    }
    // The member initializer runs before the constructor's body, so this copy holds the settings
    // as they were before the change.
    const TFormatSettings Saved = FormatSettings();
    TComponent Owner{nullptr};
    TAdsQuery* Q = nullptr;
};

void ExpectFields(TDataSet* q, std::initializer_list<FieldCase> cases)
{
    for (const FieldCase& c : cases) {
        TField* f = q->FieldByName(c.Name);
        EXPECT_EQ(f->DataType(), c.Type) << c.Name;
        // Compares the display text, which follows the format settings, and not the raw value: 2.5
        // is expected as "2,5".
        EXPECT_EQ(f->DisplayText(), QString::fromUtf8(c.Text)) << c.Name;
    }
}

TEST(Fields, TypesAndValuesAsTheToolReadsThem)
{
    TempDir dir;
    {
        PlainDb db(dir / "f.db");
        db.Exec("CREATE TABLE f (id INTEGER PRIMARY KEY, s VARCHAR(12), c CHAR(4), i INTEGER, r DOUBLE, m MEMO,"
                " g GRAPHIC, b BLOB, d DATE, dt DATETIME, x);"
                "INSERT INTO f VALUES (1, 'ab  ', ' x  ', 42, 2.5, 'one' || char(10) || 'two  ', X'FFD8FF', X'0102',"
                " '2010-01-01', '2009-12-31 23:59:00', NULL);");
    }
    // The file name is quoted in the alias file and relative to its folder. The calculated column
    // has no declared type, so its type has to come from the value.
    FieldsQuery fields(dir, "\"f.db\"", "SELECT f.*, i * 2 AS twice FROM f");
    TAdsQuery* q = fields.Q;
    TComponent& owner = fields.Owner;
    // Strings lose their trailing blanks but keep the leading ones, so ' x  ' reads as " x", while
    // a memo keeps both. Graphic and blob fields display nothing even though they hold bytes.
    ExpectFields(q, {
        {"id", TFieldType::ftInteger, "1"},  // through a query the row number is a plain integer
        {"s", TFieldType::ftString, "ab"},
        {"c", TFieldType::ftString, " x"},
        {"i", TFieldType::ftInteger, "42"},
        {"r", TFieldType::ftFloat, "2,5"},
        {"m", TFieldType::ftMemo, "one\ntwo  "},
        {"g", TFieldType::ftGraphic, ""},
        {"b", TFieldType::ftBlob, ""},
        {"d", TFieldType::ftDate, "01.01.2010"},
        {"dt", TFieldType::ftDateTime, "31.12.2009 23:59:00"},
        {"x", TFieldType::ftString, ""},  // no declared type and only nulls: text
        {"twice", TFieldType::ftInteger, "84"},
    });
    // Size and width come from the declared column, 12 and 4, not from the shorter values stored.
    EXPECT_EQ(q->FieldByName("s")->Size(), 12);
    EXPECT_EQ(q->FieldByName("c")->DisplayWidth(), 4);
    EXPECT_EQ(q->FieldByName("g")->AsBytes(), BytesOf("\xFF\xD8\xFF"));
    EXPECT_EQ(q->FieldByName("r")->AsFloat(), 2.5);
    // 2.5 becomes 3, so the conversion rounds, and a half does not go to the even neighbour 2.
    EXPECT_EQ(q->FieldByName("r")->AsInteger(), 3);
    EXPECT_TRUE(q->FieldByName("x")->IsNull());
    // A null reads as 0, whereas text that is no number throws.
    EXPECT_EQ(q->FieldByName("x")->AsInteger(), 0);
    EXPECT_THROW(q->FieldByName("s")->AsInteger(), EConvertError);

    auto* conn = new TAdsConnection(&owner);
    conn->SetAliasName("Hotel");
    auto* t = new TAdsTable(&owner);
    t->SetAdsConnection(conn);
    t->SetTableName("f");
    t->Open();
    // The same column that was a plain integer through the query is an auto-increment field when
    // the table is opened directly.
    EXPECT_EQ(t->FieldByName("id")->DataType(), TFieldType::ftAutoInc);
    t->Close();
    // Closing a table takes its fields away; the query opened earlier keeps its own and still
    // reads its row.
    EXPECT_EQ(t->FieldCount(), 0);
    EXPECT_EQ(q->FieldByName("c")->AsString(), " x");
}

// The server's types as the fields see them, through a query and through a table.
TEST(Fields, PostgresTypesAndValues)
{
    KELVANE_REQUIRE_PG();
    TempDir dir;
    EngineDb db(TEngine::Postgres, dir / "f.db");
    // The identity column is left out of the insert, so the server numbers the row 1. The value
    // for big is 2^53 + 1, which a double cannot hold, so it survives only if it is never passed
    // through one.
    db.Connect()->Exec(
        "CREATE TABLE f (id INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, s VARCHAR(12), c CHAR(4),"
        " i INTEGER, big BIGINT, r DOUBLE PRECISION, n NUMERIC(8, 2), whole NUMERIC(6), t TEXT, b BYTEA, d DATE,"
        " dt TIMESTAMP, flag BOOLEAN, x TEXT);"
        "INSERT INTO f (s, c, i, big, r, n, whole, t, b, d, dt, flag, x) VALUES ('ab  ', ' x', 42, 9007199254740993,"
        " 2.5, 12.34, 120, 'one' || chr(10) || 'two  ', '\\xffd8ff', '2010-01-01', '2009-12-31 23:59:00', true, NULL);");
    FieldsQuery fields(dir, db.AliasValue(), "SELECT f.*, i * 2 AS twice, r * 2 AS doubled FROM f");
    TAdsQuery* q = fields.Q;
    TComponent& owner = fields.Owner;
    // A NUMERIC with no decimals becomes an integer field and one with two decimals a float. TEXT
    // is a string here, not a memo, so its trailing blanks go, and true reads as 1.
    ExpectFields(q, {
        {"id", TFieldType::ftInteger, "1"},
        {"s", TFieldType::ftString, "ab"},
        {"c", TFieldType::ftString, " x"},
        {"i", TFieldType::ftInteger, "42"},
        {"big", TFieldType::ftInteger, "9007199254740993"},
        {"r", TFieldType::ftFloat, "2,5"},
        {"n", TFieldType::ftFloat, "12,34"},
        {"whole", TFieldType::ftInteger, "120"},
        {"t", TFieldType::ftString, "one\ntwo"},
        {"b", TFieldType::ftBlob, ""},
        {"d", TFieldType::ftDate, "01.01.2010"},
        {"dt", TFieldType::ftDateTime, "31.12.2009 23:59:00"},
        {"flag", TFieldType::ftInteger, "1"},
        {"x", TFieldType::ftString, ""},
        {"twice", TFieldType::ftInteger, "84"},
        {"doubled", TFieldType::ftFloat, "5"},
    });
    EXPECT_EQ(q->FieldByName("s")->Size(), 12);
    EXPECT_EQ(q->FieldByName("c")->DisplayWidth(), 4);
    EXPECT_EQ(q->FieldByName("b")->AsBytes(), BytesOf("\xFF\xD8\xFF"));
    EXPECT_EQ(q->FieldByName("big")->Value().ToInteger(), 9007199254740993LL);
    EXPECT_TRUE(q->FieldByName("x")->IsNull());

    auto* conn = new TAdsConnection(&owner);
    conn->SetAliasName("Hotel");
    auto* t = new TAdsTable(&owner);
    t->SetAdsConnection(conn);
    t->SetTableName("F.ADT");
    t->Open();
    EXPECT_EQ(t->FieldByName("ID")->DataType(), TFieldType::ftAutoInc);
    EXPECT_EQ(t->FieldByName("c")->AsString(), " x");
    EXPECT_EQ(t->FieldByName("b")->AsBytes(), BytesOf("\xFF\xD8\xFF"));
}

TEST_P(TaxTable, AnEmptyTableStandsAtBothEnds)
{
    Other()->Exec("DELETE FROM Steuer");
    Steuer->Open();
    EXPECT_TRUE(Steuer->Bof());
    EXPECT_TRUE(Steuer->Eof());
    EXPECT_EQ(Steuer->RecNo(), 0);
    EXPECT_EQ(Steuer->RecordCount(), 0);
    // With no rows there is nowhere to move, so the distance covered is 0 and the record number
    // stays 0 instead of 1. Reading a field is still allowed and gives empty text.
    EXPECT_EQ(Steuer->MoveBy(3), 0);
    EXPECT_FALSE(Steuer->Locate("MWStSatz", TVariant(7), {}));
    EXPECT_EQ(Steuer->FieldByName("Steuersatz")->AsString(), QString());
}

// ---------------------------------------------------------------------------
namespace {
struct RecordingLink : TDataLink {
    std::vector<std::string> Log;
    void ActiveChanged() override { Log.push_back(Active() ? "active" : "inactive"); }
    void DataSetChanged() override { Log.push_back("changed"); }
    // Logs the distance it is told, which lets the tests tell the rows really moved from the rows
    // asked for.
    void DataSetScrolled(int distance) override { Log.push_back("scrolled " + std::to_string(distance)); }
    void LayoutChanged() override { Log.push_back("layout"); }
};
}  // namespace

TEST_P(TaxTable, DataLinksHearOfOpeningScrollingJumpingAndClosing)
{
    auto* source = new TDataSource(&Owner);
    // The link is a local and the source belongs to Owner, so the link is destroyed first.
    RecordingLink link;
    link.SetDataSource(source);
    source->SetDataSet(Steuer);
    Steuer->Open();
    Steuer->Next();
    Steuer->MoveBy(10);
    Steuer->Next();  // at the end already
    Steuer->First();
    Steuer->Locate("MWStSatz", TVariant(19), {});
    Steuer->FieldByName("MWStSatz")->SetDisplayLabel("Satz");
    Steuer->Close();
    // From row 2 of 4 a move by 10 covers two rows, hence "scrolled 2", and the Next at the end
    // logs nothing. First and Locate are jumps and report "changed" without a distance, Locate
    // even though rate 19 is on the row First had just reached. Attaching the closed table logs
    // nothing either.
    EXPECT_EQ(link.Log, (std::vector<std::string>{"active", "scrolled 1", "scrolled 2", "changed", "changed", "layout",
                                                  "inactive"}));

    Steuer->Open();
    link.Log.clear();
    delete Steuer;  // closes, and the source lets go of it
    // Clears the fixture's pointer, as the object it named is gone.
    Steuer = nullptr;
    EXPECT_EQ(link.Log, (std::vector<std::string>{"inactive"}));
    EXPECT_EQ(source->DataSet(), nullptr);
}

// A walk with the controls disabled tells the links nothing, however often they are
// disabled (the calls nest); enabled the last time, they hear once that the data set
// changed. Opening and closing reach them still.
TEST_P(TaxTable, DisabledControlsHearOfAWalkOnceItIsOver)
{
    auto* source = new TDataSource(&Owner);
    RecordingLink link;
    link.SetDataSource(source);
    source->SetDataSet(Steuer);
    Steuer->Open();
    link.Log.clear();
    Steuer->DisableControls();
    Steuer->DisableControls();
    for (Steuer->First(); !Steuer->Eof(); Steuer->Next())
        ;
    // Two disables need two enables: after this first one the controls are still disabled and the
    // whole walk has gone unreported.
    Steuer->EnableControls();
    EXPECT_TRUE(Steuer->ControlsDisabled());
    EXPECT_TRUE(link.Log.empty());
    Steuer->EnableControls();
    EXPECT_FALSE(Steuer->ControlsDisabled());
    EXPECT_EQ(link.Log, (std::vector<std::string>{"changed"}));

    link.Log.clear();
    Steuer->DisableControls();
    Steuer->Close();
    Steuer->Open();
    Steuer->EnableControls();
    // "inactive" and "active" arrive at once while the controls are disabled; the single "changed"
    // follows from the last enable.
    EXPECT_EQ(link.Log, (std::vector<std::string>{"inactive", "active", "changed"}));
}

// Parameterized tests run only once the suite is instantiated, here once for SQLite and once for
// PostgreSQL.
KELVANE_ON_BOTH_ENGINES(TaxTable);
}  // namespace
