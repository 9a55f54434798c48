// The view end frames the whole line: it sees every byte the link takes off it (the reads the
// link hands over, the ticks it drops, its discards) and knows where each reply begins. A
// small model of the link and the processor feeds it: every frame the view sends goes out on
// a serial line (emptied before each frame), the processor answers, and the next tick hands the
// answer over. Rows put a cut at every byte of every answer, a lost or doubled body byte, or
// noise that reads like replies beside an answer; the view ends with exactly the processor's
// values, or (for a broken line) with the failure report, and never acts on an acknowledgement
// read out of a batch's bytes.
#include <QtTest>

#include "connect/communicationthread.h"
#include "connect/linetake.h"
#include "cutbatches.h"
#include "data/alldata.h"
#include "shell/connectsequence.h"
#include "shell/lineframer.h"
#include "shell/uploadbatch.h"
#include "testsupport.h"
#include "widgets/modalhook.h"
#include "wireframes.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QThread>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

using frames::bytes;

// The batch a request or recall frame asks for (its byte 10), 0 for other frames.
int batchAsked(const QByteArray &frame)
{
    return frame.size() == 12 && quint8(frame.at(9)) == 0x10 ? quint8(frame.at(10)) : 0;
}

const QString kConnected = QStringLiteral("连接完成！|     设备连接完成！");
const QString kRecalled = QStringLiteral("调用模式|调用完成!");
const QString kGaveUp = QStringLiteral("设备没反应了！|请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！");
constexpr int kMode = 2;

// How the bytes before a cut leave the line.
enum class Cut {
    TickResendTakesNone, // a tick without the key; the resend at that tick finds nothing waiting (TCP: no discard)
    TickResendTakesPart, // ... the serial resend's discard takes part of the rest
    TickResendTakesAll,  // ... it takes the whole rest
    ResendDiscards,      // a resend (the heartbeat's, a page edit's) discards them
    HandedOverRestLeft,  // a read handed over (header included); the request again's discard finds nothing
    HandedOverRestPart,  // ... it takes part of the rest
    HandedOverRestAll,   // ... it takes the whole rest
};

const char *cutName(Cut c)
{
    switch (c) {
    case Cut::TickResendTakesNone: return "tick without the key, the resend discards none";
    case Cut::TickResendTakesPart: return "tick without the key, the resend discards part of the rest";
    case Cut::TickResendTakesAll: return "tick without the key, the resend discards the rest";
    case Cut::ResendDiscards: return "discarded by a resend";
    case Cut::HandedOverRestLeft: return "handed over, the rest after the request again";
    case Cut::HandedOverRestPart: return "handed over, part of the rest discarded";
    case Cut::HandedOverRestAll: return "handed over, the rest discarded";
    }
    return "";
}

// Plays the link and the processor for the view end, one line that the view sees whole.
class FedLine : public QObject
{
public:
    // Changes the processor's answer to the nth request (from 1) of batch n.
    using Fault = std::function<QByteArray(int n, int nth, const QByteArray &answer)>;

    FedLine(ConnectSequence *seq, QList<QByteArray> bodies)
        : seq(seq)
        , bodies(std::move(bodies))
    {
        connect(seq, &ConnectSequence::CommunicationWrite, this,
                [this](QByteArray key, QByteArray frame) { events.append({key, frame, false}); });
        connect(seq, &ConnectSequence::CommunicationDiscard, this, [this] { events.append({{}, {}, true}); });
    }

    // Bytes the link takes off the line.
    void take(const QByteArray &data, int how, const QByteArray &key = QByteArray())
    {
        seq->CommunicationLine(data, at, how, key);
        at += data.size();
    }
    // The poll tick: what waits is read; handed over when it holds the key.
    void tick(const QByteArray &key)
    {
        const QByteArray data = waiting;
        waiting.clear();
        if (!data.isEmpty())
            take(data, data.contains(key) ? LineTake::Answer : LineTake::Unmatched, key);
    }
    void discard()
    {
        const QByteArray data = waiting;
        waiting.clear();
        take(data, LineTake::Discarded);
    }

    QByteArray answerTo(const QByteArray &frame)
    {
        if (frame == frames::connectCommand())
            return frames::key(0x01, 0x7F);
        if (frame == frames::disconnectCommand())
            return frames::key(0x01, 0x00);
        const int n = batchAsked(frame);
        if (n < UploadBatch::kFirst || n > UploadBatch::kLast)
            return frame == frames::heartbeat() ? frames::key(0xFA, 0xFA) : QByteArray();
        const QByteArray answer = frames::uploadKey(n) + bodies.at(n - 1);
        const int nth = ++asked[n];
        return fault ? fault(n, nth, answer) : answer;
    }

    // The next frame the view sent (after the discards it asked for, which are carried out),
    // waiting up to a poll period or two for a request again; false when none comes.
    bool nextFrame(QByteArray *key, QByteArray *frame)
    {
        for (;;) {
            QElapsedTimer waited;
            waited.start();
            while (events.isEmpty() && !ended() && waited.elapsed() < 2000) {
                QThread::usleep(200);
                QCoreApplication::processEvents();
            }
            if (events.isEmpty())
                return false;
            const Event e = events.takeFirst();
            if (e.discard) {
                ++discards;
                discard();
                continue;
            }
            *key = e.key;
            *frame = e.frame;
            return true;
        }
    }

    // Sends the frame as a serial link does (the line emptied first) and lets the processor answer.
    void send(const QByteArray &frame)
    {
        discard();
        waiting += answerTo(frame);
    }

    // Answers every frame the view sends until it has shown its message.
    void serve()
    {
        QByteArray key, frame;
        for (int guard = 0; guard < 60 && !ended() && nextFrame(&key, &frame); ++guard) {
            send(frame);
            tick(key);
        }
    }

    bool ended() const { return ModalHook::pendingAnswers() == 0; }
    // A frame the strip sends itself (a recall's first request).
    void stripSends(const QByteArray &key, const QByteArray &frame) { events.append({key, frame, false}); }

    QByteArray waiting;   // bytes on the line the link has not taken yet
    Fault fault;
    int discards = 0;
    QHash<int, int> asked;

private:
    struct Event {
        QByteArray key;
        QByteArray frame;
        bool discard;
    };
    ConnectSequence *seq;
    QList<QByteArray> bodies;
    QList<Event> events;
    qint64 at = 0;
};

} // namespace

class TestShellFramedLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        isolateSettings();
        // Thousands of connects: their diagnostic lines would only slow the run.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        // A request again waits one poll period: one millisecond here.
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
        CommunicationThread::getInstance()->linkType = 1;
    }
    void cleanup() { CommunicationThread::getInstance()->linkType = 0; }

    // The framer alone: chunks of one line, as the link took them, and what it frames in the
    // last one.
    void framer_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<int>>("hows");
        QTest::addColumn<QList<QByteArray>>("replies");
        QTest::addColumn<int>("passedOver");
        QTest::addColumn<bool>("framedToEnd");
        QTest::addColumn<bool>("lost");
        using L = QList<QByteArray>;
        using H = QList<int>;
        const int A = LineTake::Answer, U = LineTake::Unmatched, D = LineTake::Discarded;
        const QByteArray b6 = frames::uploadKey(6) + bytes({1, 2, 3, 4, 5});
        const QByteArray hb = frames::key(0xFA, 0xFA);
        const QByteArray disc = frames::key(0x01, 0x00);
        QTest::newRow("a whole batch") << L{b6} << H{A} << L{b6} << 0 << true << false;
        QTest::newRow("an acknowledgement, then a batch") << L{hb + b6} << H{A} << L{hb, b6} << 0 << true << false;
        QTest::newRow("a batch cut short: framed to its end, nothing whole") << L{b6.left(4)} << H{A} << L{} << 0 << true << false;
        QTest::newRow("the rest of a cut batch passed over, then a batch")
            << L{b6.left(4), b6.mid(4) + b6} << H{A, A} << L{b6} << 3 << true << false;
        QTest::newRow("the header dropped by a tick, the rest passed over")
            << L{b6.left(1), b6.mid(1) + b6} << H{U, A} << L{b6} << 6 << true << false;
        QTest::newRow("the header and two bytes discarded, the rest passed over")
            << L{b6.left(4), b6.mid(4) + b6} << H{D, A} << L{b6} << 3 << true << false;
        QTest::newRow("a rest holding a disconnect acknowledgement's bytes is passed over")
            << L{frames::uploadKey(6), disc.left(4) + bytes({9}) + b6} << H{U, A} << L{b6} << 5 << true << false;
        QTest::newRow("a parameter acknowledgement whose item reads like a header, then a batch")
            << L{bytes({0x35, 0x82, 0x04, 0x10}) + b6} << H{A} << L{bytes({0x35, 0x82, 0x04, 0x10}), b6} << 0 << true << false;
        QTest::newRow("noise first: lost, nothing framed") << L{bytes({0x01}) + b6} << H{A} << L{} << 0 << false << true;
        QTest::newRow("a batch, then noise: the batch framed, the read not to its end")
            << L{b6 + bytes({0x00, 0x10})} << H{A} << L{b6} << 0 << false << true;
        QTest::newRow("a batch, then a lone 10: undecided") << L{b6 + bytes({0x10})} << H{A} << L{b6} << 0 << false << false;
        QTest::newRow("a lone 10 followed by 06: a batch passed over")
            << L{bytes({0x10}), b6.mid(1) + b6} << H{A, A} << L{b6} << 6 << true << false;
        QTest::newRow("a lone 10 followed by 10: lost") << L{bytes({0x10}), b6} << H{A, A} << L{} << 0 << false << true;
        QTest::newRow("lost: a whole batch later is not framed") << L{bytes({0x01}), b6} << H{A, A} << L{} << 0 << false << true;
        QTest::newRow("lost, then a discard: framed again") << L{bytes({0x01}), bytes({0x44}), b6} << H{A, D, A} << L{b6} << 0 << true << false;
        QTest::newRow("lost, then an empty discard: framed again") << L{bytes({0x01}), QByteArray(), b6} << H{A, D, A} << L{b6} << 0 << true << false;
        QTest::newRow("a discard while framed keeps the rest owed")
            << L{b6.left(3), QByteArray(), b6.mid(3) + b6} << H{A, D, A} << L{b6} << 4 << true << false;
        QTest::newRow("a batch number 7: lost") << L{bytes({0x10, 0x07, 0x01})} << H{A} << L{} << 0 << false << true;
        QTest::newRow("35 41: lost") << L{bytes({0x35, 0x41, 0x01, 0x7F})} << H{A} << L{} << 0 << false << true;
        QTest::newRow("empty read") << L{QByteArray()} << H{A} << L{} << 0 << true << false;
    }
    void framer()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<int>, hows);
        QFETCH(QList<QByteArray>, replies);
        QFETCH(int, passedOver);
        QFETCH(bool, framedToEnd);
        QFETCH(bool, lost);
        LineFramer f;
        qint64 at = 0;
        LineFramer::Read read;
        for (int i = 0; i < chunks.size(); ++i) {
            read = f.take(chunks.at(i), at, hows.at(i));
            at += chunks.at(i).size();
        }
        QCOMPARE(read.replies, replies);
        QCOMPARE(read.passedOver, passedOver);
        QCOMPARE(read.framedToEnd, framedToEnd);
        QCOMPARE(f.lost(), lost);
        QCOMPARE(f.position(), at);
    }

    void framerMissedBytesLoseTheFraming()
    {
        LineFramer f;
        f.take(frames::uploadKey(6), 0, LineTake::Answer);
        f.take(bytes({1, 2, 3, 4, 5}), 7, LineTake::Answer);
        QVERIFY(f.lost());
        f.take(QByteArray(), 12, LineTake::Discarded);
        QVERIFY(!f.lost());
        QCOMPARE(f.position(), 12);
    }

    // A working processor whose answer to batch n is cut at every byte (between the header
    // bytes included), each way the line can take the bytes before the cut.
    void cutAtEveryByte_data()
    {
        QTest::addColumn<bool>("recall");
        QTest::addColumn<int>("batch");
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("way");
        for (bool recall : {false, true})
            for (int n = UploadBatch::kFirst; n <= UploadBatch::kLast; ++n)
                for (int p = 1; p < 2 + UploadBatch::bodySize(n); ++p)
                    for (Cut c : {Cut::TickResendTakesNone, Cut::TickResendTakesPart, Cut::TickResendTakesAll,
                                  Cut::ResendDiscards, Cut::HandedOverRestLeft, Cut::HandedOverRestPart,
                                  Cut::HandedOverRestAll}) {
                        // The link hands a read over only when it holds the key: both header bytes.
                        if (p < 2 && c >= Cut::HandedOverRestLeft)
                            continue;
                        QTest::addRow("%s, batch %d cut after %d bytes, %s", recall ? "recall" : "connect", n, p,
                                      cutName(c))
                            << recall << n << p << int(c);
                    }
    }
    void cutAtEveryByte()
    {
        QFETCH(bool, recall);
        QFETCH(int, batch);
        QFETCH(int, cut);
        QFETCH(int, way);
        const QList<QByteArray> bodies = cutbatches::bodies(batch, qMax(0, cut - 2), cutbatches::headerThenDisconnect(batch));
        const QByteArray processor = cutbatches::snapshotOf(bodies);
        FedLine line(seq, bodies);
        QSignalSpy closes(seq, &ConnectSequence::CommunicationClose);
        QSignalSpy down(seq, &ConnectSequence::linkDown);
        start(line, recall);

        QByteArray key, frame;
        for (;;) {
            QVERIFY(line.nextFrame(&key, &frame));
            if (batchAsked(frame) == batch)
                break;
            line.send(frame);
            line.tick(key);
        }
        line.send(frame);
        const QByteArray answer = line.waiting;
        const QByteArray rest = answer.mid(cut);
        const Cut c = Cut(way);
        const int share = c == Cut::TickResendTakesAll || c == Cut::HandedOverRestAll ? rest.size()
            : c == Cut::TickResendTakesPart || c == Cut::HandedOverRestPart             ? rest.size() / 2
                                                                                        : 0;
        line.waiting.clear();
        if (c == Cut::HandedOverRestLeft || c == Cut::HandedOverRestPart || c == Cut::HandedOverRestAll) {
            line.take(answer.left(cut), LineTake::Answer, key);
            // The request again: its discard, then the frame, while the rest comes.
            line.waiting = rest.left(share);
            QVERIFY(line.nextFrame(&key, &frame));
            QCOMPARE(batchAsked(frame), batch);
            line.waiting = rest.mid(share);
            line.waiting += line.answerTo(frame);
        } else {
            line.take(answer.left(cut), c == Cut::ResendDiscards ? LineTake::Discarded : LineTake::Unmatched);
            if (c != Cut::ResendDiscards && share > 0)
                line.take(rest.left(share), LineTake::Discarded); // the serial resend's discard
            line.waiting = rest.mid(share) + line.answerTo(frame);
        }
        line.tick(key);
        line.serve();

        QCOMPARE(ModalHook::shown(), QStringList{recall ? kRecalled : kConnected});
        QCOMPARE(closes.count(), 0);
        QCOMPARE(down.count(), 0);
        QCOMPARE(cutbatches::storeSnapshot(), processor);
        QVERIFY(!AllData::busy && !AllData::connecting && !AllData::mode_loading);
        for (int n = UploadBatch::kFirst; n <= UploadBatch::kLast; ++n)
            QVERIFY2(line.asked.value(n) <= (n == batch ? 3 : 1), qPrintable(QString::number(n)));
    }

    // A lost or a doubled body byte in the first answer to batch n: the processor's values or
    // the failure report, never other values, never a close.
    void lostOrDoubledByte_data()
    {
        QTest::addColumn<bool>("recall");
        QTest::addColumn<int>("batch");
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("doubled");
        for (bool recall : {false, true})
            for (int n = UploadBatch::kFirst; n <= UploadBatch::kLast; ++n)
                for (int k = 0; k < UploadBatch::bodySize(n); ++k)
                    for (bool doubled : {false, true})
                        QTest::addRow("%s, batch %d, body byte %d %s", recall ? "recall" : "connect", n, k,
                                      doubled ? "doubled" : "lost")
                            << recall << n << k << doubled;
    }
    void lostOrDoubledByte()
    {
        QFETCH(bool, recall);
        QFETCH(int, batch);
        QFETCH(int, at);
        QFETCH(bool, doubled);
        // Bytes that read like replies where the lost byte shifts them.
        const QList<QByteArray> bodies = cutbatches::bodies(batch, at, bytes({0x10, 0x06, 0x35, 0x82, 0x01, 0x00}));
        FedLine line(seq, bodies);
        line.fault = [=](int n, int nth, const QByteArray &answer) {
            if (n != batch || nth != 1)
                return answer;
            return doubled ? answer.left(2 + at + 1) + answer.mid(2 + at) : answer.left(2 + at) + answer.mid(2 + at + 1);
        };
        expectValuesOrFailure(line, bodies, recall);
    }

    // Noise of one to four bytes that reads like replies, before or after the first answer to
    // batch n, in the same read.
    void noiseBesideAnAnswer_data()
    {
        QTest::addColumn<bool>("recall");
        QTest::addColumn<int>("batch");
        QTest::addColumn<QByteArray>("noise");
        QTest::addColumn<bool>("after");
        const QList<QByteArray> noises{bytes({0x35}), bytes({0x10}), bytes({0x35, 0x82}), bytes({0x10, 0x06}),
                                       bytes({0x35, 0x82, 0x01}), bytes({0x35, 0x82, 0x01, 0x00}),
                                       bytes({0x00, 0x11, 0x13, 0x7F})};
        for (bool recall : {false, true})
            for (int n = UploadBatch::kFirst; n <= UploadBatch::kLast; ++n)
                for (const QByteArray &noise : noises)
                    for (bool after : {false, true})
                        QTest::addRow("%s, batch %d, %s %s", recall ? "recall" : "connect", n,
                                      noise.toHex(' ').constData(), after ? "after" : "before")
                            << recall << n << noise << after;
    }
    void noiseBesideAnAnswer()
    {
        QFETCH(bool, recall);
        QFETCH(int, batch);
        QFETCH(QByteArray, noise);
        QFETCH(bool, after);
        // Every body holds a disconnect acknowledgement and a header where a shifted framing may land.
        QList<QByteArray> bodies;
        for (int n = UploadBatch::kFirst; n <= UploadBatch::kLast; ++n)
            bodies << cutbatches::plantedBody(n, 2, bytes({0x35, 0x82, 0x01, 0x00, 0x10, 0x03}));
        FedLine line(seq, bodies);
        line.fault = [=](int n, int nth, const QByteArray &answer) {
            if (n != batch || nth != 1)
                return answer;
            return after ? answer + noise : noise + answer;
        };
        expectValuesOrFailure(line, bodies, recall);
    }

    // Noise behind batch 6's read leaves the framing lost while no sequence runs: the view asks
    // the link to empty the line before its next frame; a recall then completes with the
    // processor's values, and the strip's disconnect still ends the link.
    void framingLostOutsideASequence()
    {
        const QList<QByteArray> bodies = cutbatches::bodies(6, 0, QByteArray());
        const QByteArray processor = cutbatches::snapshotOf(bodies);
        FedLine line(seq, bodies);
        line.fault = [](int n, int nth, const QByteArray &answer) {
            return n == 6 && nth == 1 ? answer + bytes({0x00, 0x35}) : answer;
        };
        QSignalSpy resyncs(seq, &ConnectSequence::CommunicationResync);
        start(line, false);
        line.serve();
        // The batch with noise behind it was asked again: the connect ends over the processor's values.
        QCOMPARE(ModalHook::shown(), QStringList{kConnected});
        QCOMPARE(line.asked.value(6), 2);
        seq->heartTimer()->stop();

        // Noise after the end: lost, and the link is asked to empty the line first.
        line.waiting = bytes({0x10, 0x06, 0x01, 0x02, 0x03, 0x04, 0x05, 0x77});
        resyncs.clear();
        line.tick(frames::uploadKey(6));
        QCOMPARE(resyncs.count(), 1);
        QVERIFY(seq->line().lost());

        ModalHook::reset();
        ModalHook::setStrict(true);
        AllData::InitData();
        start(line, true);
        line.serve();
        QCOMPARE(ModalHook::shown(), QStringList{kRecalled});
        QCOMPARE(cutbatches::storeSnapshot(), processor);
        seq->heartTimer()->stop();

        // Lost again; the strip's disconnect goes out on an emptied line and its acknowledgement ends the link.
        line.take(bytes({0x01}), LineTake::Unmatched);
        QVERIFY(seq->line().lost());
        QSignalSpy down(seq, &ConnectSequence::linkDown);
        line.send(frames::disconnectCommand());
        line.tick(frames::key(0x01, 0x00));
        QCOMPARE(down.count(), 1);
        QCOMPARE(down.first().value(0).toString(), QStringLiteral("设备已断开"));
    }

    // The link's own acknowledgements count only where a reply begins, in a read that answered
    // their command.
    void acknowledgementsWhereAwaited_data()
    {
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<QByteArray>("answered");
        QTest::addColumn<bool>("closes");
        const QByteArray disc = frames::key(0x01, 0x00);
        const QByteArray hb = frames::key(0xFA, 0xFA);
        const QByteArray b6 = frames::uploadKey(6) + QByteArray(5, '\x01');
        QTest::newRow("disconnect acknowledgement answering the disconnect") << disc << disc << true;
        QTest::newRow("behind a late heartbeat acknowledgement") << hb + disc << disc << true;
        QTest::newRow("behind a late whole batch") << b6 + disc << disc << true;
        QTest::newRow("in a read that answered the heartbeat") << hb + disc << hb << false;
        QTest::newRow("inside a batch's body, answering the disconnect")
            << frames::uploadKey(3) + disc + QByteArray(84, '\x01') << disc << false;
        QTest::newRow("inside a batch's body, answering the batch")
            << frames::uploadKey(3) + disc + QByteArray(84, '\x01') << frames::uploadKey(3) << false;
    }
    void acknowledgementsWhereAwaited()
    {
        QFETCH(QByteArray, read);
        QFETCH(QByteArray, answered);
        QFETCH(bool, closes);
        FedLine line(seq, cutbatches::bodies(1, 0, QByteArray()));
        QSignalSpy close(seq, &ConnectSequence::CommunicationClose);
        line.waiting = read;
        line.tick(answered);
        QCOMPARE(close.count(), closes ? 1 : 0);
    }

    // A preset's answer (10, the part, the part repeated) has no length the line knows: the
    // framing is lost behind it, the link is asked to empty the line, and a recall after it
    // reads the processor's values.
    void presetAnswerLosesTheFraming()
    {
        const QList<QByteArray> bodies = cutbatches::bodies(1, 0, QByteArray());
        const QByteArray processor = cutbatches::snapshotOf(bodies);
        FedLine line(seq, bodies);
        QSignalSpy resyncs(seq, &ConnectSequence::CommunicationResync);
        const QByteArray presetKey = frames::presetKey(1, 34);
        line.waiting = presetKey + bytes({0x01, 0x01});
        line.tick(presetKey);
        QVERIFY(seq->line().lost());
        QCOMPARE(resyncs.count(), 1);
        start(line, true);
        line.serve();
        QCOMPARE(ModalHook::shown(), QStringList{kRecalled});
        QCOMPARE(cutbatches::storeSnapshot(), processor);
    }

    // A recall clicked while another recall waits for its batch 6: that batch 6 comes with noise
    // behind it and is asked again, and the second recall's batch 1 comes in between and is
    // refused. After the first recall's batch 6 the second one is watched: it ends in the
    // failure report, the strip free, rather than waiting for good.
    void recallPendingWhoseBatchOneCameEarly()
    {
        FedLine line(seq, cutbatches::bodies(1, 0, QByteArray()));
        line.fault = [](int n, int nth, const QByteArray &answer) {
            return n == 6 && nth == 1 ? answer + bytes({0x01}) : answer;
        };
        seq->setIntervals(ConnectSequence::kHeartbeatMs, 50);
        start(line, true);
        ModalHook::setNextAnswer(QDialog::Accepted);
        QByteArray key, frame;
        while (line.nextFrame(&key, &frame) && batchAsked(frame) != 6) {
            line.send(frame);
            line.tick(key);
        }
        QCOMPARE(batchAsked(frame), 6);
        AllData::mode_num = 3;
        AllData::busy = true;
        seq->recallStarted();
        line.send(frame);
        line.tick(key);
        line.send(frames::modeRecall(3, 1));
        line.tick(frames::uploadKey(1));
        line.serve();
        QTRY_COMPARE(ModalHook::shown(), (QStringList{kRecalled, kGaveUp}));
        QVERIFY(!AllData::busy);
        seq->setIntervals(ConnectSequence::kHeartbeatMs, ConnectSequence::kWatchdogMs);
    }

private:
    // The link came up and the connect command went out, or the strip sent a recall's batch 1.
    void start(FedLine &line, bool recall)
    {
        ModalHook::setNextAnswer(recall ? int(QMessageBox::Ok) : int(QDialog::Accepted));
        if (recall) {
            AllData::mode_loading = AllData::busy = true;
            AllData::mode_num = kMode;
            line.stripSends(frames::uploadKey(1), frames::modeRecall(kMode, 1));
            seq->recallStarted();
            return;
        }
        AllData::connecting = AllData::busy = true;
        seq->CommunicationCheckout(2);
    }

    void expectValuesOrFailure(FedLine &line, const QList<QByteArray> &bodies, bool recall)
    {
        const QByteArray processor = cutbatches::snapshotOf(bodies);
        QSignalSpy down(seq, &ConnectSequence::linkDown);
        start(line, recall);
        line.serve();
        const QStringList shown = ModalHook::shown();
        QCOMPARE(shown.size(), 1);
        if (shown.first() == kGaveUp) {
            QCOMPARE(down.count(), 1);
            QCOMPARE(down.first().value(0).toString(), QStringLiteral("设备未连接"));
        } else {
            QCOMPARE(shown.first(), recall ? kRecalled : kConnected);
            QCOMPARE(down.count(), 0);
            QCOMPARE(cutbatches::storeSnapshot(), processor);
        }
        QVERIFY(!AllData::busy);
    }

    std::unique_ptr<QWidget> host;
    ConnectSequence *seq = nullptr;
};

QTEST_MAIN(TestShellFramedLine)
#include "test_shell_framedline.moc"
