#include "platform/forms/Timer.h"

#include "platform/forms/Forms.h"

#include <QCoreApplication>
#include <QTimer>

struct TTimer::TCore : QTimer {};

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
        QObject::connect(FTimer, &QTimer::timeout, FTimer, [this] { Timer(); });
    }
    FTimer->start(static_cast<int>(FInterval));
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
