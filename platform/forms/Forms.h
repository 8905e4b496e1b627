#pragma once
// Forms (top-level windows), the application object and the screen.

#include "platform/forms/Controls.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum class TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
    poMainFormCenter, poOwnerFormCenter
};

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                       mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10;

using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TMessageLoop;

class TForm : public TWinControl {
public:
    // An empty form; no description is read (see CreateFromDescription).
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // Creates a form of a registered class and reads the description resource named by
    // the class's registered name in upper case, then runs OnCreate. `reference`, when
    // given, is set as soon as the form exists. A failure while reading frees the form and
    // passes on; a failure in OnCreate goes to the application's error display.
    template <class T>
    static T* CreateFromDescription(TComponent* owner, T** reference = nullptr);
    // Reads the description resource of that name into this form.
    void ReadDescription(const QString& resourceName);
    // Runs OnCreate; an exception goes to Application->HandleException.
    void DoCreate();

    TCanvas* Canvas() const { return ControlCanvas(); }

    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientSize(int w, int h) override;
    void SetVisible(bool v) override;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle v);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons v);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition v) { FPosition = v; }

    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult v);
    // Shows the form modally: the application's other windows are disabled until the
    // loop ends, which it does as soon as ModalResult is set. Returns ModalResult.
    TModalResult ShowModal();
    bool Modal() const { return FModal; }
    // A modal form ends its loop with mrCancel; otherwise, when CloseQuery allows it, the
    // main form ends the application and any other form hides.
    void Close();
    // Asks OnCloseQuery whether the form may close now.
    virtual bool CloseQuery();

    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* control);
    // Moves the focus to the next (or previous) tab-stop control after `current`.
    void SelectNext(TWinControl* current, bool forward);
    // Focuses the first control in tab order (the active control when one is set).
    void SelectFirst();

    const QString& HelpFile() const { return FHelpFile; }
    void SetHelpFile(const QString& v) { FHelpFile = v; }

    // Stored by descriptions, without effect here.
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int v) { FPixelsPerInch = v; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int v) { FTextHeight = v; }
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool v) { FOldCreateOrder = v; }

    TNotifyEvent OnCreate;
    TCloseQueryEvent OnCloseQuery;

    void ForgetActiveControl() { FActiveControl = nullptr; }

protected:
    void UpdateWindowBounds() override;
    void HandleCreated() override;
    void CMTextChanged(TMessage& Message) override;

private:
    friend class TWindowEvents;
    friend class TApplication;
    void ApplyWindowFlags();
    void PlaceOnShow();
    // The window system moved or resized the window.
    void WindowMoved(int left, int top);
    void WindowResized(int clientWidth, int clientHeight);
    void FrameChanged(int frameWidth, int frameHeight);

    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TBorderIcons FBorderIcons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize};
    TPosition FPosition = TPosition::poDesigned;
    TModalResult FModalResult = mrNone;
    bool FModal = false;
    TMessageLoop* FModalLoop = nullptr;
    TWinControl* FActiveControl = nullptr;
    QString FHelpFile;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    bool FOldCreateOrder = false;
    int FFrameWidth = 0;   // outer size less client size
    int FFrameHeight = 0;
    bool FPlacing = false;
    bool FPlaced = false;
};

// ---------------------------------------------------------------------------
class TScreen : public TComponent {
public:
    explicit TScreen(TComponent* AOwner);
    ~TScreen() override;
    int Width() const;
    int Height() const;
    int FormCount() const { return static_cast<int>(FForms.size()); }
    TForm* Forms(int index) const;
    // The form whose window is active (the modal form while one shows).
    TForm* ActiveForm() const { return FActiveForm; }

private:
    friend class TForm;
    friend class TWindowEvents;
    void AddForm(TForm* f) { FForms.push_back(f); }
    void RemoveForm(TForm* f);
    void SetActiveForm(TForm* f) { FActiveForm = f; }
    std::vector<TForm*> FForms;
    TForm* FActiveForm = nullptr;
};

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    // Makes sure the toolkit's application runs (made from the arguments when there is
    // none) and sets the window icon from the icon resource "MAINICON" when the program has one.
    void Initialize();
    void Initialize(int& argc, char** argv);

    // Creates a form of a registered class from its description; the first form created
    // becomes the main form.
    template <class T>
    void CreateForm(T*& reference);

    // Shows the main form and runs the message loop until Terminate.
    void Run();
    void ProcessMessages();
    void Terminate();
    bool Terminated() const { return FTerminated; }

    TForm* MainForm() const { return FMainForm; }
    // The application's title; when none is set, the program's name.
    QString Title() const;
    void SetTitle(const QString& v) { FTitle = v; }
    const QString& HelpFile() const { return FHelpFile; }
    void SetHelpFile(const QString& v) { FHelpFile = v; }
    // A help request for the active form's help file (else the application's). There is
    // no help viewer; the request is only handed to the help hook.
    bool HelpContext(int context);
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode v) { FBiDiMode = v; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v) { FShowHint = v; }

    // The default error display: a box captioned "Fehler" with the exception's message
    // (on standard error when there is no display), or the error display hook.
    void HandleException(const std::exception& e);
    // The same for the exception being handled (inside a catch block).
    void HandleException();
    void ShowException(const QString& message);

    // True when windows reach a real display (not Qt's offscreen or minimal platform).
    static bool HasDisplay();

    // Hooks for tests: the error display, a modal loop that has started (its form shown),
    // and help requests.
    void SetErrorDisplayHook(std::function<void(const QString& message)> hook) { FErrorHook = std::move(hook); }
    void SetModalHook(std::function<void(TForm* form)> hook) { FModalHook = std::move(hook); }
    const std::function<void(TForm*)>& ModalHook() const { return FModalHook; }
    void SetHelpHook(std::function<void(const QString& helpFile, int context)> hook) { FHelpHook = std::move(hook); }
    // Told of every paint of a windowed control's back buffer, with the part painted.
    void SetPaintHook(std::function<void(TWinControl* control, const TRect& area)> hook) { FPaintHook = std::move(hook); }
    const std::function<void(TWinControl*, const TRect&)>& PaintHook() const { return FPaintHook; }

    void SetMainForm(TForm* form) { FMainForm = form; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TForm;
    bool FTerminated = false;
    TForm* FMainForm = nullptr;
    QString FTitle;
    QString FHelpFile;
    TBiDiMode FBiDiMode = TBiDiMode::bdLeftToRight;
    bool FShowHint = true;
    std::function<void(const QString&)> FErrorHook;
    std::function<void(TForm*)> FModalHook;
    std::function<void(const QString&, int)> FHelpHook;
    std::function<void(TWinControl*, const TRect&)> FPaintHook;
    bool FOwnsToolkitApplication = false;
    TMessageLoop* FRunLoop = nullptr;
};

// Valid between the forms unit's start and end.
extern TApplication* Application;
extern TScreen* Screen;

// The registered class name of T (for its description resource).
QString RegisteredClassName(const std::type_info& type);

template <class T>
T* TForm::CreateFromDescription(TComponent* owner, T** reference)
{
    static_assert(std::is_base_of_v<TForm, T>);
    std::unique_ptr<T> form(new T(owner));
    if (reference)
        *reference = form.get();
    try {
        form->ReadDescription(RegisteredClassName(typeid(T)).toUpper());
    } catch (...) {
        if (reference)
            *reference = nullptr;
        throw;
    }
    form->DoCreate();
    return form.release();
}

template <class T>
void TApplication::CreateForm(T*& reference)
{
    T* form = TForm::CreateFromDescription<T>(this, &reference);
    if (!FMainForm)
        FMainForm = form;
}
