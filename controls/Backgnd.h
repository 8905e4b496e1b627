#pragma once
// The background control: fills its area with a single colour, a gradient, a single
// bitmap or a tiled bitmap, as its settings object describes, rendered into its buffer
// whenever a setting changes.

#include "controls/Gradient.h"
#include "controls/QXClasses.h"
#include "platform/base/Units.h"
#include "platform/graphics/Graphics.h"

#include <cstdint>
#include <memory>

enum class TBackStyle : uint8_t { bgSingleColor, bgGradient, bgSingleBitmap, bgTileBitmap };

// The settings of a background. Every effective change fires OnChange; a change of the
// gradient's settings does as well.
class TBackgndObj : public TPersistent {
public:
    TBackgndObj();
    ~TBackgndObj() override;

    // Makes the object equal to Source (picture, gradient, style, colour), then signals.
    void AssignBackground(const TBackgndObj& Source);
    // Fires OnChange with the object as sender.
    void Changed();

    // Writing another object copies its settings into the own one and signals; writing the
    // own object (or none) does nothing.
    TGradient* Gradient() const { return FGradient.get(); }
    void SetGradient(TGradient* Value);
    // Writing another bitmap copies its image into the own picture and signals; loading
    // into the picture in place signals nothing.
    TBitmap* Picture() const { return FPicture.get(); }
    void SetPicture(TBitmap* Value);
    TBackStyle BackStyle() const { return FBackStyle; }
    void SetBackStyle(TBackStyle Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

    TNotifyEvent OnChange;

private:
    void GradientChanged(TObject* Sender);

    std::unique_ptr<TBitmap> FPicture;
    TColor FColor = clBlack;
    TBackStyle FBackStyle = TBackStyle::bgSingleColor;
    std::unique_ptr<TGradient> FGradient;
};

class TBackground : public TQXGraphicControl {
public:
    // 144 x 144, black.
    explicit TBackground(TComponent* AOwner);
    ~TBackground() override;

    TBackgndObj* BackObj() const { return FBackObj.get(); }
    // Copies another settings object into the own one and renders; the own object (or
    // none) does nothing.
    void SetBackObj(TBackgndObj* Value);

    // Renders the whole background into the buffer, whether or not the size changed.
    void RebuildBuffer() override;

private:
    void BackObjChanged(TObject* Sender);

    std::unique_ptr<TBackgndObj> FBackObj;
};

// Draws the background that BackObj describes into Rect of the canvas.
void DrawBackground(TCanvas* Canvas, const TRect& Rect, const TBackgndObj* BackObj);

// Registers TBackgndObj and TBackground.
TUnitEntry BackgndUnit();
