#ifndef MAINCONTROL_H
#define MAINCONTROL_H

#include <QByteArray>
#include <QWidget>

class QEvent;
class QPushButton;
class QResizeEvent;
class QShowEvent;
class QSignalMapper;
class QSlider;
class MyLineEdit;
class PromptDialog;
class RecordView;
class SaveToDevicesDialog;
class SystemControl;

namespace Ui {
class MainControl;
}

// The control strip beside the channel tabs: connect button and link status,
// the music, microphone, effect and sound-card volume strips with their mutes,
// the mode recall buttons, parameter-file save and open, the language button
// and the system settings and live-stream dialogs.
class MainControl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kStripCount = 4;   // music, microphone, effect, sound card
    static constexpr int kModeCount = 8;
    static constexpr int kVolumeMax = 80;

    explicit MainControl(QWidget *parent = nullptr);
    ~MainControl() override;

    // Sets every text of the strip for the current language.
    void retranslate();
    // Shows the store's volumes, mutes and mode on the strip without sending anything.
    void InitShowData();

    // Controls of strip 0..3 and mode button 1..8; null outside those ranges.
    QSlider *volumeSlider(int index) const;
    MyLineEdit *volumeEdit(int index) const;
    QPushButton *muteButton(int index) const;
    QPushButton *modeButton(int n) const;

    // The connect button's link image (on when up) and the status line beside it.
    void showLink(bool up, const QString &status);

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);
    void CommunicationStart(int type);
    void refreshData();
    void ChangeLanguage(int language);
    void sigSetLock();
    // A mode recall's first request went out; the main view's connect sequence follows it.
    void modeRecallSent();

public slots:
    void on_pushButton_conn_clicked();
    void on_pushButton_save_clicked();
    void on_pushButton_outDevice_clicked();
    void on_pushButton_systemSet_clicked();
    void button_volume_slot(int index);
    void Slider_slot(int index);
    void Edit_slot(int index);
    void button_mode_slot(int n);
    void MaxVolChange(int index);
    void on_pushButton_ChEn_clicked();
    void on_pushButton_outDevice_2_clicked();
    void on_pushButton_Record_clicked();
    void setEnable();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Strip;
    static const Strip *strip(int index);

    void wireStrips();
    void wireModes();
    bool aboveMaximum(const Strip &s, int value) const;
    void sendVolume(int index, int value);
    void showMuteGlyph(int index);
    void showStoredVolume(int index);
    void highlightMode(int n);
    void squareConnectButton();
    RecordView *recordView();

    Ui::MainControl *ui;
    QSignalMapper *muteMapper_ = nullptr;
    QSignalMapper *sliderMapper_ = nullptr;
    QSignalMapper *editMapper_ = nullptr;
    QSignalMapper *modeMapper_ = nullptr;
    bool editGuard_ = false;
    bool loading_ = false;
    int savePosition_ = 0;
    PromptDialog *prompt_ = nullptr;
    SystemControl *systemControl_ = nullptr;
    RecordView *recordView_ = nullptr;
    SaveToDevicesDialog *saveDialog_ = nullptr;
};

#endif // MAINCONTROL_H
