#ifndef CUTBATCHES_H
#define CUTBATCHES_H

// The processor's upload batches for the tests of batches cut short on the line: bodies whose
// bytes vary from one offset to the next, some with bytes planted where a cut leaves the rest,
// and what the store holds once it has read them.

#include "data/alldata.h"
#include "shell/uploadbatch.h"
#include "wireframes.h"

#include <QByteArray>
#include <QList>

namespace cutbatches {

// The processor's batch n: bytes that vary from one offset to the next and differ from the
// store's defaults.
inline QByteArray plainBody(int n)
{
    QByteArray body(UploadBatch::bodySize(n), '\0');
    for (int i = 0; i < body.size(); ++i)
        body[i] = char((n * 37 + i * 11) % 200 + 20);
    return body;
}

// Batch n with bytes planted from body byte k on, as far as the body reaches.
inline QByteArray plantedBody(int n, int k, const QByteArray &planted)
{
    QByteArray body = plainBody(n);
    for (int i = 0; i < planted.size() && k + i < body.size(); ++i)
        body[k + i] = planted.at(i);
    return body;
}

// What a rest may begin with: batch n's own header, then a disconnect acknowledgement's bytes.
inline QByteArray headerThenDisconnect(int n)
{
    return frames::uploadKey(n) + frames::key(0x01, 0x00);
}

// The six bodies, batch 1 first, with `planted` at body byte k of batch `cut`.
inline QList<QByteArray> bodies(int cut, int k, const QByteArray &planted)
{
    QList<QByteArray> out;
    for (int n = UploadBatch::kFirst; n <= UploadBatch::kLast; ++n)
        out << (n == cut ? plantedBody(n, k, planted) : plainBody(n));
    return out;
}

// What the store holds of the processor's values: the parameter-file image and the system block.
inline QByteArray storeSnapshot()
{
    QByteArray out = AllData::ExportDataPC();
    for (int v : {AllData::music_vol, AllData::music_max, AllData::music_boot, AllData::mic_vol, AllData::mic_max,
                  AllData::mic_boot, AllData::effect_vol, AllData::effect_max, AllData::effect_boot, AllData::mute,
                  AllData::mic_feedback, AllData::music_input, AllData::mode_num, AllData::music_mute,
                  AllData::mic_mute, AllData::effect_mute, AllData::card_mute})
        out += QByteArray::number(v) + ',';
    return out;
}

// The store's snapshot once it has read these bodies, from its defaults; the store is left at
// its defaults again.
inline QByteArray snapshotOf(const QList<QByteArray> &bodies)
{
    AllData::InitData();
    for (int n = UploadBatch::kFirst; n <= UploadBatch::kLast; ++n)
        UploadBatch::parse(n, bodies.at(n - 1));
    const QByteArray snapshot = storeSnapshot();
    AllData::InitData();
    return snapshot;
}

} // namespace cutbatches

#endif // CUTBATCHES_H
