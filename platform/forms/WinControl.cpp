// TWinControl: child lists, layout, tab order, focus, painting into the back buffer.
#include "platform/forms/Controls.h"

#include "platform/base/SysUtils.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MouseRouting.h"
#include "platform/forms/WindowEvents.h"

#include <algorithm>

namespace {
template <class T>
bool Erase(std::vector<T*>& list, const TControl* c)
{
    // The pointers are compared as TControl, so a list of windowed controls can be searched for
    // any control. RemoveControl uses the result to tell windowed children from window-less ones.
    auto it = std::find(list.begin(), list.end(), c);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

// Fills a rectangle of the store with one colour, clipped to the store.
void FillStore(TPixelStore& store, TRect r, TColor color)
{
    r = IntersectRect(r, Rect(0, 0, store.Width(), store.Height()));
    if (r.IsEmpty())
        return;
    const uint32_t px = TPixelStore::ToPixel(ColorToRGB(color));
    for (int y = r.Top; y < r.Bottom; ++y)
        std::fill(store.ScanLine(y) + r.Left, store.ScanLine(y) + r.Right, px);
}
}  // namespace

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), FCanvas(std::make_unique<TCanvas>(&FBuffer)) {}

TWinControl::~TWinControl()
{
    // Set before the children go: RemoveControl and Realign check it, so that no layout or repaint
    // starts for each child that leaves.
    ControlStateRef().Include(TControlStateItem::csDestroyingControl);
    // Child controls go with their parent (they leave their owner's list as they go).
    while (!FWinControls.empty())
        delete FWinControls.back();
    // Both loops end only because a deleted child takes itself out of the list, as the
    // RemoveControl call below does for this control.
    while (!FControls.empty())
        delete FControls.back();
    // Must happen in this destructor: RemoveControl casts the control to TWinControl, and that
    // cast would fail once only the TControl part is left.
    if (FParent)
        FParent->RemoveControl(this);
    DestroyHandle();
}

TWindowHandle* TWinControl::Handle()
{
    if (!FHandle) {
        if (FParent)
            FParent->Handle();  // makes the windows of its children too
        // Checked again because a parent whose window was made just now has made this one too,
        // while a parent whose window already existed has made nothing.
        if (!FHandle)
            CreateHandle();
    }
    return FHandle.get();
}

void TWinControl::CreateHandle()
{
    auto events = std::make_unique<TWindowEvents>(this);
    // Taken before the move: the events object is handed to the window, and this plain pointer
    // remains for DestroyHandle to detach it.
    TWindowEvents* client = events.get();
    FHandle = WindowSystem::CreateWindow(std::move(events));
    FEvents = client;
    if (FParent && FParent->FHandle)
        FHandle->SetParent(FParent->FHandle.get());
    HandleCreated();
    // Runs once FHandle is set, so that each child's CreateHandle finds a parent window to attach
    // to.
    for (TWinControl* w : FWinControls)
        if (!w->FHandle)
            w->CreateHandle();
}

void TWinControl::HandleCreated()
{
    // Focus kind, enabled state, bounds and visibility may have been set before there was a
    // window, so they are applied to the new one here. Bounds and visibility are passed on only
    // for a control with a parent.
    FHandle->SetFocusKind(FFocusKind);
    if (!Enabled())
        FHandle->SetEnabled(false);
    UpdateWindowBounds();
    if (FParent)
        FHandle->SetVisible(Visible());
}

void TWinControl::DestroyHandle()
{
    // Child windows go first, even when this control has no window itself, so that none outlives
    // its parent's window.
    for (TWinControl* w : FWinControls)
        w->DestroyHandle();
    if (!FHandle)
        return;
    // Detached before the reset, because the events object was handed to the window and FEvents
    // must not be used after it.
    FEvents->Detach();
    FEvents = nullptr;
    FHandle.reset();
}

TControl* TWinControl::Controls(int index) const
{
    const int n = static_cast<int>(FControls.size());
    if (index < 0 || index >= ControlCount())
        ListIndexError(index);
    if (index < n)
        return FControls[static_cast<size_t>(index)];
    // One index runs over both lists, window-less children first. With 3 window-less and 2
    // windowed children, index 4 gives FWinControls[1].
    return FWinControls[static_cast<size_t>(index - n)];
}

bool TWinControl::ContainsControl(const TControl* control) const
{
    // The walk starts at the parent, so a control does not contain itself; null gives false.
    for (const TControl* c = control ? control->Parent() : nullptr; c; c = c->Parent())
        if (c == this)
            return true;
    return false;
}

void TWinControl::InsertControl(TControl* c)
{
    // Set before the notices below, so that the child's handlers can read the settings of the new
    // parent.
    c->FParent = this;
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
        FWinControls.push_back(w);
        FTabList.push_back(w);
        if (w->FHandle && !FHandle)
            w->DestroyHandle();  // made again with this control's window
        if (w->FHandle) {
            w->FHandle->SetParent(FHandle.get());
            w->UpdateWindowBounds();
            w->FHandle->SetVisible(w->Visible());
        } else if (FHandle) {
            w->CreateHandle();
        }
    } else {
        FControls.push_back(c);
    }
    // The client size at insertion is the base from which ApplyAnchors measures later changes.
    c->FAnchorParentW = ClientWidth();
    c->FAnchorParentH = ClientHeight();
    c->Perform(CM_PARENTFONTCHANGED);
    c->Perform(CM_PARENTCOLORCHANGED);
    c->Perform(CM_PARENTSHOWHINTCHANGED);
    c->Perform(CM_PARENTBIDIMODECHANGED);
    if (c->Align() != TAlign::alNone)
        Realign();
    // A window-less child is painted by this window, so its area must be redrawn; a windowed child
    // paints into its own buffer.
    if (!dynamic_cast<TWinControl*>(c))
        InvalidateRect(c->BoundsRect());
}

void TWinControl::RemoveControl(TControl* c)
{
    const bool windowed = Erase(FWinControls, c);
    if (windowed)
        Erase(FTabList, c);
    else
        Erase(FControls, c);
    // The mouse control may also lie deeper inside c. It is forgotten without a leave notice, so
    // that nothing is sent into a subtree that may be on its way out.
    if (MouseControl() == c || (MouseControl() && dynamic_cast<TWinControl*>(c) &&
                                static_cast<TWinControl*>(c)->ContainsControl(MouseControl())))
        ForgetMouseControl(MouseControl());
    if (CaptureControl() == c)
        SetCaptureControl(nullptr);
    // The form must not keep an active control that is c or lies inside it.
    if (TForm* form = GetParentForm(this)) {
        TWinControl* active = form->ActiveControl();
        if (active && (active == c || (windowed && static_cast<TWinControl*>(c)->ContainsControl(active))))
            form->ForgetActiveControl();
    }
    c->FParent = nullptr;
    // The window belongs under this one, so it goes too; InsertControl makes a new one when the
    // next parent has a window. During destruction the child's own destructor does this.
    if (windowed && !ControlState().Contains(TControlStateItem::csDestroyingControl))
        static_cast<TWinControl*>(c)->DestroyHandle();
    if (ControlState().Contains(TControlStateItem::csDestroyingControl))
        return;
    if (c->Align() != TAlign::alNone)
        Realign();
    if (!windowed)
        InvalidateRect(c->BoundsRect());
}

void TWinControl::UpdateWindowBounds()
{
    if (FHandle && FParent)
        FHandle->SetBounds(BoundsRect());
}

void TWinControl::BoundsChanged(const TRect& old)
{
    UpdateWindowBounds();
    if (old.Width() != Width() || old.Height() != Height()) {
        // Subtracting the present frame from the old outer size gives the old client size: old
        // width 300, now 400 with 390 inside, gives 300 - 10 = 290. A mere move skips all this.
        // Anchors come before Realign, which handles the aligned children that ApplyAnchors leaves
        // out.
        ApplyAnchors(old.Width() - (Width() - ClientWidth()), old.Height() - (Height() - ClientHeight()));
        Realign();
    }
}

void TWinControl::SetVisible(bool v)
{
    TControl::SetVisible(v);
    if (FHandle && FParent)
        FHandle->SetVisible(v);
}

bool TWinControl::Showing() const
{
    return FHandle && FHandle->Showing();
}

TPoint TWinControl::ClientOrigin() const
{
    return FHandle ? FHandle->ClientOrigin() : TControl::ClientOrigin();
}

void TWinControl::SetEnabled(bool v)
{
    TControl::SetEnabled(v);
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    // While reading, SetTabOrder only notes the wanted position and Realign only marks itself
    // pending. Both are caught up on here, when the children are there.
    FixupTabList();
    Realign();
}

void TWinControl::Broadcast(TMessage& Message)
{
    // A handler may change the list: walk a copy and skip controls that left.
    std::vector<TControl*> all(FControls.begin(), FControls.end());
    all.insert(all.end(), FWinControls.begin(), FWinControls.end());
    for (TControl* c : all) {
        if (c->Parent() != this)
            continue;
        c->WndProc(Message);
        // The first control that sets Result ends the round, and later ones do not hear the
        // message. NotifyControls, in contrast, goes on whatever the Result.
        if (Message.Result != 0)
            return;
    }
}

void TWinControl::NotifyControls(unsigned Msg)
{
    TMessage m{Msg, 0, 0, 0};
    std::vector<TControl*> all(FControls.begin(), FControls.end());
    all.insert(all.end(), FWinControls.begin(), FWinControls.end());
    for (TControl* c : all)
        if (c->Parent() == this)
            c->WndProc(m);
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled) const
{
    // Searched from the back because PaintControls paints from the front: the last child lies on
    // top and must be hit first. Windowed children are not looked at, and p is in this control's
    // client coordinates.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (c->Visible() && (allowDisabled || c->Enabled()) && c->BoundsRect().Contains(p))
            return c;
    }
    return nullptr;
}

// --- tab order and focus ---------------------------------------------------
int TWinControl::TabOrder() const
{
    if (!FParent)
        return FTabOrder;
    // With a parent, the place in its list counts and not the stored FTabOrder, which may be out
    // of range or overtaken by later moves.
    auto& list = FParent->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int v)
{
    FTabOrder = v;
    if (!FParent || IsReading())
        return;
    auto& list = FParent->FTabList;
    Erase(list, this);
    // Clamped after the removal: of 4 children 3 remain in the list, so 9 becomes 3, the last
    // place, and -1 becomes 0.
    v = std::clamp(v, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + v, this);
}

void TWinControl::FixupTabList()
{
    // Children read from a description take the tab positions they asked for.
    std::vector<TWinControl*> wanted;
    for (TWinControl* w : FTabList)
        if (w->FTabOrder >= 0)
            wanted.push_back(w);
    // Placed in ascending order, so that a later insertion at a higher position does not push back
    // a lower one. A, B, C wanting 2, 0, 1 end as B, C, A.
    std::stable_sort(wanted.begin(), wanted.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->FTabOrder < b->FTabOrder; });
    for (TWinControl* w : wanted) {
        Erase(FTabList, w);
        int pos = std::clamp(w->FTabOrder, 0, static_cast<int>(FTabList.size()));
        FTabList.insert(FTabList.begin() + pos, w);
    }
}

void TWinControl::SetTabStop(bool v)
{
    FTabStop = v;
    // Without a tab stop a click can still give the focus, if the control and all its parents are
    // visible and enabled at the time of this call.
    FFocusKind = v ? TWindowFocus::TabAndClick : (CanFocus() ? TWindowFocus::Click : TWindowFocus::None);
    if (FHandle)
        FHandle->SetFocusKind(FFocusKind);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const
{
    // Depth first: a control comes directly before its own children. Nothing is filtered, so
    // callers must check TabStop and CanFocus themselves.
    for (TWinControl* w : FTabList) {
        list.push_back(w);
        w->GetTabOrderList(list);
    }
}

bool TWinControl::Focused() const
{
    TForm* form = GetParentForm(this);
    // Goes by the form's active control, not by which window has the keyboard at the moment.
    return form && form->ActiveControl() == this;
}

bool TWinControl::CanFocus() const
{
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

void TWinControl::SetFocus()
{
    if (TForm* form = GetParentForm(this)) {
        // The form records the active control even when there is no window yet to take the focus.
        // A form does not become its own active control.
        if (form != this)
            form->SetActiveControl(this);
    }
    if (FHandle)
        FHandle->SetFocus();
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift)
{
    if (OnKeyUp)
        OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char16_t& Key)
{
    if (OnKeyPress)
        OnKeyPress(this, Key);
}

void TWinControl::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_KEYUP: {
        uint16_t key = static_cast<uint16_t>(m.WParam);
        TShiftState shift = TShiftState::FromBits(static_cast<uint32_t>(m.LParam));
        if (m.Msg == WM_KEYDOWN)
            KeyDown(key, shift);
        else
            KeyUp(key, shift);
        // The handlers get the key by reference, and their change is written back so that the
        // sender sees it: a handler that sets the key to 0 leaves WParam 0.
        m.WParam = key;
        return;
    }
    case WM_CHAR: {
        char16_t ch = static_cast<char16_t>(m.WParam);
        KeyPress(ch);
        m.WParam = ch;
        return;
    }
    default:
        TControl::WndProc(m);
    }
}

// --- notices ---------------------------------------------------------------
void TWinControl::CMEnabledChanged(TMessage& m)
{
    if (FHandle)
        FHandle->SetEnabled(Enabled());
    TControl::CMEnabledChanged(m);
}

void TWinControl::CMFontChanged(TMessage& m)
{
    TControl::CMFontChanged(m);
    // Sent after the base handling, and to the direct children only.
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMColorChanged(TMessage& m)
{
    TControl::CMColorChanged(m);
    NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMDialogChar(TMessage& m)
{
    Broadcast(m);
}

void TWinControl::CMDialogKey(TMessage& m)
{
    Broadcast(m);
}

void TWinControl::CMFocusChanged(TMessage& m)
{
    Broadcast(m);
}

void TWinControl::CMParentShowHintChanged(TMessage& m)
{
    TControl::CMParentShowHintChanged(m);
    NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

void TWinControl::CMParentBiDiModeChanged(TMessage& m)
{
    TControl::CMParentBiDiModeChanged(m);
}

void TWinControl::CMBiDiModeChanged(TMessage& m)
{
    TControl::CMBiDiModeChanged(m);
    NotifyControls(CM_PARENTBIDIMODECHANGED);
}

void TWinControl::CMVisibleChanged(TMessage& m)
{
    TControl::CMVisibleChanged(m);
}

// --- layout ----------------------------------------------------------------
void TWinControl::EnableAlign()
{
    // Calls nest: the layout runs when the count reaches 0, and only if Realign was asked for
    // meanwhile. An extra call does not take the count below 0.
    if (FAlignDisabled > 0)
        --FAlignDisabled;
    if (FAlignDisabled == 0 && FRealignPending)
        Realign();
}

void TWinControl::Realign()
{
    if (ControlState().Contains(TControlStateItem::csDestroyingControl))
        return;
    // Placing the children can lead back here; the flag ends that recursion, and such a request is
    // dropped rather than kept as pending.
    if (ControlState().Contains(TControlStateItem::csAligning))
        return;
    if (FAlignDisabled > 0 || IsReading()) {
        FRealignPending = true;
        return;
    }
    FRealignPending = false;
    ControlStateRef().Include(TControlStateItem::csAligning);
    try {
        TRect r = ClientRect();
        AdjustClientRect(r);
        AlignControls(r);
    } catch (...) {
        // Left set, the flag would make every later Realign return at once.
        ControlStateRef().Exclude(TControlStateItem::csAligning);
        throw;
    }
    ControlStateRef().Exclude(TControlStateItem::csAligning);
}

void TWinControl::AlignControls(TRect& r)
{
    std::vector<TControl*> all(FControls.begin(), FControls.end());
    all.insert(all.end(), FWinControls.begin(), FWinControls.end());
    // Sorted by the place each one has, so that the order on screen stays (ties: z-order).
    auto key = [](TAlign a, const TControl* c) {
        // For bottom and right the far edge is negated, so that the outermost control is placed
        // first: bottom edges 100 and 80 give -100 and -80.
        switch (a) {
        case TAlign::alTop: return c->Top();
        case TAlign::alBottom: return -(c->Top() + c->Height());
        case TAlign::alLeft: return c->Left();
        case TAlign::alRight: return -(c->Left() + c->Width());
        default: return 0;
        }
    };
    // Each side takes its strip from r, and alClient gets the rest. In 200 x 100, an alTop of
    // height 20 and an alLeft of width 50 leave 150 x 80 at (50, 20). Top and bottom come first
    // and so span the full width.
    for (TAlign a : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
        std::vector<TControl*> list;
        for (TControl* c : all)
            if (c->Align() == a && c->Visible())
                list.push_back(c);
        std::stable_sort(list.begin(), list.end(),
                         [&](const TControl* x, const TControl* y) { return key(a, x) < key(a, y); });
        for (TControl* c : list) {
            // Strips may use up more than there is: two of height 20 in a height of 30 leave -10,
            // which becomes 0.
            const int w = std::max(0, r.Width());
            const int h = std::max(0, r.Height());
            switch (a) {
            case TAlign::alTop:
                c->SetBounds(r.Left, r.Top, w, c->Height());
                r.Top += c->Height();
                break;
            case TAlign::alBottom:
                c->SetBounds(r.Left, r.Bottom - c->Height(), w, c->Height());
                r.Bottom -= c->Height();
                break;
            case TAlign::alLeft:
                c->SetBounds(r.Left, r.Top, c->Width(), h);
                r.Left += c->Width();
                break;
            case TAlign::alRight:
                c->SetBounds(r.Right - c->Width(), r.Top, c->Width(), h);
                r.Right -= c->Width();
                break;
            default:
                // r is not reduced, so several alClient controls all get the same rectangle.
                c->SetBounds(r.Left, r.Top, w, h);
                break;
            }
        }
    }
}

void TWinControl::ApplyAnchors(int oldW, int oldH)
{
    if (IsReading())
        return;
    const int nw = ClientWidth();
    const int nh = ClientHeight();
    std::vector<TControl*> all(FControls.begin(), FControls.end());
    all.insert(all.end(), FWinControls.begin(), FWinControls.end());
    for (TControl* c : all) {
        const TAnchors a = c->Anchors();
        if (c->Align() != TAlign::alNone || a == TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop})
            continue;
        // The child's own base counts; the old size passed in serves only when none is recorded
        // (negative).
        const int baseW = c->FAnchorParentW >= 0 ? c->FAnchorParentW : oldW;
        const int baseH = c->FAnchorParentH >= 0 ? c->FAnchorParentH : oldH;
        const int dx = nw - baseW;
        const int dy = nh - baseH;
        int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
        // If the parent grows from 200 to 260, dx is 60: left and right anchors widen the child by
        // 60, right alone moves it by 60, neither moves it by 30. The height works the same way.
        if (a.Contains(TAnchorKind::akRight)) {
            if (a.Contains(TAnchorKind::akLeft))
                w += dx;
            else
                l += dx;
        } else if (!a.Contains(TAnchorKind::akLeft)) {
            l += dx / 2;
        }
        if (a.Contains(TAnchorKind::akBottom)) {
            if (a.Contains(TAnchorKind::akTop))
                h += dy;
            else
                t += dy;
        } else if (!a.Contains(TAnchorKind::akTop)) {
            t += dy / 2;
        }
        // Keeps a Realign of this control from running while the child is moved; BoundsChanged
        // calls it once after all anchors are applied.
        ControlStateRef().Include(TControlStateItem::csAligning);
        c->SetBounds(l, t, w, h);
        ControlStateRef().Exclude(TControlStateItem::csAligning);
        // The base moves to the size just applied, so that the next change is not counted from the
        // old one again.
        c->FAnchorParentW = nw;
        c->FAnchorParentH = nh;
    }
}

// --- painting --------------------------------------------------------------
void TWinControl::Invalidate()
{
    if (FHandle)
        FHandle->Invalidate();
}

void TWinControl::Repaint()
{
    if (FHandle)
        FHandle->Repaint();
}

void TWinControl::Update()
{
    if (FHandle)
        FHandle->Update();
}

void TWinControl::InvalidateRect(const TRect& r)
{
    if (FHandle && !r.IsEmpty())
        FHandle->InvalidateRect(r);
}

void TWinControl::RepaintRect(const TRect& r)
{
    if (FHandle && !r.IsEmpty())
        FHandle->RepaintRect(r);
}

const TPixelStore& TWinControl::RenderBackBuffer()
{
    // Works without a window. The returned buffer is the control's own, so its content changes
    // with the next paint.
    PaintHandler(Rect(0, 0, ClientWidth(), ClientHeight()));
    return FBuffer;
}

void TWinControl::PaintHandler(const TRect& updateRect)
{
    const int w = std::max(0, ClientWidth());
    const int h = std::max(0, ClientHeight());
    TRect r = updateRect;
    if (FBuffer.Width() != w || FBuffer.Height() != h) {
        FBuffer.SetSize(w, h);
        r = Rect(0, 0, w, h);  // the old content is gone
    }
    r = IntersectRect(r, Rect(0, 0, w, h));
    if (r.IsEmpty())
        return;
    if (Application && Application->PaintHook())
        Application->PaintHook()(this, r);
    FCanvas->SetStore(&FBuffer);
    {
        // Puts the canvas state back at the end of the block, so the clip to r holds for this
        // paint only.
        TCanvasStateGuard guard(*FCanvas);
        FCanvas->IntersectClipRect(r);
        // An opaque control must cover all of r itself, as the old pixels stay otherwise.
        if (!ControlStyle().Contains(TControlStyleItem::csOpaque))
            FillStore(FBuffer, r, Color());
        PaintWindow(*FCanvas);
    }
    // Comes after PaintWindow, so that the window-less children lie over the control's own
    // drawing.
    PaintControls(r);
}

void TWinControl::PaintWindow(TCanvas& /*canvas*/)
{
    Paint();
}

void TWinControl::PaintControls(const TRect& updateRect)
{
    // A copy, because a Paint may change the child list.
    std::vector<TControl*> list = FControls;
    for (TControl* c : list) {
        auto* g = dynamic_cast<TGraphicControl*>(c);
        if (!g || g->Parent() != this || !g->Visible())
            continue;
        TRect area = IntersectRect(g->BoundsRect(), updateRect);
        if (area.IsEmpty())
            continue;
        TCanvas& cc = *g->FCanvas;
        cc.SetStore(&FBuffer);
        // Declared before the guard and so destroyed after it: the canvas state is restored first,
        // then the canvas is taken off the buffer, also when Paint throws.
        struct TUnbind {
            TCanvas& C;
            ~TUnbind() { C.SetStore(&TGraphicControl::NoPixels()); }
        } unbind{cc};
        TCanvasStateGuard guard(cc);
        // The child paints from its own (0, 0), so the clip must move along: a child at (30, 40)
        // with the area (30, 40)-(60, 50) gets the clip (0, 0)-(30, 10).
        cc.MoveOrigin(g->Left(), g->Top());
        OffsetRect(area, -g->Left(), -g->Top());
        cc.IntersectClipRect(area);
        g->Paint();
    }
}
