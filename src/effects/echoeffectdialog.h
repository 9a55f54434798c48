#ifndef ECHOEFFECTDIALOG_H
#define ECHOEFFECTDIALOG_H

#include <QByteArray>
#include <QDialog>
#include <array>

namespace Ui {
class EchoEffectDialog;
}
class QAbstractSlider;
class QLineEdit;
class QSlider;

// The echo engine's eight parameters and the effect mix. Row 0 is the mix with
// its read-only readout; rows 1 to 8 each mirror a slider and an edit. Every
// change goes into AllData::effect_parm at once and is sent as a one-byte
// parameter of group 4. There is no apply step.
class EchoEffectDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kRows = 9;

    explicit EchoEffectDialog(QWidget *parent = nullptr);
    ~EchoEffectDialog() override;

    void retranslate();
    // Shows the store's values; sends nothing.
    void InitShowData();
    // Null outside 0..kRows-1.
    QAbstractSlider *sliderAt(int i) const;
    QLineEdit *lineEditAt(int i) const;
    void showMixRatio();
    void setEnable();

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);

private slots:
    void Edit_slot(int i);
    void Slider_slot(int i);

private:
    void send(int i, int value);

    Ui::EchoEffectDialog *ui;
    bool loading = false;  // InitShowData runs: store and show, send nothing
    bool busy = false;     // Edit_slot runs: the slider it moves must not store or send again
    std::array<QSlider *, kRows> sliders_{};
    std::array<QLineEdit *, kRows> edits_{};
};

#endif // ECHOEFFECTDIALOG_H
