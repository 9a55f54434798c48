#include "widgets/vumeterdraw.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QtMath>
#include <cmath>

namespace VumeterDraw {

namespace {
// Where glyphs cannot be drawn, as measured with Qt 5.15.8 and FreeType 2.12.1 (the offscreen
// and xcb platforms share the FreeType font engine). Qt renders a glyph into a bitmap for its
// glyph cache while the font's pixel size times the square root of the painter's area scale
// stays below QT_MAX_CACHED_GLYPH_SIZE (64 unless the environment sets it); larger glyphs are
// filled from their outlines and draw at any scale. FreeType refuses a bitmap (error 0x62,
// raster overflow) when one pixel row needs more cells than its render pool holds (16384 bytes
// of 24-byte cells leave about 680 for a band of one row; a row needs at most one per pixel):
// a glyph squeezed into a few rows and stretched wider than that can. It also refuses a glyph
// reaching 32768 pixels from its origin (a tiny readout font on a meter millions of pixels
// tall). Qt then copies from the bitmap that was never made, and the program dies on a null
// read in QRasterPaintEngine::drawCachedGlyphs: a 9000 x 12 meter on "R", for one. The first
// failures measured were glyphs 737 pixels wide; a 300 x 100 meter draws both captions.
constexpr double kWidestBitmap = 640;
constexpr double kTallestBitmap = 32767;

double maxCachedGlyphSize()
{
    static const int size = [] {
        const int set = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return set ? set : 64;
    }();
    return size;
}

// The widest and the tallest box of the text's characters, in the painter's units.
QSizeF largestGlyph(const QPainter &painter, const QString &text)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    QSizeF largest;
    for (const uint code : text.toUcs4())
        largest = largest.expandedTo(metrics.boundingRect(QString::fromUcs4(&code, 1)).size());
    return largest;
}

// False only where a glyph of the text would go to the glyph cache as a bitmap that FreeType
// may not make; one pixel more than a character's box covers hinting.
bool glyphsDrawable(const QPainter &painter, const QString &text)
{
    const QTransform t = painter.combinedTransform();
    const double pixel = painter.fontInfo().pixelSize(); // the font engine's, whole pixels
    if (!(pixel * pixel * qAbs(t.determinant()) < maxCachedGlyphSize() * maxCachedGlyphSize()))
        return true;
    const QSizeF glyph = largestGlyph(painter, text);
    const double sx = std::hypot(t.m11(), t.m12());
    const double sy = std::hypot(t.m21(), t.m22());
    return (glyph.width() + 1) * sx <= kWidestBitmap && (glyph.height() + 1) * sy <= kTallestBitmap;
}

void drawCentred(QPainter &painter, const QRectF &box, const QString &text)
{
    if (glyphsDrawable(painter, text))
        painter.drawText(box, Qt::AlignCenter, text);
}
} // namespace

void setUpPainter(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setWindow(0, 0, 100, 540);
}

void drawFrame(QPainter &painter, const QColor &background, const QColor &caption)
{
    painter.setPen(QPen(background, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    QLinearGradient outer(85, 250, 95, 250);
    outer.setColorAt(0, background);
    outer.setColorAt(1, background.darker(140));
    painter.setBrush(outer);
    painter.drawRoundedRect(QRectF(25, 5, 65, 530), 3, 3, Qt::RelativeSize);

    QLinearGradient inner(85, 250, 95, 250);
    inner.setColorAt(0, background.darker(60));
    inner.setColorAt(1, background);
    painter.setBrush(inner);
    painter.drawRoundedRect(QRectF(10, 5, 80, 530), 3, 3, Qt::RelativeSize);

    painter.setPen(QPen(caption, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QFont font(QStringLiteral("Microsoft Yahei"), 16);
    font.setBold(true);
    painter.setFont(font);
}

double litHeight(double value, double minValue, double maxValue)
{
    if (maxValue == minValue)
        return 0;
    // A value left outside a scale changed after it was set never lights past the bar.
    return qBound(0.0, qAbs((minValue - value) * kBarHeight / (maxValue - minValue)), double(kBarHeight));
}

void drawBar(QPainter &painter, int x, int width, double lit, const QColor &high, const QColor &low)
{
    painter.save();
    QLinearGradient gradient(50, 0, 50, 500);
    gradient.setColorAt(0, high);
    gradient.setColorAt(1, low);
    painter.setBrush(gradient);
    painter.drawRect(x, kBarTop, width, kBarHeight);

    painter.setBrush(QColor(50, 50, 50));
    painter.drawRect(QRectF(x, kBarTop, width, kBarHeight - lit));

    painter.setPen(QPen(QColor(70, 70, 70), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    for (int k = 0; k <= kSegments; ++k) {
        const int y = 500 + (-kBarHeight * k) / kSegments;
        painter.drawLine(x + 1, y, x + width - 1, y);
    }
    painter.restore();
}

void drawCaption(QPainter &painter, const QRectF &box, const QString &text)
{
    drawCentred(painter, box, text);
}

void drawValueText(QPainter &painter, const QRectF &box, double value, const QColor &caption, int pointSize)
{
    painter.save();
    painter.setPen(QPen(caption, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QFont font(QStringLiteral("Microsoft Yahei"), pointSize);
    font.setBold(true);
    painter.setFont(font);
    drawCentred(painter, box, QString("%1").arg(value, 0, 'f', 0));
    painter.restore();
}

} // namespace VumeterDraw
