// Text measuring and drawing through the canvas font. Widths are measured with the same
// canvas, never hard-coded.

#include "PixelArt.h"

#include "platform/graphics/QtCanvas.h"
#include "support/PixelTesting.h"

#include <QFontInfo>

#include <gtest/gtest.h>

using PixelTesting::Ink;

namespace {
TRect Measure(TCanvas& c, const QString& text, unsigned flags, int width = 0)
{
    TRect r = Rect(0, 0, width, 0);
    DrawText(c, text, r, flags | DT_CALCRECT);
    return r;
}

}  // namespace

TEST(Text, StandInFontHasTheClassicDialogCell)
{
    TFont font;  // "MS Sans Serif", height -11
    EXPECT_EQ(QFontInfo(QtFontOf(font)).family(), QStringLiteral("Liberation Sans"));
    TBitmap b(10, 10);
    TCanvas& c = *b.Canvas();
    // The form descriptions were designed with a text height of 13 at this font.
    EXPECT_EQ(c.TextHeight(QStringLiteral("Ag")), 13);
    const TSize letters = c.TextExtent(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(letters.cy, 13);
    EXPECT_GT(letters.cx / 52, 3);
    c.Font()->SetSize(12);
    EXPECT_GT(c.TextHeight(QStringLiteral("Ag")), 13);
}

TEST(Text, MeasuringWithPrefixesAndSingleLine)
{
    TBitmap b(10, 10);
    TCanvas& c = *b.Canvas();
    const int w = c.TextWidth(QStringLiteral("Abbrechen"));
    const int h = c.TextHeight(QStringLiteral("Abbrechen"));
    struct {
        const char* Text;
        unsigned Flags;
        QString SameWidthAs;
    } cases[] = {
        {"&Abbrechen", DT_SINGLELINE, QStringLiteral("Abbrechen")},
        {"Abb&rechen", DT_SINGLELINE, QStringLiteral("Abbrechen")},
        {"Programm beenden && nicht umstellen", DT_SINGLELINE, QStringLiteral("Programm beenden & nicht umstellen")},
        {"&Abbrechen", DT_SINGLELINE | DT_NOPREFIX, QStringLiteral("&Abbrechen")},
        {"Abbrechen&", DT_SINGLELINE, QStringLiteral("Abbrechen")},
        {"&Abbrechen", DT_SINGLELINE | DT_RTLREADING, QStringLiteral("Abbrechen")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Text);
        const TRect r = Measure(c, QString::fromUtf8(k.Text), k.Flags);
        EXPECT_EQ(r, Rect(0, 0, c.TextWidth(k.SameWidthAs), h));
    }
    EXPECT_EQ(Measure(c, QStringLiteral("&Abbrechen"), DT_SINGLELINE).Width(), w);

    // The measured rectangle keeps its top-left corner; DrawText returns the height.
    TRect r = Rect(5, 7, 5, 7);
    EXPECT_EQ(DrawText(c, QStringLiteral("OK"), r, DT_CALCRECT | DT_SINGLELINE), h);
    EXPECT_EQ(r, Rect(5, 7, 5 + c.TextWidth(QStringLiteral("OK")), 7 + h));

    TRect empty = Rect(3, 3, 50, 50);
    EXPECT_EQ(DrawText(c, QString(), empty, DT_CALCRECT), 0);
    EXPECT_EQ(empty, Rect(3, 3, 3, 3));
}

TEST(Text, MeasuringLinesAndWordWrap)
{
    TBitmap b(10, 10);
    TCanvas& c = *b.Canvas();
    const int h = c.TextHeight(QStringLiteral("x"));
    const auto width = [&](const char* s) { return c.TextWidth(QString::fromUtf8(s)); };
    const unsigned wrap = DT_WORDBREAK | DT_EXPANDTABS;

    // Line breaks break lines without DT_SINGLELINE, with or without word wrap.
    EXPECT_EQ(Measure(c, QStringLiteral("Ja\r\nNein"), 0), Rect(0, 0, width("Nein"), 2 * h));
    EXPECT_EQ(Measure(c, QStringLiteral("Ja\nNein\rOK"), 0).Height(), 3 * h);
    EXPECT_EQ(Measure(c, QStringLiteral("Ja\r\nNein"), DT_SINGLELINE).Height(), h);

    // Word wrap at the rectangle's width; the spaces at a break are dropped.
    const QString text = QStringLiteral("eins zwei drei vier");
    const int limit = width("eins zwei");
    EXPECT_EQ(Measure(c, text, wrap, limit), Rect(0, 0, std::max(width("eins zwei"), width("drei vier")), 2 * h));
    const int widest = std::max({width("eins"), width("zwei"), width("drei"), width("vier")});
    EXPECT_EQ(Measure(c, text, wrap, widest), Rect(0, 0, widest, 4 * h)) << "every word alone";
    EXPECT_EQ(Measure(c, text, wrap, 10000), Rect(0, 0, width("eins zwei drei vier"), h));
    // Without DT_WORDBREAK the width does not wrap.
    EXPECT_EQ(Measure(c, text, 0, limit).Height(), h);
    // A word wider than the rectangle keeps its own line and widens the result.
    EXPECT_EQ(Measure(c, QStringLiteral("a Donaudampfschifffahrt b"), wrap, width("a b")),
              Rect(0, 0, width("Donaudampfschifffahrt"), 3 * h));
    // Accelerators are stripped before wrapping.
    EXPECT_EQ(Measure(c, QStringLiteral("&eins zwei"), wrap, limit), Rect(0, 0, limit, h));

    // Tabs advance to the next stop when expanded.
    EXPECT_EQ(Measure(c, QStringLiteral("\tx"), DT_EXPANDTABS).Width(),
              Measure(c, QStringLiteral("i\tx"), DT_EXPANDTABS).Width());
    EXPECT_GT(Measure(c, QStringLiteral("\tx"), DT_EXPANDTABS).Width(), width("iiiiiiii"));
}

TEST(Text, AcceleratorIsUnderlinedAndHidden)
{
    TBitmap plain(60, 20), marked(60, 20), literal(60, 20);
    for (TBitmap* b : {&plain, &marked, &literal})
        b->Canvas()->Font()->SetColor(clBlack);
    TRect r = Rect(0, 0, 60, 20);
    DrawText(*plain.Canvas(), QStringLiteral("OK"), r, 0);
    DrawText(*marked.Canvas(), QStringLiteral("&OK"), r, 0);
    DrawText(*literal.Canvas(), QStringLiteral("&OK"), r, DT_NOPREFIX);

    const TRect ink = Ink(plain.Store());
    const TRect markedInk = Ink(marked.Store());
    EXPECT_EQ(markedInk.Left, ink.Left) << "the ampersand is not shown";
    EXPECT_GT(markedInk.Bottom, ink.Bottom) << "an underline below the letters";
    // The underline runs under the O only.
    const int underline = markedInk.Bottom - 1;
    const int oWidth = plain.Canvas()->TextWidth(QStringLiteral("O"));
    EXPECT_EQ(marked.Store().Pixel(1, underline), clBlack);
    EXPECT_EQ(marked.Store().Pixel(oWidth + 1, underline), clWhite);
    // "&&" shows one ampersand, drawn where DT_NOPREFIX draws it.
    TBitmap doubled(60, 20);
    doubled.Canvas()->Font()->SetColor(clBlack);
    DrawText(*doubled.Canvas(), QStringLiteral("&&OK"), r, 0);
    EXPECT_EQ(Art(doubled.Store()), Art(literal.Store()));
    EXPECT_GT(Ink(literal.Store()).Right, ink.Right);
}

TEST(Text, AlignmentClipAndBackground)
{
    TBitmap b(100, 30);
    TCanvas& c = *b.Canvas();
    c.Font()->SetColor(clBlack);
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    const TSize size = c.TextExtent(QStringLiteral("Mitte"));

    // Centred both ways on a single line: the ink lies in the centred cell.
    TRect r = Rect(0, 0, 100, 30);
    DrawText(c, QStringLiteral("Mitte"), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const TRect cell = Bounds((100 - size.cx) / 2, (30 - size.cy) / 2, size.cx, size.cy);
    const TRect ink = Ink(b.Store());
    EXPECT_FALSE(ink.IsEmpty());
    EXPECT_EQ(IntersectRect(ink, cell), ink);

    // Right-to-left reading leaves Latin text where it was.
    TBitmap rtl(100, 30);
    rtl.Canvas()->Font()->SetColor(clBlack);
    rtl.Canvas()->Brush()->SetStyle(TBrushStyle::bsClear);
    DrawText(*rtl.Canvas(), QStringLiteral("Mitte"), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_RTLREADING);
    EXPECT_EQ(Art(rtl.Store()), Art(b.Store()));

    // Right-aligned.
    b.SetSize(0, 0);
    b.SetSize(100, 30);
    DrawText(c, QStringLiteral("Mitte"), r, DT_RIGHT | DT_SINGLELINE);
    EXPECT_GE(Ink(b.Store()).Left, 100 - size.cx);

    // Clipped to the rectangle unless DT_NOCLIP.
    b.SetSize(0, 0);
    b.SetSize(100, 30);
    TRect narrow = Rect(0, 0, size.cx / 2, 30);
    DrawText(c, QStringLiteral("Mitte"), narrow, 0);
    EXPECT_LE(Ink(b.Store()).Right, size.cx / 2);
    DrawText(c, QStringLiteral("Mitte"), narrow, DT_NOCLIP);
    EXPECT_GT(Ink(b.Store()).Right, size.cx / 2);

    // A solid brush paints the text cell; a clear one leaves the background.
    b.SetSize(0, 0);
    b.SetSize(100, 30);
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(clRed);
    DrawText(c, QStringLiteral("Mitte"), r, 0);
    EXPECT_EQ(b.Store().Pixel(0, size.cy - 1), clRed);
    EXPECT_EQ(b.Store().Pixel(size.cx, 0), clWhite);
    EXPECT_EQ(b.Store().Pixel(0, size.cy), clWhite);
}

TEST(Text, DrawingFollowsTheOriginAndClipAndRaisesTheChange)
{
    TBitmap b(60, 40);
    int changes = 0;
    b.OnChange = [&](TObject*) { ++changes; };
    TCanvas& c = *b.Canvas();
    c.Font()->SetColor(clBlack);
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    c.MoveOrigin(20, 10);
    c.TextOut(0, 0, QStringLiteral("W"));
    EXPECT_GT(changes, 0);
    const TRect ink = Ink(b.Store());
    EXPECT_GE(ink.Left, 20);
    EXPECT_GE(ink.Top, 10);
    EXPECT_EQ(c.PenPos(), Point(c.TextWidth(QStringLiteral("W")), 0));
    c.IntersectClipRect(Rect(0, 0, 0, 0));
    b.SetSize(0, 0);
    b.SetSize(60, 40);
    c.TextOut(0, 0, QStringLiteral("W"));
    EXPECT_TRUE(Ink(b.Store()).IsEmpty());
}
