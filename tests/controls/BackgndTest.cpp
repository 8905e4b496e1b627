// The background control: its settings object, the change chain from the gradient to the
// buffer and the screen, the four styles, and a description with the main window's settings.
#include "controls/Backgnd.h"

#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/TypeInfo.h"
#include "support/TypeInfoTesting.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Counts the calls and then passes each one on to TBackground, so the control behaves as usual
// while a test watches it. Rebuilding the buffer and painting are counted apart because a change
// does the first at once and the second only when events run.
class TBackProbe : public TBackground {
public:
    using TBackground::TBackground;
    int Rebuilds = 0;
    int Paints = 0;
    TBitmap* Buffer() const { return FBuffer.get(); }
    void RebuildBuffer() override
    {
        ++Rebuilds;
        TBackground::RebuildBuffer();
    }

protected:
    void Paint() override
    {
        ++Paints;
        TBackground::Paint();
    }
};

// The reader fills Background1 when a description names a component so, once the class and its
// field are registered under the same names.
class TBackForm : public TForm {
public:
    using TForm::TForm;
    TBackground* Background1 = nullptr;
};

// A bitmap whose pixel (x, y) has red 4 x, green 4 y and blue 99.
std::unique_ptr<TBitmap> Numbered(int w, int h)
{
    // Each position has a colour of its own, so a shifted, scaled or cut picture shows up in a
    // comparison. This holds for sizes up to 64, as 4 * 63 = 252 still fits into one colour byte.
    auto b = std::make_unique<TBitmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->Canvas()->SetPixel(x, y, RGB(4 * x, 4 * y, 99));
    return b;
}

// Stops at the first pixel that fails. A bitmap without pixels passes whatever the condition is,
// so tests that expect an empty buffer ask Empty() instead.
bool AllPixels(const TBitmap& b, const std::function<bool(int, int, TColor)>& ok)
{
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (!ok(x, y, b.Store().Pixel(x, y)))
                return false;
    return true;
}

// Compares with the stored pixel values, so a system colour such as clBtnFace has to be resolved
// with GetSysColor before it is passed in.
bool Filled(const TBitmap& b, TColor color)
{
    return AllPixels(b, [color](int, int, TColor c) { return c == color; });
}

// A white form of 200 x 200 with the control on it, so that pixels beyond the control's edge can
// be told from its own black. The control is created with the form as its constructor argument,
// and the fixture doesn't delete it itself.
class BackgndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(200, 200);
        Form->SetColor(clWhite);
        Back = new TBackProbe(Form.get());
        Back->SetParent(Form.get());
    }
    std::unique_ptr<TForm> Form;
    TBackProbe* Back = nullptr;
};

}  // namespace

// The buffer is still empty here, because no setting has been changed yet, and the form shows the
// black square all the same. Pixel 143 is the last one inside the control and 144 the first one of
// the form.
TEST_F(BackgndTest, ANewBackgroundIsABlack144PixelSquare)
{
    EXPECT_EQ(Back->BoundsRect(), Bounds(0, 0, 144, 144));
    TBackgndObj* o = Back->BackObj();
    EXPECT_EQ(o->BackStyle(), TBackStyle::bgSingleColor);
    EXPECT_EQ(o->Color(), clBlack);
    EXPECT_TRUE(o->Picture()->Empty());
    EXPECT_EQ(o->Gradient()->Color1(), 0x808080);
    EXPECT_TRUE(Back->Buffer()->Empty());

    const TPixelStore& shown = Form->RenderBackBuffer();
    EXPECT_EQ(shown.Pixel(0, 0), clBlack);
    EXPECT_EQ(shown.Pixel(143, 143), clBlack);
    EXPECT_EQ(shown.Pixel(144, 10), clWhite);
    EXPECT_EQ(shown.Pixel(10, 144), clWhite);
}

TEST_F(BackgndTest, EveryEffectiveChangeRendersAtOnce)
{
    // Declared ahead of the table because one case captures it by reference. Its first colour
    // differs from the one the control's gradient has by then, so the copy is a real change.
    TGradient otherGradient;
    otherGradient.SetColor1(0x010203);
    // The cases run in this order on the same control and build on each other: "the gradient
    // colour it has" expects no rendering only because the case before it has set 0x804000. Moving
    // or removing a case can change the counts of later ones.
    const struct {
        const char* name;
        std::function<void(TBackground&)> change;
        int renders;
    } cases[] = {
        {"the style it has", [](TBackground& b) { b.BackObj()->SetBackStyle(TBackStyle::bgSingleColor); }, 0},
        {"the colour it has", [](TBackground& b) { b.BackObj()->SetColor(clBlack); }, 0},
        {"a new colour", [](TBackground& b) { b.BackObj()->SetColor(clRed); }, 1},
        {"a new style", [](TBackground& b) { b.BackObj()->SetBackStyle(TBackStyle::bgGradient); }, 1},
        {"the colour under a gradient", [](TBackground& b) { b.BackObj()->SetColor(clBlue); }, 1},
        {"a gradient colour", [](TBackground& b) { b.BackObj()->Gradient()->SetColor1(0x804000); }, 1},
        {"the gradient colour it has", [](TBackground& b) { b.BackObj()->Gradient()->SetColor1(0x804000); }, 0},
        {"the own gradient", [](TBackground& b) { b.BackObj()->SetGradient(b.BackObj()->Gradient()); }, 0},
        {"the own settings object", [](TBackground& b) { b.SetBackObj(b.BackObj()); }, 0},
        {"no gradient", [](TBackground& b) { b.BackObj()->SetGradient(nullptr); }, 0},
        {"no settings object", [](TBackground& b) { b.SetBackObj(nullptr); }, 0},
        // The copy signals through the gradient, then the property signals itself.
        {"another gradient", [&](TBackground& b) { b.BackObj()->SetGradient(&otherGradient); }, 2},
    };
    for (const auto& c : cases) {
        // Only the difference is compared, so renderings from earlier cases don't count.
        const int before = Back->Rebuilds;
        c.change(*Back);
        EXPECT_EQ(Back->Rebuilds - before, c.renders) << c.name;
    }
    // Writing a gradient copies its values into the object the control already has; the one passed
    // in stays separate.
    EXPECT_EQ(Back->BackObj()->Gradient()->Color1(), 0x010203);
    EXPECT_NE(Back->BackObj()->Gradient(), &otherGradient);
}

// Follows one change along its way: the gradient signals, the buffer is rendered within the setter
// call, and the form's picture follows only when the events are processed.
TEST_F(BackgndTest, AGradientChangeReachesTheScreenAtTheNextPaint)
{
    Back->BackObj()->SetBackStyle(TBackStyle::bgGradient);
    Form->Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->BackBuffer().Pixel(5, 0), 0x808080);

    // Taken after the form has been shown and its events have run, so that the first paint isn't
    // mistaken for the one the new colour causes.
    const int rebuilds = Back->Rebuilds;
    const int paints = Back->Paints;
    Back->BackObj()->Gradient()->SetColor1(0x804000);
    EXPECT_EQ(Back->Rebuilds, rebuilds + 1);
    EXPECT_EQ(Back->Buffer()->Canvas()->Pixel(5, 0), 0x804000);
    EXPECT_EQ(Back->Paints, paints);  // asked for, not yet done
    QCoreApplication::processEvents();
    EXPECT_GT(Back->Paints, paints);
    EXPECT_EQ(Back->Rebuilds, rebuilds + 1);  // the paint only copies
    EXPECT_EQ(Form->BackBuffer().Pixel(5, 0), 0x804000);
}

TEST_F(BackgndTest, WritingAnotherSettingsObjectCopiesPictureGradientStyleAndColour)
{
    TBackgndObj source;
    // A TColor has red in its lowest byte, so 0x0000FF is the clRed expected below.
    source.SetColor(0x0000FF);
    // The numbered bitmap is destroyed at the end of this statement, so the settings object must
    // have made its own copy for the later checks to work.
    source.SetPicture(Numbered(5, 4).get());
    source.Gradient()->SetLineSize(7);
    source.Gradient()->SetColorCount(2);
    // Makes the control's style differ from the source's, which is still the default
    // bgSingleColor; without this, a style that wasn't copied would go unnoticed.
    Back->BackObj()->SetBackStyle(TBackStyle::bgTileBitmap);

    Back->SetBackObj(&source);
    TBackgndObj* o = Back->BackObj();
    EXPECT_NE(o, &source);
    EXPECT_EQ(o->BackStyle(), TBackStyle::bgSingleColor);
    EXPECT_EQ(o->Color(), 0x0000FF);
    EXPECT_EQ(o->Gradient()->LineSize(), 7);
    EXPECT_EQ(o->Gradient()->ColorCount(), 2);
    ASSERT_EQ(o->Picture()->Width(), 5);
    EXPECT_NE(o->Picture(), source.Picture());
    // The last pixel of the 5 x 4 picture, at (4, 3), has red 4 * 4 = 16 and green 4 * 3 = 12,
    // which shows that the whole picture came across.
    EXPECT_EQ(o->Picture()->Canvas()->Pixel(4, 3), RGB(16, 12, 99));
    EXPECT_TRUE(Filled(*Back->Buffer(), clRed));
    EXPECT_EQ(Form->RenderBackBuffer().Pixel(70, 70), clRed);
}

TEST_F(BackgndTest, APictureLoadedInPlaceShowsAtTheNextRenderingAWrittenOneAtOnce)
{
    Back->SetBounds(0, 0, 40, 20);
    // This colour is rendered into the buffer first. The bitmap style set next has an empty
    // picture and draws nothing, so lime stays there as the sign that no later rendering took
    // place.
    Back->BackObj()->SetColor(clLime);
    Back->BackObj()->SetBackStyle(TBackStyle::bgSingleBitmap);
    const int rebuilds = Back->Rebuilds;

    auto inPlace = Numbered(40, 20);
    Back->BackObj()->Picture()->Assign(inPlace.get());  // the picture's own change is not bound
    EXPECT_EQ(Back->Rebuilds, rebuilds);
    EXPECT_TRUE(Filled(*Back->Buffer(), clLime));
    // Rendering by hand brings in the picture that was loaded in place. It is the first of the two
    // rebuilds counted below; writing the property is the second.
    Back->RebuildBuffer();
    EXPECT_EQ(Back->Buffer()->Canvas()->Pixel(39, 19), RGB(156, 76, 99));

    // Written to the property: copied and rendered. Larger than the control: its top-left
    // part, unscaled.
    auto written = Numbered(60, 50);
    // Inside the control's 40 x 20 pixels both pictures are otherwise the same, so this one blue
    // pixel proves that the written picture is the one shown.
    written->Canvas()->SetPixel(0, 0, clBlue);
    Back->BackObj()->SetPicture(written.get());
    EXPECT_EQ(Back->Rebuilds, rebuilds + 2);
    EXPECT_TRUE(AllPixels(*Back->Buffer(), [](int x, int y, TColor c) {
        return c == (x == 0 && y == 0 ? clBlue : RGB(4 * x, 4 * y, 99));
    }));
}

TEST_F(BackgndTest, TilesAreAnchoredAtTheControlsCorner)
{
    // The control stands off the form's corner, and its size is no multiple of 16, so the last
    // tiles are cut at the right and at the bottom.
    Back->SetBounds(10, 10, 40, 20);
    Back->BackObj()->SetPicture(Numbered(16, 16).get());
    Back->BackObj()->SetBackStyle(TBackStyle::bgTileBitmap);
    EXPECT_TRUE(AllPixels(*Back->Buffer(), [](int x, int y, TColor c) { return c == RGB(4 * (x % 16), 4 * (y % 16), 99); }));
    const TPixelStore& shown = Form->RenderBackBuffer();
    // Point (33, 17) of the control is pixel (1, 1) of a tile, hence RGB(4, 4, 99). Tiles counted
    // from the form's corner would give pixel (11, 11) here, and so RGB(44, 44, 99).
    EXPECT_EQ(shown.Pixel(10 + 33, 10 + 17), RGB(4, 4, 99));
}

// Red is rendered first, so a style that cleared the buffer before finding nothing to draw would
// be noticed.
TEST_F(BackgndTest, StylesThatDrawNothingKeepTheBuffer)
{
    Back->SetBounds(0, 0, 30, 30);
    Back->BackObj()->SetColor(clRed);
    ASSERT_TRUE(Filled(*Back->Buffer(), clRed));
    Back->BackObj()->SetBackStyle(TBackStyle::bgTileBitmap);  // the picture is empty
    EXPECT_TRUE(Filled(*Back->Buffer(), clRed));
    // The value 9 is none of the named styles; it must leave the buffer alone just as the empty
    // picture does.
    Back->BackObj()->SetBackStyle(static_cast<TBackStyle>(9));
    EXPECT_TRUE(Filled(*Back->Buffer(), clRed));

    // A gradient on no area renders an empty buffer.
    Back->BackObj()->SetBackStyle(TBackStyle::bgGradient);
    Back->SetWidth(0);
    Back->RebuildBuffer();
    EXPECT_TRUE(Back->Buffer()->Empty());
}

// Changes travel from the gradient to the settings object and from there to the control, each link
// being a single OnChange handler. Assigning a handler replaces the link, so everything beyond it
// hears nothing more from below.
TEST_F(BackgndTest, AnotherHandlerOnTheGradientOrTheSettingsCutsTheChain)
{
    Back->BackObj()->SetBackStyle(TBackStyle::bgGradient);
    int gradientChanges = 0;
    Back->BackObj()->Gradient()->OnChange = [&](TObject*) { ++gradientChanges; };
    const int rebuilds = Back->Rebuilds;
    Back->BackObj()->Gradient()->SetColor2(clRed);
    EXPECT_EQ(gradientChanges, 1);
    EXPECT_EQ(Back->Rebuilds, rebuilds);
    Back->BackObj()->SetColor(clLime);  // the settings object still reaches the control
    EXPECT_EQ(Back->Rebuilds, rebuilds + 1);

    int changes = 0;
    // Replaces the second link: the colour is still changed and reported once, but the control no
    // longer renders.
    Back->BackObj()->OnChange = [&](TObject*) { ++changes; };
    Back->BackObj()->SetColor(clBlue);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Back->Rebuilds, rebuilds + 1);
}

// Draws the gradient into a rectangle away from the corner and compares it, moved by (10, 10),
// with the same gradient drawn at the origin. The pixels outside must keep the white of a new
// bitmap.
TEST(DrawBackground, TheGradientAndTheColourStartAtTheRectanglesCorner)
{
    TBackgndObj o;
    o.SetBackStyle(TBackStyle::bgGradient);
    o.Gradient()->SetColor1(0x102030);
    TBitmap target(60, 50);
    DrawBackground(target.Canvas(), Rect(10, 10, 50, 40), &o);
    TBitmap atOrigin(40, 30);
    DrawGradient(atOrigin.Canvas(), Rect(0, 0, 40, 30), o.Gradient());
    EXPECT_TRUE(AllPixels(target, [&](int x, int y, TColor c) {
        const bool inside = x >= 10 && x < 50 && y >= 10 && y < 40;
        return c == (inside ? atOrigin.Store().Pixel(x - 10, y - 10) : clWhite);
    }));
    EXPECT_EQ(target.Canvas()->Pixel(10, 10), 0x102030);

    // A single colour fills with the canvas's brush, whose style stays as it was.
    o.SetBackStyle(TBackStyle::bgSingleColor);
    o.SetColor(clBtnFace);
    // With a clear brush only the brush itself is checked: its colour is replaced and its style
    // kept. The fill is checked after the style has been set to solid.
    target.Canvas()->Brush()->SetStyle(TBrushStyle::bsClear);
    DrawBackground(target.Canvas(), Rect(0, 0, 60, 50), &o);
    EXPECT_EQ(target.Canvas()->Brush()->Style(), TBrushStyle::bsClear);
    EXPECT_EQ(target.Canvas()->Brush()->Color(), clBtnFace);
    target.Canvas()->Brush()->SetStyle(TBrushStyle::bsSolid);
    DrawBackground(target.Canvas(), Rect(0, 0, 60, 50), &o);
    // The brush keeps the system colour constant, while the pixels hold the actual colour it
    // stands for.
    EXPECT_TRUE(Filled(target, GetSysColor(COLOR_BTNFACE)));
}

TEST(BackgroundDescription, TheMainWindowsGradientBackground)
{
    // The form class and its field must be registered before the description is read. Each test
    // that needs them does so itself and can therefore run alone.
    RegisterClass<TBackForm, TForm>("TBackForm").Field("Background1", &TBackForm::Background1);
    TBackForm form(nullptr);
    ReadComponent(&form, QStringLiteral(R"(
        frm: TBackForm {
            ClientWidth = 617
            ClientHeight = 563
            Background1: TBackground {
                Left = 1  Top = 1  Width = 617  Height = 563
                Align = alClient
                BackObj.BackStyle = bgGradient
                BackObj.Color = clBlack
                BackObj.Gradient.GradientStyle = gsLine
                BackObj.Gradient.LineSize = 3
                BackObj.Gradient.Color1 = $804000
                BackObj.Gradient.Color2 = $C2C285
                BackObj.Gradient.Color3 = $FFE6CC
                BackObj.Gradient.Color4 = clWhite
                BackObj.Gradient.Color5 = clBlack
                BackObj.Gradient.ColorCount = 3
                BackObj.Gradient.LineDirection = diHorizonal
            }
        }
    )"),
                  QStringLiteral("background.form"));
    ASSERT_NE(form.Background1, nullptr);
    TBackground* b = form.Background1;
    // The description says Left = 1 and Top = 1, but alClient fits the control to the whole client
    // area, so it ends up at 0, 0.
    EXPECT_EQ(b->BoundsRect(), Bounds(0, 0, 617, 563));
    const TBackgndObj* o = b->BackObj();
    EXPECT_EQ(o->BackStyle(), TBackStyle::bgGradient);
    const TGradient* g = o->Gradient();
    EXPECT_EQ(g->GradientStyle(), TGradientStyle::gsLine);
    EXPECT_EQ(g->LineSize(), 3);
    EXPECT_EQ((std::vector<TColor>{g->Color1(), g->Color2(), g->Color3(), g->Color4(), g->Color5()}),
              (std::vector<TColor>{0x804000, 0xC2C285, 0xFFE6CC, clWhite, clBlack}));
    // A count of 3 means three segments and so four colours, from Color1 to Color4. With 563 rows
    // each segment has 563 / 3 = 187 whole pixels. Color5 is read and kept but doesn't appear in
    // the picture.
    EXPECT_EQ(g->ColorCount(), 3);
    EXPECT_EQ(g->LineDirection(), TDirection::diHorizonal);

    // Horizontal bands 3 pixels high from dark blue towards white; the first step of the
    // first segment (187 pixels) adds 3/187 of the difference to $C2C285.
    const TPixelStore& shown = form.RenderBackBuffer();
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(shown.Pixel(300, y), 0x804000);
    // From red 0, green 64, blue 128 towards 133, 194, 194: 3/187 of the differences 133, 130 and
    // 66 is about 2.1, 2.1 and 1.1, which gives 2, 66 and 129.
    EXPECT_EQ(shown.Pixel(0, 3), RGB(2, 66, 129));
    EXPECT_EQ(shown.Pixel(616, 5), RGB(2, 66, 129));
    // The same gradient drawn directly, without the control, gives the reference for every row.
    TBitmap straight(617, 563);
    DrawLineGradient(straight.Canvas(), Rect(0, 0, 617, 563),
                     std::vector<TColor>{0x804000, 0xC2C285, 0xFFE6CC, clWhite, clBlack}, 3, TDirection::diHorizonal, 3);
    int lastRed = 0;
    for (int y = 0; y < 563; ++y) {
        const TColor row = shown.Pixel(0, y);
        ASSERT_EQ(row, straight.Store().Pixel(0, y)) << y;
        ASSERT_EQ(shown.Pixel(616, y), row) << y;
        // Each row must equal the first row of its band of three; row 5, for example, is compared
        // with row 3.
        ASSERT_EQ(row, shown.Pixel(0, y - y % 3)) << y;
        // Red runs through 0, 133, 204 and 255 and so never falls. Reaching the black Color5 would
        // break this.
        ASSERT_GE(GetRValue(row), lastRed) << y;
        lastRed = GetRValue(row);
    }
    // Color3 has only red 204, so a value above 240 shows that the last segment does run towards
    // the white Color4.
    EXPECT_GT(lastRed, 0xF0);
}

using TypeInfoTesting::Published;
using TypeInfoTesting::TDragForm;

TEST(BackgroundDescription, PublishesExactlyItsOwnListBesidesTheBufferedControls)
{
    // The sets are compared for equality, so a property published by mistake fails the test just
    // as a missing one does.
    const std::set<QString> buffered{"Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint"};
    EXPECT_EQ(Published(QStringLiteral("TQXGraphicControl")), buffered);
    std::set<QString> background = buffered;
    background.insert({"BackObj", "Align", "Visible", "DragCursor", "DragMode", "Enabled", "PopupMenu", "ShowHint",
                       "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown",
                       "OnMouseMove", "OnMouseUp", "OnStartDrag"});
    EXPECT_EQ(Published(QStringLiteral("TBackground")), background);

    // A control's setting beyond the list is unknown to a description.
    RegisterClass<TBackForm, TForm>("TBackForm").Field("Background1", &TBackForm::Background1);
    // Each setting is read into a fresh form and must end in an EReadError; a reading that
    // succeeds is reported as a failure.
    for (const char* setting : {"Caption = \"x\"", "Color = clRed", "Font.Height = -11", "ParentColor = True",
                                "Anchors = [akLeft]"}) {
        TBackForm form(nullptr);
        try {
            ReadComponent(&form, QStringLiteral("frm: TBackForm {\n Background1: TBackground {\n  %1\n }\n}\n")
                                     .arg(QLatin1String(setting)),
                          QStringLiteral("b.form"));
            ADD_FAILURE() << setting;
        } catch (const EReadError& e) {
            // The setting stands on the third line of the description, after the lines that open
            // the form and the control, so the message must begin with b.form:3 and the
            // component's name.
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("b.form:3: Background1.")) &&
                        e.Message().contains(QStringLiteral("unknown property of class TBackground")))
                << e.Message().toStdString();
        }
    }
}

TEST(BackgroundDescription, DragAndPopupSettingsAreReadAndKept)
{
    TDragForm::Register();
    TDragForm form(nullptr);
    ReadComponent(&form, QStringLiteral(R"(
        frm: TDragForm {
            Menu1: TPopupMenu { }
            Background1: TBackground {
                DragCursor = crNoDrop  DragMode = dmAutomatic  PopupMenu = Menu1
                Enabled = False  ShowHint = True  Visible = False  Align = alTop
                OnDragDrop = DragDropped  OnDragOver = DraggedOver
                OnEndDrag = DragEnded  OnStartDrag = DragStarted  OnClick = Clicked
            }
        }
    )"),
                  QStringLiteral("drag.form"));
    // Both are looked up by name, as TDragForm is used here without fields for them. The menu's
    // pointer is needed to check that PopupMenu = Menu1 was resolved to that very component.
    auto* b = dynamic_cast<TBackground*>(form.FindComponent(QStringLiteral("Background1")));
    auto* menu = dynamic_cast<TPopupMenu*>(form.FindComponent(QStringLiteral("Menu1")));
    ASSERT_TRUE(b && menu);
    EXPECT_EQ(b->DragCursor(), crNoDrop);
    EXPECT_EQ(b->DragMode(), TDragMode::dmAutomatic);
    EXPECT_EQ(b->PopupMenu(), menu);
    EXPECT_FALSE(b->Enabled());
    EXPECT_TRUE(b->ShowHint());
    EXPECT_FALSE(b->Visible());
    EXPECT_EQ(b->Align(), TAlign::alTop);
    // Each handler that is called leaves one word in Heard, so an event left unbound or bound to
    // the wrong method changes the list.
    TDragForm::FireEvents(b);
    EXPECT_EQ(form.Heard, (QStringList{"drop", "over", "end", "start", "click"}));

    // The menu going away leaves no dangling reference.
    delete menu;
    // The form and the control are still alive here; only the menu is gone, and the control's
    // reference to it must have been reset to null.
    EXPECT_EQ(b->PopupMenu(), nullptr);
}
