#pragma once
// The seam between the data sets and a database engine. The data sets build their
// statements from what an engine tells them and run them through it; an engine runs one
// statement at a time, fetches at most the rows asked for and leaves nothing open. Only
// the engine units include Qt Sql.

#include "platform/db/Fields.h"
#include "platform/db/Variant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct TSqlColumn {
    QString Name;
    TFieldType DataType = TFieldType::ftUnknown;
    int Size = 0;
};

// One column of an index, in its order.
struct TSqlIndexColumn {
    QString Name;
    bool Descending = false;
    QString Collation;  // empty for the engine's default
};

struct TSqlResult {
    std::vector<TSqlColumn> Columns;
    std::vector<std::vector<TVariant>> Rows;
    int64_t RowsAffected = 0;
};

class TSqlEngine {
public:
    virtual ~TSqlEngine() = default;

    // Where the engine reads, for messages: "SQLite database '/srv/hotel.db'".
    virtual QString Description() const = 0;

    // A table's name as the database spells it, found without regard to case.
    virtual std::optional<QString> FindTable(const QString& name) = 0;
    virtual std::vector<TSqlColumn> TableColumns(const QString& table) = 0;
    // The names of a table's indexes.
    virtual std::vector<QString> TableIndexes(const QString& table) = 0;
    // The ordering columns of a table's index; empty when the index orders by expressions.
    virtual std::vector<TSqlIndexColumn> IndexColumns(const QString& index) = 0;
    // An expression that names a table's row uniquely, is never null and orders the rows
    // in their natural order.
    virtual QString RowKey(const QString& table) = 0;

    virtual QString QuoteName(const QString& name) const = 0;
    virtual QString Collate(const QString& collation) const = 0;

    // Runs one statement with positional '?' parameters and returns at most maxRows rows.
    // The statement is finished before the call returns. Raises EDatabaseError with the
    // engine's message.
    virtual TSqlResult Run(const QString& sql, const std::vector<TVariant>& params, int maxRows) = 0;
};

// Opens a SQLite database file; raises EDatabaseError when the file is missing or no
// database. The connection waits for a database locked by someone else (busy timeout).
std::unique_ptr<TSqlEngine> OpenSqliteEngine(const QString& path, bool readOnly);
