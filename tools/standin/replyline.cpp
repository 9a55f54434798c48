#include "replyline.h"

#include <QTimer>

namespace {

constexpr int kTrickleTickMs = 1;
// At most a UART FIFO's worth per tick: a stand-in that ran late catches up
// in pieces, so a reader still sees a long part come in several reads.
constexpr int kTrickleChunk = 16;

} // namespace

ReplyLine::ReplyLine(Writer write, QObject *parent)
    : QObject(parent)
    , write_(std::move(write))
    , gap_(new QTimer(this))
    , trickle_(new QTimer(this))
{
    gap_->setSingleShot(true);
    connect(gap_, &QTimer::timeout, this, &ReplyLine::endGap);
    trickle_->setTimerType(Qt::PreciseTimer);
    trickle_->setInterval(kTrickleTickMs);
    connect(trickle_, &QTimer::timeout, this, &ReplyLine::trickle);
}

void ReplyLine::send(const QByteArray &bytes, int gapMs, int bytesPerSecond)
{
    parts_.enqueue({bytes, gapMs, bytesPerSecond});
    if (parts_.size() == 1)
        writeDueParts();
}

void ReplyLine::clear()
{
    gap_->stop();
    trickle_->stop();
    parts_.clear();
}

// Writes the parts at the head that need no wait; the first that does starts its timer.
void ReplyLine::writeDueParts()
{
    while (!parts_.isEmpty()) {
        const Part &head = parts_.head();
        if (head.gapMs >= 0) {
            gap_->start(head.gapMs);
            return;
        }
        if (head.bytesPerSecond > 0) {
            startTrickle();
            return;
        }
        write_(parts_.dequeue().bytes);
    }
}

void ReplyLine::endGap()
{
    parts_.head().gapMs = -1;
    writeDueParts();
}

void ReplyLine::startTrickle()
{
    trickled_ = 0;
    trickleClock_.start();
    trickle_->start();
}

// Writes the bytes of the head part that a line at its pace has sent by now.
void ReplyLine::trickle()
{
    const Part &head = parts_.head();
    const qint64 due = qMin<qint64>(head.bytes.size(), trickleClock_.nsecsElapsed() * head.bytesPerSecond / 1000000000);
    const int count = int(qMin<qint64>(due - trickled_, kTrickleChunk));
    if (count > 0) {
        write_(head.bytes.mid(trickled_, count));
        trickled_ += count;
    }
    if (trickled_ < head.bytes.size())
        return;
    trickle_->stop();
    parts_.dequeue();
    writeDueParts();
}
