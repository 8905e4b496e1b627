// Painting: the back buffer holds the window's own paint and its window-less children in
// z-order, each clipped to itself; windowed children lie above. Fake windows where the
// window system has no part in it.
#include "support/FakeWindows.h"
#include "support/FormsTesting.h"
#include "TestControls.h"

#include "platform/base/SysUtils.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

using namespace FormsTesting;

namespace {

class PaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(100, 60);
        Form->SetColor(clWhite);
        Box = Place(Form.get(), new TBox(Form.get(), clBlue), 0, 0, 15, 15);
        Red = Place(Form.get(), new TProbe(Form.get(), clRed), 10, 10, 30, 20);
        Lime = Place(Form.get(), new TProbe(Form.get(), clLime), 20, 15, 30, 20);
    }
    void UseFakeWindows() { Windows = std::make_unique<TFakeWindows>(); }

    std::unique_ptr<TFakeWindows> Windows;  // outlives the form
    std::unique_ptr<TForm> Form;
    TBox* Box = nullptr;
    TProbe* Red = nullptr;
    TProbe* Lime = nullptr;
};

TEST_F(PaintTest, WindowLessChildrenPaintInZOrderClippedToThemselves)
{
    const TPixelStore& buffer = Form->RenderBackBuffer();
    EXPECT_EQ(buffer.Width(), 100);
    EXPECT_EQ(buffer.Height(), 60);
    EXPECT_EQ(buffer.Pixel(9, 9), clWhite);    // the probes paint 10 pixels beyond themselves
    EXPECT_EQ(buffer.Pixel(10, 10), clRed);
    EXPECT_EQ(buffer.Pixel(25, 20), clLime);   // the later sibling lies above
    EXPECT_EQ(buffer.Pixel(39, 14), clRed);
    EXPECT_EQ(buffer.Pixel(49, 34), clLime);
    EXPECT_EQ(buffer.Pixel(50, 35), clWhite);
    EXPECT_EQ(buffer.Pixel(5, 5), clWhite);    // the windowed child has a buffer of its own
    EXPECT_EQ(Red->ClipAtPaint, Rect(0, 0, 30, 20));

    // Shown, the windowed child covers the window-less ones.
    const TPixelStore shown = GrabWindow(Form.get());
    EXPECT_EQ(shown.Pixel(5, 5), clBlue);
    EXPECT_EQ(shown.Pixel(12, 12), clBlue);
    EXPECT_EQ(shown.Pixel(15, 15), clRed);

    Lime->Hide();
    EXPECT_EQ(Form->RenderBackBuffer().Pixel(25, 20), clRed);
}

TEST_F(PaintTest, APartialPaintHandsTheChildItsPartAsClipRectangle)
{
    UseFakeWindows();
    Form->Show();
    Windows->ProcessMessages();
    Form->RenderBackBuffer();
    Form->RepaintRect(Rect(15, 12, 25, 17));
    EXPECT_EQ(Red->ClipAtPaint, Rect(5, 2, 15, 7));
    EXPECT_EQ(Lime->ClipAtPaint, Rect(0, 0, 5, 2));
}

TEST_F(PaintTest, RepaintPaintsAtOnceInvalidateAtTheNextPaintCycle)
{
    Form->Show();
    QCoreApplication::processEvents();
    const int before = Red->Paints;
    Red->Fill = clBlack;
    Red->Invalidate();
    EXPECT_EQ(Red->Paints, before);
    QCoreApplication::processEvents();
    EXPECT_GT(Red->Paints, before);
    EXPECT_EQ(Form->BackBuffer().Pixel(12, 12), clBlack);

    const int now = Red->Paints;
    Red->Fill = clRed;
    Red->Repaint();
    EXPECT_EQ(Red->Paints, now + 1);
    EXPECT_EQ(Form->BackBuffer().Pixel(12, 12), clRed);
}

TEST_F(PaintTest, APaintThatThrowsGoesToTheErrorDisplay)
{
    class TFaulty : public TGraphicControl {
    public:
        using TGraphicControl::TGraphicControl;

    protected:
        void Paint() override { throw EInvalidGraphic(QStringLiteral("Bild kaputt")); }
    };
    UseFakeWindows();
    Place(Form.get(), new TFaulty(Form.get()), 60, 40, 10, 10);
    TErrorCapture errors;
    Form->Show();
    Windows->ProcessMessages();
    Form->Repaint();
    ASSERT_FALSE(errors.Messages().isEmpty());
    EXPECT_EQ(errors.Messages().front(), QStringLiteral("Bild kaputt"));
}

}  // namespace
