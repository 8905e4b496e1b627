#pragma once
// The gradient caption bar: a colour gradient from GradientStartColor to GradientEndColor
// with a one-line caption over it.

#include "platform/forms/Controls.h"

enum class TGradientStyle { grHorizontal, grVertical };

class TJvGradientCaption : public TCustomControl {
public:
    explicit TJvGradientCaption(TComponent* AOwner);

    TGradientStyle GradientStyle() const { return FGradientStyle; }
    void SetGradientStyle(TGradientStyle v);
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
    TGradientStyle FGradientStyle = TGradientStyle::grHorizontal;
    TColor FStartColor = clBlack;
    TColor FEndColor = clWhite;
    QString FLabelCaption;
    std::unique_ptr<TFont> FLabelFont;
    TAlignment FLabelAlignment = TAlignment::taLeftJustify;
};
