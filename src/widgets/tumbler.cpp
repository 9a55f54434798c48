#include "widgets/tumbler.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QtMath>

Tumbler::Tumbler(QWidget *parent)
    : QWidget(parent)
{
    for (int i = 1; i <= 12; ++i)
        listValue << QString::number(i);
    setFont(QFont(QStringLiteral("Arial"), 8));
}

QSize Tumbler::sizeHint() const
{
    return QSize(50, 150);
}

QSize Tumbler::minimumSizeHint() const
{
    return QSize(10, 10);
}

void Tumbler::setListValue(QStringList listValue)
{
    if (listValue.isEmpty())
        return;
    this->listValue = listValue;
    setCurrentIndex(0);
    setCurrentValue(listValue.first());
    update();
}

void Tumbler::setCurrentIndex(int currentIndex)
{
    if (currentIndex < 0 || currentIndex == this->currentIndex || currentIndex >= listValue.count())
        return;
    this->currentIndex = currentIndex;
    currentValue = listValue.at(currentIndex);
    emit currentIndexChanged(currentIndex);
    emit currentValueChanged(currentValue);
    update();
}

void Tumbler::setCurrentValue(QString currentValue)
{
    if (!listValue.contains(currentValue) || currentValue == this->currentValue)
        return;
    this->currentValue = currentValue;
    currentIndex = listValue.indexOf(currentValue);
    emit currentIndexChanged(currentIndex);
    emit currentValueChanged(currentValue);
    update();
}

void Tumbler::setHorizontal(bool horizontal)
{
    if (horizontal == this->horizontal)
        return;
    this->horizontal = horizontal;
    update();
}

void Tumbler::setClickEnable(bool clickEnable)
{
    if (clickEnable == this->clickEnable)
        return;
    this->clickEnable = clickEnable;
    update();
}

void Tumbler::setForeground(QColor foreground)
{
    if (foreground == this->foreground)
        return;
    this->foreground = foreground;
    update();
}

void Tumbler::setBackground(QColor background)
{
    if (background == this->background)
        return;
    this->background = background;
    update();
}

void Tumbler::setLineColor(QColor lineColor)
{
    if (lineColor == this->lineColor)
        return;
    this->lineColor = lineColor;
    update();
}

void Tumbler::setTextColor(QColor textColor)
{
    if (textColor == this->textColor)
        return;
    this->textColor = textColor;
    update();
}

int Tumbler::axisPos(const QMouseEvent *event) const
{
    const qreal pos = horizontal ? event->localPos().x() : event->localPos().y();
    return qFloor(pos + 0.5);
}

// The item shown in the middle is the first one equal to the current value.
int Tumbler::valueIndex() const
{
    const int index = listValue.indexOf(currentValue);
    return index >= 0 ? index : currentIndex;
}

void Tumbler::mousePressEvent(QMouseEvent *event)
{
    pressed_ = true;
    pressPos_ = axisPos(event);
}

void Tumbler::mouseMoveEvent(QMouseEvent *event)
{
    if (listValue.count() < 2 || !pressed_)
        return;
    const int index = valueIndex();
    const int pos = axisPos(event);
    // The wheel does not roll past its first or last item.
    if (index == 0 && !(pressPos_ > pos))
        return;
    if (index == lastIndex() && !(pressPos_ < pos))
        return;
    offset_ = qBound(backStep(), pos - pressPos_, step());
    reportDragIndex(index);
    update();
}

// A drag of a full step brings the neighbour into the middle when the wheel is
// painted next (the next move reports it); the press position follows so that
// the offset stays measured from the new item. A picker too small for a step
// of a pixel does not roll: every paint would otherwise move it one item.
int Tumbler::rollOver(int index)
{
    if (step() <= 0)
        return index;
    if (offset_ >= step() && index > 0) {
        pressPos_ += step();
        offset_ -= step();
        --index;
    }
    if (offset_ <= backStep() && index < lastIndex()) {
        pressPos_ -= step();
        ++index;
        offset_ += step();
    }
    return index;
}

// Each picker remembers what it reported itself, so that one picker's drag
// never hides another's.
void Tumbler::reportDragIndex(int index)
{
    if (index == lastReportedIndex_)
        return;
    emit currentIndexChanged(index);
    emit currentValueChanged(listValue.at(index));
    lastReportedIndex_ = index;
}

void Tumbler::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressed_)
        return;
    pressed_ = false;
    if (listValue.count() < 2)
        return;
    const int pos = axisPos(event);
    if (clickEnable && pos == pressPos_)
        clickStep(pos);
    snap();
    update();
}

// A click in the first third steps back, in the last third forward.
bool Tumbler::clickStep(int pos)
{
    if (pos <= extent() / 3) {
        if (currentIndex <= 0)
            return false;
        setCurrentIndex(currentIndex - 1);
    } else if (pos >= 2 * extent() / 3) {
        if (currentIndex >= lastIndex())
            return false;
        setCurrentIndex(currentIndex + 1);
    } else {
        return false;
    }
    emit clicked();
    return true;
}

// After a drag the wheel settles: toward the end it falls back one item once
// the current text has moved half its extent past the middle; toward the
// start it moves on to the next item.
void Tumbler::snap()
{
    const int half = extent() / 2;
    const int start = currentItemPos_;
    if (offset_ >= 0) {
        if (start < half)
            return;
        offset_ = 0;
        setCurrentIndex(currentIndex - 1);
    } else {
        if (start > half)
            return;
        offset_ = 0;
        setCurrentIndex(currentIndex + 1);
    }
}

void Tumbler::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    if (qAbs(angle.x()) > qAbs(angle.y()))
        return;
    const int delta = angle.y();
    const int target = currentIndex - delta / 120;
    if (delta >= 120)
        setCurrentIndex(target > 0 ? target : 0);
    else
        setCurrentIndex(target < lastIndex() ? target : lastIndex());
}

QFont Tumbler::itemFont(int offset) const
{
    QFont f;
    // Below 1 px Qt keeps the default size (with a warning), as a tiny picker then draws it.
    f.setPixelSize((extent() - qAbs(offset)) / 8);
    return f;
}

void Tumbler::paintEvent(QPaintEvent *)
{
    if (listValue.count() < 2)
        return;
    const int index = rollOver(valueIndex());
    currentIndex = index;
    currentValue = listValue.at(index);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    drawBg(&painter);
    drawLine(&painter);

    painter.setPen(textColor);
    drawText(&painter, index, offset_);
    painter.setPen(foreground);
    if (index == 0) {
        drawText(&painter, 1, offset_ + step());
    } else {
        drawText(&painter, index - 1, offset_ - step());
        if (index < lastIndex())
            drawText(&painter, index + 1, offset_ + step());
    }
}

void Tumbler::drawBg(QPainter *painter)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(background);
    painter->drawRect(rect());
    painter->restore();
}

void Tumbler::drawLine(QPainter *painter)
{
    painter->save();
    painter->setBrush(Qt::NoBrush);
    QPen pen = painter->pen();
    pen.setWidth(3);
    pen.setColor(lineColor);
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    if (horizontal) {
        const int x1 = width() / 3;
        const int x2 = 2 * (width() / 3);
        painter->drawLine(x1, 10, x1, height() - 10);
        painter->drawLine(x2, 10, x2, height() - 10);
    } else {
        const int y1 = height() / 3;
        const int y2 = 2 * (height() / 3);
        painter->drawLine(10, y1, width() - 10, y1);
        painter->drawLine(10, y2, width() - 10, y2);
    }
    painter->restore();
}

void Tumbler::drawText(QPainter *painter, int index, int offset)
{
    const QString text = listValue.at(index);
    const QFont font = itemFont(offset);
    const QFontMetrics metrics(font);
    painter->save();
    painter->setFont(font);
    // Start (top, or left when horizontal) of the text.
    const int start = horizontal ? width() / 2 + offset - metrics.horizontalAdvance(text) / 2
                                 : height() / 2 + offset - metrics.height() / 2;
    if (index == currentIndex)
        currentItemPos_ = start;
    if (horizontal)
        painter->drawText(QRect(start, 0, metrics.horizontalAdvance(text), height()), Qt::AlignCenter, text);
    else
        painter->drawText(QRect(0, start, width(), metrics.height()), Qt::AlignCenter, text);
    painter->restore();
}
