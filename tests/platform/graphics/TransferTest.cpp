// Block transfers (CopyRect, Draw, StretchDraw, BitBlt) and the three-dimensional frame.

#include "PixelArt.h"

#include <gtest/gtest.h>

namespace {
// Paints a bitmap from a diagram ('.' white, '#' black, 'r' red, 'b' blue, 'g' lime).
void Paint(TBitmap& b, const char* diagram)
{
    // The diagram is read twice: the first pass finds the widest row and counts the rows, the
    // second sets the pixels, since the bitmap must have its size before pixels are written.
    // Diagram removes the newline after the opening of a raw string, which would otherwise add an
    // empty row at the top.
    const std::string d = Diagram(diagram);
    int x = 0, y = 0, w = 0;
    for (char ch : d) {
        if (ch == '\n') {
            ++y;
            x = 0;
            continue;
        }
        w = std::max(w, ++x);
    }
    // y counts newlines, so the height is one more. A newline at the end of a diagram would
    // therefore add a row.
    b.SetSize(w, y + 1);
    x = y = 0;
    for (char ch : d) {
        if (ch == '\n') {
            ++y;
            x = 0;
            continue;
        }
        // Any character without a colour of its own becomes white, not only the dot.
        const TColor c = ch == '#' ? clBlack : ch == 'r' ? clRed : ch == 'b' ? clBlue : ch == 'g' ? clLime : clWhite;
        b.Store().SetPixel(x++, y, c);
    }
}
}  // namespace

TEST(Frame3D, NestedRingsOfTheGivenWidth)
{
    // Red takes the top and left of each ring, blue the bottom and right, and blue owns the
    // top-right and bottom-left corners. With width 2 the second ring lies one pixel further in
    // and follows the same rule.
    struct {
        int Width;
        const char* Expected;
    } cases[] = {
        {0, R"(
......
......
......
......
......)"},
        {1, R"(
rrrrrb
r....b
r....b
r....b
bbbbbb)"},
        {2, R"(
rrrrrb
rrrrbb
rr..bb
rbbbbb
bbbbbb)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Width);
        TBitmap b(6, 5);
        // A width other than 1 shows that Frame3D sets the pen itself. It leaves the pen at 1
        // afterwards, even for a frame of width 0, so callers must set their width again.
        b.Canvas()->Pen()->SetWidth(3);
        TRect r = Rect(0, 0, 6, 5);
        Frame3D(*b.Canvas(), r, clRed, clBlue, c.Width);
        EXPECT_EQ(Art(b.Store()), Diagram(c.Expected));
        // The rectangle is passed by reference and comes back as the area inside the frame: width
        // 2 turns (0, 0, 6, 5) into (2, 2, 4, 3).
        EXPECT_EQ(r, Rect(c.Width, c.Width, 6 - c.Width, 5 - c.Width));
        EXPECT_EQ(b.Canvas()->Pen()->Width(), 1);
    }
}

TEST(Frame3D, FollowsTheOriginAndClip)
{
    TBitmap b(6, 4);
    TCanvas& c = *b.Canvas();
    c.MoveOrigin(1, 1);
    // The clip is given relative to the moved origin, so it covers pixels 1 to 3 in both
    // directions. The right edge of the frame falls on pixel column 4 and is cut off, which is why
    // no blue shows on the right.
    c.IntersectClipRect(Rect(0, 0, 3, 3));
    TRect r = Rect(0, 0, 4, 3);
    Frame3D(c, r, clRed, clBlue, 1);
    EXPECT_EQ(Art(b.Store()), Diagram(R"(
......
.rrr..
.r....
.bbb..)"));
}

TEST(CopyRect, CopiesOneToOneOrStretchesByNearestPixel)
{
    TBitmap src;
    Paint(src, R"(
rb
#g)");
    TBitmap dst(6, 4);
    dst.Canvas()->CopyRect(Rect(0, 0, 2, 2), *src.Canvas(), Rect(0, 0, 2, 2));
    // Two source pixels spread over four, so each becomes a block of two by two with no mixed
    // colours between them.
    dst.Canvas()->CopyRect(Rect(2, 0, 6, 4), *src.Canvas(), Rect(0, 0, 2, 2));
    EXPECT_EQ(Art(dst.Store()), Diagram(R"(
rbrrbb
#grrbb
..##gg
..##gg)"));
}

TEST(CopyRect, OverlappingCopyWithinOneStoreReadsTheOldPixels)
{
    TBitmap b;
    Paint(b, R"(
rbg..
#.#..)");
    // Columns 0 to 2 move one to the right onto themselves. Copying from left to right in place
    // would read pixels already overwritten and give rrrr. in the first row.
    b.Canvas()->CopyRect(Rect(1, 0, 4, 2), *b.Canvas(), Rect(0, 0, 3, 2));
    EXPECT_EQ(Art(b.Store()), Diagram(R"(
rrbg.
##.#.)"));
}

TEST(CopyRect, HonoursBothOriginsAndTheTargetClip)
{
    TBitmap src;
    Paint(src, R"(
....
.rb.
.#g.)");
    TBitmap dst(4, 3);
    // With the source origin at (1, 1) the source rectangle starts at the red pixel. The target
    // starts at column 1, and its clip is one column wide, so only the left half of the copy
    // arrives.
    src.Canvas()->MoveOrigin(1, 1);
    dst.Canvas()->MoveOrigin(1, 0);
    dst.Canvas()->IntersectClipRect(Rect(0, 0, 1, 2));
    dst.Canvas()->CopyRect(Rect(0, 0, 2, 2), *src.Canvas(), Rect(0, 0, 2, 2));
    EXPECT_EQ(Art(dst.Store()), Diagram(R"(
.r..
.#..
....)"));
}

TEST(Draw, TransparentBitmapLeavesItsTransparentColourOut)
{
    TBitmap glyph;
    Paint(glyph, R"(
rbr
gbr)");  // bottom-left pixel: lime
    TBitmap dst(5, 3);
    dst.Canvas()->Brush()->SetColor(clBlack);
    dst.Canvas()->FillRect(Rect(0, 0, 5, 3));

    dst.Canvas()->Draw(0, 0, &glyph);  // not transparent: all of it
    EXPECT_EQ(Art(dst.Store()), Diagram(R"(
rbr##
gbr##
#####)"));

    glyph.SetTransparent(true);  // automatic: the bottom-left colour
    // The target is filled black again before each drawing, so every pixel left out shows as '#'.
    dst.Canvas()->FillRect(Rect(0, 0, 5, 3));
    dst.Canvas()->Draw(1, 1, &glyph);
    EXPECT_EQ(Art(dst.Store()), Diagram(R"(
#####
#rbr#
##br#)"));

    // The fixed colour replaces the automatic one: lime is drawn again and both red columns are
    // left out.
    glyph.SetTransparentColor(clRed);  // fixed
    dst.Canvas()->FillRect(Rect(0, 0, 5, 3));
    dst.Canvas()->Draw(1, 1, &glyph);
    EXPECT_EQ(Art(dst.Store()), Diagram(R"(
#####
##b##
#gb##)"));
}

TEST(Draw, MonochromeBitmapIsTransparentInWhite)
{
    TBitmap mask;
    Paint(mask, R"(
#.
.#)");
    mask.SetMonochrome(true);
    mask.SetTransparent(true);
    EXPECT_EQ(mask.TransparentColor(), clWhite);
    TBitmap dst(2, 2);
    dst.Canvas()->Brush()->SetColor(clRed);
    dst.Canvas()->FillRect(Rect(0, 0, 2, 2));
    // White pixels let the red fill through and black ones are painted, so the row '#.' becomes
    // '#r'.
    dst.Canvas()->Draw(0, 0, &mask);
    EXPECT_EQ(Art(dst.Store()), Diagram(R"(
#r
r#)"));
}

TEST(Draw, StretchDrawScalesToTheRectangle)
{
    TBitmap src;
    Paint(src, R"(
rb
g#)");
    TBitmap dst(4, 3);
    // Only the width doubles here; the height stays 2 and the third row is not touched.
    dst.Canvas()->StretchDraw(Rect(0, 0, 4, 2), &src);
    EXPECT_EQ(Art(dst.Store()), Diagram(R"(
rrbb
gg##
....)"));
    // Top and bottom are both 2, so the target has no height. A null graphic is accepted too and
    // draws nothing.
    dst.Canvas()->StretchDraw(Rect(0, 2, 4, 2), &src);  // empty target: nothing
    dst.Canvas()->Draw(0, 0, nullptr);
    EXPECT_EQ(dst.Store().Pixel(0, 2), clWhite);
}

TEST(BitBlt, SourceCopyOfAClipRectangleCopiesExactlyThatArea)
{
    TBitmap buffer(40, 30), window(40, 30);
    buffer.Canvas()->Brush()->SetColor(clRed);
    buffer.Canvas()->FillRect(Rect(0, 0, 40, 30));
    const TRect clip = Rect(10, 5, 30, 25);
    // Source and target use the same corner, as when a back buffer is copied to a window. The
    // right and bottom edges are exclusive, so pixel (29, 24) is copied and (30, 25) is not.
    BitBlt(*window.Canvas(), clip.Left, clip.Top, clip.Width(), clip.Height(), *buffer.Canvas(), clip.Left,
           clip.Top, SRCCOPY);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(window.Store().Pixel(x, y), clip.Contains({x, y}) ? clRed : clWhite) << x << "," << y;
}

TEST(BitBlt, TernaryOperationPaintsTheBrushWhereTheMaskIsWhite)
{
    TBitmap mask;
    Paint(mask, R"(
.#.
##.)");
    mask.SetMonochrome(true);
    TBitmap image;
    Paint(image, R"(
bgb
gbg)");
    TCanvas& c = *image.Canvas();
    // A monochrome source takes its colours from the target canvas: black pixels become its text
    // colour and white ones its background colour. Black and white here keep the mask at all zero
    // or all one bits, and other colours would mix into the result.
    c.SetTextColor(clBlack);
    c.SetBkColor(clWhite);
    c.Brush()->SetColor(clRed);
    // The operation is D xor (S and (P xor D)). Where S is white this reduces to P, the red brush;
    // where S is black it leaves D, the image.
    BitBlt(c, 0, 0, 3, 2, *mask.Canvas(), 0, 0, DSPDxax);
    EXPECT_EQ(Art(image.Store()), Diagram(R"(
rgr
gbr)"));
}

TEST(BitBlt, TernaryOperationIsComputedPerBit)
{
    // D xor (S and (P xor D)) on colour pixels.
    const TColor D = 0x123456, S = 0x0F0FF0, P = 0xA5C3E1;
    TBitmap dst(1, 1), src(1, 1);
    dst.Store().SetPixel(0, 0, D);
    src.Store().SetPixel(0, 0, S);
    dst.Canvas()->Brush()->SetColor(P);
    BitBlt(*dst.Canvas(), 0, 0, 1, 1, *src.Canvas(), 0, 0, DSPDxax);
    // Worked through: P xor D is 0xB7F7B7, masked with S it is 0x0707B0, and xor D gives 0x1533E6.
    // The low 24 bits are compared, as they hold the colour.
    EXPECT_EQ(dst.Store().Pixel(0, 0), (D ^ (S & (P ^ D))) & 0xFFFFFF);
}
