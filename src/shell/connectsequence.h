#ifndef CONNECTSEQUENCE_H
#define CONNECTSEQUENCE_H

#include <QByteArray>
#include <QObject>
#include <QString>

#include "shell/lineframer.h"

class PromptDialog;
class QTimer;
class QWidget;

// The receiving end of the device link: turns status reports into the
// connect command or a failure message, reads the six upload batches of a
// connect or a mode recall into the store, and keeps the heartbeat.
//
// While a sequence is live (it sent the connect command or asked for a batch and has not
// ended: batch 6, a failure, the watchdog or the disconnect acknowledgement ends it), an
// answer that does not come readable (cut short, faulty, not framed, or not the batch asked
// for) makes it ask again (twice at most), and a sequence whose answer does not come within
// kWatchdogMs ends as a link failure. A reply that comes after the end asks nothing again and
// starts no watchdog: only the link coming up or a recall starts a sequence anew.
//
// The line is framed whole (LineFramer): the view sees every byte the link takes off it and
// knows where each reply begins, but acts only on reads the link handed over, and in each on
// the first whole reply that begins with the key the read answered. A batch counts only where
// the read is framed to its end behind it; acknowledgements of the link's own commands count
// only in a read that answered that command. Where the framing is lost, the link is asked to
// empty the line before its next frame, and the framing starts again there. An answer is asked
// for again one poll period after the read that made it necessary, once what was on its way has
// come, and what waits is dropped first.
//
// From the connect command until its acknowledgement no batch is read: one that comes then
// was asked for by an earlier session, and is neither stored nor followed by a request; the
// flags stay as they are. The acknowledgement (or the link's end) closes that window.
//
// A recall clicked while a sequence is live (between batch 5 and 6, when the
// strip is free again) goes on when that sequence's batch 6 has been read: its
// later batches are asked for, and its own batch 6 ends it.
//
// Flags: a connect's batch 6 clears AllData::connecting; a recall's batch 6
// (while not connecting) clears mode_loading and busy; batch 5, the link
// failures and the disconnect acknowledgement clear busy. A failure leaves
// connecting and mode_loading set until a later batch 6.
class ConnectSequence : public QObject
{
    Q_OBJECT

public:
    static constexpr int kHeartbeatMs = 5000;
    static constexpr int kWatchdogMs = 10000;
    static constexpr int kBatchRetries = 2;

    // dialogParent: the widget that owns the prompt and parents the recall box.
    explicit ConnectSequence(QWidget *dialogParent);

    QTimer *heartTimer() const { return heart; }
    QTimer *watchdogTimer() const { return watchdog; }
    // Where the view stands on the line.
    const LineFramer &line() const { return framer; }
    // Shortens the heartbeat and the watchdog (tools and tests).
    void setIntervals(int heartMs, int watchdogMs);

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);
    void CommunicationClose();
    // Drop what waits to be read on the link (before an answer is asked for again).
    void CommunicationDiscard();
    // The framing of the line is lost: drop what waits before the next frame goes out.
    void CommunicationResync();
    // Batch 6 read: the pages and the strip show the store.
    void uploadFinished();
    // The connect button and status line: link up, or down with this (translated) text.
    void linkUp();
    void linkDown(QString text);

public slots:
    void CommunicationCheckout(int code);
    // A read the link handed over, standing right behind the bytes taken before it, that
    // answered whichever reply it begins with.
    void CommunicationData(QByteArray data);
    // Bytes the link took off the line (CommunicationThread::LineTaken).
    void CommunicationLine(QByteArray data, qint64 lineOffset, int how, QByteArray answered);
    void SendHeart();
    // The strip has asked for batch 1 of a mode recall.
    void recallStarted();

private:
    void handedOver(const QByteArray &data, const LineFramer::Read &read, const QByteArray &answered);
    bool awaits(const QByteArray &answered) const;
    void batchReceived(int n, const QByteArray &body, bool framedToEnd);
    void nothingRead();
    void faultyBatch();
    void askAgain();
    void requestNext(int n);
    void request(int n);
    void awaitBatch(int n);
    void startSequence();
    int modeToRecall();
    void finishUpload();
    void failSequence();
    void linkFailed(int code);
    void forgetSequence();
    void forgetLine();
    void endLink();
    void prompt(const QString &title, const QString &text, int kind);

    PromptDialog *promptDialog;
    QWidget *dialogParent;
    QTimer *heart;
    QTimer *watchdog;
    QTimer *retryTimer;         // the batch asked for is asked again when it runs out
    bool live = false;          // a sequence asked for a batch and has not ended
    bool recallPending = false; // a recall was clicked while the live sequence ran
    bool awaitingConnectAck = false; // the connect command went out, its acknowledgement has not come
    int retries = 0;
    LineFramer framer;
    int expected = 1;           // the batch the running sequence has asked for, 0 for the connect acknowledgement
    int recalledMode = 1;       // the last mode 1..8 a recall asked with
};

#endif // CONNECTSEQUENCE_H
