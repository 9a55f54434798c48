#include "uploadbatch.h"

#include "data/alldata.h"
#include "data/bandlimits.h"
#include "data/diag.h"
#include "eq/chartview.h"

#include <QString>

namespace {

constexpr int kBodySizes[UploadBatch::kLast + 1] = {0, 41, 41, 88, 63, 31, 5};

class BodyReader
{
public:
    explicit BodyReader(const QByteArray &body) : body_(body) {}

    int u8() { return static_cast<quint8>(body_.at(pos_++)); }
    int s8() { return static_cast<qint8>(static_cast<quint8>(body_.at(pos_++))); }
    int u16()
    {
        const int high = u8();
        return (high << 8) | u8();
    }
    void skip(int n) { pos_ += n; }

    // n gains, n Q bytes, n frequency indexes into record k and its chart.
    void eqBlock(int k, int n)
    {
        int gains[7], qs[7], freqs[7];
        for (int i = 0; i < n; ++i)
            gains[i] = u16();
        for (int i = 0; i < n; ++i)
            qs[i] = u8();
        for (int i = 0; i < n; ++i)
            freqs[i] = u16();

        Channel_Param &rec = AllData::channel_parm[k];
        Chartview *chart = AllData::isChart[k];
        PEQ_Param curve{};
        if (chart)
            curve = chart->peqParam();
        for (int i = 0; i < n; ++i) {
            const DecodedBand band = BandLimits::decodeBand(gains[i], qs[i], freqs[i]);
            rec.gain[i] = curve.gain[i] = band.gain;
            rec.q[i] = curve.q[i] = band.q;
            rec.freq[i] = curve.freq[i] = band.freq;
        }
        if (chart) {
            chart->setPeqParam(curve);
            chart->setBypass(false);
        }
        rec.bypass = 0;
    }

private:
    const QByteArray &body_;
    int pos_ = 0;
};

void parseMusic(BodyReader &r)
{
    r.eqBlock(0, 7);
    AllData::music_balance = r.s8();
    AllData::channel_parm[0].phase = r.s8();
    AllData::channel_parm[0].hpf = r.u16();
    AllData::channel_parm[0].lpf = r.u16();
}

void parseMicrophone(BodyReader &r)
{
    Channel_Param &mic = AllData::channel_parm[1];
    r.eqBlock(1, 7);
    mic.hpf = r.u16();
    mic.lpf = r.u16();
    mic.phase = r.s8();
    mic.phantom48v = r.s8();
}

void parseEffect(BodyReader &r)
{
    for (int k : {2, 12}) {
        r.eqBlock(k, 5);
        AllData::channel_parm[k].hpf = r.u16();
        AllData::channel_parm[k].lpf = r.u16();
    }
    for (int i = 1; i <= 8; ++i)
        AllData::effect_parm[i] = r.s8();
    AllData::effect_parm2[1] = r.s8();
    AllData::effect_parm2[2] = r.s8();
    for (int i = 4; i <= 12; ++i)
        AllData::effect_parm2[i] = r.s8();
    AllData::effect_parm2[13] = r.u16();
    AllData::effect_parm2[14] = r.u16();
    AllData::effect_parm2[15] = r.s8();
    AllData::effect_parm2[3] = r.s8();
    r.skip(4);
    AllData::effect_parm[0] = AllData::effect_parm2[0] = r.s8();
}

void parseOutputs(BodyReader &r)
{
    AllData::main_vol[0] = r.s8();
    AllData::channel_parm[3].phase = r.s8();
    for (int i = 1; i <= 3; ++i)
        AllData::main_vol[i] = r.s8();
    AllData::sound_vol = r.s8();
    r.eqBlock(3, 5);
    AllData::delay_l = r.s8();
    AllData::delay_r = r.s8();
    AllData::channel_parm[6].hpf = r.u8(); // subwoofer corners are frequency indexes: unsigned
    AllData::channel_parm[6].lpf = r.u8();
    r.eqBlock(6, 5);
    AllData::sub_vol = r.s8();
    AllData::channel_parm[6].phase = r.s8();
    AllData::sub_delay = r.s8();
}

void parseSystem(BodyReader &r)
{
    // Offsets of the system block; the bytes between them are not used by the panel.
    struct Field {
        int offset;
        int *member;
    };
    const Field fields[] = {
        {0, &AllData::music_vol},    {2, &AllData::music_max},     {3, &AllData::music_boot},
        {5, &AllData::mic_vol},      {7, &AllData::mic_max},       {8, &AllData::mic_boot},
        {10, &AllData::effect_vol},  {12, &AllData::effect_max},   {13, &AllData::effect_boot},
        {15, &AllData::mute},        {17, &AllData::mic_feedback}, {18, &AllData::music_input},
        {26, &AllData::mode_num},    {27, &AllData::music_mute},   {28, &AllData::mic_mute},
        {29, &AllData::effect_mute}, {30, &AllData::card_mute},
    };
    int at = 0;
    for (const Field &f : fields) {
        r.skip(f.offset - at);
        *f.member = r.s8();
        at = f.offset + 1;
    }
    if (AllData::mode_num == 0)
        AllData::mode_num = 1;
}

void parseSends(BodyReader &r)
{
    AllData::card_vol = r.s8();
    AllData::MusicToRecord = r.s8();
    AllData::MicToRecord = r.s8();
    AllData::FXToRecord = r.s8();
    AllData::RecordVol = r.s8();
}

const char *const kLabels[UploadBatch::kLast + 1] = {
    "", " Upload 01 MUS", " Upload 02 MIC", " Upload 03 FX", " Upload  04 MAIN SUB", " Upload  05", " Upload  06  直播",
};

} // namespace

namespace UploadBatch {

int bodySize(int n)
{
    return n >= kFirst && n <= kLast ? kBodySizes[n] : 0;
}

Reply recognise(const QByteArray &data)
{
    const auto byte = [&data](int i) { return static_cast<quint8>(data.at(i)); };
    Reply reply;
    for (int i = 0; i + 1 < data.size(); ++i) {
        if (byte(i) == 0x10 && byte(i + 1) >= kFirst && byte(i + 1) <= kLast) {
            reply.kind = Kind::Batch;
            reply.batch = byte(i + 1);
            reply.body = data.mid(i + 2);
            return reply;
        }
        if (i + 3 < data.size() && byte(i) == 0x35 && byte(i + 1) == 0x82 && byte(i + 2) == 0x01
            && (byte(i + 3) == 0x7F || byte(i + 3) == 0x00)) {
            reply.kind = byte(i + 3) == 0x7F ? Kind::ConnectAck : Kind::DisconnectAck;
            return reply;
        }
    }
    return reply;
}

bool parse(int n, const QByteArray &body)
{
    const int size = bodySize(n);
    if (size == 0 || body.size() < size) {
        PANEL_DIAG(QStringLiteral("上传数据不完整"), QStringLiteral("%1: %2/%3").arg(n).arg(body.size()).arg(size));
        return false;
    }
    PANEL_DIAG(QString::fromUtf8(kLabels[n]), body.left(size).toHex(' '));
    BodyReader r(body);
    switch (n) {
    case 1: parseMusic(r); break;
    case 2: parseMicrophone(r); break;
    case 3: parseEffect(r); break;
    case 4: parseOutputs(r); break;
    case 5: parseSystem(r); break;
    default: parseSends(r); break;
    }
    static const char *const kDone[] = {"第一批接收完毕", "第二批接收完毕", "第三批接收完毕", "第四批接收完毕"};
    if (n <= 4)
        PANEL_DIAG(QString::fromUtf8(kDone[n - 1]), body.size() - size);
    return true;
}

} // namespace UploadBatch
