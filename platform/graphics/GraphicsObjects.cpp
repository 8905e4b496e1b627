// Fonts, pens and brushes: plain settings objects that signal their changes.

#include "platform/graphics/Graphics.h"

// Each setter compares first, stores the value and then calls OnChange directly, so a handler sees
// the new state and setting an equal value stays silent. Assign copies all settings before a
// single notification and leaves the target's own OnChange handler in place.
TFont::TFont() = default;

void TFont::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TFont::SetName(const QString& v)
{
    if (v == FName)
        return;
    FName = v;
    Changed();
}

void TFont::SetHeight(int v)
{
    if (v == FHeight)
        return;
    FHeight = v;
    Changed();
}

// Derived from the pixel height, the only size stored: -11 gives 792 / 96 = 8.25, so 8 points. A
// positive cell height reads as a negative size.
int TFont::Size() const
{
    return -MulDiv(FHeight, 72, ScreenPixelsPerInch);
}

// 8 points become 768 / 72 = 10.67, hence height -11. Heights may not survive the round trip: -14
// reads as 11 points, which sets -15.
void TFont::SetSize(int points)
{
    SetHeight(-MulDiv(points, ScreenPixelsPerInch, 72));
}

void TFont::SetStyle(TFontStyles v)
{
    if (v == FStyle)
        return;
    FStyle = v;
    Changed();
}

void TFont::SetColor(TColor v)
{
    if (v == FColor)
        return;
    FColor = v;
    Changed();
}

void TFont::SetCharset(uint8_t v)
{
    if (v == FCharset)
        return;
    FCharset = v;
    Changed();
}

void TFont::SetPitch(TFontPitch v)
{
    if (v == FPitch)
        return;
    FPitch = v;
    Changed();
}

bool TFont::SameAs(const TFont& other) const
{
    return FName == other.FName && FHeight == other.FHeight && FStyle == other.FStyle &&
           FColor == other.FColor && FCharset == other.FCharset && FPitch == other.FPitch;
}

void TFont::Assign(const TFont& other)
{
    if (&other == this || SameAs(other))
        return;
    FName = other.FName;
    FHeight = other.FHeight;
    FStyle = other.FStyle;
    FColor = other.FColor;
    FCharset = other.FCharset;
    FPitch = other.FPitch;
    Changed();
}

// ---------------------------------------------------------------------------
void TPen::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TPen::SetColor(TColor v)
{
    if (v == FColor)
        return;
    FColor = v;
    Changed();
}

void TPen::SetWidth(int v)
{
    if (v == FWidth)
        return;
    FWidth = v;
    Changed();
}

void TPen::SetStyle(TPenStyle v)
{
    if (v == FStyle)
        return;
    FStyle = v;
    Changed();
}

void TPen::Assign(const TPen& other)
{
    if (&other == this)
        return;
    if (FColor == other.FColor && FWidth == other.FWidth && FStyle == other.FStyle)
        return;
    FColor = other.FColor;
    FWidth = other.FWidth;
    FStyle = other.FStyle;
    Changed();
}

// ---------------------------------------------------------------------------
void TBrush::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TBrush::SetColor(TColor v)
{
    if (v == FColor)
        return;
    FColor = v;
    Changed();
}

// While a bitmap is set the style already reads bsSolid, so setting bsSolid must still go through
// to remove the bitmap.
void TBrush::SetStyle(TBrushStyle v)
{
    // A style replaces a pattern bitmap.
    if (v == FStyle && !FBitmap)
        return;
    FStyle = v;
    FBitmap = nullptr;
    Changed();
}

void TBrush::SetBitmap(TBitmap* v)
{
    if (v == FBitmap)
        return;
    // Removing the bitmap does not bring back an earlier style: bsCross stays bsSolid afterwards.
    FBitmap = v;
    if (v)
        FStyle = TBrushStyle::bsSolid;
    Changed();
}

// Only the pointer is copied, so both brushes then refer to one bitmap, which must outlive its use
// by either.
void TBrush::Assign(const TBrush& other)
{
    if (&other == this)
        return;
    if (FColor == other.FColor && FStyle == other.FStyle && FBitmap == other.FBitmap)
        return;
    FColor = other.FColor;
    FStyle = other.FStyle;
    FBitmap = other.FBitmap;
    Changed();
}
