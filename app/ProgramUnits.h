#pragma once
// The program's own units in link order (after the platform's).

#include "platform/base/Units.h"

#include <vector>

std::vector<TUnitEntry> ProgramUnits();
