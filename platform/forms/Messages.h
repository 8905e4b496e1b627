#pragma once
// Control messages: dispatched by number through TControl::Perform / WndProc.

#include <cstdint>

struct TMessage {
    unsigned Msg = 0;
    intptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;
};

// Window messages.
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_KEYDOWN = 0x0100;
constexpr unsigned WM_KEYUP = 0x0101;
constexpr unsigned WM_CHAR = 0x0102;
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_RBUTTONUP = 0x0205;
constexpr unsigned WM_RBUTTONDBLCLK = 0x0206;
constexpr unsigned WM_MBUTTONDOWN = 0x0207;
constexpr unsigned WM_MBUTTONUP = 0x0208;
constexpr unsigned WM_MBUTTONDBLCLK = 0x0209;
constexpr unsigned WM_MOUSEWHEEL = 0x020A;  // WParam: see WheelWParam; LParam: screen position; Result 1 when used

// Control notices.
constexpr unsigned CM_BASE = 0xB000;
constexpr unsigned CM_DIALOGKEY = CM_BASE + 5;            // WParam: key code; Result 1 when handled
constexpr unsigned CM_DIALOGCHAR = CM_BASE + 6;           // WParam: character; LParam: key data; Result 1 when consumed
constexpr unsigned CM_FOCUSCHANGED = CM_BASE + 7;         // LParam: the control that got the focus
constexpr unsigned CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr unsigned CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr unsigned CM_VISIBLECHANGED = CM_BASE + 11;
constexpr unsigned CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr unsigned CM_COLORCHANGED = CM_BASE + 13;
constexpr unsigned CM_FONTCHANGED = CM_BASE + 14;
constexpr unsigned CM_TEXTCHANGED = CM_BASE + 18;
constexpr unsigned CM_MOUSEENTER = CM_BASE + 19;
constexpr unsigned CM_MOUSELEAVE = CM_BASE + 20;
constexpr unsigned CM_BUTTONPRESSED = CM_BASE + 24;       // WParam: group number; LParam: the sending control
constexpr unsigned CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
constexpr unsigned CM_PARENTBIDIMODECHANGED = CM_BASE + 60;
constexpr unsigned CM_BIDIMODECHANGED = CM_BASE + 61;

static_assert(CM_DIALOGCHAR == 0xB006 && CM_ENABLEDCHANGED == 0xB00C && CM_FONTCHANGED == 0xB00E &&
              CM_TEXTCHANGED == 0xB012 && CM_MOUSEENTER == 0xB013 && CM_MOUSELEAVE == 0xB014 &&
              CM_BUTTONPRESSED == 0xB018);

// Key data of CM_DIALOGCHAR and the key messages: set while Alt is held.
constexpr intptr_t KF_ALTDOWN = 0x20000000;

// Key codes.
enum : uint16_t {
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12,
    VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
    VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
    VK_F1 = 0x70
};

// Mouse positions travel in LParam as two signed 16-bit halves (x low, y high).
constexpr intptr_t PointToLParam(int x, int y)
{
    return static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) |
                                 static_cast<uint16_t>(x));
}
constexpr int LParamX(intptr_t lp) { return static_cast<int16_t>(static_cast<uint16_t>(lp & 0xFFFF)); }
constexpr int LParamY(intptr_t lp) { return static_cast<int16_t>(static_cast<uint16_t>((lp >> 16) & 0xFFFF)); }

// The wheel's turn per notch; positive away from the user.
constexpr int WHEEL_DELTA = 120;
// WM_MOUSEWHEEL's WParam: the shift state's bits in the low half, the turn (signed, clamped
// to 16 bits) in the high half.
constexpr intptr_t WheelWParam(uint32_t shiftBits, int delta)
{
    return PointToLParam(static_cast<int>(shiftBits), delta < -32768 ? -32768 : delta > 32767 ? 32767 : delta);
}
