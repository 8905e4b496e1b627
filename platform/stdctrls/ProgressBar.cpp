#include "platform/stdctrls/ProgressBar.h"

#include "platform/stdctrls/StdLook.h"

#include <algorithm>

TProgressBar::TProgressBar(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetControlStyle(ControlStyle() + TControlStyleItem::csOpaque);
    SetBounds(0, 0, 150, 16);
}

void TProgressBar::SetMin(int v)
{
    FMin = v;
    if (FMax < FMin)
        FMax = FMin;
    FPosition = std::clamp(FPosition, FMin, FMax);
    Invalidate();
}

void TProgressBar::SetMax(int v)
{
    FMax = v;
    if (FMin > FMax)
        FMin = FMax;
    FPosition = std::clamp(FPosition, FMin, FMax);
    Invalidate();
}

void TProgressBar::SetPosition(int v)
{
    v = std::clamp(v, FMin, FMax);
    if (v == FPosition)
        return;
    FPosition = v;
    Invalidate();
}

void TProgressBar::StepIt()
{
    int p = FPosition + FStep;
    if (p > FMax)
        p = FMin + (p - FMax);
    else if (p < FMin)
        p = FMax - (FMin - p);
    SetPosition(p);
}

void TProgressBar::StepBy(int delta)
{
    SetPosition(FPosition + delta);
}

void TProgressBar::Paint()
{
    TCanvas& c = *Canvas();
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(ClientRect());
    DrawProgressLook(c, {ClientRect(), FMin, FMax, FPosition, Enabled()});
}
