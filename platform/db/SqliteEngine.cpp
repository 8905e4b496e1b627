// The SQLite engine, straight on SQLite's C API: the Unicode upper() and lower() of Qt are
// registered on every connection (SQLite's own only know ASCII), prepared statements are
// kept per SQL text for reuse, and a database locked by another connection is waited for
// in short sleeps during which the windows are painted.
#include "platform/db/SqlEngine.h"

#include "platform/base/SysUtils.h"
#include "platform/base/Waiting.h"

#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <cctype>
#include <cstdint>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace {
using TClock = std::chrono::steady_clock;
// Counted anew for each lock, so a statement that meets several locks in turn can wait longer in
// total.
constexpr std::chrono::milliseconds BusyTimeout{5000};
constexpr size_t StatementCacheSize = 32;

// A null stays null. Any other value is taken as text, so a number comes back as text too. Qt maps
// letters outside ASCII as well, for example 'é' to 'É'.
void CaseFunction(sqlite3_context* ctx, sqlite3_value** argv, bool upper)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The text is asked for before its length, because this call may convert the value to UTF-8
    // and the byte count must be that of the converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    const QString s = QString::fromUtf8(text, bytes);
    const QByteArray out = (upper ? s.toUpper() : s.toLower()).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text at once, since out is gone when this function
    // returns.
    sqlite3_result_text(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

void UpperFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    CaseFunction(ctx, argv, true);
}

void LowerFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    CaseFunction(ctx, argv, false);
}

// Column types from the names SQLite keeps ("VARCHAR(40)", "INTEGER", "DOUBLE", ...).
TFieldType TypeOfDeclaration(const QString& declaration, int& size)
{
    const QString d = declaration.toUpper();
    size = 0;
    // The first number in the parentheses is the size: VARCHAR(40) gives 40, and DECIMAL(10,2)
    // gives 10 because the digits end at the comma. Without digits there, toInt reads an empty
    // text and the size is 0.
    if (const qsizetype open = d.indexOf(u'('); open >= 0) {
        qsizetype i = open + 1;
        while (i < d.size() && d.at(i).isSpace())
            ++i;
        qsizetype end = i;
        while (end < d.size() && d.at(end).isDigit())
            ++end;
        size = QStringView(d).mid(i, end - i).toInt();
    }
    // The tests below look for parts of the name, so the first match wins and their order matters.
    // AUTOINC comes before INT, for example, because INTEGER AUTOINCREMENT contains both.
    auto has = [&d](const char* part) { return d.contains(QLatin1String(part)); };
    if (d.isEmpty())
        return TFieldType::ftUnknown;
    if (has("AUTOINC"))
        return TFieldType::ftAutoInc;
    // DATETIME contains DATE and TIME, and TIMESTAMP contains TIME, so the combined types must be
    // matched before the single ones.
    if (has("DATETIME") || has("TIMESTAMP"))
        return TFieldType::ftDateTime;
    if (has("DATE"))
        return TFieldType::ftDate;
    if (has("TIME"))
        return TFieldType::ftTime;
    if (has("INT") || has("BOOL") || has("LOGICAL"))
        return TFieldType::ftInteger;
    if (has("MEMO") || has("CLOB"))
        return TFieldType::ftMemo;
    if (has("CHAR") || has("TEXT") || has("STRING"))
        return TFieldType::ftString;
    if (has("GRAPHIC") || has("IMAGE") || has("PICTURE"))
        return TFieldType::ftGraphic;
    if (has("BLOB") || has("BINARY"))
        return TFieldType::ftBlob;
    if (has("REAL") || has("FLOA") || has("DOUB") || has("NUM") || has("DEC") || has("MONEY") || has("CURR"))
        return TFieldType::ftFloat;
    return TFieldType::ftUnknown;
}

// Run calls this only for a non-null value, so the default branch means text.
TFieldType TypeOfValue(int sqliteType)
{
    switch (sqliteType) {
    case SQLITE_INTEGER:
        return TFieldType::ftInteger;
    case SQLITE_FLOAT:
        return TFieldType::ftFloat;
    case SQLITE_BLOB:
        return TFieldType::ftBlob;
    default:
        return TFieldType::ftString;
    }
}

// True when nothing but blanks, semicolons and comments follow.
bool OnlyTrailer(const char* tail)
{
    // After "SELECT 1", a rest of "; -- done" is accepted, while "; SELECT 2" stops at the S and
    // is refused. Looking at tail[1] stays within the text, since it is read only when tail[0] is
    // not the closing zero.
    while (*tail) {
        if (*tail == ';' || std::isspace(static_cast<unsigned char>(*tail))) {
            ++tail;
        } else if (tail[0] == '-' && tail[1] == '-') {
            while (*tail && *tail != '\n')
                ++tail;
        } else if (tail[0] == '/' && tail[1] == '*') {
            const char* end = std::strstr(tail + 2, "*/");
            // SQLite lets an unclosed block comment run to the end of the text, so nothing can
            // follow it.
            if (!end)
                return true;
            tail = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

// One SQLite connection with its cache of prepared statements. The catalogue methods all go
// through Run, which takes a statement from Prepared, fills it with Bind, steps it and copies the
// rows out before resetting it. Results therefore hold no pointers into SQLite, and a method may
// run another statement while it still reads an earlier result. FRunning covers the whole of Run,
// including the waits in Busy. SQLite's busy handler holds a pointer to this object, so the object
// must stay where it was built.
class TSqliteEngine : public TSqlEngine {
public:
    TSqliteEngine(const QString& path, bool readOnly);
    ~TSqliteEngine() override;

    QString Description() const override { return QStringLiteral("SQLite database '%1'").arg(FPath); }
    std::optional<QString> FindTable(const QString& name) override;
    std::vector<TSqlColumn> TableColumns(const QString& table) override;
    std::vector<QString> TableIndexes(const QString& table) override;
    std::vector<TSqlIndexColumn> IndexColumns(const QString& index) override;
    QString RowKey(const QString& table) override;
    bool NullsSortLow() const override { return true; }
    TSqlResult Run(const QString& sql, const std::vector<TVariant>& params, int maxRows) override;

private:
    // The cache owns the statement until it is evicted or the connection closes. LastUse is the
    // value FUses had when the statement was last handed out, so the smallest one is the least
    // recently used.
    struct TCached {
        sqlite3_stmt* Statement = nullptr;
        uint64_t LastUse = 0;
    };

    [[noreturn]] void Fail(const QString& message) const;
    // SQLite keeps only the latest error of a connection, so this must come before any other call
    // on it. In Run the message is copied before TEnd resets the statement.
    [[noreturn]] void FailLast() const { Fail(QString::fromUtf8(sqlite3_errmsg(FDb))); }
    void Close();
    sqlite3_stmt* Prepared(const QString& sql);
    void Bind(sqlite3_stmt* statement, const std::vector<TVariant>& params);
    static int Busy(void* engine, int count);

    QString FPath;
    sqlite3* FDb = nullptr;
    bool FOpened = false;   // messages name the database once it is open
    bool FRunning = false;  // a statement is under way (and may be waiting for a lock)
    // Keyed by the exact SQL text: two texts that differ only in a blank take two entries.
    QHash<QString, TCached> FStatements;
    uint64_t FUses = 0;
    TClock::time_point FWaitStart;
};

TSqliteEngine::TSqliteEngine(const QString& path, bool readOnly) : FPath(path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw EDatabaseError(QStringLiteral("Database file '%1' not found").arg(path));
    if (!info.isFile())
        throw EDatabaseError(QStringLiteral("Database '%1' is not a file").arg(path));

    // No SQLITE_OPEN_CREATE, so a file that vanishes after the check above is not created empty.
    // SQLITE_OPEN_NOMUTEX leaves out SQLite's locking of the connection, so two threads must not
    // use one engine at the same time.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &FDb, flags, nullptr);
    try {
        // SQLite normally hands out a connection even when opening fails. The message is read from
        // it, and Close must still release it.
        if (rc != SQLITE_OK)
            FailLast();
        // Installed before the first statement, so that the test read below already waits for a
        // lock held by another program.
        sqlite3_busy_handler(FDb, &TSqliteEngine::Busy, this);
        // SQLITE_DETERMINISTIC promises the same result for the same argument, which lets SQLite
        // compute a call on constants once per statement and accept the functions in index
        // expressions.
        const int functionFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
        if (sqlite3_create_function_v2(FDb, "upper", 1, functionFlags, nullptr, UpperFunction, nullptr, nullptr,
                                       nullptr) != SQLITE_OK ||
            sqlite3_create_function_v2(FDb, "lower", 1, functionFlags, nullptr, LowerFunction, nullptr, nullptr,
                                       nullptr) != SQLITE_OK)
            FailLast();
        // SQLite reads the file's header only when the first statement runs.
        Run(QStringLiteral("SELECT count(*) FROM sqlite_schema"), {}, 1);
        FOpened = true;
    } catch (const EDatabaseError& e) {
        // The destructor does not run for an object whose constructor throws, so the connection is
        // closed here. The message was copied into the exception earlier and outlives it.
        Close();
        throw EDatabaseError(QStringLiteral("Cannot open SQLite database '%1': %2").arg(path, e.Message()));
    }
}

TSqliteEngine::~TSqliteEngine()
{
    Close();
}

void TSqliteEngine::Close()
{
    // The statements go first: sqlite3_close_v2 would otherwise keep the connection alive until
    // the last of them is finalized.
    for (const TCached& c : std::as_const(FStatements))
        sqlite3_finalize(c.Statement);
    FStatements.clear();
    sqlite3_close_v2(FDb);
    FDb = nullptr;
}

// During opening the message goes out bare, because the constructor's handler puts the path in
// front of it; adding Description here would name the database twice.
void TSqliteEngine::Fail(const QString& message) const
{
    if (!FOpened)
        throw EDatabaseError(message);
    throw EDatabaseError(QStringLiteral("%1 (%2)").arg(message, Description()));
}

// Waits in short sleeps, up to the busy timeout for one lock, letting the windows paint.
int TSqliteEngine::Busy(void* engine, int count)
{
    auto* self = static_cast<TSqliteEngine*>(engine);
    const TClock::time_point now = TClock::now();
    // SQLite passes the number of earlier calls for the same lock, so 0 marks the start of a new
    // wait.
    if (count == 0)
        self->FWaitStart = now;
    const auto left = BusyTimeout - (now - self->FWaitStart);
    // Returning 0 makes SQLite give up with SQLITE_BUSY, which Run raises as an error; returning 1
    // makes it try the lock again.
    if (left <= TClock::duration::zero())
        return 0;
    WhileWaiting();
    // The first ten sleeps are 1 ms, so a briefly held lock costs little; later ones are 10 ms.
    // The last sleep is cut to the time left: with 4 ms left it lasts 4 ms.
    const std::chrono::milliseconds step{count < 10 ? 1 : 10};
    std::this_thread::sleep_for(std::min<TClock::duration>(step, left));
    return 1;
}

// Returns a statement that is reset and has no bindings: a new one, or a cached one that TEnd
// cleaned up after its last run. The cache keeps ownership, so callers must not finalize it. A
// cached statement survives schema changes, because SQLite prepares it again by itself when it is
// stepped.
sqlite3_stmt* TSqliteEngine::Prepared(const QString& sql)
{
    if (auto it = FStatements.find(sql); it != FStatements.end()) {
        it->LastUse = ++FUses;
        return it->Statement;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    // The length includes the closing zero, which spares SQLite a copy of the text. tail points
    // into utf8 and is valid only as long as that array.
    if (sqlite3_prepare_v3(FDb, utf8.constData(), static_cast<int>(utf8.size()) + 1, SQLITE_PREPARE_PERSISTENT,
                           &statement, &tail) != SQLITE_OK)
        FailLast();
    // Text that is empty or holds only comments prepares without an error but yields no statement.
    if (!statement)
        Fail(QStringLiteral("No SQL statement given"));
    if (tail && !OnlyTrailer(tail)) {
        // It is not in the cache yet, so nothing else would free it.
        sqlite3_finalize(statement);
        Fail(QStringLiteral("Only one statement can run at a time"));
    }
    // Makes room before the insert, so the cache never holds more than StatementCacheSize
    // statements. The linear search is over 32 entries at most. No evicted statement can be in
    // use, since Run lets only one be under way and resets it at the end.
    if (FStatements.size() >= static_cast<qsizetype>(StatementCacheSize)) {
        auto oldest = FStatements.begin();
        for (auto it = FStatements.begin(); it != FStatements.end(); ++it)
            if (it->LastUse < oldest->LastUse)
                oldest = it;
        sqlite3_finalize(oldest->Statement);
        FStatements.erase(oldest);
    }
    FStatements.insert(sql, {statement, ++FUses});
    return statement;
}

// The count is checked up front because SQLite itself treats a parameter without a value as null
// and would run the statement. If a later value fails, TEnd clears the ones already bound.
void TSqliteEngine::Bind(sqlite3_stmt* statement, const std::vector<TVariant>& params)
{
    const int expected = sqlite3_bind_parameter_count(statement);
    if (expected != static_cast<int>(params.size()))
        Fail(QStringLiteral("Parameter count mismatch: the statement has %1 parameters, %2 values were given")
                 .arg(expected)
                 .arg(params.size()));
    // The values count from 0, SQLite's parameters from 1.
    for (int i = 0; i < expected; ++i) {
        const TVariant& v = params[static_cast<size_t>(i)];
        int rc = SQLITE_OK;
        switch (v.Kind()) {
        case TVariant::TKind::Null:
            rc = sqlite3_bind_null(statement, i + 1);
            break;
        case TVariant::TKind::Integer:
            rc = sqlite3_bind_int64(statement, i + 1, v.ToInteger());
            break;
        case TVariant::TKind::Float:
            rc = sqlite3_bind_double(statement, i + 1, v.ToFloat());
            break;
        case TVariant::TKind::String: {
            const QByteArray utf8 = v.ToString().toUtf8();
            // SQLite copies the value here, since utf8 is destroyed at the end of this case, well
            // before the statement is stepped.
            rc = sqlite3_bind_text64(statement, i + 1, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case TVariant::TKind::Bytes: {
            const TBytes bytes = v.ToBytes();
            rc = sqlite3_bind_blob64(statement, i + 1, bytes.data(), static_cast<sqlite3_uint64>(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            FailLast();
    }
}

TSqlResult TSqliteEngine::Run(const QString& sql, const std::vector<TVariant>& params, int maxRows)
{
    // Reached when code called from WhileWaiting uses this engine again. It must stand before TEnd
    // is set up, or leaving here would clear the flag of the statement still waiting.
    if (FRunning)
        Fail(QStringLiteral("A statement cannot start while another one on the same connection is under way"));
    FRunning = true;
    sqlite3_stmt* statement = nullptr;
    // Whatever happens, the statement ends: no lock and no read transaction stays behind.
    struct TEnd {
        TSqliteEngine* Engine;
        // A reference, so the destructor sees the statement that Prepared assigns later. If
        // Prepared throws, it is still null and only FRunning is cleared.
        sqlite3_stmt*& Statement;
        ~TEnd()
        {
            if (Statement) {
                // The reset ends the read transaction and releases the locks. It leaves the
                // bindings in place, so they are cleared separately, which also frees SQLite's
                // copies of large values.
                sqlite3_reset(Statement);
                sqlite3_clear_bindings(Statement);
            }
            Engine->FRunning = false;
        }
    } end{this, statement};

    statement = Prepared(sql);
    // A statement that returns rows still does when SQLite prepares it again for a changed
    // schema; only its columns may change then, so they are read once it has run.
    if (maxRows != 0 && sqlite3_column_count(statement) == 0)
        Fail(QStringLiteral("The statement returns no rows"));
    Bind(statement, params);

    TSqlResult result;
    // The first step runs before the columns are read, and its row, if any, is still current when
    // the loop below starts.
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        FailLast();
    const int n = sqlite3_column_count(statement);
    if (n == 0) {
        result.RowsAffected = sqlite3_changes64(FDb);
        return result;
    }

    std::vector<bool> typed(static_cast<size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        TSqlColumn c;
        c.Name = QString::fromUtf8(sqlite3_column_name(statement, i));
        // A declared type wins over the values found, even when TypeOfDeclaration does not know it
        // and gives ftUnknown.
        if (const char* decl = sqlite3_column_decltype(statement, i)) {
            c.DataType = TypeOfDeclaration(QString::fromUtf8(decl), c.Size);
            typed[static_cast<size_t>(i)] = true;
        }
        result.Columns.push_back(std::move(c));
    }
    // A statement with RETURNING makes all its changes in the first step, so it need not be
    // stepped through its remaining rows.
    if (maxRows == 0)
        return result;  // run; the rows it returns are dropped

    TSqlRows& rows = result.Rows;
    rows = TSqlRows(n);
    // Any negative maxRows means no limit; zero has already returned above, so the limit is at
    // least 1.
    const auto limit = maxRows < 0 ? SIZE_MAX : static_cast<size_t>(maxRows);
    while (rc == SQLITE_ROW) {
        rows.BeginRow();
        for (int i = 0; i < n; ++i) {
            // The type is asked for before the value is fetched, because a fetch that converts the
            // value leaves the type undefined.
            const int type = sqlite3_column_type(statement, i);
            switch (type) {
            case SQLITE_INTEGER:
                rows.AddInteger(sqlite3_column_int64(statement, i));
                break;
            case SQLITE_FLOAT:
                rows.AddFloat(sqlite3_column_double(statement, i));
                break;
            case SQLITE_TEXT:
                rows.AddText(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                             static_cast<size_t>(sqlite3_column_bytes(statement, i)));
                break;
            case SQLITE_BLOB:
                rows.AddBytes(static_cast<const uint8_t*>(sqlite3_column_blob(statement, i)),
                              static_cast<size_t>(sqlite3_column_bytes(statement, i)));
                break;
            default:
                rows.AddNull();
                break;
            }
            // Expressions carry no declared type: take the kind of their first value.
            if (!typed[static_cast<size_t>(i)] && type != SQLITE_NULL) {
                result.Columns[static_cast<size_t>(i)].DataType = TypeOfValue(type);
                typed[static_cast<size_t>(i)] = true;
            }
        }
        // Tested before the next step, so with maxRows 1 SQLite never looks for a second row.
        if (rows.Count() == limit)
            break;
        rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            FailLast();
    }
    rows.Compact();
    for (int i = 0; i < n; ++i)
        if (!typed[static_cast<size_t>(i)])
            result.Columns[static_cast<size_t>(i)].DataType = TFieldType::ftString;
    return result;
}

// The names are compared here and not in SQL, so that Qt's case folding also matches letters
// outside ASCII. Views are left out, and the first match in the catalogue's order wins.
std::optional<QString> TSqliteEngine::FindTable(const QString& name)
{
    const TSqlResult r = Run(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table'"), {}, AllRows);
    for (size_t i = 0; i < r.Rows.Count(); ++i) {
        const QString table = r.Rows.Value(i, 0).ToString();
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    return std::nullopt;
}

std::vector<TSqlColumn> TSqliteEngine::TableColumns(const QString& table)
{
    const TSqlResult r = Run(QStringLiteral("SELECT name, type, pk, \"notnull\" FROM pragma_table_info(?) ORDER BY cid"),
                             {TVariant(table)}, AllRows);
    std::vector<TSqlColumn> columns;
    int keyColumns = 0;
    size_t keyIndex = 0;
    for (size_t i = 0; i < r.Rows.Count(); ++i) {
        TSqlColumn c;
        c.Name = r.Rows.Value(i, 0).ToString();
        c.DataType = TypeOfDeclaration(r.Rows.Value(i, 1).ToString(), c.Size);
        c.NotNull = r.Rows.Value(i, 3).ToInteger() != 0;
        // pk is the column's place in the primary key, counted from 1, and 0 for columns outside
        // it. keyIndex is used only when exactly one column belongs to the key.
        if (r.Rows.Value(i, 2).ToInteger() > 0) {
            ++keyColumns;
            keyIndex = i;
        }
        columns.push_back(std::move(c));
    }
    // A lone INTEGER PRIMARY KEY is the row number, which the database assigns itself.
    if (keyColumns == 1) {
        const QString decl = r.Rows.Value(keyIndex, 1).ToString();
        // The type must be exactly INTEGER: a key declared INT is an ordinary column to SQLite.
        // RowKey returns an empty text for a WITHOUT ROWID table, whose INTEGER key is not
        // assigned by the database.
        if (decl.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0 && RowKey(table) != QString())
            columns[keyIndex].DataType = TFieldType::ftAutoInc;
    }
    return columns;
}

std::vector<QString> TSqliteEngine::TableIndexes(const QString& table)
{
    const TSqlResult r = Run(QStringLiteral("SELECT name FROM pragma_index_list(?)"), {TVariant(table)}, AllRows);
    std::vector<QString> names;
    for (size_t i = 0; i < r.Rows.Count(); ++i)
        names.push_back(r.Rows.Value(i, 0).ToString());
    return names;
}

std::vector<TSqlIndexColumn> TSqliteEngine::IndexColumns(const QString& index)
{
    // key = 1 leaves out the columns SQLite adds to an index only to find the row. desc is quoted
    // because it is an SQL keyword.
    const TSqlResult r = Run(QStringLiteral("SELECT name, \"desc\", coll, cid FROM pragma_index_xinfo(?) "
                                            "WHERE key = 1 ORDER BY seqno"),
                             {TVariant(index)}, AllRows);
    std::vector<TSqlIndexColumn> columns;
    for (size_t i = 0; i < r.Rows.Count(); ++i) {
        const std::vector<TVariant> row = r.Rows.Row(i);
        // An expression has no name and a negative cid. One such part empties the whole answer,
        // since the remaining columns alone would describe a different order.
        if (row[0].IsNull() || row[3].ToInteger() < 0)
            return {};
        TSqlIndexColumn c;
        c.Name = row[0].ToString();
        c.Descending = row[1].ToInteger() != 0;
        // An ascending index therefore starts with the nulls, and a descending one ends with them.
        c.NullsFirst = !c.Descending;  // nulls are the smallest values
        c.Collation = row[2].ToString();
        if (c.Collation.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) == 0)
            c.Collation.clear();
        columns.push_back(std::move(c));
    }
    return columns;
}

// Gives one of SQLite's built-in names for the row number, or an empty text when the table has
// none that can be reached. TableColumns relies on the empty text to recognize such tables.
QString TSqliteEngine::RowKey(const QString& table)
{
    // wr is nonzero for a table made WITHOUT ROWID, which has no row number at all.
    const TSqlResult wr = Run(QStringLiteral("SELECT wr FROM pragma_table_list(?)"), {TVariant(table)}, 1);
    if (!wr.Rows.IsEmpty() && wr.Rows.Value(0, 0).ToInteger() != 0)
        return {};
    const TSqlResult r = Run(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {TVariant(table)}, AllRows);
    // A column may take one of the row number's names; the others still reach it.
    for (const char* candidate : {"rowid", "_rowid_", "oid"}) {
        bool taken = false;
        // Column names ignore case in SQLite, so a column called ROWID hides rowid, and the answer
        // is then _rowid_.
        for (size_t i = 0; i < r.Rows.Count(); ++i)
            taken = taken || r.Rows.Value(i, 0).ToString().compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0;
        if (!taken)
            return QString::fromLatin1(candidate);
    }
    return {};
}

}  // namespace

std::unique_ptr<TSqlEngine> OpenSqliteEngine(const QString& path, bool readOnly)
{
    return std::make_unique<TSqliteEngine>(path, readOnly);
}
