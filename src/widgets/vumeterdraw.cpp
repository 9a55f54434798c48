#include "widgets/vumeterdraw.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QtMath>
#include <cmath>

namespace VumeterDraw {

namespace {
// Glyphs are rendered at the painter's scale; beyond these the font engine fails.
constexpr double kMaxTextScale = 16.0;

bool textFits(const QPainter &painter)
{
    const QTransform t = painter.combinedTransform();
    const double sx = std::hypot(t.m11(), t.m12());
    const double sy = std::hypot(t.m21(), t.m22());
    if (!(sx > 0) || !(sy > 0))
        return false;
    return sx <= kMaxTextScale && sy <= kMaxTextScale && qMax(sx, sy) / qMin(sx, sy) <= kMaxTextScale;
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
    if (textFits(painter))
        painter.drawText(box, Qt::AlignCenter, text);
}

void drawValueText(QPainter &painter, const QRectF &box, double value, const QColor &caption, int pointSize)
{
    if (!textFits(painter))
        return;
    painter.save();
    painter.setPen(QPen(caption, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QFont font(QStringLiteral("Microsoft Yahei"), pointSize);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, QString("%1").arg(value, 0, 'f', 0));
    painter.restore();
}

} // namespace VumeterDraw
