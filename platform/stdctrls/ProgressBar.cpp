/*
 * Keeps a position inside a movable Min..Max range and asks for a repaint only when the number of
 * filled blocks differs from the number last painted.
 */
#include "platform/stdctrls/ProgressBar.h"

#include <algorithm>

TProgressBar::TProgressBar(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetControlStyle(ControlStyle() + TControlStyleItem::csOpaque);
    SetBounds(0, 0, 150, 16);
}

void TProgressBar::SetMin(int v)
{
    FMin = v;
    // The other end follows, since std::clamp needs a lower bound that is not above the upper one.
    if (FMax < FMin)
        FMax = FMin;
    FPosition = std::clamp(FPosition, FMin, FMax);
    Changed();
}

void TProgressBar::SetMax(int v)
{
    FMax = v;
    if (FMin > FMax)
        FMin = FMax;
    FPosition = std::clamp(FPosition, FMin, FMax);
    Changed();
}

void TProgressBar::SetPosition(int v)
{
    v = std::clamp(v, FMin, FMax);
    FPosition = v;
    Changed();
}

void TProgressBar::StepIt()
{
    int p = FPosition + FStep;
    // With 0..100 and Step 10, 95 goes to 105 and wraps to 5; with Step -10, 5 goes to -5 and
    // wraps to 95.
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

void TProgressBar::Changed()
{
    if (ProgressBlocks(Look()) != FBlocksPainted)
        Invalidate();
}

void TProgressBar::Paint()
{
    const TProgressLook look = Look();
    FBlocksPainted = ProgressBlocks(look);
    DrawProgressLook(*Canvas(), look);
}
