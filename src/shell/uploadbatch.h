#ifndef UPLOADBATCH_H
#define UPLOADBATCH_H

#include <QByteArray>

// The processor's replies that the main view acts on: the connect and
// disconnect acknowledgements and the six upload batches (0x10, n, body) in
// which it sends its whole parameter set.
namespace UploadBatch {

constexpr int kFirst = 1;
constexpr int kLast = 6;

enum class Kind { None, ConnectAck, DisconnectAck, Batch };

// Body size of batch n (1..6); 0 for any other n.
int bodySize(int n);

// The length of the reply whose first two bytes these are: 4 for an acknowledgement (35 82),
// 2 and the body for a batch (10 n); 0 where they begin no reply.
int replyLength(quint8 first, quint8 second);
// Whether a reply may begin with this byte.
bool mayBeginReply(quint8 first);

// What a whole reply is: the connect or disconnect acknowledgement (35 82 01 7F / 00), a
// batch (its number in *batch), or None for any other acknowledgement.
Kind kindOf(const QByteArray &reply, int *batch);

// The modes the panel has a button for.
constexpr int kFirstMode = 1;
constexpr int kLastMode = 8;
inline bool isMode(int n) { return n >= kFirstMode && n <= kLastMode; }

// Stores the body of batch n in the store and hands its EQ curves to the
// charts. A body shorter than the batch is refused and nothing is stored;
// bytes past the batch are ignored. Every value is stored as read, band
// values included, one-byte fields signed (0xFF is -1), and the pages show
// what their controls can.
bool parse(int n, const QByteArray &body);

} // namespace UploadBatch

#endif // UPLOADBATCH_H
