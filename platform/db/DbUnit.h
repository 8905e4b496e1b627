#pragma once
// The database unit: registers the data source and the database components with the
// class registry.

#include "platform/base/Units.h"

TUnitEntry DbUnit();
