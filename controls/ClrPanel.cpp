/*
 * Paints a panel from the outside in: Paint starts with the client rectangle, DrawBevels frames
 * and narrows it, and the rest gets the panel's colour and the caption. DrawBevels is virtual, so
 * a subclass can draw other edges as long as it narrows the rectangle it is given.
 */
#include "controls/ClrPanel.h"

#include "platform/forms/Forms.h"
#include "platform/streaming/TypeInfo.h"

namespace {
constexpr TColor BevelGrey = 0x737373;
constexpr TColor BevelWhite = 0xFFFFFF;

void BevelColors(TBevelCut Bevel, TColor& First, TColor& Second)
{
    // Every cut but bvLowered gets the raised pair; DrawBevels filters out bvNone beforehand.
    if (Bevel == TBevelCut::bvLowered) {
        First = BevelGrey;
        Second = BevelWhite;
    } else {
        First = BevelWhite;
        Second = BevelGrey;
    }
}
}  // namespace

TCustomColorPanel::TCustomColorPanel(TComponent* AOwner) : TCustomPanel(AOwner)
{
    if (auto* form = dynamic_cast<TForm*>(AOwner))
        SetColor(form->Color());
    else if (auto* panel = dynamic_cast<TColorPanel*>(AOwner))
        SetColor(panel->Color());
    SetCaption(QString());
}

void TCustomColorPanel::DrawBevels(TRect& Rect)
{
    TCanvas& c = *Canvas();
    TColor first, second;
    if (BevelOuter() != TBevelCut::bvNone) {
        BevelColors(BevelOuter(), first, second);
        Frame3D(c, Rect, first, second, BevelWidth());
    }
    // The border is a frame in the panel's own colour that moves the inner bevel inwards. With
    // both bevels 1 wide and a border of 3, each side loses 5.
    Frame3D(c, Rect, Color(), Color(), BorderWidth());
    if (BevelInner() != TBevelCut::bvNone) {
        BevelColors(BevelInner(), first, second);
        Frame3D(c, Rect, first, second, BevelWidth());
    }
}

void TCustomColorPanel::Paint()
{
    TCanvas& c = *Canvas();
    PaintRect = ClientRect();
    DrawBevels(PaintRect);
    TRect text = PaintRect;
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(PaintRect);
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    c.SetFont(*Font());
    // With Top 2, Bottom 32 and a height of 14, the line runs from 10 to 24.
    const int h = c.TextHeight(QStringLiteral("W"));
    // Without DT_SINGLELINE the text is not centred by DrawText: the top places it, and
    // drawing clips to the one-line rectangle.
    text.Top = (text.Top + text.Bottom - h) / 2;
    text.Bottom = text.Top + h;
    DrawText(c, Caption(), text, DT_EXPANDTABS | DT_VCENTER | AlignmentFlag(Alignment()));
}

namespace {
void ClrPanelStart()
{
    RegisterClass<TCustomColorPanel, TCustomPanel>("TCustomColorPanel");
    RegisterClass<TColorPanel, TCustomColorPanel>("TColorPanel");
}
}  // namespace

TUnitEntry ClrPanelUnit()
{
    return {"ClrPanel", &ClrPanelStart, nullptr};
}
