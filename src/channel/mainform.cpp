/*
 * Builds the page of one channel tab when it is first needed and ties its parts to the AllData
 * store and the communication thread. ensureBuilt() makes the form, the parts and their
 * connections, then loads texts, values and the lock; a non-null form1 marks the page as built.
 * Parts are entered in AllData's tables by record number, and the page finds its charts again
 * there. A chart edit runs through EQ_ValueChange() into form1 and leaves as a frame, while a
 * reload carries the store's values to editor, panels and charts.
 */
#include "channel/mainform.h"
#include "ui_mainform.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/diag.h"
#include "eq/alldata_chart.h"
#include "eq/chartview.h"
#include "eq/effect.h"
#include "eq/eqpass.h"
#include "eq/form1.h"
#include "eq/hlcut.h"
#include "eq/hlcut_onoff.h"
#include "eq/phase.h"
#include "inputs/microphone.h"
#include "inputs/music.h"
#include "outputs/centreout.h"
#include "outputs/mainout.h"
#include "outputs/subwooferout.h"
#include "outputs/surround.h"

#include <QStackedLayout>

int MainForm::instanceCount = 0;

namespace {

// The echo chart's record equals the effect page's channel index, so type == kEchoChart doubles as
// the test for the effect tab. Record 12 lies outside the page indexes 0..6: no page has it as its
// type.
constexpr int kEchoChart = 2;
constexpr int kReverbChart = 12;

// Pass-filter section types the chart draws for a channel's corners.
constexpr int kInputCutType = 7;
constexpr int kEffectCutType = 1;
constexpr int kNoCutType = 0;

// The area is the layout's parent, so Qt installs the layout on it and deletes both together. The
// area must not have a layout yet.
QStackedLayout *stackOn(QWidget *area)
{
    auto *stack = new QStackedLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    return stack;
}

// Returns the widget with its own type, so one expression can create, stack and store a part. The
// first widget in a stack becomes the visible one; later ones wait for setCurrentWidget().
template <typename T>
T *place(QStackedLayout *stack, T *widget)
{
    stack->addWidget(widget);
    return widget;
}

void setPassFilters(Chartview *chart, int type, bool shown)
{
    chart->setLPFType(type);
    chart->setHPFType(type);
    chart->setHLSelectable(shown, shown);
    chart->setHPFVisible(shown);
    chart->setLPFVisible(shown);
}

} // namespace

// The counter stops at 7, so an eighth page keeps type -1. It gets its bare form here because
// ensureBuilt() turns negative types away.
MainForm::MainForm(QWidget *parent)
    : QWidget(parent)
{
    if (instanceCount < kPageCount)
        type = instanceCount++;
    else
        buildForm();
}

// The page's frame of areas. Built in a page already on screen, the areas are
// shown at once; the layout places them before the next paint.
void MainForm::buildForm()
{
    ui = new Ui_MainForm;
    ui->setupUi(this);
    if (!isVisible())
        return;
    // Qt does not show children added to a parent that is already visible. An area whose
    // visibility was set explicitly, such as one the form hides, keeps that state.
    for (QWidget *area : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!area->testAttribute(Qt::WA_WState_ExplicitShowHide))
            area->show();
    }
}

// Qt marks the widget visible before this event, so a build started here takes the branch of
// buildForm() that shows the areas. Later shows find form1 set and build nothing.
void MainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ensureBuilt();
}

void MainForm::ensureBuilt()
{
    if (form1 || type < 0)
        return;
    buildForm();
    buildParts();
    retranslate();
    // Built after the others, the page stays unseen: its reload moves the charts' shared
    // selection, which is put back and shown as it stood; no editor hears of it.
    const int shared = AllData::isChart[type]->PEQ_N_Value();
    reloadParts();
    forEachChart([shared](Chartview *chart) { chart->selectPoint(shared); });
    setEnable();
}

MainForm::~MainForm()
{
    // The store's tables must not outlive the panels they point to.
    if (type >= 0) {
        // Comparing first spares an entry that a newer page with the same index has taken over,
        // which can happen after resetInstanceCount().
        if (AllData::isEQPass[type] == eqPass)
            AllData::isEQPass[type] = nullptr;
        if (AllData::isPhase[type] == phase)
            AllData::isPhase[type] = nullptr;
        if (AllData::isHLCut_OnOff[type] == hlCutOnOff)
            AllData::isHLCut_OnOff[type] = nullptr;
    }
    if (echoCut && AllData::isEchoCut == echoCut)
        AllData::isEchoCut = nullptr;
    if (reverbCut && AllData::isReverbCut == reverbCut)
        AllData::isReverbCut = nullptr;
    // The form object is no QObject, so no parent deletes it. On a page never built it is null and
    // the delete does nothing.
    delete ui;
}

void MainForm::resetInstanceCount()
{
    instanceCount = 0;
}

// The order matters: the stacks come before the parts placed in them, and the wiring comes last
// because it uses form1, effect and the panels without testing them.
void MainForm::buildParts()
{
    stackPage = stackOn(ui->widget_change);
    stackForm1 = stackOn(ui->widget_form1);
    stackChart = stackOn(ui->widget_chart);
    stackEq = stackOn(ui->widget_eq);
    stackPhase = stackOn(ui->widget_Phase);

    form1 = place(stackForm1, new Form1(type, ui->widget_form1));
    addChart(type);
    PANEL_DIAG(type);

    buildChannelPage();
    buildPanels();
    // These channels show their filter corners on the chart but do not let them be dragged.
    // Channels 3 to 5 hide the corners, and wireEffectCharts() does the same for the effect tab's
    // two charts.
    if (type == 0 || type == 1 || type == 6) {
        AllData::isChart[type]->hpfDraggable = false;
        AllData::isChart[type]->lpfDraggable = false;
    }
    if (type == kEchoChart)
        wireEffectCharts();
    wireChart();
    AllData::ShowEQ(type);
}

Chartview *MainForm::addChart(int record)
{
    auto *chart = place(stackChart, new Chartview(ui->widget_chart));
    AllData::isChart[record] = chart;
    return chart;
}

// One page pointer at most is set, and the others stay null; forEachPage() relies on this to reach
// just the channel's own page.
void MainForm::buildChannelPage()
{
    QWidget *area = ui->widget_change;
    switch (type) {
    case 0: music = place(stackPage, new Music(area)); break;
    case 1: microphone = place(stackPage, new Microphone(area)); break;
    case 2: effect = place(stackPage, new Effect(area)); break;
    case 3: mainOut = place(stackPage, new MainOut(area)); break;
    case 4: centreOut = place(stackPage, new CentreOut(area)); break;
    case 5: surround = place(stackPage, new Surround(area)); break;
    case 6: subwooferOut = place(stackPage, new SubwooferOut(area)); break;
    default: break;
    }
}

// The effect tab gets two HLCut panels and no EQPass, so eqPass must be tested before use.
// Channels 3 to 5 pair EQPass with Phase; 0, 1 and 6 pair it with HLCut_OnOff.
void MainForm::buildPanels()
{
    if (type == kEchoChart) {
        echoCut = place(stackEq, new HLCut(0, ui->widget_eq));
        reverbCut = place(stackPhase, new HLCut(1, ui->widget_Phase));
        AllData::isEchoCut = echoCut;
        AllData::isReverbCut = reverbCut;
        return;
    }
    eqPass = place(stackEq, new EQPass(type, ui->widget_eq));
    AllData::isEQPass[type] = eqPass;
    if (type >= 3 && type <= 5) {
        phase = place(stackPhase, new Phase(type, ui->widget_Phase));
        AllData::isPhase[type] = phase;
    } else {
        hlCutOnOff = place(stackPhase, new HLCut_OnOff(type, ui->widget_Phase));
        AllData::isHLCut_OnOff[type] = hlCutOnOff;
    }
}

// The effect tab holds the echo chart and, in front, the reverb chart; the
// reverb chart's edits belong to the effect page.
void MainForm::wireEffectCharts()
{
    Chartview *reverbChart = addChart(kReverbChart);
    // The echo chart was added first and is in front until this call.
    stackChart->setCurrentWidget(reverbChart);
    // The casts give the list one element type. Connecting by signature looks the signal up at run
    // time, so a misspelt name compiles and only warns when run.
    for (QObject *source : {static_cast<QObject *>(form1), static_cast<QObject *>(effect->form1),
                            static_cast<QObject *>(echoCut), static_cast<QObject *>(reverbCut)})
        connect(source, SIGNAL(eff_chart_change(int)), this, SLOT(eff_chart_change(int)));
    connect(reverbChart, SIGNAL(valueChange(GEQ_Param)), effect, SLOT(EQ_ValueChange(GEQ_Param)));
    connect(reverbChart, SIGNAL(selectChang(int)), effect, SLOT(selectChang(int)));
    for (Chartview *chart : {AllData::isChart[kEchoChart], reverbChart}) {
        chart->hpfDraggable = false;
        chart->lpfDraggable = false;
    }
    AllData::ShowEQ(kReverbChart);
}

void MainForm::wireChart()
{
    // On the effect tab this is the echo chart, record 2, so its edits come to this page and not
    // to the effect page.
    Chartview *chart = AllData::isChart[type];
    connect(chart, SIGNAL(valueChange(GEQ_Param)), this, SLOT(EQ_ValueChange(GEQ_Param)));
    connect(chart, SIGNAL(selectChang(int)), this, SLOT(selectChang(int)));
    connect(this, SIGNAL(EQ_ViewSizeChange()), chart, SIGNAL(sizeChange()));
    // The link object lives in its own thread, so Write() is queued there and emitting the signal
    // does not block the interface.
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
            SLOT(Write(QByteArray,QByteArray)));
    if (eqPass)
        connect(eqPass, SIGNAL(resetEQ(int)), this, SLOT(resetEQ(int)));
}

// The page classes need no common base: a generic lambda is compiled for each of them. Whatever it
// calls must therefore exist in all seven.
template <typename F>
void MainForm::forEachPage(F f)
{
    if (music)
        f(music);
    if (microphone)
        f(microphone);
    if (effect)
        f(effect);
    if (mainOut)
        f(mainOut);
    if (centreOut)
        f(centreOut);
    if (surround)
        f(surround);
    if (subwooferOut)
        f(subwooferOut);
}

template <typename F>
void MainForm::forEachCutPanel(F f)
{
    if (echoCut)
        f(echoCut);
    if (reverbCut)
        f(reverbCut);
    if (phase)
        f(phase);
    if (hlCutOnOff)
        f(hlCutOnOff);
}

void MainForm::retranslate()
{
    auto retranslateOne = [](auto *part) { part->retranslate(); };
    if (form1)
        form1->retranslate();
    forEachPage(retranslateOne);
    forEachCutPanel(retranslateOne);
}

void MainForm::setEnable()
{
    auto enableOne = [](auto *part) { part->setEnable(); };
    if (form1)
        form1->setEnable();
    forEachPage(enableOne);
    forEachCutPanel(enableOne);
    if (eqPass)
        eqPass->setEnable();
}

void MainForm::InitShowData()
{
    if (!form1)
        return;
    reloadParts();
    // Drawn afresh without a selection; the reverb chart of the effect tab too.
    forEachChart([](Chartview *chart) { chart->setDrawEnabled(true); });
}

template <typename F>
void MainForm::forEachChart(F f)
{
    // Only the effect tab has a second chart; elsewhere the null entry is skipped. type indexes
    // the table unchecked, so callers must first rule out a page without an index.
    Chartview *reverbChart = type == kEchoChart ? AllData::isChart[kReverbChart] : nullptr;
    for (Chartview *chart : {AllData::isChart[type], reverbChart}) {
        if (chart)
            f(chart);
    }
}

// Every part shows the store; the charts take the values but are left for the caller to draw.
void MainForm::reloadParts()
{
    // form1 is used untested below, as both callers make sure it exists. Hold and release are a
    // pair: an early return between them would leave the charts held.
    forEachChart([](Chartview *chart) { chart->holdRedraws(); });
    form1->InitShowData();
    AllData::ShowEQ(type);
    auto reload = [](auto *part) { part->InitShowData(); };
    forEachPage(reload);
    if (eqPass)
        eqPass->InitShowData();
    forEachCutPanel(reload);
    showPassFilters();
    form1->showLock();
    forEachChart([](Chartview *chart) { chart->releaseRedraws(); });
}

void MainForm::showPassFilters()
{
    // Side 0 goes with the record's hpf and side 1 with its lpf, both in cornerHz() and in
    // setHLValue().
    const auto showCorners = [](int record) {
        Chartview *chart = AllData::isChart[record];
        if (!chart)
            return;
        const Channel_Param &rec = AllData::channel_parm[record];
        chart->setHLValue(0, cornerHz(record, 0, rec.hpf));
        chart->setHLValue(1, cornerHz(record, 1, rec.lpf));
    };
    switch (type) {
    case 0:
    case 1:
        if (Chartview *chart = AllData::isChart[type])
            setPassFilters(chart, kInputCutType, true);
        showCorners(type);
        break;
    case 2:
        // The effect tab covers two records, 2 and 12, each with its own chart and corners.
        for (int record : {kEchoChart, kReverbChart}) {
            if (Chartview *chart = AllData::isChart[record])
                setPassFilters(chart, kEffectCutType, true);
            showCorners(record);
        }
        break;
    case 3:
    case 4:
    case 5:
        if (Chartview *chart = AllData::isChart[type])
            setPassFilters(chart, kNoCutType, false);
        break;
    case 6:
        if (Chartview *chart = AllData::isChart[type]) {
            // Only the filter types are set for the subwoofer; visibility and selectability stay
            // as the chart has them.
            chart->setLPFType(kInputCutType);
            chart->setHPFType(kInputCutType);
        }
        showCorners(type);
        break;
    default:
        break;
    }
}

void MainForm::selectChang(int n)
{
    selectedPoint = n;
    // A point that is not a band leaves the editor's selection alone.
    if (form1 && Chartview::namesBand(n))
        form1->selectBand(n);
}

// A band dragged on the chart: stored rounded to 0.1, shown in the editor
// without the editor sending on its own, and sent as one band frame. The
// chart names the band it moved; only the channel's own bands are taken. A
// focus that moves into another column during the drag moves the chart's
// selection, and the last pressed point would then take the other band's values.
void MainForm::EQ_ValueChange(GEQ_Param p)
{
    const int band = p.index;
    if (!form1 || band < 0 || band >= AllData::BandCount(type))
        return;
    // The editor must take the values first, since bandFrame() is given only the band number and
    // not p. When it returns false, nothing is sent.
    form1->takeChartBand(band, p);
    QByteArray key, frame;
    if (form1->bandFrame(band, &key, &frame))
        emit CommunicationWrite(key, frame);
}

void MainForm::resetEQ(int index)
{
    if (!form1)
        return;
    AllData::ResetEQData(index);
    form1->InitShowData();
    // Charts exist for records 0 to 6 and 12 only; an index such as 9 ends here without touching
    // the table.
    const bool hasChart = (index >= 0 && index < kPageCount) || index == kReverbChart;
    Chartview *chart = hasChart ? AllData::isChart[index] : nullptr;
    if (!chart)
        return;
    const Channel_Param &rec = AllData::channel_parm[index];
    // Starts from the chart's own parameters and replaces only gain and q of the record's bands,
    // so everything else goes back unchanged.
    PEQ_Param peq = chart->peqParam();
    for (int b = 0; b < AllData::BandCount(index); ++b) {
        peq.gain[b] = rec.gain[b];
        peq.q[b] = rec.q[b];
    }
    chart->setPeqParam(peq);
}

void MainForm::eff_chart_change(int index)
{
    // Only the effect tab stacks two charts. Index 2 brings the echo chart to the front and 12 the
    // reverb chart; other numbers are ignored.
    if (type != kEchoChart || (index != kEchoChart && index != kReverbChart))
        return;
    if (Chartview *chart = AllData::isChart[index])
        stackChart->setCurrentWidget(chart);
}
