// The program with a scripted user, for tests that watch the process from outside:
//   kelvane_driver quit    clicks the quit button once the window is up
//   kelvane_driver close   sends the window's close command
//   kelvane_driver switch  starts the full switch and answers Yes to every question
// The login dialog, where the database asks for one, is answered as KELVANE_DRIVER_LOGIN
// says: "cancel" presses Abbrechen, "password" enters KELVANE_DRIVER_PASSWORD; without it,
// a login dialog ends the program with code 4.
// It returns what the program's main block returns.
#include "app/Kelvane_Main.h"
#include "app/ProgramUnits.h"
#include "platform/forms/Program.h"
#include "platform/forms/WindowSystem.h"
#include "controls/ColorBtns.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/Edit.h"

#include <QTimer>

#include <cstdlib>
#include <cstring>

namespace {
void AnswerLogin(TForm* dialog)
{
    const char* login = std::getenv("KELVANE_DRIVER_LOGIN");
    if (!login)
        std::exit(4);
    if (std::strcmp(login, "password") == 0) {
        const char* password = std::getenv("KELVANE_DRIVER_PASSWORD");
        static_cast<TEdit*>(dialog->FindComponent(QStringLiteral("Password")))->SetText(QString::fromUtf8(password ? password : ""));
        static_cast<TButton*>(dialog->FindComponent(QStringLiteral("OKButton")))->Click();
    } else {
        static_cast<TButton*>(dialog->FindComponent(QStringLiteral("CancelButton")))->Click();
    }
}
}  // namespace

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "quit";
    return RunProgram(argc, argv, ProgramUnits(), [mode](int& argc, char** argv) {
        Application->Initialize(argc, argv);
        Application->SetModalHook([](TForm* dialog) {
            if (dialog->FindComponent(QStringLiteral("Password"))) {
                AnswerLogin(dialog);
                return;
            }
            for (const char* name : {"Yes", "OK"})
                if (auto* b = dynamic_cast<TButton*>(dialog->FindComponent(QString::fromLatin1(name)))) {
                    b->Click();
                    return;
                }
        });
        Application->CreateForm(frmKelvane);
        QTimer::singleShot(0, [mode] {
            if (std::strcmp(mode, "close") == 0)
                frmKelvane->Handle()->SimulateClose();
            else if (std::strcmp(mode, "switch") == 0)
                frmKelvane->btnUmstellen->Click();
            else
                frmKelvane->btnBeenden->Click();
        });
        Application->Run();
    });
}
