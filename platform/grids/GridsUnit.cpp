/*
 * Describes the grid classes by name: a registered property pairs its published name with the
 * member functions that read it and, where given, write it. GridsUnit hands GridsStart out as a
 * function pointer, so nothing is registered until that function is called. The Options set takes
 * its element names from DBGridOptionNames, which is also open to other units.
 */
#include "platform/grids/GridsUnit.h"

#include "platform/forms/FormsUnit.h"
#include "platform/graphics/Types.h"
#include "platform/grids/DBGrids.h"
#include "platform/streaming/TypeInfo.h"

// Built on the first call and kept for the rest of the program, so callers may hold on to the
// reference. The numbers run from 0 to 10 without gaps.
const TEnumInfo& DBGridOptionNames()
{
    static const TEnumInfo names{
        {"dgEditing", 0},      {"dgTitles", 1},       {"dgIndicator", 2},           {"dgColumnResize", 3},
        {"dgColLines", 4},     {"dgRowLines", 5},     {"dgTabs", 6},                {"dgRowSelect", 7},
        {"dgAlwaysShowSelection", 8}, {"dgConfirmDelete", 9}, {"dgCancelOnExit", 10}};
    return names;
}

namespace {
void GridsStart()
{
    RegisterClass<TCustomGrid, TCustomControl>("TCustomGrid");

    // Font has a getter and no setter, so the registration offers no way to replace the object;
    // the same holds for Title, TitleFont and Columns below.
    RegisterClass<TColumnTitle>("TColumnTitle")
        .String("Caption", &TColumnTitle::Caption, &TColumnTitle::SetCaption)
        .Object("Font", &TColumnTitle::Font)
        .Integer("Color", &TColumnTitle::Color, &TColumnTitle::SetColor, &ColorNames())
        .Enum("Alignment", AlignmentNames(), &TColumnTitle::Alignment, &TColumnTitle::SetAlignment);

    RegisterClass<TColumn>("TColumn")
        .String("FieldName", &TColumn::FieldName, &TColumn::SetFieldName)
        .Integer("Width", &TColumn::Width, &TColumn::SetWidth)
        .InRange(MinCoordinate, MaxCoordinate)
        .Object("Font", &TColumn::Font)
        .Integer("Color", &TColumn::Color, &TColumn::SetColor, &ColorNames())
        .Enum("Alignment", AlignmentNames(), &TColumn::Alignment, &TColumn::SetAlignment)
        .Object("Title", &TColumn::Title);

    RegisterClass<TDBGrid, TCustomGrid>("TDBGrid")
        .Component("DataSource", &TDBGrid::DataSource, &TDBGrid::SetDataSource)
        .Boolean("ReadOnly", &TDBGrid::ReadOnly, &TDBGrid::SetReadOnly)
        .Set("Options", DBGridOptionNames(), &TDBGrid::Options, &TDBGrid::SetOptions)
        .Object("TitleFont", &TDBGrid::TitleFont)
        .Collection("Columns", &TDBGrid::Columns)
        .Boolean("DefaultDrawing", &TDBGrid::DefaultDrawing, &TDBGrid::SetDefaultDrawing)
        .Integer("FixedColor", &TDBGrid::FixedColor, &TDBGrid::SetFixedColor, &ColorNames())
        .Event("OnTitleClick", &TDBGrid::OnTitleClick)
        .Event("OnDrawColumnCell", &TDBGrid::OnDrawColumnCell);
}
}  // namespace

// Carries the address of GridsStart without calling it.
TUnitEntry GridsUnit()
{
    return {"Grids", &GridsStart, nullptr};
}
