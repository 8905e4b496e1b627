// The window backend's application: the toolkit's application object, message loops, the
// screen, the error box and the hint window.
#include "platform/forms/WindowSystem.h"

#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QToolTip>

#include <vector>

namespace {
// The application this backend made, with the arguments it keeps for it.
struct TOwnApplication {
    int Argc = 0;
    std::vector<char*> Argv;
    std::unique_ptr<QApplication> App;
};

// Never destroyed by itself: a program that ends through exit() leaves the application to
// the end of the process, as one on main's stack would be.
TOwnApplication& Own()
{
    static TOwnApplication& own = *new TOwnApplication;
    return own;
}
}  // namespace

struct TMessageLoop::TCore {
    QEventLoop Loop;
};

TMessageLoop::TMessageLoop() : FCore(std::make_unique<TCore>()) {}
TMessageLoop::~TMessageLoop() = default;
void TMessageLoop::Run() { FCore->Loop.exec(); }
void TMessageLoop::Quit() { FCore->Loop.quit(); }

namespace WindowSystem {

bool StartApplication(int& argc, char** argv)
{
    bool made = false;
    if (!qApp) {
        TOwnApplication& own = Own();
        own.Argc = argc;
        own.Argv.assign(argv, argv + argc);
        own.Argv.push_back(nullptr);
        own.App = std::make_unique<QApplication>(own.Argc, own.Argv.data());
        made = true;
    }
    QApplication::setQuitOnLastWindowClosed(false);
    return made;
}

void EndApplication()
{
    Own().App.reset();
}

bool ApplicationRunning()
{
    return qApp != nullptr;
}

QString ApplicationName()
{
    return qApp ? QCoreApplication::applicationName() : QString();
}

void SetApplicationIcon(const TBytes& data)
{
    QPixmap icon;
    if (icon.loadFromData(data.data(), static_cast<uint>(data.size())))
        QApplication::setWindowIcon(QIcon(icon));
}

void ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void ProcessMessagesButInput()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

TRect ScreenRect()
{
    QScreen* s = qApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!s)
        return {};
    const QRect g = s->geometry();
    return Bounds(g.x(), g.y(), g.width(), g.height());
}

bool HasDisplay()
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

void ShowErrorBox(const QString& caption, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

QString ShownHint()
{
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace WindowSystem
