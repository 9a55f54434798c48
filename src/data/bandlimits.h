#ifndef BANDLIMITS_H
#define BANDLIMITS_H

#include <cstdint>

// One EQ band as decoded from a parameter file or an upload batch. The raw words are first
// limited to what the band editor can hold, so a damaged block cannot put the editor or the
// chart out of range; every in-range word decodes to a value that encodes back to itself.
struct DecodedBand {
    float gain; // dB
    float q;
    float freq; // Hz
};

namespace BandLimits {

constexpr int kGainWordMin = 0;
constexpr int kGainWordMax = 300;   // -15 .. +15 dB
constexpr int kQByteMin = 3;        // Q 0.3
constexpr int kQByteMax = 150;      // Q 15.0
constexpr int kFreqIndexMin = 0;    // 20 Hz
constexpr int kFreqIndexMax = 2855; // 20000 Hz

int limitGainWord(int word);
int limitQByte(int byte);
int limitFreqIndex(int index);

// Gain word, Q byte and frequency index as read (unsigned) -> limited and decoded band.
DecodedBand decodeBand(int gainWord, int qByte, int freqIndex);

} // namespace BandLimits

#endif // BANDLIMITS_H
