/*
 * Hands a typed position to the caller's integer. Rejecting the dialog does not undo a number
 * already stored, so the caller has to look at the dialog's result before using it.
 */
#include "system/savetodevicesdialog.h"
#include "ui_savetodevicesdialog.h"
#include "widgets/finishonfocusout.h"

SaveToDevicesDialog::SaveToDevicesDialog(int *result, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SaveToDevicesDialog)
    , target(result)
{
    ui->setupUi(this);
    // Replaces the whole flag set, which leaves out the context help button.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    FinishOnFocusOut::install(this);
}

SaveToDevicesDialog::~SaveToDevicesDialog()
{
    delete ui;
}

bool SaveToDevicesDialog::isValidPosition(int position)
{
    return position >= kFirstPosition && position <= kLastPosition;
}

void SaveToDevicesDialog::retranslate()
{
    ui->label->setText(tr("请输入你要保存的位置 1--8"));
}

void SaveToDevicesDialog::on_lineEdit_editingFinished()
{
    storeTypedNumber();
}

// A text that is not a whole number reads as 0.
void SaveToDevicesDialog::storeTypedNumber()
{
    *target = ui->lineEdit->text().toInt();
}
