// Runs the tests on Qt's offscreen platform, without a display, with the platform's and
// the program's units started as the main block starts them.
#include "app/ProgramUnits.h"
#include "platform/PlatformUnits.h"
#include "platform/forms/WindowSystem.h"

#include <QtGlobal>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    WindowSystem::StartApplication(argc, argv);
    Q_INIT_RESOURCE(testforms);
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        std::vector<TUnitEntry> units = PlatformUnits();
        for (const TUnitEntry& u : ProgramUnits())
            units.push_back(u);
        TUnitScope scope(units);
        result = RUN_ALL_TESTS();
    }
    WindowSystem::EndApplication();
    return result;
}
