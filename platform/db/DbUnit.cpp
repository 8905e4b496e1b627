#include "platform/db/DbUnit.h"

#include "platform/db/AdsConnection.h"
#include "platform/db/AdsQuery.h"
#include "platform/db/AdsSettings.h"
#include "platform/db/AdsTable.h"
#include "platform/db/DataSource.h"
#include "platform/streaming/TypeInfo.h"

namespace {
const TEnumInfo& ServerTypeNames()
{
    static const TEnumInfo names{
        {QStringLiteral("stADS_REMOTE"), static_cast<int64_t>(TAdsServerType::stADS_REMOTE)},
        {QStringLiteral("stADS_LOCAL"), static_cast<int64_t>(TAdsServerType::stADS_LOCAL)},
        {QStringLiteral("stADS_AIS"), static_cast<int64_t>(TAdsServerType::stADS_AIS)},
    };
    return names;
}

void StartDb()
{
    DbSettings() = TDbSettings();

    RegisterClass<TDataSource, TComponent>(QStringLiteral("TDataSource"))
        .Component(QStringLiteral("DataSet"), &TDataSource::DataSet, &TDataSource::SetDataSet);

    RegisterClass<TAdsSettings, TComponent>(QStringLiteral("TAdsSettings"))
        .String(QStringLiteral("DateFormat"), &TAdsSettings::DateFormat, &TAdsSettings::SetDateFormat, QString())
        .Boolean(QStringLiteral("ApplyDateFormat"), &TAdsSettings::ApplyDateFormat, &TAdsSettings::SetApplyDateFormat, true)
        .Integer(QStringLiteral("NumDecimals"), &TAdsSettings::NumDecimals, &TAdsSettings::SetNumDecimals, 2)
        .Boolean(QStringLiteral("ShowDeleted"), &TAdsSettings::ShowDeleted, &TAdsSettings::SetShowDeleted, false)
        .Set(QStringLiteral("AdsServerTypes"), ServerTypeNames(), &TAdsSettings::AdsServerTypes,
             &TAdsSettings::SetAdsServerTypes, std::optional<TAdsServerTypes>(TAdsServerTypes()))
        .Integer(QStringLiteral("NumCachedTables"), &TAdsSettings::NumCachedTables, &TAdsSettings::SetNumCachedTables, 0)
        .Integer(QStringLiteral("NumCachedCursors"), &TAdsSettings::NumCachedCursors,
                 &TAdsSettings::SetNumCachedCursors, 25);

    RegisterClass<TAdsConnection, TComponent>(QStringLiteral("TAdsConnection"))
        .String(QStringLiteral("AliasName"), &TAdsConnection::AliasName, &TAdsConnection::SetAliasName, QString())
        .Boolean(QStringLiteral("IsConnected"), &TAdsConnection::IsConnected, &TAdsConnection::SetIsConnected, false)
        .Set(QStringLiteral("AdsServerTypes"), ServerTypeNames(), &TAdsConnection::AdsServerTypes,
             &TAdsConnection::SetAdsServerTypes, std::optional<TAdsServerTypes>(TAdsServerTypes()))
        .Boolean(QStringLiteral("LoginPrompt"), &TAdsConnection::LoginPrompt, &TAdsConnection::SetLoginPrompt, true)
        .Boolean(QStringLiteral("MiddleTierConnection"), &TAdsConnection::MiddleTierConnection,
                 &TAdsConnection::SetMiddleTierConnection, false)
        .Boolean(QStringLiteral("StoredProcedureConnection"), &TAdsConnection::StoredProcedureConnection,
                 &TAdsConnection::SetStoredProcedureConnection, false)
        .Boolean(QStringLiteral("ReadOnly"), &TAdsConnection::ReadOnly, &TAdsConnection::SetReadOnly, false);

    RegisterClass<TDataSet, TComponent>(QStringLiteral("TDataSet"))
        .Boolean(QStringLiteral("Active"), &TDataSet::Active, &TDataSet::SetActive, false);

    RegisterClass<TAdsTable, TDataSet>(QStringLiteral("TAdsTable"))
        .String(QStringLiteral("TableName"), &TAdsTable::TableName, &TAdsTable::SetTableName, QString())
        .Component(QStringLiteral("AdsConnection"), &TAdsTable::AdsConnection, &TAdsTable::SetAdsConnection)
        .String(QStringLiteral("IndexName"), &TAdsTable::IndexName, &TAdsTable::SetIndexName, QString());

    RegisterClass<TAdsQuery, TDataSet>(QStringLiteral("TAdsQuery"))
        .String(QStringLiteral("DatabaseName"), &TAdsQuery::DatabaseName, &TAdsQuery::SetDatabaseName, QString())
        .Strings(QStringLiteral("SQL"), &TAdsQuery::SQL);
}
}  // namespace

TUnitEntry DbUnit()
{
    return {"DB", &StartDb, nullptr};
}
