// The styled push button's behaviour: creation, press and release, auto-repeat, groups,
// double clicks, accelerators, settings and their repaints.
#include "ColorBtnsFixture.h"

#include "controls/ClrPanel.h"
#include "controls/ColorMan.h"
#include "platform/base/SysUtils.h"
#include "platform/stdctrls/Panel.h"

#include <QCoreApplication>
#include <QElapsedTimer>

using namespace FormsTesting;

namespace {

using enum TColorBtnState;

// The button looks at its direct owner and doesn't climb further: the plain panel belongs to a
// coloured form, yet a button owned by that panel is black.
TEST(ColorButton, CreationDefaultsAndTheOwnersColour)
{
    TForm form(nullptr);
    form.SetColor(0x336699);
    auto* b = new TColor95Button(&form);
    EXPECT_EQ(b->Color(), 0x336699);
    EXPECT_EQ(b->Glyph()->FaceColor(), 0x336699);  // the caption's colours come from it

    // Neither a form nor a colour panel: black.
    TComponent plain(nullptr);
    // Declared after its owner, so it is destroyed first. The buttons owned by the two panels
    // likewise go before the form frees those panels.
    TColor95Button orphan(&plain);
    EXPECT_EQ(orphan.Color(), clBlack);
    auto* panel = new TPanel(&form);
    panel->SetColor(clRed);
    TColor95Button onPanel(panel);
    EXPECT_EQ(onPanel.Color(), clBlack);
    auto* colourPanel = new TColorPanel(&form);
    colourPanel->SetColor(0x224466);
    TColor95Button onColourPanel(colourPanel);
    EXPECT_EQ(onColourPanel.Color(), 0x224466);
}

// The defaults at work: the caption in black or white whatever the font's colour, the
// glyph left of the caption with 4 pixels between them, the two centred together, and
// the hover highlight.
TEST_F(ButtonFixture, ADefaultButtonShowsItsDefaults)
{
    TBitmap glyph(16, 16);
    glyph.Canvas()->Brush()->SetColor(clBlue);
    glyph.Canvas()->FillRect(Rect(0, 0, 16, 16));
    // The bottom-left pixel gets another colour than the rest. Column 0 still holds blue in the
    // rows above it, so all 16 glyph columns are found below.
    glyph.Canvas()->SetPixel(0, 15, clFuchsia);
    Button->SetGlyph(&glyph);
    Button->Font()->SetStyle({TFontStyle::fsBold});
    Button->Font()->SetColor(clRed);
    Button->SetCaption(QStringLiteral("HIH"));
    // Columns of the content rectangle (2..97) that hold the colour.
    const auto columns = [this](TColor ink) {
        // Renders anew for each colour asked for, so the result reflects the current settings.
        const TPixelStore& shown = Form->RenderBackBuffer();
        std::vector<int> xs;
        for (int x = 2; x < 98; ++x)
            for (int y = 2; y < 28; ++y)
                if (shown.Pixel(Button->Left() + x, Button->Top() + y) == ink) {
                    // A column is noted once and the scan moves on. The list is therefore
                    // ascending, and its front and back are the left and right edges of what was
                    // drawn.
                    xs.push_back(x);
                    break;
                }
        return xs;
    };
    const std::vector<int> glyphColumns = columns(clBlue);
    const std::vector<int> textColumns = columns(clBlack);
    ASSERT_EQ(glyphColumns.size(), 16u);
    ASSERT_FALSE(textColumns.empty());
    EXPECT_TRUE(columns(clRed).empty());
    // Counts the empty columns between the two: a glyph ending at 30 and text starting at 35 leave
    // 35 - 30 - 1 = 4.
    EXPECT_GE(textColumns.front() - glyphColumns.back() - 1, 4);
    EXPECT_LE(textColumns.front() - glyphColumns.back() - 1, 4 + 2);  // and the letter's bearing
    // Compares the free space left of the glyph with that right of the caption, measured from
    // content columns 2 and 97. The tolerance covers an odd pixel left over and the letters'
    // bearings.
    EXPECT_NEAR(glyphColumns.front() - 2, 97 - textColumns.back(), 3);

    At(Button, TMouseAction::Move, 50, 15);
    EXPECT_EQ(PixelOf(Button, 2, 2), LightenColor(0x4FFFFF, 24));
}

// The press captures the mouse, so moves outside still reach the button. They change its look but
// leave the press open, and the place of the release decides whether it clicks.
TEST_F(ButtonFixture, PressedLookFollowsThePointerAndTheReleaseInsideClicks)
{
    Press(Button, 10, 10);
    EXPECT_EQ(Button->State(), cbsDown);
    EXPECT_TRUE(Button->Tracking());
    EXPECT_TRUE(Button->MouseCapture());
    const int paints = Button->Paints;
    At(Button, TMouseAction::Move, 150, 10);  // out: repainted at once
    EXPECT_EQ(Button->State(), cbsUp);
    // Checked without waiting for any events, which is what shows that the repaint happened during
    // the move itself.
    EXPECT_GT(Button->Paints, paints);
    At(Button, TMouseAction::Move, 12, 12);  // back
    EXPECT_EQ(Button->State(), cbsDown);
    Release(Button, 12, 12);
    EXPECT_EQ(Button->Clicks, 1);
    EXPECT_EQ(Button->State(), cbsUp);
    EXPECT_FALSE(Button->Tracking());

    Press(Button, 10, 10);
    At(Button, TMouseAction::Move, 150, 10);
    Release(Button, 150, 10);
    EXPECT_EQ(Button->Clicks, 1);  // released outside
    EXPECT_EQ(Button->State(), cbsUp);
}

// The hit area is one row taller than the button but not one column wider. For a button 100 by 30,
// the point 5, 30 is inside, while 5, 31 and 100, 5 are outside.
TEST_F(ButtonFixture, TheRowBelowTheButtonCountsAsInside)
{
    const int w = Button->Width(), h = Button->Height();
    const struct {
        int x, y;
        bool inside;
    } cases[] = {{0, 0, true}, {w - 1, h - 1, true}, {w, 5, false}, {5, h, true}, {-1, 5, false}, {5, -1, false},
                 {5, h + 1, false}};
    for (const auto& c : cases) {
        Press(Button, 5, 5);
        At(Button, TMouseAction::Move, c.x, c.y);
        EXPECT_EQ(Button->State(), c.inside ? cbsDown : cbsUp) << c.x << "," << c.y;
        // Clicks add up over the cases, so each one compares with the count just before its
        // release.
        const int clicks = Button->Clicks;
        Release(Button, c.x, c.y);
        EXPECT_EQ(Button->Clicks, clicks + (c.inside ? 1 : 0)) << c.x << "," << c.y;
    }
}

TEST_F(ButtonFixture, OtherMouseButtonsNeitherPressNorClick)
{
    Press(Button, 10, 10, TMouseButton::mbRight);
    EXPECT_EQ(Button->State(), cbsUp);
    EXPECT_FALSE(Button->Tracking());
    Release(Button, 10, 10, TMouseButton::mbRight);
    EXPECT_EQ(Button->Clicks, 0);

    // The repeat starts for any press; its ticks click nothing and the release stops it.
    Button->SetOptions(Button->Options() + TButtonOption::boRepeatable);
    Press(Button, 10, 10, TMouseButton::mbRight);
    EXPECT_TRUE(RepeatTimer->Running());
    // The interval drops from 500 to 100 at the first tick. Waiting for that makes sure a tick has
    // passed before the click count is checked.
    WaitFor([] { return RepeatTimer->Interval() == 100; });
    Release(Button, 10, 10, TMouseButton::mbRight);
    EXPECT_FALSE(RepeatTimer->Running());
    EXPECT_EQ(Button->Clicks, 0);

    // Another button's release ends a left press as the left release would.
    Button->SetOptions(Button->Options() - TButtonOption::boRepeatable);
    Press(Button, 10, 10);
    At(Button, TMouseAction::Press, 10, 10, TMouseButton::mbRight);
    Release(Button, 10, 10, TMouseButton::mbRight);
    EXPECT_EQ(Button->Clicks, 1);
    EXPECT_FALSE(Button->Tracking());
    // The press is already over, so this late left release finds nothing to finish and the count
    // stays at 1.
    Release(Button, 10, 10);
    EXPECT_EQ(Button->Clicks, 1);
}

TEST_F(ButtonFixture, HeldRepeatingButtonClicksAfterHalfASecondThenEveryTenth)
{
    Button->SetOptions(Button->Options() + TButtonOption::boRepeatable);
    QElapsedTimer clock;
    Press(Button, 10, 10);
    // Started after the press, so the measured time is slightly short. The lower limit of 400 for
    // a 500 millisecond interval leaves room for that.
    clock.start();
    EXPECT_TRUE(RepeatTimer->Running());
    EXPECT_EQ(RepeatTimer->Interval(), 500u);
    ASSERT_TRUE(WaitFor([&] { return Button->Clicks == 1; }));
    EXPECT_GE(clock.elapsed(), 400);  // not before the first interval
    EXPECT_EQ(RepeatTimer->Interval(), 100u);
    ASSERT_TRUE(WaitFor([&] { return Button->Clicks == 3; }));

    // Outside, the ticks click nothing; back inside they resume.
    At(Button, TMouseAction::Move, 150, 10);
    const int outside = Button->Clicks;
    // The condition never holds, so this just lets 350 milliseconds pass with events handled,
    // enough for about three ticks.
    WaitFor([] { return false; }, 350);
    EXPECT_EQ(Button->Clicks, outside);
    At(Button, TMouseAction::Move, 10, 10);
    ASSERT_TRUE(WaitFor([&] { return Button->Clicks > outside; }));

    // Taken right before the release, which adds a click of its own to those of the timer.
    const int held = Button->Clicks;
    Release(Button, 10, 10);
    EXPECT_EQ(Button->Clicks, held + 1);
    EXPECT_FALSE(RepeatTimer->Running());
}

// The timer outlives the button and calls back into it. It must stop when a click throws, or the
// error would repeat at each tick, and when the button is destroyed, or it would call a dead
// object.
TEST_F(ButtonFixture, RepeatStopsWhenAClickFailsOrTheButtonGoes)
{
    Button->SetOptions(Button->Options() + TButtonOption::boRepeatable);
    Button->OnClick = [](TObject*) { throw EInvalidOperation(QStringLiteral("Klick fehlgeschlagen")); };
    {
        TErrorCapture errors;
        Press(Button, 10, 10);
        ASSERT_TRUE(WaitFor([&] { return !errors.Messages().isEmpty(); }));
        EXPECT_EQ(errors.Messages(), QStringList{QStringLiteral("Klick fehlgeschlagen")});
        EXPECT_FALSE(RepeatTimer->Running());
        // The failure ends the repeat but not the press: the mouse button is still held.
        EXPECT_EQ(Button->State(), cbsDown);
        // The release below clicks once more, so the throwing handler has to be gone by then.
        Button->OnClick = nullptr;
        Release(Button, 10, 10);
    }

    Press(Button, 10, 10);
    ASSERT_TRUE(RepeatTimer->Running());
    delete Button;
    // Clears the fixture's pointer, which would otherwise point to the destroyed button.
    Button = nullptr;
    EXPECT_FALSE(RepeatTimer->Running());
    EXPECT_FALSE(bool(RepeatTimer->OnTimer));
    // The mouse button is still down from the press. Its release goes to the form, as the button
    // no longer exists.
    Release(Form.get(), 30, 30);
}

// Down is the lasting setting and cbsExclusive the look that goes with it. A click on one member
// puts it down and lifts the one that was down before.
TEST_F(ButtonFixture, GroupKeepsOneMemberDown)
{
    TCountingButton* b[3] = {Button, AddButton(130, 20, 50, 30), AddButton(190, 20, 50, 30)};
    for (auto* x : b)
        x->SetGroupIndex(1);
    Click(b[0]);
    EXPECT_TRUE(b[0]->Down());
    EXPECT_EQ(b[0]->State(), cbsExclusive);
    Click(b[1]);
    EXPECT_FALSE(b[0]->Down());
    EXPECT_EQ(b[0]->State(), cbsUp);
    EXPECT_TRUE(b[1]->Down());

    // The down member stays down (still drawn down) and still clicks.
    const int clicks = b[1]->Clicks;
    Press(b[1], 5, 5);
    EXPECT_EQ(b[1]->State(), cbsExclusive);  // no press look on a down button
    At(b[1], TMouseAction::Move, 6, 6);
    EXPECT_EQ(b[1]->State(), cbsExclusive);
    Release(b[1], 6, 6);
    EXPECT_TRUE(b[1]->Down());
    EXPECT_EQ(b[1]->State(), cbsExclusive);
    EXPECT_EQ(b[1]->Clicks, clicks + 1);
    // Released outside: stays down, no click.
    Press(b[1], 5, 5);
    // The point counts from the button's own corner and lies well outside its 50 by 30 pixels.
    At(b[1], TMouseAction::Move, 200, 150);
    Release(b[1], 200, 150);
    EXPECT_EQ(b[1]->State(), cbsExclusive);
    EXPECT_EQ(b[1]->Clicks, clicks + 1);

    // Allowing all up on one member allows it on all.
    b[2]->SetAllowAllUp(true);
    EXPECT_TRUE(b[0]->AllowAllUp());
    EXPECT_TRUE(b[1]->AllowAllUp());
    // This member was down. With all up allowed, the click lifts it and puts no other one down.
    Click(b[1]);
    for (auto* x : b)
        EXPECT_FALSE(x->Down());
    EXPECT_EQ(b[1]->State(), cbsUp);
}

// Without a group number, setting the button down is ignored. Within a group, lifting the down
// member is refused until all up is allowed.
TEST_F(ButtonFixture, DownNeedsAGroupAndAllowAllUpToChange)
{
    Button->SetDown(true);
    EXPECT_FALSE(Button->Down());
    Button->SetGroupIndex(3);
    Button->SetDown(true);
    EXPECT_TRUE(Button->Down());
    EXPECT_EQ(Button->State(), cbsExclusive);
    Button->SetDown(false);
    EXPECT_TRUE(Button->Down());
    Button->SetAllowAllUp(true);
    Button->SetDown(false);
    EXPECT_FALSE(Button->Down());
    EXPECT_EQ(Button->State(), cbsUp);

    // Groups are per parent and per number.
    auto* panel = new TPanel(Form.get());
    panel->SetParent(Form.get());
    panel->SetBounds(0, 100, 300, 100);
    auto* elsewhere = AddButton(10, 10, 40, 30, panel);
    auto* other = AddButton(130, 20, 50, 30);
    // Same number as Button but another parent, while the next one has the same parent but another
    // number. All three can be down at once, so neither shares a group with Button.
    elsewhere->SetGroupIndex(3);
    other->SetGroupIndex(4);
    elsewhere->SetDown(true);
    other->SetDown(true);
    Button->SetDown(true);
    EXPECT_TRUE(elsewhere->Down());
    EXPECT_TRUE(other->Down());
    // It was already on, so it is switched off first. Both changes then happen while the other two
    // buttons exist and could wrongly take them over.
    Button->SetAllowAllUp(false);
    Button->SetAllowAllUp(true);
    EXPECT_FALSE(elsewhere->AllowAllUp());
    EXPECT_FALSE(other->AllowAllUp());
}

TEST_F(ButtonFixture, DoubleClickFiresOnlyOnADownButton)
{
    // Sends the full sequence of a double click, where the double-click message stands in for the
    // second press. Both releases click, so one run adds 2 to Clicks.
    auto doubleClick = [this](TControl* c) {
        Press(c, 5, 5);
        Release(c, 5, 5);
        At(c, TMouseAction::DoubleClick, 5, 5);
        Release(c, 5, 5);
    };
    // Without a group the button never stays down, so the second half counts as an ordinary click.
    doubleClick(Button);
    EXPECT_EQ(Button->Clicks, 2);
    EXPECT_EQ(Button->DblClicks, 0);

    Button->SetGroupIndex(1);
    doubleClick(Button);  // the first click puts it down
    EXPECT_EQ(Button->Clicks, 4);
    EXPECT_EQ(Button->DblClicks, 1);
}

TEST_F(ButtonFixture, AcceleratorClicksAnEnabledButton)
{
    Button->SetCaption(QStringLiteral("&Speichern"));
    // A result of 1 means that the character was taken. Case doesn't matter, and p fails although
    // it occurs in the caption, because no ampersand marks it.
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 's'), 1);
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 'S'), 1);
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 'p'), 0);
    EXPECT_EQ(Button->Clicks, 2);
    // Goes through a real key event on the form instead of the message alone.
    SendKey(Form.get(), 'S', QStringLiteral("s"));
    EXPECT_EQ(Button->Clicks, 3);

    Button->SetEnabled(false);
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 's'), 0);
    EXPECT_EQ(Button->Clicks, 3);

    Button->SetEnabled(true);
    // A doubled ampersand is a literal one and marks no accelerator, so the S no longer clicks.
    Button->SetCaption(QStringLiteral("Speichern && Schliessen"));
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 's'), 0);
    EXPECT_EQ(Button->Clicks, 3);
}

TEST_F(ButtonFixture, HoverFollowsEnterAndLeaveWhenAllowed)
{
    At(Button, TMouseAction::Move, 10, 10);
    EXPECT_TRUE(Button->MouseOver());
    Move(250, 180);
    EXPECT_FALSE(Button->MouseOver());

    // Without this option, entering the button doesn't set the flag at all.
    Button->SetOptions(Button->Options() - TButtonOption::boShowMouseFocus);
    At(Button, TMouseAction::Move, 10, 10);
    EXPECT_FALSE(Button->MouseOver());
    Move(250, 180);

    Button->SetOptions(Button->Options() + TButtonOption::boShowMouseFocus);
    At(Button, TMouseAction::Move, 10, 10);
    Button->SetEnabled(false);  // leaving still clears the flag
    Button->Perform(CM_MOUSELEAVE);
    EXPECT_FALSE(Button->MouseOver());
    // Entering is ignored while disabled, although leaving was handled just above.
    Button->Perform(CM_MOUSEENTER);
    EXPECT_FALSE(Button->MouseOver());
}

TEST_F(ButtonFixture, EnabledChangeSetsTheStateAndBuildsItsImage)
{
    TBitmap glyph(16, 16);
    Button->SetGlyph(&glyph);
    Button->SetGroupIndex(1);
    Button->SetDown(true);
    Button->SetEnabled(false);
    EXPECT_EQ(Button->State(), cbsDisabled);
    // An index of -1 would mean no image for that state. Nothing has asked for a pixel yet, so the
    // image comes from the change of Enabled.
    EXPECT_NE(Button->Glyph()->StateIndex(cbsDisabled), -1);
    Button->SetEnabled(true);
    // Enabling sets the plain up state even for a down button, while Down keeps its value.
    EXPECT_EQ(Button->State(), cbsUp);
    EXPECT_TRUE(Button->Down());

    // At paint: disabled unless designing, where a disabled button paints as enabled.
    Button->SetEnabled(false);
    Button->SetDesigning(true);
    // Called for the paint it causes, in which the state is worked out again. The pixel itself is
    // dropped.
    PixelOf(Button, 0, 0);
    EXPECT_EQ(Button->State(), cbsUp);
    Button->SetDesigning(false);
    PixelOf(Button, 0, 0);
    EXPECT_EQ(Button->State(), cbsDisabled);
}

TEST_F(ButtonFixture, SettingsTakeEffectWithTheirKindOfRepaint)
{
    // Handles paints still pending from the setup, which would otherwise be counted in the checks
    // below.
    QCoreApplication::processEvents();
    int paints = Button->Paints;
    Button->SetStyle(TClr95ButtonStyle::bsFlat);  // at once
    EXPECT_EQ(Button->Paints, paints + 1);
    Button->SetStyle(TClr95ButtonStyle::bsFlat);
    // Setting the same style again changes nothing and paints nothing.
    EXPECT_EQ(Button->Paints, paints + 1);

    // The others only ask for a paint.
    paints = Button->Paints;
    Button->SetColor(clRed);
    Button->SetLayout(TButtonLayout::blGlyphTop);
    Button->SetSpacing(7);
    Button->SetMargin(2);
    Button->SetOptions({});
    Button->SetNumGlyphs(2);
    Button->SetCaption(QStringLiteral("Neu"));
    // No events have been handled since the first of these settings, so any painting done now
    // would have been immediate.
    EXPECT_EQ(Button->Paints, paints);
    ASSERT_TRUE(WaitFor([&] { return Button->Paints > paints; }));

    // Values below -1 are refused and the old margin stays, while -1 itself is accepted. The glyph
    // count behaves differently: 7 is cut to the maximum of 4.
    Button->SetMargin(-2);
    EXPECT_EQ(Button->Margin(), 2);
    Button->SetMargin(-1);
    EXPECT_EQ(Button->Margin(), -1);
    Button->SetNumGlyphs(7);
    EXPECT_EQ(Button->GetNumGlyphs(), 4);
    EXPECT_EQ(Button->Glyph()->FaceColor(), clRed);
}

}  // namespace
