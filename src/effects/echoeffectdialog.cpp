/*
 * Keeps nine slider and edit pairs, AllData::effect_parm and the device in step. A slider move
 * stores the value, rewrites its edit and sends a frame; a committed edit stores, moves the slider
 * and sends. Since moving a slider from code runs Slider_slot as well, two flags break the loop:
 * loading lets a reload store and show without sending, and busy makes Slider_slot ignore the move
 * that Edit_slot causes.
 */
#include "effects/echoeffectdialog.h"
#include "ui_echoeffectdialog.h"

#include "data/alldata.h"
#include "data/diag.h"
#include "effects/effectparams.h"

#include <QIntValidator>
#include <QLabel>
#include <QScopedValueRollback>

namespace {

// Row 0 is the mix; row i (1..8) is item i + 5.
EffectParams::Row echoRow(int i)
{
    // Row 1 is item 6 and row 8 is item 13.
    return {i == 0 ? EffectParams::kMixItem : i + 5, false};
}

} // namespace

EchoEffectDialog::EchoEffectDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::EchoEffectDialog)
{
    ui->setupUi(this);
    sliders_ = {ui->Slider_0, ui->Slider_1, ui->Slider_2, ui->Slider_3, ui->Slider_4,
                ui->Slider_5, ui->Slider_6, ui->Slider_7, ui->Slider_8};
    edits_ = {ui->lineEdit_0, ui->lineEdit_1, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4,
              ui->lineEdit_5, ui->lineEdit_6, ui->lineEdit_7, ui->lineEdit_8};
    // The tables must be filled by now: this call wires each slider and edit in them to its slot
    // by row number.
    EffectParams::setUpDialog(this, sliders_, edits_);
    auto *validator = new QIntValidator(0, 100, this);
    // Row 0 gets no validator, as its edit holds readout text and not a number.
    for (int i = 1; i < kRows; ++i)
        edits_[i]->setValidator(validator);
}

EchoEffectDialog::~EchoEffectDialog()
{
    // The Ui object has no parent to delete it; the widgets it points to are children of the
    // dialog and go with it.
    delete ui;
}

QAbstractSlider *EchoEffectDialog::sliderAt(int i) const
{
    return EffectParams::rowAt(sliders_, i);
}

QLineEdit *EchoEffectDialog::lineEditAt(int i) const
{
    return EffectParams::rowAt(edits_, i);
}

void EchoEffectDialog::setEnable() {}

void EchoEffectDialog::retranslate()
{
    setWindowTitle(QLabel::tr("回声效果参数调节"));
    EffectParams::setTranslatedTexts({
        {ui->label_8, QT_TRANSLATE_NOOP("QLabel", "回声延迟")},
        {ui->label_3, QT_TRANSLATE_NOOP("QLabel", "效果比例")},
        {ui->label_9, QT_TRANSLATE_NOOP("QLabel", "回声左延迟")},
        {ui->label_10, QT_TRANSLATE_NOOP("QLabel", "回声中置延迟")},
        {ui->label_11, QT_TRANSLATE_NOOP("QLabel", "回声干声延迟")},
        {ui->label_14, QT_TRANSLATE_NOOP("QLabel", "回声次数")},
        {ui->label_13, QT_TRANSLATE_NOOP("QLabel", "回声右延迟")},
        {ui->label_12, QT_TRANSLATE_NOOP("QLabel", "回声中置音量")},
        {ui->label_15, QT_TRANSLATE_NOOP("QLabel", "回声湿声音量")},
    });
}

void EchoEffectDialog::InitShowData()
{
    QScopedValueRollback<bool> guard(loading, true);
    for (int i = 0; i < kRows; ++i) {
        const int stored = AllData::effect_parm[i];
        PANEL_DIAG(stored);
        sliders_[i]->setValue(stored);
        // Read from the store again: setValue may have run Slider_slot, which writes back the
        // value as bounded by the slider.
        if (i > 0)
            edits_[i]->setText(QString::number(AllData::effect_parm[i]));
    }
    // Needed even after the loop, since a mix slider already at the stored value emits no change.
    showMixRatio();
}

void EchoEffectDialog::showMixRatio()
{
    QString text;
    if (EffectParams::mixText(AllData::effect_parm[0], text))
        ui->lineEdit_0->setText(text);
}

void EchoEffectDialog::send(int i, int value)
{
    if (loading)
        return;
    const EffectParams::Row row = echoRow(i);
    const PanelFrame command = EffectParams::command(row, value);
    emit CommunicationWrite(command.key, command.frame);
}

void EchoEffectDialog::Slider_slot(int i)
{
    QAbstractSlider *slider = sliderAt(i);
    if (busy || !slider)
        return;
    const int v = slider->value();
    if (i == 0) {
        // During a reload this writes slot 0 of effect_parm alone; a user's move also updates
        // effect_parm2.
        EffectParams::storeMix(v, AllData::effect_parm[0], loading);
        showMixRatio();
    } else {
        AllData::effect_parm[i] = v;
        edits_[i]->setText(QString::number(v));
    }
    send(i, v);
}

// The readout (row 0) is disabled and never commits.
void EchoEffectDialog::Edit_slot(int i)
{
    if (i < 1 || i >= kRows)
        return;
    int value = 0;
    // Text that gives no number ends here, before the store, the slider or the device is touched.
    if (!EffectParams::readEdit(echoRow(i), edits_[i], AllData::effect_parm[i], &value))
        return;
    QScopedValueRollback<bool> guard(busy, true);
    AllData::effect_parm[i] = value;
    sliders_[i]->setValue(value);
    // Goes out although busy is still set, because send checks loading alone.
    send(i, value);
}
