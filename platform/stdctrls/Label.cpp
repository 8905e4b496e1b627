/*
 * Draws a caption with alignment, wrapping and vertical layout, and fits the control to it when
 * auto-size is on. AdjustBounds measures and Paint draws with the same TextFlags, so a new flag
 * that affects the size belongs there. Changes that can alter the measured size call AdjustBounds;
 * those of alignment, layout or transparency only invalidate.
 */
#include "platform/stdctrls/Label.h"

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetControlStyle(ControlStyle() + TControlStyleItem::csReplicatable);
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetAutoSize(bool v)
{
    if (v == FAutoSize)
        return;
    FAutoSize = v;
    AdjustBounds();
}

void TLabel::SetWordWrap(bool v)
{
    if (v == FWordWrap)
        return;
    FWordWrap = v;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetAlignment(TAlignment v)
{
    FAlignment = v;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout v)
{
    FLayout = v;
    Invalidate();
}

void TLabel::SetTransparent(bool v)
{
    FTransparent = v;
    Invalidate();
}

void TLabel::SetShowAccelChar(bool v)
{
    FShowAccelChar = v;
    AdjustBounds();
    Invalidate();
}

void TLabel::Loaded()
{
    // AdjustBounds does nothing while the label is being read, so the size is settled here, after
    // the base class.
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TLabel::CMTextChanged(TMessage& m)
{
    AdjustBounds();
    TGraphicControl::CMTextChanged(m);
}

void TLabel::CMFontChanged(TMessage& m)
{
    AdjustBounds();
    TGraphicControl::CMFontChanged(m);
}

unsigned TLabel::TextFlags() const
{
    unsigned flags = DT_EXPANDTABS;
    if (FWordWrap)
        flags |= DT_WORDBREAK;
    TAlignment a = FAlignment;
    // Left and right trade places in a right-to-left layout; centred text stays centred.
    if (UseRightToLeftAlignment() && a != TAlignment::taCenter)
        a = a == TAlignment::taLeftJustify ? TAlignment::taRightJustify : TAlignment::taLeftJustify;
    if (a == TAlignment::taRightJustify)
        flags |= DT_RIGHT;
    else if (a == TAlignment::taCenter)
        flags |= DT_CENTER;
    if (!FShowAccelChar)
        flags |= DT_NOPREFIX;
    if (UseRightToLeftReading())
        flags |= DT_RTLREADING;
    return flags;
}

void TLabel::AdjustBounds()
{
    if (!FAutoSize || IsReading())
        return;
    TCanvas& c = *Canvas();
    c.SetFont(*Font());
    // An empty caption still measures one line.
    QString text = Caption();
    // A lone "&" is only an accelerator prefix and would draw nothing, so it counts as empty too.
    if (text.isEmpty() || (FShowAccelChar && text == QStringLiteral("&")))
        text += u' ';
    // With wrapping the present width is the limit and only lines are added; otherwise measuring
    // starts at 0 and takes the width the text needs.
    TRect r = Rect(0, 0, FWordWrap ? Width() : 0, 0);
    DrawText(c, text, r, TextFlags() | DT_CALCRECT);
    int x = Left();
    // Text that ends up on the right keeps its right edge: Left 10, width 65 and a text of 40 give
    // x = 35, so the edge stays at 75. Centred text is excluded below, because right-to-left
    // alignment alone makes this true.
    const bool right = (FAlignment == TAlignment::taRightJustify) != UseRightToLeftAlignment();
    if (right && FAlignment != TAlignment::taCenter)
        x += Width() - r.Right;
    SetBounds(x, Top(), r.Right, r.Bottom);
}

void TLabel::Paint()
{
    TCanvas& c = *Canvas();
    const TRect client = ClientRect();
    if (!FTransparent) {
        c.Brush()->SetStyle(TBrushStyle::bsSolid);
        c.Brush()->SetColor(Color());
        c.FillRect(client);
    }
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    c.SetFont(*Font());
    const unsigned flags = TextFlags();
    TRect r = client;
    if (FLayout != TTextLayout::tlTop) {
        TRect calc = Rect(0, 0, client.Width(), 0);
        DrawText(c, Caption(), calc, flags | DT_CALCRECT);
        // A height of 50 with a text of 20 leaves 30: centred text starts at 15, bottom text at
        // 30. Text taller than the label gives a negative value and starts above it.
        const int free = client.Height() - calc.Height();
        r.Top += FLayout == TTextLayout::tlCenter ? free / 2 : free;
    }
    if (Enabled()) {
        DrawText(c, Caption(), r, flags);
        return;
    }
    // Disabled: the classic engraved text.
    TRect lit = r;
    // The light copy, one pixel down and right, is drawn first so that the dark text lies on top.
    OffsetRect(lit, 1, 1);
    c.Font()->SetColor(clBtnHighlight);
    DrawText(c, Caption(), lit, flags);
    c.Font()->SetColor(clBtnShadow);
    DrawText(c, Caption(), r, flags);
}
