// How the standard controls draw and size themselves.
#include "support/FormsTesting.h"

#include "platform/stdctrls/GradientCaption.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/ProgressBar.h"

#include <gtest/gtest.h>

#include <memory>

using namespace FormsTesting;

namespace {

// Parents the control before placing it and returns its concrete type, so a test can create and
// place it in one expression. Parent and owner differ: the caller passes the owner to the
// constructor.
template <class C>
C* Put(TWinControl* parent, C* c, int l, int t, int w, int h)
{
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    return c;
}

// Each test on this fixture gets a fresh form with a 300 by 200 client area. The controls take it
// as their owner, so tests hold plain pointers.
class LookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(300, 200);
    }
    std::unique_ptr<TForm> Form;
    const TColor Face = ColorToRGB(clBtnFace);
    const TColor Light = ColorToRGB(clBtnHighlight);
    const TColor Shadow = ColorToRGB(clBtnShadow);
};

// Each character of Rings is one pixel ring, so its length n is the whole inset. In the last case
// a lowered bevel 2 wide gives ss, a border of 3 gives ccc and a raised bevel 2 wide gives ll: n
// is 7 and the aligned child gets Rect(7, 7, 33, 23). bvNone takes no ring although BevelWidth is
// 1.
TEST_F(LookTest, PanelBevelsAndBorderFromTheOutsideIn)
{
    struct {
        TBevelCut Outer, Inner;
        int BevelWidth, BorderWidth;
        const char* Rings;  // from the edge inwards: l = light/shadow, s = shadow/light, c = colour
    } cases[] = {
        {TBevelCut::bvRaised, TBevelCut::bvNone, 1, 0, "l"},
        {TBevelCut::bvLowered, TBevelCut::bvNone, 1, 0, "s"},
        {TBevelCut::bvSpace, TBevelCut::bvNone, 1, 0, "l"},
        {TBevelCut::bvNone, TBevelCut::bvNone, 1, 0, ""},
        {TBevelCut::bvLowered, TBevelCut::bvRaised, 2, 3, "sscccll"},
    };
    for (const auto& c : cases) {
        auto* panel = Put(Form.get(), new TPanel(Form.get()), 0, 0, 40, 30);
        panel->SetColor(clYellow);
        panel->SetBevelOuter(c.Outer);
        panel->SetBevelInner(c.Inner);
        panel->SetBevelWidth(c.BevelWidth);
        panel->SetBorderWidth(c.BorderWidth);
        const TPixelStore& px = panel->RenderBackBuffer();
        const int n = static_cast<int>(strlen(c.Rings));
        for (int i = 0; i < n; ++i) {
            const TColor top = c.Rings[i] == 'l' ? Light : c.Rings[i] == 's' ? Shadow : clYellow;
            const TColor bottom = c.Rings[i] == 'l' ? Shadow : c.Rings[i] == 's' ? Light : clYellow;
            EXPECT_EQ(px.Pixel(i, 15), top) << c.Rings << " ring " << i;
            EXPECT_EQ(px.Pixel(20, i), top) << c.Rings << " ring " << i;
            EXPECT_EQ(px.Pixel(39 - i, 15), bottom) << c.Rings << " ring " << i;
            EXPECT_EQ(px.Pixel(20, 29 - i), bottom) << c.Rings << " ring " << i;
            // Both colours meet in the top-right corner, and the right edge's colour has to win.
            EXPECT_EQ(px.Pixel(39 - i, i), bottom) << c.Rings << " top-right corner of ring " << i;
        }
        EXPECT_EQ(px.Pixel(n, 15), clYellow) << c.Rings;

        // Aligned children stay inside the bevels and the border.
        auto* inner = Put(panel, new TPanel(Form.get()), 0, 0, 1, 1);
        inner->SetAlign(TAlign::alClient);
        EXPECT_EQ(inner->BoundsRect(), Rect(n, n, 40 - n, 30 - n)) << c.Rings;
        delete panel;
    }
}

TEST_F(LookTest, PanelCaptionIsCentredOnOneLine)
{
    auto* panel = Put(Form.get(), new TPanel(Form.get()), 0, 0, 200, 40);
    panel->SetCaption(QStringLiteral("Mitte"));
    const TPixelStore& px = panel->RenderBackBuffer();
    // The limits start inverted, so with no caption pixel found right stays -1 and ASSERT_GE stops
    // the test.
    int left = 200, right = -1, top = 40, bottom = -1;
    // The outermost pixels are left out, since a bevel there would be taken for text.
    for (int y = 1; y < 39; ++y)
        for (int x = 1; x < 199; ++x)
            if (px.Pixel(x, y) != Face) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, left);
    // Across columns 0 to 199 a centred span has left + right = 199, such as 80 and 119. One pixel
    // of shift changes the sum by 2, so 4 allows two pixels sideways, and 6 below allows three in
    // height.
    EXPECT_LE(std::abs((left + right) - 199), 4);
    EXPECT_LE(std::abs((top + bottom) - 39), 6);
}

TEST_F(LookTest, LabelSizesToItsCaptionWithoutTheAcceleratorMark)
{
    auto* label = Put(Form.get(), new TLabel(Form.get()), 10, 10, 5, 5);
    TCanvas& c = *label->Canvas();
    // The canvas must carry the label's font before it measures, or the expected sizes could
    // belong to another font.
    c.SetFont(*label->Font());
    label->SetCaption(QStringLiteral("&Ja"));
    EXPECT_EQ(label->Width(), c.TextWidth(QStringLiteral("Ja")));
    EXPECT_EQ(label->Height(), c.TextHeight(QStringLiteral("Ja")));
    label->SetCaption(QStringLiteral("Fish && Chips"));
    EXPECT_EQ(label->Width(), c.TextWidth(QStringLiteral("Fish & Chips")));

    // Right-justified, it keeps its right edge.
    label->SetAlignment(TAlignment::taRightJustify);
    // Taken before the caption shrinks: the narrower label has to move Left to hold this edge.
    const int right = label->Left() + label->Width();
    label->SetCaption(QStringLiteral("x"));
    EXPECT_EQ(label->Left() + label->Width(), right);

    // Wrapping stays within the width and grows the height.
    auto* wrapped = Put(Form.get(), new TLabel(Form.get()), 0, 50, 60, 5);
    wrapped->SetWordWrap(true);
    wrapped->SetCaption(QStringLiteral("eins zwei drei vier fuenf sechs"));
    EXPECT_LE(wrapped->Width(), 60);
    EXPECT_GT(wrapped->Width(), 0);
    EXPECT_GE(wrapped->Height(), 3 * c.TextHeight(QStringLiteral("x")));

    // Without AutoSize the bounds stay as set.
    auto* fixed = Put(Form.get(), new TLabel(Form.get()), 0, 100, 33, 7);
    fixed->SetAutoSize(false);
    fixed->SetCaption(QStringLiteral("ein langer Text"));
    EXPECT_EQ(fixed->BoundsRect(), Bounds(0, 100, 33, 7));
}

TEST_F(LookTest, LabelIsTransparentOverItsParentUnlessToldOtherwise)
{
    auto* panel = Put(Form.get(), new TPanel(Form.get()), 0, 0, 100, 40);
    panel->SetBevelOuter(TBevelCut::bvNone);
    panel->SetColor(clYellow);
    auto* label = Put(panel, new TLabel(Form.get()), 5, 5, 80, 20);
    // Auto-sizing would shrink the label to its narrow caption and leave the probed pixel (70, 15)
    // outside it.
    label->SetAutoSize(false);
    label->SetCaption(QStringLiteral("i"));
    EXPECT_EQ(panel->RenderBackBuffer().Pixel(70, 15), clYellow);
    EXPECT_EQ(label->Color(), clYellow);  // follows the panel's colour

    label->SetTransparent(false);
    label->SetColor(clLime);
    EXPECT_EQ(panel->RenderBackBuffer().Pixel(70, 15), clLime);
    EXPECT_EQ(panel->RenderBackBuffer().Pixel(90, 15), clYellow);
}

TEST_F(LookTest, ImagePlacesItsPicture)
{
    // The points follow from a 32 by 16 picture in a 64 by 50 control. Centred, it is offset by
    // (64 - 32) / 2 = 16 and (50 - 16) / 2 = 17. Stretched, x doubles and y grows by 50 / 16, so
    // (2, 8) lands on (4, 25). Nothing stays uncovered then, which EmptyAt -1 marks.
    struct {
        bool Stretch, Center;
        TPoint RedAt, BlueAt, EmptyAt;
    } cases[] = {
        {false, false, {2, 8}, {29, 8}, {40, 30}},
        {false, true, {16 + 2, 17 + 8}, {16 + 29, 17 + 8}, {2, 2}},
        {true, false, {4, 25}, {60, 25}, {-1, -1}},
    };
    for (const auto& c : cases) {
        auto* image = Put(Form.get(), new TImage(Form.get()), 0, 0, 64, 50);
        image->Picture()->LoadFromFile(QStringLiteral(KELVANE_TEST_DATA "/graphics/baseline.jpg"));
        image->SetStretch(c.Stretch);
        image->SetCenter(c.Center);
        const TPixelStore& px = Form->RenderBackBuffer();
        auto red = px.Pixel(c.RedAt.X, c.RedAt.Y);
        auto blue = px.Pixel(c.BlueAt.X, c.BlueAt.Y);
        // JPEG is lossy, so colours are held against thresholds, not compared for equality.
        EXPECT_GT(GetRValue(red), 200) << c.Stretch << c.Center;
        EXPECT_LT(GetBValue(red), 60);
        EXPECT_GT(GetBValue(blue), 200) << c.Stretch << c.Center;
        EXPECT_LT(GetRValue(blue), 60);
        if (c.EmptyAt.X >= 0) {
            EXPECT_EQ(px.Pixel(c.EmptyAt.X, c.EmptyAt.Y), Face);
        }
        // Left in place, this picture could cover the ground the next case expects to be empty.
        delete image;
    }

    auto* sized = Put(Form.get(), new TImage(Form.get()), 5, 6, 100, 100);
    sized->SetAutoSize(true);
    sized->Picture()->LoadFromFile(QStringLiteral(KELVANE_TEST_DATA "/graphics/rgb24.bmp"));
    EXPECT_EQ(sized->BoundsRect(), Bounds(5, 6, 5, 4));
}

TEST_F(LookTest, ProgressBarKeepsItsPositionInRangeAndStepsAround)
{
    auto* bar = Put(Form.get(), new TProgressBar(Form.get()), 0, 0, 100, 16);
    bar->SetMax(10);
    bar->SetStep(1);
    bar->SetPosition(12);
    EXPECT_EQ(bar->Position(), 10);
    bar->SetPosition(-3);
    EXPECT_EQ(bar->Position(), 0);
    for (int i = 0; i < 4; ++i)
        bar->StepIt();
    EXPECT_EQ(bar->Position(), 4);
    // From 4 a step of 7 gives 11, one past Max, and that 1 is the new position. StepBy below does
    // not wrap: 1 + 50 stops at 10.
    bar->SetStep(7);
    bar->StepIt();
    EXPECT_EQ(bar->Position(), 1);  // past Max it starts over
    bar->StepBy(50);
    EXPECT_EQ(bar->Position(), 10);
    // A Min above Max pulls Max up with it, and the position follows into the range 20 to 20.
    bar->SetMin(20);
    EXPECT_EQ(bar->Max(), 20);
    EXPECT_EQ(bar->Position(), 20);

    // Half full: the first block shows the bar's colour, the right end the empty groove.
    bar->SetMin(0);
    bar->SetMax(10);
    bar->SetPosition(5);
    const TPixelStore& px = bar->RenderBackBuffer();
    EXPECT_EQ(px.Pixel(5, 8), ColorToRGB(clHighlight));
    EXPECT_EQ(px.Pixel(93, 8), Face);
    bar->SetPosition(10);
    EXPECT_EQ(bar->RenderBackBuffer().Pixel(93, 8), ColorToRGB(clHighlight));
}

TEST_F(LookTest, GroupBoxFramesItsChildrenBelowTheCaption)
{
    auto* box = Put(Form.get(), new TGroupBox(Form.get()), 0, 0, 120, 80);
    box->SetCaption(QStringLiteral("Gefundene Übernachtungsartikel"));
    auto* inner = Put(box, new TPanel(Form.get()), 0, 0, 1, 1);
    inner->SetAlign(TAlign::alClient);
    TCanvas& c = *box->Canvas();
    c.SetFont(*box->Font());
    const int h = c.TextHeight(QStringLiteral("0"));
    // The frame takes two pixels at the sides and the bottom, 120 - 2 = 118 and 80 - 2 = 78; the
    // top gives up one text line and two pixels.
    EXPECT_EQ(inner->BoundsRect(), Rect(2, h + 2, 118, 78));
    const TPixelStore& px = box->RenderBackBuffer();
    EXPECT_NE(px.Pixel(60, 79), Face);  // the frame at the bottom
    EXPECT_EQ(px.Pixel(60, 60), Face);
}

// The last two arguments are the step and the number of steps, so step count - 1 gives the end
// colour. Step 1 of 3 is halfway: 255 / 2 = 127.5, expected as 0x80. A single step has no span to
// divide and yields the start colour.
TEST(GradientCaption, RunsFromTheStartColourToTheEndColour)
{
    EXPECT_EQ(TJvGradientCaption::GradientColor(0x804000, clWhite, 0, 832), 0x804000);
    EXPECT_EQ(TJvGradientCaption::GradientColor(0x804000, clWhite, 831, 832), clWhite);
    EXPECT_EQ(TJvGradientCaption::GradientColor(clBlack, 0x0000FF, 1, 3), 0x000080);
    EXPECT_EQ(TJvGradientCaption::GradientColor(clBlack, clWhite, 0, 1), clBlack);

    TForm form(nullptr);
    auto* bar = new TJvGradientCaption(&form);
    bar->SetParent(&form);
    bar->SetBounds(0, 0, 100, 20);
    // The colour now changes from row to row, from row 0 to row 19. The end colour is left at its
    // default, which the last check pins to white.
    bar->SetGradientStyle(TJvGradientStyle::grVertical);
    bar->SetGradientStartColor(clRed);
    const TPixelStore& px = bar->RenderBackBuffer();
    EXPECT_EQ(px.Pixel(50, 0), clRed);
    EXPECT_EQ(px.Pixel(50, 19), clWhite);
    EXPECT_EQ(bar->GradientEndColor(), clWhite);
}

}  // namespace
