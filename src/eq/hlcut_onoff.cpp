#include "eq/hlcut_onoff.h"
#include "ui_hlcut_onoff.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/diag.h"
#include "eq/alldata_chart.h"
#include "eq/chartview.h"
#include "eq/typednumber.h"
#include "data/panelframe.h"
#include "eq/phaseswitch.h"
#include "widgets/finishonfocusout.h"
#include "widgets/mapperwiring.h"

#include <QCoreApplication>
#include <QIntValidator>
#include <QSignalBlocker>
#include <QSignalMapper>

// What one channel's panel looks like and where its values go.
struct HLCut_OnOff::Channel {
    int index;
    int group;
    bool byIndex;       // corners kept and sent as frequency indexes (one byte)
    bool phantom;       // shows the 48 V button
    const char *label[2];
    int sliderMax[2];   // slider ranges: [sliderMin, sliderMax]
    int sliderMin;
    int hzMax[2];       // what the edits accept, in Hz: [20, hzMax]
};

namespace {

constexpr int kLowCutItem = 2;   // the high cut is the next item
constexpr int kPhantomGroup = 3;
constexpr int kPhantomItem = 10;
constexpr int kPhantomOn = 127;
constexpr int kHzMin = 20;
constexpr int kHzMax = 20000;

const HLCut_OnOff::Channel kChannels[] = {
    {0, 2, false, false, {QT_TRANSLATE_NOOP("QLabel", "音乐低切"), QT_TRANSLATE_NOOP("QLabel", "音乐高切")},
     {kHzMax, kHzMax}, kHzMin, {kHzMax, kHzMax}},
    {1, 3, false, true, {QT_TRANSLATE_NOOP("QLabel", "话筒低切"), QT_TRANSLATE_NOOP("QLabel", "话筒高切")},
     {kHzMax, kHzMax}, kHzMin, {kHzMax, kHzMax}},
    {6, 7, true, false, {QT_TRANSLATE_NOOP("QLabel", "超低低切"), QT_TRANSLATE_NOOP("QLabel", "超低高切")},
     {100, 255}, 0, {120, 400}},
};

const HLCut_OnOff::Channel *channelOf(int index)
{
    for (const HLCut_OnOff::Channel &c : kChannels) {
        if (c.index == index)
            return &c;
    }
    return nullptr;
}

} // namespace

HLCut_OnOff::HLCut_OnOff(int index, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HLCut_OnOff)
    , index(index)
    , channel(channelOf(index))
    , sliderMapper(new QSignalMapper(this))
    , editMapper(new QSignalMapper(this))
{
    ui->setupUi(this);
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
            SLOT(Write(QByteArray,QByteArray)));

    for (int n = 0; n < 2; ++n) {
        validators[n] = new QIntValidator(kHzMin, kHzMax, this);
        edit(n)->setValidator(validators[n]);
    }
    loading = true;
    setupForIndex();
    loading = false;

    for (int n = 0; n < 2; ++n) {
        AllData::mapperWiring.mapValueChanged(slider(n), sliderMapper, n);
        AllData::mapperWiring.mapEditingFinished(edit(n), editMapper, n);
    }
    connect(sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
    connect(editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));
    FinishOnFocusOut::install(this);

    PhaseSwitch::style(ui->widget);
    connect(ui->widget, SIGNAL(checkedChanged(bool)), this, SLOT(CheckedChanged_slot(bool)));
}

HLCut_OnOff::~HLCut_OnOff()
{
    delete ui;
}

QSlider *HLCut_OnOff::slider(int n) const
{
    switch (n) {
    case 0: return ui->Slider_0;
    case 1: return ui->Slider_1;
    default: return nullptr;
    }
}

QLineEdit *HLCut_OnOff::edit(int n) const
{
    switch (n) {
    case 0: return ui->lineEdit_0;
    case 1: return ui->lineEdit_1;
    default: return nullptr;
    }
}

// Labels, ranges, validators and the 48 V button of the channel. The ranges are set with the
// sliders silent: the store is never written from a slider that merely starts in a new range.
void HLCut_OnOff::setupForIndex()
{
    if (!channel)
        return;
    ui->pushButton_48V->setVisible(channel->phantom);
    QLabel *labels[2] = {ui->label_2, ui->label};
    for (int n = 0; n < 2; ++n) {
        labels[n]->setText(QCoreApplication::translate("QLabel", channel->label[n]));
        const QSignalBlocker silent(slider(n));
        slider(n)->setMinimum(channel->sliderMin);
        slider(n)->setMaximum(channel->sliderMax[n]);
        validators[n]->setRange(kHzMin, channel->hzMax[n]);
    }
}

void HLCut_OnOff::retranslate()
{
    loading = true;
    ui->label_3->setText(QCoreApplication::translate("QLabel", "相位"));
    setupForIndex();
    loading = false;
}

void HLCut_OnOff::setEnable()
{
}

Channel_Param *HLCut_OnOff::record() const
{
    return channel ? &AllData::channel_parm[index] : nullptr;
}

Chartview *HLCut_OnOff::chart() const
{
    return channel ? AllData::isChart[index] : nullptr;
}

int &HLCut_OnOff::cornerWord(int num) const
{
    return num == 0 ? record()->hpf : record()->lpf;
}

int HLCut_OnOff::cornerHz(int num, int word) const
{
    return ::cornerHz(index, num, word);
}

// Edit text and chart marker for a corner word; drawing again also clears the chart's selection.
QString HLCut_OnOff::cornerText(int num, int word) const
{
    return QString::number(cornerHz(num, word)) + QStringLiteral("Hz");
}

void HLCut_OnOff::showCorner(int num, int word)
{
    const int hz = cornerHz(num, word);
    edit(num)->setText(cornerText(num, word));
    if (Chartview *c = chart()) {
        c->setHLValue(num, hz);
        c->setDrawEnabled(true);
    }
}

void HLCut_OnOff::sendCorner(int num, int word)
{
    if (loading)
        return;
    const int type = channel->byIndex ? 19 : 21;
    const PanelFrame f = panelFrame(type, channel->group, kLowCutItem + num, word);
    emit CommunicationWrite(f.key, f.frame);
}

// The validator lets through whole numbers only, but also ones written with the locale's digit
// grouping ("1,000"), which read as no number here: such text shows the stored corner again.
void HLCut_OnOff::restoreEdit(int num)
{
    if (channel)
        edit(num)->setText(cornerText(num, cornerWord(num)));
}

void HLCut_OnOff::Slider_slot(int num)
{
    if (editing || !channel || !slider(num))
        return;
    const int word = slider(num)->value();
    cornerWord(num) = word;
    showCorner(num, word);
    sendCorner(num, word);
}

void HLCut_OnOff::Edit_slot(int num)
{
    if (!channel)
        return;
    int hz = 0;
    if (!TypedNumber::hertz(edit(num)->text(), &hz)) {
        restoreEdit(num);
        return;
    }
    editing = true;
    const int word = channel->byIndex ? qBound(0, AllData::FreqToIndex(qBound(0, hz, kHzMax)), channel->sliderMax[num])
                                      : qBound(kHzMin, hz, kHzMax);
    cornerWord(num) = word;
    slider(num)->setValue(word);
    showCorner(num, word);
    sendCorner(num, word);
    PANEL_DEBUG("%d", word);
    editing = false;
}

void HLCut_OnOff::CheckedChanged_slot(bool b)
{
    if (!channel)
        return;
    PanelFrame f;
    if (PhaseSwitch::store(index, b, &f) && !loading)
        emit CommunicationWrite(f.key, f.frame);
}

void HLCut_OnOff::on_pushButton_48V_clicked()
{
    if (loading || !channel)
        return;
    int &word = record()->phantom48v;
    word = word == 0 ? kPhantomOn : 0;
    ui->pushButton_48V->setChecked(word == kPhantomOn);
    const PanelFrame f = panelFrame(19, kPhantomGroup, kPhantomItem, word);
    emit CommunicationWrite(f.key, f.frame);
}

// Controls from the store, nothing sent. A stored corner outside the slider's range is shown,
// and written back, as the slider holds it.
void HLCut_OnOff::InitShowData()
{
    if (!channel)
        return;
    loading = true;
    for (int n = 0; n < 2; ++n) {
        // A slider that moves runs its slot; one that stays leaves its edit's text as it was,
        // unless the store holds a word the slider could not take: that word is normalised.
        const int word = cornerWord(n);
        const int before = slider(n)->value();
        slider(n)->setValue(word);
        if (slider(n)->value() == before && word != before)
            Slider_slot(n);
    }
    PhaseSwitch::show(ui->widget, index);
    ui->pushButton_48V->setChecked(record()->phantom48v != 0);
    loading = false;
}
