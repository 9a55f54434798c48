/*
 * Turns slider moves on eight rows into stored values, label texts and device frames. Every change
 * arrives at Slider_slot through the shared mapper with its row number, which selects the store
 * slot, the label and the device item alike. InitShowData uses the same path by moving the
 * sliders, with loading set so that no frame leaves.
 */
#include "effects/mode_effect1.h"
#include "ui_mode_effect1.h"

#include "data/alldata.h"
#include "effects/effectparams.h"
#include "widgets/mapperwiring.h"
#include "widgets/stylesheet.h"

#include <QScopedValueRollback>

namespace {
// Row 0 sends item 6 and row 7 item 13.
constexpr int kFirstItem = 6;
constexpr int kDelayStepRow = 1;  // "Echo-A Dly": a step of the delay table
constexpr int kDelay3msRow = 7;   // "Echo-B Dly": 3 ms per step
} // namespace

mode_effect1::mode_effect1(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::mode_effect1)
{
    ui->setupUi(this);
    sliders_ = {ui->horizontalSlider_1, ui->horizontalSlider_2, ui->horizontalSlider_3, ui->horizontalSlider_4,
                ui->horizontalSlider_5, ui->horizontalSlider_6, ui->horizontalSlider_7, ui->horizontalSlider_8};
    values_ = {ui->label_1, ui->label_2, ui->label_3, ui->label_4, ui->label_5, ui->label_6, ui->label_7, ui->label_8};

    // The array order fixes the row number each slider reports, so it must match values_ and the
    // store slots.
    mapper = AllData::mapperWiring.mapRow(&MapperWiring::mapValueChanged, sliders_, this, SLOT(Slider_slot(int)));
    EffectParams::connectToLink(this);
}

mode_effect1::~mode_effect1()
{
    delete ui;
}

QSlider *mode_effect1::sliderAt(int n) const
{
    return EffectParams::rowAt(sliders_, n);
}

QLabel *mode_effect1::valueLabelAt(int n) const
{
    return EffectParams::rowAt(values_, n);
}

int mode_effect1::delayTime(int n) const
{
    return EffectParams::echoDelayMs(n);
}

QString mode_effect1::valueText(int n, int value) const
{
    // Step 3 shows as 49ms, taken from the table.
    if (n == kDelayStepRow)
        return QString::number(delayTime(value)) + QStringLiteral("ms");
    // Value 10 shows as 30ms; the store and the frame still carry 10.
    if (n == kDelay3msRow)
        return QString::number(3 * value) + QStringLiteral("ms");
    return QString::number(value);
}

void mode_effect1::Slider_slot(int n)
{
    QSlider *slider = sliderAt(n);
    if (!slider)
        return;
    const int value = slider->value();
    // Stored during a reload too, so a value bounded by the slider replaces the one that was
    // loaded.
    AllData::effect_parm[n] = value;
    values_[n]->setText(valueText(n, value));
    if (loading)
        return;
    const EffectParams::Row row{kFirstItem + n, false};
    const PanelFrame command = EffectParams::command(row, value);
    emit CommunicationWrite(command.key, command.frame);
}

void mode_effect1::InitShowData()
{
    // Restores loading on leaving the function. Without it, each slider moved below would send its
    // value back to the device.
    QScopedValueRollback<bool> guard(loading, true);
    for (int n = 0; n < kRows; ++n)
        sliders_[n]->setValue(AllData::effect_parm[n]);
}

void mode_effect1::disableSliders()
{
    for (int n = 0; n < kRows; ++n) {
        // A disabled slider still accepts setValue, so InitShowData can go on updating the page.
        sliders_[n]->setEnabled(false);
        setStyleSheetIfNew(values_[n], QStringLiteral("color: rgb(255, 140, 0);"));
    }
}
