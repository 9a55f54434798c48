#ifndef UPDATEHARNESS_H
#define UPDATEHARNESS_H

// Shared pieces of the firmware-update tests: a stand-in processor on its
// own pty, image files, and a relay of the worker's reports into the test
// thread, where the spies live.

#include "standin.h"
#include "system/updateprotocol.h"
#include "system/updatethread.h"
#include "testsupport.h"

#include <QFile>
#include <QSignalSpy>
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

inline bool portOpen(UpdateThread *worker)
{
    bool open = false;
    QMetaObject::invokeMethod(worker, [worker, &open] { open = worker->isPortOpen(); },
                              Qt::BlockingQueuedConnection);
    return open;
}

} // namespace update

#endif // UPDATEHARNESS_H
