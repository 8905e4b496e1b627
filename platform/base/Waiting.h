#pragma once
// Code that keeps the UI thread waiting for something outside the program (a database
// that another program has locked) calls WhileWaiting between short sleeps, so that the
// windows are still painted meanwhile. The windowing layer installs what that does;
// without a hook, WhileWaiting does nothing.

#include <functional>

// Returns the hook it replaces.
std::function<void()> SetWaitHook(std::function<void()> hook);
// Calls the hook; what it raises is dropped (the waiting code is no place to report it).
void WhileWaiting();
