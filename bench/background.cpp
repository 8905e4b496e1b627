// The main window's gradient background at its size: the line style through its 8-pixel
// strip against the bands drawn straight, a whole rendering of the background control,
// and the paint's copy from its buffer. Prints one line per figure; asserts nothing.

#include "controls/Backgnd.h"
#include "platform/PlatformUnits.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int Width = 617;
constexpr int Height = 563;

void Measure(const char* name, int repeats, const std::function<void(int)>& step)
{
    step(0);  // warm up
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
        step(i);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / repeats;
    std::printf("%-50s %9.3f ms  (%.0f per second)\n", name, ms, ms > 0 ? 1000.0 / ms : 0.0);
}

void MainWindowGradient(TGradient& g)
{
    g.SetLineSize(3);
    g.SetColor1(0x804000);
    g.SetColor2(0xC2C285);
    g.SetColor3(0xFFE6CC);
    g.SetColor4(clWhite);
    g.SetColor5(clBlack);
    g.SetColorCount(3);
}
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TUnitScope units(PlatformUnits());

    TBitmap target(Width, Height);
    TGradient g;
    MainWindowGradient(g);
    const std::vector<TColor> colors = {0x804000, 0xC2C285, 0xFFE6CC, clWhite, clBlack};

    std::printf("background %d x %d, line gradient, 3 segments, line size 3\n", Width, Height);
    Measure("DrawLineGradient, bands straight onto the canvas", 200, [&](int) {
        DrawLineGradient(target.Canvas(), Rect(0, 0, Width, Height), colors, 3, TDirection::diHorizonal, 3);
    });
    Measure("DrawGradient, through the 8-pixel strip", 200,
            [&](int) { DrawGradient(target.Canvas(), Rect(0, 0, Width, Height), &g); });

    TBackground background(nullptr);
    background.SetBounds(0, 0, Width, Height);
    background.BackObj()->SetBackStyle(TBackStyle::bgGradient);
    MainWindowGradient(*background.BackObj()->Gradient());
    Measure("TBackground.RebuildBuffer (a whole rendering)", 200, [&](int) { background.RebuildBuffer(); });

    TBitmap buffer(Width, Height);
    Measure("the paint's copy of the whole buffer", 500, [&](int) {
        BitBlt(*target.Canvas(), 0, 0, Width, Height, *buffer.Canvas(), 0, 0, SRCCOPY);
    });
    return 0;
}
