// The program's main block: the units start, the application creates the main window
// from its description and runs the message loop until the window closes.
#include "app/Kelvane_Main.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Program.h"

int main(int argc, char** argv)
{
    return RunProgram(argc, argv, {KelvaneMainUnit()}, [](int& argc, char** argv) {
        Application->Initialize(argc, argv);
        Application->CreateForm(frmKelvane);
        Application->Run();
    });
}
