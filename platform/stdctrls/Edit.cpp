/*
 * Edits one line of text held in FText, with FCaret as an index from 0 to its length. KeyDown
 * moves and deletes, KeyPress types, and both work through SetSelStart, Insert and Remove. Every
 * change of the text ends in Changed, which invalidates and then fires OnChange. The buffer is
 * wiped before it is replaced or given up, so new code that touches FText must not let it
 * reallocate by itself. Paint adjusts FScroll to keep the caret in view.
 */
#include "platform/stdctrls/Edit.h"

#include "platform/base/Secret.h"
#include "platform/forms/Messages.h"
#include "platform/stdctrls/StdLook.h"

#include <algorithm>

namespace {
constexpr int Frame = 2;   // the sunken frame's width
constexpr int Margin = 1;  // between the frame and the text
}  // namespace

TEdit::TEdit(TComponent* AOwner) : TCustomControl(AOwner)
{
    using enum TControlStyleItem;
    SetControlStyle({csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks});
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
    // Room up front, so that short texts are typed without moving to another buffer.
    FText.reserve(64);
}

TEdit::~TEdit()
{
    WipeString(FText);
}

void TEdit::SetText(const QString& v)
{
    // Also covers an edit given its own Text(): the wipe below would destroy the source before it
    // is copied.
    if (v == FText)
        return;
    WipeString(FText);
    // Only what the limit lets in goes into the buffer: a truncation would leave the rest
    // behind its end.
    const qsizetype n = FMaxLength > 0 ? std::min<qsizetype>(v.size(), FMaxLength) : v.size();
    FText.reserve(std::max<qsizetype>(64, n));
    FText.append(QStringView(v).left(n));
    FCaret = static_cast<int>(FText.size());
    Changed();
}

void TEdit::SetPasswordChar(char16_t v)
{
    FPasswordChar = v;
    Invalidate();
}

void TEdit::SetSelStart(int v)
{
    // The clamp lets the arrow keys pass FCaret - 1 or FCaret + 1 unchecked at either end.
    FCaret = std::clamp(v, 0, static_cast<int>(FText.size()));
    Invalidate();
}

void TEdit::WipeText()
{
    WipeString(FText);
    FText.reserve(64);
    FCaret = 0;
    FScroll = 0;
    Changed();
}

void TEdit::Insert(QChar c)
{
    // At the limit the character is dropped and OnChange stays silent. Lowering the limit below
    // the present length cuts nothing; it only stops further typing.
    if (FMaxLength > 0 && FText.size() >= FMaxLength)
        return;
    if (FText.size() + 1 > FText.capacity()) {
        // Grow into a new buffer and overwrite the old one, so that no copy is left behind.
        QString bigger;
        // A full buffer of 64 asks for 192, so the copying becomes rare as the text grows.
        bigger.reserve(FText.capacity() * 2 + 64);
        bigger.append(FText);
        WipeString(FText);
        FText = std::move(bigger);
    }
    FText.insert(FCaret, c);
    ++FCaret;
    Changed();
}

void TEdit::Remove(int at)
{
    // Delete with the caret at the end comes here with at equal to the size: nothing changes and
    // OnChange doesn't fire.
    if (at < 0 || at >= FText.size())
        return;
    FText.remove(at, 1);  // in place: the buffer is not given up
    FCaret = std::min(FCaret, static_cast<int>(FText.size()));
    Changed();
}

void TEdit::Changed()
{
    Invalidate();
    if (OnChange)
        OnChange(this);
}

QString TEdit::Shown() const
{
    // The mask is as long as the text, so FCaret is a valid index into either.
    return FPasswordChar ? QString(FText.size(), QChar(FPasswordChar)) : FText;
}

void TEdit::KeyDown(uint16_t& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    switch (Key) {
    case VK_LEFT:
        SetSelStart(FCaret - 1);
        break;
    case VK_RIGHT:
        SetSelStart(FCaret + 1);
        break;
    case VK_HOME:
        SetSelStart(0);
        break;
    case VK_END:
        SetSelStart(static_cast<int>(FText.size()));
        break;
    case VK_BACK:
        // The caret steps back first, since Remove leaves it in place: "abc" with the caret at 2
        // becomes "ac" with the caret at 1.
        if (FCaret > 0) {
            --FCaret;
            Remove(FCaret);
        }
        break;
    case VK_DELETE:
        Remove(FCaret);
        break;
    default:
        // Enter, Esc and other keys not handled here keep their value; the handled ones are
        // cleared below.
        return;
    }
    Key = 0;
}

void TEdit::KeyPress(char16_t& Key)
{
    TCustomControl::KeyPress(Key);
    // Keeps out control characters, such as the 8 of Backspace, whose work KeyDown does. Key is
    // cleared even if Insert drops the character at the limit.
    if (Key >= 32 && Key != 127) {
        Insert(QChar(Key));
        Key = 0;  // typed, so no accelerator
    }
}

void TEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == TMouseButton::mbLeft && CanFocus() && !Focused())
        SetFocus();
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TEdit::DoEnter()
{
    // The caret is drawn only with the focus, so gaining and losing it both need a repaint.
    Invalidate();
    TCustomControl::DoEnter();
}

void TEdit::DoExit()
{
    Invalidate();
    TCustomControl::DoExit();
}

void TEdit::Paint()
{
    TCanvas& c = *Canvas();
    const TRect r = ClientRect();
    DrawEditLook(c, {r, Enabled(), Color()});
    TRect inner = r;
    // Takes 3 pixels off each side: a client area of 121 by 21 leaves 115 by 15 for the text.
    InflateRect(inner, -(Frame + Margin), -(Frame + Margin));
    if (inner.IsEmpty())
        return;

    c.SetFont(*Font());
    if (!Enabled())
        c.Font()->SetColor(clGrayText);
    const QString shown = Shown();
    // Scroll so that the caret stays inside.
    const int caretX = c.TextWidth(shown.left(FCaret));
    // With an inner width of 115 and the caret at 150, an FScroll of 0 becomes 36, which puts the
    // caret in the last column, 114. A caret already in view leaves the scroll alone.
    if (caretX - FScroll > inner.Width() - 1)
        FScroll = caretX - inner.Width() + 1;
    if (caretX < FScroll)
        FScroll = caretX;

    TCanvasStateGuard guard(c);
    // Scrolled text starts left of inner and can run past its right edge; the clip keeps it off
    // the frame.
    c.IntersectClipRect(inner);
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    // Measured on a fixed sample, so the line and the caret keep their height and place when the
    // text is empty.
    const int textHeight = c.TextHeight(QStringLiteral("Ag"));
    const int y = inner.Top + (inner.Height() - textHeight) / 2;
    c.TextOut(inner.Left - FScroll, y, shown);
    if (Focused()) {
        c.Pen()->SetColor(Enabled() ? clWindowText : clGrayText);
        c.Pen()->SetWidth(1);
        const int x = inner.Left + caretX - FScroll;
        c.MoveTo(x, y);
        c.LineTo(x, y + textHeight);
    }
}
