// The device link against the stand-in processor, with short poll ticks.

#include "connect/linetake.h"
#include "linkharness.h"

#include <QTcpServer>

using namespace frames;

namespace {

constexpr int kTick = 40;   // ms

QByteArray musicVolume(int v) { return param(2, 9, v); }

// The bytes of the tick that matched: the reply, or the reply more than once when the link
// sent the frame again before the first answer came.
bool repliesOnly(const QByteArray &data, const QByteArray &reply)
{
    return !reply.isEmpty() && data.size() % reply.size() == 0 && data == reply.repeated(data.size() / reply.size());
}

} // namespace

class TestConnectLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        isolateSettings();
    }

    void init()
    {
        workDir.reset(new TempWorkDir);
        h.reset(new LinkHarness(kTick));
    }

    void cleanup()
    {
        h.reset();
        workDir.reset();
    }

    void linkComesUp_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("linkType");
        QTest::newRow("serial") << 1 << 2 << 1;
        QTest::newRow("serial, forced rescan") << 100 << 2 << 1;
        QTest::newRow("tcp") << 2 << 1 << 2;
        QTest::newRow("tcp, forced") << 200 << 1 << 2;
    }

    void linkComesUp()
    {
        QFETCH(int, type);
        QFETCH(int, code);
        QFETCH(int, linkType);
        QCOMPARE(h->open(type), code);
        QVERIFY(h->link->connected);
        QCOMPARE(h->link->linkType.load(), linkType);

        QSignalSpy ready(&h->relay, &LinkRelay::ready);
        h->write(key(0x01, 0x7F), connectCommand());
        QVERIFY(ready.wait(5000));
        const QByteArray reply = ready.first().first().toByteArray();
        QVERIFY2(repliesOnly(reply, key(0x01, 0x7F)), reply.toHex(' ').constData());
    }

    void noSerialPortAnswers_data()
    {
        QTest::addColumn<QString>("ports");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("wrongHandshake");
        QTest::newRow("silent processor") << QString() << true << false;
        QTest::newRow("wrong handshake") << QString() << false << true;
        QTest::newRow("no such port") << QStringLiteral("/nonexistent/ttyPANEL0") << false << false;
        QTest::newRow("empty port list") << QStringLiteral(",") << false << false;
    }

    void noSerialPortAnswers()
    {
        QFETCH(QString, ports);
        QFETCH(bool, silent);
        QFETCH(bool, wrongHandshake);
        if (!ports.isEmpty())
            LinkHarness::usePorts(ports);
        h->standIn.faults.silent = silent;
        h->standIn.faults.wrongHandshake = wrongHandshake;

        QCOMPARE(h->open(1), -2);
        QVERIFY(!h->link->connected);
        QCOMPARE(h->link->linkType.load(), 0);
        QTRY_VERIFY(!h->standIn.ptyInUse());   // the probed port was closed again
    }

    void tcpNotReachable_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("refused") << QStringLiteral("refused");
        QTest::newRow("silent") << QStringLiteral("silent");
        QTest::newRow("wrong handshake") << QStringLiteral("wrong");
        QTest::newRow("bad port text") << QStringLiteral("badport");
        QTest::newRow("port above 65535") << QStringLiteral("wrapport");
    }

    void tcpNotReachable()
    {
        QFETCH(QString, situation);
        if (situation == QLatin1String("refused")) {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            AllData::device_port = QString::number(probe.serverPort());
            probe.close();
        }
        h->standIn.faults.silent = situation == QLatin1String("silent");
        h->standIn.faults.wrongHandshake = situation == QLatin1String("wrong");
        if (situation == QLatin1String("badport"))
            AllData::device_port = QStringLiteral("80x");
        if (situation == QLatin1String("wrapport"))   // would reach the stand-in if cut to 16 bits
            AllData::device_port = QString::number(65536 + h->standIn.tcpPort());

        QCOMPARE(h->open(2), -3);
        QVERIFY(!h->link->connected);
        QCOMPARE(h->link->linkType.load(), 0);
        // A connection the stand-in took but did not answer stays open until the next open.
        const bool accepted = situation == QLatin1String("silent") || situation == QLatin1String("wrong");
        QTRY_COMPARE(h->standIn.tcpClientCount(), accepted ? 1 : 0);
        if (accepted) {
            h->standIn.faults.silent = h->standIn.faults.wrongHandshake = false;
            QCOMPARE(h->open(2), 1);
            QTRY_COMPARE(h->standIn.tcpClientCount(), 1);   // the unanswered socket was aborted and reused
        }
    }

    void acknowledgementBehindJunk_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("serial") << 1;
        QTest::newRow("tcp") << 2;
    }

    void acknowledgementBehindJunk()
    {
        QFETCH(int, type);
        QVERIFY(h->open(type) > 0);
        h->standIn.faults.junkBytes = 7;
        QSignalSpy ready(&h->relay, &LinkRelay::ready);
        QSignalSpy checkout(&h->relay, &LinkRelay::checkout);
        h->write(key(2, 9), musicVolume(40));
        QVERIFY(ready.wait(5000));
        const QByteArray reply = ready.first().first().toByteArray();
        const QByteArray answer = reply.left(7 + 4);   // the junk comes along
        QVERIFY(answer.endsWith(key(2, 9)));
        QVERIFY2(repliesOnly(reply, answer), reply.toHex(' ').constData());
        QCOMPARE(checkout.count(), 0);
    }

    // The transmission at the first tick is answered in two halves, the first
    // read at the second tick and the second at the third: bytes are judged
    // in the tick that read them, so the halves never match and the frame
    // goes out a third time, whose whole answer matches.
    void replyCutByATickGoesOutAgain_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("serial") << 1;
        QTest::newRow("tcp") << 2;
    }

    void replyCutByATickGoesOutAgain()
    {
        QFETCH(int, type);
        const int tick = 300;
        h->link->setBasePeriod(tick);
        QVERIFY(h->open(type) > 0);
        StandIn &s = h->standIn;
        int sent = 0;
        int readyBeforeThird = -1;
        QSignalSpy ready(&h->relay, &LinkRelay::ready);
        QObject scope;
        QObject::connect(&s, &StandIn::frameReceived, &scope, [&](int, QByteArray) {
            ++sent;
            s.faults.silent = sent == 1;
            s.faults.splitDelayMs = sent == 2 ? tick * 9 / 5 : -1;
            if (sent == 3)
                readyBeforeThird = ready.count();
        });
        QSignalSpy checkout(&h->relay, &LinkRelay::checkout);
        h->write(key(2, 9), musicVolume(40));
        QVERIFY(ready.wait(10000));
        QCOMPARE(sent, 3);
        QCOMPARE(readyBeforeThird, 0);
        QCOMPARE(ready.first().first().toByteArray(), key(2, 9));
        QCOMPARE(checkout.count(), 0);
    }

    // A Write while a frame is in flight sends that frame again, and what was
    // waiting on the serial port goes first, an answer already come included:
    // only the answer to a later transmission matches.
    void resendDiscardsWaitingInput()
    {
        h->link->setBasePeriod(600);
        QCOMPARE(h->open(1), 2);
        StandIn &s = h->standIn;
        int sentA = 0;
        int sentAtFirstReady = -1;
        QObject scope;
        QObject::connect(&s, &StandIn::frameReceived, &scope, [&](int, QByteArray frame) {
            if (frame == musicVolume(40))
                s.faults.silent = ++sentA == 2;   // only the first and the third are answered
        });
        QObject::connect(&h->relay, &LinkRelay::ready, &scope, [&] {
            if (sentAtFirstReady < 0)
                sentAtFirstReady = sentA;
        });
        QSignalSpy ready(&h->relay, &LinkRelay::ready);
        QSignalSpy received(&s, &StandIn::frameReceived);
        h->write(key(2, 9), musicVolume(40));
        QVERIFY(received.wait(5000));   // answered at once, well before the first tick
        QTest::qWait(150);              // let the answer reach the link's port
        h->write(key(3, 9), param(3, 9, 30));
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, 10000);
        QCOMPARE(sentAtFirstReady, 3);
        QCOMPARE(ready.at(0).first().toByteArray(), key(2, 9));
        QCOMPARE(ready.at(1).first().toByteArray(), key(3, 9));
    }

    // Frame A stays in flight while B and C queue behind it; the rows say
    // what the processor then receives after A.
    void queueCoalescing_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("aKey");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<QByteArray>("bKey");
        QTest::addColumn<QByteArray>("c");
        QTest::addColumn<QByteArray>("cKey");
        QTest::addColumn<QList<QByteArray>>("expected");
        const QByteArray hb = heartbeat();
        const QByteArray hbKey = key(0xFA, 0xFA);
        const QByteArray none;
        using L = QList<QByteArray>;

        QTest::newRow("same parameter replaces") << hb << hbKey << musicVolume(40) << key(2, 9)
                                                 << musicVolume(41) << key(2, 9) << L {musicVolume(41)};
        QTest::newRow("other parameter appended") << hb << hbKey << musicVolume(40) << key(2, 9)
                                                  << param(3, 9, 40) << key(3, 9) << L {musicVolume(40), param(3, 9, 40)};
        QTest::newRow("other band kept") << hb << hbKey << band(2, 3, 15, 180, 471) << key(2, 1)
                                         << band(2, 4, 15, 180, 471) << key(2, 1)
                                         << L {band(2, 3, 15, 180, 471), band(2, 4, 15, 180, 471)};
        QTest::newRow("same band replaces") << hb << hbKey << band(5, 2, 10, 150, 300) << key(5, 1)
                                            << band(5, 2, 12, 160, 310) << key(5, 1) << L {band(5, 2, 12, 160, 310)};
        QTest::newRow("other position kept") << hb << hbKey << storeToPosition(2) << key(9, 1)
                                             << storeToPosition(5) << key(9, 1)
                                             << L {storeToPosition(2), storeToPosition(5)};
        QTest::newRow("preset recall parts kept") << hb << hbKey << presetRecall(9, 1, 2) << presetKey(2, 31)
                                                  << presetRecall(9, 1, 4) << presetKey(4, 104)
                                                  << L {presetRecall(9, 1, 2), presetRecall(9, 1, 4)};
        QTest::newRow("same preset store replaces") << hb << hbKey << presetStore(11, 1) << uploadKey(11)
                                                    << presetStore(11, 1) << uploadKey(11) << L {presetStore(11, 1)};
        QTest::newRow("other preset store kept") << hb << hbKey << presetStore(11, 1) << uploadKey(11)
                                                 << presetStore(11, 2) << uploadKey(11)
                                                 << L {presetStore(11, 1), presetStore(11, 2)};
        QTest::newRow("upload requests kept") << hb << hbKey << batchRequest(2) << uploadKey(2)
                                              << batchRequest(3) << uploadKey(3)
                                              << L {batchRequest(2), batchRequest(3)};
        QTest::newRow("same upload request replaces") << hb << hbKey << batchRequest(2) << uploadKey(2)
                                                      << batchRequest(2) << uploadKey(2) << L {batchRequest(2)};
        QTest::newRow("mode recall batches kept") << hb << hbKey << modeRecall(2, 1) << uploadKey(1)
                                                  << modeRecall(2, 2) << uploadKey(2)
                                                  << L {modeRecall(2, 1), modeRecall(2, 2)};
        QTest::newRow("music low-pass at 4339 Hz replaced") << hb << hbKey << param16(2, 3, 4339) << key(2, 3)
                                                            << param16(2, 3, 4000) << key(2, 3) << L {param16(2, 3, 4000)};
        QTest::newRow("music low-pass replaced by 4339 Hz") << hb << hbKey << param16(2, 3, 4000) << key(2, 3)
                                                            << param16(2, 3, 4339) << key(2, 3) << L {param16(2, 3, 4339)};
        QTest::newRow("microphone low-pass at 4338 Hz replaced") << hb << hbKey << param16(3, 3, 4338) << key(3, 3)
                                                                 << param16(3, 3, 5000) << key(3, 3)
                                                                 << L {param16(3, 3, 5000)};
        QTest::newRow("other length appended") << hb << hbKey << param(4, 25, 7) << key(4, 25)
                                               << param16(4, 25, 700) << key(4, 25)
                                               << L {param(4, 25, 7), param16(4, 25, 700)};
        QTest::newRow("head is never replaced") << musicVolume(40) << key(2, 9) << none << none
                                                << musicVolume(41) << key(2, 9) << L {musicVolume(41)};
    }

    void queueCoalescing()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, aKey);
        QFETCH(QByteArray, b);
        QFETCH(QByteArray, bKey);
        QFETCH(QByteArray, c);
        QFETCH(QByteArray, cKey);
        QFETCH(QList<QByteArray>, expected);
        // Written behind the others and replaced by none: once it is answered, every frame the
        // queue kept has had its one answer, however often the link sent it.
        const QByteArray last = param(5, 7, 90);
        h->link->setBasePeriod(150);
        QCOMPARE(h->open(1), 2);
        h->standIn.faults.silent = true;
        h->standIn.clearReceived();
        QSignalSpy ready(&h->relay, &LinkRelay::ready);

        h->write(aKey, a);
        if (!b.isEmpty())
            h->write(bKey, b);
        h->write(cKey, c);
        h->write(key(5, 7), last);
        h->syncLink();
        h->standIn.faults.silent = false;

        const auto lastAnswered = [&] {
            return !ready.isEmpty() && ready.last().first().toByteArray().contains(key(5, 7));
        };
        QTRY_VERIFY_WITH_TIMEOUT(lastAnswered(), 10000);
        QCOMPARE(ready.count(), 1 + expected.size() + 1);
        QList<QByteArray> afterA = h->standIn.frames(StandIn::Serial);
        while (!afterA.isEmpty() && afterA.first() == a)
            afterA.removeFirst();
        QCOMPARE(withoutResends(afterA), expected + QList<QByteArray> {last});
    }

    void tcpGivesUp()
    {
        QCOMPARE(h->open(2), 1);
        h->standIn.faults.silent = true;
        h->standIn.clearReceived();
        QSignalSpy checkout(&h->relay, &LinkRelay::checkout);
        // Both in one turn of the link's thread, so that no tick comes between them.
        CommunicationThread *l = h->link;
        h->inLink([l] {
            l->Write(key(2, 9), musicVolume(40));
            l->Write(key(3, 9), param(3, 9, 40));
        });
        QVERIFY(checkout.wait(10000));
        QCOMPARE(checkout.first().first().toInt(), -11);
        QVERIFY(!h->link->connected);
        QCOMPARE(h->link->linkType.load(), 0);
        // The stand-in sees the connection end once it has read all that was sent on it.
        QTRY_COMPARE(h->standIn.tcpClientCount(), 0);
        QCOMPARE(h->standIn.frames(StandIn::Tcp).count(musicVolume(40)), 11 + 1);   // + the resend by the second Write
        QVERIFY(!h->standIn.frames(StandIn::Tcp).contains(param(3, 9, 40)));

        // The queues were cleared: a new session sends only what it is given.
        h->standIn.faults.silent = false;
        h->standIn.clearReceived();
        QCOMPARE(h->open(2), 1);
        QSignalSpy ready(&h->relay, &LinkRelay::ready);
        h->write(key(0xFA, 0xFA), heartbeat());
        QVERIFY(ready.wait(5000));
        QCOMPARE(withoutResends(h->standIn.frames(StandIn::Tcp)), QList<QByteArray> {heartbeat()});
    }

    // Reconnecting several times must not multiply the port-lost report; what
    // was in flight when the port was lost goes out in the next session.
    void hangUpReportedOnce()
    {
        h->link->setBasePeriod(150);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(h->open(1), 2);
            h->close();
        }
        QCOMPARE(h->open(1), 2);
        h->standIn.faults.silent = true;
        QSignalSpy checkout(&h->relay, &LinkRelay::checkout);
        h->write(key(2, 9), musicVolume(40));
        QSignalSpy received(&h->standIn, &StandIn::frameReceived);
        QVERIFY(received.wait(5000));
        h->standIn.hangUp();

        QVERIFY(checkout.wait(5000));
        h->syncLink();
        QCoreApplication::processEvents();
        QCOMPARE(checkout.count(), 1);
        QCOMPARE(checkout.first().first().toInt(), 404);
        QVERIFY(!h->link->connected);
        QCOMPARE(h->link->linkType.load(), 0);

        StandIn second;
        QVERIFY(second.start());
        LinkHarness::usePorts(second.ptyPath());
        QCOMPARE(h->open(1), 2);
        QSignalSpy ready(&h->relay, &LinkRelay::ready);
        h->write(key(0xFA, 0xFA), heartbeat());
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, 5000);
        QCOMPARE(withoutResends(second.frames(StandIn::Serial)), (QList<QByteArray> {musicVolume(40), heartbeat()}));
        QCOMPARE(checkout.count(), 2);   // 404, then 2
    }

    // Frames written while the processor is silent stay queued, the first in
    // flight, when the link is closed or its port lost; the next session
    // sends them, starting with its first Write (here a heartbeat). A
    // disconnect command left over is not sent: it would end that session.
    void closedLinkKeepsItsQueue_data()
    {
        QTest::addColumn<bool>("portLost");
        QTest::addColumn<QList<QByteArray>>("left");
        QTest::addColumn<QList<QByteArray>>("expected");
        using L = QList<QByteArray>;
        const QByteArray a = musicVolume(40);
        const QByteArray b = param(3, 9, 30);
        const QByteArray hb = heartbeat();
        const QByteArray bye = disconnectCommand();
        QTest::newRow("closed: frame in flight and queue sent next") << false << L {a, b} << L {a, b, hb};
        QTest::newRow("port lost: frame in flight and queue sent next") << true << L {a, b} << L {a, b, hb};
        QTest::newRow("port lost: waiting disconnect dropped") << true << L {a, bye} << L {a, hb};
        QTest::newRow("port lost: disconnect in flight dropped") << true << L {bye, b} << L {b, hb};
    }

    void closedLinkKeepsItsQueue()
    {
        QFETCH(bool, portLost);
        QFETCH(QList<QByteArray>, left);
        QFETCH(QList<QByteArray>, expected);
        const auto ackOf = [](const QByteArray &frame) { return key(frame.at(7), frame.at(8)); };
        h->link->setBasePeriod(150);
        QCOMPARE(h->open(1), 2);
        h->standIn.faults.silent = true;
        QSignalSpy checkout(&h->relay, &LinkRelay::checkout);
        QSignalSpy received(&h->standIn, &StandIn::frameReceived);
        for (const QByteArray &frame : left)
            h->write(ackOf(frame), frame);
        QVERIFY(received.wait(5000));

        StandIn second;
        if (portLost) {
            h->standIn.hangUp();
            QVERIFY(checkout.wait(5000));
            QCOMPARE(checkout.first().first().toInt(), 404);
            QVERIFY(second.start());
                LinkHarness::usePorts(second.ptyPath());
        } else {
            h->close();
        }
        StandIn &next = portLost ? second : h->standIn;
        next.faults.silent = false;
        next.clearReceived();
        QCOMPARE(h->open(1), 2);
        QSignalSpy ready(&h->relay, &LinkRelay::ready);
        h->write(ackOf(heartbeat()), heartbeat());
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), expected.size(), 10000);
        QCOMPARE(withoutResends(next.frames(StandIn::Serial)), expected);
    }

    // Only a lost port ends the link (404); other port errors change nothing,
    // and a lost port is reported only while a serial link is up.
    void portErrors_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("linkUp");
        QTest::addColumn<int>("report");
        QTest::newRow("resource error closes") << int(QSerialPort::ResourceError) << true << 404;
        QTest::newRow("read error ignored") << int(QSerialPort::ReadError) << true << 0;
        QTest::newRow("write error ignored") << int(QSerialPort::WriteError) << true << 0;
        QTest::newRow("timeout ignored") << int(QSerialPort::TimeoutError) << true << 0;
        QTest::newRow("unknown error ignored") << int(QSerialPort::UnknownError) << true << 0;
        QTest::newRow("resource error after Close: no report") << int(QSerialPort::ResourceError) << false << 0;
    }

    void portErrors()
    {
        QFETCH(int, error);
        QFETCH(bool, linkUp);
        QFETCH(int, report);
        QCOMPARE(h->open(1), 2);
        if (!linkUp)
            h->close();
        QSignalSpy checkout(&h->relay, &LinkRelay::checkout);
        CommunicationThread *l = h->link;
        h->inLink([l, error] { l->SerialError(static_cast<QSerialPort::SerialPortError>(error)); });
        h->syncLink();
        QCoreApplication::processEvents();
        QCOMPARE(checkout.count(), report ? 1 : 0);
        if (report)
            QCOMPARE(checkout.first().first().toInt(), report);
        QCOMPARE(bool(h->link->connected), linkUp && !report);
        if (!h->link->connected)
            return;
        QSignalSpy ready(&h->relay, &LinkRelay::ready);
        h->write(key(0xFA, 0xFA), heartbeat());
        QVERIFY(ready.wait(5000));
    }

    void writeWhileDisconnectedSendsNothing_data()
    {
        QTest::addColumn<bool>("afterClose");
        QTest::newRow("never connected") << false;
        QTest::newRow("after Close") << true;
    }

    void writeWhileDisconnectedSendsNothing()
    {
        QFETCH(bool, afterClose);
        if (afterClose) {
            QCOMPARE(h->open(1), 2);
            h->close();
        }
        h->write(key(2, 9), musicVolume(40));
        // Slots run in order: the Write above is handled before this connect.
        h->standIn.clearReceived();
        QCOMPARE(h->open(1), 2);
        QSignalSpy ready(&h->relay, &LinkRelay::ready);
        h->write(key(0xFA, 0xFA), heartbeat());
        QVERIFY(ready.wait(5000));
        QCOMPARE(withoutResends(h->standIn.frames(StandIn::Serial)), QList<QByteArray> {heartbeat()});
    }

    // The ports a scan tries come from outside, never from probing the machine
    // when a list is given.
    void portListFromEnvironmentOrSettings_data()
    {
        QTest::addColumn<bool>("envSet");
        QTest::addColumn<QString>("env");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("environment") << true << QStringLiteral("/dev/a, /dev/b") << QString()
                                     << QStringList {QStringLiteral("/dev/a"), QStringLiteral("/dev/b")};
        QTest::newRow("environment wins") << true << QStringLiteral("/dev/a") << QStringLiteral("/dev/c")
                                          << QStringList {QStringLiteral("/dev/a")};
        QTest::newRow("empty environment: no port") << true << QString() << QStringLiteral("/dev/c") << QStringList();
        QTest::newRow("settings") << false << QString() << QStringLiteral("/dev/c,/dev/d")
                                  << QStringList {QStringLiteral("/dev/c"), QStringLiteral("/dev/d")};
        QTest::newRow("settings, one port") << false << QString() << QStringLiteral("/dev/c")
                                            << QStringList {QStringLiteral("/dev/c")};
    }

    void portListFromEnvironmentOrSettings()
    {
        QFETCH(bool, envSet);
        QFETCH(QString, env);
        QFETCH(QString, setting);
        QFETCH(QStringList, expected);
        if (!setting.isEmpty()) {
            QSettings settings(QStringLiteral("./translations/user.ini"), QSettings::IniFormat);
            settings.setValue(QStringLiteral("config/serial_ports"), setting);
        }
        if (envSet)
            LinkHarness::usePorts(env);
        else
            qunsetenv("PANEL_SERIAL_PORTS");
        QCOMPARE(CommunicationThread::configuredPortNames(), expected);
    }

    // A FIFO would block the scan in QSettings' open; it gives no list.
    void portListSkipsSettingsThatAreNotAFile()
    {
        qunsetenv("PANEL_SERIAL_PORTS");
        QVERIFY(replaceSettingsFileBy(QStringLiteral("fifo")));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("not a regular file")));
        QVERIFY(!CommunicationThread::overridePortNames());
    }

    void openPortReusedUnlessRescanForced_data()
    {
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("probed");
        QTest::newRow("init(1) reuses") << 1 << false;
        QTest::newRow("init(100) probes again") << 100 << true;
    }

    // A probe not answered within its wait is sent again: how often the port is probed
    // depends on how fast the stand-in answers, whether it is probed does not.
    void openPortReusedUnlessRescanForced()
    {
        QFETCH(int, second);
        QFETCH(bool, probed);
        QCOMPARE(h->open(1), 2);
        // Once a frame sent after the probes is answered, the stand-in has read every probe.
        QSignalSpy ready(&h->relay, &LinkRelay::ready);
        h->write(key(0xFA, 0xFA), heartbeat());
        QVERIFY(ready.wait(5000));
        h->standIn.clearReceived();
        QCOMPARE(h->open(second), 2);
        QCOMPARE(h->standIn.probes(StandIn::Serial) > 0, probed);
        QVERIFY(h->link->connected);
    }

    // Every byte the link takes off the line is reported once, in order, at its place: the
    // tick that read only an answer's first byte (the rest 300 ms later) without the key, the
    // read that held the key with the key it answered, and the discards, empty ones included:
    // before every frame on a serial port, on TCP only when asked for.
    void lineTakenAccountsForEveryByte_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("serial") << 1;
        QTest::newRow("tcp") << 2;
    }
    void lineTakenAccountsForEveryByte()
    {
        QFETCH(int, type);
        QCOMPARE(h->open(type), type == 1 ? 2 : 1);
        StandIn &s = h->standIn;
        QByteArray written;
        connect(&s, &StandIn::written, this, [&](int transport, QByteArray bytes) {
            if (transport == (type == 1 ? StandIn::Serial : StandIn::Tcp))
                written += bytes;
        });
        bool first = true;
        connect(&s, &StandIn::frameReceived, this, [&](int, QByteArray) {
            s.faults.splitDelayMs = first ? 300 : -1;
            s.faults.splitAt = first ? -1 : StandIn::Faults::kSplitHalves;
            first = false;
        });
        QSignalSpy taken(&h->relay, &LinkRelay::taken);
        QSignalSpy ready(&h->relay, &LinkRelay::ready);
        h->write(key(0x01, 0x7F), connectCommand());
        QVERIFY(ready.wait(5000));
        if (type == 2)
            h->discardBeforeNextFrame();
        h->write(key(0xFA, 0xFA), heartbeat());
        QVERIFY(ready.wait(5000));

        QByteArray line;
        QList<int> hows;
        for (const QList<QVariant> &t : taken) {
            QCOMPARE(t.at(1).toLongLong(), qint64(line.size()));
            const QByteArray data = t.at(0).toByteArray();
            const int how = t.at(2).toInt();
            const QByteArray answered = t.at(3).toByteArray();
            QCOMPARE(answered.isEmpty(), how != LineTake::Answer);
            if (how == LineTake::Answer)
                QVERIFY(data.contains(answered));
            line += data;
            hows << how;
        }
        QCOMPARE(line.toHex(' '), written.toHex(' '));
        QCOMPARE(taken.first().at(0).toByteArray(), type == 1 ? QByteArray() : bytes({0x35}));
        QVERIFY(hows.contains(LineTake::Unmatched));
        QCOMPARE(hows.count(LineTake::Answer), 2);
        QCOMPARE(taken.last().at(3).toByteArray(), key(0xFA, 0xFA));
        const int frames = withoutResends(s.frames(type == 1 ? StandIn::Serial : StandIn::Tcp)).size();
        if (type == 1)
            QVERIFY(hows.count(LineTake::Discarded) >= frames);
        else
            QCOMPARE(hows.count(LineTake::Discarded), 1);
    }

private:
    std::unique_ptr<TempWorkDir> workDir;
    std::unique_ptr<LinkHarness> h;
};

QTEST_GUILESS_MAIN(TestConnectLink)
#include "test_connect_link.moc"
