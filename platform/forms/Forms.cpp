#include "platform/forms/Forms.h"

#include "platform/base/Resources.h"
#include "platform/base/SysUtils.h"
#include "platform/forms/WindowHost.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/TypeInfo.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

QString RegisteredClassName(const std::type_info& type)
{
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
    TControl::SetVisible(false);
    SetColor(clBtnFace);
    SetParentFont(false);
    Host()->setFocusPolicy(Qt::NoFocus);
    SetBounds(0, 0, 320, 240);
    if (Screen)
        Screen->AddForm(this);
    Perform(CM_PARENTBIDIMODECHANGED);
    ApplyWindowFlags();
}

TForm::~TForm()
{
    if (FModalLoop)
        FModalLoop->quit();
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
        if (!Application)
            throw;
        Application->HandleException();
    }
}

int TForm::ClientWidth() const
{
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

TPoint TForm::ClientOrigin() const
{
    QPoint p = Host()->mapToGlobal(QPoint(0, 0));
    return {p.x(), p.y()};
}

bool TForm::Showing() const
{
    return Host()->isVisible();
}

void TForm::SetBorderStyle(TFormBorderStyle v)
{
    FBorderStyle = v;
    ApplyWindowFlags();
    UpdateHostGeometry();
}

void TForm::SetBorderIcons(TBorderIcons v)
{
    FBorderIcons = v;
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags()
{
    using enum TBorderIcon;
    Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint;
    const bool sysMenu = FBorderIcons.Contains(biSystemMenu);
    switch (FBorderStyle) {
    case TFormBorderStyle::bsNone:
        f = Qt::Window | Qt::FramelessWindowHint;
        break;
    case TFormBorderStyle::bsDialog:
        f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (sysMenu)
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        break;
    case TFormBorderStyle::bsToolWindow:
    case TFormBorderStyle::bsSizeToolWin:
        f = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (sysMenu)
            f |= Qt::WindowCloseButtonHint;
        break;
    default:
        f |= Qt::WindowTitleHint;
        if (sysMenu) {
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (FBorderIcons.Contains(biMinimize))
                f |= Qt::WindowMinimizeButtonHint;
            if (FBorderIcons.Contains(biMaximize) && FBorderStyle == TFormBorderStyle::bsSizeable)
                f |= Qt::WindowMaximizeButtonHint;
        }
        break;
    }
    if (Host()->windowFlags() == f)
        return;
    const bool shown = Host()->isVisible();
    Host()->setWindowFlags(f);
    if (shown)
        Host()->show();
}

void TForm::UpdateHostGeometry()
{
    if (FPlacing)
        return;
    FPlacing = true;
    const int w = ClientWidth();
    const int h = ClientHeight();
    const bool fixed = FBorderStyle == TFormBorderStyle::bsSingle || FBorderStyle == TFormBorderStyle::bsDialog ||
                       FBorderStyle == TFormBorderStyle::bsToolWindow;
    if (fixed) {
        Host()->setFixedSize(w, h);
    } else {
        Host()->setMinimumSize(0, 0);
        Host()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        Host()->resize(w, h);
    }
    Host()->move(Left(), Top());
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
        center = Application ? Application->MainForm() : nullptr;
        if (FPosition == TPosition::poOwnerFormCenter)
            if (auto* owner = dynamic_cast<TForm*>(Owner()))
                center = owner;
        if (center == this || (center && !center->Showing()))
            center = nullptr;
        break;
    default:
        return;
    }
    int l, t;
    if (center) {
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
    if (IsReading()) {
        TControl::SetVisible(v);
        return;
    }
    if (v == Host()->isVisible() && v == Visible())
        return;
    TControl::SetVisible(v);
    if (v) {
        PlaceOnShow();
        ApplyWindowFlags();
        UpdateHostGeometry();
        Host()->setWindowTitle(Caption());
        Host()->show();
        if (TApplication::HasDisplay())
            Host()->raise();
        Host()->activateWindow();
        if (Screen)
            Screen->SetActiveForm(this);
        SelectFirst();
    } else {
        Host()->hide();
        if (Screen && Screen->ActiveForm() == this)
            Screen->SetActiveForm(nullptr);
    }
}

void TForm::CMTextChanged(TMessage& m)
{
    Host()->setWindowTitle(Caption());
    TWinControl::CMTextChanged(m);
}

void TForm::WindowMoved(int left, int top)
{
    if (FPlacing || (left == Left() && top == Top()))
        return;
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
    const int w = ClientWidth();
    const int h = ClientHeight();
    FFrameWidth = frameWidth;
    FFrameHeight = frameHeight;
    FPlacing = true;
    SetBounds(Left(), Top(), w + frameWidth, h + frameHeight);
    FPlacing = false;
    // The outer size is known once the window is shown: centre it with its frame. A
    // resize handler may have moved the form meanwhile: the window follows.
    if (Host()->isVisible()) {
        PlaceOnShow();
        UpdateHostGeometry();
    }
}

// --- modal loop --------------------------------------------------------------
void TForm::SetModalResult(TModalResult v)
{
    FModalResult = v;
    if (v != mrNone && FModalLoop)
        FModalLoop->quit();
}

TModalResult TForm::ShowModal()
{
    if (FModal || Showing())
        throw EInvalidOperation(QStringLiteral("Ein sichtbares Fenster kann nicht modal gemacht werden"));

    // Restores the other windows and the active form however the loop ends.
    struct TModalScope {
        TForm* Form;
        std::vector<QPointer<TWindowHost>> Disabled;
        TForm* PreviousActive;
        QEventLoop Loop;
        explicit TModalScope(TForm* f) : Form(f), PreviousActive(Screen ? Screen->ActiveForm() : nullptr) {}
        ~TModalScope()
        {
            Form->FModalLoop = nullptr;
            Form->FModal = false;
            Form->Hide();
            for (auto& host : Disabled)
                if (host)
                    host->setEnabled(true);
            if (Screen && PreviousActive) {
                for (int i = 0; i < Screen->FormCount(); ++i)
                    if (Screen->Forms(i) == PreviousActive) {
                        Screen->SetActiveForm(PreviousActive);
                        PreviousActive->Host()->activateWindow();
                    }
            }
        }
    } scope(this);

    if (Screen)
        for (int i = 0; i < Screen->FormCount(); ++i) {
            TForm* f = Screen->Forms(i);
            if (f != this && f->Host()->isVisible() && f->Host()->isEnabled()) {
                f->Host()->setEnabled(false);
                scope.Disabled.emplace_back(f->Host());
            }
        }
    FModal = true;
    FModalResult = mrNone;
    FModalLoop = &scope.Loop;
    Show();
    if (Application && Application->ModalHook()) {
        QTimer::singleShot(0, Host(), [this] {
            if (!FModal || !Application || !Application->ModalHook())
                return;
            auto hook = Application->ModalHook();
            try {
                hook(this);
            } catch (...) {
                Application->HandleException();
            }
        });
    }
    while (FModalResult == mrNone) {
        if (Application && Application->Terminated()) {
            FModalResult = mrCancel;
            break;
        }
        scope.Loop.exec();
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
    FActiveControl = control;
    if (old)
        old->DoExit();
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr_t>(control));
    if (control && FActiveControl == control) {
        control->DoEnter();
        if (control->Host() && !control->Host()->hasFocus())
            control->Host()->setFocus(Qt::OtherFocusReason);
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
    QScreen* s = qApp ? QGuiApplication::primaryScreen() : nullptr;
    return s ? s->geometry().width() : 0;
}

int TScreen::Height() const
{
    QScreen* s = qApp ? QGuiApplication::primaryScreen() : nullptr;
    return s ? s->geometry().height() : 0;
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
    if (FActiveForm == f)
        FActiveForm = nullptr;
}

// ---------------------------------------------------------------------------
TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication()
{
    // The forms and everything else owned go before the Qt application does.
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
    FOwnApp.reset();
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
    if (!qApp) {
        FArgc = argc;
        FArgv.assign(argv, argv + argc);
        FArgv.push_back(nullptr);
        FOwnApp = std::make_unique<QApplication>(FArgc, FArgv.data());
    }
    QApplication::setQuitOnLastWindowClosed(false);
    if (ResourceExists(ResourceType::Icon, QStringLiteral("MAINICON"))) {
        QPixmap icon;
        const TBytes data = LoadResource(ResourceType::Icon, QStringLiteral("MAINICON"));
        if (icon.loadFromData(data.data(), static_cast<uint>(data.size())))
            QApplication::setWindowIcon(QIcon(icon));
    }
}

void TApplication::Run()
{
    if (!FMainForm)
        return;
    if (!FTerminated)
        FMainForm->Show();
    while (!FTerminated) {
        QEventLoop loop;
        FRunLoop = &loop;
        loop.exec();
        FRunLoop = nullptr;
    }
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::Terminate()
{
    FTerminated = true;
    if (FRunLoop)
        FRunLoop->quit();
    if (Screen)
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (Screen->Forms(i)->FModalLoop)
                Screen->Forms(i)->FModalLoop->quit();
}

QString TApplication::Title() const
{
    if (!FTitle.isEmpty())
        return FTitle;
    if (qApp)
        return QCoreApplication::applicationName();
    if (!FArgv.empty() && FArgv[0])
        return QFileInfo(QString::fromLocal8Bit(FArgv[0])).completeBaseName();
    return {};
}

bool TApplication::HelpContext(int context)
{
    QString file = FHelpFile;
    if (Screen && Screen->ActiveForm() && !Screen->ActiveForm()->HelpFile().isEmpty())
        file = Screen->ActiveForm()->HelpFile();
    if (FHelpHook)
        FHelpHook(file, context);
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
    if (qApp && HasDisplay()) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"), message, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
        return;
    }
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
}

bool TApplication::HasDisplay()
{
    QString platform;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        platform = QGuiApplication::platformName();
    else {
        platform = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM")).section(u':', 0, 0);
        if (platform.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            return false;
    }
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FMainForm)
        FMainForm = nullptr;
}
