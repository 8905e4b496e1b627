/*
 * Implements the behaviour that windowed and window-less controls share: place in the parent,
 * bounds, appearance properties, messages and mouse events. Most appearance setters store the
 * value and then Perform a CM_ message on the control itself; WndProc routes it to a virtual
 * handler, whose default here is often a repaint request to the parent. Colour, font, hint and
 * reading direction can follow the parent: a flag says so, setting an own value clears it, and a
 * CM_PARENT... message copies the parent's value. Mouse messages take the same path through
 * WndProc and end in the virtual methods that fire the On... events.
 */
#include "platform/forms/Controls.h"

#include "platform/base/SysUtils.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/forms/MouseRouting.h"

#include <algorithm>

// The first single "&" decides and later ones are not looked at. For "R&&D &Plan" the pair is
// stepped over and the result is true for 'p' or 'P', not for 'D'. A caption ending in a lone "&"
// has no accelerator.
bool IsAccel(unsigned ch, const QString& caption)
{
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (i + 1 >= caption.size())
            return false;
        if (caption[i + 1] == u'&') {
            ++i;  // a plain ampersand
            continue;
        }
        return QChar(caption[i + 1]).toUpper() == QChar(static_cast<char16_t>(ch)).toUpper();
    }
    return false;
}

// Climbs to the topmost parent and tests that one, so a form placed inside another control is not
// the answer for its children. A form without a parent yields itself; null yields null.
TForm* GetParentForm(const TControl* control)
{
    const TControl* c = control;
    while (c && c->Parent())
        c = c->Parent();
    return const_cast<TForm*>(dynamic_cast<const TForm*>(c));
}

// ---------------------------------------------------------------------------
TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>())
{
    // Also catches changes made directly on the object Font() returns, which bypass SetFont.
    FFont->OnChange = [this](TObject*) { FontChanged(); };
}

// Mouse routing and the parent hold plain pointers to the control, so both are told before the
// members go. The font's callback captures this and is cut last.
TControl::~TControl()
{
    FControlState.Include(TControlStateItem::csDestroyingControl);
    ForgetMouseControl(this);
    if (FParent)
        FParent->RemoveControl(this);
    FFont->OnChange = nullptr;
}

void TControl::SetPopupMenu(TPopupMenu* v)
{
    if (v == FPopupMenu)
        return;
    // The registration moves along with the pointer: the old menu stops reporting to this control
    // and the new one starts, so that Notification can clear FPopupMenu when the menu is removed.
    if (FPopupMenu)
        FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = v;
    if (FPopupMenu)
        FPopupMenu->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FPopupMenu)
        FPopupMenu = nullptr;
}

bool TControl::IsReading() const
{
    return IsLoading();
}

void TControl::SetParentComponent(TComponent* parent)
{
    if (!parent) {
        SetParent(nullptr);
        return;
    }
    auto* win = dynamic_cast<TWinControl*>(parent);
    if (!win)
        throw EInvalidOperation(QStringLiteral("Das Steuerelement '%1' kann nicht auf '%2' liegen")
                                    .arg(Name(), parent->Name()));
    SetParent(win);
}

// Both checks come before the control leaves its old parent, so a refused move changes nothing.
// They keep the parent chain free of cycles, which the upward walks such as GetParentForm and
// ClientOrigin need in order to end.
void TControl::SetParent(TWinControl* AParent)
{
    if (FParent == AParent)
        return;
    if (AParent == this)
        throw EInvalidOperation(QStringLiteral("Ein Steuerelement kann nicht sein eigenes übergeordnetes Element sein"));
    if (auto* self = dynamic_cast<TWinControl*>(this); self && AParent && self->ContainsControl(AParent))
        throw EInvalidOperation(QStringLiteral("Ein Steuerelement kann nicht in einem seiner Kinder liegen"));
    if (FParent)
        FParent->RemoveControl(this);
    if (AParent)
        AParent->InsertControl(this);
}

void TControl::SetName(const QString& value)
{
    // Must be worked out before the base class changes the name. A control whose name and caption
    // are both "Button1" gets the new name as caption too; one with the caption "Save" keeps it.
    // While it or an owning control loads, the caption is left alone.
    bool follow = FControlStyle.Contains(TControlStyleItem::csSetCaption) && !IsLoading() && Name() == FText &&
                  (!Owner() || !dynamic_cast<TControl*>(Owner()) || !Owner()->IsLoading());
    TComponent::SetName(value);
    if (follow)
        SetText(value);
}

void TControl::Loaded()
{
    TComponent::Loaded();
    if (FParent && FAlign != TAlign::alNone)
        RequestAlign();
}

// Compares after clamping, so a request that clamps to the present bounds does nothing: width -5
// on a control already 0 wide is no change. The new bounds are stored before the parent and the
// virtual hooks are called, as these read them back.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // What a control holds: coordinates of the window system's range, no negative extent.
    ALeft = std::clamp(ALeft, MinCoordinate, MaxCoordinate);
    ATop = std::clamp(ATop, MinCoordinate, MaxCoordinate);
    AWidth = std::clamp(AWidth, 0, MaxCoordinate);
    AHeight = std::clamp(AHeight, 0, MaxCoordinate);
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight)
        return;
    const TRect old = BoundsRect();
    const bool sized = AWidth != FWidth || AHeight != FHeight;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    // A window-less control is drawn on its parent, so both the area it leaves and the one it now
    // covers need painting.
    if (FParent && !dynamic_cast<TWinControl*>(this)) {
        FParent->InvalidateRect(old);
        FParent->InvalidateRect(BoundsRect());
    }
    BoundsChanged(old);
    if (FParent) {
        // An aligned control does not keep the bounds it was given on its own: the parent lays it
        // out again.
        if (FAlign != TAlign::alNone)
            RequestAlign();
        else if (!FParent->FControlState.Contains(TControlStateItem::csAligning)) {
            // An explicit placement makes the parent's present client size the new reference for
            // the anchors. Moves made while the parent is aligning must not do so, or the
            // reference would shift with the layout.
            FAnchorParentW = FParent->ClientWidth();
            FAnchorParentH = FParent->ClientHeight();
        }
    }
    if (sized)
        Resize();
}

// Adds the difference between outer and client size. With a width of 110 and a client width of
// 100, asking for 200 sets the width to 210. Without such a difference it is a plain resize.
void TControl::SetClientSize(int w, int h)
{
    SetBounds(FLeft, FTop, w + (FWidth - ClientWidth()), h + (FHeight - ClientHeight()));
}

// Sums the offsets up the parent chain; without a parent the control's own position counts as a
// screen position. A child at (10, 20) in a parent whose origin is (100, 50) gives (110, 70), and
// ScreenToClient then maps (115, 75) to (5, 5).
TPoint TControl::ClientOrigin() const
{
    if (!FParent)
        return {FLeft, FTop};
    TPoint p = FParent->ClientOrigin();
    return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ScreenToClient(TPoint p) const
{
    TPoint o = ClientOrigin();
    return {p.X - o.X, p.Y - o.Y};
}

void TControl::RequestAlign()
{
    if (FParent)
        FParent->Realign();
}

void TControl::SetAlign(TAlign v)
{
    if (v == FAlign)
        return;
    FAlign = v;
    RequestAlign();
}

// Takes the parent's present client size as the reference from which later size changes count.
// Without a parent the old reference stays.
void TControl::SetAnchors(TAnchors v)
{
    FAnchors = v;
    if (FParent) {
        FAnchorParentW = FParent->ClientWidth();
        FAnchorParentH = FParent->ClientHeight();
    }
}

void TControl::SetVisible(bool v)
{
    if (v == FVisible)
        return;
    FVisible = v;
    // A hidden control must not go on being the target of mouse messages.
    if (!v)
        ForgetMouseControl(this);
    Perform(CM_VISIBLECHANGED, v ? 1 : 0);
    if (FParent) {
        // Needed both ways: showing has to paint the area, hiding has to uncover what lies
        // beneath. An aligned control also takes or frees room for its siblings.
        FParent->InvalidateRect(BoundsRect());
        if (FAlign != TAlign::alNone)
            RequestAlign();
    }
}

// Asks up the parent chain. At this level a control without a parent does not count as showing,
// even if Visible is true.
bool TControl::Showing() const
{
    return FVisible && FParent && FParent->Showing();
}

void TControl::SetEnabled(bool v)
{
    if (v == FEnabled)
        return;
    FEnabled = v;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetText(const QString& v)
{
    if (v == FText)
        return;
    FText = v;
    Perform(CM_TEXTCHANGED);
}

void TControl::SetColor(TColor v)
{
    // Cleared before the comparison: setting the colour the control already has still detaches it
    // from the parent's.
    FParentColor = false;
    if (v == FColor)
        return;
    FColor = v;
    Perform(CM_COLORCHANGED);
}

// Switching it on fetches the parent's colour at once; switching it off keeps the present one.
void TControl::SetParentColor(bool v)
{
    if (v == FParentColor)
        return;
    FParentColor = v;
    if (v && FParent)
        Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetFont(const TFont* v)
{
    if (v)
        FFont->Assign(*v);
}

// Reached through the font's OnChange. A change counts as the control's own choice and ends
// ParentFont, unless CMParentFontChanged is just copying the parent's font.
void TControl::FontChanged()
{
    if (!FAdoptingFont)
        FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool v)
{
    if (v == FParentFont)
        return;
    FParentFont = v;
    if (v && FParent)
        Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetShowHint(bool v)
{
    FParentShowHint = false;
    FShowHint = v;
}

void TControl::SetParentShowHint(bool v)
{
    if (v == FParentShowHint)
        return;
    FParentShowHint = v;
    if (v && FParent)
        Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetCursor(TCursor v)
{
    FCursor = v;
}

void TControl::SetBiDiMode(TBiDiMode v)
{
    FParentBiDiMode = false;
    if (v == FBiDiMode)
        return;
    FBiDiMode = v;
    Perform(CM_BIDIMODECHANGED);
}

// Unlike the other parent flags this one sends its message without a parent as well, because a
// form then takes the mode from Application.
void TControl::SetParentBiDiMode(bool v)
{
    if (v == FParentBiDiMode)
        return;
    FParentBiDiMode = v;
    if (v)
        Perform(CM_PARENTBIDIMODECHANGED);
}

bool TControl::MouseCapture() const
{
    return CaptureControl() == this;
}

// Releasing is limited to the control's own capture, so false never takes the mouse from another
// control.
void TControl::SetMouseCapture(bool v)
{
    if (v)
        SetCaptureControl(this);
    else if (CaptureControl() == this)
        SetCaptureControl(nullptr);
}

void TControl::Invalidate()
{
    if (FParent)
        FParent->InvalidateRect(BoundsRect());
}

void TControl::Repaint()
{
    if (FParent && FVisible)
        FParent->RepaintRect(BoundsRect());
}

void TControl::Update()
{
    if (FParent)
        FParent->Update();
}

// Runs the handler before returning, with nothing queued. The result is 0 unless a handler sets
// it.
intptr_t TControl::Perform(unsigned Msg, intptr_t WParam, intptr_t LParam)
{
    TMessage m{Msg, WParam, LParam, 0};
    WndProc(m);
    return m.Result;
}

// Double clicks of the right and middle buttons are treated as ordinary presses; the left button
// alone has a double-click handler.
void TControl::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case WM_LBUTTONDOWN: WMLButtonDown(m); break;
    case WM_LBUTTONUP: WMLButtonUp(m); break;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(m); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: WMRButtonDown(m); break;
    case WM_RBUTTONUP: WMRButtonUp(m); break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: WMMButtonDown(m); break;
    case WM_MBUTTONUP: WMMButtonUp(m); break;
    case WM_MOUSEMOVE: WMMouseMove(m); break;
    case WM_MOUSEWHEEL: WMMouseWheel(m); break;
    case CM_MOUSEENTER: CMMouseEnter(m); break;
    case CM_MOUSELEAVE: CMMouseLeave(m); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(m); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(m); break;
    case CM_FONTCHANGED: CMFontChanged(m); break;
    case CM_TEXTCHANGED: CMTextChanged(m); break;
    case CM_COLORCHANGED: CMColorChanged(m); break;
    case CM_DIALOGCHAR: CMDialogChar(m); break;
    case CM_DIALOGKEY: CMDialogKey(m); break;
    case CM_BUTTONPRESSED: CMButtonPressed(m); break;
    case CM_FOCUSCHANGED: CMFocusChanged(m); break;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(m); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(m); break;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(m); break;
    case CM_PARENTBIDIMODECHANGED: CMParentBiDiModeChanged(m); break;
    case CM_BIDIMODECHANGED: CMBiDiModeChanged(m); break;
    default: DefaultHandler(m); break;
    }
}

void TControl::DefaultHandler(TMessage& /*Message*/) {}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

bool TControl::DoMouseWheel(TShiftState /*Shift*/, int /*WheelDelta*/, TPoint /*MousePos*/)
{
    return false;
}

// WParam carries the shift state in its low 16 bits and the wheel delta in the part LParamY reads;
// LParam is the screen position, so it can go up unchanged. A disabled control, or one that does
// not use the wheel, passes the message to its parent, and so on until one uses it or the chain
// ends.
void TControl::WMMouseWheel(TMessage& m)
{
    const TShiftState shift = TShiftState::FromBits(static_cast<uint16_t>(m.WParam & 0xFFFF));
    if (FEnabled && DoMouseWheel(shift, LParamY(m.WParam), {LParamX(m.LParam), LParamY(m.LParam)}))
        m.Result = 1;
    else if (FParent)
        m.Result = FParent->Perform(m.Msg, m.WParam, m.LParam);
}

void TControl::Resize()
{
    if (OnResize)
        OnResize(this);
}

// csNoStdEvents suppresses the virtual MouseDown as well as the event. Extra adds what the message
// bits do not say, such as ssDouble.
void TControl::DoMouseDown(TMessage& m, TMouseButton Button, TShiftState Extra)
{
    if (FControlStyle.Contains(TControlStyleItem::csNoStdEvents))
        return;
    TShiftState shift = TShiftState::FromBits(static_cast<uint32_t>(m.WParam)) + Extra;
    MouseDown(Button, shift, LParamX(m.LParam), LParamY(m.LParam));
}

void TControl::DoMouseUp(TMessage& m, TMouseButton Button)
{
    if (FControlStyle.Contains(TControlStyleItem::csNoStdEvents))
        return;
    TShiftState shift = TShiftState::FromBits(static_cast<uint32_t>(m.WParam));
    MouseUp(Button, shift, LParamX(m.LParam), LParamY(m.LParam));
}

// Capture brings the release here even when the pointer has left the control; csClicked remembers
// that the press began here. Both are set before MouseDown runs, so a handler finds them in place.
void TControl::WMLButtonDown(TMessage& m)
{
    if (FControlStyle.Contains(TControlStyleItem::csCaptureMouse))
        SetMouseCapture(true);
    if (FControlStyle.Contains(TControlStyleItem::csClickEvents))
        FControlState.Include(TControlStateItem::csClicked);
    DoMouseDown(m, TMouseButton::mbLeft, {});
}

// Does not set csClicked, so the release that follows makes no second click: press, release,
// double click, release gives one Click and one DblClick.
void TControl::WMLButtonDblClk(TMessage& m)
{
    if (FControlStyle.Contains(TControlStyleItem::csCaptureMouse))
        SetMouseCapture(true);
    if (FControlStyle.Contains(TControlStyleItem::csClickEvents))
        DblClick();
    DoMouseDown(m, TMouseButton::mbLeft, {TShiftStateItem::ssDouble});
}

void TControl::WMLButtonUp(TMessage& m)
{
    if (FControlStyle.Contains(TControlStyleItem::csCaptureMouse))
        SetMouseCapture(false);
    // The mark is cleared before Click, so messages handled inside OnClick cannot click again for
    // the same press. A release outside the client area, say at x = 80 on a control 75 wide, drops
    // the click but still reaches MouseUp. Click comes before MouseUp.
    if (FControlState.Contains(TControlStateItem::csClicked)) {
        FControlState.Exclude(TControlStateItem::csClicked);
        if (ClientRect().Contains({LParamX(m.LParam), LParamY(m.LParam)}))
            Click();
    }
    DoMouseUp(m, TMouseButton::mbLeft);
}

void TControl::WMRButtonDown(TMessage& m) { DoMouseDown(m, TMouseButton::mbRight, {}); }
void TControl::WMRButtonUp(TMessage& m) { DoMouseUp(m, TMouseButton::mbRight); }
void TControl::WMMButtonDown(TMessage& m) { DoMouseDown(m, TMouseButton::mbMiddle, {}); }
void TControl::WMMButtonUp(TMessage& m) { DoMouseUp(m, TMouseButton::mbMiddle); }

void TControl::WMMouseMove(TMessage& m)
{
    if (FControlStyle.Contains(TControlStyleItem::csNoStdEvents))
        return;
    MouseMove(TShiftState::FromBits(static_cast<uint32_t>(m.WParam)), LParamX(m.LParam), LParamY(m.LParam));
}

void TControl::CMMouseEnter(TMessage& /*m*/) {}
void TControl::CMMouseLeave(TMessage& /*m*/) {}
void TControl::CMEnabledChanged(TMessage& /*m*/) { Invalidate(); }
void TControl::CMVisibleChanged(TMessage& /*m*/) {}
void TControl::CMFontChanged(TMessage& /*m*/) { Invalidate(); }
void TControl::CMTextChanged(TMessage& /*m*/) { Invalidate(); }
void TControl::CMColorChanged(TMessage& /*m*/) { Invalidate(); }
void TControl::CMDialogChar(TMessage& /*m*/) {}
void TControl::CMDialogKey(TMessage& /*m*/) {}
void TControl::CMButtonPressed(TMessage& /*m*/) {}
void TControl::CMFocusChanged(TMessage& /*m*/) {}
void TControl::CMBiDiModeChanged(TMessage& /*m*/) { Invalidate(); }

void TControl::CMParentFontChanged(TMessage& /*m*/)
{
    if (!FParentFont || !FParent)
        return;
    // While set, FontChanged leaves FParentFont alone; otherwise copying the parent's font would
    // end the following. It is reset on an exception too, or later font changes of the control's
    // own would be taken for the parent's.
    FAdoptingFont = true;
    try {
        FFont->Assign(*FParent->Font());
    } catch (...) {
        FAdoptingFont = false;
        throw;
    }
    FAdoptingFont = false;
}

void TControl::CMParentColorChanged(TMessage& /*m*/)
{
    if (!FParentColor || !FParent)
        return;
    if (FParent->Color() != FColor) {
        // Written directly because SetColor would clear FParentColor. The message is then sent by
        // hand so that the control reacts as to any colour change.
        FColor = FParent->Color();
        Perform(CM_COLORCHANGED);
    }
}

void TControl::CMParentShowHintChanged(TMessage& /*m*/)
{
    if (FParentShowHint && FParent)
        FShowHint = FParent->ShowHint();
}

// The parent's mode comes first, then Application's for a form without one; another control
// without a parent keeps its mode. As with the colour, the field is set directly so that
// FParentBiDiMode survives.
void TControl::CMParentBiDiModeChanged(TMessage& /*m*/)
{
    if (!FParentBiDiMode)
        return;
    TBiDiMode mode = FBiDiMode;
    if (FParent)
        mode = FParent->BiDiMode();
    else if (dynamic_cast<TForm*>(this) && Application)
        mode = Application->BiDiMode();
    if (mode != FBiDiMode) {
        FBiDiMode = mode;
        Perform(CM_BIDIMODECHANGED);
    }
}

// ---------------------------------------------------------------------------
TPixelStore& TGraphicControl::NoPixels()
{
    // A canvas bound to it measures text and draws nothing.
    static TPixelStore store;
    // One store shared by the window-less controls, created at the first call.
    return store;
}

// The canvas is bound from the start, so text can be measured before the first paint.
TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TCanvas>(&NoPixels()))
{
}

TGraphicControl::~TGraphicControl() = default;

// ---------------------------------------------------------------------------
TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

// TWinControl lives in WinControl.cpp.
