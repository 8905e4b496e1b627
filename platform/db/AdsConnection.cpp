#include "platform/db/AdsConnection.h"

#include "platform/base/SysUtils.h"
#include "platform/db/AliasFile.h"
#include "platform/db/DataSet.h"

#include <algorithm>
#include <map>

std::unique_ptr<TSqlEngine> OpenAlias(const QString& alias, TAdsServerTypes serverTypes, bool readOnly)
{
    if (alias.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("No alias given"));
    const TAliasEntry entry = ResolveAlias(alias.trimmed());
    if (!ServerTypeAllowed(serverTypes, TAdsServerType::stADS_LOCAL))
        throw EDatabaseError(QStringLiteral("Alias '%1' in '%2' names a local database, which the server types "
                                            "allowed (no stADS_LOCAL) exclude")
                                 .arg(entry.Alias, entry.AliasFile));
    try {
        return OpenSqliteEngine(entry.Database, readOnly);
    } catch (const EDatabaseError& e) {
        throw EDatabaseError(QStringLiteral("%1 (alias '%2' in '%3')").arg(e.Message(), entry.Alias, entry.AliasFile));
    }
}

namespace {
std::map<QString, std::weak_ptr<TSqlEngine>>& SharedEngines()
{
    static std::map<QString, std::weak_ptr<TSqlEngine>> engines;
    return engines;
}
}  // namespace

std::shared_ptr<TSqlEngine> AliasEngine(const QString& alias)
{
    const QString key = alias.trimmed().toUpper();
    auto& engines = SharedEngines();
    if (auto it = engines.find(key); it != engines.end())
        if (std::shared_ptr<TSqlEngine> engine = it->second.lock())
            return engine;
    std::shared_ptr<TSqlEngine> engine = OpenAlias(alias, {}, false);
    engines[key] = engine;
    return engine;
}

// ---------------------------------------------------------------------------
TAdsConnection::TAdsConnection(TComponent* AOwner) : TComponent(AOwner)
{
}

TAdsConnection::~TAdsConnection()
{
    Disconnect();
}

void TAdsConnection::SetAliasName(const QString& value)
{
    if (value == FAliasName)
        return;
    Disconnect();
    FAliasName = value;
}

void TAdsConnection::SetReadOnly(bool value)
{
    if (value == FReadOnly)
        return;
    Disconnect();
    FReadOnly = value;
}

void TAdsConnection::SetIsConnected(bool value)
{
    if (IsLoading()) {
        FStreamedConnected = value;
        return;
    }
    if (value)
        Connect();
    else
        Disconnect();
}

void TAdsConnection::Connect()
{
    if (FEngine)
        return;
    try {
        FEngine = OpenAlias(FAliasName, FAdsServerTypes, FReadOnly);
    } catch (const EDatabaseError& e) {
        throw EDatabaseError(Name().isEmpty() ? e.Message() : Name() + QStringLiteral(": ") + e.Message());
    }
}

void TAdsConnection::Disconnect()
{
    if (!FEngine)
        return;
    const std::vector<TDataSet*> dataSets = FDataSets;
    for (TDataSet* ds : dataSets)
        ds->Close();
    FEngine.reset();
}

TSqlEngine& TAdsConnection::Engine()
{
    Connect();
    return *FEngine;
}

void TAdsConnection::Loaded()
{
    TComponent::Loaded();
    if (FStreamedConnected) {
        FStreamedConnected = false;
        Connect();
    }
}

void TAdsConnection::AttachDataSet(TDataSet* dataSet)
{
    if (std::find(FDataSets.begin(), FDataSets.end(), dataSet) == FDataSets.end())
        FDataSets.push_back(dataSet);
}

void TAdsConnection::DetachDataSet(TDataSet* dataSet)
{
    FDataSets.erase(std::remove(FDataSets.begin(), FDataSets.end(), dataSet), FDataSets.end());
}
