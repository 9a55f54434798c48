#ifndef MUSIC_H
#define MUSIC_H

#include <QByteArray>
#include <QVector>
#include <QWidget>

class QPushButton;
class QSignalMapper;
class PresetButtonGuard;
class Ui_Music;

// The music channel's own panel: input selection, left/right balance, and the
// preset recall and store rows (built, wired, and hidden).
class Music : public QWidget
{
    Q_OBJECT

public:
    explicit Music(QWidget *parent = nullptr);
    ~Music() override;

    void retranslate();
    void InitShowData();
    void setEnable();

    QPushButton *callButton(int n) const;
    QPushButton *saveButton(int n) const;
    // Input ids: 1 analog, 2 Bluetooth, 3 USB drive, 4 optical.
    QPushButton *inputButton(int id) const;

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);

private slots:
    void button_input_slot(int num);
    void button_Call_Slot(int num);
    void button_Save_Slot(int num);
    void widget_valueChanged(int value);
    void SlotBtnLose(bool num);

private:
    QVector<QPushButton *> inputRow() const;
    QVector<QPushButton *> callRow() const;
    QVector<QPushButton *> saveRow() const;
    static QString balanceText(int value);
    // One-byte parameter of the music group.
    void send(int item, int value);

    Ui_Music *ui;
    QSignalMapper *inputMapper;
    QSignalMapper *callMapper;
    QSignalMapper *saveMapper;
    bool loading = false;
    // The four input buttons and the twelve preset buttons, locked during a recall.
    PresetButtonGuard *buttonGuard = nullptr;
};

#endif // MUSIC_H
