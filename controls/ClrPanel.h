#pragma once
// The colour panel: a panel that paints its bevels in two fixed colours, a grey and a
// white, and its caption on one line centred vertically.

#include "platform/base/Units.h"
#include "platform/stdctrls/Panel.h"

class TCustomColorPanel : public TCustomPanel {
public:
    // Takes the colour of an owner that is a form or a colour panel; the caption starts empty.
    explicit TCustomColorPanel(TComponent* AOwner);

protected:
    void Paint() override;
    // Draws the outer bevel, the border and the inner bevel inwards from the rectangle's
    // edges and narrows the rectangle by what it drew.
    virtual void DrawBevels(TRect& Rect);

    // The client rectangle as narrowed by the bevels and the border in the latest paint.
    TRect PaintRect;
};

class TColorPanel : public TCustomColorPanel {
public:
    using TCustomColorPanel::TCustomColorPanel;
};

// Registers TCustomColorPanel and TColorPanel.
TUnitEntry ClrPanelUnit();
