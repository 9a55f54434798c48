/*
 * Filters one edit's events to run restore_ on a focus-out with unacceptable text; the edit owns
 * the filter and still handles the event.
 */
#include "eq/restoreonfocusout.h"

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
    if (watched == edit_ && event->type() == QEvent::FocusOut && !edit_->hasAcceptableInput())
        restore_();
    return false;
}
