#include "widgets/typedvalue.h"

#include <QLineEdit>
#include <QVariant>

namespace {

// Raised by returnPressed(), which Qt emits just before the editingFinished() of the same key.
const char *const kReturnPressed = "panelReturnPressed";
// Set on an edit once confirmOnReturn has connected it, so a page nested in another is not
// connected twice.
const char *const kReturnWatched = "panelReturnWatched";

bool takeReturnPressed(QLineEdit *edit)
{
    const bool pressed = edit->property(kReturnPressed).toBool();
    edit->setProperty(kReturnPressed, false);
    return pressed;
}

} // namespace

// The edit's modified flag is raised by the user's typing and lowered by setText(); lowering
// it here makes the next editingFinished() of the same text a repeat.
bool takeTypedValue(QLineEdit *edit)
{
    if (!edit || !edit->isModified())
        return false;
    edit->setModified(false);
    return true;
}

bool takeConfirmedValue(QLineEdit *edit)
{
    if (!edit)
        return false;
    const bool pressed = takeReturnPressed(edit);
    return takeTypedValue(edit) || pressed;
}

void confirmOnReturn(QWidget *page)
{
    for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
        if (edit->property(kReturnWatched).toBool())
            continue;
        edit->setProperty(kReturnWatched, true);
        QObject::connect(edit, &QLineEdit::returnPressed, edit, [edit] { edit->setProperty(kReturnPressed, true); });
        // Lowered after every slot of this editingFinished() ran, also one that returned early.
        QObject::connect(edit, &QLineEdit::editingFinished, edit,
                         [edit] { edit->setProperty(kReturnPressed, false); }, Qt::QueuedConnection);
    }
}
