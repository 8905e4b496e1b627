// Colour values, system colours, rectangle helpers, MulDiv, fonts/pens/brushes and their
// registration.

#include "platform/graphics/Graphics.h"
#include "platform/streaming/TypeInfo.h"

#include <gtest/gtest.h>

// Exercises the graphics value layer without a canvas: expected numbers sit in small tables or
// inline and are compared with what the helpers return. The font, pen and brush tests count
// OnChange calls with a captured counter, so they show when a setter reports and when it stays
// silent. The last test reaches the same setters by name, going from TClassRegistry through
// TClassInfo to a TPropInfo and writing an ordinal. The tests set up their own objects, so their
// order does not matter.
TEST(Colors, SystemColoursResolveThroughTheTable)
{
    // The top bit marks a system colour and the low byte is its table index, here 0x0F. TColor is
    // signed, so these values are negative, which the next check pins down.
    EXPECT_EQ(clBtnFace, static_cast<TColor>(0x8000000F));
    EXPECT_LT(clBtnFace, 0);
    // Entries without the system bit pass through unchanged, as clRed and 0x00123456 show. clNone
    // and clDefault are no real colours and come out black.
    struct {
        TColor Color;
        TColor Rgb;
    } cases[] = {
        {clBtnFace, RGB(192, 192, 192)},   {clBtnShadow, RGB(128, 128, 128)}, {clBtnHighlight, clWhite},
        {clWindow, clWhite},               {clWindowText, clBlack},          {clHighlight, RGB(0, 0, 128)},
        {clHighlightText, clWhite},        {clInfoBk, RGB(255, 255, 225)},   {cl3DDkShadow, clBlack},
        {clRed, clRed},                    {0x00123456, 0x00123456},         {clNone, clBlack},
        {clDefault, clBlack},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorToRGB(c.Color), c.Rgb) << std::hex << c.Color;
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    // An index without a colour gives 0, which is black, instead of an error. ColorToRGB passes
    // that result on for a system colour built from such an index.
    EXPECT_EQ(GetSysColor(25), 0);
    EXPECT_EQ(GetSysColor(200), 0);
    EXPECT_EQ(ColorToRGB(SysColor(200)), 0);
    // Red is the lowest byte and blue the third, so 0x00112233 has red 0x33 and blue 0x11. RGB
    // takes its arguments red first and must give the same number back.
    EXPECT_EQ(GetRValue(0x00112233), 0x33);
    EXPECT_EQ(GetBValue(0x00112233), 0x11);
    EXPECT_EQ(RGB(0x33, 0x22, 0x11), 0x00112233);
}

TEST(Colors, NamesOfTheConstants)
{
    // ValueOf returns an optional and ignores case, so CLWHITE is found, while an unknown name
    // gives an empty result instead of a default colour.
    EXPECT_EQ(ColorNames().ValueOf(QStringLiteral("clBtnFace")), int64_t(clBtnFace));
    EXPECT_EQ(ColorNames().ValueOf(QStringLiteral("CLWHITE")), int64_t(clWhite));
    EXPECT_EQ(ColorNames().NameOf(clHighlight), QStringLiteral("clHighlight"));
    EXPECT_FALSE(ColorNames().ValueOf(QStringLiteral("clMauve")).has_value());
}

TEST(Rects, HelpersAndIntersection)
{
    TRect r;
    SetRect(r, 1, 2, 11, 22);
    EXPECT_EQ(r.Width(), 10);
    EXPECT_EQ(r.Height(), 20);
    // Both edges of an axis move together: 1 and 11 become 0 and 10, 2 and 22 become 5 and 25.
    OffsetRect(r, -1, 3);
    EXPECT_EQ(r, Rect(0, 5, 10, 25));
    // A negative amount shrinks. Left 0 and right 10 move inwards by 2 to 2 and 8, while top 5 and
    // bottom 25 move outwards by 1 to 4 and 26.
    InflateRect(r, -2, 1);
    EXPECT_EQ(r, Rect(2, 4, 8, 26));
    // The left and top edges belong to the rectangle, the right and bottom edges do not.
    EXPECT_TRUE(r.Contains({2, 4}));
    EXPECT_FALSE(r.Contains({8, 4}));
    EXPECT_EQ(IntersectRect(Rect(0, 0, 10, 10), Rect(5, 5, 20, 20)), Rect(5, 5, 10, 10));
    // Rectangles that only touch at x = 10 share no pixel, and the result is the all-zero
    // rectangle, not an empty one at the touching edge.
    EXPECT_EQ(IntersectRect(Rect(0, 0, 10, 10), Rect(10, 0, 20, 10)), Rect(0, 0, 0, 0));
    EXPECT_EQ(Bounds(3, 4, 5, 6), Rect(3, 4, 8, 10));
}

TEST(MulDiv, RoundsToTheNearestHalvesAwayFromZero)
{
    // 10 * 13 / 8 is 16.25 and gives 16; 5 / 2 is 2.5 and gives 3, and -2.5 gives -3. A zero
    // divisor or a result beyond int gives -1, as with 0x40000000 * 8 / 2. The product itself may
    // exceed 32 bits if the quotient fits, as with 0x40000000 * 4 / 4.
    struct {
        int A, B, C, Result;
    } cases[] = {
        {8, 6, 4, 12},    {50, 6, 4, 75},       {10, 13, 8, 16},  {14, 13, 8, 23},   {5, 1, 2, 3},
        {-5, 1, 2, -3},   {5, -1, 2, -3},       {-5, -1, -2, -3}, {7, 1, 3, 2},      {8, 1, 3, 3},
        {1, 1, 0, -1},    {0x40000000, 8, 2, -1}, {0x40000000, 4, 4, 0x40000000}, {-11, 72, 96, -8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.A, c.B, c.C), c.Result) << c.A << " * " << c.B << " / " << c.C;
}

TEST(Font, SizeAndHeightAndChangeNotices)
{
    TFont f;
    EXPECT_EQ(f.Name(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(f.Height(), -11);
    EXPECT_EQ(f.Size(), 8);
    int changes = 0;
    f.OnChange = [&](TObject*) { ++changes; };
    // Size is derived from the height at 96 dots per inch: 8 points give -(8 * 96 / 72) = -10.67,
    // rounded to the -11 already set. Nothing changes, so nothing is reported.
    f.SetSize(8);
    EXPECT_EQ(changes, 0) << "no change, no notice";
    f.SetSize(12);
    EXPECT_EQ(f.Height(), -16);
    f.SetStyle({TFontStyle::fsBold});
    f.SetColor(clRed);
    // Size, style and colour each reported once.
    EXPECT_EQ(changes, 3);
    TFont g;
    EXPECT_FALSE(g.SameAs(f));
    g.Assign(f);
    EXPECT_TRUE(g.SameAs(f));
}

TEST(PenAndBrush, KeepTheirSettingsAndSignalChanges)
{
    TPen pen;
    EXPECT_EQ(pen.Color(), clBlack);
    EXPECT_EQ(pen.Width(), 1);
    int changes = 0;
    pen.OnChange = [&](TObject*) { ++changes; };
    // Width 1 is already the default, so only the next two setters count.
    pen.SetWidth(1);
    pen.SetWidth(2);
    pen.SetStyle(TPenStyle::psClear);
    EXPECT_EQ(changes, 2);
    TBrush brush;
    EXPECT_EQ(brush.Color(), clWhite);
    EXPECT_EQ(brush.Style(), TBrushStyle::bsSolid);
    TBrush other;
    other.SetStyle(TBrushStyle::bsClear);
    brush.Assign(other);
    EXPECT_EQ(brush.Style(), TBrushStyle::bsClear);
}

TEST(GraphicsUnit, RegistersFontPenAndBrushProperties)
{
    TFont font;
    const TClassInfo* info = TClassRegistry::ClassOf(&font);
    ASSERT_NE(info, nullptr);
    const TPropInfo* style = info->FindProperty(QStringLiteral("Style"));
    ASSERT_NE(style, nullptr);
    ASSERT_NE(style->Names, nullptr);
    // Style is a set, so its ordinal form is a bit mask: Names gives the position of fsBold and
    // the shift turns it into the bit. Passing the position itself would select the wrong styles.
    style->SetOrd(&font, int64_t(1) << *style->Names->ValueOf(QStringLiteral("fsBold")));
    EXPECT_TRUE(font.Style().Contains(TFontStyle::fsBold));
    const TPropInfo* charset = info->FindProperty(QStringLiteral("Charset"));
    ASSERT_NE(charset, nullptr);
    EXPECT_EQ(charset->Names->ValueOf(QStringLiteral("DEFAULT_CHARSET")), int64_t(DEFAULT_CHARSET));
    const TPropInfo* color = info->FindProperty(QStringLiteral("Color"));
    // The system colour is stored as given; Color() returns clBtnText itself and not the RGB value
    // behind it.
    color->SetOrd(&font, *color->Names->ValueOf(QStringLiteral("clBtnText")));
    EXPECT_EQ(font.Color(), clBtnText);
    const TPropInfo* height = info->FindProperty(QStringLiteral("Height"));
    height->SetOrd(&font, -13);
    EXPECT_EQ(font.Height(), -13);
    TPen pen;
    ASSERT_NE(TClassRegistry::ClassOf(&pen), nullptr);
    EXPECT_NE(TClassRegistry::ClassOf(&pen)->FindProperty(QStringLiteral("Width")), nullptr);
    TBrush brush;
    ASSERT_NE(TClassRegistry::ClassOf(&brush), nullptr);
}
