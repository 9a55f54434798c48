/*
 * Keeps volume sliders, delay knobs and their edits in step with stored ints, and emits a command
 * for each accepted user change. A page registers its rows, and its slots pass the row number or
 * row back to the handlers here. Two flags steer the handlers: loading_ lets a reload update store
 * and text but sends nothing, while echoGuard_ makes a slider or knob handler ignore a change that
 * an edit handler has just made. InitShowData reloads the rows through the same signals, so rows
 * must be registered and connected first.
 */
#include "outputs/outputpage.h"

#include "data/alldata.h"
#include "effects/effectparams.h"
#include "data/panelframe.h"
#include "inputs/inputpagekit.h"
#include "widgets/finishonfocusout.h"
#include "widgets/gaugeprogressbar.h"
#include "widgets/mapperwiring.h"
#include "widgets/typedtext.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSlider>
#include <QVector>

#include <cmath>

namespace {

constexpr int kOneByteParam = 19;

// Edits, sliders and the delay panel of every output page.
const char kPageStyle[] =
    "QLineEdit{background-color:rgb(64, 64, 64);border:1px solid rgb(117,189,255);border-radius:3px;"
    "color:rgb(175, 175, 175);}"
    "QLineEdit:hover,QLineEdit:focus{border:1px solid #5096FF;color:rgb(230, 230, 230);}"
    "QLineEdit:disabled{color:rgb(155, 155, 155);border:1px solid rgb(255,140,0);}"
    "QSlider::groove:horizontal{height:13px;border-radius:20px;}"
    "QSlider::sub-page:horizontal{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #5DCCFF,stop:1 #1874CD);"
    "border-radius:3px;}"
    "QSlider::add-page:horizontal{background:#cbcbcb;border:1px solid #75bdff;border-radius:3px;}"
    "QSlider::add-page:horizontal:hover{border:2px solid #2878f9;}"
    "QSlider::handle:horizontal{width:19px;margin:-3px 0;border-radius:9px;"
    "background:qradialgradient(spread:pad,cx:0.5,cy:0.5,radius:0.5,fx:0.5,fy:0.5,"
    "stop:0.6 #459BED,stop:0.778409 rgba(230,230,230, 255));}"
    "QSlider::handle:horizontal:hover,QSlider::handle:horizontal:focus{"
    "background:qradialgradient(spread:pad,cx:0.5,cy:0.5,radius:0.5,fx:0.5,fy:0.5,"
    "stop:0.6 #2878f9,stop:0.778409 rgba(200,200,200, 255));}"
    "QSlider::sub-page:horizontal:disabled{background:#00009C;}"
    "QSlider::handle:horizontal:disabled{background:#eee;border:1px solid #aaa;}"
    "QWidget#widget_mode{border:1px solid #646464;border-radius:3px;}";

} // namespace

OutputPage::OutputPage(QWidget *parent)
    : QWidget(parent)
{
    // Set on the page, the sheet also applies to its child widgets.
    setStyleSheet(QString::fromLatin1(kPageStyle));
    EffectParams::connectToLink(this);
}

QString OutputPage::delayText(int tenths)
{
    // Delays are whole tenths of a millisecond: 57 gives "5.7ms" and 0 gives "0.0ms".
    return QString::number(tenths / 10.0, 'f', 1) + QStringLiteral("ms");
}

int OutputPage::parseDelay(QString text)
{
    if (text.endsWith(QLatin1String("ms")))
        text.chop(2);
    bool ok = false;
    const double ms = text.toDouble(&ok);
    // Unreadable text, an empty edit included, counts as no delay; NaN is caught here because it
    // would pass both limit checks below.
    if (!ok || std::isnan(ms))
        return 0;
    // Cuts toward zero without rounding: "5.79ms" becomes 57.9 and then 57.
    const double tenths = std::trunc(ms * 10.0);
    if (tenths <= 0)
        return 0;
    // The limit comes before the cast, because converting a double beyond int's range is
    // undefined; an infinity ends here as kDelayMax.
    if (tenths >= kDelayMax)
        return kDelayMax;
    return int(tenths);
}

void OutputPage::sendParam(int group, int item, int value)
{
    const PanelFrame command = panelFrame(kOneByteParam, group, item, value);
    emit CommunicationWrite(command.key, command.frame);
}

QIntValidator *OutputPage::volumeValidator()
{
    // Made on the first call and then shared by the page's edits; the page owns it as its parent.
    if (!validator_)
        validator_ = new QIntValidator(0, kVolumeMax, this);
    return validator_;
}

QVector<OutputPage::VolumeRow> OutputPage::levelRows(const QVector<QSlider *> &sliders,
                                                     const QVector<QLineEdit *> &edits, int *store, int group)
{
    // Items in row order: total is 7, music 4, microphone 5 and effect 6.
    static const int kItems[] = {7, 4, 5, 6};
    QVector<VolumeRow> rows;
    // Needs four sliders, four edits and four ints at store. value(i) gives null past the end of a
    // list, and setVolumeRows uses the edit unchecked. The rows keep pointers into store, so it
    // must outlive them.
    for (int i = 0; i < 4; ++i)
        rows.append({sliders.value(i), edits.value(i), &store[i], group, kItems[i]});
    return rows;
}

// Replaces the registered rows but connects no slider or edit signals; setMappedVolumeRows does
// that as well.
void OutputPage::setVolumeRows(const QVector<VolumeRow> &rows)
{
    volumeRows_ = rows;
    for (const VolumeRow &row : rows)
        row.edit->setValidator(volumeValidator());
    FinishOnFocusOut::install(this);
}

// The slots are looked up by text on the derived page, which must declare Slider_slot(int) and
// Edit_slot(int); both get the row's position.
void OutputPage::setMappedVolumeRows(const QVector<VolumeRow> &rows)
{
    setVolumeRows(rows);
    AllData::mapperWiring.mapRow(&MapperWiring::mapValueChanged, column(rows, &VolumeRow::slider), this,
                                 SLOT(Slider_slot(int)));
    AllData::mapperWiring.mapRow(&MapperWiring::mapEditingFinished, column(rows, &VolumeRow::edit), this,
                                 SLOT(Edit_slot(int)));
}

const OutputPage::VolumeRow *OutputPage::volumeRow(int index) const
{
    // Points into volumeRows_, so the result is valid only until setVolumeRows replaces the rows.
    return index >= 0 && index < volumeRows_.size() ? &volumeRows_[index] : nullptr;
}

QSlider *OutputPage::sliderAt(int index) const
{
    const VolumeRow *row = volumeRow(index);
    return row ? row->slider : nullptr;
}

QLineEdit *OutputPage::lineEditAt(int index) const
{
    const VolumeRow *row = volumeRow(index);
    return row ? row->edit : nullptr;
}

void OutputPage::setDelayKnobs(const QVector<DelayKnob> &knobs)
{
    delayKnobs_ = knobs;
    for (const DelayKnob &delay : knobs)
        InputPageKit::setUpKnob(delay.knob, 0, kDelayMax);
}

const OutputPage::DelayKnob *OutputPage::delayKnob(int index) const
{
    return index >= 0 && index < delayKnobs_.size() ? &delayKnobs_[index] : nullptr;
}

void OutputPage::retranslateVolumeLabels(QLabel *total, QLabel *music, QLabel *mic, QLabel *effect)
{
    total->setText(QLabel::tr("总音量"));
    music->setText(QLabel::tr("音乐音量："));
    mic->setText(QLabel::tr("话筒音量："));
    effect->setText(QLabel::tr("效果音量："));
}

// Stores, shows and, outside a reload, sends the slider's value. Returns false only when the move
// is the echo of a typed value, which volumeEditFinished handles itself.
bool OutputPage::volumeSliderMoved(const VolumeRow &row)
{
    if (echoGuard_)
        return false;
    const int value = row.slider->value();
    *row.store = value;
    row.edit->setText(QString::number(value));
    if (!loading_)
        sendParam(row.group, row.item, value);
    return true;
}

void OutputPage::volumeEditFinished(const VolumeRow &row)
{
    int typed = 0;
    if (!TypedText::readEdit(row.edit, QString::number(*row.store), &typed))
        return;
    // setValue below re-enters volumeSliderMoved through the page's slot; the guard makes it
    // return, so the value is sent once.
    QScopedValueRollback<bool> guard(echoGuard_, true);
    // Limited to the slider's own range, so that store, slider and command carry the same number.
    const int value = qBound(row.slider->minimum(), typed, row.slider->maximum());
    *row.store = value;
    row.slider->setValue(value);
    if (!loading_)
        sendParam(row.group, row.item, value);
}

void OutputPage::reloadVolume(const VolumeRow &row)
{
    // On a mapped page a changed value returns through volumeSliderMoved, which fills the edit.
    // QSlider limits the value to its range, and that limited value is then written back to the
    // store.
    row.slider->setValue(*row.store);
}

void OutputPage::reloadVolumeRows()
{
    for (const VolumeRow &row : qAsConst(volumeRows_))
        reloadVolume(row);
}

void OutputPage::delayKnobTurned(int index)
{
    const DelayKnob *delay = delayKnob(index);
    if (!delay || echoGuard_)
        return;
    // The knob counts in tenths, the unit of the store and the command; only the text is in
    // milliseconds.
    const int value = int(delay->knob->getValue());
    delay->edit->setText(delayText(value));
    *delay->store = value;
    if (!loading_)
        sendParam(delay->group, delay->item, value);
}

void OutputPage::delayEditFinished(int index)
{
    const DelayKnob *delay = delayKnob(index);
    if (!delay)
        return;
    // The knob's setValue would run delayKnobTurned and send the same delay a second time; the
    // guard stops that.
    QScopedValueRollback<bool> guard(echoGuard_, true);
    const int value = parseDelay(delay->edit->text());
    *delay->store = value;
    // Rewrites the edit with what was understood: "5.79ms" becomes "5.7ms", and unreadable text
    // becomes "0.0ms".
    delay->edit->setText(delayText(value));
    delay->knob->setValue(value);
    if (!loading_)
        sendParam(delay->group, delay->item, value);
}

// A stored delay outside 0..100 is not shown: the knob keeps its value and readout.
void OutputPage::InitShowData()
{
    // Signals still run during the reload and fill the edits, but nothing is sent. The flag
    // returns to its earlier value when this method ends.
    QScopedValueRollback<bool> loading(loading_, true);
    reloadVolumeRows();
    for (const DelayKnob &delay : qAsConst(delayKnobs_))
        delay.knob->setValue(*delay.store);
}
