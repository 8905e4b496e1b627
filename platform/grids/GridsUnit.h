#pragma once
// The grids unit: registers the grid, the data grid and its column classes with their
// published properties.

#include "platform/base/Units.h"

class TEnumInfo;

TUnitEntry GridsUnit();

const TEnumInfo& DBGridOptionNames();
