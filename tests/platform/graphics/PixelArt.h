#pragma once
// Pixel diagrams for canvas tests: each pixel of a store as one character, rows joined by
// newlines. White is '.', black '#', red 'r', blue 'b', lime 'g'; any other colour '?'.

#include "platform/graphics/Graphics.h"

#include <string>

inline char PixelChar(TColor c)
{
    switch (c) {
    case clWhite: return '.';
    case clBlack: return '#';
    case clRed: return 'r';
    case clBlue: return 'b';
    case clLime: return 'g';
    default: return '?';
    }
}

inline std::string Art(const TPixelStore& s)
{
    std::string out;
    for (int y = 0; y < s.Height(); ++y) {
        if (y)
            out += '\n';
        for (int x = 0; x < s.Width(); ++x)
            out += PixelChar(s.Pixel(x, y));
    }
    return out;
}

// A raw-string diagram without its leading newline.
inline std::string Diagram(const char* text)
{
    std::string s(text);
    if (!s.empty() && s.front() == '\n')
        s.erase(0, 1);
    return s;
}
