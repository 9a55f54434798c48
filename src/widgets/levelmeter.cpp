/*
 * Holds the common half of the meters: setters store a field and schedule a repaint, and
 * paintEvent hands the drawing to the subclass through drawBg and drawBar. No setter here emits a
 * signal; the values are reported when emitValues is called.
 */
#include "widgets/levelmeter.h"

#include <algorithm>

LevelMeter::LevelMeter(int valueTextSize, QWidget *parent)
    : QWidget(parent)
    , valueDim(valueTextSize)
{
}

QSize LevelMeter::sizeHint() const
{
    return QSize(100, 540);
}

QSize LevelMeter::minimumSizeHint() const
{
    return QSize(10, 54);
}

template <typename T>
void LevelMeter::storeAndRepaint(T &field, T value)
{
    // update() only schedules a paint, so several setters called in a row normally end in one
    // repaint.
    field = value;
    update();
}

void LevelMeter::setColorBg(QColor color)
{
    storeAndRepaint(colorBg, color);
}

void LevelMeter::setColorValue(QColor color)
{
    storeAndRepaint(colorValue, color);
}

void LevelMeter::setColorHigh(QColor color)
{
    storeAndRepaint(colorHigh, color);
}

void LevelMeter::setColorLow(QColor color)
{
    storeAndRepaint(colorLow, color);
}

void LevelMeter::setValueDim(int dim)
{
    storeAndRepaint(valueDim, dim);
}

double LevelMeter::clamped(double value) const
{
    return value > maxValue ? maxValue : value < minValue ? minValue : value;
}

void LevelMeter::setLeftValue(double value)
{
    storeAndRepaint(leftValue, clamped(value));
}

void LevelMeter::setRightValue(double value)
{
    storeAndRepaint(rightValue, clamped(value));
}

void LevelMeter::setMinValue(double value)
{
    storeRange(value, maxValue);
}

void LevelMeter::setMaxValue(double value)
{
    storeRange(minValue, value);
}

// A new bound on the wrong side of the other one swaps roles with it, so the
// minimum never exceeds the maximum.
void LevelMeter::storeRange(double low, double high)
{
    // With a scale of 0 to 100, setMinValue(150) gives 100 to 150. minmax returns references, here
    // to the by-value parameters, so writing minValue first cannot disturb ordered.second.
    const auto ordered = std::minmax(low, high);
    minValue = ordered.first;
    maxValue = ordered.second;
    update();
}

void LevelMeter::paintEvent(QPaintEvent *)
{
    drawBg();
    drawBar();
}

void LevelMeter::emitValues()
{
    emit valueLChanged(leftValue);
    emit valueRChanged(rightValue);
}
