/*
 * Cuts the line into replies by length and carries what a read leaves unfinished into the next
 * call, as a lone first byte in head or a count in owed_. take() settles that remainder first,
 * then walks the replies behind it. A gap in the offsets or a header without a length drops the
 * remainder, and framing restarts only behind a discard or with reset().
 */
#include "shell/lineframer.h"

#include "connect/linetake.h"
#include "shell/uploadbatch.h"

namespace {

quint8 byteAt(const QByteArray &data, int i)
{
    return static_cast<quint8>(data.at(i));
}

} // namespace

void LineFramer::reset(qint64 lineOffset)
{
    at = lineOffset;
    lost_ = false;
    head = -1;
    owed_ = 0;
}

void LineFramer::lose()
{
    lost_ = true;
    head = -1;
    owed_ = 0;
}

LineFramer::Read LineFramer::take(const QByteArray &data, qint64 lineOffset, int how)
{
    Read read;
    if (lineOffset != at)
        lose();
    at = lineOffset + data.size();
    if (lost_) {
        // The line was emptied: what comes next answers a frame sent after it.
        if (how == LineTake::Discarded)
            reset(at);
        read.framedToEnd = data.isEmpty();
        return read;
    }

    const int size = data.size();
    int i = 0;
    if (head >= 0 && size > 0) {
        const int length = UploadBatch::replyLength(quint8(head), byteAt(data, 0));
        head = -1;
        if (length == 0) {
            lose();
            read.framedToEnd = false;
            return read;
        }
        // Both header bytes are accounted for, one from an earlier read and one here, so a 4-byte
        // acknowledgement still owes 2.
        owed_ = length - 2;
        i = 1;
    }
    const int rest = qMin(owed_, size - i);
    owed_ -= rest;
    i += rest;
    read.passedOver = i;

    while (i < size) {
        if (i + 1 == size && UploadBatch::mayBeginReply(byteAt(data, i))) {
            head = byteAt(data, i);
            read.framedToEnd = false;
            break;
        }
        const int length = i + 1 < size ? UploadBatch::replyLength(byteAt(data, i), byteAt(data, i + 1)) : 0;
        if (length == 0) {
            lose();
            read.framedToEnd = false;
            break;
        }
        if (i + length > size) {
            // Three bytes of a 4-byte acknowledgement leave 1 owed, and framedToEnd stays true.
            owed_ = i + length - size;
            break;
        }
        read.replies.append(data.mid(i, length));
        i += length;
    }
    return read;
}
