/*
 * Flips the bypass state of one channel's EQ or resets its bands, at the press of a button. Both
 * handlers change AllData first, then bring the chart or the listeners of resetEQ up to date, and
 * last emit CommunicationWrite, which the constructor ties to the Write slot of the communication
 * thread. The index picks both the store record and the row of device numbers.
 */
#include "eq/eqpass.h"
#include "ui_eqpass.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "eq/chartview.h"
#include "data/panelframe.h"

namespace {

constexpr int kBypassed = 255;

// Ties a store index to the group and item numbers passed to panelFrame: index 3 bypasses with
// group 5, item 10.
struct EqItems {
    int index;
    int group;
    int bypassItem;
    int resetItem;
};

// Channels the processor knows; any other index changes the store only.
const EqItems kItems[] = {
    {0, 2, 6, 5}, {1, 3, 8, 7}, {3, 5, 10, 9}, {4, 6, 10, 9}, {5, 10, 10, 9}, {6, 7, 7, 6},
};

// Compares the index field, not the row position, because the rows skip index 2.
const EqItems *itemsOf(int index)
{
    for (const EqItems &i : kItems) {
        if (i.index == index)
            return &i;
    }
    return nullptr;
}

// Must pass before channel_parm or isChart is indexed.
bool hasRecord(int index)
{
    return index >= 0 && index < AllData::kChannelCount;
}

} // namespace

EQPass::EQPass(int index, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::EQPass)
    , index(index)
{
    ui->setupUi(this);
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
            SLOT(Write(QByteArray,QByteArray)));
}

EQPass::~EQPass()
{
    delete ui;
}

void EQPass::setEnable()
{
}

void EQPass::InitShowData()
{
    if (!hasRecord(index))
        return;
    if (Chartview *chart = AllData::isChart[index])
        chart->setBypass(AllData::channel_parm[index].bypass != 0);
}

// Any word but 255 counts as active, so the first press always bypasses.
void EQPass::on_pushButton_clicked()
{
    if (!hasRecord(index))
        return;
    // A reference, so the flip lands in the store itself.
    int &bypass = AllData::channel_parm[index].bypass;
    bypass = bypass == kBypassed ? 0 : kBypassed;
    if (Chartview *chart = AllData::isChart[index])
        chart->setBypass(bypass == kBypassed);
    if (const EqItems *items = itemsOf(index)) {
        const PanelFrame f = panelFrame(19, items->group, items->bypassItem, bypass);
        emit CommunicationWrite(f.key, f.frame);
    }
}

void EQPass::on_pushButton_2_clicked()
{
    if (!hasRecord(index))
        return;
    AllData::ResetEQData(index);
    emit resetEQ(index);
    if (const EqItems *items = itemsOf(index)) {
        const PanelFrame f = panelFrame(19, items->group, items->resetItem, 0);
        emit CommunicationWrite(f.key, f.frame);
    }
}
