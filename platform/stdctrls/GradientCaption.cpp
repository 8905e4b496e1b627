/*
 * Fills the bar with one-pixel strips, each in its own blended colour, and then draws the caption
 * over them. The setters store a value and invalidate, and Paint works everything out again from
 * the fields. GradientColor uses no state of the control, so it can be called without one.
 */
#include "platform/stdctrls/GradientCaption.h"

#include <cmath>

namespace {
// Space between the bar's edge and its caption.
constexpr int CaptionMargin = 6;
}

TJvGradientCaption::TJvGradientCaption(TComponent* AOwner)
    : TCustomControl(AOwner), FLabelFont(std::make_unique<TFont>())
{
    // Paint covers the whole client area, hence opaque. The text shown is FLabelCaption, not the
    // control's Caption.
    SetControlStyle(ControlStyle() + TControlStyleItem::csOpaque - TControlStyleItem::csSetCaption);
    SetBounds(0, 0, 200, 24);
    // Callers change the font through the LabelFont() pointer, past any setter, so the font itself
    // has to report the change.
    FLabelFont->OnChange = [this](TObject*) { Invalidate(); };
}

void TJvGradientCaption::SetGradientStyle(TJvGradientStyle v)
{
    FGradientStyle = v;
    Invalidate();
}

void TJvGradientCaption::SetGradientStartColor(TColor v)
{
    FStartColor = v;
    Invalidate();
}

void TJvGradientCaption::SetGradientEndColor(TColor v)
{
    FEndColor = v;
    Invalidate();
}

void TJvGradientCaption::SetLabelCaption(const QString& v)
{
    FLabelCaption = v;
    Invalidate();
}

void TJvGradientCaption::SetLabelAlignment(TAlignment v)
{
    FLabelAlignment = v;
    Invalidate();
}

TColor TJvGradientCaption::GradientColor(TColor start, TColor end, int i, int n)
{
    const TColor s = ColorToRGB(start);
    const TColor e = ColorToRGB(end);
    // A single step has no distance to blend over, and n - 1 would divide by zero below.
    if (n <= 1)
        return s;
    // Step 0 gives the start colour and step n - 1 exactly the end colour. From 0 to 255 with n =
    // 5, step 1 is 63.75, rounded to 64.
    auto mix = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * double(i) / (n - 1))); };
    return RGB(mix(GetRValue(s), GetRValue(e)), mix(GetGValue(s), GetGValue(e)), mix(GetBValue(s), GetBValue(e)));
}

void TJvGradientCaption::Paint()
{
    TCanvas& c = *Canvas();
    const TRect r = ClientRect();
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    if (FGradientStyle == TJvGradientStyle::grHorizontal) {
        for (int x = 0; x < r.Width(); ++x) {
            c.Brush()->SetColor(GradientColor(FStartColor, FEndColor, x, r.Width()));
            c.FillRect(Rect(x, 0, x + 1, r.Height()));
        }
    } else {
        for (int y = 0; y < r.Height(); ++y) {
            c.Brush()->SetColor(GradientColor(FStartColor, FEndColor, y, r.Height()));
            c.FillRect(Rect(0, y, r.Width(), y + 1));
        }
    }
    // Without a caption the gradient is the whole picture.
    if (FLabelCaption.isEmpty())
        return;
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    c.SetFont(*FLabelFont);
    TRect text = r;
    InflateRect(text, -CaptionMargin, 0);
    // An ampersand in the caption is drawn as it is, not as an accelerator mark. Left alignment
    // needs no flag, being what DrawText does by default.
    unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (FLabelAlignment == TAlignment::taCenter)
        flags |= DT_CENTER;
    else if (FLabelAlignment == TAlignment::taRightJustify)
        flags |= DT_RIGHT;
    DrawText(c, FLabelCaption, text, flags);
}
