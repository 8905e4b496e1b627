// The PostgreSQL engine: libpq, one connection per engine. Statements are prepared once per
// text and parameter kinds; '?' becomes $n, and upper() and lower() take an ICU collation
// so that they case by Unicode whatever the server's locale.
#include "platform/db/SqlEngine.h"

#include "platform/base/Waiting.h"

#include <libpq-fe.h>

#include <poll.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

namespace {
// Stays below the statement timeout, so that a statement blocked by another session ends with the
// lock error after 5 s, not with the general timeout after 10 s.
constexpr int LockTimeoutMs = 5000;
constexpr int StatementTimeoutMs = 10000;
constexpr int ConnectTimeoutSeconds = 10;
// Counts entries of FPrepared. When a new statement finds 200 there, Prepared drops them all and
// starts over.
constexpr size_t MaxPrepared = 200;
constexpr int WaitStepMs = 10;  // how often a wait lets the windows paint
const QString UnicodeCollation = QStringLiteral("und-x-icu");

// Type OIDs of the built-in types (pg_type.h).
enum : Oid {
    BoolOid = 16, ByteaOid = 17, CharOid = 18, NameOid = 19, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23,
    TextOid = 25, OidOid = 26, Float4Oid = 700, Float8Oid = 701, BpcharOid = 1042, VarcharOid = 1043,
    DateOid = 1082, TimeOid = 1083, TimestampOid = 1114, TimestamptzOid = 1184, TimetzOid = 1266, NumericOid = 1700
};

// Reads libpq's text as UTF-8, which OpenPostgresEngine fixes as the client encoding. A null
// pointer gives an empty string, so callers test for emptiness only.
QString Utf8(const char* s)
{
    return QString::fromUtf8(s ? s : "");
}

// libpq's messages end in a line break and may run over several lines.
QString OneLine(const char* message)
{
    return Utf8(message).simplified();
}

// The scale of a numeric column (-1 when it has none).
int NumericScale(int typmod)
{
    // A numeric type modifier is precision * 65536 + scale + 4. For numeric(10,2) that is 655366;
    // less 4, the low 16 bits give 2. A plain numeric has -1 and so no scale.
    return typmod < 4 ? -1 : ((typmod - 4) & 0xffff);
}

// Maps a server type to a field type and sets size, which stays 0 except for char(n) and
// varchar(n). Booleans count as integers, and types not listed, such as text, become strings.
// AddValue stores values by the same division, so a type changed here must be changed there too.
TFieldType TypeOf(Oid type, int typmod, int& size)
{
    size = 0;
    switch (type) {
    case BoolOid:
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
    case OidOid:
        return TFieldType::ftInteger;
    case Float4Oid:
    case Float8Oid:
        return TFieldType::ftFloat;
    case NumericOid:
        return NumericScale(typmod) == 0 ? TFieldType::ftInteger : TFieldType::ftFloat;
    case BpcharOid:
    case VarcharOid:
        // The modifier of char(n) and varchar(n) is n + 4: varchar(20) has 24 and gives 20.
        // Without a declared length it is -1 and the size stays 0.
        size = typmod >= 4 ? typmod - 4 : 0;
        return TFieldType::ftString;
    case DateOid:
        return TFieldType::ftDate;
    case TimeOid:
    case TimetzOid:
        return TFieldType::ftTime;
    case TimestampOid:
    case TimestamptzOid:
        return TFieldType::ftDateTime;
    case ByteaOid:
        return TFieldType::ftBlob;
    default:
        return TFieldType::ftString;
    }
}

// Converts one field from the server's text format, which Execute asks for. Each path adds exactly
// one value, null included; a path that added none would shift the later columns of the row. Dates
// and times go in as the server's text.
void AddValue(TSqlRows& rows, const PGresult* r, int row, int column, Oid type, int typmod)
{
    if (PQgetisnull(r, row, column)) {
        rows.AddNull();
        return;
    }
    const char* text = PQgetvalue(r, row, column);
    switch (type) {
    case BoolOid:
        // The server writes booleans as "t" and "f".
        rows.AddInteger(text[0] == 't' ? 1 : 0);
        return;
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
    case OidOid:
        rows.AddInteger(std::strtoll(text, nullptr, 10));
        return;
    case NumericOid:
        // The same test as in TypeOf, so that a numeric(10,0) column announced as an integer also
        // holds integers, while other numerics become floats.
        if (NumericScale(typmod) == 0) {
            rows.AddInteger(std::strtoll(text, nullptr, 10));
            return;
        }
        rows.AddFloat(std::strtod(text, nullptr));
        return;
    case Float4Oid:
    case Float8Oid:
        rows.AddFloat(std::strtod(text, nullptr));  // also "NaN" and "Infinity"
        return;
    case ByteaOid: {
        size_t length = 0;
        // Turns the server's escaped text into raw bytes: "\x4142" gives the two bytes 41 and 42.
        // The buffer belongs to libpq's allocator and must go back through PQfreemem; it is null
        // when memory runs out, and the length is then given as 0.
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
        rows.AddBytes(bytes, bytes ? length : 0);
        PQfreemem(bytes);
        return;
    }
    default:
        rows.AddText(text, static_cast<size_t>(PQgetlength(r, row, column)));
        return;
    }
}

// Statement text for the server: '?' outside quotes and comments becomes $1, $2, ...;
// with a collation given, the argument of upper() and lower() is put into it. What follows
// a semicolon is dropped when it is only blanks, semicolons and comments.
struct TServerStatement {
    QString Text;
    int Parameters = 0;
    bool Several = false;  // more than one statement
};

// Walks the text once from left to right; each branch copies one whole token to out and moves i
// past it, so nothing inside quotes or comments is taken for a placeholder, parenthesis or
// semicolon. With the collation given, "SELECT upper(a) FROM t WHERE b = ?;" becomes "SELECT
// upper((a) COLLATE "und-x-icu") FROM t WHERE b = $1". An empty collation leaves upper() and
// lower() as they are.
TServerStatement ServerStatement(const QString& sql, const QString& caseCollation)
{
    QString out;
    out.reserve(sql.size() + 16);
    int parameter = 0;
    int depth = 0;
    std::vector<int> casing;  // depths whose closing parenthesis ends a cased argument
    const qsizetype n = sql.size();
    auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    qsizetype end = -1;  // where the first semicolon went into out
    bool more = false;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        // Past the first semicolon, the start of any token other than a blank, semicolon or
        // comment means a second statement. "SELECT 1; -- done" is still one statement, "SELECT 1;
        // SELECT 2" is several. Comments are skipped whole below, so their words don't count.
        if (end >= 0 && !c.isSpace() && c != u';' && !(c == u'-' && next == u'-') && !(c == u'/' && next == u'*'))
            more = true;
        if (c == u'\'' || c == u'"') {
            // Quoted text or name; doubled quotes stay inside, as do backslashes of E'...'.
            const bool backslashes = c == u'\'' && i > 0 && (sql.at(i - 1) == u'E' || sql.at(i - 1) == u'e') &&
                                     (i < 2 || !isWordChar(sql.at(i - 2)));
            qsizetype j = i + 1;
            while (j < n) {
                // In E'it\'s ?' the backslash takes the next character with it, so the quote after
                // it doesn't end the text. In a plain '...' a backslash is an ordinary character.
                if (backslashes && sql.at(j) == u'\\') {
                    j += 2;
                    continue;
                }
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // For a quote that is never closed, j has reached the end or passed it by one; mid()
            // then copies what is left and the loop ends. The server reports the error.
            out += sql.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == u'-' && next == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            // Stops before the line break, which the next turn copies. Without it the following
            // line would become part of the comment.
            const qsizetype stop = end < 0 ? n : end;
            out += sql.mid(i, stop - i);
            i = stop;
        } else if (c == u'/' && next == u'*') {
            // Block comments nest.
            int level = 0;
            qsizetype j = i;
            do {
                if (sql.mid(j, 2) == QLatin1String("/*")) {
                    ++level;
                    j += 2;
                } else if (sql.mid(j, 2) == QLatin1String("*/")) {
                    --level;
                    j += 2;
                } else {
                    ++j;
                }
            } while (level > 0 && j < n);
            out += sql.mid(i, j - i);
            i = j;
        } else if (c == u'$' && !(i > 0 && isWordChar(sql.at(i - 1))) && !next.isDigit()) {
            // A dollar-quoted string: $tag$ ... $tag$.
            qsizetype j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_'))
                ++j;
            if (j < n && sql.at(j) == u'$') {
                // The tag includes both dollar signs, "$$" when it has no name, and only the same
                // tag ends the string. A '?' or a quote in a function body is thus copied
                // unchanged. An unfinished string runs to the end of the text.
                const QString tag = sql.mid(i, j + 1 - i);
                const qsizetype end = sql.indexOf(tag, j + 1);
                const qsizetype stop = end < 0 ? n : end + tag.size();
                out += sql.mid(i, stop - i);
                i = stop;
            } else {
                out += c;
                ++i;
            }
        } else if (c == u'?') {
            // Every '?' gets a number of its own, from left to right, so $n matches element n - 1
            // of the values handed to Run.
            out += u'$' + QString::number(++parameter);
            ++i;
        } else if (c.isLetter() || c == u'_') {
            qsizetype j = i;
            // Takes the word whole, so that "upper" is not found inside names such as "my_upper"
            // or "upper_limit", and a '$' within a name doesn't start a dollar-quoted string.
            while (j < n && isWordChar(sql.at(j)))
                ++j;
            const QString word = sql.mid(i, j - i);
            out += word;
            qsizetype k = j;
            while (k < n && sql.at(k).isSpace())
                ++k;
            // A function named with its schema is left alone. FindTable relies on this: it writes
            // pg_catalog.lower() to keep the database's own casing rules.
            const bool qualified = i > 0 && sql.at(i - 1) == u'.';
            if (!caseCollation.isEmpty() && !qualified && k < n && sql.at(k) == u'(' &&
                (word.compare(QLatin1String("upper"), Qt::CaseInsensitive) == 0 ||
                 word.compare(QLatin1String("lower"), Qt::CaseInsensitive) == 0)) {
                // The second parenthesis puts the whole argument under COLLATE, which binds
                // tighter than operators: upper(a || b) becomes upper((a || b) COLLATE ...), not a
                // collation on b alone. Only one level is counted, as the extra closing
                // parenthesis is written together with the call's own.
                out += sql.mid(j, k - j) + QStringLiteral("((");
                ++depth;
                casing.push_back(depth);
                i = k + 1;
            } else {
                i = j;
            }
        } else {
            if (c == u';' && end < 0) {
                // A position in out, not in sql: the two differ as soon as a placeholder or a
                // collation has been written.
                end = out.size();
            } else if (c == u'(') {
                ++depth;
            } else if (c == u')') {
                // Compared before depth goes down, so that only the parenthesis closing the call
                // matches. In upper(trim(a)) the one after "a" is at depth 2 and passes; the next,
                // at depth 1, gets the collation.
                if (!casing.empty() && casing.back() == depth) {
                    casing.pop_back();
                    out += QStringLiteral(") COLLATE \"%1\"").arg(caseCollation);
                }
                --depth;
            }
            out += c;
            ++i;
        }
    }
    // Cuts from the first semicolon on. If a second statement followed it, the text is cut as
    // well, but Run refuses it by Several before using it.
    if (end >= 0)
        out.truncate(end);
    return {out, parameter, more};
}

struct TResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using TResult = std::unique_ptr<PGresult, TResultDeleter>;

// Owns the connection and closes it when destroyed. The catalog queries go through Run like any
// other statement, so they obey its rule of one statement at a time and share the prepared
// statements. Start must be called once after construction; until then no timeouts are set and
// upper() and lower() get no collation.
class TPostgresEngine : public TSqlEngine {
public:
    explicit TPostgresEngine(PGconn* connection);
    ~TPostgresEngine() override { PQfinish(FConnection); }

    QString Description() const override;
    std::optional<QString> FindTable(const QString& name) override;
    std::vector<TSqlColumn> TableColumns(const QString& table) override;
    std::vector<QString> TableIndexes(const QString& table) override;
    std::vector<TSqlIndexColumn> IndexColumns(const QString& index) override;
    QString RowKey(const QString& table) override;
    // PostgreSQL treats nulls as larger than any other value: last when ascending, first when
    // descending.
    bool NullsSortLow() const override { return false; }
    TSqlResult Run(const QString& sql, const std::vector<TVariant>& params, int maxRows) override;

    void Start(bool readOnly);

private:
    // ReturnsRows comes from the server's description of the statement, so it is known before the
    // first execution.
    struct TPrepared {
        std::string Name;
        bool ReturnsRows;
    };

    [[noreturn]] void Fail(const PGresult* r) const;
    [[noreturn]] void Fail(const QString& message) const;
    // Sends what `send` sends and waits for its one result, letting the windows paint.
    TResult Exchange(const std::function<int()>& send);
    const TPrepared& Prepared(const std::string& key, const std::string& statement, const std::vector<Oid>& types);
    // Runs a statement prepared once for its text and kinds of parameters (fresh: prepared
    // again); with rowsWanted, only one that returns rows.
    TResult Execute(const std::string& statement, const std::vector<TVariant>& params, bool rowsWanted,
                    bool fresh = false);

    PGconn* FConnection;
    QString FCaseCollation;  // empty where the server has no ICU
    std::map<std::string, TPrepared> FPrepared;  // by statement text and parameter kinds
    // Goes on counting after statements are dropped, so that a new name never meets one still held
    // by the server.
    int FNextName = 0;
    bool FRunning = false;  // a statement is under way (and may be waiting for a lock)
};

TPostgresEngine::TPostgresEngine(PGconn* connection) : FConnection(connection)
{
}

// Makes the settings for the session, as the false in set_config() means not just for the current
// transaction. Its values must be text, hence the strings. FCaseCollation is still empty while
// this statement runs; it is set only if the server knows the collation, as naming an unknown one
// would make every upper() and lower() fail.
void TPostgresEngine::Start(bool readOnly)
{
    TSqlResult r = Run(QStringLiteral("SELECT set_config('statement_timeout', ?, false), "
                                      "set_config('lock_timeout', ?, false), "
                                      "set_config('default_transaction_read_only', ?, false), "
                                      "EXISTS (SELECT 1 FROM pg_catalog.pg_collation WHERE collname = ?)"),
                       {TVariant(QString::number(StatementTimeoutMs)), TVariant(QString::number(LockTimeoutMs)),
                        TVariant(readOnly ? "on" : "off"),
                        TVariant(UnicodeCollation)},
                       1);
    if (!r.Rows.IsEmpty() && r.Rows.Value(0, 3).ToInteger() != 0)
        FCaseCollation = UnicodeCollation;
}

QString TPostgresEngine::Description() const
{
    // For a Unix socket libpq gives the directory as host, which begins with a slash and is then
    // shown as "socket /tmp".
    const QString host = Utf8(PQhost(FConnection));
    return QStringLiteral("PostgreSQL database '%1' on %2:%3")
        .arg(Utf8(PQdb(FConnection)), host.startsWith(u'/') ? QStringLiteral("socket ") + host : host,
             Utf8(PQport(FConnection)));
}

void TPostgresEngine::Fail(const QString& message) const
{
    // Both texts go into one arg() call, which fills the places in a single pass. Chained calls
    // would take a "%2" inside the server's message for a place to fill.
    throw EDatabaseError(QStringLiteral("%1 (%2)").arg(message, Description()));
}

// Prefers the server's main message, without its severity and details. Failures within libpq, such
// as a lost connection, have no such field or no result at all; the connection's own message
// serves then. Passing nullptr goes straight to that message.
void TPostgresEngine::Fail(const PGresult* r) const
{
    QString message = r ? OneLine(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)) : QString();
    if (message.isEmpty())
        message = OneLine(PQerrorMessage(FConnection));
    if (message.isEmpty())
        message = QStringLiteral("the server gave no answer");
    Fail(message);
}

// Sends without waiting for the answer, then polls the socket in steps of WaitStepMs, so that
// WhileWaiting gets its turn while the server works. The result may be an error or null; callers
// check its status, and libpq reports null as a fatal error.
TResult TPostgresEngine::Exchange(const std::function<int()>& send)
{
    if (!send())
        Fail(nullptr);
    const int socket = PQsocket(FConnection);
    while (PQisBusy(FConnection)) {
        pollfd p{socket, POLLIN, 0};
        if (poll(&p, 1, WaitStepMs) == 0) {
            WhileWaiting();
            continue;
        }
        // Only PQconsumeInput reads from the socket, so without it PQisBusy would stay true. It
        // doesn't block, so it also does no harm when poll returned early because of a signal.
        if (!PQconsumeInput(FConnection))
            Fail(nullptr);
    }
    // libpq takes no new command until PQgetResult has returned null, so the first result is kept
    // and the loop below must run to its end.
    TResult result(PQgetResult(FConnection));
    // One statement gives one result; drain whatever follows it.
    while (PGresult* more = PQgetResult(FConnection))
        PQclear(more);
    return result;
}

// Looks up the key or prepares the statement and asks the server whether it returns rows. The
// entry is stored only after both steps succeed, so a failed statement is tried again next time.
// The reference holds only until the entry is erased or the map cleared.
const TPostgresEngine::TPrepared& TPostgresEngine::Prepared(const std::string& key, const std::string& statement,
                                                            const std::vector<Oid>& types)
{
    if (auto it = FPrepared.find(key); it != FPrepared.end())
        return it->second;
    if (FPrepared.size() >= MaxPrepared) {
        // Server and map are emptied together; an entry left here would name a statement the
        // server no longer has.
        TResult gone = Exchange([this] { return PQsendQuery(FConnection, "DEALLOCATE ALL"); });
        FPrepared.clear();
    }
    const std::string name = "kelvane_" + std::to_string(++FNextName);
    TResult prepared = Exchange([&] {
        return PQsendPrepare(FConnection, name.c_str(), statement.c_str(), static_cast<int>(types.size()), types.data());
    });
    if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
        Fail(prepared.get());
    TResult described = Exchange([&] { return PQsendDescribePrepared(FConnection, name.c_str()); });
    if (PQresultStatus(described.get()) != PGRES_COMMAND_OK)
        Fail(described.get());
    // A SELECT or an INSERT with RETURNING has result fields; a plain INSERT has none.
    return FPrepared.emplace(key, TPrepared{name, PQnfields(described.get()) > 0}).first->second;
}

// Turns the values into libpq's parallel arrays and runs the prepared statement. The texts vector
// has its full size from the start, so the pointers kept in values stay valid until the statement
// is sent. Errors other than a stale statement are returned in the result for Run to report.
TResult TPostgresEngine::Execute(const std::string& statement, const std::vector<TVariant>& params, bool rowsWanted,
                                 bool fresh)
{
    const int count = static_cast<int>(params.size());
    std::vector<Oid> types(params.size(), 0);
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    std::vector<int> lengths(params.size(), 0);
    std::vector<int> formats(params.size(), 0);
    std::string key = statement;
    // The separator is followed by one letter per parameter, as the server fixes the types when
    // preparing. The same text with 3.5 and with "abc" ends in "f" and "u" and is prepared twice;
    // nulls, integers and texts share "u".
    key += '\x1f';
    for (size_t i = 0; i < params.size(); ++i) {
        const TVariant& p = params[i];
        switch (p.Kind()) {
        case TVariant::TKind::Null:
            break;
        case TVariant::TKind::Float: {
            // Typed, so that 3.5 compares with an integer column as a number.
            char buf[32];
            // 17 significant digits bring every double back unchanged, and the longest such text,
            // about 24 characters, fits the buffer.
            std::snprintf(buf, sizeof buf, "%.17g", p.ToFloat());
            texts[i] = buf;
            types[i] = Float8Oid;
            break;
        }
        case TVariant::TKind::Bytes: {
            const TBytes bytes = p.ToBytes();
            // Bytes go in binary format, where libpq goes by the length, so zero bytes inside
            // don't cut the value short.
            texts[i].assign(bytes.begin(), bytes.end());
            types[i] = ByteaOid;
            formats[i] = 1;
            break;
        }
        default:
            // Integers and text go untyped: the server reads them as what the column is.
            texts[i] = p.ToString().toStdString();
            break;
        }
        // A null keeps its null pointer, which libpq sends as SQL NULL. An empty text has a
        // pointer to "" and arrives as an empty text.
        if (!p.IsNull()) {
            values[i] = texts[i].c_str();
            lengths[i] = static_cast<int>(texts[i].size());
        }
        key += types[i] == Float8Oid ? 'f' : types[i] == ByteaOid ? 'b' : 'u';
    }

    // A copy, not a reference: the entry may be erased below while its name is still needed for
    // DEALLOCATE.
    const TPrepared prepared = Prepared(key, statement, types);
    // Checked before execution, so an UPDATE given where rows are expected fails without changing
    // anything.
    if (rowsWanted && !prepared.ReturnsRows)
        Fail(QStringLiteral("The statement returns no rows"));
    TResult r = Exchange([&] {
        return PQsendQueryPrepared(FConnection, prepared.Name.c_str(), count, values.data(), lengths.data(),
                                   formats.data(), 0);
    });
    const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    // The code 0A000 also stands for other unsupported features, so the repeat happens once only:
    // with fresh set, a second such error is returned to Run.
    if (!fresh && state && std::string(state) == "0A000") {
        // A table changed its columns since the statement was prepared: prepare it afresh.
        FPrepared.erase(key);
        TResult gone = Exchange([&] { return PQsendQuery(FConnection, ("DEALLOCATE " + prepared.Name).c_str()); });
        return Execute(statement, params, rowsWanted, true);
    }
    return r;
}

// Checks and translates the statement, executes it and copies the result. A maxRows of 0 accepts
// any statement and drops its rows; any other value demands one that returns rows, negative for
// all of them, positive for at most that many.
TSqlResult TPostgresEngine::Run(const QString& sql, const std::vector<TVariant>& params, int maxRows)
{
    // WhileWaiting runs in the middle of a statement, and a call coming back here from there would
    // disturb the exchange under way. The test precedes the guard below, so a refused call doesn't
    // reset the flag of the running one.
    if (FRunning)
        Fail(QStringLiteral("A statement cannot start while another one on the same connection is under way"));
    FRunning = true;
    // Resets the flag on every way out, exceptions included; otherwise one failed statement would
    // block the engine for good.
    struct TEnd {
        bool& Running;
        ~TEnd() { Running = false; }
    } end{FRunning};

    const TServerStatement server = ServerStatement(sql, FCaseCollation);
    if (server.Several)
        Fail(QStringLiteral("Only one statement can run at a time"));
    // Also catches a text such as ";", which is empty once cut at the semicolon.
    if (server.Text.trimmed().isEmpty())
        Fail(QStringLiteral("No SQL statement given"));
    if (server.Parameters != static_cast<int>(params.size()))
        Fail(QStringLiteral("Parameter count mismatch: the statement has %1 parameters, %2 values were given")
                 .arg(server.Parameters)
                 .arg(params.size()));
    const std::string statement = server.Text.toStdString();
    const TResult r = Execute(statement, params, maxRows != 0);
    TSqlResult result;
    const ExecStatusType status = PQresultStatus(r.get());
    if (status == PGRES_COMMAND_OK) {
        const char* tuples = PQcmdTuples(r.get());
        // An UPDATE of three rows gives "3"; statements without a row count, such as CREATE TABLE,
        // give an empty text and count as 0.
        result.RowsAffected = tuples && *tuples ? std::strtoll(tuples, nullptr, 10) : 0;
        return result;
    }
    if (status != PGRES_TUPLES_OK)
        Fail(r.get());

    // Columns are described even when no row came back. Types and modifiers are kept so that
    // AddValue decides on the same data as TypeOf.
    const int columns = PQnfields(r.get());
    std::vector<Oid> types(static_cast<size_t>(columns));
    std::vector<int> modifiers(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        TSqlColumn column;
        column.Name = Utf8(PQfname(r.get(), c));
        types[static_cast<size_t>(c)] = PQftype(r.get(), c);
        modifiers[static_cast<size_t>(c)] = PQfmod(r.get(), c);
        column.DataType = TypeOf(types[static_cast<size_t>(c)], modifiers[static_cast<size_t>(c)], column.Size);
        result.Columns.push_back(std::move(column));
    }
    if (maxRows == 0)
        return result;  // run; the rows it returns are dropped

    result.Rows = TSqlRows(columns);
    const int available = PQntuples(r.get());
    // The whole result has already arrived by now; maxRows limits only what is copied. With 100
    // rows, 20 copies 20 and -1 copies 100. To spare the server and the transfer, the statement
    // needs a LIMIT, as in FindTable.
    const int rows = maxRows < 0 ? available : std::min(available, maxRows);
    for (int row = 0; row < rows; ++row) {
        result.Rows.BeginRow();
        for (int c = 0; c < columns; ++c)
            AddValue(result.Rows, r.get(), row, c, types[static_cast<size_t>(c)], modifiers[static_cast<size_t>(c)]);
    }
    result.Rows.Compact();
    return result;
}

// Looks among the ordinary and partitioned tables on the search path; views are not found.
// Descending order puts true first: for "Orders", a table "Orders" comes before "orders", and that
// before "ORDERS".
std::optional<QString> TPostgresEngine::FindTable(const QString& name)
{
    // The exact spelling first, then any other case.
    const TSqlResult r = Run(QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c "
                                            "WHERE c.relkind IN ('r', 'p') AND pg_catalog.pg_table_is_visible(c.oid) "
                                            "AND pg_catalog.lower(c.relname::text) = pg_catalog.lower(?) "
                                            "ORDER BY c.relname::text = ? DESC, pg_catalog.lower(c.relname::text) = ? DESC, "
                                            "c.relname LIMIT 1"),
                             {TVariant(name), TVariant(name), TVariant(name.toLower())}, 1);
    if (r.Rows.IsEmpty())
        return std::nullopt;
    return r.Rows.Value(0, 0).ToString();
}

// The cast to regclass reads its text like a name in SQL, folding unquoted names to lower case, so
// the table goes through QuoteName and must have its exact spelling, as FindTable returns it. An
// unknown table raises an error. System columns have numbers below 1, and dropped columns stay in
// the catalog, so both are filtered out.
std::vector<TSqlColumn> TPostgresEngine::TableColumns(const QString& table)
{
    const TSqlResult r = Run(QStringLiteral(
                                 "SELECT a.attname, a.atttypid, a.atttypmod, a.attnotnull, "
                                 "a.attidentity <> '' OR COALESCE(pg_catalog.pg_get_expr(d.adbin, d.adrelid) "
                                 "LIKE 'nextval(%', false) "
                                 "FROM pg_catalog.pg_attribute a LEFT JOIN pg_catalog.pg_attrdef d "
                                 "ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                                 "WHERE a.attrelid = ?::regclass AND a.attnum > 0 AND NOT a.attisdropped "
                                 "ORDER BY a.attnum"),
                             {TVariant(QuoteName(table))}, AllRows);
    std::vector<TSqlColumn> columns;
    for (size_t i = 0; i < r.Rows.Count(); ++i) {
        const std::vector<TVariant> row = r.Rows.Row(i);
        TSqlColumn c;
        c.Name = row[0].ToString();
        c.DataType = TypeOf(static_cast<Oid>(row[1].ToInteger()), static_cast<int>(row[2].ToInteger()), c.Size);
        c.NotNull = row[3].ToInteger() != 0;
        // Holds for identity columns and for defaults drawing on a sequence, as serial columns
        // have. A text column with such a default remains a string.
        if (row[4].ToInteger() != 0 && c.DataType == TFieldType::ftInteger)
            c.DataType = TFieldType::ftAutoInc;
        columns.push_back(std::move(c));
    }
    return columns;
}

// Lists every index of the table, including the primary key's and those on expressions, for which
// IndexColumns gives an empty list.
std::vector<QString> TPostgresEngine::TableIndexes(const QString& table)
{
    const TSqlResult r = Run(QStringLiteral("SELECT i.relname FROM pg_catalog.pg_index x "
                                            "JOIN pg_catalog.pg_class i ON i.oid = x.indexrelid "
                                            "WHERE x.indrelid = ?::regclass ORDER BY i.relname"),
                             {TVariant(QuoteName(table))}, AllRows);
    std::vector<QString> names;
    for (size_t i = 0; i < r.Rows.Count(); ++i)
        names.push_back(r.Rows.Value(i, 0).ToString());
    return names;
}

// Bit 1 of indoption means descending and bit 2 nulls first: a plain DESC has 3, DESC NULLS LAST
// has 1. Positions k.n count from 1, hence the - 1. Columns added by INCLUDE lie beyond
// indnkeyatts and are left out. The collation is null where the index uses the column's own.
std::vector<TSqlIndexColumn> TPostgresEngine::IndexColumns(const QString& index)
{
    // indkey, indoption and indcollation count from 0.
    const TSqlResult r = Run(QStringLiteral(
                                 "SELECT a.attname, (x.indoption[k.n::int - 1] & 1) <> 0, (x.indoption[k.n::int - 1] & 2) <> 0, "
                                 "CASE WHEN x.indcollation[k.n::int - 1] <> a.attcollation THEN co.collname END "
                                 "FROM pg_catalog.pg_index x "
                                 "CROSS JOIN LATERAL unnest(x.indkey::int2[]) WITH ORDINALITY AS k(attnum, n) "
                                 "LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = k.attnum "
                                 "LEFT JOIN pg_catalog.pg_collation co ON co.oid = x.indcollation[k.n::int - 1] "
                                 "WHERE x.indexrelid = ?::regclass AND k.n <= x.indnkeyatts ORDER BY k.n"),
                             {TVariant(QuoteName(index))}, AllRows);
    std::vector<TSqlIndexColumn> columns;
    for (size_t i = 0; i < r.Rows.Count(); ++i) {
        const std::vector<TVariant> row = r.Rows.Row(i);
        // An expression has column number 0, finds no attribute and so gives a null name. The
        // whole list is given up, as the remaining columns alone would misstate the index's order.
        if (row[0].IsNull())
            return {};  // an expression
        TSqlIndexColumn c;
        c.Name = row[0].ToString();
        c.Descending = row[1].ToInteger() != 0;
        // Without NULLS FIRST an index keeps nulls at its high end.
        c.NullsFirst = row[2].ToInteger() != 0;
        c.Collation = row[3].ToString();
        columns.push_back(std::move(c));
    }
    return columns;
}

// Gives the SQL text of a column that identifies a row: the primary key if it is a single
// smallint, integer or bigint, otherwise ctid. A ctid is the row's physical place and changes when
// the row is updated, so it must not be kept beyond that.
QString TPostgresEngine::RowKey(const QString& table)
{
    const TSqlResult r = Run(QStringLiteral("SELECT a.attname FROM pg_catalog.pg_index x "
                                            "JOIN pg_catalog.pg_attribute a ON a.attrelid = x.indrelid "
                                            "AND a.attnum = x.indkey[0] "
                                            "WHERE x.indrelid = ?::regclass AND x.indisprimary AND x.indnkeyatts = 1 "
                                            "AND a.atttypid IN (20, 21, 23)"),
                             {TVariant(QuoteName(table))}, 1);
    return r.Rows.IsEmpty() ? QStringLiteral("ctid") : QuoteName(r.Rows.Value(0, 0).ToString());
}

struct TConninfoDeleter {
    void operator()(PQconninfoOption* o) const { PQconninfoFree(o); }
};

bool IsPostgresUri(const QString& uri)
{
    return uri.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           uri.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

// Whether the URI may hold a password: "user:password@" before the host, or a query
// parameter that may be one (its name may be percent-encoded). libpq's parse errors quote
// the part they stumble on, which may be the password.
bool MayHoldPassword(const QString& uri)
{
    // Relies on "://" being there, which IsPostgresUri has checked by the time this is called.
    const qsizetype start = uri.indexOf(QLatin1String("://")) + 3;
    const qsizetype at = uri.indexOf(u'@', start);
    if (at >= 0 && QStringView(uri).mid(start, at - start).contains(u':'))
        return true;
    const qsizetype query = uri.indexOf(u'?', start);
    // Any percent sign in the query counts, since "%70assword" is also "password". This withholds
    // some harmless messages too, such as those for a URI with an encoded blank.
    return query >= 0 && (uri.indexOf(QLatin1String("password"), query, Qt::CaseInsensitive) >= 0 ||
                          uri.indexOf(u'%', query) >= 0);
}
}  // namespace

// Lets libpq take the URI apart without connecting. The password itself is not handed out, only
// whether there is one; libpq's parsed copy is wiped before the options are freed.
TPgUriInfo ParsePostgresUri(const QString& uri)
{
    if (!IsPostgresUri(uri))
        throw EDatabaseError(QStringLiteral("'%1' is no postgresql:// URI").arg(uri));
    const std::string text = uri.toStdString();
    char* error = nullptr;
    std::unique_ptr<PQconninfoOption, TConninfoDeleter> options(PQconninfoParse(text.c_str(), &error));
    if (!options) {
        const QString why = !error                ? QStringLiteral("out of memory")
                            : MayHoldPassword(uri) ? QStringLiteral("libpq's reason is not repeated, as it may quote a password")
                                                   : OneLine(error);
        PQfreemem(error);
        throw EDatabaseError(QStringLiteral("Invalid PostgreSQL URI: %1").arg(why));
    }
    TPgUriInfo info;
    for (PQconninfoOption* o = options.get(); o->keyword; ++o) {
        // libpq lists every option it knows; those the URI doesn't set have a null value.
        if (!o->val)
            continue;
        const std::string keyword = o->keyword;
        if (keyword == "password") {
            info.HasPassword = true;
            WipeBytes(o->val);
        } else if (keyword == "host" || keyword == "hostaddr") {
            // The host name wins over hostaddr in whichever order they come: host always
            // overwrites, hostaddr only fills an empty place.
            if (info.Host.isEmpty() || keyword == "host")
                info.Host = Utf8(o->val);
        } else if (keyword == "port") {
            info.Port = Utf8(o->val);
        } else if (keyword == "dbname") {
            info.DatabaseName = Utf8(o->val);
        } else if (keyword == "user") {
            info.UserName = Utf8(o->val);
        }
    }
    return info;
}

// Parses the URI first, so that a bad one fails before any connection is tried and info can supply
// host and port for error messages. A user name or password given here takes precedence over the
// URI's, as it comes later in the list; empty ones leave the URI's in force.
std::unique_ptr<TSqlEngine> OpenPostgresEngine(const QString& uri, const QString& userName, const TSecret* password,
                                               bool readOnly)
{
    const TPgUriInfo info = ParsePostgresUri(uri);
    const std::string dbname = uri.toStdString();
    const std::string timeout = std::to_string(ConnectTimeoutSeconds);
    const std::string user = userName.toStdString();
    // Settings before the URI are defaults that it may change; those after it are fixed.
    std::vector<const char*> keywords{"connect_timeout", "fallback_application_name", "dbname", "client_encoding"};
    // The arrays hold bare pointers, so the strings above must live until the connection call
    // returns. The encoding comes after the URI because Utf8 and the statement texts depend on it.
    std::vector<const char*> values{timeout.c_str(), "kelvane", dbname.c_str(), "UTF8"};
    if (!user.empty()) {
        keywords.push_back("user");
        values.push_back(user.c_str());
    }
    if (password && !password->Empty()) {
        keywords.push_back("password");
        values.push_back(password->CStr());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);

    // The final 1 lets libpq expand the URI given as dbname; otherwise it would be taken for a
    // plain database name. A failed connection still returns an object, which must be closed; null
    // means only that memory ran out.
    PGconn* conn = PQconnectdbParams(keywords.data(), values.data(), 1);
    if (!conn)
        throw EDatabaseError(QStringLiteral("Cannot connect to the PostgreSQL server: out of memory"));
    if (PQstatus(conn) != CONNECTION_OK) {
        // True only when the server asked for a password and none was given here. A wrong one
        // passed in is reported as an ordinary connection error.
        const bool needsPassword = PQconnectionNeedsPassword(conn) && !(password && !password->Empty());
        WipeBytes(PQpass(conn));
        const QString message = OneLine(PQerrorMessage(conn));
        // Host, port and message belong to the connection and must be copied before PQfinish frees
        // them.
        QString host = Utf8(PQhost(conn));
        QString port = Utf8(PQport(conn));
        PQfinish(conn);
        if (needsPassword)
            throw EPasswordNeeded(message);
        if (host.isEmpty())
            host = info.Host.isEmpty() ? QStringLiteral("localhost") : info.Host;
        if (port.isEmpty())
            port = info.Port.isEmpty() ? QStringLiteral("5432") : info.Port;
        throw EDatabaseError(QStringLiteral("Cannot connect to the PostgreSQL server at %1:%2: %3").arg(host, port, message));
    }
    // libpq keeps the password for reconnecting, which this engine never does.
    WipeBytes(PQpass(conn));
    // From here the engine owns the connection, so if Start throws, the destructor closes it.
    auto engine = std::make_unique<TPostgresEngine>(conn);
    engine->Start(readOnly);
    return engine;
}
