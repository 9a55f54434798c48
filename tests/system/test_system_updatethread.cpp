// The firmware transfer worker against the stand-in processor's update mode
// over a pty: images arrive byte for byte, a fault ends the attempt with its
// error report, bad image files are refused before anything
// is sent.

#include "updateharness.h"

#include "updatemode.h"

#include <algorithm>

using namespace update;

// A failed QTRY check inside waitForEnd() returns only from that helper, so the macro looks at the
// test's state afterwards and leaves the test function itself. Without it a timed-out test would
// run on and compare results that never came. It is variadic so that WAIT_FOR_END() keeps the
// default for settle.
#define WAIT_FOR_END(...)                 \
    do {                                  \
        waitForEnd(__VA_ARGS__);          \
        if (QTest::currentTestFailed())   \
            return;                       \
    } while (false)

namespace {

// Short values keep the fault tests quick: nine resends at 150 ms take about 1.4 seconds. The
// waits in the tests are multiples of kResendMs, so they scale with it.
constexpr int kResendMs = 150;
constexpr int kFirstReplyMs = 400;

} // namespace

class TestSystemUpdateThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { isolateSettings(); }
    void init();
    void cleanup();

    void imageArrives_data();
    void imageArrives();
    void faultEndsInOneError_data();
    void faultEndsInOneError();
    void givingUpAtATimeoutWaitsForTheNextReply();
    void updateEndsAtItsSuccess_data();
    void updateEndsAtItsSuccess();
    void closingThePortStopsTheResends();
    void badImageIsRefused_data();
    void badImageIsRefused();
    void imageSizeLimit_data();
    void imageSizeLimit();
    void largestImageIsSent();
    void everyStartForgetsTheLastImage();
    void missingAdapterReportsPortErrorThenNoResponse_data();
    void missingAdapterReportsPortErrorThenNoResponse();
    void frameLayout_data();
    void frameLayout();
    void acknowledgementChecksum_data();
    void acknowledgementChecksum();
    void standInUpdateMode_data();
    void standInUpdateMode();

private:
    void start(const QString &path, const QString &port);
    // Waits for the end of an update: progress 100 or an error. settle: then
    // waits long enough for a second report (a fault) to arrive.
    void waitForEnd(bool settle = false);

    // These objects are made anew by init() and deleted by cleanup() around each test function and
    // each data row, so no fault setting, report or received frame carries over from one row to
    // the next.
    TempWorkDir *dir = nullptr;
    StandIn *standIn = nullptr;
    UpdateThread *worker = nullptr;
    UpdateRelay *relay = nullptr;
    // Both spies watch the relay, not the worker, so their lists change only while the test thread
    // handles events, as in the QTRY macros and qWait().
    QSignalSpy *progress = nullptr;
    QSignalSpy *errors = nullptr;
};

void TestSystemUpdateThread::init()
{
    dir = new TempWorkDir;
    standIn = new StandIn;
    QString error;
    QVERIFY2(standIn->start(0, &error), qPrintable(error));
    worker = new UpdateThread;
    worker->setTimings(kResendMs, kFirstReplyMs, 0);
    relay = new UpdateRelay;
    // The relay lives in the test thread and the worker in another, so these automatic connections
    // queue each report. Nothing reaches the spies until the test thread runs its event loop.
    connect(worker, &UpdateThread::progress, relay, &UpdateRelay::progress);
    connect(worker, &UpdateThread::error, relay, &UpdateRelay::error);
    progress = new QSignalSpy(relay, &UpdateRelay::progress);
    errors = new QSignalSpy(relay, &UpdateRelay::error);
}

// The order matters: the spies go before the relay they watch, the worker before the relay it
// reports to and the pty it may still have open, and the folder last, since it holds the image
// files.
void TestSystemUpdateThread::cleanup()
{
    delete progress;
    delete errors;
    delete worker;
    delete relay;
    delete standIn;
    delete dir;
}

// Queues init() into the worker's thread and returns at once. Path and port are captured by value
// because the lambda may run after this function has returned.
void TestSystemUpdateThread::start(const QString &path, const QString &port)
{
    UpdateThread *w = worker;
    QMetaObject::invokeMethod(w, [w, path, port] { w->init(path, port, 115200); }, Qt::QueuedConnection);
}

void TestSystemUpdateThread::waitForEnd(bool settle)
{
    // The condition looks at everything the spies have recorded so far. A test that starts a
    // second update must clear them first, or an old 100 or error ends the wait immediately.
    QTRY_VERIFY_WITH_TIMEOUT(errors->count() > 0 || firstInts(*progress).contains(100), 30000);
    // Two resend periods, 300 ms here, give a stray second report time to arrive before the test
    // compares the error list.
    if (settle)
        QTest::qWait(2 * kResendMs);
}

void TestSystemUpdateThread::imageArrives_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("naks");
    QTest::addColumn<int>("readyRepeats");
    QTest::addColumn<int>("splitMs");
    QTest::addColumn<int>("badAcks");

    // A splitMs of -1 turns splitting off, while 0 turns off the other three faults. The first
    // four rows are therefore undisturbed transfers.
    QTest::newRow("1 byte") << 1 << 0 << 0 << -1 << 0;
    QTest::newRow("128 bytes: one full frame") << 128 << 0 << 0 << -1 << 0;
    QTest::newRow("129 bytes: full frame and one byte") << 129 << 0 << 0 << -1 << 0;
    // 32641 is 255 * 128 + 1, so the image needs 256 data frames, and the last one's number no
    // longer fits by counting up in one byte.
    QTest::newRow("32641 bytes: frame numbers wrap") << 32641 << 0 << 0 << -1 << 0;
    QTest::newRow("split replies are gathered") << 300 << 0 << 0 << 20 << 0;
    QTest::newRow("NAKs resent at once") << 300 << 5 << 0 << -1 << 0;
    // Eight is the largest number of NAKs that still succeeds; faultEndsInOneError() has the row
    // with nine, which fails. The eight and nine ready repeats form the same pair for the
    // handshake.
    QTest::newRow("eight NAKs: the reply to the ninth resend still counts") << 300 << 8 << 0 << -1 << 0;
    QTest::newRow("ready asked again") << 300 << 0 << 3 << -1 << 0;
    QTest::newRow("ready asked eight times again: the go still counts") << 300 << 0 << 8 << -1 << 0;
    // Unlike a NAK, an acknowledgement with a wrong checksum is not answered at once; the frame
    // goes out again when the resend time runs out.
    QTest::newRow("wrong acknowledgement checksums wait for the resend") << 300 << 0 << 0 << -1 << 3;
}

void TestSystemUpdateThread::imageArrives()
{
    QFETCH(int, size);
    QFETCH(int, naks);
    QFETCH(int, readyRepeats);
    QFETCH(int, splitMs);
    QFETCH(int, badAcks);
    standIn->faults.updateNaks = naks;
    standIn->faults.badAckChecksums = badAcks;
    standIn->faults.readyRepeats = readyRepeats;
    standIn->faults.splitDelayMs = splitMs;
    const QByteArray image = update::image(size);

    start(writeFile(*dir, QStringLiteral("image.bin"), image), standIn->ptyPath());
    WAIT_FOR_END();

    QCOMPARE(firstInts(*errors), QList<int>());
    QVERIFY(standIn->updateComplete());
    QCOMPARE(standIn->updateImage(), image);
    const QList<int> reported = firstInts(*progress);
    // Progress starts at 0, never falls back and reaches 100 exactly once, as its last report.
    // Resent frames must not upset this, so the check holds for the fault rows too.
    QCOMPARE(reported.first(), 0);
    QCOMPARE(reported.count(100), 1);
    QCOMPARE(reported.last(), 100);
    QVERIFY(std::is_sorted(reported.begin(), reported.end()));
    const int resent = updateFrames(*standIn).size() - cleanFrames(image).size();
    // Only an undisturbed row can expect the exact frame list. With faults the count is a lower
    // bound, since a resend by timeout may come on top of the forced ones.
    if (naks == 0 && readyRepeats == 0 && splitMs < 0 && badAcks == 0)
        QCOMPARE(updateFrames(*standIn), cleanFrames(image));
    else
        QVERIFY2(resent >= naks + readyRepeats + badAcks, qPrintable(QString::number(resent)));
}

void TestSystemUpdateThread::faultEndsInOneError_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("code");

    QTest::newRow("silent processor") << "silent" << int(UpdateThread::ErrorNoResponse);
    QTest::newRow("NAK after NAK") << "nak" << int(UpdateThread::ErrorNoResponse);
    QTest::newRow("nine NAKs: the reply after them reports error 4") << "nak 9" << int(UpdateThread::ErrorNoResponse);
    QTest::newRow("ready without end") << "ready" << int(UpdateThread::ErrorNoResponse);
    QTest::newRow("ready asked nine times again: the go reports error 4")
        << "ready 9" << int(UpdateThread::ErrorNoResponse);
    QTest::newRow("every acknowledgement checksum wrong") << "bad-ack" << int(UpdateThread::ErrorNoResponse);
    QTest::newRow("hang-up mid-transfer") << "hangup" << int(UpdateThread::ErrorPort);
}

// An image of 1000 bytes takes 8 data frames, so the hang-up after 3 frames falls well before the
// end frame.
void TestSystemUpdateThread::faultEndsInOneError()
{
    QFETCH(QString, fault);
    QFETCH(int, code);
    StandIn::Faults &f = standIn->faults;
    f.silent = fault == QLatin1String("silent");
    // -1 means NAKs without end, 9 is the first count that fails, and 0 leaves the fault off for
    // the other rows.
    f.updateNaks = fault == QLatin1String("nak") ? -1 : fault == QLatin1String("nak 9") ? 9 : 0;
    // There is no endless setting in use here; 1000 repeats are simply far more than the worker's
    // attempts.
    f.readyRepeats = fault == QLatin1String("ready") ? 1000 : fault == QLatin1String("ready 9") ? 9 : 0;
    f.hangupAfterFrames = fault == QLatin1String("hangup") ? 3 : 0;
    f.badAckChecksums = fault == QLatin1String("bad-ack") ? -1 : 0;

    start(writeFile(*dir, QStringLiteral("image.bin"), update::image(1000)), standIn->ptyPath());
    WAIT_FOR_END(true);

    // The whole list is compared after the settle time, so a second report of the same fault would
    // fail the test as surely as a wrong code.
    QCOMPARE(firstInts(*errors), QList<int> {code});
    QVERIFY(!firstInts(*progress).contains(100));
    // After error 4 the port stays open until the next start; a port that failed is closed.
    QCOMPARE(portOpen(worker), code == int(UpdateThread::ErrorNoResponse));
    QVERIFY(!standIn->updateComplete());
}

// A processor that stops answering gets the frame again at every timeout; once the attempts
// have passed nine, the timeout reports error 4 and nothing more is sent, the port open. The
// next reply, whatever it is, reports error 4 again and the worker goes idle.
void TestSystemUpdateThread::givingUpAtATimeoutWaitsForTheNextReply()
{
    // Frame 1 is still acknowledged; the silence starts with data frame 2, so the worker gives up
    // in the data phase and not in the handshake.
    standIn->faults.silentFromFrame = 2;
    start(writeFile(*dir, QStringLiteral("image.bin"), update::image(1000)), standIn->ptyPath());
    WAIT_FOR_END(true);
    QCOMPARE(firstInts(*errors), QList<int> {UpdateThread::ErrorNoResponse});
    // Counted after the settle time of two resend periods, so a tenth resend of frame 2 would
    // already be in the number.
    const int sent = updateFrames(*standIn).size();
    QCOMPARE(sent, 2 + 1 + 1 + 9);   // handshake, frame 1, frame 2 and its nine resends
    QVERIFY(portOpen(worker));

    const QByteArray anyReply = UpdateProtocol::ackPrefix() + QByteArray(4, '\0');
    standIn->sendSerial(anyReply);
    QTRY_COMPARE(firstInts(*errors), (QList<int> {UpdateThread::ErrorNoResponse, UpdateThread::ErrorNoResponse}));
    // The worker is idle by now, so the same reply must cause neither a third error nor another
    // frame in the three resend periods that follow.
    standIn->sendSerial(anyReply);
    QTest::qWait(3 * kResendMs);
    QCOMPARE(errors->count(), 2);
    QCOMPARE(updateFrames(*standIn).size(), sent);
    QVERIFY(portOpen(worker));
}

// Once the end frame is acknowledged the update is over: later acknowledgements (a processor
// that answers every resend of the end frame), stray bytes and timeouts change nothing.
void TestSystemUpdateThread::updateEndsAtItsSuccess_data()
{
    QTest::addColumn<int>("resends");
    QTest::addColumn<int>("acks");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("end frame acknowledged three times: one progress 100, no error") << 2 << 3 << QByteArray();
    // Eight resends plus the first sending make nine. One more failed exchange would end in error
    // 4, so this row shows that the acknowledgement clears the count's effect and that junk after
    // it no longer matters.
    QTest::newRow("end frame sent nine times, acknowledged, then junk: no error") << 8 << 1 << junkReply();
    // The acknowledgement is for frame 1 with 128 bytes, while the end frame of a 300-byte image
    // is number 4 with length 0. During the transfer this would be a mismatch.
    QTest::newRow("a reply that does not match after the success: nothing written, nothing reported")
        << 0 << 1 << UpdateProtocol::dataAck(1, 0x80);
}

void TestSystemUpdateThread::updateEndsAtItsSuccess()
{
    QFETCH(int, resends);
    QFETCH(int, acks);
    QFETCH(QByteArray, after);
    const QByteArray image = update::image(300);
    const QByteArray endFrame = cleanFrames(image).last();
    // Must come before start(): it sets the 60-second timings and the silence from data frame 3
    // on. From there each reply is sent by the test, so the number of end frames is exact.
    holdTheEnd(*standIn, worker, image);
    start(writeFile(*dir, QStringLiteral("image.bin"), image), standIn->ptyPath());
    reachTheEndFrame(*standIn, image);
    if (QTest::currentTestFailed())
        return;
    // The end frame has gone out once already, so the loop waits for the second sending up to
    // number resends + 1. Waiting for each before the next junk reply keeps the exchanges apart.
    // With 0 resends the loop does not run.
    for (int sent = 2; sent <= resends + 1; ++sent) {
        standIn->sendSerial(junkReply());   // a failed exchange: the end frame goes out again at once
        QTRY_COMPARE(updateFrames(*standIn).count(endFrame), sent);
    }

    // The reference for the final check: for this image 6 frames plus the resends, so 8 in the
    // first row. Whatever follows the success must leave it unchanged.
    const int framesSent = updateFrames(*standIn).size();
    standIn->sendSerial(ackOf(endFrame));
    QTRY_VERIFY(firstInts(*progress).contains(100));
    // A resend timer started from here would run out soon.
    worker->setTimings(kResendMs, kFirstReplyMs, 0);
    // Starts at 1 because the first acknowledgement, the one that completed the update, has
    // already been sent.
    for (int i = 1; i < acks; ++i) {
        QTest::qWait(kResendMs);   // each acknowledgement on its own, as the processor sends them
        standIn->sendSerial(ackOf(endFrame));
    }
    if (!after.isEmpty()) {
        QTest::qWait(kResendMs);
        standIn->sendSerial(after);
    }
    // 450 ms is three times the shortened resend time, so a timer wrongly started after the
    // success would have run out and shown itself as a frame or an error.
    QTest::qWait(3 * kResendMs);

    QCOMPARE(firstInts(*errors), QList<int>());
    QCOMPARE(firstInts(*progress).count(100), 1);
    QCOMPARE(updateFrames(*standIn).size(), framesSent);
    QVERIFY(!resendPending(worker));
}

// Closing the port mid-transfer stops the resends too: nothing goes on into a closed port, and
// nothing is reported later.
void TestSystemUpdateThread::closingThePortStopsTheResends()
{
    standIn->faults.silentFromFrame = 2;
    const QByteArray image = update::image(1000);
    start(writeFile(*dir, QStringLiteral("image.bin"), image), standIn->ptyPath());
    // Index 3 is data frame 2, after the two handshake requests and data frame 1. Once it has
    // arrived and stays unanswered, the worker is waiting on its resend timer, which is the state
    // to close the port in.
    QTRY_VERIFY_WITH_TIMEOUT(updateFrames(*standIn).contains(cleanFrames(image).at(3)), 30000);
    UpdateThread *w = worker;
    // The blocking call returns only after closeSerial() has finished in the worker's thread, so
    // the next check sees the state after closing. It relies on the worker living in another
    // thread; in the same one it would deadlock.
    QMetaObject::invokeMethod(w, [w] { w->closeSerial(); }, Qt::BlockingQueuedConnection);
    QVERIFY(!resendPending(worker));
    // Longer than the whole series of attempts would last, so a timer that survived the closing
    // would have ended in error 4 by now.
    QTest::qWait((UpdateThread::kAttemptLimit + 2) * kResendMs);
    QCOMPARE(firstInts(*errors), QList<int>());
    QVERIFY(!firstInts(*progress).contains(100));
}

void TestSystemUpdateThread::badImageIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("folder") << "folder";
    QTest::newRow("empty") << "empty";
    QTest::newRow("21474837 bytes: one byte over the cap") << "oversized";
}

void TestSystemUpdateThread::badImageIsRefused()
{
    QFETCH(QString, kind);
    // This file is never created, so the path serves the "missing" row as it stands; the other
    // rows replace it.
    QString path = dir->file(QStringLiteral("missing.bin"));
    if (kind == QLatin1String("folder"))
        path = dir->path();
    else if (kind == QLatin1String("empty"))
        path = writeFile(*dir, QStringLiteral("empty.bin"), QByteArray());
    else if (kind == QLatin1String("oversized"))
        path = sparseFile(*dir, QStringLiteral("big.bin"), UpdateThread::kMaxImageBytes + 1);

    start(path, standIn->ptyPath());
    WAIT_FOR_END(true);

    QCOMPARE(firstInts(*errors), QList<int> {UpdateThread::ErrorImage});
    QVERIFY(!portOpen(worker));
    // Together with the pty not being in use, this shows that the image is checked before the port
    // is touched: a refusal opens nothing and sends nothing.
    QVERIFY(standIn->received().isEmpty());
    QVERIFY(!standIn->ptyInUse());
}

// The progress arithmetic multiplies byte counts by 100 in 32-bit signed integers: the image's
// size times 100 must stay below 2 to the power 31.
void TestSystemUpdateThread::imageSizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("check");
    // 21474836 * 100 is 2147483600, just under 2147483648. One byte more gives 2147483700, which a
    // signed 32-bit integer cannot hold.
    QTest::newRow("21474836 bytes: accepted") << qint64(21474836) << int(UpdateThread::ImageCheck::Ok);
    QTest::newRow("21474837 bytes: too large") << qint64(21474837) << int(UpdateThread::ImageCheck::TooLarge);
}

void TestSystemUpdateThread::imageSizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(int, check);
    QByteArray image;
    const QString path = sparseFile(*dir, QStringLiteral("image.bin"), size);
    QCOMPARE(int(UpdateThread::readImage(path, &image)), check);
    // A refused image must leave the caller's buffer empty, so no partly read data can be taken
    // for an image.
    QCOMPARE(qint64(image.size()), check == int(UpdateThread::ImageCheck::Ok) ? size : 0);
}

// The largest image goes out like any other: the handshake, then its first frames.
void TestSystemUpdateThread::largestImageIsSent()
{
    const QString path = sparseFile(*dir, QStringLiteral("image.bin"), 21474836);
    start(path, standIn->ptyPath());
    // Waits for the second progress report instead of the end, because this image needs 167773
    // data frames. The test finishes while the transfer is still under way, and cleanup() deletes
    // the worker in that state.
    QTRY_VERIFY_WITH_TIMEOUT(progress->count() >= 2, 30000);
    QCOMPARE(firstInts(*errors), QList<int>());
    const QList<QByteArray> frames = updateFrames(*standIn);
    // A file enlarged without writing reads back as zeros, hence the zero payloads. Only the first
    // four frames are compared, as more may have arrived by now.
    QCOMPARE(frames.mid(0, 4), (QList<QByteArray> {UpdateProtocol::enterRequest(), UpdateProtocol::confirmRequest(),
                                                   UpdateProtocol::dataFrame(1, QByteArray(128, '\0')),
                                                   UpdateProtocol::dataFrame(2, QByteArray(128, '\0'))}));
    // One frame of 128 bytes is far below one percent of this size, so integer division still
    // gives 0 in the second report.
    QCOMPARE(firstInts(*progress).mid(0, 2), (QList<int> {0, 0}));
}

void TestSystemUpdateThread::everyStartForgetsTheLastImage()
{
    const QByteArray first = update::image(129);
    start(writeFile(*dir, QStringLiteral("first.bin"), first), standIn->ptyPath());
    WAIT_FOR_END();
    QCOMPARE(standIn->updateImage(), first);
    UpdateThread *w = worker;
    QMetaObject::invokeMethod(w, [w] { w->closeSerial(); }, Qt::BlockingQueuedConnection);

    // A refused image sends nothing, not even the one before it.
    standIn->clearReceived();
    // The 100 of the first update must go, or the next WAIT_FOR_END() would return before the
    // refusal is reported.
    progress->clear();
    start(writeFile(*dir, QStringLiteral("empty.bin"), QByteArray()), standIn->ptyPath());
    WAIT_FOR_END();
    QCOMPARE(firstInts(*errors), QList<int> {UpdateThread::ErrorImage});
    QVERIFY(updateFrames(*standIn).isEmpty());

    const QByteArray second = QByteArray(1, '\x5A');
    progress->clear();
    errors->clear();
    // The pty has to be free again before the next start, so that the second transfer does not
    // overlap with the earlier use of it.
    QTRY_VERIFY(!standIn->ptyInUse());
    start(writeFile(*dir, QStringLiteral("second.bin"), second), standIn->ptyPath());
    WAIT_FOR_END();
    QCOMPARE(firstInts(*errors), QList<int>());
    QCOMPARE(standIn->updateImage(), second);
    // The received list was last cleared before the refused image. An exact match therefore also
    // proves that neither the refused start nor the first image left a frame in it.
    QCOMPARE(updateFrames(*standIn), cleanFrames(second));
}

// The port reports its failed open (error 5) before the worker gives up on it (error 4).
void TestSystemUpdateThread::missingAdapterReportsPortErrorThenNoResponse_data()
{
    QTest::addColumn<QString>("port");
    QTest::newRow("a device path that is not there") << "no-such-tty";
    QTest::newRow("no adapter found: no port name") << "";
}

void TestSystemUpdateThread::missingAdapterReportsPortErrorThenNoResponse()
{
    QFETCH(QString, port);
    start(writeFile(*dir, QStringLiteral("image.bin"), update::image(10)),
          port.isEmpty() ? QString() : dir->file(port));
    // The first error already ends the wait, so the settle time is what lets the second one
    // arrive.
    WAIT_FOR_END(true);
    QCOMPARE(firstInts(*errors), (QList<int> {UpdateThread::ErrorPort, UpdateThread::ErrorNoResponse}));
    QVERIFY(!portOpen(worker));
    // Not even the opening progress 0 is reported when the port cannot be opened.
    QVERIFY(firstInts(*progress).isEmpty());
}

void TestSystemUpdateThread::frameLayout_data()
{
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("endByte");
    QTest::addColumn<QByteArray>("expected");

    QByteArray full = UpdateProtocol::dataFrame(7, image(128));
    QTest::newRow("128 bytes: length 0x80") << 128 << 7 << 0 << full;
    // Each byte of image() depends only on its index, so the first 128 bytes of image(200) equal
    // image(128), and the same expected frame fits both rows.
    QTest::newRow("200 bytes: first 128") << 200 << 7 << 0 << full;
    QTest::newRow("5 bytes") << 5 << 255 << 0 << UpdateProtocol::dataFrame(255, image(5));
    // The end frame is two 0x01 bytes, the number, a length of 0 and the given end byte. The size
    // 5 is passed explicitly because the literal contains a zero byte, where a plain C string
    // would stop.
    QTest::newRow("nothing left: end frame") << 0 << 3 << 0x7A << QByteArray("\x01\x01\x03\x00\x7A", 5);
}

void TestSystemUpdateThread::frameLayout()
{
    QFETCH(int, remaining);
    QFETCH(int, number);
    QFETCH(int, endByte);
    QFETCH(QByteArray, expected);
    const QByteArray frame =
        worker->makeFrame(image(remaining), static_cast<quint8>(number), static_cast<quint8>(endByte));
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
    // Byte 3 holds the payload length, capped at 128. The balance check applies to data frames
    // only, since the end frame closes with the end byte handed in.
    if (remaining > 0) {
        QCOMPARE(static_cast<quint8>(frame.at(3)), static_cast<quint8>(qMin(remaining, 128)));
        QCOMPARE(UpdateProtocol::balance(frame), quint8(0));
    }
}

void TestSystemUpdateThread::acknowledgementChecksum_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("checksum");
    // The expected values follow 256 - (number + length + 2): here 256 - 140 = 116, and for end
    // frame 1 it is 256 - 3 = 253.
    QTest::newRow("frame 10, 128 bytes") << 10 << 0x80 << 116;
    // 200 + 128 + 2 is 330. The result is a fixed 0xFF once the sum passes 256, not the 182 that
    // wrapping in a byte would give.
    QTest::newRow("frame 200, 128 bytes: sum above 256") << 200 << 0x80 << 0xFF;
    QTest::newRow("frame 126, 128 bytes: sum exactly 256") << 126 << 0x80 << 0;
    QTest::newRow("end frame 1") << 1 << 0 << 253;
}

void TestSystemUpdateThread::acknowledgementChecksum()
{
    QFETCH(int, number);
    QFETCH(int, length);
    QFETCH(int, checksum);
    QCOMPARE(int(UpdateProtocol::ackChecksum(static_cast<quint8>(number), static_cast<quint8>(length))), checksum);
}

// The stand-in's side of the protocol, which the transfers above rely on.
void TestSystemUpdateThread::standInUpdateMode_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<QByteArray>("lastReply");
    QTest::addColumn<int>("imageSize");
    QTest::addColumn<bool>("complete");

    using L = QList<QByteArray>;
    const QByteArray one = UpdateProtocol::dataFrame(1, image(10));
    QByteArray corrupt = one;
    // Byte 6 lies behind the four header bytes, so number and length stay intact and the NAK can
    // still name frame 1.
    corrupt[6] = static_cast<char>(corrupt.at(6) + 1);
    // The end frame must carry the last data frame's acknowledgement checksum less one: for frame
    // 1 with 10 bytes 243 - 1 = 242. cleanFrames() derives it the same way.
    const quint8 endByte = static_cast<quint8>(UpdateProtocol::ackChecksum(1, 10) - 1);
    const QByteArray nakOf2("\x15\x15\x02\x00\x00", 5);

    QTest::newRow("data frame") << true << L {one} << UpdateProtocol::dataAck(1, 10) << 10 << false;
    // A resend after a lost acknowledgement looks like this: the frame is acknowledged again but
    // its bytes are not appended twice, so the image stays at 10 bytes.
    QTest::newRow("repeat: acknowledged, taken once") << true << L {one, one} << UpdateProtocol::dataAck(1, 10) << 10
                                                      << false;
    QTest::newRow("out of turn") << true << L {one, UpdateProtocol::dataFrame(3, image(4))}
                                 << QByteArray("\x15\x15\x03\x00\x00", 5) << 10 << false;
    QTest::newRow("bad checksum") << true << L {corrupt} << QByteArray("\x15\x15\x01\x00\x00", 5) << 0 << false;
    // endByte + 1 is the acknowledgement checksum itself, without the subtraction. It must be
    // refused, and the update stays incomplete although the data has arrived.
    QTest::newRow("wrong end byte") << true << L {one, UpdateProtocol::endFrame(2, endByte + 1)} << nakOf2 << 10
                                    << false;
    QTest::newRow("end frame") << true << L {one, UpdateProtocol::endFrame(2, endByte)}
                               << UpdateProtocol::dataAck(2, 0) << 10 << true;
    QTest::newRow("data before go") << false << L {one} << QByteArray("\x15\x15\x01\x00\x00", 5) << 0 << false;
}

void TestSystemUpdateThread::standInUpdateMode()
{
    QFETCH(bool, confirmed);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(QByteArray, lastReply);
    QFETCH(int, imageSize);
    QFETCH(bool, complete);

    UpdateMode mode;
    mode.enter();
    QCOMPARE(mode.respond(UpdateProtocol::enterRequest()), UpdateProtocol::ackPrefix() + char(UpdateProtocol::kReady));
    // The go is skipped for the "data before go" row, where a valid data frame must then be
    // refused and add nothing to the image.
    if (confirmed)
        QCOMPARE(mode.respond(UpdateProtocol::confirmRequest()), UpdateProtocol::ackPrefix() + char(UpdateProtocol::kGo));
    QByteArray reply;
    for (const QByteArray &frame : frames) {
        // Each frame passes through the scanner first and must come out whole and unchanged before
        // it is answered. Only the reply to the last frame is kept for the comparison.
        mode.feed(frame);
        UpdateMode::Item item;
        QVERIFY(mode.next(item));
        QCOMPARE(item.bytes, frame);
        reply = mode.respond(item.bytes);
    }
    QCOMPARE(reply.toHex(' '), lastReply.toHex(' '));
    QCOMPARE(mode.image().size(), imageSize);
    QCOMPARE(mode.complete(), complete);
}

// The test class is declared in this source file, so its moc output has to be included below it;
// without that the class's meta-object code would be missing at link time.
QTEST_MAIN(TestSystemUpdateThread)
#include "test_system_updatethread.moc"
