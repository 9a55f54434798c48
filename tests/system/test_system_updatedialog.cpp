// The firmware update dialog: file choice, the adapter's port, an update
// through the worker against the stand-in, messages, closing and texts.

#include "updateharness.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "resources/panelresources.h"
#include "system/updatedialog.h"
#include "widgets/modalhook.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTranslator>

Q_DECLARE_METATYPE(UpdateDialog::PortEntry)
Q_DECLARE_METATYPE(QVector<UpdateDialog::PortEntry>)

using namespace update;

namespace {

using Port = UpdateDialog::PortEntry;

Port port(const QString &name, const QString &description, quint16 vendor = 0, quint16 product = 0)
{
    Port entry;
    entry.name = name;
    // The location differs from the name, so a row can list a port either way: ttyUSB0 becomes
    // /dev/ttyUSB0.
    entry.location = QStringLiteral("/dev/") + name;
    entry.description = description;
    // Vendor 0 means the port has no USB ids, so a product given without a vendor does not count.
    entry.hasIds = vendor != 0;
    entry.vendorId = vendor;
    entry.productId = product;
    return entry;
}

const QString kTitle = QStringLiteral("Update");

// Builds a log entry in ModalHook's form, title and text joined by a bar, as in "Update|The update
// is complete!".
QString message(const QString &text)
{
    return kTitle + QLatin1Char('|') + text;
}

} // namespace

class TestSystemUpdateDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void adapterPort_data();
    void adapterPort();
    void updateRunsToTheEnd();
    void silentProcessorReportsOnce();
    void closedRightAfterTheSuccessLeavesNothingRunning();
    void closedDuringTheHandshakeFreesThePortAtTheError();
    void refusedBeforeAnythingIsSent_data();
    void refusedBeforeAnythingIsSent();
    void largestImageStartsTheUpdate();
    void cancelledFileDialogEmptiesThePath();
    void connectedLinkStillStartsTheUpdate();
    void missingAdapterShowsPortErrorThenNoResponse();
    void closingTheDialogEndsTheTransfer();
    void errorTexts_data();
    void errorTexts();
    void closeRefusedWhileProgressShows_data();
    void closeRefusedWhileProgressShows();
    void modeChoice();
    void texts_data();
    void texts();

private:
    // Widgets are found by object name. An unknown name gives null, so a widget renamed in the
    // dialog shows up when the tests run, not when they compile.
    QPushButton *button(const char *name) const { return dialog->findChild<QPushButton *>(QLatin1String(name)); }
    QProgressBar *bar() const { return dialog->findChild<QProgressBar *>(QStringLiteral("progressBar")); }
    void chooseFile(const QString &path);

    // Owned by hand: init creates all three and cleanup deletes them. The dialog may already be
    // null by then, when a test has destroyed it itself.
    TempWorkDir *dir = nullptr;
    StandIn *standIn = nullptr;
    UpdateDialog *dialog = nullptr;
};

// Runs once before the first init, so the process-wide setup is done before any dialog exists.
void TestSystemUpdateDialog::initTestCase()
{
    isolateSettings();
    initPanelResources();
    ModalHook::setStrict(true);
}

void TestSystemUpdateDialog::init()
{
    ModalHook::reset();
    dir = new TempWorkDir;
    standIn = new StandIn;
    QString error;
    QVERIFY2(standIn->start(0, &error), qPrintable(error));
    // The variable is read later than the dialog's construction: the missing-adapter test changes
    // it on a finished dialog and still gets the port error.
    qputenv("PANEL_SERIAL_PORTS", standIn->ptyPath().toLocal8Bit());
    dialog = new UpdateDialog;
    // The first value is the resend interval in milliseconds. The test that closes right after the
    // success computes its waiting time from this 150.
    dialog->worker()->setTimings(150, 400, 0);
    dialog->show();
}

void TestSystemUpdateDialog::cleanup()
{
    // The flag lives in a singleton that outlasts the test. It is cleared here and not in the test
    // that sets it, because a failed check there returns early.
    CommunicationThread::getInstance()->connected = false;
    delete dialog;
    delete standIn;
    delete dir;
    qunsetenv("PANEL_SERIAL_PORTS");
    // These checks come last because a failing QCOMPARE returns at once and would skip the deletes
    // above.
    QCOMPARE(ModalHook::pendingAnswers(), 0);
    QCOMPARE(ModalHook::pendingFileNames(), 0);
}

// An empty path plays a cancelled file dialog. The whole log is compared, so it has to be empty on
// entry, and it is cleared again so that later checks see just the update's own boxes. Callers
// queue their message box answers after this call.
void TestSystemUpdateDialog::chooseFile(const QString &path)
{
    ModalHook::setNextFileName(path);
    QTest::mouseClick(button("file_select"), Qt::LeftButton);
    QCOMPARE(ModalHook::shown(), QStringList {QStringLiteral("file|Opening Data")});
    ModalHook::reset();
}

void TestSystemUpdateDialog::adapterPort_data()
{
    // The vector type has to be declared as a metatype for this column and for QFETCH. An empty
    // "expected" means that no port is found.
    QTest::addColumn<QVector<Port>>("ports");
    QTest::addColumn<QStringList>("overridePorts");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("expected");

    const QStringList none;
    const Port mouse = port("ttyS0", "Serial mouse");
    const Port ch340 = port("COM3", "USB-SERIAL CH340 (COM3)");
    const Port ch340b = port("COM7", "USB-SERIAL CH340 (COM7)");
    QTest::newRow("none found, none kept") << QVector<Port> {mouse} << none << "" << "";
    QTest::newRow("description") << QVector<Port> {mouse, ch340} << none << "" << "COM3";
    QTest::newRow("later of two wins") << QVector<Port> {ch340, mouse, ch340b} << none << "" << "COM7";
    QTest::newRow("none found: earlier name kept") << QVector<Port> {mouse} << none << "COM3" << "COM3";
    QTest::newRow("lower case does not count") << QVector<Port> {port("COM4", "usb-serial ch340")} << none << ""
                                               << "";
    // The description does not mention CH340, so this match rests on the ids alone.
    QTest::newRow("USB ids 1a86:7523") << QVector<Port> {port("ttyUSB0", "USB Serial", 0x1A86, 0x7523)} << none
                                       << "" << "ttyUSB0";
    QTest::newRow("USB ids 1a86:5523") << QVector<Port> {port("ttyUSB1", "", 0x1A86, 0x5523)} << none << ""
                                       << "ttyUSB1";
    // The vendor matches but the product does not: both ids have to fit.
    QTest::newRow("other product of the maker") << QVector<Port> {port("ttyUSB2", "", 0x1A86, 0x7522)} << none
                                                << "" << "";
    const QStringList ptys {"/dev/pts/4", "/dev/pts/9"};
    // COM3 would match by its description, but a list that is not empty limits the choice to its
    // own entries. Its last entry is returned even though no found port has that name.
    QTest::newRow("adapter not listed: the list's last") << QVector<Port> {ch340} << ptys << "" << "/dev/pts/9";
    QTest::newRow("list's last before a kept name") << QVector<Port> {mouse} << QStringList {"/dev/pts/4"} << "COM3"
                                                    << "/dev/pts/4";
    QTest::newRow("listed adapter before the list's last") << QVector<Port> {ch340, mouse}
                                                           << QStringList {"COM3", "ttyS0"} << "" << "COM3";
    // The list gives the path and the result is the port's name: /dev/ttyUSB0 is listed, ttyUSB0
    // comes back.
    QTest::newRow("listed by device path") << QVector<Port> {mouse, port("ttyUSB0", "USB Serial", 0x1A86, 0x7523)}
                                           << QStringList {"/dev/ttyUSB0", "/dev/pts/9"} << "" << "ttyUSB0";
    // "Later" refers to the order of the found ports. COM7 stands first in the list but after COM3
    // among the ports, and COM7 wins.
    QTest::newRow("later of two listed adapters") << QVector<Port> {ch340, ch340b, mouse}
                                                  << QStringList {"COM7", "COM3", "ttyS0"} << "" << "COM7";
}

void TestSystemUpdateDialog::adapterPort()
{
    QFETCH(QVector<Port>, ports);
    QFETCH(QStringList, overridePorts);
    QFETCH(QString, kept);
    QFETCH(QString, expected);
    // A static function fed with plain values, so these rows depend neither on the machine's ports
    // nor on the dialog init has built.
    QCOMPARE(UpdateDialog::adapterPortName(ports, overridePorts, kept), expected);
}

void TestSystemUpdateDialog::updateRunsToTheEnd()
{
    // With 128 bytes to a data frame, 1000 bytes make seven full blocks and a last one of 104, so
    // the short final block is covered as well.
    const QByteArray image = update::image(1000);
    chooseFile(writeFile(*dir, QStringLiteral("firmware.bin"), image));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("label_address"))->text(), dir->file("firmware.bin"));

    ModalHook::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(button("updata"), Qt::LeftButton);
    // The click is handled before mouseClick returns, so the dialog is already locked here, while
    // the worker's result waits for the event loop.
    QVERIFY(!dialog->isEnabled());
    QVERIFY(UpdateDialog::updateRunning());

    // The wait runs the event loop, which lets the worker's result reach the dialog. The 30
    // seconds are an upper limit, not a fixed delay.
    QTRY_VERIFY_WITH_TIMEOUT(ModalHook::shown().size() == 1, 30000);
    QCOMPARE(ModalHook::shown(), QStringList {message("The update is complete!")});
    QVERIFY(dialog->isEnabled());
    QVERIFY(!UpdateDialog::updateRunning());
    QCOMPARE(bar()->value(), 0);
    QCOMPARE(standIn->updateImage(), image);
    // The dialog closes the port once the update is done.
    QTRY_VERIFY(!standIn->ptyInUse());
}

void TestSystemUpdateDialog::silentProcessorReportsOnce()
{
    standIn->faults.silent = true;
    chooseFile(writeFile(*dir, QStringLiteral("firmware.bin"), update::image(10)));
    ModalHook::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(button("updata"), Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(ModalHook::shown().size() == 1, 30000);
    // A second report would arrive in this extra time and appear as a second log entry.
    QTest::qWait(500);
    QCOMPARE(ModalHook::shown(), QStringList {message(QStringLiteral("设备没有响应"))});
    QVERIFY(dialog->isEnabled());
    QVERIFY(!UpdateDialog::updateRunning());
    // The worker keeps the port after error 4; closing the dialog frees it for the link.
    QTest::qWait(300);
    QVERIFY(standIn->ptyInUse());
    dialog->close();
    QTRY_VERIFY(!standIn->ptyInUse());
}

// The success ends the update: a stray reply that comes before the dialog has heard of it is
// not answered, and once the dialog has closed the port no resend timer is left running.
void TestSystemUpdateDialog::closedRightAfterTheSuccessLeavesNothingRunning()
{
    const QByteArray image = update::image(300);
    // Kept to acknowledge exactly this frame by hand and to count later how often it was sent.
    const QByteArray endFrame = cleanFrames(image).last();
    UpdateThread *worker = dialog->worker();
    holdTheEnd(*standIn, worker, image);
    chooseFile(writeFile(*dir, QStringLiteral("firmware.bin"), image));
    ModalHook::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(button("updata"), Qt::LeftButton);
    reachTheEndFrame(*standIn, image);
    // A failed check inside the helper returns from the helper alone, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
        return;

    // This thread's event loop does not run until the worker has taken both: the dialog hears
    // of the success only afterwards.
    standIn->sendSerial(ackOf(endFrame));
    // Waits for the resend timer to stop, the sign that the worker has taken the acknowledgement.
    QVERIFY(waitForResendPending(worker, false, 30000));
    // Sets the interval that the final wait below is computed from.
    worker->setTimings(150, 400, 0);
    standIn->sendSerial(junkReply());
    waitForResendPending(worker, true, 500);   // it must not start; if it did, see it before the close

    QTRY_COMPARE(ModalHook::shown(), QStringList {message("The update is complete!")});
    QTRY_VERIFY(!standIn->ptyInUse());
    QVERIFY(!resendPending(worker));
    // Answering the stray reply with a resend would make this count 2.
    QCOMPARE(updateFrames(*standIn).count(endFrame), 1);
    // Two intervals more than the attempt limit: a resend timer left running would have used up
    // its attempts by now and raised an error box.
    QTest::qWait((UpdateThread::kAttemptLimit + 2) * 150);
    QCOMPARE(ModalHook::shown(), QStringList {message("The update is complete!")});
    QVERIFY(dialog->isEnabled());
    QCOMPARE(bar()->value(), 0);
}

// Closed while the handshake runs (the bar still at 0), the dialog frees the port once the
// worker reports its error.
void TestSystemUpdateDialog::closedDuringTheHandshakeFreesThePortAtTheError()
{
    standIn->faults.silent = true;
    chooseFile(writeFile(*dir, QStringLiteral("firmware.bin"), update::image(10)));
    QTest::mouseClick(button("updata"), Qt::LeftButton);
    // Waits until the worker has opened the port, so that the close falls into the running
    // handshake.
    QTRY_VERIFY(standIn->ptyInUse());
    dialog->close();
    QVERIFY(!dialog->isVisible());
    QVERIFY(UpdateDialog::updateRunning());
    // Queued after the close, so that a refusal box could not have used it up: this answer is for
    // the worker's error.
    ModalHook::setNextAnswer(QMessageBox::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(ModalHook::shown().size() == 1, 30000);
    QCOMPARE(ModalHook::shown(), QStringList {message(QStringLiteral("设备没有响应"))});
    QTRY_VERIFY(!standIn->ptyInUse());
}

void TestSystemUpdateDialog::refusedBeforeAnythingIsSent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("qm");
    QTest::addColumn<QString>("text");
    QTest::newRow("no file chosen") << "none" << "" << "Select Update file first!";
    QTest::newRow("missing file") << "missing" << "" << "固件文件无法读取！";
    QTest::newRow("empty file") << "empty" << "" << "固件文件是空的！";
    // Multiplied by 100, 21474836 gives 2147483600, which fits a signed 32-bit int. One byte more
    // gives 2147483700, which does not.
    QTest::newRow("21474837 bytes: larger than 21474836 bytes")
        << "oversized" << "" << "固件文件大于 21474836 字节！";
    QTest::newRow("21474837 bytes, English: larger than 21474836 bytes")
        << "oversized" << ":/language/en.qm" << "The firmware file is larger than 21474836 bytes!";
}

void TestSystemUpdateDialog::refusedBeforeAnythingIsSent()
{
    QFETCH(QString, kind);
    QFETCH(QString, qm);
    QFETCH(QString, text);
    QTranslator translator;
    if (!qm.isEmpty()) {
        QVERIFY(translator.load(qm));
        // The dialog was built before this and is not retranslated, so the refusal text has to be
        // looked up when the box is raised.
        QCoreApplication::installTranslator(&translator);
    }
    // Runs on early returns from failed checks too, so no later row sees this language. Removing a
    // translator that was never installed does no harm.
    const auto removeTranslator = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    if (kind == QLatin1String("missing"))
        chooseFile(dir->file(QStringLiteral("gone.bin")));
    else if (kind == QLatin1String("empty"))
        chooseFile(writeFile(*dir, QStringLiteral("empty.bin"), QByteArray()));
    else if (kind == QLatin1String("oversized"))
        chooseFile(sparseFile(*dir, QStringLiteral("big.bin"), 21474837));

    ModalHook::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(button("updata"), Qt::LeftButton);
    // Checked without a wait: the refusal is raised and answered inside the click, before any
    // worker activity.
    QCOMPARE(ModalHook::shown(), QStringList {message(text)});
    QVERIFY(dialog->isEnabled());
    QVERIFY(!UpdateDialog::updateRunning());
    // Gives a frame sent by mistake time to arrive before the check that nothing was received.
    QTest::qWait(100);
    QVERIFY(standIn->received().isEmpty());
    QVERIFY(!standIn->ptyInUse());
}

// The largest image the progress arithmetic takes is not refused: the update starts.
void TestSystemUpdateDialog::largestImageStartsTheUpdate()
{
    chooseFile(sparseFile(*dir, QStringLiteral("big.bin"), 21474836));
    QTest::mouseClick(button("updata"), Qt::LeftButton);
    QVERIFY(ModalHook::shown().isEmpty());
    QVERIFY(!dialog->isEnabled());
    QVERIFY(UpdateDialog::updateRunning());
    // Two frames go out ahead of the data, so the third, at index 2, is data frame 1. The test
    // ends with the transfer still running and cleanup stops it.
    QTRY_VERIFY_WITH_TIMEOUT(updateFrames(*standIn).size() >= 3, 30000);
    QCOMPARE(updateFrames(*standIn).at(2), UpdateProtocol::dataFrame(1, QByteArray(128, '\0')));
}

void TestSystemUpdateDialog::cancelledFileDialogEmptiesThePath()
{
    // A real choice comes first, so that there is a path for the cancelled dialog to clear.
    chooseFile(writeFile(*dir, QStringLiteral("firmware.bin"), update::image(10)));
    chooseFile(QString());
    QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("label_address"))->text().isEmpty());
    ModalHook::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(button("updata"), Qt::LeftButton);
    QCOMPARE(ModalHook::shown().last(), message("Select Update file first!"));
}

// The update button asks nothing of the link: the worker goes ahead and reports what it finds.
void TestSystemUpdateDialog::connectedLinkStillStartsTheUpdate()
{
    const QByteArray image = update::image(300);
    chooseFile(writeFile(*dir, QStringLiteral("firmware.bin"), image));
    CommunicationThread::getInstance()->connected = true;
    ModalHook::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(button("updata"), Qt::LeftButton);
    QVERIFY(!dialog->isEnabled());
    QVERIFY(UpdateDialog::updateRunning());
    QTRY_VERIFY_WITH_TIMEOUT(ModalHook::shown().size() == 1, 30000);
    QCOMPARE(ModalHook::shown(), QStringList {message("The update is complete!")});
    QCOMPARE(standIn->updateImage(), image);
}

void TestSystemUpdateDialog::missingAdapterShowsPortErrorThenNoResponse()
{
    qputenv("PANEL_SERIAL_PORTS", dir->file(QStringLiteral("no-such-tty")).toLocal8Bit());
    chooseFile(writeFile(*dir, QStringLiteral("firmware.bin"), update::image(10)));
    // One click leads to two boxes, the port error (code 5) and then no response (code 4), and
    // each needs its own answer.
    ModalHook::setNextAnswer(QMessageBox::Ok);
    ModalHook::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(button("updata"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ModalHook::shown().size() == 2, 30000);
    QCOMPARE(ModalHook::shown(),
             (QStringList {message(QStringLiteral("设备出现错")), message(QStringLiteral("设备没有响应"))}));
    QVERIFY(dialog->isEnabled());
    QVERIFY(!UpdateDialog::updateRunning());
    QCOMPARE(bar()->value(), 0);
}

// Destroying the dialog mid-transfer stops the worker's thread and frees the port.
void TestSystemUpdateDialog::closingTheDialogEndsTheTransfer()
{
    standIn->faults.silent = true;
    chooseFile(writeFile(*dir, QStringLiteral("firmware.bin"), update::image(10)));
    QTest::mouseClick(button("updata"), Qt::LeftButton);
    QTRY_VERIFY(standIn->ptyInUse());
    QVERIFY(UpdateDialog::updateRunning());
    // Deleted directly, not closed. The next check runs without an event loop in between, so the
    // destructor itself has to end the update before it returns.
    delete dialog;
    // Keeps cleanup from deleting the dialog a second time.
    dialog = nullptr;
    QVERIFY(!UpdateDialog::updateRunning());
    QTRY_VERIFY(!standIn->ptyInUse());
    QVERIFY(ModalHook::shown().isEmpty());
}

void TestSystemUpdateDialog::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // Codes without a text of their own, 0 here and 7 below, still raise a box, with an empty
    // message.
    QTest::newRow("0") << 0 << "";
    QTest::newRow("1") << 1 << "文件传输头文件出错";
    QTest::newRow("2") << 2 << "帧数出错";
    QTest::newRow("3") << 3 << "校验和出错";
    QTest::newRow("4") << 4 << "设备没有响应";
    QTest::newRow("5") << 5 << "设备出现错";
    QTest::newRow("6: image refused") << 6 << "固件文件无法读取！";
    QTest::newRow("7") << 7 << "";
}

void TestSystemUpdateDialog::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    // Sets up what a running update leaves behind, a locked dialog and a bar at 40, to show that
    // error_window undoes both.
    dialog->setEnabled(false);
    bar()->setValue(40);
    ModalHook::setNextAnswer(QMessageBox::Ok);
    dialog->error_window(code);
    QCOMPARE(ModalHook::shown(), QStringList {message(text)});
    QCOMPARE(bar()->value(), 0);
    QVERIFY(dialog->isEnabled());
}

void TestSystemUpdateDialog::closeRefusedWhileProgressShows_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("refused");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << true;
    QTest::newRow("99") << 99 << true;
    QTest::newRow("100") << 100 << false;
}

void TestSystemUpdateDialog::closeRefusedWhileProgressShows()
{
    QFETCH(int, value);
    QFETCH(bool, refused);
    // No update runs here, so the refusal depends on the bar's value alone: 1 to 99 keep the
    // dialog open, 0 and 100 let it close.
    bar()->setValue(value);
    // Queued just for the refused rows, because cleanup fails on an answer nobody used.
    if (refused)
        ModalHook::setNextAnswer(QMessageBox::Ok);
    dialog->close();
    QCOMPARE(dialog->isVisible(), refused);
    const QStringList expected =
        refused ? QStringList {message("Please wait for the firmware update to complete!")} : QStringList();
    QCOMPARE(ModalHook::shown(), expected);
}

void TestSystemUpdateDialog::modeChoice()
{
    auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("comboBox"));
    QCOMPARE(AllData::update_mode, uint8_t(1));
    // The mode is the combo's index plus one, so index 1 gives mode 2.
    combo->setCurrentIndex(1);
    QCOMPARE(AllData::update_mode, uint8_t(2));
    combo->setCurrentIndex(0);
    QCOMPARE(AllData::update_mode, uint8_t(1));
    combo->setCurrentIndex(1);
    // Puts the mode back to 1 without moving the combo, which stays at index 1.
    dialog->resetProgress();
    QCOMPARE(AllData::update_mode, uint8_t(1));
    QCOMPARE(combo->currentIndex(), 1);
}

void TestSystemUpdateDialog::texts_data()
{
    QTest::addColumn<QString>("qm");
    // The expected texts in the order they are gathered below: file button, update button, mode
    // label, message box title.
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("Chinese") << ":/language/ch.qm" << QStringList {"文件选择", "更新", "更新模式", "更新"};
    QTest::newRow("English") << ":/language/en.qm" << QStringList {"FileSelection", "Update", "UpdateMode", "Update"};
    QTest::newRow("no translator") << "" << QStringList {"FileSelection", "Update", "UpdateMode", "Update"};
}

void TestSystemUpdateDialog::texts()
{
    QFETCH(QString, qm);
    QFETCH(QStringList, buttons);
    QTranslator translator;
    if (!qm.isEmpty()) {
        QVERIFY(translator.load(qm));
        QCoreApplication::installTranslator(&translator);
    }
    // The widgets got their texts before the translator was installed, so they have to be set
    // again.
    dialog->retranslate();
    // No file is chosen, so the click raises the "select a file" box, whose title is the fourth
    // text.
    ModalHook::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(button("updata"), Qt::LeftButton);
    // value(0) gives an empty string when no box came, so the comparison fails without an
    // out-of-range access. The section before the bar is the title.
    const QStringList shown {button("file_select")->text(), button("updata")->text(),
                             dialog->findChild<QLabel *>(QStringLiteral("label"))->text(),
                             ModalHook::shown().value(0).section(QLatin1Char('|'), 0, 0)};
    // Removed before the comparisons, since a failing one returns and would leave the translator
    // installed.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(shown, buttons);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Form"));
}

// Creates the QApplication the widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSystemUpdateDialog)
#include "test_system_updatedialog.moc"
