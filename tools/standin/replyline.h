#ifndef REPLYLINE_H
#define REPLYLINE_H

#include <QByteArray>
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
    // before them went out (from now when nothing is queued).
    void send(const QByteArray &bytes, int gapMs = -1);
    // Drops what waits: the line's reader is gone.
    void clear();

private:
    struct Part {
        QByteArray bytes;
        int gapMs;
    };

    void writeDueParts();
    void writeWaitingPart();

    Writer write_;
    QQueue<Part> parts_;
    QTimer *gap_;
};

#endif // REPLYLINE_H
