#include "outputs/surround.h"
#include "ui_surround.h"

#include "data/alldata.h"

#include <QDebug>
#include <QScopedValueRollback>
#include <QSignalMapper>

namespace {

constexpr int kGroup = 10;

} // namespace

Surround::Surround(QWidget *parent)
    : OutputPage(parent)
    , ui(new Ui::Surround)
{
    ui->setupUi(this);
    sliderMapper = new QSignalMapper(this);
    editMapper = new QSignalMapper(this);
    rows = {{ui->Slider_0, ui->lineEdit_0, &AllData::surround_vol[0], kGroup, 7},
            {ui->Slider_1, ui->lineEdit_1, &AllData::surround_vol[1], kGroup, 4},
            {ui->Slider_2, ui->lineEdit_2, &AllData::surround_vol[2], kGroup, 5},
            {ui->Slider_3, ui->lineEdit_3, &AllData::surround_vol[3], kGroup, 6}};
    wireVolumeRows(rows, sliderMapper, editMapper);
    connect(sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
    connect(editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));

    delay = {ui->widget_0, ui->Edit_d, &AllData::surround_delay, kGroup, 11};
    setUpDelayKnob(ui->widget_0);
    connect(ui->widget_0, SIGNAL(valueChanged(int)), this, SLOT(widget_valueChanged(int)));
}

Surround::~Surround()
{
    delete ui;
}

QSlider *Surround::sliderAt(int index) const
{
    return index >= 0 && index < rows.size() ? rows[index].slider : nullptr;
}

QLineEdit *Surround::lineEditAt(int index) const
{
    return index >= 0 && index < rows.size() ? rows[index].edit : nullptr;
}

void Surround::Edit_slot(int num)
{
    if (num < 0 || num >= rows.size())
        return;
    qDebug("%d", num);
    volumeEditFinished(rows[num]);
}

void Surround::Slider_slot(int num)
{
    if (num >= 0 && num < rows.size())
        volumeSliderMoved(rows[num]);
}

void Surround::widget_valueChanged(int)
{
    delayKnobTurned(delay);
}

void Surround::on_Edit_d_editingFinished()
{
    delayEditFinished(delay);
}

void Surround::InitShowData()
{
    QScopedValueRollback<bool> loading(loading_, true);
    for (const VolumeRow &row : qAsConst(rows))
        reloadVolume(row);
    reloadDelay(delay);
}

void Surround::retranslate()
{
    retranslateVolumeLabels(ui->label_6, ui->label_5, ui->label_8, ui->label_9);
    ui->label->setText(QLabel::tr("延迟"));
}

void Surround::setEnable()
{
}
