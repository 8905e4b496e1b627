#pragma once
// TAdsQuery: an SQL statement on the database of an alias (DatabaseName). Open runs a
// SELECT and reads its rows a page at a time (the statement runs again for each page);
// ExecSQL runs any statement and keeps nothing open. Parameters (":Name") are always bound.

#include "platform/base/Classes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Params.h"
#include "platform/db/SqlEngine.h"

#include <QString>

#include <memory>
#include <vector>

class TAdsQuery : public TDataSet {
public:
    explicit TAdsQuery(TComponent* AOwner);
    ~TAdsQuery() override;

    // The alias; queries that name the same alias share one connection.
    const QString& DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const QString& value);  // closes the query
    // The statement text. Changing it closes the query and parses its parameters afresh.
    TStrings* SQL() const { return FSQL.get(); }

    TParams& Params() { return FParams; }
    int ParamCount() const { return FParams.Count(); }
    TParam* ParamByName(const QString& name) const { return FParams.ParamByName(name); }

    // Runs the statement; a result it returns is dropped at once.
    void ExecSQL();
    // Rows changed by the last ExecSQL.
    int RowsAffected() const { return FRowsAffected; }

protected:
    std::vector<TDataRecord> InternalOpen(int count) override;
    void InternalClose() override;
    std::vector<TDataRecord> ReadRows(const TDataRecord* from, bool forward, int count) override;
    std::vector<TDataRecord> ReadRowsAt(int64_t position, int count) override;
    int64_t CountRows() override;
    int64_t PositionOf(const TDataRecord& record) override { return record.Position; }
    QString Origin() const override;

private:
    void SqlChanged();
    QString Statement() const;  // the parsed text, without trailing blanks and semicolons
    std::vector<TVariant> BoundValues() const;
    TSqlEngine& Engine();

    QString FDatabaseName;
    std::unique_ptr<TStrings> FSQL;
    TParams FParams;
    TParsedStatement FParsed;
    std::shared_ptr<TSqlEngine> FEngine;
    int FRowsAffected = 0;

    // While open: the statement wrapped for paging, and the values it was opened with.
    QString FWrapped;
    std::vector<TVariant> FOpenValues;
};
