#ifndef PROMPTDIALOG_H
#define PROMPTDIALOG_H

#include <QDialog>

namespace Ui {
class PromptDialog;
}

// The program's small message box: an icon, a wrapped text and one OK button.
// Owners keep one instance and fill it anew before every use.
class PromptDialog : public QDialog
{
    Q_OBJECT

public:
    // Icon kinds.
    enum Kind { Error = 0, Device = 1 };

    PromptDialog(const QString &title, const QString &text, int kind, QWidget *parent = nullptr);
    ~PromptDialog() override;

    // Sets title and text; kind 0 shows the error icon, kind 1 the device icon,
    // any other kind keeps the icon shown before.
    void setMessage(const QString &title, const QString &text, int kind);
    // setMessage, then runs the dialog modally (through ModalHook, so tests can answer it).
    int showMessage(const QString &title, const QString &text, int kind);

private:
    void setIcon(int kind);

    Ui::PromptDialog *ui;
};

#endif // PROMPTDIALOG_H
