// Start-up: window placement, the language and lock read from the settings
// file, the translator and the one retranslation pass, and the font mapping.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>
#include <QtTest>

#include <memory>

#include "data/alldata.h"
#include "shell/mainwindow.h"
#include "shell/promptdialog.h"
#include "resources/panelresources.h"
#include "shell/startup.h"
#include "system/password.h"
#include "testsupport.h"

namespace {

class EventCounter : public QObject
{
public:
    QEvent::Type type;
    int count = 0;
    explicit EventCounter(QEvent::Type t)
        : type(t)
    {
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type)
            ++count;
        return false;
    }
};

void writeSettings(const QString &content)
{
    QDir().mkpath("translations");
    QFile file("translations/user.ini");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content.toUtf8());
}

} // namespace

class TestShellStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initPanelResources();
        isolateSettings();
    }
    void centredPosition_data();
    void centredPosition();
    void reachablePosition_data();
    void reachablePosition();
    void placeWindow();
    void languageAndLock_data();
    void languageAndLock();
    void qtTextsFollowLanguage_data();
    void qtTextsFollowLanguage();
    void fontFamiliesMapped_data();
    void fontFamiliesMapped();
};

void TestShellStartup::centredPosition_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QPoint>("pos");
    QTest::newRow("1280x800") << QSize(1280, 800) << QPoint(95, 67);
    QTest::newRow("smaller than the window") << QSize(1020, 564) << QPoint(-35, -51);
    QTest::newRow("one pixel smaller: truncated toward zero") << QSize(1089, 665) << QPoint(0, 0);
    QTest::newRow("two screens side by side") << QSize(3200, 1080) << QPoint(1055, 207);
}

void TestShellStartup::centredPosition()
{
    QFETCH(QSize, desktop);
    QFETCH(QPoint, pos);
    QCOMPARE(Startup::centredPosition(desktop, Startup::kWindowSize), pos);
}

void TestShellStartup::reachablePosition_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("on screen: unchanged") << QPoint(95, 67) << QRect(0, 0, 1280, 800) << QPoint(95, 67);
    QTest::newRow("small desktop: right end and top on screen")
        << QPoint(-35, -51) << QRect(0, 0, 1020, 564) << QPoint(-70, 0);
    QTest::newRow("off the left") << QPoint(-500, 100) << QRect(0, 0, 1920, 1080) << QPoint(0, 100);
    QTest::newRow("below the bottom") << QPoint(100, 900) << QRect(0, 0, 1920, 1080) << QPoint(100, 414);
    QTest::newRow("under a top panel") << QPoint(10, 0) << QRect(0, 30, 1920, 1050) << QPoint(10, 30);
    QTest::newRow("screen to the right of another")
        << QPoint(1500, 100) << QRect(1920, 0, 1280, 1024) << QPoint(1920, 100);
}

void TestShellStartup::reachablePosition()
{
    QFETCH(QPoint, pos);
    QFETCH(QRect, available);
    QFETCH(QPoint, moved);
    QCOMPARE(Startup::reachablePosition(pos, Startup::kWindowSize, available), moved);
}

// Whatever the screen, the window keeps its size and title and its window buttons can be reached.
void TestShellStartup::placeWindow()
{
    TempWorkDir dir;
    MainWindow window;
    Startup::placeWindow(&window);
    QCOMPARE(window.size(), QSize(1090, 666));
    QCOMPARE(window.windowTitle(), QString("Orvane V1.2.1"));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect buttons(window.x() + window.width() - 105, window.y(), 105, Startup::kTitleBarHeight);
    QVERIFY2(available.contains(buttons), qPrintable(QString("window at %1,%2").arg(window.x()).arg(window.y())));
}

void TestShellStartup::languageAndLock_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("lock");
    QTest::addColumn<QString>("music");
    QTest::addColumn<bool>("fileAfter");
    const QString noFile = "-";
    QTest::newRow("no settings file: Chinese, unlocked, nothing written") << noFile << 0 << 0 << "音乐" << false;
    QTest::newRow("language 0") << "[config]\nlanguage=0\n" << 0 << 0 << "音乐" << true;
    QTest::newRow("language 1, locked") << "[config]\nlanguage=1\nPassWord=1\n" << 1 << 1 << "MUS" << true;
    QTest::newRow("language 2: source texts") << "[config]\nlanguage=2\n" << 2 << 0 << "音乐" << true;
    QTest::newRow("not a number") << "[config]\nlanguage=en\nPassWord=yes\n" << 0 << 0 << "音乐" << true;
    QTest::newRow("other group only") << "[other]\nlanguage=1\n" << 0 << 0 << "音乐" << true;
    QTest::newRow("language 1 beside a malformed line: English, file kept")
        << "[config]\nlanguage=1\nPassWord=1\n[broken\n" << 1 << 1 << "MUS" << true;
}

// Whatever loads, the window gets exactly one language change, so the texts
// the program sets itself are put up once.
void TestShellStartup::languageAndLock()
{
    QFETCH(QString, settings);
    QFETCH(int, language);
    QFETCH(int, lock);
    QFETCH(QString, music);
    QFETCH(bool, fileAfter);
    TempWorkDir dir;
    if (settings != "-")
        writeSettings(settings);
    AllData::language = -1;
    AllData::password_lock = -1;
    MainWindow window;
    EventCounter changes(QEvent::LanguageChange);
    window.installEventFilter(&changes);
    QTranslator *translator = Startup::setUp(&window, qApp);
    QCoreApplication::processEvents();
    QCOMPARE(AllData::language, language);
    QCOMPARE(AllData::password_lock, lock);
    QCOMPARE(translator->parent(), qApp);
    QCOMPARE(QLabel::tr("音乐"), music);
    // The password box is built with the window, before any translator: its form texts stay.
    auto *password = window.findChild<PassWord *>();
    QVERIFY(password);
    QCOMPARE(password->findChild<QPushButton *>(QStringLiteral("pushButton"))->text(), QStringLiteral("确定"));
    QCOMPARE(changes.count, 1);
    QCOMPARE(QFile::exists("translations/user.ini"), fileAfter);
    if (settings != "-") {
        QFile file("translations/user.ini");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), settings); // read, never written back
    }
    delete translator;
}

// Qt's own texts (standard buttons, file dialogs) go with the panel's language, at start
// and when the language is switched; the texts the panel gives itself stay as they are.
void TestShellStartup::qtTextsFollowLanguage_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("switchTo"); // -1: no switch
    QTest::addColumn<bool>("switchBack");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("Chinese at start") << 0 << -1 << false << true;
    QTest::newRow("English at start") << 1 << -1 << false << false;
    QTest::newRow("source texts at start") << 2 << -1 << false << true;
    QTest::newRow("Chinese, switched to English") << 0 << 1 << false << false;
    QTest::newRow("English, switched to Chinese") << 1 << 0 << false << true;
    QTest::newRow("English, switched to Chinese and back") << 1 << 0 << true << false;
    QTest::newRow("Chinese, unknown language keeps it") << 0 << 7 << false << true;
}

void TestShellStartup::qtTextsFollowLanguage()
{
    QFETCH(int, start);
    QFETCH(int, switchTo);
    QFETCH(bool, switchBack);
    QFETCH(bool, chinese);
    TempWorkDir dir;
    writeSettings(QStringLiteral("[config]\nlanguage=%1\n").arg(start));
    MainWindow window;
    QMessageBox box(QMessageBox::Information, QString(), QString(), QMessageBox::Ok | QMessageBox::Cancel);
    PromptDialog prompt(QString(), QString(), PromptDialog::Device);
    std::unique_ptr<QTranslator> translator(Startup::setUp(&window, qApp));
    if (switchTo != -1)
        window.ChangeLanguage(switchTo);
    if (switchBack)
        window.ChangeLanguage(start);
    QCoreApplication::processEvents(); // the language change reaches the boxes built before it

    QFileDialog files(nullptr, QStringLiteral("打开数据"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    auto *lookIn = files.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    QVERIFY(lookIn);
    QCOMPARE(lookIn->text(), chinese ? QStringLiteral("查找范围：") : QStringLiteral("Look in:"));
    const auto plain = [](const QAbstractButton *b) { return b->text().remove(QLatin1Char('&')); };
    QCOMPARE(plain(box.button(QMessageBox::Ok)), chinese ? QStringLiteral("确定") : QStringLiteral("OK"));
    QCOMPARE(plain(box.button(QMessageBox::Cancel)), chinese ? QStringLiteral("取消") : QStringLiteral("Cancel"));
    const auto *buttons = prompt.findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QCOMPARE(plain(buttons->button(QDialogButtonBox::Ok)), chinese ? QStringLiteral("确定") : QStringLiteral("OK"));
    // Texts the panel gives in Chinese in both languages stay.
    auto *password = window.findChild<PassWord *>();
    QCOMPARE(password->findChild<QPushButton *>(QStringLiteral("pushButton"))->text(), QStringLiteral("确定"));
    QCOMPARE(QCoreApplication::translate("QLabel", "确定"), chinese ? QStringLiteral("确定") : QStringLiteral("OK"));
}

void TestShellStartup::fontFamiliesMapped_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("used");
    QTest::newRow("forms") << "微软雅黑" << "WenQuanYi Micro Hei";
    QTest::newRow("switch and meters") << "Microsoft Yahei" << "WenQuanYi Micro Hei";
    QTest::newRow("knob and picker") << "Arial" << "Liberation Sans";
}

void TestShellStartup::fontFamiliesMapped()
{
    QFETCH(QString, asked);
    QFETCH(QString, used);
    Startup::mapFontFamilies();
    QCOMPARE(QFontInfo(QFont(asked)).family(), used);
}

QTEST_MAIN(TestShellStartup)
#include "test_shell_startup.moc"
