/*
 * Binds the main output's volume rows and two delay knobs to AllData and adds a sound-card row and
 * a mute switch of its own. Volume and delay signals arrive as row numbers and are passed to
 * OutputPage, which stores and sends them. The sound-card and mute slots store and send by
 * themselves, using the inherited loading_ flag to hold back commands. InitShowData lets the base
 * reload its rows first and then loads these two.
 */
#include "outputs/mainout.h"
#include "ui_mainout.h"

#include "data/alldata.h"
#include "data/diag.h"
#include "widgets/mapperwiring.h"
#include "widgets/typedtext.h"

#include <QIntValidator>
#include <QScopedValueRollback>

namespace {

constexpr int kGroup = 5;
constexpr int kSoundItem = 13;
constexpr int kMuteGroup = 8;
constexpr int kMuteItem = 13;
constexpr int kMuteOn = 255;

} // namespace

MainOut::MainOut(QWidget *parent)
    : OutputPage(parent)
    , ui(new Ui::MainOut)
{
    ui->setupUi(this);
    setMappedVolumeRows(levelRows({ui->Slider_0, ui->Slider_1, ui->Slider_2, ui->Slider_3},
                                  {ui->lineEdit_0, ui->lineEdit_1, ui->lineEdit_2, ui->lineEdit_3},
                                  AllData::main_vol, kGroup));
    ui->lineEdit_Sound->setValidator(volumeValidator());

    // The position in this list is the number that the mapped slots and gaugeAt receive: 0 is the
    // left delay with item 11, 1 the right one with item 12.
    const QVector<DelayKnob> delays = {{ui->widget_L, ui->lineEdit_4, &AllData::delay_l, kGroup, 11},
                                       {ui->widget_R, ui->lineEdit_5, &AllData::delay_r, kGroup, 12}};
    setDelayKnobs(delays);
    AllData::mapperWiring.mapRow(&MapperWiring::mapValueChanged, column(delays, &DelayKnob::knob), this,
                                 SLOT(GaugeBar_slot(int)));
    AllData::mapperWiring.mapRow(&MapperWiring::mapEditingFinished, column(delays, &DelayKnob::edit), this,
                                 SLOT(Gauge_Edit_slot(int)));

    hideUnusedRows();
    setUpMute();
}

MainOut::~MainOut()
{
    delete ui;
}

void MainOut::hideUnusedRows()
{
    // Hidden rows stay registered with OutputPage, so row numbers do not shift and InitShowData
    // still loads their sliders.
    const QList<QWidget *> hidden = {ui->lineEdit_1, ui->Slider_1, ui->label_5,    ui->lineEdit_2,
                                     ui->Slider_2,   ui->label_8,  ui->lineEdit_3, ui->Slider_3,
                                     ui->label_9,    ui->label_Sound, ui->Slider_Sound, ui->lineEdit_Sound};
    for (QWidget *w : hidden)
        w->setVisible(false);
}

void MainOut::setUpMute()
{
    ui->Mute->setText(QStringLiteral("OFF"), QStringLiteral("ON"));
    ui->Mute->setTextColor(QColor(55, 55, 55), QColor(0, 151, 251));
    ui->Mute->setButtonStyle(SwitchButton::ButtonStyle_CircleIn);
    connect(ui->Mute, SIGNAL(checkedChanged(bool)), this, SLOT(MuteOnOffCheckedChanged_slot(bool)));
}

GaugeProgressBar *MainOut::gaugeAt(int index) const
{
    const DelayKnob *delay = delayKnob(index);
    return delay ? delay->knob : nullptr;
}

QLineEdit *MainOut::gaugeEditAt(int index) const
{
    const DelayKnob *delay = delayKnob(index);
    return delay ? delay->edit : nullptr;
}

void MainOut::Slider_slot(int num)
{
    const VolumeRow *row = volumeRow(num);
    // The value is logged only if the move was taken; a slider set by volumeEditFinished returns
    // false here.
    if (row && volumeSliderMoved(*row))
        PANEL_DIAG("main_vol[num]", *row->store);
}

void MainOut::GaugeBar_slot(int num)
{
    delayKnobTurned(num);
}

void MainOut::Edit_slot(int num)
{
    if (const VolumeRow *row = volumeRow(num))
        volumeEditFinished(*row);
}

void MainOut::Gauge_Edit_slot(int num)
{
    delayEditFinished(num);
}

// The sound-card row guards itself with the loading flag.
void MainOut::on_Slider_Sound_valueChanged(int value)
{
    // setupUi connects this slot through its on_ name. The return ends calls caused by setValue in
    // the edit's slot or in InitShowData, which have already dealt with the value.
    if (loading_)
        return;
    QScopedValueRollback<bool> busy(loading_, true);
    ui->lineEdit_Sound->setText(QString::number(value));
    AllData::sound_vol = value;
    sendParam(kGroup, kSoundItem, value);
}

void MainOut::on_lineEdit_Sound_editingFinished()
{
    if (loading_)
        return;
    int typed = 0;
    // When no number is read, the slot ends with sound_vol unchanged and nothing sent.
    if (!TypedText::readEdit(ui->lineEdit_Sound, QString::number(AllData::sound_vol), &typed))
        return;
    // setValue below fires on_Slider_Sound_valueChanged at once; with the flag up that slot
    // returns, so one edit sends one command, not two.
    QScopedValueRollback<bool> busy(loading_, true);
    AllData::sound_vol = qBound(0, typed, kVolumeMax);
    ui->Slider_Sound->setValue(AllData::sound_vol);
    sendParam(kGroup, kSoundItem, AllData::sound_vol);
}

void MainOut::MuteOnOffCheckedChanged_slot(bool checked)
{
    // The store is written during a reload too; only the send is held back. On is stored as 255,
    // off as 0.
    AllData::mute = checked ? kMuteOn : 0;
    if (!loading_)
        sendParam(kMuteGroup, kMuteItem, AllData::mute);
}

void MainOut::InitShowData()
{
    OutputPage::InitShowData();
    // The base call raised loading_ for its own scope only and has put it back, so it must be
    // raised again for the widgets below.
    QScopedValueRollback<bool> loading(loading_, true);
    // Written directly, because the sound slider's slot returns during loading and would not fill
    // the edit.
    ui->lineEdit_Sound->setText(QString::number(AllData::sound_vol));
    ui->Slider_Sound->setValue(AllData::sound_vol);
    // Any nonzero stored value shows as muted, not just 255.
    ui->Mute->setChecked(AllData::mute != 0);
    ui->Mute->ChangeBug();
}

void MainOut::retranslate()
{
    retranslateVolumeLabels(ui->label_6, ui->label_5, ui->label_8, ui->label_9);
    // The QLabel context is used for the lookup, also for the switch's texts.
    ui->label->setText(QLabel::tr("延迟L"));
    ui->label_2->setText(QLabel::tr("延时R"));
    ui->label_Sound->setText(QLabel::tr("声卡音量"));
    ui->Mute->setText(QLabel::tr("OFF"), QLabel::tr("ON"));
}

