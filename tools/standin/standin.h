#ifndef STANDIN_H
#define STANDIN_H

#include "devicemodel.h"
#include "framescanner.h"
#include "replyline.h"
#include "updatemode.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QVector>

#include <climits>

class QIODevice;
class QSocketNotifier;
class QTcpServer;
class QTcpSocket;
class QTimer;

// A stand-in for the audio processor. It serves a pseudo-terminal (the
// panel's serial link) and a TCP port on 127.0.0.1, answers the handshake and
// every command frame with the reply its protocol prescribes, builds upload
// batches from its own parameter model (which the frames update), logs every
// received frame as one hex line, and can be told to misbehave.
class StandIn : public QObject
{
    Q_OBJECT

public:
    enum Transport { Serial = 0, Tcp = 1 };

    struct Faults {
        // splitAt's "in halves"; any value below -1 means the same.
        static constexpr int kSplitHalves = INT_MIN;

        bool silent = false;          // answer nothing, not even the handshake
        int replyDelayMs = 0;         // wait before each reply
        int splitDelayMs = -1;        // >= 0: send each reply in two writes this far apart (later replies wait)
        int splitAt = kSplitHalves;   // >= -1: the first write ends this many bytes after the reply's two-byte
                                      // header (-1: after its first byte); kSplitHalves: in halves
        int junkBytes = 0;            // bytes of noise before each reply
        QByteArray leadingReply;      // sent after the noise, before each reply (a stray reply)
        QByteArray trailingNoise;     // sent right after each reply, in the same write
        int loseByte = -1;            // >= 0: each reply goes out without this body byte (counted after the header)
        int doubleByte = -1;          // >= 0: each reply goes out with this body byte twice
        bool wrongHandshake = false;  // answer the probe with the wrong bytes
        // USB bursts: command replies reach the reader the way a USB serial adapter hands them
        // over, in bursts of burstMinBytes..burstMaxBytes bytes, burstMinGapMs..burstMaxGapMs
        // apart, as a generator seeded with burstSeed draws them.
        bool bursts = false;
        int burstMinBytes = 4;
        int burstMaxBytes = 32;
        int burstMinGapMs = 1;
        int burstMaxGapMs = 16;
        quint32 burstSeed = 1;
        // Update mode:
        int updateNaks = 0;           // NAK the next N update frames; -1: every one
        int readyRepeats = 0;         // answer the confirm request N times with "ready" first
        int hangupAfterFrames = 0;    // > 0: hang up on receiving data frame N of an update
        int badAckChecksums = 0;      // a wrong checksum in the next N data acknowledgements; -1: in every one
        int silentFromFrame = 0;      // > 0: answer no update frame from data frame N on
        int baudRate = 0;             // > 0: replies go out at this line's pace (8N1); an update reply is
                                      // held back for as long as frame and reply take on it

        // From a split value: "MS" (halves), "MS@K" (cut at splitAt K, K >= -1) or "off";
        // false, with nothing changed, for anything else.
        bool setSplit(const QString &value);
        // From a bursts value: "MIN-MAX", "MIN-MAX@GAPMIN-GAPMAX" or "on" (the sizes and gaps as
        // they are), each optionally followed by ",SEED"; or "off". False, with nothing changed,
        // for anything else (sizes from 1, gaps from 0, neither range upside down).
        bool setBursts(const QString &value);
        // Noise bytes from hex ("3582", "35 82 01"), or none from "off"; false, with noise
        // untouched, for anything else.
        static bool setNoise(QByteArray &noise, const QString &value);
    };

    struct Received {
        Transport transport;
        FrameScanner::Kind kind;
        QByteArray bytes;
    };

    explicit StandIn(QObject *parent = nullptr);
    ~StandIn() override;

    // Opens the pty and listens on 127.0.0.1:tcpPort (0 = any free port).
    bool start(quint16 tcpPort = 0, QString *error = nullptr);
    QString ptyPath() const { return ptyPath_; }
    quint16 tcpPort() const;

    // One line per received item: "<serial|tcp> <frame|probe|junk> <hex bytes>".
    void setLog(QIODevice *device) { log_ = device; }
    static QString logLine(const Received &item);

    Faults faults;
    DeviceModel &model() { return model_; }

    // The reply the processor gives to a frame; the model is updated on the way.
    QByteArray respond(const QByteArray &frame);

    // Closes the pty master: the panel's port hangs up.
    void hangUp();
    // Bytes to the panel's serial side as they are, outside any exchange (after
    // what the line still holds).
    void sendSerial(const QByteArray &bytes) { ptyLine_->send(bytes); }
    void closeTcpClients();
    int tcpClientCount() const { return clients_.size(); }
    // Whether the panel holds the pty's serial side open (as last seen).
    bool ptyInUse() const { return slaveOpen_; }

    // The firmware update mode: the image of the last update, and whether
    // its end frame came.
    QByteArray updateImage() const { return update_.image(); }
    bool updateComplete() const { return update_.complete(); }

    QList<Received> received() const { return received_; }
    QList<QByteArray> frames(Transport transport) const;
    int probes(Transport transport) const;
    void clearReceived() { received_.clear(); }

signals:
    void frameReceived(int transport, QByteArray frame);
    // Bytes the stand-in writes to a line, one signal per write: a reader sees them arrive as
    // these, or several of them run together. On the pty they are signalled while no one holds
    // it open too (and lost).
    void written(int transport, QByteArray bytes);
    void updateFinished(QByteArray image);

private:
    bool openPty(QString *error);
    void readPty();
    void pollClosedPty();
    void writePty(const QByteArray &bytes);
    void flushPty();
    void endPtySession();
    void feedSerial(const QByteArray &bytes);
    void handleUpdate();
    void answerUpdate(const QByteArray &frame);
    void paceLine(int bytes) const;
    void acceptClient();
    void readClient(QTcpSocket *client);
    void handle(Transport transport, FrameScanner &scanner, QTcpSocket *client);
    void answerProbe(Transport transport, QTcpSocket *client);
    enum class ReplyKind { Command, Update };
    // One write of a reply and the wait before it (-1: none).
    struct Write {
        QByteArray bytes;
        int gapMs;
    };
    void sendReply(Transport transport, QTcpSocket *client, const QByteArray &reply, ReplyKind kind);
    QByteArray withBodyFaults(const QByteArray &reply) const;
    int splitPoint(int before, int replySize, int total) const;
    QVector<Write> inBursts(const QVector<Write> &writes);
    int linePace() const;
    ReplyLine *lineOf(Transport transport, QTcpSocket *client) const;
    void record(Transport transport, const FrameScanner::Item &item);
    QByteArray respondShort(const QByteArray &frame);
    QByteArray respondRequest(const QByteArray &frame);

    DeviceModel model_;
    int masterFd_ = -1;
    bool slaveOpen_ = false;
    QString ptyPath_;
    ReplyLine *ptyLine_;        // every byte to the pty goes through it
    QByteArray ptyBacklog_;     // bytes the pty could not take yet; later bytes go behind them
    int ptySession_ = 0;        // counts the panel's closes of the pty and the hang-ups
    QSocketNotifier *ptyNotifier_ = nullptr;
    QTimer *closedPtyPoll_ = nullptr;
    FrameScanner ptyScanner_;
    UpdateMode update_;
    QByteArray enterPending_;   // serial bytes that may begin the enter-update request
    QTcpServer *server_ = nullptr;
    struct Client {
        FrameScanner scanner;
        ReplyLine *line = nullptr;
    };
    QHash<QTcpSocket *, Client> clients_;
    QIODevice *log_ = nullptr;
    QList<Received> received_;
    QRandomGenerator burstRandom_;
    bool burstsDrawn_ = false;   // the command reply before went in bursts drawn from burstRandom_
    quint32 burstSeedDrawn_ = 0;
};

#endif // STANDIN_H
