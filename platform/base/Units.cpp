#include "platform/base/Units.h"

namespace {
std::vector<TUnitEntry>& Started()
{
    static std::vector<TUnitEntry> started;
    return started;
}
std::vector<std::function<void()>>& ExitProcs()
{
    static std::vector<std::function<void()>> procs;
    return procs;
}
}  // namespace

void InitializeUnits(const std::vector<TUnitEntry>& units)
{
    for (const TUnitEntry& u : units) {
        try {
            if (u.Start)
                u.Start();
        } catch (...) {
            FinalizeUnits();
            throw;
        }
        Started().push_back(u);
    }
}

void FinalizeUnits()
{
    auto& procs = ExitProcs();
    while (!procs.empty()) {
        auto proc = std::move(procs.back());
        procs.pop_back();
        proc();
    }
    auto& started = Started();
    while (!started.empty()) {
        TUnitEntry u = started.back();
        started.pop_back();
        if (u.Finish)
            u.Finish();
    }
}

void AddExitProc(std::function<void()> proc)
{
    ExitProcs().push_back(std::move(proc));
}
