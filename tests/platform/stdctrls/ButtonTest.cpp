// Buttons on a modal form: pressed by mouse, Enter on the default, Esc on the cancel
// button, space on the focused one, accelerators; their results end the modal loop.
#include "support/FormsTesting.h"

#include "platform/base/SysUtils.h"
#include "platform/stdctrls/Button.h"

#include <gtest/gtest.h>

#include <memory>

using namespace FormsTesting;

namespace {

// Puts small dialogs through mouse and key input and checks which button responds. A list of specs
// says how the buttons look, Dialog builds a form from it, and the callback in a TModalAnswers
// object sends the input while ShowModal is running. What ShowModal returns is the modal result
// that the pressed button left. That is why the answers object has to exist before ShowModal is
// called, as the call comes back only once the dialog has ended. Tests without a modal loop show
// the form normally and count OnClick calls or captured errors.
struct TButtonSpec {
    const char* Name;
    const char* Caption;
    int Result;
    bool Default = false;
    bool Cancel = false;
};

// A dialog built at run time, as the message dialog builds its own.
std::unique_ptr<TForm> Dialog(std::initializer_list<TButtonSpec> buttons)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBorderStyle(TFormBorderStyle::bsDialog);
    form->SetClientSize(300, 60);
    int x = 10;
    for (const TButtonSpec& b : buttons) {
        // The form owns the button, so the raw pointer needs no delete, and tests can look the
        // button up by name with FindComponent.
        auto* button = new TButton(form.get());
        button->SetName(QString::fromUtf8(b.Name));
        button->SetCaption(QString::fromUtf8(b.Caption));
        button->SetModalResult(b.Result);
        button->SetDefault(b.Default);
        button->SetCancel(b.Cancel);
        button->SetParent(form.get());
        button->SetBounds(x, 20, 75, 25);
        // A button is 75 wide plus a gap of 5, so they start at 10, 90 and 170. Three end at 245
        // within the 300 pixels; a fourth would end at 325.
        x += 80;
    }
    return form;
}

struct TAnswerCase {
    const char* Name;
    std::function<void(TForm*)> Answer;
    TModalResult Expected;
};

// The text is the character the key types, such as "\r" for Enter; keys like Tab leave it empty.
void Key(TForm* f, int key, const char* text = "")
{
    SendKey(f, key, QString::fromUtf8(text));
}

TEST(Buttons, AnswerTheYesNoDialog)
{
    const TAnswerCase cases[] = {
        {"click on No", TModalAnswers::PressButton("No"), mrNo},
        {"click on Yes", TModalAnswers::PressButton("Yes"), mrYes},
        {"Enter presses the default", [](TForm* f) { Key(f, VK_RETURN, "\r"); }, mrYes},
        {"Esc presses the cancel button", [](TForm* f) { Key(f, VK_ESCAPE, "\x1b"); }, mrNo},
        {"accelerator n", [](TForm* f) { Key(f, 'N', "n"); }, mrNo},
        {"accelerator J with Alt",
         [](TForm* f) { SendKey(f, 'J', {}, TShiftState{TShiftStateItem::ssAlt}); }, mrYes},
        {"space on the focused first button", [](TForm* f) { Key(f, VK_SPACE, " "); }, mrYes},
        {"Tab, then Enter presses the focused button",
         [](TForm* f) {
             // Focus starts on Yes, so Tab takes it to No. Enter then gives mrNo although Yes is
             // the default button: the focused button wins.
             Key(f, VK_TAB);
             Key(f, VK_RETURN, "\r");
         },
         mrNo},
        {"close command", TModalAnswers::Close(), mrCancel},
    };
    for (const auto& c : cases) {
        // Every case gets a new dialog, so focus and modal result from one answer cannot leak into
        // the next. PressButton uses the names Yes and No, while the accelerators J and N come
        // from the captions.
        auto dialog = Dialog({{"Yes", "&Ja", mrYes, true, false}, {"No", "&Nein", mrNo, false, true}});
        TModalAnswers answers{c.Answer};
        EXPECT_EQ(dialog->ShowModal(), c.Expected) << c.Name;
    }
}

TEST(Buttons, OneButtonCanBeDefaultAndCancel)
{
    for (int key : {VK_RETURN, VK_ESCAPE}) {
        auto dialog = Dialog({{"OK", "OK", mrOk, true, true}});
        TModalAnswers answers{[key](TForm* f) { SendKey(f, key); }};
        EXPECT_EQ(dialog->ShowModal(), mrOk);
    }
}

TEST(Buttons, EscWithoutACancelButtonDoesNothing)
{
    auto dialog = Dialog({{"Abort", "&Abbrechen", mrAbort}, {"Retry", "&Wiederholen", mrRetry, true},
                          {"Ignore", "&Ignorieren", mrIgnore}});
    bool stillOpen = false;
    TModalAnswers answers{[&](TForm* f) {
        SendKey(f, VK_ESCAPE);
        // A result of mrNone right after Esc shows that nothing has asked the loop to end. The
        // Enter that follows is needed to finish ShowModal.
        stillOpen = f->ModalResult() == mrNone;
        SendKey(f, VK_RETURN);
    }};
    // Enter presses the focused button: the dialog focuses its default button first.
    dialog->SetActiveControl(static_cast<TWinControl*>(dialog->FindComponent("Retry")));
    EXPECT_EQ(dialog->ShowModal(), mrRetry);
    EXPECT_TRUE(stillOpen);
}

TEST(Buttons, AButtonWithoutResultClicksAndLeavesTheDialogOpen)
{
    auto dialog = Dialog({{"OK", "OK", mrOk, true}, {"Help", "&Hilfe", mrNone}});
    int helps = 0;
    static_cast<TButton*>(dialog->FindComponent("Help"))->OnClick = [&](TObject*) { ++helps; };
    bool stillOpen = false;
    TModalAnswers answers{[&](TForm* f) {
        ClickControl(static_cast<TControl*>(f->FindComponent("Help")));
        // Checked inside the callback, because after ShowModal returns the dialog is no longer
        // modal. The click on OK then ends the loop.
        stillOpen = f->Modal() && f->ModalResult() == mrNone;
        ClickControl(static_cast<TControl*>(f->FindComponent("OK")));
    }};
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(helps, 1);
    EXPECT_TRUE(stillOpen);
}

TEST(Buttons, AReleaseOutsideDoesNotClickAndADisabledButtonTakesNoAccelerator)
{
    auto form = Dialog({{"Go", "&Los", mrNone}});
    form->Show();
    auto* go = static_cast<TButton*>(form->FindComponent("Go"));
    int clicks = 0;
    go->OnClick = [&](TObject*) { ++clicks; };
    SendMouseTo(go, TMouseAction::Press, 10, 10);
    // The button is 75 wide, so x = 100 lies outside it: the press at 10 starts a click that the
    // release does not complete.
    SendMouseTo(go, TMouseAction::Move, 100, 10);
    SendMouseTo(go, TMouseAction::Release, 100, 10);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(go->Focused());  // a press focuses the button
    ClickControl(go);
    EXPECT_EQ(clicks, 1);

    // A result of 1 means a control took the character, 0 that none did. The disabled button gives
    // 0 and the count stays at 2.
    EXPECT_EQ(form->Perform(CM_DIALOGCHAR, u'l'), 1);
    EXPECT_EQ(clicks, 2);
    go->SetEnabled(false);
    EXPECT_EQ(form->Perform(CM_DIALOGCHAR, u'l'), 0);
    EXPECT_EQ(clicks, 2);
}

TEST(Buttons, AnExceptionFromOnClickGoesToTheErrorDisplay)
{
    auto form = Dialog({{"Go", "Los", mrNone}});
    form->Show();
    auto* go = static_cast<TButton*>(form->FindComponent("Go"));
    go->OnClick = [](TObject*) { throw EDatabaseError(QStringLiteral("Cannot connect to database 'AdsConnection'")); };
    // The capture must be in place before the click, since the exception is thrown while the click
    // is handled.
    TErrorCapture errors;
    ClickControl(go);
    EXPECT_EQ(errors.Messages(), QStringList{"Cannot connect to database 'AdsConnection'"});
}

}  // namespace
