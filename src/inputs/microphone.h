#ifndef MICROPHONE_H
#define MICROPHONE_H

#include <QByteArray>
#include <QVector>
#include <QWidget>

class QPushButton;
class QSignalMapper;
class PresetButtonGuard;
class Ui_Microphone;

// The microphone channel's own panel: feedback-suppression mode; the noise
// gate and the preset recall and store rows are built, wired, and hidden.
class Microphone : public QWidget
{
    Q_OBJECT

public:
    explicit Microphone(QWidget *parent = nullptr);
    ~Microphone() override;

    void retranslate();
    void InitShowData();
    void setEnable();

    QPushButton *callButton(int n) const;
    QPushButton *saveButton(int n) const;
    // Modes: 0 off, 1..3 feedback suppression 1..3.
    QPushButton *inputButton(int n) const;

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);

private slots:
    void button_input_slot(int num);
    void button_Call_Slot(int num);
    void button_Save_Slot(int num);
    void widget_valueChanged(int num);
    void SlotBtnLose(bool num);

private:
    QVector<QPushButton *> inputRow() const;
    QVector<QPushButton *> callRow() const;
    QVector<QPushButton *> saveRow() const;
    // One-byte parameter of the microphone group.
    void send(int item, int value);

    Ui_Microphone *ui;
    QSignalMapper *inputMapper;
    QSignalMapper *callMapper;
    QSignalMapper *saveMapper;
    bool loading = false;
    // The four mode buttons and the twelve preset buttons, locked during a recall.
    PresetButtonGuard *buttonGuard = nullptr;
};

#endif // MICROPHONE_H
