/*
 * Carries a switch change into the channel's stored phase and on to the communication thread as a
 * frame; InitShowData goes the other way, from store to switch, without sending.
 */
#include "eq/phase.h"
#include "ui_phase.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/panelframe.h"
#include "eq/phaseswitch.h"

#include <QCoreApplication>


Phase::Phase(int index, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Phase)
    , index(index)
{
    ui->setupUi(this);
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
            SLOT(Write(QByteArray,QByteArray)));
    PhaseSwitch::style(ui->widget);
    connect(ui->widget, SIGNAL(checkedChanged(bool)), this, SLOT(CheckedChanged_slot(bool)));
}

Phase::~Phase()
{
    delete ui;
}

void Phase::retranslate()
{
    ui->label_3->setText(QCoreApplication::translate("QLabel", "相位"));
}

void Phase::setEnable()
{
}

void Phase::CheckedChanged_slot(bool b)
{
    PanelFrame f;
    // store() stands first in the condition so that the record is updated even while loading; only
    // the emit is held back.
    if (PhaseSwitch::store(index, b, &f) && !loading)
        emit CommunicationWrite(f.key, f.frame);
}

void Phase::InitShowData()
{
    // PhaseSwitch::show indexes the channel array unchecked, so the range is tested here.
    if (index < 0 || index >= AllData::kChannelCount)
        return;
    loading = true;
    PhaseSwitch::show(ui->widget, index);
    loading = false;
}
