#include "shell/connectsequence.h"

#include "connect/communicationthread.h"
#include "connect/linetake.h"
#include "data/alldata.h"
#include "data/diag.h"
#include "shell/promptdialog.h"
#include "shell/uploadbatch.h"
#include "widgets/modalhook.h"

#include <QLabel>
#include <QTimer>

namespace {

QByteArray uploadRequest(int n)
{
    return AllData::MakeFrame(-2, n);
}

QByteArray modeRecall(int mode, int n)
{
    return AllData::MakeFrame(24, 0x11, mode, static_cast<float>(n));
}

// expected while the connect acknowledgement is awaited.
constexpr int kConnectAck = 0;
// The key of a reply the line frames is its first two (a batch) or four (an acknowledgement) bytes.
constexpr int kLongestFramedKey = 4;

QByteArray connectKey()
{
    return AllData::ReplyKey(1, -1, 0x7F, -1);
}

QByteArray batchKey(int n)
{
    return AllData::ReplyKey(n, -2, -1, -1);
}

bool sequenceRunning()
{
    return AllData::connecting || AllData::mode_loading;
}

// Texts of the link failures: title, text, whether the panel shows "not connected".
struct Failure {
    int code;
    const char *title;
    const char *text;
    bool showsDown;
};

const Failure kFailures[] = {
    {-1, "设备没反应了！", "请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！", true},
    {-2, "连接设备失败！", "连接设备失败！请检查数据连接线是否接好，以及软件版本是否与设备配套！", true},
    {-3, "连接设备失败！", "连接设备失败！请检查网络是否状态良好，以及软件版本是否与设备配套！", false},
    {-11, "设备没反应了！", "请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！", false},
    {404, "设备没反应了！", "USB接口已断开！", true},
};

const Failure *failureOf(int code)
{
    for (const Failure &f : kFailures)
        if (f.code == code)
            return &f;
    return nullptr;
}

} // namespace

ConnectSequence::ConnectSequence(QWidget *dialogParent)
    : QObject(dialogParent)
    , promptDialog(new PromptDialog(QLabel::tr("错误提示"), QLabel::tr("错误文本"), PromptDialog::Error, dialogParent))
    , dialogParent(dialogParent)
    , heart(new QTimer(this))
    , watchdog(new QTimer(this))
    , retryTimer(new QTimer(this))
{
    heart->setInterval(kHeartbeatMs);
    // A coarse timer lets a 5 s beat drift by up to 5 %.
    heart->setTimerType(Qt::PreciseTimer);
    connect(heart, SIGNAL(timeout()), this, SLOT(SendHeart()));
    watchdog->setSingleShot(true);
    watchdog->setInterval(kWatchdogMs);
    connect(watchdog, &QTimer::timeout, this, &ConnectSequence::failSequence);
    retryTimer->setSingleShot(true);
    connect(retryTimer, &QTimer::timeout, this, &ConnectSequence::askAgain);
}

void ConnectSequence::setIntervals(int heartMs, int watchdogMs)
{
    heart->setInterval(heartMs);
    watchdog->setInterval(watchdogMs);
}

void ConnectSequence::CommunicationCheckout(int code)
{
    if (code == 1 || code == 2) {
        forgetLine();
        if (sequenceRunning())
            startSequence();
        awaitingConnectAck = true;
        request(kConnectAck);
        return;
    }
    if (failureOf(code))
        linkFailed(code);
}

void ConnectSequence::CommunicationData(QByteArray data)
{
    CommunicationLine(data, framer.position(), LineTake::Answer, QByteArray());
}

void ConnectSequence::CommunicationLine(QByteArray data, qint64 lineOffset, int how, QByteArray answered)
{
    const bool wasLost = framer.lost();
    const LineFramer::Read read = framer.take(data, lineOffset, how);
    // A longer key answers a reply whose length the processor does not fix (a preset's answer).
    if (how == LineTake::Answer && answered.size() > kLongestFramedKey)
        framer.lose();
    if (framer.lost() && !wasLost) {
        PANEL_DIAG(QStringLiteral("回复边界丢失"), lineOffset);
        emit CommunicationResync();
    } else if (wasLost && !framer.lost()) {
        PANEL_DIAG(QStringLiteral("回复边界恢复"), framer.position());
    }
    if (how == LineTake::Answer)
        handedOver(data, read, answered);
}

// Of a read the link handed over, the first whole reply that begins with the key it answered
// counts (the first whole reply when the key is not known).
void ConnectSequence::handedOver(const QByteArray &data, const LineFramer::Read &read, const QByteArray &answered)
{
    PANEL_DIAG(QStringLiteral("接收到数据data:"), data.toHex(' '));
    if (read.passedOver > 0)
        PANEL_DIAG(QStringLiteral("上一回复余下"), read.passedOver);
    const QByteArray *reply = nullptr;
    for (const QByteArray &r : read.replies) {
        if (r.startsWith(answered)) {
            reply = &r;
            break;
        }
    }
    if (!reply) {
        if (awaits(answered))
            nothingRead();
        return;
    }
    int batch = 0;
    switch (UploadBatch::kindOf(*reply, &batch)) {
    case UploadBatch::Kind::ConnectAck:
        awaitingConnectAck = false;
        emit CommunicationWrite(batchKey(UploadBatch::kFirst), uploadRequest(UploadBatch::kFirst));
        if (sequenceRunning())
            startSequence();
        awaitBatch(UploadBatch::kFirst);
        break;
    case UploadBatch::Kind::DisconnectAck:
        endLink();
        emit CommunicationClose();
        emit linkDown(QLabel::tr("设备已断开"));
        break;
    case UploadBatch::Kind::Batch:
        batchReceived(batch, reply->mid(2), read.framedToEnd);
        break;
    case UploadBatch::Kind::None:
        break;
    }
}

// Whether a read that answered this key answered what the live sequence waits for (a read
// whose key is not known may have).
bool ConnectSequence::awaits(const QByteArray &answered) const
{
    if (answered.isEmpty())
        return true;
    return answered == (expected == kConnectAck ? connectKey() : batchKey(expected));
}

void ConnectSequence::SendHeart()
{
    emit CommunicationWrite(AllData::ReplyKey(-6, 27, -1, -1), AllData::MakeFrame(27, 0xFA));
}

// The strip asks for the recall's batch 1 itself. That request is not the sequence's own,
// so it arms no watchdog; a recall clicked while another sequence is live waits for that
// sequence's batch 6.
void ConnectSequence::recallStarted()
{
    if (live) {
        recallPending = true;
        return;
    }
    startSequence();
}

// A batch before the connect acknowledgement was asked for by an earlier session (the
// link sends what a lost port left queued first): it belongs to no sequence of this one.
// A batch followed in its read by bytes that begin no reply (a doubled byte, noise) may not be
// what the processor sent: it is asked for again.
void ConnectSequence::batchReceived(int n, const QByteArray &body, bool framedToEnd)
{
    if (awaitingConnectAck) {
        PANEL_DIAG(QStringLiteral("连接未确认，批次不读"), n);
        return;
    }
    if (live && n != expected) {
        PANEL_DIAG(QStringLiteral("上传批次不符"), QStringLiteral("%1/%2").arg(n).arg(expected));
        faultyBatch();
        return;
    }
    if (!framedToEnd) {
        PANEL_DIAG(QStringLiteral("批次后有杂字节"), n);
        faultyBatch();
        return;
    }
    if (!UploadBatch::parse(n, body)) {
        faultyBatch();
        return;
    }
    retries = 0;
    retryTimer->stop();
    if (n < UploadBatch::kLast) {
        requestNext(n);
        if (n == 5)
            AllData::busy = false;
        return;
    }
    finishUpload();
}

// The link took the read for the answer the sequence waits for, but no whole reply in it
// begins with that answer's key where the line frames one: the answer has not come readable.
void ConnectSequence::nothingRead()
{
    PANEL_DIAG(QStringLiteral("未读到回复"), expected);
    faultyBatch();
}

// Nothing was stored: the answer waited for is asked for again, or the sequence ends. One
// request again at a time: a further faulty read before it goes out changes nothing.
void ConnectSequence::faultyBatch()
{
    if (!live || retryTimer->isActive())
        return;
    if (retries >= kBatchRetries) {
        failSequence();
        return;
    }
    ++retries;
    retryTimer->start(CommunicationThread::getInstance()->basePeriod());
}

// What was on its way when the read was cut has come by now: it is dropped with anything else
// that waits, and the request goes out on a clean line.
void ConnectSequence::askAgain()
{
    if (!live)
        return;
    emit CommunicationDiscard();
    request(expected);
}

void ConnectSequence::requestNext(int n)
{
    if (AllData::mode_loading && !AllData::connecting && n == 1)
        heart->stop();
    request(n + 1);
}

// Sends the connect command (n = 0), or asks for batch n by the running sequence's own request.
void ConnectSequence::request(int n)
{
    if (n == kConnectAck) {
        emit CommunicationWrite(connectKey(), AllData::MakeFrame(-1, 1, 0x7F));
    } else if (AllData::connecting) {
        emit CommunicationWrite(batchKey(n), uploadRequest(n));
    } else if (AllData::mode_loading) {
        emit CommunicationWrite(AllData::ReplyKey(n, 24, -1, -1), modeRecall(modeToRecall(), n));
    } else {
        return;
    }
    awaitBatch(n);
}

// Only a live sequence's own requests start the watchdog: a flag left set by an
// interrupted sequence must not let a healthy link's other replies, or a reply that
// was on its way when the sequence ended, end it.
void ConnectSequence::awaitBatch(int n)
{
    expected = n;
    if (live)
        watchdog->start();
}

void ConnectSequence::startSequence()
{
    forgetSequence();
    live = true;
}

// The mode the store holds (after batch 5, the processor's current mode); a number the
// panel has no mode for is never sent: the mode last asked for stands in for it.
int ConnectSequence::modeToRecall()
{
    if (UploadBatch::isMode(AllData::mode_num))
        recalledMode = AllData::mode_num;
    return recalledMode;
}

// A connect's end leaves a recall clicked meanwhile pending: its batches
// follow, starting with batch 1. So does a recall's end: the recall clicked
// after its batch 5 keeps the flags until its own batch 6.
void ConnectSequence::finishUpload()
{
    const bool recallGoesOn = recallPending;
    if (recallGoesOn) {
        startSequence();
        // Its batch 1 was asked for by the strip; one that came before this batch 6 was refused,
        // and the watchdog then ends the recall rather than leaving the strip busy.
        awaitBatch(UploadBatch::kFirst);
    } else {
        forgetSequence();
    }
    emit uploadFinished();
    if (AllData::connecting) {
        if (CommunicationThread::getInstance()->linkType == 1)
            emit linkUp();
        AllData::connecting = false;
        prompt(QLabel::tr("连接完成！"), QLabel::tr("     设备连接完成！"), PromptDialog::Device);
    } else if (AllData::mode_loading) {
        if (!recallGoesOn) {
            AllData::mode_loading = false;
            AllData::busy = false;
        }
        ModalHook::information(dialogParent, QStringLiteral("调用模式"), QLabel::tr("调用完成!"), QMessageBox::Ok,
                               QMessageBox::NoButton);
    }
    // In every case, also after a failure while the message was open: the link drops the
    // heartbeat while it is down.
    if (!heart->isActive())
        heart->start();
}

// A sequence that cannot go on ends as the link giving up: the link is closed
// and the panel shows the failure.
void ConnectSequence::failSequence()
{
    if (!live)
        return;
    PANEL_DIAG(QStringLiteral("上传中断"), retries);
    // Read before the close: the link forgets its type when it closes.
    const int code = CommunicationThread::getInstance()->linkType == 2 ? -11 : -1;
    emit CommunicationClose();
    linkFailed(code);
}

void ConnectSequence::linkFailed(int code)
{
    const Failure *f = failureOf(code);
    endLink();
    if (f->showsDown)
        emit linkDown(QLabel::tr("设备未连接"));
    prompt(QLabel::tr(f->title), QLabel::tr(f->text), PromptDialog::Error);
}

// The sequence has ended: no batch is awaited any more; the flags stay as they are.
void ConnectSequence::forgetSequence()
{
    watchdog->stop();
    retryTimer->stop();
    live = false;
    recallPending = false;
    retries = 0;
    expected = UploadBatch::kFirst;
}

// The link went down or was closed: no heartbeat, no sequence, and the strip is free again.
void ConnectSequence::endLink()
{
    heart->stop();
    forgetSequence();
    awaitingConnectAck = false;
    forgetLine();
    AllData::busy = false;
}

// A link that comes up or goes down starts a new line: nothing of a reply is still to come.
void ConnectSequence::forgetLine()
{
    framer.reset();
}

// A message that comes while the prompt is open replaces its title and text;
// the open prompt's exec() then returns at once, and nothing follows later.
void ConnectSequence::prompt(const QString &title, const QString &text, int kind)
{
    promptDialog->showMessage(title, text, kind);
}
