#pragma once
// Colour arithmetic of the styled controls. Channels are rounded to the nearest integer
// (halves to the even neighbour) and limited to 0..255; only LightenColor and DarkenColor
// resolve a system colour to its current value first.

#include "platform/graphics/Types.h"

// The three low bytes of the value: red, green, blue (the high byte is ignored).
void SplitRGB(TColor Color, int& R, int& G, int& B);
// The gray colour of the level (20 R + 50 G + 30 B) / 100.
TColor GrayOf(TColor Color);
// True when the gray level is 128 or more.
bool IsLightColor(TColor Color);
int ClampByte(float X);
TColor RGBOfFloats(float R, float G, float B);
// Each channel plus Delta, limited to 0..255; always a plain colour.
TColor LightenColor(TColor Color, int Delta);
TColor DarkenColor(TColor Color, int Delta);
