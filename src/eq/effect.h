#ifndef EFFECT_H
#define EFFECT_H

#include "eq/eqparams.h"

#include <QByteArray>
#include <QWidget>

class Form1;
class QStackedLayout;

namespace Ui {
class Effect;
}

// The reverb EQ of the effect tab: its band editor, and the edits made on the reverb chart
// (record 12, device bands 5 to 9 of the effect group). The channel page owns the chart and
// connects its selectChang and valueChange to this page.
class Effect : public QWidget
{
    Q_OBJECT

public:
    explicit Effect(QWidget *parent = nullptr);
    ~Effect() override;

    void retranslate();
    void InitShowData();
    void setEnable();

    // The reverb band editor; the channel page connects its eff_chart_change(int).
    Form1 *form1 = nullptr;

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);

public slots:
    void selectChang(int num);
    void EQ_ValueChange(GEQ_Param Param);

private:
    Ui::Effect *ui;
    QStackedLayout *stack;
    int selectedPoint = -1;
};

#endif // EFFECT_H
