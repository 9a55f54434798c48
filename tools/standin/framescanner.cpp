#include "framescanner.h"

namespace {

bool checksumValid(const QByteArray &frame)
{
    // Payload from byte 7; the last byte is the low 8 bits of the sum of the others.
    unsigned sum = 0;
    for (int i = 7; i < frame.size() - 1; ++i)
        sum += byteAt(frame, i);
    return (sum & 0xFF) == byteAt(frame, frame.size() - 1);
}

// ..., 0x10, x, 0x08: upload request, mode recall, preset recall.
bool isRequestShape(const QByteArray &frame)
{
    return byteAt(frame, 9) == 0x10 && byteAt(frame, frame.size() - 1) == 0x08;
}

bool isPresetStore(const QByteArray &bytes)
{
    return byteAt(bytes, 6) == 2 && (byteAt(bytes, 7) == 11 || byteAt(bytes, 7) == 12);
}

bool shortFrameValid(const QByteArray &frame)
{
    const quint8 a = byteAt(frame, 7);
    const quint8 b = byteAt(frame, 8);
    switch (byteAt(frame, 6)) {
    case 2:
        if (isPresetStore(frame))
            return isRequestShape(frame);
        return (a == 0xFA && b == 0xFA) || (a == 0x01 && (b == 0x7F || b == 0x00));
    case 4:
    case 7:
    case 9:
        return checksumValid(frame);
    case 5:
        return checksumValid(frame) || isRequestShape(frame);
    default:
        return false;
    }
}

} // namespace

FrameScanner::FrameScanner(const QByteArray &probe)
    : probe_(probe)
{
}

QByteArray FrameScanner::header()
{
    return QByteArray("\xA7t8264", kHeaderSize);
}

void FrameScanner::feed(const QByteArray &bytes)
{
    buffer_.append(bytes);
    if (buffer_.size() > kBufferLimit)
        buffer_.remove(0, buffer_.size() - kBufferLimit);
}

int FrameScanner::frameLength(const QByteArray &bytes)
{
    if (bytes.size() < kHeaderSize + 1)
        return 0;
    const quint8 lead = byteAt(bytes, 6);
    if (lead == 0xFF) {
        // No length byte: the data-file frame (0xFF 0x13 + file) or the full dump (0xFF 0x14).
        if (bytes.size() < 8)
            return 0;
        const int total = byteAt(bytes, 7) == 0x13 ? kHeaderSize + 2 + kFileSize
                        : byteAt(bytes, 7) == 0x14 ? 257
                                               : -1;
        if (total < 0)
            return -1;
        // A complete header inside the body means the long frame was cut short.
        if (bytes.indexOf(header(), 8) >= 0 && bytes.indexOf(header(), 8) < total)
            return -1;
        return bytes.size() >= total ? total : 0;
    }
    if (lead != 2 && lead != 4 && lead != 5 && lead != 7 && lead != 9)
        return -1;
    if (lead == 2 && bytes.size() < 8)
        return 0;
    // The preset store frames carry 4 bytes after a length byte of 2.
    const int payload = isPresetStore(bytes) ? 4 : lead;
    const int total = kHeaderSize + 1 + payload;
    if (bytes.size() < total)
        return 0;
    return shortFrameValid(bytes.left(total)) ? total : -1;
}

// Bytes at the front that belong to nothing: up to the next possible header or probe.
int FrameScanner::junkLength() const
{
    int i = 1;
    while (i < buffer_.size()) {
        const char c = buffer_.at(i);
        if (c == header().at(0) || (!probe_.isEmpty() && c == probe_.at(0)))
            break;
        ++i;
    }
    return i;
}

bool FrameScanner::next(Item &item)
{
    if (buffer_.isEmpty())
        return false;

    const QByteArray head = header();
    const int prefix = qMin(buffer_.size(), kHeaderSize);
    if (buffer_.left(prefix) == head.left(prefix)) {
        if (prefix < kHeaderSize)
            return false;
        const int length = frameLength(buffer_);
        if (length == 0)
            return false;
        if (length > 0) {
            item = {Kind::Frame, buffer_.left(length)};
            buffer_.remove(0, length);
            return true;
        }
    } else if (!probe_.isEmpty()) {
        const int probePrefix = qMin(buffer_.size(), probe_.size());
        if (buffer_.left(probePrefix) == probe_.left(probePrefix)) {
            if (probePrefix < probe_.size())
                return false;
            item = {Kind::Probe, probe_};
            buffer_.remove(0, probe_.size());
            return true;
        }
    }
    const int junk = junkLength();
    item = {Kind::Junk, buffer_.left(junk)};
    buffer_.remove(0, junk);
    return true;
}
