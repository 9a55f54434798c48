#ifndef TYPEDVALUE_H
#define TYPEDVALUE_H

class QLineEdit;
class QWidget;

// The gates every edit's confirm slot passes. Qt emits editingFinished() on Return and again
// whenever the edit loses the focus (a click elsewhere, the window losing activation), changed
// or not; behind these gates a typed value is acted on once, when confirmed by Return or by
// leaving the edit.

// True once for each value the user typed into the edit, false when the edit still shows text
// the program set or a value already taken.
bool takeTypedValue(QLineEdit *edit);

// As takeTypedValue, and also true when the user pressed Return on text already taken: on the
// edits prepared by confirmOnReturn, Return on an unchanged value sends it again, while the
// focus leaving an unchanged edit does not.
bool takeConfirmedValue(QLineEdit *edit);

// Lets takeConfirmedValue tell Return from the focus leaving, for every line edit of page.
void confirmOnReturn(QWidget *page);

#endif // TYPEDVALUE_H
