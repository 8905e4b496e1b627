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
    RegisterClass<TCustomPanel, TCustomControl>("TCustomPanel")
        .Enum("Alignment", AlignmentNames(), &TCustomPanel::Alignment, &TCustomPanel::SetAlignment,
              TAlignment::taCenter)
        .Enum("BevelInner", BevelCutNames(), &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner,
              TBevelCut::bvNone)
        .Enum("BevelOuter", BevelCutNames(), &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter,
              TBevelCut::bvRaised)
        .Integer("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth, 1)
        .Integer("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth, 0)
        .Enum("BorderStyle", PanelBorderStyleNames(), &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle,
              TBorderStyle::bsNone)
        .Boolean("Locked", &TCustomPanel::Locked, &TCustomPanel::SetLocked, false);
    RegisterClass<TPanel, TCustomPanel>("TPanel");

    RegisterClass<TLabel, TGraphicControl>("TLabel")
        .Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true)
        .Boolean("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false)
        .Enum("Alignment", AlignmentNames(), &TLabel::Alignment, &TLabel::SetAlignment, TAlignment::taLeftJustify)
        .Enum("Layout", TextLayoutNames(), &TLabel::Layout, &TLabel::SetLayout, TTextLayout::tlTop)
        .Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, true)
        .Boolean("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar, true);

    RegisterClass<TGroupBox, TCustomControl>("TGroupBox");

    RegisterClass<TImage, TGraphicControl>("TImage")
        .Boolean("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize, false)
        .Boolean("Stretch", &TImage::Stretch, &TImage::SetStretch, false)
        .Boolean("Center", &TImage::Center, &TImage::SetCenter, false)
        .Boolean("Transparent", &TImage::Transparent, &TImage::SetTransparent, false)
        .Binary("Picture", &TImage::LoadPictureData);

    RegisterClass<TProgressBar, TCustomControl>("TProgressBar")
        .Integer("Min", &TProgressBar::Min, &TProgressBar::SetMin, 0)
        .Integer("Max", &TProgressBar::Max, &TProgressBar::SetMax, 100)
        .Integer("Position", &TProgressBar::Position, &TProgressBar::SetPosition, 0)
        .Integer("Step", &TProgressBar::Step, &TProgressBar::SetStep, 10)
        .Boolean("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth, false);

    RegisterClass<TButton, TCustomControl>("TButton")
        .Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0)
        .Boolean("Default", &TButton::Default, &TButton::SetDefault, false)
        .Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel, false);

    RegisterClass<TEdit, TCustomControl>("TEdit")
        .String("Text", &TEdit::Text, &TEdit::SetText)
        .Integer("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength, 0);

    RegisterClass<TJvGradientCaption, TCustomControl>("TJvGradientCaption")
        .Enum("GradientStyle", GradientStyleNames(), &TJvGradientCaption::GradientStyle,
              &TJvGradientCaption::SetGradientStyle, TJvGradientStyle::grHorizontal)
        .Integer("GradientStartColor", &TJvGradientCaption::GradientStartColor,
                 &TJvGradientCaption::SetGradientStartColor, clBlack, &ColorNames())
        .Integer("GradientEndColor", &TJvGradientCaption::GradientEndColor,
                 &TJvGradientCaption::SetGradientEndColor, clWhite, &ColorNames())
        .String("LabelCaption", &TJvGradientCaption::LabelCaption, &TJvGradientCaption::SetLabelCaption)
        .Object("LabelFont", &TJvGradientCaption::LabelFont)
        .Enum("LabelAlignment", AlignmentNames(), &TJvGradientCaption::LabelAlignment,
              &TJvGradientCaption::SetLabelAlignment, TAlignment::taLeftJustify);
}
}  // namespace

TUnitEntry StdCtrlsUnit()
{
    return {"StdCtrls", &StdCtrlsStart, nullptr};
}
