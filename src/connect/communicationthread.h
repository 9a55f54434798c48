#ifndef COMMUNICATIONTHREAD_H
#define COMMUNICATIONTHREAD_H

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSerialPort>
#include <QStringList>
#include <atomic>
#include <optional>

class QTcpSocket;
class QThread;
class QTimer;

// The panel's only connection to the processor: a serial or TCP link driven
// from a worker thread of its own. Frames are queued with their reply keys and
// sent one at a time; the link polls for the answer, resends, gives up after
// the resend limit and reports its state through CommunicationCheckout(int).
//
// Status codes: 1 TCP up, 2 serial up, -1 / -11 serial / TCP gave up,
// -2 no serial port answered, -3 TCP not reachable, 404 serial port lost.
class CommunicationThread : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultPeriod = 200;   // poll tick of the program, ms
    static constexpr int kMaxTries = 20;

    // The single link object; created on first use (needs the application
    // object) together with its worker thread.
    static CommunicationThread *getInstance();
    // Stops the worker thread and releases the link. Runs on aboutToQuit and
    // when the application object is destroyed; tests may call it directly.
    static void shutdown();

    // Shorter poll ticks for tests and tools. Takes effect at the next Write.
    void setBasePeriod(int ms);
    int basePeriod() const { return basePeriod_.load(); }

    // The serial port names a scan tries: PANEL_SERIAL_PORTS (comma
    // separated) when set, else config/serial_ports of the settings file
    // when present, else every port the system lists.
    static QStringList configuredPortNames();
    // The names PANEL_SERIAL_PORTS or config/serial_ports give (possibly
    // none), or no list at all when neither is set.
    static std::optional<QStringList> overridePortNames();

    // Written in the worker thread, read from the GUI thread.
    std::atomic<bool> connected{false};
    std::atomic<int> linkType{0};   // 0 none, 1 serial, 2 TCP

signals:
    void CommunicationCheckout(int code);
    void ReadyRead(QByteArray data);
    // Every byte the link takes off the line, in the order taken: lineOffset is how many bytes
    // it had taken since it last came up, `how` a LineTake value. A read handed over by ReadyRead
    // comes with the reply key it answered (and before ReadyRead); a dropped tick or a discard
    // with none. A discard is reported even when it found nothing: the line was empty there.
    void LineTaken(QByteArray data, qint64 lineOffset, int how, QByteArray answered);

public slots:
    void init(int type);
    bool NetworkInit();
    bool SerialPortInit();
    void Close();
    void Write(QByteArray key, QByteArray frame);
    void timerRead();
    void SerialError(QSerialPort::SerialPortError error);
    // Drops what waits to be read on the open link, on TCP as on a serial port.
    void DiscardInput();
    // Drops what waits before the next frame goes out, on TCP as a serial port always does.
    void DiscardBeforeNextFrame();

private:
    CommunicationThread();
    ~CommunicationThread() override;

    void RefreshPorts();
    bool OpenSerial();
    void SendNext();
    void SendData();
    void AppendWait(const QByteArray &key);

    void releaseInWorker(QThread *owner);
    void dropLeftoverDisconnect();
    void startLine();
    void giveUp();
    void transmit();
    QByteArray readAvailable();
    QByteArray takeFromLine(QIODevice *device);
    void discardWaiting();
    bool probeSerial();
    bool probeNetwork();
    template <typename Wait> bool waitInSlices(int ms, Wait wait) const;
    static bool sameTarget(const QByteArray &older, const QByteArray &newer);

    QSerialPort *serialPort = nullptr;
    QTcpSocket *tcpSocket = nullptr;
    int tries = 1;
    int period = kDefaultPeriod;
    bool forceRescan = false;
    QByteArray current;
    QList<QByteArray> expectQueue;
    QTimer *pollTimer = nullptr;
    QList<QByteArray> sendQueue;
    QStringList portNames;
    qint64 lineTaken = 0;   // bytes taken off the line since the link last came up
    bool discardBeforeFrame = false; // DiscardBeforeNextFrame asked for a discard on TCP

    std::atomic<int> basePeriod_{kDefaultPeriod};
    QThread *workerThread = nullptr;
    // Set by shutdown(): a port scan or probe under way gives up at its next slice.
    std::atomic<bool> stopping{false};

    static CommunicationThread *instance;
};

#endif // COMMUNICATIONTHREAD_H
