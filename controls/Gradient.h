#pragma once
// Stepped colour gradients: the settings object TGradient and the painters that fill a
// rectangle with bands (line style) or concentric shapes of one flat colour each. The
// colour moves linearly through a colour list over ColorCount segments of equal length.

#include "platform/base/Classes.h"
#include "platform/base/Units.h"
#include "platform/graphics/Graphics.h"

#include <cstdint>
#include <functional>
#include <span>

enum class TGradientStyle : uint8_t { gsLine, gsEllipse, gsRect, gsCustomRect };
// Stored forms spell the first member "diHorizonal".
enum class TDirection : uint8_t { diHorizonal, diVertical };
// 1..4 segments.
using TColorCount = uint8_t;
// Draws one step of the custom-rectangle style with the brush the painter has set.
using TDrawRectEvent = std::function<void(TObject* Sender, TCanvas* Canvas, TRect Rect)>;

class TGradient : public TPersistent {
public:
    TGradient();

    // Copies every value setting (not the events), then signals one change.
    void AssignGradient(const TGradient& Source);
    // Fires OnChange with the gradient as sender.
    void Changed();

    TGradientStyle GradientStyle() const { return FGradientStyle; }
    void SetGradientStyle(TGradientStyle Value);
    int LineSize() const { return FLineSize; }
    void SetLineSize(int Value);
    TColor Color1() const { return FColor1; }
    void SetColor1(TColor Value);
    TColor Color2() const { return FColor2; }
    void SetColor2(TColor Value);
    TColor Color3() const { return FColor3; }
    void SetColor3(TColor Value);
    TColor Color4() const { return FColor4; }
    void SetColor4(TColor Value);
    TColor Color5() const { return FColor5; }
    void SetColor5(TColor Value);
    TColorCount ColorCount() const { return FColorCount; }
    void SetColorCount(TColorCount Value);
    TDirection LineDirection() const { return FLineDirection; }
    void SetLineDirection(TDirection Value);

    TNotifyEvent OnChange;
    TDrawRectEvent OnDrawRect;

private:
    TGradientStyle FGradientStyle = TGradientStyle::gsLine;
    int FLineSize = 3;
    TColor FColor1 = 0x808080;
    TColor FColor2 = 0xFFFFFF;
    TColor FColor3 = 0xC0C0C0;
    TColor FColor4 = 0xFFFFFF;
    TColor FColor5 = 0x000000;
    TColorCount FColorCount = 3;
    TDirection FLineDirection = TDirection::diHorizonal;
};

// The painters read entries 0 to ColorCount of the colour list (never beyond its end) and
// draw nothing on a rectangle whose Right or Bottom is 0. They set only the colour of the
// canvas's brush and leave it at the last step's colour.

// Paints the gradient into the rectangle by its style, with Color1..Color5 as the list.
void DrawGradient(TCanvas* Canvas, const TRect& Rect, const TGradient* Gradient);
// Bands LineSize thick straight onto the canvas, from the near edge up to and including
// the far edge. A LineSize below 1 counts as 1, a ColorCount below 1 as 3.
void DrawLineGradient(TCanvas* Canvas, const TRect& Rect, std::span<const TColor> Colors, int ColorCount,
                      TDirection Direction, int LineSize);
// The same bands drawn once into an 8-pixel strip that is then tiled over the rectangle.
void DrawLineGradientStrip(TCanvas* Canvas, const TRect& Rect, std::span<const TColor> Colors, int ColorCount,
                           TDirection Direction, int LineSize);
// Concentric shapes, each LineSize smaller on every side than the one before.
void DrawEllipseGradient(TCanvas* Canvas, const TRect& Rect, std::span<const TColor> Colors, int ColorCount,
                         int LineSize);
void DrawRectGradient(TCanvas* Canvas, const TRect& Rect, std::span<const TColor> Colors, int ColorCount,
                      int LineSize);
// Hands each step's rectangle to the event (nothing is drawn when it is unassigned).
void DrawCustomRectGradient(TCanvas* Canvas, const TRect& Rect, std::span<const TColor> Colors, int ColorCount,
                            int LineSize, const TDrawRectEvent& OnDrawRect);

// Registers TGradient.
TUnitEntry GradientUnit();
