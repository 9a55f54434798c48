#include "devicemodel.h"

namespace {

struct EqBlock {
    int group;
    int base;   // offset of the block in the data file
    int bands;
    int firstBand;   // band number of the block's band 0 in the frames
};

// Where each channel's EQ sits in the data file. The effect group carries
// echo bands 0..4 and reverb bands 5..9.
const EqBlock kEqBlocks[] = {
    {2, 0, 7, 0},     // music
    {5, 47, 5, 0},    // main output
    {7, 76, 5, 0},    // subwoofer
    {3, 104, 7, 0},   // microphone
    {4, 145, 5, 0},   // echo
    {4, 174, 5, 5},   // reverb
};

// EQ reset item of each group.
const int kResetItems[][2] = {{2, 5}, {3, 7}, {5, 9}, {6, 9}, {7, 6}, {10, 9}};

struct Place {
    int group;
    int item;
    int offset;
    int width;
};

// Parameters kept in the data-file image (offsets of the file layout).
const Place kFilePlaces[] = {
    {2, 7, 35, 1},   {2, 4, 36, 1},   {2, 2, 37, 2},   {2, 3, 39, 2},
    {5, 7, 41, 1},   {5, 8, 42, 1},   {5, 4, 43, 1},   {5, 5, 44, 1},   {5, 6, 45, 1},
    {5, 13, 46, 1},  {5, 11, 72, 1},  {5, 12, 73, 1},
    {7, 2, 74, 1},   {7, 3, 75, 1},   {7, 4, 101, 1},  {7, 5, 102, 1},  {7, 8, 103, 1},
    {3, 2, 139, 2},  {3, 3, 141, 2},  {3, 6, 143, 1},  {3, 10, 144, 1},
    {4, 2, 170, 2},  {4, 3, 172, 2},  {4, 4, 199, 2},  {4, 5, 201, 2},
    {4, 25, 222, 2}, {4, 26, 224, 2}, {4, 27, 226, 1}, {4, 28, 227, 1}, {4, 29, 232, 1},
    {14, 5, 233, 1}, {14, 6, 234, 1}, {14, 7, 235, 1}, {14, 8, 236, 1}, {14, 16, 237, 1},
};

// Parameters kept in the system block of upload batch 5.
const Place kSystemPlaces[] = {
    {2, 9, 0, 1},   {8, 3, 2, 1},   {8, 4, 3, 1},   {3, 9, 5, 1},   {8, 1, 7, 1},
    {8, 2, 8, 1},   {4, 30, 10, 1}, {8, 10, 12, 1}, {8, 11, 13, 1}, {8, 13, 15, 1},
    {3, 4, 17, 1},  {2, 8, 18, 1},  {8, 14, 27, 1}, {8, 15, 28, 1}, {8, 16, 29, 1},
    {8, 17, 30, 1},
};

// Parameters that no batch carries but the processor accepts.
bool isExtraParameter(int group, int item)
{
    switch (group) {
    case 2: return item == 6;                          // bypass
    case 3: return item == 5 || item == 8;             // gate, bypass
    case 5: return item == 10;                         // bypass
    case 6: return item >= 4 && item <= 10;            // centre output
    case 7: return item == 7;                          // bypass
    case 8: return item == 6 || item == 7 || item == 8;
    case 10: return item >= 4 && item <= 11;           // surround output
    default: return false;
    }
}

int extraKey(int group, int item)
{
    return (group << 8) | item;
}

} // namespace

DeviceModel::DeviceModel()
    : file_(kFileSize, '\0')
    , system_(kSystemSize, '\0')
    , positions_(kPositions)
{
    static const int kFreqSteps[7] = {100, 500, 900, 1300, 1700, 2100, 2500};
    for (const EqBlock &block : kEqBlocks) {
        for (int b = 0; b < block.bands; ++b) {
            setWord(file_, block.base + 2 * b, 150);              // 0 dB
            setByte(file_, block.base + 2 * block.bands + b, 10);  // Q 1.0
            setWord(file_, block.base + 3 * block.bands + 2 * b, kFreqSteps[b]);
        }
    }
    setWord(file_, 37, 20);      // music HPF, Hz
    setWord(file_, 39, 20000);   // music LPF, Hz
    setWord(file_, 139, 20);
    setWord(file_, 141, 20000);
    setWord(file_, 172, 1400);   // echo high cut step
    setWord(file_, 201, 1400);   // reverb high cut step
    setByte(file_, 75, 100);     // subwoofer LPF index
    for (int offset : {41, 43, 44, 45, 46, 101, 233, 234, 235, 236, 237})
        setByte(file_, offset, 50);
    for (int offset = 203; offset < 228; ++offset)
        if (offset != 222 && offset != 223 && offset != 224 && offset != 225)
            setByte(file_, offset, 50);
    setByte(file_, 232, 50);
    // The reverb settings with short ranges start inside them.
    setByte(file_, 221, 2);      // density, 0..4 (item 24)
    setByte(file_, 226, 3);      // material type, 0..5 (item 27)
    setByte(file_, 227, 12);     // noise gate, 0..24 (item 28)

    for (int offset : {0, 5, 10})
        setByte(system_, offset, 50);       // volumes
    for (int offset : {2, 7, 12})
        setByte(system_, offset, 100);      // maxima
    for (int offset : {3, 8, 13})
        setByte(system_, offset, 40);       // power-on volumes
    setByte(system_, 18, 1);                // music input
    setByte(system_, 26, 1);                // mode
}

namespace {

// Where each batch's body lies in the data file (batch 5 is the system block).
struct BatchPlace {
    int offset;
    int size;
};
constexpr BatchPlace kBatchPlaces[] = {{0, 0}, {0, 41}, {104, 41}, {145, 88}, {41, 63}, {0, 31}, {233, 5}};

} // namespace

QByteArray DeviceModel::batch(int n) const
{
    if (n < 1 || n > 6)
        return QByteArray();
    return n == 5 ? system_ : file_.mid(kBatchPlaces[n].offset, kBatchPlaces[n].size);
}

bool DeviceModel::setBatch(int n, const QByteArray &body)
{
    if (n < 1 || n > 6 || body.size() != kBatchPlaces[n].size)
        return false;
    if (n == 5)
        system_ = body;
    else
        file_.replace(kBatchPlaces[n].offset, body.size(), body);
    return true;
}

bool DeviceModel::loadFile(const QByteArray &file)
{
    if (file.size() != kFileSize)
        return false;
    file_ = file;
    return true;
}

DeviceModel::Field DeviceModel::locate(int group, int item)
{
    Field field;
    for (const Place &p : kFilePlaces)
        if (p.group == group && p.item == item)
            return {Field::File, p.offset, p.width};
    for (const Place &p : kSystemPlaces)
        if (p.group == group && p.item == item)
            return {Field::System, p.offset, p.width};
    if (group == 4 && item >= 6 && item <= 13)
        return {Field::File, 203 + item - 6, 1};
    if (group == 4 && item >= 14 && item <= 24)
        return {Field::File, 211 + item - 14, 1};
    if (isExtraParameter(group, item))
        field.where = Field::Extra;
    return field;
}

bool DeviceModel::setParameter(int group, int item, int value)
{
    for (const auto &reset : kResetItems)
        if (reset[0] == group && reset[1] == item)
            return resetEq(group);

    const Field field = locate(group, item);
    switch (field.where) {
    case Field::File:
        field.width == 2 ? setWord(file_, field.offset, value) : setByte(file_, field.offset, value);
        return true;
    case Field::System:
        setByte(system_, field.offset, value);
        return true;
    case Field::Extra:
        extras_[extraKey(group, item)] = value;
        return true;
    case Field::None:
        break;
    }
    return false;
}

int DeviceModel::parameter(int group, int item) const
{
    const Field field = locate(group, item);
    const auto byteAt = [](const QByteArray &block, int offset) {
        return static_cast<quint8>(block.at(offset));
    };
    switch (field.where) {
    case Field::File:
        return field.width == 2 ? byteAt(file_, field.offset) * 256 + byteAt(file_, field.offset + 1)
                                : byteAt(file_, field.offset);
    case Field::System:
        return byteAt(system_, field.offset);
    case Field::Extra:
        return extras_.value(extraKey(group, item), 0);
    case Field::None:
        break;
    }
    return -1;
}

bool DeviceModel::eqBlock(int group, int band, int &base, int &bands, int &index)
{
    for (const EqBlock &block : kEqBlocks) {
        if (block.group == group && band >= block.firstBand && band < block.firstBand + block.bands) {
            base = block.base;
            bands = block.bands;
            index = band - block.firstBand;
            return true;
        }
    }
    return false;
}

bool DeviceModel::setBand(int group, int band, int q, int gain, int freqIndex)
{
    int base = 0, bands = 0, index = 0;
    if (eqBlock(group, band, base, bands, index)) {
        setWord(file_, base + 2 * index, gain);
        setByte(file_, base + 2 * bands + index, q);
        setWord(file_, base + 3 * bands + 2 * index, freqIndex);
        return true;
    }
    // Centre and surround bands are accepted but no batch carries them.
    return group == 6 || group == 10;
}

// An EQ reset returns every band to 0 dB and Q 1.0, as the panel's own
// store does; frequencies stay.
bool DeviceModel::resetEq(int group)
{
    for (const EqBlock &block : kEqBlocks)
        if (block.group == group)
            for (int b = 0; b < block.bands; ++b) {
                setWord(file_, block.base + 2 * b, 150);
                setByte(file_, block.base + 2 * block.bands + b, 10);
            }
    return true;
}

bool DeviceModel::storePosition(int position)
{
    if (position < 1 || position > kPositions)
        return false;
    positions_[position - 1] = {file_, system_, extras_};
    return true;
}

void DeviceModel::recallMode(int mode)
{
    if (mode < 1 || mode > kPositions)
        return;
    const Snapshot &stored = positions_.at(mode - 1);
    if (!stored.file.isEmpty()) {
        file_ = stored.file;
        system_ = stored.system;
        extras_ = stored.extras;
    }
    setByte(system_, 26, mode);
}

void DeviceModel::setByte(QByteArray &block, int offset, int value)
{
    if (offset >= 0 && offset < block.size())
        block[offset] = static_cast<char>(value & 0xFF);
}

void DeviceModel::setWord(QByteArray &block, int offset, int value)
{
    setByte(block, offset, (value >> 8) & 0xFF);
    setByte(block, offset + 1, value & 0xFF);
}
