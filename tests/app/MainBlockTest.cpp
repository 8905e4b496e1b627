// The program's main block on the program's own resources: the main window opens from its
// description, fixed in size and centred, and closing it ends the program with 0.
#include "AppFixture.h"
#include "support/FormsTesting.h"

#include "app/Kelvane_Main.h"
#include "app/ProgramUnits.h"
#include "platform/forms/Program.h"
#include "platform/forms/WindowSystem.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

namespace {

// Laid out as main receives it: the count of 1 passed with it covers the name but not the null
// pointer that ends the array.
char* Args[] = {const_cast<char*>("kelvane"), nullptr};

TEST(MainBlock, OpensTheFixedSizeMainWindowAndEndsWithZeroWhenItCloses)
{
    // In this style the child process runs the test binary again from the start of this test
    // instead of going on from a fork, so it also builds a Hotel of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    apptest::Hotel hotel;
    EXPECT_EXIT(
        {
            const int code = RunProgram(1, Args, ProgramUnits(), [](int& argc, char** argv) {
                Application->Initialize(argc, argv);
                Application->CreateForm(frmKelvane);
                // Queued before Run, so the checks wait until the event loop turns.
                QTimer::singleShot(0, [] {
                    TForm* f = frmKelvane;
                    // The centring check divides whole numbers: a Screen width of 1024 and a form
                    // width of 834 require Left to be 95.
                    const std::pair<const char*, bool> checks[] = {
                        {"the main form", f == Application->MainForm()},
                        {"showing", f->Showing()},
                        {"client width 834", f->ClientWidth() == 834},
                        {"client height 625", f->ClientHeight() == 625},
                        {"caption", f->Caption() == QStringLiteral("Zavrion - Kelvane")},
                        {"fixed size", f->Handle()->Border().FixedSize},
                        {"no maximize box", !f->Handle()->Border().MaximizeBox},
                        {"centred", f->Left() == (Screen->Width() - f->Width()) / 2},
                    };
                    // What failed goes to standard error, which the failing test shows.
                    bool ok = true;
                    for (const auto& [what, holds] : checks)
                        if (!holds) {
                            std::fprintf(stderr, "main window: not %s\n", what);
                            ok = false;
                        }
                    // The parent process sees only the exit code, so a failed check must end the
                    // child with something other than 0.
                    if (!ok)
                        std::exit(3);
                    // Closing comes last because Run has to return before RunProgram's result can
                    // become the exit code.
                    FormsTesting::CloseWindow(f);
                });
                Application->Run();
            });
            std::exit(code);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
