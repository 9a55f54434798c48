#ifndef LINKHARNESS_H
#define LINKHARNESS_H

// Shared pieces of the device-link tests: literal command frames and keys,
// and a link under test wired to an in-process stand-in processor.

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "standin.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <initializer_list>
#include <memory>

namespace frames {

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v & 0xFF));
    return out;
}

inline QByteArray header()
{
    return QByteArray("\xA7t8264", 6);
}

// header, LEN, payload, SUM of the payload
inline QByteArray withSum(const QByteArray &payload)
{
    int sum = 0;
    for (char c : payload)
        sum += static_cast<quint8>(c);
    return header() + char(payload.size() + 1) + payload + char(sum & 0xFF);
}

inline QByteArray plain(const QByteArray &payload)
{
    return header() + char(payload.size()) + payload;
}

inline QByteArray param(int group, int item, int value) { return withSum(bytes({group, item, value})); }
inline QByteArray param16(int group, int item, int value)
{
    return withSum(bytes({group, item, value >> 8, value}));
}
inline QByteArray band(int group, int band, int q, int gain, int freqIndex)
{
    return withSum(bytes({group, 1, band, q, gain >> 8, gain, freqIndex >> 8, freqIndex}));
}
inline QByteArray storeToPosition(int position) { return withSum(bytes({9, 1, position})); }
inline QByteArray heartbeat() { return plain(bytes({0xFA, 0xFA})); }
inline QByteArray connectCommand() { return plain(bytes({0x01, 0x7F})); }
inline QByteArray batchRequest(int n) { return plain(bytes({0, 0, 0x10, n, 0x08})); }
inline QByteArray modeRecall(int mode, int batch) { return plain(bytes({0x11, mode, 0x10, batch, 0x08})); }
inline QByteArray presetRecall(int group, int preset, int part)
{
    return plain(bytes({group, preset, 0x10, part, 0x08}));
}
inline QByteArray presetStore(int group, int preset)
{
    return header() + bytes({2, group, preset, 0x10, 0x08});
}
inline QByteArray dataFile(const QByteArray &file) { return header() + bytes({0xFF, 0x13}) + file; }

inline QByteArray key(int a, int b) { return bytes({0x35, 0x82, a, b}); }
inline QByteArray uploadKey(int n) { return bytes({0x10, n}); }
inline QByteArray presetKey(int part, int repeat) { return uploadKey(part) + QByteArray(repeat, char(part)); }

} // namespace frames

// Relays the link's signals into the test thread, where the spies live.
class LinkRelay : public QObject
{
    Q_OBJECT
signals:
    void checkout(int code);
    void ready(QByteArray data);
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
