#pragma once
// Fonts, pens, brushes, pixel stores, the canvas, bitmaps and pictures.
//
// All drawing goes through TCanvas onto a pixel store: a TBitmap's, or a window's back
// buffer that its widget only blits. Conventions: right and bottom coordinates are
// exclusive; a line or polyline leaves out its final point; Arc runs counter-clockwise;
// a brush of style bsClear fills nothing; pen and brush keep what was last set.

#include "platform/base/Classes.h"
#include "platform/base/SysUtils.h"
#include "platform/graphics/Types.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// ---------------------------------------------------------------------------
enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum class TFontPitch { fpDefault, fpVariable, fpFixed };
constexpr uint8_t DEFAULT_CHARSET = 1, ANSI_CHARSET = 0;

// Screen resolution that font sizes and heights are converted with.
constexpr int ScreenPixelsPerInch = 96;

class TFont : public TPersistent {
public:
    TFont();
    const QString& Name() const { return FName; }
    void SetName(const QString& v);
    // Negative: character height in pixels; positive: cell height in pixels.
    int Height() const { return FHeight; }
    void SetHeight(int v);
    // Size in points (height = -size * 96 / 72).
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles v);
    TColor Color() const { return FColor; }
    void SetColor(TColor v);
    uint8_t Charset() const { return FCharset; }
    void SetCharset(uint8_t v);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch v);
    void Assign(const TFont& other);
    bool SameAs(const TFont& other) const;

    TNotifyEvent OnChange;

private:
    void Changed();
    QString FName = QStringLiteral("MS Sans Serif");
    int FHeight = -11;
    TFontStyles FStyle;
    TColor FColor = clWindowText;
    uint8_t FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = TFontPitch::fpDefault;
};

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

class TPen : public TPersistent {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor v);
    int Width() const { return FWidth; }
    void SetWidth(int v);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle v);
    void Assign(const TPen& other);
    TNotifyEvent OnChange;

private:
    void Changed();
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = TPenStyle::psSolid;
};

enum class TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBitmap;

class TBrush : public TPersistent {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor v);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle v);
    // A pattern bitmap (not owned): while set, fills tile it, anchored at the canvas's
    // origin, and the style reads bsSolid. Setting nullptr or a style removes it.
    TBitmap* Bitmap() const { return FBitmap; }
    void SetBitmap(TBitmap* v);
    void Assign(const TBrush& other);
    TNotifyEvent OnChange;

private:
    void Changed();
    TColor FColor = clWhite;
    TBrushStyle FStyle = TBrushStyle::bsSolid;
    TBitmap* FBitmap = nullptr;
};

// ---------------------------------------------------------------------------
// A 32-bit pixel store: each pixel 0xFFRRGGBB, rows top-down.
class TPixelStore {
public:
    TPixelStore() = default;
    TPixelStore(int width, int height);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FWidth <= 0 || FHeight <= 0; }
    // Resizes; the old content is not kept (the new pixels are white).
    void SetSize(int width, int height);
    uint32_t* ScanLine(int y) { return FPixels.data() + static_cast<size_t>(y) * static_cast<size_t>(FWidth); }
    const uint32_t* ScanLine(int y) const { return FPixels.data() + static_cast<size_t>(y) * static_cast<size_t>(FWidth); }
    uint32_t* Bits() { return FPixels.data(); }
    const uint32_t* Bits() const { return FPixels.data(); }
    // Bounds-checked access as plain colours; outside the store Pixel gives clNone and
    // SetPixel does nothing.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    static constexpr uint32_t ToPixel(TColor c)
    {
        return 0xFF000000u | (static_cast<uint32_t>(GetRValue(c)) << 16) |
               (static_cast<uint32_t>(GetGValue(c)) << 8) | static_cast<uint32_t>(GetBValue(c));
    }
    static constexpr TColor ToColor(uint32_t p)
    {
        return RGB(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF));
    }

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<uint32_t> FPixels;
};

// ---------------------------------------------------------------------------
// Text drawing flags.
enum : unsigned {
    DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_END_ELLIPSIS = 0x8000, DT_RTLREADING = 0x20000
};

// Raster operations of BitBlt.
enum : uint32_t { SRCCOPY = 0x00CC0020, DSPDxax = 0x00E20746 };

class TGraphic;

class TCanvas : public TPersistent {
public:
    // A canvas that draws on the given store (not owned; it must outlive the canvas).
    explicit TCanvas(TPixelStore* store = nullptr);
    ~TCanvas() override;

    TPixelStore* Store() const { return FStore; }
    // Draws on another store from now on; origin, clip and saved states start afresh.
    void SetStore(TPixelStore* store);

    TFont* Font() { return &FFont; }
    TPen* Pen() { return &FPen; }
    TBrush* Brush() { return &FBrush; }
    void SetFont(const TFont& f) { FFont.Assign(f); }

    TPoint PenPos() const { return FPenPos; }

    // Origin and clip: logical (0, 0) lies at Origin() of the store; the clip rectangle
    // is kept in logical coordinates of the current origin. Every primitive translates,
    // clips to the clip rectangle and the store, and returns early when nothing is left.
    TPoint Origin() const { return FOrigin; }
    void MoveOrigin(int dx, int dy);
    TRect ClipRect() const;                  // in logical coordinates
    void IntersectClipRect(const TRect& r);  // narrows the clip (logical coordinates)
    void SaveState();                        // origin, clip
    void RestoreState();

    // Colours used when a one-bit source is copied with BitBlt (0 bits -> TextColor,
    // 1 bits -> BkColor), as the device's text and background colours.
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor c) { FTextColor = c; }
    TColor BkColor() const { return FBkColor; }
    void SetBkColor(TColor c) { FBkColor = c; }

    // Primitives.
    void FillRect(const TRect& r);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    void Polyline(const std::vector<TPoint>& points);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // Copies a rectangle of another canvas (1:1 when the sizes agree, else stretched).
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);
    // Draws a graphic at its own size; a transparent bitmap leaves its transparent colour out.
    void Draw(int x, int y, TGraphic* graphic);
    void StretchDraw(const TRect& dest, TGraphic* graphic);

    // Text, through the canvas font.
    TSize TextExtent(const QString& text);
    int TextWidth(const QString& text) { return TextExtent(text).cx; }
    int TextHeight(const QString& text) { return TextExtent(text).cy; }
    void TextOut(int x, int y, const QString& text);
    void TextRect(const TRect& r, int x, int y, const QString& text);

    // Raised after drawing changed the store.
    TNotifyEvent OnChange;
    void Changed();

private:
    struct TState {
        TPoint Origin;
        TRect Clip;  // device coordinates
    };
    TPixelStore* FStore = nullptr;
    TFont FFont;
    TPen FPen;
    TBrush FBrush;
    TPoint FPenPos;
    TPoint FOrigin;
    TRect FClip{-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF};  // device coordinates
    std::vector<TState> FStates;
    TColor FTextColor = clBlack;
    TColor FBkColor = clWhite;
    bool FMonochrome = false;  // the store holds a one-bit bitmap's pixels

    friend class TCanvasAccess;
};

// Saves the canvas's origin and clip on construction and restores them on destruction.
class TCanvasStateGuard {
public:
    explicit TCanvasStateGuard(TCanvas& canvas) : FCanvas(canvas) { FCanvas.SaveState(); }
    ~TCanvasStateGuard() { FCanvas.RestoreState(); }
    TCanvasStateGuard(const TCanvasStateGuard&) = delete;
    TCanvasStateGuard& operator=(const TCanvasStateGuard&) = delete;

private:
    TCanvas& FCanvas;
};

// Draws or measures text in the rectangle with the flags above; returns the text's height.
// With DT_CALCRECT nothing is drawn: Right and Bottom are set to the text's extent.
// "&" marks the next character as an accelerator (underlined, not shown; "&&" shows one
// "&") unless DT_NOPREFIX is given.
int DrawText(TCanvas& canvas, const QString& text, TRect& rect, unsigned flags);

// Copies w x h pixels from (sx, sy) of the source canvas to (x, y) of the destination.
// SRCCOPY copies; DSPDxax gives D xor (S and (P xor D)) per bit, P being the
// destination's brush colour and a one-bit source read through the destination's text
// and background colours: where a source pixel is white, the destination takes the
// brush colour; elsewhere it stays.
void BitBlt(TCanvas& dest, int x, int y, int w, int h, TCanvas& source, int sx, int sy, uint32_t rop);

// Three-dimensional frame: `width` nested one-pixel rings from the rectangle's edge
// inwards; each paints the left column and top row in topColor and the right column and
// bottom row (right - 1, bottom - 1, including the top-right and bottom-left corners) in
// bottomColor. The rectangle ends `width` pixels smaller on every side.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

// ---------------------------------------------------------------------------
class TGraphic : public TPersistent {
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    // Draws the graphic into the rectangle of the canvas (stretched when the sizes differ).
    virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;
    // Loads from bytes; raises EInvalidGraphic for data it cannot read.
    virtual void LoadFromBytes(const TBytes& data) = 0;
    void LoadFromFile(const QString& fileName);
    TNotifyEvent OnChange;

protected:
    void Changed();
};

enum class TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf24bit, pf32bit };
enum class TTransparentMode { tmAuto, tmFixed };

class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;

    int Width() const override { return FStore.Width(); }
    int Height() const override { return FStore.Height(); }
    void SetWidth(int w);
    void SetHeight(int h);
    void SetSize(int w, int h);
    TCanvas* Canvas() { return FCanvas.get(); }
    TPixelStore& Store() { return FStore; }
    const TPixelStore& Store() const { return FStore; }

    // Copies size, pixels and settings of the source; nullptr empties the bitmap, which is
    // then as a new one is (not one-bit, no transparent colour of its own).
    void Assign(const TBitmap* source);

    // One-bit bitmaps hold black and white only.
    bool Monochrome() const { return FMonochrome; }
    void SetMonochrome(bool v);
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat v);

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    // The explicitly set transparent colour if there is one (tmFixed), otherwise white for
    // a one-bit bitmap and the colour of the bottom-left pixel for any other.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor c);  // sets tmFixed; clDefault goes back to tmAuto
    TTransparentMode TransparentMode() const { return FTransparentMode; }

    // Releases device resources; nothing to release here.
    void Dormant() {}

    // BMP file (1, 4, 8, 24 bits) or a device-independent bitmap without file header.
    void LoadFromBytes(const TBytes& data) override;
    // Loads the bitmap resource of that name; raises EResNotFound when there is none.
    void LoadFromResourceName(const QString& name);
    void Draw(TCanvas& canvas, const TRect& rect) override;

private:
    void CanvasChanged();
    TPixelStore FStore;
    std::unique_ptr<TCanvas> FCanvas;
    bool FMonochrome = false;
    TPixelFormat FPixelFormat = TPixelFormat::pfDevice;
    bool FTransparent = false;
    TTransparentMode FTransparentMode = TTransparentMode::tmAuto;
    TColor FTransparentColor = clDefault;
};

// A JPEG picture, decoded by libjpeg (baseline and progressive).
class TJPEGImage : public TGraphic {
public:
    TJPEGImage();
    ~TJPEGImage() override;
    int Width() const override;
    int Height() const override;
    void Draw(TCanvas& canvas, const TRect& rect) override;
    // Raises EInvalidGraphic for data that is no JPEG or is damaged.
    void LoadFromBytes(const TBytes& data) override;
    bool Progressive() const { return FProgressive; }
    TBitmap& Bitmap() { return *FBitmap; }

private:
    friend class TPicture;
    std::unique_ptr<TBitmap> FBitmap;
    bool FProgressive = false;
    TBytes FData;  // the encoded picture, for copies
};

// An icon: pixels with an alpha channel, drawn blended over the canvas.
class TIcon : public TGraphic {
public:
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void Draw(TCanvas& canvas, const TRect& rect) override;
    // PNG data (through Qt's image reader); raises EInvalidGraphic when unreadable.
    void LoadFromBytes(const TBytes& data) override;
    // Pixels 0xAARRGGBB, rows top-down (non-premultiplied).
    void SetPixels(int width, int height, std::vector<uint32_t> argb);
    const std::vector<uint32_t>& Pixels() const { return FPixels; }

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<uint32_t> FPixels;
};

// Holds one graphic of any kind.
class TPicture : public TPersistent {
public:
    TPicture();
    ~TPicture() override;
    TGraphic* Graphic() const { return FGraphic.get(); }
    // Takes ownership of the graphic (nullptr empties the picture).
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    // The picture as a bitmap: a bitmap graphic is created when the picture holds none.
    TBitmap* Bitmap();
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }
    // Loads by content: JPEG, BMP/DIB or PNG (as an icon); raises EInvalidGraphic.
    void LoadFromBytes(const TBytes& data);
    void LoadFromFile(const QString& fileName);
    void Assign(const TPicture& other);
    TNotifyEvent OnChange;

private:
    void Changed();
    static std::unique_ptr<TGraphic> CopyOf(const TGraphic* graphic);
    std::unique_ptr<TGraphic> FGraphic;
};

// Bitmaps of one size, addressed by index.
class TImageList : public TPersistent {
public:
    TImageList(int width, int height);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return static_cast<int>(FImages.size()); }
    // Adds a blank image and returns its index.
    int AddBlank();
    // Replaces image i; a nullptr mask leaves every pixel opaque. Raises EListError beyond the list.
    void Replace(int index, TBitmap* image, TBitmap* mask);
    // Copies image i into the bitmap, which is first sized to the list's size.
    void GetBitmap(int index, TBitmap* target) const;

private:
    int FWidth;
    int FHeight;
    std::vector<std::unique_ptr<TBitmap>> FImages;
};
