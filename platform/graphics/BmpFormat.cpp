// BMP files (file header + info header) and headerless DIBs.

#include "platform/graphics/BmpFormat.h"

#include "platform/base/SysUtils.h"

#include <cstring>

namespace BmpFormat {
namespace {
// Bounds the memory a header can ask for: at 4 bytes a pixel, 256 MB.
constexpr int64_t MaxPixels = int64_t(1) << 26;  // 64 M pixels

[[noreturn]] void Fail(const QString& why)
{
    throw EInvalidGraphic(QStringLiteral("Ungültige Bitmap: %1").arg(why));
}

// Numbers are put together byte by byte, low byte first, so neither the alignment of the data nor
// the byte order of the machine matters. Each byte is widened before its shift to keep the top one
// out of a sign bit.
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

bool KnownHeaderSize(uint32_t s)
{
    return s == 12 || s == 40 || s == 52 || s == 56 || s == 64 || s == 108 || s == 124;
}
}  // namespace

bool LooksLikeBitmap(const TBytes& data)
{
    if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M')
        return true;
    // A DIB without file header starts with the size of its info header, so the bytes 28 00 00 00
    // (40) are accepted.
    return data.size() >= 4 && KnownHeaderSize(U32(data.data()));
}

TDecoded Decode(const TBytes& data)
{
    const uint8_t* all = data.data();
    const int64_t total = static_cast<int64_t>(data.size());
    int64_t dib = 0;  // where the info header starts
    // -1 marks data without a file header, which states no pixel offset.
    int64_t fileOffBits = -1;
    if (total >= 2 && all[0] == 'B' && all[1] == 'M') {
        if (total < 14)
            Fail(QStringLiteral("Dateikopf unvollständig"));
        fileOffBits = U32(all + 10);
        dib = 14;
    }
    // Four bytes are needed to read the header's size; only then can the rest of the header be
    // checked against it. The field reads below rely on both checks.
    if (total - dib < 4)
        Fail(QStringLiteral("Kopf unvollständig"));
    const uint8_t* h = all + dib;
    const uint32_t headerSize = U32(h);
    if (!KnownHeaderSize(headerSize))
        Fail(QStringLiteral("unbekannte Kopfgröße %1").arg(headerSize));
    if (total - dib < headerSize)
        Fail(QStringLiteral("Kopf unvollständig"));

    int64_t width = 0, height = 0;
    int bitCount = 0, planes = 0;
    uint32_t compression = 0, colorsUsed = 0;
    int paletteEntry = 4;
    // The 12-byte header has unsigned 16-bit sizes and palette entries of three bytes. Its height
    // cannot be negative, so such a picture is always bottom-up.
    if (headerSize == 12) {
        width = U16(h + 4);
        height = U16(h + 6);
        planes = U16(h + 8);
        bitCount = U16(h + 10);
        paletteEntry = 3;
    } else {
        width = I32(h + 4);
        height = I32(h + 8);
        planes = U16(h + 12);
        bitCount = U16(h + 14);
        compression = U32(h + 16);
        colorsUsed = U32(h + 32);
    }
    const bool bottomUp = height > 0;
    // The sign only tells the row order. Negating in 64 bits keeps the smallest 32-bit height from
    // overflowing, and the product below fits for the same reason.
    height = height < 0 ? -height : height;
    if (planes != 1)
        Fail(QStringLiteral("%1 Ebenen").arg(planes));
    if (width <= 0 || height <= 0 || width * height > MaxPixels)
        Fail(QStringLiteral("Größe %1 x %2").arg(width).arg(height));
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        Fail(QStringLiteral("%1 Bit pro Pixel werden nicht unterstützt").arg(bitCount));
    // Compression 3 means that colour masks are given; it is taken for 32 bits only.
    const bool bitFields = compression == 3 && bitCount == 32;
    if (compression != 0 && !bitFields)
        Fail(QStringLiteral("Kompression %1 wird nicht unterstützt").arg(compression));

    int64_t tableAt = dib + headerSize;
    uint32_t masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    if (bitFields) {
        // After a 40-byte header the masks come as 12 extra bytes that push the colour table back.
        // Longer headers hold them inside, at offset 40, and the table position stays.
        const int64_t maskAt = headerSize == 40 ? tableAt : dib + 40;
        if (maskAt + 12 > total)
            Fail(QStringLiteral("Farbmasken fehlen"));
        for (int i = 0; i < 3; ++i)
            masks[i] = U32(all + maskAt + 4 * i);
        if (headerSize == 40)
            tableAt += 12;
    }

    std::vector<uint32_t> palette;
    if (bitCount <= 8) {
        // A count of 0 stands for the full table, 16 entries at 4 bits. A shorter table is
        // allowed, which is why the pixel loop checks each index.
        int64_t count = colorsUsed ? colorsUsed : (int64_t(1) << bitCount);
        if (count > 256)
            Fail(QStringLiteral("Farbtabelle mit %1 Einträgen").arg(count));
        if (tableAt + count * paletteEntry > total)
            Fail(QStringLiteral("Farbtabelle unvollständig"));
        for (int64_t i = 0; i < count; ++i) {
            const uint8_t* e = all + tableAt + i * paletteEntry;
            // Entries are stored blue, green, red; a fourth byte, where there is one, is skipped
            // and the colour made opaque.
            palette.push_back(0xFF000000u | uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0]);
        }
    }
    int64_t pixelsAt = tableAt + static_cast<int64_t>(palette.size()) * paletteEntry;
    // The file's offset counts only when it points behind the header and into the data; otherwise
    // the pixels are taken to follow the colour table.
    if (fileOffBits >= 0 && fileOffBits >= dib + headerSize && fileOffBits < total)
        pixelsAt = fileOffBits;

    // Rows are padded to 4 bytes: 5 pixels of 24 bits fill 15 bytes and take 16. The check asks
    // just 15 of the last row, so a file that leaves out the final padding still loads.
    const int64_t stride = (width * bitCount + 31) / 32 * 4;
    const int64_t lastRow = (width * bitCount + 7) / 8;
    if (pixelsAt + stride * (height - 1) + lastRow > total)
        Fail(QStringLiteral("Bilddaten unvollständig"));

    TDecoded out;
    out.BitCount = bitCount;
    out.Pixels.SetSize(static_cast<int>(width), static_cast<int>(height));
    auto channel = [](uint32_t v, uint32_t mask) -> uint32_t {
        // A mask without bits would keep the loop below running for ever.
        if (!mask)
            return 0;
        int shift = 0;
        while (!(mask & 1u)) {
            mask >>= 1;
            ++shift;
        }
        const uint32_t c = (v >> shift) & mask;
        // Scales the field to 0..255 with rounding: 16 in a five-bit field gives (16 * 255 + 15) /
        // 31 = 132.
        return mask == 0xFF ? c : static_cast<uint32_t>((uint64_t(c) * 255 + mask / 2) / mask);
    };
    for (int64_t row = 0; row < height; ++row) {
        const uint8_t* src = all + pixelsAt + row * stride;
        // The first stored row of a bottom-up picture lands in the last scan line.
        uint32_t* dst = out.Pixels.ScanLine(static_cast<int>(bottomUp ? height - 1 - row : row));
        for (int64_t x = 0; x < width; ++x) {
            uint32_t p = 0xFF000000u;
            switch (bitCount) {
            case 1:
            case 4:
            case 8: {
                const int64_t bit = x * bitCount;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 1 gives bit 4 and
                // shift 0, the low half of byte 0.
                const unsigned shift = static_cast<unsigned>(8 - bitCount - bit % 8);
                const unsigned index = (src[bit / 8] >> shift) & ((1u << bitCount) - 1);
                // An index beyond the table shows black.
                p = index < palette.size() ? palette[index] : 0xFF000000u;
                break;
            }
            case 24:
                p |= uint32_t(src[3 * x + 2]) << 16 | uint32_t(src[3 * x + 1]) << 8 | src[3 * x];
                break;
            case 32: {
                const uint32_t v = U32(src + 4 * x);
                // Bits outside the three masks are dropped, so a stored alpha value has no effect
                // and the pixel stays opaque.
                p |= channel(v, masks[0]) << 16 | channel(v, masks[1]) << 8 | channel(v, masks[2]);
                break;
            }
            }
            dst[x] = p;
        }
    }
    if (bitCount == 1) {
        auto bw = [](uint32_t p) { return p == 0xFF000000u || p == 0xFFFFFFFFu; };
        // Either order of the two colours counts, as pixels are already resolved to real black and
        // white. A table of one entry does not qualify.
        out.BlackAndWhite = palette.size() == 2 && bw(palette[0]) && bw(palette[1]);
    }
    return out;
}

}  // namespace BmpFormat
