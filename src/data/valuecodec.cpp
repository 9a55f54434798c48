/*
 * Converts band values between floats and the integer fields of frames and files. A float passes
 * through wideTruncate or wideRoundHalfUp, which turn anything unfit into 0, and then low8 or
 * low16 keeps the low bits, so an integer too large for its field wraps instead of saturating.
 * clampToInt and saturatingInt limit to the int range, and the decoders undo the gain and Q
 * scaling without a range check.
 */
#include "valuecodec.h"

#include "alldata.h"

#include <cmath>
#include <limits>

namespace ValueCodec {

namespace {
// Far below 2^63, so neither the cast to int64_t nor the + 1 in wideRoundHalfUp can overflow.
constexpr float kWideLimit = 4611686018427387904.0f; // 2^62, exactly representable

bool fitsWide(float x)
{
    return std::isfinite(x) && x < kWideLimit && x > -kWideLimit;
}
} // namespace

int64_t wideTruncate(float x)
{
    return fitsWide(x) ? static_cast<int64_t>(x) : 0;
}

int64_t wideRoundHalfUp(float x)
{
    if (!fitsWide(x))
        return 0;
    // floor(x + 0.5f) would misround values just below a half; x - floor(x) is exact.
    const float down = std::floor(x);
    const int64_t result = static_cast<int64_t>(down);
    return (x - down >= 0.5f) ? result + 1 : result;
}

int saturatingInt(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

int clampToInt(int64_t v)
{
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

uint16_t encodeGain(float gainDb)
{
    // 0 dB gives 150; -16 dB gives -10, which wraps to 65526.
    return low16(wideRoundHalfUp((gainDb + 15.0f) * 10.0f));
}

uint8_t encodeGainByte(float gainDb)
{
    // 12 dB gives 270, of which the byte keeps 14.
    return low8(wideRoundHalfUp((gainDb + 15.0f) * 10.0f));
}

uint8_t encodeQ(float q)
{
    return low8(wideRoundHalfUp(q * 10.0f));
}

uint16_t encodeFreq(float hz)
{
    return encodeFreqHz(clampToInt(wideTruncate(hz)));
}

uint16_t encodeFreqHz(int hz)
{
    return low16(AllData::FreqToIndex(hz));
}

uint8_t truncByte(float x)
{
    return low8(low16(wideTruncate(x)));
}

uint16_t truncWord(float x)
{
    return low16(wideTruncate(x));
}

float decodeGain(int word)
{
    return static_cast<float>(word) / 10.0f - 15.0f;
}

float decodeQ(int byte)
{
    return static_cast<float>(byte) / 10.0f;
}

} // namespace ValueCodec
