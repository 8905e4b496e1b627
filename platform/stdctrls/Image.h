#pragma once
// The image: shows a picture (JPEG, BMP or icon) at its place, stretched or centred.

#include "platform/forms/Controls.h"

#include <QString>

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(const TPicture* v);
    // Loads the picture from encoded bytes (how descriptions give it).
    void LoadPictureData(const TBytes& data, const QString& source);

    // The image takes the picture's size whenever the picture changes.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool v);
    bool Center() const { return FCenter; }
    void SetCenter(bool v);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);

protected:
    void Paint() override;

private:
    void PictureChanged();
    TRect DestRect() const;
    std::unique_ptr<TPicture> FPicture;
    bool FAutoSize = false;
    bool FStretch = false;
    bool FCenter = false;
    bool FTransparent = false;
};
