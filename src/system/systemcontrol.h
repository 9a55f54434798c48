#ifndef SYSTEMCONTROL_H
#define SYSTEMCONTROL_H

#include <QByteArray>
#include <QDialog>
#include <array>

namespace Ui {
class SystemControl;
}
class QLineEdit;
class QSignalMapper;
class QSlider;
class PassWord;
class UpdateDialog;

// The system settings dialog: maximum and power-on volumes of music,
// microphone and effect (each maximum stays at or above its power-on value),
// the password lock of those six controls and the firmware updater. Every
// change is stored and sent at once as a one-byte parameter of group 8.
class SystemControl : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kRowCount = 8;
    // Rows 0..2 are the maxima, 3..5 the power-on values (row k pairs with k + 3),
    // 6 the subwoofer microphone volume, 7 the switch time.
    static constexpr int kPowerOnOffset = 3;
    static constexpr int kLimitRows = 6;

    explicit SystemControl(QWidget *parent = nullptr);
    ~SystemControl() override;

    void InitShowData();
    void retranslate();
    QSlider *sliderAt(int row) const;
    QLineEdit *lineEditAt(int row) const;
    void applyLock();

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);
    void MaxVolChange(int index);
    void sigSetLock();

public slots:
    void Edit_slot(int row);
    void Slider_slot(int row);
    void MuteOnOffCheckedChanged_slot(bool on);
    void LockOnOffCheckedChanged_slot(bool on);
    void setPassWord(bool on);
    void on_pushButton_clicked();
    void onSetPassWord(bool ok);

private:
    void wireRows();
    void styleSwitches();
    void hideUnusedGroups();
    void send(int row, int value);
    void sendItem(int item, int value);
    void maximumMoved(int row);
    void powerOnMoved(int row);
    void switchTimeMoved();
    void maximumTyped(int row, int typed);
    void powerOnTyped(int row, int typed);
    void switchTimeTyped();
    void refuseEdit(int row);
    void showValue(int row, int value);
    void writeLockState(int state);

    Ui::SystemControl *ui;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    UpdateDialog *updateDialog;
    PassWord *passWord;
    std::array<QSlider *, kRowCount> sliders{};
    std::array<QLineEdit *, kRowCount> edits{};

    bool editing = false;   // an edit's handling runs: the slider slot stays out
    bool loading = false;   // InitShowData runs: nothing is sent
    bool coupling = false;  // a maximum pulls its power-on slider down
    bool clamping = false;  // a power-on slider moves itself back to its maximum
};

#endif // SYSTEMCONTROL_H
