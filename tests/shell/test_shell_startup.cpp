// Start-up: window placement, the language and lock read from the settings
// file, the translator and the one retranslation pass, and the font mapping.
#include <QApplication>
#include <QDesktopWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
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
    void placeWindow();
    void languageAndLock_data();
    void languageAndLock();
    void qtTextsStayQts_data();
    void qtTextsStayQts();
    void fontFamiliesMapped_data();
    void fontFamiliesMapped();
    void startsWithoutQtWarnings();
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

// The window keeps its size and title and stands centred on the desktop, also where the
// desktop is smaller than the window and the centred place lies partly off screen.
void TestShellStartup::placeWindow()
{
    TempWorkDir dir;
    MainWindow window;
    Startup::placeWindow(&window);
    QCOMPARE(window.size(), QSize(1090, 666));
    QCOMPARE(window.windowTitle(), QString("Orvane V1.2.1"));
    const QSize desktop = QApplication::desktop()->geometry().size();
    QCOMPARE(window.pos(), QPoint((desktop.width() - 1090) / 2, (desktop.height() - 666) / 2));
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

// The process has one translator, the panel's: Qt's own texts (standard buttons,
// file dialogs) read as Qt gives them, "OK", in both languages, at start and after
// a switch; the panel's own texts follow its language.
void TestShellStartup::qtTextsStayQts_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("switchTo"); // -1: no switch
    QTest::addColumn<bool>("switchBack");
    QTest::addColumn<bool>("english");
    QTest::newRow("Chinese at start: standard buttons read OK") << 0 << -1 << false << false;
    QTest::newRow("English at start") << 1 << -1 << false << true;
    QTest::newRow("source texts at start") << 2 << -1 << false << false;
    QTest::newRow("Chinese, switched to English") << 0 << 1 << false << true;
    QTest::newRow("English, switched to Chinese: standard buttons read OK") << 1 << 0 << false << false;
    QTest::newRow("English, switched to Chinese and back") << 1 << 0 << true << true;
    QTest::newRow("Chinese, unknown language keeps it") << 0 << 7 << false << false;
}

void TestShellStartup::qtTextsStayQts()
{
    QFETCH(int, start);
    QFETCH(int, switchTo);
    QFETCH(bool, switchBack);
    QFETCH(bool, english);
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
    QCOMPARE(lookIn->text(), QStringLiteral("Look in:"));
    const auto plain = [](const QAbstractButton *b) { return b->text().remove(QLatin1Char('&')); };
    QCOMPARE(plain(box.button(QMessageBox::Ok)), QStringLiteral("OK"));
    QCOMPARE(plain(box.button(QMessageBox::Cancel)), QStringLiteral("Cancel"));
    const auto *buttons = prompt.findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QCOMPARE(plain(buttons->button(QDialogButtonBox::Ok)), QStringLiteral("OK"));
    // Texts the panel gives in Chinese in both languages stay.
    auto *password = window.findChild<PassWord *>();
    QCOMPARE(password->findChild<QPushButton *>(QStringLiteral("pushButton"))->text(), QStringLiteral("确定"));
    QCOMPARE(QCoreApplication::translate("QLabel", "确定"), english ? QStringLiteral("OK") : QStringLiteral("确定"));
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

// The program as a user starts it, with no device to find, until every tab's page is built:
// nothing it prints is a Qt complaint about a font size.
void TestShellStartup::startsWithoutQtWarnings()
{
    TempWorkDir dir;
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("PANEL_SERIAL_PORTS"), QString());
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    QProcess panel;
    panel.setProcessEnvironment(env);
    panel.setWorkingDirectory(dir.path());
    panel.start(QStringLiteral(PANEL_EXE), QStringList());
    QVERIFY(panel.waitForStarted(30000));
    QByteArray printed;
    connect(&panel, &QProcess::readyReadStandardError, this, [&] { printed += panel.readAllStandardError(); });
    // The subwoofer page, the last tab's, is built last.
    const QRegularExpression lastPageBuilt(QStringLiteral("mainform\\.cpp 】 【 \\d+ 】 6\n"));
    QTRY_VERIFY_WITH_TIMEOUT(lastPageBuilt.match(QString::fromUtf8(printed)).hasMatch()
                                 || panel.state() == QProcess::NotRunning,
                             120000);
    const bool running = panel.state() == QProcess::Running;
    panel.kill();
    panel.waitForFinished(30000);
    printed += panel.readAllStandardError();
    QVERIFY2(running, printed.constData());
    QVERIFY2(!printed.contains("QFont::"), printed.constData());
}

QTEST_MAIN(TestShellStartup)
#include "test_shell_startup.moc"
