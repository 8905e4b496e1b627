/*
 * Publishes the standard controls to the class registry, so that a description can name a class
 * and set its properties by name. The unit entry carries StdCtrlsStart, which does the registering
 * when it is called. Each chain there ties property names to getters and setters, and enum
 * properties to a name table as well.
 */
#include "platform/stdctrls/StdCtrlsUnit.h"

#include "platform/forms/FormsUnit.h"
#include "platform/graphics/Types.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GradientCaption.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/ProgressBar.h"
#include "platform/streaming/TypeInfo.h"

namespace {
// The numbers must equal the TBevelCut values, because the reader turns a name into its number and
// passes that to the setter: bvRaised becomes 2. The table is a function static, built on first
// use, so the reference stays valid after the call; the three tables below work the same way.
const TEnumInfo& BevelCutNames()
{
    static const TEnumInfo names{{"bvNone", 0}, {"bvLowered", 1}, {"bvRaised", 2}, {"bvSpace", 3}};
    return names;
}

const TEnumInfo& PanelBorderStyleNames()
{
    static const TEnumInfo names{{"bsNone", 0}, {"bsSingle", 1}};
    return names;
}

const TEnumInfo& TextLayoutNames()
{
    static const TEnumInfo names{{"tlTop", 0}, {"tlCenter", 1}, {"tlBottom", 2}};
    return names;
}

const TEnumInfo& GradientStyleNames()
{
    static const TEnumInfo names{{"grHorizontal", 0}, {"grVertical", 1}};
    return names;
}

void StdCtrlsStart()
{
    // InRange belongs to the property just before it. The reader checks those limits first; the
    // setter then still raises BevelWidth to at least 1 and BorderWidth to at least 0.
    RegisterClass<TCustomPanel, TCustomControl>("TCustomPanel")
        .Enum("Alignment", AlignmentNames(), &TCustomPanel::Alignment, &TCustomPanel::SetAlignment)
        .Enum("BevelInner", BevelCutNames(), &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner)
        .Enum("BevelOuter", BevelCutNames(), &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter)
        .Integer("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth)
        .InRange(MinCoordinate, MaxCoordinate)
        .Integer("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth)
        .InRange(MinCoordinate, MaxCoordinate)
        .Enum("BorderStyle", PanelBorderStyleNames(), &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle)
        .Boolean("Locked", &TCustomPanel::Locked, &TCustomPanel::SetLocked);
    // TPanel adds no properties; those it publishes come from its bases.
    RegisterClass<TPanel, TCustomPanel>("TPanel");

    RegisterClass<TLabel, TGraphicControl>("TLabel")
        .Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize)
        .Boolean("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap)
        .Enum("Alignment", AlignmentNames(), &TLabel::Alignment, &TLabel::SetAlignment)
        .Enum("Layout", TextLayoutNames(), &TLabel::Layout, &TLabel::SetLayout)
        .Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
        .Boolean("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar);

    RegisterClass<TGroupBox, TCustomControl>("TGroupBox");

    // Picture has a loader and no getter: the reader opens the file named in the description and
    // hands over its bytes.
    RegisterClass<TImage, TGraphicControl>("TImage")
        .Boolean("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize)
        .Boolean("Stretch", &TImage::Stretch, &TImage::SetStretch)
        .Boolean("Center", &TImage::Center, &TImage::SetCenter)
        .Boolean("Transparent", &TImage::Transparent, &TImage::SetTransparent)
        .Binary("Picture", &TImage::LoadPictureData);

    // The setters clamp at once and the reader applies properties in the order written, so Max
    // must come before a Position above 100: Position 150 followed by Max 200 ends at 100.
    RegisterClass<TProgressBar, TCustomControl>("TProgressBar")
        .Integer("Min", &TProgressBar::Min, &TProgressBar::SetMin)
        .Integer("Max", &TProgressBar::Max, &TProgressBar::SetMax)
        .Integer("Position", &TProgressBar::Position, &TProgressBar::SetPosition)
        .Integer("Step", &TProgressBar::Step, &TProgressBar::SetStep)
        .Boolean("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth);

    RegisterClass<TButton, TCustomControl>("TButton")
        .Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult)
        .Boolean("Default", &TButton::Default, &TButton::SetDefault)
        .Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel);

    RegisterClass<TEdit, TCustomControl>("TEdit")
        .String("Text", &TEdit::Text, &TEdit::SetText)
        .Integer("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength);

    // ColorNames lets a colour be written as a constant name or as a number. LabelFont has only a
    // getter, so a description reaches into it by path, as in LabelFont.Name.
    RegisterClass<TJvGradientCaption, TCustomControl>("TJvGradientCaption")
        .Enum("GradientStyle", GradientStyleNames(), &TJvGradientCaption::GradientStyle,
              &TJvGradientCaption::SetGradientStyle)
        .Integer("GradientStartColor", &TJvGradientCaption::GradientStartColor,
                 &TJvGradientCaption::SetGradientStartColor, &ColorNames())
        .Integer("GradientEndColor", &TJvGradientCaption::GradientEndColor,
                 &TJvGradientCaption::SetGradientEndColor, &ColorNames())
        .String("LabelCaption", &TJvGradientCaption::LabelCaption, &TJvGradientCaption::SetLabelCaption)
        .Object("LabelFont", &TJvGradientCaption::LabelFont)
        .Enum("LabelAlignment", AlignmentNames(), &TJvGradientCaption::LabelAlignment,
              &TJvGradientCaption::SetLabelAlignment);
}
}  // namespace

TUnitEntry StdCtrlsUnit()
{
    return {"StdCtrls", &StdCtrlsStart, nullptr};
}
