// Device link benchmark against the in-process stand-in processor:
// time from Write to the matching ReadyRead, and acknowledged frames per
// second, at the program's 200 ms poll tick (or the tick given as argument).
//
//   linkbench [tick-ms] [frames]

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "standin.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Ends the frame with the low byte of group + item + value. A value above 255 still matches,
// because its own byte is cut the same way: group 8, item 8, value 300 sends 44, and both 316 and
// 8 + 8 + 44 have the low byte 60.
QByteArray volumeFrame(int group, int item, int value)
{
    QByteArray frame("\xA7t8264", 6);
    frame.append(char(4)).append(char(group)).append(char(item)).append(char(value));
    frame.append(char((group + item + value) & 0xFF));
    return frame;
}

// Holds the group and item but not the value, so frames for one parameter share a key whatever
// they set.
QByteArray ackKey(int group, int item)
{
    return QByteArray("\x35\x82", 2).append(char(group)).append(char(item));
}

// Waits for n emissions of signal, at most timeoutMs; returns how many came.
template <typename Signal>
int waitFor(CommunicationThread *link, Signal signal, int n, int timeoutMs)
{
    int seen = 0;
    QEventLoop loop;
    // With loop as the context object the lambda runs in this thread even when the link emits from
    // another, so seen needs no lock.
    auto c = QObject::connect(link, signal, &loop, [&] {
        if (++seen >= n)
            loop.quit();
    });
    // Bound to loop, so a timer still pending when the wait ends early does not outlive it.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
    return seen;
}

// Posts fn to the thread the link lives in and returns without waiting for it. Calls posted from
// here run there in order, so init, Write and Close follow each other as written.
void invoke(CommunicationThread *link, std::function<void()> fn)
{
    QMetaObject::invokeMethod(link, std::move(fn), Qt::QueuedConnection);
}

void runTransport(CommunicationThread *link, int type, int frames, int tick)
{
    const char *name = type == 1 ? "serial" : "tcp";
    invoke(link, [link, type] { link->init(type); });
    if (waitFor(link, &CommunicationThread::CommunicationCheckout, 1, 10000) != 1 || !link->connected) {
        std::printf("%s: link did not come up\n", name);
        return;
    }

    std::vector<double> latencies;
    QElapsedTimer clock;
    for (int i = 0; i < frames; ++i) {
        const QByteArray frame = volumeFrame(2, 9, i % 100);
        clock.start();
        invoke(link, [link, frame] { link->Write(ackKey(2, 9), frame); });
        // The next frame is posted only after this answer, so each latency covers a single frame.
        // At a 200 ms tick the limit is 7000 ms.
        if (waitFor(link, &CommunicationThread::ReadyRead, 1, 10 * tick + 5000) != 1) {
            std::printf("%s: frame %d unanswered\n", name, i);
            return;
        }
        latencies.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(latencies.begin(), latencies.end());
    double sum = 0;
    for (double v : latencies)
        sum += v;

    // A burst of system parameters queued at once; only a repeat of the
    // parameter at the tail of the queue merges, which this order never gives.
    clock.start();
    static const int kSystemItems[] = {1, 2, 3, 4, 6, 7, 8, 10, 11, 13, 14, 15, 16, 17};
    constexpr int kItemCount = sizeof(kSystemItems) / sizeof(kSystemItems[0]);
    for (int i = 0; i < frames; ++i) {
        const int item = kSystemItems[i % kItemCount];
        invoke(link, [link, item, i] { link->Write(ackKey(8, item), volumeFrame(8, item, i)); });
    }
    // Allows a tick plus 50 ms per frame and 5 s on top: 20 frames at 200 ms get 10 s. If the time
    // runs out, the rate counts only the frames acknowledged, over the whole wait.
    const int acked = waitFor(link, &CommunicationThread::ReadyRead, frames, frames * (tick + 50) + 5000);
    const double seconds = clock.nsecsElapsed() / 1e9;

    std::printf("%-6s tick %d ms, %d frames: Write->ReadyRead min %.1f ms, median %.1f ms, mean %.1f ms, max %.1f ms;"
                " burst %d acknowledged in %.2f s = %.2f frames/s\n",
                name, tick, frames, latencies.front(), latencies[latencies.size() / 2], sum / latencies.size(),
                latencies.back(), acked, seconds, acked / seconds);
    // Queued ahead of the next transport's init, so the link closes first.
    invoke(link, [link] { link->Close(); });
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int tick = argc > 1 ? std::max(1, atoi(argv[1])) : CommunicationThread::kDefaultPeriod;
    // atoi gives 0 for text that is not a number; the lower bound of 1 keeps latencies non-empty
    // for front() and for the division by its size.
    const int frames = argc > 2 ? std::max(1, atoi(argv[2])) : 20;

    StandIn standIn;
    QString error;
    if (!standIn.start(0, &error)) {
        std::printf("stand-in did not start: %s\n", qPrintable(error));
        return 1;
    }
    qputenv("PANEL_SERIAL_PORTS", standIn.ptyPath().toLocal8Bit());
    AllData::device_ip = QStringLiteral("127.0.0.1");
    AllData::device_port = QString::number(standIn.tcpPort());

    CommunicationThread *link = CommunicationThread::getInstance();
    link->setBasePeriod(tick);
    runTransport(link, 1, frames, tick);
    runTransport(link, 2, frames, tick);
    CommunicationThread::shutdown();
    return 0;
}
