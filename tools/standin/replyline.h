#ifndef REPLYLINE_H
#define REPLYLINE_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QQueue>

#include <functional>

class QTimer;

// The bytes the stand-in sends on one line (its pty, or one TCP client), in
// the order they were queued: a part that waits for its time holds back every
// part queued after it, as one serial line or TCP stream never reorders bytes.
class ReplyLine : public QObject
{
public:
    using Writer = std::function<void(const QByteArray &)>;

    ReplyLine(Writer write, QObject *parent);

    // Queues bytes to go out as soon as every part before them has; with
    // gapMs >= 0, a timer of gapMs is waited for first, from when the part
    // before them went out (from now when nothing is queued). With
    // bytesPerSecond > 0 they go out at that pace, a few at a time, and the
    // parts behind them wait until the last one went.
    void send(const QByteArray &bytes, int gapMs = -1, int bytesPerSecond = 0);
    // Drops what waits or trickles: the line's reader is gone.
    void clear();

private:
    struct Part {
        QByteArray bytes;
        int gapMs;
        int bytesPerSecond;
    };

    void writeDueParts();
    void endGap();
    void startTrickle();
    void trickle();

    Writer write_;
    QQueue<Part> parts_;
    QTimer *gap_;
    QTimer *trickle_;
    QElapsedTimer trickleClock_;
    int trickled_ = 0;   // bytes of the head part out so far
};

#endif // REPLYLINE_H
