#include "platform/forms/Timer.h"

#include "platform/forms/Forms.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>

// A single-shot toolkit timer, armed again for every tick. By the monotonic clock, tick k
// is due k intervals after the start; a tick that came later than the next was due puts
// the next one interval after it, so that ticks never come in a burst. The toolkit may
// wake the timer a little early; it then sleeps for the rest.
struct TTimer::TCore : QTimer {
    using TClock = std::chrono::steady_clock;

    void Start(unsigned interval)
    {
        Due = TClock::now() + std::chrono::milliseconds(interval);
        start(static_cast<int>(interval));
    }
    void Next(unsigned interval)
    {
        const TClock::time_point now = TClock::now();
        Due += std::chrono::milliseconds(interval);
        if (Due <= now)
            Due = now + std::chrono::milliseconds(interval);
        Sleep(Due - now);
    }
    // True when the tick is due; otherwise armed again for the time still to go.
    bool DueNow()
    {
        const TClock::duration left = Due - TClock::now();
        if (left <= TClock::duration::zero())
            return true;
        Sleep(left);
        return false;
    }

private:
    void Sleep(TClock::duration d) { start(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(d).count())); }

    TClock::time_point Due;
};

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner)
{
    // A new timer is enabled with its interval: it counts from its creation.
    UpdateTimer();
}

TTimer::~TTimer()
{
    if (FTimer) {
        FTimer->stop();
        QObject::disconnect(FTimer, nullptr, nullptr, nullptr);
        // The timer may be deleted from its own tick.
        if (QCoreApplication::instance())
            FTimer->deleteLater();
        else
            delete FTimer;
        FTimer = nullptr;
    }
}

void TTimer::SetEnabled(bool v)
{
    if (v == FEnabled)
        return;
    FEnabled = v;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned v)
{
    if (v == FInterval)
        return;
    FInterval = v;
    UpdateTimer();
}

bool TTimer::Running() const
{
    return FTimer && FTimer->isActive();
}

void TTimer::Loaded()
{
    TComponent::Loaded();
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    if (FTimer)
        FTimer->stop();
    if (!FEnabled || FInterval == 0 || IsLoading() || !QCoreApplication::instance())
        return;
    if (!FTimer) {
        FTimer = new TCore();
        FTimer->setSingleShot(true);
        FTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(FTimer, &QTimer::timeout, FTimer, [this] {
            if (!FTimer->DueNow())
                return;
            // Armed before the handler, which may change the timer or free it.
            FTimer->Next(FInterval);
            Timer();
        });
    }
    FTimer->Start(FInterval);
}

void TTimer::Timer()
{
    if (!OnTimer)
        return;
    try {
        TNotifyEvent event = OnTimer;  // the handler may replace it or free the timer
        event(this);
    } catch (...) {
        if (!Application)
            throw;
        Application->HandleException();
    }
}
