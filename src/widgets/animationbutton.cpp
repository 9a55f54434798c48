/*
 * Keeps three pairs of sizes to animate the picture: its natural size, a base size set on entering
 * or leaving, and the drawn size. The hover events set the base and start one of two animations,
 * whose steps reach the slots that derive the drawn size from it. paintEvent() then scales the
 * picture to the drawn size.
 */
#include "widgets/animationbutton.h"

#include "data/valuecodec.h"

#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>

namespace {
constexpr int kRestShrink = 25;
constexpr int kGrowStep = 5;
// Larger pictures than this are not scaled (the scaled copy could not be allocated).
constexpr int kMaxDrawnSide = 16384;
}

AnimationButton::AnimationButton(QWidget *parent)
    : QWidget(parent)
    , enterAnimation_(makeAnimation(SLOT(enterImageChanged(QVariant))))
    , leaveAnimation_(makeAnimation(SLOT(leaveImageChanged(QVariant))))
{
}

// The steps run from 0 to 5, and 5 times kGrowStep is 25, which equals kRestShrink, so a full run
// covers exactly the distance between rest and full size.
QVariantAnimation *AnimationButton::makeAnimation(const char *slot)
{
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(0);
    animation->setEndValue(5);
    animation->setDuration(200);
    animation->setEasingCurve(QEasingCurve::Linear);
    connect(animation, SIGNAL(valueChanged(QVariant)), this, slot);
    return animation;
}

void AnimationButton::enterEvent(QEvent *)
{
    // The base drops to the rest size for the slot to add to: a 100 px side starts at 75 and ends
    // at 100. leaveEvent() restores the base for the next entry.
    baseWidth_ = ValueCodec::clampToInt(int64_t(baseWidth_) - kRestShrink);
    baseHeight_ = ValueCodec::clampToInt(int64_t(baseHeight_) - kRestShrink);
    enterAnimation_->start(); // does nothing while it runs
}

void AnimationButton::leaveEvent(QEvent *)
{
    // Leaving counts down from the full size, so the same side goes from 100 to 75.
    baseWidth_ = pixWidth_;
    baseHeight_ = pixHeight_;
    leaveAnimation_->start();
}

void AnimationButton::enterImageChanged(QVariant index)
{
    const int64_t grow = int64_t(index.toInt()) * kGrowStep;
    drawnWidth_ = ValueCodec::clampToInt(baseWidth_ + grow);
    drawnHeight_ = ValueCodec::clampToInt(baseHeight_ + grow);
    update();
}

void AnimationButton::leaveImageChanged(QVariant index)
{
    const int64_t shrink = int64_t(index.toInt()) * kGrowStep;
    drawnWidth_ = ValueCodec::clampToInt(baseWidth_ - shrink);
    drawnHeight_ = ValueCodec::clampToInt(baseHeight_ - shrink);
    update();
}

void AnimationButton::setText(QString text)
{
    this->text = text;
    update();
}

void AnimationButton::setImage(QString image)
{
    this->image = image;
    const QPixmap pix(image);
    // An image that fails to load has size 0, which makes the drawn size -25; paintEvent() then
    // leaves the picture out.
    pixWidth_ = pix.width();
    pixHeight_ = pix.height();
    baseWidth_ = pixWidth_;
    baseHeight_ = pixHeight_;
    drawnWidth_ = pixWidth_ - kRestShrink;
    drawnHeight_ = pixHeight_ - kRestShrink;
    update();
}

void AnimationButton::paintEvent(QPaintEvent *)
{
    if (image.isEmpty())
        return;
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPixmap pix(image);
    // A picture that is skipped here still gets its caption below.
    if (!pix.isNull() && drawnWidth_ > 0 && drawnHeight_ > 0 && drawnWidth_ <= kMaxDrawnSide
        && drawnHeight_ <= kMaxDrawnSide) {
        const QPixmap scaled = pix.scaled(drawnWidth_, drawnHeight_, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const int x = (w - 1) / 2 - drawnWidth_ / 2;
        // The extra 10 px lift is half the height of the caption strip, centring the picture's box
        // in the space above it.
        const int y = (h - 1) / 2 - drawnHeight_ / 2 - 10;
        painter.drawPixmap(x, y, scaled);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(0, h - 20, w, 20), Qt::AlignCenter, text);
}
