// Bitmaps: loading BMP files and DIBs, the transparency rule, one-bit bitmaps, change
// notices, copies; image lists.

#include "PixelArt.h"

#include "platform/base/QtBytes.h"
#include "platform/base/SysUtils.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
// ADD_FAILURE marks the test as failed but does not stop it: the caller goes on with the empty
// array that readAll gives for an unopened file.
QByteArray Fixture(const char* name)
{
    QFile f(QStringLiteral(KELVANE_TEST_DATA "/graphics/") + QString::fromUtf8(name));
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name;
    return f.readAll();
}

// The pixel formulas of tests/data/graphics/make-fixtures.sh.
TColor RgbFixturePixel(int x, int y)
{
    // Red changes with the column and green with the row, so swapped channels or flipped rows show
    // up. Blue wraps at 256: at (4, 3) it is 444 % 256 = 188.
    return RGB(40 * x + 10, 60 * y + 5, (x * y * 37) % 256);
}

// The order matters: it is the colour table written by PatternDib, where 0 must be black and 15
// white, and it gives the expected pixels of pal4.bmp.
constexpr TColor Standard16[16] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clSilver,
                                   clGray, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};

// Lowest byte first, as BMP headers store numbers: 40 becomes 28 00 00 00 in hex.
void Put32(QByteArray& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(QByteArray& b, uint16_t v)
{
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>(v >> 8));
}

// The 8 x 8, 4-bit dither pattern DIB without file header: a black and white
// checkerboard, black at the top-left, rows stored bottom-up.
QByteArray PatternDib()
{
    QByteArray d;
    Put32(d, 40);
    Put32(d, 8);
    // A positive height means that the bottom row is stored first.
    Put32(d, 8);
    Put16(d, 1);
    Put16(d, 4);
    Put32(d, 0);
    Put32(d, 32);
    Put32(d, 0);
    Put32(d, 0);
    // Zero colours used stands for the full table of the depth, here 2^4 = 16 entries.
    Put32(d, 0);
    Put32(d, 0);
    // A table entry is blue, green, red and a zero byte.
    for (TColor c : Standard16) {
        d.append(static_cast<char>(GetBValue(c)));
        d.append(static_cast<char>(GetGValue(c)));
        d.append(static_cast<char>(GetRValue(c)));
        d.append('\0');
    }
    // Stored row 0 is y = 7. Each byte holds two pixels, the left one in the high half: at x = 0,
    // y = 7 the left is white (15) and the right black (0), giving 0xF0. A row takes 4 bytes, so
    // it needs no padding.
    for (int row = 0; row < 8; ++row) {
        const int y = 7 - row;
        for (int x = 0; x < 8; x += 2) {
            const int hi = (x + y) % 2 == 0 ? 0 : 15;
            const int lo = (x + 1 + y) % 2 == 0 ? 0 : 15;
            d.append(static_cast<char>(hi << 4 | lo));
        }
    }
    return d;
}
}  // namespace

TEST(BitmapLoading, EveryDepthGivesItsPixels)
{
    // The widths leave the pixel bytes of a row short of a multiple of four, so the loader has to
    // skip padding: 5 pixels of 24 bits are 15 bytes, stored as 16. In pal4.bmp the formula gives
    // each of the 15 pixels a different table entry, from 0 to 14.
    struct {
        const char* File;
        TPixelFormat Format;
        int Width, Height;
        TColor (*Expected)(int, int);
        bool Monochrome;
    } cases[] = {
        {"rgb24.bmp", TPixelFormat::pf24bit, 5, 4, RgbFixturePixel, false},
        {"pal8.bmp", TPixelFormat::pf8bit, 5, 4, RgbFixturePixel, false},
        {"pal4.bmp", TPixelFormat::pf4bit, 5, 3, [](int x, int y) { return Standard16[(x + 5 * y) % 16]; }, false},
        {"bw1.bmp", TPixelFormat::pf1bit, 11, 3, [](int x, int y) { return (x + y) % 3 == 0 ? clWhite : clBlack; },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        TBitmap b;
        b.LoadFromBytes(ToBytes(Fixture(c.File)));
        ASSERT_EQ(b.Width(), c.Width);
        ASSERT_EQ(b.Height(), c.Height);
        EXPECT_EQ(b.PixelFormat(), c.Format);
        EXPECT_EQ(b.Monochrome(), c.Monochrome);
        for (int y = 0; y < c.Height; ++y)
            for (int x = 0; x < c.Width; ++x)
                ASSERT_EQ(b.Store().Pixel(x, y), c.Expected(x, y)) << x << "," << y;
    }
}

TEST(BitmapLoading, HeaderlessPatternDib)
{
    const QByteArray dib = PatternDib();
    // 40 bytes of header, 16 * 4 of colour table and 8 * 4 of pixels.
    ASSERT_EQ(dib.size(), 136);
    TBitmap b;
    b.LoadFromBytes(ToBytes(dib));
    EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf4bit);
    EXPECT_EQ(Art(b.Store()), Diagram(R"(
#.#.#.#.
.#.#.#.#
#.#.#.#.
.#.#.#.#
#.#.#.#.
.#.#.#.#
#.#.#.#.
.#.#.#.#)"));
    // The same through a picture, which recognises the header.
    TPicture p;
    p.LoadFromBytes(ToBytes(dib));
    ASSERT_NE(dynamic_cast<TBitmap*>(p.Graphic()), nullptr);
    EXPECT_EQ(p.Width(), 8);
}

TEST(BitmapLoading, TopDownRowsAndCoreHeaders)
{
    // 2 x 2, 24 bits, negative height: the first stored row is the top one.
    QByteArray d;
    Put32(d, 40);
    Put32(d, 2);
    Put32(d, static_cast<uint32_t>(-2));
    Put16(d, 1);
    Put16(d, 24);
    // The six remaining header fields; zero compression means plain pixel rows.
    for (int i = 0; i < 6; ++i)
        Put32(d, 0);
    // Pixels are stored blue, green, red, so 00 00 FF is red and FF 00 00 is blue. Two zero bytes
    // pad the 6 pixel bytes of a row to 8. The length is passed along because the data contains
    // zero bytes, which would end a C string.
    const char rows[] = "\x00\x00\xFF" "\xFF\x00\x00" "\x00\x00" "\x00\x00\x00" "\xFF\xFF\xFF" "\x00\x00";
    d.append(rows, 16);
    TBitmap b;
    b.LoadFromBytes(ToBytes(d));
    EXPECT_EQ(Art(b.Store()), Diagram(R"(
rb
#.)"));

    // A 12-byte core header with a 3-byte colour table.
    QByteArray core;
    // Width and height take 16 bits each in this header, hence Put16: 2 x 1 pixels, one plane, one
    // bit.
    Put32(core, 12);
    Put16(core, 2);
    Put16(core, 1);
    Put16(core, 1);
    Put16(core, 1);
    core.append("\x00\x00\xFF" "\x00\xFF\x00", 6);  // red, lime
    // The highest bit is the leftmost pixel: 0x40 is 01000000 in binary, so table entry 0 (red)
    // comes before entry 1 (lime). The other three bytes are padding.
    core.append("\x40\x00\x00\x00", 4);               // 0 then 1
    b.LoadFromBytes(ToBytes(core));
    EXPECT_EQ(Art(b.Store()), "rg");
}

TEST(BitmapLoading, DamagedDataRaisesAndLeavesTheBitmap)
{
    const QByteArray rgb = Fixture("rgb24.bmp");
    QByteArray rle = Fixture("pal8.bmp");
    // Offsets count from the start of the file, whose own header takes 14 bytes. The info header
    // follows: its size at 14, the width at 18 to 21, the bit depth at 28 and the compression at
    // 30.
    rle[30] = 1;  // RLE8
    QByteArray sixteen = Fixture("rgb24.bmp");
    sixteen[28] = 16;
    QByteArray hugeSize = Fixture("rgb24.bmp");
    hugeSize[21] = 0x7F;  // width 0x7F000005
    QByteArray badHeader = Fixture("rgb24.bmp");
    badHeader[14] = 41;
    // The cuts fall in different places: 30 bytes end inside the info header, and 100 bytes of the
    // pattern end 4 short of its pixels, which begin at 40 + 64 = 104.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("BM"),
        rgb.left(rgb.size() - 3),
        rgb.left(30),
        Fixture("pal4.bmp").left(60),  // inside the colour table
        PatternDib().left(100),
        rle,
        sixteen,
        hugeSize,
        badHeader,
    };
    int index = 0;
    for (const QByteArray& data : cases) {
        // The cases have no names, so the index in the trace tells which one failed.
        SCOPED_TRACE(index++);
        TBitmap b(2, 1);
        b.Store().SetPixel(0, 0, clRed);
        int changes = 0;
        // Attached after the red marker pixel is set. A load that throws must leave both the old
        // pixels and the change count alone, so the data has to be checked before the bitmap is
        // touched.
        b.OnChange = [&](TObject*) { ++changes; };
        EXPECT_THROW(b.LoadFromBytes(ToBytes(data)), EInvalidGraphic);
        EXPECT_EQ(Art(b.Store()), "r.");
        EXPECT_EQ(changes, 0);
    }
}

TEST(BitmapLoading, FilesAndResourcesRaiseThePlatformErrors)
{
    TBitmap b;
    // A source that cannot be found raises its own error type, apart from the EInvalidGraphic
    // raised for bytes that are no picture.
    EXPECT_THROW(b.LoadFromFile(QStringLiteral(KELVANE_TEST_DATA "/graphics/missing.bmp")), EFOpenError);
    EXPECT_THROW(b.LoadFromResourceName(QStringLiteral("NOSUCHBITMAP")), EResNotFound);
    b.LoadFromFile(QStringLiteral(KELVANE_TEST_DATA "/graphics/pal4.bmp"));
    EXPECT_EQ(b.Width(), 5);
    TPicture p;
    EXPECT_THROW(p.LoadFromBytes(BytesOf("not a picture")), EInvalidGraphic);
}

TEST(Bitmap, TransparentColourRule)
{
    TBitmap b(3, 2);
    b.Store().SetPixel(0, 1, clFuchsia);  // bottom-left
    EXPECT_EQ(b.TransparentMode(), TTransparentMode::tmAuto);
    EXPECT_EQ(b.TransparentColor(), clFuchsia);
    b.SetTransparentColor(clRed);
    EXPECT_EQ(b.TransparentMode(), TTransparentMode::tmFixed);
    EXPECT_EQ(b.TransparentColor(), clRed);
    // Going to one bit rewrites the stored pixels and going back does not restore them, which the
    // last check of this test relies on.
    b.SetMonochrome(true);
    EXPECT_EQ(b.TransparentColor(), clRed) << "an explicit colour wins";
    // clDefault is not taken as a colour here: it drops the fixed one and returns to the automatic
    // rule.
    b.SetTransparentColor(clDefault);
    EXPECT_EQ(b.TransparentMode(), TTransparentMode::tmAuto);
    EXPECT_EQ(b.TransparentColor(), clWhite) << "one-bit: white";
    b.SetMonochrome(false);
    EXPECT_EQ(b.TransparentColor(), clBlack) << "fuchsia became black in one bit";
}

TEST(Bitmap, OneBitBitmapsHoldBlackAndWhiteOnly)
{
    TBitmap b;
    b.SetSize(3, 1);
    b.Store().SetPixel(0, 0, clRed);
    b.Store().SetPixel(1, 0, clSilver);
    // Silver is nearer to white than to black and still becomes black, so the reduction does not
    // pick the nearest colour.
    b.SetMonochrome(true);
    EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf1bit);
    EXPECT_EQ(Art(b.Store()), "##.");
    // Later drawing is reduced in the same way: yellow is stored as black.
    b.Canvas()->SetPixel(2, 0, clYellow);
    EXPECT_EQ(Art(b.Store()), "###");
    b.Canvas()->Brush()->SetColor(clWhite);
    b.Canvas()->FillRect(Rect(0, 0, 2, 1));
    EXPECT_EQ(Art(b.Store()), "..#");
    b.SetPixelFormat(TPixelFormat::pf24bit);
    EXPECT_FALSE(b.Monochrome());
}

TEST(Bitmap, EveryChangeRaisesTheNotice)
{
    TBitmap b;
    TBitmap other(4, 4);
    int changes = 0;
    b.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &b);
        ++changes;
    };
    // The steps run in this order on the same bitmap, and each starts from what the one before
    // left. "same size" needs the 3 x 2 of the first step, and "fill outside" needs a bitmap that
    // ends before (10, 10).
    struct {
        const char* Name;
        std::function<void()> Step;
        int Notices;
    } steps[] = {
        {"size", [&] { b.SetSize(3, 2); }, 1},
        {"same size", [&] { b.SetSize(3, 2); }, 0},
        {"width", [&] { b.SetWidth(5); }, 1},
        {"fill", [&] { b.Canvas()->FillRect(Rect(0, 0, 2, 2)); }, 1},
        {"fill outside", [&] { b.Canvas()->FillRect(Rect(10, 10, 20, 20)); }, 0},
        {"line", [&] { b.Canvas()->MoveTo(0, 0); b.Canvas()->LineTo(3, 0); }, 1},
        {"copy in", [&] { b.Canvas()->CopyRect(Rect(0, 0, 2, 2), *other.Canvas(), Rect(0, 0, 2, 2)); }, 1},
        {"assign", [&] { b.Assign(&other); }, 1},
        {"load", [&] { b.LoadFromBytes(ToBytes(PatternDib())); }, 1},
        {"monochrome", [&] { b.SetMonochrome(true); }, 1},
        {"transparent", [&] { b.SetTransparent(true); }, 1},
        {"assign nil", [&] { b.Assign(nullptr); }, 1},
        {"dormant", [&] { b.Dormant(); }, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Name);
        // Reset before each step, so Notices counts that step alone.
        changes = 0;
        s.Step();
        EXPECT_EQ(changes, s.Notices);
    }
    // Holds because "assign nil" is the last step that changes the size.
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Height(), 0);
    EXPECT_TRUE(b.Empty());
}

TEST(Bitmap, AssignCopiesPixelsAndSettings)
{
    TBitmap a(2, 2);
    a.Store().SetPixel(1, 1, clRed);
    a.SetTransparent(true);
    a.SetTransparentColor(clBlue);
    TBitmap b(7, 7);
    b.Assign(&a);
    // Changes the source after the copy: b must still show white at (0, 0).
    a.Store().SetPixel(0, 0, clBlack);
    EXPECT_EQ(Art(b.Store()), Diagram(R"(
..
.r)"));
    EXPECT_TRUE(b.Transparent());
    EXPECT_EQ(b.TransparentColor(), clBlue);
    // Resizing keeps what fits.
    b.SetSize(3, 1);
    // Only row 0 fits, so the red pixel at (1, 1) is cut off; growing again brings a white row,
    // not the old pixels.
    EXPECT_EQ(Art(b.Store()), "...");
    b.SetSize(3, 2);
    EXPECT_EQ(Art(b.Store()), Diagram(R"(
...
...)"));

    // No source: empty, and the settings of a new bitmap.
    a.SetMonochrome(true);
    // Gives b settings that differ from a new bitmap's, so that assigning nullptr has something to
    // undo.
    b.Assign(&a);
    b.Assign(nullptr);
    const TBitmap fresh;
    EXPECT_TRUE(b.Empty());
    EXPECT_FALSE(b.Monochrome());
    EXPECT_EQ(b.PixelFormat(), fresh.PixelFormat());
    EXPECT_FALSE(b.Transparent());
    EXPECT_EQ(b.TransparentMode(), TTransparentMode::tmAuto);
    // In a 1 x 1 bitmap the single pixel is also the bottom-left one. It stays red, so the one-bit
    // rule is gone, and the automatic transparent colour follows it.
    b.SetSize(1, 1);
    b.Canvas()->SetPixel(0, 0, clRed);
    EXPECT_EQ(b.Store().Pixel(0, 0), clRed);
    EXPECT_EQ(b.TransparentColor(), clRed);
}

TEST(ImageList, SlotsHoldCopiesOfTheListSize)
{
    TImageList list(2, 2);
    EXPECT_EQ(list.AddBlank(), 0);
    EXPECT_EQ(list.AddBlank(), 1);
    // Larger than the list's 2 x 2: the slot takes the top-left part, where red begins at x = 1.
    // GetBitmap likewise brings the 9 x 9 target to the list's size.
    TBitmap image(3, 3);
    image.Canvas()->Brush()->SetColor(clRed);
    image.Canvas()->FillRect(Rect(1, 0, 3, 3));
    list.Replace(1, &image, nullptr);
    image.Canvas()->FillRect(Rect(0, 0, 3, 3));  // the list holds its own copy
    TBitmap out(9, 9);
    list.GetBitmap(1, &out);
    EXPECT_EQ(Art(out.Store()), Diagram(R"(
.r
.r)"));
    list.GetBitmap(0, &out);
    EXPECT_EQ(out.Width(), 2);
    // With two slots the valid indexes are 0 and 1; these calls try the nearest one on either
    // side.
    EXPECT_THROW(list.Replace(2, &image, nullptr), EListError);
    EXPECT_THROW(list.GetBitmap(-1, &out), EListError);
}

TEST(Picture, HoldsOneGraphicAndForwardsItsChanges)
{
    TPicture p;
    int changes = 0;
    p.OnChange = [&](TObject*) { ++changes; };
    // Asking an empty picture for its bitmap creates one, and asking again gives the same object.
    // The count is then reset so that it covers the resize alone.
    TBitmap* b = p.Bitmap();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(p.Bitmap(), b);
    changes = 0;
    b->SetSize(4, 3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(p.Width(), 4);

    TPicture copy;
    copy.Assign(p);
    ASSERT_NE(copy.Graphic(), nullptr);
    // The copy has a graphic of its own, so clearing p does not reach it.
    EXPECT_NE(copy.Graphic(), p.Graphic());
    EXPECT_EQ(copy.Height(), 3);
    p.SetGraphic(nullptr);
    EXPECT_EQ(p.Width(), 0);
}

TEST(Icon, AlphaBlendsOverTheCanvas)
{
    TIcon icon;
    // Pixels are 0xAARRGGBB. Alpha 0x80 is 128 of 255, so over white green and blue become 255 *
    // 127 / 255 = 127 while red stays 255. Alpha 0 leaves the canvas white.
    icon.SetPixels(3, 1, {0xFFFF0000u, 0x80FF0000u, 0x00FF0000u});
    TBitmap b(3, 1);
    b.Canvas()->Draw(0, 0, &icon);
    EXPECT_EQ(b.Store().Pixel(0, 0), clRed);
    EXPECT_EQ(b.Store().Pixel(1, 0), RGB(255, 127, 127));
    EXPECT_EQ(b.Store().Pixel(2, 0), clWhite);
    EXPECT_THROW(icon.LoadFromBytes(BytesOf("\x89PNG broken")), EInvalidGraphic);
}
