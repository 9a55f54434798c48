/*
 * Recognises the processor's replies and unpacks its upload batches into AllData. The first two
 * bytes give the expected length, the whole reply then gives its kind and batch number, and parse
 * takes the body without those two bytes. Each batch goes to its own block reader, after which the
 * curves it carried are switched out of bypass.
 */
#include "shell/uploadbatch.h"

#include "data/alldata.h"
#include "data/imagereader.h"
#include "data/diag.h"
#include "eq/chartview.h"

#include <QString>

namespace {

// Indexed by batch number; entry 0 is a filler, so batch 0 counts as unknown.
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
        // A record without a chart still gets its stored bypass flag cleared.
        if (Chartview *chart = AllData::isChart[*k])
            chart->setBypass(false);
    }
}

void parseSystem(ImageReader &r)
{
    // Offsets of the system block; the bytes between them are not used by the panel.
    struct Field {
        int offset;
        int *member;
    };
    // Offsets must ascend, because the reader only moves forward. The last one, 30, ends the 31
    // bytes of batch 5.
    const Field fields[] = {
        {0, &AllData::music_vol},    {2, &AllData::music_max},     {3, &AllData::music_boot},
        {5, &AllData::mic_vol},      {7, &AllData::mic_max},       {8, &AllData::mic_boot},
        {10, &AllData::effect_vol},  {12, &AllData::effect_max},   {13, &AllData::effect_boot},
        {15, &AllData::mute},        {17, &AllData::mic_feedback}, {18, &AllData::music_input},
        {26, &AllData::mode_num}, {27, &AllData::music_mute}, {28, &AllData::mic_mute},
        {29, &AllData::effect_mute}, {30, &AllData::card_mute},
    };
    int at = 0;
    for (const Field &f : fields) {
        // After offset 0 the reader stands at 1, so reaching offset 2 skips one byte; offset 3
        // then skips none.
        r.skip(f.offset - at);
        *f.member = r.s8();
        at = f.offset + 1;
    }
    // 0 stands for mode 1; a number the panel has no mode for is kept as read.
    if (AllData::mode_num == 0)
        AllData::mode_num = 1;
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

constexpr quint8 kBatchHeader = 0x10;
constexpr quint8 kAck0 = 0x35;
constexpr quint8 kAck1 = 0x82;
constexpr int kAckLength = 4;

int replyLength(quint8 first, quint8 second)
{
    if (first == kAck0 && second == kAck1)
        return kAckLength;
    // For 10 04 this gives 2 + 63 = 65 bytes.
    if (first == kBatchHeader && bodySize(second) > 0)
        return 2 + bodySize(second);
    return 0;
}

bool mayBeginReply(quint8 first)
{
    return first == kAck0 || first == kBatchHeader;
}

Kind kindOf(const QByteArray &reply, int *batch)
{
    *batch = 0;
    // char may be signed, and 0x82 would then compare as a negative number.
    const auto at = [&reply](int i) { return static_cast<quint8>(reply.at(i)); };
    // The length must match exactly. This also makes bytes 2 and 3 of an acknowledgement safe to
    // index.
    if (reply.size() < 2 || replyLength(at(0), at(1)) != reply.size())
        return Kind::None;
    if (at(0) == kBatchHeader) {
        *batch = at(1);
        return Kind::Batch;
    }
    if (at(2) != 0x01)
        return Kind::None;
    return at(3) == 0x7F ? Kind::ConnectAck : at(3) == 0x00 ? Kind::DisconnectAck : Kind::None;
}

bool parse(int n, const QByteArray &body)
{
    const int size = bodySize(n);
    // An unknown n has size 0 and stops here, before it can index the label table.
    if (size == 0 || body.size() < size) {
        PANEL_DIAG(QStringLiteral("上传数据不完整"), QStringLiteral("%1: %2/%3").arg(n).arg(body.size()).arg(size));
        return false;
    }
    PANEL_DIAG(QString::fromUtf8(kLabels[n]));
    ImageReader r(body);
    switch (n) {
    case 1: ImageBlocks::readMusic(r); break;
    case 2: ImageBlocks::readMicrophone(r); break;
    case 3: ImageBlocks::readEffect(r); break;
    case 4: ImageBlocks::readOutputs(r); break;
    case 5: parseSystem(r); break;
    // Only batch 6 gets here, since bodySize has turned away other numbers.
    default: ImageBlocks::readSends(r); break;
    }
    showCurvesActive(n);
    static const char *const kDone[] = {"第一批接收完毕", "第二批接收完毕", "第三批接收完毕", "第四批接收完毕"};
    // kDone has four entries, so batches 5 and 6 must not index it. The number reported is the
    // count of surplus bytes.
    if (n <= 4)
        PANEL_DIAG(QString::fromUtf8(kDone[n - 1]), body.size() - size);
    return true;
}

} // namespace UploadBatch
