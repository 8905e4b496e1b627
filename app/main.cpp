// The program's main block: start the units, initialise the application, create the main
// window from its description, run the message loop until the window closes.
#include "app/Kelvane_Main.h"
#include "app/ProgramUnits.h"
#include "platform/forms/Program.h"

int main(int argc, char** argv)
{
    return RunProgram(argc, argv, ProgramUnits(), [](int& argc, char** argv) {
        Application->Initialize(argc, argv);
        Application->CreateForm(frmKelvane);
        Application->Run();
    });
}
