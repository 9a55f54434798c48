/*
 * Checks how the reverb EQ page turns a drag on its curve into stored values, editor widgets and
 * frames. Each test gets a fresh page and chart: init() resets the shared AllData store, enters
 * the chart under channel 12 and only then builds the page, whose refresh reaches the chart
 * through that entry. Drags are played by calling selectChang() and then EQ_ValueChange() with a
 * made-up point, so no mouse is involved. Results are read back from the store, from widgets found
 * through the band map, and from signal spies.
 */
#include "widgets/widgetevents.h"
#include "wireframes.h"
#include "testsupport.h"

#include "data/alldata.h"
#include "eq/bandwidgetmap.h"
#include "eq/chartview.h"
#include "eq/effect.h"
#include "eq/form1.h"
#include "ui_form1.h"
#include "resources/panelresources.h"
#include "widgets/dslider.h"
#include "widgets/mylineedit.h"

#include <cstring>
#include <memory>


class TestEqEffect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dragStoredShownSentOnce();
    void dragWithoutBandChangesNothing_data();
    void dragWithoutBandChangesNothing();
    void dragFollowsTheBandTheChartNames();
    void frequencyLockFollowsMode_data();
    void frequencyLockFollowsMode();

private:
    GEQ_Param point(float gain, float q, int freq, int band) const;
    std::unique_ptr<Chartview> chart;
    std::unique_ptr<Effect> page;
};

void TestEqEffect::initTestCase()
{
    initPanelResources();
}

void TestEqEffect::init()
{
    AllData::InitData();
    chart = std::make_unique<Chartview>();
    AllData::isChart[12] = chart.get();
    page = std::make_unique<Effect>();
    page->resize(437, 248);
    page->show();
    page->InitShowData();
}

void TestEqEffect::cleanup()
{
    // The page goes first because it works with the chart through isChart. That entry holds a
    // plain pointer taken from the unique_ptr, so it has to be cleared by hand once the chart is
    // gone.
    page.reset();
    chart.reset();
    AllData::isChart[12] = nullptr;
}

// Builds the argument of EQ_ValueChange(). Frequency and band are narrowed to 16 bits, which still
// holds 20000 Hz and the -1 that stands for no band.
GEQ_Param TestEqEffect::point(float gain, float q, int freq, int band) const
{
    GEQ_Param p;
    p.gain = gain;
    p.q = q;
    p.freq = int16_t(freq);
    p.index = int16_t(band);
    return p;
}

// The band's values to one decimal in store and editor; one band frame for device band n + 5,
// and nothing from the editor itself.
void TestEqEffect::dragStoredShownSentOnce()
{
    QSignalSpy pageSpy(page.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    QSignalSpy editorSpy(page->form1, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    page->selectChang(3);
    // The gain is rounded to the 0.1 dB grid before it is stored: -0.34 becomes -0.3, and the
    // slider shows 150 + 10 * -0.3 = 147.
    page->EQ_ValueChange(point(-0.34f, 1.3f, 1250, 3));
    const Channel_Param &rec = AllData::channel_parm[12];
    QCOMPARE(rec.freq[3], 1250.0f);
    QCOMPARE(rec.gain[3], -0.3f);
    QCOMPARE(rec.q[3], 1.3f);
    Ui_Form1 *f = page->form1->ui;
    QCOMPARE(AllData::bandWidgetMap.freqEdit(3, f)->text(), QString("1250Hz"));
    QCOMPARE(AllData::bandWidgetMap.gainEdit(3, f)->text(), QString("-0.3dB"));
    QCOMPARE(AllData::bandWidgetMap.qEdit(3, f)->text(), QString("1.3"));
    QCOMPARE(AllData::bandWidgetMap.gainSlider(3, f)->value(), 147);
    // group 4, band marker 1, device band 8, Q 13, gain word 147, frequency index of 1250 Hz (555)
    const QByteArray frame = frames::band(4, 8, 13, 147, 555);
    QCOMPARE(sentFrames(pageSpy), (SentFrames{{frames::key(4, 1), frame}}));
    QCOMPARE(editorSpy.count(), 0);
    // Upper gain limit: 15 dB gives 150 + 150 = 300. The spies keep counting from the first drag,
    // so 2 means this drag added exactly one frame.
    page->EQ_ValueChange(point(15.0f, 0.3f, 20000, 3));
    QCOMPARE(AllData::bandWidgetMap.gainSlider(3, f)->value(), 300);
    QCOMPARE(pageSpy.count(), 2);
    QCOMPARE(editorSpy.count(), 0);
}

// After nothing or a pass-filter marker was selected a drag changes nothing, and the editor's
// highlighted column stays as it was.
void TestEqEffect::dragWithoutBandChangesNothing_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("keepsHighlight");
    QTest::newRow("high-pass marker") << 100 << true;
    QTest::newRow("low-pass marker") << 200 << true;
    QTest::newRow("nothing") << -1 << true;
    QTest::newRow("band the reverb EQ does not have") << 5 << false;
}

void TestEqEffect::dragWithoutBandChangesNothing()
{
    QFETCH(int, selected);
    QFETCH(bool, keepsHighlight);
    QSignalSpy spy(page.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    page->selectChang(1);
    // Copied after band 1 was selected, so the comparison covers only the second selection and the
    // drag.
    const Channel_Param before = AllData::channel_parm[12];
    page->selectChang(selected);
    page->EQ_ValueChange(point(6.0f, 2.0f, 3000, selected));
    QCOMPARE(std::memcmp(&before, &AllData::channel_parm[12], sizeof(Channel_Param)), 0);
    QCOMPARE(spy.count(), 0);
    // For band 5 the highlight is left open; the test asks only that the record stays the same and
    // nothing is sent.
    if (keepsHighlight) {
        QCOMPARE(page->form1->highlightedBand(), 1);
        QVERIFY(AllData::bandWidgetMap.bandLabel(1, page->form1->ui)->styleSheet().contains("236,36,36"));
    }
}

// The focus moved into band 3's column during a drag of band 1: the chart now drags band 3 and
// names it; band 3 takes the values and band 1 keeps its own.
void TestEqEffect::dragFollowsTheBandTheChartNames()
{
    page->selectChang(1);
    const Channel_Param before = AllData::channel_parm[12];
    page->EQ_ValueChange(point(6.0f, 2.0f, 3000, 3));
    const Channel_Param &rec = AllData::channel_parm[12];
    QCOMPARE(rec.gain[3], 6.0f);
    QCOMPARE(rec.freq[3], 3000.0f);
    QCOMPARE(rec.gain[1], before.gain[1]);
    QCOMPARE(rec.freq[1], before.freq[1]);
    QCOMPARE(rec.q[1], before.q[1]);
}

void TestEqEffect::frequencyLockFollowsMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("locked");
    QTest::newRow("default 127") << 127 << false;
    QTest::newRow("locked 0") << 0 << true;
    QTest::newRow("any other word") << 1 << false;
}

void TestEqEffect::frequencyLockFollowsMode()
{
    QFETCH(int, mode);
    QFETCH(bool, locked);
    AllData::channel_parm[12].eq_mode = mode;
    page->InitShowData();
    QCOMPARE(chart->freqLock, locked);
    // With the entry empty, the second refresh has to pass without a chart; simply returning from
    // it is the check.
    AllData::isChart[12] = nullptr; // no chart: the editor still reloads
    page->InitShowData();
}

QTEST_MAIN(TestEqEffect)
#include "test_eq_effect.moc"
