#include "eq/effect.h"
#include "ui_effect.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "eq/bandwidgetmap.h"
#include "eq/chartview.h"
#include "eq/form1.h"
#include "ui_form1.h"
#include "widgets/dslider.h"
#include "widgets/mylineedit.h"

#include <QStackedLayout>

namespace {

constexpr int kReverb = 12;       // record and chart
constexpr int kEffectGroup = 4;
constexpr int kFirstDeviceBand = 5; // reverb bands follow the five echo bands
constexpr int kBands = 5;

// A chart value to one decimal, as the editor shows it.
float oneDecimal(float v)
{
    return QString::number(v, 'f', 1).toFloat();
}

} // namespace

Effect::Effect(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Effect)
{
    ui->setupUi(this);
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
            SLOT(Write(QByteArray,QByteArray)));
    stack = new QStackedLayout(ui->widget);
    stack->setContentsMargins(0, 0, 0, 0);
    form1 = new Form1(kReverb, ui->widget);
    stack->addWidget(form1);
}

Effect::~Effect()
{
    delete ui;
}

void Effect::retranslate()
{
    form1->retranslate();
}

void Effect::setEnable()
{
    form1->setEnable();
}

void Effect::InitShowData()
{
    form1->InitShowData();
    const bool locked = AllData::channel_parm[kReverb].eq_mode == 0;
    if (Chartview *chart = AllData::isChart[kReverb])
        chart->freqLock = locked;
    form1->setStyleMode(locked ? 2 : 1);
}

void Effect::selectChang(int num)
{
    selectedPoint = num;
    if (num >= 0 && num < Chartview::kBands)
        form1->selectBand(num);
}

// A band dragged on the reverb chart: stored, written into the editor (whose own gain slots
// stay silent meanwhile) and sent once. The chart has already drawn it.
void Effect::EQ_ValueChange(GEQ_Param Param)
{
    const int n = selectedPoint;
    if (n < 0 || n >= kBands)
        return;
    Channel_Param &rec = AllData::channel_parm[kReverb];
    rec.freq[n] = Param.freq;
    rec.gain[n] = oneDecimal(Param.gain);
    rec.q[n] = oneDecimal(Param.q);

    Ui_Form1 *f = form1->ui;
    form1->chartUpdating = true;
    AllData::bandWidgetMap.freqEdit(n, f)->setText(QString::number(rec.freq[n], 'g', 6) + QStringLiteral("Hz"));
    AllData::bandWidgetMap.qEdit(n, f)->setText(QString::number(rec.q[n], 'g', 6));
    AllData::bandWidgetMap.gainEdit(n, f)->setText(QString::number(rec.gain[n], 'f', 1) + QStringLiteral("dB"));
    AllData::bandWidgetMap.gainSlider(n, f)->setValue(Form1::gainSliderPosition(rec.gain[n]));
    form1->chartUpdating = false;

    emit CommunicationWrite(AllData::ReplyKey(1, 19, kEffectGroup, 1),
                            AllData::MakeFrame(3, kEffectGroup, n + kFirstDeviceBand, rec.q[n], rec.gain[n],
                                               int(rec.freq[n])));
}
