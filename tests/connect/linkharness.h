#ifndef LINKHARNESS_H
#define LINKHARNESS_H

// Shared pieces of the device-link tests: a link under test wired to an
// in-process stand-in processor (the literal frames are in wireframes.h).

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "standin.h"
#include "testsupport.h"
#include "wireframes.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

// The frames as the panel meant them: a frame sent again at once (the link's resend when a
// reply is late or cut by a tick) counts once. A missing, extra or out-of-order frame stays.
inline QList<QByteArray> withoutResends(const QList<QByteArray> &frames)
{
    QList<QByteArray> out;
    for (const QByteArray &f : frames)
        if (out.isEmpty() || out.last() != f)
            out.append(f);
    return out;
}

// Relays the link's signals into the test thread, where the spies live.
class LinkRelay : public QObject
{
    Q_OBJECT
signals:
    void checkout(int code);
    void ready(QByteArray data);
    void taken(QByteArray data, qint64 lineOffset, int how, QByteArray answered);
};

// One link (the process-wide object, fresh for each test) and one stand-in
// serving its own pty and an ephemeral TCP port.
class LinkHarness
{
public:
    explicit LinkHarness(int tickMs)
    {
        QString error;
        if (!standIn.start(0, &error))
            qFatal("stand-in did not start: %s", qPrintable(error));
        usePorts(standIn.ptyPath());
        AllData::device_ip = QStringLiteral("127.0.0.1");
        AllData::device_port = QString::number(standIn.tcpPort());
        link = CommunicationThread::getInstance();
        link->setBasePeriod(tickMs);
        QObject::connect(link, &CommunicationThread::CommunicationCheckout, &relay, &LinkRelay::checkout);
        QObject::connect(link, &CommunicationThread::ReadyRead, &relay, &LinkRelay::ready);
        QObject::connect(link, &CommunicationThread::LineTaken, &relay, &LinkRelay::taken);
    }
    ~LinkHarness() { CommunicationThread::shutdown(); }

    static void usePorts(const QString &list) { qputenv("PANEL_SERIAL_PORTS", list.toLocal8Bit()); }

    // Runs fn in the link's thread, in order with everything queued before.
    void inLink(std::function<void()> fn)
    {
        QMetaObject::invokeMethod(link, std::move(fn), Qt::QueuedConnection);
    }
    // Waits until the link's thread has handled everything queued so far.
    void syncLink()
    {
        QMetaObject::invokeMethod(link, [] {}, Qt::BlockingQueuedConnection);
    }
    void write(const QByteArray &key, const QByteArray &frame)
    {
        CommunicationThread *l = link;
        inLink([l, key, frame] { l->Write(key, frame); });
    }
    void init(int type)
    {
        CommunicationThread *l = link;
        inLink([l, type] { l->init(type); });
    }
    void discardInput()
    {
        CommunicationThread *l = link;
        inLink([l] { l->DiscardInput(); });
    }
    void discardBeforeNextFrame()
    {
        CommunicationThread *l = link;
        inLink([l] { l->DiscardBeforeNextFrame(); });
    }
    void close()
    {
        CommunicationThread *l = link;
        inLink([l] { l->Close(); });
    }
    // Opens the link and returns the first status code it reports.
    int open(int type, int timeoutMs = 15000)
    {
        QSignalSpy spy(&relay, &LinkRelay::checkout);
        init(type);
        if (!spy.wait(timeoutMs))
            return 0;
        return spy.first().first().toInt();
    }

    StandIn standIn;
    LinkRelay relay;
    CommunicationThread *link = nullptr;
};

#endif // LINKHARNESS_H
