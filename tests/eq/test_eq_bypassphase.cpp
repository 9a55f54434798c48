/*
 * Clicks the bypass, reset and phase controls of a channel and checks what each click leaves
 * behind: the word in AllData::channel_parm, the state of the chart and the frames emitted by
 * CommunicationWrite. A panel is given just a channel index, so record and chart meet it through
 * the static arrays in AllData, and a test has to enter its chart in isChart before using the
 * panel. init and cleanup bring those arrays back between data rows.
 */
#include "widgets/widgetevents.h"
#include "wireframes.h"
#include "testsupport.h"

#include "data/alldata.h"
#include "eq/chartview.h"
#include "eq/eqpass.h"
#include "eq/phase.h"
#include "resources/panelresources.h"
#include "widgets/switchbutton.h"

#include <QLabel>
#include <QPushButton>

#include <memory>


class TestEqBypassPhase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bypassToggles_data();
    void bypassToggles();
    void bypassFromOddWord();
    void resetBands_data();
    void resetBands();
    void effectChannelSendsNothing();
    void panelsWithoutChart();

    void phaseSwitch_data();
    void phaseSwitch();
    void phaseReload();
    void phaseLabel();

private:
    QPushButton *button(EQPass &p, const char *name) { return p.findChild<QPushButton *>(name); }
    std::unique_ptr<Chartview> chart;
};

void TestEqBypassPhase::initTestCase()
{
    initPanelResources();
}

void TestEqBypassPhase::init()
{
    // The records are static and outlive a test; the toggle tests rely on starting with bypass and
    // phase at 0.
    AllData::InitData();
}

void TestEqBypassPhase::cleanup()
{
    // The chart goes first and the entries are cleared after it, so the next test finds no pointer
    // to a destroyed chart.
    chart.reset();
    for (Chartview *&c : AllData::isChart)
        c = nullptr;
}

// Group and item address the bypass word of each channel. Channel 2 has no row because it sends
// nothing; effectChannelSendsNothing covers it.
void TestEqBypassPhase::bypassToggles_data()
{
    QTest::addColumn<int>("idx");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("item");
    QTest::newRow("music") << 0 << 2 << 6;
    QTest::newRow("microphone") << 1 << 3 << 8;
    QTest::newRow("main output") << 3 << 5 << 10;
    QTest::newRow("centre") << 4 << 6 << 10;
    QTest::newRow("surround") << 5 << 10 << 10;
    QTest::newRow("subwoofer") << 6 << 7 << 7;
}

// The first press gives 255 and the second 0, and each one is stored, passed to the chart and
// sent.
void TestEqBypassPhase::bypassToggles()
{
    QFETCH(int, idx);
    QFETCH(int, group);
    QFETCH(int, item);
    chart = std::make_unique<Chartview>();
    AllData::isChart[idx] = chart.get();
    EQPass panel(idx);
    panel.show();
    QSignalSpy spy(&panel, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    QTest::mouseClick(button(panel, "pushButton"), Qt::LeftButton);
    QCOMPARE(AllData::channel_parm[idx].bypass, 255);
    QVERIFY(chart->isBypassed());
    QTest::mouseClick(button(panel, "pushButton"), Qt::LeftButton);
    QCOMPARE(AllData::channel_parm[idx].bypass, 0);
    QVERIFY(!chart->isBypassed());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(sentFrames(spy), (SentFrames{{frames::key(group, item), frames::param(group, item, 255)},
                                      {frames::key(group, item), frames::param(group, item, 0)}}));
}

// A bypass word that is neither 0 nor 255 shows as bypassed and the first press confirms it.
void TestEqBypassPhase::bypassFromOddWord()
{
    chart = std::make_unique<Chartview>();
    AllData::isChart[3] = chart.get();
    AllData::channel_parm[3].bypass = 1;
    EQPass panel(3);
    panel.InitShowData();
    QVERIFY(chart->isBypassed());
    QSignalSpy spy(&panel, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    QCOMPARE(spy.count(), 0);
    panel.show();
    QTest::mouseClick(button(panel, "pushButton"), Qt::LeftButton);
    QCOMPARE(AllData::channel_parm[3].bypass, 255);
    QVERIFY(chart->isBypassed());
    QCOMPARE(sentFrames(spy), (SentFrames{{frames::key(5, 10), frames::param(5, 10, 255)}}));
}

// The band counts in the names do not limit the reset: five-band channels get seven bands cleared
// too. The item is one below the channel's bypass item, 5 against 6 for music.
void TestEqBypassPhase::resetBands_data()
{
    QTest::addColumn<int>("idx");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("item");
    QTest::newRow("music, 7 bands") << 0 << 2 << 5;
    QTest::newRow("microphone, 7 bands") << 1 << 3 << 7;
    QTest::newRow("main output, 5 bands") << 3 << 5 << 9;
    QTest::newRow("surround, 5 bands") << 5 << 10 << 9;
    QTest::newRow("subwoofer, 5 bands") << 6 << 7 << 6;
}

// Gains 0 and Q 1.0 on seven bands, frequencies, corners and bypass kept; the page hears of
// the reset (with the store already reset) before the reset frame goes out.
void TestEqBypassPhase::resetBands()
{
    QFETCH(int, idx);
    QFETCH(int, group);
    QFETCH(int, item);
    Channel_Param &rec = AllData::channel_parm[idx];
    // Eight bands are altered but seven are reset, so index 7 must keep its 3.5 and marks where
    // the reset ends.
    for (int b = 0; b < 8; ++b) {
        rec.gain[b] = 3.5f;
        rec.q[b] = 4.0f;
    }
    rec.bypass = 255;
    // A copy, while rec is a reference to the live record, so the kept fields can be compared with
    // their state before the click.
    const Channel_Param before = rec;
    EQPass panel(idx);
    panel.show();
    QSignalSpy spy(&panel, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    QList<int> heard;
    // The order can be seen only from inside the signal: spy still counts 0, so no frame has left,
    // and gain[6], the last band reset, is already 0. A failing QCOMPARE returns from the lambda
    // alone, which leaves heard empty and fails the check after the click as well.
    connect(&panel, &EQPass::resetEQ, this, [&](int num) {
        QCOMPARE(spy.count(), 0);
        QCOMPARE(rec.gain[6], 0.0f);
        heard.append(num);
    });
    QTest::mouseClick(button(panel, "pushButton_2"), Qt::LeftButton);
    QCOMPARE(heard, QList<int>{idx});
    for (int b = 0; b < 7; ++b) {
        QCOMPARE(rec.gain[b], 0.0f);
        QCOMPARE(rec.q[b], 1.0f);
        QCOMPARE(rec.freq[b], before.freq[b]);
    }
    QCOMPARE(rec.gain[7], 3.5f);
    QCOMPARE(rec.bypass, 255);
    QCOMPARE(rec.hpf, before.hpf);
    QCOMPARE(sentFrames(spy), (SentFrames{{frames::key(group, item), frames::param(group, item, 0)}}));
}

// Channel 2 has a record and a chart but no frames. Bypass, reset and phase still change the
// store, and resetEQ still fires for the page, yet neither panel emits CommunicationWrite.
void TestEqBypassPhase::effectChannelSendsNothing()
{
    chart = std::make_unique<Chartview>();
    AllData::isChart[2] = chart.get();
    AllData::channel_parm[2].gain[0] = 6.0f;
    EQPass bypass(2);
    Phase phase(2);
    bypass.show();
    phase.show();
    QSignalSpy bypassSpy(&bypass, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    QSignalSpy phaseSpy(&phase, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    QSignalSpy resetSpy(&bypass, SIGNAL(resetEQ(int)));
    QTest::mouseClick(button(bypass, "pushButton"), Qt::LeftButton);
    QTest::mouseClick(button(bypass, "pushButton_2"), Qt::LeftButton);
    QTest::mouseClick(phase.findChild<SwitchButton *>("widget"), Qt::LeftButton);
    QCOMPARE(AllData::channel_parm[2].bypass, 255);
    QVERIFY(chart->isBypassed());
    QCOMPARE(AllData::channel_parm[2].gain[0], 0.0f);
    QCOMPARE(AllData::channel_parm[2].phase, 255);
    QCOMPARE(resetSpy.count(), 1);
    QCOMPARE(resetSpy.at(0).at(0).toInt(), 2);
    QCOMPARE(bypassSpy.count() + phaseSpy.count(), 0);
}

// With no chart entered for channel 4, the reload and the press must cope with the null entry, and
// the press still stores and sends.
void TestEqBypassPhase::panelsWithoutChart()
{
    EQPass panel(4);
    panel.show();
    panel.InitShowData();
    QSignalSpy spy(&panel, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    QTest::mouseClick(button(panel, "pushButton"), Qt::LeftButton);
    QCOMPARE(AllData::channel_parm[4].bypass, 255);
    QCOMPARE(spy.count(), 1);
    // Indexes without a record change nothing and send nothing.
    for (int idx : {-1, 20}) {
        EQPass outside(idx);
        Phase phase(idx);
        QSignalSpy outsideSpy(&outside, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
        outside.show();
        phase.show();
        QTest::mouseClick(button(outside, "pushButton"), Qt::LeftButton);
        QTest::mouseClick(button(outside, "pushButton_2"), Qt::LeftButton);
        QTest::mouseClick(phase.findChild<SwitchButton *>("widget"), Qt::LeftButton);
        outside.InitShowData();
        phase.InitShowData();
        QCOMPARE(outsideSpy.count(), 0);
    }
}

// The phase item is two below the bypass item of the same channel, for instance 4 against 6 for
// music.
void TestEqBypassPhase::phaseSwitch_data()
{
    QTest::addColumn<int>("idx");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("item");
    QTest::newRow("music") << 0 << 2 << 4;
    QTest::newRow("microphone") << 1 << 3 << 6;
    QTest::newRow("main output") << 3 << 5 << 8;
    QTest::newRow("centre") << 4 << 6 << 8;
    QTest::newRow("surround") << 5 << 10 << 8;
    QTest::newRow("subwoofer") << 6 << 7 << 5;
}

void TestEqBypassPhase::phaseSwitch()
{
    QFETCH(int, idx);
    QFETCH(int, group);
    QFETCH(int, item);
    Phase panel(idx);
    panel.show();
    QSignalSpy spy(&panel, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    auto *sw = panel.findChild<SwitchButton *>("widget");
    QTest::mouseClick(sw, Qt::LeftButton);
    QCOMPARE(AllData::channel_parm[idx].phase, 255);
    QTest::mouseClick(sw, Qt::LeftButton);
    QCOMPARE(AllData::channel_parm[idx].phase, 0);
    QCOMPARE(sentFrames(spy), (SentFrames{{frames::key(group, item), frames::param(group, item, 255)},
                                      {frames::key(group, item), frames::param(group, item, 0)}}));
}

// Any stored word but 0 shows "180"; the reload sends nothing; the next click stores 0 or 255.
void TestEqBypassPhase::phaseReload()
{
    Phase panel(5);
    panel.show();
    QSignalSpy spy(&panel, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    auto *sw = panel.findChild<SwitchButton *>("widget");
    // The reload only shows the word: -1 switches the button on but is not rewritten as 255.
    AllData::channel_parm[5].phase = -1;
    panel.InitShowData();
    QVERIFY(sw->getChecked());
    QCOMPARE(AllData::channel_parm[5].phase, -1);
    AllData::channel_parm[5].phase = 0;
    panel.InitShowData();
    QVERIFY(!sw->getChecked());
    // Both reloads flipped the switch, so a reload that went through the click path would be
    // counted here.
    QCOMPARE(spy.count(), 0);
    // 7 shows as on, so the click switches off and stores 0. The bypass button differs: with an
    // odd word its first press stores 255.
    AllData::channel_parm[5].phase = 7;
    panel.InitShowData();
    QTest::mouseClick(sw, Qt::LeftButton);
    QCOMPARE(AllData::channel_parm[5].phase, 0);
    QCOMPARE(sentFrames(spy), (SentFrames{{frames::key(10, 8), frames::param(10, 8, 0)}}));
}

void TestEqBypassPhase::phaseLabel()
{
    Phase panel(3);
    auto *label = panel.findChild<QLabel *>("label_3");
    // The text from construction ends in a full-width colon, which the first retranslate drops
    // even before English is installed.
    QCOMPARE(label->text(), QString("相位："));
    panel.retranslate();
    QCOMPARE(label->text(), QString("相位"));
    {
        ScopedLanguage english(":/language/en.qm");
        panel.retranslate();
        QCOMPARE(label->text(), QString("Phase"));
    }
    // The two captions are there from construction, with no retranslate.
    EQPass bypass(3);
    QCOMPARE(button(bypass, "pushButton")->text(), QString("EQ-BYPASS"));
    QCOMPARE(button(bypass, "pushButton_2")->text(), QString("EQ-RESET"));
}

QTEST_MAIN(TestEqBypassPhase)
#include "test_eq_bypassphase.moc"
