/*
 * Runs an SQL statement on an alias's shared engine and serves the rows from memory. A change of
 * the SQL text closes the query, parses the text and rebuilds the parameters; opening or executing
 * then takes the statement and its names from the front of FParsed, binds the values and runs it.
 * InternalOpen moves the result into FRows, and later reads are index ranges in it.
 */
#include "platform/db/AdsQuery.h"

#include "platform/base/SysUtils.h"
#include "platform/db/AdsConnection.h"

#include <QStringList>

#include <algorithm>

namespace {
constexpr size_t ParsedTexts = 8;
}

TAdsQuery::TAdsQuery(TComponent* AOwner) : TDataSet(AOwner), FSQL(std::make_unique<TStrings>())
{
    FSQL->OnChange = [this](TObject*) { SqlChanged(); };
    // Parses the empty text, so that FParsed has a front entry from the start; CheckedStatement
    // and BoundValues rely on it.
    SqlChanged();
}

TAdsQuery::~TAdsQuery()
{
    // Closed here, while InternalClose still resolves to this class. FSQL is destroyed after
    // FParsed and FParams, so its handler is taken off too.
    Close();
    FSQL->OnChange = nullptr;
}

void TAdsQuery::SetDatabaseName(const QString& value)
{
    if (value == FDatabaseName)
        return;
    if (Active())
        Close();
    FDatabaseName = value;
    // The next use fetches the engine of the new alias.
    FEngine.reset();
}

const TAdsQuery::TStatement& TAdsQuery::Parsed(const QString& source)
{
    const auto it = std::find_if(FParsed.begin(), FParsed.end(), [&](const TStatement& s) { return s.Source == source; });
    if (it != FParsed.end()) {
        // Moves the hit to the front and keeps the order of the rest: finding C in A, B, C gives
        // C, A, B. The last entry is thus the one unused longest, and it is dropped when the list
        // is full.
        std::rotate(FParsed.begin(), it, it + 1);
        return FParsed.front();
    }
    TParsedStatement p = ParseParameters(source);
    // "SELECT 1 ; " becomes "SELECT 1".
    qsizetype n = p.Text.size();
    while (n > 0 && (p.Text.at(n - 1).isSpace() || p.Text.at(n - 1) == u';'))
        --n;
    p.Text.truncate(n);
    if (FParsed.size() == ParsedTexts)
        FParsed.pop_back();
    FParsed.insert(FParsed.begin(), {source, std::move(p.Text), std::move(p.Names)});
    return FParsed.front();
}

void TAdsQuery::SqlChanged()
{
    if (Active())
        Close();
    const TStatement& s = Parsed(FSQL->Text());
    FParams.Clear();
    // A name used several times in the statement gets one parameter.
    for (const QString& name : s.Names)
        if (!FParams.FindParam(name))
            FParams.Add(name);
}

const QString& TAdsQuery::CheckedStatement() const
{
    const QString& text = FParsed.front().Text;
    if (text.trimmed().isEmpty())
        DatabaseError(QStringLiteral("No SQL statement given"));
    return text;
}

std::vector<TVariant> TAdsQuery::BoundValues() const
{
    std::vector<TVariant> values;
    // Goes by the names in the statement, not by the parameters: for the names A, B, A it gives
    // three values, the first and third alike.
    for (const QString& name : FParsed.front().Names) {
        const TParam* p = FParams.ParamByName(name);
        if (!p->Bound())
            DatabaseError(QStringLiteral("No value for parameter '%1'").arg(p->Name()));
        values.push_back(p->Value());
    }
    return values;
}

TSqlEngine& TAdsQuery::Engine()
{
    if (!FEngine) {
        if (FDatabaseName.trimmed().isEmpty())
            DatabaseError(QStringLiteral("No DatabaseName (alias) given"));
        try {
            // ELoginCancelled is caught here as well; only its message goes on.
            FEngine = AliasEngine(FDatabaseName, {true, Name(), nullptr});
        } catch (const EDatabaseError& e) {
            DatabaseError(e.Message());
        }
    }
    return *FEngine;
}

QString TAdsQuery::Origin() const
{
    if (FEngine)
        return QStringLiteral("the result of query '%1' on %2").arg(Name(), FEngine->Description());
    return QStringLiteral("the result of query '%1'").arg(Name());
}

void TAdsQuery::ExecSQL()
{
    const QString statement = CheckedStatement();  // a copy: the text may change meanwhile
    const TSqlResult r = Engine().Run(statement, BoundValues(), 0);
    FRowsAffected = static_cast<int>(r.RowsAffected);
}

std::vector<TDataRecord> TAdsQuery::InternalOpen(int count)
{
    const QString statement = CheckedStatement();  // a copy: the text may change meanwhile
    TSqlResult r = Engine().Run(statement, BoundValues(), TSqlEngine::AllRows);

    // Names that repeat (a join's columns) get a number.
    QStringList names;
    // The comparison ignores case, and numbered names are checked too: ID, id, ID become ID, id_1,
    // ID_2.
    for (const TSqlColumn& c : r.Columns) {
        QString name = c.Name;
        for (int n = 1; names.contains(name, Qt::CaseInsensitive); ++n)
            name = QStringLiteral("%1_%2").arg(c.Name).arg(n);
        names << name;
        AddField(name, c.DataType, c.Size);
    }
    FRows = std::move(r.Rows);
    return ReadRowsAt(0, count);
}

void TAdsQuery::InternalClose()
{
    // Frees the rows but keeps FEngine, so reopening uses the same connection.
    FRows = TSqlRows();
}

std::vector<TDataRecord> TAdsQuery::ReadRowsAt(int64_t position, int count)
{
    const auto total = static_cast<int64_t>(FRows.Count());
    if (position < 0 || count <= 0 || position >= total)
        return {};
    // With 10 rows, position 8 and count 5 end at 10 and give rows 8 and 9. Each record carries
    // its index, from which ReadRows goes on.
    const int64_t end = std::min(total, position + count);
    std::vector<TDataRecord> rows;
    rows.reserve(static_cast<size_t>(end - position));
    for (int64_t i = position; i < end; ++i)
        rows.push_back({FRows.Row(static_cast<size_t>(i)), i});
    return rows;
}

std::vector<TDataRecord> TAdsQuery::ReadRows(const TDataRecord* from, bool forward, int count)
{
    if (forward)
        return ReadRowsAt(from ? from->Position + 1 : 0, count);
    // Backwards, the rows before "from" come nearest first: from position 3 with count 5, start is
    // 0 and rows 2, 1, 0 are returned. Without "from" it begins at the last row.
    const int64_t end = from ? from->Position : CountRows();
    const int64_t start = std::max<int64_t>(0, end - count);
    std::vector<TDataRecord> rows = ReadRowsAt(start, static_cast<int>(end - start));
    std::reverse(rows.begin(), rows.end());
    return rows;
}

int64_t TAdsQuery::CountRows()
{
    return static_cast<int64_t>(FRows.Count());
}
