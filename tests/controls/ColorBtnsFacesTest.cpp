// Button faces and the shared dither pattern, read from bitmap pixels.
#include "controls/ColorBtns.h"
#include "controls/ColorMan.h"
#include "support/PixelTesting.h"

#include <gtest/gtest.h>

#include <memory>

using PixelTesting::SamePixels;

namespace {

using enum TClr95ButtonStyle;

// A colour no face paints: shows which pixels a face left alone.
constexpr TColor Untouched = 0x123456;
// Red is 64, green 96 and blue 128. Shades add or subtract the same amount per channel, so C+60 is
// 124, 156, 188; three different channels also reveal a swapped pair.
constexpr TColor C = 0x806040;

// Outcome of one drawing: the painted bitmap and the rectangle that DrawButtonFace reports for
// glyph and caption.
struct TFace {
    std::unique_ptr<TBitmap> Bitmap;
    TRect Content;
    TColor At(int x, int y) const { return Bitmap->Store().Pixel(x, y); }
};

// Paints one face over the whole of a fresh bitmap. At the default size the last column and row
// are 24, which the coordinates in the tests rely on.
TFace Draw(TClr95ButtonStyle style, bool down, TColor color = C, bool designing = false, bool mouseIn = false,
           int w = 25, int h = 25)
{
    TFace f{std::make_unique<TBitmap>(w, h), {}};
    TCanvas* canvas = f.Bitmap->Canvas();
    // The fill has to come before the face: a pixel that still has this colour afterwards is one
    // the face did not paint.
    canvas->Brush()->SetColor(Untouched);
    canvas->FillRect(Rect(0, 0, w, h));
    const TRect client = Rect(0, 0, w, h);
    DrawButtonFace(canvas, client, style, designing, down, mouseIn, color, f.Content);
    return f;
}

TEST(ButtonFaces, ContentRectanglesOfEveryStyle)
{
    // Right and bottom edges are exclusive, so {3, 3, 22, 22} in 25 pixels is an inset of 3 on all
    // sides. Pressed faces are inset by one more. bsMicroposeGame is uneven: 4 at the left and
    // top, 5 at the right and bottom.
    const struct {
        TClr95ButtonStyle style;
        TRect up;
        TRect down;
    } cases[] = {
        {bsWin31, {3, 3, 22, 22}, {4, 4, 21, 21}},
        {bsNew, {2, 2, 23, 23}, {3, 3, 22, 22}},
        {bsEllipse, {2, 2, 23, 23}, {3, 3, 22, 22}},
        {bsTab, {2, 2, 23, 23}, {3, 3, 22, 22}},
        {bsIE4, {1, 1, 24, 24}, {2, 2, 23, 23}},
        {bsSideDownTab, {2, 2, 23, 23}, {3, 3, 22, 22}},
        {bsGlass, {3, 3, 22, 22}, {4, 4, 21, 21}},
        {bsFlat, {1, 1, 24, 24}, {2, 2, 23, 23}},
        {bsOwnerDraw, {2, 2, 23, 23}, {3, 3, 22, 22}},
        {bsMicroposeGame, {4, 4, 20, 20}, {5, 5, 19, 19}},
        {bsGradient, {2, 2, 23, 23}, {3, 3, 22, 22}},
        {static_cast<TClr95ButtonStyle>(11), {2, 2, 23, 23}, {3, 3, 22, 22}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Draw(c.style, false).Content, c.up) << int(c.style);
        EXPECT_EQ(Draw(c.style, true).Content, c.down) << int(c.style);
    }
    // Narrower than twice the inset: returned as computed.
    EXPECT_EQ(Draw(bsMicroposeGame, false, C, false, false, 6, 40).Content, Rect(4, 4, 1, 35));
}

TEST(ButtonFaces, OnlyIE4FollowsTheDesigningAndMouseFlags)
{
    // Walks the styles by number, so it relies on the values running without gaps from 0 to
    // bsGradient. A style added behind bsGradient would not be covered.
    for (int s = 0; s <= static_cast<int>(bsGradient); ++s) {
        const auto style = static_cast<TClr95ButtonStyle>(s);
        if (style == bsIE4)
            continue;
        for (bool down : {false, true}) {
            TFace plain = Draw(style, down);
            TFace flagged = Draw(style, down, C, true, true);
            // Compares whole bitmaps, so a single pixel that depends on either flag fails the
            // test.
            EXPECT_TRUE(SamePixels(plain.Bitmap->Store(), flagged.Bitmap->Store())) << s << " down " << down;
        }
    }

    // Up, pointer outside, not designing: nothing at all.
    TFace idle = Draw(bsIE4, false);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
            ASSERT_EQ(idle.At(x, y), Untouched) << x << "," << y;
    // Designing only: the frame in the up colours F1 (C+60) and F3 (C-100), nothing inside.
    TFace designing = Draw(bsIE4, false, C, true, false);
    EXPECT_EQ(designing.At(0, 0), LightenColor(C, 60));
    EXPECT_EQ(designing.At(24, 24), DarkenColor(C, 100));
    // The centre stays untouched because this style draws a frame without filling a face.
    EXPECT_EQ(designing.At(12, 12), Untouched);
    TFace hover = Draw(bsIE4, false, C, false, true);
    // Designing and hovering lead to the same picture, not merely to a similar frame.
    EXPECT_TRUE(SamePixels(hover.Bitmap->Store(), designing.Bitmap->Store()));
    // Down: F1 is C-48 and F3 C+64.
    TFace down = Draw(bsIE4, true);
    EXPECT_EQ(down.At(0, 0), DarkenColor(C, 48));
    EXPECT_EQ(down.At(24, 24), LightenColor(C, 64));
}

TEST(ButtonFaces, NothingIsPaintedForOwnerDrawAndUnknownStyles)
{
    // These styles still report a content rectangle, as the table of rectangles above checks; only
    // the painting is left out.
    for (auto style : {bsOwnerDraw, static_cast<TClr95ButtonStyle>(11)}) {
        TFace f = Draw(style, true);
        EXPECT_EQ(f.At(0, 0), Untouched);
        EXPECT_EQ(f.At(12, 12), Untouched);
    }
}

TEST(ButtonFaces, NewHasTwoRingsAroundASolidFace)
{
    // Columns 0 and 24 are the outer ring, 1 and 23 the inner one. Row 5 keeps the samples clear
    // of the corners, where the edges meet.
    TFace up = Draw(bsNew, false);
    EXPECT_EQ(up.At(0, 5), LightenColor(C, 12));   // outer top-left: F4
    EXPECT_EQ(up.At(24, 5), DarkenColor(C, 100));  // outer bottom-right: F3
    EXPECT_EQ(up.At(1, 5), LightenColor(C, 60));   // inner: F1
    EXPECT_EQ(up.At(23, 5), DarkenColor(C, 48));   // inner: F2
    EXPECT_EQ(up.At(12, 12), C);
    // Pressing swaps light and dark, but not with the same amounts: the outer top-left goes from
    // C+12 to C-96.
    TFace down = Draw(bsNew, true);
    EXPECT_EQ(down.At(0, 5), DarkenColor(C, 96));
    EXPECT_EQ(down.At(24, 5), LightenColor(C, 64));
    EXPECT_EQ(down.At(1, 5), DarkenColor(C, 48));
    EXPECT_EQ(down.At(23, 5), LightenColor(C, 48));
}

TEST(ButtonFaces, Win31DownDrawsItsShadowOnTheBorder)
{
    TFace f = Draw(bsWin31, true);
    const TColor shadow = DarkenColor(C, 48), border = DarkenColor(C, 126);
    EXPECT_EQ(f.At(0, 10), shadow);   // left
    EXPECT_EQ(f.At(10, 0), shadow);   // top
    EXPECT_EQ(f.At(24, 10), border);  // right
    EXPECT_EQ(f.At(10, 24), border);  // bottom
    EXPECT_EQ(f.At(24, 24), C);       // the cut corner the shadow line misses
    // The shadow line covers these three corners, which are cut away and show C when the button is
    // up.
    EXPECT_EQ(f.At(0, 0), shadow);
    EXPECT_EQ(f.At(0, 24), shadow);
    EXPECT_EQ(f.At(24, 0), shadow);
    EXPECT_EQ(f.At(1, 1), C);  // no bevel inside when down

    TFace up = Draw(bsWin31, false);
    EXPECT_EQ(up.At(0, 0), C);  // corners cut away
    EXPECT_EQ(up.At(0, 10), border);
    EXPECT_EQ(up.At(1, 10), LightenColor(C, 48));
    // The raised bevel is two pixels wide, columns 1 and 2. Column 3 is plain face and also the
    // first column of the content rectangle.
    EXPECT_EQ(up.At(2, 10), LightenColor(C, 48));
    EXPECT_EQ(up.At(23, 10), DarkenColor(C, 48));
    EXPECT_EQ(up.At(3, 10), C);
}

TEST(ButtonFaces, RoundFacesLeaveTheirCornersAlone)
{
    for (auto style : {bsEllipse, bsMicroposeGame}) {
        for (bool down : {false, true}) {
            TFace f = Draw(style, down);
            // Whatever the canvas held before stays visible in the corners, so the background has
            // to be painted before a round face.
            EXPECT_EQ(f.At(0, 0), Untouched) << int(style);
            EXPECT_EQ(f.At(24, 24), Untouched) << int(style);
            EXPECT_EQ(f.At(0, 24), Untouched) << int(style);
            EXPECT_EQ(f.At(12, 12), C) << int(style);
        }
    }
    // The pen the faces leave: the ellipse one pixel wide in F3 (up), the eight-sided
    // bevel two pixels wide.
    TBitmap b(25, 25);
    TRect content;
    DrawButtonFace(b.Canvas(), Rect(0, 0, 25, 25), bsEllipse, false, false, false, C, content);
    EXPECT_EQ(b.Canvas()->Pen()->Width(), 1);
    EXPECT_EQ(b.Canvas()->Pen()->Color(), DarkenColor(C, 100));
    // Drawn on the same canvas, so the width goes from 1 to 2: each of these faces sets the pen
    // and leaves it changed for whatever is drawn next.
    DrawButtonFace(b.Canvas(), Rect(0, 0, 25, 25), bsMicroposeGame, false, false, false, C, content);
    EXPECT_EQ(b.Canvas()->Pen()->Width(), 2);
}

TEST(ButtonFaces, ColoursClampAndSystemColoursResolve)
{
    TFace white = Draw(bsNew, false, clWhite);
    EXPECT_EQ(white.At(0, 5), clWhite);  // C+12, clamped
    EXPECT_EQ(white.At(1, 5), clWhite);  // C+60
    // 255 - 100 = 155 in each channel.
    EXPECT_EQ(white.At(24, 5), RGB(155, 155, 155));

    // Read at run time because the value depends on the system's colour scheme.
    const TColor face = GetSysColor(COLOR_BTNFACE);
    // The symbolic colour has to be resolved before it is shaded, since adding to its channels
    // would give nonsense.
    TFace system = Draw(bsNew, false, clBtnFace);
    EXPECT_EQ(system.At(12, 12), face);
    EXPECT_EQ(system.At(1, 5), LightenColor(face, 60));
    EXPECT_EQ(system.At(24, 5), DarkenColor(face, 100));
}

TEST(ButtonFaces, GradientLeavesTheLastColumnAndRowAlone)
{
    TFace up = Draw(bsGradient, false);
    EXPECT_EQ(up.At(0, 5), LightenColor(C, 24));  // the frame: columns 0 and 23, rows 0 and 23
    EXPECT_EQ(up.At(5, 0), LightenColor(C, 24));
    EXPECT_EQ(up.At(23, 5), DarkenColor(C, 96));
    EXPECT_EQ(up.At(5, 23), DarkenColor(C, 96));
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(up.At(24, i), Untouched) << i;
        EXPECT_EQ(up.At(i, 24), Untouched) << i;
        // Rows 0 and 23 belong to the frame, which does cross column 22, so only rows 1 to 22 are
        // checked there.
        if (i >= 1 && i <= 22) {
            EXPECT_EQ(up.At(22, i), Untouched) << i;  // the gradient gets (1, 1, 22, 22)
        }
    }
    // Its last band, from row 21, reaches over the far edge.
    EXPECT_EQ(up.At(5, 22), up.At(5, 21));
    // Horizontal bands two pixels high, darkening from C+24 at the top.
    EXPECT_EQ(up.At(1, 1), LightenColor(C, 24));
    // Rows 1 and 2 form the first band, and column 21 is the last one the gradient covers.
    EXPECT_EQ(up.At(21, 2), LightenColor(C, 24));
    EXPECT_EQ(up.At(1, 21), up.At(21, 21));
    EXPECT_LT(GetRValue(up.At(1, 21)), GetRValue(up.At(1, 1)));

    // When pressed, the frame colours change sides and the bands start from C itself instead of
    // C+24.
    TFace down = Draw(bsGradient, true);
    EXPECT_EQ(down.At(0, 5), DarkenColor(C, 96));
    EXPECT_EQ(down.At(23, 5), LightenColor(C, 24));
    EXPECT_EQ(down.At(1, 1), C);
    EXPECT_EQ(down.At(22, 5), Untouched);
    EXPECT_LT(GetRValue(down.At(1, 21)), GetRValue(C));
}

TEST(ButtonFaces, GlassIsWhiteInsideColouredOutlines)
{
    TFace up = Draw(bsGlass, false);
    EXPECT_EQ(up.At(12, 12), clWhite);
    EXPECT_EQ(up.At(0, 10), DarkenColor(C, 64));
    EXPECT_EQ(up.At(1, 10), C);
    EXPECT_EQ(up.At(10, 24), DarkenColor(C, 128));
    TFace down = Draw(bsGlass, true);
    // Pressing moves the outlines inwards: C-64, in column 0 when up, is now in column 1, and
    // C-128 shows in column 2.
    EXPECT_EQ(down.At(0, 10), C);
    EXPECT_EQ(down.At(1, 10), DarkenColor(C, 64));
    EXPECT_EQ(down.At(2, 10), DarkenColor(C, 128));
}

TEST(ButtonFaces, TabsHaveTheirBaseLineOnlyWhenUp)
{
    // Row 23 lies directly below the content rectangle, which ends at 23 exclusive. When down, the
    // face colour fills the place of the line.
    EXPECT_EQ(Draw(bsTab, false).At(10, 23), LightenColor(C, 64));
    EXPECT_EQ(Draw(bsTab, true).At(10, 23), C);
    EXPECT_EQ(Draw(bsSideDownTab, false).At(10, 2), DarkenColor(C, 64));
    EXPECT_EQ(Draw(bsSideDownTab, true).At(10, 2), C);
}

TEST(DitherPattern, CheckerboardOfTheColourAndItsLighterShade)
{
    TBitmap* black = CreateDitherPattern(clBlack);
    // The result is the shared bitmap itself, so a caller does not get a pattern of its own.
    ASSERT_EQ(black, PatternBitmap);
    ASSERT_EQ(black->Width(), 8);
    ASSERT_EQ(black->Height(), 8);
    // Even sums of x and y take the lighter shade. For black that is 0 + 128 per channel, which is
    // clGray.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(black->Store().Pixel(x, y), (x + y) % 2 == 0 ? clGray : clBlack) << x << "," << y;

    // The same object, now in the second colour; white stays plain white.
    TBitmap* white = CreateDitherPattern(clWhite);
    // A pointer kept from an earlier call now shows the new pattern. For white, 255 + 128 clamps
    // to 255, so both shades coincide.
    EXPECT_EQ(white, black);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(white->Store().Pixel(x, y), clWhite);

    const TColor face = GetSysColor(COLOR_BTNFACE);
    TBitmap* system = CreateDitherPattern(clBtnFace);
    // 1 + 0 is odd and gives the colour itself; 1 + 1 is even and gives the lighter shade.
    EXPECT_EQ(system->Store().Pixel(1, 0), face);
    EXPECT_EQ(system->Store().Pixel(1, 1), LightenColor(face, 128));
}

}  // namespace
