/*
 * Drives four rows of slider and number edit from one table, kRows, which ties each row to its
 * stored value, device item and label. The named Qt slots only add a row number and pass on to
 * sliderMoved or editFinished, which store the value, update the row's other control and emit one
 * frame through CommunicationWrite. Both handlers and InitShowData share the ready flag. It starts
 * false, so nothing is stored or sent until the constructor's InitShowData has filled the
 * controls.
 */
#include "outputs/recordview.h"
#include "ui_recordview.h"

#include "data/alldata.h"
#include "effects/effectparams.h"
#include "data/panelframe.h"
#include "widgets/finishonfocusout.h"
#include "widgets/typedtext.h"

#include <QIntValidator>
#include <QLabel>
#include <array>

namespace {

constexpr int kGroup = 14;
constexpr int kOneByteParam = 19;

struct SendRow
{
    // Address of the static AllData value itself, so writing through it changes the store
    // directly.
    int *member;
    int item;
    // Only marked for translation here; retranslate looks the text up on each call, so a language
    // change takes effect.
    const char *label;
};

// Row index -> store member, device item (group 14) and label text.
const std::array<SendRow, RecordView::kRowCount> kRows = {{
    {&AllData::RecordVol, 16, QT_TRANSLATE_NOOP("QLabel", "直播音量：")},
    {&AllData::MusicToRecord, 6, QT_TRANSLATE_NOOP("QLabel", "音乐派送到直播音量：")},
    {&AllData::MicToRecord, 7, QT_TRANSLATE_NOOP("QLabel", "话筒派送到直播音量：")},
    {&AllData::FXToRecord, 8, QT_TRANSLATE_NOOP("QLabel", "效果派送到直播音量：")},
}};

} // namespace

RecordView::RecordView(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::RecordView)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *validator = new QIntValidator(0, 80, this);
    for (int row = 0; row < kRowCount; ++row)
        lineEditAt(row)->setValidator(validator);
    EffectParams::connectToLink(this);
    InitShowData();
    FinishOnFocusOut::install(this);
}

RecordView::~RecordView()
{
    delete ui;
}

QSlider *RecordView::sliderAt(int row) const
{
    // The order must match kRows. The row is used as an index unchecked, so callers must pass 0 to
    // 3.
    const std::array<QSlider *, kRowCount> sliders = {ui->horizontalSlider_RecordVol, ui->horizontalSlider_MusicToRecord,
                                                      ui->horizontalSlider_MicToRecord, ui->horizontalSlider_FXToRecord};
    return sliders[row];
}

QLineEdit *RecordView::lineEditAt(int row) const
{
    const std::array<QLineEdit *, kRowCount> edits = {ui->lineEdit_RecordVol, ui->lineEdit_MusicToRecord,
                                                      ui->lineEdit_MicToRecord, ui->lineEdit_FXToRecord};
    return edits[row];
}

void RecordView::send(int row, int value)
{
    // For example, row 0 at 30 becomes panelFrame(19, 14, 16, 30).
    const PanelFrame command = panelFrame(kOneByteParam, kGroup, kRows[row].item, value);
    emit CommunicationWrite(command.key, command.frame);
}

void RecordView::sliderMoved(int row, int value)
{
    // Typing 30 makes editFinished move the slider, which lands here with ready false; returning
    // keeps that edit to one frame.
    if (!ready)
        return;
    ready = false;
    *kRows[row].member = value;
    lineEditAt(row)->setText(QString::number(value));
    send(row, value);
    ready = true;
}

void RecordView::editFinished(int row)
{
    if (!ready)
        return;
    int *member = kRows[row].member;
    int value = 0;
    // When readEdit reports failure, nothing is stored or sent and the slider stays where it is.
    if (!TypedText::readEdit(lineEditAt(row), QString::number(*member), &value))
        return;
    ready = false;
    *member = value;
    sliderAt(row)->setValue(*member);
    send(row, *member);
    ready = true;
}

void RecordView::on_horizontalSlider_RecordVol_valueChanged(int value)
{
    sliderMoved(0, value);
}

void RecordView::on_horizontalSlider_MusicToRecord_valueChanged(int value)
{
    sliderMoved(1, value);
}

void RecordView::on_horizontalSlider_MicToRecord_valueChanged(int value)
{
    sliderMoved(2, value);
}

void RecordView::on_horizontalSlider_FXToRecord_valueChanged(int value)
{
    sliderMoved(3, value);
}

void RecordView::on_lineEdit_RecordVol_editingFinished()
{
    editFinished(0);
}

void RecordView::on_lineEdit_MusicToRecord_editingFinished()
{
    editFinished(1);
}

void RecordView::on_lineEdit_MicToRecord_editingFinished()
{
    editFinished(2);
}

void RecordView::on_lineEdit_FXToRecord_editingFinished()
{
    editFinished(3);
}

// Shows the stored levels; sends nothing and leaves the store as it is
// (a level above 80 shows as such in the edit, at the end in the slider).
void RecordView::InitShowData()
{
    // With ready left true, a stored 90 would reach sliderMoved as the slider's end value 80,
    // overwrite the store and go out to the device.
    ready = false;
    for (int row = 0; row < kRowCount; ++row)
        lineEditAt(row)->setText(QString::number(*kRows[row].member));
    for (int row = 0; row < kRowCount; ++row)
        sliderAt(row)->setValue(*kRows[row].member);
    ready = true;
}

void RecordView::retranslate()
{
    const std::array<QLabel *, kRowCount> labels = {ui->label_RecordVol, ui->label_MusicToRecord, ui->label_MicToRecord,
                                                    ui->label_FXToRecord};
    setWindowTitle(QLabel::tr("直播"));
    for (int row = 0; row < kRowCount; ++row)
        labels[row]->setText(QLabel::tr(kRows[row].label));
}

void RecordView::setEnable()
{
}
