// The edit control: typing and editing keys at the caret, the limit, masking, and Enter
// and Esc left to the form's buttons.
#include "support/FormsTesting.h"
#include "support/PixelTesting.h"

#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/Edit.h"

#include <gtest/gtest.h>

#include <memory>

using namespace FormsTesting;

namespace {

// Types into a real edit control by sending keys to its form, then checks text, caret, change
// events and painted pixels. EditForm shows a focused edit next to a button whose accelerator is
// the letter a, so a typed letter that went astray would show up in Clicks. Tests create it as a
// local, act through Type and SendKey, and read the result from Edit. The last test builds its own
// modal form, as there the result of ShowModal is what counts.
struct EditForm {
    EditForm()
    {
        Form->SetClientSize(240, 80);
        Edit = new TEdit(Form.get());
        Edit->SetParent(Form.get());
        Edit->SetBounds(10, 10, 150, 21);
        // A button whose accelerator is a letter that is typed.
        Button = new TButton(Form.get());
        Button->SetParent(Form.get());
        Button->SetCaption(QStringLiteral("&Abbrechen"));
        Button->SetBounds(10, 40, 75, 25);
        // The handler keeps a pointer to this object, so an EditForm must stay where it was
        // created.
        Button->OnClick = [this](TObject*) { ++Clicks; };
        Form->Show();
        // Focus is set after Show, because a window that is not visible cannot take it.
        Edit->SetFocus();
    }
    void Type(const QString& text)
    {
        // Sends one key per character with key code 0, so only the text says what was typed.
        for (QChar c : text)
            SendKey(Form.get(), 0, QString(c));
    }
    // Created by its initializer before the constructor body runs, which already uses it as owner
    // and parent.
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TEdit* Edit = nullptr;
    TButton* Button = nullptr;
    int Clicks = 0;
};

TEST(Edit, TypesAtTheCaretAndEditsWithTheKeys)
{
    const struct {
        const char* Name;
        std::function<void(EditForm&)> Keys;
        const char* Text;
        // Counted in characters, not UTF-8 bytes: "Grüße a&b" takes 11 bytes but leaves the caret
        // at 9.
        int Caret;
    } cases[] = {
        {"typing", [](EditForm& f) { f.Type(QStringLiteral("Grüße a&b")); }, "Grüße a&b", 9},
        {"backspace", [](EditForm& f) {
             f.Type(QStringLiteral("abc"));
             SendKey(f.Form.get(), VK_BACK);
         }, "ab", 2},
        {"left, then typing",
         [](EditForm& f) {
             f.Type(QStringLiteral("ac"));
             SendKey(f.Form.get(), VK_LEFT);
             f.Type(QStringLiteral("b"));
         },
         "abc", 2},
        {"home, delete, end",
         [](EditForm& f) {
             // Home and Delete remove the x, End goes behind "abc", and the d makes "abcd" with
             // the caret at 4.
             f.Type(QStringLiteral("xabc"));
             SendKey(f.Form.get(), VK_HOME);
             SendKey(f.Form.get(), VK_DELETE);
             SendKey(f.Form.get(), VK_END);
             f.Type(QStringLiteral("d"));
         },
         "abcd", 4},
        {"keys at the ends do nothing",
         [](EditForm& f) {
             // The first two keys meet an empty field, the last two a caret behind the a; neither
             // pair may change the text.
             SendKey(f.Form.get(), VK_BACK);
             SendKey(f.Form.get(), VK_LEFT);
             f.Type(QStringLiteral("a"));
             SendKey(f.Form.get(), VK_DELETE);
             SendKey(f.Form.get(), VK_RIGHT);
         },
         "a", 1},
        {"control characters are not typed", [](EditForm& f) { f.Type(QStringLiteral("a\tb\x7f")); }, "ab", 2},
        {"a text longer than the field (80 W)", [](EditForm& f) { f.Type(QString(80, u'W')); }, "", 80},
    };
    for (const auto& c : cases) {
        EditForm f;
        int changes = 0;
        f.Edit->OnChange = [&](TObject*) { ++changes; };
        c.Keys(f);
        // The row for the long text leaves Text empty, and the 80 letters are built here instead.
        const QString expected = *c.Text ? QString::fromUtf8(c.Text) : QString(80, u'W');
        EXPECT_EQ(f.Edit->Text(), expected) << c.Name;
        EXPECT_EQ(f.Edit->SelStart(), c.Caret) << c.Name;
        EXPECT_EQ(f.Clicks, 0) << c.Name << ": a typed letter is no accelerator";
        // Asks for at least one change, as the number differs with the keys of each case.
        EXPECT_GE(changes, 1) << c.Name;
        f.Edit->RenderBackBuffer();  // paints, scrolled to the caret
    }
}

TEST(Edit, KeepsToItsLimitAndSetTextPutsTheCaretAtTheEnd)
{
    EditForm f;
    f.Edit->SetMaxLength(3);
    f.Type(QStringLiteral("abcd"));
    EXPECT_EQ(f.Edit->Text(), QStringLiteral("abc"));
    // The limit holds for text set by code as well: "wxyz" is cut to "wxy" and the caret goes to
    // 3.
    f.Edit->SetText(QStringLiteral("wxyz"));
    EXPECT_EQ(f.Edit->Text(), QStringLiteral("wxy"));
    EXPECT_EQ(f.Edit->SelStart(), 3);
    f.Edit->WipeText();
    EXPECT_TRUE(f.Edit->Text().isEmpty());
    EXPECT_EQ(f.Edit->SelStart(), 0);
}

// A masked edit paints exactly what a plain one holding the mask characters paints.
TEST(Edit, AMaskedEditShowsOnlyTheMask)
{
    // "Geheim" has six letters and the plain edit gets six asterisks, so the text width and caret
    // place agree too.
    EditForm masked, plain, open;
    masked.Edit->SetPasswordChar(u'*');
    masked.Type(QStringLiteral("Geheim"));
    plain.Type(QStringLiteral("******"));
    open.Type(QStringLiteral("Geheim"));
    EXPECT_EQ(masked.Edit->Text(), QStringLiteral("Geheim"));
    const TPixelStore a = masked.Edit->RenderBackBuffer();
    EXPECT_TRUE(PixelTesting::SamePixels(a, plain.Edit->RenderBackBuffer()));
    // Makes sure the match above means something: if the edits painted no text at all, this one
    // would fail.
    EXPECT_FALSE(PixelTesting::SamePixels(a, open.Edit->RenderBackBuffer()));
}

TEST(Edit, EnterAndEscReachTheDefaultAndTheCancelButton)
{
    for (const auto& [key, expected] : {std::pair{VK_RETURN, mrOk}, std::pair{VK_ESCAPE, mrCancel}}) {
        auto form = std::make_unique<TForm>(nullptr);
        auto* edit = new TEdit(form.get());
        edit->SetParent(form.get());
        // Two buttons, one only default with mrOk and one only cancel with mrCancel, so the result
        // tells which key arrived where.
        for (const auto& [result, isDefault] : {std::pair{mrOk, true}, std::pair{mrCancel, false}}) {
            auto* b = new TButton(form.get());
            b->SetParent(form.get());
            b->SetModalResult(result);
            b->SetDefault(isDefault);
            b->SetCancel(!isDefault);
        }
        form->SetActiveControl(edit);
        TModalAnswers answers{[key = key](TForm* f) {
            // The letter shows that the edit has the focus, so the Enter or Esc after it must get
            // past the edit to reach a button.
            SendKey(f, 'A', QStringLiteral("a"));
            SendKey(f, key);
        }};
        EXPECT_EQ(form->ShowModal(), expected);
        // Still just "a": the key that closed the form left nothing in the text.
        EXPECT_EQ(edit->Text(), QStringLiteral("a"));
    }
}

}  // namespace
