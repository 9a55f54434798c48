#ifndef SURROUND_H
#define SURROUND_H

#include "outputs/outputpage.h"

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

    void retranslate() override;

private slots:
    void Edit_slot(int num);
    void Slider_slot(int num);
    void widget_valueChanged(int value);
    void on_Edit_d_editingFinished();

private:
    Ui::Surround *ui;
};

#endif // SURROUND_H
