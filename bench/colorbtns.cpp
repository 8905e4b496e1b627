// The main window's largest styled button (273 x 101, gradient face, 32 x 32 glyph,
// caption) painted into its form's back buffer: plain, hovered and pressed, and the cost
// of a glyph whose state images must be built again. Prints one line per figure.

#include "BenchSupport.h"

#include "app/ProgramUnits.h"
#include "controls/ColorBtns.h"
#include "platform/PlatformUnits.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowSystem.h"

#include <chrono>
#include <cstdio>
#include <functional>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    struct TApp {
        TApp(int& argc, char** argv) { WindowSystem::StartApplication(argc, argv); }
        ~TApp() { WindowSystem::EndApplication(); }
    } app(argc, argv);
    std::vector<TUnitEntry> units = PlatformUnits();
    for (const TUnitEntry& u : ProgramUnits())
        units.push_back(u);
    TUnitScope scope(units);

    TForm form(nullptr);
    form.SetClientSize(300, 120);
    auto* button = new TColor95Button(&form);
    button->SetParent(&form);
    button->SetBounds(10, 10, 273, 101);
    button->SetStyle(TClr95ButtonStyle::bsGradient);
    button->SetOptions({TButtonOption::boShowMouseFocus, TButtonOption::boDitherPattern});
    button->SetColor(0x4FFFFF);
    button->SetLayout(TButtonLayout::blGlyphTop);
    button->SetSpacing(13);
    button->Font()->SetStyle({TFontStyle::fsBold});
    button->SetCaption(QStringLiteral("Alle Übernachtungsartikel auf 7% umstellen!"));
    TBitmap glyph;
    glyph.LoadFromResourceName(QStringLiteral("CLRBTNPATTERN"));
    TBitmap strip(32, 32);
    strip.Canvas()->StretchDraw(Rect(0, 0, 32, 32), &glyph);
    button->SetGlyph(&strip);

    std::printf("button 273 x 101, bsGradient, 32 x 32 glyph, bold caption\n");
    bench::Measure("paint, up", 500, [&](int) { form.RenderBackBuffer(); });
    button->Perform(CM_MOUSEENTER);
    bench::Measure("paint, hovered (flat fill over the gradient)", 500, [&](int) { form.RenderBackBuffer(); });
    button->Perform(CM_MOUSELEAVE);
    bench::Measure("paint, glyph images built again each time", 500, [&](int) {
        button->Glyph()->DropStateImages();
        form.RenderBackBuffer();
    });
    return 0;
}
