// Runs the tests on Qt's offscreen platform, without a display, with the platform's
// units started as the main block starts them.
#include "platform/PlatformUnits.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(testforms);
    ::testing::InitGoogleTest(&argc, argv);
    TUnitScope units(PlatformUnits());
    return RUN_ALL_TESTS();
}
