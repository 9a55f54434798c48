#ifndef HLCUT_H
#define HLCUT_H

#include <QByteArray>
#include <QWidget>

class Chartview;
class EchoEffectDialog;
class ReverbEffectDialog;
class HSlider;
class MyLineEdit;
class QSignalMapper;
struct Channel_Param;

namespace Ui {
class HLCut;
}

// Low cut and high cut of one effect engine, echo (kind 0) or reverb (kind 1), and the button
// that opens the engine's parameter dialog. The low cut is kept as a frequency index
// (20..1001 Hz), the high cut as a step v standing for 4000 + 10 v Hz (4..18 kHz).
class HLCut : public QWidget
{
    Q_OBJECT

public:
    HLCut(int kind, QWidget *parent = nullptr);
    ~HLCut() override;

    void retranslate();
    void InitShowData();
    void setEnable();

    // Low-cut (0) or high-cut (1) control; null for any other n.
    HSlider *slider(int n) const;
    MyLineEdit *edit(int n) const;

    struct Engine;

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);
    // 2 (echo) or 12 (reverb): the chart the effect page should show.
    void eff_chart_change(int num);

private slots:
    void on_pushButton_clicked();
    void Slider_slot(int num);
    void Edit_slot(int num);
    void Focus_slot(int num);

private:
    Channel_Param &record() const;
    Chartview *chart() const;
    int &cutWord(int num) const;
    QString cutText(int num, int word) const;
    bool parseCut(int num, int *word) const;
    void showCut(int num, int word);
    void sendCut(int num, int word);
    void restoreEdit(int num);

    Ui::HLCut *ui;
    int kind;
    const Engine *engine;
    // The engine's parameter dialog: one of the two, by kind.
    EchoEffectDialog *echoDialog = nullptr;
    ReverbEffectDialog *reverbDialog = nullptr;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    QSignalMapper *editFocusMapper;
    QSignalMapper *sliderFocusMapper;
    bool loading = false;
    bool editing = false;
};

#endif // HLCUT_H
