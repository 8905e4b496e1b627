#pragma once
// TAdsConnection: a connection to the database that an alias of the alias file names. It
// connects when it is told to or when a table first needs it. Queries that name an alias
// themselves share one further connection per alias (AliasEngine). Where a server asks for
// a password that neither the environment nor PostgreSQL's password file supplies, the
// login dialog asks for it; the queries' connection then opens with the same login at once,
// and the password is wiped.

#include "platform/base/Classes.h"
#include "platform/base/Secret.h"
#include "platform/base/SysUtils.h"
#include "platform/db/AdsSettings.h"
#include "platform/db/SqlEngine.h"

#include <QString>

#include <memory>
#include <vector>

class TDataSet;

class TAdsConnection : public TComponent {
public:
    explicit TAdsConnection(TComponent* AOwner);
    ~TAdsConnection() override;

    const QString& AliasName() const { return FAliasName; }
    void SetAliasName(const QString& value);  // disconnects first
    // Set while the component is read from a description, IsConnected connects in Loaded,
    // unless a table has connected it before.
    bool IsConnected() const { return FEngine != nullptr; }
    void SetIsConnected(bool value);
    void Connect();
    void Disconnect();  // closes the tables that use the connection

    TAdsServerTypes AdsServerTypes() const { return FAdsServerTypes; }
    void SetAdsServerTypes(TAdsServerTypes value) { FAdsServerTypes = value; }
    // Whether the login dialog may ask for a password the server wants (SQLite databases
    // want none).
    bool LoginPrompt() const { return FLoginPrompt; }
    void SetLoginPrompt(bool value) { FLoginPrompt = value; }
    bool MiddleTierConnection() const { return FMiddleTierConnection; }
    void SetMiddleTierConnection(bool value) { FMiddleTierConnection = value; }
    bool StoredProcedureConnection() const { return FStoredProcedureConnection; }
    void SetStoredProcedureConnection(bool value) { FStoredProcedureConnection = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);  // disconnects first

    // The connected engine; connects when not connected yet.
    TSqlEngine& Engine();

    void Loaded() override;

    // Data sets that read through the connection register here, so that disconnecting
    // closes them.
    void AttachDataSet(TDataSet* dataSet);
    void DetachDataSet(TDataSet* dataSet);

private:
    QString FAliasName;
    bool FStreamedConnected = false;
    TAdsServerTypes FAdsServerTypes;
    bool FLoginPrompt = true;
    bool FMiddleTierConnection = false;
    bool FStoredProcedureConnection = false;
    bool FReadOnly = false;
    std::unique_ptr<TSqlEngine> FEngine;
    std::shared_ptr<TSqlEngine> FQueryEngine;  // opened with the dialog's login, while connected
    std::vector<TDataSet*> FDataSets;
};

// A login for a database server, held in memory only.
struct TDbLogin {
    QString UserName;
    TSecret Password;
};

// How a connection may log in: with Login's password where it holds one, else as the
// environment and the password file allow; when the server asks for a password and Prompt
// is on, through the login dialog, whose answer is left in Login (when given). Requester
// is the component that connects, named when the login is cancelled.
struct TLoginRequest {
    bool Prompt = true;
    QString Requester;
    TDbLogin* Login = nullptr;
};

// Raised when the user cancels the login dialog: "Cannot connect to database '<requester>'".
KELVANE_EXCEPTION_CLASS(ELoginCancelled, EDatabaseError)

// Opens the database of an alias (EDatabaseError naming the alias file, the alias or the
// database when that fails).
std::unique_ptr<TSqlEngine> OpenAlias(const QString& alias, TAdsServerTypes serverTypes, bool readOnly,
                                      const TLoginRequest& login = {});

// The connection shared by the queries that name an alias directly; it lives while a
// query (or the connection that opened it) holds it.
std::shared_ptr<TSqlEngine> AliasEngine(const QString& alias, const TLoginRequest& login = {});
