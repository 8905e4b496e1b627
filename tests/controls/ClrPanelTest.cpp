// The colour panel: fixed grey and white bevels, the border in the panel's colour, the
// caption on one line, and the colour taken from its owner.
#include "controls/ClrPanel.h"

#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/TypeInfo.h"
#include "support/PixelTesting.h"
#include "support/TypeInfoTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

using PixelTesting::SamePixels;
using PixelTesting::Ink;

namespace {

constexpr TColor Grey = 0x737373;
constexpr TColor White = 0xFFFFFF;
// The middle byte alone is set, so a face pixel can be told from white, from the grey of the
// bevels and from the black caption that NewPanel sets up.
constexpr TColor Face = 0x00C000;

// A form class of its own, so that a name can be registered for it and used in the description
// text of ADescriptionSetsThePanelsSettings.
class TPanelForm : public TForm {
public:
    using TForm::TForm;
};

// Opens the panel's PaintRect to the tests, so they can check the area left inside bevels and
// border as well as the pixels.
class TPanelProbe : public TColorPanel {
public:
    using TColorPanel::TColorPanel;
    // Tells about the last paint, so call RenderBackBuffer first and read this afterwards.
    TRect LastPaintRect() const { return PaintRect; }
};

class ClrPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(200, 100);
    }
    // The form is both owner and parent: it frees the panel, so a test may leave it alone. The
    // colour has to be set here because a new panel starts with its owner's, and the pixel checks
    // rely on Face.
    TPanelProbe* NewPanel(int w, int h)
    {
        auto* p = new TPanelProbe(Form.get());
        p->SetParent(Form.get());
        p->SetBounds(0, 0, w, h);
        p->SetColor(Face);
        p->Font()->SetColor(clBlack);
        return p;
    }
    std::unique_ptr<TForm> Form;
};

}  // namespace

// Each case describes the frame as one-pixel rings. In the lowered and raised case, bevels 2 wide
// and a border of 3 give 2 + 3 + 2 = 7 rings, the first being the outermost.
TEST_F(ClrPanelTest, BevelsAndBorderRingFromTheOutsideIn)
{
    struct TRing {
        TColor top;     // left column and top row
        TColor bottom;  // right column and bottom row, with the top-right and bottom-left corners
    };
    const std::vector<TRing> raised1 = {{White, Grey}};
    const struct {
        const char* name;
        TBevelCut outer, inner;
        int bevelWidth, borderWidth;
        // The number of rings is also the inset of the interior, so an empty list means the face
        // reaches the panel's edge.
        std::vector<TRing> rings;
    } cases[] = {
        {"defaults", TBevelCut::bvRaised, TBevelCut::bvNone, 1, 0, raised1},
        {"space draws as raised", TBevelCut::bvSpace, TBevelCut::bvNone, 1, 0, raised1},
        {"lowered outside, border, raised inside", TBevelCut::bvLowered, TBevelCut::bvRaised, 2, 3,
         {{Grey, White}, {Grey, White}, {Face, Face}, {Face, Face}, {Face, Face}, {White, Grey}, {White, Grey}}},
        {"no bevels, no border", TBevelCut::bvNone, TBevelCut::bvNone, 1, 0, {}},
        {"border only", TBevelCut::bvNone, TBevelCut::bvNone, 1, 2, {{Face, Face}, {Face, Face}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Width and height differ, so that mixed-up axes would show.
        const int w = 40, h = 30;
        TPanelProbe* p = NewPanel(w, h);
        p->SetBevelOuter(c.outer);
        p->SetBevelInner(c.inner);
        p->SetBevelWidth(c.bevelWidth);
        p->SetBorderWidth(c.borderWidth);
        const TPixelStore& s = p->RenderBackBuffer();
        const int n = static_cast<int>(c.rings.size());
        for (int i = 0; i < n; ++i) {
            // Right and bottom are inclusive here. Ring 6 of the 40 by 30 panel has its corners at
            // 6, 6 and 33, 23.
            const int l = i, t = i, r = w - 1 - i, b = h - 1 - i;
            EXPECT_EQ(s.Pixel(l, t), c.rings[i].top) << "ring " << i;
            // This is the last pixel of the left column before the corner. With the next check it
            // pins down that both shared corners belong to the bottom colour.
            EXPECT_EQ(s.Pixel(l, b - 1), c.rings[i].top) << "ring " << i;
            EXPECT_EQ(s.Pixel(r - 1, t), c.rings[i].top) << "ring " << i;
            EXPECT_EQ(s.Pixel(r, t), c.rings[i].bottom) << "ring " << i;  // top-right corner
            EXPECT_EQ(s.Pixel(l, b), c.rings[i].bottom) << "ring " << i;  // bottom-left corner
            EXPECT_EQ(s.Pixel(r, b), c.rings[i].bottom) << "ring " << i;
            EXPECT_EQ(s.Pixel(w / 2, b), c.rings[i].bottom) << "ring " << i;
        }
        // The rectangle's right and bottom are exclusive: seven rings leave 7, 7, 33, 23, which is
        // 26 by 16 pixels of interior.
        EXPECT_EQ(p->LastPaintRect(), Rect(n, n, w - n, h - n));
        // Nothing may be drawn inside the rings, as the caption is empty. The assertion ends the
        // test at the first wrong pixel instead of reporting hundreds of them.
        for (int y = n; y < h - n; ++y)
            for (int x = n; x < w - n; ++x)
                ASSERT_EQ(s.Pixel(x, y), Face) << x << "," << y;
        // Removes the panel before the next case puts its own at the same place on the same form.
        delete p;
    }
}

// The owner's colour is read in the constructor, so the owner gets its colour before the panel is
// created. Owners are declared ahead of what they own: locals are destroyed in reverse, and the
// owned panel must go first.
TEST_F(ClrPanelTest, TheColourComesFromAFormOrColourPanelOwnerAndTheCaptionStartsEmpty)
{
    Form->SetColor(0x123456);
    TColorPanel onForm(Form.get());
    EXPECT_EQ(onForm.Color(), 0x123456);
    EXPECT_TRUE(onForm.Caption().isEmpty());

    onForm.SetColor(0x654321);
    TColorPanel onPanel(&onForm);
    EXPECT_EQ(onPanel.Color(), 0x654321);

    // An owner without a colour and no owner at all both end in the button face colour.
    TComponent other(nullptr);
    TColorPanel onOther(&other);
    EXPECT_EQ(onOther.Color(), clBtnFace);
    TColorPanel alone(nullptr);
    EXPECT_EQ(alone.Color(), clBtnFace);
    EXPECT_TRUE(alone.Caption().isEmpty());

    // A plain panel as owner is no colour panel.
    TPanel plain(nullptr);
    plain.SetColor(0x111111);
    TColorPanel onPlain(&plain);
    EXPECT_EQ(onPlain.Color(), clBtnFace);
}

TEST_F(ClrPanelTest, TheCaptionSitsOnOneLineCentredVertically)
{
    TPanelProbe* p = NewPanel(120, 41);
    const int h = p->Canvas()->TextHeight(QStringLiteral("W"));
    // The interior rows run from 1 up to but not including 40. A text height of 13 gives (41 - 13)
    // / 2 = 14 as the first text row.
    const int top = (1 + 40 - h) / 2;
    // The default raised bevel takes one pixel off each side of the 120 by 41 panel.
    const TRect interior = Rect(1, 1, 119, 40);

    const struct {
        TAlignment alignment;
    } cases[] = {{TAlignment::taLeftJustify}, {TAlignment::taCenter}, {TAlignment::taRightJustify}};
    for (const auto& c : cases) {
        p->SetAlignment(c.alignment);
        p->SetCaption(QStringLiteral("WWW"));
        const TRect ink = Ink(p->RenderBackBuffer(), interior, Face);
        // An empty rectangle would make the position checks below meaningless, so the test stops
        // here.
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_GE(ink.Top, top);
        EXPECT_LE(ink.Bottom, top + h);
        const int w = p->Canvas()->TextWidth(QStringLiteral("WWW"));
        // Two pixels of tolerance leave room for the blank space beside a letter. For centring, a
        // text 40 wide in the 118 wide interior should start near 1 + 39 = 40.
        switch (c.alignment) {
        case TAlignment::taLeftJustify: EXPECT_LE(ink.Left, 1 + 2); break;
        case TAlignment::taRightJustify: EXPECT_GE(ink.Right, 119 - 2); break;
        case TAlignment::taCenter: EXPECT_NEAR(ink.Left, 1 + (118 - w) / 2, 2); break;
        }
    }

    // Only the first line of a caption with a line break shows.
    p->SetAlignment(TAlignment::taLeftJustify);
    p->SetCaption(QStringLiteral("Ag"));
    // Kept as a copy, not a reference, because the panel is rendered again before the comparison.
    const TPixelStore oneLine = p->RenderBackBuffer();
    p->SetCaption(QStringLiteral("Ag\r\nWW"));
    EXPECT_TRUE(SamePixels(p->RenderBackBuffer(), oneLine));

    // An ampersand underlines the next character; a doubled one shows one.
    p->SetCaption(QStringLiteral("&Ag"));
    const TPixelStore underlined = p->RenderBackBuffer();
    EXPECT_FALSE(SamePixels(underlined, oneLine));
    const TRect plainInk = Ink(oneLine, interior, Face);
    // Not a strict comparison: the g already reaches below the baseline, and the underline need
    // not go lower than that.
    EXPECT_GE(Ink(underlined, interior, Face).Bottom, plainInk.Bottom);
    p->SetCaption(QStringLiteral("&&"));
    EXPECT_FALSE(Ink(p->RenderBackBuffer(), interior, Face).IsEmpty());

    // A caption wider than the interior is cut at its edges; the bevel stays.
    p->SetCaption(QString(60, u'W'));
    // Sixty letters overflow the 118 pixel interior even at two pixels each. The bevels are probed
    // at the caption's middle row, where uncut text would hit them.
    const TPixelStore& wide = p->RenderBackBuffer();
    EXPECT_EQ(wide.Pixel(0, top + h / 2), White);
    EXPECT_EQ(wide.Pixel(119, top + h / 2), Grey);
}

// The panel is 8 high and its interior 6, while the font asks for 16 pixel characters. Text this
// tall is not cut to the interior, unlike the wide caption in the test before.
TEST_F(ClrPanelTest, AFontTallerThanTheInteriorDrawsOverTheBevels)
{
    TPanelProbe* p = NewPanel(60, 8);
    p->Font()->SetHeight(-16);
    p->SetCaption(QStringLiteral("|||"));
    const TPixelStore& s = p->RenderBackBuffer();
    bool inkOnBevel = false;
    // Row 0 is white and row 7 grey over this whole span if no text touches them. The grey
    // top-right corner at x = 59 lies outside the loop and can't count as ink.
    for (int x = 1; x < 58; ++x)
        inkOnBevel = inkOnBevel || s.Pixel(x, 0) != White || s.Pixel(x, 7) != Grey;
    EXPECT_TRUE(inkOnBevel);
    // The paint rectangle still leaves out just the bevels, however far the text reaches.
    EXPECT_EQ(p->LastPaintRect(), Rect(1, 1, 59, 7));
}

TEST_F(ClrPanelTest, ADescriptionSetsThePanelsSettings)
{
    // Has to come before ReadComponent, since the description names the form's class.
    RegisterClass<TPanelForm, TForm>("TPanelForm");
    TPanelForm form(nullptr);
    ReadComponent(&form, QStringLiteral(R"(
        frm: TPanelForm {
            Color = $00FF00
            ColorPanel1: TColorPanel {
                Left = 4  Top = 4  Width = 50  Height = 20
                BevelOuter = bvLowered  BevelInner = bvSpace  BevelWidth = 2  BorderWidth = 1
                Alignment = taLeftJustify
                Caption = "Farbe"
                Font.Height = -12
                TabOrder = 0
            }
            ColorPanel2: TColorPanel { Left = 4  Top = 30  Width = 50  Height = 20 }
        }
    )"),
                  QStringLiteral("panel.form"));
    auto* p1 = dynamic_cast<TColorPanel*>(form.FindComponent(QStringLiteral("ColorPanel1")));
    auto* p2 = dynamic_cast<TColorPanel*>(form.FindComponent(QStringLiteral("ColorPanel2")));
    // A missing name or a wrong class gives null from the cast, and the checks below dereference
    // both pointers.
    ASSERT_TRUE(p1 && p2);
    EXPECT_EQ(p1->BevelOuter(), TBevelCut::bvLowered);
    EXPECT_EQ(p1->BevelInner(), TBevelCut::bvSpace);
    EXPECT_EQ(p1->BevelWidth(), 2);
    EXPECT_EQ(p1->BorderWidth(), 1);
    EXPECT_EQ(p1->Alignment(), TAlignment::taLeftJustify);
    EXPECT_EQ(p1->Caption(), QStringLiteral("Farbe"));
    EXPECT_EQ(p2->Color(), 0x00FF00);  // taken from the form at creation
    EXPECT_TRUE(p2->Caption().isEmpty());
    // The lowered outer bevel must also reach the drawing: its top left is grey where a default
    // panel has white.
    EXPECT_EQ(p1->RenderBackBuffer().Pixel(0, 0), Grey);
}

// The list is a minimum: a missing name fails and is reported, an additional published one passes.
TEST(ClrPanelDescription, PublishesThePanelsSettingsDragAndPopupIncluded)
{
    const std::set<QString> published = TypeInfoTesting::Published(QStringLiteral("TColorPanel"));
    for (const char* name :
         {"Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpContext", "Align", "Alignment", "BevelInner",
          "BevelOuter", "BevelWidth", "BorderWidth", "BorderStyle", "DragCursor", "DragMode", "Enabled", "Caption",
          "Color", "Ctl3D", "Font", "Locked", "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint",
          "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick", "OnDragDrop",
          "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize",
          "OnStartDrag"})
        EXPECT_TRUE(published.count(QLatin1String(name))) << name;

    using TypeInfoTesting::TDragForm;
    // The description below uses this form class and its handler names, so registration comes
    // first.
    TDragForm::Register();
    TDragForm form(nullptr);
    ReadComponent(&form, QStringLiteral(R"(
        frm: TDragForm {
            Menu1: TPopupMenu { }
            ColorPanel1: TColorPanel {
                Ctl3D = False  ParentCtl3D = False  HelpContext = 42
                DragCursor = crMultiDrag  DragMode = dmAutomatic  PopupMenu = Menu1
                OnDragDrop = DragDropped  OnDragOver = DraggedOver
                OnEndDrag = DragEnded  OnStartDrag = DragStarted  OnClick = Clicked
            }
            ColorPanel2: TColorPanel { }
        }
    )"),
                  QStringLiteral("panel.form"));
    auto* p1 = dynamic_cast<TColorPanel*>(form.FindComponent(QStringLiteral("ColorPanel1")));
    auto* p2 = dynamic_cast<TColorPanel*>(form.FindComponent(QStringLiteral("ColorPanel2")));
    ASSERT_TRUE(p1 && p2);
    EXPECT_FALSE(p1->Ctl3D());
    EXPECT_FALSE(p1->ParentCtl3D());
    EXPECT_EQ(p1->HelpContext(), 42);
    EXPECT_EQ(p1->DragCursor(), crMultiDrag);
    EXPECT_EQ(p1->DragMode(), TDragMode::dmAutomatic);
    EXPECT_EQ(static_cast<TComponent*>(p1->PopupMenu()), form.FindComponent(QStringLiteral("Menu1")));
    TDragForm::FireEvents(p1);
    // The handlers were bound by name from the description. The list shows that each event reached
    // its own handler, in the order FireEvents raised them.
    EXPECT_EQ(form.Heard, (QStringList{"drop", "over", "end", "start", "click"}));
    // Left out: the platform's values.
    EXPECT_TRUE(p2->Ctl3D());
    EXPECT_TRUE(p2->ParentCtl3D());
    EXPECT_EQ(p2->DragCursor(), crDrag);
    EXPECT_EQ(p2->DragMode(), TDragMode::dmManual);
    EXPECT_EQ(p2->PopupMenu(), nullptr);
}
