#include "system/updatethread.h"

#include "data/diag.h"
#include "system/updateprotocol.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QThread>
#include <QTimer>

UpdateThread::ImageCheck UpdateThread::readImage(const QString &path, QByteArray *image)
{
    image->clear();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return ImageCheck::Unreadable;
    if (info.size() > kMaxImageBytes)
        return ImageCheck::TooLarge;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ImageCheck::Unreadable;
    // The size is read again: the file may have changed since it was looked at.
    QByteArray data = file.read(kMaxImageBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return ImageCheck::Unreadable;
    if (data.isEmpty())
        return ImageCheck::Empty;
    if (data.size() > kMaxImageBytes)
        return ImageCheck::TooLarge;
    *image = data;
    return ImageCheck::Ok;
}

UpdateThread::UpdateThread(QObject *parent)
    : QObject(parent)
{
    // The worker lives in its own thread, so it cannot stay the dialog's child.
    setParent(nullptr);
    resendTimer_ = new QTimer(this);
    resendTimer_->setSingleShot(true);
    connect(resendTimer_, &QTimer::timeout, this, &UpdateThread::onRewrite);
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("UpdateThread"));
    moveToThread(thread_);
    thread_->start(QThread::InheritPriority);
}

UpdateThread::~UpdateThread()
{
    shutdown();
}

void UpdateThread::shutdown()
{
    if (!thread_)
        return;
    QThread *caller = QThread::currentThread();
    if (caller == thread_) {
        qWarning("UpdateThread::shutdown must not run in the worker's own thread");
        return;
    }
    if (thread_->isRunning()) {
        QMetaObject::invokeMethod(
            this, [this, caller] { releaseInWorker(caller); }, Qt::BlockingQueuedConnection);
        thread_->quit();
        thread_->wait();
    }
    delete thread_;
    thread_ = nullptr;
}

// Runs in the worker thread: the port made there is deleted there, and the
// worker (with its timer) is handed back to the thread that stops it.
void UpdateThread::releaseInWorker(QThread *owner)
{
    attempts_ = 0;
    closeSerial();
    moveToThread(owner);
}

void UpdateThread::setTimings(int resendMs, int firstReplyMs, int goPauseMs)
{
    resendMs_ = qMax(1, resendMs);
    firstReplyMs_ = qMax(1, firstReplyMs);
    goPauseMs_ = qMax(0, goPauseMs);
}

bool UpdateThread::openSerial(const QString &portName, int baudRate)
{
    if (!port_) {
        port_ = new QSerialPort;
        connect(port_, &QSerialPort::readyRead, this, &UpdateThread::onReadData);
        connect(port_, &QSerialPort::errorOccurred, this, &UpdateThread::onSerialError);
    }
    closePort();
    port_->setPortName(portName);
    // A port that does not open reports its own error first (error 5).
    if (!port_->open(QIODevice::ReadWrite))
        return false;
    port_->setBaudRate(baudRate, QSerialPort::AllDirections);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    return true;
}

bool UpdateThread::isPortOpen() const
{
    return port_ && port_->isOpen();
}

bool UpdateThread::resendPending() const
{
    return resendTimer_->isActive();
}

QByteArray UpdateThread::makeFrame(const QByteArray &remaining, quint8 number, quint8 endByte)
{
    if (remaining.isEmpty())
        return UpdateProtocol::endFrame(number, endByte);
    chunkLength_ = qMin(remaining.size(), UpdateProtocol::kMaxChunk);
    return UpdateProtocol::dataFrame(number, remaining.left(chunkLength_));
}

int UpdateThread::progressPercent(int remainingBytes) const
{
    if (totalSize_ <= 0)
        return 0;
    return static_cast<int>((totalSize_ - remainingBytes) * 100 / totalSize_);
}

int UpdateThread::unsentSize() const
{
    return image_.size() - sent_;
}

// The bytes not yet acknowledged, read in place: the image stays untouched until the next start.
QByteArray UpdateThread::unsent() const
{
    return QByteArray::fromRawData(image_.constData() + sent_, unsentSize());
}

// Every start begins from nothing: no image, frame or reply of an earlier one.
void UpdateThread::reset()
{
    endAttempt();
    frameNumber_ = 0;
    totalSize_ = 0;
    chunkLength_ = 0;
    image_.clear();
    sent_ = 0;
    lastFrame_.clear();
    reply_.clear();
    awaitingFirstReply_ = false;
}

void UpdateThread::init(QString flag, QString PortName, int BaudRate)
{
    const auto logStart = [&] {
        PANEL_DEBUG().noquote() << "UpdateThread::init" << flag << PortName << BaudRate;
    };
    logStart();
    reset();
    QByteArray image;
    if (readImage(flag, &image) != ImageCheck::Ok) {
        closePort();
        fail(ErrorImage);
        return;
    }
    if (!openSerial(PortName, BaudRate)) {
        logStart();
        fail(ErrorNoResponse);
        return;
    }
    image_ = image;
    totalSize_ = image.size();
    lastFrame_ = UpdateProtocol::enterRequest();
    attempts_ = 1;
    awaitingFirstReply_ = true;
    writeLastFrame(firstReplyMs_);
}

// No resend is due and every later byte is dropped (an attempt counter of 0).
void UpdateThread::endAttempt()
{
    resendTimer_->stop();
    attempts_ = 0;
}

// Ends the attempt: nothing more is sent or accepted until the next start. The port stays
// open until the next start reopens it or the dialog closes it.
void UpdateThread::fail(int code)
{
    endAttempt();
    awaitingFirstReply_ = false;
    emit error(code);
}

// Closing a port whose device has gone fails too; that failure is not the port's report.
void UpdateThread::closePort()
{
    if (!port_ || !port_->isOpen())
        return;
    closingPort_ = true;
    port_->close();
    closingPort_ = false;
}

// Nothing is resent into a closed port.
void UpdateThread::closeSerial()
{
    resendTimer_->stop();
    if (!port_)
        return;
    closePort();
    delete port_;
    port_ = nullptr;
}

void UpdateThread::writeLastFrame(int timerMs)
{
    reply_.clear();
    if (port_ && port_->isOpen()) {
        port_->write(lastFrame_);
        port_->flush();   // now, not at the next turn of the event loop
    }
    resendTimer_->start(timerMs);
}

void UpdateThread::onRewrite()
{
    if (attempts_ == 0)
        return;
    if (awaitingFirstReply_) {
        fail(ErrorNoResponse);
        return;
    }
    // Given up: the counter stays above the limit and nothing is resent; the next reply
    // reports the same error again and ends the attempt.
    if (attempts_ > kAttemptLimit) {
        emit error(ErrorNoResponse);
        return;
    }
    failedExchange();
}

void UpdateThread::failedExchange()
{
    ++attempts_;
    writeLastFrame(resendMs_);
}

void UpdateThread::onReadData()
{
    if (!port_)
        return;
    QByteArray bytes = port_->readAll();
    while (port_->bytesAvailable() > 0)
        bytes += port_->readAll();
    if (attempts_ == 0)
        return;
    PANEL_DEBUG().noquote() << attempts_ << int(frameNumber_) << bytes.toHex(' ');
    // Once the attempts have passed the limit, whatever comes next ends the update.
    if (attempts_ > kAttemptLimit) {
        fail(ErrorNoResponse);
        return;
    }

    // A reply may reach us in pieces: judge it once it is whole.
    reply_ += bytes;
    const int size = frameNumber_ == 0 ? UpdateProtocol::kHandshakeReplySize : UpdateProtocol::kDataReplySize;
    if (reply_.size() < size)
        return;
    const QByteArray reply = reply_;
    reply_.clear();
    awaitingFirstReply_ = false;
    if (frameNumber_ == 0)
        handleHandshakeReply(reply);
    else
        handleDataReply(reply);
}

void UpdateThread::handleHandshakeReply(const QByteArray &reply)
{
    if (!reply.startsWith(UpdateProtocol::ackPrefix())) {
        failedExchange();
        return;
    }
    const quint8 status = static_cast<quint8>(reply.at(3));
    if (status == UpdateProtocol::kGo) {
        startData();
    } else if (status == UpdateProtocol::kReady) {
        const QByteArray confirm = UpdateProtocol::confirmRequest();
        if (lastFrame_ != confirm) {
            lastFrame_ = confirm;
            writeLastFrame(resendMs_);
        } else {
            failedExchange();   // the processor asks again: counts as an attempt
        }
    } else {
        failedExchange();
    }
}

void UpdateThread::startData()
{
    resendTimer_->stop();
    QThread::msleep(static_cast<unsigned long>(goPauseMs_.load()));
    frameNumber_ = 1;
    attempts_ = 1;
    lastFrame_ = makeFrame(unsent(), frameNumber_, 0);
    writeLastFrame(resendMs_);
}

void UpdateThread::handleDataReply(const QByteArray &reply)
{
    const auto byte = [&reply](int i) { return static_cast<quint8>(reply.at(i)); };
    if (byte(0) != UpdateProtocol::kDataLead || byte(1) != UpdateProtocol::kDataLead || byte(2) != frameNumber_) {
        failedExchange();
        return;
    }
    const quint8 checksum = byte(4);
    if (checksum != UpdateProtocol::ackChecksum(frameNumber_, byte(3)))
        return;   // ignored: the resend timer tries again
    emit progress(progressPercent(unsentSize()));
    if (unsentSize() == 0) {
        // The end frame is confirmed: done. The attempt is over, so later bytes (the processor
        // acknowledging each resend of the end frame while it writes its flash) and timeouts
        // cannot report a failure after the success. The dialog closes the port.
        endAttempt();
        return;
    }
    attempts_ = 1;
    sent_ += chunkLength_;
    frameNumber_ = UpdateProtocol::nextFrameNumber(frameNumber_);
    lastFrame_ = makeFrame(unsent(), frameNumber_, static_cast<quint8>(checksum - 1));
    writeLastFrame(resendMs_);
}

void UpdateThread::onSerialError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError || closingPort_)
        return;
    const char *name = QMetaEnum::fromType<QSerialPort::SerialPortError>().valueToKey(error);
    PANEL_DEBUG() << "UpdateThread::onSerialError" << (name ? name : "unknown");
    // A port whose device has gone reports its error again at every turn: closed, it
    // reports it once.
    closePort();
    fail(ErrorPort);
}
