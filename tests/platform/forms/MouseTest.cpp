// Mouse routing to window-less controls: hit-testing, capture, enter and leave, clicks.
#include "support/FormsTesting.h"
#include "TestControls.h"

#include "platform/forms/MouseRouting.h"

#include <gtest/gtest.h>

#include <memory>

using namespace FormsTesting;

namespace {

// Sends mouse events to a shown form and checks which control receives them, mostly through the
// log each control keeps. The form is 200 by 100 and the probe sits at 20,20 with a size of 50 by
// 30, so a point in the log is the form's point less 20 each way. The control under the pointer
// and the one holding capture are kept outside the form, so each test starts with the pointer off
// the probe and ends by moving it to a far corner while the form still exists.
class MouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(200, 100);
        Probe = Place(Form.get(), new TProbe(Form.get()), 20, 20, 50, 30);
        Form->Show();
        SendMouse(Form.get(), TMouseAction::Move, 150, 90);  // start outside the probe
        Probe->Log.clear();
    }
    void TearDown() override { SendMouse(Form.get(), TMouseAction::Move, 199, 99); }

    std::unique_ptr<TForm> Form;
    TProbe* Probe = nullptr;
};

TEST_F(MouseTest, PressCapturesUntilTheReleaseWhichClicksOnlyInside)
{
    SendMouse(Form.get(), TMouseAction::Move, 30, 30);
    SendMouse(Form.get(), TMouseAction::Press, 30, 30);
    EXPECT_TRUE(Probe->MouseCapture());
    // Dragged out: the probe keeps the mouse, in its own coordinates.
    SendMouse(Form.get(), TMouseAction::Move, 150, 80);
    // Released at 130,60 in the probe's own coordinates, outside its 50 by 30, so there is an "up"
    // but no "click".
    SendMouse(Form.get(), TMouseAction::Release, 150, 80);
    EXPECT_FALSE(Probe->MouseCapture());
    EXPECT_FALSE(Probe->CaptureAtMouseUp);  // released before MouseUp runs
    EXPECT_EQ(Probe->Log, (QStringList{"enter", "move 10,10", "down 10,10", "leave", "move 130,60", "up 130,60"}));

    Probe->Log.clear();
    SendMouse(Form.get(), TMouseAction::Move, 25, 25);
    SendMouse(Form.get(), TMouseAction::Press, 25, 25);
    SendMouse(Form.get(), TMouseAction::Move, 150, 80);
    // Coming back inside before the release makes it a click again; the click is reported before
    // the "up".
    SendMouse(Form.get(), TMouseAction::Move, 26, 26);
    SendMouse(Form.get(), TMouseAction::Release, 26, 26);
    EXPECT_EQ(Probe->Log, (QStringList{"enter", "move 5,5", "down 5,5", "leave", "move 130,60", "enter", "move 6,6",
                                       "click", "up 6,6"}));
}

TEST_F(MouseTest, EnterAndLeaveFollowThePointerAcrossControlsAndWindows)
{
    auto* box = Place(Form.get(), new TBox(Form.get()), 100, 20, 40, 40);
    auto* lower = Place(Form.get(), new TProbe(Form.get()), 110, 30, 10, 10);  // under the box
    SendMouse(Form.get(), TMouseAction::Move, 30, 30);
    SendMouse(Form.get(), TMouseAction::Move, 35, 30);
    SendMouse(Form.get(), TMouseAction::Move, 90, 30);   // onto the form
    SendMouse(Form.get(), TMouseAction::Move, 40, 40);   // back
    // This point lies inside both the box and the probe beneath it, yet only the box is entered.
    SendMouse(Form.get(), TMouseAction::Move, 115, 35);  // onto the windowed box
    SendMouse(Form.get(), TMouseAction::Move, 160, 35);  // off it
    EXPECT_EQ(Probe->Log, (QStringList{"enter", "move 10,10", "move 15,10", "leave", "enter", "move 20,20", "leave"}));
    EXPECT_EQ(box->Log, (QStringList{"enter", "leave"}));
    EXPECT_TRUE(lower->Log.isEmpty());  // a windowed control lies above window-less ones
}

TEST_F(MouseTest, DoubleClickArrivesAsAPressWithoutDoubleClickStyle)
{
    // The usual order of events for a double click: the second press arrives as DoubleClick in
    // place of Press, and each press has its own release.
    auto click = [this] {
        SendMouse(Form.get(), TMouseAction::Press, 25, 25);
        SendMouse(Form.get(), TMouseAction::Release, 25, 25);
        SendMouse(Form.get(), TMouseAction::DoubleClick, 25, 25);
        SendMouse(Form.get(), TMouseAction::Release, 25, 25);
    };
    SendMouse(Form.get(), TMouseAction::Move, 25, 25);
    Probe->Log.clear();
    click();
    EXPECT_EQ(Probe->Log, (QStringList{"down 5,5", "click", "up 5,5", "dblclick", "down 5,5 double", "up 5,5"}));

    Probe->Log.clear();
    // Without this style the second press counts as an ordinary one, so the same events give two
    // clicks and no "dblclick".
    Probe->ControlStyleRef().Exclude(TControlStyleItem::csDoubleClicks);
    click();
    EXPECT_EQ(Probe->Log, (QStringList{"down 5,5", "click", "up 5,5", "down 5,5", "click", "up 5,5"}));

    // Without click events the double click still captures and presses, but fires nothing.
    Probe->Log.clear();
    Probe->ControlStyleRef() = {TControlStyleItem::csCaptureMouse, TControlStyleItem::csDoubleClicks};
    click();
    EXPECT_EQ(Probe->Log, (QStringList{"down 5,5", "up 5,5", "down 5,5 double", "up 5,5"}));
}

TEST_F(MouseTest, DisabledControlsLeaveTheMouseToTheirParentAndRightPressesDoNotCapture)
{
    QStringList formLog;
    // The form logs 30,30, its own coordinates, which shows that the press was sent to it and not
    // passed on from the probe as 10,10.
    Form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        formLog << QStringLiteral("%1,%2").arg(x).arg(y);
    };
    Probe->SetEnabled(false);
    SendMouse(Form.get(), TMouseAction::Press, 30, 30);
    SendMouse(Form.get(), TMouseAction::Release, 30, 30);
    EXPECT_EQ(formLog, QStringList{"30,30"});
    EXPECT_FALSE(Probe->Log.contains("down 10,10"));

    Probe->SetEnabled(true);
    Probe->Log.clear();
    // The probe still gets the right press, but only the left button captures the mouse and makes
    // clicks.
    SendMouse(Form.get(), TMouseAction::Press, 30, 30, TMouseButton::mbRight);
    EXPECT_FALSE(Probe->MouseCapture());
    SendMouse(Form.get(), TMouseAction::Release, 30, 30, TMouseButton::mbRight);
    EXPECT_TRUE(Probe->Log.contains("down right 10,10"));
    EXPECT_FALSE(Probe->Log.contains("click"));
}

TEST_F(MouseTest, TheWheelGoesToTheControlUnderThePointerAndUpItsParentsUntilOneUsesIt)
{
    auto* box = Place(Form.get(), new TBox(Form.get()), 100, 20, 80, 60);
    auto* inner = Place(box, new TProbe(Form.get()), 10, 10, 20, 20);
    struct Case {
        const char* Name;
        bool InnerUses, InnerEnabled, BoxEnabled;
        QStringList Inner, Box;
    } cases[] = {
        {"unused: on to the parent", false, true, true, {"wheel -120 at 5,5"}, {"wheel -120 at 15,15"}},
        {"used", true, true, true, {"wheel -120 at 5,5"}, {}},
        {"disabled: the parent's", true, false, true, {}, {"wheel -120 at 15,15"}},
        {"parent disabled: nobody's", true, true, false, {}, {}},
    };
    // The controls are reused for each row, so all three settings are set anew and both logs
    // emptied. With the box disabled, the inner control gets nothing either, although it is
    // enabled itself.
    for (const Case& c : cases) {
        inner->UsesWheel = c.InnerUses;
        inner->SetEnabled(c.InnerEnabled);
        box->SetEnabled(c.BoxEnabled);
        inner->Log.clear();
        box->Log.clear();
        // The inner control starts at 110,30 on the form and the box at 100,20, so this one point
        // reads 5,5 in the first and 15,15 in the second.
        SendWheel(Form.get(), 115, 35, -120);
        // Only the wheel entries are compared, so other notices in the log do not matter.
        EXPECT_EQ(inner->Log.filter("wheel"), c.Inner) << c.Name;
        EXPECT_EQ(box->Log.filter("wheel"), c.Box) << c.Name;
    }
    // Over a control on the form that does not use it: the form does not either.
    SendWheel(Form.get(), 30, 30, 240, {TShiftStateItem::ssCtrl});
    EXPECT_EQ(Probe->Log.filter("wheel"), QStringList{"wheel 240 at 10,10 ctrl"});
}

TEST_F(MouseTest, HintsShowAsToolTipsWhereShowHintIsOn)
{
    auto hintAt = [this](int x, int y) {
        Form->Handle()->SimulateHintRequest({x, y});
        return WindowSystem::ShownHint();
    };
    Probe->SetHint(QStringLiteral("Startet die Umstellung|Lange Erklärung"));
    EXPECT_EQ(hintAt(30, 30), QString());  // follows the form, which shows no hints
    // Setting the value directly also stops the probe from following the form.
    Probe->SetShowHint(true);
    EXPECT_FALSE(Probe->ParentShowHint());
    // Only the text before the bar is shown as the tool tip.
    EXPECT_EQ(hintAt(30, 30), QStringLiteral("Startet die Umstellung"));
    hintAt(150, 90);
    EXPECT_TRUE(WaitFor([] { return WindowSystem::ShownHint().isEmpty(); }));  // hidden (after its fade)
}

TEST_F(MouseTest, AControlFreedWhileCapturingOrUnderThePointerIsForgotten)
{
    SendMouse(Form.get(), TMouseAction::Move, 30, 30);
    SendMouse(Form.get(), TMouseAction::Press, 30, 30);
    // Deleted in the middle of a press, while it both holds the capture and lies under the
    // pointer. Both references must be cleared, or the next two events would go to a freed
    // control.
    delete Probe;
    EXPECT_EQ(CaptureControl(), nullptr);
    EXPECT_EQ(MouseControl(), nullptr);
    SendMouse(Form.get(), TMouseAction::Move, 31, 31);
    SendMouse(Form.get(), TMouseAction::Release, 31, 31);
    // With the probe gone, the same place belongs to the form.
    EXPECT_EQ(MouseControl(), Form.get());
}

}  // namespace
