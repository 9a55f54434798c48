/*
 * Decodes numbered upload batches into the shared AllData state. recognise() finds either a batch
 * header or a connect/disconnect reply in raw bytes and returns the bytes behind a batch header as
 * the body. parse() then checks that body's length against a table and picks the parser for the
 * batch number. Each parser reads forward through one ImageReader, so the order of its statements
 * is the byte layout and must not be rearranged.
 */
#include "uploadbatch.h"

#include "data/alldata.h"
#include "data/imagereader.h"
#include "data/diag.h"
#include "eq/chartview.h"

#include <QString>

namespace {

// Bytes that each batch's parser consumes, indexed by batch number. The system batch, for example,
// has its last field at offset 30 and so needs 31 bytes.
constexpr int kBodySizes[UploadBatch::kLast + 1] = {0, 41, 41, 88, 63, 31, 5};

// The EQ block of record k, then the channel's curve shown active again.
void eqBlock(ImageReader &r, int k, int n)
{
    r.eqBlock(k, n);
    AllData::channel_parm[k].bypass = 0;
    // A record without a chart gets only its stored flag cleared.
    if (Chartview *chart = AllData::isChart[k])
        chart->setBypass(false);
}

void parseMusic(ImageReader &r)
{
    eqBlock(r, 0, 7);
    AllData::music_balance = r.s8();
    AllData::channel_parm[0].phase = r.s8();
    AllData::channel_parm[0].hpf = r.u16();
    AllData::channel_parm[0].lpf = r.u16();
}

void parseMicrophone(ImageReader &r)
{
    Channel_Param &mic = AllData::channel_parm[1];
    eqBlock(r, 1, 7);
    mic.hpf = r.u16();
    mic.lpf = r.u16();
    mic.phase = r.s8();
    mic.phantom48v = r.s8();
}

void parseEffect(ImageReader &r)
{
    // Records 2 and 12 arrive back to back in the same layout: five bands, then the two corners.
    for (int k : {2, 12}) {
        eqBlock(r, k, 5);
        AllData::channel_parm[k].hpf = r.u16();
        AllData::channel_parm[k].lpf = r.u16();
    }
    for (int i = 1; i <= 8; ++i)
        AllData::effect_parm[i] = r.s8();
    AllData::effect_parm2[1] = r.s8();
    AllData::effect_parm2[2] = r.s8();
    for (int i = 4; i <= 12; ++i)
        AllData::effect_parm2[i] = r.s8();
    // Entries 13 and 14 are 16 bits wide, unlike their neighbours, and entry 3 comes after 15.
    // Reading in index order would shift the fields that follow.
    AllData::effect_parm2[13] = r.u16();
    AllData::effect_parm2[14] = r.u16();
    AllData::effect_parm2[15] = r.s8();
    AllData::effect_parm2[3] = r.s8();
    // These four bytes are passed over to reach the last byte of the body, which is stored in two
    // places.
    r.skip(4);
    AllData::effect_parm[0] = AllData::effect_parm2[0] = r.s8();
}

void parseOutputs(ImageReader &r)
{
    AllData::main_vol[0] = r.s8();
    AllData::channel_parm[3].phase = r.s8();
    for (int i = 1; i <= 3; ++i)
        AllData::main_vol[i] = r.s8();
    AllData::sound_vol = r.s8();
    eqBlock(r, 3, 5);
    AllData::delay_l = r.s8();
    AllData::delay_r = r.s8();
    AllData::channel_parm[6].hpf = r.u8(); // subwoofer corners are frequency indexes: unsigned
    AllData::channel_parm[6].lpf = r.u8();
    eqBlock(r, 6, 5);
    AllData::sub_vol = r.s8();
    AllData::channel_parm[6].phase = r.s8();
    AllData::sub_delay = r.s8();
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
        {26, &AllData::mode_num},    {27, &AllData::music_mute},   {28, &AllData::mic_mute},
        {29, &AllData::effect_mute}, {30, &AllData::card_mute},
    };
    int at = 0;
    for (const Field &f : fields) {
        // Skips the gap since the previous field, so the table must stay sorted by offset. After
        // offset 0, at is 1 and the field at 2 skips one byte; from 18 to 26 the skip is 7.
        r.skip(f.offset - at);
        *f.member = r.s8();
        at = f.offset + 1;
    }
    // A received mode of 0 is stored as 1.
    if (AllData::mode_num == 0)
        AllData::mode_num = 1;
}

void parseSends(ImageReader &r)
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

// The match at the lowest position wins and ends the scan; with no match the default Reply is
// returned.
Reply recognise(const QByteArray &data)
{
    const auto byte = [&data](int i) { return static_cast<quint8>(data.at(i)); };
    Reply reply;
    for (int i = 0; i + 1 < data.size(); ++i) {
        // The body runs to the end of the data, so it may be short or carry extra bytes; parse()
        // judges the length.
        if (byte(i) == 0x10 && byte(i + 1) >= kFirst && byte(i + 1) <= kLast) {
            reply.kind = Kind::Batch;
            reply.batch = byte(i + 1);
            reply.body = data.mid(i + 2);
            return reply;
        }
        // The length test comes first because four bytes are read here, while the loop guarantees
        // two.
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
    // A size of 0 marks an unknown batch number. Refusing here, before a parser runs, leaves
    // AllData untouched; a longer body is accepted and its tail ignored.
    if (size == 0 || body.size() < size) {
        PANEL_DIAG(QStringLiteral("上传数据不完整"), QStringLiteral("%1: %2/%3").arg(n).arg(body.size()).arg(size));
        return false;
    }
    PANEL_DIAG(QString::fromUtf8(kLabels[n]), body.left(size).toHex(' '));
    ImageReader r(body);
    switch (n) {
    case 1: parseMusic(r); break;
    case 2: parseMicrophone(r); break;
    case 3: parseEffect(r); break;
    case 4: parseOutputs(r); break;
    case 5: parseSystem(r); break;
    // The size check has ruled out other numbers, so this is batch 6.
    default: parseSends(r); break;
    }
    static const char *const kDone[] = {"第一批接收完毕", "第二批接收完毕", "第三批接收完毕", "第四批接收完毕"};
    // The table has texts for batches 1 to 4 only, stored from index 0.
    if (n <= 4)
        PANEL_DIAG(QString::fromUtf8(kDone[n - 1]), body.size() - size);
    return true;
}

} // namespace UploadBatch
