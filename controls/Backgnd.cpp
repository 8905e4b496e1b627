/*
 * Keeps the settings of a background and paints them through one of four routines chosen by the
 * style. Effective setters and the gradient's own signal end in Changed, whose OnChange the owning
 * control points at BackObjChanged; that renders into the control's buffer and then invalidates
 * the control. DrawBackground needs only a canvas, a rectangle and a settings object, so it can
 * serve callers that have no TBackground.
 */
#include "controls/Backgnd.h"

#include "controls/DrawMan.h"
#include "platform/streaming/TypeInfo.h"

TBackgndObj::TBackgndObj() : FPicture(std::make_unique<TBitmap>()), FGradient(std::make_unique<TGradient>())
{
    // Edits made directly on the gradient reach OnChange through this handler. The gradient is
    // owned here, so the captured object outlives it.
    FGradient->OnChange = [this](TObject* Sender) { GradientChanged(Sender); };
}

TBackgndObj::~TBackgndObj()
{
    FGradient.reset();
    FPicture.reset();
}

void TBackgndObj::AssignBackground(const TBackgndObj& Source)
{
    FPicture->Assign(Source.FPicture.get());
    FGradient->AssignGradient(*Source.FGradient);  // signals through the gradient
    // The gradient has signalled while style and colour still held their old values; the closing
    // Changed lets listeners draw the final state.
    FBackStyle = Source.FBackStyle;
    FColor = Source.FColor;
    Changed();
}

void TBackgndObj::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TBackgndObj::GradientChanged(TObject* /*Sender*/)
{
    Changed();
}

void TBackgndObj::SetGradient(TGradient* Value)
{
    if (!Value || Value == FGradient.get())
        return;
    FGradient->AssignGradient(*Value);
    Changed();
}

void TBackgndObj::SetPicture(TBitmap* Value)
{
    if (Value == FPicture.get())
        return;
    FPicture->Assign(Value);
    Changed();
}

void TBackgndObj::SetBackStyle(TBackStyle Value)
{
    if (Value == FBackStyle)
        return;
    FBackStyle = Value;
    Changed();
}

void TBackgndObj::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    Changed();
}

// ---------------------------------------------------------------------------
TBackground::TBackground(TComponent* AOwner)
    : TQXGraphicControl(AOwner), FBackObj(std::make_unique<TBackgndObj>())
{
    FBackObj->OnChange = [this](TObject* Sender) { BackObjChanged(Sender); };
    // Keeps the inherited position and changes only the size.
    SetBounds(Left(), Top(), 144, 144);
}

TBackground::~TBackground()
{
    FBackObj.reset();
}

void TBackground::SetBackObj(TBackgndObj* Value)
{
    if (!Value || Value == FBackObj.get())
        return;
    FBackObj->AssignBackground(*Value);
    RebuildBuffer();
    Invalidate();
}

void TBackground::BackObjChanged(TObject* /*Sender*/)
{
    RebuildBuffer();
    Invalidate();
}

void TBackground::RebuildBuffer()
{
    // The inherited step goes first, because the painting must be the last thing done to the
    // inherited FBuffer.
    TQXGraphicControl::RebuildBuffer();
    DrawBackground(FBuffer->Canvas(), ClientRect(), FBackObj.get());
}

// ---------------------------------------------------------------------------
namespace {
void PaintSingleColor(TCanvas* Canvas, const TRect& Rect, const TBackgndObj* BackObj)
{
    Canvas->Brush()->SetColor(BackObj->Color());
    Canvas->FillRect(Rect);
}

void PaintGradientBackground(TCanvas* Canvas, const TRect& Rect, const TBackgndObj* BackObj)
{
    // The gradient is drawn from (0, 0) in a bitmap of the rectangle's size and then placed. Rect
    // (10, 20, 110, 70) gives a 100 x 50 bitmap drawn at (10, 20).
    auto bitmap = std::make_unique<TBitmap>(Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
    DrawGradient(bitmap->Canvas(), ::Rect(0, 0, bitmap->Width(), bitmap->Height()), BackObj->Gradient());
    Canvas->Draw(Rect.Left, Rect.Top, bitmap.get());
}

void PaintSingleBitmap(TCanvas* Canvas, const TRect& Rect, const TBackgndObj* BackObj)
{
    // Source and target are the same rectangle, so the picture is neither scaled nor moved: Rect
    // (10, 10, 50, 50) shows that very part of the picture, not its top left corner.
    Canvas->CopyRect(Rect, *BackObj->Picture()->Canvas(), Rect);
}

void PaintTiledBitmap(TCanvas* Canvas, const TRect& Rect, const TBackgndObj* BackObj)
{
    if (BackObj->Picture())
        TileBitmapAligned(Canvas, BackObj->Picture(), Rect);
}
}  // namespace

void DrawBackground(TCanvas* Canvas, const TRect& Rect, const TBackgndObj* BackObj)
{
    // There is no default branch, so a value outside the four styles paints nothing.
    switch (BackObj->BackStyle()) {
    case TBackStyle::bgSingleColor: PaintSingleColor(Canvas, Rect, BackObj); break;
    case TBackStyle::bgGradient: PaintGradientBackground(Canvas, Rect, BackObj); break;
    case TBackStyle::bgSingleBitmap: PaintSingleBitmap(Canvas, Rect, BackObj); break;
    case TBackStyle::bgTileBitmap: PaintTiledBitmap(Canvas, Rect, BackObj); break;
    }
}

// ---------------------------------------------------------------------------
namespace {
const TEnumInfo& BackStyleNames()
{
    // The numbers follow the declaration order of TBackStyle and have to change with it.
    static const TEnumInfo names{{"bgSingleColor", 0}, {"bgGradient", 1}, {"bgSingleBitmap", 2}, {"bgTileBitmap", 3}};
    return names;
}

void LoadPicture(TBackgndObj* BackObj, const TBytes& data, const QString& /*source*/)
{
    // Bypasses SetPicture, so the control's buffer takes in the image at the next RebuildBuffer.
    BackObj->Picture()->LoadFromBytes(data);
}

void BackgndStart()
{
    RegisterClass<TBackgndObj>("TBackgndObj")
        .Object("Gradient", &TBackgndObj::Gradient)
        .Binary("Picture", &LoadPicture)
        .Enum("BackStyle", BackStyleNames(), &TBackgndObj::BackStyle, &TBackgndObj::SetBackStyle)
        .Integer("Color", &TBackgndObj::Color, &TBackgndObj::SetColor, &ColorNames())
        .Event("OnChange", &TBackgndObj::OnChange);
    RegisterClass<TBackground, TQXGraphicControl>("TBackground")
        .Object("BackObj", &TBackground::BackObj)
        .Publish({"Align", "Visible", "DragCursor", "DragMode", "Enabled", "PopupMenu", "ShowHint", "OnClick",
                  "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseMove", "OnMouseUp",
                  "OnStartDrag"});
}
}  // namespace

TUnitEntry BackgndUnit()
{
    // The null entry means that the unit has nothing to undo at its end.
    return {"Backgnd", &BackgndStart, nullptr};
}
