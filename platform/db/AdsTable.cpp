/*
 * Turns movement through a table into SQL statements that each stand alone. InternalOpen resolves
 * the table and index names and fills FSelect and FKey, and the reading methods build their
 * queries from these two until InternalClose clears them. OrderBy and KeyCondition both work from
 * FKey and must agree on direction and on the place of nulls, or paging would skip or repeat rows.
 * Rows leave here without a position; TDataSet numbers them.
 */
#include "platform/db/AdsTable.h"

#include "platform/base/SysUtils.h"

#include <QStringList>

TAdsTable::TAdsTable(TComponent* AOwner) : TDataSet(AOwner)
{
}

TAdsTable::~TAdsTable()
{
    // Closing has to happen here, because the base destructor can no longer reach this class's
    // InternalClose. It also has to come first, since SetAdsConnection refuses to change the
    // connection of an open table.
    Close();
    SetAdsConnection(nullptr);
}

void TAdsTable::SetTableName(const QString& value)
{
    if (value == FTableName)
        return;
    CheckInactive();
    FTableName = value;
}

void TAdsTable::SetAdsConnection(TAdsConnection* value)
{
    if (value == FConnection)
        return;
    CheckInactive();
    if (FConnection) {
        FConnection->DetachDataSet(this);
        RemoveFreeNotification(FConnection);
    }
    FConnection = value;
    if (FConnection) {
        FConnection->AttachDataSet(this);
        FreeNotification(FConnection);
    }
}

void TAdsTable::SetIndexName(const QString& value)
{
    if (value == FIndexName)
        return;
    FIndexName = value;
    // Reopening starts at the first row again; the old position is not carried over. A name that
    // matches no index is noticed by InternalOpen, so on a closed table it shows only at the next
    // Open.
    if (Active()) {
        Close();
        Open();
    }
}

void TAdsTable::Notification(TComponent* AComponent, TOperation Operation)
{
    TDataSet::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && FConnection && AComponent == static_cast<TComponent*>(FConnection)) {
        // The connection disconnected, and so closed this table, before it went.
        FConnection = nullptr;
    }
}

TSqlEngine& TAdsTable::Engine() const
{
    return *FEngine;
}

QString TAdsTable::Origin() const
{
    const QString table = FTable.isEmpty() ? FTableName : FTable;
    if (FEngine)
        return QStringLiteral("table '%1' of %2").arg(table, FEngine->Description());
    return QStringLiteral("table '%1'").arg(table);
}

std::vector<TDataRecord> TAdsTable::InternalOpen(int count)
{
    if (!FConnection)
        DatabaseError(QStringLiteral("No AdsConnection to open table '%1' through").arg(FTableName));
    if (FTableName.trimmed().isEmpty())
        DatabaseError(QStringLiteral("No TableName given"));
    // The engine belongs to the connection and is only borrowed while the table is open. If a
    // check below raises, TDataSet::DoOpen calls InternalClose, which clears whatever was filled
    // in so far.
    FEngine = &FConnection->Engine();
    TSqlEngine& engine = *FEngine;

    // "konto.adt" is the table "konto", unless the database has a table of the full name.
    const QString wanted = FTableName.trimmed();
    std::optional<QString> table = engine.FindTable(wanted);
    QString looked = QStringLiteral("'%1'").arg(wanted);
    const qsizetype dot = wanted.lastIndexOf(u'.');
    // Only the last extension is cut, so "a.b.adt" is tried as "a.b". A dot in first place is left
    // alone, as nothing would remain before it.
    if (!table && dot > 0) {
        table = engine.FindTable(wanted.left(dot));
        looked += QStringLiteral(" (table '%1')").arg(wanted.left(dot));
    }
    if (!table)
        DatabaseError(QStringLiteral("Table %1 not found in %2").arg(looked, engine.Description()));
    FTable = *table;

    const std::vector<TSqlColumn> columns = engine.TableColumns(FTable);
    QStringList select;
    // Fields are added in the order of the select list, so a field's Index() is also the place of
    // its value in a record. The row key is selected after them and so lies at columns.size(),
    // without a field of its own.
    for (const TSqlColumn& c : columns) {
        AddField(c.Name, c.DataType, c.Size);
        select << engine.QuoteName(c.Name);
    }
    const QString rowKey = engine.RowKey(FTable);
    if (rowKey.isEmpty())
        DatabaseError(QStringLiteral("Table '%1' of %2 has no row key (a table WITHOUT ROWID)")
                          .arg(FTable, engine.Description()));
    select << rowKey;
    FSelect = QStringLiteral("SELECT %1 FROM %2").arg(select.join(QStringLiteral(", ")), engine.QuoteName(FTable));

    FKey.clear();
    const QString indexName = FIndexName.trimmed();
    if (!indexName.isEmpty()) {
        QString index;
        for (const QString& name : engine.TableIndexes(FTable))
            if (name.compare(indexName, Qt::CaseInsensitive) == 0)
                index = name;
        if (index.isEmpty())
            DatabaseError(QStringLiteral("Index '%1' not found on table '%2' of %3")
                              .arg(indexName, FTable, engine.Description()));
        const std::vector<TSqlIndexColumn> indexColumns = engine.IndexColumns(index);
        if (indexColumns.empty())
            DatabaseError(QStringLiteral("Index '%1' on table '%2' of %3 orders by expressions, which a table "
                                         "cannot follow")
                              .arg(index, FTable, engine.Description()));
        for (const TSqlIndexColumn& c : indexColumns) {
            const TField* f = FindField(c.Name);
            if (!f)
                DatabaseError(QStringLiteral("Column '%1' of index '%2' not found in table '%3' of %4")
                                  .arg(c.Name, index, FTable, engine.Description()));
            FKey.push_back({engine.QuoteName(f->FieldName()) + engine.Collate(c.Collation),
                            static_cast<size_t>(f->Index()), c.Descending, c.NullsFirst,
                            columns[static_cast<size_t>(f->Index())].NotNull});
        }
    }
    // The row key comes last and makes the order total. Two rows with the same name in an index on
    // names are still told apart by it; without it, a page that ends between them could not be
    // continued at the right row.
    FKey.push_back({rowKey, columns.size(), false, true, true});
    FNullsSortLow = engine.NullsSortLow();
    return ReadRows(nullptr, true, count);
}

void TAdsTable::InternalClose()
{
    FEngine = nullptr;
    FTable.clear();
    FSelect.clear();
    FKey.clear();
}

// Reading backward flips both the direction and the side of the nulls of each part, which gives
// the exact reverse of the forward order. An ascending part with nulls first becomes DESC with
// nulls last. If the engine sorts nulls low, that is its default both ways and no NULLS clause is
// written; if it sorts them high, the clause appears in both directions.
QString TAdsTable::OrderBy(bool forward) const
{
    QStringList parts;
    for (const TKeyPart& k : FKey) {
        const bool descending = k.Descending == forward;
        const bool nullsFirst = k.NullsFirst == forward;
        QString part = k.Expression + (descending ? QStringLiteral(" DESC") : QString());
        // Only where the engine's default differs, so that the index still gives the order.
        if (!k.NotNull && nullsFirst != (descending != FNullsSortLow))
            part += nullsFirst ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
        parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

QString TAdsTable::KeyCondition(const TDataRecord& record, bool after, std::vector<TVariant>& params) const
{
    // Whether the rows wanted lie on the side of a part's nulls.
    const auto nullsAhead = [after](const TKeyPart& k) { return k.NullsFirst != after; };
    // The short form holds only if each part ascends, the record has no null in the key, and no
    // nulls can follow it, because a comparison with null is not true in SQL and would drop those
    // rows.
    bool simple = after;
    for (const TKeyPart& k : FKey)
        simple = simple && !k.Descending && !record.Values[k.Value].IsNull() && (k.NotNull || !nullsAhead(k));
    if (simple) {
        // Ascending, no nulls in the way: one row-value comparison, which the index answers
        // directly.
        QStringList left, right;
        for (const TKeyPart& k : FKey) {
            left << k.Expression;
            right << QStringLiteral("?");
            params.push_back(record.Values[k.Value]);
        }
        if (FKey.size() == 1)
            return left[0] + QStringLiteral(" > ?");
        return QStringLiteral("(%1) > (%2)").arg(left.join(QStringLiteral(", ")), right.join(QStringLiteral(", ")));
    }

    // In general: equal on the first i-1 parts and beyond on part i, for some i.
    QStringList alternatives;
    QStringList equal;
    std::vector<TVariant> equalParams;
    // Example: the rows before ("Meier", 3) in an ascending order of a nullable Name with nulls
    // first, then the row key. Part one gives (Name < ? OR Name IS NULL), part two gives Name = ?
    // AND key < ?, and the two are joined by OR. The parameters are "Meier", "Meier", 3.
    for (const TKeyPart& k : FKey) {
        const TVariant& v = record.Values[k.Value];
        const bool upward = after != k.Descending;  // the rows wanted lie above v
        QString beyond;
        std::vector<TVariant> beyondParams;
        if (v.IsNull()) {
            // From a null, the values that are not null lie beyond only if the nulls are behind.
            // If the nulls are ahead, nothing lies beyond this part, and just the later parts can
            // tell rows apart.
            if (!nullsAhead(k))
                beyond = k.Expression + QStringLiteral(" IS NOT NULL");
        } else {
            beyond = k.Expression + (upward ? QStringLiteral(" > ?") : QStringLiteral(" < ?"));
            if (nullsAhead(k) && !k.NotNull)
                beyond = QStringLiteral("(%1 OR %2 IS NULL)").arg(beyond, k.Expression);
            beyondParams.push_back(v);
        }
        if (!beyond.isEmpty()) {
            QStringList terms = equal;
            terms << beyond;
            alternatives << QStringLiteral("(%1)").arg(terms.join(QStringLiteral(" AND ")));
            // The values of the equal parts are repeated for each alternative, since the
            // placeholders are filled in the order in which they stand in the text.
            params.insert(params.end(), equalParams.begin(), equalParams.end());
            params.insert(params.end(), beyondParams.begin(), beyondParams.end());
        }
        // "= NULL" is not true for any row, so equality with a null has to be written as IS NULL.
        if (v.IsNull()) {
            equal << k.Expression + QStringLiteral(" IS NULL");
        } else {
            equal << k.Expression + QStringLiteral(" = ?");
            equalParams.push_back(v);
        }
    }
    return alternatives.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("(%1)").arg(alternatives.join(QStringLiteral(" OR ")));
}

std::vector<TDataRecord> TAdsTable::Fetch(const QString& sql, const std::vector<TVariant>& params, int count) const
{
    const TSqlResult r = Engine().Run(sql, params, count);
    std::vector<TDataRecord> rows;
    rows.reserve(r.Rows.Count());
    // A position of -1 means that the row's place is not known yet.
    for (size_t i = 0; i < r.Rows.Count(); ++i)
        rows.push_back({r.Rows.Row(i), -1});
    return rows;
}

// Without a start row this reads from the first row, or from the last one when going backward.
// Backward rows come nearest first, so the caller has to reverse them for display order. The start
// row itself is not part of the result.
std::vector<TDataRecord> TAdsTable::ReadRows(const TDataRecord* from, bool forward, int count)
{
    std::vector<TVariant> params;
    QString sql = FSelect;
    if (from)
        sql += QStringLiteral(" WHERE ") + KeyCondition(*from, forward, params);
    sql += QStringLiteral(" ORDER BY ") + OrderBy(forward) + QStringLiteral(" LIMIT ?");
    // The limit is the last placeholder in the text, so its value follows those that KeyCondition
    // added.
    params.emplace_back(count);
    return Fetch(sql, params, count);
}

// Used for jumps to a row number, where no neighbouring record is at hand to continue from. The
// position counts from 0.
std::vector<TDataRecord> TAdsTable::ReadRowsAt(int64_t position, int count)
{
    const QString sql = FSelect + QStringLiteral(" ORDER BY ") + OrderBy(true) + QStringLiteral(" LIMIT ? OFFSET ?");
    return Fetch(sql, {TVariant(count), TVariant(static_cast<long long>(position))}, count);
}

int64_t TAdsTable::CountRows()
{
    const TSqlResult r = Engine().Run(QStringLiteral("SELECT count(*) FROM ") + Engine().QuoteName(FTable), {}, 1);
    return r.Rows.IsEmpty() ? 0 : r.Rows.Value(0, 0).ToInteger();
}

// Counts the rows that lie before the record in the active order, which is its position from 0:
// with four rows before it the result is 4, and RecNo reports 5.
int64_t TAdsTable::PositionOf(const TDataRecord& record)
{
    std::vector<TVariant> params;
    const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                            .arg(Engine().QuoteName(FTable), KeyCondition(record, false, params));
    const TSqlResult r = Engine().Run(sql, params, 1);
    return r.Rows.IsEmpty() ? 0 : r.Rows.Value(0, 0).ToInteger();
}
