// Focus and tab order on fake windows: the form's active control, the tab stops at every
// depth in tab order, enter and exit notices, and the window that has the focus.
#include "support/FakeWindows.h"
#include "TestControls.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FocusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(300, 200);
        Panel = Place(Form.get(), new TBox(Form.get()), 0, 0, 200, 100);  // no tab stop itself
        A = Stop(Form.get(), "A");
        Inner = Stop(Panel, "Inner");
        Hidden = Stop(Form.get(), "Hidden");
        Hidden->Hide();
        Disabled = Stop(Form.get(), "Disabled");
        Disabled->SetEnabled(false);
        B = Stop(Form.get(), "B");
    }

    TBox* Stop(TWinControl* parent, const char* name)
    {
        auto* box = Place(parent, new TBox(Form.get()), 0, 0, 10, 10);
        box->SetName(QString::fromLatin1(name));
        box->SetTabStop(true);
        box->OnEnter = [this, box](TObject*) { Log << "enter " + box->Name(); };
        box->OnExit = [this, box](TObject*) { Log << "exit " + box->Name(); };
        return box;
    }
    TWinControl* Focused() const { return Form->ActiveControl(); }

    TFakeWindows Windows;  // outlives the form
    std::unique_ptr<TForm> Form;
    TBox* Panel = nullptr;
    TBox *A = nullptr, *Inner = nullptr, *Hidden = nullptr, *Disabled = nullptr, *B = nullptr;
    QStringList Log;
};

TEST_F(FocusTest, TabStopsFollowTheTabOrderAtEveryDepthAndWrap)
{
    // The panel comes first and takes its children's stops with it.
    Form->Show();
    EXPECT_EQ(Focused(), Inner);
    EXPECT_TRUE(Windows.Of(Inner)->HasFocus());

    const struct {
        bool Forward;
        TBox* Expected;
    } steps[] = {{true, A}, {true, B}, {true, Inner}, {false, B}, {false, A}};
    for (const auto& s : steps) {
        Form->SelectNext(Focused(), s.Forward);
        EXPECT_EQ(Focused(), s.Expected) << s.Expected->Name().toStdString();
        EXPECT_TRUE(Windows.Of(s.Expected)->HasFocus());
    }

    // The tab key of the focused window, and a new tab position.
    Windows.Of(A)->SimulateKey(true, VK_TAB, {}, {});
    EXPECT_EQ(Focused(), B);
    B->SetTabOrder(0);
    Form->SelectNext(Focused(), true);
    EXPECT_EQ(Focused(), Inner);
}

TEST_F(FocusTest, TheOldControlHearsExitBeforeTheNewHearsEnter)
{
    Form->SetActiveControl(B);  // before the form shows: the control it shows with
    Form->Show();
    EXPECT_TRUE(Windows.Of(B)->HasFocus());
    Log.clear();
    A->SetFocus();
    Inner->SetFocus();
    EXPECT_EQ(Log, (QStringList{"exit B", "enter A", "exit A", "enter Inner"}));
    EXPECT_TRUE(Windows.Of(Inner)->HasFocus());
    EXPECT_FALSE(Windows.Of(A)->HasFocus());

    // A control that goes takes the focus with it.
    delete Inner;
    EXPECT_EQ(Focused(), nullptr);
}

}  // namespace
