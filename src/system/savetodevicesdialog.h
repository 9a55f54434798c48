#ifndef SAVETODEVICESDIALOG_H
#define SAVETODEVICESDIALOG_H

#include <QDialog>

namespace Ui {
class SaveToDevicesDialog;
}

// Asks for the processor's memory position (1 to 8) to store the current
// settings in. The typed number goes into the caller's integer when editing
// finishes; the dialog checks nothing: OK accepts, Cancel rejects, and the
// caller refuses a number outside 1..8.
class SaveToDevicesDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kFirstPosition = 1;
    static constexpr int kLastPosition = 8;

    // result receives the typed number and must outlive the dialog.
    SaveToDevicesDialog(int *result, QWidget *parent = nullptr);
    ~SaveToDevicesDialog() override;

    static bool isValidPosition(int position);
    void retranslate();

private slots:
    void on_lineEdit_editingFinished();

private:
    void storeTypedNumber();

    Ui::SaveToDevicesDialog *ui;
    int *target;
};

#endif // SAVETODEVICESDIALOG_H
