#include "platform/db/AdsQuery.h"

#include "platform/base/SysUtils.h"
#include "platform/db/AdsConnection.h"

#include <QStringList>

#include <algorithm>

TAdsQuery::TAdsQuery(TComponent* AOwner) : TDataSet(AOwner), FSQL(std::make_unique<TStrings>())
{
    FSQL->OnChange = [this](TObject*) { SqlChanged(); };
}

TAdsQuery::~TAdsQuery()
{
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
    FEngine.reset();
}

void TAdsQuery::SqlChanged()
{
    if (Active())
        Close();
    FParsed = ParseParameters(FSQL->Text());
    FParams.Clear();
    for (const QString& name : FParsed.Names)
        if (!FParams.FindParam(name))
            FParams.Add(name);
}

QString TAdsQuery::Statement() const
{
    QString s = FParsed.Text;
    qsizetype n = s.size();
    while (n > 0 && (s.at(n - 1).isSpace() || s.at(n - 1) == u';'))
        --n;
    s.truncate(n);
    return s;
}

std::vector<TVariant> TAdsQuery::BoundValues() const
{
    std::vector<TVariant> values;
    for (const QString& name : FParsed.Names) {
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
    const QString statement = Statement();
    if (statement.trimmed().isEmpty())
        DatabaseError(QStringLiteral("No SQL statement given"));
    const std::vector<TVariant> values = BoundValues();
    const TSqlResult r = Engine().Run(statement, values, 0);
    FRowsAffected = static_cast<int>(r.RowsAffected);
}

std::vector<TDataRecord> TAdsQuery::InternalOpen(int count)
{
    const QString statement = Statement();
    if (statement.trimmed().isEmpty())
        DatabaseError(QStringLiteral("No SQL statement given"));
    FOpenValues = BoundValues();
    TSqlEngine& engine = Engine();
    // A line break ends a trailing line comment before the closing parenthesis.
    FWrapped = QStringLiteral("SELECT * FROM (%1\n) AS q").arg(statement);

    std::vector<TVariant> params = FOpenValues;
    params.emplace_back(count);
    params.emplace_back(0);
    TSqlResult r = engine.Run(FWrapped + QStringLiteral(" LIMIT ? OFFSET ?"), params, count);

    // Names that repeat (a join's columns) get a number.
    QStringList names;
    for (const TSqlColumn& c : r.Columns) {
        QString name = c.Name;
        for (int n = 1; names.contains(name, Qt::CaseInsensitive); ++n)
            name = QStringLiteral("%1_%2").arg(c.Name).arg(n);
        names << name;
        AddField(name, c.DataType, c.Size);
    }
    std::vector<TDataRecord> rows;
    rows.reserve(r.Rows.size());
    for (size_t i = 0; i < r.Rows.size(); ++i)
        rows.push_back({std::move(r.Rows[i]), static_cast<int64_t>(i)});
    return rows;
}

void TAdsQuery::InternalClose()
{
    FWrapped.clear();
    FOpenValues.clear();
}

std::vector<TDataRecord> TAdsQuery::ReadRowsAt(int64_t position, int count)
{
    if (position < 0 || count <= 0)
        return {};
    std::vector<TVariant> params = FOpenValues;
    params.emplace_back(count);
    params.emplace_back(static_cast<long long>(position));
    TSqlResult r = Engine().Run(FWrapped + QStringLiteral(" LIMIT ? OFFSET ?"), params, count);
    std::vector<TDataRecord> rows;
    rows.reserve(r.Rows.size());
    for (size_t i = 0; i < r.Rows.size(); ++i)
        rows.push_back({std::move(r.Rows[i]), position + static_cast<int64_t>(i)});
    return rows;
}

std::vector<TDataRecord> TAdsQuery::ReadRows(const TDataRecord* from, bool forward, int count)
{
    if (forward)
        return ReadRowsAt(from ? from->Position + 1 : 0, count);
    const int64_t end = from ? from->Position : CountRows();
    const int64_t start = std::max<int64_t>(0, end - count);
    std::vector<TDataRecord> rows = ReadRowsAt(start, static_cast<int>(end - start));
    std::reverse(rows.begin(), rows.end());
    return rows;
}

int64_t TAdsQuery::CountRows()
{
    const TSqlResult r = Engine().Run(QStringLiteral("SELECT count(*) FROM (%1\n) AS q").arg(Statement()), FOpenValues, 1);
    return r.Rows.empty() ? 0 : r.Rows[0][0].ToInteger();
}
