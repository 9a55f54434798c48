#include "standin.h"

#include "handshake.h"
#include "system/updateprotocol.h"

#include <QFile>
#include <QFileDevice>
#include <QHostAddress>
#include <QIODevice>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QVector>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr quint8 kAck0 = 0x35;
constexpr quint8 kAck1 = 0x82;
constexpr quint8 kUpload = 0x10;
constexpr int kClosedPtyPollMs = 10;
constexpr int kPtyFullRetryMs = 5;
// Pty numbers still locked by another process's link that one start passes over at most.
constexpr int kLockedPtysSkipped = 16;

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v & 0xFF));
    return out;
}

QByteArray ack(int a, int b)
{
    return bytesOf({kAck0, kAck1, a, b});
}

QByteArray upload(int n, const QByteArray &body)
{
    return bytesOf({kUpload, n}) + body;
}

// Noise that contains no reply key and no frame header.
QByteArray junk(int count)
{
    static const char pattern[] = {'\x00', '\x11', '\x13', '\x7F', '\xEE'};
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out.append(pattern[i % sizeof(pattern)]);
    return out;
}

bool checksumValid(const QByteArray &frame)
{
    unsigned sum = 0;
    for (int i = 7; i < frame.size() - 1; ++i)
        sum += byteAt(frame, i);
    return (sum & 0xFF) == byteAt(frame, frame.size() - 1);
}

// Repeat count of the preset recall answers, by part.
int presetRepeat(int part)
{
    switch (part) {
    case 1: return 33;
    case 2: return 31;
    case 3: return 81;
    case 4: return 104;
    default: return 0;
    }
}

const char *transportName(StandIn::Transport transport)
{
    return transport == StandIn::Serial ? "serial" : "tcp";
}

const char *kindName(FrameScanner::Kind kind)
{
    switch (kind) {
    case FrameScanner::Kind::Frame: return "frame";
    case FrameScanner::Kind::Probe: return "probe";
    case FrameScanner::Kind::Junk: return "junk";
    case FrameScanner::Kind::Update: return "update";
    }
    return "junk";
}

} // namespace

StandIn::StandIn(QObject *parent)
    : QObject(parent)
    , ptyLine_(new ReplyLine(
          [this](const QByteArray &bytes) {
              emit written(Serial, bytes);
              writePty(bytes);
          },
          this))
    , ptyScanner_(Handshake::serialProbe())
{
}

StandIn::~StandIn()
{
    hangUp();
}

bool StandIn::start(quint16 tcpPort, QString *error)
{
    if (!openPty(error))
        return false;
    server_ = new QTcpServer(this);
    connect(server_, &QTcpServer::newConnection, this, &StandIn::acceptClient);
    if (!server_->listen(QHostAddress::LocalHost, tcpPort)) {
        if (error)
            *error = server_->errorString();
        return false;
    }
    return true;
}

quint16 StandIn::tcpPort() const
{
    return server_ ? server_->serverPort() : 0;
}

namespace {

// Whether a serial port's lock file is there, as Qt's serial port keeps it while the port is open:
// "LCK.." and the device name below /dev with '/' as '_', in one of the folders Qt keeps locks in.
bool portLocked(const QString &devicePath)
{
    QString name = devicePath;
    if (name.startsWith(QLatin1String("/dev/")))
        name.remove(0, 5);
    name = QStringLiteral("LCK..") + name.replace(QLatin1Char('/'), QLatin1Char('_'));
    for (const char *folder : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp", "/var/tmp",
                               "/var/lock/lockdev", "/run/lock"})
        if (QFile::exists(QString::fromLatin1(folder) + QLatin1Char('/') + name))
            return true;
    return false;
}

} // namespace

// The slave side is closed at once; the panel opens it like a serial port.
// While no one holds it open the master reports EIO, so it is then polled
// instead of watched.
//
// A pty number another process's link has just let go of may still carry
// that link's lock file for a moment, and a link would then find the port
// locked: such a pty is held while another is opened, and let go after.
bool StandIn::openPty(QString *error)
{
    termios raw {};
    cfmakeraw(&raw);
    QVector<int> lockedOnes;
    const auto letGoOfLockedOnes = [&lockedOnes] {
        for (int fd : lockedOnes)
            ::close(fd);
    };
    char name[256] = {};
    for (;;) {
        int slave = -1;
        if (::openpty(&masterFd_, &slave, nullptr, &raw, nullptr) != 0) {
            if (error)
                *error = QString::fromLocal8Bit(strerror(errno));
            masterFd_ = -1;
            letGoOfLockedOnes();
            return false;
        }
        ::close(slave);
        if (::ptsname_r(masterFd_, name, sizeof(name)) != 0) {
            hangUp();
            letGoOfLockedOnes();
            if (error)
                *error = QStringLiteral("no pty name");
            return false;
        }
        if (lockedOnes.size() >= kLockedPtysSkipped || !portLocked(QString::fromLocal8Bit(name)))
            break;
        lockedOnes << masterFd_;
    }
    letGoOfLockedOnes();
    ptyPath_ = QString::fromLocal8Bit(name);
    ::fcntl(masterFd_, F_SETFL, ::fcntl(masterFd_, F_GETFL) | O_NONBLOCK);
    ::fcntl(masterFd_, F_SETFD, FD_CLOEXEC);

    ptyNotifier_ = new QSocketNotifier(masterFd_, QSocketNotifier::Read, this);
    ptyNotifier_->setEnabled(false);
    connect(ptyNotifier_, &QSocketNotifier::activated, this, &StandIn::readPty);
    closedPtyPoll_ = new QTimer(this);
    closedPtyPoll_->setInterval(kClosedPtyPollMs);
    connect(closedPtyPoll_, &QTimer::timeout, this, &StandIn::pollClosedPty);
    closedPtyPoll_->start();
    return true;
}

void StandIn::readPty()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(masterFd_, buffer, sizeof(buffer));
        if (n > 0) {
            slaveOpen_ = true;
            feedSerial(QByteArray(buffer, static_cast<int>(n)));
            if (masterFd_ < 0)
                return;   // a fault closed the pty meanwhile
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EIO) {
            // The panel closed its port; a new opener starts a fresh stream.
            slaveOpen_ = false;
            endPtySession();
            ptyScanner_.clear();
            update_.leave();
            enterPending_.clear();
            ptyNotifier_->setEnabled(false);
            closedPtyPoll_->start();
        }
        return;
    }
}

void StandIn::pollClosedPty()
{
    if (masterFd_ < 0) {
        closedPtyPoll_->stop();
        return;
    }
    char byte = 0;
    const ssize_t n = ::read(masterFd_, &byte, 1);
    if (n > 0 || (n < 0 && errno == EAGAIN)) {
        slaveOpen_ = true;
        closedPtyPoll_->stop();
        ptyNotifier_->setEnabled(true);
        if (n > 0) {
            feedSerial(QByteArray(1, byte));
            if (masterFd_ >= 0)
                readPty();
        }
    }
}

// Nothing goes out while the port is closed. Bytes the pty cannot take yet
// wait in the backlog, and bytes written meanwhile go behind them.
void StandIn::writePty(const QByteArray &bytes)
{
    const bool retryPending = !ptyBacklog_.isEmpty();
    ptyBacklog_ += bytes;
    if (!retryPending)
        flushPty();
}

void StandIn::flushPty()
{
    while (masterFd_ >= 0 && slaveOpen_ && !ptyBacklog_.isEmpty()) {
        const ssize_t n = ::write(masterFd_, ptyBacklog_.constData(), static_cast<size_t>(ptyBacklog_.size()));
        if (n > 0) {
            ptyBacklog_.remove(0, static_cast<int>(n));
        } else if (n < 0 && errno == EAGAIN) {
            QTimer::singleShot(kPtyFullRetryMs, this, &StandIn::flushPty);
            return;
        } else if (n == 0 || errno != EINTR) {
            break;   // a failed write: the rest is dropped
        }
    }
    ptyBacklog_.clear();
}

namespace {

// Length of the longest end of bytes that begins the request (but is shorter).
int requestPrefixAtEnd(const QByteArray &bytes, const QByteArray &request)
{
    for (int n = qMin(bytes.size(), request.size() - 1); n > 0; --n) {
        if (bytes.endsWith(request.left(n)))
            return n;
    }
    return 0;
}

} // namespace

// Serial bytes are command frames until the enter-update request comes;
// from there on they belong to the update mode until the port closes. Bytes
// that may begin the request wait for the next ones (no command frame or
// probe begins like it).
void StandIn::feedSerial(const QByteArray &bytes)
{
    if (update_.active()) {
        update_.feed(bytes);
        handleUpdate();
        return;
    }
    const QByteArray request = UpdateProtocol::enterRequest();
    const QByteArray data = enterPending_ + bytes;
    const int found = data.indexOf(request);
    const int held = found < 0 ? requestPrefixAtEnd(data, request) : 0;
    const int frames = found < 0 ? data.size() - held : found;
    enterPending_ = data.right(held);
    if (frames > 0) {
        ptyScanner_.feed(data.left(frames));
        handle(Serial, ptyScanner_, nullptr);
    }
    if (found < 0 || masterFd_ < 0)
        return;
    ptyScanner_.clear();
    update_.enter();
    update_.feed(data.mid(found));
    handleUpdate();
}

void StandIn::handleUpdate()
{
    UpdateMode::Item item;
    while (masterFd_ >= 0 && update_.next(item)) {
        record(Serial, {item.junk ? FrameScanner::Kind::Junk : FrameScanner::Kind::Update, item.bytes});
        if (!item.junk)
            answerUpdate(item.bytes);
    }
}

void StandIn::answerUpdate(const QByteArray &frame)
{
    if (faults.updateNaks != 0) {
        if (faults.updateNaks > 0)
            --faults.updateNaks;
        sendReply(Serial, nullptr, UpdateMode::nak(frame), ReplyKind::Update);
        return;
    }
    const bool wasComplete = update_.complete();
    const int framesBefore = update_.dataFrames();
    QByteArray reply = update_.respond(frame, faults.readyRepeats);
    if (faults.hangupAfterFrames > 0 && update_.dataFrames() >= faults.hangupAfterFrames
        && framesBefore < faults.hangupAfterFrames) {
        hangUp();
        return;
    }
    if (faults.silentFromFrame > 0 && update_.dataFrames() >= faults.silentFromFrame)
        return;
    const bool dataAck = reply.size() == UpdateProtocol::kDataReplySize && reply.at(0) == UpdateProtocol::kDataLead;
    if (dataAck && faults.badAckChecksums != 0) {
        if (faults.badAckChecksums > 0)
            --faults.badAckChecksums;
        reply[4] = static_cast<char>(reply.at(4) ^ 0x5A);
    }
    paceLine(frame.size() + reply.size());
    sendReply(Serial, nullptr, reply, ReplyKind::Update);   // paced above, as a whole
    if (!wasComplete && update_.complete())
        emit updateFinished(update_.image());
}

// On a real line at this rate the frame and its reply take this long. The
// last stretch is waited for awake, so that the reply is not late by the
// scheduler's wake-up time.
void StandIn::paceLine(int bytes) const
{
    if (faults.baudRate <= 0)
        return;
    using Clock = std::chrono::steady_clock;
    const auto lineTime = std::chrono::microseconds(qint64(bytes) * 10 * 1000000 / faults.baudRate);   // 8N1
    const auto due = Clock::now() + lineTime;
    const auto awake = std::chrono::milliseconds(2);
    if (lineTime > awake)
        std::this_thread::sleep_until(due - awake);
    while (Clock::now() < due)
        std::this_thread::yield();
}

void StandIn::hangUp()
{
    if (ptyNotifier_) {
        // May run from inside the notifier's own signal.
        ptyNotifier_->setEnabled(false);
        ptyNotifier_->deleteLater();
        ptyNotifier_ = nullptr;
    }
    if (closedPtyPoll_)
        closedPtyPoll_->stop();
    if (masterFd_ >= 0)
        ::close(masterFd_);
    masterFd_ = -1;
    slaveOpen_ = false;
    endPtySession();
    update_.leave();
    enterPending_.clear();
}

// What was on its way to a panel that closed its port, or that the pty hung up on, is lost
// with it; a later opener starts a fresh line.
void StandIn::endPtySession()
{
    ptyBacklog_.clear();
    ptyLine_->clear();
    ++ptySession_;
}

void StandIn::acceptClient()
{
    while (QTcpSocket *client = server_->nextPendingConnection()) {
        // Each reply is small and answers one frame: send it at once, not held back for an ACK.
        client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        const auto write = [this, client](const QByteArray &bytes) {
            if (client->state() == QAbstractSocket::ConnectedState) {
                emit written(Tcp, bytes);
                client->write(bytes);
                client->flush();
            }
        };
        clients_.insert(client, {FrameScanner(Handshake::tcpProbe()), new ReplyLine(write, client)});
        connect(client, &QTcpSocket::readyRead, this, [this, client] { readClient(client); });
        connect(client, &QTcpSocket::disconnected, this, [this, client] {
            clients_.remove(client);
            client->deleteLater();
        });
    }
}

void StandIn::closeTcpClients()
{
    const auto clients = clients_.keys();
    for (QTcpSocket *client : clients)
        client->abort();
}

void StandIn::readClient(QTcpSocket *client)
{
    auto it = clients_.find(client);
    if (it == clients_.end())
        return;
    it->scanner.feed(client->readAll());
    FrameScanner scanner = it->scanner;
    handle(Tcp, scanner, client);
    auto again = clients_.find(client);
    if (again != clients_.end())
        again->scanner = scanner;
}

void StandIn::handle(Transport transport, FrameScanner &scanner, QTcpSocket *client)
{
    FrameScanner::Item item;
    while (scanner.next(item)) {
        record(transport, item);
        if (item.kind == FrameScanner::Kind::Probe)
            answerProbe(transport, client);
        else if (item.kind == FrameScanner::Kind::Frame) {
            emit frameReceived(transport, item.bytes);
            sendReply(transport, client, respond(item.bytes), ReplyKind::Command);
        }
    }
}

void StandIn::record(Transport transport, const FrameScanner::Item &item)
{
    Received entry {transport, item.kind, item.bytes};
    received_.append(entry);
    if (log_) {
        log_->write(logLine(entry).toLatin1() + '\n');
        if (auto *file = qobject_cast<QFileDevice *>(log_))
            file->flush();
    }
}

QString StandIn::logLine(const Received &item)
{
    return QStringLiteral("%1 %2 %3")
        .arg(QLatin1String(transportName(item.transport)), QLatin1String(kindName(item.kind)),
             QString::fromLatin1(item.bytes.toHex(' ').toUpper()));
}

QList<QByteArray> StandIn::frames(Transport transport) const
{
    QList<QByteArray> out;
    for (const Received &item : received_)
        if (item.transport == transport && item.kind == FrameScanner::Kind::Frame)
            out.append(item.bytes);
    return out;
}

int StandIn::probes(Transport transport) const
{
    int count = 0;
    for (const Received &item : received_)
        if (item.transport == transport && item.kind == FrameScanner::Kind::Probe)
            ++count;
    return count;
}

void StandIn::answerProbe(Transport transport, QTcpSocket *client)
{
    if (faults.silent)
        return;
    QByteArray answer = transport == Serial ? Handshake::serialAnswer() : Handshake::tcpAnswer();
    if (faults.wrongHandshake)
        std::reverse(answer.begin(), answer.end());
    // Two bytes: the adapter hands them over in one piece, however slow the line.
    if (ReplyLine *line = lineOf(transport, client))
        line->send(answer);
}

// Every fault of a reply is read here, as it is queued: a frameReceived slot can set them for
// the reply to its own frame. What goes out is the noise, the reply with its body faults and the
// trailing noise, in one write or the two of a split; a command reply's writes are then cut into
// bursts when asked to, or else go out at the line's pace.
void StandIn::sendReply(Transport transport, QTcpSocket *client, const QByteArray &reply, ReplyKind kind)
{
    if (reply.isEmpty() || faults.silent)
        return;
    const QByteArray before = junk(faults.junkBytes) + faults.leadingReply;
    const QByteArray sent = withBodyFaults(reply);
    const QByteArray bytes = before + sent + faults.trailingNoise;
    const int cut = splitPoint(before.size(), sent.size(), bytes.size());
    QVector<Write> writes;
    if (cut < 0)
        writes.append({bytes, -1});
    else
        writes << Write {bytes.left(cut), -1} << Write {bytes.mid(cut), faults.splitDelayMs};
    const bool command = kind == ReplyKind::Command;
    if (command && faults.bursts)
        writes = inBursts(writes);
    else if (command)
        burstsDrawn_ = false;
    const int bytesPerSecond = command && !faults.bursts ? linePace() : 0;
    const QPointer<QTcpSocket> target(client);
    const int session = ptySession_;
    // A delayed reply joins its line's queue when its delay is over, unless its reader is gone.
    auto send = [this, transport, target, writes, bytesPerSecond, session] {
        ReplyLine *line = lineOf(transport, target);
        if (!line || (transport == Serial && session != ptySession_))
            return;
        for (const Write &write : writes)
            line->send(write.bytes, write.gapMs, bytesPerSecond);
    };
    if (faults.replyDelayMs > 0)
        QTimer::singleShot(faults.replyDelayMs, this, send);
    else
        send();
}

// The reply without its lost body byte and with its doubled one twice (body offsets count
// after the two-byte header); a byte both lost and doubled is lost.
QByteArray StandIn::withBodyFaults(const QByteArray &reply) const
{
    if (faults.loseByte < 0 && faults.doubleByte < 0)
        return reply;
    QByteArray out = reply.left(2);
    for (int i = 2; i < reply.size(); ++i) {
        if (i - 2 == faults.loseByte)
            continue;
        out.append(reply.at(i));
        if (i - 2 == faults.doubleByte)
            out.append(reply.at(i));
    }
    return out;
}

// Where a split reply is cut, or -1 when it goes whole. The noise in front of a reply is not
// part of it: splitAt counts from the reply's own header (its first two bytes) as it goes out,
// and a reply it does not reach into goes whole. Halves are of the whole write.
int StandIn::splitPoint(int before, int replySize, int total) const
{
    if (faults.splitDelayMs < 0)
        return -1;
    if (faults.splitAt < -1)
        return total / 2;
    const int cut = 2 + faults.splitAt;
    return cut < replySize ? before + cut : -1;
}

// The writes of a reply cut into bursts, as a USB serial adapter hands a line's bytes over: a
// write's first burst waits what the write waited, each other one a drawn gap (at a line's rate, no
// less than the line takes to carry it). The draws run on from one reply to the next; they
// start from the seed again when the reply before went without bursts or the seed changed.
QVector<StandIn::Write> StandIn::inBursts(const QVector<Write> &writes)
{
    if (!burstsDrawn_ || burstSeedDrawn_ != faults.burstSeed) {
        burstRandom_.seed(faults.burstSeed);
        burstSeedDrawn_ = faults.burstSeed;
        burstsDrawn_ = true;
    }
    const int minBytes = qMax(1, faults.burstMinBytes);
    const int maxBytes = qMax(minBytes, faults.burstMaxBytes);
    const int minGap = qMax(0, faults.burstMinGapMs);
    const int maxGap = qMax(minGap, faults.burstMaxGapMs);
    QVector<Write> bursts;
    for (const Write &write : writes) {
        for (int at = 0; at < write.bytes.size();) {
            const QByteArray burst = write.bytes.mid(at, burstRandom_.bounded(minBytes, maxBytes + 1));
            int gapMs = write.gapMs;
            if (at > 0) {
                gapMs = burstRandom_.bounded(minGap, maxGap + 1);
                if (faults.baudRate > 0) {
                    const qint64 lineMs = (qint64(burst.size()) * 10 * 1000 + faults.baudRate - 1) / faults.baudRate;
                    gapMs = qMax(gapMs, int(lineMs));
                }
            }
            bursts.append({burst, gapMs});
            at += burst.size();
        }
    }
    return bursts;
}

// Bytes per second of a command reply: 10 bits a byte (8N1); 0 is at once.
int StandIn::linePace() const
{
    return faults.baudRate > 0 ? qMax(1, faults.baudRate / 10) : 0;
}

bool StandIn::Faults::setSplit(const QString &value)
{
    if (value == QLatin1String("off")) {
        splitDelayMs = -1;
        splitAt = kSplitHalves;
        return true;
    }
    const int at = value.indexOf(QLatin1Char('@'));
    bool delayOk = false;
    bool cutOk = true;
    const int delay = value.left(at).toInt(&delayOk);
    const int cut = at < 0 ? kSplitHalves : value.mid(at + 1).toInt(&cutOk);
    if (!delayOk || !cutOk || (at >= 0 && cut < -1))
        return false;
    splitDelayMs = delay;
    splitAt = cut;
    return true;
}

namespace {

// "A-B" as two numbers.
bool rangeOf(const QString &text, int &low, int &high)
{
    const QStringList ends = text.split(QLatin1Char('-'));
    bool lowOk = false;
    bool highOk = false;
    if (ends.size() != 2)
        return false;
    const int a = ends.at(0).toInt(&lowOk);
    const int b = ends.at(1).toInt(&highOk);
    if (!lowOk || !highOk)
        return false;
    low = a;
    high = b;
    return true;
}

} // namespace

bool StandIn::Faults::setBursts(const QString &value)
{
    if (value == QLatin1String("off")) {
        bursts = false;
        return true;
    }
    const int comma = value.indexOf(QLatin1Char(','));
    const QString shape = value.left(comma);
    quint32 seed = burstSeed;
    bool seedOk = true;
    if (comma >= 0)
        seed = value.mid(comma + 1).toUInt(&seedOk);
    int sizes[2] = {burstMinBytes, burstMaxBytes};
    int gaps[2] = {burstMinGapMs, burstMaxGapMs};
    if (shape != QLatin1String("on")) {
        const int at = shape.indexOf(QLatin1Char('@'));
        if (!rangeOf(shape.left(at), sizes[0], sizes[1])
            || (at >= 0 && !rangeOf(shape.mid(at + 1), gaps[0], gaps[1])))
            return false;
    }
    if (!seedOk || sizes[0] < 1 || sizes[0] > sizes[1] || gaps[0] < 0 || gaps[0] > gaps[1])
        return false;
    bursts = true;
    burstMinBytes = sizes[0];
    burstMaxBytes = sizes[1];
    burstMinGapMs = gaps[0];
    burstMaxGapMs = gaps[1];
    burstSeed = seed;
    return true;
}

bool StandIn::Faults::setNoise(QByteArray &noise, const QString &value)
{
    if (value == QLatin1String("off")) {
        noise.clear();
        return true;
    }
    const QByteArray digits = value.simplified().remove(QLatin1Char(' ')).toLatin1();
    if (digits.isEmpty() || digits.size() % 2 != 0)
        return false;
    for (char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    noise = QByteArray::fromHex(digits);
    return true;
}

// The pty is one line; each TCP client is one. None for a client gone.
ReplyLine *StandIn::lineOf(Transport transport, QTcpSocket *client) const
{
    if (transport == Serial)
        return ptyLine_;
    const auto it = clients_.constFind(client);
    return it == clients_.constEnd() ? nullptr : it->line;
}

QByteArray StandIn::respond(const QByteArray &frame)
{
    if (frame.size() < 8 || !frame.startsWith(FrameScanner::header()))
        return QByteArray();
    if (byteAt(frame, 6) == 0xFF) {
        // Data-file frame: header, 0xFF, 0x13, the 238 file bytes.
        if (byteAt(frame, 7) == 0x13 && model_.loadFile(frame.mid(8)))
            return ack(0x13, 0xFF);
        return QByteArray();
    }
    return respondShort(frame);
}

QByteArray StandIn::respondShort(const QByteArray &frame)
{
    const int group = byteAt(frame, 7);
    const int item = byteAt(frame, 8);
    switch (byteAt(frame, 6)) {
    case 2:
        if (group == 0xFA && item == 0xFA)
            return ack(0xFA, 0xFA);                    // heartbeat
        if (group == 0x01 && (item == 0x7F || item == 0x00))
            return ack(0x01, item);                    // connect, disconnect
        if ((group == 11 || group == 12) && frame.size() == 11)
            return bytesOf({kUpload, group});          // preset store
        return QByteArray();
    case 4:
        if (!checksumValid(frame))
            return QByteArray();
        if (group == 9 && item == 1)                   // store to memory position
            return model_.storePosition(byteAt(frame, 9)) ? ack(0x09, 0x01) : QByteArray();
        return model_.setParameter(group, item, byteAt(frame, 9)) ? ack(group, item) : QByteArray();
    case 5:
        if (checksumValid(frame))
            return model_.setParameter(group, item, byteAt(frame, 9) * 256 + byteAt(frame, 10)) ? ack(group, item)
                                                                                       : QByteArray();
        return respondRequest(frame);
    case 9:
        if (!checksumValid(frame) || item != 0x01)
            return QByteArray();
        return model_.setBand(group, byteAt(frame, 9), byteAt(frame, 10), byteAt(frame, 11) * 256 + byteAt(frame, 12),
                              byteAt(frame, 13) * 256 + byteAt(frame, 14))
            ? ack(group, 0x01)
            : QByteArray();
    default:
        return QByteArray();
    }
}

// header, 5, d, e, 0x10, v, 0x08: upload request (d = e = 0), mode recall
// (d = 0x11), preset recall (d = 9 music, 10 microphone).
QByteArray StandIn::respondRequest(const QByteArray &frame)
{
    if (frame.size() != 12 || byteAt(frame, 9) != kUpload || byteAt(frame, 11) != 0x08)
        return QByteArray();
    const int group = byteAt(frame, 7);
    const int item = byteAt(frame, 8);
    const int value = byteAt(frame, 10);
    if (group == 0 && item == 0) {
        const QByteArray body = model_.batch(value);
        return body.isEmpty() ? QByteArray() : upload(value, body);
    }
    if (group == 0x11) {
        if (value == 1)
            model_.recallMode(item);
        const QByteArray body = model_.batch(value);
        return body.isEmpty() ? QByteArray() : upload(value, body);
    }
    if (group == 9 || group == 10)
        return upload(value, QByteArray(presetRepeat(value), static_cast<char>(value)));
    return QByteArray();
}
