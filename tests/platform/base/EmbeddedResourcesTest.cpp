// The pictures, glyphs, icon and dither pattern that the program embeds: present under
// the names the program uses, and in the formats it relies on.
#include "platform/base/QtBytes.h"
#include "platform/base/Resources.h"
#include "platform/base/SysUtils.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstdint>

namespace {
QByteArray ReadEmbedded(const QString& path)
{
    QFile f(QStringLiteral(":/res/") + path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

uint32_t U32(const QByteArray& d, int at)
{
    return uint32_t(uint8_t(d[at])) | uint32_t(uint8_t(d[at + 1])) << 8 |
           uint32_t(uint8_t(d[at + 2])) << 16 | uint32_t(uint8_t(d[at + 3])) << 24;
}
uint16_t U16(const QByteArray& d, int at) { return uint16_t(uint8_t(d[at]) | uint8_t(d[at + 1]) << 8); }

// The marker of the first JPEG frame header (0xC0 baseline, 0xC2 progressive) and its size.
struct JpegFrame {
    int Marker = 0, Width = 0, Height = 0;
};
JpegFrame FirstFrame(const QByteArray& d)
{
    for (int i = 2; i + 9 <= d.size();) {
        const int marker = uint8_t(d[i + 1]);
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2)
            return {marker, uint8_t(d[i + 7]) << 8 | uint8_t(d[i + 8]), uint8_t(d[i + 5]) << 8 | uint8_t(d[i + 6])};
        i += 2 + (uint8_t(d[i + 2]) << 8 | uint8_t(d[i + 3]));
    }
    return {};
}
}  // namespace

TEST(EmbeddedResources, PicturesAreJpegsOfTheirSizeAndCoding)
{
    struct Case {
        const char* Path;
        int Marker, Width, Height;
    };
    for (const Case& c : {Case{"pictures/image1.jpg", 0xC0, 188, 500}, Case{"pictures/image2.jpg", 0xC2, 188, 142}}) {
        SCOPED_TRACE(c.Path);
        const JpegFrame f = FirstFrame(ReadEmbedded(QString::fromLatin1(c.Path)));
        EXPECT_EQ(f.Marker, c.Marker);
        EXPECT_EQ(f.Width, c.Width);
        EXPECT_EQ(f.Height, c.Height);
    }
}

TEST(EmbeddedResources, GlyphsAreBitmapsOfTheirSizeAndDepthWithOliveBottomLeft)
{
    struct Case {
        const char* Path;
        int Size, Bits;
    };
    for (const Case& c : {Case{"glyphs/umstellen.bmp", 32, 24}, Case{"glyphs/testlauf.bmp", 32, 4},
                          Case{"glyphs/beenden.bmp", 24, 4}}) {
        SCOPED_TRACE(c.Path);
        const QByteArray d = ReadEmbedded(QString::fromLatin1(c.Path));
        ASSERT_GE(d.size(), 54);
        EXPECT_EQ(d.left(2), QByteArray("BM"));
        EXPECT_EQ(U32(d, 2), uint32_t(d.size()));
        EXPECT_EQ(U32(d, 14), 40u);
        EXPECT_EQ(int32_t(U32(d, 18)), c.Size);
        EXPECT_EQ(int32_t(U32(d, 22)), c.Size);  // positive: bottom row first
        EXPECT_EQ(U16(d, 28), c.Bits);
        EXPECT_EQ(U32(d, 30), 0u);
        // The first stored pixel is the bottom-left one, the colour drawn transparent.
        const int pixels = int(U32(d, 10));
        ASSERT_LT(pixels + 2, d.size());
        if (c.Bits == 24) {
            EXPECT_EQ(d.mid(pixels, 3), QByteArray("\x00\x80\x80", 3));
        } else {
            const int index = uint8_t(d[pixels]) >> 4;
            EXPECT_EQ(d.mid(54 + 4 * index, 3), QByteArray("\x00\x80\x80", 3));
        }
    }
}

TEST(EmbeddedResources, DitherPatternIsTheHeaderlessFourBitCheckerboard)
{
    const QByteArray d = ToQByteArray(LoadResource(ResourceType::Bitmap, QStringLiteral("CLRBTNPATTERN")));
    ASSERT_EQ(d.size(), 136);
    EXPECT_EQ(U32(d, 0), 40u);
    EXPECT_EQ(int32_t(U32(d, 4)), 8);
    EXPECT_EQ(int32_t(U32(d, 8)), 8);
    EXPECT_EQ(U16(d, 12), 1);
    EXPECT_EQ(U16(d, 14), 4);
    EXPECT_EQ(U32(d, 16), 0u);
    EXPECT_EQ(U32(d, 20), 32u);
    for (int at : {24, 28, 32, 36})
        EXPECT_EQ(U32(d, at), 0u) << at;
    // Blue, green, red, 0 of the standard sixteen colours, black to white.
    const uint32_t rgb[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                              0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(U32(d, 40 + 4 * i), rgb[i]) << i;
    // Rows bottom-up; black (0) at the top-left pixel, so on every pixel with x + y even.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint8_t byte = uint8_t(d[104 + (7 - y) * 4 + x / 2]);
            const int index = x % 2 ? byte & 0x0F : byte >> 4;
            EXPECT_EQ(index, (x + y) % 2 ? 15 : 0) << x << "," << y;
        }
}

TEST(EmbeddedResources, IconIsFoundByTypeAndName)
{
    EXPECT_TRUE(ResourceExists(ResourceType::Icon, QStringLiteral("MAINICON")));
    EXPECT_EQ(ToQByteArray(LoadResource(ResourceType::Icon, QStringLiteral("mainicon"))).left(8), QByteArray("\x89PNG\r\n\x1a\n"));
    EXPECT_THROW(LoadResource(ResourceType::Bitmap, QStringLiteral("NOSUCHBITMAP")), EResNotFound);
}
