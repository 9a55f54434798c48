#include "inputs/presetbuttonguard.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"

#include <QPushButton>

PresetButtonGuard::PresetButtonGuard(QVector<QPushButton *> buttons, QObject *parent)
    : QObject(parent)
    , buttons_(std::move(buttons))
{
    CommunicationThread *link = CommunicationThread::getInstance();
    connect(link, SIGNAL(CommunicationCheckout(int)), this, SLOT(linkCheckout(int)));
    connect(link, SIGNAL(ReadyRead(QByteArray)), this, SLOT(linkReply(QByteArray)));
}

void PresetButtonGuard::setEnabled(bool on)
{
    for (QPushButton *button : buttons_)
        button->setEnabled(on);
}

// Every report except "link up" (1 network, 2 serial) means the link is gone.
void PresetButtonGuard::linkCheckout(int code)
{
    if (code != 1 && code != 2)
        setEnabled(true);
}

// The processor's acknowledgement of the disconnect command.
void PresetButtonGuard::linkReply(QByteArray data)
{
    static const QByteArray kDisconnectAck = AllData::ReplyKey(1, -1, 0, -1);
    if (data.startsWith(kDisconnectAck))
        setEnabled(true);
}
