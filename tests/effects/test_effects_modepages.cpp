// The echo and reverb mode pages: value labels, frames, reload and the read-only look.
#include "data/alldata.h"
#include "effects/mode_effect1.h"
#include "effects/mode_effect2.h"
#include "resources/panelresources.h"
#include "effectsupport.h"
#include "testsupport.h"

#include <QLabel>
#include <QSlider>
#include <QTranslator>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

// Both arrays are static and outlive the pages. init() clears them before each test and data row,
// and reload() does so again between its parts.
void clearStore()
{
    std::fill(std::begin(AllData::effect_parm), std::end(AllData::effect_parm), 0);
    std::fill(std::begin(AllData::effect_parm2), std::end(AllData::effect_parm2), 0);
}

// Shared by both row tables. checkMove fetches these columns by name while running, so a renamed
// column has to be changed there too.
void addMoveColumns()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label");
}

// Moves row `row` of `page` with the keyboard and checks the label, the store
// slot and the frames: one per change of value, group 4 item firstItem + row.
template <typename Page>
void checkMove(Page &page, const int *store, int firstItem)
{
    // QFETCH reads the current data row by name, so it works in this helper as well as in the test
    // function itself.
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(int, value);
    QFETCH(QString, label);

    FrameLog log(&page);
    QSlider *slider = page.sliderAt(row);
    int changes = 0;
    for (int n = 0; n < presses; ++n) {
        // Counts real changes instead of presses, since a press that leaves the value alone must
        // send no frame.
        const int before = slider->value();
        QTest::keyClick(slider, Qt::Key(key));
        changes += slider->value() != before;
    }
    QCOMPARE(slider->value(), value);
    QCOMPARE(store[row], value);
    QCOMPARE(page.valueLabelAt(row)->text(), label);
    QCOMPARE(log.count(), changes);
    // Stops here when nothing moved; otherwise changes - 1 would be -1 in the two lookups below.
    QVERIFY(changes > 0);
    // The echo page starts at item 6, so its row 7 is item 13; the reverb page starts at 14, so
    // its row 9 is item 23.
    QCOMPARE(log.key(changes - 1), frames::key(4, firstItem + row));
    QCOMPARE(log.frame(changes - 1), frames::param(4, firstItem + row, value));
}

// Reload: a value above a slider's top is bounded into the store, a value equal
// to the slider's position leaves the label alone, and nothing is sent.
template <typename Page>
void checkReload(int *store, int rows, int boundedRow, int above, int top, const QString &topLabel, int untouchedRow)
{
    // Built before the store is changed, so the sliders start at 0 and the oversized value causes
    // a real move.
    Page page;
    FrameLog log(&page);
    store[boundedRow] = above;
    store[untouchedRow] = 0;
    page.InitShowData();
    QCOMPARE(page.sliderAt(boundedRow)->value(), top);
    QCOMPARE(store[boundedRow], top);
    QCOMPARE(page.valueLabelAt(boundedRow)->text(), topLabel);
    // The slider already stands at 0, so the label keeps its first text. For the echo page this is
    // the delay row, where a rebuilt label would read 12ms.
    QCOMPARE(page.valueLabelAt(untouchedRow)->text(), QStringLiteral("0"));

    // Again with the slider already at its top: the store keeps what it holds.
    store[boundedRow] = above;
    // The slider cannot move any further, so no change is reported and the oversized value stays
    // in the store.
    page.InitShowData();
    QCOMPARE(store[boundedRow], above);
    // The log has been open since before the first reload, so this covers both.
    QCOMPARE(log.count(), 0);
    for (int n : {-1, rows}) {
        QVERIFY(!page.sliderAt(n));
        QVERIFY(!page.valueLabelAt(n));
    }
}

} // namespace

// Covers two pages of the same design: mode_effect1 keeps its rows in effect_parm and sends items
// from 6 up, mode_effect2 keeps its rows in effect_parm2 and sends items from 14 up. The tests
// build their own pages after init() has cleared the store, and the template helpers above run the
// same checks on either page.
class TestModePages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void echoRows_data();
    void echoRows();
    void reverbRows_data();
    void reverbRows();
    void reload();
    void delayTable_data();
    void delayTable();
    void disabledEchoPageIgnoresTheUser();
    void captionsAreTheSameInBothLanguages_data();
    void captionsAreTheSameInBothLanguages();
};

void TestModePages::initTestCase()
{
    isolateSettings();
    initPanelResources();
}

void TestModePages::init()
{
    clearStore();
}

void TestModePages::echoRows_data()
{
    addMoveColumns();
    QTest::newRow("Echo-A Rep") << 0 << int(Qt::Key_End) << 1 << 15 << "15";
    // This label comes from the delay table: step 15 is 196ms, and step 2 in the next row is 36ms.
    QTest::newRow("Echo-A Dly 15 shows 196ms") << 1 << int(Qt::Key_End) << 1 << 15 << "196ms";
    QTest::newRow("Echo-A Dly two steps shows 36ms") << 1 << int(Qt::Key_Right) << 2 << 2 << "36ms";
    QTest::newRow("Echo-A Vol") << 2 << int(Qt::Key_End) << 1 << 80 << "80";
    QTest::newRow("Echo-B Vol") << 3 << int(Qt::Key_PageUp) << 1 << 10 << "10";
    QTest::newRow("Echo-B H_Cut three steps") << 4 << int(Qt::Key_Right) << 3 << 3 << "3";
    QTest::newRow("Echo-B L/R") << 5 << int(Qt::Key_End) << 1 << 127 << "127";
    QTest::newRow("Echo-B Rep") << 6 << int(Qt::Key_End) << 1 << 100 << "100";
    // This row has 128 positions and does not use the table of 16 steps: 127 shows as 3 * 127 =
    // 381ms.
    QTest::newRow("Echo-B Dly 127 shows 381ms") << 7 << int(Qt::Key_End) << 1 << 127 << "381ms";
}

void TestModePages::echoRows()
{
    mode_effect1 page;
    checkMove(page, AllData::effect_parm, 6);
}

void TestModePages::reverbRows_data()
{
    addMoveColumns();
    QTest::newRow("Echo Rep") << 0 << int(Qt::Key_End) << 1 << 15 << "15";
    QTest::newRow("Echo Dly 7 shows 98ms") << 1 << int(Qt::Key_Right) << 7 << 7 << "98ms";
    QTest::newRow("Echo Vol") << 2 << int(Qt::Key_End) << 1 << 80 << "80";
    QTest::newRow("REV Vol") << 3 << int(Qt::Key_PageUp) << 2 << 20 << "20";
    // The time rows count tenths of a second: 60 is shown as 6s without a decimal, 25 as 2.5s.
    QTest::newRow("REV 1 Time at 6s") << 4 << int(Qt::Key_End) << 1 << 60 << "6s";
    QTest::newRow("REV 2 Time at 2.5s") << 5 << int(Qt::Key_Right) << 25 << 25 << "2.5s";
    QTest::newRow("REV 3 Time at 0.1s") << 6 << int(Qt::Key_Right) << 1 << 1 << "0.1s";
    QTest::newRow("REV Dly 40ms") << 7 << int(Qt::Key_End) << 1 << 40 << "40ms";
    QTest::newRow("REV H_Cut1") << 8 << int(Qt::Key_End) << 1 << 100 << "100";
    QTest::newRow("REV H_Cut2 is item 23") << 9 << int(Qt::Key_Right) << 3 << 3 << "3";
}

void TestModePages::reverbRows()
{
    mode_effect2 page;
    checkMove(page, AllData::effect_parm2, 14);
}

void TestModePages::reload()
{
    // Row 0 ends at 15, so 200 is bounded to 15; row 1 is the one left at 0.
    checkReload<mode_effect1>(AllData::effect_parm, mode_effect1::kRows, 0, 200, 15, QStringLiteral("15"), 1);
    clearStore();
    // Row 7 ends at 40, so 100 becomes 40 and the label adds the unit.
    checkReload<mode_effect2>(AllData::effect_parm2, mode_effect2::kRows, 7, 100, 40, QStringLiteral("40ms"), 5);

    // A reload stores and shows each row's value; step 0 of the delay table is 12ms.
    clearStore();
    mode_effect1 echo;
    // Step 3 moves the slider off 0 first. The reload back to 0 is then a real change and writes
    // 12ms; on a new page the label would still read 0.
    AllData::effect_parm[1] = 3;
    echo.InitShowData();
    QCOMPARE(echo.valueLabelAt(1)->text(), QStringLiteral("49ms"));
    AllData::effect_parm[1] = 0;
    echo.InitShowData();
    QCOMPARE(echo.valueLabelAt(1)->text(), QStringLiteral("12ms"));

    mode_effect2 page;
    AllData::effect_parm2[4] = 25;
    AllData::effect_parm2[1] = 3;
    page.InitShowData();
    QCOMPARE(page.valueLabelAt(4)->text(), QStringLiteral("2.5s"));
    QCOMPARE(page.valueLabelAt(1)->text(), QStringLiteral("49ms"));
    // Slots past the page's ten rows are not its own.
    AllData::effect_parm2[12] = 77;
    page.InitShowData();
    QCOMPARE(AllData::effect_parm2[12], 77);
}

// Valid steps are 0 to 15; the neighbours -1 and 16 give 0 instead of a table entry.
void TestModePages::delayTable_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("ms");
    QTest::newRow("first") << 0 << 12;
    QTest::newRow("middle") << 7 << 98;
    QTest::newRow("last") << 15 << 196;
    QTest::newRow("below") << -1 << 0;
    QTest::newRow("above") << 16 << 0;
}

void TestModePages::delayTable()
{
    QFETCH(int, step);
    QFETCH(int, ms);
    mode_effect1 echo;
    mode_effect2 reverb;
    // The step-to-time mapping has to agree on both pages, so one table of rows checks the two.
    QCOMPARE(echo.delayTime(step), ms);
    QCOMPARE(reverb.delayTime(step), ms);
}

void TestModePages::disabledEchoPageIgnoresTheUser()
{
    mode_effect1 page;
    FrameLog log(&page);
    page.disableSliders();
    for (int n = 0; n < mode_effect1::kRows; ++n) {
        QVERIFY(!page.sliderAt(n)->isEnabled());
        QCOMPARE(page.valueLabelAt(n)->styleSheet(), QStringLiteral("color: rgb(255, 140, 0);"));
        // End would take an enabled slider to its top, so a value still at 0 shows that the key
        // had no effect.
        QTest::keyClick(page.sliderAt(n), Qt::Key_End);
        QCOMPARE(page.sliderAt(n)->value(), 0);
    }
    QCOMPARE(log.count(), 0);
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("label_111"))->styleSheet(), QStringLiteral("color:#D0D0D0;"));
}

void TestModePages::captionsAreTheSameInBothLanguages_data()
{
    QTest::addColumn<QString>("qm");
    QTest::newRow("Chinese") << ":/language/ch.qm";
    QTest::newRow("English") << ":/language/en.qm";
}

void TestModePages::captionsAreTheSameInBothLanguages()
{
    QFETCH(QString, qm);
    QTranslator translator;
    QVERIFY(translator.load(qm));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The pages have to be built while the translator is installed, because they are not
    // retranslated later. It is removed before the checks, so a failing one does not return with
    // it still installed.
    mode_effect1 echo;
    mode_effect2 reverb;
    QCoreApplication::removeTranslator(&translator);

    // There is one expected list per page and no language column, so both language files must give
    // these same captions.
    const QStringList echoCaptions = {"Echo-A Rep", "Echo-A Dly", "Echo-A Vol", "Echo-B Vol",
                                      "Echo-B H_Cut", "Echo-B L/R", "Echo-B Rep", "Echo-B Dly"};
    const QStringList reverbCaptions = {"Echo Rep", "Echo Dly", "Echo Vol", "REV Vol", "REV 1 Time",
                                        "REV 2 Time", "REV 3 Time", "REV Dly", "REV H_Cut1", "REV H_Cut2"};
    // Caption labels are numbered from 111 in row order: row 7 is label_118.
    for (int n = 0; n < echoCaptions.size(); ++n)
        QCOMPARE(echo.findChild<QLabel *>(QStringLiteral("label_%1").arg(111 + n))->text(), echoCaptions.at(n));
    for (int n = 0; n < reverbCaptions.size(); ++n)
        QCOMPARE(reverb.findChild<QLabel *>(QStringLiteral("label_%1").arg(111 + n))->text(), reverbCaptions.at(n));
    QCOMPARE(echo.windowTitle(), QStringLiteral("Form"));
}

QTEST_MAIN(TestModePages)
#include "test_effects_modepages.moc"
