// Layout, messages and inherited settings of controls.
#include "TestControls.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks how controls are laid out, pass messages on and take settings from their parents, all
// without showing a form. The layout cases are rows of data: children in creation order, each with
// its alignment, its starting bounds and the bounds expected, which AlignTest applies to a form of
// fixed size. The other tests change one thing at a time and look at the result at once, because
// the setters bring dependent controls up to date before they return. The controls are owned by
// the test's form, which frees them with itself.
struct TAlignCase {
    const char* Name;
    struct TChild {
        TAlign Align;
        TRect Bounds;   // as set before layout
        TRect Expected; // after layout
    };
    std::vector<TChild> Children;  // in creation order
};

class AlignTest : public ::testing::TestWithParam<TAlignCase> {};

TEST_P(AlignTest, LaysOutTheClientAreaLessTheAlignedSiblings)
{
    const TAlignCase& c = GetParam();
    auto form = std::make_unique<TForm>(nullptr);
    form->SetClientSize(834, 625);
    std::vector<TControl*> children;
    // Holds back layout until every child is in place. Otherwise each SetParent or SetAlign could
    // move children at once, and the starting positions that decide the order would be lost.
    form->DisableAlign();  // as while a description is read
    for (const auto& child : c.Children) {
        auto* box = new TBox(form.get());
        box->SetBoundsRect(child.Bounds);
        box->SetParent(form.get());
        box->SetAlign(child.Align);
        children.push_back(box);
    }
    form->EnableAlign();
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->BoundsRect(), c.Children[i].Expected) << c.Name << ", child " << i;
}

using enum TAlign;
// Bounds takes left, top, width and height. In the classic order, top and bottom first take strips
// 20 and 30 high across the full width, left and right then take 40 and 50 from the remaining
// height of 575, and the client gets 744 by 575 at 40,20. For two controls on top, the starting
// position decides: the one at 0 goes first although it was created second, and the one at 50
// moves up to 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlignTest,
    ::testing::Values(
        // The main window: a client panel, then a caption holder on top.
        TAlignCase{"client then top",
                   {{alClient, Bounds(0, 33, 834, 592), Bounds(0, 33, 834, 592)},
                    {alTop, Bounds(0, 0, 834, 33), Bounds(0, 0, 834, 33)}}},
        TAlignCase{"top first whatever the creation order",
                   {{alClient, Bounds(5, 5, 10, 10), Bounds(0, 33, 834, 592)},
                    {alTop, Bounds(7, 300, 1, 33), Bounds(0, 0, 834, 33)}}},
        TAlignCase{"every kind in the classic order",
                   {{alClient, Bounds(0, 0, 1, 1), Bounds(40, 20, 834 - 90, 625 - 50)},
                    {alRight, Bounds(0, 0, 50, 1), Bounds(834 - 50, 20, 50, 625 - 50)},
                    {alLeft, Bounds(0, 0, 40, 1), Bounds(0, 20, 40, 625 - 50)},
                    {alBottom, Bounds(0, 0, 1, 30), Bounds(0, 625 - 30, 834, 30)},
                    {alTop, Bounds(0, 0, 1, 20), Bounds(0, 0, 834, 20)}}},
        TAlignCase{"two on top keep their order on screen",
                   {{alTop, Bounds(0, 50, 1, 10), Bounds(0, 20, 834, 10)},
                    {alTop, Bounds(0, 0, 1, 20), Bounds(0, 0, 834, 20)}}},
        TAlignCase{"unaligned controls stay",
                   {{alNone, Bounds(3, 4, 5, 6), Bounds(3, 4, 5, 6)},
                    {alLeft, Bounds(0, 0, 100, 1), Bounds(0, 0, 100, 625)}}}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "client then
        // top" becomes "client_then_top". The names must also stay different from one another
        // after this change.
        std::string n = info.param.Name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(Align, FollowsTheParentsSizeAndTheSiblingsVisibility)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetClientSize(400, 300);
    // Only the height of 40 matters here; aligning to the top replaces the width with the
    // parent's.
    auto* top = Place(form.get(), new TBox(form.get()), 0, 0, 10, 40);
    auto* client = Place(form.get(), new TBox(form.get()), 0, 0, 10, 10);
    top->SetAlign(TAlign::alTop);
    client->SetAlign(TAlign::alClient);
    EXPECT_EQ(client->BoundsRect(), Bounds(0, 40, 400, 260));

    form->SetClientSize(500, 200);
    EXPECT_EQ(client->BoundsRect(), Bounds(0, 40, 500, 160));

    // A hidden control gives up its strip, so the client grows to the full 200 and shrinks again
    // when the control returns.
    top->Hide();
    EXPECT_EQ(client->BoundsRect(), Bounds(0, 0, 500, 200));
    top->Show();
    top->SetHeight(50);
    EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 500, 50));
    EXPECT_EQ(client->BoundsRect(), Bounds(0, 50, 500, 150));

    // A panel's own children follow when the panel is aligned anew.
    auto* inner = Place(client, new TBox(form.get()), 0, 0, 1, 1);
    inner->SetAlign(TAlign::alClient);
    // The change passes down two levels: the form is 250 high, the top strip keeps 50, and both
    // the client and the control inside it get 200.
    form->SetClientSize(600, 250);
    EXPECT_EQ(inner->BoundsRect(), Bounds(0, 0, 600, 200));
}

TEST(Align, RightAndBottomAnchorsFollowTheParent)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetClientSize(300, 200);
    using enum TAnchorKind;
    auto* stretch = Place(form.get(), new TBox(form.get()), 10, 10, 100, 20);
    // Anchored left and right, the control keeps both margins: its right edge at 110 is 190 from
    // the form's edge at 300, so at width 400 it moves to 210 and the width becomes 200.
    stretch->SetAnchors({akLeft, akTop, akRight});
    auto* corner = Place(form.get(), new TBox(form.get()), 250, 150, 40, 40);
    // Without the left and top anchors the control moves instead of growing. It keeps 10 free at
    // the right and bottom, which puts it at 400 - 10 - 40 = 350 and 260 - 10 - 40 = 210.
    corner->SetAnchors({akRight, akBottom});
    auto* plain = Place(form.get(), new TBox(form.get()), 5, 5, 10, 10);

    form->SetClientSize(400, 260);
    EXPECT_EQ(stretch->BoundsRect(), Bounds(10, 10, 200, 20));
    EXPECT_EQ(corner->BoundsRect(), Bounds(350, 210, 40, 40));
    EXPECT_EQ(plain->BoundsRect(), Bounds(5, 5, 10, 10));
}

// Answers a message with a fixed result and remembers that it saw it.
class TAnswering : public TGraphicControl {
public:
    TAnswering(TComponent* owner, intptr_t result) : TGraphicControl(owner), Result(result) {}
    intptr_t Result;
    int Seen = 0;
    void WndProc(TMessage& m) override
    {
        // Only this message is answered here; the rest must reach the base class for the control
        // to work normally.
        if (m.Msg == CM_BUTTONPRESSED) {
            ++Seen;
            m.Result = Result;
            return;
        }
        TGraphicControl::WndProc(m);
    }
};

TEST(Broadcast, HandsTheMessageToEachChildAndStopsAtTheFirstNonZeroResult)
{
    auto form = std::make_unique<TForm>(nullptr);
    auto* a = Place(form.get(), new TAnswering(form.get(), 0), 0, 0, 1, 1);
    auto* b = Place(form.get(), new TAnswering(form.get(), 5), 0, 0, 1, 1);
    auto* c = Place(form.get(), new TAnswering(form.get(), 7), 0, 0, 1, 1);

    TMessage m{CM_BUTTONPRESSED, 1, 0, 0};
    form->Broadcast(m);
    EXPECT_EQ(m.Result, 5);
    EXPECT_EQ(a->Seen, 1);
    EXPECT_EQ(b->Seen, 1);
    EXPECT_EQ(c->Seen, 0);

    // With every answer 0 all of them hear it.
    b->Result = 0;
    // A fresh message, because the first one still carries the result 5.
    TMessage all{CM_BUTTONPRESSED, 1, 0, 0};
    form->Broadcast(all);
    // The control c still answers 7. It is asked now only because a and b both leave the result at
    // 0.
    EXPECT_EQ(all.Result, 7);
    EXPECT_EQ(c->Seen, 1);
}

TEST(Broadcast, DialogCharReachesControlsInsideWindowedChildren)
{
    class TAccel : public TGraphicControl {
    public:
        using TGraphicControl::TGraphicControl;
        int Clicks = 0;

    protected:
        void CMDialogChar(TMessage& m) override
        {
            if (IsAccel(static_cast<unsigned>(m.WParam), Caption())) {
                ++Clicks;
                // A non-zero result marks the character as used and ends the search, so the next
                // control with the same letter is not asked.
                m.Result = 1;
            }
        }
    };
    auto form = std::make_unique<TForm>(nullptr);
    auto* panel = Place(form.get(), new TBox(form.get()), 0, 0, 50, 50);
    auto* first = Place(panel, new TAccel(form.get()), 0, 0, 5, 5);
    auto* second = Place(panel, new TAccel(form.get()), 0, 0, 5, 5);
    first->SetCaption(QStringLiteral("&Ja"));
    second->SetCaption(QStringLiteral("&Jetzt"));

    // Both captions have J as their accelerator, and the one placed first wins. The message has to
    // pass from the form through the panel to get there.
    EXPECT_EQ(form->Perform(CM_DIALOGCHAR, u'j'), 1);
    EXPECT_EQ(first->Clicks, 1);
    EXPECT_EQ(second->Clicks, 0);
    EXPECT_EQ(form->Perform(CM_DIALOGCHAR, u'x'), 0);
}

TEST(Accelerator, IsTheCharacterAfterASingleAmpersand)
{
    // A double ampersand stands for a plain one and marks nothing, so in "Fish && &Chips" the pair
    // is skipped and the C counts. Case is ignored, also for Ü, and an ampersand at the end has no
    // character to mark.
    struct {
        const char* Caption;
        char16_t Ch;
        bool Expected;
    } cases[] = {
        {"&Ja", u'j', true},          {"&Ja", u'J', true},  {"&Ja", u'a', false},
        {"A&lle Ja", u'l', true},     {"A&lle Ja", u'a', false},
        {"Programm beenden && nicht umstellen", u'n', false},
        {"Fish && &Chips", u'c', true}, {"&&Ja", u'j', false}, {"Ende&", u'e', false},
        {"", u'a', false},            {"&Übernehmen", u'ü', true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAccel(c.Ch, QString::fromUtf8(c.Caption)), c.Expected) << c.Caption << " / " << char(c.Ch);
}

TEST(InheritedSettings, FontAndColorFollowTheParentUntilSetOwn)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->Font()->SetHeight(-16);
    auto* panel = Place(form.get(), new TBox(form.get()), 0, 0, 50, 50);
    auto* probe = Place(panel, new TProbe(form.get()), 0, 0, 5, 5);
    EXPECT_EQ(probe->Font()->Height(), -16);
    EXPECT_TRUE(probe->ParentFont());

    // Reaches the probe through the panel, as neither of them has a font of its own yet.
    form->Font()->SetName(QStringLiteral("Liberation Serif"));
    EXPECT_EQ(probe->Font()->Name(), QStringLiteral("Liberation Serif"));

    // Changing the probe's own font turns ParentFont off, so the form's later height of -20 passes
    // it by.
    probe->Font()->SetHeight(-8);
    EXPECT_FALSE(probe->ParentFont());
    form->Font()->SetHeight(-20);
    EXPECT_EQ(probe->Font()->Height(), -8);
    // Turning it on again takes the parent's current font at once, not at the parent's next
    // change.
    probe->SetParentFont(true);
    EXPECT_EQ(probe->Font()->Height(), -20);

    panel->SetColor(clRed);
    EXPECT_EQ(probe->Color(), clRed);
    // A colour of its own turns ParentColor off in the same way, so the panel's later blue does
    // not arrive.
    probe->SetColor(clLime);
    panel->SetColor(clBlue);
    EXPECT_EQ(probe->Color(), clLime);
    EXPECT_FALSE(probe->ParentColor());
}

TEST(InheritedSettings, ShowHintAndBiDiModeFollowTheParent)
{
    auto form = std::make_unique<TForm>(nullptr);
    auto* panel = Place(form.get(), new TBox(form.get()), 0, 0, 50, 50);
    auto* own = Place(panel, new TProbe(form.get()), 0, 0, 5, 5);
    auto* follows = Place(panel, new TProbe(form.get()), 0, 0, 5, 5);
    own->SetParentShowHint(false);
    own->SetShowHint(true);
    EXPECT_TRUE(own->ShowHint());
    EXPECT_FALSE(follows->ShowHint());
    // Gives the panel its own setting, which the next line gives up again. The form shows no
    // hints, so the control below ends with false as well.
    panel->SetShowHint(true);
    panel->SetParentShowHint(true);  // takes the form's again
    EXPECT_FALSE(follows->ShowHint());

    form->SetBiDiMode(TBiDiMode::bdRightToLeft);
    EXPECT_EQ(follows->BiDiMode(), TBiDiMode::bdRightToLeft);
    EXPECT_TRUE(follows->UseRightToLeftAlignment());
    EXPECT_TRUE(follows->UseRightToLeftReading());
    // This mode keeps the reading direction from right to left but leaves the alignment as it is
    // for left to right.
    follows->SetBiDiMode(TBiDiMode::bdRightToLeftReadingOnly);
    EXPECT_FALSE(follows->UseRightToLeftAlignment());
    EXPECT_TRUE(follows->UseRightToLeftReading());
}

TEST(Caption, FollowsTheNameWhileTheyAgreeUnlessLoading)
{
    auto form = std::make_unique<TForm>(nullptr);
    auto* box = new TBox(form.get());
    box->SetName(QStringLiteral("Box1"));
    EXPECT_EQ(box->Caption(), QStringLiteral("Box1"));
    box->SetName(QStringLiteral("Box2"));
    EXPECT_EQ(box->Caption(), QStringLiteral("Box2"));
    // From here the caption differs from the name, which breaks the link: the next rename leaves
    // it alone.
    box->SetCaption(QStringLiteral("Text"));
    box->SetName(QStringLiteral("Box3"));
    EXPECT_EQ(box->Caption(), QStringLiteral("Text"));

    auto* read = new TBox(form.get());
    // While loading, a name is not copied to the caption, so a control whose description gives no
    // caption keeps an empty one.
    read->BeginLoading();
    read->SetName(QStringLiteral("Box4"));
    EXPECT_EQ(read->Caption(), QString());
    read->Loaded();
}

}  // namespace
