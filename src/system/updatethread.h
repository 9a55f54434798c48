#ifndef UPDATETHREAD_H
#define UPDATETHREAD_H

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <atomic>
#include <limits>

class QThread;
class QTimer;

// Carries a firmware image to the processor's update mode over a serial
// port (see updateprotocol.h), in a worker thread of its own: the enter-update
// handshake, numbered data frames of up to 128 bytes each acknowledged, then
// the end frame. Reports progress (0..100) and errors: every error the port
// reports is error 5; a port that does not open is error 5 (the port's own
// report) and then error 4; once the attempts have passed kAttemptLimit, the
// next reply or resend timeout is error 4. A timeout that reports it leaves the
// counter above the limit (the next reply reports it again); every other error,
// and the acknowledgement of the end frame, ends the attempt and stops the resend
// timer. Error 5 closes the port; otherwise it stays open until the next start (a
// refused image closes it) or closeSerial(), which also stops the resend timer.
class UpdateThread : public QObject
{
    Q_OBJECT

public:
    enum Error {
        ErrorNoResponse = 4,   // the port does not open, or the processor stopped answering
        ErrorPort = 5,         // the serial port failed during the transfer
        ErrorImage = 6,        // the image file was refused (see checkImage)
    };
    enum class ImageCheck { Ok, Unreadable, Empty, TooLarge };

    // The largest image whose size times 100 stays below 2^31, as progress
    // arithmetic in 32-bit signed integers needs: 21474836 bytes.
    static constexpr qint64 kMaxImageBytes = std::numeric_limits<qint32>::max() / 100;
    static constexpr int kResendMs = 300;
    static constexpr int kFirstReplyMs = 3000;
    static constexpr int kGoPauseMs = 1000;
    static constexpr int kAttemptLimit = 9;

    // Reads a whole image: a regular, readable, non-empty file of at most
    // kMaxImageBytes, opened read-only. image is empty unless Ok.
    static ImageCheck readImage(const QString &path, QByteArray *image);

    // The worker moves itself and its timer into a new thread of its own.
    explicit UpdateThread(QObject *parent = nullptr);
    // Stops the thread (closing the port) if shutdown() did not.
    ~UpdateThread() override;
    // Closes the port, stops and joins the worker thread; the object then
    // belongs to the calling thread. Call from the thread that made it.
    void shutdown();

    // Timings for tests and tools (ms); read at each start.
    void setTimings(int resendMs, int firstReplyMs, int goPauseMs);

    // Worker thread only.
    bool openSerial(const QString &portName, int baudRate);
    QByteArray makeFrame(const QByteArray &remaining, quint8 number, quint8 endByte);
    int progressPercent(int remainingBytes) const;
    bool isPortOpen() const;
    bool resendPending() const;

signals:
    void progress(int percent);
    void error(int code);

public slots:
    void init(QString flag, QString PortName, int BaudRate);
    void closeSerial();
    void onRewrite();
    void onReadData();
    void onSerialError(QSerialPort::SerialPortError error);

private:
    void reset();
    void fail(int code);
    void endAttempt();
    void closePort();
    void writeLastFrame(int timerMs);
    void failedExchange();
    void handleHandshakeReply(const QByteArray &reply);
    void handleDataReply(const QByteArray &reply);
    void startData();
    void releaseInWorker(QThread *owner);
    int unsentSize() const;
    QByteArray unsent() const;

    qint64 totalSize_ = 0;
    int attempts_ = 0;          // 0: idle, incoming bytes are dropped
    quint8 frameNumber_ = 0;    // 0 during the handshake
    QThread *thread_ = nullptr;
    QByteArray image_;          // the whole image, untouched during the transfer
    int sent_ = 0;              // image bytes acknowledged so far
    QByteArray lastFrame_;
    int chunkLength_ = 0;
    QSerialPort *port_ = nullptr;
    QTimer *resendTimer_ = nullptr;
    QByteArray reply_;          // bytes gathered since the last frame was written
    bool awaitingFirstReply_ = false;
    bool closingPort_ = false;  // the port's errors while we close it are not reported

    std::atomic<int> resendMs_{kResendMs};
    std::atomic<int> firstReplyMs_{kFirstReplyMs};
    std::atomic<int> goPauseMs_{kGoPauseMs};
};

#endif // UPDATETHREAD_H
