// JPEG pictures through libjpeg: baseline and progressive; damaged data raises.

#include "platform/base/QtBytes.h"
#include "platform/graphics/Graphics.h"

#include "platform/base/SysUtils.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Feeds JPEG and BMP bytes to TJPEGImage and TPicture and checks the decoded pixels, the change
// notice and the error raised for bad data. Fixture supplies the raw bytes and Near compares
// colours with a tolerance, since decoded JPEG pixels are not exact. The later tests damage copies
// of the same fixtures, first in chosen ways and then at random, and accept EInvalidGraphic as the
// one kind of failure.
QByteArray Fixture(const char* name)
{
    QFile f(QStringLiteral(KELVANE_TEST_DATA "/graphics/") + QString::fromUtf8(name));
    // ADD_FAILURE does not stop the test, and reading an unopened file gives an empty array, so
    // the caller goes on with no data and its own checks fail as well.
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name;
    return f.readAll();
}

// Lossy coding: each channel within a few steps.
::testing::AssertionResult Near(TColor actual, TColor expected)
{
    // The limit applies to the sum of the three channel differences. Against clRed, (250, 4, 3)
    // differs by 5 + 4 + 3 = 12 and passes; one step more in any channel fails.
    const int d = std::abs(GetRValue(actual) - GetRValue(expected)) + std::abs(GetGValue(actual) - GetGValue(expected)) +
                  std::abs(GetBValue(actual) - GetBValue(expected));
    if (d <= 12)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << "colour " << actual << " is not near " << expected;
}
}  // namespace

TEST(Jpeg, BaselineAndProgressiveDecodeToTheirPixels)
{
    for (const char* name : {"baseline.jpg", "progressive.jpg"}) {
        SCOPED_TRACE(name);
        TJPEGImage jpeg;
        int changes = 0;
        jpeg.OnChange = [&](TObject*) { ++changes; };
        jpeg.LoadFromBytes(ToBytes(Fixture(name)));
        EXPECT_GE(changes, 1);
        // Comparing through std::string compares the text; two plain char pointers would compare
        // addresses.
        EXPECT_EQ(jpeg.Progressive(), std::string(name) == "progressive.jpg");
        // The size checks are fatal because the pixel reads below rely on a 32 by 16 store.
        ASSERT_EQ(jpeg.Width(), 32);
        ASSERT_EQ(jpeg.Height(), 16);
        // The picture is red on the left and blue on the right. Columns 13 to 19, around the
        // colour change, are not probed.
        for (int y : {0, 8, 15}) {
            EXPECT_TRUE(Near(jpeg.Bitmap().Store().Pixel(2, y), clRed));
            EXPECT_TRUE(Near(jpeg.Bitmap().Store().Pixel(12, y), clRed));
            EXPECT_TRUE(Near(jpeg.Bitmap().Store().Pixel(20, y), clBlue));
            EXPECT_TRUE(Near(jpeg.Bitmap().Store().Pixel(31, y), clBlue));
        }
        // Drawn like a bitmap.
        TBitmap target(32, 16);
        target.Canvas()->Draw(0, 0, &jpeg);
        EXPECT_TRUE(Near(target.Store().Pixel(2, 2), clRed));
    }
}

TEST(Jpeg, PictureRecognisesJpegAndCopiesIt)
{
    TPicture p;
    p.LoadFromBytes(ToBytes(Fixture("progressive.jpg")));
    // TPicture chooses the graphic class from the bytes alone, as no file name or type is passed
    // in. The cast gives null if it chose another class.
    auto* jpeg = dynamic_cast<TJPEGImage*>(p.Graphic());
    ASSERT_NE(jpeg, nullptr);
    TPicture copy;
    copy.Assign(p);
    auto* copied = dynamic_cast<TJPEGImage*>(copy.Graphic());
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->Progressive());
    EXPECT_EQ(copied->Width(), 32);
}

TEST(Jpeg, DamagedDataRaisesThePlatformError)
{
    const QByteArray good = Fixture("baseline.jpg");
    const QByteArray progressive = Fixture("progressive.jpg");
    QByteArray noFrame = good;
    // The scan starts behind the two-byte start marker and turns each FF C0, the baseline frame
    // header, into FF CF. The casts are needed because plain char may be signed, and then 0xFF
    // would never match. good keeps its bytes, as QByteArray detaches on the first write.
    for (qsizetype i = 2; i + 1 < noFrame.size(); ++i)
        if (static_cast<unsigned char>(noFrame[i]) == 0xFF && static_cast<unsigned char>(noFrame[i + 1]) == 0xC0)
            noFrame[i + 1] = static_cast<char>(0xCF);  // an unsupported frame type
    // The cases run from no data through a bare start marker and cut files to another format. The
    // halved files matter most: libjpeg's standard data sources only warn when data ends early and
    // fill up the rest, yet here the load must raise.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("\xFF\xD8", 2),
        QByteArray("\xFF\xD8\xFF\xE0garbage that is no JPEG at all", 33),
        good.left(20),
        good.left(good.size() / 2),
        progressive.left(progressive.size() / 2),
        noFrame,
        QByteArray("BM not a jpeg"),
    };
    int index = 0;
    for (const QByteArray& data : cases) {
        SCOPED_TRACE(index++);
        TJPEGImage jpeg;
        EXPECT_THROW(jpeg.LoadFromBytes(ToBytes(data)), EInvalidGraphic);
        // No half-decoded picture may be left behind after the exception.
        EXPECT_TRUE(jpeg.Empty());
    }
    // A failed load keeps the previous picture.
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(ToBytes(good));
    EXPECT_THROW(jpeg.LoadFromBytes(ToBytes(good.left(good.size() / 2))), EInvalidGraphic);
    EXPECT_EQ(jpeg.Width(), 32);
}

// Random damage to JPEG and BMP data gives a picture or the platform's error, never a crash.
TEST(Pictures, RandomDamageNeverCrashes)
{
    const QByteArray originals[] = {Fixture("baseline.jpg"), Fixture("progressive.jpg"), Fixture("pal8.bmp"),
                                    Fixture("bw1.bmp")};
    // A fixed seed makes every run damage the same bytes. The generator relies on unsigned
    // wrap-around, and the shift drops the low bits, which repeat soonest.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    int loaded = 0, refused = 0;
    for (const QByteArray& original : originals) {
        for (int round = 0; round < 150; ++round) {
            QByteArray data = original;
            const int flips = 1 + static_cast<int>(next() % 4);
            // One to four bytes are overwritten with random values. The value is drawn before the
            // position, because the right side of an assignment is evaluated first since C++17;
            // splitting the statement the other way round changes the whole sequence.
            for (int i = 0; i < flips; ++i)
                data[static_cast<qsizetype>(next() % static_cast<uint32_t>(data.size()))] = static_cast<char>(next());
            // About one round in four also loses its tail, keeping anything from no byte to all
            // but one.
            if (next() % 4 == 0)
                data.truncate(static_cast<qsizetype>(next() % static_cast<uint32_t>(data.size())));
            TPicture p;
            // Only EInvalidGraphic is caught, so an exception of another type fails the test.
            try {
                p.LoadFromBytes(ToBytes(data));
                ++loaded;
            } catch (const EInvalidGraphic&) {
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 0);
    // Four originals with 150 rounds each make 600, and each round must end as loaded or refused.
    EXPECT_EQ(loaded + refused, 600);
}
