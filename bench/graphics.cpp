// Canvas throughput at main-window size: fills, pattern fills, block copies, shapes, lines
// and text. Prints one line per figure; asserts nothing.

#include "BenchSupport.h"

#include "platform/PlatformUnits.h"
#include "platform/graphics/Graphics.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {
// The steps draw on one off-screen bitmap through a single canvas, and bench::Measure times each
// of them after a warm-up call. Brush and font settings carry over from one measurement to the
// next, so a step sets the brush it needs, and the order of the blocks matters where a setting is
// left standing.
constexpr int Width = 617;
constexpr int Height = 563;

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TUnitScope units(PlatformUnits());

    TBitmap window(Width, Height);
    TCanvas& c = *window.Canvas();
    TBitmap buffer(Width, Height);
    TBitmap pattern(8, 8);
    // A checkerboard: (0, 0) is gray, (1, 0) and (0, 1) are white.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.Store().SetPixel(x, y, (x + y) % 2 ? clWhite : clGray);

    std::printf("canvas %d x %d\n", Width, Height);
    bench::Measure("FillRect, whole canvas", 500, [&](int i) {
        c.Brush()->SetColor(i % 2 ? clRed : clBlue);
        c.FillRect(Rect(0, 0, Width, Height));
    });
    bench::Measure("FillRect, 2-pixel bands (a line gradient)", 200, [&](int) {
        // A height of 563 gives 282 bands; the last runs from 562 to 564, one row past the
        // bitmap's edge.
        for (int y = 0; y < Height; y += 2) {
            c.Brush()->SetColor(RGB(y % 256, 64, 128));
            c.FillRect(Rect(0, y, Width, y + 2));
        }
    });
    bench::Measure("FillRect with an 8 x 8 pattern brush", 200, [&](int) {
        c.Brush()->SetBitmap(&pattern);
        c.FillRect(Rect(0, 0, Width, Height));
        // Takes the pattern off again, so that later fills use a plain colour.
        c.Brush()->SetBitmap(nullptr);
    });
    bench::Measure("BitBlt SRCCOPY of the whole buffer", 500, [&](int) {
        BitBlt(c, 0, 0, Width, Height, *buffer.Canvas(), 0, 0, SRCCOPY);
    });
    bench::Measure("StretchDraw to half size", 200, [&](int) { c.StretchDraw(Rect(0, 0, Width / 2, Height / 2), &buffer); });
    bench::Measure("Ellipse filling the canvas", 200, [&](int) {
        c.Brush()->SetColor(clYellow);
        c.Ellipse(0, 0, Width, Height);
    });
    // With 1000 lines per step, the printed milliseconds read as microseconds per line. The ends
    // move in opposite directions: i = 0 goes from (0, 0) to (616, 562), i = 616 from (616, 0) to
    // (0, 562).
    bench::Measure("1000 lines across the canvas", 20, [&](int) {
        for (int i = 0; i < 1000; ++i) {
            c.MoveTo(i % Width, 0);
            c.LineTo(Width - 1 - i % Width, Height - 1);
        }
    });
    bench::Measure("Frame3D width 2 of the canvas", 1000, [&](int) {
        TRect r = Rect(0, 0, Width, Height);
        Frame3D(c, r, clWhite, clGray, 2);
    });
    c.Font()->SetColor(clBlack);
    // Set after the last filling step, so the text is drawn without a filled background.
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    const QString caption = QStringLiteral("Alle Übernachtungsartikel auf 7% umstellen!");
    bench::Measure("DrawText measuring (DT_CALCRECT | DT_WORDBREAK)", 2000, [&](int) {
        // DT_CALCRECT writes the measured size into r, so each step starts again from a width of
        // 308 and no height.
        TRect r = Rect(0, 0, Width / 2, 0);
        DrawText(c, caption + QStringLiteral(" ") + caption, r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    });
    bench::Measure("DrawText of a centred button caption", 2000, [&](int) {
        TRect r = Rect(10, 10, 300, 35);
        DrawText(c, QStringLiteral("&") + caption, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    });
    return 0;
}
