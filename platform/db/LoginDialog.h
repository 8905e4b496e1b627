#pragma once
// The database login dialog "Datenbank-Anmeldung": names the database (the alias) and asks
// for the user name and the masked password. OK is the default button (Enter), "Abbrechen"
// the cancel button (Esc, and the window's close command). The password field has the
// focus when the user name is known. Its components: "DatabaseName" (label), "UserName"
// and "Password" (edits), "OKButton", "CancelButton".

#include "platform/base/Secret.h"

#include <QString>

// Shows the dialog modally; on OK sets userName and password and returns true.
bool LoginDialog(const QString& databaseName, QString& userName, TSecret& password);
