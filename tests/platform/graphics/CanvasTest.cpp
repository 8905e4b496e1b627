// Canvas primitives, read back from the pixel store.

#include "PixelArt.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {
// One drawing on a new white bitmap and the picture it must give, with one character per pixel:
// '.' white, '#' black, 'r' red. Expected needs Height rows of Width characters. Pen and brush
// start from their defaults, so the outlines are black and one pixel wide unless Draw says
// otherwise.
struct TPrimitiveCase {
    const char* Name;
    int Width, Height;
    std::function<void(TCanvas&)> Draw;
    const char* Expected;
};

// Red sets the brush apart from the black default pen, so the diagrams show which of the two
// painted a pixel.
void SolidRed(TCanvas& c)
{
    c.Brush()->SetColor(clRed);
}

// Right and bottom are exclusive: Rect(1, 1, 4, 3) paints x 1 to 3 and y 1 to 2. A clear pen takes
// one more column and row away, so Rectangle(1, 1, 6, 4) fills x 1 to 4 and y 1 to 2. With a
// two-pixel pen the outline of (1, 1, 7, 6) lies on x 1 and 6 and y 1 and 5, and also covers x 0
// and 5 and y 0 and 4.
const TPrimitiveCase PrimitiveCases[] = {
    {"FillRect leaves out the right column and bottom row", 6, 4,
     [](TCanvas& c) { SolidRed(c); c.FillRect(Rect(1, 1, 4, 3)); }, R"(
......
.rrr..
.rrr..
......)"},
    {"FillRect with a clear brush paints nothing", 6, 4,
     [](TCanvas& c) { SolidRed(c); c.Brush()->SetStyle(TBrushStyle::bsClear); c.FillRect(Rect(1, 1, 4, 3)); }, R"(
......
......
......
......)"},
    {"Rectangle: outline in the pen, inside in the brush", 7, 5,
     [](TCanvas& c) { SolidRed(c); c.Rectangle(1, 1, 6, 4); }, R"(
.......
.#####.
.#rrr#.
.#####.
.......)"},
    {"Rectangle with a clear brush draws the outline only", 7, 5,
     [](TCanvas& c) { SolidRed(c); c.Brush()->SetStyle(TBrushStyle::bsClear); c.Rectangle(1, 1, 6, 4); }, R"(
.......
.#####.
.#...#.
.#####.
.......)"},
    {"Rectangle with a clear pen fills one pixel narrower and lower", 7, 5,
     [](TCanvas& c) { SolidRed(c); c.Pen()->SetStyle(TPenStyle::psClear); c.Rectangle(1, 1, 6, 4); }, R"(
.......
.rrrr..
.rrrr..
.......
.......)"},
    {"Rectangle with a two-pixel pen: the outline covers its pixel and the one left/above", 8, 7,
     [](TCanvas& c) { SolidRed(c); c.Pen()->SetWidth(2); c.Rectangle(1, 1, 7, 6); }, R"(
#######.
#######.
##rrr##.
##rrr##.
#######.
#######.
........)"},
    {"LineTo leaves out its end point", 7, 3,
     [](TCanvas& c) { c.MoveTo(1, 1); c.LineTo(5, 1); }, R"(
.......
.####..
.......)"},
    {"Diagonal and vertical lines leave out their end points", 5, 5,
     [](TCanvas& c) { c.MoveTo(0, 0); c.LineTo(4, 4); c.MoveTo(4, 0); c.LineTo(4, 3); }, R"(
#...#
.#..#
..#.#
...#.
.....)"},
    {"Lines run the same drawn backwards", 5, 5,
     [](TCanvas& c) { c.MoveTo(4, 4); c.LineTo(0, 0); c.MoveTo(4, 3); c.LineTo(4, 0); }, R"(
.....
.#..#
..#.#
...##
....#)"},
    {"Polyline leaves out only its final point", 7, 5,
     [](TCanvas& c) { c.Polyline({{1, 1}, {5, 1}, {5, 4}}); }, R"(
.......
.#####.
.....#.
.....#.
.......)"},
    {"Two-pixel pen line covers the row above as well", 7, 4,
     [](TCanvas& c) { c.Pen()->SetWidth(2); c.MoveTo(1, 2); c.LineTo(5, 2); }, R"(
.......
#####..
#####..
.......)"},
    {"Clear pen draws no line", 5, 3,
     [](TCanvas& c) { c.Pen()->SetStyle(TPenStyle::psClear); c.MoveTo(0, 1); c.LineTo(5, 1); }, R"(
.....
.....
.....)"},
    {"Clip rectangle limits every primitive", 6, 4,
     [](TCanvas& c) {
         SolidRed(c);
         // Leaves x 2 to 3 and y 1 to 2. The line along y = 0 lies wholly outside, so no black
         // appears.
         c.IntersectClipRect(Rect(2, 1, 4, 3));
         c.FillRect(Rect(0, 0, 6, 4));
         c.MoveTo(0, 0);
         c.LineTo(6, 0);
     }, R"(
......
..rr..
..rr..
......)"},
    {"Origin moves drawing and the clip given after it", 6, 4,
     [](TCanvas& c) {
         SolidRed(c);
         // The clip and the fill are both relative to this origin: the clip covers pixels x 2 to 4
         // and y 1 to 2, the fill x 1 to 3 from y 0 down, and x 2 to 3 in rows 1 and 2 is what
         // they share.
         c.MoveOrigin(2, 1);
         c.IntersectClipRect(Rect(0, 0, 3, 2));
         c.FillRect(Rect(-1, -1, 2, 5));
     }, R"(
......
..rr..
..rr..
......)"},
    {"Rounded rectangle with a 4 x 4 corner ellipse", 9, 7,
     [](TCanvas& c) { SolidRed(c); c.RoundRect(0, 0, 9, 7, 4, 4); }, R"(
.#######.
#rrrrrrr#
#rrrrrrr#
#rrrrrrr#
#rrrrrrr#
#rrrrrrr#
.#######.)"},
    {"Rounded rectangle with a clear pen: a fill one pixel smaller", 9, 7,
     [](TCanvas& c) { SolidRed(c); c.Pen()->SetStyle(TPenStyle::psClear); c.RoundRect(0, 0, 9, 7, 3, 3); }, R"(
.rrrrrr..
rrrrrrrr.
rrrrrrrr.
rrrrrrrr.
rrrrrrrr.
.rrrrrr..
.........)"},
    {"Five-pixel circle", 5, 5,
     [](TCanvas& c) { SolidRed(c); c.Ellipse(0, 0, 5, 5); }, R"(
.###.
#rrr#
#rrr#
#rrr#
.###.)"},
};

class Primitives : public ::testing::TestWithParam<TPrimitiveCase> {};

TEST_P(Primitives, DrawExactPixels)
{
    const TPrimitiveCase& c = GetParam();
    // A new bitmap for each case, so no pen, brush, clip or origin carries over to the next one.
    TBitmap b(c.Width, c.Height);
    c.Draw(*b.Canvas());
    EXPECT_EQ(Art(b.Store()), Diagram(c.Expected)) << c.Name;
}

// PrimitiveCases has to be defined above this line, because ValuesIn copies it during static
// initialisation, which runs from top to bottom within a file. The instances are named by index,
// which is why the check prints the case name.
INSTANTIATE_TEST_SUITE_P(Canvas, Primitives, ::testing::ValuesIn(PrimitiveCases));
}  // namespace

TEST(Canvas, PatternBrushIsAnchoredAtTheLogicalOrigin)
{
    // Red on one diagonal and blue on the other, so a shift by one pixel in either direction swaps
    // the colours.
    TBitmap pattern(2, 2);
    pattern.Store().SetPixel(0, 0, clRed);
    pattern.Store().SetPixel(1, 0, clBlue);
    pattern.Store().SetPixel(0, 1, clBlue);
    pattern.Store().SetPixel(1, 1, clRed);
    TBitmap b(7, 3);
    TCanvas& c = *b.Canvas();
    c.Brush()->SetBitmap(&pattern);
    // Setting a pattern shows as bsSolid; the pattern itself is found through Bitmap().
    EXPECT_EQ(c.Brush()->Style(), TBrushStyle::bsSolid);
    // Logical x 1 to 3 becomes pixel x 2 to 4. The pattern repeats every two pixels from the
    // logical origin, so the first row reads pattern columns 1, 0, 1: blue, red, blue.
    c.MoveOrigin(1, 0);
    // Logical (1, 0) shows pattern pixel (1, 0), not the pattern's corner.
    c.FillRect(Rect(1, 0, 4, 2));
    EXPECT_EQ(Art(b.Store()), Diagram(R"(
..brb..
..rbr..
.......)"));
    // A style replaces the pattern.
    c.Brush()->SetBitmap(nullptr);
    EXPECT_EQ(c.Brush()->Bitmap(), nullptr);
    c.Brush()->SetBitmap(&pattern);
    // The style already reads bsSolid at this point, so the setter must drop the pattern even when
    // the style value stays the same.
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    EXPECT_EQ(c.Brush()->Bitmap(), nullptr);
}

TEST(Canvas, StateStackRestoresOriginAndClip)
{
    TBitmap b(20, 10);
    TCanvas& c = *b.Canvas();
    EXPECT_EQ(c.ClipRect(), Rect(0, 0, 20, 10));
    {
        TCanvasStateGuard guard(c);
        c.MoveOrigin(2, 1);
        // ClipRect answers in logical coordinates: seen from origin (2, 1), the 20 x 10 bitmap
        // runs from (-2, -1) to (18, 9).
        EXPECT_EQ(c.ClipRect(), Rect(-2, -1, 18, 9));
        c.IntersectClipRect(Rect(0, 0, 3, 2));
        EXPECT_EQ(c.ClipRect(), Rect(0, 0, 3, 2));
        {
            TCanvasStateGuard inner(c);
            c.MoveOrigin(1, 1);
            // Origins add up, to (3, 2) here, so this clip covers pixels from (8, 7) on. The outer
            // clip ends before (5, 3), so nothing is left.
            c.IntersectClipRect(Rect(5, 5, 9, 9));
            EXPECT_TRUE(c.ClipRect().IsEmpty());
        }
        // The inner guard has gone out of scope and brought back the state it found, not the
        // canvas's first one.
        EXPECT_EQ(c.Origin(), Point(2, 1));
        EXPECT_EQ(c.ClipRect(), Rect(0, 0, 3, 2));
    }
    EXPECT_EQ(c.Origin(), Point(0, 0));
    EXPECT_EQ(c.ClipRect(), Rect(0, 0, 20, 10));
}

TEST(Canvas, PixelsAreBoundsCheckedAndClipped)
{
    TBitmap b(4, 3);
    TCanvas& c = *b.Canvas();
    c.SetPixel(1, 1, clRed);
    EXPECT_EQ(c.Pixel(1, 1), clRed);
    // Column 4 is the first one past the width. Reading outside gives clNone instead of raising an
    // error.
    EXPECT_EQ(c.Pixel(4, 0), clNone);
    EXPECT_EQ(c.Pixel(-1, 0), clNone);
    c.SetPixel(9, 9, clRed);  // nothing happens
    c.IntersectClipRect(Rect(0, 0, 1, 1));
    c.SetPixel(2, 2, clBlue);
    // Read from the store, because the canvas would give clNone outside its clip and could not
    // show that the write was dropped.
    EXPECT_EQ(b.Store().Pixel(2, 2), clWhite);
    // The red pixel is still in the store; the clip hides it from reads through the canvas too.
    EXPECT_EQ(c.Pixel(1, 1), clNone);
    // System colours are stored resolved.
    c.SetPixel(0, 0, clBtnFace);
    EXPECT_EQ(c.Pixel(0, 0), GetSysColor(COLOR_BTNFACE));
}

TEST(Canvas, LineToMovesThePenPolylineDoesNot)
{
    TBitmap b(10, 10);
    TCanvas& c = *b.Canvas();
    c.MoveTo(1, 2);
    c.LineTo(5, 6);
    // The pen stops at the end point although LineTo does not paint that pixel.
    EXPECT_EQ(c.PenPos(), Point(5, 6));
    c.Polyline({{0, 0}, {3, 0}});
    EXPECT_EQ(c.PenPos(), Point(5, 6));
}

TEST(Canvas, PenAndBrushKeepWhatWasLastSet)
{
    TBitmap b(10, 10);
    TCanvas& c = *b.Canvas();
    c.Pen()->SetWidth(2);
    c.Pen()->SetColor(clRed);
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    // Both shapes run between setting and reading back, so whatever they change in pen or brush
    // while drawing has to be restored.
    c.Rectangle(0, 0, 5, 5);
    c.Ellipse(0, 0, 5, 5);
    EXPECT_EQ(c.Pen()->Width(), 2);
    EXPECT_EQ(c.Pen()->Color(), clRed);
    EXPECT_EQ(c.Brush()->Style(), TBrushStyle::bsClear);
}

// Ellipses of many sizes: inside the box, touching all four sides, mirror-symmetric,
// an 8-connected outline with the brush inside.
TEST(Canvas, EllipsesAreSymmetricAndFillTheirBox)
{
    // Odd and even sides, flat and tall boxes, and sizes too small to have an inside.
    const TSize sizes[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 3}, {21, 21}, {20, 11}, {7, 30}, {100, 40}};
    for (TSize s : sizes) {
        SCOPED_TRACE(std::to_string(s.cx) + " x " + std::to_string(s.cy));
        // Leaves a margin of one pixel on each side to catch paint outside the box; the ellipse
        // covers x 1 to cx and y 1 to cy.
        TBitmap b(s.cx + 2, s.cy + 2);
        TCanvas& c = *b.Canvas();
        c.Brush()->SetColor(clRed);
        c.Ellipse(1, 1, 1 + s.cx, 1 + s.cy);
        const TPixelStore& p = b.Store();
        std::set<std::pair<int, int>> outline;
        bool top = false, bottom = false, left = false, right = false;
        for (int y = 0; y < p.Height(); ++y)
            for (int x = 0; x < p.Width(); ++x) {
                const TColor px = p.Pixel(x, y);
                const bool inBox = x >= 1 && y >= 1 && x <= s.cx && y <= s.cy;
                if (!inBox) {
                    ASSERT_EQ(px, clWhite) << x << "," << y;
                    continue;
                }
                // The mirror column of x is cx + 1 - x: with cx = 6, column 1 pairs with 6 and
                // column 3 with 4.
                ASSERT_EQ(px, p.Pixel(s.cx + 1 - x, y)) << "left-right at " << x << "," << y;
                ASSERT_EQ(px, p.Pixel(x, s.cy + 1 - y)) << "top-bottom at " << x << "," << y;
                if (px == clBlack) {
                    outline.insert({x, y});
                    top |= y == 1;
                    bottom |= y == s.cy;
                    left |= x == 1;
                    right |= x == s.cx;
                }
            }
        EXPECT_TRUE(top && bottom && left && right);
        // Every outline pixel has an outline neighbour (8-connected ring).
        if (outline.size() > 1) {
            // The 1 x 1 ellipse is left out, as its single pixel can have no neighbour. The dx ||
            // dy test keeps a pixel from counting as its own.
            for (auto [x, y] : outline) {
                bool neighbour = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        neighbour |= (dx || dy) && outline.count({x + dx, y + dy});
                EXPECT_TRUE(neighbour) << x << "," << y;
            }
        }
        // From 3 x 3 on the middle pixel lies inside the outline: for 3 x 3 it is (2, 2).
        if (s.cx >= 3 && s.cy >= 3) {
            EXPECT_EQ(p.Pixel(1 + s.cx / 2, 1 + s.cy / 2), clRed);
        }
    }
}

namespace {
struct TArcCase {
    const char* Name;
    // Points that give a direction from the centre; they need not lie on the ellipse, as (10, 30)
    // shows. Since y grows downwards, (21, 11) is just below 3 o'clock, and an arc from there to
    // (10, 0) passes the right and top extremes.
    TPoint Start, End;
    bool Right, Top, Left, Bottom;  // which extreme pixels of the outline are drawn
};

// Box (0, 0, 21, 21), centre (10.5, 10.5): the extremes are (20, 10), (10, 0), (0, 10), (10, 20).
const TArcCase ArcCases[] = {
    {"upper-right quadrant, counter-clockwise from just below 3 o'clock to just past 12", {21, 11}, {10, 0},
     true, true, false, false},
    {"swapped: the other three quarters", {10, 0}, {21, 11}, false, false, true, true},
    {"from just past 12 o'clock to just before 6 o'clock runs over 9 o'clock", {10, -5}, {10, 30}, false, false, true, false},
    {"from just past 6 o'clock to just before 12 o'clock runs over 3 o'clock", {11, 30}, {11, -5}, true, false, false, false},
    {"equal directions draw the whole ellipse", {21, 10}, {30, 10}, true, true, true, true},
};
}  // namespace

TEST(Canvas, ArcRunsCounterClockwiseFromStartToEnd)
{
    for (const TArcCase& a : ArcCases) {
        SCOPED_TRACE(a.Name);
        TBitmap b(21, 21);
        TCanvas& c = *b.Canvas();
        // An arc must ignore the brush; with red set, a filled centre would not be white.
        c.Brush()->SetColor(clRed);
        c.Arc(0, 0, 21, 21, a.Start.X, a.Start.Y, a.End.X, a.End.Y);
        const TPixelStore& p = b.Store();
        // Comparing with the flag checks both ways: the pixel is drawn where expected and left
        // alone elsewhere.
        EXPECT_EQ(p.Pixel(20, 10) == clBlack, a.Right);
        EXPECT_EQ(p.Pixel(10, 0) == clBlack, a.Top);
        EXPECT_EQ(p.Pixel(0, 10) == clBlack, a.Left);
        EXPECT_EQ(p.Pixel(10, 20) == clBlack, a.Bottom);
        EXPECT_EQ(p.Pixel(10, 10), clWhite) << "an arc fills nothing";
    }
}

TEST(Canvas, ArcLiesOnTheEllipseOutlineAndWidensWithThePen)
{
    TBitmap ellipse(25, 25), arc(25, 25), wide(25, 25);
    // No fill, so that the ellipse's picture holds the bare outline to compare with the arc.
    ellipse.Canvas()->Brush()->SetStyle(TBrushStyle::bsClear);
    ellipse.Canvas()->Ellipse(2, 2, 23, 23);
    // The same point as start and end gives the full turn, so the arc has to match the outline
    // pixel for pixel.
    arc.Canvas()->Arc(2, 2, 23, 23, 20, 5, 20, 5);
    EXPECT_EQ(Art(arc.Store()), Art(ellipse.Store()));

    wide.Canvas()->Pen()->SetWidth(2);
    // From the upper right over the top and the left side to the lower left. The extra pixel of
    // the wider pen lies above the outline, at y = 1; the bottom extreme at y = 22 stays white.
    wide.Canvas()->Arc(2, 2, 23, 23, 20, 5, 5, 20);  // upper-left half
    EXPECT_EQ(wide.Store().Pixel(12, 2), clBlack);
    EXPECT_EQ(wide.Store().Pixel(12, 1), clBlack) << "two pixels wide";
    EXPECT_EQ(arc.Store().Pixel(12, 1), clWhite);
    EXPECT_EQ(wide.Store().Pixel(12, 22), clWhite) << "lower half not drawn";
}
