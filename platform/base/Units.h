#pragma once
// Unit start and end: a unit with process-wide objects has explicit start and end
// procedures. The main block runs the starts in link order and the ends in reverse
// (and the exit procedures that units registered) when it finishes.

#include <cstddef>
#include <functional>
#include <vector>

struct TUnitEntry {
    const char* Name;
    void (*Start)();   // may be nullptr
    void (*Finish)();  // may be nullptr
};

// Runs the start procedures in the given order; a unit that is already started is not
// started again. A start that throws ends the units this call started before the
// exception passes on.
void InitializeUnits(const std::vector<TUnitEntry>& units);

// Registers a procedure that runs at program exit, before the units' end procedures.
void AddExitProc(std::function<void()> proc);

// How far unit starts and exit procedures have come. FinalizeUnitsTo runs the exit
// procedures registered since (last first), then ends the units started since, in
// reverse order; safe to call more than once.
struct TUnitMark {
    size_t Units = 0;
    size_t ExitProcs = 0;
};
TUnitMark CurrentUnitMark();
void FinalizeUnitsTo(TUnitMark mark);

// Scope guard for the main block and for tests: ends the units it started and runs the
// exit procedures registered while it lived; units that were running before stay.
class TUnitScope {
public:
    explicit TUnitScope(const std::vector<TUnitEntry>& units) : FMark(CurrentUnitMark()) { InitializeUnits(units); }
    ~TUnitScope() { FinalizeUnitsTo(FMark); }
    TUnitScope(const TUnitScope&) = delete;
    TUnitScope& operator=(const TUnitScope&) = delete;

private:
    TUnitMark FMark;
};
