// The unit ColorBtns: glyph lists, the glyph cache and the button glyph.
#include "controls/ColorBtns.h"

#include "controls/ColorBtnsImpl.h"
#include "controls/ColorMan.h"
#include "controls/DrawMan.h"

#include <vector>

TGlyphCache* SharedGlyphCache = nullptr;

TGlyphList::TGlyphList(int AWidth, int AHeight) : TImageList(AWidth, AHeight), FSlotsInUse(std::make_unique<TBits>())
{
}

TGlyphList::~TGlyphList() = default;

int TGlyphList::ClaimFreeSlot()
{
    // OpenBit returns the size when no bit is clear. The bit set then grows along with the image
    // list, which keeps bit numbers and image indices the same.
    int Slot = FSlotsInUse->OpenBit();
    if (Slot >= FSlotsInUse->Size()) {
        Slot = AddBlank();
        FSlotsInUse->SetSize(Slot + 1);
    }
    FSlotsInUse->Set(Slot, true);
    return Slot;
}

int TGlyphList::StoreMasked(TBitmap* Image, TBitmap* Mask)
{
    const int Slot = ClaimFreeSlot();
    // The slot is already marked as taken, so a failed Replace has to give it back or it would
    // stay lost. FUsedCount is raised only after success and needs no correction.
    try {
        Replace(Slot, Image, Mask);
    } catch (...) {
        FSlotsInUse->Set(Slot, false);
        throw;
    }
    ++FUsedCount;
    return Slot;
}

void TGlyphList::ReleaseSlot(int Slot)
{
    // Ignoring -1 and free slots keeps a repeated release from lowering FUsedCount twice, which
    // could make ReleaseList free a list that other glyphs still use.
    if (Slot < 0 || !FSlotsInUse->Get(Slot))
        return;
    --FUsedCount;
    FSlotsInUse->Set(Slot, false);
}

TGlyphCache::TGlyphCache() : FLists(std::make_unique<TList>()) {}

TGlyphCache::~TGlyphCache() = default;

// The cache creates the lists and ReleaseList deletes them; glyphs hold only a borrowed pointer. A
// new list has no slot in use, so it lasts only until the next ReleaseList unless an image is
// stored in it.
TGlyphList* TGlyphCache::ListForSize(int AWidth, int AHeight)
{
    for (int i = FLists->Count() - 1; i >= 0; --i) {
        auto* List = static_cast<TGlyphList*>(FLists->Get(i));
        if (List->Width() == AWidth && List->Height() == AHeight)
            return List;
    }
    auto* List = new TGlyphList(AWidth, AHeight);
    FLists->Add(List);
    return List;
}

void TGlyphCache::ReleaseList(TGlyphList* List)
{
    // A list with slots in use still serves another glyph of the same cell size and has to stay.
    if (!List || List->UsedCount() != 0)
        return;
    FLists->Remove(List);
    delete List;
}

bool TGlyphCache::IsEmpty() const
{
    return FLists->Count() == 0;
}

// ---------------------------------------------------------------------------
// The glyph.

TButtonGlyph::TButtonGlyph() : FGlyphBitmap(std::make_unique<TBitmap>())
{
    // The callback captures this object's address, so the destructor clears it before the bitmap
    // goes.
    FGlyphBitmap->OnChange = [this](TObject* Sender) { GlyphBitmapChanged(Sender); };
    if (!SharedGlyphCache)
        SharedGlyphCache = new TGlyphCache;
}

TButtonGlyph::~TButtonGlyph()
{
    FGlyphBitmap->OnChange = nullptr;
    FGlyphBitmap.reset();
    // The slots must be released before the cache is tested: giving back the last list is what can
    // leave it empty.
    DropStateImages();
    if (SharedGlyphCache && SharedGlyphCache->IsEmpty()) {
        delete SharedGlyphCache;
        SharedGlyphCache = nullptr;
    }
}

void TButtonGlyph::SetGlyphBitmap(TBitmap* Value)
{
    DropStateImages();
    FGlyphBitmap->Assign(Value);
    if (!Value || Value->Height() <= 0)
        return;
    FKeyColor = Value->TransparentColor();
    // A 64 x 16 strip gives four cells, while 80 x 16 would give five and is taken as a single
    // image. When the width is no multiple of the height, as with 24 x 16, the previous count
    // stays. SetNumGlyphs ignores the zero that an empty width yields.
    if (Value->Width() % Value->Height() == 0) {
        const int n = Value->Width() / Value->Height();
        SetNumGlyphs(n <= 4 ? n : 1);
    }
}

void TButtonGlyph::SetNumGlyphs(int Value)
{
    if (Value < 1 || Value > 4 || Value == FNumGlyphs)
        return;
    // The built images were cut with the old cell width and live in a list of that size, so they
    // go before the count changes.
    DropStateImages();
    FNumGlyphs = static_cast<TNumGlyphs>(Value);
}

void TButtonGlyph::GlyphBitmapChanged(TObject* Sender)
{
    if (Sender != FGlyphBitmap.get())
        return;
    // Key colour and images are brought up to date before OnChange, so a handler that repaints at
    // once builds from the new bitmap.
    FKeyColor = FGlyphBitmap->TransparentColor();
    DropStateImages();
    if (OnChange)
        OnChange(this);
}

void TButtonGlyph::DropStateImages()
{
    // Slots are released before the list is handed back, because ReleaseList keeps a list whose
    // used count is not zero. Calling this with nothing built does no harm: the indices are -1 and
    // the list is nullptr.
    for (int& Slot : FStateIndex) {
        if (Slot != -1 && FSharedList)
            FSharedList->ReleaseSlot(Slot);
        Slot = -1;
    }
    if (FSharedList && SharedGlyphCache)
        SharedGlyphCache->ReleaseList(FSharedList);
    FSharedList = nullptr;
}

namespace {
// A one-bit mask of the source rectangle: white (set) where the pixel is exactly the colour.
std::unique_ptr<TBitmap> MaskOf(const TBitmap& Source, const TRect& Area, TColor Color)
{
    auto Mask = std::make_unique<TBitmap>(Area.Width(), Area.Height());
    Mask->SetMonochrome(true);
    const TPixelStore& From = Source.Store();
    TPixelStore& To = Mask->Store();
    // Only the 24 colour bits are compared; the top byte of a pixel plays no part. Positions
    // beyond the source's right or bottom edge count as no match.
    const uint32_t Want = TPixelStore::ToPixel(Color) & 0xFFFFFFu;
    for (int y = 0; y < Area.Height(); ++y)
        for (int x = 0; x < Area.Width(); ++x) {
            const int sx = Area.Left + x, sy = Area.Top + y;
            const bool Set = sx < From.Width() && sy < From.Height() && (From.ScanLine(sy)[sx] & 0xFFFFFFu) == Want;
            To.ScanLine(y)[x] = Set ? 0xFFFFFFFFu : 0xFF000000u;
        }
    return Mask;
}

// Paints the mask's set pixels onto the image in the colour (DSPDxax through the brush).
void PaintMask(TBitmap& Image, TBitmap& Mask, int X, int Y, TColor Color)
{
    // Black text and white background colours keep the one-bit mask black and white when it is
    // expanded for the colour image. DSPDxax then takes the brush where the mask is white and
    // leaves the image untouched where it is black.
    TCanvas& Canvas = *Image.Canvas();
    Canvas.SetTextColor(clBlack);
    Canvas.SetBkColor(clWhite);
    Canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush()->SetColor(Color);
    BitBlt(Canvas, X, Y, Mask.Width(), Mask.Height(), *Mask.Canvas(), 0, 0, DSPDxax);
}
}  // namespace

void TButtonGlyph::BuildDisabledImage(TBitmap* Image, int CellWidth, int CellHeight, TColor Face)
{
    const TColor Highlight = LightenColor(Face, 96);
    const TColor Shadow = DarkenColor(Face, 48);
    if (FNumGlyphs >= 2) {
        // Cell 1 recoloured: white, mid-grey and the key colour, each from the original cell.
        const TRect Cell = Bounds(CellWidth, 0, CellWidth, CellHeight);
        Image->Canvas()->CopyRect(Rect(0, 0, CellWidth, CellHeight), *FGlyphBitmap->Canvas(), Cell);
        const struct {
            TColor From;
            TColor To;
        } Passes[] = {{clWhite, Highlight}, {clGray, Shadow}, {Resolved(FKeyColor), Face}};
        for (const auto& Pass : Passes) {
            // The mask is read from the glyph bitmap, not from the image being recoloured. With a
            // face of grey 32 the highlight is 128, which equals clGray; a mask of the image would
            // turn those pixels into the shadow in the next pass.
            std::unique_ptr<TBitmap> Mask = MaskOf(*FGlyphBitmap, Cell, Pass.From);
            PaintMask(*Image, *Mask, 0, 0, Pass.To);
        }
        return;
    }
    // Embossed: the black pixels in the shadow over a highlight copy one pixel right and down.
    std::unique_ptr<TBitmap> Mask =
        MaskOf(*FGlyphBitmap, Rect(0, 0, FGlyphBitmap->Width(), FGlyphBitmap->Height()), clBlack);
    TCanvas& Canvas = *Image->Canvas();
    Canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush()->SetColor(Face);
    Canvas.FillRect(Rect(0, 0, CellWidth, CellHeight));
    // The highlight goes first, so that the shadow covers it where the two overlap and only the
    // offset rim stays visible.
    PaintMask(*Image, *Mask, 1, 1, Highlight);
    PaintMask(*Image, *Mask, 0, 0, Shadow);
}

int TButtonGlyph::CreateButtonGlyph(TColorBtnState State, TColor Color)
{
    FFaceColor = Resolved(Color);
    const TColor C = FFaceColor;
    // Without a third cell the down state shares the image and the slot of the up state. This has
    // to happen before Slot is bound, so that no separate image is built for it.
    if (State == TColorBtnState::cbsDown && FNumGlyphs < 3)
        State = TColorBtnState::cbsUp;
    int& Slot = FStateIndex[static_cast<size_t>(State)];
    if (Slot != -1)
        return Slot;
    if (FGlyphBitmap->Width() == 0 && FGlyphBitmap->Height() == 0)
        return -1;
    const int CellWidth = FGlyphBitmap->Width() / FNumGlyphs;
    const int CellHeight = FGlyphBitmap->Height();
    if (!FSharedList) {
        // The constructor made sure of a cache, but the destruction of another glyph may have
        // freed it since, as this glyph holds no list yet.
        if (!SharedGlyphCache)
            SharedGlyphCache = new TGlyphCache;
        FSharedList = SharedGlyphCache->ListForSize(CellWidth, CellHeight);
    }
    auto Image = std::make_unique<TBitmap>(CellWidth, CellHeight);
    int Cell = static_cast<int>(State);
    // A state without its own cell uses the first one: exclusive is ordinal 3, so in a strip of
    // two cells it shows cell 0.
    if (Cell >= FNumGlyphs)
        Cell = 0;
    if (State == TColorBtnState::cbsDisabled)
        BuildDisabledImage(Image.get(), CellWidth, CellHeight, C);
    else
        Image->Canvas()->CopyRect(Rect(0, 0, CellWidth, CellHeight), *FGlyphBitmap->Canvas(),
                                  Rect(Cell * CellWidth, 0, (Cell + 1) * CellWidth, CellHeight));
    // The index is set only after the image is stored; if that throws, it stays -1 and the next
    // call builds the image again.
    Slot = FSharedList->StoreMasked(Image.get(), nullptr);
    FGlyphBitmap->Dormant();
    return Slot;
}

void TButtonGlyph::DrawButtonGlyph(TCanvas* Canvas, int X, int Y, TColorBtnState State)
{
    if (FGlyphBitmap->Width() == 0 || FGlyphBitmap->Height() == 0)
        return;
    const int Slot = CreateButtonGlyph(State, FFaceColor);
    if (Slot < 0 || !FSharedList)
        return;
    // The image was stored without a mask, so transparency comes from the key colour at drawing
    // time.
    auto Image = std::make_unique<TBitmap>();
    FSharedList->GetBitmap(Slot, Image.get());
    DrawTransparent(Canvas, Image.get(), X, Y, FKeyColor);
}

void TButtonGlyph::DrawButtonText(TCanvas* Canvas, const QString& Caption, TRect TextBounds, TColorBtnState State,
                                  bool BlackWhite)
{
    Canvas->Brush()->SetStyle(TBrushStyle::bsClear);
    TFont* Font = Canvas->Font();
    if (State == TColorBtnState::cbsDisabled) {
        // Draws a light copy one pixel right and down, then the dark text over it, for an engraved
        // look. TextBounds is a copy, so the caller's rectangle does not move.
        OffsetRect(TextBounds, 1, 1);
        Font->SetColor(LightenColor(FFaceColor, 96));
        DrawText(*Canvas, Caption, TextBounds, 0);
        OffsetRect(TextBounds, -1, -1);
        Font->SetColor(DarkenColor(FFaceColor, 96));
        DrawText(*Canvas, Caption, TextBounds, 0);
        return;
    }
    // The face colour may still be a system colour when no image was ever built.
    if (BlackWhite)
        Font->SetColor(IsLightColor(Resolved(FFaceColor)) ? clBlack : clWhite);
    DrawText(*Canvas, Caption, TextBounds, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TButtonGlyph::CalcButtonLayout(TCanvas* Canvas, const TRect& Client, const QString& Caption,
                                    TButtonLayout Layout, int Margin, int Spacing, TPoint& GlyphPos,
                                    TRect& TextBounds)
{
    using enum TButtonLayout;
    const TPoint ClientSize{Client.Width(), Client.Height()};
    TPoint GlyphSize;
    if (FGlyphBitmap->Width() != 0 || FGlyphBitmap->Height() != 0)
        GlyphSize = {FGlyphBitmap->Width() / FNumGlyphs, FGlyphBitmap->Height()};
    TPoint TextSize;
    if (!Caption.isEmpty()) {
        TextBounds = Rect(0, 0, ClientSize.X, 0);
        // DT_CALCRECT only measures: it draws nothing and resizes TextBounds, which stays at the
        // origin until the final offset. The canvas must already have the font that the caption
        // will be drawn in.
        DrawText(*Canvas, Caption, TextBounds, DT_CALCRECT);
        TextSize = {TextBounds.Width(), TextBounds.Height()};
    } else {
        TextBounds = Rect(0, 0, 0, 0);
    }

    TPoint GlyphAt, TextAt;
    const bool Horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
    if (Horizontal) {
        // Centres on the cross axis; the added 1 puts the odd pixel in front. A glyph 16 high in a
        // client area 21 high starts at 3.
        GlyphAt.Y = (ClientSize.Y - GlyphSize.Y + 1) / 2;
        TextAt.Y = (ClientSize.Y - TextSize.Y + 1) / 2;
    } else {
        GlyphAt.X = (ClientSize.X - GlyphSize.X + 1) / 2;
        TextAt.X = (ClientSize.X - TextSize.X + 1) / 2;
    }
    // With only one of the two present there is nothing to separate. This also replaces an
    // automatic spacing of -1, so the single item is centred below instead of being placed at a
    // third.
    if (TextSize.X == 0 || GlyphSize.X == 0)
        Spacing = 0;

    // Extents on the main axis.
    const int ClientExt = Horizontal ? ClientSize.X : ClientSize.Y;
    const int GlyphExt = Horizontal ? GlyphSize.X : GlyphSize.Y;
    const int TextExt = Horizontal ? TextSize.X : TextSize.Y;
    // Take a width of 100, a glyph of 16 and text of 40. Margin -1 with spacing 4 gives a margin
    // of 20; both at -1 give 14 for each; margin 10 with spacing -1 gives a spacing of 17, which
    // leaves the same 17 after the text.
    if (Margin == -1) {
        if (Spacing == -1) {
            Margin = (ClientExt - GlyphExt - TextExt) / 3;
            Spacing = Margin;
        } else {
            Margin = (ClientExt - GlyphExt - Spacing - TextExt + 1) / 2;
        }
    } else if (Spacing == -1) {
        Spacing = (ClientExt - Margin - GlyphExt - TextExt) / 2;
    }

    switch (Layout) {
    case blGlyphLeft:
        GlyphAt.X = Margin;
        TextAt.X = GlyphAt.X + GlyphSize.X + Spacing;
        break;
    case blGlyphRight:
        GlyphAt.X = ClientSize.X - Margin - GlyphSize.X;
        TextAt.X = GlyphAt.X - Spacing - TextSize.X;
        break;
    case blGlyphTop:
        GlyphAt.Y = Margin;
        TextAt.Y = GlyphAt.Y + GlyphSize.Y + Spacing;
        break;
    case blGlyphBottom:
        GlyphAt.Y = ClientSize.Y - Margin - GlyphSize.Y;
        TextAt.Y = GlyphAt.Y - Spacing - TextSize.Y;
        break;
    }

    // Up to here positions are relative to the client rectangle; its origin is added once, for
    // both.
    GlyphPos = {GlyphAt.X + Client.Left, GlyphAt.Y + Client.Top};
    OffsetRect(TextBounds, TextAt.X + Client.Left, TextAt.Y + Client.Top);
}

void TButtonGlyph::DrawContent(TCanvas* Canvas, const TRect& Client, const QString& Caption, TButtonLayout Layout,
                               int Margin, int Spacing, TColorBtnState State, bool BlackWhite, TRect& TextBounds)
{
    TPoint GlyphPos;
    CalcButtonLayout(Canvas, Client, Caption, Layout, Margin, Spacing, GlyphPos, TextBounds);
    DrawButtonGlyph(Canvas, GlyphPos.X, GlyphPos.Y, State);
    DrawButtonText(Canvas, Caption, TextBounds, State, BlackWhite);
}
