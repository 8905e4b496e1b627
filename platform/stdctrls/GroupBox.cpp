/*
 * Draws a frame with the caption set into its top edge and keeps aligned children clear of both.
 * Paint and AdjustClientRect share CaptionHeight, which also selects the control's font into the
 * canvas, and Paint relies on that for its text.
 */
#include "platform/stdctrls/GroupBox.h"

#include "platform/stdctrls/StdLook.h"

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner)
{
    using enum TControlStyleItem;
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks,
                     csReplicatable});
    SetBounds(0, 0, 185, 105);
}

int TGroupBox::CaptionHeight() const
{
    TCanvas& c = *Canvas();
    c.SetFont(*Font());
    return c.TextHeight(QStringLiteral("0"));
}

void TGroupBox::AdjustClientRect(TRect& r) const
{
    r.Top += CaptionHeight();
    InflateRect(r, -2, -2);
}

void TGroupBox::Paint()
{
    TCanvas& c = *Canvas();
    const int h = CaptionHeight();
    // The top edge runs near the middle of the caption: a text height of 13 puts it at y = 5.
    DrawGroupFrameLook(c, Rect(0, h / 2 - 1, Width(), Height()), Enabled());
    if (Caption().isEmpty())
        return;
    unsigned flags = DT_SINGLELINE | DT_LEFT;
    if (UseRightToLeftReading())
        flags |= DT_RTLREADING;
    TRect text = Rect(0, 0, 0, 0);
    DrawText(c, Caption(), text, flags | DT_CALCRECT);
    // Right to left, a width of 185 and a text of 40 give 137, so the caption ends 8 pixels from
    // the right edge.
    int left = UseRightToLeftAlignment() ? Width() - 8 - text.Right : 8;
    text = Rect(left, 0, left + text.Right, h);
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(Color());
    // Blanks the frame line behind the caption, so it must come after the frame and before the
    // text.
    c.FillRect(text);
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    if (!Enabled())
        c.Font()->SetColor(clGrayText);
    DrawText(c, Caption(), text, flags);
}
