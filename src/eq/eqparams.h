#ifndef EQPARAMS_H
#define EQPARAMS_H

#include <QMetaType>
#include <cstdint>

// The whole EQ curve of one chart: 129 consecutive 32-bit words, copied by value.
struct PEQ_Param {
    float freq[31];
    float gain[31];
    float q[31];
    int32_t type[31];   // 127 in type[0]: low shelf; 127 in type[3]: high shelf; else peaking
    float hpf_freq;     // high-pass (low-cut) corner, Hz once the channel page has set it
    float lpf_freq;     // low-pass (high-cut) corner, Hz once the channel page has set it
    int32_t hpf_type;   // section table 0..9
    int32_t lpf_type;   // section table 0..9
    int32_t band_count; // bands 0..band_count-1 are drawn and editable; -1: no data
};
static_assert(sizeof(PEQ_Param) == 129 * 4, "PEQ_Param is 129 words");

// One edited point as the chart reports it while the user drags.
struct GEQ_Param {
    float gain;    // dB
    float q;
    int16_t freq;  // Hz, truncated toward zero
    int16_t index; // band 0..30, 100 high-pass marker, 200 low-pass marker
};
static_assert(sizeof(GEQ_Param) == 12, "GEQ_Param is 12 bytes");

Q_DECLARE_METATYPE(PEQ_Param)
Q_DECLARE_METATYPE(GEQ_Param)

#endif // EQPARAMS_H
