#ifndef TYPEDTEXT_H
#define TYPEDTEXT_H

class QLineEdit;
class QString;

// What the panels read from the text typed into an edit.
namespace TypedText {

// The whole decimal number the text holds, as QString::toInt reads it; false, and the result
// untouched, for text it cannot read. A QIntValidator also accepts digits grouped with the
// locale's separator ("1,001", "0,080"), which toInt cannot read: such text is no value to
// store or send, whatever the validator says.
bool wholeNumber(const QString &text, int *value);

// The whole number in a validated edit's text. When there is none, the edit shows storedText
// (the stored value as the edit shows it) again and the result is false: the caller stores
// and sends nothing.
bool readEdit(QLineEdit *edit, const QString &storedText, int *value);

// True when the text holds a digit, of any script.
bool holdsDigit(const QString &text);

} // namespace TypedText

#endif // TYPEDTEXT_H
