#include "eq/hlcut.h"
#include "ui_hlcut.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/diag.h"
#include "eq/alldata_chart.h"
#include "eq/chartview.h"
#include "eq/typednumber.h"
#include "data/panelframe.h"
#include "effects/echoeffectdialog.h"
#include "effects/reverbeffectdialog.h"
#include "widgets/mapperwiring.h"
#include "widgets/modalhook.h"

#include <QCoreApplication>
#include <QIntValidator>
#include <QSignalBlocker>
#include <QSignalMapper>

struct HLCut::Engine {
    int kind;
    int record;   // EQ record and chart index
    int item[2];  // low-cut and high-cut items of the effect group
    const char *label[2];
    const char *button;
};

namespace {

constexpr int kEffectGroup = 4;
constexpr int kLowCutMax = 472;   // index of 1001 Hz
constexpr int kHighCutMax = 1400; // 18 kHz
constexpr int kLowCutHzMin = 20;
constexpr int kLowCutHzMax = 1001;

const HLCut::Engine kEngines[] = {
    {0, 2, {2, 3}, {QT_TRANSLATE_NOOP("QLabel", "回声低切"), QT_TRANSLATE_NOOP("QLabel", "回声高切")},
     QT_TRANSLATE_NOOP("QLabel", "回声效果参数")},
    {1, 12, {4, 5}, {QT_TRANSLATE_NOOP("QLabel", "混响低切"), QT_TRANSLATE_NOOP("QLabel", "混响高切")},
     QT_TRANSLATE_NOOP("QLabel", "混响效果参数")},
};

const HLCut::Engine *engineOf(int kind)
{
    for (const HLCut::Engine &e : kEngines) {
        if (e.kind == kind)
            return &e;
    }
    return nullptr;
}

} // namespace

HLCut::HLCut(int kind, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HLCut)
    , kind(kind)
    , engine(engineOf(kind))
    , sliderMapper(new QSignalMapper(this))
    , editMapper(new QSignalMapper(this))
    , editFocusMapper(new QSignalMapper(this))
    , sliderFocusMapper(new QSignalMapper(this))
{
    ui->setupUi(this);
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
            SLOT(Write(QByteArray,QByteArray)));
    for (int n = 0; n < 2; ++n) {
        AllData::mapperWiring.mapValueChanged(slider(n), sliderMapper, n);
        AllData::mapperWiring.mapEditingFinished(edit(n), editMapper, n);
        AllData::mapperWiring.mapInSelected(edit(n), editFocusMapper, n);
        AllData::mapperWiring.mapInSelected(slider(n), sliderFocusMapper, n);
    }
    connect(sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
    connect(editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));
    connect(editFocusMapper, SIGNAL(mapped(int)), this, SLOT(Focus_slot(int)));
    connect(sliderFocusMapper, SIGNAL(mapped(int)), this, SLOT(Focus_slot(int)));

    if (kind == 0)
        echoDialog = new EchoEffectDialog(this);
    else if (kind == 1)
        reverbDialog = new ReverbEffectDialog(this);
    edit(0)->setValidator(new QIntValidator(kLowCutHzMin, kLowCutHzMax, this));
    ui->Slider_0->setRange(0, kLowCutMax);
    ui->Slider_1->setRange(0, kHighCutMax);
}

HLCut::~HLCut()
{
    delete ui;
}

HSlider *HLCut::slider(int n) const
{
    switch (n) {
    case 0: return ui->Slider_0;
    case 1: return ui->Slider_1;
    default: return nullptr;
    }
}

MyLineEdit *HLCut::edit(int n) const
{
    switch (n) {
    case 0: return ui->lineEdit_0;
    case 1: return ui->lineEdit_1;
    default: return nullptr;
    }
}

void HLCut::retranslate()
{
    if (!engine)
        return;
    ui->label_2->setText(QCoreApplication::translate("QLabel", engine->label[0]));
    ui->label->setText(QCoreApplication::translate("QLabel", engine->label[1]));
    ui->pushButton->setText(QCoreApplication::translate("QLabel", engine->button));
    if (echoDialog)
        echoDialog->retranslate();
    if (reverbDialog)
        reverbDialog->retranslate();
}

void HLCut::setEnable()
{
}

Channel_Param &HLCut::record() const
{
    return AllData::channel_parm[engine->record];
}

Chartview *HLCut::chart() const
{
    return AllData::isChart[engine->record];
}

int &HLCut::cutWord(int num) const
{
    return num == 0 ? record().hpf : record().lpf;
}

QString HLCut::cutText(int num, int word) const
{
    if (num == 0)
        return QString::number(AllData::IndexToFreq(word)) + QStringLiteral("Hz");
    return QString::number(word / 100.0 + 4, 'g', 6) + QStringLiteral("KHz");
}

// The typed corner as a store word, limited to the slider's range; a high cut without any digit
// counts as 0 kHz. False for text whose digits do not read as a number, or NaN.
bool HLCut::parseCut(int num, int *word) const
{
    if (num == 0) {
        int hz = 0;
        if (!TypedNumber::hertz(edit(0)->text(), &hz))
            return false;
        *word = qBound(0, AllData::FreqToIndex(qBound(0, hz, 20000)), kLowCutMax);
        return true;
    }
    double khz = 0;
    if (!TypedNumber::kilohertz(edit(1)->text(), &khz))
        return false;
    *word = qRound(qBound(0.0, (khz - 4) * 100, double(kHighCutMax)));
    return true;
}

// Edit text and chart marker; drawing again also clears the chart's selection.
void HLCut::showCut(int num, int word)
{
    edit(num)->setText(cutText(num, word));
    if (Chartview *c = chart()) {
        c->setHLValue(num, cornerHz(engine->record, num, word));
        c->setDrawEnabled(true);
    }
}

void HLCut::sendCut(int num, int word)
{
    if (loading)
        return;
    const PanelFrame f = panelFrame(20, kEffectGroup, engine->item[num], word);
    emit CommunicationWrite(f.key, f.frame);
}

// Text whose digits do not read as a number ("4,5", or on the low cut "1,001", which its validator
// accepts), or NaN, shows the stored cut again.
void HLCut::restoreEdit(int num)
{
    if (engine)
        edit(num)->setText(cutText(num, cutWord(num)));
}

void HLCut::Slider_slot(int num)
{
    if (editing || !engine || !slider(num))
        return;
    const int word = slider(num)->value();
    cutWord(num) = word;
    showCut(num, word);
    sendCut(num, word);
}

void HLCut::Edit_slot(int num)
{
    if (!engine)
        return;
    int word = 0;
    if (!parseCut(num, &word)) {
        restoreEdit(num);
        return;
    }
    editing = true;
    cutWord(num) = word;
    if (num == 1)
        PANEL_DEBUG("%d", word);
    slider(num)->setValue(word);
    showCut(num, word);
    sendCut(num, word);
    editing = false;
}

void HLCut::Focus_slot(int)
{
    if (engine)
        emit eff_chart_change(engine->record);
}

// The effect mix is one device value kept in two store words, one read by each dialog. The
// dialogs write both on every change the user makes; the opened dialog still takes the other's
// word first, in case something else wrote only that one (a reload bounds only its own word).
void HLCut::on_pushButton_clicked()
{
    PANEL_DIAG(kind);
    if (echoDialog) {
        PANEL_DIAG("AllData::effect_parm2[0]", AllData::effect_parm2[0]);
        emit eff_chart_change(engine->record);
        AllData::effect_parm[0] = AllData::effect_parm2[0];
        echoDialog->InitShowData();
        ModalHook::exec(echoDialog);
    } else if (reverbDialog) {
        emit eff_chart_change(engine->record);
        AllData::effect_parm2[0] = AllData::effect_parm[0];
        PANEL_DIAG("AllData::effect_parm[0]", AllData::effect_parm[0]);
        reverbDialog->InitShowData();
        ModalHook::exec(reverbDialog);
    }
}

// Controls from the store, nothing sent; an out-of-range word comes back as the slider holds it.
void HLCut::InitShowData()
{
    if (!engine)
        return;
    loading = true;
    for (int n = 0; n < 2; ++n) {
        // A slider that moves runs its slot; one that stays leaves its edit's text as it was,
        // unless the store holds a word the slider could not take: that word is normalised.
        const int word = cutWord(n);
        const int before = slider(n)->value();
        slider(n)->setValue(word);
        if (slider(n)->value() == before && word != before)
            Slider_slot(n);
    }
    if (echoDialog)
        echoDialog->InitShowData();
    if (reverbDialog)
        reverbDialog->InitShowData();
    loading = false;
}
