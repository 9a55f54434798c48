#ifndef CONNECTSEQUENCE_H
#define CONNECTSEQUENCE_H

#include <QByteArray>
#include <QObject>
#include <QString>

class PromptDialog;
class QTimer;
class QWidget;

// The receiving end of the device link: turns status reports into the
// connect command or a failure message, reads the six upload batches of a
// connect or a mode recall into the store, and keeps the heartbeat.
//
// While a sequence is live (it asked for a batch and has not ended: batch 6,
// a failure, the watchdog or the disconnect acknowledgement ends it), a batch
// that comes short, is faulty or is not the one asked for, and a read that
// holds no reply, make it ask for its batch again (twice at most), and a
// sequence whose batch asked for does not come within kWatchdogMs ends as a
// link failure. A reply that comes after the end asks nothing again and starts
// no watchdog: only a connect acknowledgement or a recall starts a sequence
// anew.
//
// Reads are taken where they stand on the line. The bytes still to come of a
// reply that a read cut short are the first the line carries next, whatever
// they look like: they are passed over, never read as a reply, and no more
// than they are (the link says how many bytes it took off the line between two
// reads). A batch is asked for again one poll period after the read that made
// it necessary, once what was on its way has come, and what waits is dropped
// first.
//
// From the connect command until its acknowledgement no batch is read: one
// that comes then was asked for by an earlier session, and is neither stored
// nor followed by a request; the flags stay as they are. The acknowledgement
// (or the link's end) closes that window.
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
    // Shortens the heartbeat and the watchdog (tools and tests).
    void setIntervals(int heartMs, int watchdogMs);

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);
    void CommunicationClose();
    // Drop what waits to be read on the link (before a batch is asked for again).
    void CommunicationDiscard();
    // Batch 6 read: the pages and the strip show the store.
    void uploadFinished();
    // The connect button and status line: link up, or down with this (translated) text.
    void linkUp();
    void linkDown(QString text);

public slots:
    void CommunicationCheckout(int code);
    // A read whose place on the line is not given follows the one before it directly.
    void CommunicationData(QByteArray data);
    // A read whose first byte is the link's lineOffset-th taken off the line since it came up.
    void CommunicationDataAt(QByteArray data, qint64 lineOffset);
    void SendHeart();
    // The strip has asked for batch 1 of a mode recall.
    void recallStarted();

private:
    void batchReceived(int n, const QByteArray &body);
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
    qint64 lineRead = 0;        // where on the line the last read ended
    qint64 restEnd = 0;         // the line's bytes before this belong to a reply a read cut short
    int expected = 1;           // the batch the running sequence has asked for; every sequence starts with 1
    int recalledMode = 1;       // the last mode 1..8 a recall asked with
};

#endif // CONNECTSEQUENCE_H
