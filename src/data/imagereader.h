#ifndef IMAGEREADER_H
#define IMAGEREADER_H

#include "alldata.h"
#include "valuecodec.h"

#include <QByteArray>
#include <cstdint>

// Reads a parameter file image, a dump or an upload batch: bytes past the end read as 0.
// Band values are stored as read, whatever they decode to, and each EQ block is handed to its chart.

class ImageReader
{
public:
    explicit ImageReader(const QByteArray &data, int start = 0)
        : data_(data), pos_(start) {}

    int u8() { return pos_ < data_.size() ? static_cast<uint8_t>(data_.at(pos_++)) : (++pos_, 0); }
    int s8() { return static_cast<int8_t>(static_cast<uint8_t>(u8())); }
    int u16()
    {
        const int high = u8();
        return (high << 8) | u8();
    }
    void skip(int n) { pos_ += n; }

    // The file's EQ block: n gains, n Q bytes, n frequency indexes.
    void eqBlock(int k, int n)
    {
        int gains[7], qs[7], freqs[7];
        for (int i = 0; i < n; ++i)
            gains[i] = u16();
        for (int i = 0; i < n; ++i)
            qs[i] = u8();
        for (int i = 0; i < n; ++i)
            freqs[i] = u16();
        for (int i = 0; i < n; ++i)
            storeBand(k, i, gains[i], qs[i], freqs[i]);
        feedChart(k, n);
    }

    // The dump's EQ bands: Q byte, one-byte gain, frequency index per band.
    void dumpBands(int k, int n)
    {
        for (int i = 0; i < n; ++i) {
            const int q = u8();
            const int gain = u8();
            storeBand(k, i, gain, q, u16());
        }
        feedChart(k, n);
    }

private:
    // Gain word, Q byte and frequency index, each read unsigned.
    static void storeBand(int k, int i, int gainWord, int qByte, int freqIndex)
    {
        Channel_Param &rec = AllData::channel_parm[k];
        rec.gain[i] = ValueCodec::decodeGain(gainWord);
        rec.q[i] = ValueCodec::decodeQ(qByte);
        rec.freq[i] = static_cast<float>(AllData::IndexToFreq(freqIndex));
    }

    static void feedChart(int k, int n)
    {
        if (AllData::chartBandsHook)
            AllData::chartBandsHook(k, n);
    }

    const QByteArray &data_;
    int pos_;
};

// The blocks of the parameter file image. The file holds them back to back in this order; the
// processor sends each as one upload batch (music 1, outputs 4, microphone 2, effect 3, sends 6).
namespace ImageBlocks {
void readMusic(ImageReader &r);
void readOutputs(ImageReader &r);   // main outputs, then the subwoofer
void readMicrophone(ImageReader &r);
void readEffect(ImageReader &r);    // echo and reverb records, then their parameters
void readSends(ImageReader &r);     // sound card and live-stream sends
} // namespace ImageBlocks

#endif // IMAGEREADER_H
