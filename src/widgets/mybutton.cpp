#include "widgets/mybutton.h"

#include <QMouseEvent>

MyButton::MyButton(QWidget *parent)
    : QPushButton(parent)
{
}

void MyButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    emit execClose();
}

void MyButton::mouseMoveEvent(QMouseEvent *event)
{
    // Accepted, so the move reaches neither the press tracking nor the parent.
    event->accept();
}
