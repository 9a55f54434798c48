#include "shell/uploadbatch.h"

#include "data/alldata.h"
#include "data/imagereader.h"
#include "data/diag.h"
#include "eq/chartview.h"

#include <QString>

#include <algorithm>

namespace {

constexpr int kBodySizes[UploadBatch::kLast + 1] = {0, 41, 41, 88, 63, 31, 5};

// Records whose EQ curves a batch carries; -1 ends the list.
constexpr int kCurveRecords[UploadBatch::kLast + 1][3] = {
    {-1}, {0, -1}, {1, -1}, {2, 12, -1}, {3, 6, -1}, {-1}, {-1},
};

// A curve that came from the processor is shown active again.
void showCurvesActive(int n)
{
    for (const int *k = kCurveRecords[n]; *k >= 0; ++k) {
        AllData::channel_parm[*k].bypass = 0;
        if (Chartview *chart = AllData::isChart[*k])
            chart->setBypass(false);
    }
}

constexpr int kModeOffset = 26; // of batch 5
constexpr int kLastMode = 8;

void parseSystem(ImageReader &r)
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
        {kModeOffset, &AllData::mode_num}, {27, &AllData::music_mute}, {28, &AllData::mic_mute},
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

// The processor's current mode must be one the panel has (0 stands for mode 1); any
// other number makes the whole batch faulty, so the current mode stays.
bool modeAcceptable(int n, const QByteArray &body)
{
    if (n != 5)
        return true;
    const int mode = static_cast<qint8>(body.at(kModeOffset));
    return mode >= 0 && mode <= kLastMode;
}

// The range of each received value's control. A switch (onOff) stores 0 or its high
// value: any other byte shows as on, as the switch showed it before, and is stored as on.
// The phase and phantom-power words are left as received: their readers take any
// non-zero word as on, and a received 0xFF is kept as -1, as a data-file import keeps it.
struct Range {
    int batch;
    int *first;
    int count;
    int low, high;
    bool onOff;
};

constexpr int kVolume = 80; // every level and volume slider, maxima and power-on values
constexpr int kPercent = 100;
constexpr int kDelay = 100; // tenths of a millisecond
constexpr int kMuteOn = 255;

const Range kRanges[] = {
    {1, &AllData::music_balance, 1, 0, kPercent, false},

    {3, &AllData::effect_parm[0], 9, 0, kPercent, false},
    {3, &AllData::effect_parm2[0], 3, 0, kPercent, false},
    {3, &AllData::effect_parm2[3], 1, 0, 24, false},
    {3, &AllData::effect_parm2[4], 8, 0, kPercent, false},
    {3, &AllData::effect_parm2[12], 1, 0, 4, false},
    {3, &AllData::effect_parm2[15], 1, 0, 5, false},

    {4, &AllData::main_vol[0], 4, 0, kVolume, false},
    {4, &AllData::sound_vol, 1, 0, kVolume, false},
    {4, &AllData::delay_l, 1, 0, kDelay, false},
    {4, &AllData::delay_r, 1, 0, kDelay, false},
    {4, &AllData::sub_vol, 1, 0, kVolume, false},
    {4, &AllData::sub_delay, 1, 0, kDelay, false},

    {5, &AllData::music_vol, 1, 0, kVolume, false},
    {5, &AllData::mic_vol, 1, 0, kVolume, false},
    {5, &AllData::effect_vol, 1, 0, kVolume, false},
    {5, &AllData::music_max, 1, 0, kVolume, false},
    {5, &AllData::mic_max, 1, 0, kVolume, false},
    {5, &AllData::effect_max, 1, 0, kVolume, false},
    {5, &AllData::music_boot, 1, 0, kVolume, false},
    {5, &AllData::mic_boot, 1, 0, kVolume, false},
    {5, &AllData::effect_boot, 1, 0, kVolume, false},
    {5, &AllData::mute, 1, 0, kMuteOn, true},
    {5, &AllData::mic_feedback, 1, 0, 3, false},
    {5, &AllData::music_input, 1, 1, 4, false},
    {5, &AllData::music_mute, 1, 0, 1, true},
    {5, &AllData::mic_mute, 1, 0, 1, true},
    {5, &AllData::effect_mute, 1, 0, 1, true},
    {5, &AllData::card_mute, 1, 0, 1, true},

    {6, &AllData::card_vol, 1, 0, kVolume, false},
    {6, &AllData::MusicToRecord, 1, 0, kVolume, false},
    {6, &AllData::MicToRecord, 1, 0, kVolume, false},
    {6, &AllData::FXToRecord, 1, 0, kVolume, false},
    {6, &AllData::RecordVol, 1, 0, kVolume, false},
};

int limited(const Range &range, int value)
{
    if (range.onOff)
        return value == 0 ? 0 : range.high;
    return std::clamp(value, range.low, range.high);
}

// Brings every value batch n has stored into its control's range.
void limitReceived(int n)
{
    for (const Range &range : kRanges) {
        if (range.batch != n)
            continue;
        for (int *v = range.first; v != range.first + range.count; ++v)
            *v = limited(range, *v);
    }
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
    if (!modeAcceptable(n, body)) {
        PANEL_DIAG(QStringLiteral("上传模式号无效"), static_cast<quint8>(body.at(kModeOffset)));
        return false;
    }
    PANEL_DIAG(QString::fromUtf8(kLabels[n]), body.left(size).toHex(' '));
    ImageReader r(body);
    switch (n) {
    case 1: ImageBlocks::readMusic(r); break;
    case 2: ImageBlocks::readMicrophone(r); break;
    case 3: ImageBlocks::readEffect(r); break;
    case 4: ImageBlocks::readOutputs(r); break;
    case 5: parseSystem(r); break;
    default: ImageBlocks::readSends(r); break;
    }
    limitReceived(n);
    showCurvesActive(n);
    static const char *const kDone[] = {"第一批接收完毕", "第二批接收完毕", "第三批接收完毕", "第四批接收完毕"};
    if (n <= 4)
        PANEL_DIAG(QString::fromUtf8(kDone[n - 1]), body.size() - size);
    return true;
}

} // namespace UploadBatch
