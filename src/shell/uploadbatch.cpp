#include "shell/uploadbatch.h"

#include "data/alldata.h"
#include "data/imagereader.h"
#include "data/diag.h"
#include "eq/chartview.h"

#include <QString>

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
        {26, &AllData::mode_num}, {27, &AllData::music_mute}, {28, &AllData::mic_mute},
        {29, &AllData::effect_mute}, {30, &AllData::card_mute},
    };
    int at = 0;
    for (const Field &f : fields) {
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

static quint8 byteAt(const QByteArray &data, int i)
{
    return static_cast<quint8>(data.at(i));
}

// The batch whose header (0x10, n) starts at i; 0 for none.
static int batchAt(const QByteArray &data, int i)
{
    return i + 1 < data.size() && byteAt(data, i) == 0x10 && bodySize(byteAt(data, i + 1)) > 0 ? byteAt(data, i + 1)
                                                                                                 : 0;
}

// Whether an acknowledgement (0x35, 0x82 and two bytes) starts at i.
static bool ackAt(const QByteArray &data, int i)
{
    return i + 1 < data.size() && byteAt(data, i) == 0x35 && byteAt(data, i + 1) == 0x82;
}

// A connect or disconnect acknowledgement at i; None for anything else.
static Kind linkAckAt(const QByteArray &data, int i)
{
    if (i + 3 >= data.size() || !ackAt(data, i) || byteAt(data, i + 2) != 0x01)
        return Kind::None;
    const quint8 item = byteAt(data, i + 3);
    return item == 0x7F ? Kind::ConnectAck : item == 0x00 ? Kind::DisconnectAck : Kind::None;
}

// The first reply in data from 'from' on. *at receives where it starts (-1 for none), and
// *wholeBatchEnd where the body of a whole batch ends (-1 for anything else).
static Reply firstReply(const QByteArray &data, int from, int *at, int *wholeBatchEnd)
{
    Reply reply;
    *at = -1;
    *wholeBatchEnd = -1;
    for (int i = from; i + 1 < data.size(); ++i) {
        if (const int n = batchAt(data, i)) {
            reply.kind = Kind::Batch;
            reply.batch = n;
            reply.body = data.mid(i + 2);
            *at = i;
            if (reply.body.size() >= bodySize(n))
                *wholeBatchEnd = i + 2 + bodySize(n);
            return reply;
        }
        if (i + 3 < data.size() && ackAt(data, i)) {
            reply.kind = linkAckAt(data, i);
            if (reply.kind != Kind::None) {
                *at = i;
                return reply;
            }
            i += 3; // any other acknowledgement: its group and item bytes are no batch header
        }
    }
    return reply;
}

// Where the replies back to back from the read's first byte end; *restOwed receives the bytes
// still to come of a reply the read's end cut short (0 when they end at the read's end or
// at bytes that begin no reply).
static int repliesEnd(const QByteArray &data, int *restOwed)
{
    *restOwed = 0;
    int at = 0;
    for (;;) {
        const int left = data.size() - at;
        if (const int n = batchAt(data, at)) {
            if (left < 2 + bodySize(n)) {
                *restOwed = 2 + bodySize(n) - left;
                return data.size();
            }
            at += 2 + bodySize(n);
        } else if (ackAt(data, at)) {
            if (left < 4) {
                *restOwed = 4 - left;
                return data.size();
            }
            at += 4;
        } else {
            return at;
        }
    }
}

// A connect or disconnect acknowledgement behind whole batches in the same read answers the
// frame the link sent last: a batch in front of it is a late second answer to a request the
// link had sent again. The batches' own bytes are never searched.
static Kind linkAckBehindWholeBatches(const QByteArray &data, int wholeBatchEnd)
{
    int at = -1;
    int end = wholeBatchEnd;
    while (end >= 0) {
        const Reply behind = firstReply(data, end, &at, &end);
        if (behind.kind == Kind::ConnectAck || behind.kind == Kind::DisconnectAck)
            return behind.kind;
    }
    return Kind::None;
}

Reply recognise(const QByteArray &data)
{
    Reply reply;
    const int end = repliesEnd(data, &reply.restOwed);
    reply.readable = end == data.size();
    int at = 0;
    while (at < end && ackAt(data, at) && linkAckAt(data, at) == Kind::None)
        at += 4;
    if (const Kind ack = linkAckAt(data, at); ack != Kind::None && at < end) {
        reply.kind = ack;
        return reply;
    }
    if (const int n = at < end ? batchAt(data, at) : 0) {
        reply.kind = Kind::Batch;
        reply.batch = n;
        reply.body = data.mid(at + 2);
        if (reply.body.size() >= bodySize(n)) {
            if (const Kind ack = linkAckBehindWholeBatches(data, at + 2 + bodySize(n)); ack != Kind::None) {
                Reply ackReply;
                ackReply.kind = ack;
                ackReply.restOwed = reply.restOwed;
                return ackReply;
            }
        }
        return reply;
    }
    // Noise where a reply should begin: only an acknowledgement of the link's own commands is
    // looked for behind it, and no further than the first batch header.
    if (at == end && end < data.size()) {
        int found = -1;
        int wholeEnd = -1;
        const Reply behind = firstReply(data, at, &found, &wholeEnd);
        if (behind.kind == Kind::ConnectAck || behind.kind == Kind::DisconnectAck)
            reply.kind = behind.kind;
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
    PANEL_DIAG(QString::fromUtf8(kLabels[n]));
    ImageReader r(body);
    switch (n) {
    case 1: ImageBlocks::readMusic(r); break;
    case 2: ImageBlocks::readMicrophone(r); break;
    case 3: ImageBlocks::readEffect(r); break;
    case 4: ImageBlocks::readOutputs(r); break;
    case 5: parseSystem(r); break;
    default: ImageBlocks::readSends(r); break;
    }
    showCurvesActive(n);
    static const char *const kDone[] = {"第一批接收完毕", "第二批接收完毕", "第三批接收完毕", "第四批接收完毕"};
    if (n <= 4)
        PANEL_DIAG(QString::fromUtf8(kDone[n - 1]), body.size() - size);
    return true;
}

} // namespace UploadBatch
