/*
 * Draws a round gauge that also works as a knob, set by clicking, dragging or the wheel. Input is
 * turned into a candidate value and passed to setValue(), which accepts it only within the range,
 * then emits the change and asks for a repaint. Entering or leaving with the mouse runs an
 * animation that alters the radii of the two central discs. Painting uses a frame 200 units across
 * centred on the widget, so the drawing code works with fixed coordinates at any widget size.
 */
#include "widgets/gaugeprogressbar.h"

#include "data/alldata.h"
#include "data/valuecodec.h"
#include "widgets/wheeldelta.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QTime>
#include <QVariantAnimation>
#include <QtMath>
#include <cmath>

namespace {
// A range of exactly these two ends switches the wheel to frequency steps.
constexpr int kFreqLow = 20;
constexpr int kFreqHigh = 20000;
// The painter's frame is 200 units across: no radius needs more than half of it.
constexpr int kMaxRadius = 100;

int boundedRadius(int r)
{
    return qBound(0, r, kMaxRadius);
}
} // namespace

GaugeProgressBar::GaugeProgressBar(QWidget *parent)
    : QWidget(parent)
    , radiusAnimation_(new QVariantAnimation(this))
{
    // The easing curve slot draws from Qt's process-wide generator; seed it from the clock.
    const QTime now = QTime::currentTime();
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    qsrand(uint(now.second() * 1000 + now.msec()));
    QT_WARNING_POP

    radiusAnimation_->setStartValue(0);
    // Ten steps move each disc's radius by 10 units between its two resting sizes.
    radiusAnimation_->setEndValue(10);
    radiusAnimation_->setDuration(300);
    radiusAnimation_->setEasingCurve(QEasingCurve::Linear);
    connect(radiusAnimation_, SIGNAL(valueChanged(QVariant)), this, SLOT(updateRadius(QVariant)));

    setFont(QFont(QStringLiteral("Arial"), 9));
}

QSize GaugeProgressBar::sizeHint() const
{
    return QSize(200, 200);
}

QSize GaugeProgressBar::minimumSizeHint() const
{
    return QSize(20, 20);
}

void GaugeProgressBar::setEasingCurve()
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    radiusAnimation_->setEasingCurve(QEasingCurve::Type(qrand() % 40));
    QT_WARNING_POP
}

void GaugeProgressBar::updateRadius(QVariant radius)
{
    // Any step a caller hands in keeps both discs within the frame.
    const int v = qBound(-kMaxRadius, radius.toInt(), kMaxRadius);
    // Over an animation run the outer disc shrinks from 85 to 75 and the inner from 80 to 70 on
    // hover; on leave both grow back. Each branch starts where a complete run of the other ends.
    if (hovered_) {
        outerRadius_ = boundedRadius(85 - v);
        innerRadius_ = boundedRadius(80 - v);
    } else {
        outerRadius_ = boundedRadius(75 + v);
        innerRadius_ = boundedRadius(70 + v);
    }
    update();
}

// A range is usable when both ends and its width are finite numbers.
static bool usableRange(double minValue, double maxValue)
{
    // A NaN fails the first comparison. The width needs its own test because two finite ends can
    // overflow: from -1e308 to 1e308 it is infinite.
    return minValue < maxValue && std::isfinite(minValue) && std::isfinite(maxValue)
           && std::isfinite(maxValue - minValue);
}

void GaugeProgressBar::setRange(double minValue, double maxValue)
{
    // An unusable range is ignored, and the old range and value stay.
    if (!usableRange(minValue, maxValue))
        return;
    applyRange(minValue, maxValue);
}

void GaugeProgressBar::setRange(int minValue, int maxValue)
{
    setRange(double(minValue), double(maxValue));
}

void GaugeProgressBar::setMinValue(double minValue)
{
    // The argument hides the member of the same name, while maxValue is the current member. A
    // minimum at or above it is refused, so to go from 0..100 to 200..300 by single setters, the
    // maximum has to be set first.
    if (!usableRange(minValue, maxValue))
        return;
    applyRange(minValue, maxValue);
}

void GaugeProgressBar::setMaxValue(double maxValue)
{
    if (!usableRange(minValue, maxValue))
        return;
    applyRange(minValue, maxValue);
}

void GaugeProgressBar::applyRange(double minValue, double maxValue)
{
    // The new ends are stored first because setValue() checks against them. With value 80 and a
    // new range of 0 to 50, the value becomes 50 and valueChanged() is emitted.
    this->minValue = minValue;
    this->maxValue = maxValue;
    if (value < minValue)
        setValue(minValue);
    else if (value > maxValue)
        setValue(maxValue);
    // The repaint is needed even when the value stays, since its share of the sweep has changed.
    update();
}

void GaugeProgressBar::setValue(double value)
{
    // The negated comparisons also turn a NaN away.
    if (!(value >= minValue) || !(value <= maxValue) || value == this->value)
        return;
    // Stored before the signal, so slots that read the gauge see the new value. The signal carries
    // an int and so loses any fraction.
    this->value = value;
    emit valueChanged(ValueCodec::saturatingInt(value));
    update();
}

void GaugeProgressBar::setValue(int value)
{
    setValue(double(value));
}

void GaugeProgressBar::setPrecision(int precision)
{
    // More than three decimals are refused and the former setting stays.
    if (precision > 3 || precision == this->precision)
        return;
    this->precision = precision;
    update();
}

void GaugeProgressBar::setStartAngle(int startAngle)
{
    if (startAngle == this->startAngle)
        return;
    // Counted in degrees clockwise from 6 o'clock, as drawProgress() and drawPointer() use it.
    this->startAngle = startAngle;
    update();
}

void GaugeProgressBar::setEndAngle(int endAngle)
{
    if (endAngle == this->endAngle)
        return;
    this->endAngle = endAngle;
    update();
}

void GaugeProgressBar::setBgColor(const QColor &bgColor)
{
    if (bgColor == this->bgColor)
        return;
    this->bgColor = bgColor;
    update();
}

void GaugeProgressBar::setProgressColor(const QColor &progressColor)
{
    if (progressColor == this->progressColor)
        return;
    this->progressColor = progressColor;
    update();
}

void GaugeProgressBar::setProgressBgColor(const QColor &progressBgColor)
{
    if (progressBgColor == this->progressBgColor)
        return;
    this->progressBgColor = progressBgColor;
    update();
}

void GaugeProgressBar::setCircleColorStart(const QColor &circleColorStart)
{
    if (circleColorStart == this->circleColorStart)
        return;
    this->circleColorStart = circleColorStart;
    update();
}

void GaugeProgressBar::setCircleColorEnd(const QColor &circleColorEnd)
{
    if (circleColorEnd == this->circleColorEnd)
        return;
    this->circleColorEnd = circleColorEnd;
    update();
}

void GaugeProgressBar::setTextColor(const QColor &textColor)
{
    if (textColor == this->textColor)
        return;
    this->textColor = textColor;
    update();
}

void GaugeProgressBar::setShowPointer(bool showPointer)
{
    if (showPointer == this->showPointer)
        return;
    this->showPointer = showPointer;
    update();
}

void GaugeProgressBar::setShowValue(bool showValue)
{
    if (showValue == this->showValue)
        return;
    this->showValue = showValue;
    update();
}

void GaugeProgressBar::setPointerStyle(GaugeProgressBar::PointerStyle pointerStyle)
{
    if (pointerStyle == this->pointerStyle)
        return;
    this->pointerStyle = pointerStyle;
    update();
}

void GaugeProgressBar::mousePressEvent(QMouseEvent *event)
{
    // A press moves the value to the clicked angle at once; moves follow until the release.
    pressed_ = true;
    setValueFromPos(event->pos());
}

void GaugeProgressBar::mouseReleaseEvent(QMouseEvent *)
{
    pressed_ = false;
}

void GaugeProgressBar::mouseMoveEvent(QMouseEvent *event)
{
    if (pressed_)
        setValueFromPos(event->pos());
}

// The angle about the centre, 0 at 12 o'clock and growing clockwise, picks the
// value: the top is the middle of the range, the ends lie sweep/2 to either side.
void GaugeProgressBar::setValueFromPos(const QPoint &pos)
{
    const double span = sweep();
    // The sweep is a divisor below, and a negative one would reverse the scale.
    if (span <= 0)
        return;
    const int cx = (width() - 1) / 2;
    const int cy = (height() - 1) / 2;
    // Straight right of the centre gives 90. With a sweep of 270 and a range of 0 to 100 that is
    // (90 + 135) * 100 / 270, about 83.3. At 170 degrees the result is about 113, which setValue()
    // drops, so clicks in the gap between the scale's ends change nothing.
    const double angle = -qRadiansToDegrees(qAtan2(double(cx - pos.x()), double(cy - pos.y())));
    setValue(minValue + (angle + span / 2) * (maxValue - minValue) / span);
}

void GaugeProgressBar::wheelEvent(QWheelEvent *event)
{
    // Accepting the event keeps a surrounding scroll area from scrolling too.
    event->accept();
    const bool up = wheelDelta(event) > 0;
    if (minValue == kFreqLow && maxValue == kFreqHigh) {
        stepFrequency(up);
        return;
    }
    if (up)
        setValue(qMin(value + 1, maxValue));
    else
        setValue(qMax(value - 1, minValue));
}

// A 20..20000 Hz knob steps one index of the frequency scale.
void GaugeProgressBar::stepFrequency(bool up)
{
    const int index = AllData::FreqToIndex(ValueCodec::saturatingInt(value));
    if (up) {
        // At either end of the scale the exact limit is set, so no index beyond the ends is looked
        // up.
        if (index >= AllData::FreqToIndex(kFreqHigh))
            setValue(kFreqHigh);
        else
            setValue(AllData::IndexToFreq(index + 1));
    } else {
        if (index <= AllData::FreqToIndex(kFreqLow))
            setValue(kFreqLow);
        else
            setValue(AllData::IndexToFreq(index - 1));
    }
}

void GaugeProgressBar::restartRadiusAnimation()
{
    // start() has no effect on a running animation, so it is stopped first; a quick leave then
    // begins again at step 0.
    radiusAnimation_->stop();
    radiusAnimation_->start();
}

void GaugeProgressBar::enterEvent(QEvent *)
{
    // Set before the restart, because updateRadius() reads it to choose the direction.
    hovered_ = true;
    restartRadiusAnimation();
}

void GaugeProgressBar::leaveEvent(QEvent *)
{
    hovered_ = false;
    restartRadiusAnimation();
}

void GaugeProgressBar::paintEvent(QPaintEvent *)
{
    const int side = qMin(width(), height());
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The move comes before the scaling because it is in widget pixels. Afterwards the shorter
    // side spans 200 units: at 100 px the factor is 0.5.
    painter.translate(width() / 2, height() / 2);
    painter.scale(side / 200.0, side / 200.0);

    // Painted from back to front: the discs cover the middle of the progress pies, leaving a ring
    // visible, and the pointer and number lie on top.
    drawBg(&painter);
    drawProgress(&painter);
    drawCircleOuter(&painter);
    drawCircle(&painter);
    if (showPointer)
        drawPointer(&painter);
    if (showValue)
        drawValue(&painter);
}

void GaugeProgressBar::drawBg(QPainter *painter)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(bgColor);
    painter->drawEllipse(-99, -99, 198, 198);
    painter->restore();
}

void GaugeProgressBar::drawProgress(QPainter *painter)
{
    const double span = sweep();
    // The value's share of the sweep; the remainder is drawn in the other colour.
    const double used = span * (value - minValue) / (maxValue - minValue);
    const double rest = span - used;
    const QRect rect(-95, -95, 190, 190);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(progressColor);
    // Qt counts pie angles in sixteenths of a degree, counter-clockwise from 3 o'clock, so 270 is
    // the bottom. Each pie starts at its far end and runs back. With a start angle of 45, a sweep
    // of 270 and a value halfway, the used part starts at 90, the top, and spans 135 back to 225.
    painter->drawPie(rect, ValueCodec::saturatingInt((270.0 - startAngle - used) * 16),
                     ValueCodec::saturatingInt(used * 16));
    painter->setBrush(progressBgColor);
    // In the same example the rest starts at -45 and spans 135, meeting the used part at 90.
    painter->drawPie(rect, ValueCodec::saturatingInt((270.0 - startAngle - used - rest) * 16),
                     ValueCodec::saturatingInt(rest * 16));
    painter->restore();
}

void GaugeProgressBar::drawCircleOuter(QPainter *painter)
{
    const int r = outerRadius_;
    painter->save();
    painter->setPen(Qt::NoPen);
    // The background colour separates the progress ring from the inner disc.
    painter->setBrush(bgColor);
    painter->drawEllipse(-r, -r, r * 2, r * 2);
    painter->restore();
}

void GaugeProgressBar::drawCircle(QPainter *painter)
{
    const int r = innerRadius_;
    // The gradient is tied to the radius, so its colours stay at the disc's top and bottom while
    // it is animated.
    QLinearGradient gradient(0, -r, 0, r);
    gradient.setColorAt(0, circleColorStart);
    gradient.setColorAt(1, circleColorEnd);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawEllipse(-r, -r, r * 2, r * 2);
    painter->restore();
}

// The pointer is drawn along the positive y axis after turning the painter
// clockwise to the start of the scale and then by the value's share of the sweep.
void GaugeProgressBar::drawPointer(QPainter *painter)
{
    painter->save();
    painter->rotate(startAngle);
    // With a start angle of 45, a sweep of 270 and a value halfway, the total turn is 180 and the
    // pointer is upright. The surrounding save and restore keep the number drawn later from being
    // turned as well.
    painter->rotate((value - minValue) / (maxValue - minValue) * sweep());
    switch (pointerStyle) {
    case PointerStyle_Circle: drawPointerCircle(painter); break;
    case PointerStyle_Indicator: drawPointerIndicator(painter); break;
    case PointerStyle_IndicatorR: drawPointerIndicatorR(painter); break;
    case PointerStyle_Triangle: drawPointerTriangle(painter); break;
    }
    painter->restore();
}

void GaugeProgressBar::drawPointerCircle(QPainter *painter)
{
    const int r = innerRadius_;
    painter->setPen(Qt::NoPen);
    painter->setBrush(progressColor);
    // The dot is 30 across and its centre lies 30 inside the disc's edge, so it follows the radius
    // animation.
    painter->drawEllipse(-15, r - 45, 30, 30);
}

void GaugeProgressBar::drawPointerIndicator(QPainter *painter)
{
    const int r = innerRadius_;
    // A needle from the centre to 15 short of the disc's edge: at radius 80 the tip is at 65.
    const QPolygon triangle({QPoint(-8, 0), QPoint(8, 0), QPoint(0, r - 15)});
    painter->setPen(Qt::NoPen);
    painter->setBrush(progressColor);
    painter->drawConvexPolygon(triangle);
    // The hub grows with the needle, a quarter of its length: 65 / 4 gives a radius of 16.
    const int q = (r - 15) / 4;
    painter->drawEllipse(-q, -q, q * 2, q * 2);
}

void GaugeProgressBar::drawPointerIndicatorR(QPainter *painter)
{
    const int r = innerRadius_;
    const QPolygon triangle({QPoint(-8, 0), QPoint(8, 0), QPoint(0, r - 15)});
    QPen pen(progressColor, 1);
    painter->setPen(pen);
    painter->setBrush(progressColor);
    painter->drawConvexPolygon(triangle);
    // The thick line with round caps softens the needle's tip, which the polygon alone would leave
    // sharp.
    pen.setWidth(4);
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    painter->drawLine(0, 0, 0, r - 15);
    const int q = (r - 15) / 4;
    painter->drawEllipse(-q, -q, q * 2, q * 2);
}

void GaugeProgressBar::drawPointerTriangle(QPainter *painter)
{
    const int r = innerRadius_;
    // A small marker near the rim, with no needle or hub: its base is 25 and its tip 5 inside the
    // disc's edge.
    const QPolygon triangle({QPoint(-10, r - 25), QPoint(10, r - 25), QPoint(0, r - 5)});
    painter->setPen(Qt::NoPen);
    painter->setBrush(progressColor);
    painter->drawConvexPolygon(triangle);
}

void GaugeProgressBar::drawValue(QPainter *painter)
{
    painter->save();
    painter->setPen(textColor);
    QFont f;
    f.setWeight(75);
    // The number is smaller when it shares the disc with a pointer. The size is in frame units, so
    // the text scales with the widget.
    f.setPixelSize(showPointer ? 50 : 85);
    painter->setFont(f);
    painter->drawText(QRect(-100, -100, 200, 200), Qt::AlignCenter,
                      QString("%1").arg(value, 0, 'f', precision));
    painter->restore();
}
