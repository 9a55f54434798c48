#ifndef UPDATEPROTOCOL_H
#define UPDATEPROTOCOL_H

#include <QByteArray>
#include <QtGlobal>
#include <initializer_list>

// The processor's firmware update mode, as the panel and the stand-in
// processor speak it over the serial port. The fixed bytes belong to the
// processor's boot loader.
//
// Enter-update handshake (computer to processor, 9 bytes each):
//   enter request    55 AA 75 70 64 01 45 4E  sum
//   confirm request  55 AA 75 70 64 01 43 46  sum
//   sum = low 8 bits of bytes 6 + 7 + 8 (counted from 1)
// Handshake acknowledgement (processor to computer, at least 4 bytes):
//   55 AA 06 status   status 01 ready (send the confirm request), 02 go
//
// Data frame:  01 01 n L <L image bytes> C   n 1..255 (after 255 comes 1),
//              L 1..128, C makes all bytes add up to 0 modulo 256
// End frame:   01 01 n 00 E                  E = C' - 1 of the last data
//                                            acknowledgement (0 without one)
// Data acknowledgement (5 bytes looked at):
//   01 01 n L' C'  with S = n + L' + 2: C' = 256 - S for S up to 256, else FF
namespace UpdateProtocol {

constexpr int kRequestSize = 9;
constexpr int kHandshakeReplySize = 4;
constexpr int kDataReplySize = 5;
constexpr int kMaxChunk = 128;
constexpr quint8 kDataLead = 0x01;
constexpr quint8 kReady = 0x01;
constexpr quint8 kGo = 0x02;

inline QByteArray request(char a, char b)
{
    QByteArray frame("\x55\xAA\x75\x70\x64\x01", 6);
    frame.append(a);
    frame.append(b);
    const int sum = static_cast<quint8>(frame.at(5)) + static_cast<quint8>(a) + static_cast<quint8>(b);
    frame.append(static_cast<char>(sum & 0xFF));
    return frame;
}

inline QByteArray enterRequest() { return request('\x45', '\x4E'); }
inline QByteArray confirmRequest() { return request('\x43', '\x46'); }
inline QByteArray ackPrefix() { return QByteArray("\x55\xAA\x06", 3); }

// The byte that makes the sum of all bytes 0 modulo 256.
inline quint8 balance(const QByteArray &bytes)
{
    unsigned sum = 0;
    for (char c : bytes)
        sum += static_cast<quint8>(c);
    return static_cast<quint8>((256 - sum % 256) % 256);
}

// Checksum byte of the data acknowledgement of frame n with length byte L.
inline quint8 ackChecksum(quint8 number, quint8 length)
{
    const int s = number + length + 2;
    return s <= 256 ? static_cast<quint8>(256 - s) : quint8(0xFF);
}

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v & 0xFF));
    return out;
}

inline QByteArray dataFrame(quint8 number, const QByteArray &chunk)
{
    QByteArray frame = bytes({kDataLead, kDataLead, number, chunk.size()}) + chunk;
    frame.append(static_cast<char>(balance(frame)));
    return frame;
}

inline QByteArray endFrame(quint8 number, quint8 endByte)
{
    return bytes({kDataLead, kDataLead, number, 0, endByte});
}

inline QByteArray dataAck(quint8 number, quint8 length)
{
    return bytes({kDataLead, kDataLead, number, length, ackChecksum(number, length)});
}

inline quint8 nextFrameNumber(quint8 number) { return number == 255 ? quint8(1) : quint8(number + 1); }

} // namespace UpdateProtocol

#endif // UPDATEPROTOCOL_H
