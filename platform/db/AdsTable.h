#pragma once
// TAdsTable: a table of the connection's database, in the order of one of its indexes
// (IndexName) or in natural order. Rows are read a page at a time by their position in
// that order (the index's columns, then the row key), so opening costs the same for ten
// rows or ten million and no statement stays open between calls.

#include "platform/db/AdsConnection.h"
#include "platform/db/DataSet.h"

#include <QString>

#include <vector>

class TAdsTable : public TDataSet {
public:
    explicit TAdsTable(TComponent* AOwner);
    ~TAdsTable() override;

    // A name like "Steuer.ADT" is the table "Steuer"; names compare without regard to case.
    const QString& TableName() const { return FTableName; }
    void SetTableName(const QString& value);  // only while closed
    TAdsConnection* AdsConnection() const { return FConnection; }
    void SetAdsConnection(TAdsConnection* value);  // only while closed
    const QString& IndexName() const { return FIndexName; }
    void SetIndexName(const QString& value);  // an open table reopens in the new order

protected:
    std::vector<TDataRecord> InternalOpen(int count) override;
    void InternalClose() override;
    std::vector<TDataRecord> ReadRows(const TDataRecord* from, bool forward, int count) override;
    std::vector<TDataRecord> ReadRowsAt(int64_t position, int count) override;
    int64_t CountRows() override;
    int64_t PositionOf(const TDataRecord& record) override;
    QString Origin() const override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // One part of the active order: a column (or the row key) with its collation.
    struct TKeyPart {
        QString Expression;
        size_t Value;  // index into a record's values
        bool Descending;
        bool NullsFirst;  // in the active order
        bool NotNull;
    };

    QString OrderBy(bool forward) const;
    // The rows after (or before) a row in the active order.
    QString KeyCondition(const TDataRecord& record, bool after, std::vector<TVariant>& params) const;
    std::vector<TDataRecord> Fetch(const QString& sql, const std::vector<TVariant>& params, int count) const;
    TSqlEngine& Engine() const;

    QString FTableName;
    QString FIndexName;
    TAdsConnection* FConnection = nullptr;

    // While open:
    TSqlEngine* FEngine = nullptr;
    QString FTable;   // as the database spells it
    QString FSelect;  // SELECT <columns>, <row key> FROM <table>
    std::vector<TKeyPart> FKey;
    bool FNullsSortLow = true;
};
