#ifndef FINISHONFOCUSOUT_H
#define FINISHONFOCUSOUT_H

#include <functional>

class QFocusEvent;
class QLineEdit;
class QWidget;

// Qt 5 emits editingFinished() whenever a line edit with acceptable text loses the focus, the
// window's deactivation included, whether the text changed or not; some Qt 5 builds emit it on
// focus-out only after a change. These give every edit the plain Qt 5 behaviour, so that each
// loss of the focus confirms the edit's value again.
namespace FinishOnFocusOut {

// Runs the edit's own focus-out handling, then emits editingFinished() if that handling did not
// where Qt 5 does.
void run(QLineEdit *edit, QFocusEvent *event, const std::function<void()> &handleFocusOut);

// The same for every plain QLineEdit of page; a MyLineEdit does it in its own handler.
void install(QWidget *page);

} // namespace FinishOnFocusOut

#endif // FINISHONFOCUSOUT_H
