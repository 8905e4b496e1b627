/*
 * Runs a program's main block between the start and the end of its units, and turns an escaping
 * exception into the result 1. A failure of the body is reported while the units are still up, a
 * failure to start them after the scope has unwound. Both go to standard error first, which works
 * without a display.
 */
#include "platform/forms/Program.h"

#include "platform/PlatformUnits.h"
#include "platform/base/SysUtils.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowSystem.h"

#include <cstdio>

namespace {
QString MessageOf(std::exception_ptr error)
{
    // Rethrowing is the way to sort a stored exception by its type.
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

void ReportStartFailure(const QString& message, int& argc, char** argv)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
    if (!TApplication::HasDisplay())
        return;
    // EndApplication is called only when StartApplication returned true, so an application already
    // running stays up.
    const bool own = WindowSystem::StartApplication(argc, argv);
    WindowSystem::ShowErrorBox(QStringLiteral("Fehler"), message);
    if (own)
        WindowSystem::EndApplication();
}
}  // namespace

int RunProgram(int argc, char** argv, const std::vector<TUnitEntry>& programUnits,
               const std::function<void(int& argc, char** argv)>& body)
{
    std::vector<TUnitEntry> units = PlatformUnits();
    units.insert(units.end(), programUnits.begin(), programUnits.end());
    std::exception_ptr failure;
    try {
        TUnitScope scope(units);
        try {
            body(argc, argv);
        } catch (...) {
            // Shown while the application (and its Qt application) still exists.
            ReportStartFailure(MessageOf(std::current_exception()), argc, argv);
            return 1;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        ReportStartFailure(MessageOf(failure), argc, argv);
        return 1;
    }
    return 0;
}
