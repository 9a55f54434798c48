// The live-stream send dialog: each level row stores and sends its value once,
// the refresh shows the store without sending, and the texts speak of the
// live stream in both languages.
#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "outputs/recordview.h"
#include "resources/panelresources.h"
#include "system/sentframes.h"
#include "testsupport.h"
#include "widgets/widgetevents.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QtTest>

namespace {

// The order defines the row numbers. levelMember(), the data rows and the label lists in
// texts_data() all follow it, so a change here has to be made there too.
const char *const kRowNames[] = {"RecordVol", "MusicToRecord", "MicToRecord", "FXToRecord"};

// Returns the address of the static store value itself, so a test can both read and set it. The
// row is not checked and must lie between 0 and 3.
int *levelMember(int row)
{
    int *const members[] = {&AllData::RecordVol, &AllData::MusicToRecord, &AllData::MicToRecord, &AllData::FXToRecord};
    return members[row];
}

// Puts the object name together, for example "horizontalSlider_" and "MicToRecord" for row 2. The
// result is null when no child has both that name and the type T.
template <typename T>
T *rowControl(RecordView &view, const char *prefix, int row)
{
    return view.findChild<T *>(QLatin1String(prefix) + QLatin1String(kRowNames[row]));
}

// Changes the store alone; an open view learns of it only through InitShowData().
void storeLevels(int value)
{
    for (int row = 0; row < RecordView::kRowCount; ++row)
        *levelMember(row) = value;
}

} // namespace

class TestOutputsRecordView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { CommunicationThread::shutdown(); }
    void levels_data();
    void levels();
    void refreshShowsTheStoreAndSendsNothing_data();
    void refreshShowsTheStoreAndSendsNothing();
    void texts_data();
    void texts();
};

void TestOutputsRecordView::initTestCase()
{
    isolateSettings();
    initPanelResources();
}

// The level before each row is 10, set by levels(). Rows that expect no frame therefore expect 10
// in the store and the slider, while the edit may show something else.
void TestOutputsRecordView::levels_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("how");   // "drag" the slider, "type" into the edit then Return, or "End"/"Home" keys
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("value");     // store, slider and edit afterwards
    // Written as "first/second=value". Rows 0 to 3 of the dialog use 14/16, 14/6, 14/7 and 14/8.
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QString>("shown");  // the edit afterwards

    QTest::newRow("send volume dragged") << 0 << "drag" << "33" << 33 << QStringList{"14/16=33"} << "33";
    QTest::newRow("music dragged") << 1 << "drag" << "0" << 0 << QStringList{"14/6=0"} << "0";
    QTest::newRow("effect End key") << 3 << "End" << "" << 80 << QStringList{"14/8=80"} << "80";
    QTest::newRow("microphone Home key") << 2 << "Home" << "" << 0 << QStringList{"14/7=0"} << "0";
    QTest::newRow("microphone typed") << 2 << "type" << "20" << 20 << QStringList{"14/7=20"} << "20";
    QTest::newRow("typed 80") << 0 << "type" << "80" << 80 << QStringList{"14/16=80"} << "80";
    // The slider already stands at 10 and does not move, so this frame has to come from confirming
    // the edit and not from a change of the slider.
    QTest::newRow("typed same value sends again") << 1 << "type" << "10" << 10 << QStringList{"14/6=10"} << "10";
    // 81 is one above the range. The text stays in the field as typed, but the store and the
    // slider keep 10.
    QTest::newRow("typed 81 is not confirmed") << 3 << "type" << "81" << 10 << QStringList{} << "81";
    QTest::newRow("empty field sends nothing") << 0 << "type" << "" << 10 << QStringList{} << "";
    QTest::newRow("letters are refused") << 1 << "type" << "ab" << 10 << QStringList{} << "";
    // Not taken as 80: the edit returns to the stored 10, in contrast to 81, which is left
    // standing.
    QTest::newRow("grouped digits: the stored level again") << 2 << "type" << "0,080" << 10 << QStringList{} << "10";
}

void TestOutputsRecordView::levels()
{
    QFETCH(int, row);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(int, value);
    QFETCH(QStringList, frames);
    QFETCH(QString, shown);

    // The store is filled before the view is built, and no refresh is called here, so the view
    // must take up the 10 by itself. A start at 10 also leaves room for both the End and the Home
    // key to move the slider.
    storeLevels(10);
    RecordView view;
    view.show();
    // Key presses need the focus, and a window gets it reliably only once it is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy writes(&view, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    auto *slider = rowControl<QSlider>(view, "horizontalSlider_", row);
    auto *edit = rowControl<QLineEdit>(view, "lineEdit_", row);

    if (how == QLatin1String("drag")) {
        // No mouse is involved: setting the value gives the same change signal that a drag would.
        slider->setValue(input.toInt());
    } else if (how == QLatin1String("type")) {
        WidgetEvents::typeAndConfirm(edit, input);
    } else {
        slider->setFocus();
        QTest::keyClick(slider, how == QLatin1String("End") ? Qt::Key_End : Qt::Key_Home);
    }

    QCOMPARE(sentParameters(writes), frames);
    QCOMPARE(*levelMember(row), value);
    QCOMPARE(slider->value(), value);
    QCOMPARE(edit->text(), shown);
    // Guards against rows wired to the wrong store value: the three others must still hold their
    // 10.
    for (int other = 0; other < RecordView::kRowCount; ++other) {
        if (other != row)
            QCOMPARE(*levelMember(other), 10);
    }
}

void TestOutputsRecordView::refreshShowsTheStoreAndSendsNothing_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("slider");

    QTest::newRow("in range") << 42 << "42" << 42;
    QTest::newRow("0") << 0 << "0" << 0;
    // Unlike the output pages, the dialog does not correct the store: the edit shows the raw 95,
    // the slider stops at 80 and the store keeps 95.
    QTest::newRow("above the range") << 95 << "95" << 80;
    QTest::newRow("negative byte") << -1 << "-1" << 0;
}

void TestOutputsRecordView::refreshShowsTheStoreAndSendsNothing()
{
    QFETCH(int, stored);
    QFETCH(QString, edit);
    QFETCH(int, slider);

    // The view starts from 30, which none of the data rows uses, so controls that the refresh
    // missed would still show 30 and fail.
    storeLevels(30);
    RecordView view;
    QSignalSpy writes(&view, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    storeLevels(stored);
    view.InitShowData();
    QCOMPARE(writes.count(), 0);
    for (int row = 0; row < RecordView::kRowCount; ++row) {
        QCOMPARE(rowControl<QLineEdit>(view, "lineEdit_", row)->text(), edit);
        QCOMPARE(rowControl<QSlider>(view, "horizontalSlider_", row)->value(), slider);
        QCOMPARE(*levelMember(row), stored);
    }

    // The controls work again after the refresh.
    rowControl<QSlider>(view, "horizontalSlider_", 0)->setValue(50);
    // None of the rows leaves the slider at 50, so this is a real change each time and must give
    // exactly one frame.
    QCOMPARE(sentParameters(writes), QStringList{"14/16=50"});
}

void TestOutputsRecordView::texts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("Chinese") << ":/language/ch.qm" << "直播"
                             << QStringList{"直播音量：", "音乐派送到直播音量：", "话筒派送到直播音量：", "效果派送到直播音量："};
    QTest::newRow("English") << ":/language/en.qm" << "OTG"
                             << QStringList{"OTGVol:", "MusicToOTG:", "MicToOTG:", "FXToOTG:"};
}

void TestOutputsRecordView::texts()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QStringList, labels);

    RecordView view;
    // The text from the form differs from both translations, Chinese included, so the comparison
    // below proves that retranslate() did replace it.
    QCOMPARE(view.findChild<QLabel *>(QStringLiteral("label_RecordVol"))->text(), QStringLiteral("录音音量："));
    {
        ScopedLanguage scoped(language);
        QVERIFY(scoped.installed());
        view.retranslate();
    }

    QCOMPARE(view.windowTitle(), title);
    for (int row = 0; row < RecordView::kRowCount; ++row)
        QCOMPARE(rowControl<QLabel>(view, "label_", row)->text(), labels.at(row));
}

QTEST_MAIN(TestOutputsRecordView)
#include "test_outputs_recordview.moc"
