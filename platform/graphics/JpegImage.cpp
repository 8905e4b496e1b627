// JPEG pictures, decoded with libjpeg's C API (baseline and progressive).

#include "platform/graphics/Graphics.h"

#include "platform/base/SysUtils.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace {
// Turns JPEG bytes into opaque 32-bit pixels and hands them to an inner bitmap, which answers the
// size and drawing calls. LoadFromBytes checks the leading marker, fills a zeroed job on the heap
// and gives it to Decode, which makes the libjpeg calls in the order that library requires. A
// libjpeg error jumps back into Decode, which frees the decompressor and returns false, and
// LoadFromBytes turns that into an exception. The image's own fields are set only after a complete
// decode, so a failed load leaves the former picture as it was.
constexpr int64_t MaxPixels = int64_t(1) << 26;  // 64 M pixels

// libjpeg reports errors through error_exit, which must not return: it jumps back to the
// decoder's setjmp. Warnings (corrupt or missing data that libjpeg would paper over) are
// counted and make the picture count as damaged.
struct TErrorManager {
    // Must stay the first member: the handlers get a pointer to this base and cast it to the whole
    // TErrorManager.
    jpeg_error_mgr Base;
    jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
    int Warnings;
};

void ErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<TErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->Message);
    longjmp(err->Jump, 1);
}

void EmitMessage(j_common_ptr cinfo, int level)
{
    auto* err = reinterpret_cast<TErrorManager*>(cinfo->err);
    // Negative levels are warnings. Only the first one is formatted, so Message names the first
    // damage found and not the last.
    if (level < 0 && err->Warnings++ == 0)
        (*cinfo->err->format_message)(cinfo, err->Message);
}

// Everything the decoder touches after setjmp lives here, in memory, so that nothing
// depends on registers across the jump.
struct TDecodeJob {
    jpeg_decompress_struct Info;
    TErrorManager Error;
    const unsigned char* Data;
    unsigned long Size;
    TPixelStore* Out;
    std::vector<unsigned char>* Row;
    bool Progressive;
    bool TooLarge;
};

// Returns false with Error.Message set when libjpeg gave up.
bool Decode(TDecodeJob* job)
{
    // Fills in all the default handlers, so the two replacements below have to come after it.
    job->Info.err = jpeg_std_error(&job->Error.Base);
    job->Error.Base.error_exit = ErrorExit;
    job->Error.Base.emit_message = EmitMessage;
    job->Error.Warnings = 0;
    job->Error.Message[0] = 0;
    // Armed before the first call that can fail, since ErrorExit needs a valid target. Destroying
    // also works when creation itself failed, because libjpeg then finds no memory manager to
    // release.
    if (setjmp(job->Error.Jump)) {
        jpeg_destroy_decompress(&job->Info);
        return false;
    }
    jpeg_create_decompress(&job->Info);
    jpeg_mem_src(&job->Info, job->Data, job->Size);
    jpeg_read_header(&job->Info, TRUE);
    job->Progressive = jpeg_has_multiple_scans(&job->Info) != 0;
    const int64_t w = job->Info.image_width;
    const int64_t h = job->Info.image_height;
    const J_COLOR_SPACE space = job->Info.jpeg_color_space;
    // The product is taken in 64 bits: 8192 x 8192 is exactly the limit and passes, 8193 x 8192
    // does not. The two four-channel colour spaces are refused because libjpeg does not convert
    // them to RGB.
    if (w <= 0 || h <= 0 || w * h > MaxPixels || space == JCS_CMYK || space == JCS_YCCK) {
        job->TooLarge = true;
        jpeg_destroy_decompress(&job->Info);
        return false;
    }
    job->Info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&job->Info);
    job->Out->SetSize(static_cast<int>(w), static_cast<int>(h));
    job->Row->resize(static_cast<size_t>(w) * 3);
    while (job->Info.output_scanline < job->Info.output_height) {
        // Read before jpeg_read_scanlines, which advances output_scanline.
        const int y = static_cast<int>(job->Info.output_scanline);
        JSAMPROW row = job->Row->data();
        jpeg_read_scanlines(&job->Info, &row, 1);
        uint32_t* dst = job->Out->ScanLine(y);
        const unsigned char* src = job->Row->data();
        // Packs the bytes 12, 34, 56 (hex) as 0xFF123456.
        for (int64_t x = 0; x < w; ++x)
            dst[x] = 0xFF000000u | uint32_t(src[3 * x]) << 16 | uint32_t(src[3 * x + 1]) << 8 | src[3 * x + 2];
    }
    jpeg_finish_decompress(&job->Info);
    jpeg_destroy_decompress(&job->Info);
    return job->Error.Warnings == 0;
}
}  // namespace

TJPEGImage::TJPEGImage() : FBitmap(std::make_unique<TBitmap>())
{
    FBitmap->OnChange = [this](TObject*) { Changed(); };
}

TJPEGImage::~TJPEGImage() = default;

int TJPEGImage::Width() const
{
    return FBitmap->Width();
}

int TJPEGImage::Height() const
{
    return FBitmap->Height();
}

void TJPEGImage::Draw(TCanvas& canvas, const TRect& rect)
{
    FBitmap->Draw(canvas, rect);
}

void TJPEGImage::LoadFromBytes(const TBytes& data)
{
    if (data.size() < 2 || data[0] != 0xFF || data[1] != 0xD8)
        throw EInvalidGraphic(QStringLiteral("Ungültiges JPEG-Bild: keine JPEG-Daten"));
    TPixelStore pixels;
    std::vector<unsigned char> row;
    auto job = std::make_unique<TDecodeJob>();
    std::memset(job.get(), 0, sizeof(TDecodeJob));
    job->Data = data.data();
    job->Size = static_cast<unsigned long>(data.size());
    job->Out = &pixels;
    job->Row = &row;
    if (!Decode(job.get())) {
        const QString why = job->TooLarge ? QStringLiteral("nicht unterstützte Größe oder Farbanordnung")
                                          : QString::fromLocal8Bit(job->Error.Message);
        throw EInvalidGraphic(QStringLiteral("Ungültiges JPEG-Bild: %1").arg(why));
    }
    FProgressive = job->Progressive;
    // The encoded bytes are kept because TPicture::CopyOf decodes them again to copy the image.
    FData = data;
    FBitmap->SetPixelFormat(TPixelFormat::pf24bit);
    FBitmap->Store() = std::move(pixels);
    Changed();
}
