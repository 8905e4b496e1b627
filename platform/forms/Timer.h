#pragma once
// A timer on the UI thread: OnTimer fires every Interval milliseconds while Enabled, never
// earlier than one interval after the previous tick (or the start) by the monotonic clock.

#include "platform/base/Classes.h"

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    // Milliseconds; 0 stops the timer. Setting it while running starts the count afresh.
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned v);
    // Counts while enabled with an interval above 0.
    bool Running() const;

    TNotifyEvent OnTimer;

    void Loaded() override;

protected:
    // Fires OnTimer; an exception goes to the application's error display.
    virtual void Timer();

private:
    struct TCore;  // the toolkit's timer
    void UpdateTimer();
    bool FEnabled = true;
    unsigned FInterval = 1000;
    TCore* FTimer = nullptr;
};
