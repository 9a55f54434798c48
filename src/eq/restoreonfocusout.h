#ifndef RESTOREONFOCUSOUT_H
#define RESTOREONFOCUSOUT_H

#include <QObject>

#include <functional>

class QLineEdit;

// Puts the stored value back into an edit that loses the focus with text its validator
// does not accept (an empty edit, a number out of range). The edit then confirms the
// restored text, which its panel recognises as its own and ignores: nothing is sent.
class RestoreOnFocusOut : public QObject
{
    Q_OBJECT
public:
    RestoreOnFocusOut(QLineEdit *edit, std::function<void()> restore);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *edit_;
    std::function<void()> restore_;
};

#endif // RESTOREONFOCUSOUT_H
