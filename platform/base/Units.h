#pragma once
// Unit start and end: a unit with process-wide objects has explicit start and end
// procedures. The main block runs the starts in link order and the ends in reverse
// (and the exit procedures that units registered) when it finishes.

#include <functional>
#include <vector>

struct TUnitEntry {
    const char* Name;
    void (*Start)();   // may be nullptr
    void (*Finish)();  // may be nullptr
};

// Runs the start procedures in the given order. The units started are remembered so that
// FinalizeUnits ends them in reverse order; a start that throws ends the units already
// started before the exception passes on.
void InitializeUnits(const std::vector<TUnitEntry>& units);

// Runs the exit procedures (last registered first), then the end procedures of the
// started units in reverse order. Safe to call more than once.
void FinalizeUnits();

// Registers a procedure that runs at program exit, before the units' end procedures.
void AddExitProc(std::function<void()> proc);

// Scope guard for the main block and for tests.
class TUnitScope {
public:
    explicit TUnitScope(const std::vector<TUnitEntry>& units) { InitializeUnits(units); }
    ~TUnitScope() { FinalizeUnits(); }
    TUnitScope(const TUnitScope&) = delete;
    TUnitScope& operator=(const TUnitScope&) = delete;
};
