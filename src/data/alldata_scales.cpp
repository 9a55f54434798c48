#include "alldata.h"
#include "valuecodec.h"

#include <limits>

// The frequency scale: five linear pieces from 20 Hz (index 0) to 20000 Hz (index 2855).
// Out-of-range arguments continue the first or last piece; the sums are made in 64 bits so
// that no argument overflows, and the result keeps the low 32 bits.

int AllData::IndexToFreq(int index)
{
    const int64_t i = index;
    int64_t hz;
    if (i <= 130)
        hz = i + 20;
    else if (i <= 305)
        hz = 2 * i - 110;
    else if (i <= 605)
        hz = 3 * i - 415;
    else if (i <= 1255)
        hz = 4 * i - 1020;
    else
        hz = 10 * i - 8550;
    return static_cast<int>(static_cast<uint32_t>(hz));
}

int AllData::FreqToIndex(int freq)
{
    const int64_t f = freq;
    int64_t index;
    if (f <= 150)
        index = f - 20;
    else if (f <= 500)
        index = (f - 150) / 2 + 130;
    else if (f <= 1400)
        index = (f - 500) / 3 + 305;
    else if (f <= 4000)
        index = (f - 1400) / 4 + 605;
    else
        index = (f - 4000) / 10 + 1255;
    return static_cast<int>(static_cast<uint32_t>(index));
}

float AllData::ByteToGain(float v)
{
    return v / 10.0f - 15.0f;
}

float AllData::ByteToGain(int v)
{
    return ValueCodec::decodeGain(v);
}

float AllData::ByteToGain(double v)
{
    // A double beyond the float range has no float value; saturate instead of converting.
    const double gain = v / 10.0 - 15.0;
    if (gain > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    if (gain < -std::numeric_limits<float>::max())
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(gain);
}

float AllData::GainToSlider(float gain)
{
    return (gain + 15.0f) * 10.0f;
}

int AllData::GainToByte(float gain)
{
    return ValueCodec::clampToInt(ValueCodec::wideRoundHalfUp((gain + 15.0f) * 10.0f));
}
