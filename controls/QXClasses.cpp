#include "controls/QXClasses.h"

#include "platform/streaming/TypeInfo.h"

TQXGraphicControl::TQXGraphicControl(TComponent* AOwner)
    : TGraphicControl(AOwner), FBuffer(std::make_unique<TBitmap>())
{
}

TQXGraphicControl::~TQXGraphicControl() = default;

void TQXGraphicControl::RebuildBuffer()
{
    if (FBuffer->Width() == Width() && FBuffer->Height() == Height())
        return;
    auto fresh = std::make_unique<TBitmap>();
    fresh->SetWidth(Width());
    fresh->SetHeight(Height());
    FBuffer = std::move(fresh);
}

void TQXGraphicControl::Redraw()
{
    RebuildBuffer();
    // The control's canvas draws only while its parent paints it: a paint at once copies
    // the whole buffer.
    Repaint();
}

void TQXGraphicControl::Paint()
{
    if (FBuffer->Width() != Width() || FBuffer->Height() != Height())
        RebuildBuffer();
    TCanvas& canvas = *Canvas();
    const TRect clip = canvas.ClipRect();
    BitBlt(canvas, clip.Left, clip.Top, clip.Width(), clip.Height(), *FBuffer->Canvas(), clip.Left, clip.Top,
           SRCCOPY);
}

// ---------------------------------------------------------------------------
TObjectsList::~TObjectsList()
{
    const int count = Count();
    for (int i = 0; i < count; ++i)
        delete GetItem(i);
}

TTimeAlarmer::TTimeAlarmer() : FList(std::make_unique<TObjectsList>()) {}

TTimeAlarmer::~TTimeAlarmer()
{
    FList.reset();
    FOwnedObject.reset();
}

TTimeAlarmer* TimeAlarmer = nullptr;

void FreeTimeAlarmer()
{
    delete TimeAlarmer;
    TimeAlarmer = nullptr;
}

namespace {
void QXClassesStart()
{
    RegisterClass<TQXGraphicControl, TGraphicControl>("TQXGraphicControl")
        .PublishOnly({"Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint"});
    if (!TimeAlarmer) {
        TimeAlarmer = new TTimeAlarmer();
        AddExitProc(&FreeTimeAlarmer);
    }
}
}  // namespace

TUnitEntry QXClassesUnit()
{
    return {"QXClasses", &QXClassesStart, nullptr};
}
