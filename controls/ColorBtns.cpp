#include "controls/ColorBtns.h"

#include "controls/APIMan.h"
#include "controls/ClrPanel.h"
#include "controls/ColorMan.h"
#include "controls/DrawMan.h"
#include "controls/Gradient.h"
#include "platform/base/SysUtils.h"
#include "platform/forms/Forms.h"
#include "platform/forms/FormsUnit.h"
#include "platform/streaming/TypeInfo.h"

#include <vector>

TBitmap* PatternBitmap = nullptr;
TTimer* RepeatTimer = nullptr;
TGlyphCache* SharedGlyphCache = nullptr;

namespace {
// A system colour becomes its current value; any other value stays as it is.
TColor Resolved(TColor Color)
{
    return Color < 0 ? GetSysColor(Color & 0xFF) : Color;
}

// The button that RepeatTimer is aimed at, so that a destroyed button can detach it.
TColor95Button* RepeatButton = nullptr;

void Polyline(TCanvas* Canvas, std::initializer_list<TPoint> Points)
{
    Canvas->Polyline(std::vector<TPoint>(Points));
}
}  // namespace

// ---------------------------------------------------------------------------
// Faces.

void DrawButtonFace(TCanvas* Canvas, const TRect& Client, TClr95ButtonStyle Style, bool IsDesigning, bool IsDown,
                    bool IsMouseInControl, TColor Color, TRect& ContentRect)
{
    using enum TClr95ButtonStyle;
    const TColor C = Resolved(Color);
    const auto Light = [C](int n) { return LightenColor(C, n); };
    const auto Dark = [C](int n) { return DarkenColor(C, n); };
    const TColor F1 = IsDown ? Dark(48) : Light(60);
    const TColor F2 = IsDown ? Light(48) : Dark(48);
    const TColor F3 = IsDown ? Light(64) : Dark(100);
    const TColor F4 = IsDown ? Dark(96) : Light(12);
    TPen* Pen = Canvas->Pen();
    TBrush* Brush = Canvas->Brush();

    TRect R = Client;
    int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
    int Inset = 2;

    switch (Style) {
    case bsWin31:
        Inset = 3;
        Pen->SetColor(Dark(126));
        Brush->SetStyle(TBrushStyle::bsSolid);
        Brush->SetColor(C);
        Canvas->Rectangle(L, T, Rt, B);
        Canvas->SetPixel(L, T, C);
        Canvas->SetPixel(L, B - 1, C);
        Canvas->SetPixel(Rt - 1, T, C);
        Canvas->SetPixel(Rt - 1, B - 1, C);
        if (!IsDown) {
            InflateRect(R, -1, -1);
            Frame3D(*Canvas, R, Light(48), Dark(48), 2);
        } else {
            Pen->SetColor(Dark(48));
            Polyline(Canvas, {{L, B - 1}, {L, T}, {Rt, T}});
        }
        break;
    case bsNew:
        Brush->SetStyle(TBrushStyle::bsSolid);
        Brush->SetColor(C);
        Canvas->FillRect(R);
        Frame3D(*Canvas, R, F4, F3, 1);
        Frame3D(*Canvas, R, F1, F2, 1);
        break;
    case bsEllipse: {
        Brush->SetStyle(TBrushStyle::bsSolid);
        Brush->SetColor(C);
        Canvas->Ellipse(L + 2, T + 2, Rt - 2, B - 2);
        // The two halves split on the diagonal through (4R/5, B/5) and (R/5, 4B/5).
        const int x1 = 4 * (Rt / 5), y1 = B / 5, x2 = Rt / 5, y2 = 4 * (B / 5);
        const auto upperLeft = [&] { Canvas->Arc(L + 2, T + 2, Rt - 2, B - 2, x1, y1, x2, y2); };
        const auto lowerRight = [&] { Canvas->Arc(L + 2, T + 2, Rt - 2, B - 2, x2, y2, x1, y1); };
        Brush->SetStyle(TBrushStyle::bsClear);
        Pen->SetWidth(2);
        Pen->SetColor(F1);
        upperLeft();
        Pen->SetColor(IsDown ? F3 : F2);
        lowerRight();
        Pen->SetWidth(1);
        Pen->SetColor(F4);
        upperLeft();
        Pen->SetColor(IsDown ? F2 : F3);
        lowerRight();
        break;
    }
    case bsTab:
        Brush->SetStyle(TBrushStyle::bsSolid);
        Brush->SetColor(C);
        Canvas->FillRect(R);
        Pen->SetColor(Light(24));
        Polyline(Canvas, {{L, B - 2}, {L, T + 2}, {L + 2, T}, {Rt - 2, T}, {Rt, T + 2}});
        Pen->SetStyle(TPenStyle::psSolid);
        Pen->SetColor(Light(64));
        Polyline(Canvas, {{L + 1, B - 3}, {L + 1, T + 3}, {L + 3, T + 1}, {Rt - 3, T + 1}, {Rt - 1, T + 3}});
        Pen->SetColor(Dark(48));
        Polyline(Canvas, {{Rt - 2, B - 4}, {Rt - 2, T + 4}});
        Pen->SetColor(Dark(128));
        Polyline(Canvas, {{Rt - 1, B - 3}, {Rt - 1, T + 3}});
        if (!IsDown) {
            Pen->SetColor(Light(64));
            Canvas->MoveTo(L, B - 2);
            Canvas->LineTo(Rt, B - 2);
        }
        break;
    case bsIE4:
        Inset = 1;
        Brush->SetStyle(TBrushStyle::bsClear);
        if (IsDown || IsMouseInControl || IsDesigning)
            Frame3D(*Canvas, R, F1, F3, 1);
        break;
    case bsSideDownTab:
        Brush->SetStyle(TBrushStyle::bsSolid);
        Brush->SetColor(C);
        Canvas->FillRect(R);
        Pen->SetColor(Light(24));
        Polyline(Canvas, {{L, T + 2}, {L, B - 2}, {L + 2, B}});
        Pen->SetStyle(TPenStyle::psSolid);
        Pen->SetColor(Light(64));
        Polyline(Canvas, {{L + 1, T + 3}, {L + 1, B - 3}, {L + 3, B - 1}});
        Pen->SetColor(Dark(48));
        Polyline(Canvas, {{L + 2, B - 4}, {L + 4, B - 2}, {Rt - 4, B - 2}, {Rt - 2, B - 4}, {Rt - 2, T + 3}});
        Pen->SetColor(Dark(128));
        Polyline(Canvas, {{L + 1, B - 3}, {L + 3, B - 1}, {Rt - 3, B - 1}, {Rt - 1, B - 3}, {Rt - 1, T + 2}});
        if (!IsDown) {
            Pen->SetColor(Dark(64));
            Canvas->MoveTo(L, T + 2);
            Canvas->LineTo(Rt, T + 2);
        }
        break;
    case bsGlass:
        Inset = 3;
        Brush->SetStyle(TBrushStyle::bsSolid);
        Brush->SetColor(clWhite);
        Canvas->FillRect(R);
        Brush->SetStyle(TBrushStyle::bsClear);
        if (!IsDown) {
            Pen->SetColor(Dark(128));
            Polyline(Canvas, {{L, B - 1}, {Rt - 1, B - 1}, {Rt - 1, T - 1}});
            Pen->SetColor(Dark(64));
            Canvas->Rectangle(L, T, Rt - 1, B - 1);
            Pen->SetColor(C);
            Canvas->Rectangle(L + 1, T + 1, Rt - 2, B - 2);
        } else {
            Pen->SetColor(Dark(64));
            Canvas->Rectangle(L + 1, T + 1, Rt - 1, B - 1);
            Pen->SetColor(C);
            Canvas->Rectangle(L, T, Rt, B);
            Pen->SetColor(Dark(128));
            Polyline(Canvas, {{Rt - 2, T + 2}, {L + 2, T + 2}, {L + 2, B - 2}});
        }
        break;
    case bsFlat:
        Inset = 1;
        Brush->SetStyle(TBrushStyle::bsSolid);
        Brush->SetColor(C);
        Frame3D(*Canvas, R, F1, F2, 1);
        Canvas->FillRect(R);
        break;
    case bsMicroposeGame: {
        Brush->SetStyle(TBrushStyle::bsSolid);
        Brush->SetColor(C);
        Pen->SetStyle(TPenStyle::psClear);
        L += 1;
        T += 1;
        Rt -= 2;
        B -= 2;
        Canvas->RoundRect(L, T, Rt, B, 3, 3);
        Pen->SetStyle(TPenStyle::psSolid);
        Pen->SetWidth(2);
        Canvas->MoveTo(Rt, T + 3);
        const struct {
            TPoint To;
            int Up;  // the shade when up; the opposite one when down
        } Bevel[] = {{{Rt - 3, T}, -24}, {{L + 3, T}, 48},  {{L, T + 3}, 64},  {{L, B - 3}, 48},
                     {{L + 3, B}, -24},  {{Rt - 3, B}, -48}, {{Rt, B - 3}, -64}, {{Rt, T + 3}, -48}};
        for (const auto& Step : Bevel) {
            Pen->SetColor(Light(IsDown ? -Step.Up : Step.Up));
            Canvas->LineTo(Step.To.X, Step.To.Y);
        }
        Inset = 3;
        break;
    }
    case bsGradient: {
        // A one-pixel frame one pixel short at the right and bottom, then the gradient
        // inside it, a further pixel short: the last column and row stay as they were.
        TRect W = Rect(L, T, Rt - 1, B - 1);
        if (IsDown)
            Frame3D(*Canvas, W, Dark(96), Light(24), 1);
        else
            Frame3D(*Canvas, W, Light(24), Dark(96), 1);
        W.Right -= 1;
        W.Bottom -= 1;
        Brush->SetStyle(TBrushStyle::bsSolid);
        if (IsDown) {
            const TColor Colors[] = {C, Dark(24), Dark(64)};
            DrawLineGradient(Canvas, W, Colors, 2, TDirection::diHorizonal, 2);
        } else {
            const TColor Colors[] = {Light(24), C, Dark(24), Dark(48)};
            DrawLineGradient(Canvas, W, Colors, 3, TDirection::diHorizonal, 2);
        }
        break;
    }
    case bsOwnerDraw:
    default:
        break;
    }

    ContentRect = Rect(L + Inset, T + Inset, Rt - Inset, B - Inset);
    if (IsDown)
        InflateRect(ContentRect, -1, -1);
}

TBitmap* CreateDitherPattern(TColor Color)
{
    TCanvas* Canvas = PatternBitmap->Canvas();
    Canvas->Brush()->SetStyle(TBrushStyle::bsSolid);
    Canvas->Brush()->SetColor(Color);
    Canvas->FillRect(Rect(0, 0, PatternBitmap->Width(), PatternBitmap->Height()));
    const TColor Lighter = LightenColor(Resolved(Color), 128);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x + y) % 2 == 0)
                Canvas->SetPixel(x, y, Lighter);
    return PatternBitmap;
}

// ---------------------------------------------------------------------------
// Glyph lists and the cache.

TGlyphList::TGlyphList(int AWidth, int AHeight) : TImageList(AWidth, AHeight), FSlotsInUse(std::make_unique<TBits>())
{
}

TGlyphList::~TGlyphList() = default;

int TGlyphList::ClaimFreeSlot()
{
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
    if (Slot < 0 || !FSlotsInUse->Get(Slot))
        return;
    --FUsedCount;
    FSlotsInUse->Set(Slot, false);
}

TGlyphCache::TGlyphCache() : FLists(std::make_unique<TList>()) {}

TGlyphCache::~TGlyphCache() = default;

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
    FGlyphBitmap->OnChange = [this](TObject* Sender) { GlyphBitmapChanged(Sender); };
    if (!SharedGlyphCache)
        SharedGlyphCache = new TGlyphCache;
}

TButtonGlyph::~TButtonGlyph()
{
    FGlyphBitmap->OnChange = nullptr;
    FGlyphBitmap.reset();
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
    if (Value->Width() % Value->Height() == 0) {
        const int n = Value->Width() / Value->Height();
        SetNumGlyphs(n <= 4 ? n : 1);
    }
}

void TButtonGlyph::SetNumGlyphs(int Value)
{
    if (Value < 1 || Value > 4 || Value == FNumGlyphs)
        return;
    DropStateImages();
    FNumGlyphs = static_cast<TNumGlyphs>(Value);
}

void TButtonGlyph::GlyphBitmapChanged(TObject* Sender)
{
    if (Sender != FGlyphBitmap.get())
        return;
    FKeyColor = FGlyphBitmap->TransparentColor();
    DropStateImages();
    if (OnChange)
        OnChange(this);
}

void TButtonGlyph::DropStateImages()
{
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
    PaintMask(*Image, *Mask, 1, 1, Highlight);
    PaintMask(*Image, *Mask, 0, 0, Shadow);
}

int TButtonGlyph::CreateButtonGlyph(TColorBtnState State, TColor Color)
{
    FFaceColor = Resolved(Color);
    const TColor C = FFaceColor;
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
        if (!SharedGlyphCache)
            SharedGlyphCache = new TGlyphCache;
        FSharedList = SharedGlyphCache->ListForSize(CellWidth, CellHeight);
    }
    auto Image = std::make_unique<TBitmap>(CellWidth, CellHeight);
    int Cell = static_cast<int>(State);
    if (Cell >= FNumGlyphs)
        Cell = 0;
    if (State == TColorBtnState::cbsDisabled)
        BuildDisabledImage(Image.get(), CellWidth, CellHeight, C);
    else
        Image->Canvas()->CopyRect(Rect(0, 0, CellWidth, CellHeight), *FGlyphBitmap->Canvas(),
                                  Rect(Cell * CellWidth, 0, (Cell + 1) * CellWidth, CellHeight));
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
        DrawText(*Canvas, Caption, TextBounds, DT_CALCRECT);
        TextSize = {TextBounds.Width(), TextBounds.Height()};
    } else {
        TextBounds = Rect(0, 0, 0, 0);
    }

    TPoint GlyphAt, TextAt;
    const bool Horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
    if (Horizontal) {
        GlyphAt.Y = (ClientSize.Y - GlyphSize.Y + 1) / 2;
        TextAt.Y = (ClientSize.Y - TextSize.Y + 1) / 2;
    } else {
        GlyphAt.X = (ClientSize.X - GlyphSize.X + 1) / 2;
        TextAt.X = (ClientSize.X - TextSize.X + 1) / 2;
    }
    if (TextSize.X == 0 || GlyphSize.X == 0)
        Spacing = 0;

    // Extents on the main axis.
    const int ClientExt = Horizontal ? ClientSize.X : ClientSize.Y;
    const int GlyphExt = Horizontal ? GlyphSize.X : GlyphSize.Y;
    const int TextExt = Horizontal ? TextSize.X : TextSize.Y;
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

// ---------------------------------------------------------------------------
// The button.

TColor95Button::TColor95Button(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 25, 25);
    SetControlStyle({TControlStyleItem::csCaptureMouse, TControlStyleItem::csOpaque,
                     TControlStyleItem::csDoubleClicks});
    // Spacing, margin, layout, style and options start as their fields are declared; the
    // font follows the parent's, as every control's does.
    FGlyph = std::make_unique<TButtonGlyph>();
    if (auto* Form = dynamic_cast<TForm*>(AOwner))
        FColor = Form->Color();
    else if (auto* Panel = dynamic_cast<TColorPanel*>(AOwner))
        FColor = Panel->Color();
    FGlyph->SetFaceColor(FColor);
    FGlyph->OnChange = [this](TObject* Sender) { GlyphChanged(Sender); };
}

TColor95Button::~TColor95Button()
{
    if (RepeatButton == this) {
        if (RepeatTimer) {
            RepeatTimer->SetEnabled(false);
            RepeatTimer->OnTimer = nullptr;
        }
        RepeatButton = nullptr;
    }
    FGlyph.reset();
}

void TColor95Button::Loaded()
{
    TGraphicControl::Loaded();
    FGlyph->CreateButtonGlyph(Enabled() ? TColorBtnState::cbsUp : TColorBtnState::cbsDisabled, FColor);
}

// --- settings ---------------------------------------------------------------
void TColor95Button::SetStyle(TClr95ButtonStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    Repaint();
}

void TColor95Button::SetOptions(TButtonOptions Value)
{
    if (Value == FOptions)
        return;
    FOptions = Value;
    Invalidate();
}

void TColor95Button::SetLayout(TButtonLayout Value)
{
    if (Value == FLayout)
        return;
    FLayout = Value;
    Invalidate();
}

void TColor95Button::SetSpacing(int Value)
{
    if (Value == FSpacing)
        return;
    FSpacing = Value;
    Invalidate();
}

void TColor95Button::SetMargin(int Value)
{
    if (Value == FMargin || Value < -1)
        return;
    FMargin = Value;
    Invalidate();
}

void TColor95Button::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    FGlyph->CreateButtonGlyph(FState, FColor);
    Invalidate();
}

TBitmap* TColor95Button::GetGlyph() const
{
    return FGlyph->GlyphBitmap();
}

void TColor95Button::SetGlyph(TBitmap* Value)
{
    FGlyph->SetGlyphBitmap(Value);
    Invalidate();
}

int TColor95Button::GetNumGlyphs() const
{
    return FGlyph->NumGlyphs();
}

void TColor95Button::SetNumGlyphs(int Value)
{
    if (Value > 4)
        Value = 4;
    if (Value == FGlyph->NumGlyphs())
        return;
    FGlyph->SetNumGlyphs(Value);
    Invalidate();
}

void TColor95Button::GlyphChanged(TObject* /*Sender*/)
{
    Invalidate();
}

// --- groups -----------------------------------------------------------------
void TColor95Button::SetDown(bool Value)
{
    if (FGroupIndex == 0)
        Value = false;
    if (Value == FDown)
        return;
    if (FDown && !FAllowAllUp)
        return;
    FDown = Value;
    FState = Value ? TColorBtnState::cbsExclusive : TColorBtnState::cbsUp;
    Invalidate();
    if (Value)
        NotifyGroupPressed();
}

void TColor95Button::SetGroupIndex(int Value)
{
    if (Value == FGroupIndex)
        return;
    FGroupIndex = Value;
    NotifyGroupPressed();
}

void TColor95Button::SetAllowAllUp(bool Value)
{
    if (Value == FAllowAllUp)
        return;
    FAllowAllUp = Value;
    NotifyGroupPressed();
}

void TColor95Button::NotifyGroupPressed()
{
    if (FGroupIndex == 0 || !Parent())
        return;
    TMessage Message{CM_BUTTONPRESSED, FGroupIndex, reinterpret_cast<intptr_t>(this), 0};
    Parent()->Broadcast(Message);
}

void TColor95Button::CMButtonPressed(TMessage& Message)
{
    if (Message.WParam != FGroupIndex)
        return;
    auto* Sender = reinterpret_cast<TControl*>(Message.LParam);
    if (Sender == this)
        return;
    // Only buttons of this class take part in a group.
    auto* Button = dynamic_cast<TColor95Button*>(Sender);
    if (!Button)
        return;
    if (Button->FDown && FDown) {
        FDown = false;
        FState = TColorBtnState::cbsUp;
        Invalidate();
    }
    FAllowAllUp = Button->FAllowAllUp;
}

// --- painting ---------------------------------------------------------------
void TColor95Button::Paint()
{
    using enum TClr95ButtonStyle;
    TCanvas* Canvas = this->Canvas();
    Canvas->SetFont(*Font());
    if (!Enabled() && !IsDesigning()) {
        FState = TColorBtnState::cbsDisabled;
        FTracking = false;
    } else if (FState == TColorBtnState::cbsDisabled) {
        FState = TColorBtnState::cbsUp;
    }
    TRect R = Rect(0, 0, Width(), Height());
    const bool Pressed = FState == TColorBtnState::cbsDown || FState == TColorBtnState::cbsExclusive;

    if (FStyle == bsOwnerDraw && OnOwnerDraw)
        OnOwnerDraw(this, Canvas, R);
    else
        DrawButtonFace(Canvas, Rect(0, 0, Width(), Height()), FStyle == bsOwnerDraw ? bsNew : FStyle, IsDesigning(),
                       Pressed, FMouseOver, FColor, R);

    const auto FillContent = [&] {
        if (FStyle == bsEllipse)
            Canvas->Ellipse(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
        else
            Canvas->FillRect(R);
    };
    if (FState == TColorBtnState::cbsExclusive && FStyle != bsOwnerDraw &&
        FOptions.Contains(TButtonOption::boDitherPattern)) {
        Canvas->Brush()->SetBitmap(CreateDitherPattern(FColor));
        R.Right -= 1;
        R.Bottom -= 1;
        FillContent();
        Canvas->Brush()->SetBitmap(nullptr);
    }
    if (FMouseOver && Enabled() && FState != TColorBtnState::cbsDown && FStyle != bsIE4) {
        Canvas->Brush()->SetStyle(TBrushStyle::bsSolid);
        Canvas->Brush()->SetColor(LightenColor(FColor, 24));
        Canvas->Pen()->SetStyle(TPenStyle::psClear);
        FillContent();
        Canvas->Pen()->SetStyle(TPenStyle::psSolid);
    }
    TRect TextBounds;
    FGlyph->DrawContent(Canvas, R, Caption(), FLayout, FMargin, FSpacing, FState,
                        FOptions.Contains(TButtonOption::boAutoBlackWhiteText), TextBounds);
}

// --- mouse ------------------------------------------------------------------
bool TColor95Button::Inside(int X, int Y) const
{
    // The row just below the bottom edge counts as inside.
    return X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight();
}

void TColor95Button::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button == TMouseButton::mbLeft && Enabled()) {
        if (!FDown) {
            FState = TColorBtnState::cbsDown;
            Repaint();
        }
        FTracking = true;
    }
    if (FOptions.Contains(TButtonOption::boRepeatable) && RepeatTimer) {
        RepeatButton = this;
        RepeatTimer->OnTimer = [this](TObject* Sender) { RepeatTimerTick(Sender); };
        RepeatTimer->SetInterval(500);
        RepeatTimer->SetEnabled(true);
    }
}

void TColor95Button::MouseMove(TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!FTracking)
        return;
    TColorBtnState NewState = TColorBtnState::cbsUp;
    if (FDown)
        NewState = TColorBtnState::cbsExclusive;
    else if (Inside(X, Y))
        NewState = TColorBtnState::cbsDown;
    if (NewState != FState) {
        FState = NewState;
        Repaint();
    }
}

void TColor95Button::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    // The repeat stops on every release, also when the click below raises.
    struct TStopRepeat {
        ~TStopRepeat()
        {
            if (RepeatTimer)
                RepeatTimer->SetEnabled(false);
        }
    } StopRepeat;
    if (!FTracking)
        return;
    FTracking = false;
    const bool IsInside = Inside(X, Y);
    FState = TColorBtnState::cbsUp;
    if (FGroupIndex == 0) {
        Repaint();
    } else if (IsInside) {
        SetDown(!FDown);
        if (FDown)
            FState = TColorBtnState::cbsExclusive;
    } else {
        if (FDown)
            FState = TColorBtnState::cbsExclusive;
        Repaint();
    }
    if (IsInside)
        Click();
}

void TColor95Button::RepeatTimerTick(TObject* /*Sender*/)
{
    RepeatTimer->SetInterval(100);
    if (FState != TColorBtnState::cbsDown || !MouseCapture())
        return;
    try {
        Click();
    } catch (...) {
        if (RepeatTimer)
            RepeatTimer->SetEnabled(false);
        throw;
    }
}

void TColor95Button::WMLButtonDblClk(TMessage& Message)
{
    TGraphicControl::WMLButtonDblClk(Message);
    if (FDown)
        DblClick();
}

void TColor95Button::Click()
{
    PlaySoundByName(FSoundClick);
    TGraphicControl::Click();
}

// --- notices ----------------------------------------------------------------
void TColor95Button::CMEnabledChanged(TMessage& /*Message*/)
{
    FState = Enabled() ? TColorBtnState::cbsUp : TColorBtnState::cbsDisabled;
    FGlyph->CreateButtonGlyph(FState, FColor);
    Invalidate();
}

void TColor95Button::CMDialogChar(TMessage& Message)
{
    if (IsAccel(static_cast<unsigned>(Message.WParam), Caption()) && Enabled()) {
        Click();
        Message.Result = 1;
        return;
    }
    TGraphicControl::CMDialogChar(Message);
}

void TColor95Button::CMFontChanged(TMessage& /*Message*/)
{
    Invalidate();
}

void TColor95Button::CMTextChanged(TMessage& /*Message*/)
{
    Invalidate();
}

void TColor95Button::CMMouseEnter(TMessage& /*Message*/)
{
    if (FMouseOver || !FOptions.Contains(TButtonOption::boShowMouseFocus) || !Enabled())
        return;
    FMouseOver = true;
    PlaySoundByName(FSoundMouseOver);
    Invalidate();
}

void TColor95Button::CMMouseLeave(TMessage& /*Message*/)
{
    if (!FMouseOver)
        return;
    FMouseOver = false;
    Invalidate();
}

// ---------------------------------------------------------------------------
// The unit.

namespace {
const TEnumInfo& ButtonStyleNames()
{
    static const TEnumInfo names{{"bsWin31", 0},       {"bsNew", 1},   {"bsEllipse", 2},      {"bsTab", 3},
                                 {"bsIE4", 4},         {"bsSideDownTab", 5}, {"bsGlass", 6}, {"bsFlat", 7},
                                 {"bsOwnerDraw", 8},   {"bsMicroposeGame", 9}, {"bsGradient", 10}};
    return names;
}

const TEnumInfo& ButtonOptionNames()
{
    static const TEnumInfo names{{"boShowMouseFocus", 0}, {"boRepeatable", 1}, {"boDitherPattern", 2},
                                 {"boAutoBlackWhiteText", 3}};
    return names;
}

const TEnumInfo& ButtonLayoutNames()
{
    static const TEnumInfo names{{"blGlyphLeft", 0}, {"blGlyphRight", 1}, {"blGlyphTop", 2}, {"blGlyphBottom", 3}};
    return names;
}

void RegisterColorBtns()
{
    RegisterClass<TColor95Button, TGraphicControl>("TColor95Button")
        .Set("Anchors", AnchorNames(), &TControl::Anchors, &TControl::SetAnchors)
        .Boolean("AllowAllUp", &TColor95Button::AllowAllUp, &TColor95Button::SetAllowAllUp)
        .Integer("GroupIndex", &TColor95Button::GroupIndex, &TColor95Button::SetGroupIndex)
        .Boolean("Down", &TColor95Button::Down, &TColor95Button::SetDown)
        .String("Caption", &TControl::Caption, &TControl::SetCaption)
        .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled)
        .Object("Font", &TControl::Font)
        // The bitmap data is read into the glyph object's own bitmap.
        .Binary("Glyph", [](TColor95Button* Button, const TBytes& Data,
                            const QString& /*Source*/) { Button->GetGlyph()->LoadFromBytes(Data); })
        .Enum("Layout", ButtonLayoutNames(), &TColor95Button::Layout, &TColor95Button::SetLayout)
        .String("SoundClick", &TColor95Button::SoundClick, &TColor95Button::SetSoundClick)
        .String("SoundMouseOver", &TColor95Button::SoundMouseOver, &TColor95Button::SetSoundMouseOver)
        .Integer("Margin", &TColor95Button::Margin, &TColor95Button::SetMargin)
        .InRange(MinCoordinate, MaxCoordinate)
        .Integer("NumGlyphs", &TColor95Button::GetNumGlyphs, &TColor95Button::SetNumGlyphs)
        .Integer("Color", &TColor95Button::Color, &TColor95Button::SetColor, &ColorNames())
        .Enum("Style", ButtonStyleNames(), &TColor95Button::Style, &TColor95Button::SetStyle)
        .Set("Options", ButtonOptionNames(), &TColor95Button::Options, &TColor95Button::SetOptions)
        .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
        .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
        .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
        .Integer("Spacing", &TColor95Button::Spacing, &TColor95Button::SetSpacing)
        .InRange(MinCoordinate, MaxCoordinate)
        .Boolean("Visible", &TControl::Visible, &TControl::SetVisible)
        .Event("OnOwnerDraw", &TColor95Button::OnOwnerDraw)
        .Event("OnClick", &TControl::OnClick)
        .Event("OnDblClick", &TControl::OnDblClick)
        .Event("OnMouseDown", &TControl::OnMouseDown)
        .Event("OnMouseMove", &TControl::OnMouseMove)
        .Event("OnMouseUp", &TControl::OnMouseUp);
}
}  // namespace

void ColorBtnsInit()
{
    RegisterColorBtns();
    auto Timer = std::make_unique<TTimer>(nullptr);
    Timer->SetEnabled(false);
    auto Pattern = std::make_unique<TBitmap>();
    Pattern->LoadFromResourceName(QStringLiteral("CLRBTNPATTERN"));  // raises EResNotFound
    RepeatTimer = Timer.release();
    PatternBitmap = Pattern.release();
}

void ColorBtnsDone()
{
    delete RepeatTimer;
    RepeatTimer = nullptr;
    RepeatButton = nullptr;
    delete PatternBitmap;
    PatternBitmap = nullptr;
}

TUnitEntry ColorBtnsUnit()
{
    return {"ColorBtns", &ColorBtnsInit, &ColorBtnsDone};
}
