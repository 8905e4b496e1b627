// Unit start of the graphics unit: class registration of TFont, TPen and TBrush.

#include "platform/graphics/GraphicsUnit.h"

#include "platform/graphics/Graphics.h"
#include "platform/streaming/TypeInfo.h"

// Pairs the names of font, pen and brush settings with their numeric values and registers the
// three classes with their property getters and setters. The name tables are function-local
// statics, built on first use, and GraphicsStart hands them to the registration. Nothing is
// registered until the start function in the entry returned by GraphicsUnit is called.
const TEnumInfo& FontStyleNames()
{
    static const TEnumInfo names{{QStringLiteral("fsBold"), 0},
                                 {QStringLiteral("fsItalic"), 1},
                                 {QStringLiteral("fsUnderline"), 2},
                                 {QStringLiteral("fsStrikeOut"), 3}};
    return names;
}

const TEnumInfo& FontPitchNames()
{
    static const TEnumInfo names{
        {QStringLiteral("fpDefault"), 0}, {QStringLiteral("fpVariable"), 1}, {QStringLiteral("fpFixed"), 2}};
    return names;
}

// Names just two values, while the Charset property itself accepts any uint8_t.
const TEnumInfo& CharsetNames()
{
    static const TEnumInfo names{{QStringLiteral("ANSI_CHARSET"), ANSI_CHARSET},
                                 {QStringLiteral("DEFAULT_CHARSET"), DEFAULT_CHARSET}};
    return names;
}

// The numbers repeat the declaration order of TPenStyle, so psClear, the sixth, is 5. Reordering
// the enum means changing this table too.
const TEnumInfo& PenStyleNames()
{
    static const TEnumInfo names{{QStringLiteral("psSolid"), 0},     {QStringLiteral("psDash"), 1},
                                 {QStringLiteral("psDot"), 2},       {QStringLiteral("psDashDot"), 3},
                                 {QStringLiteral("psDashDotDot"), 4}, {QStringLiteral("psClear"), 5},
                                 {QStringLiteral("psInsideFrame"), 6}};
    return names;
}

// Must likewise follow the order of TBrushStyle.
const TEnumInfo& BrushStyleNames()
{
    static const TEnumInfo names{{QStringLiteral("bsSolid"), 0},    {QStringLiteral("bsClear"), 1},
                                 {QStringLiteral("bsHorizontal"), 2}, {QStringLiteral("bsVertical"), 3},
                                 {QStringLiteral("bsFDiagonal"), 4}, {QStringLiteral("bsBDiagonal"), 5},
                                 {QStringLiteral("bsCross"), 6},     {QStringLiteral("bsDiagCross"), 7}};
    return names;
}

namespace {
void GraphicsStart()
{
    // Height and Size both act on the one stored height, so whichever is set last wins. InRange
    // names no property; its place right after an Integer ties the limits to it.
    RegisterClass<TFont>(QStringLiteral("TFont"))
        .Integer(QStringLiteral("Charset"), &TFont::Charset, &TFont::SetCharset, &CharsetNames())
        .Integer(QStringLiteral("Color"), &TFont::Color, &TFont::SetColor, &ColorNames())
        .Integer(QStringLiteral("Height"), &TFont::Height, &TFont::SetHeight)
        .InRange(MinCoordinate, MaxCoordinate)
        .String(QStringLiteral("Name"), &TFont::Name, &TFont::SetName)
        .Enum(QStringLiteral("Pitch"), FontPitchNames(), &TFont::Pitch, &TFont::SetPitch)
        .Integer(QStringLiteral("Size"), &TFont::Size, &TFont::SetSize)
        .InRange(MinCoordinate, MaxCoordinate)
        .Set(QStringLiteral("Style"), FontStyleNames(), &TFont::Style, &TFont::SetStyle);
    RegisterClass<TPen>(QStringLiteral("TPen"))
        .Integer(QStringLiteral("Color"), &TPen::Color, &TPen::SetColor, &ColorNames())
        .Enum(QStringLiteral("Style"), PenStyleNames(), &TPen::Style, &TPen::SetStyle)
        .Integer(QStringLiteral("Width"), &TPen::Width, &TPen::SetWidth)
        .InRange(MinCoordinate, MaxCoordinate);
    // The pattern bitmap is not registered, and setting Style through this property removes one
    // that is set.
    RegisterClass<TBrush>(QStringLiteral("TBrush"))
        .Integer(QStringLiteral("Color"), &TBrush::Color, &TBrush::SetColor, &ColorNames())
        .Enum(QStringLiteral("Style"), BrushStyleNames(), &TBrush::Style, &TBrush::SetStyle);
}
}  // namespace

// GraphicsStart is local to this source file, so other files reach it through the pointer in this
// entry.
TUnitEntry GraphicsUnit()
{
    return {"Graphics", &GraphicsStart, nullptr};
}
