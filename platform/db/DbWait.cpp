/*
 * Holds a single wait hook for the whole program; while none is set, waiting calls nothing.
 */
#include "platform/db/DbWait.h"

namespace {
std::function<void()>& Hook()
{
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void SetDbWaitHook(std::function<void()> hook)
{
    Hook() = std::move(hook);
}

void DbWaiting()
{
    if (Hook())
        Hook()();
}
