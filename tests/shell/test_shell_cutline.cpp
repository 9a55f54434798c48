// Upload batches disturbed on the line, end to end: the link at the program's own tick and the
// stand-in processor over its pty or TCP.
// - A batch cut short: the processor's values are planted so that the rest begins with the
//   batch's own header, then a disconnect acknowledgement's bytes. The cut comes at the start of
//   the body or in its middle; the rest follows at a line's pace (1 or 2 bytes a ms) before the
//   request again or across it, or after a pause that outlasts it; once, or at every answer.
// - The tick between an answer's two header bytes; a resend (the heartbeat's, a page edit's)
//   while an answer arrives in USB bursts; connects and recalls over random bursts and
//   latencies; noise that loses the framing while no sequence runs.
// A connect or recall ends with the processor's values (or, where every answer is cut, with
// the failure report), never with other values and never with the link closed by an
// acknowledgement read out of a batch.
#include <QtTest>

#include "cutbatches.h"
#include "sequencewiring.h"
#include "widgets/modalhook.h"

#include <QDialog>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

// How the cut answer's rest follows.
enum class Rest {
    PacedBeforeTheRequestAgain, // trickles from 150 ms on: done well before the request again
    PacedAcrossTheRequestAgain, // trickles from 380 ms on, 2 bytes a ms: the discard before the request again takes part
    PausedPastTheRequestAgain,  // all at 450 ms, after the request again went out
    PausedAtEveryAnswer,        // the same at every answer to the batch: it never comes whole
};

struct RestKind {
    Rest rest;
    const char *name;
    int splitMs;
    int baud;
    bool everyAnswer;
};

const RestKind kRests[] = {
    {Rest::PacedBeforeTheRequestAgain, "paced rest, before the request again", 150, 10000, false},
    {Rest::PacedAcrossTheRequestAgain, "paced rest, across the request again", 380, 20000, false},
    {Rest::PausedPastTheRequestAgain, "rest paused past the request again", 450, 0, false},
    {Rest::PausedAtEveryAnswer, "rest paused at every answer", 450, 0, true},
};

const RestKind &restKind(int rest)
{
    for (const RestKind &k : kRests)
        if (int(k.rest) == rest)
            return k;
    return kRests[0];
}

const QString kConnected = QStringLiteral("连接完成！|     设备连接完成！");
const QString kRecalled = QStringLiteral("调用模式|调用完成!");

QString failureOf(int type)
{
    return type == 1 ? QStringLiteral("设备没反应了！|请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！")
                     : QStringLiteral("设备没反应了！|请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！");
}

} // namespace

class TestShellCutLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { isolateSettings(); }
    void init()
    {
        ModalHook::reset();
        ModalHook::setStrict(true);
        AllData::InitData();
        AllData::busy = AllData::connecting = AllData::mode_loading = false;
        host.reset(new QWidget);
        seq = new ConnectSequence(host.get());
        harness.reset(new LinkHarness(CommunicationThread::kDefaultPeriod));
        wireToLink(seq, harness);
        wireFromLink(seq, *harness);
    }
    void cleanup()
    {
        host.reset();
        harness.reset();
    }

    // Batches 1 to 3, then 4 to 6: each part runs on its own, beside the others.
    void connectOverSerial_data() { cutRows(1, 3); }
    void connectOverSerial() { connectWithACutBatch(1); }
    void connectOverSerialLaterBatches_data() { cutRows(4, 6); }
    void connectOverSerialLaterBatches() { connectWithACutBatch(1); }
    void connectOverTcp_data() { cutRows(1, 3); }
    void connectOverTcp() { connectWithACutBatch(2); }
    void connectOverTcpLaterBatches_data() { cutRows(4, 6); }
    void connectOverTcpLaterBatches() { connectWithACutBatch(2); }

    // A recall whose batch 1 is cut where the rest is a disconnect acknowledgement's bytes over
    // and over (band 5's Q of 5.3 and band 6's of 13.0 first), then the batch's own header:
    // wherever the discard stops taking it, what it leaves holds that acknowledgement, and the
    // link hands it over for the header.
    void recallWithACutBatch_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("rest");
        for (int type : {1, 2})
            for (const RestKind &k : kRests)
                QTest::addRow("%s, %s", type == 1 ? "serial" : "tcp", k.name) << type << int(k.rest);
    }
    void recallWithACutBatch()
    {
        QFETCH(int, type);
        QFETCH(int, rest);
        constexpr int kMode = 2;
        constexpr int kCut = 18;
        StandIn &s = harness->standIn;
        plant(cutbatches::bodies(1, kCut, frames::key(0x01, 0x00).repeated(5) + frames::uploadKey(1)));
        QVERIFY(s.model().storePosition(kMode));
        const QByteArray expected = recalledSnapshot(kMode);

        connectAndWait(type);
        cutAnswersTo(frames::modeRecall(kMode, 1), restKind(rest), kCut);
        QSignalSpy down(seq, &ConnectSequence::linkDown);
        startRecall(kMode);
        const QString shown = waitForTheEnd();
        QVERIFY2(shown == kRecalled || shown == failureOf(type), qPrintable(shown));
        if (!restKind(rest).everyAnswer)
            QCOMPARE(shown, kRecalled);
        if (shown == kRecalled)
            QCOMPARE(cutbatches::storeSnapshot(), expected);
        QVERIFY(!closedByTheProcessor(down));
    }

    // A working processor whose first answer to batch n comes in two USB bursts, the link's
    // tick between its two header bytes: the tick drops the lone first byte and sends the
    // request again; the rest (its body holding a disconnect acknowledgement's bytes) is passed
    // over, and the second answer is read.
    void headerSplitByTheTick_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("batch");
        for (int type : {1, 2})
            for (int n = UploadBatch::kFirst; n <= UploadBatch::kLast; ++n)
                QTest::addRow("%s, batch %d", type == 1 ? "serial" : "tcp", n) << type << n;
    }
    void headerSplitByTheTick()
    {
        QFETCH(int, type);
        QFETCH(int, batch);
        const QList<QByteArray> bodies = cutbatches::bodies(batch, 0, frames::key(0x01, 0x00) + frames::uploadKey(batch));
        plant(bodies);
        const QByteArray expected = cutbatches::snapshotOf(bodies);
        StandIn &s = harness->standIn;
        int answers = 0;
        connect(&s, &StandIn::frameReceived, seq, [&](int, QByteArray frame) {
            const bool cutThis = frame == frames::batchRequest(batch) && answers++ == 0;
            s.faults.splitDelayMs = cutThis ? CommunicationThread::kDefaultPeriod + 50 : -1;
            s.faults.splitAt = cutThis ? -1 : StandIn::Faults::kSplitHalves;
        });
        QSignalSpy down(seq, &ConnectSequence::linkDown);
        startConnect(type);
        QCOMPARE(waitForTheEnd(), kConnected);
        QCOMPARE(cutbatches::storeSnapshot(), expected);
        QCOMPARE(down.count(), 0);
    }

    // A frame sent while a batch's answer arrives sends the request in flight again, on a serial
    // port after dropping what waits: the first USB burst of the answer (its header and K body
    // bytes, the rest 60 ms later). The heartbeat while a recall's batch 1 arrives, a page edit
    // while a connect's batch arrives; the rest begins with a disconnect acknowledgement's and
    // a batch header's bytes. Each ends with the processor's values.
    void resendWhileAnAnswerArrives_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("recall");
        QTest::addColumn<int>("batch");
        QTest::addColumn<int>("cut");
        for (int type : {1, 2})
            for (int k : {0, 3}) {
                const char *line = type == 1 ? "serial" : "tcp";
                QTest::addRow("%s, heartbeat while recall batch 1 arrives, first burst with %d body bytes", line, k)
                    << type << true << 1 << k;
                for (int n : {3, 6})
                    QTest::addRow("%s, page edit while connect batch %d arrives, first burst with %d body bytes", line,
                                  n, k)
                        << type << false << n << k;
            }
    }
    void resendWhileAnAnswerArrives()
    {
        QFETCH(int, type);
        QFETCH(bool, recall);
        QFETCH(int, batch);
        QFETCH(int, cut);
        constexpr int kMode = 2;
        constexpr int kRestAfterMs = 60;
        constexpr int kResendAfterMs = 20;
        StandIn &s = harness->standIn;
        const QList<QByteArray> bodies =
            cutbatches::bodies(batch, cut, frames::key(0x01, 0x00) + frames::uploadKey(batch) + frames::key(0x01, 0x7F));
        plant(bodies);
        QByteArray expected = cutbatches::snapshotOf(bodies);
        const QByteArray request = recall ? frames::modeRecall(kMode, 1) : frames::batchRequest(batch);
        if (recall) {
            connectAndWait(type);
            QVERIFY(s.model().storePosition(kMode));
            expected = recalledSnapshot(kMode);
        }
        // The volume the processor holds already: the edit changes no value.
        const int volume = s.model().parameter(2, 9);
        bool sent = false;
        connect(&s, &StandIn::frameReceived, seq, [&, request](int, QByteArray frame) {
            const bool first = !sent && frame == request;
            s.faults.splitDelayMs = first ? kRestAfterMs : -1;
            s.faults.splitAt = first ? cut : StandIn::Faults::kSplitHalves;
            if (!first)
                return;
            sent = true;
            QTimer::singleShot(kResendAfterMs, seq, [&] {
                if (recall)
                    seq->SendHeart();
                else
                    emit seq->CommunicationWrite(frames::key(2, 9), frames::param(2, 9, volume));
            });
        });
        QSignalSpy down(seq, &ConnectSequence::linkDown);
        if (recall) {
            startRecall(kMode);
        } else {
            startConnect(type);
        }
        QCOMPARE(waitForTheEnd(), recall ? kRecalled : kConnected);
        QVERIFY(sent);
        QCOMPARE(cutbatches::storeSnapshot(), expected);
        QCOMPARE(down.count(), 0);
    }

    // Connects and recalls over a line that hands every answer over in random USB bursts after
    // a random latency: each ends with the processor's values.
    void soak_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("seed");
        for (int seed = 1; seed <= 4; ++seed)
            for (int type : {1, 2})
                QTest::addRow("%s, seed %d", type == 1 ? "serial" : "tcp", seed) << type << seed;
    }
    void soak()
    {
        QFETCH(int, type);
        QFETCH(int, seed);
        StandIn &s = harness->standIn;
        QList<QByteArray> bodies;
        for (int n = UploadBatch::kFirst; n <= UploadBatch::kLast; ++n)
            bodies << cutbatches::plantedBody(n, seed, frames::key(0x01, 0x00) + frames::uploadKey(n));
        plant(bodies);
        const QByteArray expected = cutbatches::snapshotOf(bodies);
        s.faults.bursts = true;
        s.faults.burstSeed = quint32(seed);
        QRandomGenerator latency{quint32(seed)};
        connect(&s, &StandIn::frameReceived, seq, [&](int, QByteArray) { s.faults.replyDelayMs = latency.bounded(120); });
        connectAndWait(type);
        QCOMPARE(cutbatches::storeSnapshot(), expected);
        seq->heartTimer()->stop();

        constexpr int kMode = 3;
        QVERIFY(s.model().storePosition(kMode));
        const QByteArray recalled = recalledSnapshot(kMode);
        AllData::InitData();
        ModalHook::reset();
        ModalHook::setStrict(true);
        startRecall(kMode);
        QCOMPARE(waitForTheEnd(), kRecalled);
        QCOMPARE(cutbatches::storeSnapshot(), recalled);
        seq->heartTimer()->stop();
    }

    // Noise behind batch 6 while no sequence runs loses the framing: a later recall still
    // completes with the processor's values, and the strip's disconnect still ends the link.
    void framingRegainedAfterTheEnd_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("serial") << 1;
        QTest::newRow("tcp") << 2;
    }
    void framingRegainedAfterTheEnd()
    {
        QFETCH(int, type);
        StandIn &s = harness->standIn;
        const QList<QByteArray> bodies = cutbatches::bodies(1, 0, QByteArray());
        plant(bodies);
        const QByteArray expected = cutbatches::snapshotOf(bodies);
        connectAndWait(type);
        seq->heartTimer()->stop();
        // A late second answer to batch 6 with noise behind it: the heartbeat's read takes it.
        s.faults.trailingNoise = frames::bytes({0x01, 0x35, 0x82});
        s.faults.leadingReply = frames::uploadKey(6) + bodies.at(5);
        seq->SendHeart();
        QTRY_VERIFY(seq->line().lost());
        s.faults.trailingNoise.clear();
        s.faults.leadingReply.clear();

        constexpr int kMode = 4;
        QVERIFY(s.model().storePosition(kMode));
        const QByteArray recalled = recalledSnapshot(kMode);
        AllData::InitData();
        startRecall(kMode);
        QCOMPARE(waitForTheEnd(), kRecalled);
        QCOMPARE(cutbatches::storeSnapshot(), recalled);
        seq->heartTimer()->stop();

        QSignalSpy down(seq, &ConnectSequence::linkDown);
        s.faults.trailingNoise = frames::bytes({0x82, 0x10});
        seq->SendHeart();
        QTRY_VERIFY(seq->line().lost());
        s.faults.trailingNoise.clear();
        emit seq->CommunicationWrite(frames::key(0x01, 0x00), frames::disconnectCommand());
        QTRY_COMPARE(down.count(), 1);
        QCOMPARE(down.first().value(0).toString(), QStringLiteral("设备已断开"));
        QTRY_VERIFY(!harness->link->connected);
    }

private:
    // Batches first to last, each cut after no body byte or half its body, each way the rest can follow.
    static void cutRows(int first, int last)
    {
        QTest::addColumn<int>("batch");
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("rest");
        for (int n = first; n <= last; ++n)
            for (int k : {0, UploadBatch::bodySize(n) / 2})
                for (const RestKind &r : kRests)
                    QTest::addRow("batch %d cut after %d body bytes, %s", n, k, r.name) << n << k << int(r.rest);
    }

    void connectWithACutBatch(int type)
    {
        QFETCH(int, batch);
        QFETCH(int, cut);
        QFETCH(int, rest);
        const QList<QByteArray> bodies = cutbatches::bodies(batch, cut, cutbatches::headerThenDisconnect(batch));
        plant(bodies);
        const QByteArray expected = cutbatches::snapshotOf(bodies);
        cutAnswersTo(frames::batchRequest(batch), restKind(rest), cut);
        QSignalSpy down(seq, &ConnectSequence::linkDown);

        startConnect(type);
        const QString shown = waitForTheEnd();
        QVERIFY2(shown == kConnected || shown == failureOf(type), qPrintable(shown));
        if (!restKind(rest).everyAnswer)
            QCOMPARE(shown, kConnected);
        if (shown == kConnected)
            QCOMPARE(cutbatches::storeSnapshot(), expected);
        QVERIFY(!closedByTheProcessor(down));
    }

    // Whether the view took a disconnect acknowledgement: "设备已断开" on the status line.
    static bool closedByTheProcessor(const QSignalSpy &down)
    {
        for (const QList<QVariant> &d : down)
            if (d.value(0).toString() == QStringLiteral("设备已断开"))
                return true;
        return false;
    }

    // The strip's connect button: the flags, and the link opened.
    void startConnect(int type)
    {
        ModalHook::setNextAnswer(QDialog::Accepted);
        AllData::connecting = AllData::busy = true;
        harness->init(type);
    }

    // The strip's mode button: the flags, and the recall's batch 1 asked for.
    void startRecall(int mode)
    {
        ModalHook::setNextAnswer(QMessageBox::Ok);
        AllData::mode_loading = AllData::busy = true;
        AllData::mode_num = mode;
        emit seq->CommunicationWrite(frames::uploadKey(1), frames::modeRecall(mode, 1));
        seq->recallStarted();
    }

    // What the store holds once it has read the stand-in's batches after a recall of this mode.
    QByteArray recalledSnapshot(int mode)
    {
        DeviceModel recalled = harness->standIn.model();
        recalled.recallMode(mode);
        QList<QByteArray> processor;
        for (int n = UploadBatch::kFirst; n <= UploadBatch::kLast; ++n)
            processor << recalled.batch(n);
        return cutbatches::snapshotOf(processor);
    }

    // The stand-in holds these batches.
    void plant(const QList<QByteArray> &bodies)
    {
        for (int n = UploadBatch::kFirst; n <= UploadBatch::kLast; ++n)
            QVERIFY(harness->standIn.model().setBatch(n, bodies.at(n - 1)));
    }

    // The stand-in cuts its answers to this request after the header and `cut` body bytes, as
    // the row says; every reply goes at the row's pace.
    void cutAnswersTo(const QByteArray &request, const RestKind &kind, int cut)
    {
        StandIn &s = harness->standIn;
        s.faults.baudRate = kind.baud;
        cutAnswers = 0;
        connect(&s, &StandIn::frameReceived, seq, [this, &s, request, kind, cut](int, QByteArray frame) {
            const bool cutThis = frame == request && (kind.everyAnswer || cutAnswers == 0);
            cutAnswers += cutThis ? 1 : 0;
            s.faults.splitDelayMs = cutThis ? kind.splitMs : -1;
            s.faults.splitAt = cutThis ? cut : -1;
        });
    }

    // The one message the sequence ends with.
    QString waitForTheEnd()
    {
        [&] { QTRY_COMPARE_WITH_TIMEOUT(ModalHook::pendingAnswers(), 0, 60000); }();
        const QStringList shown = ModalHook::shown();
        return shown.size() == 1 ? shown.first() : shown.join(QLatin1Char('\n'));
    }

    void connectAndWait(int type)
    {
        ModalHook::reset();
        ModalHook::setStrict(true);
        startConnect(type);
        QTRY_COMPARE_WITH_TIMEOUT(ModalHook::pendingAnswers(), 0, 20000);
        QCOMPARE(ModalHook::shown(), QStringList{kConnected});
        ModalHook::reset();
        ModalHook::setStrict(true);
    }

    std::unique_ptr<LinkHarness> harness;
    std::unique_ptr<QWidget> host;
    ConnectSequence *seq = nullptr;
    int cutAnswers = 0;
};

QTEST_MAIN(TestShellCutLine)
#include "test_shell_cutline.moc"
