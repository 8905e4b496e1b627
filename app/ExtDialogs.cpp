/*
 * Builds message boxes at run time and shows them modally, with a layout measured from the form's
 * font. ShowMessageDialog forwards to ShowMessageDialogAt, which takes the laid-out form from
 * BuildMessageDialog, sets help and position, and returns what ShowModal yields. A button's enum
 * value is its set bit and also its index into ButtonInfo and CaptionWidthCache, so the enum and
 * these tables must keep the same order. Buttons end the dialog through their modal results, while
 * Help and the auto-close timer call back into the form.
 */
#include "app/ExtDialogs.h"

#include "platform/base/ResStrings.h"
#include "platform/forms/Desktop.h"
#include "platform/forms/Timer.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/Label.h"

#include <algorithm>
#include <memory>

int CaptionWidthCache[MessageButtonCount] = {};

namespace {
constexpr const char* StringTable = "EXTDIALOGS";

struct TKindInfo {
    TResStringRec Caption;  // Ident nullptr: the application's title
    int IconID;             // 0: no icon
};

// Indexed by the value of TMessageKind, so the rows follow its order. The last row, for mkCustom,
// has no icon and also serves values past the end.
constexpr TKindInfo KindInfo[] = {
    {{StringTable, "KindWarning"}, IDI_EXCLAMATION},
    {{StringTable, "KindError"}, IDI_HAND},
    {{StringTable, "KindInformation"}, IDI_ASTERISK},
    {{StringTable, "KindConfirmation"}, IDI_QUESTION},
    {{StringTable, nullptr}, 0},
};

struct TButtonInfo {
    const char* Name;
    TResStringRec Caption;
    TModalResult Result;
};

// Row n belongs to the button with enum value n. Help carries mrNone, which leaves the modal loop
// running, so its click can ask for help while the dialog stays up.
constexpr TButtonInfo ButtonInfo[MessageButtonCount] = {
    {"Yes", {StringTable, "ButtonYes"}, mrYes},
    {"No", {StringTable, "ButtonNo"}, mrNo},
    {"OK", {StringTable, "ButtonOK"}, mrOk},
    {"Cancel", {StringTable, "ButtonCancel"}, mrCancel},
    {"Abort", {StringTable, "ButtonAbort"}, mrAbort},
    {"Retry", {StringTable, "ButtonRetry"}, mrRetry},
    {"Ignore", {StringTable, "ButtonIgnore"}, mrIgnore},
    {"All", {StringTable, "ButtonAll"}, mrAll},
    {"NoToAll", {StringTable, "ButtonNoToAll"}, mrNoToAll},
    {"YesToAll", {StringTable, "ButtonYesToAll"}, mrYesToAll},
    {"Help", {StringTable, "ButtonHelp"}, mrNone},
};

constexpr int IconSize = 32;

constexpr TMessageButton ButtonOfBit(int bit) { return static_cast<TMessageButton>(bit); }
}  // namespace

// ---------------------------------------------------------------------------
TMessageForm::TMessageForm(TComponent* AOwner) : TForm(AOwner)
{
    TFont font;
    font.Assign(*Font());
    if (GetSystemMessageFont(font))
        SetFont(&font);
}

void TMessageForm::ShowDialogHelp(TObject* /*Sender*/)
{
    if (Application)
        Application->HelpContext(HelpContext());
}

void TMessageForm::AutoCloseTimerExpired(TObject* Sender)
{
    // Stopped first so that it cannot fire again while the modal loop is ending.
    if (auto* timer = dynamic_cast<TTimer*>(Sender))
        timer->SetEnabled(false);
    SetModalResult(mrOk);
}

// ---------------------------------------------------------------------------
TSize MeasureAverageCharSize(TCanvas& canvas)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The string has 52 letters, hence the divisor: a width of 416 pixels gives an average of 8.
    const TSize extent = canvas.TextExtent(letters);
    return {extent.cx / 52, extent.cy};
}

TMessageForm* BuildMessageDialog(const QString& message, TMessageKind kind, TMessageButtons buttons,
                                 int autoCloseMs)
{
    using enum TMessageButton;
    auto form = std::make_unique<TMessageForm>(Application);
    form->SetBiDiMode(Application ? Application->BiDiMode() : TBiDiMode::bdLeftToRight);
    form->SetBorderStyle(TFormBorderStyle::bsDialog);
    TCanvas& canvas = *form->Canvas();
    canvas.SetFont(*form->Font());
    const unsigned rtlFlag = form->UseRightToLeftReading() ? unsigned(DT_RTLREADING) : 0u;

    // Distances are in dialog units, a quarter of the average character width and an eighth of its
    // height, so the layout scales with the font. At 8 by 16 pixels the margins are 16, the gaps
    // beside the icon and above the buttons 20, and a button is at least 100 wide and 28 high.
    const TSize avg = MeasureAverageCharSize(canvas);
    const int sideMargin = MulDiv(8, avg.cx, 4);
    const int topMargin = MulDiv(8, avg.cy, 8);
    const int iconGap = MulDiv(10, avg.cx, 4);
    const int rowGap = MulDiv(10, avg.cy, 8);
    int buttonWidth = MulDiv(50, avg.cx, 4);
    const int buttonHeight = MulDiv(14, avg.cy, 8);
    const int buttonGap = MulDiv(4, avg.cx, 4);

    // Button captions: every button of the row takes the widest one.
    QString captions[MessageButtonCount];
    int buttonCount = 0;
    for (int bit = 0; bit < MessageButtonCount; ++bit) {
        if (!buttons.Contains(ButtonOfBit(bit)))
            continue;
        ++buttonCount;
        captions[bit] = LoadResString(ButtonInfo[bit].Caption);
        // Zero means not yet measured. The 8 pixels of padding are stored with the width, so they
        // must not be added again on use.
        if (CaptionWidthCache[bit] == 0) {
            TRect r = Rect(0, 0, 0, 0);
            DrawText(canvas, captions[bit], r, DT_CALCRECT | DT_SINGLELINE | rtlFlag);
            CaptionWidthCache[bit] = r.Right - r.Left + 8;
        }
        buttonWidth = std::max(buttonWidth, CaptionWidthCache[bit]);
    }

    // DT_CALCRECT draws nothing: it wraps at the given width, then sets the rectangle to the size
    // used. As that starts at 0,0, Right and Bottom are the text's width and height.
    TRect textRect = Rect(0, 0, Screen ? Screen->Width() / 2 : 0, 0);
    DrawText(canvas, message, textRect, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | rtlFlag);
    const int textWidth = textRect.Right;
    const int textHeight = textRect.Bottom;

    const TKindInfo& info = KindInfo[std::min<size_t>(static_cast<size_t>(kind), std::size(KindInfo) - 1)];
    const bool hasIcon = info.IconID != 0;
    int bandWidth = textWidth;
    int bandHeight = textHeight;
    int textTop = topMargin;
    if (hasIcon) {
        bandWidth += iconGap + IconSize;
        if (textHeight < IconSize) {
            // Centres the text on the icon, then lifts it 3 pixels. With a top margin of 16 and
            // text 16 high this gives 16 + 16 - 11 = 21, where plain centring would give 24.
            textTop = topMargin + IconSize / 2 - (textHeight / 2 + 3);
            bandHeight = IconSize;
        }
    }
    // Gaps lie only between buttons: two of 100 with a gap of 8 take 208. Without buttons the
    // formula would give a negative width, hence the separate case.
    const int rowWidth = buttonCount == 0 ? 0 : buttonCount * buttonWidth + (buttonCount - 1) * buttonGap;

    const int clientWidth = std::max(bandWidth, rowWidth) + 2 * sideMargin;
    form->SetClientSize(clientWidth, bandHeight + buttonHeight + rowGap + 2 * topMargin);
    if (Screen) {
        form->SetLeft(Screen->Width() / 2 - form->Width() / 2);
        form->SetTop(Screen->Height() / 2 - form->Height() / 2);
    }

    form->SetCaption(info.Caption.Ident ? LoadResString(info.Caption) : (Application ? Application->Title() : QString()));

    if (hasIcon) {
        auto* image = new TImage(form.get());
        image->SetName(QStringLiteral("Image"));
        image->SetParent(form.get());
        image->Picture()->SetGraphic(LoadSystemIcon(info.IconID));
        image->SetBounds(sideMargin, topMargin, IconSize, IconSize);
    }

    if (autoCloseMs > 0) {
        auto* timer = new TTimer(form.get());
        timer->SetName(QStringLiteral("AutoCloseTimer"));
        // A new timer reads as enabled without counting yet: switch it off first so that
        // enabling it below starts the count whatever the interval.
        timer->SetEnabled(false);
        timer->SetInterval(static_cast<unsigned>(autoCloseMs));
        // The raw pointer stays good after release() below, which hands over the same object; the
        // timer belongs to the form and goes with it.
        TMessageForm* f = form.get();
        timer->OnTimer = [f](TObject* sender) { f->AutoCloseTimerExpired(sender); };
        timer->SetEnabled(true);
    }

    auto* label = new TLabel(form.get());
    label->SetName(QStringLiteral("Message"));
    label->SetParent(form.get());
    label->SetWordWrap(true);
    label->SetCaption(message);
    label->SetBiDiMode(form->BiDiMode());
    // The difference is the icon plus its gap, or 0 without an icon: 32 + 20 + 16 puts the text at
    // 68.
    int labelLeft = bandWidth - textWidth + sideMargin;
    if (label->UseRightToLeftAlignment())
        labelLeft = clientWidth - labelLeft - textWidth;
    label->SetBounds(labelLeft, textTop, textWidth, textHeight);

    // Enter picks OK, else Yes, else Retry; Escape picks Cancel, else No, else OK. With Yes and No
    // they give mrYes and mrNo. If the last choice is not in the set, no button gets the role.
    const TMessageButton defaultButton = buttons.Contains(OK) ? OK : buttons.Contains(Yes) ? Yes : Retry;
    const TMessageButton cancelButton = buttons.Contains(Cancel) ? Cancel : buttons.Contains(No) ? No : OK;
    int x = (clientWidth - rowWidth) / 2;
    const int y = bandHeight + topMargin + rowGap;
    for (int bit = 0; bit < MessageButtonCount; ++bit) {
        const TMessageButton which = ButtonOfBit(bit);
        if (!buttons.Contains(which))
            continue;
        auto* button = new TButton(form.get());
        button->SetName(QString::fromLatin1(ButtonInfo[bit].Name));
        button->SetParent(form.get());
        button->SetCaption(captions[bit]);
        button->SetModalResult(ButtonInfo[bit].Result);
        if (which == defaultButton)
            button->SetDefault(true);
        if (which == cancelButton)
            button->SetCancel(true);
        button->SetBounds(x, y, buttonWidth, buttonHeight);
        if (which == Help) {
            TMessageForm* f = form.get();
            button->OnClick = [f](TObject* sender) { f->ShowDialogHelp(sender); };
        }
        x += buttonWidth + buttonGap;
    }
    return form.release();
}

TModalResult ShowMessageDialogAt(const QString& message, TMessageKind kind, TMessageButtons buttons,
                                 int helpContext, int x, int y, const QString& helpFileName, int autoCloseMs)
{
    std::unique_ptr<TMessageForm> form(BuildMessageDialog(message, kind, buttons, autoCloseMs));
    form->SetHelpContext(helpContext);
    form->SetHelpFile(helpFileName);
    if (x >= 0)
        form->SetLeft(x);
    if (y >= 0)
        form->SetTop(y);
    if (x < 0 && y < 0) {
        form->SetPosition(TPosition::poScreenCenter);
    } else if ((x < 0 || y < 0) && Screen) {
        // The other coordinate is centred as the screen-centred dialog is: with the outer
        // size, which takes in the window frame once the window shows.
        TMessageForm* f = form.get();
        // Exactly one coordinate is negative here, so testing x alone tells which one to centre.
        const auto centre = [f, x] {
            if (x < 0)
                f->SetLeft((Screen->Width() - f->Width()) / 2);
            else
                f->SetTop((Screen->Height() - f->Height()) / 2);
        };
        centre();
        form->OnResize = [centre](TObject*) { centre(); };
    }
    return form->ShowModal();
}

TModalResult ShowMessageDialog(const QString& message, TMessageKind kind, TMessageButtons buttons, int helpContext,
                               int autoCloseMs)
{
    return ShowMessageDialogAt(message, kind, buttons, helpContext, -1, -1, QString(), autoCloseMs);
}
