#ifndef LINEFRAMER_H
#define LINEFRAMER_H

#include <QByteArray>
#include <QList>

// Frames the bytes the link takes off the line into the processor's replies, from the moment
// the link comes up: each reply begins where the one before it ended, and its first two bytes
// give its length (an acknowledgement 35 82 and two bytes, a batch 10 n and its body). Every
// byte taken is seen, those of reads the link handed over, of ticks it dropped and of its
// discards, so the rest of a reply is passed over exactly wherever its header came.
//
// Bytes where a reply should begin that begin none lose the framing: nothing is framed until
// the next discard, after which the line's next byte begins a reply again.
class LineFramer
{
public:
    struct Read {
        QList<QByteArray> replies; // the whole replies that lie inside the read, in order
        int passedOver = 0;       // bytes at its start that belong to a reply begun before it
        // Every byte of the read lies in a reply, the last perhaps cut short by the read's end
        // after its two header bytes: no noise, and no lone first byte still to be decided.
        bool framedToEnd = true;
    };

    // A new line: its next byte begins a reply.
    void reset(qint64 lineOffset = 0);
    // The place of the next byte on the line.
    qint64 position() const { return at; }
    bool lost() const { return lost_; }
    // Bytes of the reply under way that the line still owes.
    int owed() const { return owed_; }

    // Frames the bytes taken at lineOffset, how being a LineTake value. Bytes that do not stand
    // where the last ones ended (the framer missed some) lose the framing.
    Read take(const QByteArray &data, qint64 lineOffset, int how);
    // Where the line's replies end is not known any more (a reply of a form the framer does not
    // measure): nothing is framed until the next discard.
    void lose();

private:
    qint64 at = 0;
    bool lost_ = false;
    int head = -1;     // the first byte of a reply whose second byte has not come yet, -1 for none
    int owed_ = 0;     // bytes of the reply under way still to come
};

#endif // LINEFRAMER_H
