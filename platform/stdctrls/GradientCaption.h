#pragma once
// The gradient caption bar: a colour gradient from GradientStartColor to GradientEndColor
// with a one-line caption over it.

#include "platform/forms/Controls.h"

// The caption bar's own style type, named after its class so that it clashes with no other.
enum class TJvGradientStyle { grHorizontal, grVertical };

class TJvGradientCaption : public TCustomControl {
public:
    explicit TJvGradientCaption(TComponent* AOwner);

    TJvGradientStyle GradientStyle() const { return FGradientStyle; }
    void SetGradientStyle(TJvGradientStyle v);
    TColor GradientStartColor() const { return FStartColor; }
    void SetGradientStartColor(TColor v);
    TColor GradientEndColor() const { return FEndColor; }
    void SetGradientEndColor(TColor v);
    const QString& LabelCaption() const { return FLabelCaption; }
    void SetLabelCaption(const QString& v);
    TFont* LabelFont() const { return FLabelFont.get(); }
    TAlignment LabelAlignment() const { return FLabelAlignment; }
    void SetLabelAlignment(TAlignment v);

    // The gradient's colour at step i of n (0 .. n - 1).
    static TColor GradientColor(TColor start, TColor end, int i, int n);

protected:
    void Paint() override;

private:
    TJvGradientStyle FGradientStyle = TJvGradientStyle::grHorizontal;
    TColor FStartColor = clBlack;
    TColor FEndColor = clWhite;
    QString FLabelCaption;
    std::unique_ptr<TFont> FLabelFont;
    TAlignment FLabelAlignment = TAlignment::taLeftJustify;
};
