#ifndef EQPASS_H
#define EQPASS_H

#include <QByteArray>
#include <QWidget>

namespace Ui {
class EQPass;
}

// "EQ-BYPASS" and "EQ-RESET" of one channel. The bypass state lives in the store and is
// shown by the channel's chart; the buttons themselves do not show it.
class EQPass : public QWidget
{
    Q_OBJECT

public:
    EQPass(int index, QWidget *parent = nullptr);
    ~EQPass() override;

    void InitShowData();
    void setEnable();

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);
    // After the store's reset of the channel's bands, before the reset is sent.
    void resetEQ(int num);

private slots:
    void on_pushButton_2_clicked();
    void on_pushButton_clicked();

private:
    Ui::EQPass *ui;
    int index;
};

#endif // EQPASS_H
