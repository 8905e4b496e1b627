// The SQLite engine: Qt Sql's QSQLITE driver, with the Unicode upper() and lower() of Qt
// registered on every connection (SQLite's own only know ASCII).
#include "platform/db/SqlEngine.h"

#include "platform/base/QtBytes.h"
#include "platform/base/SysUtils.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>

namespace {
constexpr int BusyTimeoutMs = 5000;

void CaseFunction(sqlite3_context* ctx, sqlite3_value** argv, bool upper)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    const QString s = QString::fromUtf8(text, bytes);
    const QByteArray out = (upper ? s.toUpper() : s.toLower()).toUtf8();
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
    static const QRegularExpression sizePattern(QStringLiteral("\\(\\s*(\\d+)"));
    const QString d = declaration.toUpper();
    const QRegularExpressionMatch m = sizePattern.match(d);
    size = m.hasMatch() ? m.captured(1).toInt() : 0;
    auto has = [&d](const char* part) { return d.contains(QLatin1String(part)); };
    if (d.isEmpty())
        return TFieldType::ftUnknown;
    if (has("AUTOINC"))
        return TFieldType::ftAutoInc;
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

TFieldType TypeOfValue(const TVariant& v)
{
    switch (v.Kind()) {
    case TVariant::TKind::Integer:
        return TFieldType::ftInteger;
    case TVariant::TKind::Float:
        return TFieldType::ftFloat;
    case TVariant::TKind::Bytes:
        return TFieldType::ftBlob;
    default:
        return TFieldType::ftString;
    }
}

TVariant FromQt(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::Short:
        return TVariant(v.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::UInt:
    case QMetaType::ULong:
        return TVariant(static_cast<long long>(v.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return TVariant(v.toDouble());
    case QMetaType::QByteArray:
        return TVariant(ToBytes(v.toByteArray()));
    default:
        return TVariant(v.toString());
    }
}

QVariant ToQt(const TVariant& v)
{
    switch (v.Kind()) {
    case TVariant::TKind::Null:
        return QVariant();
    case TVariant::TKind::Integer:
        return QVariant(static_cast<qlonglong>(v.ToInteger()));
    case TVariant::TKind::Float:
        return QVariant(v.ToFloat());
    case TVariant::TKind::String:
        return QVariant(v.ToString());
    case TVariant::TKind::Bytes:
        return QVariant(ToQByteArray(v.ToBytes()));
    }
    return QVariant();
}

QString ErrorText(const QSqlError& e)
{
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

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
    [[noreturn]] void Fail(const QSqlError& error) const;
    void RegisterFunctions();

    QString FPath;
    QString FConnection;
    bool FOpened = false;  // messages name the database once it is open
};

TSqliteEngine::TSqliteEngine(const QString& path, bool readOnly) : FPath(path)
{
    static std::atomic<int> counter{0};
    const QFileInfo info(path);
    if (!info.exists())
        throw EDatabaseError(QStringLiteral("Database file '%1' not found").arg(path));
    if (!info.isFile())
        throw EDatabaseError(QStringLiteral("Database '%1' is not a file").arg(path));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        throw EDatabaseError(QStringLiteral("The SQLite driver (QSQLITE) is not available"));

    FConnection = QStringLiteral("kelvane.sqlite.%1").arg(++counter);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
    db.setDatabaseName(path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs);
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open()) {
        const QString why = ErrorText(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(FConnection);
        throw EDatabaseError(QStringLiteral("Cannot open SQLite database '%1': %2").arg(path, why));
    }
    try {
        RegisterFunctions();
        // SQLite reads the file's header only when the first statement runs.
        Run(QStringLiteral("SELECT count(*) FROM sqlite_schema"), {}, 1);
        FOpened = true;
    } catch (const EDatabaseError& e) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(FConnection);
        throw EDatabaseError(QStringLiteral("Cannot open SQLite database '%1': %2").arg(path, e.Message()));
    }
}

TSqliteEngine::~TSqliteEngine()
{
    {
        QSqlDatabase db = QSqlDatabase::database(FConnection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(FConnection);
}

void TSqliteEngine::RegisterFunctions()
{
    QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw EDatabaseError(QStringLiteral("The SQLite driver gives no database handle"));
    sqlite3* h = *static_cast<sqlite3* const*>(handle.constData());
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_function_v2(h, "upper", 1, flags, nullptr, UpperFunction, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(h, "lower", 1, flags, nullptr, LowerFunction, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(h)));
}

void TSqliteEngine::Fail(const QSqlError& error) const
{
    if (!FOpened)
        throw EDatabaseError(ErrorText(error));
    throw EDatabaseError(QStringLiteral("%1 (%2)").arg(ErrorText(error), Description()));
}

TSqlResult TSqliteEngine::Run(const QString& sql, const std::vector<TVariant>& params, int maxRows)
{
    TSqlResult result;
    QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        Fail(q.lastError());
    for (const TVariant& p : params)
        q.addBindValue(ToQt(p));
    if (!q.exec())
        Fail(q.lastError());
    if (!q.isSelect()) {
        result.RowsAffected = q.numRowsAffected();
        q.finish();
        return result;
    }

    const QSqlRecord record = q.record();
    const int n = record.count();
    sqlite3_stmt* stmt = nullptr;
    const QVariant handle = q.result()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0)
        stmt = *static_cast<sqlite3_stmt* const*>(handle.constData());
    std::vector<bool> typed(static_cast<size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        TSqlColumn c;
        c.Name = record.fieldName(i);
        const char* decl = stmt ? sqlite3_column_decltype(stmt, i) : nullptr;
        if (decl) {
            c.DataType = TypeOfDeclaration(QString::fromUtf8(decl), c.Size);
            typed[static_cast<size_t>(i)] = true;
        }
        result.Columns.push_back(std::move(c));
    }

    while (static_cast<int>(result.Rows.size()) < maxRows) {
        if (!q.next()) {
            if (q.lastError().type() != QSqlError::NoError)
                Fail(q.lastError());
            break;
        }
        std::vector<TVariant> row;
        row.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            row.push_back(FromQt(q.value(i)));
        result.Rows.push_back(std::move(row));
    }
    q.finish();

    // Expressions carry no declared type: take the kind of their first value.
    for (int i = 0; i < n; ++i) {
        if (typed[static_cast<size_t>(i)])
            continue;
        TSqlColumn& c = result.Columns[static_cast<size_t>(i)];
        c.DataType = TFieldType::ftString;
        for (const auto& row : result.Rows) {
            if (!row[static_cast<size_t>(i)].IsNull()) {
                c.DataType = TypeOfValue(row[static_cast<size_t>(i)]);
                break;
            }
        }
    }
    return result;
}

std::optional<QString> TSqliteEngine::FindTable(const QString& name)
{
    const TSqlResult r = Run(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table'"), {}, 1 << 20);
    for (const auto& row : r.Rows)
        if (row[0].ToString().compare(name, Qt::CaseInsensitive) == 0)
            return row[0].ToString();
    return std::nullopt;
}

std::vector<TSqlColumn> TSqliteEngine::TableColumns(const QString& table)
{
    const TSqlResult r = Run(QStringLiteral("SELECT name, type, pk, \"notnull\" FROM pragma_table_info(?) ORDER BY cid"),
                             {TVariant(table)}, 1 << 16);
    std::vector<TSqlColumn> columns;
    int keyColumns = 0;
    int keyIndex = -1;
    for (const auto& row : r.Rows) {
        TSqlColumn c;
        c.Name = row[0].ToString();
        c.DataType = TypeOfDeclaration(row[1].ToString(), c.Size);
        c.NotNull = row[3].ToInteger() != 0;
        if (row[2].ToInteger() > 0) {
            ++keyColumns;
            keyIndex = static_cast<int>(columns.size());
        }
        columns.push_back(std::move(c));
    }
    // A lone INTEGER PRIMARY KEY is the row number, which the database assigns itself.
    if (keyColumns == 1) {
        const auto& decl = r.Rows[static_cast<size_t>(keyIndex)][1];
        if (decl.ToString().trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0 &&
            RowKey(table) != QString())
            columns[static_cast<size_t>(keyIndex)].DataType = TFieldType::ftAutoInc;
    }
    return columns;
}

std::vector<QString> TSqliteEngine::TableIndexes(const QString& table)
{
    const TSqlResult r = Run(QStringLiteral("SELECT name FROM pragma_index_list(?)"), {TVariant(table)}, 1 << 16);
    std::vector<QString> names;
    for (const auto& row : r.Rows)
        names.push_back(row[0].ToString());
    return names;
}

std::vector<TSqlIndexColumn> TSqliteEngine::IndexColumns(const QString& index)
{
    const TSqlResult r = Run(QStringLiteral("SELECT name, \"desc\", coll, cid FROM pragma_index_xinfo(?) "
                                            "WHERE key = 1 ORDER BY seqno"),
                             {TVariant(index)}, 1 << 16);
    std::vector<TSqlIndexColumn> columns;
    for (const auto& row : r.Rows) {
        if (row[0].IsNull() || row[3].ToInteger() < 0)
            return {};
        TSqlIndexColumn c;
        c.Name = row[0].ToString();
        c.Descending = row[1].ToInteger() != 0;
        c.NullsFirst = !c.Descending;  // nulls are the smallest values
        c.Collation = row[2].ToString();
        if (c.Collation.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) == 0)
            c.Collation.clear();
        columns.push_back(std::move(c));
    }
    return columns;
}

QString TSqliteEngine::RowKey(const QString& table)
{
    const TSqlResult wr = Run(QStringLiteral("SELECT wr FROM pragma_table_list(?)"), {TVariant(table)}, 1);
    if (!wr.Rows.empty() && wr.Rows[0][0].ToInteger() != 0)
        return {};
    const TSqlResult r = Run(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {TVariant(table)}, 1 << 16);
    // A column may take one of the row number's names; the others still reach it.
    for (const char* candidate : {"rowid", "_rowid_", "oid"}) {
        bool taken = false;
        for (const auto& row : r.Rows)
            taken = taken || row[0].ToString().compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0;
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
