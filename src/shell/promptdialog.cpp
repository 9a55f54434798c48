/*
 * Fills a small fixed-size message box and runs it modally. The constructor and showMessage both
 * go through setMessage, so title, text and icon are replaced together.
 */
#include "shell/promptdialog.h"
#include "ui_promptdialog.h"

#include "widgets/modalhook.h"

namespace {

const char *iconStyle(int kind)
{
    switch (kind) {
    case PromptDialog::Error:
        return "border-image: url(:/Image/img/error1.png);";
    case PromptDialog::Device:
        return "border-image: url(:/Image/img/devices1.png);";
    // Null tells setIcon to leave the style sheet alone; in the constructor that keeps the form's
    // own icon.
    default:
        return nullptr;
    }
}

} // namespace

PromptDialog::PromptDialog(const QString &title, const QString &text, int kind, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::PromptDialog)
{
    ui->setupUi(this);
    setFixedSize(404, 123);
    // Replaces the whole flag set, so the title bar offers a close button but no context help
    // button.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->label->setWordWrap(true);
    setMessage(title, text, kind);
    ui->label->setStyleSheet(QStringLiteral("color: rgb(2, 124, 255)"));
}

PromptDialog::~PromptDialog()
{
    delete ui;
}

void PromptDialog::setMessage(const QString &title, const QString &text, int kind)
{
    setWindowTitle(title);
    ui->label->setText(text);
    setIcon(kind);
}

int PromptDialog::showMessage(const QString &title, const QString &text, int kind)
{
    setMessage(title, text, kind);
    setModal(true);
    return ModalHook::exec(this);
}

void PromptDialog::setIcon(int kind)
{
    if (const char *style = iconStyle(kind))
        ui->pushButton->setStyleSheet(QString::fromLatin1(style));
}
