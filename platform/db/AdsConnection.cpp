/*
 * Turns an alias into an open database engine and manages how long it lives. OpenAlias resolves
 * the alias, checks its server type and opens SQLite directly or PostgreSQL through OpenServer,
 * which may ask for a password. TAdsConnection owns an engine of its own and closes its registered
 * data sets before letting go of it. Queries get theirs from AliasEngine, which shares one engine
 * per alias through a map of weak pointers.
 */
#include "platform/db/AdsConnection.h"

#include "platform/base/SysUtils.h"
#include "platform/db/AliasFile.h"
#include "platform/db/DataSet.h"
#include "platform/db/LoginDialog.h"

#include <algorithm>
#include <map>

namespace {
// Tries the login as it stands first and shows the dialog only after EPasswordNeeded, then tries
// once more. The answer goes into the caller's login when there is one, so that the caller can
// open a second connection with it.
std::unique_ptr<TSqlEngine> OpenServer(const TAliasEntry& entry, bool readOnly, const TLoginRequest& request)
{
    TDbLogin own;
    TDbLogin& login = request.Login ? *request.Login : own;
    try {
        return OpenPostgresEngine(entry.Database, login.UserName, &login.Password, readOnly);
    } catch (const EPasswordNeeded&) {
        // With prompting off, or with a password already in the login, the dialog is no help and
        // the exception passes on.
        if (!request.Prompt || !login.Password.Empty())
            throw;
    }
    // Gives the dialog the user name from the alias's URI when the login has none.
    if (login.UserName.isEmpty())
        login.UserName = ParsePostgresUri(entry.Database).UserName;
    if (!LoginDialog(entry.Alias, login.UserName, login.Password))
        throw ELoginCancelled(QStringLiteral("Cannot connect to database '%1'")
                                  .arg(request.Requester.isEmpty() ? entry.Alias : request.Requester));
    try {
        return OpenPostgresEngine(entry.Database, login.UserName, &login.Password, readOnly);
    } catch (...) {
        // The login may belong to the caller and outlive this call; a password that did not open
        // the database must not stay in it.
        login.Password.Wipe();
        throw;
    }
}
}  // namespace

std::unique_ptr<TSqlEngine> OpenAlias(const QString& alias, TAdsServerTypes serverTypes, bool readOnly,
                                      const TLoginRequest& login)
{
    if (alias.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("No alias given"));
    const TAliasEntry entry = ResolveAlias(alias.trimmed());
    const TAdsServerType kind = entry.Server ? TAdsServerType::stADS_REMOTE : TAdsServerType::stADS_LOCAL;
    if (!ServerTypeAllowed(serverTypes, kind))
        throw EDatabaseError(entry.Server ? QStringLiteral("Alias '%1' in '%2' names a database server, which the "
                                                           "server types allowed (no stADS_REMOTE) exclude")
                                                .arg(entry.Alias, entry.AliasFile)
                                          : QStringLiteral("Alias '%1' in '%2' names a local database, which the "
                                                           "server types allowed (no stADS_LOCAL) exclude")
                                                .arg(entry.Alias, entry.AliasFile));
    try {
        if (entry.Server)
            return OpenServer(entry, readOnly, login);
        return OpenSqliteEngine(entry.Database, readOnly);
    } catch (const ELoginCancelled&) {
        // ELoginCancelled is an EDatabaseError, so it has to be caught first: the handler below
        // would turn it into a plain EDatabaseError and callers could not tell a cancel from a
        // failure.
        throw;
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

std::shared_ptr<TSqlEngine> AliasEngine(const QString& alias, const TLoginRequest& login)
{
    // " Kasse" and "KASSE" give the same key and so the same engine.
    const QString key = alias.trimmed().toUpper();
    auto& engines = SharedEngines();
    if (auto it = engines.find(key); it != engines.end())
        if (std::shared_ptr<TSqlEngine> engine = it->second.lock())
            return engine;
    std::shared_ptr<TSqlEngine> engine = OpenAlias(alias, {}, false, login);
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
    // While loading, the alias and the other properties may not be set yet, so the wish is only
    // noted for Loaded.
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
    TDbLogin login;
    try {
        FEngine = OpenAlias(FAliasName, FAdsServerTypes, FReadOnly, {FLoginPrompt, Name(), &login});
        // A password the dialog gave opens the queries' connection too, before it is wiped.
        if (!login.Password.Empty())
            FQueryEngine = AliasEngine(FAliasName, {false, Name(), &login});
    } catch (const ELoginCancelled&) {
        FEngine.reset();
        throw;
    } catch (const EDatabaseError& e) {
        // FEngine may be open already when the queries' engine fails; the reset keeps IsConnected
        // from reporting a half-made connection.
        FEngine.reset();
        throw EDatabaseError(Name().isEmpty() ? e.Message() : Name() + QStringLiteral(": ") + e.Message());
    }
}

void TAdsConnection::Disconnect()
{
    if (!FEngine)
        return;
    // A copy, because a data set that detaches itself while closing would change FDataSets under
    // the loop. The engine goes last, as the data sets read through it.
    const std::vector<TDataSet*> dataSets = FDataSets;
    for (TDataSet* ds : dataSets)
        ds->Close();
    FEngine.reset();
    FQueryEngine.reset();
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
        // Cleared before connecting, so a failed attempt is not repeated by a later Loaded.
        FStreamedConnected = false;
        Connect();
    }
}

void TAdsConnection::AttachDataSet(TDataSet* dataSet)
{
    // Registering twice has no further effect. The pointers are not owned: a data set must detach
    // before it is destroyed, or Disconnect would call into a dead object.
    if (std::find(FDataSets.begin(), FDataSets.end(), dataSet) == FDataSets.end())
        FDataSets.push_back(dataSet);
}

void TAdsConnection::DetachDataSet(TDataSet* dataSet)
{
    FDataSets.erase(std::remove(FDataSets.begin(), FDataSets.end(), dataSet), FDataSets.end());
}
