// The buffered graphic control paints by copying its buffer; the owning list frees its
// objects; the time alarmer lives from the unit's start to program exit.
#include "controls/QXClasses.h"

#include "platform/base/SysUtils.h"
#include "platform/forms/Forms.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Renders a pattern into its buffer: pixel (x, y) has red x, green y and blue Shade.
class TPatterned : public TQXGraphicControl {
public:
    using TQXGraphicControl::TQXGraphicControl;
    int Rebuilds = 0;
    int Paints = 0;
    int Shade = 0;
    TBitmap* Buffer() const { return FBuffer.get(); }
    void RebuildBuffer() override
    {
        TQXGraphicControl::RebuildBuffer();
        ++Rebuilds;
        Render(Shade);
    }
    void Render(int shade)
    {
        for (int y = 0; y < FBuffer->Height(); ++y)
            for (int x = 0; x < FBuffer->Width(); ++x)
                FBuffer->Canvas()->SetPixel(x, y, RGB(x, y, shade));
    }

protected:
    void Paint() override
    {
        ++Paints;
        TQXGraphicControl::Paint();
    }
};

class QXClassesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(200, 100);
        Form->SetColor(clWhite);
        Control = new TPatterned(Form.get());
        Control->SetParent(Form.get());
        Control->SetBounds(30, 20, 100, 50);
    }
    void ShowForm()
    {
        Form->Show();
        QCoreApplication::processEvents();
    }
    std::unique_ptr<TForm> Form;
    TPatterned* Control = nullptr;
};

}  // namespace

TEST_F(QXClassesTest, TheFirstPaintSizesTheBufferAndLaterPaintsOnlyCopy)
{
    EXPECT_EQ(Control->Buffer()->Width(), 0);  // a new control has an empty buffer
    EXPECT_EQ(Control->Buffer()->Height(), 0);
    const TPixelStore& shown = Form->RenderBackBuffer();
    EXPECT_EQ(Control->Rebuilds, 1);
    EXPECT_EQ(Control->Buffer()->Width(), 100);
    EXPECT_EQ(Control->Buffer()->Height(), 50);
    EXPECT_EQ(shown.Pixel(30, 20), RGB(0, 0, 0));
    EXPECT_EQ(shown.Pixel(30 + 99, 20 + 49), RGB(99, 49, 0));
    EXPECT_EQ(shown.Pixel(30 + 100, 20), clWhite);

    Form->RenderBackBuffer();
    EXPECT_EQ(Control->Rebuilds, 1);

    // A resize is picked up at the next paint: a new bitmap, rendered before the copy.
    TBitmap* before = Control->Buffer();
    Control->SetWidth(120);
    EXPECT_EQ(Control->Rebuilds, 1);
    const TPixelStore& wider = Form->RenderBackBuffer();
    EXPECT_EQ(Control->Rebuilds, 2);
    EXPECT_NE(Control->Buffer(), before);
    EXPECT_EQ(Control->Buffer()->Width(), 120);
    EXPECT_EQ(Control->Buffer()->Height(), 50);
    EXPECT_EQ(wider.Pixel(30 + 119, 20 + 10), RGB(119, 10, 0));
}

TEST_F(QXClassesTest, APartialPaintCopiesExactlyTheClipRectangle)
{
    ShowForm();
    Form->RenderBackBuffer();
    const int rebuilds = Control->Rebuilds;
    Control->Render(200);  // new buffer content that no paint has copied yet
    Form->RepaintRect(Rect(30 + 10, 20 + 5, 30 + 30, 20 + 25));  // the control's (10, 5, 30, 25)
    EXPECT_EQ(Control->Rebuilds, rebuilds);
    const TPixelStore& shown = Form->BackBuffer();
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool inClip = x >= 10 && x < 30 && y >= 5 && y < 25;
            ASSERT_EQ(shown.Pixel(30 + x, 20 + y), RGB(x, y, inClip ? 200 : 0)) << x << "," << y;
        }
}

TEST_F(QXClassesTest, AZeroSizeGivesAnEmptyBufferAndPaintsNothing)
{
    for (TRect bounds : {Bounds(30, 20, 0, 50), Bounds(30, 20, 100, 0)}) {
        Control->SetBoundsRect(bounds);
        Control->RebuildBuffer();
        EXPECT_TRUE(Control->Buffer()->Empty());
        const TPixelStore& shown = Form->RenderBackBuffer();
        EXPECT_EQ(shown.Pixel(30, 20), clWhite);
    }
}

TEST_F(QXClassesTest, RedrawRebuildsAndShowsTheWholeBufferAtOnce)
{
    ShowForm();
    Form->RenderBackBuffer();
    Control->Shade = 77;
    Control->SetWidth(60);  // the rebuild gives a new size: the control renders
    const int paints = Control->Paints;
    Control->Redraw();
    EXPECT_EQ(Control->Paints, paints + 1);
    EXPECT_EQ(Form->BackBuffer().Pixel(30 + 59, 20 + 49), RGB(59, 49, 77));
    EXPECT_EQ(Form->BackBuffer().Pixel(30, 20), RGB(0, 0, 77));
}

TEST(ObjectsList, DestroyingTheListFreesItsObjectsInOrder)
{
    std::vector<int> freed;
    class TItem : public TObject {
    public:
        TItem(std::vector<int>& log, int id) : FLog(log), FId(id) {}
        ~TItem() override { FLog.push_back(FId); }

    private:
        std::vector<int>& FLog;
        int FId;
    };
    auto list = std::make_unique<TObjectsList>();
    auto* first = new TItem(freed, 0);
    list->Add(first);
    list->Add(new TItem(freed, 1));
    list->Add(nullptr);  // skipped
    list->Add(new TItem(freed, 2));
    EXPECT_EQ(list->GetItem(0), first);
    try {
        list->GetItem(4);
        ADD_FAILURE() << "no list error";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Der Index der Liste überschreitet das Maximum (4)"));
    }
    EXPECT_THROW(list->GetItem(-1), EListError);
    EXPECT_EQ(list->Add(first), 0);  // held once, freed once
    EXPECT_EQ(list->Count(), 4);
    list.reset();
    EXPECT_EQ(freed, (std::vector<int>{0, 1, 2}));
}

TEST(TimeAlarmer, LivesFromTheUnitsStartUntilItsExitProcedure)
{
    TTimeAlarmer* const first = TimeAlarmer;
    ASSERT_NE(first, nullptr);  // made by the unit's start
    // There is one: starting the unit again keeps it (and leaks none, under the sanitizers).
    QXClassesUnit().Start();
    EXPECT_EQ(TimeAlarmer, first);
    FreeTimeAlarmer();
    EXPECT_EQ(TimeAlarmer, nullptr);
    FreeTimeAlarmer();  // nothing left to free
    // A start after the end makes a new one, which the exit procedures free at the end of the run.
    QXClassesUnit().Start();
    EXPECT_NE(TimeAlarmer, nullptr);
}
