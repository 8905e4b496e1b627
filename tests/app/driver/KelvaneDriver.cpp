// The program with a scripted user, for tests that watch the process from outside:
//   kelvane_driver quit    clicks the quit button once the window is up
//   kelvane_driver close   sends the window's close command
//   kelvane_driver switch  starts the full switch and answers Yes to every question
// It returns what the program's main block returns.
#include "app/Kelvane_Main.h"
#include "app/ProgramUnits.h"
#include "platform/forms/Program.h"
#include "platform/forms/WindowSystem.h"
#include "controls/ColorBtns.h"
#include "platform/stdctrls/Button.h"

#include <QTimer>

#include <cstring>

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "quit";
    return RunProgram(argc, argv, ProgramUnits(), [mode](int& argc, char** argv) {
        Application->Initialize(argc, argv);
        Application->CreateForm(frmKelvane);
        Application->SetModalHook([](TForm* dialog) {
            for (const char* name : {"Yes", "OK"})
                if (auto* b = dynamic_cast<TButton*>(dialog->FindComponent(QString::fromLatin1(name)))) {
                    b->Click();
                    return;
                }
        });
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
