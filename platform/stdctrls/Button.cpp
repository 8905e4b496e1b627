/*
 * Turns mouse, space key, dialog key and accelerator input into clicks and a pressed look. The
 * mouse handlers and the space key set flags that Pressed() combines, and Paint draws from them.
 * Space, Enter, Esc and the accelerator call Click here; the mouse handlers don't, and pass their
 * events on to the base class. Focus changes and SetDefault go through UpdateActive, which decides
 * whether Enter belongs to this button.
 */
#include "platform/stdctrls/Button.h"

#include "platform/forms/Forms.h"
#include "platform/stdctrls/StdLook.h"

TButton::TButton(TComponent* AOwner) : TCustomControl(AOwner)
{
    using enum TControlStyleItem;
    SetControlStyle({csCaptureMouse, csClickEvents, csSetCaption, csOpaque});
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::SetDefault(bool v)
{
    FDefault = v;
    TForm* form = GetParentForm(this);
    UpdateActive(form ? form->ActiveControl() : nullptr);
}

// A focused button takes the active state from the default one. With OK as default, focus on
// Cancel makes Cancel active; focus on an edit, or no focus at all (null fails the cast), gives it
// back to OK.
void TButton::UpdateActive(const TControl* focused)
{
    const bool active = dynamic_cast<const TButton*>(focused) ? focused == this : FDefault;
    if (active != FActive) {
        FActive = active;
        Invalidate();
    }
}

void TButton::Click()
{
    // The result is set before OnClick fires, so a handler that sets the form's ModalResult has
    // the last word.
    if (TForm* form = GetParentForm(this))
        form->SetModalResult(FModalResult);
    TCustomControl::Click();
}

void TButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == TMouseButton::mbLeft) {
        if (CanFocus() && !Focused())
            SetFocus();
        FMouseDown = true;
        FMouseInside = true;
        Repaint();
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButton::MouseMove(TShiftState Shift, int X, int Y)
{
    // Dragging off the held button raises it and dragging back presses it again; only a crossing
    // of the edge repaints.
    if (FMouseDown) {
        const bool inside = ClientRect().Contains({X, Y});
        if (inside != FMouseInside) {
            FMouseInside = inside;
            Repaint();
        }
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == TMouseButton::mbLeft && FMouseDown) {
        FMouseDown = false;
        Repaint();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TButton::KeyDown(uint16_t& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    // The base class runs first and can change Key, which stops the press. FSpaceDown keeps a
    // repeating key from repainting.
    if (Key == VK_SPACE && !FSpaceDown) {
        FSpaceDown = true;
        Repaint();
    }
}

void TButton::KeyUp(uint16_t& Key, TShiftState Shift)
{
    TCustomControl::KeyUp(Key, Shift);
    if (Key == VK_SPACE && FSpaceDown) {
        // The press ends before Click, so that whatever a handler does, such as moving the focus,
        // finds no held key.
        FSpaceDown = false;
        Repaint();
        Click();
    }
}

void TButton::DoExit()
{
    // Losing the focus cancels the press without a click: the later KeyUp finds FSpaceDown false.
    if (FSpaceDown) {
        FSpaceDown = false;
        Invalidate();
    }
    TCustomControl::DoExit();
}

void TButton::CMDialogKey(TMessage& m)
{
    // Enter goes by FActive, not FDefault, so a focused button takes it even when another is the
    // default.
    const bool hit = (m.WParam == VK_RETURN && FActive) || (m.WParam == VK_ESCAPE && FCancel);
    if (hit && CanFocus()) {
        Click();
        m.Result = 1;
    }
}

void TButton::CMDialogChar(TMessage& m)
{
    if (IsAccel(static_cast<unsigned>(m.WParam), Caption()) && CanFocus()) {
        Click();
        m.Result = 1;
    }
}

void TButton::CMFocusChanged(TMessage& m)
{
    UpdateActive(reinterpret_cast<const TControl*>(m.LParam));
    // Needed even when FActive stays the same, as the look also depends on Focused().
    Invalidate();
}

void TButton::Paint()
{
    TCanvas& c = *Canvas();
    const TRect r = ClientRect();
    const bool pressed = Pressed();
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(r);
    DrawButtonLook(c, {r, Enabled(), pressed, Focused(), FActive});
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    c.SetFont(*Font());
    if (!Enabled())
        c.Font()->SetColor(clGrayText);
    TRect text = r;
    if (pressed)
        OffsetRect(text, 1, 1);
    unsigned flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (UseRightToLeftReading())
        flags |= DT_RTLREADING;
    DrawText(c, Caption(), text, flags);
}
