#pragma once
// The standard controls unit: registers the panel, label, group box, image, progress bar,
// button and gradient caption bar with their published properties.

#include "platform/base/Units.h"

TUnitEntry StdCtrlsUnit();
