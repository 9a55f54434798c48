// The main window: window requests, dragging by the title bar, the language
// switch, and the close question with the disconnect command it sends.
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include "connect/linkharness.h"
#include "shell/mainwindow.h"
#include "resources/panelresources.h"
#include "system/updatedialog.h"
#include "testsupport.h"
#include "shell/title.h"
#include "widgets/modalhook.h"
#include "widgets/widgetevents.h"

namespace {

// The modal hook records a box as its title, a bar, then its text. The close question's text
// begins and ends with a line break, and both belong to the exact match.
const QString kCloseRecord = QStringLiteral("系统|\n你确定要退出系统？\n");

// Opens the file anew on each call, by a path relative to the working directory, so call it while
// the test's TempWorkDir is still alive. A missing key reads as an empty string.
QString settingsValue(const QString &key)
{
    return QSettings("translations/user.ini", QSettings::IniFormat).value("config/" + key).toString();
}

} // namespace

class TestShellMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initPanelResources();
        isolateSettings();
    }
    // Qt Test runs this before each data row, so no answer or record from one row reaches the
    // next. Strict mode is set again here because closeQuestionIgnoresEscape turns it off.
    void init()
    {
        ModalHook::reset();
        ModalHook::setStrict(true);
    }
    void frameAndPage();
    void shrinksAsFarAsItsLayoutsAllow();
    void windowRequests_data();
    void windowRequests();
    void titleDragMovesWindow_data();
    void titleDragMovesWindow();
    void changeLanguage_data();
    void changeLanguage();
    void closeQuestion_data();
    void closeQuestion();
    void closeQuestionIgnoresEscape();
    void noCloseDuringFirmwareUpdate();
    void disconnectReachesProcessor_data();
    void disconnectReachesProcessor();
};

void TestShellMainWindow::frameAndPage()
{
    // Declared before the window, so the window is destroyed first, while the directory object
    // still exists.
    TempWorkDir dir;
    MainWindow window;
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window.findChild<Title *>());
    QCOMPARE(window.findChild<QWidget *>("statusBar")->maximumHeight(), 4);
    // Building the window writes no settings file.
    QVERIFY(!QFile::exists("translations/user.ini"));
}

// The window sets no minimum size of its own: it stops where its layouts stop.
void TestShellMainWindow::shrinksAsFarAsItsLayoutsAllow()
{
    TempWorkDir dir;
    MainWindow window;
    window.resize(1090, 666);
    window.show();
    QCoreApplication::processEvents();
    // One pixel is less than the layouts accept, so the size that results is the limit they
    // impose. A larger minimum set by the window itself would make the comparison fail.
    window.resize(1, 1);
    QCoreApplication::processEvents();
    QCOMPARE(window.size(), window.minimumSizeHint());
}

void TestShellMainWindow::windowRequests_data()
{
    QTest::addColumn<int>("way");
    // Window states travel as int, because the column and the window's flags are compared as plain
    // numbers.
    QTest::addColumn<int>("state");
    QTest::newRow("minimise") << 1 << int(Qt::WindowMinimized);
    QTest::newRow("maximise") << 2 << int(Qt::WindowMaximized);
    QTest::newRow("restore") << 3 << int(Qt::WindowNoState);
    QTest::newRow("unknown code does nothing") << 5 << int(Qt::WindowNoState);
    QTest::newRow("negative code does nothing") << -1 << int(Qt::WindowNoState);
}

void TestShellMainWindow::windowRequests()
{
    QFETCH(int, way);
    QFETCH(int, state);
    TempWorkDir dir;
    MainWindow window;
    window.resize(1090, 666);
    window.show();
    // The restore row must start maximised. Otherwise WindowNoState would already hold and the row
    // would pass even if the request did nothing.
    if (way == 3)
        window.showMaximized();
    window.windowChange(way);
    QCOMPARE(int(window.windowState()), state);
    // Qt still counts a minimised window as visible, so this tells minimising from hiding.
    QVERIFY(window.isVisible());
    QCOMPARE(ModalHook::shown(), QStringList());
}

void TestShellMainWindow::titleDragMovesWindow_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("delta");
    // The horizontal part exceeds the drag threshold whatever the platform sets. With a threshold
    // of 10 the delta is (20, -4) and the frame ends at (120, 96).
    QTest::newRow("right and up") << QPoint(100, 100) << QPoint(10 + QApplication::startDragDistance(), -4);
    // Ends at (-290, -30), so a move that kept the window within the screen would fail here.
    QTest::newRow("partly off the screen") << QPoint(10, 10) << QPoint(-300, -40);
}

// A drag on the title bar's free area moves the window's frame by the whole drag.
void TestShellMainWindow::titleDragMovesWindow()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, delta);
    TempWorkDir dir;
    MainWindow window;
    window.resize(1090, 666);
    window.move(start);
    window.show();
    Title *title = window.findChild<Title *>();
    const QPoint grab(title->width() / 2, 13);
    WidgetEvents::press(title, grab);
    WidgetEvents::dragTo(title, grab + delta);
    // Releases at the point where the drag ended, so the release itself asks for no further
    // movement.
    WidgetEvents::release(title, grab + delta);
    QCOMPARE(window.frameGeometry().topLeft(), start + delta);
}

void TestShellMainWindow::changeLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("mus");
    QTest::addColumn<QString>("stored");
    QTest::newRow("English") << 1 << "MUS" << "1";
    QTest::newRow("Chinese") << 0 << "音乐" << "0";
    // 7 has no translation of its own: the label text stays in the English installed at the start,
    // yet the settings file receives "7".
    QTest::newRow("unknown: translation kept, value stored") << 7 << "MUS" << "7";
}

// Each row starts in English.
void TestShellMainWindow::changeLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, mus);
    QFETCH(QString, stored);
    TempWorkDir dir;
    QTranslator translator;
    QVERIFY(translator.load(":/language/en.qm"));
    QCoreApplication::installTranslator(&translator);
    MainWindow window;
    window.setTranslator(&translator, 1);
    window.ChangeLanguage(language);
    // Chinese is the source text, which tr() returns when no installed translator answers. The
    // Chinese row therefore passes once the English translation is out of use.
    QCOMPARE(QLabel::tr("音乐"), mus);
    QCOMPARE(settingsValue("language"), stored);
    // Later rows must not find this translator installed. If a comparison above fails and returns
    // early, the translator's destructor removes it instead.
    QCoreApplication::removeTranslator(&translator);
}

void TestShellMainWindow::closeQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("确定 closes and says goodbye") << 0 << true;
    QTest::newRow("取消 keeps running, sends nothing") << 1 << false;
}

void TestShellMainWindow::closeQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    TempWorkDir dir;
    MainWindow window;
    window.show();
    QSignalSpy sent(&window, &MainWindow::CommunicationWrite);
    // Queued before close(), which asks its question and takes the answer before it returns. 0
    // stands for 确定 and 1 for 取消, the order in which the real box lists its buttons.
    ModalHook::setNextAnswer(answer);
    QCOMPARE(window.close(), closed);
    QCOMPARE(window.isVisible(), !closed);
    QCOMPARE(ModalHook::shown(), QStringList({kCloseRecord}));
    QCOMPARE(sent.count(), closed ? 1 : 0);
    // After 取消 the spy is empty, so there is no first signal to read.
    if (closed) {
        QCOMPARE(sent.first().at(0).toByteArray(), frames::key(0x01, 0x00));
        QCOMPARE(sent.first().at(1).toByteArray(), frames::disconnectCommand());
    }
}

// While a firmware transfer runs the window stays, says why, and asks nothing.
void TestShellMainWindow::noCloseDuringFirmwareUpdate()
{
    TempWorkDir dir;
    StandIn standIn;
    QString error;
    QVERIFY2(standIn.start(0, &error), qPrintable(error));
    standIn.faults.silent = true;
    qputenv("PANEL_SERIAL_PORTS", standIn.ptyPath().toLocal8Bit());
    QFile image(dir.file(QStringLiteral("firmware.bin")));
    // Compares the count written with 300, so a short write fails here and not later in the
    // transfer. The close() that follows flushes the data before the dialog needs the file.
    QVERIFY(image.open(QIODevice::WriteOnly) && image.write(QByteArray(300, '\x5A')) == 300);
    image.close();

    MainWindow window;
    window.show();
    // Has no parent and lives on the heap, because the test deletes it midway to end the transfer.
    auto *updater = new UpdateDialog;
    // The file name must be queued before the click that asks for it.
    ModalHook::setNextFileName(image.fileName());
    QTest::mouseClick(updater->findChild<QPushButton *>(QStringLiteral("file_select")), Qt::LeftButton);
    QTest::mouseClick(updater->findChild<QPushButton *>(QStringLiteral("updata")), Qt::LeftButton);
    QVERIFY(UpdateDialog::updateRunning());
    // Drops what choosing the file recorded, so that shown() below holds just the message from the
    // refused close.
    ModalHook::reset();

    QSignalSpy sent(&window, &MainWindow::CommunicationWrite);
    ModalHook::setNextAnswer(QMessageBox::Ok);
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    QCOMPARE(ModalHook::shown(), QStringList({QStringLiteral("Update|Please wait for the firmware update to complete!")}));
    QCOMPARE(sent.count(), 0);

    delete updater;   // ends the transfer
    QVERIFY(!UpdateDialog::updateRunning());
    ModalHook::reset();
    ModalHook::setNextAnswer(0);
    // The same window now closes after the usual question, so the earlier refusal lasts no longer
    // than the transfer.
    QVERIFY(window.close());
    QCOMPARE(ModalHook::shown(), QStringList({kCloseRecord}));
    qunsetenv("PANEL_SERIAL_PORTS");
}

// The real box: Esc does not dismiss it; its buttons read 确定 and 取消, 取消 the default.
void TestShellMainWindow::closeQuestionIgnoresEscape()
{
    TempWorkDir dir;
    ModalHook::setStrict(false);
    MainWindow window;
    window.show();
    bool stillOpenAfterEscape = false;
    QStringList buttons;
    QString defaultButton;
    // close() blocks in the box's own event loop, so the timer is armed first and fires inside
    // that loop. The captured locals outlive it, since close() returns only after the box has
    // ended.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Without a box the flag stays false and the check after close() fails.
        if (!box)
            return;
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Escape);
        stillOpenAfterEscape = box->isVisible();
        // Ends the box, and with it the wait in close(). The index fits because the texts were
        // gathered in the order of box->buttons().
        box->buttons().at(buttons.indexOf("取消"))->click();
    });
    QVERIFY(!window.close());
    QVERIFY(stillOpenAfterEscape);
    QCOMPARE(buttons, QStringList({"确定", "取消"}));
    QCOMPARE(defaultButton, QString("取消"));
    QVERIFY(window.isVisible());
}

void TestShellMainWindow::disconnectReachesProcessor_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("transport");
    QTest::newRow("serial") << 1 << int(StandIn::Serial);
    QTest::newRow("tcp") << 2 << int(StandIn::Tcp);
}

// The link is shut down as soon as the window has closed (the application
// quits); the disconnect command must have left by then.
void TestShellMainWindow::disconnectReachesProcessor()
{
    QFETCH(int, type);
    QFETCH(int, transport);
    TempWorkDir dir;
    LinkHarness harness(200);
    QVERIFY(harness.open(type) > 0);
    // Forgets the traffic from opening the link, so a match below can only come from the close.
    harness.standIn.clearReceived();
    {
        // The inner scope destroys the window before the link is shut down.
        MainWindow window;
        window.show();
        ModalHook::setNextAnswer(0);
        QVERIFY(window.close());
    }
    CommunicationThread::shutdown();
    QTRY_VERIFY(harness.standIn.frames(StandIn::Transport(transport)).contains(frames::disconnectCommand()));
}

QTEST_MAIN(TestShellMainWindow)
#include "test_shell_mainwindow.moc"
