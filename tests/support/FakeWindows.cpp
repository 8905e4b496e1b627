/*
 * Implements window handles that live in memory: each one registers itself in its owner's list,
 * forwards simulated input and painting to its client, and records requested rectangles until a
 * paint cycle. The owner installs a factory for these handles, holds the one focused window they
 * share, and queues posted calls until ProcessMessages runs.
 */
#include "FakeWindows.h"

#include <algorithm>

TFakeWindow::TFakeWindow(TFakeWindows& owner, std::unique_ptr<TWindowClient> client)
    : FOwner(owner), FClient(std::move(client))
{
    FOwner.FWindows.push_back(this);
}

// Takes the window out of the shared state, so that no list entry, child or focus pointer still
// refers to it.
TFakeWindow::~TFakeWindow()
{
    auto& list = FOwner.FWindows;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    for (TFakeWindow* w : list)
        if (w->Parent == this)
            w->Parent = nullptr;
    if (FOwner.FFocused == this)
        FOwner.FFocused = nullptr;
}

// Sums the offsets up the parent chain: a child at (10, 20) in a top window at (100, 50) gives
// (110, 70).
TPoint TFakeWindow::ClientOrigin() const
{
    if (!Parent)
        return {Bounds.Left, Bounds.Top};
    const TPoint o = Parent->ClientOrigin();
    return {o.X + Bounds.Left, o.Y + Bounds.Top};
}

void TFakeWindow::Activate()
{
    FClient->WindowActivated();
}

void TFakeWindow::SetFocus()
{
    if (FOwner.FFocused == this)
        return;
    // Set before the client is told, so HasFocus already answers true inside WindowFocused.
    FOwner.FFocused = this;
    FClient->WindowFocused();
}

bool TFakeWindow::HasFocus() const
{
    return FOwner.FFocused == this;
}

void TFakeWindow::RepaintRect(const TRect& r)
{
    if (Showing())
        FClient->WindowPaint(r);
}

void TFakeWindow::PaintPending()
{
    std::vector<TRect> pending;
    // Swapped out first, so a rectangle invalidated while painting waits for the next cycle. Those
    // of a hidden window are dropped.
    pending.swap(Pending);
    for (const TRect& r : pending)
        RepaintRect(r);
}

void TFakeWindow::Update()
{
    for (TFakeWindow* w : std::vector<TFakeWindow*>(FOwner.FWindows))
        w->PaintPending();
}

void TFakeWindow::Post(std::function<void()> call)
{
    FOwner.FPosted.push_back(std::move(call));
}

void TFakeWindow::SimulateKey(bool press, uint16_t key, const QString& text, TShiftState shift)
{
    if (!press) {
        FClient->WindowKeyUp(key, shift, false);
        return;
    }
    if (key == VK_TAB && !shift.Contains(TShiftStateItem::ssCtrl) && !shift.Contains(TShiftStateItem::ssAlt) &&
        FClient->WindowFocusNext(!shift.Contains(TShiftStateItem::ssShift)))
        return;
    FClient->WindowKeyDown(key, shift, text);
}

// ---------------------------------------------------------------------------
TFakeWindows::TFakeWindows()
{
    WindowSystem::SetWindowFactory([this](std::unique_ptr<TWindowClient> client) {
        return std::make_unique<TFakeWindow>(*this, std::move(client));
    });
}

TFakeWindows::~TFakeWindows()
{
    WindowSystem::SetWindowFactory(nullptr);
}

TFakeWindow* TFakeWindows::Of(TWinControl* control)
{
    return dynamic_cast<TFakeWindow*>(control->Handle());
}

void TFakeWindows::ProcessMessages()
{
    for (TFakeWindow* w : std::vector<TFakeWindow*>(FWindows))
        w->PaintPending();
    std::vector<std::function<void()>> posted;
    // Calls posted by these calls land in the emptied queue and wait for the next ProcessMessages.
    posted.swap(FPosted);
    for (auto& call : posted)
        call();
}
