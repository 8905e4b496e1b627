// Button glyphs: the shared glyph lists and cache, state images, disabled images, the
// layout of glyph and caption, and the caption's colours.
#include "controls/ColorBtns.h"
#include "controls/ColorMan.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using enum TColorBtnState;

// A strip of cells of the given colours, each cell size x size, with a magenta pixel at the
// bottom-left (the transparent colour) unless told otherwise.
std::unique_ptr<TBitmap> Strip(std::vector<TColor> cells, int size = 16, TColor key = clFuchsia)
{
    // The cells lie side by side, so two cells of 16 make a 32 x 16 bitmap.
    auto b = std::make_unique<TBitmap>(size * static_cast<int>(cells.size()), size);
    for (size_t i = 0; i < cells.size(); ++i) {
        b->Canvas()->Brush()->SetColor(cells[i]);
        b->Canvas()->FillRect(Bounds(static_cast<int>(i) * size, 0, size, size));
    }
    // Set after the fills, which would otherwise paint over it. Only the first cell gets a key
    // pixel.
    b->Canvas()->SetPixel(0, size - 1, key);
    return b;
}

// The stored image of a slot.
TColor ImagePixel(const TButtonGlyph& g, int slot, int x, int y)
{
    // The glyph needs a shared list here, so an image must have been built with CreateButtonGlyph
    // and not dropped since.
    TBitmap image;
    g.SharedList()->GetBitmap(slot, &image);
    return image.Store().Pixel(x, y);
}

TEST(GlyphList, ReleasedSlotsAreReusedLowestFirst)
{
    TGlyphList list(16, 16);
    TBitmap image(16, 16);
    EXPECT_EQ(list.StoreMasked(&image, nullptr), 0);
    EXPECT_EQ(list.StoreMasked(&image, nullptr), 1);
    EXPECT_EQ(list.StoreMasked(&image, nullptr), 2);
    list.ReleaseSlot(1);
    list.ReleaseSlot(1);  // a free slot is left alone
    // Three stored and one released leaves two; the repeated release must not lower the number
    // again.
    EXPECT_EQ(list.UsedCount(), 2);
    EXPECT_EQ(list.ClaimFreeSlot(), 1);
    EXPECT_EQ(list.Count(), 3);  // no growth
    // Slot 1 was the only gap, so this claim has to extend the list.
    EXPECT_EQ(list.ClaimFreeSlot(), 3);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.SlotsInUse().Size(), 4);
}

TEST(GlyphCache, OneListPerCellSizeFreedWithItsLastImage)
{
    TButtonGlyph a, b, c;
    // The strip is a temporary that dies at the end of the statement, so the glyph must not depend
    // on this pointer later.
    a.SetGlyphBitmap(Strip({clRed}).get());
    b.SetGlyphBitmap(Strip({clBlue, clGray}).get());  // 16 x 16 cells as well
    c.SetGlyphBitmap(Strip({clLime}, 20).get());
    // Building an image is what ties a glyph to the list for its cell size; dropping its images
    // below unties it again.
    a.CreateButtonGlyph(cbsUp, clSilver);
    b.CreateButtonGlyph(cbsUp, clSilver);
    c.CreateButtonGlyph(cbsUp, clSilver);
    ASSERT_NE(SharedGlyphCache, nullptr);
    EXPECT_EQ(a.SharedList(), b.SharedList());
    EXPECT_NE(a.SharedList(), c.SharedList());
    EXPECT_EQ(a.SharedList()->Width(), 16);
    EXPECT_EQ(c.SharedList()->Width(), 20);
    // Three glyphs, but only two cell sizes.
    EXPECT_EQ(SharedGlyphCache->Lists().Count(), 2);
    EXPECT_EQ(SharedGlyphCache->ListForSize(16, 16), a.SharedList());

    a.DropStateImages();
    EXPECT_EQ(a.SharedList(), nullptr);
    EXPECT_EQ(SharedGlyphCache->Lists().Count(), 2);  // b still holds a slot in it
    // This was the last image in the 16 x 16 list, so that list goes and the 20 x 20 one moves up
    // to index 0.
    b.DropStateImages();
    EXPECT_EQ(SharedGlyphCache->Lists().Count(), 1);
    EXPECT_EQ(SharedGlyphCache->Lists().Get(0), c.SharedList());
}

TEST(GlyphCache, TheLastGlyphFreesTheEmptiedCache)
{
    {
        auto g = std::make_unique<TButtonGlyph>();
        // The cache exists as soon as there is a glyph, before any image is built.
        ASSERT_NE(SharedGlyphCache, nullptr);
        g->SetGlyphBitmap(Strip({clRed}).get());
        g->CreateButtonGlyph(cbsUp, clSilver);
    }
    // The cache is global, so this holds only if no other glyph is alive in the process. A glyph
    // left behind by another test would make it fail.
    EXPECT_EQ(SharedGlyphCache, nullptr);
    TButtonGlyph next;
    EXPECT_NE(SharedGlyphCache, nullptr);
}

TEST(ButtonGlyph, TheBitmapSetsTheCellCount)
{
    // The count is width divided by height: 64 / 16 = 4. A quotient above four, as in 80 / 16 = 5,
    // counts as one cell. A width that does not divide evenly, or a zero side, leaves the count as
    // it was.
    const struct {
        int width, height;
        int expected;  // 0: unchanged
    } cases[] = {{64, 16, 4}, {32, 16, 2}, {16, 16, 1}, {80, 16, 1}, {50, 16, 0}, {0, 16, 0}, {16, 0, 0}};
    for (const auto& c : cases) {
        TButtonGlyph g;
        // No bitmap in the table leads to 3, so an unchanged count can be told from one that was
        // set to 1.
        g.SetNumGlyphs(3);
        TBitmap b(c.width, c.height);
        g.SetGlyphBitmap(&b);
        EXPECT_EQ(g.NumGlyphs(), c.expected ? c.expected : 3) << c.width << " x " << c.height;
        EXPECT_EQ(g.GlyphBitmap()->Width(), c.width);
    }
    TButtonGlyph g;
    g.SetNumGlyphs(3);
    // Null empties the bitmap but does not reset the count.
    g.SetGlyphBitmap(nullptr);
    EXPECT_EQ(g.NumGlyphs(), 3);
    EXPECT_EQ(g.GlyphBitmap()->Width(), 0);

    // Loading the bitmap in place keeps the count.
    TButtonGlyph loaded;
    // Through SetGlyphBitmap this 32 x 16 strip would have set the count to 2.
    loaded.GlyphBitmap()->Assign(Strip({clRed, clBlue}).get());
    EXPECT_EQ(loaded.NumGlyphs(), 1);
}

TEST(ButtonGlyph, KeyColourComesFromTheBitmapAndIsLeftOutWhenDrawn)
{
    TButtonGlyph g;
    // With no bitmap there is no corner pixel to take the key from, and clOlive stands in.
    EXPECT_EQ(g.KeyColor(), clOlive);
    int changes = 0;
    g.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &g);
        ++changes;
    };
    g.SetGlyphBitmap(Strip({clRed}).get());
    EXPECT_EQ(g.KeyColor(), clFuchsia);
    EXPECT_EQ(changes, 1);

    TBitmap target(20, 20);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect(Rect(0, 0, 20, 20));
    g.DrawButtonGlyph(target.Canvas(), 2, 2, cbsUp);
    // The key pixel (0, 15) of the glyph, drawn at (2, 2), lands on (2, 17) and lets the white
    // background through.
    EXPECT_EQ(target.Store().Pixel(2, 17), clWhite);  // the magenta pixel
    EXPECT_EQ(target.Store().Pixel(3, 17), clRed);
    EXPECT_EQ(target.Store().Pixel(1, 1), clWhite);

    // Every change of the bitmap drops the built images.
    const int slot = g.CreateButtonGlyph(cbsUp, clSilver);
    EXPECT_NE(slot, -1);
    g.GlyphBitmap()->Canvas()->SetPixel(5, 5, clBlue);
    EXPECT_EQ(g.StateIndex(cbsUp), -1);
    // The count was 1 before, so neither drawing nor building an image reports a change; only the
    // edit of the bitmap does.
    EXPECT_EQ(changes, 2);
}

TEST(ButtonGlyph, AnEmptiedGlyphForgetsTheOneBitFlagAndTheTransparentColour)
{
    TButtonGlyph g;
    auto oneBit = Strip({clBlack});
    oneBit->SetMonochrome(true);
    // An explicit transparent colour takes precedence over the bottom-left pixel, which is magenta
    // here.
    oneBit->SetTransparentColor(clRed);
    g.SetGlyphBitmap(oneBit.get());
    ASSERT_TRUE(g.GlyphBitmap()->Monochrome());
    ASSERT_EQ(g.KeyColor(), clRed);

    // Emptying must reset more than the size, because the same bitmap object is drawn on again
    // below.
    g.SetGlyphBitmap(nullptr);
    EXPECT_FALSE(g.GlyphBitmap()->Monochrome());
    // A glyph drawn in place afterwards keeps its colours and is keyed by its own
    // bottom-left pixel.
    TBitmap* b = g.GlyphBitmap();
    b->SetSize(16, 16);
    b->Canvas()->Brush()->SetColor(clRed);
    b->Canvas()->FillRect(Rect(0, 0, 16, 16));
    b->Canvas()->SetPixel(4, 4, clLime);
    b->Canvas()->SetPixel(0, 15, clBlue);
    // Had the old red stayed as the key, the whole red fill would be left out below and (8, 8)
    // would come out white.
    EXPECT_EQ(g.KeyColor(), clBlue);
    TBitmap target(16, 16);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect(Rect(0, 0, 16, 16));
    g.DrawButtonGlyph(target.Canvas(), 0, 0, cbsUp);
    EXPECT_EQ(target.Store().Pixel(4, 4), clLime);
    EXPECT_EQ(target.Store().Pixel(8, 8), clRed);
    EXPECT_EQ(target.Store().Pixel(0, 15), clWhite);
}

TEST(ButtonGlyph, StatesTakeTheirCellsOrShareTheUpImage)
{
    // Below three cells there is no cell for the pressed state, so one and two cells must behave
    // alike.
    for (int n : {1, 2}) {
        TButtonGlyph g;
        g.SetGlyphBitmap(Strip(std::vector<TColor>{clRed, clBlue}).get());
        g.SetNumGlyphs(n);
        const int up = g.CreateButtonGlyph(cbsUp, clSilver);
        EXPECT_EQ(g.CreateButtonGlyph(cbsDown, clSilver), up) << n;
        // Sharing is not recorded: the up slot is returned, but the down state has no slot of its
        // own that could be released twice.
        EXPECT_EQ(g.StateIndex(cbsDown), -1);
    }

    TButtonGlyph g;
    g.SetGlyphBitmap(Strip({clRed, clBlue, clLime}).get());
    ASSERT_EQ(g.NumGlyphs(), 3);
    const int up = g.CreateButtonGlyph(cbsUp, clSilver);
    const int down = g.CreateButtonGlyph(cbsDown, clSilver);
    // The exclusive state gets its own slot, although its picture comes from the first cell just
    // like the up image.
    const int exclusive = g.CreateButtonGlyph(cbsExclusive, clSilver);
    EXPECT_NE(down, up);
    EXPECT_NE(exclusive, up);
    EXPECT_EQ(ImagePixel(g, up, 5, 5), clRed);
    // Down takes the third cell. The second one, blue here, is the source of the disabled image.
    EXPECT_EQ(ImagePixel(g, down, 5, 5), clLime);
    EXPECT_EQ(ImagePixel(g, exclusive, 5, 5), clRed);
    EXPECT_EQ(g.CreateButtonGlyph(cbsDown, clBlack), down);  // built once

    // A new count drops the images.
    g.SetNumGlyphs(4);
    EXPECT_EQ(g.StateIndex(cbsUp), -1);
    EXPECT_EQ(g.SharedList(), nullptr);

    TButtonGlyph empty;
    // Without a bitmap there is no image, yet the face colour is still stored. The caption tests
    // below use this to set a colour without a glyph.
    EXPECT_EQ(empty.CreateButtonGlyph(cbsUp, clSilver), -1);
    EXPECT_EQ(empty.FaceColor(), clSilver);
}

TEST(ButtonGlyph, OneCellDisabledImageIsEmbossed)
{
    TButtonGlyph g;
    // With one cell the disabled image has to be derived: black pixels become a dark shade of the
    // face, with a light copy one pixel down and to the right. Everything else becomes face
    // colour.
    auto b = Strip({clWhite});
    b->Canvas()->SetPixel(3, 3, clBlack);
    b->Canvas()->SetPixel(8, 8, clRed);
    g.SetGlyphBitmap(b.get());
    const int slot = g.CreateButtonGlyph(cbsDisabled, clSilver);
    EXPECT_EQ(ImagePixel(g, slot, 3, 3), RGB(144, 144, 144));  // 192 - 48
    EXPECT_EQ(ImagePixel(g, slot, 4, 4), clWhite);             // 192 + 96, clamped
    EXPECT_EQ(ImagePixel(g, slot, 0, 0), clSilver);
    // Red is not black, so it leaves no trace in the embossed image.
    EXPECT_EQ(ImagePixel(g, slot, 8, 8), clSilver);
    EXPECT_EQ(ImagePixel(g, slot, 0, 15), clSilver);  // the key colour too

    // A one-bit glyph gives the same image.
    TButtonGlyph mono;
    TBitmap m(16, 16);
    m.SetMonochrome(true);
    m.Canvas()->Brush()->SetColor(clWhite);
    m.Canvas()->FillRect(Rect(0, 0, 16, 16));
    m.Canvas()->SetPixel(3, 3, clBlack);
    mono.SetGlyphBitmap(&m);
    const int monoSlot = mono.CreateButtonGlyph(cbsDisabled, clSilver);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(ImagePixel(mono, monoSlot, x, y), ImagePixel(g, slot, x, y)) << x << "," << y;
}

TEST(ButtonGlyph, SecondCellIsRecolouredForTheDisabledImage)
{
    TButtonGlyph g;
    // The offset of 16 in the coordinates below leads into the second cell. The key colour still
    // comes from the first cell's corner.
    auto b = Strip({clRed, clWhite});  // cell 1: white with grey, red and a key pixel
    b->Canvas()->SetPixel(16 + 2, 2, clGray);
    b->Canvas()->SetPixel(16 + 3, 3, clRed);
    b->Canvas()->SetPixel(16 + 4, 4, clFuchsia);
    b->Canvas()->SetPixel(16 + 5, 5, clBlack);
    g.SetGlyphBitmap(b.get());
    ASSERT_EQ(g.NumGlyphs(), 2);
    const TColor face = 0x406080;
    const int slot = g.CreateButtonGlyph(cbsDisabled, face);
    // Face 0x406080 has red 128, green 96 and blue 64. White becomes face + 96, that is 224, 192,
    // 160, and grey becomes face - 48, that is 80, 48, 16.
    EXPECT_EQ(ImagePixel(g, slot, 0, 0), LightenColor(face, 96));
    EXPECT_EQ(ImagePixel(g, slot, 2, 2), DarkenColor(face, 48));
    // Only white, grey and the key colour are replaced; red here and black below pass through
    // unchanged.
    EXPECT_EQ(ImagePixel(g, slot, 3, 3), clRed);
    EXPECT_EQ(ImagePixel(g, slot, 4, 4), face);
    EXPECT_EQ(ImagePixel(g, slot, 5, 5), clBlack);

    // A later colour rebuilds nothing: the image keeps the old colours, the caption follows.
    EXPECT_EQ(g.CreateButtonGlyph(cbsDisabled, clNavy), slot);
    EXPECT_EQ(ImagePixel(g, slot, 0, 0), LightenColor(face, 96));
    // Caption shades are worked out from this stored colour when drawing, so they can differ from
    // those in an image built earlier.
    EXPECT_EQ(g.FaceColor(), clNavy);

    // Resolved colours: a system colour is stored as its value.
    g.CreateButtonGlyph(cbsUp, clBtnFace);
    EXPECT_EQ(g.FaceColor(), GetSysColor(COLOR_BTNFACE));
}

// --- layout -----------------------------------------------------------------
struct TLayoutCase {
    TRect client;
    int glyph;          // square cell size, 0 for none
    const char* caption;
    TSize text;         // the caption's measured size (checked)
    TButtonLayout layout;
    // A margin of -1 centres glyph and caption; a spacing of -1 as well splits the free room into
    // three. In 100 pixels, 16 for the glyph and 40 for the text leave 44, and 44 / 3 = 14: the
    // glyph starts at 14, the text at 14 + 16 + 14 = 44. With a spacing of 4 the block is 60 wide
    // and starts at 20.
    int margin, spacing;
    TPoint glyphPos;
    TRect textRect;
};

TEST(ButtonGlyph, LayoutPlacesGlyphAndCaption)
{
    using enum TButtonLayout;
    // Captions measured in the default font: "Ja Hallo" 40 x 13, "Button Hallo" 60 x 13,
    // "Caption Knopf umstellen" 120 x 13.
    const TLayoutCase cases[] = {
        {{0, 0, 100, 25}, 16, "Ja Hallo", {40, 13}, blGlyphLeft, -1, -1, {14, 5}, {44, 6, 84, 19}},
        {{0, 0, 100, 25}, 16, "Ja Hallo", {40, 13}, blGlyphLeft, -1, 4, {20, 5}, {40, 6, 80, 19}},
        {{0, 0, 100, 25}, 16, "Ja Hallo", {40, 13}, blGlyphRight, 2, -1, {82, 5}, {21, 6, 61, 19}},
        {{0, 0, 200, 60}, 24, "Caption Knopf umstellen", {120, 13}, blGlyphTop, -1, 13, {88, 5}, {40, 42, 160, 55}},
        {{0, 0, 80, 60}, 24, "Button Hallo", {60, 13}, blGlyphBottom, 3, 2, {28, 33}, {10, 18, 70, 31}},
        {{0, 0, 30, 25}, 16, "Ja Hallo", {40, 13}, blGlyphLeft, -1, 4, {-14, 5}, {6, 6, 46, 19}},
        {{0, 0, 100, 25}, 16, "", {0, 0}, blGlyphLeft, -1, 4, {42, 5}, {58, 13, 58, 13}},
        {{0, 0, 100, 25}, 0, "Ja Hallo", {40, 13}, blGlyphLeft, -1, -1, {30, 13}, {30, 6, 70, 19}},
        {{2, 2, 98, 23}, 16, "Ja Hallo", {40, 13}, blGlyphLeft, -1, 4, {20, 5}, {40, 6, 80, 19}},
        // No glyph: a spacing of 13 counts as 0 and the caption is centred both ways.
        {{0, 0, 273, 37}, 0, "Ja Hallo", {40, 13}, blGlyphTop, -1, 13, {137, 12}, {117, 12, 157, 25}},
    };
    // One pixel is enough, since the canvas only supplies the font for measuring and nothing is
    // painted.
    TBitmap surface(1, 1);
    TCanvas* canvas = surface.Canvas();
    for (const TLayoutCase& c : cases) {
        const QString caption = QString::fromUtf8(c.caption);
        if (!caption.isEmpty()) {
            TRect measured = Rect(0, 0, 500, 0);
            // DT_CALCRECT draws nothing and fits the rectangle to the text.
            DrawText(*canvas, caption, measured, DT_CALCRECT);
            // Stops the test if the font measures differently, because all expected positions rest
            // on these sizes. The extra parentheses keep the commas in the braces from splitting
            // the macro's arguments.
            ASSERT_EQ((TSize{measured.Width(), measured.Height()}), c.text) << c.caption;
        }
        TButtonGlyph g;
        if (c.glyph) {
            // A square bitmap counts as one cell, so the cell is as large as the bitmap.
            TBitmap b(c.glyph, c.glyph);
            g.SetGlyphBitmap(&b);
        }
        TPoint glyphPos;
        TRect textRect;
        g.CalcButtonLayout(canvas, c.client, caption, c.layout, c.margin, c.spacing, glyphPos, textRect);
        EXPECT_EQ(glyphPos, c.glyphPos) << c.caption << " layout " << int(c.layout) << " margin " << c.margin;
        EXPECT_EQ(textRect, c.textRect) << c.caption << " layout " << int(c.layout) << " margin " << c.margin;
    }
}

// --- caption ----------------------------------------------------------------
struct TInk {
    int Count = 0;
    // Both maxima are inclusive pixel positions and stay at -1 if the colour does not occur.
    int MaxX = -1;
    int MaxY = -1;
};

// Only exact matches count, so a pixel blended with the background is not ink.
TInk InkOf(const TPixelStore& s, TColor colour)
{
    TInk ink;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Pixel(x, y) == colour) {
                ++ink.Count;
                ink.MaxX = std::max(ink.MaxX, x);
                ink.MaxY = std::max(ink.MaxY, y);
            }
    return ink;
}

std::unique_ptr<TBitmap> Surface(TColor fill)
{
    auto b = std::make_unique<TBitmap>(120, 40);
    b->Canvas()->Brush()->SetColor(fill);
    b->Canvas()->FillRect(Rect(0, 0, 120, 40));
    b->Canvas()->Font()->SetHeight(-24);
    b->Canvas()->Font()->SetStyle({TFontStyle::fsBold});
    // Red is neither a face shade nor black or white, so it shows whether the font's own colour
    // was used.
    b->Canvas()->Font()->SetColor(clRed);
    return b;
}

TEST(ButtonGlyph, DisabledCaptionIsEtched)
{
    TButtonGlyph g;
    // The glyph has no bitmap; the call serves only to store silver as the face colour.
    g.CreateButtonGlyph(cbsDisabled, clSilver);
    auto b = Surface(clSilver);
    g.DrawButtonText(b->Canvas(), QStringLiteral("HIH"), Rect(4, 4, 110, 36), cbsDisabled, true);
    // 192 - 96 = 96 for the dark text, and 192 + 96 clamps to white for the light one.
    const TInk dark = InkOf(b->Store(), RGB(96, 96, 96));
    const TInk light = InkOf(b->Store(), clWhite);
    ASSERT_GT(dark.Count, 0);
    ASSERT_GT(light.Count, 0);
    // The light copy lies one pixel to the right of and below the dark text, which moves both of
    // its far edges by exactly one.
    EXPECT_EQ(light.MaxX, dark.MaxX + 1);
    EXPECT_EQ(light.MaxY, dark.MaxY + 1);
    EXPECT_EQ(InkOf(b->Store(), clRed).Count, 0);  // the flag plays no part
    // The brush is left clear, so code that fills afterwards has to set its brush again.
    EXPECT_EQ(b->Canvas()->Brush()->Style(), TBrushStyle::bsClear);
}

TEST(ButtonGlyph, BlackOrWhiteCaptionFollowsTheFaceColour)
{
    // 0x4FFFFF has red and green at 255 and counts as light, giving black text. 0x800000 is a dark
    // blue and gives white. Without the flag the font keeps its red.
    const struct {
        TColor face;
        bool flag;
        TColor ink;
    } cases[] = {{0x4FFFFF, true, clBlack}, {0x800000, true, clWhite}, {0x800000, false, clRed}};
    for (const auto& c : cases) {
        TButtonGlyph g;
        g.CreateButtonGlyph(cbsUp, c.face);
        auto b = Surface(c.face);
        g.DrawButtonText(b->Canvas(), QStringLiteral("HIH"), Rect(0, 0, 120, 40), cbsUp, c.flag);
        EXPECT_GT(InkOf(b->Store(), c.ink).Count, 0) << std::hex << c.face;
        // The chosen colour stays in the canvas font after the call.
        EXPECT_EQ(b->Canvas()->Font()->Color(), c.ink);
    }
    // Unresolved system colours are judged by their value.
    TButtonGlyph g;
    // SetFaceColor is used because CreateButtonGlyph would store the resolved value, and the
    // symbolic colour would then never reach the text drawing.
    g.SetFaceColor(clBtnFace);
    auto b = Surface(clSilver);
    g.DrawButtonText(b->Canvas(), QStringLiteral("HIH"), Rect(0, 0, 120, 40), cbsUp, true);
    // The expectation is computed from the current system colour, so the test holds under light
    // and dark schemes alike.
    EXPECT_EQ(b->Canvas()->Font()->Color(), IsLightColor(GetSysColor(COLOR_BTNFACE)) ? clBlack : clWhite);
}

}  // namespace
