// Modal forms: the loop ends when ModalResult is set; the close command gives mrCancel;
// the application's other windows are disabled meanwhile; loops nest.
#include "support/FormsTesting.h"
#include "TestControls.h"

#include "platform/base/SysUtils.h"
#include "platform/forms/WindowSystem.h"

#include <gtest/gtest.h>

#include <memory>

using namespace FormsTesting;

namespace {

// Runs modal forms with scripted answers in place of a user. TModalAnswers holds a list of
// functions, and each ShowModal uses the next one, calling it with the form once that form is
// shown. An answer has to set a modal result or close the form, since that is what ends the loop
// and lets ShowModal return.
TEST(ShowModal, ReturnsTheModalResultThatEndsTheLoop)
{
    auto dialog = std::make_unique<TForm>(nullptr);
    bool shownDuringLoop = false;
    TModalAnswers answers{[&](TForm* f) {
        shownDuringLoop = f->Showing() && f->Modal();
        f->SetModalResult(mrRetry);
    }};
    EXPECT_EQ(dialog->ShowModal(), mrRetry);
    EXPECT_TRUE(shownDuringLoop);
    EXPECT_FALSE(dialog->Showing());
    EXPECT_FALSE(dialog->Modal());
    EXPECT_EQ(answers.Shown(), 1);
}

TEST(ShowModal, TheCloseCommandGivesTwoAndCloseDoesTheSame)
{
    auto dialog = std::make_unique<TForm>(nullptr);
    // One answer for each ShowModal below, used in this order; the same form can be shown again
    // after its loop has ended.
    TModalAnswers answers{TModalAnswers::Close(), [](TForm* f) { f->Close(); }};
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
}

TEST(ShowModal, DisablesTheOtherWindowsWhileItRuns)
{
    auto main = std::make_unique<TForm>(nullptr);
    main->Show();
    auto dialog = std::make_unique<TForm>(nullptr);
    bool mainEnabled = true;
    TModalAnswers answers{[&](TForm* f) {
        // Read inside the loop, because the main form is enabled again by the time ShowModal
        // returns. The variable starts as true, so a false proves that the answer ran.
        mainEnabled = main->Handle()->Enabled();
        EXPECT_EQ(Screen->ActiveForm(), f);
        f->SetModalResult(mrOk);
    }};
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_FALSE(mainEnabled);
    EXPECT_TRUE(main->Handle()->Enabled());
    EXPECT_EQ(Screen->ActiveForm(), main.get());
}

TEST(ShowModal, LoopsNest)
{
    auto outer = std::make_unique<TForm>(nullptr);
    auto inner = std::make_unique<TForm>(nullptr);
    QStringList order;
    TModalAnswers answers{
        [&](TForm* f) {
            order << "outer shown";
            // Starts the inner loop from within the outer one's answer and uses up the second
            // answer. The outer form must still be modal once the inner loop has ended.
            const TModalResult r = inner->ShowModal();
            order << QStringLiteral("inner gave %1").arg(r);
            EXPECT_TRUE(f->Modal());
            f->SetModalResult(mrYes);
        },
        [&](TForm* f) {
            order << "inner shown";
            f->SetModalResult(mrNo);
        }};
    EXPECT_EQ(outer->ShowModal(), mrYes);
    EXPECT_EQ(order, (QStringList{"outer shown", "inner shown", "inner gave 7"}));
}

TEST(ShowModal, AVisibleFormCannotBeShownModally)
{
    auto dialog = std::make_unique<TForm>(nullptr);
    dialog->Show();
    EXPECT_THROW(dialog->ShowModal(), EInvalidOperation);
}

TEST(ShowModal, ScreenCentredFormsAreCentredWhenShown)
{
    auto dialog = std::make_unique<TForm>(nullptr);
    dialog->SetClientSize(200, 100);
    // Moves the form off centre but keeps its size, so the check below can only pass if showing it
    // moved it.
    dialog->SetBounds(5, 5, dialog->Width(), dialog->Height());
    dialog->SetPosition(TPosition::poScreenCenter);
    TRect placed;
    TModalAnswers answers{[&](TForm* f) {
        placed = f->BoundsRect();
        f->SetModalResult(mrOk);
    }};
    dialog->ShowModal();
    EXPECT_EQ(placed.Left, (Screen->Width() - dialog->Width()) / 2);
    EXPECT_EQ(placed.Top, (Screen->Height() - dialog->Height()) / 2);
}

}  // namespace
