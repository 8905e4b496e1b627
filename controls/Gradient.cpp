/*
 * Paints stepped colour gradients and keeps their settings. The setters store a value and raise
 * OnChange; DrawGradient reads the settings, gathers the five colours into a list and picks the
 * painter for the style. Line gradients are drawn into a small strip that is tiled over the
 * target, while the other styles draw nested shapes straight onto the canvas through DrawShapes.
 * Both ways take their colours from a TColorStepper, which must be advanced once after each step
 * with the new position.
 */
#include "controls/Gradient.h"

#include "controls/ColorMan.h"
#include "controls/DrawMan.h"
#include "platform/streaming/TypeInfo.h"

#include <algorithm>
#include <memory>

TGradient::TGradient() = default;

// Writes the fields directly instead of calling the setters, so that listeners hear of one change
// and not of up to nine. The signal comes even when both gradients were already equal.
void TGradient::AssignGradient(const TGradient& Source)
{
    FGradientStyle = Source.FGradientStyle;
    FLineSize = Source.FLineSize;
    FColor1 = Source.FColor1;
    FColor2 = Source.FColor2;
    FColor3 = Source.FColor3;
    FColor4 = Source.FColor4;
    FColor5 = Source.FColor5;
    FColorCount = Source.FColorCount;
    FLineDirection = Source.FLineDirection;
    Changed();
}

void TGradient::Changed()
{
    if (OnChange)
        OnChange(this);
}

namespace {
// Common body of the setters. An equal value raises no event, and the field is written before the
// signal, so a handler already reads the new setting. Values are stored as given: a LineSize of 0
// stays 0 here and is replaced only while painting.
template <class T>
void Store(TGradient& g, T& field, T value)
{
    if (field == value)
        return;
    field = value;
    g.Changed();
}
}  // namespace

void TGradient::SetGradientStyle(TGradientStyle Value) { Store(*this, FGradientStyle, Value); }
void TGradient::SetLineSize(int Value) { Store(*this, FLineSize, Value); }
void TGradient::SetColor1(TColor Value) { Store(*this, FColor1, Value); }
void TGradient::SetColor2(TColor Value) { Store(*this, FColor2, Value); }
void TGradient::SetColor3(TColor Value) { Store(*this, FColor3, Value); }
void TGradient::SetColor4(TColor Value) { Store(*this, FColor4, Value); }
void TGradient::SetColor5(TColor Value) { Store(*this, FColor5, Value); }
void TGradient::SetColorCount(TColorCount Value) { Store(*this, FColorCount, Value); }
void TGradient::SetLineDirection(TDirection Value) { Store(*this, FLineDirection, Value); }

// ---------------------------------------------------------------------------
namespace {

// The colour of the steps: a position advances by LineSize per step; each time it passes
// the next boundary (a multiple of the segment length, counted from 0) the pair of colours
// moves on by one entry. The channels are carried in double accumulators that are never
// reset, so a step right after a boundary already uses the new pair's slope.
class TColorStepper {
public:
    TColorStepper(std::span<const TColor> colors, int colorCount, int segment, int lineSize)
        : FColors(colors), FCount(colorCount), FSegment(segment), FLineSize(lineSize)
    {
        // With a single segment the first pair is entry 0 twice, so the colour stays flat up to
        // the first boundary.
        FCurrent = Entry(0);
        FNext = FCount > 1 ? Entry(1) : Entry(0);
        FIndex = 1;
        FBoundary = FSegment;
        SplitRGB(FCurrent, FCr, FCg, FCb);
        SplitRGB(FNext, FNr, FNg, FNb);
        FR = FCr;
        FG = FCg;
        FB = FCb;
    }

    TColor Color() const
    {
        // Only the result is rounded and limited; the accumulators keep their fractions, so
        // rounding errors do not add up from step to step.
        return RGBOfFloats(static_cast<float>(FR), static_cast<float>(FG), static_cast<float>(FB));
    }

    // After a step is drawn: the position has grown to p.
    void Advance(int p)
    {
        // The pair changes before the channels grow. From 128 to 255 with segments of 30 and steps
        // of 3, each step adds 12.7; nine steps give 242.3, and the tenth reaches p = 30 and
        // already takes the next slope. If the next entry is 192, that is -6.3, giving 236.
        if (p >= FBoundary) {
            FBoundary += FSegment;
            // The index stops at the segment count. With three segments the pairs are 0-1, 1-2 and
            // 2-3, then 3-3, whose slope is zero, so steps beyond the last boundary keep their
            // colour.
            FIndex = std::min(FIndex + 1, FCount);
            FCurrent = FNext;
            FNext = Entry(FIndex);
            SplitRGB(FCurrent, FCr, FCg, FCb);
            SplitRGB(FNext, FNr, FNg, FNb);
        }
        FR = Grow(FR, FNr - FCr);
        FG = Grow(FG, FNg - FCg);
        FB = Grow(FB, FNb - FCb);
    }

private:
    // A list shorter than the segments need repeats its last colour. The list must not be empty,
    // or the upper limit would be -1; the painters see to that through NothingToDraw.
    TColor Entry(int i) const { return FColors[static_cast<size_t>(std::clamp<int>(i, 0, static_cast<int>(FColors.size()) - 1))]; }

    // The increment is worked out in extended precision and the sum stored as a double.
    // A segment of length 0 has no slope: the colour stays.
    double Grow(double acc, int difference) const
    {
        if (FSegment == 0)
            return acc;
        // The cast comes before the division, which would otherwise drop the fraction: 127 / 30 *
        // 3 is 12 in integers but 12.7 here.
        const long double step = static_cast<long double>(difference) / FSegment * FLineSize;
        return static_cast<double>(static_cast<long double>(acc) + step);
    }

    // A view only: the caller's list has to outlive the stepper.
    std::span<const TColor> FColors;
    int FCount;
    int FSegment;
    int FLineSize;
    int FIndex = 1;
    int FBoundary = 0;
    TColor FCurrent = 0;
    TColor FNext = 0;
    int FCr = 0, FCg = 0, FCb = 0;
    int FNr = 0, FNg = 0, FNb = 0;
    double FR = 0, FG = 0, FB = 0;
};

bool NothingToDraw(const TRect& Rect, std::span<const TColor> Colors)
{
    return Rect.Right == 0 || Rect.Bottom == 0 || Colors.empty();
}

// Substitutes for settings that would give no steps (0 or negative).
void Normalize(int& ColorCount, int& LineSize)
{
    // The painting loops advance by LineSize and would never end with 0; ColorCount is used as a
    // divisor.
    if (LineSize < 1)
        LineSize = 1;
    if (ColorCount < 1)
        ColorCount = 3;
}

// The concentric steps of the shape styles, each drawn by `step` on its rectangle.
template <class F>
void DrawShapes(TCanvas* Canvas, const TRect& Rect, std::span<const TColor> Colors, int ColorCount, int LineSize,
                F step)
{
    Normalize(ColorCount, LineSize);
    const int W = Rect.Right - Rect.Left;
    const int H = Rect.Bottom - Rect.Top;
    // Half the longer side is shared among the segments, as the shapes close in from both sides.
    // At 120 x 60 with three segments S is 20, but the loop ends at y = 30, so the colours stop
    // within the second segment.
    const int S = (std::max(W, H) / ColorCount) / 2;
    TColorStepper colour(Colors, ColorCount, S, LineSize);
    int x = Rect.Left;
    int y = Rect.Top;
    while (x < Rect.Right / 2 && y < Rect.Bottom / 2) {
        Canvas->Brush()->SetColor(colour.Color());
        // Each shape is painted over the one before, leaving a rim of it visible. For (0, 0, 100,
        // 60) and a LineSize of 3 the second step gets (3, 3, 97, 57). The leading :: is needed
        // because the parameter Rect hides the function of that name.
        step(::Rect(x, y, Rect.Right - x, Rect.Bottom - y));
        x += LineSize;
        y += LineSize;
        colour.Advance(y);
    }
}

// Removes the outline, which would otherwise be drawn around every shape in the pen's colour. The
// pen is not restored afterwards.
void ClearPen(TCanvas* Canvas)
{
    Canvas->Pen()->SetWidth(0);
    Canvas->Pen()->SetStyle(TPenStyle::psClear);
}

}  // namespace

void DrawLineGradient(TCanvas* Canvas, const TRect& Rect, std::span<const TColor> Colors, int ColorCount,
                      TDirection Direction, int LineSize)
{
    if (NothingToDraw(Rect, Colors))
        return;
    Normalize(ColorCount, LineSize);
    const bool horizontal = Direction == TDirection::diHorizonal;
    int p = horizontal ? Rect.Top : Rect.Left;
    const int E = horizontal ? Rect.Bottom : Rect.Right;
    // If the length is smaller than ColorCount this is 0, and all bands get the first colour.
    const int S = (E - p) / ColorCount;
    TColorStepper colour(Colors, ColorCount, S, LineSize);
    // The far edge is included, so the last band can reach past the rectangle: a length of 90 with
    // bands of 3 gives 31 bands, the last from 90 to 93.
    while (p <= E) {
        Canvas->Brush()->SetColor(colour.Color());
        if (horizontal)
            Canvas->FillRect(::Rect(Rect.Left, p, Rect.Right, p + LineSize));
        else
            Canvas->FillRect(::Rect(p, Rect.Top, p + LineSize, Rect.Bottom));
        p += LineSize;
        colour.Advance(p);
    }
}

void DrawLineGradientStrip(TCanvas* Canvas, const TRect& Rect, std::span<const TColor> Colors, int ColorCount,
                           TDirection Direction, int LineSize)
{
    if (NothingToDraw(Rect, Colors))
        return;
    // The strip has the rectangle's full length along the gradient and 8 pixels across it, so
    // tiling repeats it only sideways: a 200 x 90 rectangle with bands from top to bottom takes a
    // strip of 8 x 90, copied 25 times.
    auto strip = std::make_unique<TBitmap>();
    if (Direction == TDirection::diVertical)
        strip->SetSize(Rect.Right - Rect.Left, 8);
    else
        strip->SetSize(8, Rect.Bottom - Rect.Top);
    // The strip starts at 0, the point from which the stepper counts its boundaries, so the
    // colours do not depend on where the rectangle lies. A band past the far edge falls outside
    // the bitmap.
    DrawLineGradient(strip->Canvas(), ::Rect(0, 0, strip->Width(), strip->Height()), Colors, ColorCount, Direction,
                     LineSize);
    TileBitmap(Canvas, strip.get(), Rect);
}

// The corners outside the first ellipse are not painted and keep what the canvas showed there.
void DrawEllipseGradient(TCanvas* Canvas, const TRect& Rect, std::span<const TColor> Colors, int ColorCount,
                         int LineSize)
{
    if (NothingToDraw(Rect, Colors))
        return;
    ClearPen(Canvas);
    DrawShapes(Canvas, Rect, Colors, ColorCount, LineSize, [Canvas](const TRect& r) { Canvas->Ellipse(r); });
}

void DrawRectGradient(TCanvas* Canvas, const TRect& Rect, std::span<const TColor> Colors, int ColorCount,
                      int LineSize)
{
    if (NothingToDraw(Rect, Colors))
        return;
    // FillRect uses the brush alone, so the pen can stay as it is.
    DrawShapes(Canvas, Rect, Colors, ColorCount, LineSize, [Canvas](const TRect& r) { Canvas->FillRect(r); });
}

void DrawCustomRectGradient(TCanvas* Canvas, const TRect& Rect, std::span<const TColor> Colors, int ColorCount,
                            int LineSize, const TDrawRectEvent& OnDrawRect)
{
    // Calling an empty std::function would throw, so an unassigned event ends the call here.
    if (NothingToDraw(Rect, Colors) || !OnDrawRect)
        return;
    ClearPen(Canvas);
    DrawShapes(Canvas, Rect, Colors, ColorCount, LineSize,
               [Canvas, &OnDrawRect](const TRect& r) { OnDrawRect(nullptr, Canvas, r); });
}

// The gradient must not be null once the rectangle passes the test. The colour array lives on the
// stack, which is enough because the painters use it only during the call. A ColorCount of 4
// reaches all five colours.
void DrawGradient(TCanvas* Canvas, const TRect& Rect, const TGradient* Gradient)
{
    if (Rect.Right == 0 || Rect.Bottom == 0)
        return;
    const TColor colors[] = {Gradient->Color1(), Gradient->Color2(), Gradient->Color3(), Gradient->Color4(),
                             Gradient->Color5()};
    const int count = Gradient->ColorCount();
    const int lineSize = Gradient->LineSize();
    switch (Gradient->GradientStyle()) {
    case TGradientStyle::gsLine:
        DrawLineGradientStrip(Canvas, Rect, colors, count, Gradient->LineDirection(), lineSize);
        break;
    case TGradientStyle::gsEllipse:
        DrawEllipseGradient(Canvas, Rect, colors, count, lineSize);
        break;
    case TGradientStyle::gsRect:
        DrawRectGradient(Canvas, Rect, colors, count, lineSize);
        break;
    case TGradientStyle::gsCustomRect:
        // Without a handler the custom painter would draw nothing, so the style falls back to
        // filled rectangles.
        if (Gradient->OnDrawRect)
            DrawCustomRectGradient(Canvas, Rect, colors, count, lineSize, Gradient->OnDrawRect);
        else
            DrawRectGradient(Canvas, Rect, colors, count, lineSize);
        break;
    }
}

// ---------------------------------------------------------------------------
namespace {
// The numbers must match the order of the enumerators, here and in the direction table.
const TEnumInfo& GradientStyleNames()
{
    static const TEnumInfo names{{"gsLine", 0}, {"gsEllipse", 1}, {"gsRect", 2}, {"gsCustomRect", 3}};
    return names;
}

const TEnumInfo& DirectionNames()
{
    static const TEnumInfo names{{"diHorizonal", 0}, {"diVertical", 1}};
    return names;
}

void GradientStart()
{
    // The setters are registered, not the fields, so a property written this way raises OnChange
    // if its value differs.
    RegisterClass<TGradient>("TGradient")
        .Enum("GradientStyle", GradientStyleNames(), &TGradient::GradientStyle, &TGradient::SetGradientStyle)
        .Integer("LineSize", &TGradient::LineSize, &TGradient::SetLineSize)
        .InRange(MinCoordinate, MaxCoordinate)
        .Integer("Color1", &TGradient::Color1, &TGradient::SetColor1, &ColorNames())
        .Integer("Color2", &TGradient::Color2, &TGradient::SetColor2, &ColorNames())
        .Integer("Color3", &TGradient::Color3, &TGradient::SetColor3, &ColorNames())
        .Integer("Color4", &TGradient::Color4, &TGradient::SetColor4, &ColorNames())
        .Integer("Color5", &TGradient::Color5, &TGradient::SetColor5, &ColorNames())
        .Integer("ColorCount", &TGradient::ColorCount, &TGradient::SetColorCount)
        .Enum("LineDirection", DirectionNames(), &TGradient::LineDirection, &TGradient::SetLineDirection)
        .Event("OnDrawRect", &TGradient::OnDrawRect)
        .Event("OnChange", &TGradient::OnChange);
}
}  // namespace

// Names the unit and its start routine; TGradient is registered only when that routine is run.
TUnitEntry GradientUnit()
{
    return {"Gradient", &GradientStart, nullptr};
}
