#ifndef HANDSHAKE_H
#define HANDSHAKE_H

#include <QByteArray>

// The processor's link handshake. These four byte strings belong to the
// processor's firmware: the panel writes a probe and accepts the other end
// when the reply is at least two bytes long and begins with the answer.
//
//   serial probe   1 byte   0x5A
//   serial answer  2 bytes  0xA5 0x01
//   TCP probe      2 bytes  0x5A 0x02
//   TCP answer     2 bytes  0xA5 0x02
//
// None of them can be mistaken for a command frame (those begin with 0xA7)
// or for a reply key (0x35 0x82 ... or 0x10 n ...).
namespace Handshake {

inline QByteArray serialProbe() { return QByteArray("\x5A", 1); }
inline QByteArray serialAnswer() { return QByteArray("\xA5\x01", 2); }
inline QByteArray tcpProbe() { return QByteArray("\x5A\x02", 2); }
inline QByteArray tcpAnswer() { return QByteArray("\xA5\x02", 2); }

// True when a probe reply proves the processor: longer than one byte and
// beginning with the expected answer.
inline bool accepts(const QByteArray &reply, const QByteArray &answer)
{
    return reply.size() > 1 && reply.startsWith(answer);
}

} // namespace Handshake

#endif // HANDSHAKE_H
