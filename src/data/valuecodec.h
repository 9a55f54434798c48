#ifndef VALUECODEC_H
#define VALUECODEC_H

#include <cstdint>

// Fixed-point encodings of band values shared by frames, parameter files and uploads.
// All arithmetic is done in float, as the store holds floats; a conversion of a value that
// does not fit (NaN, infinity, huge) never invokes undefined behaviour: such a value counts as 0.
namespace ValueCodec {

// x truncated toward zero; 0 for NaN, infinity or a magnitude of 2^62 and more.
int64_t wideTruncate(float x);
// x rounded to the nearest integer, halves up (2.5 -> 3, -2.5 -> -2); 0 where wideTruncate gives 0.
int64_t wideRoundHalfUp(float x);
// An integer of any width limited to the int range (keeps the sign, saturates).
int clampToInt(int64_t v);
// x truncated toward zero and limited to the int range; 0 for NaN.
int saturatingInt(double x);

inline uint8_t low8(int64_t v) { return static_cast<uint8_t>(static_cast<uint64_t>(v) & 0xFFu); }
inline uint16_t low16(int64_t v) { return static_cast<uint16_t>(static_cast<uint64_t>(v) & 0xFFFFu); }

// Band gain in dB -> (g + 15) x 10 rounded, low 16 bits.
uint16_t encodeGain(float gainDb);
// Band gain in dB -> the same value, low 8 bits (the one-byte gain of the full dump).
uint8_t encodeGainByte(float gainDb);
// Band Q -> Q x 10 rounded, low 8 bits.
uint8_t encodeQ(float q);
// Band frequency in Hz, truncated to whole Hz -> frequency index, low 16 bits.
uint16_t encodeFreq(float hz);
// Whole Hz -> frequency index, low 16 bits.
uint16_t encodeFreqHz(int hz);
// Float truncated toward zero: low 8 bits of its 16-bit value / low 16 bits.
uint8_t truncByte(float x);
uint16_t truncWord(float x);

float decodeGain(int word);
float decodeQ(int byte);

} // namespace ValueCodec

#endif // VALUECODEC_H
