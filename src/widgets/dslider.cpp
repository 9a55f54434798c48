/*
 * Extends the stock slider with a soft upper limit and its own mouse, wheel and key handling. A
 * press first records which part was hit, and that decides what later moves do: a handle press
 * starts a drag, while a groove press above the value starts a timer that repeats page steps. The
 * release handler clears the part and stops the timer. Pixel positions become values in
 * valueAtPos(), which both the drag and the groove click use.
 */
#include "widgets/dslider.h"

#include "data/valuecodec.h"

#include "widgets/wheeldelta.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>

DSlider::DSlider(QWidget *parent)
    : QSlider(parent)
    , limit_(maximum())
    , stepTimer_(new QTimer(this))
{
    connect(stepTimer_, SIGNAL(timeout()), this, SLOT(timerRead()));
}

void DSlider::setMaximum(int max)
{
    // The limit is stored before the base call, so slots run by the range change already see the
    // new one.
    limit_ = max;
    QAbstractSlider::setMaximum(max);
}

void DSlider::setRange(int min, int max)
{
    limit_ = max;
    QAbstractSlider::setRange(min, max);
}

void DSlider::setLimit(int limit)
{
    // Stores the limit without moving the current value, even one above it.
    limit_ = limit;
}

int DSlider::alongAxis(const QPoint &point) const
{
    return orientation() == Qt::Horizontal ? point.x() : point.y();
}

QRect DSlider::handleRect() const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
}

int DSlider::valueAtPos(int pos) const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    int sliderMin, sliderMax;
    if (orientation() == Qt::Horizontal) {
        // The handle's length is taken off the groove because a position stands for the handle's
        // leading edge. With a groove from 0 to 199 and a 20 px handle, sliderMax is 180, so
        // position 90 in a range of 0 to 100 gives 50.
        sliderMin = groove.x();
        sliderMax = groove.right() - handle.width() + 1;
    } else {
        sliderMin = groove.y();
        sliderMax = groove.bottom() - handle.height() + 1;
    }
    // upsideDown tells Qt which end holds the maximum, so inverted and vertical sliders need no
    // case of their own.
    return QStyle::sliderValueFromPosition(minimum(), maximum(), pos - sliderMin,
                                           sliderMax - sliderMin, opt.upsideDown);
}

void DSlider::mousePressEvent(QMouseEvent *event)
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QStyle::SubControl hit =
        style()->hitTestComplexControl(QStyle::CC_Slider, &opt, event->pos(), this);
    pressedPart_ = hit == QStyle::SC_SliderGroove   ? PressedGroove
                   : hit == QStyle::SC_SliderHandle ? PressedHandle
                                                    : PressedNone;
    if (pressedPart_ == PressedHandle) {
        // Remembers where in the handle it was grabbed; without this offset the handle would jump
        // to the pointer on the first move.
        dragOffset_ = alongAxis(event->pos() - handleRect().topLeft());
        QSlider::mousePressEvent(event);
    } else if (pressedPart_ == PressedGroove) {
        pressGroove(event);
    } else {
        QSlider::mousePressEvent(event);
    }
}

// A click above the handle walks up toward the click (never past the limit);
// a click at or below it pages as a plain slider does.
void DSlider::pressGroove(QMouseEvent *event)
{
    const QRect handle = handleRect();
    // Taking off half the handle centres it under the click.
    target_ = valueAtPos(alongAxis(event->pos() - (handle.center() - handle.topLeft())));
    if (target_ <= value()) {
        QSlider::mousePressEvent(event);
        return;
    }
    // If the value already lies above the limit, this clamp makes the step below bring it down to
    // the limit.
    if (target_ > limit_)
        target_ = limit_;
    // The first step is immediate and the timer repeats it. With value 10, page step 10 and target
    // 35, the value goes 20, 30, 35. The 64-bit sum keeps a large page step from overflowing.
    setValue(qMin(target_, ValueCodec::clampToInt(int64_t(value()) + pageStep())));
    stepTimer_->start(100);
    event->accept();
}

void DSlider::timerRead()
{
    // At the target this sets the same value again, which emits nothing; the timer runs on until
    // the release.
    setValue(qMin(target_, ValueCodec::clampToInt(int64_t(value()) + pageStep())));
}

void DSlider::mouseMoveEvent(QMouseEvent *event)
{
    // A move that did not begin on the handle is left to the parent widget.
    if (pressedPart_ != PressedHandle) {
        event->ignore();
        return;
    }
    event->accept();
    const int v = valueAtPos(alongAxis(event->pos()) - dragOffset_);
    setSliderPosition(qMin(v, limit_));
}

void DSlider::mouseReleaseEvent(QMouseEvent *event)
{
    pressedPart_ = PressedNone;
    stepTimer_->stop();
    QSlider::mouseReleaseEvent(event);
}

void DSlider::wheelEvent(QWheelEvent *event)
{
    // Upward steps stop at the limit and pull a higher value back to it. Downward steps are
    // bounded by the slider's own minimum in setValue().
    if (wheelDelta(event) > 0)
        setValue(value() >= limit_ ? limit_ : value() + 1);
    else
        setValue(ValueCodec::clampToInt(int64_t(value()) - 1));
    event->accept();
}

void DSlider::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Left and right are reported by signal and leave the value alone.
    case Qt::Key_Left: emit keyPressLeft(); return;
    case Qt::Key_Right: emit keyPressRight(); return;
    default: QAbstractSlider::keyPressEvent(event); return;
    }
}

void DSlider::focusInEvent(QFocusEvent *event)
{
    emit InSelected();
    QWidget::focusInEvent(event);
}

void DSlider::focusOutEvent(QFocusEvent *event)
{
    emit OutSelected();
    QWidget::focusOutEvent(event);
}

void DSlider::paintEvent(QPaintEvent *event)
{
    // The ticks go first so that the base class paints the groove and handle over them.
    if (tickPosition() == QSlider::TicksBothSides)
        paintTicks();
    QSlider::paintEvent(event);
}

// Nine tick rows from 5 px below the top to 5 px above the bottom: five long
// light rows and four short dark ones, under the groove and handle.
void DSlider::paintTicks()
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    // Nine rows leave eight gaps: at a height of 170 the spacing is 20 and the rows lie at 5, 25
    // and so on to 165.
    const double g = (height() - 10) / 8.0;
    QPainter painter(this);
    for (int k = 0; k <= 8; ++k) {
        const int y = int(5 + k * g);
        if (k % 2 == 0) {
            painter.setPen(QPen(QColor(150, 150, 150), 1, Qt::SolidLine));
            painter.drawLine(1, y, groove.left() - 5, y);
            painter.drawLine(groove.left() + 10, y, groove.left() + width(), y);
        } else {
            painter.setPen(QPen(QColor(100, 100, 100), 1, Qt::SolidLine));
            painter.drawLine(1, y, groove.left() - 10, y);
            painter.drawLine(groove.left() + groove.width() + 10, y, width() - 1, y);
        }
    }
}
