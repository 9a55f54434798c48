#ifndef TYPEDVALUE_H
#define TYPEDVALUE_H

class QLineEdit;

// The one gate every edit's confirm slot passes: true once for each value the user typed
// into the edit, false when the edit still shows text the program set or a value already
// taken. Qt emits editingFinished() on Return and again whenever the edit loses the focus
// (a click elsewhere, the window losing activation), changed or not; behind this gate a
// typed value is acted on once, when confirmed by Return or by leaving the edit.
bool takeTypedValue(QLineEdit *edit);

#endif // TYPEDVALUE_H
