#ifndef MAINOUT_H
#define MAINOUT_H

#include "outputs/outputpage.h"

class GaugeProgressBar;
class QLineEdit;
namespace Ui {
class MainOut;
}

// Level page of the main output: total volume, left and right delay, output mute.
// The music, microphone, effect and sound-card rows are built and wired but hidden.
class MainOut : public OutputPage
{
    Q_OBJECT

public:
    explicit MainOut(QWidget *parent = nullptr);
    ~MainOut() override;

    void InitShowData() override;
    void retranslate() override;

    // Rows 0 total, 1 music, 2 microphone, 3 effect (sliderAt, lineEditAt).
    // Delay k's knob and readout (0 left, 1 right); null outside 0..1.
    GaugeProgressBar *gaugeAt(int index) const;
    QLineEdit *gaugeEditAt(int index) const;

private slots:
    void Slider_slot(int num);
    void GaugeBar_slot(int num);
    void Edit_slot(int num);
    void Gauge_Edit_slot(int num);
    void on_Slider_Sound_valueChanged(int value);
    void on_lineEdit_Sound_editingFinished();
    void MuteOnOffCheckedChanged_slot(bool checked);

private:
    void setUpMute();
    void hideUnusedRows();

    Ui::MainOut *ui;
};

#endif // MAINOUT_H
