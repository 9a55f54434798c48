// The connect sequence, mode recall, heartbeat and link failures, end to end
// against the stand-in processor over a pty.
#include <QtTest>

#include "connect/linetake.h"
#include "sequencewiring.h"
#include "shell/connectsequence.h"
#include "shell/promptdialog.h"
#include "shell/uploadbatch.h"
#include "data/alldata.h"
#include "widgets/modalhook.h"

#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kTick = 20;

// Store values that differ from every default, all within the controls' ranges.
void fillStoreWithDistinctValues()
{
    for (int k : {0, 1, 2, 3, 6, 12}) {
        Channel_Param &rec = AllData::channel_parm[k];
        for (int i = 0; i < AllData::BandCount(k); ++i) {
            rec.gain[i] = -12.0f + k + i;
            rec.q[i] = 2.0f + 0.1f * i;
            rec.freq[i] = static_cast<float>(AllData::IndexToFreq(300 + 150 * i + 9 * k));
        }
        rec.phase = 255;
    }
    AllData::channel_parm[0].hpf = 120;
    AllData::channel_parm[0].lpf = 15000;
    AllData::channel_parm[1].hpf = 90;
    AllData::channel_parm[1].phantom48v = 127;
    AllData::channel_parm[2].hpf = 40;
    AllData::channel_parm[12].lpf = 700;
    AllData::channel_parm[6].hpf = 30;
    AllData::channel_parm[6].lpf = 90;
    AllData::music_balance = 3;
    AllData::main_vol[0] = 44;
    AllData::sound_vol = 33;
    AllData::delay_l = 12;
    AllData::sub_vol = 21;
    AllData::sub_delay = 8;
    AllData::effect_parm[3] = 17;
    AllData::effect_parm2[13] = 300;
    AllData::card_vol = 25;
    AllData::RecordVol = 19;
}

// Batch n as the processor sends it: every body byte 0x01, byte 26 of batch 5 the mode.
QByteArray batchReply(int n, int mode = 1)
{
    QByteArray body(UploadBatch::bodySize(n), '\x01');
    if (n == 5)
        body[26] = static_cast<char>(mode);
    return frames::uploadKey(n) + body;
}

// The values batch 5 (the system block) brings into the store.
QList<int> systemValues()
{
    return {AllData::music_vol, AllData::music_max, AllData::music_boot, AllData::mic_vol, AllData::mic_max,
            AllData::mic_boot, AllData::effect_vol, AllData::effect_max, AllData::effect_boot, AllData::mute,
            AllData::mic_feedback, AllData::music_input, AllData::mode_num, AllData::music_mute,
            AllData::mic_mute, AllData::effect_mute, AllData::card_mute};
}

// Which replies the stand-in splits.
enum class Split { EveryReply, Batches, FirstBatch1 };

bool isBatchRequest(const QByteArray &frame)
{
    for (int n = UploadBatch::kFirst; n <= UploadBatch::kLast; ++n)
        if (frame == frames::batchRequest(n))
            return true;
    return false;
}

// The header of batch n and three body bytes: too short to be read.
QByteArray shortBatch(int n)
{
    return frames::uploadKey(n) + QByteArray(3, '\x01');
}

} // namespace

class TestShellConnect : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        isolateSettings();
        ModalHook::reset();
        ModalHook::setStrict(true);
        AllData::InitData();
        AllData::busy = AllData::connecting = AllData::mode_loading = false;
        host.reset(new QWidget);
        seq = new ConnectSequence(host.get());
        wireToLink(seq, harness);
        startHarness();
    }
    void cleanup()
    {
        host.reset();
        harness.reset();
    }

    // Connect: connect command, batches 1..6 in order, every field from the processor.
    void connectFillsStore()
    {
        fillStoreWithDistinctValues();
        const QByteArray image = AllData::ExportDataPC();
        QVERIFY(harness->standIn.model().loadFile(image));
        harness->standIn.model().setParameter(2, 9, 61); // music volume
        harness->standIn.model().setParameter(3, 9, 62); // microphone volume
        harness->standIn.model().setParameter(8, 17, 1); // sound-card mute
        AllData::InitData();
        QVERIFY(AllData::ExportDataPC() != image);

        QSignalSpy finished(seq, &ConnectSequence::uploadFinished);
        QSignalSpy up(seq, &ConnectSequence::linkUp);
        QSignalSpy discards(seq, &ConnectSequence::CommunicationDiscard);
        connectAndWait();

        QList<QByteArray> expected{frames::connectCommand()};
        for (int n = 1; n <= 6; ++n)
            expected << frames::batchRequest(n);
        QCOMPARE(withoutResends(harness->standIn.frames(StandIn::Serial)), expected);
        QCOMPARE(discards.count(), 0); // a clean line: nothing asked again, nothing dropped
        QCOMPARE(AllData::ExportDataPC(), image);
        QCOMPARE(AllData::music_vol, 61);
        QCOMPARE(AllData::mic_vol, 62);
        QCOMPARE(AllData::card_mute, 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(up.count(), 1);
        QCOMPARE(ModalHook::shown(), QStringList{QStringLiteral("连接完成！|     设备连接完成！")});
        QVERIFY(!AllData::busy && !AllData::connecting);
        QVERIFY(seq->heartTimer()->isActive());
        QCOMPARE(seq->heartTimer()->interval(), 5000);
        QCOMPARE(seq->heartTimer()->timerType(), Qt::PreciseTimer);
        QVERIFY(!seq->watchdogTimer()->isActive());

        harness->standIn.clearReceived();
        seq->SendHeart();
        QTRY_COMPARE(withoutResends(harness->standIn.frames(StandIn::Serial)), QList<QByteArray>{frames::heartbeat()});
    }

    // Disturbed replies: noise before a batch, a batch split across ticks (each asked again),
    // another whole batch before the one asked for; the connect ends as usual.
    void disturbedReplies_data()
    {
        QTest::addColumn<int>("batch");
        QTest::addColumn<int>("junk");
        QTest::addColumn<int>("split");
        QTest::addColumn<QByteArray>("stray");
        QTest::addColumn<int>("requestsOfBatch");
        QTest::newRow("noise before batch 3: not read, asked again") << 3 << 11 << -1 << QByteArray() << 2;
        QTest::newRow("batch 3 split across ticks") << 3 << 0 << 15 * kTick << QByteArray() << 2;
        QTest::newRow("a whole batch 6 in front of batch 1: passed over, batch 1 read") << 1 << 0 << -1 << batchReply(6) << 1;
    }
    void disturbedReplies()
    {
        QFETCH(int, batch);
        QFETCH(int, junk);
        QFETCH(int, split);
        QFETCH(QByteArray, stray);
        QFETCH(int, requestsOfBatch);
        StandIn &s = harness->standIn;
        int seen = 0;
        connect(&s, &StandIn::frameReceived, seq, [&](int, QByteArray frame) {
            const bool first = frame == frames::batchRequest(batch) && seen++ == 0;
            s.faults.junkBytes = first ? junk : 0;
            s.faults.splitDelayMs = first ? split : -1;
            s.faults.leadingReply = first ? stray : QByteArray();
        });
        fillStoreWithDistinctValues();
        const QByteArray image = AllData::ExportDataPC();
        QVERIFY(s.model().loadFile(image));
        AllData::InitData();
        QSignalSpy writes(seq, &ConnectSequence::CommunicationWrite);
        connectAndWait();
        QCOMPARE(requestsOf(writes, frames::batchRequest(batch)), requestsOfBatch);
        QCOMPARE(AllData::ExportDataPC(), image);
        QCOMPARE(ModalHook::shown(), QStringList{QStringLiteral("连接完成！|     设备连接完成！")});
        QVERIFY(!AllData::busy && !AllData::connecting && !AllData::mode_loading);
    }

    // Replies split in two writes 250 ms apart, as one line carries them, at the program's own
    // tick: the connect ends with the processor's values in the store, or with the failure
    // report; never with "连接完成！" over values the processor does not hold. Split are every
    // reply, the upload batches, or only the first answer to batch 1, whose body then holds
    // bytes that read like a batch header (Q 1.6 of band 7, then band 1's frequency index).
    void splitRepliesAtTheProgramsTick_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("split");
        QTest::addColumn<QString>("failure");
        const QString serial = "设备没反应了！|请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！";
        const QString tcp = "设备没反应了！|请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！";
        QTest::newRow("serial, every reply split") << 1 << int(Split::EveryReply) << serial;
        QTest::newRow("tcp, every reply split") << 2 << int(Split::EveryReply) << tcp;
        QTest::newRow("serial, the batches split") << 1 << int(Split::Batches) << serial;
        QTest::newRow("tcp, the batches split") << 2 << int(Split::Batches) << tcp;
        QTest::newRow("serial, the first answer to batch 1 split") << 1 << int(Split::FirstBatch1) << serial;
        QTest::newRow("tcp, the first answer to batch 1 split") << 2 << int(Split::FirstBatch1) << tcp;
    }
    void splitRepliesAtTheProgramsTick()
    {
        QFETCH(int, type);
        QFETCH(int, split);
        QFETCH(QString, failure);
        constexpr int kSplitMs = 250;
        StandIn &s = harness->standIn;
        int batch1Requests = 0;
        connect(&s, &StandIn::frameReceived, seq, [&](int, QByteArray frame) {
            const bool firstBatch1 = frame == frames::batchRequest(1) && batch1Requests++ == 0;
            const bool splits[] = {true, isBatchRequest(frame), firstBatch1};
            s.faults.splitDelayMs = splits[split] ? kSplitMs : -1;
        });
        fillStoreWithDistinctValues();
        AllData::channel_parm[0].q[6] = 1.6f;
        QVERIFY(s.model().loadFile(AllData::ExportDataPC()));
        QVERIFY(s.model().batch(1).contains(frames::bytes({0x10, 0x01})));
        QVERIFY(s.model().setParameter(2, 9, 61)); // music volume
        QVERIFY(s.model().setParameter(3, 9, 62)); // microphone volume
        QVERIFY(s.model().setParameter(8, 17, 1)); // sound-card mute
        AllData::InitData();
        harness->link->setBasePeriod(CommunicationThread::kDefaultPeriod);

        ModalHook::setNextAnswer(QDialog::Accepted);
        AllData::connecting = AllData::busy = true;
        harness->init(type);
        QTRY_COMPARE_WITH_TIMEOUT(ModalHook::pendingAnswers(), 0, 90000);
        const QString done = QStringLiteral("连接完成！|     设备连接完成！");
        const QStringList shown = ModalHook::shown();
        QVERIFY2(shown == QStringList{done} || shown == QStringList{failure}, qPrintable(shown.join('\n')));
        if (shown.first() != done)
            return;
        QCOMPARE(AllData::ExportDataPC().toHex(' '), s.model().fileImage().toHex(' '));
        const QList<int> stored = systemValues();
        QVERIFY(UploadBatch::parse(5, s.model().batch(5)));
        QCOMPARE(systemValues(), stored);
    }

    // A connect's batch 6 clears the connect flag only: a recall clicked while the link was
    // down stays pending (busy went with batch 5), and no recall box is shown.
    void connectEndLeavesRecallPending_data()
    {
        QTest::addColumn<bool>("recallPending");
        QTest::newRow("connect's end with a recall pending: the recall flag stays set") << true;
        QTest::newRow("connect's end, nothing pending") << false;
    }
    void connectEndLeavesRecallPending()
    {
        QFETCH(bool, recallPending);
        AllData::mode_loading = recallPending;
        connectAndWait();
        QCOMPARE(ModalHook::shown(), QStringList{QStringLiteral("连接完成！|     设备连接完成！")});
        QCOMPARE(AllData::mode_loading, recallPending);
        QVERIFY(!AllData::busy && !AllData::connecting);
        QVERIFY(seq->heartTimer()->isActive());
    }

    // -1 or 404 while a connect reads its batches, with a recall pending: the failure clears
    // busy only, and leaves the connect and recall flags as they are. The next connect then
    // runs as every connect does and leaves the recall pending.
    void failureDuringConnectLeavesFlags_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("-1 during a connect with a recall pending")
            << "silent" << "设备没反应了！|请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！";
        QTest::newRow("404 during a connect with a recall pending") << "hangup" << "设备没反应了！|USB接口已断开！";
    }
    void failureDuringConnectLeavesFlags()
    {
        QFETCH(QString, how);
        QFETCH(QString, prompt);
        StandIn *s = &harness->standIn;
        bool failed = false;
        connect(s, &StandIn::frameReceived, seq, [&failed, s, how](int, QByteArray frame) {
            if (failed || frame != frames::batchRequest(3))
                return;
            failed = true;
            if (how == "silent")
                s->faults.silent = true;
            else
                s->hangUp();
        });
        QSignalSpy down(seq, &ConnectSequence::linkDown);
        ModalHook::setNextAnswer(QDialog::Accepted);
        AllData::mode_loading = true;                      // a mode clicked while the link was down
        AllData::connecting = AllData::busy = true;        // the connect button
        harness->init(1);
        QTRY_COMPARE_WITH_TIMEOUT(ModalHook::pendingAnswers(), 0, 10000);
        QVERIFY(failed);
        QCOMPARE(ModalHook::shown(), QStringList{prompt});
        QCOMPARE(down.count(), 1);
        QVERIFY(!AllData::busy);
        QVERIFY(AllData::connecting && AllData::mode_loading);
        QVERIFY(!seq->heartTimer()->isActive());
        QVERIFY(!seq->watchdogTimer()->isActive());
        QTRY_VERIFY(!harness->link->connected);

        if (how == "hangup")
            startHarness();
        else
            harness->standIn.faults.silent = false;
        ModalHook::reset();
        connectAndWait();
        QCOMPARE(ModalHook::shown(), QStringList{QStringLiteral("连接完成！|     设备连接完成！")});
        QVERIFY(!AllData::busy && !AllData::connecting && AllData::mode_loading);
        QVERIFY(seq->heartTimer()->isActive());
        QVERIFY(harness->link->connected);
    }

    // A batch 6 that no connect or recall asked for is read and shown, starts the heartbeat,
    // and leaves busy as it is: it may be held by one of the strip's dialogs.
    void batchSixOutsideAnySequence_data()
    {
        QTest::addColumn<bool>("busy");
        QTest::newRow("batch 6 outside any sequence: busy held stays held") << true;
        QTest::newRow("batch 6 outside any sequence: busy clear stays clear") << false;
    }
    void batchSixOutsideAnySequence()
    {
        QFETCH(bool, busy);
        QSignalSpy finished(seq, &ConnectSequence::uploadFinished);
        QSignalSpy writes(seq, &ConnectSequence::CommunicationWrite);
        AllData::busy = busy;
        seq->CommunicationData(batchReply(6));
        QCOMPARE(AllData::busy, busy);
        QVERIFY(!AllData::connecting && !AllData::mode_loading);
        QCOMPARE(AllData::card_vol, 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(writes.count(), 0);
        QVERIFY(ModalHook::shown().isEmpty());
        QVERIFY(seq->heartTimer()->isActive());
        QVERIFY(!seq->watchdogTimer()->isActive());
    }

    // A flag left set by an interrupted sequence does not end a healthy link: heartbeats
    // answered for 30 s (time scaled down: a beat every 5 ticks, the watchdog at 10) never
    // start the watchdog.
    void staleFlagKeepsHealthyLink_data()
    {
        QTest::addColumn<bool>("recallFlag");
        QTest::newRow("heartbeats for 30 s with the recall flag left set") << true;
        QTest::newRow("heartbeats for 30 s with the connect flag left set") << false;
    }
    void staleFlagKeepsHealthyLink()
    {
        QFETCH(bool, recallFlag);
        connectAndWait();
        ModalHook::setNextAnswer(QDialog::Accepted); // taken only if the link were ended
        (recallFlag ? AllData::mode_loading : AllData::connecting) = true;
        QSignalSpy down(seq, &ConnectSequence::linkDown);
        constexpr int kScale = 1000 / kTick;          // 1 s of the panel's time per tick
        int beats = 0;
        bool watchdogArmed = false;
        connect(&harness->relay, &LinkRelay::ready, seq, [&](QByteArray data) {
            beats += data.contains(frames::key(0xFA, 0xFA)) ? 1 : 0;
            watchdogArmed = watchdogArmed || seq->watchdogTimer()->isActive();
        });
        seq->setIntervals(ConnectSequence::kHeartbeatMs / kScale, ConnectSequence::kWatchdogMs / kScale);
        QTRY_VERIFY_WITH_TIMEOUT(beats >= 30000 / ConnectSequence::kHeartbeatMs || down.count() > 0, 15000);
        QCOMPARE(down.count(), 0);
        QVERIFY(!watchdogArmed);
        QCOMPARE(ModalHook::shown(), QStringList{QStringLiteral("连接完成！|     设备连接完成！")});
        QVERIFY(harness->link->connected);
        QVERIFY(seq->heartTimer()->isActive());
        QVERIFY(recallFlag ? AllData::mode_loading : AllData::connecting);
    }

    // Batch 5 of a recall: the reported mode is stored as read and the batch is not asked for
    // again; the recall for batch 6 carries the reported mode when the panel has it, else the
    // mode being recalled.
    void recallAsksWithAModeThePanelHas_data()
    {
        QTest::addColumn<int>("reported");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("askedWith");
        QTest::newRow("mode 4 reported: asked with 4") << 0x04 << 4 << 4;
        QTest::newRow("mode 0 reads as 1: asked with 1") << 0x00 << 1 << 1;
        QTest::newRow("mode 36 stored, asked with the recalled 2") << 0x24 << 36 << 2;
        QTest::newRow("mode 9 stored, asked with the recalled 2") << 0x09 << 9 << 2;
        QTest::newRow("mode FF stored as -1, asked with the recalled 2") << 0xFF << -1 << 2;
        QTest::newRow("mode 80 stored as -128, asked with the recalled 2") << 0x80 << -128 << 2;
    }
    void recallAsksWithAModeThePanelHas()
    {
        QFETCH(int, reported);
        QFETCH(int, stored);
        QFETCH(int, askedWith);
        QSignalSpy writes(seq, &ConnectSequence::CommunicationWrite);
        AllData::mode_loading = AllData::busy = true;
        AllData::mode_num = 2;
        seq->recallStarted();
        for (int n = 1; n <= 4; ++n)
            seq->CommunicationData(batchReply(n));
        seq->CommunicationData(batchReply(5, reported));
        QCOMPARE(AllData::mode_num, stored);
        QCOMPARE(requestsOf(writes, frames::modeRecall(2, 5)), 1);
        QCOMPARE(writes.last().value(1).toByteArray(), frames::modeRecall(askedWith, 6));
        QVERIFY(!AllData::busy && AllData::mode_loading);
        // A batch 6 that comes short is asked for again with the same mode.
        const int asked = writes.count();
        seq->CommunicationData(frames::uploadKey(6));
        QTRY_COMPARE(writes.count(), asked + 1);
        QCOMPARE(writes.last().value(1).toByteArray(), frames::modeRecall(askedWith, 6));
        QCOMPARE(AllData::mode_num, stored);
    }

    // After batch 6 the heartbeat starts in every case: also when the link failed while the
    // connect's message was open.
    void heartbeatStartsAfterBatchSixInEveryCase()
    {
        ModalHook::setStrict(false);
        auto *prompt = host->findChild<PromptDialog *>();
        QVERIFY(prompt);
        AllData::connecting = AllData::busy = true;
        for (int n = 1; n <= 5; ++n)
            seq->CommunicationData(batchReply(n));
        bool failedInside = false;
        bool heartStoppedInside = false;
        QTimer user; // acts inside the prompt's own event loop
        connect(&user, &QTimer::timeout, prompt, [&] {
            if (!prompt->isVisible())
                return;
            if (!failedInside) {
                failedInside = true;
                QTest::ignoreMessage(QtWarningMsg, "QDialog::exec: Recursive call detected");
                seq->CommunicationCheckout(404);
                heartStoppedInside = !seq->heartTimer()->isActive();
            }
            prompt->accept();
        });
        user.start(0);
        seq->CommunicationData(batchReply(6));
        user.stop();
        QVERIFY(failedInside);
        QVERIFY(heartStoppedInside);
        QVERIFY(seq->heartTimer()->isActive());
    }

    // A batch that keeps coming short is asked for twice more, then the link is given up.
    // Each request of batch 2 is answered by its header and a few bytes only.
    void shortBatchGivesUp()
    {
        StandIn &s = harness->standIn;
        connect(&s, &StandIn::frameReceived, seq, [&](int, QByteArray frame) {
            s.faults.silent = frame == frames::batchRequest(2);
            if (s.faults.silent)
                s.sendSerial(shortBatch(2));
        });
        QSignalSpy down(seq, &ConnectSequence::linkDown);
        QSignalSpy writes(seq, &ConnectSequence::CommunicationWrite);
        ModalHook::setNextAnswer(QDialog::Accepted);
        AllData::connecting = AllData::busy = true;
        harness->init(1);
        QTRY_COMPARE_WITH_TIMEOUT(ModalHook::pendingAnswers(), 0, 10000);
        QCOMPARE(requestsOf(writes, frames::batchRequest(2)), 1 + ConnectSequence::kBatchRetries);
        QCOMPARE(ModalHook::shown().value(0).section('|', 0, 0), QStringLiteral("设备没反应了！"));
        QCOMPARE(down.count(), 1);
        QVERIFY(!AllData::busy && AllData::connecting && !AllData::mode_loading);
        QVERIFY(!seq->heartTimer()->isActive());
        QTRY_VERIFY(!harness->link->connected);
    }

    // A sequence that gives up reports the failure of the link it ran on, even when the link
    // has closed (and forgotten its type) by the time the report is made.
    void giveUpReportsTheLinksOwnType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<int>("downs");
        QTest::newRow("serial link closed at once: -1")
            << 1 << "设备没反应了！|请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！" << 1;
        QTest::newRow("tcp link closed at once: -11")
            << 2 << "设备没反应了！|请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！" << 0;
    }
    void giveUpReportsTheLinksOwnType()
    {
        QFETCH(int, type);
        QFETCH(QString, prompt);
        QFETCH(int, downs);
        CommunicationThread *link = harness->link;
        link->linkType = type;
        // A link thread quicker than the view: the type is gone as soon as the close is asked.
        connect(seq, &ConnectSequence::CommunicationClose, seq, [link] { link->linkType = 0; });
        QSignalSpy writes(seq, &ConnectSequence::CommunicationWrite);
        QSignalSpy down(seq, &ConnectSequence::linkDown);
        ModalHook::setNextAnswer(QDialog::Accepted);
        AllData::connecting = AllData::busy = true;
        seq->CommunicationCheckout(type == 1 ? 2 : 1);
        seq->CommunicationData(frames::key(1, 0x7F));
        for (int i = 0; i <= ConnectSequence::kBatchRetries; ++i) {
            const int asked = writes.count();
            readApart(shortBatch(1));
            if (i < ConnectSequence::kBatchRetries)
                QTRY_COMPARE(writes.count(), asked + 1);
        }
        QCOMPARE(ModalHook::shown(), QStringList{prompt});
        QCOMPARE(down.count(), downs);
        link->linkType = 0;
    }

    // A line that puts noise in front of every reply: the connect acknowledgement never comes
    // readable; the connect command is sent twice more, then the connect ends in the failure
    // report, and nothing is stored.
    void noiseBeforeEveryReply_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("serial, noise before every reply: the failure report")
            << 1 << "设备没反应了！|请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！";
        QTest::newRow("tcp, noise before every reply: the failure report")
            << 2 << "设备没反应了！|请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！";
    }
    void noiseBeforeEveryReply()
    {
        QFETCH(int, type);
        QFETCH(QString, prompt);
        harness->standIn.faults.junkBytes = 5;
        QSignalSpy writes(seq, &ConnectSequence::CommunicationWrite);
        const QByteArray store = AllData::ExportDataPC();
        ModalHook::setNextAnswer(QDialog::Accepted);
        AllData::connecting = AllData::busy = true;
        harness->init(type);
        QTRY_COMPARE_WITH_TIMEOUT(ModalHook::pendingAnswers(), 0, 20000);
        QCOMPARE(ModalHook::shown(), QStringList{prompt});
        QCOMPARE(requestsOf(writes, frames::connectCommand()), 1 + ConnectSequence::kBatchRetries);
        QCOMPARE(requestsOf(writes, frames::batchRequest(1)), 0);
        QCOMPARE(AllData::ExportDataPC(), store);
        QVERIFY(!AllData::busy && AllData::connecting);
    }

    // Mode recall: six recalls with the mode, the box, the heartbeat again.
    void modeRecall()
    {
        connectAndWait();
        StandIn &s = harness->standIn;
        s.clearReceived();
        ModalHook::setNextAnswer(QMessageBox::Ok);
        AllData::mode_loading = AllData::busy = true;
        AllData::mode_num = 2;
        emit seq->CommunicationWrite(frames::uploadKey(1), frames::modeRecall(2, 1));
        seq->recallStarted();
        QTRY_COMPARE_WITH_TIMEOUT(ModalHook::pendingAnswers(), 0, 10000);
        QList<QByteArray> expected;
        for (int n = 1; n <= 6; ++n)
            expected << frames::modeRecall(2, n);
        QCOMPARE(withoutResends(s.frames(StandIn::Serial)), expected);
        QCOMPARE(ModalHook::shown().last(), QStringLiteral("调用模式|调用完成!"));
        QCOMPARE(AllData::mode_num, 2);
        QVERIFY(!AllData::busy && !AllData::mode_loading);
        QVERIFY(seq->heartTimer()->isActive());
    }

    void disconnectAcknowledged()
    {
        connectAndWait();
        QSignalSpy down(seq, &ConnectSequence::linkDown);
        AllData::busy = true;
        harness->write(frames::key(1, 0), frames::disconnectCommand());
        QTRY_COMPARE(down.count(), 1);
        QCOMPARE(down.first().first().toString(), QStringLiteral("设备已断开"));
        QVERIFY(!AllData::busy);
        QVERIFY(!seq->heartTimer()->isActive());
        QTRY_VERIFY(!harness->link->connected);
        QCOMPARE(ModalHook::shown().size(), 1);
    }

    // Link failures: each shows its prompt once, clears busy, leaves the recall flag as it is
    // and stops the heartbeat.
    void failures_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("silent processor") << "silent" << "设备没反应了！|请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！";
        QTest::newRow("hang-up") << "hangup" << "设备没反应了！|USB接口已断开！";
    }
    void failures()
    {
        QFETCH(QString, how);
        QFETCH(QString, prompt);
        connectAndWait();
        QSignalSpy down(seq, &ConnectSequence::linkDown);
        ModalHook::setNextAnswer(QDialog::Accepted);
        AllData::mode_loading = AllData::busy = true;
        if (how == "silent") {
            harness->standIn.faults.silent = true;
            seq->SendHeart();
        } else {
            harness->standIn.hangUp();
        }
        QTRY_COMPARE_WITH_TIMEOUT(ModalHook::pendingAnswers(), 0, 10000);
        QCOMPARE(ModalHook::shown().last(), prompt);
        QCOMPARE(down.count(), 1);
        QCOMPARE(down.first().first().toString(), QStringLiteral("设备未连接"));
        QVERIFY(!AllData::busy && AllData::mode_loading && !AllData::connecting);
        QVERIFY(!seq->heartTimer()->isActive());
    }

    void noPort()
    {
        LinkHarness::usePorts(QStringLiteral("/nonexistent/tty"));
        ModalHook::setNextAnswer(QDialog::Accepted);
        AllData::connecting = AllData::busy = true;
        harness->init(1);
        QTRY_COMPARE_WITH_TIMEOUT(ModalHook::pendingAnswers(), 0, 10000);
        QCOMPARE(ModalHook::shown(), QStringList{QStringLiteral("连接设备失败！|连接设备失败！请检查数据连接线是否接好，以及软件版本是否与设备配套！")});
        QVERIFY(!AllData::busy && AllData::connecting);
    }

    // Codes reported straight to the view (the network ones need no network). A failure
    // clears busy only; the connect and recall flags stay as they are.
    void codes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<int>("downs");
        QTest::newRow("-3") << -3 << "连接设备失败！|连接设备失败！请检查网络是否状态良好，以及软件版本是否与设备配套！" << 0;
        QTest::newRow("-11") << -11 << "设备没反应了！|请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！" << 0;
        QTest::newRow("404") << 404 << "设备没反应了！|USB接口已断开！" << 1;
        QTest::newRow("unknown") << 7 << "" << 0;
    }
    void codes()
    {
        QFETCH(int, code);
        QFETCH(QString, prompt);
        QFETCH(int, downs);
        QSignalSpy down(seq, &ConnectSequence::linkDown);
        QSignalSpy writes(seq, &ConnectSequence::CommunicationWrite);
        if (!prompt.isEmpty())
            ModalHook::setNextAnswer(QDialog::Accepted);
        AllData::busy = AllData::connecting = AllData::mode_loading = true;
        seq->heartTimer()->start();
        seq->CommunicationCheckout(code);
        QCOMPARE(ModalHook::shown(), prompt.isEmpty() ? QStringList() : QStringList{prompt});
        QCOMPARE(down.count(), downs);
        QCOMPARE(writes.count(), 0);
        QCOMPARE(seq->heartTimer()->isActive(), prompt.isEmpty());
        QCOMPARE(AllData::busy, prompt.isEmpty());
        QVERIFY(AllData::connecting && AllData::mode_loading);
    }

    // A failure reported while the prompt is open puts its title and text into that prompt;
    // once the user closes it, no further prompt follows.
    void secondPromptTakesOverTheOpenOne()
    {
        ModalHook::setStrict(false);
        auto *prompt = host->findChild<PromptDialog *>();
        QVERIFY(prompt);
        QString titleWhileOpen, textWhileOpen;
        int reopened = -1;
        QTimer user; // acts inside the prompt's own event loop
        connect(&user, &QTimer::timeout, prompt, [&] {
            if (!prompt->isVisible())
                return;
            if (++reopened == 0) {
                QTest::ignoreMessage(QtWarningMsg, "QDialog::exec: Recursive call detected");
                seq->CommunicationCheckout(404);
                titleWhileOpen = prompt->windowTitle();
                textWhileOpen = prompt->findChild<QLabel *>(QStringLiteral("label"))->text();
            }
            prompt->accept();
        });
        user.start(0);
        seq->CommunicationCheckout(-2);
        QCOMPARE(titleWhileOpen, QStringLiteral("设备没反应了！"));
        QCOMPARE(textWhileOpen, QStringLiteral("USB接口已断开！"));
        QCOMPARE(reopened, 0);
        QVERIFY(!prompt->isVisible());
        QVERIFY(!AllData::busy && !seq->heartTimer()->isActive());
    }

    // A sequence whose batches stop being recognised ends after the watchdog, as a link
    // failure: busy is cleared, the connect flag stays.
    void watchdogEndsStuckSequence()
    {
        seq->setIntervals(5000, 10 * kTick);
        QSignalSpy writes(seq, &ConnectSequence::CommunicationWrite);
        ModalHook::setNextAnswer(QDialog::Accepted);
        AllData::connecting = AllData::busy = true;
        seq->CommunicationData(frames::key(1, 0x7F));
        QCOMPARE(writes.count(), 1);
        seq->CommunicationData(frames::bytes({0x10, 0x09, 0x00}));
        QTRY_COMPARE(ModalHook::pendingAnswers(), 0);
        QCOMPARE(ModalHook::shown().value(0).section('|', 0, 0), QStringLiteral("设备没反应了！"));
        QVERIFY(!AllData::busy && AllData::connecting && !AllData::mode_loading);
    }

    // A reply read before the link closed comes after the sequence has ended (here at the
    // third short batch 2): it asks for nothing again, arms no watchdog and brings no second
    // failure. A whole batch is still read as any batch is, and its next request goes out
    // without a watchdog; the flags stay as the failure left them.
    void lateReplyAfterTheEnd_data()
    {
        QTest::addColumn<bool>("recall");
        QTest::addColumn<QByteArray>("late");
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("connect gave up, late short batch: nothing asked, no second failure")
            << false << shortBatch(2) << QByteArray();
        QTest::newRow("recall gave up, late short batch: nothing asked, no second failure")
            << true << shortBatch(2) << QByteArray();
        QTest::newRow("connect gave up, late short batch not asked for: nothing asked")
            << false << shortBatch(5) << QByteArray();
        QTest::newRow("connect gave up, late whole batch 3: read, batch 4 asked unwatched")
            << false << batchReply(3) << frames::batchRequest(4);
    }
    void lateReplyAfterTheEnd()
    {
        QFETCH(bool, recall);
        QFETCH(QByteArray, late);
        QFETCH(QByteArray, request);
        constexpr int kWatchdog = 10 * kTick;
        seq->setIntervals(5000, kWatchdog);
        QSignalSpy writes(seq, &ConnectSequence::CommunicationWrite);
        ModalHook::setNextAnswer(QDialog::Accepted);
        AllData::busy = true;
        if (recall) {
            AllData::mode_loading = true;
            AllData::mode_num = 2;
            seq->recallStarted();
        } else {
            AllData::connecting = true;
            seq->CommunicationData(frames::key(1, 0x7F));
        }
        seq->CommunicationData(batchReply(1));
        for (int i = 0; i <= ConnectSequence::kBatchRetries; ++i) {
            const int asked = writes.count();
            readApart(shortBatch(2));
            if (i < ConnectSequence::kBatchRetries)
                QTRY_COMPARE(writes.count(), asked + 1);
        }
        QCOMPARE(ModalHook::shown().size(), 1);
        QCOMPARE(ModalHook::shown().value(0).section('|', 0, 0), QStringLiteral("设备没反应了！"));
        QVERIFY(!seq->watchdogTimer()->isActive());

        writes.clear();
        seq->CommunicationData(late);
        QVERIFY(!seq->watchdogTimer()->isActive());
        QTest::qWait(3 * kWatchdog);
        QCOMPARE(ModalHook::shown().size(), 1);
        QCOMPARE(writes.count(), request.isEmpty() ? 0 : 1);
        if (!request.isEmpty()) {
            QCOMPARE(writes.value(0).value(1).toByteArray(), request);
            QCOMPARE(AllData::effect_parm2[13], 0x0101);
        }
        QVERIFY(!AllData::busy);
        QCOMPARE(AllData::connecting, !recall);
        QCOMPARE(AllData::mode_loading, recall);
    }

    // A whole batch between the connect command and its acknowledgement is not read: nothing
    // stored, nothing asked, the flags as they were. The acknowledgement then starts the one
    // upload of this connect.
    void batchBeforeConnectAck_data()
    {
        QTest::addColumn<int>("batch");
        QTest::newRow("whole batch 6 before the acknowledgement: not read, then one upload") << 6;
        QTest::newRow("whole batch 4 before the acknowledgement: not read, then one upload") << 4;
    }
    void batchBeforeConnectAck()
    {
        QFETCH(int, batch);
        QSignalSpy writes(seq, &ConnectSequence::CommunicationWrite);
        QSignalSpy finished(seq, &ConnectSequence::uploadFinished);
        ModalHook::setNextAnswer(QDialog::Accepted); // for the end of the upload, not before
        AllData::connecting = AllData::busy = true;
        const QByteArray store = AllData::ExportDataPC();
        seq->CommunicationCheckout(2);
        seq->CommunicationData(batchReply(batch));
        QCOMPARE(framesAsked(writes), QList<QByteArray>{frames::connectCommand()});
        QCOMPARE(AllData::ExportDataPC(), store);
        QCOMPARE(finished.count(), 0);
        QVERIFY(ModalHook::shown().isEmpty());
        QVERIFY(AllData::connecting && AllData::busy);

        seq->CommunicationData(frames::key(1, 0x7F));
        for (int n = 1; n <= 6; ++n)
            seq->CommunicationData(batchReply(n));
        QList<QByteArray> expected{frames::connectCommand()};
        for (int n = 1; n <= 6; ++n)
            expected << frames::batchRequest(n);
        QCOMPARE(framesAsked(writes), expected);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(ModalHook::shown(), QStringList{QStringLiteral("连接完成！|     设备连接完成！")});
        QVERIFY(!AllData::busy && !AllData::connecting);
    }

    // A port lost while a connect waits for its batch 6 leaves that request queued in the
    // link; at the reconnect it goes out before the connect command and its batch comes back
    // first. The reconnect still reads the processor once, ends with one prompt and frees the
    // strip. The same link object serves both sessions, so the queue is kept.
    void reconnectAfterHangUpReadsOneUpload()
    {
        StandIn *first = &harness->standIn;
        bool hungUp = false;
        connect(first, &StandIn::frameReceived, seq, [&hungUp, first](int, QByteArray frame) {
            if (hungUp || frame != frames::batchRequest(6))
                return;
            hungUp = true;
            first->hangUp(); // before the reply: the request stays in flight
        });
        ModalHook::setNextAnswer(QDialog::Accepted);
        AllData::connecting = AllData::busy = true;
        harness->init(1);
        QTRY_COMPARE_WITH_TIMEOUT(ModalHook::pendingAnswers(), 0, 10000);
        QVERIFY(hungUp);
        QCOMPARE(ModalHook::shown(), QStringList{QStringLiteral("设备没反应了！|USB接口已断开！")});
        QTRY_VERIFY(!harness->link->connected);

        StandIn second;
        QVERIFY(second.start());
        LinkHarness::usePorts(second.ptyPath());
        ModalHook::reset();
        connectAndWait();
        QList<QByteArray> expected{frames::batchRequest(6), frames::connectCommand()};
        for (int n = 1; n <= 6; ++n)
            expected << frames::batchRequest(n);
        QTRY_COMPARE(withoutResends(second.frames(StandIn::Serial)), expected);
        QCOMPARE(ModalHook::shown(), QStringList{QStringLiteral("连接完成！|     设备连接完成！")});
        QVERIFY(!AllData::busy && !AllData::connecting);
        QVERIFY(seq->heartTimer()->isActive());
        QVERIFY(harness->link->connected);
        harness->close(); // before the second stand-in goes: its end would report a lost port
        harness->syncLink();
    }

private:
    // How often the view asked for this frame (the link may resend it on its own).
    static int requestsOf(const QSignalSpy &writes, const QByteArray &frame)
    {
        int n = 0;
        for (const QList<QVariant> &w : writes)
            n += w.value(1).toByteArray() == frame ? 1 : 0;
        return n;
    }

    // The frames the view asked the link to send, in order.
    static QList<QByteArray> framesAsked(const QSignalSpy &writes)
    {
        QList<QByteArray> out;
        for (const QList<QVariant> &w : writes)
            out << w.value(1).toByteArray();
        return out;
    }

    // A read behind the link's discard before the request again, which took what the line
    // still owed of the last reply.
    void readApart(const QByteArray &data)
    {
        const LineFramer &line = seq->line();
        seq->CommunicationLine(QByteArray(line.owed(), '\x01'), line.position(), LineTake::Discarded, QByteArray());
        seq->CommunicationData(data);
    }

    // A fresh link and stand-in, its reports and replies wired to the sequence.
    void startHarness()
    {
        harness.reset();
        harness.reset(new LinkHarness(kTick));
        wireFromLink(seq, *harness);
    }

    void connectAndWait()
    {
        ModalHook::setNextAnswer(QDialog::Accepted);
        AllData::connecting = AllData::busy = true;
        harness->init(1);
        QTRY_COMPARE_WITH_TIMEOUT(ModalHook::pendingAnswers(), 0, 10000);
        QVERIFY(!AllData::connecting);
    }

    std::unique_ptr<LinkHarness> harness;
    std::unique_ptr<QWidget> host;
    ConnectSequence *seq = nullptr;
};

QTEST_MAIN(TestShellConnect)
#include "test_shell_connect.moc"
