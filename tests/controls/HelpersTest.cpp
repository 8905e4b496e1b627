// Number, colour and bitmap helpers of the styled controls.
#include "controls/ColorMan.h"
#include "controls/DrawMan.h"
#include "controls/NumMan.h"

#include <gtest/gtest.h>

#include <climits>

TEST(NumMan, Min)
{
    // Both orders, and the ends of the integers, where a difference would overflow.
    const struct {
        int A, B, Smaller;
    } cases[] = {{3, 3, 3},           {-1, 5, -1},         {5, -1, -1},
                 {INT_MIN, INT_MAX, INT_MIN}, {INT_MAX, INT_MIN, INT_MIN}, {INT_MAX, -1, -1}};
    for (const auto& c : cases) {
        // The swapped call catches a result that depends on argument order, so each row needs to
        // list a pair only once.
        EXPECT_EQ(Min(c.A, c.B), c.Smaller) << c.A << ", " << c.B;
        EXPECT_EQ(Min(c.B, c.A), c.Smaller) << c.B << ", " << c.A;
    }
}

TEST(ColorMan, SplitGrayAndLightness)
{
    int r, g, b;
    // Red is the lowest byte of a TColor, so 0x00112233 splits into red 0x33, green 0x22 and blue
    // 0x11.
    SplitRGB(0x00112233, r, g, b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{0x33, 0x22, 0x11}));
    // A system colour isn't resolved here: its low byte, the index 15, comes out as red. Callers
    // that want the real colour must resolve it first.
    SplitRGB(clBtnFace, r, g, b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{15, 0, 0}));

    // The rows show weights of 0.2 for red, 0.5 for green and 0.3 for blue, with halves rounded to
    // even. They add up to 1, so a grey maps to itself, and a colour counts as light from grey 128
    // on.
    const struct {
        TColor color;
        TColor gray;
        bool light;
    } cases[] = {
        {0x0000FF, 0x333333, false},  // 51
        {0x00FF00, 0x808080, true},   // 127.5 -> 128
        {0xFF0000, 0x4C4C4C, false},  // 76.5 -> 76
        {0x808080, 0x808080, true},
        {0x7F7F7F, 0x7F7F7F, false},
        {clBtnFace, 0x030303, false},  // the index byte counts as red
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GrayOf(c.color), c.gray) << std::hex << c.color;
        EXPECT_EQ(IsLightColor(c.color), c.light) << std::hex << c.color;
    }
}

TEST(ColorMan, ClampByteRoundsHalvesToEvenAndLimits)
{
    // 255.5 rounds to 256 and is then limited to 255. The values of 1e30 don't fit an int, so they
    // have to be limited before the conversion, whose result would otherwise be undefined.
    const struct {
        float x;
        int expected;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {255.5f, 255}, {254.5f, 254}, {-0.5f, 0}, {-3.0f, 0}, {300.0f, 255},
                 {127.4f, 127}, {1e30f, 255}, {-1e30f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampByte(c.x), c.expected) << c.x;
    EXPECT_EQ(RGBOfFloats(255.6f, -2.0f, 16.5f), RGB(255, 0, 16));
}

TEST(ColorMan, LightenAndDarkenClampEachChannelAndResolveSystemColours)
{
    const TColor c = RGB(48, 32, 16);
    // Each channel is limited by itself: 48, 32 and 16 plus 240 all pass 255. Darkening by 40
    // leaves red at 8, while green and blue would be negative and stop at 0.
    EXPECT_EQ(LightenColor(c, 240), 0xFFFFFF);
    EXPECT_EQ(DarkenColor(c, 40), RGB(8, 0, 0));
    // An amount of 0 leaves only the resolving of the system colour to be seen. Both sides ask for
    // the current colour, so the test doesn't depend on the desktop's scheme.
    EXPECT_EQ(LightenColor(clBtnFace, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(DarkenColor(clBtnFace, 0x40), DarkenColor(GetSysColor(COLOR_BTNFACE), 0x40));
}

namespace {
// An 8 x 8 bitmap whose pixel (x, y) has red 10 x and green 10 y.
std::unique_ptr<TBitmap> Numbered()
{
    // The colour of a pixel carries its own coordinates, at most 70 in red and green, and Source
    // divides by 10 to get them back. Blue stays 0, which sets tile pixels apart from the target's
    // blue of 200.
    auto bmp = std::make_unique<TBitmap>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            bmp->Canvas()->SetPixel(x, y, RGB(10 * x, 10 * y, 0));
    return bmp;
}

// Which bitmap pixel each target pixel shows (-1 where nothing was drawn).
TPoint Source(TBitmap& target, int x, int y)
{
    const TColor c = target.Canvas()->Pixel(x, y);
    if (GetBValue(c) == 200)
        return {-1, -1};
    return {GetRValue(c) / 10, GetGValue(c) / 10};
}

std::unique_ptr<TBitmap> Target(int w, int h)
{
    auto t = std::make_unique<TBitmap>(w, h);
    t->Canvas()->Brush()->SetColor(RGB(0, 0, 200));
    t->Canvas()->FillRect(Rect(0, 0, w, h));
    return t;
}
}  // namespace

TEST(DrawMan, TileBitmapIsAnchoredAtTheRectanglesCorner)
{
    auto bmp = Numbered();
    // The sizes are 20 x 10 with cut tiles at the edges, 8 x 16 made of whole tiles, and 7 x 7,
    // smaller than one tile.
    const struct {
        TRect rect;
    } cases[] = {{Rect(0, 0, 20, 10)}, {Rect(4, 0, 12, 16)}, {Rect(5, 3, 12, 10)}};
    for (const auto& c : cases) {
        auto t = Target(24, 24);
        TileBitmap(t->Canvas(), bmp.get(), c.rect);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const TPoint expected = c.rect.Contains({x, y})
                                            ? TPoint{(x - c.rect.Left) % 8, (y - c.rect.Top) % 8}
                                            : TPoint{-1, -1};
                ASSERT_EQ(Source(*t, x, y), expected) << x << "," << y;
            }
    }
}

TEST(DrawMan, TileBitmapAlignedIsAnchoredAtTheCanvasOrigin)
{
    auto bmp = Numbered();
    auto t = Target(24, 24);
    // Here pixel (5, 3) shows bitmap pixel (5, 3), where TileBitmap would show (0, 0). At the
    // join, column 11 shows 3 and column 12 shows 4, so neighbouring areas painted separately
    // continue one pattern.
    TileBitmapAligned(t->Canvas(), bmp.get(), Rect(5, 3, 12, 10));
    TileBitmapAligned(t->Canvas(), bmp.get(), Rect(12, 3, 20, 10));  // joins without a seam
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool inside = x >= 5 && x < 20 && y >= 3 && y < 10;
            ASSERT_EQ(Source(*t, x, y), (inside ? TPoint{x % 8, y % 8} : TPoint{-1, -1})) << x << "," << y;
        }
}

TEST(DrawMan, EmptyBitmapsAndRectanglesDrawNothing)
{
    auto t = Target(10, 10);
    // An empty bitmap has no width or height to advance by, so tiling with it must end at once.
    TBitmap empty;
    TileBitmap(t->Canvas(), &empty, Rect(0, 0, 10, 10));
    TileBitmapAligned(t->Canvas(), &empty, Rect(0, 0, 10, 10));
    auto bmp = Numbered();
    // This rectangle has its right edge left of its left edge, and the next one has height 0; both
    // count as empty.
    TileBitmap(t->Canvas(), bmp.get(), Rect(6, 6, 2, 8));
    TileBitmapAligned(t->Canvas(), bmp.get(), Rect(2, 6, 8, 6));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(Source(*t, x, y), (TPoint{-1, -1}));
}

TEST(DrawMan, DrawTransparentLeavesTheKeyColourOutAndKeepsTheSettings)
{
    TBitmap bmp(2, 1);
    bmp.Canvas()->SetPixel(0, 0, clFuchsia);
    bmp.Canvas()->SetPixel(1, 0, clRed);
    auto t = Target(4, 2);
    DrawTransparent(t->Canvas(), &bmp, 1, 1, clFuchsia);
    // The key pixel lands here and the background shows through, while its red neighbour is copied
    // one column further on.
    EXPECT_EQ(t->Canvas()->Pixel(1, 1), RGB(0, 0, 200));
    EXPECT_EQ(t->Canvas()->Pixel(2, 1), clRed);
    // The call changes the source bitmap: it stays transparent with the given key colour
    // afterwards, which matters to a caller that draws the same bitmap again.
    EXPECT_TRUE(bmp.Transparent());
    EXPECT_EQ(bmp.TransparentColor(), clFuchsia);
}
