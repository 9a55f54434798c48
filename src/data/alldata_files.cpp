#include "alldata.h"
#include "diag.h"
#include "imagereader.h"
#include "valuecodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Four bytes before the effect mix that no parameter uses.
constexpr int kReservedSize = 4;

// ---- writing the parameter file image ----

class ImageWriter
{
public:
    void u8(int v) { out_.append(static_cast<char>(ValueCodec::low8(v))); }
    void u16(int v)
    {
        const uint16_t w = ValueCodec::low16(v);
        u8(w >> 8);
        u8(w & 0xFF);
    }
    void zeros(int n) { out_.append(QByteArray(n, '\0')); }

    // n gains, then n Q bytes, then n frequency indexes.
    void eqBlock(const Channel_Param &rec, int n)
    {
        for (int i = 0; i < n; ++i)
            u16(ValueCodec::encodeGain(rec.gain[i]));
        for (int i = 0; i < n; ++i)
            u8(ValueCodec::encodeQ(rec.q[i]));
        for (int i = 0; i < n; ++i)
            u16(ValueCodec::encodeFreq(rec.freq[i]));
    }

    QByteArray result() const { return out_; }

private:
    QByteArray out_;
};


// The system's last error, naming the path it concerns.
QString systemReason(const QString &path)
{
    return QString::fromLocal8Bit(strerror(errno)) + QStringLiteral(": ") + path;
}

bool fail(QString *error, const char *text, const QString &detail)
{
    PANEL_DIAG(QStringLiteral("parameter file"), detail);
    if (error)
        *error = QString::fromUtf8(text);
    return false;
}

} // namespace

QByteArray AllData::ExportDataPC()
{
    ImageWriter w;
    w.eqBlock(channel_parm[0], 7);
    w.u8(music_balance);
    w.u8(channel_parm[0].phase);
    w.u16(channel_parm[0].hpf);
    w.u16(channel_parm[0].lpf);
    w.u8(main_vol[0]);
    w.u8(channel_parm[3].phase);
    w.u8(main_vol[1]);
    w.u8(main_vol[2]);
    w.u8(main_vol[3]);
    w.u8(sound_vol);

    w.eqBlock(channel_parm[3], 5);
    w.u8(delay_l);
    w.u8(delay_r);
    w.u8(channel_parm[6].hpf);
    w.u8(channel_parm[6].lpf);

    w.eqBlock(channel_parm[6], 5);
    w.u8(sub_vol);
    w.u8(channel_parm[6].phase);
    w.u8(sub_delay);

    w.eqBlock(channel_parm[1], 7);
    w.u16(channel_parm[1].hpf);
    w.u16(channel_parm[1].lpf);
    w.u8(channel_parm[1].phase);
    w.u8(channel_parm[1].phantom48v);

    for (int k : {2, 12}) {
        w.eqBlock(channel_parm[k], 5);
        w.u16(channel_parm[k].hpf);
        w.u16(channel_parm[k].lpf);
    }

    for (int i = 1; i <= 8; ++i)
        w.u8(effect_parm[i]);
    for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12})
        w.u8(effect_parm2[i]);
    w.u16(effect_parm2[13]);
    w.u16(effect_parm2[14]);
    w.u8(effect_parm2[15]);
    w.u8(effect_parm2[3]);
    w.zeros(kReservedSize);
    w.u8(effect_parm[0]);
    w.u8(card_vol);
    w.u8(MusicToRecord);
    w.u8(MicToRecord);
    w.u8(FXToRecord);
    w.u8(RecordVol);
    return w.result();
}

// Echo and reverb parameters, in the order the data file and the full dump share; the mix goes to both arrays.
static void readEffectParams(ImageReader &r)
{
    for (int i = 1; i <= 8; ++i)
        AllData::effect_parm[i] = r.s8();
    for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12})
        AllData::effect_parm2[i] = r.s8();
    AllData::effect_parm2[13] = r.u16();
    AllData::effect_parm2[14] = r.u16();
    AllData::effect_parm2[15] = r.s8();
    AllData::effect_parm2[3] = r.s8();
    r.skip(kReservedSize);
    AllData::effect_parm[0] = AllData::effect_parm2[0] = r.s8();
}

void ImageBlocks::readMusic(ImageReader &r)
{
    Channel_Param &music = AllData::channel_parm[0];
    r.eqBlock(0, 7);
    AllData::music_balance = r.s8();
    music.phase = r.s8();
    music.hpf = r.u16();
    music.lpf = r.u16();
}

void ImageBlocks::readOutputs(ImageReader &r)
{
    Channel_Param &sub = AllData::channel_parm[6];
    AllData::main_vol[0] = r.s8();
    AllData::channel_parm[3].phase = r.s8();
    AllData::main_vol[1] = r.s8();
    AllData::main_vol[2] = r.s8();
    AllData::main_vol[3] = r.s8();
    AllData::sound_vol = r.s8();

    r.eqBlock(3, 5);
    AllData::delay_l = r.s8();
    AllData::delay_r = r.s8();
    sub.hpf = r.u8(); // subwoofer corners are frequency indexes: unsigned
    sub.lpf = r.u8();

    r.eqBlock(6, 5);
    AllData::sub_vol = r.s8();
    sub.phase = r.s8();
    AllData::sub_delay = r.s8();
}

void ImageBlocks::readMicrophone(ImageReader &r)
{
    Channel_Param &mic = AllData::channel_parm[1];
    r.eqBlock(1, 7);
    mic.hpf = r.u16();
    mic.lpf = r.u16();
    mic.phase = r.s8();
    mic.phantom48v = r.s8();
}

void ImageBlocks::readEffect(ImageReader &r)
{
    for (int k : {2, 12}) {
        r.eqBlock(k, 5);
        AllData::channel_parm[k].hpf = r.u16();
        AllData::channel_parm[k].lpf = r.u16();
    }
    readEffectParams(r);
}

void ImageBlocks::readSends(ImageReader &r)
{
    AllData::card_vol = r.s8();
    AllData::MusicToRecord = r.s8();
    AllData::MicToRecord = r.s8();
    AllData::FXToRecord = r.s8();
    AllData::RecordVol = r.s8();
}

void AllData::ImportDataPC(QByteArray data)
{
    PANEL_DIAG(QStringLiteral("导入数据"), data.toHex());
    ImageReader r(data);
    ImageBlocks::readMusic(r);
    ImageBlocks::readOutputs(r);
    ImageBlocks::readMicrophone(r);
    ImageBlocks::readEffect(r);
    ImageBlocks::readSends(r);
}

void AllData::ParseAllData()
{
    ImageReader r(DataAll, 5);

    r.dumpBands(1, 7);
    Channel_Param &mic = channel_parm[1];
    mic.hpf = r.s8();
    mic.lpf = r.s8();
    mic.phase = r.s8();
    mic_feedback = r.s8();
    mic_gate = r.s8();

    r.dumpBands(0, 7);
    Channel_Param &music = channel_parm[0];
    music.hpf = r.s8();
    music.lpf = r.s8();
    music.phase = r.s8();

    for (int k : {2, 12}) {
        r.dumpBands(k, 5);
        channel_parm[k].hpf = r.u16();
        channel_parm[k].lpf = r.u16();
    }

    r.skip(2);
    readEffectParams(r);
}

QFile *AllData::OpenDataFile(QString path, bool replace)
{
    auto *file = new QFile(path);
    if (replace && file->exists())
        file->remove();
    file->open(QIODevice::ReadWrite); // creates a missing file; the position is 0
    return file;
}

// The parameter file must be a regular file of exactly the image's size.
static bool isDataFileShape(bool regular, qint64 size, const QString &path, QString *reason)
{
    if (!regular) {
        *reason = QStringLiteral("not a regular file: ") + path;
        return false;
    }
    if (size != AllData::kDataFileSize) {
        *reason = QStringLiteral("wrong size %1: ").arg(size) + path;
        return false;
    }
    return true;
}

// Opens the parameter file for reading and checks the opened file itself, so that nothing swapped
// in after a check by name (a FIFO, a device) is read, and nothing can block the open.
static bool openDataFile(const QString &path, QFile &file, QString *reason)
{
    // The system would open the path cut at the NUL: another file.
    if (path.contains(QChar(0))) {
        *reason = QStringLiteral("a NUL character in the path");
        return false;
    }
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = systemReason(path);
        return false;
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!isDataFileShape(regular, qint64(st.st_size), path, reason)) {
        ::close(fd);
        return false;
    }
    const bool opened = file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    if (!opened)
        ::close(fd);
#else
    const QFileInfo info(path);
    if (!isDataFileShape(info.exists() && info.isFile(), info.size(), path, reason))
        return false;
    file.setFileName(path);
    const bool opened = file.open(QIODevice::ReadOnly);
#endif
    if (!opened)
        *reason = file.errorString();
    return opened;
}

bool AllData::LoadDataFile(const QString &path, QString *error)
{
    DataPC.clear();
    QFile file;
    QString reason;
    if (!openDataFile(path, file, &reason))
        return fail(error, kDataErrorText, reason);
    const QByteArray bytes = file.read(kDataFileSize + 1);
    if (bytes.size() != kDataFileSize)
        return fail(error, kDataErrorText, QStringLiteral("read %1 bytes").arg(bytes.size()));

    DataPC = bytes;
    PANEL_DIAG(QStringLiteral("AllData::DataPC.size()"), DataPC.size());
    ImportDataPC(DataPC);
    return true;
}

#ifdef Q_OS_UNIX
namespace {

// Writes all of bytes at the file's position; false, with errno set, when the system stops short.
bool writeAll(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

// Writes the image from the file's start, cuts the file to its length, makes it reach the disk
// and closes the file; false, with errno set, when any of it fails.
bool writeAndClose(int fd, const QByteArray &image)
{
    const bool written = writeAll(fd, image) && ::ftruncate(fd, image.size()) == 0 && ::fsync(fd) == 0;
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    if (!written)
        errno = error;
    return written && closed;
}

bool noRoom(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// How the new file beside the old one fared.
enum class NewFile {
    Saved,
    Failed,
    // A new file cannot take the path, but the old file itself may take the image: the folder
    // takes no new files, or the old file may not be replaced (another user's, in a shared folder).
    WriteInPlace,
    // There is no room for a second copy beside the old file.
    NoRoom,
};

// Creates a file with a short name of fixed length in the path's folder, as any new file is made
// (its permissions from the umask), and opens it for writing; *name receives its path.
int createInFolder(const QString &path, QByteArray *name)
{
    const QDir folder = QFileInfo(path).dir();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString base = QStringLiteral(".save-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        *name = QFile::encodeName(folder.filePath(base));
        const int fd = ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes the image into a new file in the path's folder and renames it over whatever the path
// names, so that the path holds a new file, as if an old one had been removed first, and a
// failed write leaves the old one as it was.
NewFile saveAsNewFile(const QString &path, const QByteArray &image, QString *reason)
{
    QByteArray name;
    const int fd = createInFolder(path, &name);
    if (fd < 0) {
        const int error = errno;
        *reason = systemReason(path);
        if (noRoom(error))
            return NewFile::NoRoom;
        const bool inPlace = error == EACCES || error == EPERM || error == EROFS;
        return inPlace ? NewFile::WriteInPlace : NewFile::Failed;
    }
    const bool written = writeAndClose(fd, image);
    if (written && std::rename(name.constData(), QFile::encodeName(path).constData()) == 0)
        return NewFile::Saved;
    const int error = errno;
    *reason = systemReason(path);
    ::unlink(name.constData());
    if (noRoom(error))
        return NewFile::NoRoom;
    return written && (error == EPERM || error == EACCES) ? NewFile::WriteInPlace : NewFile::Failed;
}

// The old file takes the image itself, where that is the only way to save. It is written over from
// its start and then cut to the image's length, so that the write needs no room the old file does
// not already hold.
bool writeInPlace(const QString &path, const QByteArray &image, QString *reason, bool *mayNotWrite = nullptr)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (mayNotWrite)
            *mayNotWrite = errno == EACCES || errno == EPERM;
        *reason = systemReason(path);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *reason = QStringLiteral("not a regular file: ") + path;
        return false;
    }
    if (!writeAndClose(fd, image)) {
        *reason = systemReason(path);
        return false;
    }
    return true;
}

// With no room for a second copy, the old file takes the image; an old file that may not be
// written (read-only) is removed first, which frees the room its replacement needs. Should that
// write fail, nothing is left to keep.
bool saveWithoutRoom(const QString &path, const QByteArray &image, QString *reason)
{
    bool mayNotWrite = false;
    if (writeInPlace(path, image, reason, &mayNotWrite))
        return true;
    if (!mayNotWrite)
        return false;
    const QByteArray native = QFile::encodeName(path);
    if (::unlink(native.constData()) != 0) {
        *reason = systemReason(path);
        return false;
    }
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 || !writeAndClose(fd, image)) {
        *reason = systemReason(path);
        return false;
    }
    return true;
}

} // namespace

bool AllData::SaveDataFile(const QString &path, QString *error)
{
    const QByteArray image = ExportDataPC();
    QString reason;
    bool saved = false;
    switch (saveAsNewFile(path, image, &reason)) {
    case NewFile::Saved: saved = true; break;
    case NewFile::Failed: break;
    case NewFile::WriteInPlace: saved = writeInPlace(path, image, &reason); break;
    case NewFile::NoRoom: saved = saveWithoutRoom(path, image, &reason); break;
    }
    return saved || fail(error, kSaveErrorText, reason);
}
#else
bool AllData::SaveDataFile(const QString &path, QString *error)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    // Unbuffered, so that a short write shows in write() and never reaches the rename.
    const bool saved = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        && file.write(ExportDataPC()) == kDataFileSize && file.commit();
    return saved || fail(error, kSaveErrorText, file.errorString());
}
#endif
