// The serial link's resend schedule at the program's own 200 ms poll tick.

#include "linkharness.h"

using namespace frames;

class TestConnectGiveUp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { isolateSettings(); }

    // Sent at 0 ms and resent on every second tick up to 3800 ms: 11
    // transmissions, then the link gives up at the 4200 ms tick with -1,
    // empties its queues and closes the port.
    void unansweredFrameGivesUpWithMinusOne()
    {
        TempWorkDir workDir;
        LinkHarness h(CommunicationThread::kDefaultPeriod);
        QCOMPARE(h.link->basePeriod(), 200);
        QCOMPARE(h.open(1), 2);
        h.standIn.faults.silent = true;
        h.standIn.clearReceived();

        QSignalSpy checkout(&h.relay, &LinkRelay::checkout);
        QSignalSpy ready(&h.relay, &LinkRelay::ready);
        h.write(key(2, 9), param(2, 9, 40));

        QVERIFY(checkout.wait(15000));
        QCOMPARE(checkout.count(), 1);
        QCOMPARE(checkout.first().first().toInt(), -1);
        QCOMPARE(ready.count(), 0);
        QTRY_COMPARE(h.standIn.frames(StandIn::Serial).size(), 11);   // the last resend may still be in transit
        QCOMPARE(h.standIn.frames(StandIn::Serial), QVector<QByteArray>(11, param(2, 9, 40)).toList());
        QVERIFY(!h.link->connected);
        QCOMPARE(h.link->linkType.load(), 0);
        QTRY_VERIFY(!h.standIn.ptyInUse());

        // Nothing of the lost session is replayed.
        h.standIn.faults.silent = false;
        h.standIn.clearReceived();
        QCOMPARE(h.open(1), 2);
        h.write(key(0xFA, 0xFA), heartbeat());
        QVERIFY(ready.wait(5000));
        QCOMPARE(withoutResends(h.standIn.frames(StandIn::Serial)), QList<QByteArray> {heartbeat()});
    }

    // Closing the program while a scan waits for a silent processor: the scan
    // stops at once, probes no further port and does not hold the shutdown.
    void shutdownStopsAPortScan()
    {
        TempWorkDir workDir;
        LinkHarness h(CommunicationThread::kDefaultPeriod);
        h.standIn.faults.silent = true;
        const QString pty = h.standIn.ptyPath();
        LinkHarness::usePorts(QStringList{pty, pty, pty}.join(QLatin1Char(',')));
        const auto probes = [&h] {
            int n = 0;
            for (const StandIn::Received &item : h.standIn.received())
                n += item.kind == FrameScanner::Kind::Probe ? 1 : 0;
            return n;
        };
        h.init(1);
        QTRY_COMPARE(probes(), 1);
        CommunicationThread::shutdown();
        QTest::qWait(600);   // three more probe periods: a scan still running would probe again
        QCOMPARE(probes(), 1);
    }
};

QTEST_GUILESS_MAIN(TestConnectGiveUp)
#include "test_connect_giveup.moc"
