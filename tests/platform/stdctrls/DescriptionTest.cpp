// A window read from a description: places from alignment, z-order and pixels.
#include "support/FormsTesting.h"

#include "platform/base/SysUtils.h"
#include "platform/stdctrls/GradientCaption.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Panel.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/TypeInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace FormsTesting;

namespace {

// A window-less control that fills itself with its colour.
class TSolid : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;

protected:
    // Fills the whole client area with one flat colour, so a single pixel is enough to tell
    // whether the control is visible at a point.
    void Paint() override
    {
        Canvas()->Brush()->SetColor(Color());
        Canvas()->FillRect(ClientRect());
    }
};

// The form that the description fills in. The pointers stay null until ReadComponent sets them
// through the names registered in SetUp, so a new component needs a member here, a Field entry
// there and a block in the text.
class TLayoutForm : public TForm {
public:
    using TForm::TForm;
    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TPanel* Panel3 = nullptr;
    TPanel* Panel4 = nullptr;
    TPanel* Panel5 = nullptr;
    TPanel* Panel7 = nullptr;
    TImage* Image1 = nullptr;
    TLabel* Label1 = nullptr;
    TSolid* Background1 = nullptr;
    TJvGradientCaption* JvGradientCaption1 = nullptr;
};

// Colours are written as $BBGGRR: $804000 is blue 80, green 40, red 0, a dark blue, and $4FFFFF is
// yellow. Some values are there to be overruled or to differ from the order of the text: Image1
// claims 188 x 500 but has AutoSize, and Panel7 comes before Panel3 yet has the later TabOrder.
const char* const LayoutText = R"(
frmKelvane: TLayoutForm {
    Caption = "Zavrion - Kelvane"
    ClientWidth = 834
    ClientHeight = 625
    BorderStyle = bsSingle
    BorderIcons = [biSystemMenu, biMinimize]
    Position = poScreenCenter
    Color = clBtnFace
    Font.Name = "MS Sans Serif"
    Font.Height = -11
    Font.Color = clWindowText
    Panel1: TPanel {
        Left = 0  Top = 33  Width = 834  Height = 592
        Align = alClient
        TabOrder = 0
        Panel7: TPanel {
            Left = 8  Top = 8  Width = 188  Height = 573
            BevelOuter = bvNone
            Color = $620100
            TabOrder = 1
            Image1: TImage {
                Left = 0  Top = 0  Width = 188  Height = 500
                AutoSize = True
                Picture = file "baseline.jpg"
            }
        }
        Panel3: TPanel {
            Left = 200  Top = 8  Width = 627  Height = 573
            Color = $4FFFFF
            TabOrder = 0
            Panel4: TPanel {
                Left = 4  Top = 4  Width = 619  Height = 565
                BevelInner = bvLowered
                BevelOuter = bvNone
                TabOrder = 0
                Background1: TSolid { Left = 1  Top = 1  Width = 617  Height = 563  Align = alClient  Color = clLime }
                Panel5: TPanel {
                    Left = 8  Top = 8  Width = 603  Height = 289
                    BevelWidth = 2
                    TabOrder = 0
                    Label1: TLabel {
                        Left = 11  Top = 13  Width = 391  Height = 20
                        Caption = "Herzlich Willkommen zur MwSt.-Umstellung 2010"
                        Font.Height = -16
                        Font.Style = [fsBold]
                        ParentFont = False
                    }
                }
            }
        }
    }
    Panel2: TPanel {
        Left = 0  Top = 0  Width = 834  Height = 33
        Align = alTop
        TabOrder = 1
        JvGradientCaption1: TJvGradientCaption {
            Left = 1  Top = 1  Width = 832  Height = 31
            Align = alClient
            GradientStyle = grHorizontal
            GradientStartColor = $804000
            LabelCaption = "Zavrion - Kelvane 2010"
            LabelFont.Height = -11
            LabelFont.Color = clWhite
            LabelAlignment = taLeftJustify
            DoubleBuffered = False
            TabOrder = 0
        }
    }
}
)";

class DescriptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration comes before reading, because the reader finds the classes and members by
        // the names in the text.
        RegisterClass<TSolid, TGraphicControl>("TSolid");
        auto info = RegisterClass<TLayoutForm, TForm>("TLayoutForm");
        info.Field("Panel1", &TLayoutForm::Panel1)
            .Field("Panel2", &TLayoutForm::Panel2)
            .Field("Panel3", &TLayoutForm::Panel3)
            .Field("Panel4", &TLayoutForm::Panel4)
            .Field("Panel5", &TLayoutForm::Panel5)
            .Field("Panel7", &TLayoutForm::Panel7)
            .Field("Image1", &TLayoutForm::Image1)
            .Field("Label1", &TLayoutForm::Label1)
            .Field("Background1", &TLayoutForm::Background1)
            .Field("JvGradientCaption1", &TLayoutForm::JvGradientCaption1);
        Form = std::make_unique<TLayoutForm>(nullptr);
        // The third argument is the name that error messages start with; the last is the folder in
        // which the picture file "baseline.jpg" is looked up.
        ReadComponent(Form.get(), QString::fromUtf8(LayoutText), QStringLiteral("layout.form"),
                      QStringLiteral(KELVANE_TEST_DATA "/graphics/"));
    }
    std::unique_ptr<TLayoutForm> Form;
};

// Compares each channel on its own, because JPEG compression shifts colours slightly. With the
// default of 24, a red of 231 still counts as 255, but 230 does not.
bool Near(TColor a, TColor b, int tolerance = 24)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

TEST_F(DescriptionTest, AlignmentGivesTheDesignedPlaces)
{
    // Panel2 takes the top 33 rows and alClient gives Panel1 the rest: 625 - 33 = 592.
    EXPECT_EQ(Form->Panel1->BoundsRect(), Bounds(0, 33, 834, 592));
    EXPECT_EQ(Form->Panel2->BoundsRect(), Bounds(0, 0, 834, 33));
    // The panel's bevel takes one pixel on each side: 834 - 2 = 832 and 33 - 2 = 31. Background1
    // follows the same rule inside Panel4, 619 x 565 becoming 617 x 563.
    EXPECT_EQ(Form->JvGradientCaption1->BoundsRect(), Bounds(1, 1, 832, 31));
    EXPECT_EQ(Form->Background1->BoundsRect(), Bounds(1, 1, 617, 563));
    EXPECT_EQ(Form->Image1->BoundsRect(), Bounds(0, 0, 32, 16));  // AutoSize: the picture's size
    EXPECT_EQ(Form->Panel3->TabOrder(), 0);
    EXPECT_EQ(Form->Panel7->TabOrder(), 1);
    EXPECT_EQ(Form->Label1->Font()->Height(), -16);
    EXPECT_EQ(Form->Panel5->Font()->Height(), -11);  // follows the form
    EXPECT_EQ(Form->Caption(), QStringLiteral("Zavrion - Kelvane"));
}

TEST_F(DescriptionTest, TheWindowShowsPanelsLabelsAndWindowLessControlsInZOrder)
{
    const TPixelStore shown = GrabWindow(Form.get());
    ASSERT_EQ(shown.Width(), 834);
    ASSERT_EQ(shown.Height(), 625);
    const TColor face = ColorToRGB(clBtnFace);
    const TColor light = ColorToRGB(clBtnHighlight);
    const TColor shadow = ColorToRGB(clBtnShadow);

    // Caption bar: raised bevel of its panel, gradient from dark blue to white.
    EXPECT_EQ(shown.Pixel(0, 0), light);
    EXPECT_EQ(shown.Pixel(833, 32), shadow);
    // The gradient control covers columns 1 to 832, so these two pixels are its first and last
    // columns and must have the exact end colours.
    EXPECT_EQ(shown.Pixel(1, 30), 0x804000);
    EXPECT_EQ(shown.Pixel(832, 30), clWhite);
    const TColor middle = shown.Pixel(416, 30);
    // Red runs from 0 to 255 across the bar, so it is about 127 halfway. The wide limits only
    // demand a real blend, not a certain rounding.
    EXPECT_GT(GetRValue(middle), 0x20);
    EXPECT_LT(GetRValue(middle), 0xE0);

    // The picture column: the picture at its top-left corner, the panel's colour below.
    EXPECT_TRUE(Near(shown.Pixel(8 + 2, 33 + 8 + 8), clRed));
    // Window positions add up the parents' offsets: 8 for Panel7 across, 33 + 8 for Panel1 and
    // Panel7 down. The picture is 32 x 16, so 29 falls in its right part and 8 is half its height.
    EXPECT_TRUE(Near(shown.Pixel(8 + 29, 33 + 8 + 8), clBlue));
    EXPECT_EQ(shown.Pixel(8 + 100, 33 + 8 + 300), 0x620100);

    // The yellow rim of Panel3 around Panel4, whose lowered bevel is shadow at the top left.
    EXPECT_EQ(shown.Pixel(200 + 2, 33 + 8 + 100), 0x4FFFFF);
    EXPECT_EQ(shown.Pixel(204, 33 + 8 + 4), shadow);
    // Panel4 is 619 x 565, so its last pixel is at offset 618, 564. A lowered bevel has shadow at
    // the top left and highlight at the bottom right.
    EXPECT_EQ(shown.Pixel(204 + 618, 33 + 8 + 4 + 564), light);

    // The window-less background shows only where the windowed panel does not cover it.
    const int bx = 204, by = 33 + 8 + 4;  // Panel4's origin in the window
    // Panel5 starts at 8, 8 inside Panel4, so offset 4, 4 lies between the bevel and Panel5. It
    // also ends at row 8 + 289 = 297, which leaves the background visible at row 400.
    EXPECT_EQ(shown.Pixel(bx + 4, by + 4), clLime);
    EXPECT_EQ(shown.Pixel(bx + 300, by + 400), clLime);
    EXPECT_EQ(shown.Pixel(bx + 8, by + 8), light);            // Panel5's bevel above it
    EXPECT_EQ(shown.Pixel(bx + 8 + 300, by + 8 + 250), face);  // Panel5's face

    // The label draws its text in the window's text colour and leaves the panel between.
    const int lx = bx + 8 + 11, ly = by + 8 + 13;
    // Counts dark pixels instead of comparing exact ones, since the shapes of the letters depend
    // on the font that is installed.
    int dark = 0;
    for (int y = ly; y < ly + 20; ++y)
        for (int x = lx; x < lx + 200; ++x)
            if (GetRValue(shown.Pixel(x, y)) < 64)
                ++dark;
    EXPECT_GT(dark, 100);
    // Uses the label's current width rather than the 391 of the description, so the point is just
    // right of the label whatever its size has become.
    EXPECT_EQ(shown.Pixel(lx + Form->Label1->Width() + 2, ly + 2), face);

    // The caption bar's label in white over the dark end of the gradient.
    int bright = 0;
    // At column 120 the gradient's red has only reached about 36, far below 0xC0, so bright pixels
    // here must come from the white caption text.
    for (int y = 5; y < 28; ++y)
        for (int x = 6; x < 120; ++x)
            if (GetRValue(shown.Pixel(x, y)) > 0xC0)
                ++bright;
    EXPECT_GT(bright, 20);
}

TEST(DescriptionErrors, NameTheirLine)
{
    // These cases run without the fixture, so the form class is registered here too.
    RegisterClass<TLayoutForm, TForm>("TLayoutForm");
    struct {
        const char* Text;
        const char* Line;
    } cases[] = {
        {"f: TLayoutForm {\n  Caption = \"x\"\n  Panel1: TPanell { }\n}\n", ":3:"},
        {"f: TLayoutForm {\n  Panel1: TPanel {\n    Align = alMiddle\n  }\n}\n", ":3:"},
        {"f: TLayoutForm {\n\n\n  Color = clNoColour\n}\n", ":4:"},
        {"f: TLayoutForm {\n  Panel1: TPanel {\n    BevelWidth = \"two\"\n  }\n}\n", ":3:"},
        {"f: TLayoutForm {\n  Panel1: TPanel {\n    Align = alClient\n", ":4:"},
    };
    for (const auto& c : cases) {
        // A new form for each case keeps components from a read that failed halfway out of the
        // next one.
        TLayoutForm form(nullptr);
        try {
            ReadComponent(&form, QString::fromUtf8(c.Text), QStringLiteral("bad.form"));
            // Reached only when the read succeeds; without it a description wrongly accepted would
            // pass unnoticed.
            ADD_FAILURE() << "no error for " << c.Text;
        } catch (const EReadError& e) {
            // Only the start, such as "bad.form:3:", is compared, so the wording of the messages
            // may change.
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("bad.form") + QString::fromUtf8(c.Line)))

                << e.Message().toStdString();
        }
    }
}

}  // namespace
