/*
 * Keeps focused_ in step with the focus events, and wheelEvent reads that flag to decide whether
 * to act.
 */
#include "widgets/hslider.h"

#include "widgets/wheeldelta.h"

#include <QKeyEvent>

HSlider::HSlider(QWidget *parent)
    : QSlider(parent)
{
}

void HSlider::wheelEvent(QWheelEvent *event)
{
    if (!focused_)
        return;
    if (wheelDelta(event) > 0)
        setValue(value() >= maximum() ? maximum() : value() + 1);
    else
        setValue(value() <= minimum() ? minimum() : value() - 1);
}

void HSlider::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Returning without the base call keeps QSlider from moving the value on Up and Down; other
    // keys keep their usual slider behaviour.
    case Qt::Key_Up: emit keyPressLeft(); return;
    case Qt::Key_Down: emit keyPressRight(); return;
    default: QSlider::keyPressEvent(event); return;
    }
}

void HSlider::focusInEvent(QFocusEvent *event)
{
    focused_ = true;
    emit InSelected();
    QWidget::focusInEvent(event);
}

void HSlider::focusOutEvent(QFocusEvent *event)
{
    focused_ = false;
    emit OutSelected();
    QWidget::focusOutEvent(event);
}
