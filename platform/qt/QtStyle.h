#pragma once
// The classic desktop style that draws the standard controls' looks on a canvas (private
// to the window backend).

#include "platform/graphics/Graphics.h"

#include <QColor>
#include <QPalette>
#include <QRect>

class QStyle;
class QStyleOption;

QColor QtColorOf(TColor color);
QRect QtRect(const TRect& r);
// The classic style when the toolkit has it, else the application's.
QStyle* ClassicStyle();
// The style's palette in the platform's system colours.
QPalette SystemPalette();
// A style option for the rectangle, in the system palette, left to right.
void InitStyleOption(QStyleOption& option, const TRect& r, bool enabled);
