#pragma once
// Controls: the window-less TGraphicControl, painted by its parent, and the windowed
// TWinControl, which owns one window (an opaque host) and paints into its back buffer.

#include "platform/base/Classes.h"
#include "platform/forms/Messages.h"
#include "platform/graphics/Graphics.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TWinControl;
class TForm;
class TWindowHandle;
class TWindowEvents;
enum class TWindowFocus;
class TPopupMenu;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
enum class TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;

enum class TControlStyleItem {
    csAcceptsControls,   // other controls may be placed on it
    csCaptureMouse,      // captures the mouse from a left press to its release
    csClickEvents,       // a left release over the control clicks it
    csSetCaption,        // the caption follows the name while they agree
    csOpaque,            // fills its whole area: the parent paints nothing under it
    csDoubleClicks,      // takes double clicks (else a double click arrives as a press)
    csFixedWidth,
    csFixedHeight,
    csReplicatable,
    csNoStdEvents,
    csDisplayDragImage,
};
using TControlStyle = TSet<TControlStyleItem>;

enum class TControlStateItem { csLButtonDown, csClicked, csFocusing, csAligning, csDestroyingControl };
using TControlState = TSet<TControlStateItem>;

// Mouse pointer shapes.
using TCursor = int;
enum : TCursor {
    crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6, crSizeNS = -7,
    crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11, crDrag = -12, crNoDrop = -13,
    crHSplit = -14, crVSplit = -15, crMultiDrag = -16, crSQLWait = -17, crNo = -18, crAppStart = -19,
    crHelp = -20, crHandPoint = -21, crSizeAll = -22
};

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
// The character typed (UTF-16); a handler that sets it to 0 consumes it.
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;

// Drag and drop. The platform has none: the settings and events are kept as set and
// nothing fires the events.
enum class TDragMode { dmManual, dmAutomatic };
enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TObject*& DragObject)>;

// True when ch is the accelerator of the caption: the character after a single "&"
// ("&&" is a plain ampersand), compared without regard to case.
bool IsAccel(unsigned ch, const QString& caption);

// ---------------------------------------------------------------------------
class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);
    // Description children are placed on the component they are described in.
    void SetParentComponent(TComponent* parent) override;
    void SetName(const QString& value) override;
    void Loaded() override;

    // Bounds within the parent's client area.
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }

    virtual int ClientWidth() const { return FWidth; }
    virtual int ClientHeight() const { return FHeight; }
    void SetClientWidth(int v) { SetClientSize(v, ClientHeight()); }
    void SetClientHeight(int v) { SetClientSize(ClientWidth(), v); }
    virtual void SetClientSize(int w, int h);
    TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }
    // Screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const;
    TPoint ScreenToClient(TPoint p) const;

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign v);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors v);

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and every parent up to the window visible as well.
    virtual bool Showing() const;

    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool v);

    const QString& Caption() const { return FText; }
    void SetCaption(const QString& v) { SetText(v); }
    const QString& Text() const { return FText; }
    void SetText(const QString& v);

    TColor Color() const { return FColor; }
    void SetColor(TColor v);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool v);

    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* v);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool v);

    const QString& Hint() const { return FHint; }
    void SetHint(const QString& v) { FHint = v; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool v);

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor v);

    // Kept as set: the platform has no drag and drop and shows no popup menus.
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor v) { FDragCursor = v; }
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode v) { FDragMode = v; }
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* v);

    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode v);
    bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool v);
    bool UseRightToLeftAlignment() const { return FBiDiMode == TBiDiMode::bdRightToLeft; }
    bool UseRightToLeftReading() const { return FBiDiMode != TBiDiMode::bdLeftToRight; }

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle v) { FControlStyle = v; }
    TControlState ControlState() const { return FControlState; }

    // Mouse capture: while set, every mouse message goes to this control.
    bool MouseCapture() const;
    void SetMouseCapture(bool v);

    // Request a repaint (painted at the next paint cycle) / paint at once.
    virtual void Invalidate();
    virtual void Repaint();
    virtual void Update();

    intptr_t Perform(unsigned Msg, intptr_t WParam = 0, intptr_t LParam = 0);
    // The one dispatch point of the control's messages.
    virtual void WndProc(TMessage& Message);
    virtual void DefaultHandler(TMessage& Message);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnResize;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDrag;
    TStartDragEvent OnStartDrag;

    // Fires the click (OnClick); public so that keyboard and accelerators can click.
    virtual void Click();

protected:
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // The wheel turned over the control (MousePos on the screen); true when the control
    // used it, else the parent gets it. The default uses nothing.
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    virtual void Resize();
    // Called after the bounds changed, with the bounds before.
    virtual void BoundsChanged(const TRect& /*old*/) {}
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // Message handlers.
    virtual void WMLButtonDown(TMessage& Message);
    virtual void WMLButtonUp(TMessage& Message);
    virtual void WMLButtonDblClk(TMessage& Message);
    virtual void WMRButtonDown(TMessage& Message);
    virtual void WMRButtonUp(TMessage& Message);
    virtual void WMMButtonDown(TMessage& Message);
    virtual void WMMButtonUp(TMessage& Message);
    virtual void WMMouseMove(TMessage& Message);
    virtual void WMMouseWheel(TMessage& Message);
    virtual void CMMouseEnter(TMessage& Message);
    virtual void CMMouseLeave(TMessage& Message);
    virtual void CMEnabledChanged(TMessage& Message);
    virtual void CMVisibleChanged(TMessage& Message);
    virtual void CMFontChanged(TMessage& Message);
    virtual void CMTextChanged(TMessage& Message);
    virtual void CMColorChanged(TMessage& Message);
    virtual void CMDialogChar(TMessage& Message);
    virtual void CMDialogKey(TMessage& Message);
    virtual void CMButtonPressed(TMessage& Message);
    virtual void CMFocusChanged(TMessage& Message);
    virtual void CMParentFontChanged(TMessage& Message);
    virtual void CMParentColorChanged(TMessage& Message);
    virtual void CMParentShowHintChanged(TMessage& Message);
    virtual void CMParentBiDiModeChanged(TMessage& Message);
    virtual void CMBiDiModeChanged(TMessage& Message);

    // Asks the parent to lay out its aligned children again.
    void RequestAlign();
    TControlState& ControlStateRef() { return FControlState; }
    TControlStyle& ControlStyleRef() { return FControlStyle; }
    // Loading: the control or its root is being read from a description.
    bool IsReading() const;

private:
    friend class TWinControl;
    void FontChanged();
    void DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Extra);
    void DoMouseUp(TMessage& Message, TMouseButton Button);

    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TAlign FAlign = TAlign::alNone;
    TAnchors FAnchors{TAnchorKind::akLeft, TAnchorKind::akTop};
    bool FVisible = true;
    bool FEnabled = true;
    QString FText;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    bool FAdoptingFont = false;
    QString FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
    TCursor FDragCursor = crDrag;
    TDragMode FDragMode = TDragMode::dmManual;
    TPopupMenu* FPopupMenu = nullptr;
    TBiDiMode FBiDiMode = TBiDiMode::bdLeftToRight;
    bool FParentBiDiMode = true;
    TControlStyle FControlStyle{TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                                TControlStyleItem::csSetCaption, TControlStyleItem::csDoubleClicks};
    TControlState FControlState;
    // Parent client size when the anchors were taken (for right and bottom anchors).
    int FAnchorParentW = -1;
    int FAnchorParentH = -1;
};

// The window-less control: no window of its own. Its parent paints it in z-order on the
// parent's back buffer, through the control's own canvas, moved to the control and
// clipped to it; the parent hit-tests the mouse for it.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    // Bound to the parent's back buffer while the control paints; between paints it
    // measures text but draws nowhere.
    TCanvas* Canvas() const { return FCanvas.get(); }

protected:
    virtual void Paint() {}

private:
    friend class TWinControl;
    // A store of no pixels: the canvas is bound to it between paints.
    static TPixelStore& NoPixels();
    std::unique_ptr<TCanvas> FCanvas;
};

// ---------------------------------------------------------------------------
// The windowed control: its window (an abstract handle of the window system) is made when
// it is first needed, which is when its form shows or its parent has a window.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    void SetVisible(bool v) override;
    void SetEnabled(bool v) override;
    void Loaded() override;

    // Child controls: the window-less ones first (in z-order), then the windowed ones.
    int ControlCount() const { return static_cast<int>(FControls.size() + FWinControls.size()); }
    TControl* Controls(int index) const;
    bool ContainsControl(const TControl* control) const;  // a child at any depth
    // Hands the message to every child control in turn; stops at the first non-zero Result.
    void Broadcast(TMessage& Message);
    // The topmost visible window-less child at the point (client coordinates).
    TControl* ControlAtPos(TPoint p, bool allowDisabled) const;

    int TabOrder() const;
    void SetTabOrder(int v);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool v);
    bool Focused() const;
    virtual bool CanFocus() const;
    virtual void SetFocus();
    // The tab-stop controls inside this one, in tab order, at every depth.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;

    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool v) { FDoubleBuffered = v; }
    // Kept as set: the platform draws controls one way, with or without them.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool v) { FCtl3D = v; }
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool v) { FParentCtl3D = v; }
    // The help topic of the control; a form's is what a help request asks for.
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int v) { FHelpContext = v; }

    // Layout of the aligned children: the client area less what the aligned siblings took.
    void Realign();
    void DisableAlign() { ++FAlignDisabled; }
    void EnableAlign();
    virtual void AdjustClientRect(TRect& /*Rect*/) const {}

    void Invalidate() override;
    void Repaint() override;
    void Update() override;
    void WndProc(TMessage& Message) override;
    bool Showing() const override;
    TPoint ClientOrigin() const override;
    // Repaint requests for a part of the client area.
    void InvalidateRect(const TRect& r);
    void RepaintRect(const TRect& r);

    // The window, made now when there is none yet.
    TWindowHandle* Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    // Paints the whole client area into the back buffer at once and returns it.
    const TPixelStore& RenderBackBuffer();
    const TPixelStore& BackBuffer() const { return FBuffer; }

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    // Painting: the background in Color (unless opaque), Paint(), then the window-less
    // children in z-order.
    virtual void PaintWindow(TCanvas& canvas);
    virtual void Paint() {}
    TCanvas* ControlCanvas() const { return FCanvas.get(); }

    virtual void AlignControls(TRect& Rect);
    virtual void KeyDown(uint16_t& Key, TShiftState Shift);
    virtual void KeyUp(uint16_t& Key, TShiftState Shift);
    virtual void KeyPress(char16_t& Key);
    virtual void DoEnter();
    virtual void DoExit();
    // Pushes the bounds to the window; forms place their top-level window themselves.
    virtual void UpdateWindowBounds();
    // The window is made: hands it the control's state; then its windowed children get theirs.
    virtual void HandleCreated();
    void BoundsChanged(const TRect& old) override;

    void CMEnabledChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMColorChanged(TMessage& Message) override;
    void CMDialogChar(TMessage& Message) override;
    void CMDialogKey(TMessage& Message) override;
    void CMFocusChanged(TMessage& Message) override;
    void CMParentShowHintChanged(TMessage& Message) override;
    void CMParentBiDiModeChanged(TMessage& Message) override;
    void CMBiDiModeChanged(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    // Sends the message to every child (no early stop).
    void NotifyControls(unsigned Msg);

private:
    friend class TControl;
    friend class TForm;
    friend class TWindowEvents;
    void CreateHandle();
    void DestroyHandle();
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);
    void PaintHandler(const TRect& updateRect);
    void PaintControls(const TRect& updateRect);
    void ApplyAnchors(int oldW, int oldH);
    void FixupTabList();

    std::vector<TControl*> FControls;       // window-less children, bottom first
    std::vector<TWinControl*> FWinControls; // windowed children, bottom first
    std::vector<TWinControl*> FTabList;
    int FTabOrder = -1;                     // wanted tab position while loading
    bool FTabStop = false;
    bool FDoubleBuffered = false;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    int FHelpContext = 0;
    int FAlignDisabled = 0;
    bool FRealignPending = false;
    TWindowFocus FFocusKind{};
    std::unique_ptr<TWindowHandle> FHandle;
    TWindowEvents* FEvents = nullptr;  // the window's client, owned by the window
    TPixelStore FBuffer;
    std::unique_ptr<TCanvas> FCanvas;
};

// A windowed control that paints itself on its canvas.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);
    TCanvas* Canvas() const { return ControlCanvas(); }

protected:
    void Paint() override {}
};

// The form a control lies on; nullptr when it is on none.
TForm* GetParentForm(const TControl* control);
