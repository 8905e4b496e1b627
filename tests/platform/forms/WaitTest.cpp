// While the program waits for something outside it (a locked database), the windows paint.
#include "support/FormsTesting.h"
#include "TestControls.h"

#include "platform/base/Waiting.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

TEST(WhileWaiting, TheWindowsPaintWhatIsPending)
{
    TForm form(nullptr);
    form.SetClientSize(100, 60);
    auto* probe = Place(&form, new TProbe(&form, clRed), 10, 10, 30, 20);
    form.Show();
    QCoreApplication::processEvents();

    probe->Fill = clBlue;
    probe->Invalidate();
    const int before = probe->Paints;
    WhileWaiting();
    EXPECT_EQ(probe->Paints, before + 1);
    EXPECT_EQ(form.BackBuffer().Pixel(12, 12), clBlue);
}
