#ifndef SEQUENCEWIRING_H
#define SEQUENCEWIRING_H

// The view end of the link (ConnectSequence) wired to a link under test and its stand-in, as
// the main view wires it to the program's link.

#include "connect/linkharness.h"
#include "shell/connectsequence.h"

#include <memory>

// Frames, closes and discards go to whatever link the harness holds when they are asked.
inline void wireToLink(ConnectSequence *seq, const std::unique_ptr<LinkHarness> &harness)
{
    const std::unique_ptr<LinkHarness> *h = &harness;
    QObject::connect(seq, &ConnectSequence::CommunicationWrite, seq,
                     [h](QByteArray key, QByteArray frame) { (*h)->write(key, frame); });
    QObject::connect(seq, &ConnectSequence::CommunicationClose, seq, [h] { (*h)->close(); });
    QObject::connect(seq, &ConnectSequence::CommunicationDiscard, seq, [h] { (*h)->discardInput(); });
    QObject::connect(seq, &ConnectSequence::CommunicationResync, seq, [h] { (*h)->discardBeforeNextFrame(); });
}

// The link's reports, and every byte it takes off the line, come to the view end.
inline void wireFromLink(ConnectSequence *seq, LinkHarness &harness)
{
    QObject::connect(&harness.relay, &LinkRelay::checkout, seq, &ConnectSequence::CommunicationCheckout);
    QObject::connect(&harness.relay, &LinkRelay::taken, seq, &ConnectSequence::CommunicationLine);
}

#endif // SEQUENCEWIRING_H
