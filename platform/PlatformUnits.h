#pragma once
// The platform's units in link order; the main block (and the test main) start them
// before anything else and end them in reverse order.

#include "platform/base/Units.h"

#include <vector>

std::vector<TUnitEntry> PlatformUnits();
