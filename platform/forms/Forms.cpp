/*
 * Runs top-level windows, the modal and main message loops and the display of errors, all built
 * around the globals Application and Screen. A form joins Screen's list when it is built and
 * leaves it when destroyed, and modal showing, termination and focus restoring all work through
 * that list. Sizes are kept as outer bounds, while the window is given client sizes; the frame
 * reported by the window system links the two, and FPlacing stops changes from echoing between
 * form and window. Loops live on the stack of the method running them, and the form or application
 * holds a pointer to its loop so that others can end it.
 */
#include "platform/forms/Forms.h"

#include "platform/base/Resources.h"
#include "platform/base/SysUtils.h"
#include "platform/forms/WindowSystem.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/TypeInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

QString RegisteredClassName(const std::type_info& type)
{
    // The lookup goes by the exact C++ type, so a derived form class needs its own registration.
    // CreateFromDescription calls this inside its try block, so an unregistered class also frees
    // the new form.
    const TClassInfo* info = TClassRegistry::Find(std::type_index(type));
    if (!info)
        throw EInvalidOperation(QStringLiteral("Die Formularklasse ist nicht registriert"));
    return info->Name;
}

// ---------------------------------------------------------------------------
TForm::TForm(TComponent* AOwner) : TWinControl(AOwner)
{
    using enum TControlStyleItem;
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    // The qualified call only sets the flag. TForm::SetVisible would go on to deal with the window
    // and the active form.
    TControl::SetVisible(false);
    SetColor(clBtnFace);
    SetParentFont(false);
    SetBounds(0, 0, 320, 240);
    if (Screen)
        Screen->AddForm(this);
    // The form has no parent to notify it, so it takes up its bidirectional mode by sending itself
    // the message.
    Perform(CM_PARENTBIDIMODECHANGED);
}

TForm::~TForm()
{
    if (FModalLoop)
        FModalLoop->Quit();
    if (Screen)
        Screen->RemoveForm(this);
}

void TForm::ReadDescription(const QString& resourceName)
{
    ReadComponentResource(this, resourceName);
}

void TForm::DoCreate()
{
    if (!OnCreate)
        return;
    try {
        OnCreate(this);
    } catch (...) {
        // Without an application object there is nobody to display the error, so the caller gets
        // it.
        if (!Application)
            throw;
        Application->HandleException();
    }
}

int TForm::ClientWidth() const
{
    // With a width of 320 and a frame of 8 the client width is 312. A form narrower than its frame
    // reports 0, not a negative width.
    return std::max(0, Width() - FFrameWidth);
}

int TForm::ClientHeight() const
{
    return std::max(0, Height() - FFrameHeight);
}

void TForm::SetClientSize(int w, int h)
{
    SetBounds(Left(), Top(), w + FFrameWidth, h + FFrameHeight);
}

void TForm::SetBorderStyle(TFormBorderStyle v)
{
    FBorderStyle = v;
    ApplyWindowFlags();
    UpdateWindowBounds();
}

void TForm::SetBorderIcons(TBorderIcons v)
{
    FBorderIcons = v;
    ApplyWindowFlags();
}

void TForm::HandleCreated()
{
    ApplyWindowFlags();
    TWinControl::HandleCreated();
    FHandle->SetTitle(Caption());
}

void TForm::ApplyWindowFlags()
{
    // Without a window the properties are only stored; HandleCreated and SetVisible call this
    // again once there is one.
    if (!FHandle)
        return;
    using enum TBorderIcon;
    const bool sysMenu = FBorderIcons.Contains(biSystemMenu);
    TWindowBorder b;
    b.SystemMenu = sysMenu;
    b.MinimizeBox = false;
    b.MaximizeBox = false;
    switch (FBorderStyle) {
    case TFormBorderStyle::bsNone:
        b.Kind = TWindowKind::Frameless;
        break;
    case TFormBorderStyle::bsDialog:
        b.Kind = TWindowKind::Dialog;
        break;
    case TFormBorderStyle::bsToolWindow:
    case TFormBorderStyle::bsSizeToolWin:
        b.Kind = TWindowKind::Tool;
        break;
    // Covers bsSingle and bsSizeable. With the default icons bsSingle gets a system menu and a
    // minimize box, but no maximize box, and its size is fixed. Without biSystemMenu neither box
    // appears, whatever else the set contains.
    default:
        b.Kind = TWindowKind::Normal;
        b.MinimizeBox = sysMenu && FBorderIcons.Contains(biMinimize);
        b.MaximizeBox = sysMenu && FBorderIcons.Contains(biMaximize) && FBorderStyle == TFormBorderStyle::bsSizeable;
        break;
    }
    b.FixedSize = FBorderStyle == TFormBorderStyle::bsSingle || FBorderStyle == TFormBorderStyle::bsDialog ||
                  FBorderStyle == TFormBorderStyle::bsToolWindow;
    FHandle->SetBorder(b);
}

void TForm::UpdateWindowBounds()
{
    if (FPlacing || !FHandle)
        return;
    // While this is set, WindowMoved and WindowResized ignore what the window reports in answer to
    // this very change.
    FPlacing = true;
    // The position is that of the outer frame, but the size is the client area: an outer 328 x 270
    // with a frame of 8 x 30 is passed on as 320 x 240.
    FHandle->SetBounds(Bounds(Left(), Top(), ClientWidth(), ClientHeight()));
    FPlacing = false;
}

void TForm::PlaceOnShow()
{
    TForm* center = nullptr;
    switch (FPosition) {
    case TPosition::poScreenCenter:
    case TPosition::poDesktopCenter:
        break;
    case TPosition::poMainFormCenter:
    case TPosition::poOwnerFormCenter:
        // The main form also serves poOwnerFormCenter when the owner is no form, as with forms
        // made by CreateForm, which the application owns.
        center = Application ? Application->MainForm() : nullptr;
        if (FPosition == TPosition::poOwnerFormCenter)
            if (auto* owner = dynamic_cast<TForm*>(Owner()))
                center = owner;
        // A form cannot be centred on itself, and a hidden form gives no useful place; both cases
        // fall back to the screen.
        if (center == this || (center && !center->Showing()))
            center = nullptr;
        break;
    // The designed and default positions keep the Left and Top the form already has.
    default:
        return;
    }
    int l, t;
    if (center) {
        // With a centre form at Left 100 and 800 wide, a form 320 wide lands at 100 + (800 - 320)
        // / 2 = 340.
        l = center->Left() + (center->Width() - Width()) / 2;
        t = center->Top() + (center->Height() - Height()) / 2;
    } else {
        l = ((Screen ? Screen->Width() : 0) - Width()) / 2;
        t = ((Screen ? Screen->Height() : 0) - Height()) / 2;
    }
    SetBounds(l, t, Width(), Height());
}

void TForm::SetVisible(bool v)
{
    // While a description is being read only the flag is stored, so that no half-read form appears
    // on the screen.
    if (IsReading()) {
        TControl::SetVisible(v);
        return;
    }
    // Both must agree before the call can be skipped: a form read with Visible set has the flag
    // but no window on display, and must still be shown.
    if (v == Showing() && v == Visible())
        return;
    TControl::SetVisible(v);
    if (v) {
        // Called for its effect: the steps below use FHandle directly and need the window to
        // exist. Place, border and bounds follow before the window becomes visible, so it does not
        // appear in one spot and jump to another.
        Handle();
        PlaceOnShow();
        ApplyWindowFlags();
        UpdateWindowBounds();
        FHandle->SetTitle(Caption());
        FHandle->SetVisible(true);
        if (TApplication::HasDisplay())
            FHandle->BringToFront();
        FHandle->Activate();
        if (Screen)
            Screen->SetActiveForm(this);
        // Comes last, when the window is visible and active and its controls can take the focus.
        SelectFirst();
    } else {
        if (FHandle)
            FHandle->SetVisible(false);
        if (Screen && Screen->ActiveForm() == this)
            Screen->SetActiveForm(nullptr);
    }
}

void TForm::CMTextChanged(TMessage& m)
{
    if (FHandle)
        FHandle->SetTitle(Caption());
    TWinControl::CMTextChanged(m);
}

void TForm::WindowMoved(int left, int top)
{
    if (FPlacing || (left == Left() && top == Top()))
        return;
    // The window is already there, so UpdateWindowBounds must not send the position back to it.
    FPlacing = true;
    SetBounds(left, top, Width(), Height());
    FPlacing = false;
}

void TForm::WindowResized(int clientWidth, int clientHeight)
{
    if (FPlacing || (clientWidth == ClientWidth() && clientHeight == ClientHeight()))
        return;
    FPlacing = true;
    SetBounds(Left(), Top(), clientWidth + FFrameWidth, clientHeight + FFrameHeight);
    FPlacing = false;
}

void TForm::FrameChanged(int frameWidth, int frameHeight)
{
    if (frameWidth == FFrameWidth && frameHeight == FFrameHeight)
        return;
    // The client size is taken with the old frame, before the fields change, and kept. A form of
    // 320 x 240 without a frame that learns of a frame of 8 x 30 becomes 328 x 270 outside and
    // stays 320 x 240 inside.
    const int w = ClientWidth();
    const int h = ClientHeight();
    FFrameWidth = frameWidth;
    FFrameHeight = frameHeight;
    FPlacing = true;
    SetBounds(Left(), Top(), w + frameWidth, h + frameHeight);
    FPlacing = false;
    // The outer size is known once the window is shown: centre it with its frame. A
    // resize handler may have moved the form meanwhile: the window follows.
    if (Showing()) {
        PlaceOnShow();
        UpdateWindowBounds();
    }
}

// --- modal loop --------------------------------------------------------------
void TForm::SetModalResult(TModalResult v)
{
    FModalResult = v;
    // Setting mrNone only clears the result and leaves the loop running.
    if (v != mrNone && FModalLoop)
        FModalLoop->Quit();
}

TModalResult TForm::ShowModal()
{
    if (FModal || Showing())
        throw EInvalidOperation(QStringLiteral("Ein sichtbares Fenster kann nicht modal gemacht werden"));

    // Restores the other windows and the active form however the loop ends.
    struct TModalScope {
        TForm* Form;
        std::vector<TForm*> Disabled;
        TForm* PreviousActive;
        TMessageLoop Loop;
        explicit TModalScope(TForm* f) : Form(f), PreviousActive(Screen ? Screen->ActiveForm() : nullptr) {}
        // The form is still there (a handler may have freed it meanwhile).
        static bool Lives(const TForm* f)
        {
            // Only the pointer value is compared, so a form that has been freed is never
            // dereferenced here.
            return Screen && std::find(Screen->FForms.begin(), Screen->FForms.end(), f) != Screen->FForms.end();
        }
        ~TModalScope()
        {
            // The loop is about to go out of scope, so the pointer to it is dropped before Hide
            // can run other code.
            Form->FModalLoop = nullptr;
            Form->FModal = false;
            Form->Hide();
            for (TForm* f : Disabled)
                if (Lives(f) && f->FHandle)
                    f->FHandle->SetEnabled(true);
            if (PreviousActive && Lives(PreviousActive)) {
                Screen->SetActiveForm(PreviousActive);
                if (PreviousActive->FHandle)
                    PreviousActive->FHandle->Activate();
            }
        }
    } scope(this);

    // Only windows that are enabled now are disabled and noted. With A open, modal B and then
    // modal C on top, C notes B alone; when C ends, A stays disabled until B ends too.
    if (Screen)
        for (TForm* f : Screen->FForms)
            if (f != this && f->FHandle && f->FHandle->Showing() && f->FHandle->Enabled()) {
                f->FHandle->SetEnabled(false);
                scope.Disabled.push_back(f);
            }
    FModal = true;
    // Clears the result of an earlier showing, which would otherwise end the loop before it began.
    // Result and loop are set before Show, so a handler run while showing can already close the
    // form.
    FModalResult = mrNone;
    FModalLoop = &scope.Loop;
    Show();
    if (Application && Application->ModalHook()) {
        // Posted so that the hook runs from within the loop and can set ModalResult there. By then
        // the form may no longer be modal or the hook may be gone, hence the second check.
        FHandle->Post([this] {
            if (!FModal || !Application || !Application->ModalHook())
                return;
            // A copy, so the hook may replace or clear itself through SetModalHook while it runs.
            auto hook = Application->ModalHook();
            try {
                hook(this);
            } catch (...) {
                Application->HandleException();
            }
        });
    }
    // The loop can also be quit without a result, as Terminate does. The result then becomes
    // mrCancel; in other cases the loop is entered again.
    while (FModalResult == mrNone) {
        if (Application && Application->Terminated()) {
            FModalResult = mrCancel;
            break;
        }
        scope.Loop.Run();
    }
    return FModalResult;
}

bool TForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::Close()
{
    if (FModal) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery())
        return;
    Hide();
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

// --- focus -------------------------------------------------------------------
void TForm::SetActiveControl(TWinControl* control)
{
    if (control == this)
        control = nullptr;
    if (control == FActiveControl)
        return;
    TWinControl* old = FActiveControl;
    // Changed before the handlers run, so that DoExit and the message's receivers already see the
    // new active control.
    FActiveControl = control;
    if (old)
        old->DoExit();
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr_t>(control));
    // A handler above may have moved the focus elsewhere; entering this control as well would then
    // contradict FActiveControl.
    if (control && FActiveControl == control) {
        control->DoEnter();
        if (control->FHandle && !control->FHandle->HasFocus())
            control->FHandle->SetFocus();
    }
}

void TForm::SelectNext(TWinControl* current, bool forward)
{
    std::vector<TWinControl*> all;
    GetTabOrderList(all);
    std::vector<TWinControl*> list;
    for (TWinControl* w : all)
        if (w->TabStop() && w->CanFocus())
            list.push_back(w);
    if (list.empty())
        return;
    auto it = std::find(list.begin(), list.end(), current);
    size_t i;
    if (it == list.end())
        i = forward ? 0 : list.size() - 1;
    else {
        const size_t at = static_cast<size_t>(it - list.begin());
        // Wraps at both ends: of three controls, index 2 goes forward to 3 % 3 = 0 and index 0
        // goes back to (0 + 3 - 1) % 3 = 2. Adding the size first keeps the unsigned value from
        // running below zero.
        i = forward ? (at + 1) % list.size() : (at + list.size() - 1) % list.size();
    }
    list[i]->SetFocus();
}

void TForm::SelectFirst()
{
    if (FActiveControl && FActiveControl->CanFocus()) {
        FActiveControl->SetFocus();
        return;
    }
    SelectNext(nullptr, true);
}

// ---------------------------------------------------------------------------
TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

TScreen::~TScreen() = default;

int TScreen::Width() const
{
    return WindowSystem::ScreenRect().Width();
}

int TScreen::Height() const
{
    return WindowSystem::ScreenRect().Height();
}

TForm* TScreen::Forms(int index) const
{
    if (index < 0 || index >= FormCount())
        ListIndexError(index);
    return FForms[static_cast<size_t>(index)];
}

void TScreen::RemoveForm(TForm* f)
{
    FForms.erase(std::remove(FForms.begin(), FForms.end(), f), FForms.end());
    // Leaves no pointer to a destroyed form for ShowModal or HelpContext to pick up.
    if (FActiveForm == f)
        FActiveForm = nullptr;
}

// ---------------------------------------------------------------------------
TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication()
{
    // The forms and everything else owned go before the toolkit's application does.
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
    if (FOwnsToolkitApplication)
        WindowSystem::EndApplication();
}

void TApplication::Initialize()
{
    static char name[] = "kelvane";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    Initialize(argc, argv);
}

void TApplication::Initialize(int& argc, char** argv)
{
    if (WindowSystem::StartApplication(argc, argv))
        FOwnsToolkitApplication = true;
    if (ResourceExists(ResourceType::Icon, QStringLiteral("MAINICON")))
        WindowSystem::SetApplicationIcon(LoadResource(ResourceType::Icon, QStringLiteral("MAINICON")));
}

void TApplication::Run()
{
    if (!FMainForm)
        return;
    if (!FTerminated)
        FMainForm->Show();
    // A fresh loop is started whenever one ends without Terminate having been called. FRunLoop is
    // set only while its loop exists.
    while (!FTerminated) {
        TMessageLoop loop;
        FRunLoop = &loop;
        loop.Run();
        FRunLoop = nullptr;
    }
}

void TApplication::ProcessMessages()
{
    WindowSystem::ProcessMessages();
}

void TApplication::Terminate()
{
    // Set before the loops are quit, since Run and ShowModal test it as soon as their loops
    // return. Called before Run, it keeps the main form from being shown at all.
    FTerminated = true;
    if (FRunLoop)
        FRunLoop->Quit();
    if (Screen)
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (Screen->Forms(i)->FModalLoop)
                Screen->Forms(i)->FModalLoop->Quit();
}

QString TApplication::Title() const
{
    if (!FTitle.isEmpty())
        return FTitle;
    return WindowSystem::ApplicationName();
}

bool TApplication::HelpContext(int context)
{
    QString file = FHelpFile;
    if (Screen && Screen->ActiveForm() && !Screen->ActiveForm()->HelpFile().isEmpty())
        file = Screen->ActiveForm()->HelpFile();
    if (FHelpHook)
        FHelpHook(file, context);
    // Tells whether a help file applies, not whether a hook took the request.
    return !file.isEmpty();
}

void TApplication::HandleException(const std::exception& e)
{
    if (auto* pe = dynamic_cast<const Exception*>(&e))
        ShowException(pe->Message());
    else
        ShowException(QString::fromLocal8Bit(e.what()));
}

void TApplication::HandleException()
{
    std::exception_ptr current = std::current_exception();
    if (!current)
        return;
    // Throwing the exception again is the way to learn its type; anything not derived from
    // std::exception has no text to show.
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        HandleException(e);
    } catch (...) {
        ShowException(QStringLiteral("Unbekannter Fehler"));
    }
}

void TApplication::ShowException(const QString& message)
{
    if (FErrorHook) {
        FErrorHook(message);
        return;
    }
    if (WindowSystem::ApplicationRunning() && HasDisplay()) {
        WindowSystem::ShowErrorBox(QStringLiteral("Fehler"), message);
        return;
    }
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
}

bool TApplication::HasDisplay()
{
    return WindowSystem::HasDisplay();
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // Keeps Run, Close and PlaceOnShow from using a main form that is gone; the next form made by
    // CreateForm then takes its place.
    if (Operation == TOperation::opRemove && AComponent == FMainForm)
        FMainForm = nullptr;
}
