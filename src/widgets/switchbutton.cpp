/*
 * Keeps an on/off state and moves a knob between 0 and an end position derived from the size and
 * the style. A click, or setChecked() once armed, goes through startSlide(), which fixes the
 * target and starts the timer; its ticks run updateValue() until the knob has arrived. A resize,
 * or the first show after a resize while hidden, places the knob at once instead. Painting works
 * from the state, the settings and knobPos_.
 */
#include "widgets/switchbutton.h"

#include "data/valuecodec.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTimer>

SwitchButton::SwitchButton(QWidget *parent)
    : QWidget(parent)
    , timer_(new QTimer(this))
{
    step_ = stepSize();
    timer_->setInterval(5);
    connect(timer_, SIGNAL(timeout()), this, SLOT(updateValue()));
    QFont f(QStringLiteral("Microsoft Yahei"), 10);
    f.setWeight(75);
    f.setItalic(false);
    setFont(f);
}

bool SwitchButton::isAnimating() const
{
    return timer_->isActive();
}

// w / 50 pixels a tick, at least one so that a narrow switch still arrives.
int SwitchButton::stepSize() const
{
    // Integer division: 120 pixels give a step of 2, 40 pixels give 0, which is raised to 1.
    return qMax(1, width() / 50);
}

int SwitchButton::endPositionFor(bool state) const
{
    if (!state)
        return 0;
    const int w = width();
    const int h = height();
    switch (buttonStyle) {
    // The odd pixel goes to the travel: a width of 101 gives 51, and the knob's half of 50 then
    // ends exactly at 101.
    case ButtonStyle_Rect: return w - w / 2;
    case ButtonStyle_CircleIn: return w - h;
    // The knob is h - space wide here, so its right edge meets the widget's: 100 by 30 with space
    // 2 gives 72, and 72 + 28 = 100. The sum is formed in 64 bits so that it cannot overflow
    // before the clamp.
    case ButtonStyle_CircleOut: return ValueCodec::clampToInt(int64_t(w) - h + space);
    // Styles without a knob keep the previous target.
    default: return endPos_;
    }
}

// The new state must be in checked before this is called, because the target is derived from it.
// Starting a running timer only restarts its interval, so a change in mid-slide turns the knob
// round from where it is.
void SwitchButton::startSlide()
{
    step_ = stepSize();
    endPos_ = endPositionFor(checked);
    timer_->start();
}

void SwitchButton::mousePressEvent(QMouseEvent *)
{
    checked = !checked;
    // Emitted before the slide starts: a directly connected slot already reads the new state, and
    // if it calls setChecked() the slide still follows the final state, as startSlide() reads
    // checked afterwards.
    emit checkedChanged(checked);
    startSlide();
}

void SwitchButton::setChecked(bool checked)
{
    if (this->checked == checked)
        return;
    this->checked = checked;
    // Until ChangeBug arms the animation the knob stays where it is; the next
    // resize puts it at the end of the new state.
    if (animationArmed_)
        startSlide();
    update();
}

// A moving tick may carry the knob past the end by less than a step; the following tick then pins
// it to endPos_ and stops the timer. A rectangular switch 130 wide has step 2 and end 65: the knob
// goes 64, 66, then back to 65.
void SwitchButton::updateValue()
{
    if (checked) {
        if (knobPos_ < endPos_) {
            knobPos_ = ValueCodec::clampToInt(int64_t(knobPos_) + step_);
        } else {
            knobPos_ = endPos_;
            timer_->stop();
        }
    } else {
        if (knobPos_ > endPos_) {
            knobPos_ = ValueCodec::clampToInt(int64_t(knobPos_) - step_);
        } else {
            knobPos_ = endPos_;
            timer_->stop();
        }
    }
    update();
}

void SwitchButton::resizeEvent(QResizeEvent *)
{
    // Remembered for showEvent(), since the state, style or space may still change before the
    // switch is seen.
    placedUnseen_ = !isVisible();
    placeKnob();
}

// A switch laid out before it is first shown (a page built in idle time) had its
// resize then; shown, it places the knob as that resize would now, as a switch
// sized at its first show does.
void SwitchButton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!placedUnseen_)
        return;
    placedUnseen_ = false;
    placeKnob();
}

void SwitchButton::placeKnob()
{
    step_ = stepSize();
    knobPos_ = endPositionFor(checked);
    update();
}

void SwitchButton::setButtonStyle(SwitchButton::ButtonStyle buttonStyle)
{
    // Only repaints; the knob keeps its position until it is next placed or slid.
    this->buttonStyle = buttonStyle;
    update();
}

void SwitchButton::setBgColor(QColor bgColorOff, QColor bgColorOn)
{
    this->bgColorOff = bgColorOff;
    this->bgColorOn = bgColorOn;
    update();
}

void SwitchButton::setSliderColor(QColor sliderColorOff, QColor sliderColorOn)
{
    this->sliderColorOff = sliderColorOff;
    this->sliderColorOn = sliderColorOn;
    update();
}

void SwitchButton::setTextColor(QColor textColorOff, QColor textColorOn)
{
    this->textColorOff = textColorOff;
    this->textColorOn = textColorOn;
    update();
}

void SwitchButton::setText(QString textOff, QString textOn)
{
    this->textOff = textOff;
    this->textOn = textOn;
    update();
}

void SwitchButton::setImage(QString imageOff, QString imageOn)
{
    this->imageOff = imageOff;
    this->imageOn = imageOn;
    update();
}

// The painting doubles the space and adds it to widget coordinates: kept far inside the int range.
void SwitchButton::setSpace(int space)
{
    constexpr int kSpaceLimit = 1 << 20;
    this->space = qBound(-kSpaceLimit, space, kSpaceLimit);
    update();
}

void SwitchButton::setRectRadius(int rectRadius)
{
    this->rectRadius = rectRadius;
    update();
}

void SwitchButton::ChangeBug()
{
    // Nothing lowers this again, and only setChecked() looks at it: a click slides the knob with
    // or without it.
    animationArmed_ = true;
}

void SwitchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (buttonStyle == ButtonStyle_Image) {
        drawImage(&painter);
        return;
    }
    // The order matters: the knob covers the background, and the text goes over both.
    drawBg(&painter);
    drawSlider(&painter);
    drawText(&painter);
}

void SwitchButton::drawImage(QPainter *painter)
{
    const QPixmap pix(checked ? imageOn : imageOff);
    if (pix.isNull())
        return;
    // Centres the picture; one larger than the widget gets a negative start and is cropped at both
    // sides.
    const int x = (width() - 1) / 2 - pix.width() / 2;
    const int y = (height() - 1) / 2 - pix.height() / 2;
    painter->drawPixmap(x, y, pix);
}

void SwitchButton::drawBg(QPainter *painter)
{
    const int w = width();
    const int h = height();
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(checked ? bgColorOn : bgColorOff);
    if (buttonStyle == ButtonStyle_Rect) {
        painter->drawRoundedRect(QRect(0, 0, w, h), rectRadius, rectRadius);
    } else if (buttonStyle == ButtonStyle_CircleIn) {
        QPainterPath path;
        // One closed outline, counter-clockwise from the top left: down the left half circle,
        // along the bottom, up the right half circle and back along the top. Qt measures arc
        // angles in degrees from three o'clock, so 90 is the top and 270 the bottom.
        path.moveTo(h / 2, 0);
        path.arcTo(QRectF(0, 0, h, h), 90, 180);
        path.lineTo(w - h / 2, h);
        path.arcTo(QRectF(w - h, 0, h, h), 270, 180);
        path.lineTo(h / 2, 0);
        painter->drawPath(path);
    } else if (buttonStyle == ButtonStyle_CircleOut) {
        painter->drawRoundedRect(QRect(space, space, w - space * 2, h - space * 2), rectRadius, rectRadius);
    }
    painter->restore();
}

void SwitchButton::drawSlider(QPainter *painter)
{
    const int w = width();
    const int h = height();
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(checked ? sliderColorOn : sliderColorOff);
    if (buttonStyle == ButtonStyle_Rect) {
        painter->drawRoundedRect(QRect(knobPos_ + space, space, w / 2 - space * 2, h - space * 2),
                                 rectRadius, rectRadius);
    } else if (buttonStyle == ButtonStyle_CircleIn) {
        painter->drawEllipse(QRect(knobPos_ + space, space, h - space * 2, h - space * 2));
    } else if (buttonStyle == ButtonStyle_CircleOut) {
        // Half the space stays free above and below: height 30 and space 2 give a circle of 28
        // starting at y 1.
        painter->drawEllipse(QRect(knobPos_, space / 2, h - space, h - space));
    }
    painter->restore();
}

void SwitchButton::drawText(QPainter *painter)
{
    const int w = width();
    const int h = height();
    painter->save();
    if (checked) {
        painter->setPen(textColorOn);
        // With width 100 and space 2 the "on" text is centred between 0 and 54, the "off" text
        // between 50 and 98.
        painter->drawText(QRect(0, 0, w / 2 + space * 2, h), Qt::AlignCenter, textOn);
    } else {
        painter->setPen(textColorOff);
        painter->drawText(QRect(w / 2, 0, w / 2 - space, h), Qt::AlignCenter, textOff);
    }
    painter->restore();
}
