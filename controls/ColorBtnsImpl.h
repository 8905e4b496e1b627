#pragma once
// Shared by the implementation files of the unit ColorBtns (faces, glyphs, the button);
// not part of the unit's interface.

#include "platform/graphics/Types.h"

// A system colour becomes its current value; any other value stays as it is.
inline TColor Resolved(TColor Color)
{
    return Color < 0 ? GetSysColor(Color & 0xFF) : Color;
}
