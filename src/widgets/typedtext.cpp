/*
 * Reads whole numbers from edit text and puts the stored text back when there is none.
 */
#include "widgets/typedtext.h"

#include <QLineEdit>
#include <QString>

#include <algorithm>

namespace TypedText {

bool wholeNumber(const QString &text, int *value)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    // toInt() returns 0 on failure, so copying it unchecked would overwrite the caller's number.
    if (ok)
        *value = v;
    return ok;
}

bool readEdit(QLineEdit *edit, const QString &storedText, int *value)
{
    if (wholeNumber(edit->text(), value))
        return true;
    edit->setText(storedText);
    return false;
}

bool holdsDigit(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace TypedText
