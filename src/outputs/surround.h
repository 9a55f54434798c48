#ifndef SURROUND_H
#define SURROUND_H

#include "outputs/outputpage.h"

#include <QVector>

class QLineEdit;
class QSignalMapper;
class QSlider;
namespace Ui {
class Surround;
}

// Level page of the surround output: total, music, microphone and effect volume rows
// and one delay knob.
class Surround : public OutputPage
{
    Q_OBJECT

public:
    explicit Surround(QWidget *parent = nullptr);
    ~Surround() override;

    void InitShowData();
    void retranslate();
    void setEnable();

    // Row i's controls (0 total, 1 music, 2 microphone, 3 effect); null outside 0..3.
    QSlider *sliderAt(int index) const;
    QLineEdit *lineEditAt(int index) const;

private slots:
    void Edit_slot(int num);
    void Slider_slot(int num);
    void widget_valueChanged(int value);
    void on_Edit_d_editingFinished();

private:
    Ui::Surround *ui;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    QVector<VolumeRow> rows;
    DelayKnob delay;
};

#endif // SURROUND_H
