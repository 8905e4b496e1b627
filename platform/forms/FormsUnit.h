#pragma once
// The forms unit: registers the component, control, form and timer classes with their
// published properties, and creates Application and Screen (freed at its end).

#include "platform/base/Units.h"

class TEnumInfo;

TUnitEntry FormsUnit();

// Names of the shared enumerations, for the registrations of control classes.
const TEnumInfo& AlignNames();
const TEnumInfo& AnchorNames();
const TEnumInfo& AlignmentNames();
const TEnumInfo& BiDiModeNames();
const TEnumInfo& CursorNames();
