#ifndef HLCUT_ONOFF_H
#define HLCUT_ONOFF_H

#include <QByteArray>
#include <QWidget>

class Chartview;
class QIntValidator;
class QLineEdit;
class QSignalMapper;
class QSlider;
struct Channel_Param;

namespace Ui {
class HLCut_OnOff;
}

// Low cut, high cut, phase and (microphone only) 48 V phantom power of the music (0),
// microphone (1) or subwoofer (6) channel. Music and microphone corners are kept and sent
// in hertz; the subwoofer's as frequency indexes, shown in hertz.
class HLCut_OnOff : public QWidget
{
    Q_OBJECT

public:
    HLCut_OnOff(int index, QWidget *parent = nullptr);
    ~HLCut_OnOff() override;

    void retranslate();
    void InitShowData();
    void setEnable();

    // Low-cut (0) or high-cut (1) control; null for any other n.
    QSlider *slider(int n) const;
    QLineEdit *edit(int n) const;

    struct Channel;

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);

private slots:
    void Edit_slot(int num);
    void Slider_slot(int num);
    void CheckedChanged_slot(bool b);
    void on_pushButton_48V_clicked();

private:
    void setupForIndex();
    Channel_Param *record() const;
    Chartview *chart() const;
    int &cornerWord(int num) const;
    int cornerHz(int num, int word) const;
    QString cornerText(int num, int word) const;
    void showCorner(int num, int word);
    void sendCorner(int num, int word);
    void restoreEdit(int num);

    Ui::HLCut_OnOff *ui;
    int index;
    const Channel *channel;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    QIntValidator *validators[2];
    bool loading = false;
    bool editing = false;
};

#endif // HLCUT_ONOFF_H
