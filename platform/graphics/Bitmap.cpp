// TGraphic, TBitmap and TImageList.

#include "platform/graphics/BmpFormat.h"
#include "platform/graphics/Raster.h"

#include "platform/base/QtBytes.h"
#include "platform/base/Resources.h"
#include "platform/base/SysUtils.h"

#include <QFile>
#include <optional>

using namespace GraphicsRaster;

void TGraphic::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TGraphic::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Datei \"%1\" kann nicht geöffnet werden: %2").arg(fileName, file.errorString()));
    // The whole file is read before anything is decoded, and a file that will not open raises
    // before this graphic is touched.
    LoadFromBytes(ToBytes(file.readAll()));
}

// ---------------------------------------------------------------------------
namespace {
// A one-bit pixel is white when the colour is exactly white, black otherwise.
void ReduceToBlackAndWhite(TPixelStore& store)
{
    // Walks the store as one flat array, which relies on rows lying one after another without
    // padding. The top byte is ignored in the test and set in the result, so 0x00FFFFFF becomes
    // white and 0xFFFFFFFE black.
    uint32_t* p = store.Bits();
    const size_t n = static_cast<size_t>(store.Width()) * static_cast<size_t>(store.Height());
    for (size_t i = 0; i < n; ++i)
        p[i] = (p[i] & 0xFFFFFFu) == 0xFFFFFFu ? 0xFFFFFFFFu : 0xFF000000u;
}
}  // namespace

// The canvas keeps the address of FStore for its whole life, so the other methods replace the
// store's contents and never the store object itself.
TBitmap::TBitmap() : FCanvas(std::make_unique<TCanvas>(&FStore))
{
    FCanvas->OnChange = [this](TObject*) { CanvasChanged(); };
}

TBitmap::TBitmap(int width, int height) : TBitmap()
{
    FStore.SetSize(width, height);
}

TBitmap::~TBitmap() = default;

void TBitmap::CanvasChanged()
{
    // Each drawing call on the canvas ends up here through OnChange. Colours drawn into a
    // monochrome bitmap are reduced before the bitmap's own listeners are told, so they see only
    // black and white.
    if (FMonochrome)
        ReduceToBlackAndWhite(FStore);
    Changed();
}

void TBitmap::SetWidth(int w)
{
    SetSize(w, Height());
}

void TBitmap::SetHeight(int h)
{
    SetSize(Width(), h);
}

void TBitmap::SetSize(int w, int h)
{
    // Negative sizes count as 0, and the comparison below uses the corrected values, so asking for
    // -5 on a bitmap of width 0 changes nothing.
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w == FStore.Width() && h == FStore.Height())
        return;
    // The old pixels stay where the two sizes overlap; new pixels are white.
    TPixelStore resized(w, h);
    // Going from 10 x 4 to 6 x 8 copies 6 pixels of 4 rows; rows 4 to 7 stay as the new store made
    // them.
    const int cw = std::min(w, FStore.Width());
    const int ch = std::min(h, FStore.Height());
    for (int y = 0; y < ch; ++y)
        std::copy(FStore.ScanLine(y), FStore.ScanLine(y) + cw, resized.ScanLine(y));
    FStore = std::move(resized);
    Changed();
}

void TBitmap::Assign(const TBitmap* source)
{
    if (source == this)
        return;
    // No source empties the bitmap: it is then as a new one is, settings included.
    std::optional<TBitmap> empty;
    // `empty` is declared outside this expression so that the reference stays valid until the last
    // member is taken.
    const TBitmap& from = source ? *source : empty.emplace();
    FStore = from.FStore;
    FMonochrome = from.FMonochrome;
    FPixelFormat = from.FPixelFormat;
    FTransparent = from.FTransparent;
    FTransparentMode = from.FTransparentMode;
    FTransparentColor = from.FTransparentColor;
    // The canvas holds its own monochrome flag, which CopyRect and BitBlt read from a source
    // canvas; it has to follow FMonochrome wherever that changes.
    TCanvasAccess::SetMonochromeStore(*FCanvas, FMonochrome);
    Changed();
}

void TBitmap::SetMonochrome(bool v)
{
    if (v == FMonochrome)
        return;
    FMonochrome = v;
    // Switching monochrome off gives pfDevice, not the format the bitmap had before, and the
    // colours lost in the reduction do not come back.
    FPixelFormat = v ? TPixelFormat::pf1bit : TPixelFormat::pfDevice;
    TCanvasAccess::SetMonochromeStore(*FCanvas, v);
    if (v)
        ReduceToBlackAndWhite(FStore);
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat v)
{
    if (v == FPixelFormat)
        return;
    // SetMonochrome sets the format, the canvas flag and the pixels and reports the change, so
    // nothing may follow it here.
    if (v == TPixelFormat::pf1bit) {
        SetMonochrome(true);
        return;
    }
    FPixelFormat = v;
    if (FMonochrome) {
        FMonochrome = false;
        TCanvasAccess::SetMonochromeStore(*FCanvas, false);
    }
    Changed();
}

void TBitmap::SetTransparent(bool v)
{
    if (v == FTransparent)
        return;
    FTransparent = v;
    Changed();
}

TColor TBitmap::TransparentColor() const
{
    // A fixed colour wins, then white for a monochrome bitmap, then the colour of the bottom left
    // pixel, which follows whatever is drawn there.
    if (FTransparentMode == TTransparentMode::tmFixed && FTransparentColor != clDefault)
        return FTransparentColor;
    if (FMonochrome)
        return clWhite;
    return FStore.Pixel(0, FStore.Height() - 1);
}

void TBitmap::SetTransparentColor(TColor c)
{
    // clDefault puts the bitmap back into automatic mode; any other colour fixes it.
    const TTransparentMode mode = c == clDefault ? TTransparentMode::tmAuto : TTransparentMode::tmFixed;
    if (c == FTransparentColor && mode == FTransparentMode)
        return;
    FTransparentColor = c;
    FTransparentMode = mode;
    Changed();
}

void TBitmap::LoadFromBytes(const TBytes& data)
{
    // Decode raises before a member is changed, so data it rejects leaves the old picture and
    // settings in place.
    BmpFormat::TDecoded d = BmpFormat::Decode(data);
    FStore = std::move(d.Pixels);
    // A one-bit picture with a coloured palette becomes pf1bit without being monochrome, so its
    // two colours survive later drawing.
    FMonochrome = d.BlackAndWhite;
    switch (d.BitCount) {
    case 1: FPixelFormat = TPixelFormat::pf1bit; break;
    case 4: FPixelFormat = TPixelFormat::pf4bit; break;
    case 8: FPixelFormat = TPixelFormat::pf8bit; break;
    case 24: FPixelFormat = TPixelFormat::pf24bit; break;
    // Decode lets only 1, 4, 8, 24 and 32 bits through, so this case stands for 32.
    default: FPixelFormat = TPixelFormat::pf32bit; break;
    }
    TCanvasAccess::SetMonochromeStore(*FCanvas, FMonochrome);
    Changed();
}

void TBitmap::LoadFromResourceName(const QString& name)
{
    LoadFromBytes(LoadResource(ResourceType::Bitmap, name));
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect)
{
    if (FStore.Empty())
        return;
    TCopySource s;
    s.Store = &FStore;
    s.Rect = Rect(0, 0, FStore.Width(), FStore.Height());
    s.Monochrome = FMonochrome;
    if (FTransparent) {
        s.UseKey = true;
        // CopyPixels compares the key with the low 24 bits of a pixel, so the top byte must be
        // cleared here or nothing would match.
        s.Key = PixelOf(TransparentColor()) & 0xFFFFFFu;
    }
    CopyPixels(canvas, rect, s);
}

// ---------------------------------------------------------------------------
TImageList::TImageList(int width, int height) : FWidth(width), FHeight(height) {}

int TImageList::AddBlank()
{
    FImages.push_back(std::make_unique<TBitmap>(FWidth, FHeight));
    return Count() - 1;
}

void TImageList::Replace(int index, TBitmap* image, TBitmap* /*mask*/)
{
    // The list holds opaque images: nothing here draws through a mask.
    if (index < 0 || index >= Count())
        ListIndexError(index);
    TBitmap& target = *FImages[static_cast<size_t>(index)];
    // Built aside and moved in at the end, so `image` may be the very bitmap being replaced. A
    // larger image is cut at the right and bottom, a smaller one leaves the rest white, and
    // nullptr gives a blank image.
    TPixelStore fresh(FWidth, FHeight);
    if (image) {
        const TPixelStore& src = image->Store();
        const int cw = std::min(FWidth, src.Width());
        const int ch = std::min(FHeight, src.Height());
        for (int y = 0; y < ch; ++y)
            std::copy(src.ScanLine(y), src.ScanLine(y) + cw, fresh.ScanLine(y));
    }
    // Written past the bitmap's setters: its settings stay and its OnChange is not called.
    target.Store() = std::move(fresh);
}

void TImageList::GetBitmap(int index, TBitmap* target) const
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    // The target takes the size and settings of the stored image too, not just its pixels.
    if (target)
        target->Assign(FImages[static_cast<size_t>(index)].get());
}
