#ifndef CENTREOUT_H
#define CENTREOUT_H

#include "outputs/outputpage.h"

#include <QVector>

class QLineEdit;
class QSignalMapper;
class QSlider;
namespace Ui {
class CentreOut;
}

// Level page of the centre output: total, music, microphone and effect volume rows.
class CentreOut : public OutputPage
{
    Q_OBJECT

public:
    explicit CentreOut(QWidget *parent = nullptr);
    ~CentreOut() override;

    void InitShowData();
    void retranslate();
    void setEnable();

    // Row i's controls (0 total, 1 music, 2 microphone, 3 effect); null outside 0..3.
    QSlider *sliderAt(int index) const;
    QLineEdit *lineEditAt(int index) const;

private slots:
    void Slider_slot(int num);
    void Edit_slot(int num);

private:
    Ui::CentreOut *ui;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    QVector<VolumeRow> rows;
};

#endif // CENTREOUT_H
