#include "connect/communicationthread.h"

#include "connect/handshake.h"
#include "connect/linetake.h"
#include "data/alldata.h"
#include "data/diag.h"
#include "data/settingsfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSerialPortInfo>
#include <QSettings>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

CommunicationThread *CommunicationThread::instance = nullptr;

namespace {

constexpr int kProbeAttempts = 5;
constexpr int kSerialProbeWaitMs = 200;
constexpr int kTcpConnectAttempts = 3;
constexpr int kTcpConnectWaitMs = 500;
constexpr int kTcpProbeWaitMs = 300;
constexpr int kSlowTries = 10;   // from here on a newly started timer uses the slow period
constexpr int kWaitSliceMs = 25; // a blocking wait is split so that shutdown() need not wait for it whole

QStringList splitPortList(const QString &text)
{
    QStringList names;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

// Bytes 6, 7 and 8 of a frame with a length byte: its length, group and item.
struct CommandFields {
    quint8 length;
    quint8 group;
    quint8 item;
};

CommandFields commandFields(const QByteArray &frame)
{
    const auto at = [&frame](int i) { return i < frame.size() ? static_cast<quint8>(frame.at(i)) : quint8(0); };
    return {at(6), at(7), at(8)};
}

// The byte, beyond length, group and item, that says what a frame is about
// where frames of one command differ in it: the band of a band frame, the
// memory position of a store, the batch or part an upload request, a mode
// recall or a preset recall asks for. -1 when length, group and item say it all.
int subjectByte(const QByteArray &frame)
{
    constexpr quint8 kBandLength = 9, kBandItem = 0x01;
    constexpr quint8 kStoreLength = 4, kStoreGroup = 0x09, kStoreItem = 0x01;
    constexpr quint8 kRequestLength = 5, kUploadGroup = 0x00, kModeRecallGroup = 0x11;
    constexpr quint8 kMusicPresetGroup = 0x09, kMicPresetGroup = 0x0A;

    const CommandFields f = commandFields(frame);
    if (f.length == kBandLength && f.item == kBandItem)
        return 9;
    if (f.length == kStoreLength && f.group == kStoreGroup && f.item == kStoreItem)
        return 9;
    if (f.length == kRequestLength
        && ((f.group == kUploadGroup && f.item == 0x00) || f.group == kModeRecallGroup
            || f.group == kMusicPresetGroup || f.group == kMicPresetGroup))
        return 10;
    return -1;
}

bool isDisconnectCommand(const QByteArray &frame)
{
    static const QByteArray disconnect = AllData::MakeFrame(-1, 1, 0);
    return frame == disconnect;
}

} // namespace

CommunicationThread::CommunicationThread() = default;

CommunicationThread::~CommunicationThread()
{
    delete pollTimer;
    delete serialPort;
    delete tcpSocket;
}

CommunicationThread *CommunicationThread::getInstance()
{
    if (instance)
        return instance;

    QCoreApplication *app = QCoreApplication::instance();
    Q_ASSERT_X(app, "CommunicationThread::getInstance", "create the application object first");

    instance = new CommunicationThread;
    instance->workerThread = new QThread;
    instance->workerThread->setObjectName(QStringLiteral("CommunicationThread"));
    instance->moveToThread(instance->workerThread);
    instance->workerThread->start(QThread::InheritPriority);

    static QPointer<QCoreApplication> hookedApp;
    if (app && hookedApp != app) {
        hookedApp = app;
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, &CommunicationThread::shutdown);
        qAddPostRoutine(&CommunicationThread::shutdown);
    }
    return instance;
}

void CommunicationThread::shutdown()
{
    CommunicationThread *link = instance;
    if (!link)
        return;
    QThread *worker = link->workerThread;
    if (QThread::currentThread() == worker) {
        qWarning("CommunicationThread::shutdown must not run in the link's own thread");
        return;
    }
    instance = nullptr;
    link->stopping = true;

    if (worker->isRunning()) {
        QThread *caller = QThread::currentThread();
        QMetaObject::invokeMethod(
            link, [link, caller] { link->releaseInWorker(caller); }, Qt::BlockingQueuedConnection);
        worker->quit();
        worker->wait();
    }
    delete link;
    delete worker;
}

// Runs in the worker thread: everything the link created there is deleted
// there, and the object itself is handed back for deletion by the caller.
void CommunicationThread::releaseInWorker(QThread *owner)
{
    Close();
    delete pollTimer;
    pollTimer = nullptr;
    delete serialPort;
    serialPort = nullptr;
    delete tcpSocket;
    tcpSocket = nullptr;
    moveToThread(owner);
}

void CommunicationThread::setBasePeriod(int ms)
{
    basePeriod_.store(ms > 0 ? ms : kDefaultPeriod);
}

std::optional<QStringList> CommunicationThread::overridePortNames()
{
    if (qEnvironmentVariableIsSet("PANEL_SERIAL_PORTS"))
        return splitPortList(qEnvironmentVariable("PANEL_SERIAL_PORTS"));

    const QString path = QString::fromUtf8(AllData::kSettingsPath);
    if (!settingsFileOpenable(path))
        return std::nullopt;
    QSettings settings(path, QSettings::IniFormat);
    const QString key = QStringLiteral("config/serial_ports");
    if (settings.contains(key))
        return splitPortList(settings.value(key).toStringList().join(QLatin1Char(',')));
    return std::nullopt;
}

QStringList CommunicationThread::configuredPortNames()
{
    if (std::optional<QStringList> names = overridePortNames())
        return *names;

    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        names << info.portName();
    return names;
}

void CommunicationThread::init(int type)
{
    if (type == 100 || type == 200) {
        forceRescan = true;
        type /= 100;
    }
    if (!pollTimer) {
        pollTimer = new QTimer;
        // The resend schedule counts ticks: a coarse timer would let it drift.
        pollTimer->setTimerType(Qt::PreciseTimer);
        connect(pollTimer, &QTimer::timeout, this, &CommunicationThread::timerRead);
    }

    const bool wasConnected = connected;
    if (type == 1) {
        if (SerialPortInit()) {
            if (!wasConnected)
                dropLeftoverDisconnect();
            connected = true;
            startLine();
            emit CommunicationCheckout(2);
        } else {
            emit CommunicationCheckout(-2);
        }
    } else if (type == 2) {
        if (NetworkInit()) {
            if (!wasConnected)
                dropLeftoverDisconnect();
            connected = true;
            startLine();
            emit CommunicationCheckout(1);
        } else {
            emit CommunicationCheckout(-3);
        }
    }
}

// A link that comes up starts a new line: its places count from 0.
void CommunicationThread::startLine()
{
    lineTaken = 0;
    discardBeforeFrame = false;
}

// What a closed link left queued goes out in the next session, except a
// disconnect command: sent first into a new session, it would end it at once.
void CommunicationThread::dropLeftoverDisconnect()
{
    for (int i = sendQueue.size() - 1; i >= 0; --i) {
        if (!isDisconnectCommand(sendQueue.at(i)))
            continue;
        if (i == 0 && sendQueue.at(0) == current) {
            current.clear();
            tries = 1;
        }
        sendQueue.removeAt(i);
        if (i < expectQueue.size())
            expectQueue.removeAt(i);
    }
}

bool CommunicationThread::SerialPortInit()
{
    if (serialPort && serialPort->isOpen() && !forceRescan) {
        linkType = 1;
        return true;
    }
    forceRescan = false;
    // A scan replaces whatever port was open: the link is down until a port answers.
    connected = false;
    linkType = 0;
    RefreshPorts();
    while (!portNames.isEmpty() && !stopping) {
        if (OpenSerial() && probeSerial()) {
            linkType = 1;
            return true;
        }
    }
    if (serialPort && serialPort->isOpen())
        serialPort->close();
    return false;
}

void CommunicationThread::RefreshPorts()
{
    portNames = configuredPortNames();
}

bool CommunicationThread::OpenSerial()
{
    if (portNames.isEmpty())
        return false;
    if (!serialPort) {
        serialPort = new QSerialPort;
        connect(serialPort, &QSerialPort::errorOccurred, this, &CommunicationThread::SerialError);
    }
    if (serialPort->isOpen())
        serialPort->close();
    serialPort->setPortName(portNames.takeFirst());
    if (!serialPort->open(QIODevice::ReadWrite))
        return false;
    serialPort->setBaudRate(QSerialPort::Baud115200, QSerialPort::AllDirections);
    serialPort->setDataBits(QSerialPort::Data8);
    serialPort->setParity(QSerialPort::NoParity);
    serialPort->setStopBits(QSerialPort::OneStop);
    serialPort->setFlowControl(QSerialPort::NoFlowControl);
    return true;
}

bool CommunicationThread::probeSerial()
{
    for (int attempt = 0; attempt < kProbeAttempts && serialPort->isOpen() && !stopping; ++attempt) {
        serialPort->write(Handshake::serialProbe());
        serialPort->flush();
        QByteArray reply;
        if (waitInSlices(kSerialProbeWaitMs, [this](int ms) { return serialPort->waitForReadyRead(ms); }))
            reply = serialPort->readAll();
        if (Handshake::accepts(reply, Handshake::serialAnswer()))
            return true;
    }
    return false;
}

// wait(ms) for at most ms in all, in slices, until it succeeds (a wait for
// bytes to read: a timed-out slice leaves the device as it was). A slice that
// fails well before its time (an error) ends the wait at once, as the whole
// wait would have; so does shutdown().
template <typename Wait>
bool CommunicationThread::waitInSlices(int ms, Wait wait) const
{
    QElapsedTimer total;
    total.start();
    for (;;) {
        const qint64 left = ms - total.elapsed();
        if (left <= 0 || stopping)
            return false;
        const int slice = int(std::min<qint64>(left, kWaitSliceMs));
        QElapsedTimer one;
        one.start();
        if (wait(slice))
            return true;
        if (one.elapsed() < slice / 2)
            return false;
    }
}

bool CommunicationThread::NetworkInit()
{
    if (!tcpSocket) {
        tcpSocket = new QTcpSocket;
    }
    else if (tcpSocket->state() != QAbstractSocket::UnconnectedState)
        tcpSocket->abort();
    connected = false;
    linkType = 0;

    bool portOk = false;
    const uint portNumber = AllData::device_port.toUInt(&portOk, 10);
    // A number outside 1..65535 would wrap to some other port.
    if (!portOk || portNumber == 0 || portNumber > 65535)
        return false;
    const quint16 port = static_cast<quint16>(portNumber);
    tcpSocket->connectToHost(AllData::device_ip, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    bool up = false;
    for (int attempt = 0; attempt < kTcpConnectAttempts && !up; ++attempt)
        up = tcpSocket->waitForConnected(kTcpConnectWaitMs);
    // Frames are small and each waits for its reply: no coalescing delay.
    if (up)
        tcpSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // A socket that connected but got no answer stays connected; the next open aborts it.
    if (!up || !probeNetwork())
        return false;
    linkType = 2;
    return true;
}

bool CommunicationThread::probeNetwork()
{
    for (int attempt = 0; attempt < kProbeAttempts && !stopping; ++attempt) {
        if (tcpSocket->state() != QAbstractSocket::ConnectedState)
            return false;
        tcpSocket->write(Handshake::tcpProbe());
        tcpSocket->flush();
        QByteArray reply;
        if (waitInSlices(kTcpProbeWaitMs, [this](int ms) { return tcpSocket->waitForReadyRead(ms); }))
            reply = tcpSocket->readAll();
        if (Handshake::accepts(reply, Handshake::tcpAnswer()))
            return true;
    }
    return false;
}

void CommunicationThread::Close()
{
    if (pollTimer)
        pollTimer->stop();
    if (serialPort && serialPort->isOpen())
        serialPort->close();
    if (tcpSocket && tcpSocket->state() != QAbstractSocket::UnconnectedState)
        tcpSocket->abort();
    linkType = 0;
    connected = false;
}

// Two frames address the same parameter when they have the same length and
// the same bytes 6..8 (length, group, item); frames that name a band, a
// memory position, a batch or a part must also name the same one.
bool CommunicationThread::sameTarget(const QByteArray &older, const QByteArray &newer)
{
    if (older.size() != newer.size() || newer.size() < 9)
        return false;
    if (older.mid(6, 3) != newer.mid(6, 3))
        return false;
    const int subject = subjectByte(newer);
    return subject < 0 || (subject < newer.size() && older.at(subject) == newer.at(subject));
}

void CommunicationThread::Write(QByteArray key, QByteArray frame)
{
    period = basePeriod_.load();
    if (!connected || frame.isEmpty())
        return;
    tries = 1;
    if (sendQueue.size() > 1 && sameTarget(sendQueue.last(), frame)) {
        sendQueue.removeLast();
        expectQueue.removeLast();
    }
    expectQueue.append(key);
    sendQueue.append(frame);
    SendNext();
}

void CommunicationThread::SendData()
{
    if (!sendQueue.isEmpty())
        SendNext();
}

void CommunicationThread::AppendWait(const QByteArray &key)
{
    expectQueue.append(key);
}

void CommunicationThread::SendNext()
{
    if (sendQueue.isEmpty() || !pollTimer)
        return;
    const QByteArray head = sendQueue.first();
    if (head == current && tries > kMaxTries) {
        giveUp();
        return;
    }
    if (head != current)
        current = head;
    transmit();
    if (tries == kSlowTries)
        period = basePeriod_.load() * 5 / 2;
    if (!pollTimer->isActive())
        pollTimer->start(period);
}

// Input waiting on the serial port is discarded before every transmission,
// resends included: only what answers this transmission can match. On TCP
// only when asked for (DiscardBeforeNextFrame).
void CommunicationThread::transmit()
{
    if (linkType == 1 && serialPort && serialPort->isOpen()) {
        discardWaiting();
        serialPort->write(current);
    } else if (linkType == 2 && tcpSocket && tcpSocket->state() == QAbstractSocket::ConnectedState) {
        if (discardBeforeFrame)
            discardWaiting();
        discardBeforeFrame = false;
        tcpSocket->write(current);
    }
}

void CommunicationThread::giveUp()
{
    const int code = linkType == 2 ? -11 : -1;
    pollTimer->stop();
    current.clear();
    tries = 1;
    sendQueue.clear();
    expectQueue.clear();
    Close();
    emit CommunicationCheckout(code);
}

QByteArray CommunicationThread::readAvailable()
{
    if (linkType == 1 && serialPort && serialPort->isOpen())
        return takeFromLine(serialPort);
    if (linkType == 2 && tcpSocket && tcpSocket->state() == QAbstractSocket::ConnectedState)
        return takeFromLine(tcpSocket);
    return QByteArray();
}

// Every byte the link takes off the line goes through here, so that the place of each read
// on the line is known.
QByteArray CommunicationThread::takeFromLine(QIODevice *device)
{
    const QByteArray bytes = device->readAll();
    lineTaken += bytes.size();
    return bytes;
}

// Takes what waits off the line and drops it; reported (even when nothing waited) so that the
// reader knows where the line was emptied.
void CommunicationThread::discardWaiting()
{
    const qint64 at = lineTaken;
    const QByteArray dropped = readAvailable();
    if (!dropped.isEmpty())
        PANEL_DIAG(QStringLiteral("丢弃"), dropped.size());
    emit LineTaken(dropped, at, LineTake::Discarded, QByteArray());
}

void CommunicationThread::DiscardInput()
{
    if (connected)
        discardWaiting();
}

void CommunicationThread::DiscardBeforeNextFrame()
{
    if (connected)
        discardBeforeFrame = true;
}

// The bytes of one tick are judged on their own: a reply cut by a tick
// boundary does not match, and the frame goes out again.
void CommunicationThread::timerRead()
{
    const qint64 at = lineTaken;
    const QByteArray data = readAvailable();
    if (!current.isEmpty())
        ++tries;

    if (!data.isEmpty() && !expectQueue.isEmpty() && !sendQueue.isEmpty()
        && data.contains(expectQueue.first())) {
        // Reported before the next frame's discard, in the order the bytes left the line.
        emit LineTaken(data, at, LineTake::Answer, expectQueue.first());
        current.clear();
        tries = 1;
        expectQueue.removeFirst();
        sendQueue.removeFirst();
        pollTimer->stop();
        if (!sendQueue.isEmpty())
            SendNext();
        emit ReadyRead(data);
    } else if (!data.isEmpty()) {
        emit LineTaken(data, at, LineTake::Unmatched, QByteArray());
    }

    if (tries % 2 == 0) {
        PANEL_DIAG(QStringLiteral("重发"), tries);
        if (!sendQueue.isEmpty())
            SendNext();
    }
}

// Only a lost port (the adapter unplugged) ends the link; other port errors
// are ignored. The loss is reported once, and only while a serial link is up.
void CommunicationThread::SerialError(QSerialPort::SerialPortError error)
{
    if (error != QSerialPort::ResourceError || !connected || linkType != 1)
        return;
    // A hung-up device floods errors, some of them from inside the close itself.
    connected = false;
    Close();
    emit CommunicationCheckout(404);
}
