// The stand-in processor: its frame scanner, its answers, its parameter
// model, and the program.

#include "linkharness.h"

#include "framescanner.h"
#include "handshake.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpSocket>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace frames;

namespace {

using Kind = FrameScanner::Kind;

// Gives one string for a whole scan so that a test can compare it at once: each item as its kind,
// a colon and lowercase hex, joined by spaces. A lone 0x5A probe gives "probe:5a", and a list with
// no items gives an empty string, which is what the row with a partial frame expects.
QString describe(const QList<FrameScanner::Item> &items)
{
    QStringList parts;
    for (const FrameScanner::Item &item : items) {
        const char *kind = item.kind == Kind::Frame ? "frame" : item.kind == Kind::Probe ? "probe" : "junk";
        parts << QStringLiteral("%1:%2").arg(QLatin1String(kind), QString::fromLatin1(item.bytes.toHex()));
    }
    return parts.join(QLatin1Char(' '));
}

// One scanner takes all the chunks, so a frame cut between two of them is put together across the
// feeds. It is drained after each feed. Bytes it still holds after the last chunk are not
// returned, so an unfinished frame leaves no item.
QList<FrameScanner::Item> scan(const QList<QByteArray> &chunks, const QByteArray &probe)
{
    FrameScanner scanner(probe);
    QList<FrameScanner::Item> items;
    for (const QByteArray &chunk : chunks) {
        scanner.feed(chunk);
        FrameScanner::Item item;
        while (scanner.next(item))
            items << item;
    }
    return items;
}

// Body sizes of upload batches 1 to 6.
constexpr int kBatchSizes[] = {41, 41, 88, 63, 31, 5};

// The reply to batch n's request, at the end of the bytes of the tick that matched it: an
// answer to an earlier frame the link sent again may come before it there.
QByteArray batchReply(const QByteArray &tick, int n)
{
    // n has to be 1 to 6, as it indexes the table at n - 1. Two key bytes stand before the body:
    // for n = 5 this takes the last 2 + 31 = 33 bytes.
    return tick.right(2 + kBatchSizes[n - 1]);
}

// A data file of 238 bytes, the sizes of batches 1, 2, 3, 4 and 6 added up (41 + 41 + 88 + 63 +
// 5); batch 5 is not part of it.
QByteArray fileImage()
{
    QByteArray file(238, '\0');
    // As 251 is prime and longer than the file, no two bytes are the same: 3, 10, 17 and so on,
    // with byte 36 wrapping to 4. A slice taken from the wrong offset therefore can't match by
    // chance.
    for (int i = 0; i < file.size(); ++i)
        file[i] = char((i * 7 + 3) % 251);
    return file;
}

// The panel's end of one line to the stand-in: the serial side of its pty, or a TCP client.
class PanelEnd
{
public:
    // Does not report a failure itself. A pty that can't be opened leaves fd_ at -1 and a failed
    // connection leaves the socket unconnected, so a test checks isOpen() before it goes on.
    PanelEnd(StandIn &standIn, StandIn::Transport transport)
    {
        if (transport == StandIn::Tcp) {
            socket_.connectToHost(QHostAddress::LocalHost, standIn.tcpPort());
            socket_.waitForConnected(5000);
            return;
        }
        fd_ = ::open(QFile::encodeName(standIn.ptyPath()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios raw {};
        if (fd_ >= 0 && ::tcgetattr(fd_, &raw) == 0) {
            // Without raw mode the terminal layer would act on some byte values instead of passing
            // them on: 0x13 stops output, 0x03 is the interrupt character and 0x0D is turned into
            // 0x0A. Frames are binary and do carry such values, 0x13 in the data file's among
            // them.
            cfmakeraw(&raw);
            ::tcsetattr(fd_, TCSANOW, &raw);
        }
    }
    ~PanelEnd()
    {
        // Only the pty is closed by hand; the socket closes in its own destructor. Tests use this
        // to close the port at a chosen moment, by ending the scope of a PanelEnd.
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would hold the same descriptor and close it a second time.
    PanelEnd(const PanelEnd &) = delete;
    PanelEnd &operator=(const PanelEnd &) = delete;

    bool isOpen() const { return fd_ >= 0 || socket_.state() == QAbstractSocket::ConnectedState; }

    // True only when every byte was taken. The descriptor does not block, so a full pty can take
    // just a part; that counts as a failure and the remainder is not tried again.
    bool write(const QByteArray &bytes)
    {
        // flush() hands the bytes to the kernel at once; otherwise they would stay in Qt's buffer
        // until the event loop runs.
        if (fd_ < 0)
            return socket_.write(bytes) == bytes.size() && socket_.flush();
        return ::write(fd_, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

    // Drops what waits to be read, as the link does before it sends.
    void discardInput()
    {
        // On the pty this drops bytes the kernel has received and nobody has read. On TCP it drops
        // what the socket has buffered so far.
        if (fd_ >= 0)
            ::tcflush(fd_, TCIFLUSH);
        else
            socket_.readAll();
    }

    // What has come since the last read.
    QByteArray read()
    {
        // The socket fills its buffer while events are handled, so over TCP a caller has to let
        // the event loop run between reads. The pty is read straight from the kernel.
        if (fd_ < 0)
            return socket_.readAll();
        QByteArray out;
        char buffer[4096];
        // Reads until the pty has nothing more: end of file gives 0 and ends the loop, and an
        // empty non-blocking pty gives an error that ends it too. Only EINTR, a read broken off by
        // a signal, is tried again.
        for (ssize_t n = 0; (n = ::read(fd_, buffer, sizeof buffer)) != 0;) {
            if (n > 0)
                out.append(buffer, int(n));
            else if (errno != EINTR)
                break;
        }
        return out;
    }

private:
    // Also chooses the transport in the methods above: below 0 they use the socket. It stays -1
    // for a TCP end and for a pty that did not open.
    int fd_ = -1;
    QTcpSocket socket_;
};

// The reads are kept as separate pieces so that their ends can be counted later; this puts them
// together in order to compare the bytes themselves.
QByteArray joined(const QList<QByteArray> &pieces)
{
    QByteArray out;
    for (const QByteArray &piece : pieces)
        out += piece;
    return out;
}

// Reads until count bytes came in all, once after each pass of the event loop (the in-process
// stand-in's too), so that bytes it writes a few at a time come in several reads.
void readUntil(PanelEnd &end, int count, QList<QByteArray> &pieces)
{
    QTimer wake;   // a pass now and then even when nothing comes
    // WaitForMoreEvents sleeps until an event comes, and nothing here watches the pty's
    // descriptor. The timer wakes the loop at least about every 50 ms so that the pty is read and
    // the deadline is looked at.
    wake.start(50);
    const QDeadlineTimer deadline(20000);
    // The count covers what pieces held already, so a test can call this twice with one list and
    // go on from where it was. When the 20 seconds run out it returns with fewer bytes and no
    // error; the caller's comparison has to show that.
    while (joined(pieces).size() < count && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const QByteArray piece = end.read();
        // An empty read is left out, since it would repeat the end of the piece before it and be
        // counted twice by readEndsWithin().
        if (!piece.isEmpty())
            pieces << piece;
    }
}

// How many reads ended strictly between byte from and byte to of the wire.
int readEndsWithin(const QList<QByteArray> &pieces, int from, int to)
{
    // For pieces of 2, 5 and 3 bytes the ends lie at 2, 7 and 10. Between 2 and 10 only the one at
    // 7 counts, as both bounds are left out.
    int count = 0;
    int end = 0;
    for (const QByteArray &piece : pieces) {
        end += piece.size();
        count += end > from && end < to ? 1 : 0;
    }
    return count;
}

// The program's next line of output, once it has come; empty when none comes.
QString nextLine(QProcess &program)
{
    const QDeadlineTimer deadline(10000);
    // Waits in slices of 100 ms so that a program that has ended is noticed soon and not only
    // after the full 10 seconds. A line with nothing but blanks also comes back empty.
    while (!program.canReadLine() && program.state() == QProcess::Running && !deadline.hasExpired())
        program.waitForReadyRead(100);
    return QString::fromLocal8Bit(program.readLine()).trimmed();
}

} // namespace

class TestConnectStandIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { isolateSettings(); }

    // The expected text lists the items in the order of the bytes. Junk that lies together is
    // expected as one item, and no byte before a complete frame goes missing.
    void scannerFindsFrames_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QString>("expected");
        using L = QList<QByteArray>;
        const QByteArray vol = param(2, 9, 40);
        const QByteArray hb = heartbeat();
        const QString volItem = QStringLiteral("frame:") + QString::fromLatin1(vol.toHex());
        const QString hbItem = QStringLiteral("frame:") + QString::fromLatin1(hb.toHex());
        QByteArray badSum = vol;
        // Spoils the frame only because its right last byte is not 0x00; a change to the values of
        // vol has to keep that so.
        badSum[badSum.size() - 1] = char(0x00);

        QTest::newRow("one frame") << L {vol} << volItem;
        // The header is six bytes long, so the first cut falls inside it and the second one behind
        // the length byte.
        QTest::newRow("frame in three pieces") << L {vol.left(3), vol.mid(3, 5), vol.mid(8)} << volItem;
        QTest::newRow("junk first") << L {bytes({0x00, 0x11, 0x13, 0x7F}) + vol}
                                    << QStringLiteral("junk:0011137f ") + volItem;
        // Three header bytes are followed by a whole header. The scanner has to give up the first
        // start and begin again at the second 0xA7, without losing the frame.
        QTest::newRow("broken header then frame") << L {header().left(3) + vol}
                                                  << QStringLiteral("junk:a77438 ") + volItem;
        // The refused frame comes out whole as junk, its header included, and the scanner goes on
        // right behind it.
        QTest::newRow("bad checksum then frame") << L {badSum + hb}
                                                 << QStringLiteral("junk:%1 ").arg(QString::fromLatin1(badSum.toHex())) + hbItem;
        // 0x33 is a length no frame has, so the header and that byte are given up together, seven
        // bytes in all, and the heartbeat behind them is still found.
        QTest::newRow("length byte out of range") << L {header() + bytes({0x33}) + hb}
                                                  << QStringLiteral("junk:a7743832363433 ") + hbItem;
        // 0xFF 0x13 announces a data file, which is far longer than the three bytes that follow.
        // The heartbeat must not be swallowed as part of that file's body.
        QTest::newRow("truncated data file then frame")
            << L {header() + bytes({0xFF, 0x13, 1, 2, 3}) + hb}
            << QStringLiteral("junk:a77438323634ff13010203 ") + hbItem;
        // The probe is a single byte here. It counts as a probe when it stands between frames.
        QTest::newRow("probe between frames") << L {hb + bytes({0x5A}) + hb}
                                              << hbItem + QStringLiteral(" probe:5a ") + hbItem;
        QTest::newRow("preset store carries four bytes") << L {presetStore(12, 3)}
                                                         << QStringLiteral("frame:") + QString::fromLatin1(presetStore(12, 3).toHex());
        // The first nine bytes of a longer frame are neither a frame nor junk yet, so the scanner
        // reports nothing and keeps them.
        QTest::newRow("partial frame waits") << L {vol.left(9)} << QString();
    }

    void scannerFindsFrames()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QString, expected);
        QCOMPARE(describe(scan(chunks, Handshake::serialProbe())), expected);
    }

    // Long random input must not leave the scanner stuck or out of step: three good frames sent
    // after it have to come out whole.
    void scannerSurvivesGarbage()
    {
        // The fixed seed gives the same garbage on each run, so a failure can be repeated.
        QRandomGenerator random(1234);
        QByteArray garbage(20000, '\0');
        for (char &c : garbage) {
            // About three bytes in ten come from the header and from bytes that open a body, so
            // false starts are frequent. Evenly random bytes would hardly ever get past the first
            // header byte. The literal has ten bytes, so an index of 0 to 9 stays inside it.
            const quint32 r = random.bounded(10);
            c = r < 3 ? "\xA7t8264\xFF\x13\x05\x02"[random.bounded(10)] : char(random.bounded(256));
        }
        QList<QByteArray> chunks;
        // 20000 bytes make 207 chunks, the last one of 18 bytes. The odd size lets the cuts fall
        // at ever different places within the false starts.
        for (int i = 0; i < garbage.size(); i += 97)
            chunks << garbage.mid(i, 97);
        // The garbage may end in the middle of a false start, so the first heartbeat also tests
        // that the scanner gets out of one.
        chunks << heartbeat() + dataFile(fileImage()) + heartbeat();
        const QList<FrameScanner::Item> items = scan(chunks, Handshake::tcpProbe());
        // Guards the lookups below, which count from the end because the number of items the
        // garbage gives is not known here.
        QVERIFY(items.size() >= 3);
        QCOMPARE(items.at(items.size() - 1).bytes, heartbeat());
        QCOMPARE(items.at(items.size() - 2).bytes, dataFile(fileImage()));
        QCOMPARE(items.at(items.size() - 3).bytes, heartbeat());
    }

    // The number at the start of a row's name is the first argument AllData::MakeFrame() takes for
    // that kind of frame. A reply of 4 bytes is the key alone; uploads and recalls have a key of 2
    // bytes and then the body.
    void answersEveryFrameType_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("expectedKey");
        QTest::addColumn<int>("replySize");
        QTest::newRow("19 music volume") << param(2, 9, 40) << key(2, 9) << 4;
        QTest::newRow("20 echo low cut") << param16(4, 2, 300) << key(4, 2) << 4;
        QTest::newRow("20 reverb item 25") << param16(4, 25, 1200) << key(4, 25) << 4;
        QTest::newRow("21 music HPF") << param16(2, 2, 100) << key(2, 2) << 4;
        // A band frame is answered with item 1 of its group, whichever band it sets: band 3 of
        // group 2 gives key(2, 1), and band 7 of group 4 gives key(4, 1).
        QTest::newRow("3 music band") << band(2, 3, 15, 180, 471) << key(2, 1) << 4;
        QTest::newRow("3 reverb band") << band(4, 7, 15, 180, 471) << key(4, 1) << 4;
        QTest::newRow("3 surround band") << band(10, 2, 10, 150, 300) << key(10, 1) << 4;
        QTest::newRow("19 surround level") << param(10, 4, 20) << key(10, 4) << 4;
        // The answer to a store does not carry the position: storing to 3 gives key(9, 1).
        QTest::newRow("15 store position") << storeToPosition(3) << key(9, 1) << 4;
        QTest::newRow("27 heartbeat") << heartbeat() << key(0xFA, 0xFA) << 4;
        QTest::newRow("-1 connect") << connectCommand() << key(1, 0x7F) << 4;
        QTest::newRow("-1 disconnect") << plain(bytes({1, 0})) << key(1, 0) << 4;
        for (int n = 1; n <= 6; ++n) {
            QTest::addRow("-2 batch %d", n) << batchRequest(n) << uploadKey(n) << 2 + kBatchSizes[n - 1];
            // A mode recall is answered batch by batch with the same keys and sizes as an upload,
            // so the panel can read both in the same way.
            QTest::addRow("24 mode recall batch %d", n) << modeRecall(2, n) << uploadKey(n) << 2 + kBatchSizes[n - 1];
        }
        // Body sizes of preset recall parts 1 to 4. The same number goes into the part's key, so
        // part 3 is expected with 81 in its key and 2 + 81 = 83 bytes in all.
        const int repeats[] = {33, 31, 81, 104};
        for (int part = 1; part <= 4; ++part)
            QTest::addRow("-3 preset recall part %d", part)
                << presetRecall(part % 2 ? 10 : 9, 1, part) << presetKey(part, repeats[part - 1]) << 2 + repeats[part - 1];
        // A preset store is answered with the two key bytes and no body.
        QTest::newRow("-3 music preset store") << presetStore(11, 2) << uploadKey(11) << 2;
        QTest::newRow("-3 microphone preset store") << presetStore(12, 2) << uploadKey(12) << 2;
        QTest::newRow("26 data file") << dataFile(fileImage()) << key(0x13, 0xFF) << 4;
    }

    void answersEveryFrameType()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, expectedKey);
        QFETCH(int, replySize);
        StandIn standIn;
        // respond() gives the answer to one whole frame directly, so the transports need not be
        // started and the event loop need not run.
        const QByteArray reply = standIn.respond(frame);
        // The key is checked first and shown in hex when it is wrong; the size then catches a body
        // that is too short or bytes that do not belong to the reply.
        QVERIFY2(reply.startsWith(expectedKey), reply.toHex().constData());
        QCOMPARE(reply.size(), replySize);
    }

    // The store's own frame builders, checked against the processor's tables:
    // every frame in use is answered with the key the store pairs with it.
    void answersTheStoresFrames_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("expectedKey");
        QTest::newRow("music volume") << AllData::MakeFrame(19, 2, 9, 40) << AllData::ReplyKey(1, 19, 2, 9);
        // The store asks for the reply key of frames 20, 21 and 3 under number 19, since they are
        // all answered like a plain parameter.
        QTest::newRow("echo low cut") << AllData::MakeFrame(20, 4, 2, 300) << AllData::ReplyKey(1, 19, 4, 2);
        QTest::newRow("music HPF") << AllData::MakeFrame(21, 2, 2, 100) << AllData::ReplyKey(1, 19, 2, 2);
        QTest::newRow("music band 3") << AllData::MakeFrame(3, 2, 3, 1.5f, 3.0f, 1000) << AllData::ReplyKey(1, 19, 2, 1);
        QTest::newRow("reverb band 7") << AllData::MakeFrame(3, 4, 7, 2.0f, -3.0f, 5000) << AllData::ReplyKey(1, 19, 4, 1);
        QTest::newRow("store position 4") << AllData::MakeFrame(15, 4) << AllData::ReplyKey(1, 15, 9, 4);
        QTest::newRow("mode recall") << AllData::MakeFrame(24, 0x11, 2, 3) << AllData::ReplyKey(3, 24, -1, -1);
        QTest::newRow("heartbeat") << AllData::MakeFrame(27, 0xFA) << AllData::ReplyKey(-6, 27, -1, -1);
        QTest::newRow("connect") << AllData::MakeFrame(-1, 1, 0x7F) << AllData::ReplyKey(1, -1, 0x7F, -1);
        QTest::newRow("disconnect") << AllData::MakeFrame(-1, 1, 0) << AllData::ReplyKey(1, -1, 0, -1);
        for (int n = 1; n <= 6; ++n)
            QTest::addRow("upload %d", n) << AllData::MakeFrame(-2, n) << AllData::ReplyKey(n, -2, -1, -1);
        QTest::newRow("music preset recall part 2") << AllData::MakeFrame(-3, 9, 1, 2) << AllData::ReplyKey(2, -3, -1, -1);
        QTest::newRow("mic preset recall part 3") << AllData::MakeFrame(-3, 10, 1, 3) << AllData::ReplyKey(3, -3, -1, -1);
        QTest::newRow("music preset store") << AllData::MakeFrame(-3, 11, 1) << AllData::ReplyKey(11, -3, -1, -1);
        // The call for the data file has no argument for its contents, so they are set in
        // AllData::DataPC before the frame is built. It is a static member and keeps this file
        // after the rows are made.
        AllData::DataPC = fileImage();
        QTest::newRow("data file") << AllData::MakeFrame(26, 255, 19) << AllData::ReplyKey(19, 26, 255, -1);
    }

    void answersTheStoresFrames()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, expectedKey);
        StandIn standIn;
        // An empty key is contained in any reply, so without this check a frame the store has no
        // key for would pass.
        QVERIFY(!expectedKey.isEmpty());
        const QByteArray reply = standIn.respond(frame);
        QVERIFY2(reply.contains(expectedKey), qPrintable(frame.toHex(' ') + " -> " + reply.toHex(' ')));
    }

    // Each row is a frame with one thing wrong: its checksum, a group, item, position or batch
    // number the processor does not have, or its length. Batch 7 is one past the last, and the
    // short data file has 200 of its 238 bytes.
    void refusesBrokenFrames_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QByteArray badSum = param(2, 9, 40);
        badSum[badSum.size() - 1] = char(0x01);
        QTest::newRow("bad checksum") << badSum;
        QTest::newRow("unknown group") << param(0x30, 1, 1);
        QTest::newRow("unknown item") << param(2, 0x50, 1);
        QTest::newRow("position 9") << storeToPosition(9);
        QTest::newRow("batch 7") << batchRequest(7);
        QTest::newRow("short data file") << dataFile(fileImage().left(200));
        QTest::newRow("header only") << header();
    }

    void refusesBrokenFrames()
    {
        QFETCH(QByteArray, frame);
        StandIn standIn;
        // A copy of the model's file image and system block, taken before the frame, so that any
        // value a refused frame still changed would show.
        const QByteArray before = standIn.model().fileImage() + standIn.model().systemBlock();
        // A refused frame gets no answer at all, not an error reply.
        QCOMPARE(standIn.respond(frame), QByteArray());
        QCOMPARE(standIn.model().fileImage() + standIn.model().systemBlock(), before);
    }

    // The offset counts within the body, after the two key bytes. Values of 16 bits stand high
    // byte first: 180 is 00 B4, 471 is 01 D7 and 1200 is 04 B0.
    void framesUpdateTheBatches_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("batch");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("music volume") << param(2, 9, 40) << 5 << 0 << bytes({40});
        // The music batch holds seven bands counted from 0: first all gains at two bytes each,
        // then all Qs at one byte, then all frequencies at two. Band 3 thus has its gain at 2 * 3
        // = 6, its Q at 14 + 3 = 17 and its frequency at 21 + 6 = 27.
        QTest::newRow("music band 3") << band(2, 3, 15, 180, 471) << 1 << 6 << bytes({0x00, 0xB4});
        QTest::newRow("music band 3 Q") << band(2, 3, 15, 180, 471) << 1 << 17 << bytes({15});
        QTest::newRow("music band 3 freq") << band(2, 3, 15, 180, 471) << 1 << 27 << bytes({0x01, 0xD7});
        QTest::newRow("music HPF") << param16(2, 2, 100) << 1 << 37 << bytes({0x00, 0x64});
        QTest::newRow("microphone phantom") << param(3, 10, 127) << 2 << 40 << bytes({127});
        QTest::newRow("reverb band 6") << band(4, 6, 20, 100, 900) << 3 << 29 + 2 << bytes({0x00, 100});
        QTest::newRow("echo parameter 1") << param(4, 6, 77) << 3 << 58 << bytes({77});
        QTest::newRow("reverb item 25") << param16(4, 25, 1200) << 3 << 77 << bytes({0x04, 0xB0});
        QTest::newRow("reverb item 28") << param(4, 28, 9) << 3 << 82 << bytes({9});
        QTest::newRow("effect mix") << param(4, 29, 66) << 3 << 87 << bytes({66});
        QTest::newRow("main total") << param(5, 7, 90) << 4 << 0 << bytes({90});
        QTest::newRow("subwoofer LPF byte") << param(7, 3, 200) << 4 << 34 << bytes({200});
        QTest::newRow("subwoofer delay") << param(7, 8, 12) << 4 << 62 << bytes({12});
        QTest::newRow("feedback mode") << param(3, 4, 2) << 5 << 17 << bytes({2});
        QTest::newRow("card mute") << param(8, 17, 1) << 5 << 30 << bytes({1});
        QTest::newRow("send volume") << param(14, 16, 33) << 6 << 4 << bytes({33});
        // The reset puts the gain of band 0 at 150 (00 96), which stands for 0 dB.
        QTest::newRow("music EQ reset") << param(2, 5, 0) << 1 << 0 << bytes({0x00, 0x96});
    }

    void framesUpdateTheBatches()
    {
        QFETCH(QByteArray, frame);
        QFETCH(int, batch);
        QFETCH(int, offset);
        QFETCH(QByteArray, expected);
        StandIn standIn;
        // The frame has to be accepted first; an ignored one would show up below only if the
        // starting value happened to differ from the expected one.
        QVERIFY(!standIn.respond(frame).isEmpty());
        // The change is read back as the panel would read it, through an upload of the batch, and
        // not from the model.
        const QByteArray reply = standIn.respond(batchRequest(batch));
        QCOMPARE(reply.mid(2 + offset, expected.size()).toHex(), expected.toHex());
    }

    // An EQ reset brings a changed band back to 0 dB and Q 1.0 and keeps its
    // frequency, so the next upload matches the panel's own reset.
    void eqResetRestoresGainAndQ()
    {
        // eqOffset is where the equaliser starts in the batch body and bands is how many it has,
        // which together place the three blocks of gains, Qs and frequencies. For the subwoofer,
        // with 35 and 5, band 1 has its gain at 37, its Q at 46 and its frequency at 52.
        const auto check = [](const QByteArray &bandFrame, const QByteArray &reset, int batch, int eqOffset,
                              int bands, int band) {
            StandIn standIn;
            // The band is first moved away from 0 dB and Q 1.0; otherwise the reset would have
            // nothing to undo and the checks would pass without it.
            QVERIFY(!standIn.respond(bandFrame).isEmpty());
            QVERIFY(!standIn.respond(reset).isEmpty());
            const QByteArray body = standIn.respond(batchRequest(batch)).mid(2 + eqOffset);
            QCOMPARE(body.mid(2 * band, 2).toHex(), bytes({0x00, 0x96}).toHex());
            // Q is held in tenths, so 1.0 reads as 10.
            QCOMPARE(int(quint8(body.at(2 * bands + band))), 10);
            // 01 D7 is the 471 set by the band frame, which the reset has to leave alone.
            QCOMPARE(body.mid(3 * bands + 2 * band, 2).toHex(), bytes({0x01, 0xD7}).toHex());
        };
        check(band(2, 3, 25, 180, 471), param(2, 5, 0), 1, 0, 7, 3);   // music
        check(band(3, 6, 40, 90, 471), param(3, 7, 0), 2, 0, 7, 6);    // microphone
        check(band(7, 1, 5, 200, 471), param(7, 6, 0), 4, 35, 5, 1);   // subwoofer
    }

    // The file does not hold the batches in the order of their numbers: batch 1 is at 0, batch 4
    // at 41, batch 2 at 104, batch 3 at 145 and batch 6 at 233, each starting where the one before
    // it ends. Batch 5 is not in the file and is not checked.
    void dataFileFillsTheBatches()
    {
        StandIn standIn;
        const QByteArray file = fileImage();
        QCOMPARE(standIn.respond(dataFile(file)), key(0x13, 0xFF));
        const auto body = [&](int n) { return standIn.respond(batchRequest(n)).mid(2); };
        QCOMPARE(body(1), file.mid(0, 41));
        QCOMPARE(body(2), file.mid(104, 41));
        QCOMPARE(body(3), file.mid(145, 88));
        QCOMPARE(body(4), file.mid(41, 63));
        QCOMPARE(body(6), file.mid(233, 5));
    }

    // The volume is 40 when position 3 is stored and 70 afterwards. The recall has to bring back
    // 40, so a reply built from the current values would fail.
    void modeRecallLoadsStoredPosition()
    {
        StandIn standIn;
        standIn.respond(param(2, 9, 40));
        QCOMPARE(standIn.respond(storeToPosition(3)), key(9, 1));
        standIn.respond(param(2, 9, 70));
        const QByteArray batch1 = standIn.respond(modeRecall(3, 1));
        QVERIFY(batch1.startsWith(uploadKey(1)));
        const QByteArray batch5 = standIn.respond(modeRecall(3, 5));
        QCOMPARE(int(quint8(batch5.at(2 + 0))), 40);
        // Byte 26 of batch 5 tells which position was recalled last, so the panel learns it along
        // with the values.
        QCOMPARE(int(quint8(batch5.at(2 + 26))), 3);
    }

    // A change sent over the link is what the processor uploads after a reconnect.
    void changeReadsBackAfterReconnect()
    {
        TempWorkDir workDir;
        LinkHarness h(100);
        QCOMPARE(h.open(1), 2);
        // The spy lives through both connections, so its count goes on: replies 0 and 1 answer the
        // two changes, 2 and 3 the batches asked for after the reconnect.
        QSignalSpy ready(&h.relay, &LinkRelay::ready);
        h.write(key(2, 9), param(2, 9, 61));
        h.write(key(5, 1), band(5, 4, 25, 200, 1500));
        // Both changes have to be answered before the link closes; a frame still waiting to be
        // sent would otherwise never reach the processor.
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, 5000);
        h.close();

        QCOMPARE(h.open(1), 2);
        h.write(uploadKey(5), batchRequest(5));
        h.write(uploadKey(4), batchRequest(4));
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 4, 5000);
        const QByteArray batch5 = batchReply(ready.at(2).first().toByteArray(), 5);
        const QByteArray batch4 = batchReply(ready.at(3).first().toByteArray(), 4);
        QVERIFY(batch5.startsWith(uploadKey(5)) && batch4.startsWith(uploadKey(4)));
        QCOMPARE(int(quint8(batch5.at(2))), 61);
        // After the two key bytes this equaliser starts at byte 6 of batch 4 and has five bands,
        // so the gain of band 4 is at 6 + 8 and its Q at 6 + 10 + 4.
        QCOMPARE(batch4.mid(2 + 6 + 2 * 4, 2).toHex(), bytes({0x00, 200}).toHex());   // gain of band 4
        QCOMPARE(int(quint8(batch4.at(2 + 6 + 10 + 4))), 25);                          // its Q
    }

    // A split reply holds the line: what the panel asks next, while the second half waits,
    // is answered after it, as on one serial line or TCP stream.
    void repliesKeepTheLinesOrder_data()
    {
        QTest::addColumn<int>("transport");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QByteArray>("secondReply");
        QTest::newRow("serial: a frame asked during a split reply") << int(StandIn::Serial) << heartbeat()
                                                                    << key(0xFA, 0xFA);
        QTest::newRow("tcp: a frame asked during a split reply") << int(StandIn::Tcp) << heartbeat() << key(0xFA, 0xFA);
        QTest::newRow("serial: the probe during a split reply")
            << int(StandIn::Serial) << Handshake::serialProbe() << Handshake::serialAnswer();
        QTest::newRow("tcp: the probe during a split reply")
            << int(StandIn::Tcp) << Handshake::tcpProbe() << Handshake::tcpAnswer();
    }

    void repliesKeepTheLinesOrder()
    {
        QFETCH(int, transport);
        QFETCH(QByteArray, second);
        QFETCH(QByteArray, secondReply);
        StandIn standIn;
        QVERIFY(standIn.start());
        // Half a second between the two halves leaves time to send the second question while the
        // first answer is incomplete.
        standIn.faults.splitDelayMs = 500;
        PanelEnd end(standIn, StandIn::Transport(transport));
        QVERIFY(end.isOpen());

        QVERIFY(end.write(batchRequest(3)));
        // The second question goes out only after the first frame has been taken. Sent at once,
        // both could be read together and nothing would be asked during the split.
        QTRY_COMPARE(standIn.frames(StandIn::Transport(transport)).size(), 1);
        QVERIFY(end.write(second));
        const QByteArray expected = uploadKey(3) + standIn.model().batch(3) + secondReply;
        QByteArray wire;
        // The condition is evaluated again and again, and each time it adds what came since. It
        // stops at the expected length or more, so surplus bytes that came along make the
        // comparison fail.
        QTRY_VERIFY_WITH_TIMEOUT((wire += end.read()).size() >= expected.size(), 10000);
        QCOMPARE(wire.toHex(' '), expected.toHex(' '));
    }

    // A panel that closes its port in the middle of a split reply, or while a reply waits out its
    // delay, loses what was on its way: the next opener gets the answer to its own probe alone.
    void closedPortDropsWhatWasOnItsWay_data()
    {
        QTest::addColumn<int>("splitMs");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("baud");
        QTest::newRow("second half of a split reply") << 400 << 0 << 0;
        QTest::newRow("a reply waiting out its delay") << -1 << 400 << 0;
        // The reply has 90 bytes. With ten bits to a byte, 1200 baud carries about 120 bytes a
        // second, so it takes around 0.75 seconds and is far from done when the port closes.
        QTest::newRow("the rest of a reply at a slow line's pace") << -1 << 0 << 1200;
    }
    void closedPortDropsWhatWasOnItsWay()
    {
        QFETCH(int, splitMs);
        QFETCH(int, delayMs);
        QFETCH(int, baud);
        StandIn standIn;
        QVERIFY(standIn.start());
        standIn.faults.splitDelayMs = splitMs;
        standIn.faults.replyDelayMs = delayMs;
        standIn.faults.baudRate = baud;
        {
            // The inner scope closes the first port when it ends, while the reply is still on its
            // way.
            PanelEnd first(standIn, StandIn::Serial);
            QVERIFY(first.isOpen() && first.write(batchRequest(3)));
            QTRY_COMPARE(standIn.frames(StandIn::Serial).size(), 1);
        }
        QTRY_VERIFY(!standIn.ptyInUse());
        PanelEnd second(standIn, StandIn::Serial);
        QVERIFY(second.isOpen());
        // Bytes written before the port closed may still lie in the pty. They are dropped here, so
        // whatever else comes later was sent after the close.
        second.discardInput();
        QVERIFY(second.write(Handshake::serialProbe()));
        QByteArray wire;
        QTRY_VERIFY((wire += second.read()).size() >= Handshake::serialAnswer().size());
        // 800 ms is twice the longest delay set in the rows.
        QTest::qWait(2 * 400); // what the first opener left would be due by now
        wire += second.read();
        QCOMPARE(wire.toHex(' '), Handshake::serialAnswer().toHex(' '));
    }

    // A reply cut at body byte K: the first write is its header and K body bytes (after any
    // noise in front of it), or its first byte alone for K = -1; the rest comes later, and a
    // cut past its end leaves it whole. What the panel asks meanwhile is answered after it.
    void splitCutsAtBodyByte_data()
    {
        // Batch 3 has 88 body bytes, 0 to 87: a cut at 87 leaves one byte for later, and one at 88
        // leaves none.
        QTest::addColumn<int>("transport");
        QTest::addColumn<int>("at");
        QTest::addColumn<QByteArray>("leading");
        QTest::newRow("serial: cut after the first header byte") << int(StandIn::Serial) << -1 << QByteArray();
        QTest::newRow("serial: cut before the body") << int(StandIn::Serial) << 0 << QByteArray();
        QTest::newRow("serial: cut at a middle byte") << int(StandIn::Serial) << 41 << QByteArray();
        QTest::newRow("serial: cut before the last body byte") << int(StandIn::Serial) << 87 << QByteArray();
        QTest::newRow("serial: cut past the end") << int(StandIn::Serial) << 88 << QByteArray();
        // The stray reply is four bytes long and does not count for the cut, so the first write
        // has 4 + 2 + 5 = 11 bytes.
        QTest::newRow("serial: cut counts after a stray reply") << int(StandIn::Serial) << 5 << key(0xFA, 0xFA);
        QTest::newRow("tcp: cut after the first header byte of a reply behind a stray one")
            << int(StandIn::Tcp) << -1 << key(0xFA, 0xFA);
        QTest::newRow("tcp: cut before the body") << int(StandIn::Tcp) << 0 << QByteArray();
        QTest::newRow("tcp: cut at a middle byte") << int(StandIn::Tcp) << 41 << QByteArray();
        QTest::newRow("tcp: cut before the last body byte") << int(StandIn::Tcp) << 87 << QByteArray();
        QTest::newRow("tcp: cut past the end") << int(StandIn::Tcp) << 200 << QByteArray();
    }

    void splitCutsAtBodyByte()
    {
        QFETCH(int, transport);
        QFETCH(int, at);
        QFETCH(QByteArray, leading);
        StandIn standIn;
        QVERIFY(standIn.start());
        standIn.faults.splitDelayMs = 500;
        standIn.faults.splitAt = at;
        standIn.faults.leadingReply = leading;
        PanelEnd end(standIn, StandIn::Transport(transport));
        QVERIFY(end.isOpen());

        const QByteArray reply = leading + uploadKey(3) + standIn.model().batch(3);
        // The expected first write: a cut at -1 gives one byte of the header, 0 gives both, and 41
        // gives 43 bytes. left() stops at the end of the reply, so a cut past it gives the whole.
        const QByteArray first = reply.left(leading.size() + 2 + at);
        QVERIFY(end.write(batchRequest(3)));
        QList<QByteArray> pieces;
        readUntil(end, first.size(), pieces);
        QCOMPARE(joined(pieces).toHex(' '), first.toHex(' '));
        QVERIFY(end.write(heartbeat()));
        // leadingReply stays set, so the answer to the heartbeat has the stray bytes in front of
        // it as well.
        const QByteArray expected = reply + leading + key(0xFA, 0xFA);
        readUntil(end, expected.size(), pieces);
        QCOMPARE(joined(pieces).toHex(' '), expected.toHex(' '));
    }

    // At a line's rate a long reply comes a few bytes at a time, the rest of a split one too once
    // its delay is over; what the panel asks meanwhile comes after it, whole.
    void pacedReplyTrickles_data()
    {
        QTest::addColumn<int>("transport");
        QTest::addColumn<int>("splitMs");
        QTest::addColumn<int>("at");
        QTest::newRow("serial: a whole reply") << int(StandIn::Serial) << -1 << -1;
        QTest::newRow("serial: the rest of a cut reply") << int(StandIn::Serial) << 100 << 10;
        QTest::newRow("tcp: a whole reply") << int(StandIn::Tcp) << -1 << -1;
        QTest::newRow("tcp: the rest of a cut reply") << int(StandIn::Tcp) << 100 << 10;
    }

    void pacedReplyTrickles()
    {
        QFETCH(int, transport);
        QFETCH(int, splitMs);
        QFETCH(int, at);
        StandIn standIn;
        QVERIFY(standIn.start());
        // At about 240 bytes a second the 90 bytes take over a third of a second, enough for
        // several passes of the event loop.
        standIn.faults.baudRate = 2400;
        standIn.faults.splitDelayMs = splitMs;
        standIn.faults.splitAt = at;
        PanelEnd end(standIn, StandIn::Transport(transport));
        QVERIFY(end.isOpen());

        const QByteArray reply = uploadKey(3) + standIn.model().batch(3);
        QVERIFY(end.write(batchRequest(3)));
        QList<QByteArray> pieces;
        // One byte shows that the reply is under way; the heartbeat sent next then falls in the
        // middle of it.
        readUntil(end, 1, pieces);
        QVERIFY(end.write(heartbeat()));
        const QByteArray expected = reply + key(0xFA, 0xFA);
        readUntil(end, expected.size(), pieces);
        QCOMPARE(joined(pieces).toHex(' '), expected.toHex(' '));
        // Counting starts at the cut, byte 2 + 10 = 12 for a split reply, and leaves out a read
        // that ends exactly there. The split alone can't satisfy the check then; the rest has to
        // come in pieces itself.
        const int cut = splitMs < 0 ? 0 : 2 + at;
        QVERIFY2(readEndsWithin(pieces, cut, reply.size()) > 0, "the reply's rest came in one read");
    }

    // A value is the delay in milliseconds, with the body byte for the cut after an @ if wanted.
    // Without the @ the reply is cut in halves, and a delay of -1 means no split. Refused values
    // are expected to leave 7 and 3, which splitValues() sets beforehand.
    void splitValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("at");
        const int halves = StandIn::Faults::kSplitHalves;
        QTest::newRow("halves") << QStringLiteral("400") << true << 400 << halves;
        QTest::newRow("cut at body byte") << QStringLiteral("400@17") << true << 400 << 17;
        QTest::newRow("cut before the body") << QStringLiteral("0@0") << true << 0 << 0;
        QTest::newRow("cut after the first header byte") << QStringLiteral("300@-1") << true << 300 << -1;
        QTest::newRow("off") << QStringLiteral("off") << true << -1 << halves;
        QTest::newRow("no cut after @") << QStringLiteral("400@") << false << 7 << 3;
        QTest::newRow("no delay before @") << QStringLiteral("@5") << false << 7 << 3;
        QTest::newRow("cut before the header") << QStringLiteral("400@-2") << false << 7 << 3;
        QTest::newRow("not a number") << QStringLiteral("soon") << false << 7 << 3;
        QTest::newRow("missing") << QString() << false << 7 << 3;
    }

    // A value that is not taken leaves the split as it was (7 ms at byte 3 here).
    void splitValues()
    {
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        QFETCH(int, delayMs);
        QFETCH(int, at);
        StandIn::Faults faults;
        faults.splitDelayMs = 7;
        faults.splitAt = 3;
        QCOMPARE(faults.setSplit(value), accepted);
        QCOMPARE(faults.splitDelayMs, delayMs);
        QCOMPARE(faults.splitAt, at);
    }

    // A reply with a body byte lost or doubled, or with noise before or after it, as set for the
    // reply to one frame: the reply to the next frame, with the faults cleared, follows it as is.
    void bodyFaultsAndNoise_data()
    {
        QTest::addColumn<int>("transport");
        QTest::addColumn<int>("lose");
        QTest::addColumn<int>("doubled");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QByteArray>("expected");
        const int serial = StandIn::Serial;
        const int tcp = StandIn::Tcp;
        const QByteArray none;
        const QByteArray reply = uploadKey(3) + DeviceModel().batch(3);   // 88 body bytes
        QTest::newRow("serial: body byte 0 lost") << serial << 0 << -1 << none << none << reply.left(2) + reply.mid(3);
        QTest::newRow("tcp: the last body byte lost") << tcp << 87 << -1 << none << none << reply.left(2 + 87);
        // Index 2 + 40 is the last byte of the left part and the first one of the right part, so
        // body byte 40 stands there twice.
        QTest::newRow("serial: body byte 40 doubled") << serial << -1 << 40 << none << none
                                                      << reply.left(2 + 41) + reply.mid(2 + 40);
        QTest::newRow("tcp: body byte 0 doubled") << tcp << -1 << 0 << none << none << reply.left(3) + reply.mid(2);
        // Both offsets count in the body as it was before the loss. The pieces are body bytes 0 to
        // 9, then 11 to 20, then 20 to the end.
        QTest::newRow("serial: one lost, a later one doubled")
            << serial << 10 << 20 << none << none << reply.left(12) + reply.mid(13, 10) + reply.mid(22);
        QTest::newRow("tcp: offsets past the body change nothing") << tcp << 88 << 88 << none << none << reply;
        // The noise begins with 35 82, the same two bytes that open a plain key.
        const QByteArray stray = bytes({0x35, 0x82, 0x01});
        QTest::newRow("serial: noise before and after")
            << serial << -1 << -1 << stray << bytes({0x7F}) << stray + reply + bytes({0x7F});
        QTest::newRow("tcp: noise after a reply that lost a byte")
            << tcp << 5 << -1 << none << bytes({0x10, 0x03}) << reply.left(7) + reply.mid(8) + bytes({0x10, 0x03});
    }

    void bodyFaultsAndNoise()
    {
        QFETCH(int, transport);
        QFETCH(int, lose);
        QFETCH(int, doubled);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QByteArray, expected);
        StandIn standIn;
        QVERIFY(standIn.start());
        int seen = 0;
        // The faults are set while the frame is being reported, so the signal has to come before
        // the reply is built. The connection is direct within one thread; a queued one would set
        // them too late.
        connect(&standIn, &StandIn::frameReceived, &standIn, [&](int, QByteArray) {
            const bool first = seen++ == 0;
            standIn.faults.loseByte = first ? lose : -1;
            standIn.faults.doubleByte = first ? doubled : -1;
            standIn.faults.leadingReply = first ? before : QByteArray();
            standIn.faults.trailingNoise = first ? after : QByteArray();
        });
        PanelEnd end(standIn, StandIn::Transport(transport));
        QVERIFY(end.isOpen());

        // Both frames go in one write, so the second is already there while the first is answered.
        // The faults of the first must not reach its reply.
        QVERIFY(end.write(batchRequest(3) + heartbeat()));
        const QByteArray wire = expected + key(0xFA, 0xFA);
        QList<QByteArray> reads;
        readUntil(end, wire.size(), reads);
        QCOMPARE(joined(reads).toHex(' '), wire.toHex(' '));
    }

    // In bursts, a command reply comes in several writes of at most the largest burst that make
    // up exactly what it is whole, noise and all; the handshake answer comes in one. A split is
    // made first: its cut ends a burst. A later reply waits for the last burst of the one before.
    void burstsCarryTheReply_data()
    {
        QTest::addColumn<int>("transport");
        QTest::addColumn<QString>("bursts");
        QTest::addColumn<QString>("split");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        const int serial = StandIn::Serial;
        const int tcp = StandIn::Tcp;
        const QByteArray none;
        QTest::newRow("serial: one byte at a time") << serial << "1-1@1-1,3" << "off" << none << none;
        QTest::newRow("tcp: 4 to 32 bytes") << tcp << "4-32@1-16,7" << "off" << none << none;
        QTest::newRow("serial: cut after the first header byte, then bursts")
            << serial << "2-9@1-4,11" << "30@-1" << none << none;
        QTest::newRow("tcp: halves, then bursts") << tcp << "3-12@1-3,5" << "30" << none << none;
        QTest::newRow("serial: noise before and after, cut at body byte 10")
            << serial << "5-16@1-8,2" << "20@10" << bytes({0x35, 0x82, 0x01}) << bytes({0xFE, 0x00});
    }

    void burstsCarryTheReply()
    {
        QFETCH(int, transport);
        QFETCH(QString, bursts);
        QFETCH(QString, split);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QList<QByteArray> writes;
        StandIn standIn;
        QVERIFY(standIn.start());
        QVERIFY(standIn.faults.setBursts(bursts));
        QVERIFY(standIn.faults.setSplit(split));
        standIn.faults.leadingReply = before;
        standIn.faults.trailingNoise = after;
        connect(&standIn, &StandIn::written, &standIn, [&](int t, QByteArray bytes) {
            if (t == transport)
                writes << bytes;
        });
        PanelEnd end(standIn, StandIn::Transport(transport));
        QVERIFY(end.isOpen());

        const bool serial = transport == StandIn::Serial;
        const QByteArray answer = serial ? Handshake::serialAnswer() : Handshake::tcpAnswer();
        const QByteArray first = before + uploadKey(3) + standIn.model().batch(3) + after;
        // The noise goes around both command replies, while the answer to the probe stays without
        // any.
        const QByteArray expected = answer + first + before + key(0xFA, 0xFA) + after;
        QVERIFY(end.write((serial ? Handshake::serialProbe() : Handshake::tcpProbe()) + batchRequest(3) + heartbeat()));
        QList<QByteArray> reads;
        readUntil(end, expected.size(), reads);
        QCOMPARE(joined(reads).toHex(' '), expected.toHex(' '));

        QCOMPARE(joined(writes).toHex(' '), expected.toHex(' '));
        QCOMPARE(writes.first().toHex(' '), answer.toHex(' '));
        const int largest = standIn.faults.burstMaxBytes;
        // The first write is the answer to the probe, which goes out whole even when it is longer
        // than the largest burst.
        for (const QByteArray &w : writes.mid(1))
            QVERIFY2(w.size() <= largest, w.toHex(' ').constData());
        QVERIFY2(readEndsWithin(writes, answer.size(), answer.size() + first.size()) > 0,
                 "the reply went in one write");
        if (standIn.faults.splitDelayMs >= 0) {
            const int at = standIn.faults.splitAt;
            // A value below -1 stands for a cut in halves, made over the reply with its noise.
            // Otherwise the cut counts from behind the noise: with 3 bytes of it and a cut at body
            // byte 10 it lies 3 + 2 + 10 = 15 bytes after the probe's answer.
            const int cut = answer.size() + (at < -1 ? first.size() / 2 : before.size() + 2 + at);
            // Both bounds are excluded, so only a write that ends exactly at the cut is counted.
            QCOMPARE(readEndsWithin(writes, cut - 1, cut + 1), 1);   // a write ends at the cut
        }
    }

    // A seed gives its burst plan: the same bursts again with the same seed, others with another.
    void burstPlanFollowsTheSeed_data()
    {
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("otherSeed");
        QTest::addColumn<bool>("same");
        QTest::newRow("the same seed") << 7 << 7 << true;
        QTest::newRow("another seed") << 7 << 8 << false;
    }

    void burstPlanFollowsTheSeed()
    {
        QFETCH(int, seed);
        QFETCH(int, otherSeed);
        QFETCH(bool, same);
        // Runs one reply in bursts and returns the sizes of its writes. Any failure, a wrong reply
        // included, gives an empty list, since the lambda can't end the test itself.
        const auto plan = [](int s) {
            QList<int> sizes;
            StandIn standIn;
            if (!standIn.start() || !standIn.faults.setBursts(QStringLiteral("4-32@1-2,%1").arg(s)))
                return sizes;
            connect(&standIn, &StandIn::written, &standIn, [&](int, QByteArray bytes) { sizes << bytes.size(); });
            PanelEnd end(standIn, StandIn::Serial);
            const QByteArray reply = uploadKey(3) + standIn.model().batch(3);
            QList<QByteArray> reads;
            if (end.write(batchRequest(3)))
                readUntil(end, reply.size(), reads);
            return joined(reads) == reply ? sizes : QList<int>();
        };
        const QList<int> first = plan(seed);
        const QList<int> second = plan(otherSeed);
        // Two empty or single-burst lists would be equal whatever the seeds are, so both plans
        // need more than one burst before they are compared.
        QVERIFY(first.size() > 1 && second.size() > 1);
        QCOMPARE(first == second, same);
    }

    // The form is sizes, then gaps after an @, then a seed after a comma. Parts left out keep
    // their values: "1-1" changes the sizes alone and "on,42" the seed alone. "off" keeps the
    // shape too.
    void burstValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QList<int>>("shape");   // smallest, largest burst, shortest, longest gap, seed
        using L = QList<int>;
        const L was {2, 5, 3, 9, 1};
        QTest::newRow("sizes, gaps and seed") << "4-32@1-16,7" << true << true << L {4, 32, 1, 16, 7};
        QTest::newRow("sizes alone") << "1-1" << true << true << L {1, 1, 3, 9, 1};
        QTest::newRow("on, with a seed") << "on,42" << true << true << L {2, 5, 3, 9, 42};
        QTest::newRow("off") << "off" << true << false << was;
        QTest::newRow("bursts of no byte") << "0-4" << false << false << was;
        QTest::newRow("sizes upside down") << "8-4" << false << false << was;
        // The sizes in this row and in the one with the bad seed are good by themselves. They must
        // not be stored when a later part is refused.
        QTest::newRow("gaps upside down") << "4-8@16-1" << false << false << was;
        QTest::newRow("a seed that is no number") << "4-8,soon" << false << false << was;
        QTest::newRow("one number") << "8" << false << false << was;
    }

    // A value that is not taken leaves the bursts as they were (off, 2-5@3-9 with seed 1 here).
    void burstValues()
    {
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        QFETCH(bool, on);
        QFETCH(QList<int>, shape);
        // The seed of 1 and the bursts being off are the defaults of Faults; only the four sizes
        // and gaps are set here.
        StandIn::Faults faults;
        faults.burstMinBytes = 2;
        faults.burstMaxBytes = 5;
        faults.burstMinGapMs = 3;
        faults.burstMaxGapMs = 9;
        QCOMPARE(faults.setBursts(value), accepted);
        QCOMPARE(faults.bursts, on);
        // The parentheses are needed because the commas within the braces would otherwise split
        // the macro's arguments.
        QCOMPARE((QList<int> {faults.burstMinBytes, faults.burstMaxBytes, faults.burstMinGapMs, faults.burstMaxGapMs,
                              int(faults.burstSeed)}),
                 shape);
    }

    // Noise from hex; a value that is not taken leaves it as it was (0x99 here).
    void noiseValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QByteArray>("noise");
        QTest::newRow("hex") << "3582" << true << bytes({0x35, 0x82});
        QTest::newRow("spaced pairs") << " 35 82  fe " << true << bytes({0x35, 0x82, 0xFE});
        QTest::newRow("off") << "off" << true << QByteArray();
        QTest::newRow("half a byte") << "358" << false << bytes({0x99});
        QTest::newRow("not hex") << "35zz" << false << bytes({0x99});
        QTest::newRow("missing") << "" << false << bytes({0x99});
    }

    void noiseValues()
    {
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        QFETCH(QByteArray, noise);
        QByteArray field = bytes({0x99});
        // setNoise() writes into the field it is given, so one function serves the noise before a
        // reply and the noise after it.
        QCOMPARE(StandIn::Faults::setNoise(field, value), accepted);
        QCOMPARE(field.toHex(' '), noise.toHex(' '));
    }

    // The reverb settings with short ranges start inside them, as a processor holds them.
    void reverbStartsInRange_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("offset");   // in the body of batch 3
        QTest::addColumn<int>("highest");
        QTest::newRow("noise gate") << 28 << 82 << 24;
        QTest::newRow("density") << 24 << 76 << 4;
        QTest::newRow("material type") << 27 << 81 << 5;
    }

    void reverbStartsInRange()
    {
        QFETCH(int, item);
        QFETCH(int, offset);
        QFETCH(int, highest);
        StandIn standIn;
        const int value = quint8(standIn.respond(batchRequest(3)).at(2 + offset));
        // The byte in the upload and the value in the model have to agree, which also confirms
        // that the offset in the row belongs to that item.
        QCOMPARE(standIn.model().parameter(4, item), value);
        QVERIFY2(value <= highest, qPrintable(QString::number(value)));
    }

    // What the pty cannot take at once waits, and bytes sent meanwhile go behind it.
    void ptyBacklogKeepsTheOrder()
    {
        StandIn standIn;
        QVERIFY(standIn.start());
        PanelEnd end(standIn, StandIn::Serial);
        QVERIFY(end.isOpen());
        QTRY_VERIFY(standIn.ptyInUse());
        QByteArray block(256 * 1024, '\0');
        // A period of 251 does not fit into blocks of a power of two, so a lost, doubled or
        // swapped block would break the pattern.
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(i % 251);
        standIn.sendSerial(block);
        // The panel reads meanwhile, and no event is handled here (no retry of the stand-in's
        // runs): the pty has room again when more is sent.
        QByteArray wire;
        for (int i = 0; i < 3; ++i) {
            ::usleep(20000);
            wire += end.read();
        }
        // The pty has room now but older bytes still wait. Written straight away, the heartbeat
        // would land in the middle of the block.
        standIn.sendSerial(heartbeat());
        const QByteArray expected = block + heartbeat();
        QTRY_VERIFY_WITH_TIMEOUT((wire += end.read()).size() >= expected.size(), 30000);
        // Finds the first byte that differs, so a failure shows its position and not a dump of 256
        // KiB. An index equal to the expected size means that all of it matched; the size check
        // after that rules out surplus bytes.
        const auto firstDifference = std::mismatch(wire.cbegin(), wire.cend(), expected.cbegin(), expected.cend());
        QCOMPARE(int(firstDifference.first - wire.cbegin()), expected.size());
        QCOMPARE(wire.size(), expected.size());
    }

    void programPrintsWhereItListens()
    {
        TempWorkDir workDir;
        QProcess program;
        program.start(QStringLiteral(STANDIN_EXE), {QStringLiteral("--log"), workDir.file(QStringLiteral("frames.log"))});
        QVERIFY(program.waitForStarted(5000));
        QString ptyLine, tcpLine;
        // Also ends when the program stops, so a failed start shows at once in the check of the
        // line instead of after the full wait.
        QTRY_VERIFY_WITH_TIMEOUT(program.canReadLine() || program.state() != QProcess::Running, 5000);
        ptyLine = QString::fromLocal8Bit(program.readLine()).trimmed();
        QTRY_VERIFY_WITH_TIMEOUT(program.canReadLine(), 5000);
        tcpLine = QString::fromLocal8Bit(program.readLine()).trimmed();
        QVERIFY2(ptyLine.startsWith(QLatin1String("pty /dev/")), qPrintable(ptyLine));
        QVERIFY2(tcpLine.startsWith(QLatin1String("tcp 127.0.0.1:")), qPrintable(tcpLine));

        QTcpSocket socket;
        // The port is what follows the colon in the line the program printed, so the test needs no
        // fixed port.
        socket.connectToHost(QHostAddress::LocalHost, tcpLine.section(QLatin1Char(':'), 1).toUShort());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(Handshake::tcpProbe() + heartbeat());
        QByteArray reply;
        // Six bytes: two for the answer to the probe and four for the key of the heartbeat.
        QTRY_VERIFY_WITH_TIMEOUT((reply += socket.readAll()).size() >= 6, 5000);
        QCOMPARE(reply, Handshake::tcpAnswer() + key(0xFA, 0xFA));

        program.write("quit\n");
        QVERIFY(program.waitForFinished(5000));
        QCOMPARE(program.exitCode(), 0);
        // The log is read after the program has ended, when everything it wrote is in the file.
        QFile log(workDir.file(QStringLiteral("frames.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLatin1(log.readAll()),
                 QStringLiteral("tcp probe 5A 02\ntcp frame A7 74 38 32 36 34 02 FA FA\n"));
    }

    // The program's switches and standard-input commands for the faults of a reply: the answer to
    // a heartbeat over TCP as they shape it. A value it cannot take ends it with exit code 1.
    void programTakesReplyFaults_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("commands");
        QTest::addColumn<QByteArray>("expected");   // empty: the program ends at once
        using A = QStringList;
        // The plain answer is 35 82 FA FA, with FA FA as body bytes 0 and 1. Losing one leaves
        // three bytes and doubling one gives five.
        QTest::newRow("--lose") << A {"--lose", "0"} << "" << bytes({0x35, 0x82, 0xFA});
        QTest::newRow("--double") << A {"--double", "1"} << "" << bytes({0x35, 0x82, 0xFA, 0xFA, 0xFA});
        QTest::newRow("--noise-before, --noise-after") << A {"--noise-before", "01", "--noise-after", "02 03"} << ""
                                                       << bytes({0x01, 0x35, 0x82, 0xFA, 0xFA, 0x02, 0x03});
        // Bursts and a split change when the bytes come and not which ones, so the plain answer is
        // expected.
        QTest::newRow("--bursts, --split after the first header byte")
            << A {"--bursts", "1-2@1-2,5", "--split", "20@-1"} << "" << key(0xFA, 0xFA);
        QTest::newRow("lose, noise-after on stdin") << A {} << "lose 1\nnoise-after 0A 0B\n"
                                                    << bytes({0x35, 0x82, 0xFA, 0x0A, 0x0B});
        // The commands have to undo faults that the switches set at the start.
        QTest::newRow("off again on stdin") << A {"--double", "0", "--noise-before", "01", "--bursts", "on"}
                                            << "double off\nnoise-before off\nbursts off\n" << key(0xFA, 0xFA);
        QTest::newRow("a bad --bursts value") << A {"--bursts", "4-2"} << "" << QByteArray();
        QTest::newRow("a cut before the header") << A {"--split", "30@-2"} << "" << QByteArray();
    }

    void programTakesReplyFaults()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, commands);
        QFETCH(QByteArray, expected);
        TempWorkDir workDir;
        QProcess program;
        program.start(QStringLiteral(STANDIN_EXE),
                      QStringList {QStringLiteral("--log"), workDir.file(QStringLiteral("frames.log"))} + arguments);
        QVERIFY(program.waitForStarted(5000));
        // A refused value has to end the program before it serves anything, so the rest of the
        // test does not apply to these rows.
        if (expected.isEmpty()) {
            QVERIFY(program.waitForFinished(10000));
            QCOMPARE(program.exitCode(), 1);
            return;
        }
        QVERIFY(nextLine(program).startsWith(QLatin1String("pty ")));
        const QString tcpLine = nextLine(program);
        QVERIFY2(tcpLine.startsWith(QLatin1String("tcp 127.0.0.1:")), qPrintable(tcpLine));
        if (!commands.isEmpty()) {
            // A line it does not know is reported once the ones before it are taken.
            program.write(commands.toLatin1() + "mark\n");
            // Once this line is back, the commands before it have taken effect, and the heartbeat
            // below can't overtake them.
            QCOMPARE(nextLine(program), QStringLiteral("unknown command: mark"));
        }

        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, tcpLine.section(QLatin1Char(':'), 1).toUShort());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(Handshake::tcpProbe() + heartbeat());
        // The answer to the probe is expected as it is in all rows; the faults shape only the
        // reply to the heartbeat.
        const QByteArray wire = Handshake::tcpAnswer() + expected;
        QByteArray reply;
        QTRY_VERIFY_WITH_TIMEOUT((reply += socket.readAll()).size() >= wire.size(), 10000);
        QCOMPARE(reply.toHex(' '), wire.toHex(' '));

        program.write("quit\n");
        QVERIFY(program.waitForFinished(5000));
        QCOMPARE(program.exitCode(), 0);
    }
};

// Runs the tests on a QCoreApplication, which gives the event loop, timers and sockets they need
// without a display.
QTEST_GUILESS_MAIN(TestConnectStandIn)
#include "test_connect_standin.moc"
