#pragma once
// The styled push button TColor95Button with its face painter, the shared dither pattern,
// the glyph object TButtonGlyph and the glyph cache whose image lists all buttons share.

#include "platform/base/Classes.h"
#include "platform/base/Units.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Timer.h"
#include "platform/graphics/Graphics.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// ---------------------------------------------------------------------------
// Types of the unit.

enum class TClr95ButtonStyle : uint8_t {
    bsWin31, bsNew, bsEllipse, bsTab, bsIE4, bsSideDownTab, bsGlass, bsFlat, bsOwnerDraw, bsMicroposeGame,
    bsGradient
};

// The button's state; its ordinal also names the glyph strip's cell and image slot.
enum class TColorBtnState : uint8_t { cbsUp, cbsDisabled, cbsDown, cbsExclusive };

enum class TButtonOption : uint8_t {
    boShowMouseFocus,      // hover highlight and mouse-over sound
    boRepeatable,          // auto-repeat while held
    boDitherPattern,       // dither fill of the exclusive state
    boAutoBlackWhiteText,  // caption in black or white by the button colour
};
using TButtonOptions = TSet<TButtonOption>;

enum class TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// 1..4: how many state images the glyph bitmap holds side by side.
using TNumGlyphs = uint8_t;

using TClrBtnOwnerDrawEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, TRect& BtnRect)>;

// ---------------------------------------------------------------------------
// Faces and the dither pattern.

// Paints the face of a button in the style onto the canvas (with the canvas's own pen
// and brush, restoring neither) and returns the area inside the face in ContentRect.
// IsDesigning and IsMouseInControl matter to bsIE4 only; nothing is drawn for bsOwnerDraw
// and values beyond bsGradient.
void DrawButtonFace(TCanvas* Canvas, const TRect& Client, TClr95ButtonStyle Style, bool IsDesigning, bool IsDown,
                    bool IsMouseInControl, TColor Color, TRect& ContentRect);

// Repaints the shared 8 x 8 pattern in the colour with every pixel whose x + y is even in
// the colour lightened by 128, and returns it (the same bitmap on every call; not owned).
TBitmap* CreateDitherPattern(TColor Color);

// Unit objects, valid between the unit's start and end.
extern TBitmap* PatternBitmap;  // loaded from the bitmap resource "CLRBTNPATTERN"
extern TTimer* RepeatTimer;     // auto-repeat of the held button; disabled otherwise

// ---------------------------------------------------------------------------
// Glyph images: one image list per cell size, shared by every glyph of that size.

class TGlyphList : public TImageList {
public:
    // The list for images of that size, with no slot in use.
    TGlyphList(int AWidth, int AHeight);
    ~TGlyphList() override;

    // The lowest free slot; the list grows by a blank image when every slot is in use.
    int ClaimFreeSlot();
    // Claims a slot and stores the image there (a nullptr mask leaves it opaque).
    int StoreMasked(TBitmap* Image, TBitmap* Mask);
    // Frees a slot in use; its image stays until the slot is claimed again.
    void ReleaseSlot(int Slot);

    int UsedCount() const { return FUsedCount; }
    const TBits& SlotsInUse() const { return *FSlotsInUse; }

private:
    std::unique_ptr<TBits> FSlotsInUse;
    int FUsedCount = 0;
};

class TGlyphCache : public TObject {
public:
    TGlyphCache();
    // Frees the list of lists, not the lists (the cache is freed only while it holds none).
    ~TGlyphCache() override;

    // The list for that image size; created and added when there is none yet.
    TGlyphList* ListForSize(int AWidth, int AHeight);
    // Frees the list when no slot of it is in use; nullptr is ignored.
    void ReleaseList(TGlyphList* List);
    bool IsEmpty() const;
    const TList& Lists() const { return *FLists; }

private:
    std::unique_ptr<TList> FLists;
};

// The one cache of the process, or nullptr: created by the first glyph that needs it,
// freed by the destruction of a glyph that leaves it empty.
extern TGlyphCache* SharedGlyphCache;

// The glyph of a button: a strip of one to four cells (up, disabled, down, exclusive),
// its per-state images in a shared glyph list, and the layout and drawing of glyph and
// caption inside the button's content rectangle.
class TButtonGlyph : public TObject {
public:
    TButtonGlyph();
    ~TButtonGlyph() override;

    // The glyph strip (owned); every change of it drops the built images.
    TBitmap* GlyphBitmap() const { return FGlyphBitmap.get(); }
    TGlyphList* SharedList() const { return FSharedList; }
    // The slot of the state's image in SharedList, -1 while none is built.
    int StateIndex(TColorBtnState State) const { return FStateIndex[static_cast<size_t>(State)]; }
    // The colour drawn transparent: the glyph bitmap's transparent colour.
    TColor KeyColor() const { return FKeyColor; }
    TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int Value);
    // The button's colour (the caption's colours derive from it).
    TColor FaceColor() const { return FFaceColor; }
    void SetFaceColor(TColor Value) { FFaceColor = Value; }

    // Copies the bitmap (nullptr empties the glyph) and derives the cell count from a
    // strip of whole square cells.
    void SetGlyphBitmap(TBitmap* Value);
    // The glyph bitmap's change notification.
    void GlyphBitmapChanged(TObject* Sender);
    // Releases the state images and hands the list back to the cache.
    void DropStateImages();

    // Builds the state's image in the colour when it is not built yet and returns its
    // slot; -1 for an empty glyph.
    int CreateButtonGlyph(TColorBtnState State, TColor Color);
    void DrawButtonGlyph(TCanvas* Canvas, int X, int Y, TColorBtnState State);
    void DrawButtonText(TCanvas* Canvas, const QString& Caption, TRect TextBounds, TColorBtnState State,
                        bool BlackWhite);
    // Places glyph and caption in the client rectangle; Margin and Spacing -1 are automatic.
    void CalcButtonLayout(TCanvas* Canvas, const TRect& Client, const QString& Caption, TButtonLayout Layout,
                          int Margin, int Spacing, TPoint& GlyphPos, TRect& TextBounds);
    // Lays out, then draws the glyph and the caption.
    void DrawContent(TCanvas* Canvas, const TRect& Client, const QString& Caption, TButtonLayout Layout,
                     int Margin, int Spacing, TColorBtnState State, bool BlackWhite, TRect& TextBounds);

    // Called after GlyphBitmap changed, with the glyph as sender.
    TNotifyEvent OnChange;

private:
    void BuildDisabledImage(TBitmap* Image, int CellWidth, int CellHeight, TColor Face);

    std::unique_ptr<TBitmap> FGlyphBitmap;
    TGlyphList* FSharedList = nullptr;
    std::array<int, 4> FStateIndex{-1, -1, -1, -1};
    TColor FKeyColor = clOlive;
    TNumGlyphs FNumGlyphs = 1;
    TColor FFaceColor = 0;
};

// ---------------------------------------------------------------------------
// The styled push button.

class TColor95Button : public TGraphicControl {
public:
    explicit TColor95Button(TComponent* AOwner);
    ~TColor95Button() override;
    void Loaded() override;

    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    // The face colour: the button's own (the base control's colour is not used).
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // Stays down; only a member of a group can be down.
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    // Pixels from the edge to the glyph; -1 centres glyph and caption.
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    TClr95ButtonStyle Style() const { return FStyle; }
    void SetStyle(TClr95ButtonStyle Value);
    TButtonOptions Options() const { return FOptions; }
    void SetOptions(TButtonOptions Value);
    const QString& SoundClick() const { return FSoundClick; }
    void SetSoundClick(const QString& Value) { FSoundClick = Value; }
    const QString& SoundMouseOver() const { return FSoundMouseOver; }
    void SetSoundMouseOver(const QString& Value) { FSoundMouseOver = Value; }
    // The glyph object's bitmap itself: editing it in place changes the glyph.
    TBitmap* GetGlyph() const;
    void SetGlyph(TBitmap* Value);
    int GetNumGlyphs() const;
    void SetNumGlyphs(int Value);

    TColorBtnState State() const { return FState; }
    bool Tracking() const { return FTracking; }
    bool MouseOver() const { return FMouseOver; }
    TButtonGlyph* Glyph() const { return FGlyph.get(); }

    TClrBtnOwnerDrawEvent OnOwnerDraw;

    // Plays the click sound, then fires OnClick.
    void Click() override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    void WMLButtonDblClk(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMButtonPressed(TMessage& Message) override;
    void CMDialogChar(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;

private:
    void GlyphChanged(TObject* Sender);
    void NotifyGroupPressed();
    void RepeatTimerTick(TObject* Sender);
    bool Inside(int X, int Y) const;

    int FGroupIndex = 0;
    TColor FColor = 0;
    std::unique_ptr<TButtonGlyph> FGlyph;
    bool FDown = false;
    bool FTracking = false;
    bool FAllowAllUp = false;
    TButtonLayout FLayout = TButtonLayout::blGlyphLeft;
    int FSpacing = 4;
    int FMargin = -1;
    bool FMouseOver = false;
    TClr95ButtonStyle FStyle = TClr95ButtonStyle::bsNew;
    QString FSoundClick;
    QString FSoundMouseOver;
    TButtonOptions FOptions{TButtonOption::boShowMouseFocus, TButtonOption::boDitherPattern,
                            TButtonOption::boAutoBlackWhiteText};
    TColorBtnState FState = TColorBtnState::cbsUp;
};

// Unit start: creates RepeatTimer (disabled) and PatternBitmap from its resource, and
// registers the button class; unit end frees both.
void ColorBtnsInit();
void ColorBtnsDone();
TUnitEntry ColorBtnsUnit();
