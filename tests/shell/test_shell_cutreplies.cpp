// A batch cut short by the link's poll tick: the rest of it follows on the line, of which the
// discard before the request again takes none, part or all, and what it leaves comes in front
// of the next answer or in a read of its own. The processor's values are planted so that the
// rest begins with the batch's own header and holds a disconnect acknowledgement's bytes. At
// every body byte of every batch, in a connect and in a mode recall, the view ends with exactly
// the processor's values, and never reads the rest as a reply.
#include <QtTest>

#include "connect/communicationthread.h"
#include "cutbatches.h"
#include "data/alldata.h"
#include "shell/connectsequence.h"
#include "shell/uploadbatch.h"
#include "testsupport.h"
#include "widgets/modalhook.h"
#include "wireframes.h"

#include <QDialog>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QWidget>

#include <memory>

namespace {

using frames::bytes;

// How much of the rest the discard took, and where what it left comes.
enum class Rest { NoneTakenInFront, NoneTakenAlone, PartTakenInFront, PartTakenAlone, AllTaken };

const char *restName(Rest r)
{
    switch (r) {
    case Rest::NoneTakenInFront: return "the discard takes none, the rest in front of the answer";
    case Rest::NoneTakenAlone: return "the discard takes none, the rest in a read of its own";
    case Rest::PartTakenInFront: return "the discard takes part, the rest in front of the answer";
    case Rest::PartTakenAlone: return "the discard takes part, the rest in a read of its own";
    case Rest::AllTaken: return "the discard takes all";
    }
    return "";
}

// The batch number a request frame asks for (byte 10), 0 for other frames.
int batchAsked(const QByteArray &frame)
{
    return frame.size() == 12 && quint8(frame.at(9)) == 0x10 ? quint8(frame.at(10)) : 0;
}

} // namespace

class TestShellCutReplies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        isolateSettings();
        // Thousands of connects: their diagnostic lines would only slow the run.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        // The request again waits one poll period: one millisecond here.
        CommunicationThread::getInstance()->setBasePeriod(1);
        // One view end for every row (its prompt is costly to build); each row starts it afresh.
        host.reset(new QWidget);
        seq = new ConnectSequence(host.get());
    }
    void cleanupTestCase()
    {
        host.reset();
        CommunicationThread::shutdown();
    }
    void init()
    {
        // A link that could not be reached ends whatever the row before left going.
        ModalHook::reset();
        ModalHook::setNextAnswer(QDialog::Accepted);
        seq->CommunicationCheckout(-3);
        ModalHook::reset();
        ModalHook::setStrict(true);
        AllData::InitData();
        AllData::busy = AllData::connecting = AllData::mode_loading = false;
    }
    void cleanup() { CommunicationThread::getInstance()->linkType = 0; }

    void cutAtEveryByte_data()
    {
        QTest::addColumn<bool>("recall");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("batch");
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("rest");
        for (bool recall : {false, true})
            for (int type : {1, 2})
                for (int n = UploadBatch::kFirst; n <= UploadBatch::kLast; ++n)
                    for (int k = 0; k < UploadBatch::bodySize(n); ++k)
                        for (Rest r : {Rest::NoneTakenInFront, Rest::NoneTakenAlone, Rest::PartTakenInFront,
                                       Rest::PartTakenAlone, Rest::AllTaken})
                            QTest::addRow("%s, %s, batch %d cut after %d body bytes, %s", recall ? "recall" : "connect",
                                          type == 1 ? "serial" : "tcp", n, k, restName(r))
                                << recall << type << n << k << int(r);
    }
    void cutAtEveryByte()
    {
        QFETCH(bool, recall);
        QFETCH(int, type);
        QFETCH(int, batch);
        QFETCH(int, cut);
        QFETCH(int, rest);

        const QList<QByteArray> bodies = cutbatches::bodies(batch, cut, cutbatches::headerThenDisconnect(batch));
        QList<QByteArray> answers;
        for (int n = UploadBatch::kFirst; n <= UploadBatch::kLast; ++n)
            answers << frames::uploadKey(n) + bodies.at(n - 1);
        const QByteArray processor = cutbatches::snapshotOf(bodies);

        CommunicationThread::getInstance()->linkType = type;
        QSignalSpy writes(seq, &ConnectSequence::CommunicationWrite);
        QSignalSpy discards(seq, &ConnectSequence::CommunicationDiscard);
        QSignalSpy closes(seq, &ConnectSequence::CommunicationClose);
        QSignalSpy down(seq, &ConnectSequence::linkDown);
        startSequence(recall);

        int asked = writes.count();
        for (int n = UploadBatch::kFirst; n <= UploadBatch::kLast; ++n) {
            const QByteArray answer = answers.at(n - 1);
            if (n == batch) {
                const QByteArray restOfIt = answer.mid(2 + cut);
                const int taken = rest == int(Rest::AllTaken) ? restOfIt.size()
                    : rest == int(Rest::PartTakenInFront) || rest == int(Rest::PartTakenAlone) ? restOfIt.size() / 2
                                                                                                 : 0;
                const QByteArray left = restOfIt.mid(taken);
                read(answer.left(2 + cut));
                QVERIFY(askedAgain(writes, asked, discards));
                lineAt += taken;
                if (rest == int(Rest::NoneTakenAlone) || rest == int(Rest::PartTakenAlone)) {
                    read(left);
                    QVERIFY(askedAgain(writes, asked, discards));
                    lineAt += answer.size(); // the answer to the first request again: taken by the second discard
                    read(answer);
                } else {
                    read(left + answer);
                }
            } else {
                read(answer);
            }
            ++asked;
            QVERIFY2(writes.count() == asked || n == UploadBatch::kLast, qPrintable(QString::number(n)));
        }

        const QString done = recall ? QStringLiteral("调用模式|调用完成!") : QStringLiteral("连接完成！|     设备连接完成！");
        QCOMPARE(ModalHook::shown(), QStringList{done});
        QCOMPARE(closes.count(), 0);
        QCOMPARE(down.count(), 0);
        QCOMPARE(cutbatches::storeSnapshot(), processor);
        QVERIFY(!AllData::busy && !AllData::connecting && !AllData::mode_loading);
        QVector<int> perBatch(UploadBatch::kLast + 1, 0);
        for (const QList<QVariant> &w : writes)
            ++perBatch[batchAsked(w.value(1).toByteArray())];
        // A recall's first request is the strip's own.
        for (int n = UploadBatch::kFirst; n <= UploadBatch::kLast; ++n)
            QCOMPARE(perBatch.at(n) + (recall && n == 1 ? 1 : 0), n != batch ? 1 : discards.count() + 1);
    }

    // Reads after one that held the header and 19 of batch 1's 41 body bytes, whose body holds
    // 10 01 at its bytes 20 and 21: where on the line each read stands decides what it holds.
    void readsBehindACutBatch_data()
    {
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<int>("gap");
        QTest::addColumn<QString>("outcome");
        QByteArray body(41, '\x05');
        body[20] = '\x10';
        body[21] = '\x01';
        const QByteArray reply = frames::uploadKey(1) + body;
        const QByteArray owedRest = reply.mid(2 + 19);
        const QByteArray heartbeatAck = frames::key(0xFA, 0xFA);
        QTest::newRow("the rest, then the batch asked again") << owedRest + reply << 0 << "stored";
        QTest::newRow("the rest, then the batch twice") << owedRest + reply + reply << 0 << "stored";
        QTest::newRow("the rest, the batch, a heartbeat acknowledgement") << owedRest + reply + heartbeatAck << 0
                                                                          << "stored";
        QTest::newRow("the rest, then the batch cut short again") << owedRest + reply.left(30) << 0 << "asked again";
        QTest::newRow("the rest taken by the discard: the batch asked again, whole") << reply + reply << 22 << "stored";
        QTest::newRow("the rest taken by the discard: the batch whole, then one cut short")
            << reply + reply.left(30) << 22 << "stored";
        QTest::newRow("the rest taken by the discard: the batch whole, then a stray byte")
            << reply + QByteArray(1, '\0') << 22 << "stored";
        QTest::newRow("a disconnect acknowledgement behind the rest") << owedRest + frames::key(0x01, 0x00) << 0
                                                                      << "disconnected";
        QTest::newRow("the rest alone") << owedRest << 0 << "asked again";
        QTest::newRow("part of the rest taken, the batch behind the part left")
            << owedRest.mid(10) + reply << 10 << "stored";
        QTest::newRow("the rest's bytes read as a disconnect acknowledgement, the batch behind")
            << owedRest.left(3) + frames::key(0x01, 0x00) + reply << 0 << "asked again";
    }
    void readsBehindACutBatch()
    {
        QFETCH(QByteArray, next);
        QFETCH(int, gap);
        QFETCH(QString, outcome);
        QByteArray body(41, '\x05');
        body[20] = '\x10';
        body[21] = '\x01';
        AllData::InitData();
        UploadBatch::parse(1, body);
        const QByteArray processor = cutbatches::storeSnapshot();
        AllData::InitData();
        QSignalSpy writes(seq, &ConnectSequence::CommunicationWrite);
        QSignalSpy down(seq, &ConnectSequence::linkDown);
        startSequence(false);
        read(frames::uploadKey(1) + body.left(19));
        QVERIFY(writes.wait(5000));
        lineAt += gap;
        ModalHook::setNextAnswer(QDialog::Accepted);
        read(next);
        if (outcome == "stored") {
            QCOMPARE(writes.last().value(1).toByteArray(), frames::batchRequest(2));
            QCOMPARE(cutbatches::storeSnapshot(), processor);
        } else if (outcome == "disconnected") {
            QCOMPARE(down.count(), 1);
        } else {
            QVERIFY(writes.wait(5000));
            QCOMPARE(writes.last().value(1).toByteArray(), frames::batchRequest(1));
            QCOMPARE(down.count(), 0);
        }
    }

private:
    // The link came up and the connect was acknowledged, or the strip asked for a recall's batch 1.
    void startSequence(bool recall)
    {
        ModalHook::setNextAnswer(recall ? int(QMessageBox::Ok) : int(QDialog::Accepted));
        if (recall) {
            AllData::mode_loading = AllData::busy = true;
            AllData::mode_num = 2;
            seq->recallStarted();
            return;
        }
        AllData::connecting = AllData::busy = true;
        seq->CommunicationCheckout(CommunicationThread::getInstance()->linkType == 2 ? 1 : 2);
        read(frames::key(0x01, 0x7F));
    }

    // A read that stands on the line where the last one ended, plus what the link took between.
    // The place only grows: the rows share one line.
    void read(const QByteArray &data)
    {
        seq->CommunicationDataAt(data, lineAt);
        lineAt += data.size();
    }

    // The batch is asked for again, with what waits dropped first.
    static bool askedAgain(QSignalSpy &writes, int &asked, const QSignalSpy &discards)
    {
        const int discarded = discards.count();
        if (writes.count() == asked && !writes.wait(5000))
            return false;
        ++asked;
        return discards.count() == discarded + 1;
    }

    std::unique_ptr<QWidget> host;
    ConnectSequence *seq = nullptr;
    qint64 lineAt = 0;
};

QTEST_MAIN(TestShellCutReplies)
#include "test_shell_cutreplies.moc"
