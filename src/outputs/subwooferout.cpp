#include "outputs/subwooferout.h"
#include "ui_subwooferout.h"

#include "data/alldata.h"

#include <QIntValidator>
#include <QScopedValueRollback>

namespace {

constexpr int kGroup = 7;

} // namespace

SubwooferOut::SubwooferOut(QWidget *parent)
    : OutputPage(parent)
    , ui(new Ui::SubwooferOut)
{
    ui->setupUi(this);
    volume = {ui->Slider_0, ui->lineEdit_0, &AllData::sub_vol, kGroup, 4};
    delay = {ui->widget_0, ui->lineEdit_1, &AllData::sub_delay, kGroup, 8};

    setUpDelayKnob(ui->widget_0);
    connect(ui->widget_0, SIGNAL(valueChanged(int)), this, SLOT(widget_valueChanged(int)));
    ui->lineEdit_0->setValidator(volumeValidator());
}

SubwooferOut::~SubwooferOut()
{
    delete ui;
}

void SubwooferOut::on_Slider_0_valueChanged(int)
{
    volumeSliderMoved(volume);
}

void SubwooferOut::widget_valueChanged(int)
{
    delayKnobTurned(delay);
}

void SubwooferOut::on_lineEdit_0_editingFinished()
{
    volumeEditFinished(volume);
}

void SubwooferOut::on_lineEdit_1_editingFinished()
{
    delayEditFinished(delay);
}

void SubwooferOut::InitShowData()
{
    QScopedValueRollback<bool> loading(loading_, true);
    reloadVolume(volume);
    reloadDelay(delay);
}

void SubwooferOut::retranslate()
{
    ui->label_7->setText(QLabel::tr("超低音量"));
    ui->label->setText(QLabel::tr("超低延迟"));
}

void SubwooferOut::setEnable()
{
}
