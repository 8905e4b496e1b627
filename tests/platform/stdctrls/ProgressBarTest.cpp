// The progress bar repaints when what it draws changes, and then itself alone.
#include "support/FormsTesting.h"
#include "support/PixelTesting.h"

#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/ProgressBar.h"

#include <gtest/gtest.h>

#include <vector>

// Takes the bar from 0 to 1000 in single steps and compares its pixels before and after each one.
// Equal pixels must come with no painting at all, different pixels with exactly one paint of the
// bar and none of the panel.
TEST(ProgressBar, AStepRepaintsTheBarAloneAndOnlyWhenItsDrawingChanges)
{
    TForm form(nullptr);
    form.SetClientSize(400, 100);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 400, 100);
    auto* label = new TLabel(&form);
    label->SetParent(panel);
    label->SetBounds(10, 10, 200, 13);
    label->SetCaption(QStringLiteral("Führe Aktualisierung durch..."));
    auto* bar = new TProgressBar(&form);
    bar->SetParent(panel);
    bar->SetBounds(20, 40, 357, 16);
    bar->SetMax(1000);
    bar->SetStep(1);
    form.Show();
    // Handles the paints caused by showing the form before the hook starts to record.
    Application->ProcessMessages();

    std::vector<TWinControl*> painted;
    Application->SetPaintHook([&](TWinControl* control, const TRect&) { painted.push_back(control); });
    TPixelStore before = bar->RenderBackBuffer();
    int changed = 0, unchanged = 0, wrong = 0, firstWrong = -1;
    for (int step = 0; step < bar->Max(); ++step) {
        painted.clear();
        bar->StepIt();
        Application->ProcessMessages();
        // Copied before the bar is rendered for comparison, so painting done by that call cannot
        // count as the step's.
        const std::vector<TWinControl*> byStep = painted;
        TPixelStore after = bar->RenderBackBuffer();
        const bool same = PixelTesting::SamePixels(before, after);
        (same ? unchanged : changed)++;
        // wrong++ runs on every mismatch, but its old value is 0 only once, so firstWrong keeps
        // the first step.
        if (byStep != (same ? std::vector<TWinControl*>{} : std::vector<TWinControl*>{bar}) && wrong++ == 0)
            firstWrong = step;
        before = after;
    }
    Application->SetPaintHook(nullptr);
    EXPECT_EQ(wrong, 0) << "first at step " << firstWrong;
    EXPECT_GT(changed, 20);
    // Of 1000 steps at most 90 may change the drawing, as 910 is more than 900.
    EXPECT_GT(unchanged, 10 * changed);
    // Full, the blocks reach the far end of the groove.
    EXPECT_EQ(before.Pixel(353, 8), ColorToRGB(clHighlight));
}
