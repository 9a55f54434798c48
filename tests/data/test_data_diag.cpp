// Diagnostic lines: Qt's debug stream, the category "default" and an empty
// message context; the source path relative to the tree and the line where a
// line names its source; the logging rule that silences them; and the text of
// the lines whose wording is fixed (echo reload, settings slider, updater).

#include "data/alldata.h"
#include "data/diag.h"
#include "effects/echoeffectdialog.h"
#include "effects/reverbeffectdialog.h"
#include "eq/form1.h"
#include "resources/panelresources.h"
#include "shell/uploadbatch.h"
#include "standin.h"
#include "system/systemcontrol.h"
#include "system/updatethread.h"
#include "testsupport.h"

#include <QFile>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMutex>
#include <QRegularExpression>
#include <QSlider>
#include <QtTest>
#include <algorithm>

namespace {

// Copy of one message as the handler received it. The context's file and function pointers are
// reduced to flags, so nothing here refers to memory owned by the caller of the handler.
struct Line {
    QtMsgType type;
    QString category;
    bool hasFile;
    int line;
    bool hasFunction;
    QString text;
};

// Guards lines; the handler, the reader and the constructor of Capture each take it before
// touching the list.
QMutex linesLock;
QList<Line> lines;

// The updater writes from its own thread.
void capture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    QMutexLocker locker(&linesLock);
    lines.append({type, QString::fromLatin1(context.category), context.file != nullptr, context.line,
                  context.function != nullptr, text});
}

// Hands out a copy made under the lock, so callers can walk it while another thread goes on
// appending.
QList<Line> captured()
{
    QMutexLocker locker(&linesLock);
    return lines;
}

QStringList capturedTexts()
{
    QStringList texts;
    for (const Line &line : captured())
        texts << line.text;
    return texts;
}

// Captures the debug stream while it lives.
class Capture
{
public:
    // Empties the list before the handler goes in, so a test starts without the lines of an
    // earlier one. A second Capture inside the first would wipe what the first had gathered.
    Capture()
    {
        QMutexLocker locker(&linesLock);
        lines.clear();
        previous_ = qInstallMessageHandler(capture);
    }
    // Puts the former handler back but leaves the list filled; tests therefore close the Capture
    // block first and read the lines afterwards.
    ~Capture() { qInstallMessageHandler(previous_); }

private:
    QtMessageHandler previous_ = nullptr;
};

// "【 path 】 【 line 】 " and what follows, for a line naming that source.
QRegularExpression sourceLine(const QString &path, const QString &rest)
{
    // The path is escaped and matches literally, while rest goes in as a pattern: "\\d+" accepts
    // 35 but not "num 35", because the expression is anchored at both ends.
    return QRegularExpression(QStringLiteral("^【 %1 】 【 \\d+ 】 %2$").arg(QRegularExpression::escape(path), rest));
}

// Returns the offending texts themselves. An empty input also gives an empty result, so a test
// needs a second check that lines were written at all.
QStringList notMatching(const QStringList &texts, const QRegularExpression &pattern)
{
    QStringList out;
    for (const QString &text : texts)
        if (!pattern.match(text).hasMatch())
            out << text;
    return out;
}

// The value each line of the source carries, in order; none from other sources.
QStringList valuesOf(const QString &path)
{
    // The prefix takes exactly one space after the last bracket; further spaces belong to the
    // captured value. Lines from other sources are skipped silently, so a test that must rule them
    // out checks that separately.
    const QRegularExpression pattern(
        QStringLiteral("^【 %1 】 【 \\d+ 】 (.*)$").arg(QRegularExpression::escape(path)));
    QStringList values;
    for (const QString &text : capturedTexts()) {
        const QRegularExpressionMatch match = pattern.match(text);
        if (match.hasMatch())
            values << match.captured(1);
    }
    return values;
}

// Writes size bytes of 0x5A and returns the path; the file closes on return, so the bytes are
// written out before the caller uses it. A short write ends the program, since QVERIFY cannot
// return from a function that has a result.
QString writeImage(const TempWorkDir &dir, int size)
{
    QFile file(dir.file(QStringLiteral("image.bin")));
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(size, '\x5A')) != size)
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

void startUpdate(UpdateThread *worker, const QString &path, const QString &port)
{
    // Posts the call to the thread the worker object belongs to; init runs when that thread's
    // event loop reaches it, after this function may have returned. Hence path and port are
    // captured by value.
    QMetaObject::invokeMethod(worker, [worker, path, port] { worker->init(path, port, 115200); },
                              Qt::QueuedConnection);
}

// Must equal this file's path relative to the source root, or the prefixed rows of format() fail;
// change it when the file is moved or renamed.
const QString kThisFile = QStringLiteral("tests/data/test_data_diag.cpp");

} // namespace

// QtTest runs initTestCase once, and init and cleanup around each test and each data row, so rows
// share no work directory and no logging rules. The global AllData arrays are not reset between
// tests; those that depend on them set them first.
class TestDataDiag : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sourcePath_data();
    void sourcePath();
    void format_data();
    void format();
    void emptyContextInEveryBuild();
    void rules_data();
    void rules();
    void storeFrameSize();
    void echoReloadCarriesOnlyTheValues();
    void reverbMixLinesCarryOnlyTheValues_data();
    void reverbMixLinesCarryOnlyTheValues();
    void settingsSliderWritesTheRowIndex();
    void uploadBatchLineCarriesItsLabel();
    void typedGainWithItsUnitShowsTheNumber_data();
    void typedGainWithItsUnitShowsTheNumber();
    void updaterStartAndPortError();
    void updaterReplyLine();

private:
    TempWorkDir *dir = nullptr;
};

void TestDataDiag::initTestCase()
{
    isolateSettings();
    initPanelResources();
}

void TestDataDiag::init()
{
    dir = new TempWorkDir;
}

void TestDataDiag::cleanup()
{
    // Done here because a failed check returns from the test at once; a rule left by rules() would
    // otherwise silence the lines the later tests wait for.
    QLoggingCategory::setFilterRules(QString());
    delete dir;
    dir = nullptr;
}

void TestDataDiag::sourcePath_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");

    const QString root = QStringLiteral(PANEL_SOURCE_ROOT);
    // Last component of the root. With the root /work/panel this is "panel", and the third row
    // becomes ../../panel/src/outputs/mainout.cpp.
    const QString rootName = root.section(QLatin1Char('/'), -1);
    const QString mainout = QStringLiteral("src/outputs/mainout.cpp");
    QTest::newRow("absolute") << root + "/" + mainout << mainout;
    QTest::newRow("cached, built inside the tree") << "../../" + mainout << mainout;
    QTest::newRow("cached, built beside the tree") << "../../" + rootName + "/" + mainout << mainout;
    QTest::newRow("cached, only / shared") << "../../.." + root + "/" + mainout << mainout;
    QTest::newRow("outside the tree") << "/usr/include/qt5/QtCore/qdebug.h" << "/usr/include/qt5/QtCore/qdebug.h";
}

void TestDataDiag::sourcePath()
{
    QFETCH(QString, file);
    QTEST(Diag::sourcePath(file.toUtf8().constData()), "expected");
}

void TestDataDiag::format_data()
{
    // Selects the case in the switch of format(); the numbers in both places must stay in step.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");

    // %2: the line of the call.
    const QString prefix = QStringLiteral("【 %1 】 【 %2 】 ").arg(kThisFile);
    QTest::newRow("source, line, label and value") << 0 << prefix + "main_vol[num] 40";
    QTest::newRow("source, line and value, no label") << 1 << prefix + "7";
    QTest::newRow("source, line and label, no value") << 2 << prefix + "更新界面";
    QTest::newRow("plain text followed by a number") << 3 << QStringLiteral("Music::button_Call_Slot(int num) 2");
    QTest::newRow("printf-style %d") << 4 << QStringLiteral("12");
}

void TestDataDiag::format()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    int line = 0;
    {
        Capture capture;
        switch (kind) {
        // __LINE__ and the macro have to stay on one source line, otherwise the expected number
        // and the one written differ.
        case 0: line = __LINE__; PANEL_DIAG("main_vol[num]", 40); break;
        case 1: line = __LINE__; PANEL_DIAG(7); break;
        case 2: line = __LINE__; PANEL_DIAG("更新界面"); break;
        case 3: PANEL_DEBUG() << "Music::button_Call_Slot(int num)" << 2; break;
        default: PANEL_DEBUG("%d", 12); break;
        }
    }
    // A line of 0 marks the rows without a source prefix. Their expected text has no %2 left to
    // fill, so arg() is not called on it.
    QCOMPARE(capturedTexts(), QStringList {line ? expected.arg(line) : expected});
}

// qDebug() records file, line and function in a debug build; the diagnostic lines never do.
void TestDataDiag::emptyContextInEveryBuild()
{
    {
        Capture capture;
        PANEL_DIAG("label", 1);
        PANEL_DEBUG() << "plain" << 2;
        PANEL_DEBUG("%d", 3);
        // The control: an ordinary qDebug() goes through the same handler, to be compared with the
        // three lines before it.
        qDebug() << "qDebug";
    }
    const QList<Line> all = captured();
    QCOMPARE(all.size(), 4);
    for (int n = 0; n < 3; ++n) {
        const Line &line = all.at(n);
        QCOMPARE(line.type, QtDebugMsg);
        QCOMPARE(line.category, QStringLiteral("default"));
        QVERIFY2(!line.hasFile && line.line == 0 && !line.hasFunction, qPrintable(line.text));
    }
#ifdef QT_MESSAGELOGCONTEXT
    // Qt defines this macro when messages carry their context. The check shows that capture() does
    // record a context where there is one, so the empty ones above mean something.
    QVERIFY(all.last().hasFile && all.last().line > 0 && all.last().hasFunction);
#endif
}

void TestDataDiag::rules_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("shown");

    QTest::newRow("no rules: on") << QString() << true;
    QTest::newRow("default.debug=false silences them") << QStringLiteral("default.debug=false") << false;
    QTest::newRow("default.debug=true") << QStringLiteral("default.debug=true") << true;
    QTest::newRow("other categories' rules leave them") << QStringLiteral("panel.diag.debug=false") << true;
}

void TestDataDiag::rules()
{
    QFETCH(QString, rules);
    QFETCH(bool, shown);
    // Set before the calls, and undone in cleanup() whether or not the comparison passes.
    QLoggingCategory::setFilterRules(rules);
    {
        Capture capture;
        PANEL_DIAG("label", 1);
        PANEL_DEBUG() << "plain" << 2;
        PANEL_DEBUG("%d", 3);
    }
    // Labelled, streamed and printf-style calls must obey the rule together: three lines or none.
    QCOMPARE(captured().size(), shown ? 3 : 0);
}

// The store's whole-parameter frame ends with the line "is size：%d".
void TestDataDiag::storeFrameSize()
{
    QByteArray frame;
    {
        Capture capture;
        frame = AllData::AllDataFrame();
    }
    // Compares the whole list, so a second line written while the frame is built would fail the
    // test too.
    QCOMPARE(capturedTexts(), QStringList {QStringLiteral("is size：%1").arg(frame.size())});
}

// Each of the nine rows: "【", the path, "】", "【", the line, "】", then effect_parm[i].
void TestDataDiag::echoReloadCarriesOnlyTheValues()
{
    // The nine values all differ, so a row that is swapped, repeated or left out shows in the
    // comparison.
    const int stored[] = {35, 1, 2, 30, 40, 50, 60, 70, 100};
    std::copy(std::begin(stored), std::end(stored), std::begin(AllData::effect_parm));
    // Built before the capture starts, so lines written during construction do not count.
    EchoEffectDialog dialog;
    {
        Capture capture;
        dialog.InitShowData();
    }
    QCOMPARE(valuesOf(QStringLiteral("src/effects/echoeffectdialog.cpp")),
             (QStringList {"35", "1", "2", "30", "40", "50", "60", "70", "100"}));
    // The check above ignores lines of another shape or source; this one catches them.
    QCOMPARE(notMatching(capturedTexts(), sourceLine(QStringLiteral("src/effects/echoeffectdialog.cpp"), "\\d+")),
             QStringList());
}

void TestDataDiag::reverbMixLinesCarryOnlyTheValues_data()
{
    QTest::addColumn<int>("mix");
    QTest::addColumn<QStringList>("values");

    // A mix of 30 gives 30, then 100 - 30 = 70, then 30 again; 80 gives 80 three times. Exactly 50
    // belongs to neither side and has one line fewer.
    QTest::newRow("echo side: the mix, 100 - mix, the copy") << 30 << QStringList {"30", "70", "30"};
    QTest::newRow("reverb side: the mix, the mix, the copy") << 80 << QStringList {"80", "80", "80"};
    QTest::newRow("50: the mix and the copy") << 50 << QStringList {"50", "50"};
}

void TestDataDiag::reverbMixLinesCarryOnlyTheValues()
{
    QFETCH(int, mix);
    QFETCH(QStringList, values);
    ReverbEffectDialog dialog;
    // Stored after the dialog is built and before the call whose output is checked, so the
    // constructor cannot replace it.
    AllData::effect_parm2[0] = mix;
    {
        Capture capture;
        dialog.showMixRatioLogged();
    }
    // The total must match as well, because valuesOf() would pass over an extra line from
    // elsewhere.
    QCOMPARE(capturedTexts().size(), values.size());
    QCOMPARE(valuesOf(QStringLiteral("src/effects/reverbeffectdialog.cpp")), values);
}

// The slider slot names its source and line, then the row index alone: no "num" before it.
void TestDataDiag::settingsSliderWritesTheRowIndex()
{
    AllData::effect_max = 0;
    AllData::effect_boot = 0;
    SystemControl dialog;
    {
        Capture capture;
        // A slider signals when its value changes, so 40 must differ from the position the dialog
        // starts with.
        dialog.sliderAt(2)->setValue(40);
    }
    const QString path = QStringLiteral("src/system/systemcontrol.cpp");
    // value(0) yields an empty string if there was no line, which fails the comparison instead of
    // reading past the end.
    QCOMPARE(valuesOf(path).value(0), QStringLiteral("2"));
    // One digit from 0 to 7 and nothing else: "2" passes, "num 2" and "12" do not.
    QCOMPARE(notMatching(capturedTexts(), sourceLine(path, "[0-7]")), QStringList());
}

// An upload batch's line carries its debug label alone.
void TestDataDiag::uploadBatchLineCarriesItsLabel()
{
    {
        Capture capture;
        QVERIFY(UploadBatch::parse(6, QByteArray(5, '\x01')));
    }
    // The leading space and the double spaces are part of the label; the separator after the
    // bracket has already been consumed by the pattern.
    QCOMPARE(valuesOf(QStringLiteral("src/shell/uploadbatch.cpp")), QStringList {QStringLiteral(" Upload  06  直播")});
}

void TestDataDiag::typedGainWithItsUnitShowsTheNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numberShown");
    QTest::newRow("with its unit: the number parsed") << "3.5dB" << true;
    QTest::newRow("without a unit: no such line") << "3.5" << false;
}

void TestDataDiag::typedGainWithItsUnitShowsTheNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, numberShown);
    Form1 editor(0);
    auto *edit = editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_Gain_1"));
    QVERIFY(edit);
    edit->setText(text);
    {
        Capture capture;
        // setText() does not emit editingFinished, so the signal is raised by hand; no focus or
        // key press is needed.
        emit edit->editingFinished();
    }
    // Looks for an entry that is exactly 3.5; other lines from the same source are allowed.
    QCOMPARE(valuesOf(QStringLiteral("src/eq/form1.cpp")).contains(QStringLiteral("3.5")), numberShown);
}

// "UpdateThread::init" with path, port name and baud rate, at the start and again when the port
// does not open; "UpdateThread::onSerialError" with the error's name. Plain: no source, no label.
void TestDataDiag::updaterStartAndPortError()
{
    const QString image = writeImage(*dir, 10);
    // Nothing creates this name in the fresh directory, so opening the port has to fail.
    const QString port = dir->file(QStringLiteral("ttyGone"));
    const QString start = QStringLiteral("UpdateThread::init %1 %2 115200").arg(image, port);
    Capture capture;
    auto *worker = new UpdateThread;
    startUpdate(worker, image, port);
    // Polls while events keep running, for up to ten seconds. The error line comes between the two
    // start lines, so once the second start is there the list is complete.
    QTRY_COMPARE_WITH_TIMEOUT(capturedTexts().count(start), 2, 10000);
    delete worker;
    QCOMPARE(capturedTexts(),
             (QStringList {start, QStringLiteral("UpdateThread::onSerialError DeviceNotFoundError"), start}));
}

// Every reply that is not dropped: the attempt counter, the frame number and the bytes in hexadecimal.
void TestDataDiag::updaterReplyLine()
{
    StandIn standIn;
    QString error;
    QVERIFY2(standIn.start(0, &error), qPrintable(error));
    const QString image = writeImage(*dir, 10);
    // First attempt, frame 0, then lower-case byte pairs parted by single spaces: "1 0 5a 01"
    // matches, "2 0 5a" and "1 0 5A" do not.
    const QRegularExpression handshakeReply(QStringLiteral("^1 0 [0-9a-f]{2}( [0-9a-f]{2})*$"));
    const QRegularExpression anyReply(QStringLiteral("^\\d+ \\d+ [0-9a-f]{2}( [0-9a-f]{2})*$"));
    Capture capture;
    auto *worker = new UpdateThread;
    startUpdate(worker, image, standIn.ptyPath());
    // Index 0 belongs to the start line, so the reply must come later; a missing reply gives -1
    // and the wait goes on.
    QTRY_VERIFY_WITH_TIMEOUT(capturedTexts().indexOf(handshakeReply) > 0, 10000);
    delete worker;
    const QStringList texts = capturedTexts();
    QCOMPARE(texts.first(), QStringLiteral("UpdateThread::init %1 %2 115200").arg(image, standIn.ptyPath()));
    // How many replies arrive before the worker is deleted depends on timing, so the lines after
    // the start are checked for their form, not their number.
    QCOMPARE(notMatching(texts.mid(1), anyReply), QStringList());
}

// Supplies main() with the application object that the dialogs need. The moc file is included
// below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestDataDiag)
#include "test_data_diag.moc"
