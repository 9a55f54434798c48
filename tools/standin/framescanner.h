#ifndef FRAMESCANNER_H
#define FRAMESCANNER_H

#include <QByteArray>

// The byte at i, or 0 past either end: every read of received bytes goes through it.
inline quint8 byteAt(const QByteArray &bytes, int i)
{
    return i >= 0 && i < bytes.size() ? static_cast<quint8>(bytes.at(i)) : 0;
}

// Cuts the byte stream that the processor receives into command frames,
// handshake probes and junk. Garbage and truncated frames never stall it for
// long: it resynchronises on the 0xA7 "t8264" header and rejects a frame
// whose checksum or shape is wrong. All access is bounds-checked.
class FrameScanner
{
public:
    // Update: a frame of the firmware update mode (cut by UpdateMode, not here).
    enum class Kind { Frame, Probe, Junk, Update };
    struct Item {
        Kind kind = Kind::Junk;
        QByteArray bytes;
    };

    static constexpr int kHeaderSize = 6;
    static constexpr int kFileSize = 238;
    static constexpr int kBufferLimit = 64 * 1024;

    // probe: the handshake probe of this transport.
    explicit FrameScanner(const QByteArray &probe = QByteArray());

    void feed(const QByteArray &bytes);
    // Takes the next complete item; false when more bytes are needed.
    bool next(Item &item);
    void clear() { buffer_.clear(); }
    int pending() const { return buffer_.size(); }

    static QByteArray header();
    // Length of the frame at the front of bytes (which begin with the
    // header): 0 when more bytes are needed, -1 when it is no valid frame.
    static int frameLength(const QByteArray &bytes);

private:
    int junkLength() const;

    QByteArray probe_;
    QByteArray buffer_;
};

#endif // FRAMESCANNER_H
