// The main window's gradient background at its size: the line style through its 8-pixel
// strip against the bands drawn straight, a whole rendering of the background control,
// and the paint's copy from its buffer. Prints one line per figure; asserts nothing.

#include "BenchSupport.h"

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
    bench::Measure("DrawLineGradient, bands straight onto the canvas", 200, [&](int) {
        DrawLineGradient(target.Canvas(), Rect(0, 0, Width, Height), colors, 3, TDirection::diHorizonal, 3);
    });
    bench::Measure("DrawGradient, through the 8-pixel strip", 200,
            [&](int) { DrawGradient(target.Canvas(), Rect(0, 0, Width, Height), &g); });

    TBackground background(nullptr);
    background.SetBounds(0, 0, Width, Height);
    background.BackObj()->SetBackStyle(TBackStyle::bgGradient);
    MainWindowGradient(*background.BackObj()->Gradient());
    bench::Measure("TBackground.RebuildBuffer (a whole rendering)", 200, [&](int) { background.RebuildBuffer(); });

    TBitmap buffer(Width, Height);
    bench::Measure("the paint's copy of the whole buffer", 500, [&](int) {
        BitBlt(*target.Canvas(), 0, 0, Width, Height, *buffer.Canvas(), 0, 0, SRCCOPY);
    });
    return 0;
}
