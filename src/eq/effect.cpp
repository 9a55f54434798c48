#include "eq/effect.h"
#include "ui_effect.h"

#include "connect/communicationthread.h"
#include "eq/chartview.h"
#include "eq/form1.h"

#include <QStackedLayout>

namespace {

constexpr int kReverb = 12;       // record and chart
constexpr int kBands = 5;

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
    form1->showLock();
}

void Effect::selectChang(int num)
{
    selectedPoint = num;
    if (Chartview::namesBand(num))
        form1->selectBand(num);
}

// A band dragged on the reverb chart: stored, written into the editor (whose own gain slots
// stay silent meanwhile) and sent once. The chart has already drawn it. The band is the one the
// chart names: a focus that moves into another column during the drag moves the chart's
// selection, and the page's last pressed point would then take the other band's values.
void Effect::EQ_ValueChange(GEQ_Param Param)
{
    const int n = Param.index;
    if (n < 0 || n >= kBands)
        return;
    form1->takeChartBand(n, Param);
    QByteArray key, frame;
    if (form1->bandFrame(n, &key, &frame))
        emit CommunicationWrite(key, frame);
}
