/*
 * Turns raw band words into gain, Q and frequency, holding each to its range in the header first.
 */
#include "bandlimits.h"

#include "alldata.h"
#include "valuecodec.h"

#include <algorithm>

namespace BandLimits {

int limitGainWord(int word)
{
    return std::clamp(word, kGainWordMin, kGainWordMax);
}

int limitQByte(int byte)
{
    return std::clamp(byte, kQByteMin, kQByteMax);
}

int limitFreqIndex(int index)
{
    return std::clamp(index, kFreqIndexMin, kFreqIndexMax);
}

DecodedBand decodeBand(int gainWord, int qByte, int freqIndex)
{
    // Limits come before decoding: gain word 400 becomes 300, Q byte 0 becomes 3.
    DecodedBand band;
    band.gain = ValueCodec::decodeGain(limitGainWord(gainWord));
    band.q = ValueCodec::decodeQ(limitQByte(qByte));
    band.freq = static_cast<float>(AllData::IndexToFreq(limitFreqIndex(freqIndex)));
    return band;
}

} // namespace BandLimits
