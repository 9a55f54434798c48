#include "widgets/vumeter.h"

#include "widgets/vumeterdraw.h"

#include <QPainter>

Vumeter::Vumeter(QWidget *parent)
    : QWidget(parent)
{
}

QSize Vumeter::sizeHint() const
{
    return QSize(100, 540);
}

QSize Vumeter::minimumSizeHint() const
{
    return QSize(10, 54);
}

void Vumeter::setColorBg(QColor color)
{
    colorBg = color;
    update();
}

void Vumeter::setColorValue(QColor color)
{
    colorValue = color;
    update();
}

void Vumeter::setColorHigh(QColor color)
{
    colorHigh = color;
    update();
}

void Vumeter::setColorLow(QColor color)
{
    colorLow = color;
    update();
}

void Vumeter::setValueDim(int dim)
{
    valueDim = dim;
    update();
}

double Vumeter::clamped(double value) const
{
    return value > maxValue ? maxValue : value < minValue ? minValue : value;
}

void Vumeter::setLeftValue(double value)
{
    leftValue = clamped(value);
    update();
}

void Vumeter::setRightValue(double value)
{
    rightValue = clamped(value);
    update();
}

void Vumeter::setMinValue(double value)
{
    if (value > maxValue) {
        minValue = maxValue;
        maxValue = value;
    } else {
        minValue = value;
    }
    update();
}

void Vumeter::setMaxValue(double value)
{
    if (minValue > value) {
        maxValue = minValue;
        minValue = value;
    } else {
        maxValue = value;
    }
    update();
}

void Vumeter::paintEvent(QPaintEvent *)
{
    drawBg();
    drawBar();
}

void Vumeter::drawBg()
{
    QPainter painter(this);
    VumeterDraw::setUpPainter(painter);
    VumeterDraw::drawFrame(painter, colorBg, colorCaption);
    painter.drawText(QRectF(20, 505, 25, 20), Qt::AlignCenter, QStringLiteral("L"));
    painter.drawText(QRectF(55, 505, 25, 20), Qt::AlignCenter, QStringLiteral("R"));
}

void Vumeter::drawBar()
{
    QPainter painter(this);
    VumeterDraw::setUpPainter(painter);
    VumeterDraw::drawBar(painter, 20, 25, VumeterDraw::litHeight(leftValue, minValue, maxValue),
                         colorHigh, colorLow);
    VumeterDraw::drawBar(painter, 55, 25, VumeterDraw::litHeight(rightValue, minValue, maxValue),
                         colorHigh, colorLow);
}

void Vumeter::drawValue()
{
    QPainter painter(this);
    VumeterDraw::setUpPainter(painter);
    painter.setBrush(QColor(60, 60, 60));
    painter.drawRect(20, 15, 25, 25);
    painter.drawRect(55, 15, 25, 25);
    painter.setPen(Qt::gray);
    painter.drawLine(20, 40, 45, 40);
    painter.drawLine(45, 15, 45, 40);
    painter.drawLine(55, 40, 80, 40);
    painter.drawLine(80, 15, 80, 40);
    VumeterDraw::drawValueText(painter, QRectF(20, 15, 25, 25), leftValue, colorCaption, valueDim);
    VumeterDraw::drawValueText(painter, QRectF(55, 15, 25, 25), rightValue, colorCaption, valueDim);
    emit valueLChanged(leftValue);
    emit valueRChanged(rightValue);
}
