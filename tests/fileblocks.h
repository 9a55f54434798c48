#ifndef FILEBLOCKS_H
#define FILEBLOCKS_H

// The six EQ blocks of the parameter file, in file order: where each starts, how many bands it
// holds and the EQ record it feeds. A block holds every band's gain word, then every Q byte, then
// every frequency index word.
struct EqBlock {
    int offset;
    int bands;
    int record;
};
constexpr EqBlock kEqBlocks[] = {{0, 7, 0}, {47, 5, 3}, {76, 5, 6}, {104, 7, 1}, {145, 5, 2}, {174, 5, 12}};

// Byte offsets of band b's gain word, Q byte and frequency index in a block.
constexpr int gainAt(const EqBlock &k, int b) { return k.offset + 2 * b; }
constexpr int qAt(const EqBlock &k, int b) { return k.offset + 2 * k.bands + b; }
constexpr int freqAt(const EqBlock &k, int b) { return k.offset + 3 * k.bands + 2 * b; }

#endif // FILEBLOCKS_H
