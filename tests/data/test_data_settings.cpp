/*
 * Tests how AllData reads and writes the ini file with the language, lock and device address, and
 * how LoadDeviceSettings picks an address and port from environment, file and defaults. The tests
 * that touch the disk work in a TempWorkDir of their own, and the relative path kIni leads into
 * it. Several tests first put "stale" into the output, so that a value left untouched differs from
 * one set to empty or to a default. Environment variables and the static device settings outlive a
 * test, so cleanup() restores them after each one.
 */
#include "data/alldata.h"
#include "testsupport.h"

#include <QFile>
#include <QtTest>

namespace {

// Relative to the current folder, so a TempWorkDir has to exist before this path is used;
// otherwise the test would work on files outside it.
const QString kIni = QStringLiteral("./translations/user.ini");

// A file that cannot be opened gives the same empty array as an empty file. Callers check for
// expected text, so both cases fail there.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes ./translations/user.ini with the given content; returns its path.
QString writeSettingsFile(const TempWorkDir &dir, const QByteArray &ini)
{
    // The result is not checked because a missing folder makes the open below fail.
    QDir(dir.path()).mkdir(QStringLiteral("translations"));
    QFile file(dir.file(QStringLiteral("translations/user.ini")));
    // A short write counts as failure too. The empty path returned here is what callers test for,
    // so that they do not go on with half a settings file.
    if (!file.open(QIODevice::WriteOnly) || file.write(ini) != ini.size())
        return QString();
    // The QFile is closed and flushed when it goes out of scope, so the content is on disk once
    // the caller has the path.
    return file.fileName();
}

} // namespace

class TestDataSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { isolateSettings(); }
    void cleanup();
    void writeThenRead_data();
    void writeThenRead();
    void missingFileOrKeyReadsEmpty();
    void emptyPathOrKeyIsRefused();
    void writeFailureIsReported();
    void deviceSettings_data();
    void deviceSettings();
    void settingsThatAreNotAFileReadAsDefaults_data();
    void settingsThatAreNotAFileReadAsDefaults();
    void damagedOrUnreadableFileStillCountsAsRead_data();
    void damagedOrUnreadableFileStillCountsAsRead();
};

// QtTest calls this after each data row, not just after each test slot. Without it the variables
// set by one row of deviceSettings would override the file of the next.
void TestDataSettings::cleanup()
{
    qunsetenv("PANEL_DEVICE_IP");
    qunsetenv("PANEL_DEVICE_PORT");
    AllData::device_ip = QString::fromLatin1(AllData::kDefaultDeviceIp);
    AllData::device_port = QString::fromLatin1(AllData::kDefaultDevicePort);
}

void TestDataSettings::writeThenRead_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("language English") << QStringLiteral("language") << QStringLiteral("1") << QByteArray("language=1");
    QTest::newRow("language Chinese") << QStringLiteral("language") << QStringLiteral("0") << QByteArray("language=0");
    QTest::newRow("lock on") << QStringLiteral("PassWord") << QStringLiteral("1") << QByteArray("PassWord=1");
    QTest::newRow("device address") << QStringLiteral("device_ip") << QStringLiteral("10.0.0.7")
                                    << QByteArray("device_ip=10.0.0.7");
}

// Checks the text on disk as well as the value read back, because a write and a read that shared
// the same mistake would still agree with each other.
void TestDataSettings::writeThenRead()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, line);
    TempWorkDir dir;
    QVERIFY(AllData::WriteConfig(kIni, key, value)); // creates ./translations
    const QByteArray text = readFile(dir.file(QStringLiteral("translations/user.ini")));
    QVERIFY2(text.startsWith("[config]"), text.constData());
    QVERIFY2(text.contains(line), text.constData());
    QString read = QStringLiteral("stale");
    QVERIFY(AllData::ReadConfig(kIni, key, read));
    QCOMPARE(read, value);
}

// A missing file or key is not an error: ReadConfig returns true and empties the value, so callers
// have to test the value, not the result, to see whether a setting exists.
void TestDataSettings::missingFileOrKeyReadsEmpty()
{
    TempWorkDir dir;
    QString value = QStringLiteral("stale");
    QVERIFY(AllData::ReadConfig(kIni, QStringLiteral("language"), value));
    QVERIFY(value.isEmpty());
    // Reading must not leave a file behind.
    QVERIFY(!QFile::exists(dir.file(QStringLiteral("translations/user.ini"))));

    QVERIFY(AllData::WriteConfig(kIni, QStringLiteral("language"), QStringLiteral("1")));
    value = QStringLiteral("stale");
    QVERIFY(AllData::ReadConfig(kIni, QStringLiteral("PassWord"), value));
    QVERIFY(value.isEmpty());
}

// An empty path or key is refused with false, yet ReadConfig still empties the value, so no old
// content survives a refused call. The refused writes must not create a file either.
void TestDataSettings::emptyPathOrKeyIsRefused()
{
    TempWorkDir dir;
    QString value = QStringLiteral("stale");
    QVERIFY(!AllData::ReadConfig(QString(), QStringLiteral("language"), value));
    QVERIFY(value.isEmpty());
    value = QStringLiteral("stale");
    QVERIFY(!AllData::ReadConfig(kIni, QString(), value));
    QVERIFY(value.isEmpty());
    QVERIFY(!AllData::WriteConfig(QString(), QStringLiteral("language"), QStringLiteral("1")));
    QVERIFY(!AllData::WriteConfig(kIni, QString(), QStringLiteral("1")));
    QVERIFY(!QFile::exists(dir.file(QStringLiteral("translations/user.ini"))));
}

void TestDataSettings::writeFailureIsReported()
{
    TempWorkDir dir;
    QFile blocker(dir.file(QStringLiteral("translations")));
    QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    QVERIFY(!AllData::WriteConfig(kIni, QStringLiteral("language"), QStringLiteral("1")));
}

void TestDataSettings::deviceSettings_data()
{
    QTest::addColumn<QByteArray>("ini");      // file content; empty: no file
    QTest::addColumn<QByteArray>("envIp");    // empty: not set
    QTest::addColumn<QByteArray>("envPort");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    const QString defIp = QString::fromLatin1(AllData::kDefaultDeviceIp);
    // Written out, unlike the address above, so a change of the default port makes these rows
    // fail.
    const QString defPort = QStringLiteral("8080");
    QTest::newRow("no file") << QByteArray() << QByteArray() << QByteArray() << defIp << defPort;
    QTest::newRow("from file") << QByteArray("[config]\ndevice_ip=10.1.2.3\ndevice_port=9000\n") << QByteArray()
                               << QByteArray() << QStringLiteral("10.1.2.3") << QStringLiteral("9000");
    QTest::newRow("environment wins") << QByteArray("[config]\ndevice_ip=10.1.2.3\ndevice_port=9000\n")
                                      << QByteArray("127.0.0.1") << QByteArray("18080")
                                      << QStringLiteral("127.0.0.1") << QStringLiteral("18080");
    // 70000 is above 65535, the highest port number.
    QTest::newRow("invalid values") << QByteArray("[config]\ndevice_ip=not-an-ip\ndevice_port=70000\n")
                                    << QByteArray() << QByteArray() << defIp << defPort;
    QTest::newRow("invalid environment falls back to file")
        << QByteArray("[config]\ndevice_ip=10.1.2.3\ndevice_port=9000\n") << QByteArray("999.1.1.1")
        << QByteArray("port") << QStringLiteral("10.1.2.3") << QStringLiteral("9000");
    QTest::newRow("only the port") << QByteArray("[config]\ndevice_port=8081\n") << QByteArray() << QByteArray()
                                   << defIp << QStringLiteral("8081");
    QTest::newRow("a malformed line elsewhere keeps both")
        << QByteArray("[config]\ndevice_ip=10.1.2.3\ndevice_port=9000\n[broken\n") << QByteArray() << QByteArray()
        << QStringLiteral("10.1.2.3") << QStringLiteral("9000");
}

void TestDataSettings::deviceSettings()
{
    QFETCH(QByteArray, ini);
    QFETCH(QByteArray, envIp);
    QFETCH(QByteArray, envPort);
    TempWorkDir dir;
    if (!ini.isEmpty())
        QVERIFY(!writeSettingsFile(dir, ini).isEmpty());
    // An empty column leaves the variable unset; it does not set it to an empty string.
    if (!envIp.isEmpty())
        qputenv("PANEL_DEVICE_IP", envIp);
    if (!envPort.isEmpty())
        qputenv("PANEL_DEVICE_PORT", envPort);
    AllData::device_ip = QStringLiteral("stale");
    AllData::device_port = QStringLiteral("stale");
    AllData::LoadDeviceSettings(kIni);
    QTEST(AllData::device_ip, "ip");
    QTEST(AllData::device_port, "port");
}

// Opening a FIFO for reading waits for a writer: start-up would hang.
void TestDataSettings::settingsThatAreNotAFileReadAsDefaults_data()
{
    QTest::addColumn<QString>("inPlace");
    // A plain string literal in a row is stored as a QString, which is why the column has that
    // type.
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a folder") << "folder";
}

// Something at the path that is not a regular file is treated differently from a missing file:
// ReadConfig returns false, though it still empties the value, and WriteConfig refuses too. The
// device settings fall back to their defaults in both cases.
void TestDataSettings::settingsThatAreNotAFileReadAsDefaults()
{
    QFETCH(QString, inPlace);
    TempWorkDir dir;
    QVERIFY(replaceSettingsFileBy(inPlace));
    const QRegularExpression report(QStringLiteral("settings file.*not a regular file"));
    // QtTest fails a test when an expected message does not arrive, so the calls below must report
    // the problem at least four times between them, as debug messages.
    for (int read = 0; read < 4; ++read)
        QTest::ignoreMessage(QtDebugMsg, report);
    AllData::device_ip = QStringLiteral("stale");
    AllData::device_port = QStringLiteral("stale");
    AllData::LoadDeviceSettings(kIni);
    QCOMPARE(AllData::device_ip, QString::fromLatin1(AllData::kDefaultDeviceIp));
    QCOMPARE(AllData::device_port, QString::fromLatin1(AllData::kDefaultDevicePort));
    QString value = QStringLiteral("stale");
    QVERIFY(!AllData::ReadConfig(kIni, QStringLiteral("language"), value));
    QVERIFY(value.isEmpty());
    QVERIFY(!AllData::WriteConfig(kIni, QStringLiteral("language"), QStringLiteral("1")));
}

// Broken syntax and missing read permission both leave the result of ReadConfig at true. A broken
// line costs no other key, whether it stands before or after the group, while an unreadable file
// looks like one without the key.
void TestDataSettings::damagedOrUnreadableFileStillCountsAsRead_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("language");
    QTest::newRow("a section without its bracket after the language keeps language 1")
        << QByteArray("[config]\nlanguage=1\n[broken\nx=2\n") << true << "1";
    QTest::newRow("a section without its bracket before the group keeps language 1")
        << QByteArray("[broken\n[config]\nlanguage=1\n") << true << "1";
    QTest::newRow("a file its user cannot read reads as empty")
        << QByteArray("[config]\nlanguage=1\n") << false << "";
}

void TestDataSettings::damagedOrUnreadableFileStillCountsAsRead()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, readable);
    TempWorkDir dir;
    QFile file(writeSettingsFile(dir, ini));
    QVERIFY(file.exists());
    QString value = QStringLiteral("stale");
    bool read = false;
    if (readable) {
        read = AllData::ReadConfig(kIni, QStringLiteral("language"), value);
    } else {
        // Both folders are opened up so that the file's own permissions are the only thing in the
        // way of reading it.
        QVERIFY(QFile::setPermissions(dir.path(), kOpenToAll));
        QVERIFY(QFile::setPermissions(dir.file(QStringLiteral("translations")), kOpenToAll));
        QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
        // Lives until the end of the block, so it covers both the trial open and the ReadConfig
        // call.
        FilePermissionsApply applied;
        // A user such as root can read the file whatever its permissions say. The case cannot be
        // set up then, so the row is skipped instead of failing.
        if (file.open(QIODevice::ReadOnly))
            QSKIP("file permissions are not enforced for this user");
        read = AllData::ReadConfig(kIni, QStringLiteral("language"), value);
    }
    QVERIFY(read);
    QTEST(value, "language");
}

QTEST_GUILESS_MAIN(TestDataSettings)
#include "test_data_settings.moc"
