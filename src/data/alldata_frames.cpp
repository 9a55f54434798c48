/*
 * Builds the outgoing byte frames and the keys for their replies. MakeFrame() picks a layout by
 * type number: many types gather their bytes in a Payload, which adds a checksum and has
 * PackFrame() put the header and length byte in front, while others go without checksum or without
 * length. The full dump reads its values from AllData's shared parameter state, so that state must
 * be current before the call. ReplyKey() switches on the same type numbers, so a layout changed in
 * one usually needs a look at the other.
 */
#include "alldata.h"
#include "diag.h"
#include "valuecodec.h"

#include <vector>

using ValueCodec::low8;

namespace {

const char kHeader[] = "\xA7t8264";
// Counts the bytes before the literal's closing NUL, which header() must leave out. The hex escape
// ends at the t, as t is no hex digit.
constexpr int kHeaderSize = 6;
const uint8_t kAck0 = 0x35;
const uint8_t kAck1 = 0x82;

QByteArray header()
{
    return QByteArray(kHeader, kHeaderSize);
}

void appendByte(QByteArray &out, uint8_t b)
{
    out.append(static_cast<char>(b));
}

// High byte first: 300 (0x012C) goes out as 01 2C.
void appendWord(QByteArray &out, uint16_t w)
{
    appendByte(out, static_cast<uint8_t>(w >> 8));
    appendByte(out, static_cast<uint8_t>(w & 0xFF));
}

// Payload under construction: withSum() appends the checksum and packs the frame, plain() packs it as is.
class Payload
{
public:
    Payload &byte(int64_t v) { bytes_.push_back(low8(v)); return *this; }
    Payload &word(uint16_t w) { bytes_.push_back(uint8_t(w >> 8)); bytes_.push_back(uint8_t(w & 0xFF)); return *this; }

    // The sum covers the payload only, not header or length, while the length byte counts the
    // checksum too. Payload 01 0F 7F gets 8F and is packed with length 4. The checksum stays in
    // bytes_, so call this once per object.
    QByteArray withSum()
    {
        unsigned sum = 0;
        for (uint8_t b : bytes_)
            sum += b;
        bytes_.push_back(low8(sum));
        return plain();
    }
    QByteArray plain() const { return AllData::PackFrame(int(bytes_.size()), bytes_.data()); }

private:
    std::vector<uint8_t> bytes_;
};

// Group and item stand right behind the header, where PackFrame() would put the length byte.
QByteArray unlengthedFrame(int group, int item)
{
    QByteArray out = header();
    appendByte(out, low8(group));
    appendByte(out, low8(item));
    return out;
}

// Band of the full dump: Q byte, one-byte gain, frequency index.
void appendDumpBands(QByteArray &out, const Channel_Param &rec, int n)
{
    for (int i = 0; i < n; ++i) {
        appendByte(out, ValueCodec::encodeQ(rec.q[i]));
        appendByte(out, ValueCodec::encodeGainByte(rec.gain[i]));
        appendWord(out, ValueCodec::encodeFreq(rec.freq[i]));
    }
}

void appendBytes(QByteArray &out, std::initializer_list<int> values)
{
    for (int v : values)
        appendByte(out, low8(v));
}

// The tail values are cut to bytes and follow the two fixed lead bytes, so ackKey({0x13}) gives 35
// 82 13.
QByteArray ackKey(std::initializer_list<int> tail)
{
    QByteArray key;
    appendByte(key, kAck0);
    appendByte(key, kAck1);
    appendBytes(key, tail);
    return key;
}

int presetRepeatCount(uint8_t part)
{
    switch (part) {
    case 1: return 33;
    case 2: return 31;
    case 3: return 81;
    case 4: return 104;
    default: return 0;
    }
}

int bandTableRepeatCount(uint8_t b)
{
    switch (b) {
    case 1: return 27;
    case 2: return 40;
    case 3: return 17;
    default: return 0;
    }
}

} // namespace

QByteArray AllData::PackFrame(int len, const uchar *payload)
{
    // Only lengths 1 to 127 copy the payload. A low byte of 0 or from 0x80 up still goes out as
    // the length byte, but with nothing after it.
    const int8_t signedLen = static_cast<int8_t>(static_cast<uint8_t>(len & 0xFF));
    QByteArray out = header();
    appendByte(out, static_cast<uint8_t>(signedLen));
    if (signedLen > 0 && payload)
        out.append(reinterpret_cast<const char *>(payload), signedLen);
    return out;
}

QByteArray AllData::BatchRequestFrame(char n)
{
    QByteArray out = header();
    // The leading 5 is the length byte and counts the five bytes after it; no checksum follows.
    appendBytes(out, {5, 0x00, 0x00, 0x10, static_cast<uint8_t>(n), 0x08});
    return out;
}

QByteArray AllData::ExtFrame(char group, char item, char part)
{
    const uint8_t g = static_cast<uint8_t>(group);
    QByteArray out = header();
    if (g == 9 || g == 10)
        appendBytes(out, {5, g, static_cast<uint8_t>(item), 0x10, static_cast<uint8_t>(part), 0x08});
    else // the store frames keep the length byte 2 although four bytes follow
        appendBytes(out, {2, g, static_cast<uint8_t>(item), 0x10, 0x08});
    return out;
}

// The byte order is the format, so a field moved or resized shifts all that follow. The dump has
// 257 bytes: 8 of header, group and item, then the blocks below, with four bytes per band.
QByteArray AllData::AllDataFrame()
{
    QByteArray out = unlengthedFrame(0xFF, 0x14);
    const Channel_Param &mic = channel_parm[1];
    appendDumpBands(out, mic, 7);
    appendBytes(out, {mic.hpf, mic.lpf, mic.phase, mic_feedback, mic_gate});

    const Channel_Param &music = channel_parm[0];
    appendDumpBands(out, music, 7);
    appendBytes(out, {music.hpf, music.lpf, music.phase});

    // Here the two filter values are words, while microphone, music and subwoofer send theirs as
    // single bytes.
    for (int k : {2, 12}) {
        appendDumpBands(out, channel_parm[k], 5);
        appendWord(out, ValueCodec::low16(channel_parm[k].hpf));
        appendWord(out, ValueCodec::low16(channel_parm[k].lpf));
    }

    appendBytes(out, {0, 0});
    for (int i = 1; i <= 8; ++i)
        appendByte(out, low8(effect_parm[i]));
    // Index 3 is left out here and follows after index 15 below, as effect_parm[0] also comes
    // late.
    for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12})
        appendByte(out, low8(effect_parm2[i]));
    appendWord(out, ValueCodec::low16(effect_parm2[13]));
    appendWord(out, ValueCodec::low16(effect_parm2[14]));
    appendBytes(out, {effect_parm2[15], effect_parm2[3], 0, 0, 0, 0, effect_parm[0], 0});

    appendDumpBands(out, channel_parm[3], 5);
    appendBytes(out, {main_vol[1], main_vol[2], main_vol[3], channel_parm[3].phase, delay_l, delay_r, main_vol[0]});
    appendDumpBands(out, channel_parm[5], 5);
    appendBytes(out, {surround_vol[1], surround_vol[2], surround_vol[3], channel_parm[5].phase, surround_delay,
                      surround_vol[0]});
    appendDumpBands(out, channel_parm[4], 5);
    appendBytes(out, {centre_vol[1], centre_vol[2], centre_vol[3], channel_parm[4].phase, 0, centre_vol[0]});
    const Channel_Param &sub = channel_parm[6];
    appendDumpBands(out, sub, 5);
    appendBytes(out, {sub.hpf, sub.lpf, sub.phase, sub_delay, sub_vol});

    PANEL_DEBUG("is size：%d", int(out.size()));
    return out;
}

QByteArray AllData::MakeFrame(int type, int group, int item, float value, float value2, int value3,
                              uchar b1, uchar b2, uchar b3)
{
    using namespace ValueCodec;
    switch (type) {
    case 1: case 2: case 5: case 6: case 8: case 9: case 10: case 11: case 13: case 14:
        return Payload().byte(group).byte(type).byte(item).withSum();
    // Gives the same bytes as type 2.
    case 18:
        return Payload().byte(group).byte(0x02).byte(item).withSum();
    case 4: case 7:
        // Here item is a frequency in Hz, turned into its scale index before sending.
        return Payload().byte(group).byte(type).word(encodeFreqHz(item)).withSum();
    case 12:
        return Payload().byte(group).byte(0x0C).byte(b1).byte(0x00).byte(b2).byte(b3).withSum();
    case 15:
        return Payload().byte(0x09).byte(0x01).byte(group).withSum();
    case 16:
        return AllDataFrame();
    case 17:
        return Payload().byte(group).byte(0x0F).byte(0x7F).withSum();
    case 19: case 22:
        return Payload().byte(group).byte(item).byte(truncByte(value)).withSum();
    case 20: case 21:
        return Payload().byte(group).byte(item).word(truncWord(value)).withSum();
    case 3:
        // The arguments are Q, gain and frequency in Hz, in that order. With its checksum the
        // payload is 9 bytes long.
        return Payload().byte(group).byte(0x01).byte(item).byte(encodeQ(value)).word(encodeGain(value2))
            .word(encodeFreqHz(value3)).withSum();
    case 23:
        return Payload().byte(group).byte(item).byte(truncByte(value)).byte(truncByte(value2)).byte(value3)
            .byte(b1).withSum();
    case 24:
        return Payload().byte(group).byte(item).byte(0x10).byte(truncByte(value)).byte(0x08).plain();
    case 25: {
        QByteArray out = unlengthedFrame(group, item);
        appendByte(out, truncByte(value));
        return out;
    }
    case 26: {
        QByteArray out = unlengthedFrame(group, item);
        // DataPC goes out as it stands, with no length or checksum around it.
        out.append(DataPC);
        PANEL_DIAG(QStringLiteral("导入"), out.size());
        return out;
    }
    case 27:
        return Payload().byte(0xFA).byte(0xFA).plain();
    case -1:
        return Payload().byte(group).byte(item).plain();
    case -2:
        return BatchRequestFrame(static_cast<char>(low8(group)));
    case -3:
        return ExtFrame(static_cast<char>(low8(group)), static_cast<char>(low8(item)),
                        static_cast<char>(truncByte(value)));
    default:
        return QByteArray();
    }
}

// Many keys are 35 82 plus the two bytes that open the request's payload: a type 5 frame for group
// 2 starts with 02 05, and t = 2, kind = 5 gives 35 82 02 05. Some kinds take the group from t,
// others from a. An unlisted kind gives an empty key.
QByteArray AllData::ReplyKey(int t, int kind, int a, int b)
{
    const uint8_t tb = low8(t);
    const uint8_t ab = low8(a);
    const uint8_t bb = low8(b);
    // The low byte is read as signed, so 255 selects the same case as -1.
    switch (static_cast<int8_t>(low8(kind))) {
    case 19: case 23:
        return ackKey({ab, bb});
    case -1: case 26:
        return ackKey({tb, ab});
    case 15:
        return ackKey({0x09, 0x01});
    case 27:
        return ackKey({0xFA, 0xFA});
    case -2: case 24:
        return QByteArray::fromRawData("\x10", 1) + QByteArray(1, static_cast<char>(tb));
    case -3: {
        QByteArray key(1, '\x10');
        // The part byte itself, then its repeats: part 1 gives 10 and 34 times 01, 35 bytes in
        // all. A part outside 1 to 4 leaves just 10 and the part.
        key.append(QByteArray(1 + presetRepeatCount(tb), static_cast<char>(tb)));
        return key;
    }
    case 1: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 14:
        return ackKey({tb, low8(kind)});
    case 2: case 18:
        return ackKey({tb, 0x02});
    case 3:
        return ackKey({ab, 0x01});
    case 16:
        return ackKey({0x13});
    case 17:
        return ackKey({tb, 0x0F});
    case 22: {
        QByteArray key = ackKey({ab, bb});
        // For b = 3 the four-byte key is followed by 17 bytes of 01.
        key.append(QByteArray(bandTableRepeatCount(bb), '\x01'));
        return key;
    }
    case 25: {
        QByteArray key;
        appendBytes(key, {tb, 0x01, 0x02});
        return key;
    }
    default:
        return QByteArray();
    }
}
