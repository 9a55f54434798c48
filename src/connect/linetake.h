#ifndef LINETAKE_H
#define LINETAKE_H

// How the link took bytes off the line (CommunicationThread::LineTaken).
namespace LineTake {
enum : int {
    Answer = 0,    // a poll tick's read that held the awaited key: handed over by ReadyRead
    Unmatched = 1, // a poll tick's read without the key: dropped
    Discarded = 2, // dropped before a frame went out, or on request; may be empty
};
} // namespace LineTake

#endif // LINETAKE_H
