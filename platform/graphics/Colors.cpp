// Colour values, the system colour table, rectangle helpers and MulDiv.

#include "platform/graphics/Types.h"
#include "platform/streaming/TypeInfo.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {
// The classic silver scheme of Windows 95/98/NT 4 ("Windows Standard"), as $BBGGRR by index.
// Index 25 has no colour of its own and reads as unknown.
constexpr TColor SysColorTable[COLOR_SYSCOLORCOUNT] = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(192, 192, 192),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    0,                   // 25: none
    RGB(0, 0, 128),      // COLOR_HOTLIGHT
    RGB(16, 132, 208),   // COLOR_GRADIENTACTIVECAPTION
    RGB(181, 181, 181),  // COLOR_GRADIENTINACTIVECAPTION
};
}  // namespace

// An index outside the table yields 0, the same value as a black entry or the unused index 25, so
// a caller cannot tell a bad index from black.
TColor GetSysColor(int index)
{
    if (index < 0 || index >= COLOR_SYSCOLORCOUNT)
        return 0;
    return SysColorTable[index];
}

// Resolves a colour in three steps whose order matters: system colours first, then the two special
// values, then plain colours cut to their low 24 bits. The result is never negative and can be
// split into red, green and blue.
TColor ColorToRGB(TColor color)
{
    // A negative value stands for a system colour, with the table index in its low byte: a low
    // byte of 5 reads entry 5, RGB(255, 255, 255). The mask rules out a negative index, and a byte
    // beyond the table comes back as 0.
    if (color < 0)
        return GetSysColor(color & 0xFF);
    // Has to come before the final mask, which would turn these two into whatever colour their low
    // 24 bits happen to spell.
    if (color == clNone || color == clDefault)
        return clBlack;
    return color & 0xFFFFFF;
}

// The table is built on the first call and then shared. It has to be static because the class
// registration passes its address on, not a copy.
const TEnumInfo& ColorNames()
{
    static const TEnumInfo names{
        {QStringLiteral("clBlack"), clBlack},
        {QStringLiteral("clMaroon"), clMaroon},
        {QStringLiteral("clGreen"), clGreen},
        {QStringLiteral("clOlive"), clOlive},
        {QStringLiteral("clNavy"), clNavy},
        {QStringLiteral("clPurple"), clPurple},
        {QStringLiteral("clTeal"), clTeal},
        {QStringLiteral("clGray"), clGray},
        {QStringLiteral("clSilver"), clSilver},
        {QStringLiteral("clRed"), clRed},
        {QStringLiteral("clLime"), clLime},
        {QStringLiteral("clYellow"), clYellow},
        {QStringLiteral("clBlue"), clBlue},
        {QStringLiteral("clFuchsia"), clFuchsia},
        {QStringLiteral("clAqua"), clAqua},
        {QStringLiteral("clWhite"), clWhite},
        {QStringLiteral("clLtGray"), clLtGray},
        {QStringLiteral("clDkGray"), clDkGray},
        {QStringLiteral("clNone"), clNone},
        {QStringLiteral("clDefault"), clDefault},
        {QStringLiteral("clScrollBar"), clScrollBar},
        {QStringLiteral("clBackground"), clBackground},
        {QStringLiteral("clActiveCaption"), clActiveCaption},
        {QStringLiteral("clInactiveCaption"), clInactiveCaption},
        {QStringLiteral("clMenu"), clMenu},
        {QStringLiteral("clWindow"), clWindow},
        {QStringLiteral("clWindowFrame"), clWindowFrame},
        {QStringLiteral("clMenuText"), clMenuText},
        {QStringLiteral("clWindowText"), clWindowText},
        {QStringLiteral("clCaptionText"), clCaptionText},
        {QStringLiteral("clActiveBorder"), clActiveBorder},
        {QStringLiteral("clInactiveBorder"), clInactiveBorder},
        {QStringLiteral("clAppWorkSpace"), clAppWorkSpace},
        {QStringLiteral("clHighlight"), clHighlight},
        {QStringLiteral("clHighlightText"), clHighlightText},
        {QStringLiteral("clBtnFace"), clBtnFace},
        {QStringLiteral("clBtnShadow"), clBtnShadow},
        {QStringLiteral("clGrayText"), clGrayText},
        {QStringLiteral("clBtnText"), clBtnText},
        {QStringLiteral("clInactiveCaptionText"), clInactiveCaptionText},
        {QStringLiteral("clBtnHighlight"), clBtnHighlight},
        {QStringLiteral("cl3DDkShadow"), cl3DDkShadow},
        {QStringLiteral("cl3DLight"), cl3DLight},
        {QStringLiteral("clInfoText"), clInfoText},
        {QStringLiteral("clInfoBk"), clInfoBk},
        {QStringLiteral("clHotLight"), clHotLight},
        {QStringLiteral("clGradientActiveCaption"), clGradientActiveCaption},
        {QStringLiteral("clGradientInactiveCaption"), clGradientInactiveCaption},
    };
    return names;
}

// Takes the larger of the left and top edges and the smaller of the right and bottom ones: (0, 0,
// 10, 10) with (5, 5, 20, 20) gives (5, 5, 10, 10).
TRect IntersectRect(const TRect& a, const TRect& b)
{
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
    // Rectangles that lie apart produce crossed edges, for example Left 20 and Right 10 for the
    // spans 0..10 and 20..30. A default rectangle is returned instead, so the position of an empty
    // result means nothing.
    if (r.IsEmpty())
        return {};
    return r;
}

// Computes a * b / c, rounded to the nearest integer. A zero divisor and a result too large for
// int both give -1, which is also a valid quotient, so callers that must notice failure have to
// check their arguments first.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product is formed in 64 bits, so a large a * b is still exact when the division brings
    // it back into int range.
    const int64_t n = static_cast<int64_t>(a) * static_cast<int64_t>(b);
    int64_t q = n / c;
    // Division truncates towards zero, and the remainder decides the rounding: 7 / 2 gives 3
    // remainder 1, and 2 * 1 >= 2 moves it to 4; -7 / 2 ends at -4. The direction comes from the
    // signs of n and c because q may be 0, as in -1 / 2, which becomes -1.
    const int64_t r = n % c;
    // Round halves away from zero.
    if (2 * std::llabs(r) >= std::llabs(static_cast<int64_t>(c)))
        q += ((n < 0) != (c < 0)) ? -1 : 1;
    if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(q);
}
