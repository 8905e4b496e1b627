// The unit ColorBtns: the styled push button and the unit's start and end.
#include "controls/ColorBtns.h"

#include "controls/APIMan.h"
#include "controls/ClrPanel.h"
#include "controls/ColorMan.h"
#include "platform/base/SysUtils.h"
#include "platform/forms/Forms.h"
#include "platform/forms/FormsUnit.h"
#include "platform/streaming/TypeInfo.h"

// One timer shared by the buttons, as only one of them is held at a time. It exists between
// ColorBtnsInit and ColorBtnsDone and is null otherwise, hence the null checks around its uses.
TTimer* RepeatTimer = nullptr;

namespace {
// The button that RepeatTimer is aimed at, so that a destroyed button can detach it.
TColor95Button* RepeatButton = nullptr;
}  // namespace

TColor95Button::TColor95Button(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 25, 25);
    SetControlStyle({TControlStyleItem::csCaptureMouse, TControlStyleItem::csOpaque,
                     TControlStyleItem::csDoubleClicks});
    // Spacing, margin, layout, style and options start as their fields are declared; the
    // font follows the parent's, as every control's does.
    FGlyph = std::make_unique<TButtonGlyph>();
    // The owner's colour is only a starting value; with any other owner, or none, FColor stays as
    // declared.
    if (auto* Form = dynamic_cast<TForm*>(AOwner))
        FColor = Form->Color();
    else if (auto* Panel = dynamic_cast<TColorPanel*>(AOwner))
        FColor = Panel->Color();
    FGlyph->SetFaceColor(FColor);
    // Hooked up last, so nothing in the set-up above can reach GlyphChanged.
    FGlyph->OnChange = [this](TObject* Sender) { GlyphChanged(Sender); };
}

TColor95Button::~TColor95Button()
{
    // The timer's handler captures the button, so it must go before the button does. RepeatButton
    // stays set after a release, which is why the timer is detached here even when it is already
    // stopped.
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
    // Stored properties have been read by now, so the glyph is built for the final colour and
    // enabled state, in whatever order they arrived.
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
    // A value below -1 is ignored, not clamped: writing -2 leaves the old margin in place.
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
    // The glyph is built for a particular state and face colour, so a new colour needs a new one
    // before the repaint.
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
    // Clamping comes before the comparison, so writing 7 to a button that has 4 counts as no
    // change. Low values are passed on to the glyph object as they are.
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
    // Group 0 means no group, and a button without a group cannot be set to stay down.
    if (FGroupIndex == 0)
        Value = false;
    if (Value == FDown)
        return;
    // A pressed button whose group must keep one down cannot be raised from here. It comes up when
    // another button of the group is pressed, through CMButtonPressed.
    if (FDown && !FAllowAllUp)
        return;
    FDown = Value;
    FState = Value ? TColorBtnState::cbsExclusive : TColorBtnState::cbsUp;
    Invalidate();
    // Only a press concerns the others; raising this button leaves them as they are.
    if (Value)
        NotifyGroupPressed();
}

void TColor95Button::SetGroupIndex(int Value)
{
    if (Value == FGroupIndex)
        return;
    FGroupIndex = Value;
    // If this button is down when it joins a group, a pressed button there comes up. The members
    // also take over its AllowAllUp.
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
    // The group travels in WParam and the sender's address in LParam, which CMButtonPressed casts
    // back. The address is needed only while Broadcast runs.
    TMessage Message{CM_BUTTONPRESSED, FGroupIndex, reinterpret_cast<intptr_t>(this), 0};
    Parent()->Broadcast(Message);
}

void TColor95Button::CMButtonPressed(TMessage& Message)
{
    if (Message.WParam != FGroupIndex)
        return;
    auto* Sender = reinterpret_cast<TControl*>(Message.LParam);
    // The broadcast can come back to its sender, which must not raise itself.
    if (Sender == this)
        return;
    // Only buttons of this class take part in a group.
    auto* Button = dynamic_cast<TColor95Button*>(Sender);
    if (!Button)
        return;
    // Say A and B share group 1 and A is down. Pressing B sets its FDown before the broadcast, so
    // A finds both down and comes up. A sender that is not down, such as one changing AllowAllUp,
    // raises nobody.
    if (Button->FDown && FDown) {
        FDown = false;
        FState = TColorBtnState::cbsUp;
        Invalidate();
    }
    // Keeps the setting equal across the group. The field is written directly because the setter
    // would make each receiver broadcast in turn.
    FAllowAllUp = Button->FAllowAllUp;
}

// --- painting ---------------------------------------------------------------
void TColor95Button::Paint()
{
    using enum TClr95ButtonStyle;
    TCanvas* Canvas = this->Canvas();
    Canvas->SetFont(*Font());
    // Brings the state into line with Enabled before it is read below. Clearing FTracking means
    // that a release after disabling no longer clicks. The designer skips this, so a disabled
    // button is not forced into the disabled state there.
    if (!Enabled() && !IsDesigning()) {
        FState = TColorBtnState::cbsDisabled;
        FTracking = false;
    } else if (FState == TColorBtnState::cbsDisabled) {
        FState = TColorBtnState::cbsUp;
    }
    TRect R = Rect(0, 0, Width(), Height());
    const bool Pressed = FState == TColorBtnState::cbsDown || FState == TColorBtnState::cbsExclusive;

    // Owner drawing without a handler falls back to the bsNew face. The later steps all work
    // inside R, so it must be settled here.
    if (FStyle == bsOwnerDraw && OnOwnerDraw)
        OnOwnerDraw(this, Canvas, R);
    else
        DrawButtonFace(Canvas, Rect(0, 0, Width(), Height()), FStyle == bsOwnerDraw ? bsNew : FStyle, IsDesigning(),
                       Pressed, FMouseOver, FColor, R);

    // Captures R by reference and so uses its size at the time of the call. The ellipse is inset
    // by one pixel: an R of 0 to 25 gives 1 to 24.
    const auto FillContent = [&] {
        if (FStyle == bsEllipse)
            Canvas->Ellipse(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
        else
            Canvas->FillRect(R);
    };
    if (FState == TColorBtnState::cbsExclusive && FStyle != bsOwnerDraw &&
        FOptions.Contains(TButtonOption::boDitherPattern)) {
        // The pattern brush is taken off again after the fill, so that later drawing does not use
        // it. R stays one pixel smaller on the right and bottom for the steps that follow.
        Canvas->Brush()->SetBitmap(CreateDitherPattern(FColor));
        R.Right -= 1;
        R.Bottom -= 1;
        FillContent();
        Canvas->Brush()->SetBitmap(nullptr);
    }
    // The highlight comes after the pattern and covers it when both apply, but before the glyph
    // and caption, which must stay on top. The cleared pen keeps the ellipse from getting an
    // outline.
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
        // A button that is already down keeps its look, but tracking still starts so that the
        // release can raise it.
        if (!FDown) {
            FState = TColorBtnState::cbsDown;
            Repaint();
        }
        FTracking = true;
    }
    if (FOptions.Contains(TButtonOption::boRepeatable) && RepeatTimer) {
        // Takes the shared timer over from whichever button used it last. The first repeat waits
        // 500 ms; RepeatTimerTick then shortens the interval.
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
    // A button that is down looks so wherever the pointer is. Otherwise the look follows the
    // pointer in and out, and leaving also pauses the repeat, which needs cbsDown.
    if (FDown)
        NewState = TColorBtnState::cbsExclusive;
    else if (Inside(X, Y))
        NewState = TColorBtnState::cbsDown;
    // Moves that do not cross the edge cause no repaint.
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
            // Runs on the early return below as well, and touches only the global timer, no member
            // of the button.
            if (RepeatTimer)
                RepeatTimer->SetEnabled(false);
        }
    } StopRepeat;
    if (!FTracking)
        return;
    FTracking = false;
    const bool IsInside = Inside(X, Y);
    // A provisional value; the branches below put cbsExclusive back when the button is or stays
    // down.
    FState = TColorBtnState::cbsUp;
    if (FGroupIndex == 0) {
        Repaint();
    } else if (IsInside) {
        SetDown(!FDown);
        // SetDown may refuse. With FDown true and AllowAllUp false it returns at once, and the
        // cbsUp set above would be left on a button that is still down.
        if (FDown)
            FState = TColorBtnState::cbsExclusive;
    } else {
        if (FDown)
            FState = TColorBtnState::cbsExclusive;
        Repaint();
    }
    // The click comes last, so its handlers find tracking ended and Down at its new value.
    if (IsInside)
        Click();
}

void TColor95Button::RepeatTimerTick(TObject* /*Sender*/)
{
    // From the first tick on, repeats come every 100 ms. A button held for 750 ms clicks at about
    // 500, 600 and 700, and once more on a release inside.
    RepeatTimer->SetInterval(100);
    // Only this tick is skipped; the timer runs on, so repeating resumes when the pointer returns
    // to the button.
    if (FState != TColorBtnState::cbsDown || !MouseCapture())
        return;
    try {
        Click();
    } catch (...) {
        // Without this stop, a failing handler would raise again at every tick while the button is
        // held. The timer is checked anew because Click has run handlers in between.
        if (RepeatTimer)
            RepeatTimer->SetEnabled(false);
        throw;
    }
}

void TColor95Button::WMLButtonDblClk(TMessage& Message)
{
    TGraphicControl::WMLButtonDblClk(Message);
    // This call is made only for a button that is down, which takes a group.
    if (FDown)
        DblClick();
}

void TColor95Button::Click()
{
    // Mouse, repeat and accelerator clicks all pass here. The sound plays in the background and so
    // does not hold up the handlers.
    PlaySoundByName(FSoundClick);
    TGraphicControl::Click();
}

// --- notices ----------------------------------------------------------------
void TColor95Button::CMEnabledChanged(TMessage& /*Message*/)
{
    FState = Enabled() ? TColorBtnState::cbsUp : TColorBtnState::cbsDisabled;
    // Must follow the state change, as the glyph is built from FState.
    FGlyph->CreateButtonGlyph(FState, FColor);
    Invalidate();
}

void TColor95Button::CMDialogChar(TMessage& Message)
{
    // The accelerator goes straight to Click, so a group button does not change its Down state.
    // Result 1 marks the key as handled; any other key goes to the inherited method.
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
    // Without boShowMouseFocus, FMouseOver stays false, so there is neither highlight nor sound.
    // The check of FMouseOver keeps a repeated notice from playing the sound again.
    if (FMouseOver || !FOptions.Contains(TButtonOption::boShowMouseFocus) || !Enabled())
        return;
    FMouseOver = true;
    PlaySoundByName(FSoundMouseOver);
    Invalidate();
}

void TColor95Button::CMMouseLeave(TMessage& /*Message*/)
{
    // The options are not asked here, so a highlight still ends when boShowMouseFocus was removed
    // in the meantime.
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
    // The numbers stand for the values of TClr95ButtonStyle and have to follow any change in its
    // order.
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
    // Whoever sets these properties must set GroupIndex before Down, because SetDown turns true
    // into false while the group is 0.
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
    // Timer and bitmap stay in local owners until the resource has loaded. If loading raises, both
    // are freed and the globals remain null.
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
    // Nulling the pointers lets a button destroyed after this point skip the timer instead of
    // using a deleted one.
    RepeatTimer = nullptr;
    RepeatButton = nullptr;
    delete PatternBitmap;
    PatternBitmap = nullptr;
}

TUnitEntry ColorBtnsUnit()
{
    return {"ColorBtns", &ColorBtnsInit, &ColorBtnsDone};
}
