// The lock code: the factory code works out of the box, the settings file holds
// only a salted digest, a clear code left there by an administrator is digested
// and removed, a wrong code stays in the field for the user to correct, and
// the typed code is never logged.
#include "data/alldata.h"
#include "resources/panelresources.h"
#include "system/lockcode.h"
#include "system/password.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>
#include <optional>

namespace {

// The settings helpers below and the direct LockCode calls all take the path from here, so the
// tests and the code they check look at one file.
QString iniPath()
{
    return QString::fromLatin1(AllData::kSettingsPath);
}

// The local QSettings is destroyed on return, which writes the pending change to disk. That is
// what lets settingsFile() and a second QSettings see the value straight away. The "config/"
// prefix becomes the [config] section of the file.
void writeSetting(const QString &key, const QString &value)
{
    QSettings settings(iniPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("config/") + key, value);
}

// A missing key and a key stored as empty text both come back as an empty string; hasSetting()
// tells them apart.
QString readSetting(const QString &key)
{
    QSettings settings(iniPath(), QSettings::IniFormat);
    return settings.value(QStringLiteral("config/") + key).toString();
}

bool hasSetting(const QString &key)
{
    QSettings settings(iniPath(), QSettings::IniFormat);
    return settings.contains(QStringLiteral("config/") + key);
}

// Returns the raw bytes, so a check can find text that no key lookup would show. A file that
// cannot be opened gives an empty array, which a "does not contain" check alone would accept;
// clearCodeIsDigestedAndRemoved() therefore goes on to read the digest from the same file.
QByteArray settingsFile()
{
    QFile file(iniPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Kept outside the test class because a Qt message handler is a plain function pointer and has no
// object to store lines in.
QStringList debugLines;

// While this handler is installed, messages go into the list instead of to the default output.
// Only the text is kept; type and context are dropped.
void captureMessages(QtMsgType, const QMessageLogContext &, const QString &message)
{
    debugLines << message;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot it is named after, which then runs once per row. Each test makes its own TempWorkDir before
// it touches the settings, since the expected results count on a file that no earlier case has
// written.
class TestSystemPassword : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { isolateSettings(); }
    void codes_data();
    void codes();
    void clearCodeIsDigestedAndRemoved();
    void clearCodesThatAreNotFourDigitsAreLeftAlone_data();
    void clearCodesThatAreNotFourDigitsAreLeftAlone();
    void unreadableDigestRefusesEveryCode_data();
    void unreadableDigestRefusesEveryCode();
    void unreadableSettingsFileRefusesEveryCode_data();
    void unreadableSettingsFileRefusesEveryCode();
    void formatErrorUsesWhatWasRead_data();
    void formatErrorUsesWhatWasRead();
    void aClearCodeRenewsAnUnreadableDigest();
    void eachDigestHasItsOwnSalt();
    void dialogTriesTheTypedCode_data();
    void dialogTriesTheTypedCode();
    void typedCodeIsNeverLogged();
    void languageChangeKeepsTheTexts();
};

void TestSystemPassword::codes_data()
{
    QTest::addColumn<QString>("stored");   // clear code an administrator put in the file; "" = none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    // Codes are compared as text, exactly as typed. A trailing space is enough to refuse one, and
    // so is a lost leading zero: 0815 and 815 would be equal as numbers.
    QTest::newRow("factory code") << "" << "7392" << true;
    QTest::newRow("factory code with a space") << "" << "7392 " << false;
    QTest::newRow("empty") << "" << "" << false;
    QTest::newRow("new code") << "0815" << "0815" << true;
    QTest::newRow("factory code replaced") << "0815" << "7392" << false;
    QTest::newRow("new code without its zero") << "0815" << "815" << false;
    // A clear code that is not four digits counts as none at all, so the factory code stays valid
    // beside it.
    QTest::newRow("clear code not four digits") << "12a4" << "7392" << true;
}

// matches() has to pick up the clear code by itself, as nothing adopts it beforehand. An empty
// "stored" writes no key, which is a different case from writing an empty one.
void TestSystemPassword::codes()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    TempWorkDir dir;
    if (!stored.isEmpty())
        writeSetting(QString::fromLatin1(LockCode::kClearKey), stored);
    QCOMPARE(LockCode::matches(iniPath(), typed), accepted);
}

void TestSystemPassword::clearCodeIsDigestedAndRemoved()
{
    TempWorkDir dir;
    // A neighbour in the same section, there to show that adopting the code leaves other settings
    // alone.
    writeSetting(QStringLiteral("PassWord"), QStringLiteral("1"));
    writeSetting(QString::fromLatin1(LockCode::kClearKey), QStringLiteral("2468"));

    // Construction alone has to adopt the code: nothing else touches the file between here and the
    // checks.
    PassWord dialog;   // built at start-up with the main window

    QVERIFY(!hasSetting(QString::fromLatin1(LockCode::kClearKey)));
    // The missing key does not prove that the digits are gone from the file, so its bytes are
    // searched as well.
    QVERIFY(!settingsFile().contains("2468"));
    const QString digest = readSetting(QString::fromLatin1(LockCode::kHashKey));
    QVERIFY2(digest.startsWith(QStringLiteral("pbkdf2-sha256$")), qPrintable(digest));
    QCOMPARE(readSetting(QStringLiteral("PassWord")), QStringLiteral("1"));
    QVERIFY(LockCode::matches(iniPath(), QStringLiteral("2468")));
    // A successful match only reads the digest. Had it stored a new one, this comparison with the
    // text read earlier would fail.
    QCOMPARE(readSetting(QString::fromLatin1(LockCode::kHashKey)), digest);
}

void TestSystemPassword::clearCodesThatAreNotFourDigitsAreLeftAlone_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("letters") << "12a4";
    QTest::newRow("too short") << "123";
    QTest::newRow("too long") << "12345";
    QTest::newRow("empty") << "";
    // Four Unicode digits that QChar::isDigit() accepts although they are not ASCII, so a check
    // built on that function alone would fail this row.
    QTest::newRow("full-width digits") << QStringLiteral("１２３４");
}

void TestSystemPassword::clearCodesThatAreNotFourDigitsAreLeftAlone()
{
    QFETCH(QString, code);
    TempWorkDir dir;
    writeSetting(QString::fromLatin1(LockCode::kClearKey), code);
    const QByteArray before = settingsFile();

    // A false result means nothing was adopted. Comparing the whole file afterwards also rules out
    // a rewrite that keeps the key but changes something else.
    QVERIFY(!LockCode::adoptClearCode(iniPath()));
    QCOMPARE(settingsFile(), before);
}

void TestSystemPassword::unreadableDigestRefusesEveryCode_data()
{
    QTest::addColumn<QString>("digest");
    // A full entry reads scheme$iterations$salt$digest. The salt's 32 hex digits are 16 bytes and
    // the key's 64 are 32 bytes, the length of a SHA-256 result. From "other scheme" on, each row
    // spoils one field and leaves the others in shape.
    const QString salt = QStringLiteral("00112233445566778899aabbccddeeff");
    const QString key = QString(64, QLatin1Char('a'));
    QTest::newRow("garbage") << "garbage";
    // A digest that is present but empty differs from an absent one: with no digest the factory
    // code works, here it must not.
    QTest::newRow("empty") << "";
    QTest::newRow("other scheme") << QStringLiteral("md5$20000$%1$%2").arg(salt, key);
    QTest::newRow("too few iterations") << QStringLiteral("pbkdf2-sha256$1$%1$%2").arg(salt, key);
    // The count has to be refused before it is used, because deriving a key with that many
    // iterations would stall the run.
    QTest::newRow("too many iterations") << QStringLiteral("pbkdf2-sha256$999999999$%1$%2").arg(salt, key);
    QTest::newRow("short digest") << QStringLiteral("pbkdf2-sha256$20000$%1$abcd").arg(salt);
    QTest::newRow("not hex") << QStringLiteral("pbkdf2-sha256$20000$%1$%2").arg(salt, QString(64, QLatin1Char('z')));
    // With the salt left out between the two dollar signs, %1 stands for the key here.
    QTest::newRow("no salt") << QStringLiteral("pbkdf2-sha256$20000$$%1").arg(key);
}

void TestSystemPassword::unreadableDigestRefusesEveryCode()
{
    QFETCH(QString, digest);
    TempWorkDir dir;
    writeSetting(QString::fromLatin1(LockCode::kHashKey), digest);
    // An unreadable digest means that no code fits. It must not be taken for a missing digest,
    // which would bring the factory code back.
    QVERIFY(!LockCode::matches(iniPath(), QStringLiteral("7392")));
    QVERIFY(!LockCode::matches(iniPath(), QString()));
}

// The file holds the digest of 1234 but cannot be read: its mode forbids it
// (checked with root's override dropped, as the tests run as root), or
// something else stands in its place.
void TestSystemPassword::unreadableSettingsFileRefusesEveryCode_data()
{
    QTest::addColumn<QString>("inPlace");
    QTest::newRow("a file its user cannot read") << "unreadable";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a FIFO") << "fifo";
}

void TestSystemPassword::unreadableSettingsFileRefusesEveryCode()
{
    QFETCH(QString, inPlace);
    TempWorkDir dir;
    // Left empty until the file and its mode are ready. Being declared after dir, it is destroyed
    // before it, so the permission change ends while the directory object still exists.
    std::optional<FilePermissionsApply> applied;
    if (inPlace != QLatin1String("unreadable")) {
        QVERIFY(replaceSettingsFileBy(inPlace));
    } else {
        // QFile creates a missing file but not a missing folder.
        QVERIFY(QDir().mkpath(QStringLiteral("translations")));
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[config]\nlock_code_hash="
                   + LockCode::digest(QStringLiteral("1234"), QByteArray(16, 'x')).toLatin1() + "\n");
        file.close();
        // Both folders stay reachable, so that the file's own mode is what forbids the read.
        QVERIFY(QFile::setPermissions(dir.path(), kOpenToAll));
        QVERIFY(QFile::setPermissions(QStringLiteral("translations"), kOpenToAll));
        QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
        applied.emplace();
        // If the file still opens, its mode has no effect for this user and the checks below would
        // prove nothing, so the row is skipped.
        if (file.open(QIODevice::ReadOnly))
            QSKIP("file permissions are not enforced for this user");
    }
    QVERIFY(!LockCode::matches(iniPath(), QStringLiteral("7392")));
    // Even the code whose digest is in the file is refused, since that digest cannot be read.
    QVERIFY(!LockCode::matches(iniPath(), QStringLiteral("1234")));
}

// A malformed line elsewhere in the settings file: the codes follow what could be read.
void TestSystemPassword::formatErrorUsesWhatWasRead_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    const QByteArray digest = "lock_code_hash="
        + LockCode::digest(QStringLiteral("1234"), QByteArray(16, 'x')).toLatin1() + "\n";
    // A section header without its closing bracket, which QSettings reports as a format error
    // while still returning the keys it could parse.
    const QByteArray broken = "[broken\n";
    QTest::newRow("stored code after a broken section") << broken + "[config]\n" + digest << "1234" << true;
    QTest::newRow("factory code no longer works") << "[config]\n" + digest + broken << "7392" << false;
    QTest::newRow("stored code before a broken section") << "[config]\n" + digest + broken << "1234" << true;
    QTest::newRow("no digest: the factory code") << QByteArray("[config]\nPassWord=1\n") + broken << "7392" << true;
    QTest::newRow("clear code beside a broken section is adopted")
        << QByteArray("[config]\nlock_code=2468\n") + broken << "2468" << true;
}

// The bytes are written directly because QSettings would not produce a malformed line.
void TestSystemPassword::formatErrorUsesWhatWasRead()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    TempWorkDir dir;
    QVERIFY(QDir().mkpath(QStringLiteral("translations")));
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ini);
    file.close();
    QCOMPARE(LockCode::matches(iniPath(), typed), accepted);
}

// The garbage digest alone would refuse this code, as unreadableDigestRefusesEveryCode() shows.
// The match can therefore only come from the clear code, which takes precedence and replaces the
// digest.
void TestSystemPassword::aClearCodeRenewsAnUnreadableDigest()
{
    TempWorkDir dir;
    writeSetting(QString::fromLatin1(LockCode::kHashKey), QStringLiteral("garbage"));
    writeSetting(QString::fromLatin1(LockCode::kClearKey), QStringLiteral("7392"));
    QVERIFY(LockCode::matches(iniPath(), QStringLiteral("7392")));
    QVERIFY(!hasSetting(QString::fromLatin1(LockCode::kClearKey)));
}

// The same code is adopted twice. As the digest is computed from code and salt, two different
// results mean that each adoption drew a new salt.
void TestSystemPassword::eachDigestHasItsOwnSalt()
{
    TempWorkDir dir;
    writeSetting(QString::fromLatin1(LockCode::kClearKey), QStringLiteral("1111"));
    QVERIFY(LockCode::adoptClearCode(iniPath()));
    const QString first = readSetting(QString::fromLatin1(LockCode::kHashKey));
    writeSetting(QString::fromLatin1(LockCode::kClearKey), QStringLiteral("1111"));
    QVERIFY(LockCode::adoptClearCode(iniPath()));
    const QString second = readSetting(QString::fromLatin1(LockCode::kHashKey));
    QVERIFY(first != second);
}

void TestSystemPassword::dialogTriesTheTypedCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("how");   // true: Return in the field, false: click the button
    QTest::addColumn<int>("unlocks");
    QTest::addColumn<QString>("message");

    QTest::newRow("right code, Return") << "7392" << true << 1 << " ";
    QTest::newRow("wrong code keeps the typed text") << "7391" << true << 0 << "密码错误，请重新输入";
    QTest::newRow("right code and a space keeps the typed text") << "7392 " << false << 0 << "密码错误，请重新输入";
    QTest::newRow("empty field") << "" << false << 0 << "密码错误，请重新输入";
}

void TestSystemPassword::dialogTriesTheTypedCode()
{
    QFETCH(QString, typed);
    QFETCH(bool, how);
    QFETCH(int, unlocks);
    QFETCH(QString, message);
    TempWorkDir dir;

    PassWord dialog;
    QSignalSpy signal(&dialog, SIGNAL(SigPassWord(bool)));
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    auto *line = dialog.findChild<QLabel *>(QStringLiteral("label_2"));
    QCOMPARE(line->text(), QStringLiteral(" "));
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    dialog.clearInput();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTest::keyClicks(field, typed);
    if (how)
        QTest::keyClick(field, Qt::Key_Return);
    else
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButton")), Qt::LeftButton);

    // A wrong code emits nothing at all; it is not reported as SigPassWord(false).
    QCOMPARE(signal.count(), unlocks);
    if (unlocks)
        QCOMPARE(signal.at(0).at(0).toBool(), true);
    QCOMPARE(dialog.isVisible(), unlocks == 0);
    QCOMPARE(line->text(), message);
    // The typed text stays after a right code too. Emptying the field is left to clearInput(),
    // which has to run before the next showing.
    QCOMPARE(field->text(), typed);
}

// Three attempts take the three outcomes in turn: a wrong code, the right one, and a code tried
// against an unreadable digest.
void TestSystemPassword::typedCodeIsNeverLogged()
{
    TempWorkDir dir;
    writeSetting(QString::fromLatin1(LockCode::kClearKey), QStringLiteral("5555"));
    debugLines.clear();
    // The previous handler goes back before the first check, because a failing QVERIFY2 returns at
    // once and would leave the capture installed. The inner block destroys the dialog first, so
    // messages from its destruction are captured as well.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessages);
    {
        PassWord dialog;
        auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
        auto *button = dialog.findChild<QPushButton *>(QStringLiteral("pushButton"));
        auto attempt = [&](const QString &typed) {
            // The dialog is reused and keeps a refused text, so without this the second code would
            // be appended to the first.
            dialog.clearInput();
            dialog.show();
            QTest::keyClicks(field, typed);
            QTest::mouseClick(button, Qt::LeftButton);
        };
        attempt(QStringLiteral("9182"));
        attempt(QStringLiteral("5555"));
        writeSetting(QString::fromLatin1(LockCode::kHashKey), QStringLiteral("broken"));
        attempt(QStringLiteral("4711"));
    }
    qInstallMessageHandler(previous);
    const QString all = debugLines.join(QLatin1Char('\n'));
    for (const char *code : {"9182", "5555", "4711"})
        QVERIFY2(!all.contains(QLatin1String(code)), qPrintable(all));
}

void TestSystemPassword::languageChangeKeepsTheTexts()
{
    TempWorkDir dir;
    initPanelResources();
    PassWord dialog;
    ScopedLanguage english(QStringLiteral(":/language/en.qm"));
    QVERIFY(english.installed());
    // Proves that the loaded language has a translation for the button's text. Otherwise the
    // unchanged texts below could simply come from a missing entry.
    QCOMPARE(QCoreApplication::translate("PassWord", "确定"), QStringLiteral("OK"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("请输入密码："));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("pushButton"))->text(), QStringLiteral("确定"));
}

// The include below brings in the meta-object code for the Q_OBJECT class defined in this source
// file; without it the program would not link.
QTEST_MAIN(TestSystemPassword)
#include "test_system_password.moc"
