// TIcon (pixels with alpha) and TPicture (one graphic of any kind).

#include "platform/graphics/BmpFormat.h"
#include "platform/graphics/Raster.h"

#include "platform/base/QtBytes.h"
#include "platform/base/SysUtils.h"

#include <QFile>
#include <QImage>

#include <algorithm>

using namespace GraphicsRaster;

// Keeps icon pixels with alpha, blends them onto a canvas, and lets a picture own one graphic
// whose class is chosen from the leading bytes of the data. SetPixels wants exactly width x height
// values in row order; anything else empties the icon, and the change notice is raised either way.
// TPicture routes each new graphic through SetGraphic, which ties the graphic's change notice to
// the picture's own. Loading and copying build the new graphic completely before it replaces the
// old one.
void TIcon::SetPixels(int width, int height, std::vector<uint32_t> argb)
{
    if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        FWidth = FHeight = 0;
        FPixels.clear();
    } else {
        FWidth = width;
        FHeight = height;
        FPixels = std::move(argb);
    }
    Changed();
}

void TIcon::LoadFromBytes(const TBytes& data)
{
    QImage image = QImage::fromData(data.data(), static_cast<int>(data.size()), "PNG");
    if (image.isNull())
        throw EInvalidGraphic(QStringLiteral("Ungültiges Symbol: keine lesbaren PNG-Daten"));
    // Gives 0xAARRGGBB values with colours not premultiplied by alpha, which is what the blending
    // in Draw expects.
    image = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<uint32_t> pixels(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        std::copy(line, line + image.width(), pixels.begin() + static_cast<ptrdiff_t>(y) * image.width());
    }
    SetPixels(image.width(), image.height(), std::move(pixels));
}

void TIcon::Draw(TCanvas& canvas, const TRect& rect)
{
    TTarget t = TCanvasAccess::Target(canvas);
    const int dw = rect.Width(), dh = rect.Height();
    if (t.Empty() || FPixels.empty() || dw <= 0 || dh <= 0)
        return;
    const TPoint o = TCanvasAccess::Origin(canvas);
    TRect d = rect;
    OffsetRect(d, o.X, o.Y);
    // Only the loops use the clipped rectangle. Scaling below still measures from d, so a partly
    // hidden icon keeps its proportions.
    const TRect c = IntersectRect(d, t.Clip);
    if (c.IsEmpty())
        return;
    for (int y = c.Top; y < c.Bottom; ++y) {
        // Samples at the centre of the target pixel. With 16 source rows on 32 target rows, row 5
        // reads 11 * 16 / 64 = 2 and the last row, 31, reads 15, so the index stays below FHeight.
        const int sy = static_cast<int>((2 * int64_t(y - d.Top) + 1) * FHeight / (2 * int64_t(dh)));
        uint32_t* to = t.Store->ScanLine(y);
        for (int x = c.Left; x < c.Right; ++x) {
            const int sx = static_cast<int>((2 * int64_t(x - d.Left) + 1) * FWidth / (2 * int64_t(dw)));
            const uint32_t s = FPixels[static_cast<size_t>(sy) * static_cast<size_t>(FWidth) + static_cast<size_t>(sx)];
            const uint32_t a = s >> 24;
            if (a == 0)
                continue;
            if (a == 255) {
                to[x] = s;
                continue;
            }
            const uint32_t dpx = to[x];
            uint32_t out = 0xFF000000u;
            // Blends each channel, with 127 added to round to nearest: source 200 at alpha 128
            // over 100 gives (25600 + 12700 + 127) / 255 = 150. The result is written as opaque.
            for (int shift = 0; shift <= 16; shift += 8) {
                const uint32_t sc = (s >> shift) & 0xFF, dc = (dpx >> shift) & 0xFF;
                out |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
            }
            to[x] = out;
        }
    }
    canvas.Changed();
}

// ---------------------------------------------------------------------------
namespace {
bool IsJpeg(const TBytes& d)
{
    return d.size() >= 2 && d[0] == 0xFF && d[1] == 0xD8;
}

bool IsPng(const TBytes& d)
{
    static const TBytes signature = BytesOf("\x89PNG\r\n\x1a\n");
    // The size test must come first, as std::equal reads as many bytes from d as the signature
    // has.
    return d.size() >= signature.size() && std::equal(signature.begin(), signature.end(), d.begin());
}
}  // namespace

// Copies by concrete type and returns null for a null or unknown graphic. A JPEG is decoded again
// from its kept bytes, and one that was never loaded gives an empty copy. The change hook is not
// set here; SetGraphic does that.
std::unique_ptr<TGraphic> TPicture::CopyOf(const TGraphic* g)
{
    if (!g)
        return nullptr;
    if (auto* b = dynamic_cast<const TBitmap*>(g)) {
        auto copy = std::make_unique<TBitmap>();
        copy->Assign(b);
        return copy;
    }
    if (auto* j = dynamic_cast<const TJPEGImage*>(g)) {
        auto copy = std::make_unique<TJPEGImage>();
        if (!j->FData.empty())
            copy->LoadFromBytes(j->FData);
        return copy;
    }
    if (auto* i = dynamic_cast<const TIcon*>(g)) {
        auto copy = std::make_unique<TIcon>();
        copy->SetPixels(i->Width(), i->Height(), i->Pixels());
        return copy;
    }
    return nullptr;
}

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::Changed()
{
    if (OnChange)
        OnChange(this);
}

// Takes ownership and destroys the previous graphic, so pointers obtained earlier from Bitmap()
// become invalid. Null empties the picture and still raises the notice.
void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic)
{
    FGraphic = std::move(graphic);
    if (FGraphic)
        FGraphic->OnChange = [this](TObject*) { Changed(); };
    Changed();
}

// When the picture holds no bitmap, an icon or JPEG in it is discarded for a fresh bitmap and
// OnChange fires, so even a call meant for reading can alter the picture. The picture keeps
// ownership of the result.
TBitmap* TPicture::Bitmap()
{
    if (auto* b = dynamic_cast<TBitmap*>(FGraphic.get()))
        return b;
    auto fresh = std::make_unique<TBitmap>();
    TBitmap* b = fresh.get();
    SetGraphic(std::move(fresh));
    return b;
}

void TPicture::LoadFromBytes(const TBytes& data)
{
    std::unique_ptr<TGraphic> g;
    if (IsJpeg(data))
        g = std::make_unique<TJPEGImage>();
    else if (IsPng(data))
        g = std::make_unique<TIcon>();
    else if (BmpFormat::LooksLikeBitmap(data))
        g = std::make_unique<TBitmap>();
    else
        throw EInvalidGraphic(QStringLiteral("Unbekanntes Grafikformat"));
    // Decoding may throw, so it runs before SetGraphic and a failure leaves the current graphic in
    // place.
    g->LoadFromBytes(data);
    SetGraphic(std::move(g));
}

void TPicture::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Datei \"%1\" kann nicht geöffnet werden: %2").arg(fileName, file.errorString()));
    LoadFromBytes(ToBytes(file.readAll()));
}

void TPicture::Assign(const TPicture& other)
{
    // Assigning a picture to itself would only repeat the copy and raise a needless notice.
    if (&other == this)
        return;
    SetGraphic(CopyOf(other.FGraphic.get()));
}
