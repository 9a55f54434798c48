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

struct Reply {
    Kind kind = Kind::None;
    int batch = 0;      // 1..6 for Kind::Batch
    QByteArray body;    // the bytes after the batch header, up to the end of the read
};

// Body size of batch n (1..6); 0 for any other n.
int bodySize(int n);

// Finds the first recognised reply header in the bytes of one read; bytes
// before it (noise, the tail of an earlier reply, other acknowledgements
// whole) are skipped. tailOwed: the bytes still missing of a batch the last
// read cut short (missingBytes of that reply). Unless the read is replies from
// its first byte on, or begins with a whole batch where a cut one stands
// behind that many bytes, a reply right behind them counts before any header
// those bytes may seem to hold.
Reply recognise(const QByteArray &data, int tailOwed = 0);

// Bytes of the batch's body that the read did not hold; 0 for a whole batch or another reply.
int missingBytes(const Reply &reply);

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
