// The main window's styled controls as its description sets them, and how they look.
#include "AppFixture.h"

#include "controls/Backgnd.h"
#include "controls/ColorBtns.h"
#include "controls/ColorMan.h"
#include "controls/DBGridPlus.h"
#include "controls/Gradient.h"
#include "platform/db/AdsQuery.h"
#include "platform/stdctrls/Panel.h"
#include "support/FormsTesting.h"

using namespace apptest;

TEST(StyledWindow, TheDescriptionGivesTheButtonsTheirFacesColoursLayoutsAndGlyphs)
{
    Hotel hotel;
    auto form = CreateMainWindow();
    // TColor holds blue, green and red from the high byte down, so 0x4FFFFF is a light yellow and
    // 0x80FF80 a light green.
    const struct {
        TColor95Button* button;
        TColor color;
        TButtonLayout layout;
        int spacing;
        int glyphWidth;  // 0: none
    } cases[] = {
        {form->btnUmstellen, 0x4FFFFF, TButtonLayout::blGlyphTop, 13, 32},
        {form->btnEinzelUmstellung, 0x4FFFFF, TButtonLayout::blGlyphTop, 13, 0},
        {form->btnTestlauf, 0x80FF80, TButtonLayout::blGlyphLeft, 4, 32},
        {form->btnBeenden, clBtnFace, TButtonLayout::blGlyphLeft, 4, 24},
    };
    for (const auto& c : cases) {
        // Names the button in the output of a failed check, as the cases share the same lines.
        SCOPED_TRACE(c.button->Name().toStdString());
        EXPECT_EQ(c.button->Style(), TClr95ButtonStyle::bsGradient);
        EXPECT_EQ(c.button->Options(), (TButtonOptions{TButtonOption::boShowMouseFocus, TButtonOption::boDitherPattern}));
        EXPECT_EQ(c.button->Color(), c.color);
        EXPECT_EQ(c.button->Layout(), c.layout);
        EXPECT_EQ(c.button->Spacing(), c.spacing);
        EXPECT_EQ(c.button->Margin(), -1);
        EXPECT_EQ(c.button->GetNumGlyphs(), 1);
        // The glyphs are square, so one figure covers both sides.
        EXPECT_EQ(c.button->GetGlyph()->Width(), c.glyphWidth);
        EXPECT_EQ(c.button->GetGlyph()->Height(), c.glyphWidth);
        EXPECT_TRUE(c.button->ShowHint());
    }
    EXPECT_EQ(form->btnUmstellen->BoundsRect(), Bounds(320, 16, 273, 101));
    // In a caption "&&" is shown as one ampersand; a single one would mark an access key.
    EXPECT_EQ(form->btnBeenden->Caption(), QStringLiteral("Programm beenden && nicht umstellen"));
}

TEST(StyledWindow, TheBackgroundShowsTheBlueToWhiteBandsInTheGaps)
{
    Hotel hotel;
    auto form = CreateMainWindow();
    const TGradient* g = form->Background1->BackObj()->Gradient();
    EXPECT_EQ(form->Background1->BackObj()->BackStyle(), TBackStyle::bgGradient);
    EXPECT_EQ(g->GradientStyle(), TGradientStyle::gsLine);
    EXPECT_EQ(g->LineSize(), 3);
    EXPECT_EQ(g->ColorCount(), 3);
    EXPECT_EQ(g->Color1(), 0x804000);
    EXPECT_EQ(g->LineDirection(), TDirection::diHorizonal);
    EXPECT_EQ(form->Background1->BoundsRect(), Bounds(1, 1, 617, 563));

    form->Show();
    const TPixelStore panel = FormsTesting::GrabWindow(form->Panel4);
    // The gap above the welcome panel shows the first bands in dark blue; the gap at the
    // bottom, near the end of the gradient, is nearly white. Bands are 3 pixels high.
    EXPECT_EQ(panel.Pixel(4, 2), 0x804000);
    // The background starts at row 1, so with bands of 3 pixels its first band covers rows 1 to 3,
    // and rows 2 and 3 must have the same colour.
    EXPECT_EQ(panel.Pixel(300, 2), panel.Pixel(300, 3));
    // The background is 563 high and starts at row 1, so it ends at row 563 and row 560 lies in
    // one of its last bands. Limits are checked here and not an exact colour.
    const TColor low = panel.Pixel(4, 560);
    EXPECT_GT(GetBValue(low), 0xF0);
    EXPECT_GT(GetRValue(low), 0xC0);
}

TEST(StyledWindow, TheGridHasSeventeenPixelRowsAndATitleRowSizedToItsFont)
{
    Hotel hotel;
    auto form = CreateMainWindow();
    EXPECT_EQ(form->DBGridPlus1->DefaultRowHeight(), 17);
    EXPECT_EQ(form->DBGridPlus1->RowHeights(1), 17);
    // Row 0 is the title. "Wg" has a tall letter and one that reaches below the line, so its
    // height covers the font; 4 pixels are added to it.
    EXPECT_EQ(form->DBGridPlus1->RowHeights(0), form->DBGridPlus1->Canvas()->TextHeight(QStringLiteral("Wg")) + 4);
    EXPECT_FALSE(form->DBGridPlus1->RowSizingAllowed());
}

TEST(StyledWindow, HoverLightensTheFaceAndAModifiedTitlePressFiresNothing)
{
    Hotel hotel;
    auto form = CreateMainWindow();
    form->Show();
    TColor95Button* b = form->btnTestlauf;
    const int x = b->Width() - 20, y = b->Height() / 2;  // beside the caption, inside the face
    FormsTesting::SendMouseTo(b, FormsTesting::TMouseAction::Move, x, y);
    EXPECT_TRUE(b->MouseOver());
    const TPixelStore hovered = FormsTesting::GrabWindow(form->Panel6);
    // The picture is that of Panel6, so the point is moved by the button's Left and Top. The
    // expected colour is the button's own face lightened by 24.
    EXPECT_EQ(hovered.Pixel(b->Left() + x, b->Top() + y), LightenColor(0x80FF80, 24));

    // A title press with Shift is a column click, and the window assigns no event to it.
    const TRect title = form->DBGridPlus1->CellRect(1, 0);
    // Records any dialog that the click might raise; together with the unchanged record number
    // below it shows that the press on the title had no effect.
    Answerer answers;
    FormsTesting::SendMouseTo(form->DBGridPlus1, FormsTesting::TMouseAction::Press, title.Left + 3, title.Top + 3,
                              TMouseButton::mbLeft, {TShiftStateItem::ssShift});
    FormsTesting::SendMouseTo(form->DBGridPlus1, FormsTesting::TMouseAction::Release, title.Left + 3, title.Top + 3,
                              TMouseButton::mbLeft, {TShiftStateItem::ssShift});
    EXPECT_TRUE(answers.Dialogs.empty());
    EXPECT_EQ(form->qryArtikel->RecNo(), 1);
}
