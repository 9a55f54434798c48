#include "outputs/mainout.h"
#include "ui_mainout.h"

#include "data/alldata.h"
#include "data/diag.h"
#include "widgets/mapperwiring.h"

#include <QIntValidator>
#include <QScopedValueRollback>
#include <QSignalMapper>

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
    sliderMapper = new QSignalMapper(this);
    gaugeMapper = new QSignalMapper(this);
    editMapper = new QSignalMapper(this);
    gaugeEditMapper = new QSignalMapper(this);

    rows = {{ui->Slider_0, ui->lineEdit_0, &AllData::main_vol[0], kGroup, 7},
            {ui->Slider_1, ui->lineEdit_1, &AllData::main_vol[1], kGroup, 4},
            {ui->Slider_2, ui->lineEdit_2, &AllData::main_vol[2], kGroup, 5},
            {ui->Slider_3, ui->lineEdit_3, &AllData::main_vol[3], kGroup, 6}};
    wireVolumeRows(rows, sliderMapper, editMapper);
    ui->lineEdit_Sound->setValidator(volumeValidator());
    connect(sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
    connect(editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));

    delays = {{ui->widget_L, ui->lineEdit_4, &AllData::delay_l, kGroup, 11},
              {ui->widget_R, ui->lineEdit_5, &AllData::delay_r, kGroup, 12}};
    for (int k = 0; k < delays.size(); ++k) {
        setUpDelayKnob(delays[k].knob);
        AllData::mapperWiring.mapValueChanged(delays[k].knob, gaugeMapper, k);
        AllData::mapperWiring.mapEditingFinished(delays[k].edit, gaugeEditMapper, k);
    }
    connect(gaugeEditMapper, SIGNAL(mapped(int)), this, SLOT(Gauge_Edit_slot(int)));
    connect(gaugeMapper, SIGNAL(mapped(int)), this, SLOT(GaugeBar_slot(int)));

    hideUnusedRows();
    setUpMute();
}

MainOut::~MainOut()
{
    delete ui;
}

void MainOut::hideUnusedRows()
{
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

QSlider *MainOut::sliderAt(int index) const
{
    return index >= 0 && index < rows.size() ? rows[index].slider : nullptr;
}

QLineEdit *MainOut::lineEditAt(int index) const
{
    return index >= 0 && index < rows.size() ? rows[index].edit : nullptr;
}

GaugeProgressBar *MainOut::gaugeAt(int index) const
{
    return index >= 0 && index < delays.size() ? delays[index].knob : nullptr;
}

QLineEdit *MainOut::gaugeEditAt(int index) const
{
    return index >= 0 && index < delays.size() ? delays[index].edit : nullptr;
}

void MainOut::Slider_slot(int num)
{
    if (num < 0 || num >= rows.size())
        return;
    if (volumeSliderMoved(rows[num]))
        PANEL_DIAG("main_vol[num]", *rows[num].store);
}

void MainOut::GaugeBar_slot(int num)
{
    if (num >= 0 && num < delays.size())
        delayKnobTurned(delays[num]);
}

void MainOut::Edit_slot(int num)
{
    if (num >= 0 && num < rows.size())
        volumeEditFinished(rows[num]);
}

void MainOut::Gauge_Edit_slot(int num)
{
    if (num >= 0 && num < delays.size())
        delayEditFinished(delays[num]);
}

// The sound-card row guards itself with the loading flag.
void MainOut::on_Slider_Sound_valueChanged(int value)
{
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
    QScopedValueRollback<bool> busy(loading_, true);
    AllData::sound_vol = qBound(0, ui->lineEdit_Sound->text().toInt(), kVolumeMax);
    ui->Slider_Sound->setValue(AllData::sound_vol);
    sendParam(kGroup, kSoundItem, AllData::sound_vol);
}

void MainOut::MuteOnOffCheckedChanged_slot(bool checked)
{
    AllData::mute = checked ? kMuteOn : 0;
    if (!loading_)
        sendParam(kMuteGroup, kMuteItem, AllData::mute);
}

void MainOut::InitShowData()
{
    QScopedValueRollback<bool> loading(loading_, true);
    for (const VolumeRow &row : qAsConst(rows))
        reloadVolume(row);
    for (const DelayKnob &delay : qAsConst(delays))
        reloadDelay(delay);
    ui->lineEdit_Sound->setText(QString::number(AllData::sound_vol));
    ui->Slider_Sound->setValue(AllData::sound_vol);
    ui->Mute->setChecked(AllData::mute != 0);
    ui->Mute->ChangeBug();
}

void MainOut::retranslate()
{
    retranslateVolumeLabels(ui->label_6, ui->label_5, ui->label_8, ui->label_9);
    ui->label->setText(QLabel::tr("延迟L"));
    ui->label_2->setText(QLabel::tr("延时R"));
    ui->label_Sound->setText(QLabel::tr("声卡音量"));
    ui->Mute->setText(QLabel::tr("OFF"), QLabel::tr("ON"));
}

void MainOut::setEnable()
{
}
