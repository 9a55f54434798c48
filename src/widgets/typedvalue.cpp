#include "widgets/typedvalue.h"

#include <QLineEdit>

// The edit's modified flag is raised by the user's typing and lowered by setText(); lowering
// it here makes the next editingFinished() of the same text a repeat.
bool takeTypedValue(QLineEdit *edit)
{
    if (!edit || !edit->isModified())
        return false;
    edit->setModified(false);
    return true;
}
