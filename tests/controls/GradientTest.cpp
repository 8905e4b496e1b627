// Gradient settings and painters: the colour stepping of each style, read from bitmap pixels.
#include "controls/Gradient.h"
#include "support/PixelTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using PixelTesting::SamePixels;

namespace {

// Every list built by Reds has blue 0, so a blue of 200 can't be mistaken for a painted band or
// shape. The strip test uses mixed colours, but their green never falls to 0, so they can't match
// the marker either.
constexpr TColor Marker = RGB(7, 0, 200);

// A bitmap filled with the marker colour; its canvas origin moved by (dx, dy), so that
// negative coordinates can be seen.
std::unique_ptr<TBitmap> Target(int w, int h, int dx = 0, int dy = 0)
{
    // The fill comes before the origin is moved. With the origin already shifted, Rect(0, 0, w, h)
    // would miss part of the bitmap and leave pixels there that aren't the marker.
    auto t = std::make_unique<TBitmap>(w, h);
    t->Canvas()->Brush()->SetColor(Marker);
    t->Canvas()->FillRect(Rect(0, 0, w, h));
    t->Canvas()->MoveOrigin(dx, dy);
    return t;
}

// Only red varies, so an expected colour can be written as one number and a wrong step shows
// directly in the failing value.
std::vector<TColor> Reds(std::initializer_list<int> reds)
{
    std::vector<TColor> colors;
    for (int r : reds)
        colors.push_back(RGB(r, 0, 0));
    return colors;
}

// Reads the pixel store in bitmap coordinates rather than through the canvas, so the whole bitmap
// is searched even when Target moved the origin.
bool Untouched(TBitmap& t)
{
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            if (t.Store().Pixel(x, y) != Marker)
                return false;
    return true;
}

}  // namespace

// Each case lists one red per band, including the extra band that starts on the far edge, so an
// extent that divides evenly gives extent / size + 1 entries. In "two segments" the 12 rows make
// two segments of 6, red rises 96 / 6 = 16 per row and 48 per band of 3, and the band at row 12
// repeats 144.
TEST(Gradient, LineBandsStepThroughTheColourList)
{
    // The step adds to the colour reached so far and doesn't jump to the list colour at a
    // boundary. In "unequal slopes" the segments are 5 rows long: red climbs by 40 to 160, then
    // falls by 20 to 140, so the listed 200 is never shown. In the case that starts at row 4,
    // stepping stops at row 12, twice the segment length of 6, although the rectangle goes on to
    // row 16.
    const struct {
        const char* name;
        TRect rect;
        int lineSize;
        int count;
        TDirection direction;
        std::vector<TColor> colors;
        std::vector<int> bands;  // red of each band from the near edge on
    } cases[] = {
        // The last band starts on the far edge and lies beyond the rectangle.
        {"two segments", Rect(0, 0, 4, 12), 3, 2, TDirection::diHorizonal, Reds({0, 96, 192}), {0, 48, 96, 144, 144}},
        {"one segment keeps the first colour", Rect(0, 0, 4, 12), 3, 1, TDirection::diHorizonal, Reds({0, 192}),
         {0, 0, 0, 0, 48}},
        {"unequal slopes", Rect(0, 0, 1, 10), 1, 2, TDirection::diHorizonal, Reds({0, 200, 100}),
         {0, 40, 80, 120, 160, 140, 120, 100, 80, 60, 60}},
        {"boundaries counted from 0, not from the top", Rect(0, 4, 2, 16), 2, 2, TDirection::diHorizonal,
         Reds({0, 60, 120}), {0, 20, 40, 60, 60, 60, 60}},
        {"vertical", Rect(0, 0, 9, 5), 3, 1, TDirection::diVertical, Reds({0, 90}), {0, 0, 0, 30}},
        {"line size 0 acts as 1", Rect(0, 0, 2, 4), 0, 2, TDirection::diHorizonal, Reds({0, 100, 200}),
         {0, 50, 100, 150, 150}},
        {"colour count 0 acts as 3", Rect(0, 0, 2, 6), 1, 0, TDirection::diHorizonal, Reds({0, 30, 60, 90}),
         {0, 15, 30, 45, 60, 75, 75}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool horizontal = c.direction == TDirection::diHorizonal;
        // Mirrors the painter's treatment of line size 0, since the band positions below are
        // computed from this value and a size of 0 would put all bands on one row.
        const int size = std::max(c.lineSize, 1);
        // The margin holds the band beyond the far edge, size pixels deep, and still leaves marker
        // pixels behind it for the last checks. For "two segments" the bitmap is 12 + 3 + 2 = 17
        // high, and the pixel after the last band is row 15.
        auto t = Target(c.rect.Right + size + 2, c.rect.Bottom + size + 2);
        DrawLineGradient(t->Canvas(), c.rect, c.colors, c.count, c.direction, c.lineSize);
        const int start = horizontal ? c.rect.Top : c.rect.Left;
        for (size_t k = 0; k < c.bands.size(); ++k) {
            // p is the first row or column of band k; q then visits each of its size lines, so a
            // band painted too thin fails as well as one with a wrong colour.
            const int p = start + static_cast<int>(k) * size;
            for (int q = p; q < p + size; ++q) {
                // Each band spans the full width (height) of the rectangle and no more.
                const int lo = horizontal ? c.rect.Left : c.rect.Top;
                const int hi = horizontal ? c.rect.Right : c.rect.Bottom;
                for (int s = lo; s < hi; ++s) {
                    const TColor px = horizontal ? t->Canvas()->Pixel(s, q) : t->Canvas()->Pixel(q, s);
                    ASSERT_EQ(px, RGB(c.bands[k], 0, 0)) << "band " << k << " at " << q << ", " << s;
                }
                // hi is the first pixel outside the rectangle across the bands, since Right and
                // Bottom are exclusive.
                EXPECT_EQ(horizontal ? t->Canvas()->Pixel(hi, q) : t->Canvas()->Pixel(q, hi), Marker);
            }
        }
        // Nothing after the last band.
        const int after = start + static_cast<int>(c.bands.size()) * size;
        EXPECT_EQ(horizontal ? t->Canvas()->Pixel(c.rect.Left, after) : t->Canvas()->Pixel(after, c.rect.Top), Marker);
        // Only a rectangle that starts away from 0 has a pixel before its first band; without the
        // test the read would be at -1.
        if (start > 0) {
            EXPECT_EQ(horizontal ? t->Canvas()->Pixel(c.rect.Left, start - 1) : t->Canvas()->Pixel(start - 1, 0), Marker);
        }
    }
}

// The strip must give the same colours wherever the rectangle lies, unlike DrawLineGradient, whose
// segment boundaries are counted from coordinate 0. The reference is therefore drawn at the origin
// and compared with an offset of (3, 4).
TEST(Gradient, TheStripPainterShowsTheLineGradientOfARectangleAtTheOrigin)
{
    const std::vector<TColor> colors = {RGB(0, 10, 250), RGB(200, 90, 0), RGB(30, 255, 60), RGB(255, 255, 255)};
    for (TDirection d : {TDirection::diHorizonal, TDirection::diVertical}) {
        SCOPED_TRACE(static_cast<int>(d));
        const TRect r = Rect(3, 4, 28, 21);  // 25 x 17, not a multiple of the strip's 8 pixels
        auto strip = Target(32, 24);
        DrawLineGradientStrip(strip->Canvas(), r, colors, 3, d, 2);
        // The extra 2 pixels take the band that crosses the far edge: with 25 pixels and line size
        // 2, the last band covers 24 and 25.
        auto straight = Target(25 + 2, 17 + 2);
        DrawLineGradient(straight->Canvas(), Rect(0, 0, 25, 17), colors, 3, d, 2);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x) {
                // Outside r the marker is expected, so the strip painter must cut off the
                // overhanging band that the plain line painter leaves visible.
                const TColor expected = r.Contains({x, y}) ? straight->Canvas()->Pixel(x - 3, y - 4) : Marker;
                ASSERT_EQ(strip->Canvas()->Pixel(x, y), expected) << x << "," << y;
            }
    }
}

// Shape k is the rectangle moved in by 2k on each side, so later shapes cover the middle of
// earlier ones and each leaves a ring 2 pixels wide. In the square, red rises 100 over 5 pixels,
// which is 40 per shape; the fifth shape is 4 x 4 and a sixth would be empty.
TEST(Gradient, ShapesShrinkByTheLineSizeAndStepOnTheirTopEdge)
{
    const std::vector<TColor> colors = Reds({0, 100, 200});
    // Square: five shapes, all of both transitions' first parts.
    {
        auto ellipse = Target(20, 20);
        DrawEllipseGradient(ellipse->Canvas(), Rect(0, 0, 20, 20), colors, 2, 2);
        auto rect = Target(20, 20);
        DrawRectGradient(rect->Canvas(), Rect(0, 0, 20, 20), colors, 2, 2);
        const int reds[] = {0, 40, 80, 120, 160};
        for (int k = 0; k < 5; ++k) {
            // Along the middle row each ring is the shape k (an ellipse without outline
            // leaves out its right column and bottom row).
            EXPECT_EQ(ellipse->Canvas()->Pixel(2 * k + 1, 9), RGB(reds[k], 0, 0)) << k;
            // Rectangles fill their corners as well.
            EXPECT_EQ(rect->Canvas()->Pixel(2 * k, 2 * k), RGB(reds[k], 0, 0)) << k;
            EXPECT_EQ(rect->Canvas()->Pixel(19 - 2 * k, 19 - 2 * k), RGB(reds[k], 0, 0)) << k;
        }
        // The centre belongs to the innermost shape, which is painted last and covers the four
        // before it.
        EXPECT_EQ(ellipse->Canvas()->Pixel(9, 9), RGB(160, 0, 0));
        EXPECT_EQ(ellipse->Canvas()->Pixel(0, 0), Marker);  // outside the first ellipse
        EXPECT_EQ(ellipse->Canvas()->Pixel(19, 9), Marker);
    }
    // Twice as wide as high: the segment comes from the width, so half the steps are taken.
    {
        // The height still limits the count to five shapes, but 100 is now spread over 10 pixels,
        // giving 20 per shape. The last shape reaches only 80, so the second transition never
        // starts.
        auto wide = Target(40, 20);
        DrawEllipseGradient(wide->Canvas(), Rect(0, 0, 40, 20), colors, 2, 2);
        const int reds[] = {0, 20, 40, 60, 80};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(wide->Canvas()->Pixel(2 * k + 1, 9), RGB(reds[k], 0, 0)) << k;
        EXPECT_EQ(wide->Canvas()->Pixel(20, 9), RGB(80, 0, 0));
    }
}

TEST(Gradient, TheCustomStyleHandsEachStepToItsEvent)
{
    // The brush colour is copied at the time of the call because the painter changes the same
    // brush for the next step; reading it afterwards would give 160 for every entry.
    struct TCall {
        TObject* sender;
        TRect rect;
        TColor brush;
    };
    std::vector<TCall> calls;
    TDrawRectEvent handler = [&](TObject* sender, TCanvas* canvas, TRect r) {
        calls.push_back({sender, r, canvas->Brush()->Color()});
    };
    auto t = Target(20, 20);
    t->Canvas()->Pen()->SetWidth(3);
    DrawCustomRectGradient(t->Canvas(), Rect(0, 0, 20, 20), Reds({0, 100, 200}), 2, 2, handler);
    ASSERT_EQ(calls.size(), 5u);
    const int reds[] = {0, 40, 80, 120, 160};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(calls[k].sender, nullptr);
        EXPECT_EQ(calls[k].rect, Rect(2 * k, 2 * k, 20 - 2 * k, 20 - 2 * k));
        EXPECT_EQ(calls[k].brush, RGB(reds[k], 0, 0));
    }
    EXPECT_EQ(t->Canvas()->Pen()->Style(), TPenStyle::psClear);
    EXPECT_EQ(t->Canvas()->Brush()->Color(), RGB(160, 0, 0));  // left at the last step's colour
    // The handler only records, so an untouched bitmap shows that the painter leaves all drawing
    // to the event.
    EXPECT_TRUE(Untouched(*t));

    // Through DrawGradient: the handler when one is set, else the rectangle style.
    TGradient g;
    g.SetGradientStyle(TGradientStyle::gsCustomRect);
    g.SetLineSize(2);
    g.SetColorCount(2);
    // The entries of the direct call must go first, or the count of 5 below would include them.
    calls.clear();
    g.OnDrawRect = handler;
    DrawGradient(t->Canvas(), Rect(0, 0, 20, 20), &g);
    EXPECT_EQ(calls.size(), 5u);
    g.OnDrawRect = nullptr;
    auto custom = Target(20, 20);
    DrawGradient(custom->Canvas(), Rect(0, 0, 20, 20), &g);
    g.SetGradientStyle(TGradientStyle::gsRect);
    auto rect = Target(20, 20);
    DrawGradient(rect->Canvas(), Rect(0, 0, 20, 20), &g);
    // Two bitmaps that both stayed empty would also compare equal, so this makes sure the
    // comparison that follows has something to compare.
    EXPECT_FALSE(Untouched(*rect));
    EXPECT_TRUE(SamePixels(*custom, *rect));
}

// These rectangles have a real area, for example 20 x 30 for the first, and end exactly at
// coordinate 0. The moved origin puts them inside the bitmap, so anything drawn would be seen.
TEST(Gradient, NothingIsDrawnWhenRightOrBottomIsZero)
{
    const std::vector<TColor> colors = Reds({0, 100, 200, 50, 10});
    int calls = 0;
    TDrawRectEvent handler = [&](TObject*, TCanvas*, TRect) { ++calls; };
    TGradient g;
    const TRect rects[] = {Rect(-20, -20, 0, 10), Rect(-20, -20, 10, 0), Rect(-20, -20, 0, 0)};
    for (const TRect& r : rects) {
        auto t = Target(40, 40, 20, 20);
        DrawLineGradient(t->Canvas(), r, colors, 2, TDirection::diHorizonal, 2);
        DrawLineGradient(t->Canvas(), r, colors, 2, TDirection::diVertical, 2);
        DrawLineGradientStrip(t->Canvas(), r, colors, 2, TDirection::diHorizonal, 2);
        DrawEllipseGradient(t->Canvas(), r, colors, 2, 2);
        DrawRectGradient(t->Canvas(), r, colors, 2, 2);
        DrawCustomRectGradient(t->Canvas(), r, colors, 2, 2, handler);
        for (TGradientStyle s : {TGradientStyle::gsLine, TGradientStyle::gsEllipse, TGradientStyle::gsRect}) {
            g.SetGradientStyle(s);
            DrawGradient(t->Canvas(), r, &g);
        }
        EXPECT_TRUE(Untouched(*t)) << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
    }
    EXPECT_EQ(calls, 0);

    // The line style through its strip: an extent of 0 along the gradient gives an empty strip.
    auto t = Target(20, 20);
    // Bottom is 5 and Right is 10 here, so the zero test on the edges doesn't apply; what is 0 is
    // the height, the extent a horizontal gradient steps along. The vertical call does the same
    // with the width.
    g.SetGradientStyle(TGradientStyle::gsLine);
    g.SetLineDirection(TDirection::diHorizonal);
    DrawGradient(t->Canvas(), Rect(0, 5, 10, 5), &g);
    g.SetLineDirection(TDirection::diVertical);
    DrawGradient(t->Canvas(), Rect(5, 0, 5, 10), &g);
    // A shape painter on an area of zero width or height.
    DrawEllipseGradient(t->Canvas(), Rect(0, 5, 10, 5), colors, 2, 2);
    DrawRectGradient(t->Canvas(), Rect(5, 0, 5, 10), colors, 2, 2);
    EXPECT_TRUE(Untouched(*t));
}

TEST(Gradient, SettingsOutsideTheModelEndWithoutReadingBeyondTheList)
{
    TGradient g;
    // The setter stores 9 although the object holds five colours, so the painters have to cope
    // with the excess themselves. Only the fact that the centre gets painted is checked, not its
    // colour.
    g.SetColorCount(9);  // more segments than colours
    for (TGradientStyle s : {TGradientStyle::gsLine, TGradientStyle::gsEllipse, TGradientStyle::gsRect}) {
        g.SetGradientStyle(s);
        auto t = Target(30, 30);
        DrawGradient(t->Canvas(), Rect(0, 0, 30, 30), &g);
        EXPECT_NE(t->Canvas()->Pixel(15, 15), Marker);
    }
    // Segments of length 0 (fewer pixels than segments) keep the first colour.
    auto t = Target(4, 4);
    // Two rows divided among 3 segments give a length of 0 in integers, which can't serve as a
    // divisor for the slope. Row 2 is the band beyond the far edge and keeps the first colour too.
    DrawLineGradient(t->Canvas(), Rect(0, 0, 2, 2), Reds({10, 100, 200}), 3, TDirection::diHorizonal, 1);
    EXPECT_EQ(t->Canvas()->Pixel(0, 0), RGB(10, 0, 0));
    EXPECT_EQ(t->Canvas()->Pixel(1, 2), RGB(10, 0, 0));
    // Shape painters take a line size below 1 as 1 and end.
    DrawRectGradient(t->Canvas(), Rect(0, 0, 4, 4), Reds({10, 100}), 1, 0);
    EXPECT_EQ(t->Canvas()->Pixel(0, 0), RGB(10, 0, 0));
}

TEST(Gradient, DefaultsAndChangeSignals)
{
    TGradient g;
    EXPECT_EQ(g.GradientStyle(), TGradientStyle::gsLine);
    EXPECT_EQ(g.LineSize(), 3);
    // The outer parentheses keep the commas of the braced lists from being read as separate macro
    // arguments.
    EXPECT_EQ((std::vector<TColor>{g.Color1(), g.Color2(), g.Color3(), g.Color4(), g.Color5()}),
              (std::vector<TColor>{0x808080, 0xFFFFFF, 0xC0C0C0, 0xFFFFFF, 0x000000}));
    EXPECT_EQ(g.ColorCount(), 3);
    EXPECT_EQ(g.LineDirection(), TDirection::diHorizonal);

    int changes = 0;
    TObject* sender = nullptr;
    g.OnChange = [&](TObject* s) {
        ++changes;
        sender = s;
    };
    // Each "same" function sets the default, so the table relies on a fresh object and on each row
    // having a property of its own. A second row for one property would find it already changed,
    // and its "same" call would signal.
    const struct {
        const char* name;
        std::function<void(TGradient&)> same;
        std::function<void(TGradient&)> other;
    } setters[] = {
        {"GradientStyle", [](TGradient& x) { x.SetGradientStyle(TGradientStyle::gsLine); },
         [](TGradient& x) { x.SetGradientStyle(TGradientStyle::gsEllipse); }},
        {"LineSize", [](TGradient& x) { x.SetLineSize(3); }, [](TGradient& x) { x.SetLineSize(-4); }},
        {"Color1", [](TGradient& x) { x.SetColor1(0x808080); }, [](TGradient& x) { x.SetColor1(clBtnFace); }},
        {"Color2", [](TGradient& x) { x.SetColor2(0xFFFFFF); }, [](TGradient& x) { x.SetColor2(1); }},
        {"Color3", [](TGradient& x) { x.SetColor3(0xC0C0C0); }, [](TGradient& x) { x.SetColor3(2); }},
        {"Color4", [](TGradient& x) { x.SetColor4(0xFFFFFF); }, [](TGradient& x) { x.SetColor4(3); }},
        {"Color5", [](TGradient& x) { x.SetColor5(0); }, [](TGradient& x) { x.SetColor5(4); }},
        {"ColorCount", [](TGradient& x) { x.SetColorCount(3); }, [](TGradient& x) { x.SetColorCount(7); }},
        {"LineDirection", [](TGradient& x) { x.SetLineDirection(TDirection::diHorizonal); },
         [](TGradient& x) { x.SetLineDirection(TDirection::diVertical); }},
    };
    for (const auto& s : setters) {
        SCOPED_TRACE(s.name);
        changes = 0;
        s.same(g);
        EXPECT_EQ(changes, 0);
        s.other(g);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(sender, &g);
        // Repeating the new value shows that the setter compares with the stored value, not with
        // the default.
        s.other(g);
        EXPECT_EQ(changes, 1);
    }
    EXPECT_EQ(g.LineSize(), -4);  // stored without a range test
    EXPECT_EQ(g.ColorCount(), 7);
}

TEST(Gradient, AssignCopiesTheValuesKeepsTheEventsAndSignalsOnce)
{
    // Each value set here differs from its default, so a property left out of the copy would show
    // up in the checks below.
    TGradient source;
    source.SetGradientStyle(TGradientStyle::gsRect);
    source.SetLineSize(5);
    source.SetColor1(1);
    source.SetColor2(2);
    source.SetColor3(3);
    source.SetColor4(4);
    source.SetColor5(5);
    source.SetColorCount(4);
    source.SetLineDirection(TDirection::diVertical);
    int sourceDraws = 0;
    source.OnDrawRect = [&](TObject*, TCanvas*, TRect) { ++sourceDraws; };

    TGradient g;
    int changes = 0;
    g.OnChange = [&](TObject*) { ++changes; };
    g.AssignGradient(source);
    // All nine values change but only one signal arrives, so assigning doesn't signal per property
    // as the setters do. That it arrives at all shows that the target kept its own OnChange.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(g.GradientStyle(), TGradientStyle::gsRect);
    EXPECT_EQ(g.LineSize(), 5);
    EXPECT_EQ((std::vector<TColor>{g.Color1(), g.Color2(), g.Color3(), g.Color4(), g.Color5()}),
              (std::vector<TColor>{1, 2, 3, 4, 5}));
    EXPECT_EQ(g.ColorCount(), 4);
    EXPECT_EQ(g.LineDirection(), TDirection::diVertical);
    // The source has a draw handler and the target has none; it must stay that way, since events
    // belong to the object they were set on.
    EXPECT_FALSE(g.OnDrawRect);
    EXPECT_FALSE(source.OnChange);

    g.AssignGradient(source);  // the same values signal again
    EXPECT_EQ(changes, 2);
}
