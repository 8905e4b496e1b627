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

namespace {

char* Args[] = {const_cast<char*>("kelvane"), nullptr};

TEST(MainBlock, OpensTheFixedSizeMainWindowAndEndsWithZeroWhenItCloses)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    apptest::Hotel hotel;
    EXPECT_EXIT(
        {
            const int code = RunProgram(1, Args, ProgramUnits(), [](int& argc, char** argv) {
                Application->Initialize(argc, argv);
                Application->CreateForm(frmKelvane);
                QTimer::singleShot(0, [] {
                    TForm* f = frmKelvane;
                    const bool ok = f == Application->MainForm() && f->Showing() && f->ClientWidth() == 834 &&
                                    f->ClientHeight() == 625 && f->Caption() == QStringLiteral("Zavrion - Kelvane") &&
                                    f->Handle()->Border().FixedSize && !f->Handle()->Border().MaximizeBox &&
                                    f->Left() == (Screen->Width() - f->Width()) / 2;
                    if (!ok)
                        std::exit(3);
                    FormsTesting::CloseWindow(f);
                });
                Application->Run();
            });
            std::exit(code);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
