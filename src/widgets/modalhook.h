#ifndef MODALHOOK_H
#define MODALHOOK_H

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

// Every modal interaction of the program (dialogs run with exec(), message
// boxes, file dialogs) goes through these calls. In normal use they do what
// Qt does. A test queues the answers of the next interactions; each call then
// takes the oldest queued answer instead of opening anything, and records what
// it would have shown. With strict mode on, an interaction that finds no
// answer queued aborts the test rather than blocking a headless run.
class ModalHook
{
public:
    ModalHook() = delete;

    // --- call sites ---
    // The dialog's exec(), or the next queued answer (a QDialog::DialogCode or
    // a QMessageBox::StandardButton).
    static int exec(QDialog *dialog);
    static QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // The chosen file name, or the next queued one ("" = cancelled). A save dialog
    // given a default suffix adds it to a typed name that has none, before it asks
    // whether to replace an existing file.
    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter, const QString &defaultSuffix = QString());
    static QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter);

    // How the file dialogs above are set up before they run.
    static void prepareFileDialog(QFileDialog *dialog, QFileDialog::AcceptMode mode,
                                  const QString &defaultSuffix = QString());

    // --- tests ---
    static void setNextAnswer(int answer);
    static void setNextFileName(const QString &name);
    static void setStrict(bool on);
    // Forgets queued answers and the record.
    static void reset();
    static int pendingAnswers();
    static int pendingFileNames();
    // One line per interaction answered from the queue: "title|text" (a
    // message box or prompt's text where it has one), or "file|caption".
    static QStringList shown();
    // The default suffix of the last file dialog asked for ("" for none).
    static QString lastDefaultSuffix();

private:
    static QMessageBox::StandardButton box(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                           const QString &text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton);
    static bool takeAnswer(int *answer, const QString &record);
    static bool takeFileName(QString *name, const QString &record);
};

#endif // MODALHOOK_H
