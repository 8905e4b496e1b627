#pragma once
// The seam between the data sets and a database engine. The data sets build their
// statements from what an engine tells them and run them through it. Only the engine
// units include a database client library (SQLite's, libpq).
//
// What every engine guarantees:
// - It runs one statement at a time and leaves nothing open: when Run returns, the
//   connection holds no lock, no open read transaction and no active cursor, so the
//   suite's other programs can go on writing (a prepared statement kept for reuse is
//   reset). Statements run in autocommit: each one commits when it ends.
// - Run returns at most maxRows rows, in the order the database returns them; with
//   AllRows it returns every row of the result.
// - Parameters are positional '?', bound from the values in order; a value count that
//   differs from the statement's parameter count is an error. Nothing is spliced into SQL.
// - Errors raise EDatabaseError carrying the database's own message.
// - A database locked by another connection is waited for (up to 5 seconds); while it
//   waits, the engine calls WhileWaiting (platform/base/Waiting.h) every few milliseconds.
//   Code run from there must not run statements on the same engine: Run raises
//   EDatabaseError when it is entered again.
// - What an engine caches (prepared statements, parsed SQL) is its own affair: the same
//   SQL text may be run again and again, with any values, and must behave as if
//   prepared afresh, whatever other connections changed in the meantime.

#include "platform/base/Secret.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/SqlRows.h"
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
    // The result's columns. A column with no declared type (an expression) takes the kind
    // of its first non-null value, ftString when it has none.
    std::vector<TSqlColumn> Columns;
    TSqlRows Rows;
    int64_t RowsAffected = 0;  // rows changed by a statement that returns no rows
};

class TSqlEngine {
public:
    static constexpr int AllRows = -1;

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

    // Runs one statement with positional '?' parameters. With maxRows 0 any statement runs
    // and its rows, if any, are dropped (RowsAffected tells what it changed). With a row
    // limit (or AllRows) the statement must return rows: one that returns no columns is
    // refused before it runs. Text of more than one statement is refused.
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
// A lock held by someone else is waited for up to 5 seconds (any statement ends after 10),
// then the statement fails with the server's message. upper() and lower() case by Unicode
// whatever the server's locale, where the server has ICU. Raises EPasswordNeeded, or
// EDatabaseError with the server's message, or naming host and port when the server
// cannot be reached.
std::unique_ptr<TSqlEngine> OpenPostgresEngine(const QString& uri, const QString& userName, const TSecret* password,
                                               bool readOnly);

// Opens a SQLite database file; raises EDatabaseError when the file is missing or no
// database.
std::unique_ptr<TSqlEngine> OpenSqliteEngine(const QString& path, bool readOnly);
