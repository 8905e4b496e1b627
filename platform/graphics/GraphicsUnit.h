#pragma once
// The graphics unit: registers the font, pen and brush classes and their published
// properties, and names the enumerations that descriptions use for them.

#include "platform/base/Units.h"

class TEnumInfo;

TUnitEntry GraphicsUnit();

const TEnumInfo& FontStyleNames();   // fsBold, fsItalic, fsUnderline, fsStrikeOut
const TEnumInfo& FontPitchNames();   // fpDefault, fpVariable, fpFixed
const TEnumInfo& CharsetNames();     // ANSI_CHARSET, DEFAULT_CHARSET
const TEnumInfo& PenStyleNames();    // psSolid ... psInsideFrame
const TEnumInfo& BrushStyleNames();  // bsSolid ... bsDiagCross
