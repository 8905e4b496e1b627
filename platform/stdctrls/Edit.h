#pragma once
// The single-line edit control: text typed at a caret (arrows, Home, End, Backspace and
// Delete move and remove), optionally shown masked. Enter and Esc are left to the form's
// default and cancel buttons.

#include "platform/forms/Controls.h"

class TEdit : public TCustomControl {
public:
    explicit TEdit(TComponent* AOwner);
    ~TEdit() override;  // wipes the text

    // The edit's own text (not the caption); for a masked edit it is held in one buffer
    // that is overwritten, not left behind, when it grows or is wiped.
    const QString& Text() const { return FText; }
    void SetText(const QString& v);
    // 0: no limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int v) { FMaxLength = v; }
    // Shown for every character in place of the text; 0 shows the text.
    char16_t PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char16_t v);
    // The caret's place, 0 before the first character.
    int SelStart() const { return FCaret; }
    void SetSelStart(int v);
    // Overwrites the text in memory and empties the edit.
    void WipeText();

    TNotifyEvent OnChange;

protected:
    void Paint() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoEnter() override;
    void DoExit() override;

private:
    QString Shown() const;
    void Insert(QChar c);
    void Remove(int at);
    void Changed();

    QString FText;
    int FCaret = 0;
    int FMaxLength = 0;
    char16_t FPasswordChar = 0;
    int FScroll = 0;  // pixels of the text scrolled out to the left
};
