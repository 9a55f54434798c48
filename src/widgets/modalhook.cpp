/*
 * Puts a queue in front of each modal dialog. The public calls that open one first ask takeAnswer
 * or takeFileName for a queued reply and run the real Qt dialog only if there is none. Queues,
 * record and strict flag sit in one process-wide state, so what one test leaves behind is seen by
 * the next until reset() clears it.
 */
#include "modalhook.h"

#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QQueue>

namespace {

// Button answers and file names wait in separate queues, so a queued answer does not satisfy a
// file dialog, nor a file name a message box.
struct HookState
{
    QQueue<int> answers;
    QQueue<QString> fileNames;
    QStringList shown;
    QString lastDefaultSuffix;
    bool strict = false;
};

HookState &state()
{
    // Built on the first call, so it is ready even if the hook is used while other static objects
    // are being initialised.
    static HookState s;
    return s;
}

QString runFileDialog(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                      QFileDialog::AcceptMode mode, const QString &defaultSuffix)
{
    QFileDialog dialog(parent, caption, dir, filter);
    ModalHook::prepareFileDialog(&dialog, mode, defaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) yields an empty string for an empty list, the same result as a cancelled dialog.
    return dialog.selectedFiles().value(0);
}

// What a dialog says: a message box's text, else the first label with text.
QString dialogText(QDialog *dialog)
{
    // Message boxes are asked directly, since their inner labels need not begin with the text.
    if (auto *box = qobject_cast<QMessageBox *>(dialog))
        return box->text();
    const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (!label->text().isEmpty())
            return label->text();
    }
    return QString();
}

} // namespace

bool ModalHook::takeAnswer(int *answer, const QString &record)
{
    HookState &s = state();
    if (s.answers.isEmpty()) {
        // qFatal ends the process, so in strict mode the code below is reached only when an answer
        // is queued.
        if (s.strict)
            qFatal("ModalHook: no answer queued for \"%s\"", qPrintable(record));
        return false;
    }
    *answer = s.answers.dequeue();
    s.shown << record;
    return true;
}

bool ModalHook::takeFileName(QString *name, const QString &record)
{
    HookState &s = state();
    if (s.fileNames.isEmpty()) {
        if (s.strict)
            qFatal("ModalHook: no file name queued for \"%s\"", qPrintable(record));
        return false;
    }
    *name = s.fileNames.dequeue();
    s.shown << record;
    return true;
}

int ModalHook::exec(QDialog *dialog)
{
    int answer = 0;
    // A queued answer skips exec() altogether: the dialog is neither shown nor accepted, and
    // anything connected to its accepted signal does not run.
    if (takeAnswer(&answer, dialog->windowTitle() + QLatin1Char('|') + dialogText(dialog)))
        return answer;
    return dialog->exec();
}

QMessageBox::StandardButton ModalHook::box(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                           const QString &text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton)
{
    int answer = 0;
    // The queued number is not compared with `buttons`; a test has to queue a button the caller
    // handles.
    if (takeAnswer(&answer, title + QLatin1Char('|') + text))
        return static_cast<QMessageBox::StandardButton>(answer);
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    // A result of -1 is returned as Cancel even when `buttons` holds no Cancel, so callers should
    // test for the button they act on.
    if (box.exec() == -1)
        return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
}

QMessageBox::StandardButton ModalHook::information(QWidget *parent, const QString &title, const QString &text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton)
{
    return box(QMessageBox::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton ModalHook::question(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    return box(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

// As QFileDialog's static getters set it up, and with the default suffix.
void ModalHook::prepareFileDialog(QFileDialog *dialog, QFileDialog::AcceptMode mode, const QString &defaultSuffix)
{
    dialog->setAcceptMode(mode);
    // Saving must allow a name that does not exist yet, while opening accepts only an existing
    // file.
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(defaultSuffix);
}

QString ModalHook::getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter, const QString &defaultSuffix)
{
    // Noted before the queue is tried, so it is kept for queued and real dialogs alike.
    state().lastDefaultSuffix = defaultSuffix;
    QString name;
    if (takeFileName(&name, QStringLiteral("file|") + caption))
        return name;
    return runFileDialog(parent, caption, dir, filter, QFileDialog::AcceptSave, defaultSuffix);
}

QString ModalHook::getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter)
{
    // Cleared so that the suffix of an earlier save dialog is not reported for this one.
    state().lastDefaultSuffix.clear();
    QString name;
    if (takeFileName(&name, QStringLiteral("file|") + caption))
        return name;
    return runFileDialog(parent, caption, dir, filter, QFileDialog::AcceptOpen, QString());
}

void ModalHook::setNextAnswer(int answer)
{
    // First in, first out: after queuing Yes and then No, the next interaction gets Yes.
    state().answers.enqueue(answer);
}

void ModalHook::setNextFileName(const QString &name)
{
    state().fileNames.enqueue(name);
}

void ModalHook::setStrict(bool on)
{
    state().strict = on;
}

void ModalHook::reset()
{
    // The strict flag is left as it was; a test that turned it on must turn it off itself.
    HookState &s = state();
    s.answers.clear();
    s.fileNames.clear();
    s.shown.clear();
    s.lastDefaultSuffix.clear();
}

int ModalHook::pendingAnswers()
{
    // A count above zero at the end of a test means fewer dialogs were asked for than expected.
    return state().answers.size();
}

int ModalHook::pendingFileNames()
{
    return state().fileNames.size();
}

QStringList ModalHook::shown()
{
    // Returned by value, so a list fetched earlier does not grow with later interactions.
    return state().shown;
}

QString ModalHook::lastDefaultSuffix()
{
    return state().lastDefaultSuffix;
}
