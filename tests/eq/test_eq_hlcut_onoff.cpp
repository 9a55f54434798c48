/*
 * Drives an HLCut_OnOff panel by slider, keyboard and mouse, and checks that the channel's record
 * in AllData, the widgets, the chart and the frames sent through CommunicationWrite agree. The
 * tests run on three channel indices: 0 (music), 1 (microphone) and 6 (subwoofer), whose ranges
 * and frames differ. Apart from the construction test they go through build(), which registers a
 * chart, loads the panel from the store and only then attaches the spy, so the spy counts what the
 * test itself causes. AllData is global: init() resets it before a test, and cleanup() removes the
 * chart pointers after it.
 */
#include "widgets/widgetevents.h"
#include "wireframes.h"
#include "testsupport.h"

#include "data/alldata.h"
#include "eq/chartview.h"
#include "eq/hlcut_onoff.h"
#include "resources/panelresources.h"
#include "widgets/switchbutton.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <memory>


// Device group, frame builder and corner conversion of the three channels.
namespace {

// Indices 0 and 1 give groups 2 and 3. The subwoofer breaks the pattern: index + 2 would give 8
// for index 6, but its group is 7.
int groupOf(int index)
{
    return index == 6 ? 7 : index + 2;
}

// The item is 2 for the low cut (num 0) and 3 for the high cut (num 1). Corners of channels 0 and
// 1 reach 20000 and use param16(), while the subwoofer's words end at 255 and use param(). So
// cornerFrame(0, 1, 8000) is param16(2, 3, 8000), and cornerFrame(6, 0, 100) is param(7, 2, 100).
QByteArray cornerFrame(int index, int num, int word)
{
    return index == 6 ? frames::param(7, 2 + num, word) : frames::param16(groupOf(index), 2 + num, word);
}

} // namespace

// Holds one panel with its chart and spy for the running test. Qt Test runs the private slots by
// name: a slot ending in _data supplies the rows for the slot it is named after, and init() and
// cleanup() surround every row.
class TestEqHLCutOnOff : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructionLeavesStore();
    void setupPerIndex_data();
    void setupPerIndex();
    void sliderMoves_data();
    void sliderMoves();
    void typedCorner_data();
    void typedCorner();
    void refusedTextStaysInEdit_data();
    void refusedTextStaysInEdit();
    void unitRefusedAsTyped();
    void groupedDigitsShowStoredCorner();
    void shownTextConfirmedSendsNothing();
    void cutChangeClearsSelection();
    void phaseSwitch_data();
    void phaseSwitch();
    void phantomPower();
    void reloadFromStore();
    void reloadAndRetranslateSendNothing();
    void worksWithoutChart();
    void englishTexts();

private:
    void build(int index);
    std::unique_ptr<HLCut_OnOff> panel;
    // AllData::isChart holds a plain pointer to this chart, so the test object owns it and that
    // entry must be cleared when the chart goes.
    std::unique_ptr<Chartview> chart;
    // Null until the end of build(). It records CommunicationWrite only, with the two byte arrays
    // of one emission as one entry.
    std::unique_ptr<QSignalSpy> spy;
};

void TestEqHLCutOnOff::initTestCase()
{
    initPanelResources();
}

// Qt Test calls this before each data row too, so a corner stored by one row cannot become the
// starting value of the next.
void TestEqHLCutOnOff::init()
{
    AllData::InitData();
}

// Runs after a failed comparison as well, since QCOMPARE merely returns from the test. The panel
// is destroyed before the chart, so the pointer in isChart stays valid for as long as the panel
// exists.
void TestEqHLCutOnOff::cleanup()
{
    spy.reset();
    panel.reset();
    chart.reset();
    // The loop variable is a reference to the pointer, so the assignment writes into the array
    // itself. A plain copy would leave the destroyed chart's address there for the next test.
    for (Chartview *&c : AllData::isChart)
        c = nullptr;
}

// The order matters. The chart is registered before InitShowData(), so the loaded corners can
// reach it, and the panel is shown because isVisible() is false for children of a hidden window.
// The spy comes last, so building sends nothing into it. A second call in one test replaces the
// three objects but does not reset the store.
void TestEqHLCutOnOff::build(int idx)
{
    chart = std::make_unique<Chartview>();
    AllData::isChart[idx] = chart.get();
    panel = std::make_unique<HLCut_OnOff>(idx);
    panel->resize(501, 117);
    panel->show();
    panel->InitShowData();
    spy = std::make_unique<QSignalSpy>(panel.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
}

// Building the panel sets the slider ranges; that must not rewrite the channel's corners.
void TestEqHLCutOnOff::constructionLeavesStore()
{
    // InitShowData() is not called here, so only the constructor could change the store. The
    // values would expose it: 20000 is beyond the subwoofer's 255, and a new QSlider stands at 0,
    // so raising its minimum to 20 moves it.
    for (int idx : {0, 1, 6}) {
        AllData::channel_parm[idx].hpf = 50;
        AllData::channel_parm[idx].lpf = 20000;
        HLCut_OnOff p(idx);
        QCOMPARE(AllData::channel_parm[idx].hpf, 50);
        QCOMPARE(AllData::channel_parm[idx].lpf, 20000);
    }
}

// For music and microphone the slider value is the frequency in Hz. The subwoofer's sliders hold
// index words instead, hence 0..100 and 0..255.
void TestEqHLCutOnOff::setupPerIndex_data()
{
    QTest::addColumn<int>("idx");
    QTest::addColumn<QString>("lowLabel");
    QTest::addColumn<QString>("highLabel");
    QTest::addColumn<int>("lowMin");
    QTest::addColumn<int>("lowMax");
    QTest::addColumn<int>("highMax");
    QTest::addColumn<bool>("phantomShown");
    QTest::newRow("music") << 0 << "音乐低切" << "音乐高切" << 20 << 20000 << 20000 << false;
    QTest::newRow("microphone") << 1 << "话筒低切" << "话筒高切" << 20 << 20000 << 20000 << true;
    QTest::newRow("subwoofer") << 6 << "超低低切" << "超低高切" << 0 << 100 << 255 << false;
}

void TestEqHLCutOnOff::setupPerIndex()
{
    QFETCH(int, idx);
    QFETCH(QString, lowLabel);
    QFETCH(QString, highLabel);
    QFETCH(int, lowMin);
    QFETCH(int, lowMax);
    QFETCH(int, highMax);
    QFETCH(bool, phantomShown);
    build(idx);
    QCOMPARE(panel->findChild<QLabel *>("label_2")->text(), lowLabel);
    QCOMPARE(panel->findChild<QLabel *>("label")->text(), highLabel);
    QCOMPARE(panel->findChild<QLabel *>("label_3")->text(), QString("相位："));
    QCOMPARE(panel->slider(0)->minimum(), lowMin);
    QCOMPARE(panel->slider(0)->maximum(), lowMax);
    QCOMPARE(panel->slider(1)->maximum(), highMax);
    QCOMPARE(panel->findChild<QPushButton *>("pushButton_48V")->isVisible(), phantomShown);
    // Numbers other than 0 and 1 give a null pointer, below the range as well as above it.
    QVERIFY(panel->slider(2) == nullptr && panel->edit(-1) == nullptr);
    panel->retranslate();
    // The label starts with a trailing colon and loses it on retranslate(), so the two checks
    // expect different texts.
    QCOMPARE(panel->findChild<QLabel *>("label_3")->text(), QString("相位"));
}

// The subwoofer rows show how words map to Hz. On the low cut, word 100 is 20 + 100 = 120 Hz. On
// the high cut, word 131 is 152 Hz, and the rows above it fit steps of 2 Hz: 152 + 2 * (255 - 131)
// = 400 Hz for word 255.
void TestEqHLCutOnOff::sliderMoves_data()
{
    QTest::addColumn<int>("idx");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("key"); // 0: set the value directly, else the key pressed on the slider
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("chartHz");
    QTest::newRow("music high cut 8000") << 0 << 1 << 0 << 8000 << "8000Hz" << 8000;
    QTest::newRow("music low cut End") << 0 << 0 << int(Qt::Key_End) << 20000 << "20000Hz" << 20000;
    QTest::newRow("microphone low cut Home") << 1 << 0 << int(Qt::Key_Home) << 20 << "20Hz" << 20;
    QTest::newRow("microphone high cut 1234") << 1 << 1 << 0 << 1234 << "1234Hz" << 1234;
    QTest::newRow("subwoofer low cut End") << 6 << 0 << int(Qt::Key_End) << 100 << "120Hz" << 120;
    QTest::newRow("subwoofer high cut End") << 6 << 1 << int(Qt::Key_End) << 255 << "400Hz" << 400;
    QTest::newRow("subwoofer high cut 131") << 6 << 1 << 0 << 131 << "152Hz" << 152;
}

void TestEqHLCutOnOff::sliderMoves()
{
    QFETCH(int, idx);
    QFETCH(int, num);
    QFETCH(int, key);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(int, chartHz);
    build(idx);
    // QSlider emits valueChanged() only for a real change, so a slider already at the target would
    // send nothing. At the minimum the step goes up, because a step down would be clamped back:
    // from 20 it goes to 21. The clear() drops the frame of this preparatory move.
    if (panel->slider(num)->value() == value) { // move away first, so that the move below is one
        panel->slider(num)->setValue(value == panel->slider(num)->minimum() ? value + 1 : value - 1);
        spy->clear();
    }
    if (key)
        QTest::keyClick(panel->slider(num), Qt::Key(key));
    else
        panel->slider(num)->setValue(value);
    const Channel_Param &rec = AllData::channel_parm[idx];
    QCOMPARE(num == 0 ? rec.hpf : rec.lpf, value);
    QCOMPARE(panel->edit(num)->text(), text);
    const PEQ_Param peq = chart->peqParam();
    QCOMPARE(int(num == 0 ? peq.hpf_freq : peq.lpf_freq), chartHz);
    // Comparing the whole list also proves that nothing else was sent. Music high cut 8000 must
    // give just key(2, 3) with param16(2, 3, 8000).
    QCOMPARE(sentFrames(*spy), (SentFrames{{frames::key(groupOf(idx), 2 + num),
                                                                      cornerFrame(idx, num, value)}}));
}

// Typed values are in Hz, while the expected word is what the store holds. For the subwoofer, 399
// lies between two steps and goes down to word 254, which is 398 Hz, and 20 Hz is word 0. Rows
// with a unit pass because its letters are dropped during typing.
void TestEqHLCutOnOff::typedCorner_data()
{
    QTest::addColumn<int>("idx");
    QTest::addColumn<int>("num");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("word"); // -1: refused, nothing changes
    QTest::addColumn<QString>("text");
    QTest::newRow("music high 20000") << 0 << 1 << "20000" << 20000 << "20000Hz";
    QTest::newRow("music high 25000 refused") << 0 << 1 << "25000" << -1 << "";
    QTest::newRow("music low 19 refused") << 0 << 0 << "19" << -1 << "";
    QTest::newRow("music low 20") << 0 << 0 << "20" << 20 << "20Hz";
    QTest::newRow("music high with unit") << 0 << 1 << "8000Hz" << 8000 << "8000Hz";
    QTest::newRow("microphone low with unit, lower case") << 1 << 0 << "120hz" << 120 << "120Hz";
    QTest::newRow("microphone letters refused") << 1 << 0 << "abc" << -1 << "";
    QTest::newRow("subwoofer high 399 snaps") << 6 << 1 << "399" << 254 << "398Hz";
    QTest::newRow("subwoofer high 400") << 6 << 1 << "400" << 255 << "400Hz";
    QTest::newRow("subwoofer high 401 refused") << 6 << 1 << "401" << -1 << "";
    QTest::newRow("subwoofer low 120") << 6 << 0 << "120" << 100 << "120Hz";
    QTest::newRow("subwoofer low 20Hz") << 6 << 0 << "20Hz" << 0 << "20Hz";
    QTest::newRow("subwoofer low 121 refused") << 6 << 0 << "121" << -1 << "";
}

// One confirmed value: store, slider, text and chart follow, and exactly one frame is sent.
void TestEqHLCutOnOff::typedCorner()
{
    QFETCH(int, idx);
    QFETCH(int, num);
    QFETCH(QString, typed);
    QFETCH(int, word);
    QFETCH(QString, text);
    build(idx);
    // A copy, not a reference: it must keep the old corners while the store changes. A refused
    // text is checked against both corners, so a write to the wrong one would show too.
    const Channel_Param before = AllData::channel_parm[idx];
    const int sliderBefore = panel->slider(num)->value();
    WidgetEvents::typeAndConfirm(panel->edit(num), typed);
    const Channel_Param &rec = AllData::channel_parm[idx];
    if (word < 0) {
        QCOMPARE(rec.hpf, before.hpf);
        QCOMPARE(rec.lpf, before.lpf);
        QCOMPARE(panel->slider(num)->value(), sliderBefore);
        QCOMPARE(spy->count(), 0);
        return;
    }
    QCOMPARE(num == 0 ? rec.hpf : rec.lpf, word);
    QCOMPARE(panel->slider(num)->value(), word);
    QCOMPARE(panel->edit(num)->text(), text);
    const PEQ_Param peq = chart->peqParam();
    // Dropping the two letters of "Hz" leaves the shown frequency, so the chart must get the
    // snapped value: 398 for a typed 399.
    QCOMPARE(int(num == 0 ? peq.hpf_freq : peq.lpf_freq), text.chopped(2).toInt());
    QCOMPARE(sentFrames(*spy), (SentFrames{{frames::key(groupOf(idx), 2 + num),
                                                                      cornerFrame(idx, num, word)}}));
}

// Text the validator does not accept never reaches the panel: it stays in the edit as it stands,
// on Return and when the focus leaves, and nothing is stored or sent.
void TestEqHLCutOnOff::refusedTextStaysInEdit_data()
{
    QTest::addColumn<int>("idx");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stays");
    QTest::newRow("music out of range") << 0 << "25000" << "25000";
    QTest::newRow("music emptied") << 0 << "" << "";
    QTest::newRow("music letters refused as typed") << 0 << "abc" << "";
    QTest::newRow("subwoofer out of range") << 6 << "999" << "999";
}

void TestEqHLCutOnOff::refusedTextStaysInEdit()
{
    QFETCH(int, idx);
    QFETCH(QString, typed);
    QFETCH(QString, stays);
    // Gives the subwoofer's high cut a known value at the top of its range, which the check after
    // the refusal relies on. The music rows use the 20000 from InitData().
    AllData::channel_parm[6].lpf = 255;
    build(idx);
    QLineEdit *edit = panel->edit(1);
    WidgetEvents::typeAndConfirm(edit, typed);
    QVERIFY(!edit->hasAcceptableInput());
    WidgetEvents::focusOut(edit);
    QCOMPARE(edit->text(), stays);
    QCOMPARE(AllData::channel_parm[idx].lpf, idx == 6 ? 255 : 20000);
    QCOMPARE(spy->count(), 0);
}

// The validator also takes a number written with digit grouping, which reads as no number:
// the edit shows the stored corner again rather than storing 20 Hz, and nothing is sent.
void TestEqHLCutOnOff::groupedDigitsShowStoredCorner()
{
    build(0);
    QLineEdit *edit = panel->edit(1);
    WidgetEvents::typeAndConfirm(edit, "1,000");
    QCOMPARE(edit->text(), QString("20000Hz"));
    QCOMPARE(AllData::channel_parm[0].lpf, 20000);
    QCOMPARE(spy->count(), 0);
}

// The edits refuse letters, the unit included, as they are typed.
void TestEqHLCutOnOff::unitRefusedAsTyped()
{
    build(0);
    QLineEdit *edit = panel->edit(1);
    // Typed key by key without Return, because a confirmed value is rewritten by the panel with
    // its unit and would hide that the letters were refused.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, "8000Hz");
    QCOMPARE(edit->text(), QString("8000"));
}

// The panel's own text carries the unit, which the validator refuses: confirming it again or
// leaving the edit emits no editingFinished(), so nothing is sent.
void TestEqHLCutOnOff::shownTextConfirmedSendsNothing()
{
    build(0);
    for (int n = 0; n < 2; ++n) {
        QTest::keyClick(panel->edit(n), Qt::Key_Return);
        WidgetEvents::focusOut(panel->edit(n));
    }
    QCOMPARE(spy->count(), 0);
    // The slider already stands at 50 and does not move, so this one frame comes from the
    // confirmation itself.
    WidgetEvents::typeAndConfirm(panel->edit(0), "50"); // the same value, typed: the user asked for it
    QCOMPARE(spy->count(), 1);
}

// Checks both ways of changing a cut, the slider and the edit. A point is selected again in
// between, since the first change has already set PEQ_N_Value() to -1.
void TestEqHLCutOnOff::cutChangeClearsSelection()
{
    build(0);
    chart->selectPoint(2);
    panel->slider(0)->setValue(300);
    QCOMPARE(chart->PEQ_N_Value(), -1);
    chart->selectPoint(3);
    WidgetEvents::typeAndConfirm(panel->edit(1), "9000");
    QCOMPARE(chart->PEQ_N_Value(), -1);
}

// The groups match groupOf(), but the phase item differs by channel (4, 6 and 5), so it cannot be
// derived as the corner items are.
void TestEqHLCutOnOff::phaseSwitch_data()
{
    QTest::addColumn<int>("idx");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("item");
    QTest::newRow("music") << 0 << 2 << 4;
    QTest::newRow("microphone") << 1 << 3 << 6;
    QTest::newRow("subwoofer") << 6 << 7 << 5;
}

// The switch stores 255 for on and 0 for off. Two clicks return to the start and must send two
// frames in that order.
void TestEqHLCutOnOff::phaseSwitch()
{
    QFETCH(int, idx);
    QFETCH(int, group);
    QFETCH(int, item);
    build(idx);
    auto *sw = panel->findChild<SwitchButton *>("widget");
    QTest::mouseClick(sw, Qt::LeftButton);
    QCOMPARE(AllData::channel_parm[idx].phase, 255);
    QTest::mouseClick(sw, Qt::LeftButton);
    QCOMPARE(AllData::channel_parm[idx].phase, 0);
    QCOMPARE(sentFrames(*spy), (SentFrames{{frames::key(group, item), frames::param(group, item, 255)},
                                                                     {frames::key(group, item), frames::param(group, item, 0)}}));
}

void TestEqHLCutOnOff::phantomPower()
{
    build(1);
    auto *button = panel->findChild<QPushButton *>("pushButton_48V");
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(AllData::channel_parm[1].phantom48v, 127);
    QVERIFY(button->isChecked());
    AllData::channel_parm[1].phantom48v = 5; // any word but 0 counts as on
    // The store now holds 5 while the button is still checked. Had only 127 counted as on, this
    // click would store 127 instead of 0.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(AllData::channel_parm[1].phantom48v, 0);
    QVERIFY(!button->isChecked());
    QCOMPARE(sentFrames(*spy), (SentFrames{{frames::key(3, 10), frames::param(3, 10, 127)},
                                                                     {frames::key(3, 10), frames::param(3, 10, 0)}}));
}

// A reload sets the sliders from the store: a slider that moves rewrites its edit and clamps an
// out-of-range corner into the store; a slider whose value does not change leaves its edit's
// text as it was. Nothing is sent.
void TestEqHLCutOnOff::reloadFromStore()
{
    build(6);
    QLineEdit *low = panel->edit(0);
    low->setText("77Hz"); // typed text while the slider already holds the stored word
    Channel_Param &rec = AllData::channel_parm[6];
    // Making the stored word equal to the slider's value keeps this slider still on reload, so the
    // typed "77Hz" must survive. The high cut gets 20000, beyond its range, and must be clamped to
    // 255.
    rec.hpf = panel->slider(0)->value();
    rec.lpf = 20000;
    // The switch must show on for -1 too, not just for the 255 that a click stores.
    rec.phase = -1;
    panel->InitShowData();
    QCOMPARE(rec.lpf, 255);
    QCOMPARE(panel->slider(1)->value(), 255);
    QCOMPARE(panel->edit(1)->text(), QString("400Hz"));
    QCOMPARE(low->text(), QString("77Hz"));
    QCOMPARE(int(chart->peqParam().lpf_freq), 400);
    QVERIFY(panel->findChild<SwitchButton *>("widget")->getChecked());
    QCOMPARE(spy->count(), 0);

    // The store is not reset here, but channel 1 was left alone above, so its edits show the
    // corners from InitData().
    build(1);
    AllData::channel_parm[1].phantom48v = 127;
    AllData::channel_parm[1].phase = 0;
    panel->InitShowData();
    QVERIFY(panel->findChild<QPushButton *>("pushButton_48V")->isChecked());
    QVERIFY(!panel->findChild<SwitchButton *>("widget")->getChecked());
    QCOMPARE(panel->edit(0)->text(), QString("50Hz"));
    QCOMPARE(panel->edit(1)->text(), QString("20000Hz"));
    QCOMPARE(spy->count(), 0);
}

void TestEqHLCutOnOff::reloadAndRetranslateSendNothing()
{
    build(0);
    // Differs from the value loaded by build(), so the slider really moves during the reload and
    // still must not send a frame.
    AllData::channel_parm[0].hpf = 400;
    AllData::channel_parm[0].phase = 255;
    panel->InitShowData();
    panel->retranslate();
    QCOMPARE(panel->edit(0)->text(), QString("400Hz"));
    QCOMPARE(spy->count(), 0);
}

void TestEqHLCutOnOff::worksWithoutChart()
{
    build(0);
    // The chart object lives on, but the panel can no longer find it through isChart. Storing and
    // sending must go on: one frame for the slider and one for the typed value, with none from the
    // reload.
    AllData::isChart[0] = nullptr;
    panel->slider(1)->setValue(5000);
    WidgetEvents::typeAndConfirm(panel->edit(0), "100");
    panel->InitShowData();
    QCOMPARE(AllData::channel_parm[0].lpf, 5000);
    QCOMPARE(AllData::channel_parm[0].hpf, 100);
    QCOMPARE(spy->count(), 2);
}

void TestEqHLCutOnOff::englishTexts()
{
    ScopedLanguage english(":/language/en.qm");
    const QList<QStringList> expected = {{"MUS LCut", "MUS HCut"}, {"MIC LCut", "MIC HCut"}, {"SUB LCut", "SUB Hcut"}};
    // Counts rows separately, because channel index 6 is the third entry of the expected texts.
    int row = 0;
    for (int idx : {0, 1, 6}) {
        build(idx);
        panel->retranslate();
        QCOMPARE(panel->findChild<QLabel *>("label_2")->text(), expected[row].at(0));
        QCOMPARE(panel->findChild<QLabel *>("label")->text(), expected[row].at(1));
        QCOMPARE(panel->findChild<QLabel *>("label_3")->text(), QString("Phase"));
        ++row;
    }
}

QTEST_MAIN(TestEqHLCutOnOff)
#include "test_eq_hlcut_onoff.moc"
