/*
 * Plays the receiving side of a firmware update: it cuts a byte stream into frames and works out
 * the reply to each. Bytes go in through feed, next hands them back as frames or junk, and respond
 * answers a frame. The enter request opens a session, the confirm request opens the data stage,
 * and numbered data frames then build the image until a zero-length frame completes it. A rejected
 * frame changes no state, so it can be sent again.
 */
#include "updatemode.h"

#include "framescanner.h"
#include "system/updateprotocol.h"

namespace {

constexpr char kNak = 0x15;
constexpr int kBufferLimit = 64 * 1024;

bool isRequest(const QByteArray &frame)
{
    return frame.size() == UpdateProtocol::kRequestSize && byteAt(frame, 0) == 0x55;
}

} // namespace

// Resets the stage and the buffer only; the last image stays readable until an enter request
// arrives.
void UpdateMode::enter()
{
    active_ = true;
    stage_ = Stage::Idle;
    buffer_.clear();
}

void UpdateMode::leave()
{
    active_ = false;
    stage_ = Stage::Idle;
    buffer_.clear();
}

void UpdateMode::feed(const QByteArray &bytes)
{
    buffer_.append(bytes);
    // Past the limit the oldest bytes go, which can cut a frame at the front; next then
    // resynchronises.
    if (buffer_.size() > kBufferLimit)
        buffer_.remove(0, buffer_.size() - kBufferLimit);
}

// Length of the frame at the front of the buffer: 0 when more bytes are
// needed, -1 when the front byte starts no frame.
int UpdateMode::frameLength() const
{
    const quint8 lead = byteAt(buffer_, 0);
    if (lead == 0x55) {
        if (buffer_.size() < 2)
            return 0;
        if (byteAt(buffer_, 1) != 0xAA)
            return -1;
        return buffer_.size() >= UpdateProtocol::kRequestSize ? UpdateProtocol::kRequestSize : 0;
    }
    if (lead == UpdateProtocol::kDataLead) {
        if (buffer_.size() < 4)
            return buffer_.size() >= 2 && byteAt(buffer_, 1) != UpdateProtocol::kDataLead ? -1 : 0;
        if (byteAt(buffer_, 1) != UpdateProtocol::kDataLead || byteAt(buffer_, 3) > UpdateProtocol::kMaxChunk)
            return -1;
        // Four header bytes and one closing byte surround the payload: a length byte of 16 makes
        // 21 bytes, and the end frame is 5.
        const int total = byteAt(buffer_, 3) + 5;
        return buffer_.size() >= total ? total : 0;
    }
    return -1;
}

bool UpdateMode::next(Item &item)
{
    if (buffer_.isEmpty())
        return false;
    const int length = frameLength();
    if (length == 0)
        return false;
    if (length > 0) {
        item = {false, buffer_.left(length)};
        buffer_.remove(0, length);
        return true;
    }
    // The front byte is dropped even if it is a lead byte, since frameLength has refused it;
    // otherwise next would never advance.
    int junk = 1;
    while (junk < buffer_.size() && byteAt(buffer_, junk) != 0x55 && byteAt(buffer_, junk) != UpdateProtocol::kDataLead)
        ++junk;
    item = {true, buffer_.left(junk)};
    buffer_.remove(0, junk);
    return true;
}

QByteArray UpdateMode::nak(const QByteArray &frame)
{
    if (isRequest(frame))
        return QByteArray(2, kNak) + QByteArray(2, '\0');
    return QByteArray(2, kNak) + static_cast<char>(byteAt(frame, 2)) + QByteArray(2, '\0');
}

QByteArray UpdateMode::respond(const QByteArray &frame, int readyRepeats)
{
    return isRequest(frame) ? respondRequest(frame, readyRepeats) : respondData(frame);
}

QByteArray UpdateMode::respondRequest(const QByteArray &frame, int readyRepeats)
{
    if (frame == UpdateProtocol::enterRequest()) {
        // A new session: nothing of an earlier image is kept.
        stage_ = Stage::Ready;
        image_.clear();
        complete_ = false;
        dataFrames_ = 0;
        readies_ = 0;
        expected_ = 1;
        lastAccepted_ = -1;
        lastAck_.clear();
        endByte_ = 0;
        return UpdateProtocol::ackPrefix() + static_cast<char>(UpdateProtocol::kReady);
    }
    if (frame == UpdateProtocol::confirmRequest() && stage_ != Stage::Idle) {
        // With readyRepeats 2, the first two confirm requests get "ready" and the third gets "go".
        if (readies_ < readyRepeats) {
            ++readies_;
            return UpdateProtocol::ackPrefix() + static_cast<char>(UpdateProtocol::kReady);
        }
        stage_ = Stage::Data;
        return UpdateProtocol::ackPrefix() + static_cast<char>(UpdateProtocol::kGo);
    }
    return nak(frame);
}

QByteArray UpdateMode::respondData(const QByteArray &frame)
{
    if (stage_ != Stage::Data)
        return nak(frame);
    const quint8 number = byteAt(frame, 2);
    const quint8 length = byteAt(frame, 3);
    // Must precede the number check, as expected_ has already moved on; repeating the stored reply
    // avoids appending the chunk twice.
    if (number == lastAccepted_ && !lastAck_.isEmpty())
        return lastAck_;   // our acknowledgement was lost or late: the frame came again
    if (number != expected_ || complete_)
        return nak(frame);
    if (length == 0) {
        // The end frame must carry the last acknowledgement's checksum less one, or 0 if no data
        // came.
        if (byteAt(frame, 4) != endByte_)
            return nak(frame);
        complete_ = true;
    } else {
        if (UpdateProtocol::balance(frame) != 0)
            return nak(frame);
        image_.append(frame.mid(4, length));
        ++dataFrames_;
    }
    lastAccepted_ = number;
    lastAck_ = UpdateProtocol::dataAck(number, length);
    // The cast wraps, so a checksum of 0 gives 255.
    endByte_ = static_cast<quint8>(UpdateProtocol::ackChecksum(number, length) - 1);
    expected_ = UpdateProtocol::nextFrameNumber(number);
    return lastAck_;
}
