#ifndef REVERBEFFECTDIALOG_H
#define REVERBEFFECTDIALOG_H

#include <QByteArray>
#include <QDialog>
#include <array>

namespace Ui {
class ReverbEffectDialog;
}
class QAbstractSlider;
class QLineEdit;
class QSlider;

// The reverb engine's fifteen parameters and the effect mix, the twin of
// EchoEffectDialog over AllData::effect_parm2. The device items follow a table,
// each row has its own range, and the low-cut and high-cut rows hold a
// frequency index (slider, store, 16-bit frame) while their edits show hertz.
class ReverbEffectDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kRows = 16;

    explicit ReverbEffectDialog(QWidget *parent = nullptr);
    ~ReverbEffectDialog() override;

    void retranslate();
    // Shows the store's values; sends nothing.
    void InitShowData();
    // Null outside 0..kRows-1.
    QAbstractSlider *sliderAt(int i) const;
    QLineEdit *lineEditAt(int i) const;
    // Assigns the readout for the stored mix; leaves text alone for a mix outside 0..100.
    void mixRatioText(QString &text) const;
    // The readout with diagnostic lines; keeps a copy of the mix in AllData::reverb_mix_copy.
    void showMixRatioLogged();
    void setEnable();

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);

private slots:
    void Edit_slot(int i);
    void Slider_slot(int i);

private:
    void showReadout();
    void send(int i, int value);

    Ui::ReverbEffectDialog *ui;
    bool loading = false;  // InitShowData runs: store and show, send nothing
    bool busy = false;     // Edit_slot runs: the slider it moves must not store or send again
    std::array<QSlider *, kRows> sliders_{};
    std::array<QLineEdit *, kRows> edits_{};
};

#endif // REVERBEFFECTDIALOG_H
