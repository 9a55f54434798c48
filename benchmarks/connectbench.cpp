// Connect sequence benchmark against the in-process stand-in processor, with
// the main view as the program shows it (every tab's page built): time from the
// link coming up to the success prompt, the refresh of every page included
// (floor: seven poll ticks, the connect command and six batches), the part of
// it after the last batch arrived (parsing and the refresh), and the time from
// a volume change to its acknowledgement (floor: one tick).
//
//   connectbench [tick-ms] [runs]

#include "benchsupport.h"
#include "channel/mainform.h"
#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "resources/panelresources.h"
#include "shell/connectsequence.h"
#include "shell/mainview.h"
#include "shell/startup.h"
#include "standin.h"
#include "widgets/modalhook.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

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

    initPanelResources();
    MainView view;
    view.resize(Startup::kWindowSize);
    view.show();
    // The pages of the other tabs are built while idle after the first paint
    // (a build without that builds them here: every tab is visited once).
    const int tabPages[] = {0, 1, 2, 3, 6};
    waitUntil([&] {
        return std::all_of(std::begin(tabPages), std::end(tabPages), [&](int k) { return view.page(k)->isBuilt(); });
    }, 5000);
    auto *tabs = view.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    for (int t = tabs->count() - 1; t >= 0; --t) {
        tabs->setCurrentIndex(t);
        runFor(50);
    }
    ConnectSequence &seq = *view.connectSequence();

    // The link's reports are taken in its own thread, the moment they are made.
    std::atomic<qint64> upAt{0}, lastBatchAt{0};
    QObject::connect(link, &CommunicationThread::CommunicationCheckout, link, [&](int code) {
        if (code == 2)
            upAt = nowNs();
    }, Qt::DirectConnection);
    QObject::connect(link, &CommunicationThread::ReadyRead, link, [&](const QByteArray &data) {
        if (data.size() > 1 && quint8(data[0]) == 0x10 && data[1] == 6)
            lastBatchAt = nowNs();
    }, Qt::DirectConnection);
    qint64 promptAt = 0;
    QObject::connect(&seq, &ConnectSequence::linkUp, &view, [&] { promptAt = nowNs(); });
    ModalHook::setStrict(true);

    std::vector<double> connects, refreshes, acks;
    for (int r = 0; r < runs; ++r) {
        ModalHook::setNextAnswer(QDialog::Accepted);
        AllData::connecting = AllData::busy = true;
        promptAt = 0;
        QMetaObject::invokeMethod(link, [link] { link->init(1); }, Qt::QueuedConnection);
        if (!waitUntil([] { return ModalHook::pendingAnswers() == 0; }, 20000) || promptAt == 0) {
            std::printf("connect did not complete\n");
            return 1;
        }
        connects.push_back((promptAt - upAt) / 1e6);
        refreshes.push_back((promptAt - lastBatchAt) / 1e6);

        // A volume change (music volume 40) and its acknowledgement.
        const QByteArray frame = AllData::MakeFrame(19, 2, 9, 40);
        const QByteArray key = AllData::ReplyKey(1, 19, 2, 9);
        bool acked = false;
        auto c = QObject::connect(link, &CommunicationThread::ReadyRead, &view, [&] { acked = true; });
        QElapsedTimer t;
        t.start();
        emit view.CommunicationWrite(key, frame);
        waitUntil([&] { return acked; }, 10000);
        acks.push_back(t.nsecsElapsed() / 1e6);
        QObject::disconnect(c);

        view.heartTimer()->stop();
        QMetaObject::invokeMethod(link, [link] { link->Close(); }, Qt::BlockingQueuedConnection);
    }
    const double connectFloor = 7.0 * tick;
    std::printf("tick %d ms, %d runs\n", tick, runs);
    std::printf("connect to the success prompt: median %.1f ms, floor %.0f ms, ratio %.3f\n", median(connects),
                connectFloor, median(connects) / connectFloor);
    std::printf("  of which from the last batch read to the prompt (parse and refresh): median %.1f ms\n",
                median(refreshes));
    std::printf("change to acknowledgement: median %.1f ms, floor %d ms, ratio %.3f\n", median(acks), tick,
                median(acks) / tick);
    CommunicationThread::shutdown();
    return 0;
}
