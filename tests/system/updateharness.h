#ifndef UPDATEHARNESS_H
#define UPDATEHARNESS_H

// Shared pieces of the firmware-update tests: a stand-in processor on its
// own pty, image files, and a relay of the worker's reports into the test
// thread, where the spies live.

#include "standin.h"
#include "system/updateprotocol.h"
#include "system/updatethread.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

class UpdateRelay : public QObject
{
    Q_OBJECT
signals:
    void progress(int percent);
    void error(int code);
};

namespace update {

// An image whose bytes differ from frame to frame and within a frame.
inline QByteArray image(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + i / 128 + 7) & 0xFF);
    return bytes;
}

inline QString writeFile(const TempWorkDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.file(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

// A file of the given size without writing its bytes.
inline QString sparseFile(const TempWorkDir &dir, const QString &name, qint64 size)
{
    QFile file(dir.file(name));
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        qFatal("cannot size %s", qPrintable(file.fileName()));
    return file.fileName();
}

// The update frames the stand-in received, in order (handshake requests and
// data and end frames; resends included).
inline QList<QByteArray> updateFrames(const StandIn &standIn)
{
    QList<QByteArray> frames;
    for (const StandIn::Received &item : standIn.received())
        if (item.kind == FrameScanner::Kind::Update)
            frames << item.bytes;
    return frames;
}

// The frames an undisturbed update of this image sends.
inline QList<QByteArray> cleanFrames(const QByteArray &image)
{
    QList<QByteArray> frames {UpdateProtocol::enterRequest(), UpdateProtocol::confirmRequest()};
    quint8 number = 1;
    quint8 endByte = 0;
    for (int at = 0; at < image.size(); at += UpdateProtocol::kMaxChunk) {
        const QByteArray chunk = image.mid(at, UpdateProtocol::kMaxChunk);
        frames << UpdateProtocol::dataFrame(number, chunk);
        endByte = static_cast<quint8>(UpdateProtocol::ackChecksum(number, static_cast<quint8>(chunk.size())) - 1);
        number = UpdateProtocol::nextFrameNumber(number);
    }
    frames << UpdateProtocol::endFrame(number, endByte);
    return frames;
}

inline int dataFrameCount(const QByteArray &image)
{
    return (image.size() + UpdateProtocol::kMaxChunk - 1) / UpdateProtocol::kMaxChunk;
}

// The processor's acknowledgement of a data or end frame.
inline QByteArray ackOf(const QByteArray &frame)
{
    return UpdateProtocol::dataAck(static_cast<quint8>(frame.at(2)), static_cast<quint8>(frame.at(3)));
}

// Five bytes that are no reply: in the data phase, a failed exchange.
inline QByteArray junkReply()
{
    return QByteArray(UpdateProtocol::kDataReplySize, '\xEE');
}

// Long enough that no resend timer runs out while a test drives the exchange itself.
constexpr int kHoldMs = 60000;

// Holds an update at its end: the processor stays silent from the last data frame on, and no
// resend timer runs out, so each frame goes out only as often as the test makes it.
inline void holdTheEnd(StandIn &standIn, UpdateThread *worker, const QByteArray &image)
{
    worker->setTimings(kHoldMs, kHoldMs, 0);
    standIn.faults.silentFromFrame = dataFrameCount(image);
}

// With the end held: acknowledges the last data frame once it came and waits for the end frame.
inline void reachTheEndFrame(StandIn &standIn, const QByteArray &image)
{
    const QList<QByteArray> frames = cleanFrames(image);
    const QByteArray lastData = frames.at(frames.size() - 2);
    QTRY_VERIFY_WITH_TIMEOUT(updateFrames(standIn).contains(lastData), 30000);
    standIn.sendSerial(ackOf(lastData));
    QTRY_VERIFY_WITH_TIMEOUT(updateFrames(standIn).contains(frames.last()), 30000);
}

inline bool resendPending(UpdateThread *worker)
{
    bool pending = false;
    QMetaObject::invokeMethod(worker, [worker, &pending] { pending = worker->resendPending(); },
                              Qt::BlockingQueuedConnection);
    return pending;
}

// Waits up to ms for the resend timer to be running (or stopped) without running the calling
// thread's event loop: reports queued to that thread stay queued meanwhile.
inline bool waitForResendPending(UpdateThread *worker, bool pending, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (resendPending(worker) != pending) {
        if (clock.hasExpired(ms))
            return false;
        QThread::msleep(2);
    }
    return true;
}

inline bool portOpen(UpdateThread *worker)
{
    bool open = false;
    QMetaObject::invokeMethod(worker, [worker, &open] { open = worker->isPortOpen(); },
                              Qt::BlockingQueuedConnection);
    return open;
}

} // namespace update

#endif // UPDATEHARNESS_H
