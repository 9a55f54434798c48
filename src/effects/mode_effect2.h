#ifndef MODE_EFFECT2_H
#define MODE_EFFECT2_H

#include <QByteArray>
#include <QWidget>
#include <array>

namespace Ui {
class mode_effect2;
}
class QLabel;
class QSignalMapper;
class QSlider;

// Reverb mode page: echo repeats, delay and volume, reverb volume, times, delay
// and high cuts; ten sliders, each with a value label. Row n writes
// AllData::effect_parm2[n] and sends group 4 item n + 14.
//
// Nothing builds this page. Its store layout is not the reverb dialog's: the
// dialog keeps the effect mix in effect_parm2[0], items 14 and 15 in slots 1
// and 2, item 28 in slot 3 and items 16 to 27 in slots 4 to 15, so slot n here
// stands for a different item there (slot 0 is the mix). Map the rows onto the
// dialog's slots before building it anywhere.
class mode_effect2 : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRows = 10;

    explicit mode_effect2(QWidget *parent = nullptr);
    ~mode_effect2() override;

    // Reloads the sliders from the store; sends nothing.
    void InitShowData();
    // Delay in ms of step n (0..15); 0 for any other n.
    int delayTime(int n) const;
    // Null outside 0..kRows-1.
    QSlider *sliderAt(int n) const;
    QLabel *valueLabelAt(int n) const;

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);

private slots:
    void Slider_slot(int n);

private:
    QString valueText(int n, int value) const;

    Ui::mode_effect2 *ui;
    QSignalMapper *mapper;
    bool loading = false;  // InitShowData runs: store and show, send nothing
    std::array<QSlider *, kRows> sliders_{};
    std::array<QLabel *, kRows> values_{};
};

#endif // MODE_EFFECT2_H
