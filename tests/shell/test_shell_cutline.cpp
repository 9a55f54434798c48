// Upload batches cut short on the line, end to end: the link at the program's own tick and the
// stand-in processor over its pty or TCP. The processor's values are planted so that the rest
// of the cut batch begins with the batch's own header, then a disconnect acknowledgement's
// bytes. The cut comes at the start of the body or in its middle; the rest follows at a line's
// pace (1 or 2 bytes a ms) before the request again or across it, or after a pause that outlasts
// it; once, or at every answer to the batch. A connect or recall ends with the processor's
// values or with the failure report, never with other values and never with the link closed
// by an acknowledgement read out of a batch; where only the first answer is cut it ends with
// the processor's values.
#include <QtTest>

#include "cutbatches.h"
#include "sequencewiring.h"
#include "widgets/modalhook.h"

#include <QDialog>
#include <QMessageBox>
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

    void connectOverSerial_data() { cutRows(); }
    void connectOverSerial() { connectWithACutBatch(1); }
    void connectOverTcp_data() { cutRows(); }
    void connectOverTcp() { connectWithACutBatch(2); }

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
        DeviceModel recalled = s.model();
        recalled.recallMode(kMode);
        QList<QByteArray> processor;
        for (int n = UploadBatch::kFirst; n <= UploadBatch::kLast; ++n)
            processor << recalled.batch(n);
        const QByteArray expected = cutbatches::snapshotOf(processor);

        connectAndWait(type);
        cutAnswersTo(frames::modeRecall(kMode, 1), restKind(rest), kCut);
        QSignalSpy down(seq, &ConnectSequence::linkDown);
        ModalHook::setNextAnswer(QMessageBox::Ok);
        AllData::mode_loading = AllData::busy = true;
        AllData::mode_num = kMode;
        emit seq->CommunicationWrite(frames::uploadKey(1), frames::modeRecall(kMode, 1));
        seq->recallStarted();
        const QString shown = waitForTheEnd();
        QVERIFY2(shown == kRecalled || shown == failureOf(type), qPrintable(shown));
        if (!restKind(rest).everyAnswer)
            QCOMPARE(shown, kRecalled);
        if (shown == kRecalled)
            QCOMPARE(cutbatches::storeSnapshot(), expected);
        QVERIFY(!closedByTheProcessor(down));
    }

private:
    // Every batch, cut after no body byte or half its body, each way the rest can follow.
    static void cutRows()
    {
        QTest::addColumn<int>("batch");
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("rest");
        for (int n = UploadBatch::kFirst; n <= UploadBatch::kLast; ++n)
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

        ModalHook::setNextAnswer(QDialog::Accepted);
        AllData::connecting = AllData::busy = true;
        harness->init(type);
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
        ModalHook::setNextAnswer(QDialog::Accepted);
        AllData::connecting = AllData::busy = true;
        harness->init(type);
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
