/*
 * Draws a one-channel level meter by supplying the background and the bar to LevelMeter, with the
 * shared drawing steps taken from VumeterDraw. Each draw method opens its own painter on the
 * widget, so it has to run inside a paint event, and the painter must be gone before the next
 * method opens one.
 */
#include "widgets/onevumeter.h"

#include "widgets/vumeterdraw.h"

#include <QPainter>

OneVumeter::OneVumeter(QWidget *parent)
    : LevelMeter(15, parent)
{
}

void OneVumeter::setText(QString text)
{
    this->text = text; // shows with the next paint
}

void OneVumeter::drawBg()
{
    QPainter painter(this);
    VumeterDraw::setUpPainter(painter);
    VumeterDraw::drawFrame(painter, getColorBg(), getColorCaption());
    VumeterDraw::drawCaption(painter, QRectF(20, 505, 60, 20), text);
}

void OneVumeter::drawBar()
{
    QPainter painter(this);
    VumeterDraw::setUpPainter(painter);
    VumeterDraw::drawBar(painter, 20, 60, VumeterDraw::litHeight(getLeftValue(), getMinValue(), getMaxValue()),
                         getColorHigh(), getColorLow());
}

void OneVumeter::drawValue()
{
    QPainter painter(this);
    VumeterDraw::setUpPainter(painter);
    painter.setBrush(QColor(60, 60, 60));
    painter.drawRect(20, 15, 60, 25);
    painter.setPen(Qt::gray);
    // Runs along the bottom edge of the readout box: y is 15 + 25 = 40, x goes from 20 to 20 + 60
    // = 80.
    painter.drawLine(20, 40, 80, 40);
    VumeterDraw::drawValueText(painter, QRectF(20, 15, 60, 25), getLeftValue(), getColorCaption(),
                               getValueDim());
    emitValues();
}
