#ifndef CENTREOUT_H
#define CENTREOUT_H

#include "outputs/outputpage.h"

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

    void retranslate() override;

private slots:
    void Slider_slot(int num);
    void Edit_slot(int num);

private:
    Ui::CentreOut *ui;
};

#endif // CENTREOUT_H
