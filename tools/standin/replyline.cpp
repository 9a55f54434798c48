#include "replyline.h"

#include <QTimer>

ReplyLine::ReplyLine(Writer write, QObject *parent)
    : QObject(parent)
    , write_(std::move(write))
    , gap_(new QTimer(this))
{
    gap_->setSingleShot(true);
    connect(gap_, &QTimer::timeout, this, &ReplyLine::writeWaitingPart);
}

void ReplyLine::send(const QByteArray &bytes, int gapMs)
{
    parts_.enqueue({bytes, gapMs});
    if (parts_.size() == 1)
        writeDueParts();
}

void ReplyLine::clear()
{
    gap_->stop();
    parts_.clear();
}

// Writes the parts at the head that need no wait; the first that does starts the timer.
void ReplyLine::writeDueParts()
{
    while (!parts_.isEmpty()) {
        if (parts_.head().gapMs >= 0) {
            gap_->start(parts_.head().gapMs);
            return;
        }
        write_(parts_.dequeue().bytes);
    }
}

void ReplyLine::writeWaitingPart()
{
    write_(parts_.dequeue().bytes);
    writeDueParts();
}
