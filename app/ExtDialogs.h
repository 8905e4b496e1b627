#pragma once
// The tool's modal message dialog: an icon for the kind of message, the text wrapped to at
// most half the screen width, and one centred row of buttons.

#include "platform/forms/Forms.h"

#include <QString>

#include <cstdint>

enum class TMessageKind : uint8_t { mkWarning, mkError, mkInformation, mkConfirmation, mkCustom };

// The buttons, in the order (and bit) they appear in the row.
enum class TMessageButton : uint8_t { Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help };
using TMessageButtons = TSet<TMessageButton>;

constexpr int MessageButtonCount = 11;

// The dialog form. Built at run time (no description), in the system's message font.
class TMessageForm : public TForm {
public:
    explicit TMessageForm(TComponent* AOwner);

    // Click of the Help button: asks the application for the form's help topic.
    void ShowDialogHelp(TObject* Sender);
    // The auto-close timer: stops it and ends the dialog with mrOk.
    void AutoCloseTimerExpired(TObject* Sender);
};

// Per button bit: the caption's width plus 8, measured the first time a dialog shows the
// button (0 until then).
extern int CaptionWidthCache[MessageButtonCount];

// Average character width of the letters A-Z, a-z (remainder dropped) and the character
// height, in the canvas's font.
TSize MeasureAverageCharSize(TCanvas& canvas);

// A new dialog, laid out and centred on the screen but not shown; the caller frees it.
// An auto-close time above 0 starts its timer at once.
TMessageForm* BuildMessageDialog(const QString& message, TMessageKind kind, TMessageButtons buttons,
                                 int autoCloseMs);

// Shows the dialog modally and returns the result of the button that closed it; mrCancel
// for the window's close command, mrOk when the auto-close time ran out. X or Y at 0 or
// above place the dialog's corner there; both below 0 centre it on the screen.
TModalResult ShowMessageDialogAt(const QString& message, TMessageKind kind, TMessageButtons buttons,
                                 int helpContext, int x, int y, const QString& helpFileName, int autoCloseMs);

// ShowMessageDialogAt, centred, without a help file.
TModalResult ShowMessageDialog(const QString& message, TMessageKind kind, TMessageButtons buttons, int helpContext,
                               int autoCloseMs);
