// The tool's message dialog: layout from the font's metrics, captions, icon, buttons with
// their default and cancel roles, the answers of the modal loop (keys, close command,
// auto-close, help) and the dialog's position.
#include "app/ExtDialogs.h"

#include "platform/forms/Desktop.h"
#include "platform/forms/Timer.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/Label.h"
#include "support/FormsTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {
using enum TMessageButton;
using namespace FormsTesting;

// --- the dialog's font ----------------------------------------------------------------
// A canvas in the desktop's message font, as the dialog uses it.
TCanvas& FontCanvas()
{
    // The lambda runs at the first call and later calls reuse the same canvas. It is held by a
    // plain pointer and not deleted, so no static destructor touches it while the process ends.
    static TCanvas* canvas = [] {
        auto* c = new TCanvas;
        TFont font;
        GetSystemMessageFont(font);
        c->SetFont(font);
        return c;
    }();
    return *canvas;
}

int MeasureCaption(const QString& caption)
{
    // With DT_CALCRECT nothing is painted: DrawText widens the empty rectangle to what the text
    // needs. DT_NOPREFIX is left out, so the ampersand of a caption such as "&Wiederholen" counts
    // as a mark and adds no width.
    TRect r = Rect(0, 0, 0, 0);
    DrawText(FontCanvas(), caption, r, DT_CALCRECT | DT_SINGLELINE);
    return r.Width();
}

// --- helpers --------------------------------------------------------------------------
std::unique_ptr<TMessageForm> Build(const QString& message, TMessageKind kind, TMessageButtons buttons,
                                    int autoCloseMs = 0)
{
    // Application is the dialog's owner, as ConfirmationWithYesAndNo checks, yet here the test
    // deletes it at the end of its scope. Pointers to the dialog's children must not be used after
    // that.
    return std::unique_ptr<TMessageForm>(BuildMessageDialog(message, kind, buttons, autoCloseMs));
}

// Gives nullptr both when the form has no component of that name and when the component is of
// another type. Tests use this to check that an icon or a timer is absent.
template <class T>
T* Child(TForm& form, const char* name)
{
    return dynamic_cast<T*>(form.FindComponent(QString::fromLatin1(name)));
}

// The order is that of the form's component list, not of the positions on the screen. Tests that
// compare buttons by index, or step from one to the next, depend on it.
std::vector<TButton*> Buttons(TForm& form)
{
    std::vector<TButton*> list;
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(form.Components(i)))
            list.push_back(b);
    return list;
}

// Stays open for a moment: nothing ends the modal loop meanwhile.
bool StaysOpen(TForm& form)
{
    // The condition is never true, so the wait takes its full time. A result that is already set
    // counts as closing too, even if the window still shows, hence the check of ModalResult
    // besides the other two.
    WaitFor([] { return false; }, 30);
    return form.Modal() && form.Showing() && form.ModalResult() == mrNone;
}

// Application is shared by the tests of the process, so the fixture saves the reading direction
// before each test and puts it back afterwards. Tests that change other shared state, such as the
// title or the width cache, restore it themselves.
class ExtDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { FBiDiMode = Application->BiDiMode(); }
    void TearDown() override
    {
        // A hook set by a test may hold references to that test's locals, which are gone by now.
        // Left in place, it would write into them at the next help request.
        Application->SetHelpHook(nullptr);
        Application->SetBiDiMode(FBiDiMode);
    }
    // Shows the dialog and answers it once it runs; a dialog that the answer leaves open
    // is closed through its close command.
    static TModalResult Answer(const std::function<void(TMessageForm&)>& answer,
                               const std::function<TModalResult()>& show)
    {
        // Must be in place before show() is called, because show() returns only after the modal
        // loop has ended. It stays alive until the result has been read, and the count below
        // proves that exactly one dialog came up.
        TModalAnswers answers{[answer](TForm* form) {
            auto* dialog = dynamic_cast<TMessageForm*>(form);
            // Inside the lambda a failed ASSERT leaves the lambda and not the test, so a form of
            // another class is reported and the answer is skipped.
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
        }};
        const TModalResult result = show();
        EXPECT_EQ(answers.Shown(), 1);
        return result;
    }
    static TModalResult Answer(const std::function<void(TMessageForm&)>& answer, TMessageKind kind,
                               TMessageButtons buttons, int autoCloseMs = 0)
    {
        // The lambda captures by reference, which holds because it is called before this function
        // returns.
        return Answer(answer, [&] { return ShowMessageDialog(QStringLiteral("Frage?"), kind, buttons, 0, autoCloseMs); });
    }

private:
    TBiDiMode FBiDiMode = TBiDiMode::bdLeftToRight;
};

// --- layout ----------------------------------------------------------------------------
// In the tests' message font, 7 pixels average width and 15 high: side margin 14, top
// margin 15, icon gap 18, row gap 19, buttons at least 88 wide, 26 high, 7 apart.
TEST_F(ExtDialogsTest, LayoutFollowsTheFontMetrics)
{
    struct Case {
        const char* Name;
        TMessageKind Kind;
        TMessageButtons Buttons;
        QString Message;
        TSize Client;
        TRect Label;         // bounds
        TPoint FirstButton;  // top-left corner; every button 88 x 26, 95 from the one before
    };
    // A word without a space has no place to break, so the label must grow past half the screen
    // instead of wrapping.
    const QString longWord = QString(120, u'W');
    // How the numbers come about, for the first row: the label starts at 14 + 32 + 18 = 64, the
    // client width is 64 + 131 + 14 = 209, the height 15 + 32 + 19 + 26 + 15 = 107, and the button
    // sits at (209 - 88) div 2 = 60. Six buttons need 6 * 88 + 5 * 7 = 563, with both margins 591,
    // which is more than the text "x" needs. Without buttons the height still includes their row,
    // and an empty message leaves 15 + 0 + 19 + 26 + 15 = 75.
    const Case cases[] = {
        {"one line beside an icon", TMessageKind::mkWarning, {OK}, QStringLiteral("Kann nicht fortfahren."),
         {209, 107}, Bounds(64, 21, 131, 15), {60, 66}},
        {"three lines beside an icon", TMessageKind::mkInformation, {OK},
         QStringLiteral("Erste Zeile\r\nZweite Zeile\r\nDritte Zeile"), {152, 120}, Bounds(64, 15, 74, 45), {32, 79}},
        {"custom, no icon", TMessageKind::mkCustom, {Yes, No}, QStringLiteral("Ohne Symbol"), {211, 90},
         Bounds(14, 15, 80, 15), {14, 49}},
        {"wide row of buttons", TMessageKind::mkError, {Yes, No, Abort, Retry, Ignore, YesToAll}, QStringLiteral("x"),
         {591, 107}, Bounds(64, 21, 7, 15), {14, 66}},
        {"no buttons", TMessageKind::mkConfirmation, {}, QStringLiteral("Nur Text"), {128, 107},
         Bounds(64, 21, 50, 15), {}},
        {"one word wider than half the screen", TMessageKind::mkCustom, {OK}, longWord, {1451, 90},
         Bounds(14, 15, 1423, 15), {681, 49}},
        {"tabs", TMessageKind::mkWarning, {OK}, QStringLiteral("Nr.\tName\tSatz"), {200, 107}, Bounds(64, 21, 122, 15),
         {56, 66}},
        {"empty message", TMessageKind::mkCustom, {OK}, QString(), {116, 75}, Bounds(14, 15, 0, 0), {14, 34}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto form = Build(c.Message, c.Kind, c.Buttons);
        const bool icon = c.Kind != TMessageKind::mkCustom;

        EXPECT_EQ(form->ClientWidth(), c.Client.cx);
        EXPECT_EQ(form->ClientHeight(), c.Client.cy);
        // Each half is rounded by itself, which can differ by one pixel from halving the
        // difference: for a screen of 1000 and a window of 215 this gives 500 - 107 = 393, while
        // (1000 - 215) / 2 is 392. The position test expects the second form, since there the form
        // centres itself when it shows.
        EXPECT_EQ(form->Left(), Screen->Width() / 2 - form->Width() / 2);
        EXPECT_EQ(form->Top(), Screen->Height() / 2 - form->Height() / 2);
        EXPECT_EQ(form->BorderStyle(), TFormBorderStyle::bsDialog);

        auto* label = Child<TLabel>(*form, "Message");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Parent(), form.get());
        EXPECT_TRUE(label->WordWrap());
        EXPECT_EQ(label->Caption(), c.Message);
        EXPECT_EQ(label->BoundsRect(), c.Label);

        auto* image = Child<TImage>(*form, "Image");
        // The icon's presence is compared before its bounds, so that a custom dialog with an image
        // fails here, as does another kind without one.
        EXPECT_EQ(image != nullptr, icon);
        if (image) {
            EXPECT_EQ(image->BoundsRect(), Bounds(14, 15, 32, 32));
        }

        // Moves along the row by 88 + 7 for each button. The row without buttons leaves its corner
        // at the default, as the loop then has nothing to compare.
        TPoint at = c.FirstButton;
        for (TButton* b : Buttons(*form)) {
            SCOPED_TRACE(b->Name().toStdString());
            EXPECT_EQ(b->BoundsRect(), Bounds(at.X, at.Y, 88, 26));
            at.X += 95;
        }
    }
}

TEST_F(ExtDialogsTest, OneLineBesideAnIconSitsAboveTheIconsMiddle)
{
    auto form = Build(QStringLiteral("Eine Zeile"), TMessageKind::mkError, {OK});
    auto* label = Child<TLabel>(*form, "Message");
    // 15 pixels high: its top 15 + 16 - (15 div 2 + 3), below the top margin of 15.
    EXPECT_EQ(label->Height(), 15);
    // 15 + 16 - (7 + 3) = 21. For three lines, 45 high, the same sum would be 15 + 16 - (22 + 3) =
    // 6, and the layout table expects the top margin of 15 there instead.
    EXPECT_EQ(label->Top(), 21);
    // Text band of 32 pixels: the buttons start below the icon, after the row gap of 19.
    EXPECT_EQ(Child<TButton>(*form, "OK")->Top(), 15 + 32 + 19);
}

TEST_F(ExtDialogsTest, LongMessageWrapsAtHalfTheScreen)
{
    QString message;
    for (int i = 0; i < 60; ++i)
        message += QStringLiteral("Wort%1 ").arg(i);
    // Removes the space after the last word, so that the measured width is that of the words and
    // the gaps between them.
    message = message.trimmed();
    const int lineHeight = FontCanvas().TextHeight(QStringLiteral("W"));
    // A precondition: on a screen wide enough for the whole message nothing would wrap, and the
    // checks below would say nothing about wrapping.
    ASSERT_GT(FontCanvas().TextWidth(message), Screen->Width() / 2);

    auto form = Build(message, TMessageKind::mkInformation, {OK});
    auto* label = Child<TLabel>(*form, "Message");
    // The upper bound shows that the text wraps, the lower one that it does not wrap much too
    // early. A height that is a multiple of the line height means whole lines, with no part of a
    // line cut off or added.
    EXPECT_LE(label->Width(), Screen->Width() / 2);
    EXPECT_GT(label->Width(), Screen->Width() / 4);
    EXPECT_GE(label->Height(), 3 * lineHeight);
    EXPECT_EQ(label->Height() % lineHeight, 0);

    // One word longer than half the screen keeps its line and widens the dialog.
    const QString word(200, u'M');
    // The short "a" must end up on a line of its own: if it stayed beside the word, the label
    // would be wider than the word alone.
    auto wide = Build(QStringLiteral("a ") + word, TMessageKind::mkCustom, {OK});
    EXPECT_EQ(Child<TLabel>(*wide, "Message")->Width(), FontCanvas().TextWidth(word));
    EXPECT_GT(wide->ClientWidth(), Screen->Width() / 2);
}

TEST_F(ExtDialogsTest, AmpersandInTheMessageIsAnAcceleratorMark)
{
    struct Case {
        QString Message, Shown;
    };
    // A single mark disappears from the shown text and a doubled one shows as one ampersand. The
    // label has to be sized for the shown text, while its caption keeps the message as it was
    // passed.
    for (const Case& c : {Case{QStringLiteral("&Datei speichern"), QStringLiteral("Datei speichern")},
                          Case{QStringLiteral("Soll && Haben"), QStringLiteral("Soll & Haben")}}) {
        SCOPED_TRACE(c.Message.toStdString());
        auto form = Build(c.Message, TMessageKind::mkCustom, {OK});
        auto* label = Child<TLabel>(*form, "Message");
        EXPECT_EQ(label->Width(), FontCanvas().TextWidth(c.Shown));
        EXPECT_EQ(label->Caption(), c.Message);
        EXPECT_TRUE(label->ShowAccelChar());
    }
}

TEST_F(ExtDialogsTest, RightToLeftMirrorsOnlyTheTextsLeftEdge)
{
    const QString message = QStringLiteral("Rechts nach links");
    // Built before the direction changes, so both layouts of the same message exist side by side
    // and the test needs no fixed numbers.
    auto ltr = Build(message, TMessageKind::mkInformation, {Yes, No});
    Application->SetBiDiMode(TBiDiMode::bdRightToLeft);
    auto rtl = Build(message, TMessageKind::mkInformation, {Yes, No});

    EXPECT_EQ(rtl->BiDiMode(), TBiDiMode::bdRightToLeft);
    auto* label = Child<TLabel>(*rtl, "Message");
    const TLabel* ltrLabel = Child<TLabel>(*ltr, "Message");
    EXPECT_EQ(label->BiDiMode(), TBiDiMode::bdRightToLeft);
    // Mirroring keeps the label's distance to the edge but swaps the side. With the 209 wide
    // dialog of the layout table, a label at 64 and 131 wide would move to 209 - 64 - 131 = 14.
    // The icon and the buttons keep their places, as the last checks show.
    EXPECT_EQ(label->Left(), rtl->ClientWidth() - ltrLabel->Left() - ltrLabel->Width());
    EXPECT_EQ(label->Top(), ltrLabel->Top());
    EXPECT_EQ(label->Width(), ltrLabel->Width());
    EXPECT_EQ(rtl->ClientWidth(), ltr->ClientWidth());
    EXPECT_EQ(Child<TImage>(*rtl, "Image")->BoundsRect(), Child<TImage>(*ltr, "Image")->BoundsRect());
    EXPECT_EQ(Child<TButton>(*rtl, "Yes")->BoundsRect(), Child<TButton>(*ltr, "Yes")->BoundsRect());
    EXPECT_EQ(Child<TButton>(*rtl, "No")->BoundsRect(), Child<TButton>(*ltr, "No")->BoundsRect());
}

// --- captions, icon, children ------------------------------------------------------------
TEST_F(ExtDialogsTest, ConfirmationWithYesAndNo)
{
    // The set is written with No first on purpose of the order check below: a set keeps no order
    // of entry, and Yes must still come before No in the components and in the tab order.
    auto form = Build(QStringLiteral("Wirklich umstellen?"), TMessageKind::mkConfirmation, {No, Yes});
    EXPECT_EQ(form->Caption(), QStringLiteral("Bestätigung"));
    EXPECT_EQ(form->Owner(), Application);
    // The desktop's message font, on the form, its label and its buttons.
    TFont messageFont;
    // Starts from the form's own font, so that a property which GetSystemMessageFont leaves alone
    // cannot make the two fonts differ.
    messageFont.Assign(*form->Font());
    ASSERT_TRUE(GetSystemMessageFont(messageFont));
    EXPECT_TRUE(form->Font()->SameAs(messageFont));
    EXPECT_TRUE(Child<TLabel>(*form, "Message")->Font()->SameAs(messageFont));
    EXPECT_TRUE(Child<TButton>(*form, "No")->Font()->SameAs(messageFont));

    std::vector<QString> names;
    for (int i = 0; i < form->ComponentCount(); ++i)
        names.push_back(form->Components(i)->Name());
    EXPECT_EQ(names, (std::vector<QString>{"Image", "Message", "Yes", "No"}));

    auto* image = Child<TImage>(*form, "Image");
    // A separately loaded icon, so the comparison below is of pixels and not of objects.
    const std::unique_ptr<TIcon> question = LoadSystemIcon(IDI_QUESTION);
    ASSERT_NE(question, nullptr) << "the offscreen style offers message icons";
    auto* icon = dynamic_cast<TIcon*>(image->Picture()->Graphic());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Pixels(), question->Pixels());

    auto* yes = Child<TButton>(*form, "Yes");
    auto* no = Child<TButton>(*form, "No");
    EXPECT_EQ(yes->Caption(), QStringLiteral("&Ja"));
    EXPECT_EQ(no->Caption(), QStringLiteral("&Nein"));
    EXPECT_EQ(yes->ModalResult(), mrYes);
    EXPECT_EQ(no->ModalResult(), mrNo);
    EXPECT_LT(yes->TabOrder(), no->TabOrder());
    EXPECT_EQ(yes->Top(), no->Top());
    EXPECT_EQ(no->Left(), yes->Left() + yes->Width() + 7);
    // Centred: the margins left and right of the row differ by the rounding of div 2 only.
    const int right = form->ClientWidth() - (no->Left() + no->Width());
    EXPECT_LE(std::abs(right - yes->Left()), 1);
}

TEST_F(ExtDialogsTest, KindsGiveCaptionAndIcon)
{
    struct Case {
        TMessageKind Kind;
        const char* Caption;  // nullptr: the application's title
        int Icon;
    };
    // The title is shared by the whole process and the fixture does not save it, so the test puts
    // the old one back at its end.
    const QString oldTitle = Application->Title();
    Application->SetTitle(QStringLiteral("Zavrion - Kelvane 2010"));
    for (const Case& c : {Case{TMessageKind::mkWarning, "Warnung", IDI_EXCLAMATION},
                          Case{TMessageKind::mkError, "Fehler", IDI_HAND},
                          Case{TMessageKind::mkInformation, "Information", IDI_ASTERISK},
                          Case{TMessageKind::mkConfirmation, "Bestätigung", IDI_QUESTION},
                          Case{TMessageKind::mkCustom, nullptr, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        auto form = Build(QStringLiteral("Text"), c.Kind, {OK});
        // Captions are read as UTF-8 because "Bestätigung" holds an umlaut; reading it as Latin-1
        // would give two wrong characters in its place.
        EXPECT_EQ(form->Caption(), c.Caption ? QString::fromUtf8(c.Caption) : QStringLiteral("Zavrion - Kelvane 2010"));
        auto* image = Child<TImage>(*form, "Image");
        ASSERT_EQ(image != nullptr, c.Icon != 0);
        if (image) {
            auto* icon = dynamic_cast<TIcon*>(image->Picture()->Graphic());
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->Pixels(), LoadSystemIcon(c.Icon)->Pixels());
        }
    }
    Application->SetTitle(oldTitle);
}

TEST_F(ExtDialogsTest, ButtonsHaveTheirNamesCaptionsAndResults)
{
    struct Case {
        TMessageButton Button;
        const char* Name;
        const char* Caption;
        TModalResult Result;
    };
    // The rows stand in the order in which the buttons must appear, since the loop below compares
    // by index. Results are written as numbers, so a changed constant shows up too. Help has 0,
    // the value of mrNone, and so does not end the modal loop.
    const Case cases[] = {
        {Yes, "Yes", "&Ja", 6},           {No, "No", "&Nein", 7},
        {OK, "OK", "OK", 1},              {Cancel, "Cancel", "Abbrechen", 2},
        {Abort, "Abort", "&Abbrechen", 3}, {Retry, "Retry", "&Wiederholen", 4},
        {Ignore, "Ignore", "&Ignorieren", 5}, {All, "All", "&Alle", 8},
        {NoToAll, "NoToAll", "&Alle Nein", 9}, {YesToAll, "YesToAll", "A&lle Ja", 10},
        {Help, "Help", "&Hilfe", 0},
    };
    TMessageButtons all;
    for (const Case& c : cases)
        all.Include(c.Button);
    auto form = Build(QStringLiteral("Alle Knöpfe"), TMessageKind::mkWarning, all);
    const std::vector<TButton*> buttons = Buttons(*form);
    // Has to stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(buttons.size(), std::size(cases));
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(cases[i].Name);
        EXPECT_EQ(buttons[i]->Name(), QString::fromLatin1(cases[i].Name));
        EXPECT_EQ(buttons[i]->Caption(), QString::fromUtf8(cases[i].Caption));
        EXPECT_EQ(buttons[i]->ModalResult(), cases[i].Result);
        // All buttons of a dialog share one width, set by the widest caption among them.
        EXPECT_EQ(buttons[i]->Width(), buttons[0]->Width());
        if (i > 0) {
            EXPECT_GT(buttons[i]->TabOrder(), buttons[i - 1]->TabOrder());
        }
    }
}

TEST_F(ExtDialogsTest, DefaultAndCancelButtons)
{
    struct Case {
        TMessageButtons Buttons;
        std::optional<TMessageButton> Default, Cancel;
    };
    // The rows together give an order of preference. For Enter it is OK, then Yes, then Retry; for
    // Esc it is Cancel, then No, then OK. So {Yes, OK, No} has OK as default and No as cancel, and
    // a lone OK takes both roles.
    const Case cases[] = {
        {{Yes, No}, Yes, No},
        {{OK}, OK, OK},
        {{Abort, Retry, Ignore}, Retry, std::nullopt},
        {{OK, Cancel}, OK, Cancel},
        {{Yes, No, Cancel}, Yes, Cancel},
        {{Yes, OK, No}, OK, No},
        {{Ignore, Help}, std::nullopt, std::nullopt},
        {{}, std::nullopt, std::nullopt},
    };
    // Indexed by the numeric value of TMessageButton, so the names must follow the order of that
    // enumeration.
    const char* names[] = {"Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "NoToAll", "YesToAll", "Help"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Buttons.Bits());
        auto form = Build(QStringLiteral("?"), TMessageKind::mkConfirmation, c.Buttons);
        for (TButton* b : Buttons(*form)) {
            SCOPED_TRACE(b->Name().toStdString());
            // An empty Default makes the expected value false before it is dereferenced, so no
            // button may have the role. The same holds for Cancel.
            EXPECT_EQ(b->Default(), c.Default && b->Name() == QString::fromLatin1(names[static_cast<int>(*c.Default)]));
            EXPECT_EQ(b->Cancel(), c.Cancel && b->Name() == QString::fromLatin1(names[static_cast<int>(*c.Cancel)]));
        }
    }
}

TEST_F(ExtDialogsTest, ShownDialogPaintsIconTextAndButtons)
{
    // Pixels of the area that differ from the dialog's face colour.
    auto inked = [](const TPixelStore& pixels, const TRect& r) {
        // clBtnFace names a system colour, so it has to be resolved to the actual RGB value before
        // it can be compared with pixels.
        const TColor face = ColorToRGB(clBtnFace);
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                n += pixels.Pixel(x, y) != face;
        return n;
    };
    TPixelStore pixels;
    TRect icon, text, margin, yes;
    Answer(
        [&](TMessageForm& f) {
            // Pixels and rectangles are copied out while the dialog is on the screen, since the
            // dialog no longer exists when the checks run.
            pixels = GrabWindow(&f);
            icon = Child<TImage>(f, "Image")->BoundsRect();
            text = Child<TLabel>(f, "Message")->BoundsRect();
            yes = Child<TButton>(f, "Yes")->BoundsRect();
            // The strip above the icon, over the full width, must hold no ink. It shows that the
            // plain background really has the face colour, without which the other counts would
            // prove nothing.
            margin = Rect(0, 0, f.ClientWidth(), icon.Top);
        },
        TMessageKind::mkConfirmation, {Yes, No});
    EXPECT_GT(inked(pixels, icon), 32 * 32 / 4);
    EXPECT_GT(inked(pixels, text), 20);
    EXPECT_GT(inked(pixels, yes), 20);
    EXPECT_EQ(inked(pixels, margin), 0);
}

// --- button width cache ------------------------------------------------------------------
TEST_F(ExtDialogsTest, CaptionWidthIsMeasuredOncePerProcess)
{
    const int retry = static_cast<int>(Retry);
    auto first = Build(QStringLiteral("?"), TMessageKind::mkWarning, {Retry});
    // The cache is filled while the dialog is built, so it is read only afterwards. The test also
    // holds when an earlier one has already filled the entry, as the measured width is the same.
    EXPECT_EQ(CaptionWidthCache[retry], MeasureCaption(QStringLiteral("&Wiederholen")) + 8);
    EXPECT_EQ(Child<TButton>(*first, "Retry")->Width(),
              std::max(88, CaptionWidthCache[retry]));

    // A stored width is taken as it is: the caption is not measured again.
    const int measured = CaptionWidthCache[retry];
    // A width the caption would not give, so its use proves that the cache was read. OK gets it as
    // well, because the widest caption sets the width of the whole row.
    CaptionWidthCache[retry] = 333;
    auto second = Build(QStringLiteral("?"), TMessageKind::mkWarning, {OK, Retry});
    EXPECT_EQ(Child<TButton>(*second, "OK")->Width(), 333);
    EXPECT_EQ(Child<TButton>(*second, "Retry")->Width(), 333);
    // The cache outlives the test: without this, later dialogs with a Retry button would be built
    // with buttons 333 wide.
    CaptionWidthCache[retry] = measured;
}

// --- answers of the modal loop -----------------------------------------------------------
TEST_F(ExtDialogsTest, EnterAndEscGiveTheDefaultAndCancelResults)
{
    struct Case {
        const char* Name;
        TMessageButtons Buttons;
        uint16_t Key;
        TModalResult Result;
    };
    // The last two Esc rows belong together: a lone OK answers Esc with mrOk, but beside Cancel it
    // leaves Esc to that button.
    const Case cases[] = {
        {"Yes/No, Enter", {Yes, No}, VK_RETURN, mrYes},
        {"Yes/No, Esc", {Yes, No}, VK_ESCAPE, mrNo},
        {"OK, Enter", {OK}, VK_RETURN, mrOk},
        {"OK, Esc", {OK}, VK_ESCAPE, mrOk},
        {"OK/Cancel, Esc", {OK, Cancel}, VK_ESCAPE, mrCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Answer([&](TMessageForm& f) { SendKey(&f, c.Key); }, TMessageKind::mkConfirmation, c.Buttons),
                  c.Result);
    }
}

TEST_F(ExtDialogsTest, EscWithoutCancelButtonKeepsTheDialogOpen)
{
    // Starts as false, so the check also fails if the answer is not run at all.
    bool openAfterEsc = false;
    const TModalResult r = Answer(
        [&](TMessageForm& f) {
            SendKey(&f, VK_ESCAPE);
            openAfterEsc = StaysOpen(f);
            // Needed to end the loop, since Esc does nothing here and no button is pressed. The
            // mrCancel below therefore comes from the close command.
            CloseWindow(&f);
        },
        TMessageKind::mkError, {Abort, Retry, Ignore});
    EXPECT_TRUE(openAfterEsc);
    EXPECT_EQ(r, mrCancel);
}

TEST_F(ExtDialogsTest, PressedButtonGivesItsResultAndTheDialogIsFreed)
{
    // Dialogs are components of Application, so one that was not freed after its answer would
    // raise this count.
    const int before = Application->ComponentCount();
    EXPECT_EQ(Answer([](TMessageForm& f) { ClickControl(Child<TButton>(f, "Ignore")); }, TMessageKind::mkWarning,
                     {Abort, Retry, Ignore}),
              mrIgnore);
    EXPECT_EQ(Application->ComponentCount(), before);
}

TEST_F(ExtDialogsTest, CloseCommandGivesCancelWhateverTheButtons)
{
    // With Yes and No the close command differs from Esc, which gives mrNo there. The empty set
    // shows that a dialog without buttons can still be ended.
    for (TMessageButtons buttons : {TMessageButtons{Yes, No}, TMessageButtons{OK}, TMessageButtons{}}) {
        SCOPED_TRACE(buttons.Bits());
        EXPECT_EQ(Answer([](TMessageForm& f) { CloseWindow(&f); }, TMessageKind::mkConfirmation, buttons), mrCancel);
    }
}

TEST_F(ExtDialogsTest, AutoCloseEndsWithOkEvenOnYesAndNo)
{
    for (TMessageButtons buttons : {TMessageButtons{Yes, No}, TMessageButtons{}}) {
        SCOPED_TRACE(buttons.Bits());
        // Afterwards this is compared with nullptr and not dereferenced, because the timer goes
        // away with its dialog.
        TTimer* timer = nullptr;
        EXPECT_EQ(Answer(
                      [&](TMessageForm& f) {
                          timer = Child<TTimer>(f, "AutoCloseTimer");
                          // Waits inside the answer until the timer has set the result, so no key
                          // or click can be what ended the dialog.
                          WaitFor([&] { return f.ModalResult() != mrNone; });
                      },
                      TMessageKind::mkConfirmation, buttons, 40),
                  mrOk);
        EXPECT_NE(timer, nullptr);
    }
}

TEST_F(ExtDialogsTest, AutoCloseTimerOnlyForATimeAboveZero)
{
    // The temporary dialog lives until the end of the whole expression, so the looked-up pointer
    // is compared while its form still exists.
    for (int ms : {0, -5})
        EXPECT_EQ(Child<TTimer>(*Build(QStringLiteral("?"), TMessageKind::mkWarning, {OK}, ms), "AutoCloseTimer"),
                  nullptr);

    // The count starts when the dialog is built, whatever the interval.
    for (int ms : {1000, 250}) {
        SCOPED_TRACE(ms);
        auto form = Build(QStringLiteral("?"), TMessageKind::mkWarning, {OK}, ms);
        auto* timer = Child<TTimer>(*form, "AutoCloseTimer");
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->Interval(), static_cast<unsigned>(ms));
        EXPECT_TRUE(timer->Running());
        // The timer is created after the icon and before the message.
        EXPECT_EQ(form->Components(1), timer);
    }

    // Fired on a built dialog: the timer stops and the result is OK.
    auto form = Build(QStringLiteral("?"), TMessageKind::mkWarning, {Yes, No}, 1000);
    auto* timer = Child<TTimer>(*form, "AutoCloseTimer");
    // Calls the handler directly, so the test need not wait out the 1000 milliseconds and no modal
    // loop is involved.
    timer->OnTimer(timer);
    EXPECT_FALSE(timer->Running());
    EXPECT_EQ(form->ModalResult(), mrOk);
}

TEST_F(ExtDialogsTest, HelpAsksForTheTopicAndLeavesTheDialogOpen)
{
    std::vector<std::pair<QString, int>> requests;
    Application->SetHelpHook([&](const QString& file, int context) { requests.emplace_back(file, context); });
    bool openAfterHelp = false;
    const TModalResult r = Answer(
        [&](TMessageForm& f) {
            ClickControl(Child<TButton>(f, "Help"));
            openAfterHelp = StaysOpen(f);
            // There is no Cancel or No here, so OK is also the cancel button and Esc ends the
            // dialog with mrOk.
            SendKey(&f, VK_ESCAPE);
        },
        [] {
            return ShowMessageDialogAt(QStringLiteral("Hilfe?"), TMessageKind::mkInformation, {OK, Help}, 77, -1, -1,
                                       QStringLiteral("kelvane.hlp"), 0);
        });
    EXPECT_TRUE(openAfterHelp);
    EXPECT_EQ(r, mrOk);
    ASSERT_EQ(requests.size(), 1u);
    // The help file passed to the dialog and the topic 77 must arrive together, and a single click
    // must give a single request.
    EXPECT_EQ(requests[0], std::make_pair(QStringLiteral("kelvane.hlp"), 77));
}

// --- position ----------------------------------------------------------------------------
TEST_F(ExtDialogsTest, PositionTakesTheGivenCoordinates)
{
    struct Case {
        int X, Y;
    };
    // Holds copies of the values, because the dialog is freed before they are compared.
    struct Placed {
        int Left = 0, Top = 0, Width = 0, Height = 0;
        TPoint Client;  // where the window's client area is on the screen
        TPosition Position = TPosition::poDesigned;
    };
    const auto show = [](const Case& c) {
        Placed p;
        Answer(
            [&](TMessageForm& f) {
                p = {f.Left(), f.Top(), f.Width(), f.Height(), f.ClientOrigin(), f.Position()};
                CloseWindow(&f);
            },
            [&] {
                return ShowMessageDialogAt(QStringLiteral("Wo?"), TMessageKind::mkInformation, {OK}, 0, c.X, c.Y,
                                           QString(), 0);
            });
        return p;
    };
    // Both below 0: centred by the form when it shows, with its frame.
    const Placed centred = show({-1, -1});
    EXPECT_EQ(centred.Position, TPosition::poScreenCenter);
    EXPECT_EQ(centred.Left, (Screen->Width() - centred.Width) / 2);
    EXPECT_EQ(centred.Top, (Screen->Height() - centred.Height) / 2);
    // One given: the other coordinate as the centred dialog has it, on the screen too.
    for (const Case& c : {Case{100, -1}, Case{-1, 40}, Case{100, 40}}) {
        SCOPED_TRACE(testing::Message() << c.X << ", " << c.Y);
        const Placed p = show(c);
        EXPECT_EQ(p.Position, TPosition::poDesigned);
        // Only a negative coordinate counts as not given, so 0 would be a position at the edge.
        // For {100, -1} the left edge is 100 and the top is that of the centred dialog.
        EXPECT_EQ(p.Left, c.X >= 0 ? c.X : centred.Left);
        EXPECT_EQ(p.Top, c.Y >= 0 ? c.Y : centred.Top);
        // Left and Top could hold the right numbers while the window stands elsewhere. The
        // distance from them to the client area on the screen is that of the frame, and it must be
        // the same as for the centred dialog.
        EXPECT_EQ(p.Client.X - p.Left, centred.Client.X - centred.Left);
        EXPECT_EQ(p.Client.Y - p.Top, centred.Client.Y - centred.Top);
    }
}
}  // namespace
