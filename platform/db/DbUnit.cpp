/*
 * Makes the data source, settings, connection, table and query components known to the class
 * registry, so that their properties can be reached by name. Each registration names the class,
 * its base class and its properties, each tied to the accessors that read or write it. DbUnit
 * hands the start function to the unit list, and nothing is registered until that function runs.
 */
#include "platform/db/DbUnit.h"

#include "platform/db/AdsConnection.h"
#include "platform/db/AdsQuery.h"
#include "platform/db/AdsSettings.h"
#include "platform/db/AdsTable.h"
#include "platform/db/DataSource.h"
#include "platform/streaming/TypeInfo.h"

namespace {
// Maps the names of the server types to their enum values. The table is built on the first call
// and then shared by the AdsServerTypes properties of TAdsSettings and TAdsConnection, so both
// accept the same names.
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
    // Puts the shared settings back to their defaults, dropping whatever an earlier start or
    // component had left in them.
    DbSettings() = TDbSettings();

    RegisterClass<TDataSource, TComponent>(QStringLiteral("TDataSource"))
        .Component(QStringLiteral("DataSet"), &TDataSource::DataSet, &TDataSource::SetDataSet);

    RegisterClass<TAdsSettings, TComponent>(QStringLiteral("TAdsSettings"))
        .String(QStringLiteral("DateFormat"), &TAdsSettings::DateFormat, &TAdsSettings::SetDateFormat)
        .Boolean(QStringLiteral("ApplyDateFormat"), &TAdsSettings::ApplyDateFormat, &TAdsSettings::SetApplyDateFormat)
        .Integer(QStringLiteral("NumDecimals"), &TAdsSettings::NumDecimals, &TAdsSettings::SetNumDecimals)
        .Boolean(QStringLiteral("ShowDeleted"), &TAdsSettings::ShowDeleted, &TAdsSettings::SetShowDeleted)
        .Set(QStringLiteral("AdsServerTypes"), ServerTypeNames(), &TAdsSettings::AdsServerTypes,
             &TAdsSettings::SetAdsServerTypes)
        .Integer(QStringLiteral("NumCachedTables"), &TAdsSettings::NumCachedTables, &TAdsSettings::SetNumCachedTables)
        .Integer(QStringLiteral("NumCachedCursors"), &TAdsSettings::NumCachedCursors,
                 &TAdsSettings::SetNumCachedCursors);

    RegisterClass<TAdsConnection, TComponent>(QStringLiteral("TAdsConnection"))
        .String(QStringLiteral("AliasName"), &TAdsConnection::AliasName, &TAdsConnection::SetAliasName)
        .Boolean(QStringLiteral("IsConnected"), &TAdsConnection::IsConnected, &TAdsConnection::SetIsConnected)
        .Set(QStringLiteral("AdsServerTypes"), ServerTypeNames(), &TAdsConnection::AdsServerTypes,
             &TAdsConnection::SetAdsServerTypes)
        .Boolean(QStringLiteral("LoginPrompt"), &TAdsConnection::LoginPrompt, &TAdsConnection::SetLoginPrompt)
        .Boolean(QStringLiteral("MiddleTierConnection"), &TAdsConnection::MiddleTierConnection,
                 &TAdsConnection::SetMiddleTierConnection)
        .Boolean(QStringLiteral("StoredProcedureConnection"), &TAdsConnection::StoredProcedureConnection,
                 &TAdsConnection::SetStoredProcedureConnection)
        .Boolean(QStringLiteral("ReadOnly"), &TAdsConnection::ReadOnly, &TAdsConnection::SetReadOnly);

    // Active is registered once here, and TAdsTable and TAdsQuery name TDataSet as their base. A
    // description may give Active ahead of TableName or SQL, since a data set being read opens
    // only in Loaded.
    RegisterClass<TDataSet, TComponent>(QStringLiteral("TDataSet"))
        .Boolean(QStringLiteral("Active"), &TDataSet::Active, &TDataSet::SetActive);

    RegisterClass<TAdsTable, TDataSet>(QStringLiteral("TAdsTable"))
        .String(QStringLiteral("TableName"), &TAdsTable::TableName, &TAdsTable::SetTableName)
        .Component(QStringLiteral("AdsConnection"), &TAdsTable::AdsConnection, &TAdsTable::SetAdsConnection)
        .String(QStringLiteral("IndexName"), &TAdsTable::IndexName, &TAdsTable::SetIndexName);

    // SQL is registered with its accessor alone, without a setter, unlike the string property
    // beside it.
    RegisterClass<TAdsQuery, TDataSet>(QStringLiteral("TAdsQuery"))
        .String(QStringLiteral("DatabaseName"), &TAdsQuery::DatabaseName, &TAdsQuery::SetDatabaseName)
        .Strings(QStringLiteral("SQL"), &TAdsQuery::SQL);
}
}  // namespace

// The entry carries the unit's name and its start function; the last slot is null because this
// unit supplies no further function.
TUnitEntry DbUnit()
{
    return {"DB", &StartDb, nullptr};
}
