#ifndef SUBWOOFEROUT_H
#define SUBWOOFEROUT_H

#include "outputs/outputpage.h"

namespace Ui {
class SubwooferOut;
}

// Level page of the subwoofer output: one volume row and one delay knob.
class SubwooferOut : public OutputPage
{
    Q_OBJECT

public:
    explicit SubwooferOut(QWidget *parent = nullptr);
    ~SubwooferOut() override;

    void retranslate() override;

private slots:
    void on_Slider_0_valueChanged(int value);
    void widget_valueChanged(int value);
    void on_lineEdit_0_editingFinished();
    void on_lineEdit_1_editingFinished();

private:
    Ui::SubwooferOut *ui;
};

#endif // SUBWOOFEROUT_H
