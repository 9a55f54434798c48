/*
 * Binds one slider and edit to the subwoofer's stored volume and one knob and edit to its stored
 * delay. The constructor registers both with OutputPage, and the slots pass index 0 to its shared
 * handlers, which do the rest.
 */
#include "outputs/subwooferout.h"
#include "ui_subwooferout.h"

#include "data/alldata.h"

namespace {

constexpr int kGroup = 7;

} // namespace

SubwooferOut::SubwooferOut(QWidget *parent)
    : OutputPage(parent)
    , ui(new Ui::SubwooferOut)
{
    ui->setupUi(this);
    setVolumeRows({{ui->Slider_0, ui->lineEdit_0, &AllData::sub_vol, kGroup, 4}});
    setDelayKnobs({{ui->widget_0, ui->lineEdit_1, &AllData::sub_delay, kGroup, 8}});
    // Connected by hand because widget_valueChanged lacks the on_object_signal name that setupUi
    // connects by itself.
    connect(ui->widget_0, SIGNAL(valueChanged(int)), this, SLOT(widget_valueChanged(int)));
}

SubwooferOut::~SubwooferOut()
{
    delete ui;
}

void SubwooferOut::on_Slider_0_valueChanged(int)
{
    if (const VolumeRow *row = volumeRow(0))
        volumeSliderMoved(*row);
}

void SubwooferOut::widget_valueChanged(int)
{
    delayKnobTurned(0);
}

void SubwooferOut::on_lineEdit_0_editingFinished()
{
    if (const VolumeRow *row = volumeRow(0))
        volumeEditFinished(*row);
}

void SubwooferOut::on_lineEdit_1_editingFinished()
{
    delayEditFinished(0);
}

void SubwooferOut::retranslate()
{
    ui->label_7->setText(QLabel::tr("超低音量"));
    ui->label->setText(QLabel::tr("超低延迟"));
}
