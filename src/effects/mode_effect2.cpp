/*
 * Turns slider moves on ten rows into stored values, label texts and device frames. Slider_slot
 * does the work for both the user and a reload: it takes the row number from the shared mapper,
 * writes effect_parm2, formats the label by the row's unit and, unless loading is set, emits the
 * command. Units exist in the label only; the store and the frame carry the raw slider value.
 */
#include "effects/mode_effect2.h"
#include "ui_mode_effect2.h"

#include "data/alldata.h"
#include "effects/effectparams.h"
#include "widgets/mapperwiring.h"

#include <QScopedValueRollback>

namespace {
// Row 0 sends item 14 and row 9 item 23.
constexpr int kFirstItem = 14;
constexpr int kEchoDelayRow = 1;                       // "Echo Dly": a step of the delay table
constexpr int kFirstTimeRow = 4, kLastTimeRow = 6;     // "REV 1..3 Time": tenths of a second
constexpr int kReverbDelayRow = 7;                     // "REV Dly": milliseconds
} // namespace

mode_effect2::mode_effect2(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::mode_effect2)
{
    ui->setupUi(this);
    sliders_ = {ui->horizontalSlider_1, ui->horizontalSlider_2, ui->horizontalSlider_3, ui->horizontalSlider_4,
                ui->horizontalSlider_5, ui->horizontalSlider_6, ui->horizontalSlider_7, ui->horizontalSlider_8,
                ui->horizontalSlider_9, ui->horizontalSlider_10};
    values_ = {ui->label_1, ui->label_2, ui->label_3, ui->label_4, ui->label_5,
               ui->label_6, ui->label_7, ui->label_8, ui->label_9, ui->label_10};

    // Needs the filled array, whose order gives each slider the row number passed to Slider_slot.
    mapper = AllData::mapperWiring.mapRow(&MapperWiring::mapValueChanged, sliders_, this, SLOT(Slider_slot(int)));
    EffectParams::connectToLink(this);
}

mode_effect2::~mode_effect2()
{
    delete ui;
}

QSlider *mode_effect2::sliderAt(int n) const
{
    return EffectParams::rowAt(sliders_, n);
}

QLabel *mode_effect2::valueLabelAt(int n) const
{
    return EffectParams::rowAt(values_, n);
}

int mode_effect2::delayTime(int n) const
{
    return EffectParams::echoDelayMs(n);
}

QString mode_effect2::valueText(int n, int value) const
{
    if (n == kEchoDelayRow)
        return QString::number(delayTime(value)) + QStringLiteral("ms");
    // 15 shows as 1.5s and 20 as 2s, since the 'g' format drops trailing zeros.
    if (n >= kFirstTimeRow && n <= kLastTimeRow)
        return QString::number(value / 10.0, 'g', 6) + QStringLiteral("s");
    if (n == kReverbDelayRow)
        return QString::number(value) + QStringLiteral("ms");
    return QString::number(value);
}

void mode_effect2::Slider_slot(int n)
{
    QSlider *slider = sliderAt(n);
    // A row outside the table gives null, and leaving here also protects the store and label
    // accesses below, which use n unchecked.
    if (!slider)
        return;
    const int value = slider->value();
    AllData::effect_parm2[n] = value;
    values_[n]->setText(valueText(n, value));
    // Placed after the store and the label, so a reload updates both and skips just the frame.
    if (loading)
        return;
    const EffectParams::Row row{kFirstItem + n, false};
    const PanelFrame command = EffectParams::command(row, value);
    emit CommunicationWrite(command.key, command.frame);
}

void mode_effect2::InitShowData()
{
    // Restored on leaving the function, so later moves by the user are sent again.
    QScopedValueRollback<bool> guard(loading, true);
    for (int n = 0; n < kRows; ++n)
        sliders_[n]->setValue(AllData::effect_parm2[n]);
}
