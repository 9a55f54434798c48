#include "system/password.h"
#include "ui_password.h"

#include "data/alldata.h"
#include "system/lockcode.h"

#include <QLabel>

PassWord::PassWord(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::PassWord)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->label_2->setText(QStringLiteral(" "));
    // A code an administrator left in clear is digested as soon as the program starts.
    LockCode::adoptClearCode(QString::fromLatin1(AllData::kSettingsPath));
}

PassWord::~PassWord()
{
    delete ui;
}

void PassWord::clearInput()
{
    ui->lineEdit->clear();
    ui->label_2->setText(QStringLiteral(" "));
}

void PassWord::on_pushButton_clicked()
{
    if (LockCode::matches(QString::fromLatin1(AllData::kSettingsPath), ui->lineEdit->text())) {
        emit SigPassWord(true);
        close();
        return;
    }
    // The typed text stays for the user to correct.
    ui->label_2->setText(QLabel::tr("密码错误，请重新输入"));
}
