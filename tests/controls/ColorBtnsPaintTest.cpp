// What the styled push button paints: hover fill, dither of the exclusive state, owner
// draw, glyph and caption, read from the form's back buffer.
#include "ColorBtnsFixture.h"

#include "controls/ColorMan.h"

using namespace FormsTesting;

namespace {

using enum TClr95ButtonStyle;
constexpr TColor C = 0x4FFFFF;

class ButtonPaint : public ButtonFixture {
protected:
    void SetUp() override
    {
        ButtonFixture::SetUp();
        Button->SetOptions({TButtonOption::boShowMouseFocus, TButtonOption::boDitherPattern});
    }
    void Hover() { At(Button, TMouseAction::Move, 50, 15); }
    TColor At(int x, int y) { return PixelOf(Button, x, y); }
    using ButtonFixture::At;
};

TEST_F(ButtonPaint, HoverFillsTheContentAreaLighter)
{
    const TColor hover = LightenColor(C, 24);
    EXPECT_EQ(At(50, 15), C);
    Hover();
    EXPECT_EQ(At(2, 2), hover);  // the whole content rectangle (2, 2, 98, 28)
    EXPECT_EQ(At(97, 27), hover);
    EXPECT_EQ(At(1, 1), LightenColor(C, 60));  // the face's ring stays
    Move(250, 180);
    EXPECT_EQ(At(50, 15), C);

    // None while pressed, with bsIE4, without the option, or on a disabled button.
    Hover();
    At(Button, TMouseAction::Press, 50, 15);
    EXPECT_EQ(At(50, 15), C);
    Release(Button, 50, 15);
    EXPECT_EQ(At(50, 15), hover);
    // bsIE4 paints nothing inside: the form's background shows, hovered or not.
    const TColor background = GetSysColor(COLOR_BTNFACE);
    Move(250, 180);
    Button->SetStyle(bsIE4);
    EXPECT_EQ(At(50, 15), background);
    Hover();
    EXPECT_EQ(At(50, 15), background);
    EXPECT_EQ(At(0, 0), LightenColor(C, 60));  // its hover frame
    Button->SetStyle(bsNew);
    EXPECT_EQ(At(50, 15), hover);
    Button->SetEnabled(false);
    EXPECT_EQ(At(50, 15), C);
    Button->SetEnabled(true);
    Move(250, 180);
    Button->SetOptions({});
    Hover();
    EXPECT_EQ(At(50, 15), C);
}

TEST_F(ButtonPaint, HoverCoversTheGradientFlat)
{
    Button->SetStyle(bsGradient);
    const TColor top = At(2, 2), bottom = At(2, 26);
    EXPECT_NE(top, bottom);
    Hover();
    EXPECT_EQ(At(2, 2), LightenColor(C, 24));
    EXPECT_EQ(At(97, 27), LightenColor(C, 24));
    EXPECT_EQ(At(1, 2), top);  // the gradient outside the content rectangle stays
    EXPECT_EQ(At(5, 1), top);
    Move(250, 180);
    EXPECT_EQ(At(2, 2), top);
    EXPECT_EQ(At(2, 26), bottom);
}

TEST_F(ButtonPaint, ExclusiveStateIsDitheredInsideTheContentArea)
{
    const TColor light = LightenColor(C, 128);
    Button->SetGroupIndex(1);
    Button->SetDown(true);
    // Down content (3, 3, 97, 27), less one pixel at the right and the bottom.
    EXPECT_EQ(At(3, 3), light);
    EXPECT_EQ(At(4, 3), C);
    EXPECT_EQ(At(95, 25), light);
    EXPECT_EQ(At(96, 10), C);  // x + y even, but outside
    EXPECT_EQ(At(4, 26), C);
    // The hover fill covers the dither.
    Hover();
    EXPECT_EQ(At(3, 3), LightenColor(C, 24));
    Move(250, 180);

    Button->SetOptions({});
    EXPECT_EQ(At(3, 3), C);
    Button->SetOptions({TButtonOption::boDitherPattern});

    // An elliptic face gets an ellipse one pixel further in; an owner-drawn one none.
    Button->SetStyle(bsEllipse);
    EXPECT_EQ(At(50, 14), light);
    EXPECT_EQ(At(51, 14), C);
    EXPECT_NE(At(4, 4), light);
    Button->SetStyle(bsOwnerDraw);
    EXPECT_EQ(At(4, 4), C);
    EXPECT_EQ(At(50, 14), C);
}

TEST_F(ButtonPaint, OwnerDrawnFaceSetsTheContentArea)
{
    TBitmap glyph(16, 16);
    glyph.Canvas()->Brush()->SetColor(clRed);
    glyph.Canvas()->FillRect(Rect(0, 0, 16, 16));
    glyph.Canvas()->SetPixel(0, 15, clLime);  // the transparent colour
    Button->SetGlyph(&glyph);
    Button->SetStyle(bsOwnerDraw);
    TRect given;
    Button->OnOwnerDraw = [&](TObject* sender, TCanvas* canvas, TRect& r) {
        EXPECT_EQ(sender, Button);
        given = r;
        canvas->Brush()->SetStyle(TBrushStyle::bsSolid);
        canvas->Brush()->SetColor(clBlue);
        canvas->FillRect(r);
        r = Rect(50, 0, 100, 30);
    };
    // Glyph centred in the handler's rectangle: (50 + 17, 7).
    EXPECT_EQ(At(67, 7), clRed);
    EXPECT_EQ(At(66, 7), clBlue);
    EXPECT_EQ(At(82, 22), clRed);
    EXPECT_EQ(At(83, 22), clBlue);
    EXPECT_EQ(given, Rect(0, 0, 100, 30));

    // Without a handler the face is bsNew's.
    Button->OnOwnerDraw = nullptr;
    Button->Invalidate();
    EXPECT_EQ(At(0, 5), LightenColor(C, 12));
    EXPECT_EQ(At(1, 5), LightenColor(C, 60));
}

TEST_F(ButtonPaint, GlyphAndCaptionFollowTheState)
{
    TBitmap glyph(16, 16);
    glyph.Canvas()->Brush()->SetColor(clWhite);
    glyph.Canvas()->FillRect(Rect(0, 0, 16, 16));
    glyph.Canvas()->Brush()->SetColor(clBlack);
    glyph.Canvas()->FillRect(Rect(4, 4, 12, 12));
    glyph.Canvas()->SetPixel(0, 15, clFuchsia);
    Button->SetGlyph(&glyph);
    Button->SetBounds(20, 20, 40, 40);  // the glyph alone, centred: (12, 12)
    EXPECT_EQ(At(12, 12), clWhite);
    EXPECT_EQ(At(16, 16), clBlack);
    EXPECT_EQ(At(12, 27), C);  // the magenta pixel is left out

    // Disabled: embossed in the button's colour.
    Button->SetEnabled(false);
    EXPECT_EQ(At(16, 16), DarkenColor(C, 48));
    EXPECT_EQ(At(24, 24), LightenColor(C, 96));
    EXPECT_EQ(At(12, 12), C);
}

TEST_F(ButtonPaint, CaptionTakesBlackOrWhiteByTheColour)
{
    auto inked = [this](TColor ink) {
        const TPixelStore& s = Form->RenderBackBuffer();
        int n = 0;
        for (int y = 2; y < 28; ++y)
            for (int x = 2; x < 98; ++x)
                if (s.Pixel(Button->Left() + x, Button->Top() + y) == ink)
                    ++n;
        return n;
    };
    Button->Font()->SetStyle({TFontStyle::fsBold});
    Button->SetCaption(QStringLiteral("HIH"));
    Button->SetOptions({TButtonOption::boAutoBlackWhiteText});
    EXPECT_GT(inked(clBlack), 0);
    Button->SetColor(0x800000);
    EXPECT_GT(inked(clWhite), 0);
    EXPECT_EQ(inked(clBlack), 0);
    // Without the option the font's own colour.
    Button->SetOptions({});
    Button->Font()->SetColor(clLime);
    EXPECT_GT(inked(clLime), 0);
}

}  // namespace
