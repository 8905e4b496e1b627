// Styled buttons read from a form description.
#include "controls/ColorBtns.h"

#include "platform/forms/Forms.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/TypeInfo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Target of the form description: the reader fills the two pointers with the buttons it creates,
// and the handlers only count, so a test can tell that an event named in the text reached this
// instance.
class TButtonForm : public TForm {
public:
    using TForm::TForm;
    TColor95Button* btnUmstellen = nullptr;
    TColor95Button* btnGruppe = nullptr;
    int Clicks = 0;
    int Draws = 0;
    void ButtonClick(TObject*) { ++Clicks; }
    void DrawFace(TObject*, TCanvas*, TRect&) { ++Draws; }
};

// A 24-bit BMP file of w x h pixels: the left half red, the right half blue, with a
// magenta bottom-left pixel.
QByteArray StripBmp(int w, int h)
{
    // BMP rows are padded to a multiple of four bytes. A width of 32 gives 96 bytes and needs no
    // padding; a width of 3 would give 9, rounded up to 12.
    const int row = (w * 3 + 3) / 4 * 4;
    QByteArray b;
    // Appends the low bytes first, as BMP headers need: put(54, 4) yields 36 00 00 00 in hex.
    auto put = [&b](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    b.append("BM");
    // The pixels start after a 14-byte file header and a 40-byte info header, hence 54. A 32 x 16
    // strip takes 54 + 96 * 16 = 1590 bytes.
    put(static_cast<uint32_t>(54 + row * h), 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<uint32_t>(w), 4);
    // A positive height declares the rows as bottom-up, so the loop below has to write the last
    // row first.
    put(static_cast<uint32_t>(h), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(static_cast<uint32_t>(row * h), 4);
    put(0, 4);
    put(0, 4);
    put(0, 4);
    put(0, 4);
    for (int y = h - 1; y >= 0; --y) {  // bottom-up
        for (int x = 0; x < w; ++x) {
            TColor c = x < w / 2 ? clRed : clBlue;
            if (x == 0 && y == h - 1)
                c = clFuchsia;
            // TColor keeps red in its low byte, while BMP stores blue first. The swap turns clRed,
            // 0x0000FF, into 0xFF0000, which put writes as 00 00 FF.
            put(static_cast<uint32_t>(GetBValue(c) | GetGValue(c) << 8 | GetRValue(c) << 16), 3);
        }
        for (int p = w * 3; p < row; ++p)
            b.append('\0');
    }
    return b;
}

const char* const Text = R"(
frmButtons: TButtonForm {
    ClientWidth = 300
    ClientHeight = 200
    Color = clBtnFace
    btnUmstellen: TColor95Button {
        Left = 10  Top = 10  Width = 273  Height = 101
        Caption = "Alle Artikel umstellen"
        Glyph = file "strip.bmp"
        Layout = blGlyphTop
        Spacing = 13
        Color = $4FFFFF
        Style = bsGradient
        Options = [boShowMouseFocus, boDitherPattern]
        Hint = "Startet die Umstellung"
        OnClick = ButtonClick
    }
    btnGruppe: TColor95Button {
        Left = 10  Top = 120  Width = 100  Height = 30
        AllowAllUp = True
        GroupIndex = 2
        Down = True
        Enabled = False
        Glyph = file "strip.bmp"
        Layout = blGlyphBottom
        SoundClick = "klick.wav"
        SoundMouseOver = "KLICK"
        Margin = 3
        NumGlyphs = 2
        Color = clBtnFace
        Style = bsOwnerDraw
        Options = []
        ParentFont = False
        Font.Height = -14
        ShowHint = True
        OnOwnerDraw = DrawFace
        OnDblClick = ButtonClick
    }
}
)";

TEST(ColorButtonDescription, SetsEveryPublishedProperty)
{
    // The names registered here are the ones the text uses for the class, its buttons and its
    // handlers, so this has to precede ReadComponent.
    RegisterClass<TButtonForm, TForm>("TButtonForm")
        .Field("btnUmstellen", &TButtonForm::btnUmstellen)
        .Field("btnGruppe", &TButtonForm::btnGruppe)
        .Method("ButtonClick", &TButtonForm::ButtonClick)
        .Method("DrawFace", &TButtonForm::DrawFace);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath("strip.bmp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(StripBmp(32, 16));
    // Closing flushes the strip to disk before the reader opens it.
    f.close();

    auto form = std::make_unique<TButtonForm>(nullptr);
    // The last argument is the directory in which the relative name strip.bmp is found.
    ReadComponent(form.get(), QString::fromUtf8(Text), QStringLiteral("buttons.form"), dir.path());
    TColor95Button* a = form->btnUmstellen;
    TColor95Button* b = form->btnGruppe;
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);

    // The glyph is loaded in place: the stored count stays (1 when none is written).
    EXPECT_EQ(a->GetGlyph()->Width(), 32);
    EXPECT_EQ(a->GetNumGlyphs(), 1);
    // The key is the bottom-left pixel, so this also shows that the file's row and byte order were
    // read correctly.
    EXPECT_EQ(a->Glyph()->KeyColor(), clFuchsia);
    EXPECT_NE(a->Glyph()->StateIndex(TColorBtnState::cbsUp), -1);  // made ready by Loaded
    EXPECT_EQ(a->Layout(), TButtonLayout::blGlyphTop);
    EXPECT_EQ(a->Spacing(), 13);
    // The text gives no margin for this button, so the default of -1 remains.
    EXPECT_EQ(a->Margin(), -1);
    EXPECT_EQ(a->Color(), 0x4FFFFF);
    EXPECT_EQ(a->Style(), TClr95ButtonStyle::bsGradient);
    EXPECT_EQ(a->Options(), (TButtonOptions{TButtonOption::boShowMouseFocus, TButtonOption::boDitherPattern}));
    EXPECT_EQ(a->Caption(), QStringLiteral("Alle Artikel umstellen"));
    EXPECT_EQ(a->Hint(), QStringLiteral("Startet die Umstellung"));
    // Rect takes edges, not sizes: 10 + 273 = 283 and 10 + 101 = 111.
    EXPECT_EQ(a->BoundsRect(), Rect(10, 10, 283, 111));
    a->Click();
    EXPECT_EQ(form->Clicks, 1);

    EXPECT_TRUE(b->AllowAllUp());
    EXPECT_EQ(b->GroupIndex(), 2);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(b->Enabled());
    // This button is disabled, so the image made ready is the disabled one, not the up image as
    // for the first button.
    EXPECT_NE(b->Glyph()->StateIndex(TColorBtnState::cbsDisabled), -1);
    // The same strip left the first button at 1, so this 2 comes from the written property and not
    // from the bitmap.
    EXPECT_EQ(b->GetNumGlyphs(), 2);
    EXPECT_EQ(b->Layout(), TButtonLayout::blGlyphBottom);
    EXPECT_EQ(b->SoundClick(), QStringLiteral("klick.wav"));
    EXPECT_EQ(b->SoundMouseOver(), QStringLiteral("KLICK"));
    EXPECT_EQ(b->Margin(), 3);
    EXPECT_EQ(b->Color(), clBtnFace);
    EXPECT_EQ(b->Style(), TClr95ButtonStyle::bsOwnerDraw);
    EXPECT_TRUE(b->Options().Empty());
    EXPECT_FALSE(b->ParentFont());
    EXPECT_EQ(b->Font()->Height(), -14);
    EXPECT_TRUE(b->ShowHint());
    ASSERT_TRUE(bool(b->OnOwnerDraw));
    TRect r;
    // A null canvas will do, because DrawFace touches none of its arguments.
    b->OnOwnerDraw(b, nullptr, r);
    EXPECT_EQ(form->Draws, 1);
    ASSERT_TRUE(bool(b->OnDblClick));
}

}  // namespace
