// updatebench [image-bytes] [baud]: firmware transfer throughput.
//
// The worker carries an image to the stand-in processor's update mode over a
// pty; the stand-in holds every reply back for as long as the frame and its
// reply would take on a serial line of the given rate (8N1, 10 bits a byte).
// The protocol's floor is that line time summed over every frame and reply;
// the ratio floor / measured says how much of the line the worker uses.
// The one-second pause after the go status is left out of the run and
// reported apart.

#include "standin.h"
#include "system/updateprotocol.h"
#include "system/updatethread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryFile>
#include <QTimer>

#include <cstdio>

namespace {

// Bytes on the line for one whole update of an image of this size.
qint64 lineBytes(qint64 imageBytes)
{
    const qint64 handshake = 2 * (UpdateProtocol::kRequestSize + UpdateProtocol::kHandshakeReplySize);
    const qint64 frames = (imageBytes + UpdateProtocol::kMaxChunk - 1) / UpdateProtocol::kMaxChunk;
    const qint64 data = imageBytes + frames * (5 + UpdateProtocol::kDataReplySize);
    const qint64 end = 5 + UpdateProtocol::kDataReplySize;
    return handshake + data + end;
}

// One whole update through a fresh stand-in; seconds from init to progress
// 100, or a negative number when it failed.
double runTransfer(QCoreApplication &app, const QString &path, const QByteArray &image, int baud)
{
    StandIn standIn;
    QString error;
    if (!standIn.start(0, &error)) {
        std::fprintf(stderr, "stand-in: %s\n", qPrintable(error));
        return -1;
    }
    standIn.faults.baudRate = baud;

    UpdateThread worker;
    worker.setTimings(UpdateThread::kResendMs, UpdateThread::kFirstReplyMs, 0);
    QElapsedTimer clock;
    double seconds = -1;
    QObject::connect(&worker, &UpdateThread::progress, &app, [&](int percent) {
        if (percent != 100)
            return;
        seconds = clock.nsecsElapsed() / 1e9;
        app.quit();
    });
    QObject::connect(&worker, &UpdateThread::error, &app, [&](int code) {
        std::fprintf(stderr, "update failed: error %d\n", code);
        app.quit();
    });
    const QString port = standIn.ptyPath();
    QTimer::singleShot(0, &app, [&] {
        clock.start();
        QMetaObject::invokeMethod(&worker, [&worker, path, port] { worker.init(path, port, 115200); },
                                  Qt::QueuedConnection);
    });
    app.exec();
    worker.shutdown();
    if (seconds >= 0 && standIn.updateImage() != image) {
        std::fprintf(stderr, "the image arrived changed\n");
        return -1;
    }
    return seconds;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int size = args.value(1, QStringLiteral("65536")).toInt();
    const int baud = args.value(2, QStringLiteral("115200")).toInt();
    if (size <= 0 || size > UpdateThread::kMaxImageBytes || baud <= 0) {
        std::fprintf(stderr, "usage: updatebench [image-bytes 1..%lld] [baud]\n",
                     static_cast<long long>(UpdateThread::kMaxImageBytes));
        return 2;
    }

    QTemporaryFile file;
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = static_cast<char>(i * 13 + 5);
    if (!file.open() || file.write(image) != size || !file.flush()) {
        std::fprintf(stderr, "cannot write the image\n");
        return 1;
    }

    // Without pacing: what the two ends add to every exchange.
    const double unpaced = runTransfer(app, file.fileName(), image, 0);
    const double measured = runTransfer(app, file.fileName(), image, baud);
    if (unpaced < 0 || measured < 0)
        return 1;

    const qint64 exchanges = 3 + (size + UpdateProtocol::kMaxChunk - 1) / UpdateProtocol::kMaxChunk;
    const double floor = lineBytes(size) * 10.0 / baud;
    std::printf("image %d bytes at %d baud, %lld exchanges\n", size, baud, static_cast<long long>(exchanges));
    std::printf("floor     %.3f s  (%lld bytes on the line)\n", floor, static_cast<long long>(lineBytes(size)));
    std::printf("measured  %.3f s  %.0f image bytes/s\n", measured, size / measured);
    std::printf("ratio     %.3f x of the floor's throughput\n", floor / measured);
    std::printf("unpaced   %.3f s  (%.3f ms an exchange: worker, pty and stand-in)\n", unpaced,
                unpaced * 1000 / exchanges);
    std::printf("plus the worker's pause of %d ms after the go status in a real update (ratio %.3f x with it)\n",
                UpdateThread::kGoPauseMs, floor / (measured + UpdateThread::kGoPauseMs / 1000.0));
    return 0;
}
