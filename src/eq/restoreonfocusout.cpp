#include "eq/restoreonfocusout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>

RestoreOnFocusOut::RestoreOnFocusOut(QLineEdit *edit, std::function<void()> restore)
    : QObject(edit)
    , edit_(edit)
    , restore_(std::move(restore))
{
    edit->installEventFilter(this);
}

bool RestoreOnFocusOut::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != edit_ || event->type() != QEvent::FocusOut || edit_->hasAcceptableInput())
        return false;
    // The edit handles its focus-out without us: with unacceptable text it confirms nothing.
    edit_->removeEventFilter(this);
    QCoreApplication::sendEvent(edit_, event);
    edit_->installEventFilter(this);
    restore_();
    return true;
}
