#pragma once
// The group box: an etched frame with its caption in the top edge.

#include "platform/forms/Controls.h"

class TGroupBox : public TCustomControl {
public:
    explicit TGroupBox(TComponent* AOwner);
    // Aligned children stay inside the frame, below the caption.
    void AdjustClientRect(TRect& Rect) const override;

protected:
    void Paint() override;

private:
    int CaptionHeight() const;
};
