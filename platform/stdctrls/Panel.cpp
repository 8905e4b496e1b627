/*
 * Keeps a panel's frame settings and turns them into a painted frame and a smaller client area for
 * aligned children. Setters that alter the frame go through Changed, which realigns the children
 * and repaints. AdjustClientRect and Paint count the same parts (border line, two bevels, border
 * width), so a change to one must be matched in the other.
 */
#include "platform/stdctrls/Panel.h"

#include <algorithm>

namespace {
// Every cut but bvLowered, bvSpace included, gets the raised colours; Paint leaves out bvNone
// before it calls.
void BevelColors(TBevelCut cut, TColor& top, TColor& bottom)
{
    if (cut == TBevelCut::bvLowered) {
        top = clBtnShadow;
        bottom = clBtnHighlight;
    } else {
        top = clBtnHighlight;
        bottom = clBtnShadow;
    }
}

}  // namespace

unsigned AlignmentFlag(TAlignment a)
{
    switch (a) {
    case TAlignment::taLeftJustify: return DT_LEFT;
    case TAlignment::taRightJustify: return DT_RIGHT;
    default: return DT_CENTER;
    }
}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner)
{
    using enum TControlStyleItem;
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks,
                     csReplicatable});
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

void TCustomPanel::Changed()
{
    Realign();
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment v)
{
    // Alignment moves only the caption, so a repaint is enough and the children stay put.
    FAlignment = v;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut v)
{
    FBevelInner = v;
    Changed();
}

void TCustomPanel::SetBevelOuter(TBevelCut v)
{
    FBevelOuter = v;
    Changed();
}

void TCustomPanel::SetBevelWidth(int v)
{
    FBevelWidth = std::max(1, v);
    Changed();
}

void TCustomPanel::SetBorderWidth(int v)
{
    FBorderWidth = std::max(0, v);
    Changed();
}

void TCustomPanel::SetBorderStyle(TBorderStyle v)
{
    FBorderStyle = v;
    Changed();
}

void TCustomPanel::AdjustClientRect(TRect& r) const
{
    // With BorderWidth 3, bsSingle and two bevels of width 2, the inset is 3 + 1 + 2 + 2 = 8
    // pixels a side.
    int inset = FBorderWidth + (FBorderStyle == TBorderStyle::bsSingle ? 1 : 0);
    if (FBevelOuter != TBevelCut::bvNone)
        inset += FBevelWidth;
    if (FBevelInner != TBevelCut::bvNone)
        inset += FBevelWidth;
    InflateRect(r, -inset, -inset);
}

void TCustomPanel::Paint()
{
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    TColor top, bottom;
    if (FBorderStyle == TBorderStyle::bsSingle)
        Frame3D(c, r, clWindowFrame, clWindowFrame, 1);
    if (FBevelOuter != TBevelCut::bvNone) {
        BevelColors(FBevelOuter, top, bottom);
        Frame3D(c, r, top, bottom, FBevelWidth);
    }
    // Frame3D shrinks r by the width it draws, so each frame starts inside the one before and r
    // ends as the inner face.
    Frame3D(c, r, Color(), Color(), FBorderWidth);
    if (FBevelInner != TBevelCut::bvNone) {
        BevelColors(FBevelInner, top, bottom);
        Frame3D(c, r, top, bottom, FBevelWidth);
    }
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(r);
    if (Caption().isEmpty())
        return;
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    c.SetFont(*Font());
    unsigned flags = DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER | AlignmentFlag(FAlignment);
    if (UseRightToLeftReading())
        flags |= DT_RTLREADING;
    DrawText(c, Caption(), r, flags);
}
