#pragma once
// The look of the standard controls: a control describes what it is (rectangle, state)
// and these routines draw it on its canvas, the buttons and frames with the desktop
// toolkit's classic style.

#include "platform/graphics/Graphics.h"

struct TButtonLook {
    TRect Rect;
    bool Enabled = true;
    bool Pressed = false;
    bool Focused = false;
    bool Default = false;  // the button that Enter presses
};

// The push button's face and frame (no caption); with focus, the focus frame as well.
void DrawButtonLook(TCanvas& canvas, const TButtonLook& look);
// The etched frame of a group box.
void DrawGroupFrameLook(TCanvas& canvas, const TRect& rect, bool enabled);

struct TProgressLook {
    TRect Rect;
    int Min = 0;
    int Max = 100;
    int Position = 0;
};

// The progress bar's sunken groove with the blocks that show the part done.
void DrawProgressLook(TCanvas& canvas, const TProgressLook& look);
// How many blocks show filled: besides the rectangle, all that the drawing depends on.
int ProgressBlocks(const TProgressLook& look);

struct TEditLook {
    TRect Rect;
    bool Enabled = true;
    TColor Color = clWindow;  // the field behind the text
};

// The edit control's sunken frame and its field (no text).
void DrawEditLook(TCanvas& canvas, const TEditLook& look);
