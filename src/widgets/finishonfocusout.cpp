#include "widgets/finishonfocusout.h"

#include "widgets/mylineedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

namespace FinishOnFocusOut {

namespace {

// Qt 5's own test: not when the focus goes to the edit's own popup, and only for acceptable text.
bool qtFinishes(const QLineEdit *edit, const QFocusEvent *event)
{
    const QWidget *popup = QApplication::activePopupWidget();
    if (event->reason() == Qt::PopupFocusReason && popup && popup->parentWidget() == edit)
        return false;
    return edit->hasAcceptableInput();
}

// Delivers a plain line edit's focus-out itself, so that the check runs after the edit's handling.
class Filter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit || event->type() != QEvent::FocusOut)
            return false;
        // event() bypasses the filters: the edit handles the focus-out once, here.
        run(edit, static_cast<QFocusEvent *>(event), [edit, event] { edit->event(event); });
        return true;
    }
};

} // namespace

void run(QLineEdit *edit, QFocusEvent *event, const std::function<void()> &handleFocusOut)
{
    bool finished = false;
    const QMetaObject::Connection seen =
        QObject::connect(edit, &QLineEdit::editingFinished, [&finished] { finished = true; });
    QPointer<QLineEdit> alive(edit);
    handleFocusOut();
    if (!alive)
        return;
    QObject::disconnect(seen);
    if (!finished && qtFinishes(edit, event))
        emit edit->editingFinished();
}

void install(QWidget *page)
{
    const QString name = QStringLiteral("finishOnFocusOut");
    if (page->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return; // installed already
    auto *filter = new Filter(page);
    filter->setObjectName(name);
    for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
        if (!qobject_cast<MyLineEdit *>(edit))
            edit->installEventFilter(filter);
    }
}

} // namespace FinishOnFocusOut
