#pragma once
// Reading BMP files and device-independent bitmaps without file header (internal).

#include "platform/graphics/Graphics.h"

namespace BmpFormat {

struct TDecoded {
    TPixelStore Pixels;
    int BitCount = 0;
    bool BlackAndWhite = false;  // one bit deep with a black and white palette
};

// True when the data starts like a BMP file or a bitmap info header.
bool LooksLikeBitmap(const TBytes& data);

// Decodes 1, 4, 8, 24 and 32 bits per pixel without compression; raises EInvalidGraphic
// for anything else, for truncated data and for impossible headers.
TDecoded Decode(const TBytes& data);

}  // namespace BmpFormat
