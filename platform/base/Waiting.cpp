/*
 * Holds one process-wide hook and runs it on request.
 */
#include "platform/base/Waiting.h"

#include <utility>

namespace {
std::function<void()>& WaitHook()
{
    static std::function<void()> hook;
    return hook;
}
}  // namespace

std::function<void()> SetWaitHook(std::function<void()> hook)
{
    return std::exchange(WaitHook(), std::move(hook));
}

void WhileWaiting()
{
    // A copy, so that the hook may replace itself while it runs.
    const std::function<void()> hook = WaitHook();
    if (!hook)
        return;
    try {
        hook();
    } catch (...) {
    }
}
