#ifndef VUMETERDRAW_H
#define VUMETERDRAW_H

#include <QColor>
#include <QRectF>

class QPainter;
class QWidget;

// Painting shared by the level meters. Every painter works in the logical
// 100 x 540 window, so a meter stretches with its widget in both directions.
namespace VumeterDraw {

constexpr int kBarTop = 20;
constexpr int kBarHeight = 480;
constexpr int kSegments = 50;

void setUpPainter(QPainter &painter);

// Rounded frame; leaves the painter's pen and font set for the captions.
void drawFrame(QPainter &painter, const QColor &background, const QColor &caption);

// Height of the lit part of a bar, in logical units; an empty scale lights nothing.
double litHeight(double value, double minValue, double maxValue);

// One bar at x of the given width: gradient, the unlit part over it, segment lines.
void drawBar(QPainter &painter, int x, int width, double lit, const QColor &high, const QColor &low);

// A caption in the frame's pen and font; left out only where the meter is stretched so far in
// one direction that the font engine cannot make its glyphs.
void drawCaption(QPainter &painter, const QRectF &box, const QString &text);

// The readout box of one bar, drawn by the meters' value painters (left out as captions are).
void drawValueText(QPainter &painter, const QRectF &box, double value, const QColor &caption, int pointSize);

} // namespace VumeterDraw

#endif // VUMETERDRAW_H
