/*
 * Splits colours into channels, judges their brightness and shifts them lighter or darker. The
 * shifts go through ClampByte, so a channel stops at 0 or 255 instead of wrapping.
 */
#include "controls/ColorMan.h"

#include <cmath>

void SplitRGB(TColor Color, int& R, int& G, int& B)
{
    R = GetRValue(Color);
    G = GetGValue(Color);
    B = GetBValue(Color);
}

TColor GrayOf(TColor Color)
{
    int r, g, b;
    SplitRGB(Color, r, g, b);
    const int s = 20 * r + 50 * g + 30 * b;
    int level = s / 100;
    const int rest = s % 100;
    // Rounds halves to even: green 1 alone gives 50 and level 0, green 3 gives 150 and level 2.
    if (rest > 50 || (rest == 50 && level % 2 == 1))
        ++level;
    return RGB(level, level, level);
}

bool IsLightColor(TColor Color)
{
    return GetRValue(GrayOf(Color)) >= 128;
}

int ClampByte(float X)
{
    if (std::isnan(X))
        return 0;
    // Values far outside the range are limited before rounding, so nothing overflows.
    if (X > 1000.0f)
        return 255;
    if (X < -1000.0f)
        return 0;
    const int v = static_cast<int>(std::nearbyint(X));  // the default rounding: halves to even
    return v > 255 ? 255 : v < 0 ? 0 : v;
}

TColor RGBOfFloats(float R, float G, float B)
{
    return RGB(ClampByte(R), ClampByte(G), ClampByte(B));
}

TColor LightenColor(TColor Color, int Delta)
{
    const TColor c = Color < 0 ? GetSysColor(Color & 0xFF) : Color;
    int r, g, b;
    SplitRGB(c, r, g, b);
    // Each channel is limited separately, so darkening does not always undo lightening: 250 + 48
    // becomes 255, and 255 - 48 is 207.
    return RGBOfFloats(static_cast<float>(r + Delta), static_cast<float>(g + Delta), static_cast<float>(b + Delta));
}

TColor DarkenColor(TColor Color, int Delta)
{
    return LightenColor(Color, -Delta);
}
