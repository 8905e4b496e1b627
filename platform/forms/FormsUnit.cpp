/*
 * Makes the form classes known to the description reader and creates and destroys the global
 * Screen and Application. The tables at the top pair the names written in descriptions with their
 * values, and RegisterForms ties those tables, the accessors and the events to each class.
 * FormsStart and FormsFinish bracket the life of the globals and of the hook that keeps windows
 * painted during a wait; their order matters, because forms use both globals while they are being
 * destroyed.
 */
#include "platform/forms/FormsUnit.h"

#include "platform/base/Waiting.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Timer.h"
#include "platform/forms/WindowSystem.h"
#include "platform/graphics/Types.h"
#include "platform/streaming/TypeInfo.h"

const TEnumInfo& AlignNames()
{
    // Built on the first call and shared from then on. The static storage lets callers hold on to
    // the returned reference, which a local table would not allow. This table and those up to
    // CursorNames stand outside the unnamed namespace, so other units can use them for their own
    // properties.
    static const TEnumInfo names{{"alNone", 0}, {"alTop", 1}, {"alBottom", 2},
                                 {"alLeft", 3}, {"alRight", 4}, {"alClient", 5}};
    return names;
}

const TEnumInfo& AnchorNames()
{
    static const TEnumInfo names{{"akLeft", 0}, {"akTop", 1}, {"akRight", 2}, {"akBottom", 3}};
    return names;
}

const TEnumInfo& AlignmentNames()
{
    static const TEnumInfo names{{"taLeftJustify", 0}, {"taRightJustify", 1}, {"taCenter", 2}};
    return names;
}

const TEnumInfo& BiDiModeNames()
{
    static const TEnumInfo names{{"bdLeftToRight", 0}, {"bdRightToLeft", 1},
                                 {"bdRightToLeftNoAlign", 2}, {"bdRightToLeftReadingOnly", 3}};
    return names;
}

const TEnumInfo& CursorNames()
{
    // Cursors are registered as integer properties with names, not as an enumeration, so each name
    // is paired with its constant and not with a position in the list.
    static const TEnumInfo names{
        {"crDefault", crDefault}, {"crNone", crNone}, {"crArrow", crArrow}, {"crCross", crCross},
        {"crIBeam", crIBeam}, {"crSizeNESW", crSizeNESW}, {"crSizeNS", crSizeNS}, {"crSizeNWSE", crSizeNWSE},
        {"crSizeWE", crSizeWE}, {"crUpArrow", crUpArrow}, {"crHourGlass", crHourGlass}, {"crDrag", crDrag},
        {"crNoDrop", crNoDrop}, {"crHSplit", crHSplit}, {"crVSplit", crVSplit}, {"crMultiDrag", crMultiDrag},
        {"crSQLWait", crSQLWait}, {"crNo", crNo}, {"crAppStart", crAppStart}, {"crHelp", crHelp},
        {"crHandPoint", crHandPoint}, {"crSizeAll", crSizeAll}};
    return names;
}

namespace {
const TEnumInfo& DragModeNames()
{
    static const TEnumInfo names{{"dmManual", 0}, {"dmAutomatic", 1}};
    return names;
}

const TEnumInfo& BorderStyleNames()
{
    // The numbers must follow the order of TFormBorderStyle in Forms.h: bsDialog is its fourth
    // enumerator and so has the value 3. An enumerator inserted there shifts the later ones, and
    // this table has to change with it.
    static const TEnumInfo names{{"bsNone", 0}, {"bsSingle", 1}, {"bsSizeable", 2},
                                 {"bsDialog", 3}, {"bsToolWindow", 4}, {"bsSizeToolWin", 5}};
    return names;
}

const TEnumInfo& BorderIconNames()
{
    // Tied in the same way to the order of TBorderIcon.
    static const TEnumInfo names{{"biSystemMenu", 0}, {"biMinimize", 1}, {"biMaximize", 2}, {"biHelp", 3}};
    return names;
}

const TEnumInfo& PositionNames()
{
    // Tied to the order of TPosition, from poDesigned as 0 to poOwnerFormCenter as 7.
    static const TEnumInfo names{{"poDesigned", 0}, {"poDefault", 1}, {"poDefaultPosOnly", 2},
                                 {"poDefaultSizeOnly", 3}, {"poScreenCenter", 4}, {"poDesktopCenter", 5},
                                 {"poMainFormCenter", 6}, {"poOwnerFormCenter", 7}};
    return names;
}

void RegisterForms()
{
    // TComponent is not specific to forms and may already have been registered elsewhere, so it is
    // added only when it is not found.
    if (!TClassRegistry::Find(std::type_index(typeid(TComponent))))
        RegisterClass<TComponent>("TComponent").Integer("Tag", &TComponent::Tag, &TComponent::SetTag);

    // The second type names the parent class, and parents are registered before the classes built
    // on them. A property stands with the class that introduces it: Caption appears here once and
    // not again for forms. InRange limits the property named just before it, so the two calls must
    // stay together. Font has only a getter, because the existing font object is filled in and not
    // replaced.
    RegisterClass<TControl, TComponent>("TControl")
        .Integer("Left", &TControl::Left, &TControl::SetLeft)
        .InRange(MinCoordinate, MaxCoordinate)
        .Integer("Top", &TControl::Top, &TControl::SetTop)
        .InRange(MinCoordinate, MaxCoordinate)
        .Integer("Width", &TControl::Width, &TControl::SetWidth)
        .InRange(MinCoordinate, MaxCoordinate)
        .Integer("Height", &TControl::Height, &TControl::SetHeight)
        .InRange(MinCoordinate, MaxCoordinate)
        .Enum("Align", AlignNames(), &TControl::Align, &TControl::SetAlign)
        .Set("Anchors", AnchorNames(), &TControl::Anchors, &TControl::SetAnchors)
        .Enum("BiDiMode", BiDiModeNames(), &TControl::BiDiMode, &TControl::SetBiDiMode)
        .String("Caption", &TControl::Caption, &TControl::SetCaption)
        .Integer("Color", &TControl::Color, &TControl::SetColor, &ColorNames())
        .Integer("Cursor", &TControl::Cursor, &TControl::SetCursor, &CursorNames())
        .Integer("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, &CursorNames())
        .Enum("DragMode", DragModeNames(), &TControl::DragMode, &TControl::SetDragMode)
        .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
        .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled)
        .Object("Font", &TControl::Font)
        .String("Hint", &TControl::Hint, &TControl::SetHint)
        .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode)
        .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
        .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
        .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
        .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
        .Boolean("Visible", &TControl::Visible, &TControl::SetVisible)
        .Event("OnClick", &TControl::OnClick)
        .Event("OnDblClick", &TControl::OnDblClick)
        .Event("OnMouseDown", &TControl::OnMouseDown)
        .Event("OnMouseMove", &TControl::OnMouseMove)
        .Event("OnMouseUp", &TControl::OnMouseUp)
        .Event("OnResize", &TControl::OnResize)
        .Event("OnDragDrop", &TControl::OnDragDrop)
        .Event("OnDragOver", &TControl::OnDragOver)
        .Event("OnEndDrag", &TControl::OnEndDrag)
        .Event("OnStartDrag", &TControl::OnStartDrag);

    // Adds no properties of its own, but gives classes derived from it a registered parent.
    RegisterClass<TGraphicControl, TControl>("TGraphicControl");

    RegisterClass<TWinControl, TControl>("TWinControl")
        .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
        .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
        .Boolean("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered)
        .Boolean("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D)
        .Boolean("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D)
        .Integer("HelpContext", &TWinControl::HelpContext, &TWinControl::SetHelpContext)
        .Event("OnEnter", &TWinControl::OnEnter)
        .Event("OnExit", &TWinControl::OnExit)
        .Event("OnKeyDown", &TWinControl::OnKeyDown)
        .Event("OnKeyPress", &TWinControl::OnKeyPress)
        .Event("OnKeyUp", &TWinControl::OnKeyUp);

    RegisterClass<TCustomControl, TWinControl>("TCustomControl");

    // ClientWidth and ClientHeight go through SetClientSize's frame arithmetic, so a description
    // can state the inner size without knowing the frame of the desktop it will run on.
    RegisterClass<TForm, TWinControl>("TForm")
        .Integer("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth)
        .InRange(MinCoordinate, MaxCoordinate)
        .Integer("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight)
        .InRange(MinCoordinate, MaxCoordinate)
        .Enum("BorderStyle", BorderStyleNames(), &TForm::BorderStyle, &TForm::SetBorderStyle)
        .Set("BorderIcons", BorderIconNames(), &TForm::BorderIcons, &TForm::SetBorderIcons)
        .Enum("Position", PositionNames(), &TForm::Position, &TForm::SetPosition)
        .String("HelpFile", &TForm::HelpFile, &TForm::SetHelpFile)
        .Integer("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch)
        .Integer("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight)
        .Boolean("OldCreateOrder", &TForm::OldCreateOrder, &TForm::SetOldCreateOrder)
        .Event("OnCreate", &TForm::OnCreate)
        .Event("OnCloseQuery", &TForm::OnCloseQuery);

    RegisterClass<TPopupMenu, TComponent>("TPopupMenu");

    RegisterClass<TTimer, TComponent>("TTimer")
        .Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled)
        .Integer("Interval", &TTimer::Interval, &TTimer::SetInterval)
        .Event("OnTimer", &TTimer::OnTimer);
}

// While the program waits for something outside it (a locked database), the windows go on
// painting: the window system's exposes and the pending repaints are handled, and input
// waits for the message loop.
void PaintWhileWaiting()
{
    // Handling input here would run click and key handlers in the middle of the call that is
    // waiting.
    WindowSystem::ProcessMessagesButInput();
}

void FormsStart()
{
    // The classes come first, so that descriptions can be read as soon as an application object
    // exists to create forms. Screen and Application have no owner, so FormsFinish deletes them
    // itself.
    RegisterForms();
    Screen = new TScreen(nullptr);
    Application = new TApplication(nullptr);
    SetWaitHook(PaintWhileWaiting);
}

void FormsFinish()
{
    // Detached first, so that a wait during the shutdown no longer reaches into the window system.
    SetWaitHook(nullptr);
    // Application goes before Screen: its destructor deletes the forms it owns, and each of them
    // takes itself off Screen's list. Both pointers are cleared after the deletion, because the
    // code in Forms.cpp tests them for null before use.
    delete Application;
    Application = nullptr;
    delete Screen;
    Screen = nullptr;
}
}  // namespace

TUnitEntry FormsUnit()
{
    // Only hands over the name and the two functions; nothing is registered or created until the
    // start function is called.
    return {"Forms", &FormsStart, &FormsFinish};
}
