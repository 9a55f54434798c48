/*
 * Paints the two-channel meter by passing fixed positions in the 100 x 540 logical window to the
 * VumeterDraw helpers, left bar at x 20 and right bar at x 55. Each method opens its own QPainter
 * and calls setUpPainter() first, since the coordinates mean nothing without that window.
 */
#include "widgets/vumeter.h"

#include "widgets/vumeterdraw.h"

#include <QPainter>

Vumeter::Vumeter(QWidget *parent)
    : LevelMeter(12, parent)
{
}

void Vumeter::drawBg()
{
    QPainter painter(this);
    VumeterDraw::setUpPainter(painter);
    // The frame comes first because it leaves behind the pen and font that the captions use.
    VumeterDraw::drawFrame(painter, getColorBg(), getColorCaption());
    VumeterDraw::drawCaption(painter, QRectF(20, 505, 25, 20), QStringLiteral("L"));
    VumeterDraw::drawCaption(painter, QRectF(55, 505, 25, 20), QStringLiteral("R"));
}

void Vumeter::drawBar()
{
    QPainter painter(this);
    VumeterDraw::setUpPainter(painter);
    const double minValue = getMinValue();
    const double maxValue = getMaxValue();
    VumeterDraw::drawBar(painter, 20, 25, VumeterDraw::litHeight(getLeftValue(), minValue, maxValue),
                         getColorHigh(), getColorLow());
    VumeterDraw::drawBar(painter, 55, 25, VumeterDraw::litHeight(getRightValue(), minValue, maxValue),
                         getColorHigh(), getColorLow());
}

void Vumeter::drawValue()
{
    QPainter painter(this);
    VumeterDraw::setUpPainter(painter);
    painter.setBrush(QColor(60, 60, 60));
    // The boxes span y 15 to 40, so they cover the top 20 units of the bars.
    painter.drawRect(20, 15, 25, 25);
    painter.drawRect(55, 15, 25, 25);
    painter.setPen(Qt::gray);
    painter.drawLine(20, 40, 45, 40);
    painter.drawLine(45, 15, 45, 40);
    painter.drawLine(55, 40, 80, 40);
    painter.drawLine(80, 15, 80, 40);
    VumeterDraw::drawValueText(painter, QRectF(20, 15, 25, 25), getLeftValue(), getColorCaption(), getValueDim());
    VumeterDraw::drawValueText(painter, QRectF(55, 15, 25, 25), getRightValue(), getColorCaption(), getValueDim());
    emitValues();
}
