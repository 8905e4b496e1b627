#pragma once
// The seam between the data sets and a database engine. The data sets build their
// statements from what an engine tells them and run them through it; an engine runs one
// statement at a time, fetches at most the rows asked for and leaves nothing open. Only
// the engine units include Qt Sql or libpq.

#include "platform/db/Fields.h"
#include "platform/base/Secret.h"
#include "platform/base/SysUtils.h"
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
    bool NotNull = false;  // a table's column that can hold no null
};

// One column of an index, in its order.
struct TSqlIndexColumn {
    QString Name;
    bool Descending = false;
    bool NullsFirst = true;  // nulls come before the values in the index's order
    QString Collation;       // empty for the column's own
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
    // in their natural order. (On PostgreSQL: a primary key of one integer column, else
    // the row's place in the table, which an update of the row moves.)
    virtual QString RowKey(const QString& table) = 0;

    // A name in double quotes (standard SQL, which both engines speak).
    virtual QString QuoteName(const QString& name) const;
    // " COLLATE <name>", or nothing for none.
    virtual QString Collate(const QString& collation) const;
    // Whether ORDER BY puts nulls below every value unless told otherwise.
    virtual bool NullsSortLow() const = 0;

    // Runs one statement with positional '?' parameters and returns at most maxRows rows.
    // The statement is finished before the call returns. Raises EDatabaseError with the
    // engine's message.
    virtual TSqlResult Run(const QString& sql, const std::vector<TVariant>& params, int maxRows) = 0;
};

// The parts of a PostgreSQL connection URI that messages and the login dialog name.
struct TPgUriInfo {
    QString Host;  // empty: the local socket
    QString Port;  // empty: the default
    QString DatabaseName;
    QString UserName;  // empty: libpq's default
    bool HasPassword = false;
};
// Reads a postgresql:// (or postgres://) URI; raises EDatabaseError when libpq cannot.
TPgUriInfo ParsePostgresUri(const QString& uri);

// Raised when the server asks for a password that neither the call, the environment nor
// PostgreSQL's password file supplies.
KELVANE_EXCEPTION_CLASS(EPasswordNeeded, EDatabaseError)

// Connects to a PostgreSQL server. userName, when not empty, replaces the URI's user;
// password, when given, is sent if the server asks for one (else the environment and the
// password file supply it). The connection keeps no copy of the password once it is open.
// Statements wait for a lock held by someone else for a few seconds (lock and statement
// timeouts), then fail with the server's message. upper() and lower() case by Unicode
// whatever the server's locale, where the server has ICU. Raises EPasswordNeeded, or
// EDatabaseError with the server's message, or naming host and port when the server
// cannot be reached.
std::unique_ptr<TSqlEngine> OpenPostgresEngine(const QString& uri, const QString& userName, const TSecret* password,
                                               bool readOnly);

// Opens a SQLite database file; raises EDatabaseError when the file is missing or no
// database. The connection waits for a database locked by someone else (busy timeout).
std::unique_ptr<TSqlEngine> OpenSqliteEngine(const QString& path, bool readOnly);
