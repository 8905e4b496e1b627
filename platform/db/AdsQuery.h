#pragma once
// TAdsQuery: an SQL statement on the database of an alias (DatabaseName). Open runs a
// SELECT once and keeps its whole result, packed: until the query closes it shows the
// rows that were there when it opened, in their order, whatever other connections write
// meanwhile, and it holds nothing open in the database. ExecSQL runs any statement and
// keeps nothing open. Parameters (":Name") are always bound.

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
    // The statement text. Changing it closes the query and gives it new, unbound
    // parameters.
    TStrings* SQL() const { return FSQL.get(); }

    TParams& Params() { return FParams; }
    int ParamCount() const { return FParams.Count(); }
    TParam* ParamByName(const QString& name) const { return FParams.ParamByName(name); }

    // Runs the statement; a result it returns is dropped at once.
    void ExecSQL();
    // Rows changed by the last ExecSQL.
    int RowsAffected() const { return FRowsAffected; }

    // The memory that the open query's rows take, in bytes.
    size_t ResultBytes() const { return FRows.MemoryBytes(); }

protected:
    std::vector<TDataRecord> InternalOpen(int count) override;
    void InternalClose() override;
    std::vector<TDataRecord> ReadRows(const TDataRecord* from, bool forward, int count) override;
    std::vector<TDataRecord> ReadRowsAt(int64_t position, int count) override;
    int64_t CountRows() override;
    int64_t PositionOf(const TDataRecord& record) override { return record.Position; }
    QString Origin() const override;

private:
    // A statement text as parsed: what the engine runs (without trailing blanks and
    // semicolons) and its parameter names in order.
    struct TStatement {
        QString Source;
        QString Text;
        std::vector<QString> Names;
    };

    void SqlChanged();
    const TStatement& Parsed(const QString& source);
    const QString& CheckedStatement() const;
    std::vector<TVariant> BoundValues() const;
    TSqlEngine& Engine();

    QString FDatabaseName;
    std::unique_ptr<TStrings> FSQL;
    TParams FParams;
    // The texts parsed last (the statement query alternates between a few), newest first.
    std::vector<TStatement> FParsed;
    std::shared_ptr<TSqlEngine> FEngine;
    int FRowsAffected = 0;

    TSqlRows FRows;  // while open: the result
};
