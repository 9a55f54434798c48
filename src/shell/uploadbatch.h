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
    bool readable = true; // the read is replies from its first byte to its end (the last perhaps cut short)
    int restOwed = 0;   // bytes of a reply the read cut short at its end that the line still owes
};

// Body size of batch n (1..6); 0 for any other n.
int bodySize(int n);

// Reads the replies of one read back to back from its first byte, as the
// processor puts them on the line: acknowledgements the view does not act on
// are stepped over whole, and a batch counts only at the read's first byte or
// right behind them. A connect or disconnect acknowledgement is also found behind
// whole batches and behind noise, never inside a batch. When the replies run
// to the read's end, restOwed says how many bytes of the last one are still
// to come.
Reply recognise(const QByteArray &data);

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
