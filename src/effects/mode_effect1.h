#ifndef MODE_EFFECT1_H
#define MODE_EFFECT1_H

#include <QByteArray>
#include <QWidget>
#include <array>

namespace Ui {
class mode_effect1;
}
class QLabel;
class QSignalMapper;
class QSlider;

// Echo mode page: two echo voices, eight sliders, each with a value label.
// Row n writes AllData::effect_parm[n] and sends group 4 item n + 6.
//
// Nothing builds this page. Its store layout is not the echo dialog's: the
// dialog keeps the effect mix in effect_parm[0] and item k + 6 in
// effect_parm[k + 1], so slot n here stands for a different item there (slot 0
// is the mix). Map the rows onto the dialog's slots before building it anywhere.
class mode_effect1 : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRows = 8;

    explicit mode_effect1(QWidget *parent = nullptr);
    ~mode_effect1() override;

    // Reloads the sliders from the store; sends nothing.
    void InitShowData();
    // Delay in ms of step n (0..15); 0 for any other n.
    int delayTime(int n) const;
    // Read-only look: sliders disabled, value labels orange.
    void disableSliders();
    // Null outside 0..kRows-1.
    QSlider *sliderAt(int n) const;
    QLabel *valueLabelAt(int n) const;

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);

private slots:
    void Slider_slot(int n);

private:
    QString valueText(int n, int value) const;

    Ui::mode_effect1 *ui;
    QSignalMapper *mapper;
    bool loading = false;  // InitShowData runs: store and show, send nothing
    std::array<QSlider *, kRows> sliders_{};
    std::array<QLabel *, kRows> values_{};
};

#endif // MODE_EFFECT1_H
