#pragma once
// What the desktop offers dialogs and controls: its message font, its standard message
// icons and the lines one notch of the mouse wheel scrolls.

#include "platform/graphics/Graphics.h"

#include <memory>

// Standard icon identifiers.
constexpr int IDI_HAND = 32513;
constexpr int IDI_QUESTION = 32514;
constexpr int IDI_EXCLAMATION = 32515;
constexpr int IDI_ASTERISK = 32516;

// The desktop's font for message boxes, as the toolkit reports it; false (and the font
// untouched) when none can be had.
bool GetSystemMessageFont(TFont& font);

// The desktop style's standard message icon at 32 x 32; nullptr for an unknown identifier
// or when no style is there.
std::unique_ptr<TIcon> LoadSystemIcon(int id);

// Lines that one notch of the mouse wheel scrolls, as the desktop is set (at least 1).
int WheelScrollLines();
void SetWheelScrollLines(int lines);
