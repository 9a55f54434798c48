#include "widgets/onevumeter.h"

#include "widgets/vumeterdraw.h"

#include <QPainter>

OneVumeter::OneVumeter(QWidget *parent)
    : QWidget(parent)
{
}

QSize OneVumeter::sizeHint() const
{
    return QSize(100, 540);
}

QSize OneVumeter::minimumSizeHint() const
{
    return QSize(10, 54);
}

void OneVumeter::setColorBg(QColor color)
{
    colorBg = color;
    update();
}

void OneVumeter::setColorValue(QColor color)
{
    colorValue = color;
    update();
}

void OneVumeter::setColorHigh(QColor color)
{
    colorHigh = color;
    update();
}

void OneVumeter::setColorLow(QColor color)
{
    colorLow = color;
    update();
}

void OneVumeter::setValueDim(int dim)
{
    valueDim = dim;
    update();
}

double OneVumeter::clamped(double value) const
{
    return value > maxValue ? maxValue : value < minValue ? minValue : value;
}

void OneVumeter::setLeftValue(double value)
{
    leftValue = clamped(value);
    update();
}

void OneVumeter::setRightValue(double value)
{
    rightValue = clamped(value);
    update();
}

void OneVumeter::setMinValue(double value)
{
    if (value > maxValue) {
        minValue = maxValue;
        maxValue = value;
    } else {
        minValue = value;
    }
    update();
}

void OneVumeter::setMaxValue(double value)
{
    if (minValue > value) {
        maxValue = minValue;
        minValue = value;
    } else {
        maxValue = value;
    }
    update();
}

void OneVumeter::setText(QString text)
{
    this->text = text; // shows with the next paint
}

void OneVumeter::paintEvent(QPaintEvent *)
{
    drawBg();
    drawBar();
}

void OneVumeter::drawBg()
{
    QPainter painter(this);
    VumeterDraw::setUpPainter(painter);
    VumeterDraw::drawFrame(painter, colorBg, colorCaption);
    painter.drawText(QRectF(20, 505, 60, 20), Qt::AlignCenter, text);
}

void OneVumeter::drawBar()
{
    QPainter painter(this);
    VumeterDraw::setUpPainter(painter);
    VumeterDraw::drawBar(painter, 20, 60, VumeterDraw::litHeight(leftValue, minValue, maxValue),
                         colorHigh, colorLow);
}

void OneVumeter::drawValue()
{
    QPainter painter(this);
    VumeterDraw::setUpPainter(painter);
    painter.setBrush(QColor(60, 60, 60));
    painter.drawRect(20, 15, 60, 25);
    painter.setPen(Qt::gray);
    painter.drawLine(20, 40, 80, 40);
    VumeterDraw::drawValueText(painter, QRectF(20, 15, 60, 25), leftValue, colorCaption, valueDim);
    emit valueLChanged(leftValue);
    emit valueRChanged(rightValue);
}
