/*
 * Keeps sixteen slider and edit pairs, AllData::effect_parm2 and the device in step, with
 * kReverbRows supplying each row's item, value kind and edit limits. Slider moves and committed
 * edits both end in a store write and a send. As code that moves a slider also triggers
 * Slider_slot, loading mutes sending during a reload and busy makes the slot ignore the move made
 * by Edit_slot. On the two cut rows the slider, store and frame use a frequency index, and
 * conversion to hertz happens just at the edit.
 */
#include "effects/reverbeffectdialog.h"
#include "ui_reverbeffectdialog.h"

#include "data/alldata.h"
#include "data/diag.h"
#include "effects/effectparams.h"

#include <QIntValidator>
#include <QLabel>
#include <QScopedValueRollback>

namespace {

// The position in the table is the row number shared by sliders_, edits_ and effect_parm2, so
// entries cannot be reordered on their own; the device items need not be consecutive.
struct ReverbRow
{
    EffectParams::Row param;
    // Limits on the typed text, applied before conversion: the low cut accepts 50 to 8000 hertz,
    // not index values.
    int editMin;  // what the edit accepts (hertz on the frequency rows)
    int editMax;
};

// Row 0 is the mix and its readout; rows 13 and 14 are the low and high cut.
const std::array<ReverbRow, ReverbEffectDialog::kRows> kReverbRows = {{
    {{EffectParams::kMixItem, false}, 0, 100},
    {{14, false}, 0, 100},
    {{15, false}, 0, 100},
    {{28, false}, 0, 24},
    {{16, false}, 0, 100},
    {{17, false}, 0, 100},
    {{18, false}, 0, 100},
    {{19, false}, 0, 100},
    {{20, false}, 0, 100},
    {{21, false}, 0, 100},
    {{22, false}, 0, 100},
    {{23, false}, 0, 100},
    {{24, false}, 0, 4},
    {{25, true}, 50, 8000},
    {{26, true}, 1001, 20000},
    {{27, false}, 0, 5},
}};

} // namespace

ReverbEffectDialog::ReverbEffectDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ReverbEffectDialog)
{
    ui->setupUi(this);
    sliders_ = {ui->Slider_0, ui->Slider_1, ui->Slider_2, ui->Slider_3, ui->Slider_4, ui->Slider_5,
                ui->Slider_6, ui->Slider_7, ui->Slider_8, ui->Slider_9, ui->Slider_10, ui->Slider_11,
                ui->Slider_12, ui->Slider_13, ui->Slider_14, ui->Slider_15};
    edits_ = {ui->lineEdit_0, ui->lineEdit_1, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4, ui->lineEdit_5,
              ui->lineEdit_6, ui->lineEdit_7, ui->lineEdit_8, ui->lineEdit_9, ui->lineEdit_10, ui->lineEdit_11,
              ui->lineEdit_12, ui->lineEdit_13, ui->lineEdit_14, ui->lineEdit_15};
    // Must follow the filling of both tables, because it connects their entries by position and
    // disables edit 0.
    EffectParams::setUpDialog(this, sliders_, edits_);
    // One validator per row, as the ranges differ; the dialog is their parent and deletes them.
    for (int i = 1; i < kRows; ++i)
        edits_[i]->setValidator(new QIntValidator(kReverbRows[i].editMin, kReverbRows[i].editMax, this));
}

ReverbEffectDialog::~ReverbEffectDialog()
{
    // The Ui object is no QObject child, so it is freed by hand; its widgets belong to the dialog.
    delete ui;
}

QAbstractSlider *ReverbEffectDialog::sliderAt(int i) const
{
    return EffectParams::rowAt(sliders_, i);
}

QLineEdit *ReverbEffectDialog::lineEditAt(int i) const
{
    return EffectParams::rowAt(edits_, i);
}

void ReverbEffectDialog::setEnable() {}

void ReverbEffectDialog::retranslate()
{
    setWindowTitle(QLabel::tr("混响效果参数调节"));
    EffectParams::setTranslatedTexts({
        {ui->label_2, QT_TRANSLATE_NOOP("QLabel", "效果比例")},
        {ui->label_14, QT_TRANSLATE_NOOP("QLabel", "混响延迟")},
        {ui->label_13, QT_TRANSLATE_NOOP("QLabel", "混响回声延迟")},
        {ui->label_12, QT_TRANSLATE_NOOP("QLabel", "混响干声音量")},
        {ui->label_15, QT_TRANSLATE_NOOP("QLabel", "后混响音量")},
        {ui->label_16, QT_TRANSLATE_NOOP("QLabel", "混响低切")},
        {ui->label_19, QT_TRANSLATE_NOOP("QLabel", "混响时间")},
        {ui->label_18, QT_TRANSLATE_NOOP("QLabel", "混响回声增益")},
        {ui->label_17, QT_TRANSLATE_NOOP("QLabel", "混响湿声音量")},
        {ui->label_20, QT_TRANSLATE_NOOP("QLabel", "混响高频衰减")},
        {ui->label_21, QT_TRANSLATE_NOOP("QLabel", "混响高切")},
        {ui->label_24, QT_TRANSLATE_NOOP("QLabel", "混响噪声门")},
        {ui->label_23, QT_TRANSLATE_NOOP("QLabel", "混响回声速度")},
        {ui->label_22, QT_TRANSLATE_NOOP("QLabel", "预混响音量")},
        {ui->label_25, QT_TRANSLATE_NOOP("QLabel", "混响密度")},
        {ui->label_26, QT_TRANSLATE_NOOP("QLabel", "混响材质类型")},
    });
}

void ReverbEffectDialog::mixRatioText(QString &text) const
{
    EffectParams::mixText(AllData::effect_parm2[0], text);
}

// Unlike the echo dialog, a mix outside 0..100 empties the readout.
void ReverbEffectDialog::showReadout()
{
    // Starts empty, and mixText leaves it so when the mix is out of range; that is what clears the
    // readout.
    QString text;
    mixRatioText(text);
    ui->lineEdit_0->setText(text);
}

void ReverbEffectDialog::InitShowData()
{
    QScopedValueRollback<bool> guard(loading, true);
    // Done apart from the loop because slider 0 emits nothing when it already stands at the stored
    // mix. If it does move, Slider_slot refreshes the readout again.
    showReadout();
    for (int i = 0; i < kRows; ++i) {
        sliders_[i]->setValue(AllData::effect_parm2[i]);
        // Takes the value from the store after setValue, which may have made Slider_slot write
        // back a bounded one.
        if (i > 0)
            edits_[i]->setText(EffectParams::text(kReverbRows[i].param, AllData::effect_parm2[i]));
    }
}

void ReverbEffectDialog::showMixRatioLogged()
{
    const int mix = AllData::effect_parm2[0];
    PANEL_DIAG(mix);
    // A mix of 30 logs 30 and then the echo share 70; 50 and values out of range log no share.
    if (mix >= 0 && mix < 50)
        PANEL_DIAG(100 - mix);
    else if (mix > 50 && mix <= 100)
        PANEL_DIAG(mix);
    QString text;
    // Here an out-of-range mix leaves the old readout standing, unlike in showReadout.
    if (EffectParams::mixText(mix, text))
        ui->lineEdit_0->setText(text);
    AllData::reverb_mix_copy = mix;
    PANEL_DIAG(AllData::reverb_mix_copy);
}

void ReverbEffectDialog::send(int i, int value)
{
    // Checks loading but not busy, so Edit_slot can send while it holds the slider quiet.
    if (loading)
        return;
    const EffectParams::Row &row = kReverbRows[i].param;
    const PanelFrame command = EffectParams::command(row, value);
    emit CommunicationWrite(command.key, command.frame);
}

void ReverbEffectDialog::Slider_slot(int i)
{
    QAbstractSlider *slider = sliderAt(i);
    if (busy || !slider)
        return;
    const int v = slider->value();
    if (i == 0) {
        // A reload touches effect_parm2[0] alone; a user's move also writes effect_parm[0],
        // keeping the echo side equal.
        EffectParams::storeMix(v, AllData::effect_parm2[0], loading);
        showReadout();
    } else {
        AllData::effect_parm2[i] = v;
        // On a cut row v is an index, so the edit gets the matching hertz.
        edits_[i]->setText(EffectParams::text(kReverbRows[i].param, v));
    }
    send(i, v);
}

// The readout (row 0) is disabled and never commits. The edit keeps the text as typed, also on
// a cut row whose stored index stands for a lower frequency, until a reload or a slider move.
void ReverbEffectDialog::Edit_slot(int i)
{
    if (i < 1 || i >= kRows)
        return;
    int value = 0;
    // Yields a frequency index on the cut rows, so value can go to the store, the slider and the
    // frame unchanged.
    if (!EffectParams::readEdit(kReverbRows[i].param, edits_[i], AllData::effect_parm2[i], &value))
        return;
    // Without this, setValue below would run Slider_slot, which would replace the typed text and
    // send a second frame.
    QScopedValueRollback<bool> guard(busy, true);
    AllData::effect_parm2[i] = value;
    sliders_[i]->setValue(value);
    send(i, value);
}
