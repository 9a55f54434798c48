/*
 * Declares a widget holding one switch, whose changes go to the channel's record and out as
 * frames.
 */
#ifndef PHASE_H
#define PHASE_H

#include <QByteArray>
#include <QWidget>

namespace Ui {
class Phase;
}

// Polarity switch of one output channel: "0" (normal) or "180" (inverted).
class Phase : public QWidget
{
    Q_OBJECT

public:
    Phase(int index, QWidget *parent = nullptr);
    ~Phase() override;

    void retranslate();
    void InitShowData();
    void setEnable();

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);

private slots:
    void CheckedChanged_slot(bool b);

private:
    Ui::Phase *ui;
    int index;
    // True while InitShowData sets the switch; a checkedChanged raised meanwhile is stored, not
    // sent.
    bool loading = false;
};

#endif // PHASE_H
