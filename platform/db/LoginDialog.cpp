/*
 * Builds the login form in code, runs it modally and copies the entries to the caller's variables
 * on OK. The labels, edits and buttons are created with the form as owner, and the form itself is
 * released when the function returns.
 */
#include "platform/db/LoginDialog.h"

#include "platform/forms/Forms.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"

#include <memory>

bool LoginDialog(const QString& databaseName, QString& userName, TSecret& password)
{
    auto form = std::make_unique<TForm>(Application);
    form->SetName(QStringLiteral("LoginDialog"));
    form->SetCaption(QStringLiteral("Datenbank-Anmeldung"));
    form->SetBorderStyle(TFormBorderStyle::bsDialog);
    form->SetPosition(TPosition::poScreenCenter);
    form->SetClientSize(281, 134);

    auto label = [&form](const QString& name, const QString& caption, int left, int top) {
        auto* l = new TLabel(form.get());
        l->SetName(name);
        l->SetParent(form.get());
        l->SetCaption(caption);
        // Shows an ampersand in a database name as it is, instead of underlining the next letter.
        l->SetShowAccelChar(false);
        l->SetLeft(left);
        l->SetTop(top);
        return l;
    };
    label(QStringLiteral("DatabaseLabel"), QStringLiteral("Datenbank:"), 12, 14);
    TLabel* database = label(QStringLiteral("DatabaseName"), databaseName, 100, 14);
    TFont bold;
    // Starts from a copy of the form's font, so that the database name differs from the other
    // labels in style only.
    bold.Assign(*form->Font());
    bold.SetStyle({TFontStyle::fsBold});
    database->SetFont(&bold);

    label(QStringLiteral("UserNameLabel"), QStringLiteral("Benutzername:"), 12, 43);
    auto* user = new TEdit(form.get());
    user->SetName(QStringLiteral("UserName"));
    user->SetParent(form.get());
    user->SetBounds(100, 39, 169, 21);
    user->SetText(userName);

    label(QStringLiteral("PasswordLabel"), QStringLiteral("Passwort:"), 12, 71);
    auto* secret = new TEdit(form.get());
    secret->SetName(QStringLiteral("Password"));
    secret->SetParent(form.get());
    secret->SetBounds(100, 67, 169, 21);
    secret->SetPasswordChar(u'*');

    auto button = [&form](const QString& name, const QString& caption, TModalResult result, int left) {
        auto* b = new TButton(form.get());
        b->SetName(name);
        b->SetParent(form.get());
        b->SetCaption(caption);
        b->SetModalResult(result);
        b->SetBounds(left, 100, 75, 25);
        return b;
    };
    button(QStringLiteral("OKButton"), QStringLiteral("OK"), mrOk, 113)->SetDefault(true);
    button(QStringLiteral("CancelButton"), QStringLiteral("Abbrechen"), mrCancel, 194)->SetCancel(true);

    form->SetActiveControl(userName.isEmpty() ? user : secret);
    // Any other result, such as Cancel, leaves userName and password as the caller passed them.
    const bool ok = form->ShowModal() == mrOk;
    if (ok) {
        userName = user->Text();
        password = TSecret(secret->Text());
    }
    // Runs after OK and Cancel alike. It has to follow the copy into password, which would
    // otherwise receive the wiped text.
    secret->WipeText();
    return ok;
}
