#ifndef PASSWORD_H
#define PASSWORD_H

#include <QDialog>

namespace Ui {
class PassWord;
}

// Asks for the lock code before the system settings unlock their volume
// limits. The right code emits SigPassWord(true) and closes the dialog; a
// wrong one shows a red line and leaves the typed text in the field.
class PassWord : public QDialog
{
    Q_OBJECT

public:
    explicit PassWord(QWidget *parent = nullptr);
    ~PassWord() override;

    // Empties the field and the message line; called before each showing.
    void clearInput();

signals:
    void SigPassWord(bool ok);

private slots:
    void on_pushButton_clicked();

private:
    Ui::PassWord *ui;
};

#endif // PASSWORD_H
