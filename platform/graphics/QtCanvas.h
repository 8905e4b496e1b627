#pragma once
// Painting with Qt on a canvas (internal to platform/): for text and for the standard
// controls' looks drawn with QStyle. Include only from platform .cpp files.

#include "platform/graphics/Graphics.h"

#include <functional>

class QPainter;
class QFont;

// Runs paint with a QPainter on the canvas's store, translated to the canvas origin and
// clipped to its clip rectangle (logical coordinates as the canvas's own), then raises the
// canvas's change notice. Nothing runs when the canvas has no store or nothing is visible.
void PaintWithQt(TCanvas& canvas, const std::function<void(QPainter&)>& paint);

// The Qt font that stands in for a font ("MS Sans Serif" is drawn in "Liberation Sans").
QFont QtFontOf(const TFont& font);
