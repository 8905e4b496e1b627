#pragma once
// The push button: caption with an accelerator, ModalResult for its form, the default
// button (Enter) and the cancel button (Esc), focus and the space key.

#include "platform/forms/Controls.h"

class TButton : public TCustomControl {
public:
    explicit TButton(TComponent* AOwner);

    int ModalResult() const { return FModalResult; }
    void SetModalResult(int v) { FModalResult = v; }
    // Enter presses the default button unless another button has the focus.
    bool Default() const { return FDefault; }
    void SetDefault(bool v);
    // Esc presses the cancel button.
    bool Cancel() const { return FCancel; }
    void SetCancel(bool v) { FCancel = v; }

    // Gives the form the button's ModalResult, then fires OnClick.
    void Click() override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    void DoExit() override;
    void CMDialogKey(TMessage& Message) override;
    void CMDialogChar(TMessage& Message) override;
    void CMFocusChanged(TMessage& Message) override;

private:
    void UpdateActive(const TControl* focused);
    bool Pressed() const { return (FMouseDown && FMouseInside) || FSpaceDown; }
    int FModalResult = 0;
    bool FDefault = false;
    bool FCancel = false;
    bool FActive = false;  // Enter presses this button
    bool FMouseDown = false;
    bool FMouseInside = false;
    bool FSpaceDown = false;
};
