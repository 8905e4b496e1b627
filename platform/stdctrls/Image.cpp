/*
 * Owns a picture and draws it at its own size, centred or stretched. The picture reports changes
 * through OnChange to PictureChanged, which fits the size, sets transparency and invalidates;
 * SetPicture and LoadPictureData rely on this and do none of it themselves.
 */
#include "platform/stdctrls/Image.h"

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>())
{
    SetControlStyle(ControlStyle() + TControlStyleItem::csReplicatable);
    SetBounds(0, 0, 105, 105);
    FPicture->OnChange = [this](TObject*) { PictureChanged(); };
}

TImage::~TImage()
{
    // Cuts the callback, so that the picture can't call into an image being destroyed.
    FPicture->OnChange = nullptr;
}

void TImage::SetPicture(const TPicture* v)
{
    // Null leaves the present picture in place, and the image's own picture isn't assigned to
    // itself.
    if (v && v != FPicture.get())
        FPicture->Assign(*v);
}

void TImage::LoadPictureData(const TBytes& data, const QString& /*source*/)
{
    FPicture->LoadFromBytes(data);
}

void TImage::SetAutoSize(bool v)
{
    FAutoSize = v;
    PictureChanged();
}

void TImage::SetStretch(bool v)
{
    FStretch = v;
    Invalidate();
}

void TImage::SetCenter(bool v)
{
    FCenter = v;
    Invalidate();
}

void TImage::SetTransparent(bool v)
{
    FTransparent = v;
    if (auto* bmp = dynamic_cast<TBitmap*>(FPicture->Graphic()))
        bmp->SetTransparent(v);
    Invalidate();
}

void TImage::PictureChanged()
{
    // An empty picture leaves the size alone instead of shrinking the image to nothing.
    if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
        SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
    // The picture may now hold another bitmap, which has not been given the setting yet.
    if (FTransparent)
        if (auto* bmp = dynamic_cast<TBitmap*>(FPicture->Graphic()))
            bmp->SetTransparent(true);
    Invalidate();
}

TRect TImage::DestRect() const
{
    if (FStretch)
        return ClientRect();
    const int w = FPicture->Width();
    const int h = FPicture->Height();
    // A larger picture gets a negative offset: 205 wide in a control of 105 starts at -50, losing
    // the same on both sides.
    if (FCenter)
        return Bounds((Width() - w) / 2, (Height() - h) / 2, w, h);
    return Bounds(0, 0, w, h);
}

void TImage::Paint()
{
    TGraphic* g = FPicture->Graphic();
    if (!g || g->Empty())
        return;
    Canvas()->StretchDraw(DestRect(), g);
}
