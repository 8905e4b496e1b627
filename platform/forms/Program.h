#pragma once
// The top-level run of a program's main block.

#include "platform/base/Units.h"

#include <functional>
#include <vector>

// Starts the platform's units and then the program's own (in that order), runs the body
// (Application->Initialize, CreateForm, Run) and ends the units in reverse order.
// Returns 0 when the body returns. An exception that escapes the body (or a unit start)
// is shown by the top-level handling: its message on standard error always, and in a
// message box when a real display is there; the result is then 1.
int RunProgram(int argc, char** argv, const std::vector<TUnitEntry>& programUnits,
               const std::function<void(int& argc, char** argv)>& body);
