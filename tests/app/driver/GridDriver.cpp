// The program's main window with its article grid worked by real input through the X
// server (xdotool), for the test that runs it under Xvfb. It prints what it saw, one line
// per step ("step: key=value ..."), takes screenshots of the whole screen (ImageMagick's
// import) into the folder given (start.png, and resized.png after a column is widened), and
// ends with "end" and exit code 0 (2 when a step saw nothing happen in time).
//   DISPLAY=:N QT_QPA_PLATFORM=xcb kelvane_grid_driver <screenshot folder>
#include "app/Kelvane_Main.h"
#include "app/ProgramUnits.h"
#include "controls/DBGridPlus.h"
#include "platform/db/AdsQuery.h"
#include "platform/forms/Desktop.h"
#include "platform/forms/Program.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {
TDBGridPlus* Grid()
{
    return frmKelvane->DBGridPlus1;
}

int RecNo()
{
    return frmKelvane->qryArtikel->RecNo();
}

void Pump(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the events until the condition holds (true) or three seconds are over (false).
bool Await(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 3000)
            return false;
        Pump(10);
    }
    return true;
}

// A command run while the events go on; then a moment for what it sent to arrive.
void Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForStarted();
    while (p.state() != QProcess::NotRunning)
        Pump(5);
    Pump(100);
}

// Pointer actions at points of the grid's client area, as "move" x y, then xdotool's words.
void Pointer(TPoint at, const QStringList& then)
{
    const TPoint o = Grid()->ClientOrigin();
    Run(QStringLiteral("xdotool"),
        QStringList{QStringLiteral("mousemove"), QString::number(o.X + at.X), QString::number(o.Y + at.Y)} + then);
}

QImage Screenshot(const QString& folder, const char* name)
{
    const QString path = folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    Run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// Whether the screen shows the grid as it paints itself now.
bool PaintedOnScreen(const QImage& screen)
{
    const TPoint o = Grid()->ClientOrigin();
    const TPixelStore& painted = Grid()->RenderBackBuffer();
    for (int y = 0; y < painted.Height(); ++y)
        for (int x = 0; x < painted.Width(); ++x)
            if ((screen.pixel(o.X + x, o.Y + y) | 0xFF000000u) != TPixelStore::ToPixel(painted.Pixel(x, y)))
                return false;
    return true;
}

TPoint Centre(const TRect& r)
{
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

int Steps(const QString& folder)
{
    TDBGridPlus* g = Grid();
    auto fail = [](const char* step) {
        std::printf("failed: %s\n", step);
        return 2;
    };
    if (!Await([&] { return g->Showing(); }))
        return fail("show");
    Pump(300);
    const QImage before = Screenshot(folder, "start");
    const TPoint origin = g->ClientOrigin();
    std::printf("start: x=%d y=%d leftcol=%d hbar=%d painted=%d\n", origin.X, origin.Y, g->LeftCol(),
                !g->HorzScrollBarRect().IsEmpty(), PaintedOnScreen(before));

    Pointer(Centre(g->CellRect(2, 3)), {QStringLiteral("click"), QStringLiteral("1")});
    if (!Await([&] { return RecNo() == 3; }))
        return fail("click");
    std::printf("click: col=%d recno=%d\n", g->Col(), RecNo());

    // The name column's title border, dragged 100 pixels to the right.
    const TRect title = g->CellRect(2, 0);
    const int width = g->ColWidths(2);
    const int y = Centre(title).Y;
    Pointer({title.Right, y}, {QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove_relative"),
                               QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("mousemove_relative"),
                               QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("mouseup"), QStringLiteral("1")});
    if (!Await([&] { return g->ColWidths(2) != width; }))
        return fail("resize");
    std::printf("resize: widened=%d leftcol=%d firstcell=%d hbar=%d\n", g->ColWidths(2) - width, g->LeftCol(),
                g->CellRect(1, 0).Left, !g->HorzScrollBarRect().IsEmpty());
    Pump(200);
    std::printf("screen: painted=%d\n", PaintedOnScreen(Screenshot(folder, "resized")));

    const TRect bar = g->HorzScrollBarRect();
    Pointer({bar.Right - 5, Centre(bar).Y}, {QStringLiteral("click"), QStringLiteral("1")});
    Await([&] { return g->LeftCol() != 1; });
    const int right = g->LeftCol();
    Pointer({bar.Left + 5, Centre(bar).Y}, {QStringLiteral("click"), QStringLiteral("1")});
    Await([&] { return g->LeftCol() == 1; });
    std::printf("hbar: right=%d left=%d recno=%d\n", right, g->LeftCol(), RecNo());

    const TPoint inside = Centre(g->CellRect(2, 4));
    Pointer(inside, {QStringLiteral("click"), QStringLiteral("5")});
    Await([&] { return RecNo() != 3; });
    const int down = RecNo();
    Pointer(inside, {QStringLiteral("click"), QStringLiteral("4")});
    Await([&] { return RecNo() != down; });
    std::printf("wheel: lines=%d down=%d up=%d\n", WheelScrollLines(), down, RecNo());

    // A press on the second row, held below the grid until the rows have moved on, released
    // there.
    Pointer(Centre(g->CellRect(2, 2)), {QStringLiteral("mousedown"), QStringLiteral("1")});
    const int from = RecNo();
    Pointer({inside.X, g->Height() + 40}, {});
    Await([&] { return RecNo() > from + 10; });
    Pointer({inside.X, g->Height() + 40}, {QStringLiteral("mouseup"), QStringLiteral("1")});
    const int released = RecNo();
    Pump(300);
    std::printf("drag: from=%d released=%d after=%d\n", from, released, RecNo());

    // What a notch costs: the move and a whole repaint of the grid through the X server.
    g->Perform(WM_KEYDOWN, VK_HOME, 0);
    constexpr int notches = 100;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < notches; ++i) {
        const int turn = i % 20 < 10 ? -WHEEL_DELTA : WHEEL_DELTA;
        g->Perform(WM_MOUSEWHEEL, WheelWParam(0, turn), PointToLParam(0, 0));
        g->Repaint();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("repaint: %.3f ms per notch\n", ms / notches);
    std::printf("end\n");
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    const QString folder = QString::fromLocal8Bit(argc > 1 ? argv[1] : ".");
    int result = 0;
    const int ran = RunProgram(argc, argv, ProgramUnits(), [&](int& argc, char** argv) {
        Application->Initialize(argc, argv);
        Application->CreateForm(frmKelvane);
        QTimer::singleShot(0, [&] {
            result = Steps(folder);
            std::fflush(stdout);
            frmKelvane->Close();
        });
        Application->Run();
    });
    return ran != 0 ? ran : result;
}
