// Connect sequence benchmark against the in-process stand-in processor: time
// from the link coming up to the last upload batch read (floor: seven poll
// ticks, the connect command and six batches), and the time from a volume
// change to its acknowledgement (floor: one tick).
//
//   connectbench [tick-ms] [runs]

#include "connect/communicationthread.h"
#include "shell/connectsequence.h"
#include "data/alldata.h"
#include "standin.h"
#include "widgets/modalhook.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Runs the event loop until done() holds, at most timeoutMs; returns whether it held.
template <typename Done>
bool waitUntil(Done done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return done();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int tick = argc > 1 ? std::max(1, atoi(argv[1])) : CommunicationThread::kDefaultPeriod;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    qSetMessagePattern(QStringLiteral("%{if-critical}%{message}%{endif}"));

    StandIn standIn;
    QString error;
    if (!standIn.start(0, &error)) {
        std::printf("stand-in did not start: %s\n", qPrintable(error));
        return 1;
    }
    qputenv("PANEL_SERIAL_PORTS", standIn.ptyPath().toLocal8Bit());
    CommunicationThread *link = CommunicationThread::getInstance();
    link->setBasePeriod(tick);

    QWidget host;
    ConnectSequence seq(&host);
    QObject::connect(&seq, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), link, SLOT(Write(QByteArray,QByteArray)));
    QObject::connect(&seq, SIGNAL(CommunicationClose()), link, SLOT(Close()));
    QObject::connect(link, SIGNAL(ReadyRead(QByteArray)), &seq, SLOT(CommunicationData(QByteArray)));
    QElapsedTimer clock;
    QObject::connect(link, &CommunicationThread::CommunicationCheckout, &seq, [&](int code) {
        if (code == 2)
            clock.start();
        seq.CommunicationCheckout(code);
    });
    double finishedAt = 0;
    QObject::connect(&seq, &ConnectSequence::uploadFinished, &seq, [&] { finishedAt = clock.nsecsElapsed() / 1e6; });
    ModalHook::setStrict(true);

    std::vector<double> connects, acks;
    for (int r = 0; r < runs; ++r) {
        ModalHook::setNextAnswer(QDialog::Accepted);
        AllData::connecting = AllData::busy = true;
        finishedAt = 0;
        QMetaObject::invokeMethod(link, [link] { link->init(1); }, Qt::QueuedConnection);
        if (!waitUntil([] { return ModalHook::pendingAnswers() == 0; }, 20000) || finishedAt == 0) {
            std::printf("connect did not complete\n");
            return 1;
        }
        connects.push_back(finishedAt);

        // A volume change (music volume 40) and its acknowledgement.
        const QByteArray frame = AllData::MakeFrame(19, 2, 9, 40);
        const QByteArray key = AllData::ReplyKey(1, 19, 2, 9);
        bool acked = false;
        auto c = QObject::connect(link, &CommunicationThread::ReadyRead, &seq, [&] { acked = true; });
        QElapsedTimer t;
        t.start();
        emit seq.CommunicationWrite(key, frame);
        waitUntil([&] { return acked; }, 10000);
        acks.push_back(t.nsecsElapsed() / 1e6);
        QObject::disconnect(c);

        seq.heartTimer()->stop();
        QMetaObject::invokeMethod(link, [link] { link->Close(); }, Qt::BlockingQueuedConnection);
    }
    const double connectFloor = 7.0 * tick;
    std::printf("tick %d ms, %d runs\n", tick, runs);
    std::printf("connect: median %.1f ms, floor %.0f ms, ratio %.3f\n", median(connects), connectFloor,
                median(connects) / connectFloor);
    std::printf("change to acknowledgement: median %.1f ms, floor %d ms, ratio %.3f\n", median(acks), tick,
                median(acks) / tick);
    CommunicationThread::shutdown();
    return 0;
}
