/*
 * Keeps two process-wide stacks, started units and exit procedures, and unwinds both to a mark.
 * InitializeUnits pushes a unit once its start has returned; FinalizeUnitsTo empties the exit
 * procedures first, then the units.
 */
#include "platform/base/Units.h"

#include <algorithm>
#include <cstring>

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

bool IsStarted(const TUnitEntry& u)
{
    const auto& started = Started();
    return std::any_of(started.begin(), started.end(), [&](const TUnitEntry& s) {
        return s.Start == u.Start && s.Finish == u.Finish && std::strcmp(s.Name, u.Name) == 0;
    });
}
}  // namespace

void InitializeUnits(const std::vector<TUnitEntry>& units)
{
    const TUnitMark mark = CurrentUnitMark();
    for (const TUnitEntry& u : units) {
        if (IsStarted(u))
            continue;
        try {
            if (u.Start)
                u.Start();
        } catch (...) {
            // The unit that threw is not on the list yet, so its Finish does not run; exit
            // procedures it registered do.
            FinalizeUnitsTo(mark);
            throw;
        }
        Started().push_back(u);
    }
}

TUnitMark CurrentUnitMark()
{
    return {Started().size(), ExitProcs().size()};
}

void FinalizeUnitsTo(TUnitMark mark)
{
    auto& procs = ExitProcs();
    while (procs.size() > mark.ExitProcs) {
        auto proc = std::move(procs.back());
        // Removed before it runs, so a nested call cannot run it twice, and the loop picks up one
        // that it registers.
        procs.pop_back();
        proc();
    }
    auto& started = Started();
    while (started.size() > mark.Units) {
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
