// The unit ColorBtns: button faces and the dither pattern.
#include "controls/ColorBtns.h"

#include "controls/ColorBtnsImpl.h"
#include "controls/ColorMan.h"
#include "controls/DrawMan.h"
#include "controls/Gradient.h"

#include <vector>

// CreateDitherPattern dereferences this without a check, so it must be set before the first
// dithered fill.
TBitmap* PatternBitmap = nullptr;

namespace {
void Polyline(TCanvas* Canvas, std::initializer_list<TPoint> Points)
{
    Canvas->Polyline(std::vector<TPoint>(Points));
}
}  // namespace

// All shades derive from one resolved colour; the case of the style paints and may change Inset,
// and the shared last lines turn the edges and that inset into ContentRect. A new style must
// therefore leave L, T, Rt, B and Inset describing its inner area.
void DrawButtonFace(TCanvas* Canvas, const TRect& Client, TClr95ButtonStyle Style, bool IsDesigning, bool IsDown,
                    bool IsMouseInControl, TColor Color, TRect& ContentRect)
{
    using enum TClr95ButtonStyle;
    const TColor C = Resolved(Color);
    const auto Light = [C](int n) { return LightenColor(C, n); };
    const auto Dark = [C](int n) { return DarkenColor(C, n); };
    // Pressing swaps light and dark, which makes the raised edge look sunken. For a face of grey
    // 192, F1 to F4 are 252, 144, 92 and 204 when up, and 144, 240, 255 and 96 when down, where
    // 192 + 64 is limited to 255.
    const TColor F1 = IsDown ? Dark(48) : Light(60);
    const TColor F2 = IsDown ? Light(48) : Dark(48);
    const TColor F3 = IsDown ? Light(64) : Dark(100);
    const TColor F4 = IsDown ? Dark(96) : Light(12);
    TPen* Pen = Canvas->Pen();
    TBrush* Brush = Canvas->Brush();

    // Frame3D shrinks R by the width it draws, while L, T, Rt and B keep the outer edges for the
    // lines and for ContentRect.
    TRect R = Client;
    int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
    int Inset = 2;

    switch (Style) {
    case bsWin31:
        Inset = 3;
        Pen->SetColor(Dark(126));
        Brush->SetStyle(TBrushStyle::bsSolid);
        Brush->SetColor(C);
        Canvas->Rectangle(L, T, Rt, B);
        // The outline has just covered the four corner pixels; putting the face colour back there
        // rounds them off.
        Canvas->SetPixel(L, T, C);
        Canvas->SetPixel(L, B - 1, C);
        Canvas->SetPixel(Rt - 1, T, C);
        Canvas->SetPixel(Rt - 1, B - 1, C);
        if (!IsDown) {
            // Steps inside the one-pixel outline, so that outline and two-pixel bevel together
            // fill the inset of 3.
            InflateRect(R, -1, -1);
            Frame3D(*Canvas, R, Light(48), Dark(48), 2);
        } else {
            Pen->SetColor(Dark(48));
            Polyline(Canvas, {{L, B - 1}, {L, T}, {Rt, T}});
        }
        break;
    case bsNew:
        Brush->SetStyle(TBrushStyle::bsSolid);
        Brush->SetColor(C);
        Canvas->FillRect(R);
        // The first call shrinks R, so the second frame lands one pixel further in; together they
        // fill the default inset of 2.
        Frame3D(*Canvas, R, F4, F3, 1);
        Frame3D(*Canvas, R, F1, F2, 1);
        break;
    case bsEllipse: {
        Brush->SetStyle(TBrushStyle::bsSolid);
        Brush->SetColor(C);
        Canvas->Ellipse(L + 2, T + 2, Rt - 2, B - 2);
        // The two halves split on the diagonal through (4R/5, B/5) and (R/5, 4B/5).
        const int x1 = 4 * (Rt / 5), y1 = B / 5, x2 = Rt / 5, y2 = 4 * (B / 5);
        // Arc runs counterclockwise from its first point to its second, so swapping the points
        // selects the other half. With Rt = 100 and B = 50 the points are (80, 10) and (20, 40).
        const auto upperLeft = [&] { Canvas->Arc(L + 2, T + 2, Rt - 2, B - 2, x1, y1, x2, y2); };
        const auto lowerRight = [&] { Canvas->Arc(L + 2, T + 2, Rt - 2, B - 2, x2, y2, x1, y1); };
        Brush->SetStyle(TBrushStyle::bsClear);
        // Both halves are drawn two pixels wide first and then one pixel wide in a second shade;
        // in the other order the wide line would cover the thin one.
        Pen->SetWidth(2);
        Pen->SetColor(F1);
        upperLeft();
        Pen->SetColor(IsDown ? F3 : F2);
        lowerRight();
        Pen->SetWidth(1);
        Pen->SetColor(F4);
        upperLeft();
        Pen->SetColor(IsDown ? F2 : F3);
        lowerRight();
        break;
    }
    case bsTab:
        Brush->SetStyle(TBrushStyle::bsSolid);
        Brush->SetColor(C);
        Canvas->FillRect(R);
        Pen->SetColor(Light(24));
        Polyline(Canvas, {{L, B - 2}, {L, T + 2}, {L + 2, T}, {Rt - 2, T}, {Rt, T + 2}});
        Pen->SetStyle(TPenStyle::psSolid);
        Pen->SetColor(Light(64));
        Polyline(Canvas, {{L + 1, B - 3}, {L + 1, T + 3}, {L + 3, T + 1}, {Rt - 3, T + 1}, {Rt - 1, T + 3}});
        Pen->SetColor(Dark(48));
        Polyline(Canvas, {{Rt - 2, B - 4}, {Rt - 2, T + 4}});
        Pen->SetColor(Dark(128));
        Polyline(Canvas, {{Rt - 1, B - 3}, {Rt - 1, T + 3}});
        // The outline above leaves the bottom open. Only a tab that is up gets this closing line;
        // a pressed one stays open towards whatever lies below it.
        if (!IsDown) {
            Pen->SetColor(Light(64));
            Canvas->MoveTo(L, B - 2);
            Canvas->LineTo(Rt, B - 2);
        }
        break;
    case bsIE4:
        Inset = 1;
        Brush->SetStyle(TBrushStyle::bsClear);
        // The face is not filled, so the background shows through, and an idle button at run time
        // gets no frame at all.
        if (IsDown || IsMouseInControl || IsDesigning)
            Frame3D(*Canvas, R, F1, F3, 1);
        break;
    case bsSideDownTab:
        Brush->SetStyle(TBrushStyle::bsSolid);
        Brush->SetColor(C);
        Canvas->FillRect(R);
        Pen->SetColor(Light(24));
        Polyline(Canvas, {{L, T + 2}, {L, B - 2}, {L + 2, B}});
        Pen->SetStyle(TPenStyle::psSolid);
        Pen->SetColor(Light(64));
        Polyline(Canvas, {{L + 1, T + 3}, {L + 1, B - 3}, {L + 3, B - 1}});
        Pen->SetColor(Dark(48));
        Polyline(Canvas, {{L + 2, B - 4}, {L + 4, B - 2}, {Rt - 4, B - 2}, {Rt - 2, B - 4}, {Rt - 2, T + 3}});
        Pen->SetColor(Dark(128));
        Polyline(Canvas, {{L + 1, B - 3}, {L + 3, B - 1}, {Rt - 3, B - 1}, {Rt - 1, B - 3}, {Rt - 1, T + 2}});
        // The mirror image of bsTab: the outline is open at the top, and the line that closes it
        // is left out when the tab is down.
        if (!IsDown) {
            Pen->SetColor(Dark(64));
            Canvas->MoveTo(L, T + 2);
            Canvas->LineTo(Rt, T + 2);
        }
        break;
    case bsGlass:
        Inset = 3;
        Brush->SetStyle(TBrushStyle::bsSolid);
        Brush->SetColor(clWhite);
        Canvas->FillRect(R);
        // The white fill is done, and the rectangles below must be outlines only: when down, the
        // inner one is drawn before the outer one, whose fill would wipe it out.
        Brush->SetStyle(TBrushStyle::bsClear);
        if (!IsDown) {
            Pen->SetColor(Dark(128));
            Polyline(Canvas, {{L, B - 1}, {Rt - 1, B - 1}, {Rt - 1, T - 1}});
            Pen->SetColor(Dark(64));
            Canvas->Rectangle(L, T, Rt - 1, B - 1);
            Pen->SetColor(C);
            Canvas->Rectangle(L + 1, T + 1, Rt - 2, B - 2);
        } else {
            Pen->SetColor(Dark(64));
            Canvas->Rectangle(L + 1, T + 1, Rt - 1, B - 1);
            Pen->SetColor(C);
            Canvas->Rectangle(L, T, Rt, B);
            Pen->SetColor(Dark(128));
            Polyline(Canvas, {{Rt - 2, T + 2}, {L + 2, T + 2}, {L + 2, B - 2}});
        }
        break;
    case bsFlat:
        Inset = 1;
        Brush->SetStyle(TBrushStyle::bsSolid);
        Brush->SetColor(C);
        // The frame comes before the fill here: R is then already reduced to the inside, and the
        // fill leaves the frame alone.
        Frame3D(*Canvas, R, F1, F2, 1);
        Canvas->FillRect(R);
        break;
    case bsMicroposeGame: {
        Brush->SetStyle(TBrushStyle::bsSolid);
        Brush->SetColor(C);
        Pen->SetStyle(TPenStyle::psClear);
        // Moving the edges also moves ContentRect: a width from 0 to 100 becomes 1 to 98, and the
        // inset of 3 then gives 4 to 95.
        L += 1;
        T += 1;
        Rt -= 2;
        B -= 2;
        Canvas->RoundRect(L, T, Rt, B, 3, 3);
        Pen->SetStyle(TPenStyle::psSolid);
        Pen->SetWidth(2);
        Canvas->MoveTo(Rt, T + 3);
        const struct {
            TPoint To;
            int Up;  // the shade when up; the opposite one when down
        } Bevel[] = {{{Rt - 3, T}, -24}, {{L + 3, T}, 48},  {{L, T + 3}, 64},  {{L, B - 3}, 48},
                     {{L + 3, B}, -24},  {{Rt - 3, B}, -48}, {{Rt, B - 3}, -64}, {{Rt, T + 3}, -48}};
        // Walks counterclockwise from the right end of the top right corner back to the same
        // point, so the order of the entries matters: each line starts where the previous one
        // ended. On grey 192 the top edge is 240 when up and 144 when down.
        for (const auto& Step : Bevel) {
            Pen->SetColor(Light(IsDown ? -Step.Up : Step.Up));
            Canvas->LineTo(Step.To.X, Step.To.Y);
        }
        Inset = 3;
        break;
    }
    case bsGradient: {
        // A one-pixel frame one pixel short at the right and bottom, then the gradient
        // inside it, a further pixel short: the last column and row stay as they were.
        TRect W = Rect(L, T, Rt - 1, B - 1);
        if (IsDown)
            Frame3D(*Canvas, W, Dark(96), Light(24), 1);
        else
            Frame3D(*Canvas, W, Light(24), Dark(96), 1);
        W.Right -= 1;
        W.Bottom -= 1;
        Brush->SetStyle(TBrushStyle::bsSolid);
        if (IsDown) {
            const TColor Colors[] = {C, Dark(24), Dark(64)};
            // The count passed is one less than the number of colours in the array, here and in
            // the other branch.
            DrawLineGradient(Canvas, W, Colors, 2, TDirection::diHorizonal, 2);
        } else {
            const TColor Colors[] = {Light(24), C, Dark(24), Dark(48)};
            DrawLineGradient(Canvas, W, Colors, 3, TDirection::diHorizonal, 2);
        }
        break;
    }
    case bsOwnerDraw:
    default:
        break;
    }

    // For bsNew and a client rectangle of 0, 0, 100, 30 this gives 2, 2, 98, 28, and 3, 3, 97, 27
    // when down. The pressed content area shrinks evenly on all sides, so its centre does not
    // move.
    ContentRect = Rect(L + Inset, T + Inset, Rt - Inset, B - Inset);
    if (IsDown)
        InflateRect(ContentRect, -1, -1);
}

// The result must be used before the next call, which repaints the same bitmap in another colour.
TBitmap* CreateDitherPattern(TColor Color)
{
    TCanvas* Canvas = PatternBitmap->Canvas();
    Canvas->Brush()->SetStyle(TBrushStyle::bsSolid);
    Canvas->Brush()->SetColor(Color);
    Canvas->FillRect(Rect(0, 0, PatternBitmap->Width(), PatternBitmap->Height()));
    const TColor Lighter = LightenColor(Resolved(Color), 128);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x + y) % 2 == 0)
                Canvas->SetPixel(x, y, Lighter);
    return PatternBitmap;
}
