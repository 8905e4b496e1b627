#pragma once
// While a statement waits for the database (a lock held by another program), the engines
// call the wait hook every DbWaitIntervalMs, so that the windows can repaint meanwhile.

#include <functional>

inline constexpr int DbWaitIntervalMs = 50;

void SetDbWaitHook(std::function<void()> hook);
// Called by the engines while they wait.
void DbWaiting();
