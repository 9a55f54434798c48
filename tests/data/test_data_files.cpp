/*
 * Checks how the global AllData store becomes a parameter image of fixed size and comes back, and
 * how that image is read from and written to disk. Many tests follow one path: set store values,
 * export an image, reset, import or load it, and compare the store or a new export with what went
 * in. Store values outlive a test, so several tests put fields back by hand. The save tests
 * compare content, permissions and folder listing afterwards; some save in a child process, so
 * that mounts and file size limits do not reach the test program.
 */
#include "data/alldata.h"
#include "fileblocks.h"
#include "testsupport.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sched.h>

#include <csignal>

#include <utility>
#include <vector>

namespace {

// Byte patterns can be written with spaces, since fromHex skips characters that are not hex
// digits: "00 96" gives the two bytes 0x00 and 0x96.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// The default EQ block of n bands: 0 dB, Q 1.0, the default band frequencies.
QByteArray defaultBlock(int n)
{
    // Two bytes for each index, high byte first, so 00 2B is index 43. Seven indexes are listed,
    // enough for a seven-band block.
    const QByteArray indexes = hex("00 2B 00 87 00 B4 00 FF 01 5C 01 D7 03 70"); // 63 .. 2500 Hz
    QByteArray block;
    // A block is n gain words, then n Q bytes, then n frequency indexes: 5 * n bytes. A gain word
    // counts tenths of a dB up from -15 dB, so 00 96 (150) is 0 dB. Q is kept in tenths, so 0x0A
    // is 1.0.
    for (int i = 0; i < n; ++i)
        block += hex("00 96");
    block += QByteArray(n, '\x0A');
    // A five-band block takes only the first five indexes, 00 2B to 01 5C.
    block += indexes.left(2 * n);
    return block;
}

// Draws every byte, 0 to 255, from the caller's generator. Callers seed that generator with a
// constant, so a failing image comes back on the next run, while a second call on the same
// generator goes on to different bytes.
QByteArray randomFile(QRandomGenerator &rng)
{
    QByteArray file(AllData::kDataFileSize, '\0');
    for (int i = 0; i < file.size(); ++i)
        file[i] = char(rng.bounded(256));
    return file;
}

// Returns the given bytes on success and a null array on failure, which callers test for. With
// empty input the result is empty either way, so it proves a write only when there was something
// to write. The file is closed as the QFile leaves scope, before a caller reads it back.
QByteArray writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QByteArray();
    return bytes;
}

// A file that cannot be opened and an empty file both give an empty array, so a test that has to
// tell them apart must check for the file itself.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything the parameter file covers plus the raw records: equal snapshots, unchanged store.
QByteArray storeSnapshot()
{
    // DataPC must stay the last part. The tests of refused files cut it off with chopped() and
    // compare the rest with a snapshot taken once DataPC is empty.
    QByteArray snap = AllData::ExportDataPC();
    // The raw records also reveal a change too small to show in the rounded values of the image.
    snap.append(reinterpret_cast<const char *>(AllData::channel_parm), sizeof(AllData::channel_parm));
    snap.append(AllData::DataPC);
    return snap;
}

// Filled by recordHook and read by importFeedsChartsThroughHook. They stand outside the class
// because the hook is a plain function with no test object to reach. Clear both before installing
// the hook.
std::vector<std::pair<int, int>> hookCalls;
QByteArray hookSeenGains;

// Logs the record and its band count, then reads the last band's gain from the store at that very
// moment. If the hook were called before the record was filled, the log would show the earlier
// gain. The test uses +4 dB, which qRound turns into the byte 4.
void recordHook(int ch, int bandCount)
{
    hookCalls.emplace_back(ch, bandCount);
    // The record is complete when its chart hears of it.
    hookSeenGains.append(char(qRound(AllData::channel_parm[ch].gain[bandCount - 1])));
}

// ---- a save measured against the plain way: remove the old file, write a new one ----

// Where the file to save lies.
enum class Place {
    Plain,        // a folder anyone may write to
    SharedSticky, // another user's writable file in a shared folder of root's with the sticky bit
    NoFreeBlock,  // a small file system filled to its last block
    NoFreeInode,  // a small file system with no file left to make
};

// Makes the file system at folder full: its last block, or its last file.
bool fillFileSystem(const QString &folder, Place place)
{
    // The loop ends at the first file that cannot be made; the count is only an upper bound. For
    // NoFreeInode the place check stops the writing, so the fillers stay empty and cost inodes but
    // no blocks. For NoFreeBlock the first filler takes the free blocks, and the empty ones after
    // it use up the inodes as well.
    for (int i = 0; i < 100000; ++i) {
        const QByteArray name = QFile::encodeName(QDir(folder).filePath(QStringLiteral("filler-%1").arg(i)));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            break;
        const QByteArray block(4096, 'f');
        while (place == Place::NoFreeBlock && ::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        ::close(fd);
    }
    // Confirms that the file system is really full, since the open above could have failed for
    // another reason. f_bavail and f_favail count what an ordinary user may still take.
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return false;
    return place == Place::NoFreeBlock ? fs.f_bavail == 0 : fs.f_favail == 0;
}

// Lays out one copy of the case in folder (an empty folder the test made): the place, then the
// old file when there is one. As root only, except for the plain place.
bool layOut(const QString &folder, Place place, const QString &name, const QByteArray &old, bool readOnly)
{
    const QByteArray native = QFile::encodeName(folder);
    const bool onItsOwnFileSystem = place == Place::NoFreeBlock || place == Place::NoFreeInode;
    if (onItsOwnFileSystem) {
        // Small limits keep the filling short. 64k is 16 blocks of 4096 bytes; 1m with 8 inodes
        // runs out of files while blocks are still free. The root folder and the old file use one
        // inode each.
        const char *options = place == Place::NoFreeBlock ? "size=64k,nr_inodes=64,mode=0777" : "size=1m,nr_inodes=8,mode=0777";
        if (::mount("tmpfs", native.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options) != 0)
            return false;
    }
    const bool sticky = place == Place::SharedSticky;
    // This has to follow the mount, which hides the folder beneath and puts its own root at the
    // same path. An explicit chmod also does not depend on the umask. The leading 1 in 01777 is
    // the sticky bit: only a file's owner, the folder's owner or a privileged process may remove
    // or rename a file there.
    if (::chmod(native.constData(), sticky ? 01777 : 0777) != 0)
        return false;
    const QString path = QDir(folder).filePath(name);
    // A null old means that the case has no old file. The file is written after the mount, which
    // would otherwise hide it, and before the filling, which would leave no room for it. Its
    // permissions come last, since a read-only file could not be written by an ordinary user.
    if (!old.isNull() && (writeFile(path, old) != old || !QFile::setPermissions(path, readOnly ? kReadOnlyFile : kWritableFile)))
        return false;
    return !onItsOwnFileSystem || fillFileSystem(folder, place);
}

// Files this process writes stop at 100 bytes: a write past that fails instead of ending the process.
bool cutWritesAt100Bytes()
{
    // The default action of SIGXFSZ ends the process; once it is ignored, write() returns an error
    // at the limit. Soft and hard limit are both 100, and an unprivileged process cannot raise its
    // hard limit again, so call this only in a child process.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// The plain way to save, with nothing kept should it fail: remove the old file (a failure is
// ignored), open the path for reading and writing (made when missing), write the image.
void removeAndWrite(const QString &path, const QByteArray &image)
{
    // On a full file system this gives back the old file's block and inode, and that is the room
    // the new file is then written into.
    QFile::remove(path);
    // ReadWrite makes a missing file but does not truncate one that is there. Where the removal
    // failed, as in the sticky folder, the image goes over the old bytes. Old file and image have
    // the same length in these tests, so no old tail remains.
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.write(image);
}

// Drops the files that only serve to fill the file system. What remains is the saved file and
// whatever else a save may have left in the folder.
QStringList filesBesideFillers(const QString &folder)
{
    QStringList files = filesIn(folder);
    files.erase(std::remove_if(files.begin(), files.end(), [](const QString &f) { return f.startsWith("filler-"); }),
                files.end());
    return files;
}

} // namespace

// Qt Test runs the private slots in the order of declaration, so defaultImage must stay the first
// test. A slot ending in _data supplies the rows for the test of the same name.
class TestDataFiles : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before each data row, but not before
    // a _data function. A _data function that exports the store has to reset it itself.
    void init() { AllData::InitData(); }
    void defaultImage();
    void importReadsSignedAndUnsignedFields();
    void storeRoundTrip();
    void importStoresBandValuesAsRead_data();
    void importStoresBandValuesAsRead();
    void anyFileRoundTripsByteForByte();
    void importToleratesAnyInput_data();
    void importToleratesAnyInput();
    void shortFileEndsInsideAField();
    void importFeedsChartsThroughHook();
    void parseAllData();
    void loadDataFile();
    void openedFileFrameCarriesTheFile_data();
    void openedFileFrameCarriesTheFile();
    void loadDataFileRejects_data();
    void loadDataFileRejects();
    void loadDataFileUnreadable();
    void saveDataFile();
    void saveDataFileFailures_data();
    void saveDataFileFailures();
    void saveDataFileUnderPermissions_data();
    void saveDataFileUnderPermissions();
    void saveDataFileWriteFails_data();
    void saveDataFileWriteFails();
    void saveMakesANewFile_data();
    void saveMakesANewFile();
    void saveWhereRemovingAndWritingSaves_data();
    void saveWhereRemovingAndWritingSaves();
    void openDataFile();
};

void TestDataFiles::defaultImage()
{
    // Runs first: single values still hold their initial values.
    QByteArray expected(AllData::kDataFileSize, '\0');
    // The expected image starts as zeros, so any byte not filled in here or below must be exported
    // as zero. Each replacement is as long as what it replaces, which keeps later offsets valid.
    for (const EqBlock &b : kEqBlocks)
        expected.replace(b.offset, 5 * b.bands, defaultBlock(b.bands));
    // Words are stored high byte first: 00 32 is 50 and 4E 20 is 20000. The subwoofer has one byte
    // for each limit, so of 20000 (0x4E20) only 0x20 is kept.
    const struct {
        int offset;
        const char *bytes;
    } fields[] = {
        {35, "32"},          // music balance 50
        {37, "00 32 4E 20"}, // music hpf 50, lpf 20000
        {74, "32 20"},       // subwoofer hpf, lpf as low bytes
        {139, "00 32 4E 20"}, {170, "00 32 4E 20"}, {199, "00 32 4E 20"},
    };
    for (const auto &f : fields)
        expected.replace(f.offset, hex(f.bytes).size(), hex(f.bytes));

    // The size is compared first, then the hex text, which shows the differing byte when the test
    // fails.
    const QByteArray image = AllData::ExportDataPC();
    QCOMPARE(image.size(), AllData::kDataFileSize);
    QCOMPARE(image.toHex(' '), expected.toHex(' '));
}

// Sets the top bit in fields of both kinds, to pin down which are sign-extended. Byte 0xC8 must
// read as 200 in the subwoofer hpf but as 200 - 256 = -56 in its level; 0xFF in the phase is -1,
// while the word FF FF in the lpf is 65535.
void TestDataFiles::importReadsSignedAndUnsignedFields()
{
    QByteArray file = AllData::ExportDataPC();
    file[36] = char(0xFF);         // music phase
    file.replace(39, 2, hex("FF FF")); // music lpf, 16-bit unsigned
    file[74] = char(0xC8);         // subwoofer hpf, unsigned
    file[101] = char(0xC8);        // subwoofer level, signed
    file.replace(222, 2, hex("05 78")); // reverb item 25
    file[232] = 42;                // effect mix
    // The effect mix is held twice, in effect_parm[0] and effect_parm2[0], and the import has to
    // set both. Clearing one copy first proves that the 42 found there came from the file.
    AllData::effect_parm2[0] = 0;
    AllData::ImportDataPC(file);
    QCOMPARE(AllData::channel_parm[0].phase, -1);
    QCOMPARE(AllData::channel_parm[0].lpf, 65535);
    QCOMPARE(AllData::channel_parm[6].hpf, 200);
    QCOMPARE(AllData::sub_vol, -56);
    QCOMPARE(AllData::effect_parm2[13], 1400);
    QCOMPARE(AllData::effect_parm[0], 42);
    QCOMPARE(AllData::effect_parm2[0], 42);
    // and back out as they came in
    QCOMPARE(AllData::ExportDataPC(), file);
}

void TestDataFiles::storeRoundTrip()
{
    Channel_Param &music = AllData::channel_parm[0];
    music.freq[2] = 1000.0f;
    music.gain[2] = -0.3f;
    music.q[2] = 1.4f;
    music.freq[6] = 20000.0f;
    music.gain[6] = 2.35f;
    AllData::channel_parm[12].freq[4] = 151.0f;
    AllData::channel_parm[12].lpf = 1400;
    AllData::channel_parm[1].phantom48v = 127;
    AllData::effect_parm2[14] = 2855;
    AllData::RecordVol = 80;
    AllData::effect_parm[0] = 55;
    const QByteArray image = AllData::ExportDataPC();

    // Resetting between export and import keeps a channel value set above from passing the checks
    // without having been read from the image.
    AllData::InitData();
    AllData::ImportDataPC(image);
    QCOMPARE(music.freq[2], 998.0f);
    QCOMPARE(music.gain[2], -0.3f);
    QCOMPARE(music.q[2], 1.4f);
    QCOMPARE(music.freq[6], 20000.0f);
    QCOMPARE(music.gain[6], 2.4f);
    QCOMPARE(AllData::channel_parm[12].freq[4], 150.0f);
    QCOMPARE(AllData::channel_parm[12].lpf, 1400);
    QCOMPARE(AllData::channel_parm[1].phantom48v, 127);
    QCOMPARE(AllData::effect_parm2[14], 2855);
    QCOMPARE(AllData::RecordVol, 80);
    // Only effect_parm[0] was set before the export, so this shows the mix byte reaching the
    // second copy.
    QCOMPARE(AllData::effect_parm2[0], 55);
    // Put back by hand, so that no later test starts with this value.
    AllData::RecordVol = 0;
}

// The import stores what it reads: every band word decodes as it stands, none is limited.
void TestDataFiles::importStoresBandValuesAsRead_data()
{
    // The expected values follow from the raw ones. Gain is (word - 150) / 10: 012D is 301 and
    // gives 15.1 dB, FFFF is 65535 and gives 6538.5 dB. Q is byte / 10, so FF gives 25.5.
    QTest::addColumn<QByteArray>("gainWord");
    QTest::addColumn<int>("qByte");
    QTest::addColumn<QByteArray>("freqIndex");
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("q");
    QTest::addColumn<float>("freq");
    QTest::newRow("Q byte 1 is Q 0.1") << hex("00 96") << 1 << hex("01 D7") << 0.0f << 0.1f << 998.0f;
    QTest::newRow("Q byte 2 is Q 0.2") << hex("00 96") << 2 << hex("01 D7") << 0.0f << 0.2f << 998.0f;
    QTest::newRow("Q byte 0 is Q 0") << hex("00 96") << 0 << hex("01 D7") << 0.0f << 0.0f << 998.0f;
    QTest::newRow("Q byte FF is Q 25.5") << hex("00 96") << 0xFF << hex("01 D7") << 0.0f << 25.5f << 998.0f;
    QTest::newRow("gain word FFFF is 6538.5 dB") << hex("FF FF") << 10 << hex("01 D7") << 6538.5f << 1.0f << 998.0f;
    QTest::newRow("gain word 012D is 15.1 dB") << hex("01 2D") << 10 << hex("01 D7") << 15.1f << 1.0f << 998.0f;
    QTest::newRow("gain word 0 is -15 dB") << hex("00 00") << 10 << hex("01 D7") << -15.0f << 1.0f << 998.0f;
    // Index 2855 (0B 27) is 20000 Hz and the scale goes on above it in steps of 10 Hz. So 2856
    // gives 20010 Hz, and 65535 gives 20000 + 62680 * 10 = 646800 Hz.
    QTest::newRow("index 2856 is 20010 Hz") << hex("00 96") << 10 << hex("0B 28") << 0.0f << 1.0f << 20010.0f;
    QTest::newRow("index FFFF is 646800 Hz") << hex("00 96") << 10 << hex("FF FF") << 0.0f << 1.0f << 646800.0f;
    QTest::newRow("index 0 is 20 Hz") << hex("00 96") << 10 << hex("00 00") << 0.0f << 1.0f << 20.0f;
}

// Puts the row's raw values into the last band of each EQ block and leaves the other bands at
// their defaults. Checking the last band would expose a wrong band count or offset, and checking
// band 0 shows that the neighbours were not disturbed.
void TestDataFiles::importStoresBandValuesAsRead()
{
    QFETCH(QByteArray, gainWord);
    QFETCH(int, qByte);
    QFETCH(QByteArray, freqIndex);
    QByteArray file = AllData::ExportDataPC();
    for (const EqBlock &b : kEqBlocks) {
        const int last = b.bands - 1;
        file.replace(gainAt(b, last), 2, gainWord);
        file[qAt(b, last)] = char(qByte);
        file.replace(freqAt(b, last), 2, freqIndex);
    }
    AllData::ImportDataPC(file);
    for (const EqBlock &b : kEqBlocks) {
        const Channel_Param &rec = AllData::channel_parm[b.record];
        QTEST(rec.gain[b.bands - 1], "gain");
        QTEST(rec.q[b.bands - 1], "q");
        QTEST(rec.freq[b.bands - 1], "freq");
        QCOMPARE(rec.q[0], 1.0f); // the other bands as the file has them
    }
    // and saved as read
    QCOMPARE(AllData::ExportDataPC().toHex(' '), file.toHex(' '));
}

// Whatever 238 bytes a file holds, the store saves them back; only the four reserved bytes,
// which no parameter holds, are saved as zeros.
void TestDataFiles::anyFileRoundTripsByteForByte()
{
    // The constant seed makes every run use the same 50 images.
    QRandomGenerator rng(65535);
    for (int round = 0; round < 50; ++round) {
        QByteArray file = randomFile(rng);
        // The first two rounds give up their random bytes for the two extremes, all ones and all
        // zeros.
        if (round == 0)
            file.fill('\xFF');
        if (round == 1)
            file.fill('\0');
        AllData::ImportDataPC(file);
        // The import has already had the original bytes. Only the expected copy is changed here,
        // at the reserved bytes 228 to 231.
        file.replace(228, 4, QByteArray(4, '\0'));
        QCOMPARE(AllData::ExportDataPC().toHex(' '), file.toHex(' '));
    }
}

// The lengths 237 and 239 lie just on either side of the full size; the others are far from it.
void TestDataFiles::importToleratesAnyInput_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("1 byte") << QByteArray(1, '\x7F');
    QTest::newRow("100 bytes") << QByteArray(100, '\x01');
    QTest::newRow("237 bytes") << QByteArray(237, '\x01');
    QTest::newRow("239 bytes of 0xFF") << QByteArray(239, '\xFF');
    QTest::newRow("4096 bytes") << QByteArray(4096, '\x80');
}

// The import itself refuses no length: bytes past the end of a short input count as 0, and bytes
// past the full size are ignored. Refusing a file of the wrong size is the work of LoadDataFile.
void TestDataFiles::importToleratesAnyInput()
{
    QFETCH(QByteArray, data);
    // RecordVol is the last byte of the image, at 237, so even the 237-byte row lacks it. Starting
    // from 33 shows that the 0 comes from the import and is not a leftover.
    AllData::RecordVol = 33;
    AllData::ImportDataPC(data);
    const QByteArray image = AllData::ExportDataPC();
    QCOMPARE(image.size(), AllData::kDataFileSize);
    if (data.size() < AllData::kDataFileSize)
        QCOMPARE(AllData::RecordVol, 0); // missing bytes read as 0
    if (data.size() <= 174) {
        // the whole reverb block is missing: zero words, stored as read
        QCOMPARE(AllData::channel_parm[12].q[4], 0.0f);
        // A zero gain word is (0 - 150) / 10 = -15 dB, and a zero index is 20 Hz. Missing bytes
        // therefore do not give the default band values.
        QCOMPARE(AllData::channel_parm[12].gain[4], -15.0f);
        QCOMPARE(AllData::channel_parm[12].freq[4], 20.0f);
    }
    // The byte is signed: 0xFF in the 239-byte row must give -1, and 0x80 in the 4096-byte row
    // -128.
    if (data.size() >= AllData::kDataFileSize)
        QCOMPARE(AllData::RecordVol, int(int8_t(data.at(237))));
    AllData::RecordVol = 0;
}

void TestDataFiles::shortFileEndsInsideAField()
{
    // 100 bytes end between the two bytes of the subwoofer's last band frequency index.
    AllData::channel_parm[6].freq[4] = 20000.0f; // index 0x0B27
    // These fields lie behind the cut and are all given nonzero values, so that the zeros expected
    // later can only come from the import.
    AllData::sub_vol = 40;
    AllData::sub_delay = 50;
    AllData::channel_parm[6].phase = 255;
    AllData::channel_parm[1].gain[0] = 6.0f;
    // Bytes 0 to 99 remain. Byte 99 is 0x0B, the high half of the index; byte 100, with the low
    // half 0x27, is gone.
    const QByteArray file = AllData::ExportDataPC().left(100);
    AllData::ImportDataPC(file);
    QCOMPARE(AllData::channel_parm[6].freq[3], 400.0f); // complete before the end
    QCOMPARE(AllData::channel_parm[6].freq[4], float(AllData::IndexToFreq(0x0B00))); // missing low byte is 0
    QCOMPARE(AllData::sub_vol, 0);
    QCOMPARE(AllData::channel_parm[6].phase, 0);
    QCOMPARE(AllData::sub_delay, 0);
    QCOMPARE(AllData::channel_parm[1].gain[0], -15.0f);
    // Byte 99 belongs to the field that was cut in two, so only the 99 bytes before it are
    // compared.
    QCOMPARE(AllData::ExportDataPC().left(99), file.left(99));
}

// Checks that an import calls the hook once for each EQ block, in a fixed order, with record
// number and band count. Only the last band's gain is changed, because that is the one recordHook
// reads.
void TestDataFiles::importFeedsChartsThroughHook()
{
    QByteArray file = AllData::ExportDataPC();
    for (const EqBlock &b : kEqBlocks) {
        file.replace(gainAt(b, b.bands - 1), 2, hex("00 BE")); // +4 dB
    }
    hookCalls.clear();
    hookSeenGains.clear();
    AllData::chartBandsHook = recordHook;
    AllData::ImportDataPC(file);
    // The hook is a global pointer. Left in place, it would go on logging during the imports of
    // later tests.
    AllData::chartBandsHook = nullptr;
    const std::vector<std::pair<int, int>> expected = {{0, 7}, {3, 5}, {6, 5}, {1, 7}, {2, 5}, {12, 5}};
    QCOMPARE(hookCalls, expected);
    // Six calls and six bytes of 4: at each call the new +4 dB was already in the store.
    QCOMPARE(hookSeenGains, QByteArray(6, '\x04'));

    hookCalls.clear();
    AllData::ImportDataPC(file); // no hook: only the store
    QVERIFY(hookCalls.empty());
}

// Sends the store through AllDataFrame and back through ParseAllData. The chosen fields include
// some near the end of their groups, such as band 6 of a seven-band record and item 14 of
// effect_parm2.
void TestDataFiles::parseAllData()
{
    AllData::channel_parm[1].gain[6] = 3.0f;
    AllData::channel_parm[1].q[6] = 2.5f;
    AllData::channel_parm[1].freq[6] = 1400.0f;
    AllData::channel_parm[12].hpf = 472;
    AllData::mic_gate = 60;
    AllData::effect_parm2[3] = 5;
    AllData::effect_parm2[14] = 1400;
    AllData::effect_parm[0] = 66;
    const QByteArray frame = AllData::AllDataFrame();
    AllData::InitData();
    // These single values are cleared by hand besides the InitData call, so that a match below
    // must come from the parsed frame.
    AllData::mic_gate = 0;
    AllData::effect_parm2[3] = 0;
    AllData::effect_parm2[14] = 0;
    AllData::effect_parm[0] = 0;

    // The parser expects five bytes ahead of the fields, whereas the frame has eight. The frame's
    // eight are cut off and five filler bytes take their place.
    AllData::DataAll = QByteArray(5, '\x10') + frame.mid(8);
    AllData::ParseAllData();
    AllData::DataAll.clear();
    QCOMPARE(AllData::channel_parm[1].gain[6], 3.0f);
    QCOMPARE(AllData::channel_parm[1].q[6], 2.5f);
    QCOMPARE(AllData::channel_parm[1].freq[6], 1400.0f);
    QCOMPARE(AllData::channel_parm[12].hpf, 472);
    QCOMPARE(AllData::mic_gate, 60);
    QCOMPARE(AllData::effect_parm2[3], 5);
    QCOMPARE(AllData::effect_parm2[14], 1400);
    QCOMPARE(AllData::effect_parm[0], 66);
    QCOMPARE(AllData::effect_parm2[0], 66);
    // Cleared again because later tests export and compare whole images, which depend on such
    // values.
    AllData::mic_gate = 0;
    AllData::effect_parm2[3] = 0;
    AllData::effect_parm2[14] = 0;
    AllData::effect_parm[0] = AllData::effect_parm2[0] = 0;
}

void TestDataFiles::loadDataFile()
{
    TempWorkDir dir;
    AllData::channel_parm[6].gain[4] = -7.5f;
    AllData::sub_delay = 90;
    const QString path = dir.file(QStringLiteral("data.vd"));
    QString error;
    QVERIFY(AllData::SaveDataFile(path, &error));
    const QByteArray saved = readFile(path);

    // Both resets make sure that the -7.5 dB and the 90 found afterwards were read from the file.
    AllData::InitData();
    AllData::sub_delay = 0;
    QVERIFY(AllData::LoadDataFile(path, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(AllData::DataPC, saved);
    QCOMPARE(AllData::channel_parm[6].gain[4], -7.5f);
    QCOMPARE(AllData::sub_delay, 90);
    // The frame's payload starts after its 8 header bytes and must equal the loaded file byte for
    // byte.
    QCOMPARE(AllData::MakeFrame(26, 255, 19).mid(8), saved);
    AllData::sub_delay = 0;
    AllData::DataPC.clear();
}

void TestDataFiles::openedFileFrameCarriesTheFile_data()
{
    QTest::addColumn<QByteArray>("file");

    // Needed because init() has not yet run for this test when its rows are made; without it the
    // export could carry values from the test before.
    AllData::InitData();
    QTest::newRow("saved defaults") << AllData::ExportDataPC();
    QRandomGenerator rng(238);
    QByteArray edges = randomFile(rng);
    for (const EqBlock &b : kEqBlocks) {
        // Every band gets the top gain, 01 2C (300, so +15 dB), the top frequency and a Q of 0.1
        // for band 0, 0.2 for band 1 and so on. The bytes outside the bands stay random.
        for (int i = 0; i < b.bands; ++i) {
            edges.replace(gainAt(b, i), 2, hex("01 2C")); // +15 dB
            edges[qAt(b, i)] = char(1 + i);                // Q 0.1 ..
            edges.replace(freqAt(b, i), 2, hex("0B 27")); // 20000 Hz
        }
    }
    QTest::newRow("Q 0.1 and 0.2, reserved bytes set") << edges;

    // Only band 0 of the music block is changed: 3D 83 is 15747, so the gain is 1559.7 dB, with Q
    // 0 and the highest index.
    QByteArray wild = AllData::ExportDataPC();
    wild.replace(0, 2, hex("3D 83")); // music band 0 gain word
    wild[14] = 0;                      // its Q
    wild.replace(21, 2, hex("FF FF")); // its frequency index
    QTest::newRow("band words beyond the editor's ranges") << wild;

    QTest::newRow("random bytes") << randomFile(rng);
    QTest::newRow("every byte FF") << QByteArray(AllData::kDataFileSize, '\xFF');
}

// After an open DataPC holds the file's bytes, and the whole-block frame sends them.
void TestDataFiles::openedFileFrameCarriesTheFile()
{
    QFETCH(QByteArray, file);
    TempWorkDir dir;
    const QString path = dir.file(QStringLiteral("show.vd"));
    QVERIFY(!writeFile(path, file).isEmpty());
    // A null error pointer is accepted when the caller does not want the text.
    QVERIFY(AllData::LoadDataFile(path, nullptr));
    // An export would write the reserved bytes as zeros, so DataPC must hold the bytes of the file
    // and not a new export.
    QCOMPARE(AllData::DataPC.toHex(' '), file.toHex(' '));
    QCOMPARE(AllData::MakeFrame(26, 255, 19).mid(8).toHex(' '), file.toHex(' '));
    AllData::DataPC.clear();
}

void TestDataFiles::loadDataFileRejects_data()
{
    QTest::addColumn<QString>("name");
    // -1: no file is made, -2: a folder, -3: a FIFO, -4: a link to a FIFO,
    // -5: a good file named by the path up to a NUL character
    QTest::addColumn<int>("size");
    QTest::newRow("missing") << QStringLiteral("missing.vd") << -1;
    // Opening a FIFO for reading normally waits for a writer. None ever comes here, so a load that
    // simply opened the path would hang the test.
    QTest::newRow("FIFO (never blocks)") << QStringLiteral("pipe.vd") << -3;
    QTest::newRow("link to a FIFO") << QStringLiteral("link.vd") << -4;
    QTest::newRow("directory") << QStringLiteral("folder.vd") << -2;
    QTest::newRow("NUL inside the path") << QStringLiteral("good.vd") << -5;
    QTest::newRow("empty") << QStringLiteral("empty.vd") << 0;
    QTest::newRow("100 bytes") << QStringLiteral("short.vd") << 100;
    QTest::newRow("237 bytes") << QStringLiteral("short.vd") << 237;
    QTest::newRow("239 bytes") << QStringLiteral("long.vd") << 239;
    QTest::newRow("1 MiB") << QStringLiteral("big.vd") << (1 << 20);
}

// Sets up the path the row asks for, then checks that a refused load returns false, gives the
// error text, empties DataPC and leaves the rest of the store alone.
void TestDataFiles::loadDataFileRejects()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    TempWorkDir dir;
    QString path = dir.file(name);
    if (size == -5) {
        QVERIFY(!writeFile(path, QByteArray(AllData::kDataFileSize, '\x11')).isNull());
        // A QString can hold a NUL, but a path passed to the system ends there. A load that did
        // not look for it would open good.vd, which has the right size, and succeed.
        path += QChar(0) + QStringLiteral("x");
    } else if (size == -2)
        QVERIFY(QDir(dir.path()).mkdir(name));
    else if (size == -3)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (size == -4) {
        QCOMPARE(::mkfifo(QFile::encodeName(dir.file("fifo")).constData(), 0600), 0);
        QVERIFY(QFile::link(dir.file("fifo"), path));
    } else if (size >= 0)
        QVERIFY(!writeFile(path, QByteArray(size, '\x11')).isNull() || size == 0);

    AllData::DataPC = QByteArray("previous");
    AllData::channel_parm[0].gain[0] = 4.5f;
    // DataPC is about to be emptied, so its 8 bytes are cut from the end of the snapshot and only
    // the remainder has to stay equal.
    const QByteArray before = storeSnapshot().chopped(AllData::DataPC.size());
    QString error;
    QVERIFY(!AllData::LoadDataFile(path, &error));
    // Spelled out here, where other tests use kDataErrorText, so a change to the wording of the
    // constant is noticed.
    QCOMPARE(error, QStringLiteral("数据错误，请核对数据!"));
    QVERIFY2(AllData::DataPC.isEmpty(), "a refused file leaves DataPC empty");
    QCOMPARE(storeSnapshot(), before);
    QVERIFY(!AllData::LoadDataFile(path, nullptr));
    if (size == -1)
        QVERIFY(!QFile::exists(path)); // opening never creates a file
    AllData::DataPC.clear();
}

void TestDataFiles::loadDataFileUnreadable()
{
    TempWorkDir dir;
    // With the folder open to all, the file's own mode is left as the reason for the refusal.
    QVERIFY(QFile::setPermissions(dir.path(), kOpenToAll));
    const QString path = dir.file(QStringLiteral("locked.vd"));
    QVERIFY(!writeFile(path, QByteArray(AllData::kDataFileSize, '\x20')).isEmpty());
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    AllData::DataPC = QByteArray("previous");
    const QByteArray before = storeSnapshot().chopped(AllData::DataPC.size());
    QString error;
    // Starts as true, so the check below passes only if LoadDataFile really returned false.
    bool loaded = true;
    {
        // File permissions are meant to bind only inside this block. The probe finds out whether
        // they do: if this user can still open a write-only file for reading, the case cannot be
        // tested and is skipped.
        FilePermissionsApply applied;
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("file permissions are not enforced for this user");
        loaded = AllData::LoadDataFile(path, &error);
    }
    QVERIFY(!loaded);
    QCOMPARE(error, QString::fromUtf8(AllData::kDataErrorText));
    QVERIFY(AllData::DataPC.isEmpty());
    QCOMPARE(storeSnapshot(), before);
}

void TestDataFiles::saveDataFile()
{
    TempWorkDir dir;
    const QString path = dir.file(QStringLiteral("data.vd"));
    // The old file has 1000 bytes, far more than an image, so any part of it that survived the
    // save would show in the comparison.
    QVERIFY(!writeFile(path, QByteArray(1000, 'x')).isEmpty());
    AllData::delay_r = 12;
    QString error;
    QVERIFY(AllData::SaveDataFile(path, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(readFile(path), AllData::ExportDataPC());
    // delay_r is stored in byte 73; finding 12 there shows that the file holds the current store
    // and not the defaults.
    QCOMPARE(readFile(path).at(73), char(12));
    // The listing must hold the target alone, so a helper file left over from the save would fail
    // here.
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("data.vd")});
    AllData::delay_r = 0;
}

void TestDataFiles::saveDataFileFailures_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("target is a directory") << QStringLiteral("folder");
    QTest::newRow("parent is a file") << QStringLiteral("plain/data.vd");
    QTest::newRow("parent is missing") << QStringLiteral("nowhere/data.vd");
}

// Tries targets that cannot become a file and checks that the attempt harms nothing: the directory
// is still a directory, and the plain file used as a parent keeps its content.
void TestDataFiles::saveDataFileFailures()
{
    QFETCH(QString, relativePath);
    TempWorkDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(!writeFile(dir.file(QStringLiteral("plain")), "keep").isEmpty());
    QString error;
    QVERIFY(!AllData::SaveDataFile(dir.file(relativePath), &error));
    QCOMPARE(error, QStringLiteral("数据保存中，出现未知错误!"));
    QCOMPARE(readFile(dir.file(QStringLiteral("plain"))), QByteArray("keep"));
    QVERIFY(QFileInfo(dir.file(QStringLiteral("folder"))).isDir());
}

// The save where the user's file permissions bind; an old file that stays keeps its content, and
// nothing is left beside it.
void TestDataFiles::saveDataFileUnderPermissions_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("folderTakesFiles");
    QTest::addColumn<bool>("saved");
    QTest::newRow("writable file, folder takes no new files: written in place") << "writable" << false << true;
    QTest::newRow("read-only file, writable folder: replaced") << "read-only" << true << true;
    QTest::newRow("read-only file, folder takes no new files: kept") << "read-only" << false << false;
    QTest::newRow("no file, folder takes no new files: none made") << "missing" << false << false;
}

void TestDataFiles::saveDataFileUnderPermissions()
{
    QFETCH(QString, file);
    QFETCH(bool, folderTakesFiles);
    QFETCH(bool, saved);
    TempWorkDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), kOpenToAll));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString path = dir.file(QStringLiteral("folder/old.vd"));
    const QByteArray old = file == QLatin1String("missing") ? QByteArray() : QByteArray("old content");
    // Sets up the old file, or none when old is null, together with the folder's own mode, before
    // the save runs with the permissions in force.
    QVERIFY(placeFile(path, old, file == QLatin1String("writable") ? kWritableFile : kReadOnlyFile,
                      folderTakesFiles ? kOpenToAll : kReadOnlyDir));
    AllData::delay_r = 12;
    QByteArray outcome;
    const bool ran = runWherePermissionsBind(
        [&] {
            QString error;
            return AllData::SaveDataFile(path, &error) ? QByteArray("saved") : error.toUtf8();
        },
        &outcome);
    // Comes before any check, since a failing QVERIFY leaves the function at once and would leave
    // a folder whose contents cannot be listed or removed as usual.
    QVERIFY(QFile::setPermissions(dir.file(QStringLiteral("folder")), kOpenToAll));
    QVERIFY(ran);
    QCOMPARE(outcome, saved ? QByteArray("saved") : QByteArray(AllData::kSaveErrorText));
    QCOMPARE(readFile(path), saved ? AllData::ExportDataPC() : old);
    // A replaced file is a new file, as if the old one had been removed first: writable again.
    if (saved)
        QVERIFY(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
    // The old file stays when a save fails, so the folder is empty only if there was no file and
    // none was saved.
    const bool fileThere = saved || !old.isNull();
    QCOMPARE(filesIn(dir.file(QStringLiteral("folder"))),
             fileThere ? QStringList{QStringLiteral("old.vd")} : QStringList());
    AllData::delay_r = 0;
}

void TestDataFiles::saveMakesANewFile_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("a private file becomes a new file with a new file's permissions") << false;
    QTest::newRow("a link is replaced by the file, its target untouched") << true;
}

// The path holds a new file afterwards, as if the old one had been removed first.
void TestDataFiles::saveMakesANewFile()
{
    QFETCH(bool, throughLink);
    TempWorkDir dir;
    const QString target = dir.file(QStringLiteral("target.vd"));
    // The old file is readable and writable by its owner alone, so permissions carried over from
    // it would differ from those of a new file.
    QVERIFY(placeFile(target, "old content", QFileDevice::ReadOwner | QFileDevice::WriteOwner, kOpenToAll));
    const QString path = throughLink ? dir.file(QStringLiteral("link.vd")) : target;
    if (throughLink)
        QVERIFY(QFile::link(target, path));
    QString error;
    QVERIFY2(AllData::SaveDataFile(path, &error), qPrintable(error));
    QCOMPARE(readFile(path), AllData::ExportDataPC());
    const QFileInfo saved(path);
    QVERIFY(!saved.isSymLink());
    // A file freshly made in the same folder shows which permissions a new file gets under the
    // current umask, so the test need not assume one.
    const QString reference = dir.file(QStringLiteral("reference"));
    QVERIFY(!writeFile(reference, "new").isEmpty());
    QCOMPARE(saved.permissions(), QFileInfo(reference).permissions());
    if (throughLink)
        QCOMPARE(readFile(target), QByteArray("old content"));
}

// Each case is laid out twice, and as the same user one copy is saved the plain way and the other
// by the program. Where the plain way saves, the program saves the new image too; where it does
// not, the program reports the save error and leaves the old file as it was. Nothing else is
// ever left in the folder.
void TestDataFiles::saveWhereRemovingAndWritingSaves_data()
{
    // The place travels as an int, which a Qt Test column takes without registering the enum as a
    // metatype.
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("cutShort");
    QTest::addColumn<bool>("plainWaySaves");
    // The character takes three bytes in UTF-8, so the name has 82 * 3 + 3 = 249 bytes. With the
    // usual limit of 255 bytes for a name, a longer helper name built from it has almost no room,
    // and none at all beside the 255-byte name.
    const QString longName = QString(82, QChar(0x97F3)) + QStringLiteral(".vd");   // 249 bytes
    const QString longestName = QString(252, QLatin1Char('a')) + QStringLiteral(".vd"); // 255 bytes
    const int plain = int(Place::Plain);
    QTest::newRow("new file, 249-byte name") << plain << longName << false << false << false << true;
    QTest::newRow("existing file, 255-byte name") << plain << longestName << true << false << false << true;
    QTest::newRow("another user's writable file in a shared sticky folder")
        << int(Place::SharedSticky) << "data.vd" << true << false << false << true;
    QTest::newRow("existing file, full file system: no free block")
        << int(Place::NoFreeBlock) << "data.vd" << true << false << false << true;
    QTest::newRow("existing file, full file system: no free inode")
        << int(Place::NoFreeInode) << "data.vd" << true << false << false << true;
    QTest::newRow("read-only existing file, full file system: no free block")
        << int(Place::NoFreeBlock) << "data.vd" << true << true << false << true;
    QTest::newRow("read-only existing file, full file system: no free inode")
        << int(Place::NoFreeInode) << "data.vd" << true << true << false << true;
    QTest::newRow("existing file, write cut short at 100 bytes: old file kept")
        << plain << "data.vd" << true << false << true << false;
}

void TestDataFiles::saveWhereRemovingAndWritingSaves()
{
    QFETCH(int, place);
    QFETCH(QString, name);
    QFETCH(bool, oldFile);
    QFETCH(bool, readOnly);
    QFETCH(bool, cutShort);
    QFETCH(bool, plainWaySaves);
    // Mounting a file system and owning a file as another user take root; the plain rows run for
    // any user.
    if (Place(place) != Place::Plain && ::geteuid() != 0)
        QSKIP("needs root: another user's file, or a file system of the test's own");
    TempWorkDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), kOpenToAll));
    const QString plainFolder = dir.file(QStringLiteral("plain"));
    const QString savedFolder = dir.file(QStringLiteral("saved"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("plain")) && QDir(dir.path()).mkdir(QStringLiteral("saved")));
    // Old file and new image differ in delay_r, 5 against 12, and have the same length. The
    // content alone then tells which of the two a path holds.
    AllData::delay_r = 5;
    const QByteArray old = oldFile ? AllData::ExportDataPC() : QByteArray();
    AllData::delay_r = 12;
    const QByteArray image = AllData::ExportDataPC();

    // Runs in the child as its setup step, before the two saves, and makes both folders alike so
    // that their results can be compared.
    const auto layOutBoth = [&] {
        const bool ownFileSystems = Place(place) == Place::NoFreeBlock || Place(place) == Place::NoFreeInode;
        // The mounts live in the child's own mount namespace and vanish with it.
        if (ownFileSystems && (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0))
            return false;
        return layOut(plainFolder, Place(place), name, old, readOnly) && layOut(savedFolder, Place(place), name, old, readOnly);
    };
    const auto saveBothWays = [&] {
        // The limit is set here and not during the layout, so that the old files are written in
        // full. An image is longer than 100 bytes, so both saves run into it.
        if (cutShort) {
            if (!cutWritesAt100Bytes())
                return QByteArray();
        }
        removeAndWrite(QDir(plainFolder).filePath(name), image);
        QString error;
        const bool saved = AllData::SaveDataFile(QDir(savedFolder).filePath(name), &error);
        QByteArray report;
        // The results are read inside the child, because its mounts cannot be seen from the
        // parent. The parent must read the four values back in this same order.
        QDataStream out(&report, QIODevice::WriteOnly);
        out << readFile(QDir(plainFolder).filePath(name)) << (saved ? QStringLiteral("saved") : error)
            << readFile(QDir(savedFolder).filePath(name)) << filesBesideFillers(savedFolder);
        return report;
    };
    QByteArray report;
    QVERIFY(runInChildProcess(saveBothWays, &report, layOutBoth));
    QByteArray plainResult, savedResult;
    QString outcome;
    QStringList files;
    QDataStream in(report);
    in >> plainResult >> outcome >> savedResult >> files;
    // An empty or cut report, such as the one returned when the limit could not be set, ends the
    // stream early and fails here.
    QCOMPARE(in.status(), QDataStream::Ok);

    // First confirms that the plain way did what the row claims, so the program is held to a
    // measured result and not to an assumed one.
    QCOMPARE(plainResult == image, plainWaySaves);
    QCOMPARE(outcome, plainWaySaves ? QStringLiteral("saved") : QString::fromUtf8(AllData::kSaveErrorText));
    QCOMPARE(savedResult, plainWaySaves ? image : old);
    // A failed save without an old file must leave the folder empty.
    QCOMPARE(files, plainWaySaves || oldFile ? QStringList{name} : QStringList());
    AllData::delay_r = 0;
}

void TestDataFiles::saveDataFileWriteFails_data()
{
    QTest::addColumn<bool>("writable");
    QTest::newRow("writable file") << true;
    QTest::newRow("read-only file") << false;
}

// A write that stops short (here: at a file size limit) is the save error and keeps the old file.
void TestDataFiles::saveDataFileWriteFails()
{
    QFETCH(bool, writable);
    TempWorkDir dir;
    const QString path = dir.file(QStringLiteral("old.vd"));
    QVERIFY(placeFile(path, "old content", writable ? kWritableFile : kReadOnlyFile, kOpenToAll));
    QByteArray outcome;
    // The size limit holds for the whole process, so it is set in the child; the parent then reads
    // the folder without it.
    QVERIFY(runInChildProcess(
        [&] {
            QString error;
            if (!cutWritesAt100Bytes())
                return QByteArray("no file size limit");
            return AllData::SaveDataFile(path, &error) ? QByteArray("saved") : error.toUtf8();
        },
        &outcome));
    QCOMPARE(outcome, QByteArray(AllData::kSaveErrorText));
    QCOMPARE(readFile(path), QByteArray("old content"));
    // The part that was written before the limit struck must not remain as a second file.
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("old.vd")});
}

// The flag decides what happens to existing content: false keeps it and true empties the file. In
// both cases the returned file is open for writing, and the caller owns it, hence the scoped
// pointers.
void TestDataFiles::openDataFile()
{
    TempWorkDir dir;
    const QString missing = dir.file(QStringLiteral("missing.vd"));
    QScopedPointer<QFile> created(AllData::OpenDataFile(missing, false));
    QVERIFY(created->isOpen() && created->isReadable() && created->isWritable());
    QVERIFY(QFile::exists(missing));
    QCOMPARE(created->pos(), 0);

    const QString path = dir.file(QStringLiteral("data.vd"));
    QVERIFY(!writeFile(path, "abc").isEmpty());
    QScopedPointer<QFile> kept(AllData::OpenDataFile(path, false));
    QVERIFY(kept->isOpen() && kept->isWritable());
    QCOMPARE(kept->readAll(), QByteArray("abc"));
    // Closed first, so that the next call works on a file that nothing here still holds open.
    kept->close();

    QScopedPointer<QFile> replaced(AllData::OpenDataFile(path, true));
    QVERIFY(replaced->isOpen() && replaced->isWritable());
    QCOMPARE(replaced->size(), 0);
}

// Supplies main() with a QCoreApplication, so the tests run without a display. The moc output is
// included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDataFiles)
#include "test_data_files.moc"
