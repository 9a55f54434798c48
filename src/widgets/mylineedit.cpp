/*
 * Turns wheel, focus and navigation-key events into signals and leaves the reaction to whoever
 * connects. The focus handlers set and clear focused_, and the wheel handler emits only while it
 * is set.
 */
#include "widgets/mylineedit.h"

#include "widgets/finishonfocusout.h"
#include "widgets/wheeldelta.h"

#include <QKeyEvent>

MyLineEdit::MyLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void MyLineEdit::wheelEvent(QWheelEvent *event)
{
    if (!focused_)
        return;
    // One signal per event, however large the turn; a delta of 0 counts as down.
    if (wheelDelta(event) > 0)
        emit IswheelTo();
    else
        emit IswheelDown();
}

void MyLineEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Home: emit keyPressHome(); return;
    case Qt::Key_End: emit keyPressEnd(); return;
    case Qt::Key_Left: emit keyPressLeft(); return;
    case Qt::Key_Up: emit keyPressTo(); return;
    case Qt::Key_Right: emit keyPressRight(); return;
    case Qt::Key_Down: emit keyPressDown(); return;
    case Qt::Key_PageUp: emit keyPressPgUp(); return;
    case Qt::Key_PageDown: emit keyPressPgDn(); return;
    // Only keys without a case reach the base class and edit the text. Modifiers are not looked
    // at, so Shift+Left emits as well instead of extending the selection.
    default: QLineEdit::keyPressEvent(event); return;
    }
}

void MyLineEdit::focusInEvent(QFocusEvent *event)
{
    focused_ = true;
    QLineEdit::focusInEvent(event);
    emit InSelected();
}

void MyLineEdit::focusOutEvent(QFocusEvent *event)
{
    focused_ = false;
    FinishOnFocusOut::run(this, event, [this, event] { QLineEdit::focusOutEvent(event); });
    emit OutSelected();
}
