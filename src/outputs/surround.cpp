/*
 * Registers four volume rows and one delay with OutputPage, whose shared handlers do the work.
 * Volume changes arrive through mappers that call Slider_slot or Edit_slot with the row number,
 * while the delay has its own two slots and is index 0.
 */
#include "outputs/surround.h"
#include "ui_surround.h"

#include "data/alldata.h"
#include "data/diag.h"

namespace {

constexpr int kGroup = 10;

} // namespace

Surround::Surround(QWidget *parent)
    : OutputPage(parent)
    , ui(new Ui::Surround)
{
    ui->setupUi(this);
    // The position in both lists is the row number: Slider_1 and lineEdit_1 share surround_vol[1]
    // and device item 4.
    setMappedVolumeRows(levelRows({ui->Slider_0, ui->Slider_1, ui->Slider_2, ui->Slider_3},
                                  {ui->lineEdit_0, ui->lineEdit_1, ui->lineEdit_2, ui->lineEdit_3},
                                  AllData::surround_vol, kGroup));
    setDelayKnobs({{ui->widget_0, ui->Edit_d, &AllData::surround_delay, kGroup, 11}});
    connect(ui->widget_0, SIGNAL(valueChanged(int)), this, SLOT(widget_valueChanged(int)));
}

Surround::~Surround()
{
    delete ui;
}

void Surround::Edit_slot(int num)
{
    const VolumeRow *row = volumeRow(num);
    if (!row)
        return;
    PANEL_DEBUG("%d", num);
    volumeEditFinished(*row);
}

void Surround::Slider_slot(int num)
{
    if (const VolumeRow *row = volumeRow(num))
        volumeSliderMoved(*row);
}

void Surround::widget_valueChanged(int)
{
    delayKnobTurned(0);
}

void Surround::on_Edit_d_editingFinished()
{
    delayEditFinished(0);
}

void Surround::retranslate()
{
    retranslateVolumeLabels(ui->label_6, ui->label_5, ui->label_8, ui->label_9);
    ui->label->setText(QLabel::tr("延迟"));
}

