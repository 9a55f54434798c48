/*
 * Builds expected byte sequences for comparison with real frames. Most commands start from
 * bytes(), then pass through withSum() or plain(), which add the header and the length, and for
 * withSum() a checksum; the key helpers return bare bytes without a header.
 */
#ifndef WIREFRAMES_H
#define WIREFRAMES_H

// Command frames and reply keys as the processor expects them, written out
// byte by byte from the wire format rather than through the store's builders.

#include <QByteArray>
#include <initializer_list>

namespace frames {

// Keeps the low 8 bits of each value, so callers can pass value >> 8 and value to get a big-endian
// pair: 20000 becomes 0x4E, 0x20.
inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v & 0xFF));
    return out;
}

inline QByteArray header()
{
    // The hex escape ends at t, which is no hex digit, so the literal is one byte plus five
    // characters.
    return QByteArray("\xA7t8264", 6);
}

// header, LEN, payload, SUM of the payload
inline QByteArray withSum(const QByteArray &payload)
{
    int sum = 0;
    for (char c : payload)
        sum += static_cast<quint8>(c);
    // The length counts the checksum byte, but the sum covers the payload alone:
    // storeToPosition(3) has payload 9, 1, 3, length 4 and sum 13.
    return header() + char(payload.size() + 1) + payload + char(sum & 0xFF);
}

inline QByteArray plain(const QByteArray &payload)
{
    // No checksum here, so the length is exactly the payload size.
    return header() + char(payload.size()) + payload;
}

inline QByteArray param(int group, int item, int value) { return withSum(bytes({group, item, value})); }
inline QByteArray param16(int group, int item, int value)
{
    return withSum(bytes({group, item, value >> 8, value}));
}
inline QByteArray band(int group, int band, int q, int gain, int freqIndex)
{
    return withSum(bytes({group, 1, band, q, gain >> 8, gain, freqIndex >> 8, freqIndex}));
}
inline QByteArray storeToPosition(int position) { return withSum(bytes({9, 1, position})); }
inline QByteArray heartbeat() { return plain(bytes({0xFA, 0xFA})); }
inline QByteArray connectCommand() { return plain(bytes({0x01, 0x7F})); }
inline QByteArray disconnectCommand() { return plain(bytes({0x01, 0x00})); }
inline QByteArray batchRequest(int n) { return plain(bytes({0, 0, 0x10, n, 0x08})); }
inline QByteArray modeRecall(int mode, int batch) { return plain(bytes({0x11, mode, 0x10, batch, 0x08})); }
inline QByteArray presetRecall(int group, int preset, int part)
{
    return plain(bytes({group, preset, 0x10, part, 0x08}));
}
inline QByteArray presetStore(int group, int preset)
{
    return header() + bytes({2, group, preset, 0x10, 0x08});
}
// The file follows as it is, with no length computed from it and no checksum.
inline QByteArray dataFile(const QByteArray &file) { return header() + bytes({0xFF, 0x13}) + file; }

inline QByteArray key(int a, int b) { return bytes({0x35, 0x82, a, b}); }
inline QByteArray uploadKey(int n) { return bytes({0x10, n}); }
// presetKey(3, 2) gives 0x10, 3, 3, 3: the part number once in the key, then repeated.
inline QByteArray presetKey(int part, int repeat) { return uploadKey(part) + QByteArray(repeat, char(part)); }

} // namespace frames

#endif // WIREFRAMES_H
