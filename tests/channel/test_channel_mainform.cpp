/*
 * Checks that seven MainForm pages, built once in index order on a single host, keep the AllData
 * store, the charts, the band editors and the outgoing command frames in step. A typical test
 * fills a store record, reloads the page with InitShowData(), acts through a chart signal, the
 * mouse or a synthetic event, and then compares the record, the widgets and the frames caught by
 * signal spies. The store and the chart pointers are global, so init() resets the data before each
 * test, while the pages and what they show carry over from one test to the next.
 */
#include "eq/chartsupport.h"
#include "testsupport.h"
#include "widgets/widgetevents.h"
#include "wireframes.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "eq/bandwidgetmap.h"
#include "eq/effect.h"
#include "eq/eqpass.h"
#include "eq/form1.h"
#include "eq/hlcut.h"
#include "eq/hlcut_onoff.h"
#include "channel/mainform.h"
#include "eq/phase.h"
#include "inputs/microphone.h"
#include "inputs/music.h"
#include "outputs/centreout.h"
#include "outputs/mainout.h"
#include "outputs/subwooferout.h"
#include "outputs/surround.h"
#include "resources/panelresources.h"
#include "widgets/dslider.h"
#include "widgets/hslider.h"
#include "widgets/mylineedit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalSpy>
#include <QStackedLayout>

#include <memory>
#include <vector>

namespace {

// Spies on every sender of command frames below root, the root included.
class FrameSpies
{
public:
    // findChildren() leaves out the root itself, so it is prepended. Only objects whose
    // meta-object knows the signal get a spy, and objects created below root after this point are
    // not watched.
    explicit FrameSpies(QObject *root)
    {
        QList<QObject *> objects = root->findChildren<QObject *>();
        objects.prepend(root);
        for (QObject *o : objects)
            if (o->metaObject()->indexOfSignal("CommunicationWrite(QByteArray,QByteArray)") >= 0)
                spies.push_back(std::make_unique<QSignalSpy>(o, SIGNAL(CommunicationWrite(QByteArray,QByteArray))));
    }
    // Sums the emissions of all the spies. A frame that one object emits and its parent passes on
    // by its own signal counts twice, so a total of 1 beside one emission from the page shows that
    // nothing else below it sent.
    int total() const
    {
        int n = 0;
        for (const auto &spy : spies)
            n += spy->count();
        return n;
    }

private:
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

// Class names of the direct children of type T, in child order. Grandchildren are left out, so a
// panel's own parts do not show up beside the panel.
template <typename T>
QStringList classesIn(QWidget *area)
{
    QStringList names;
    for (T *w : area->findChildren<T *>(QString(), Qt::FindDirectChildrenOnly))
        names << QString::fromLatin1(w->metaObject()->className());
    return names;
}

// Walks up the parent chain starting at child itself, so an object counts as inside itself and a
// null child gives false. A test can thus check a pointer from the store's tables for null and for
// its place in one step.
bool inside(QObject *child, QObject *root)
{
    for (QObject *o = child; o; o = o->parent())
        if (o == root)
            return true;
    return false;
}

// The band column the editor shows highlighted (its number red), or -1.
int redNumberColumn(Form1 *editor)
{
    // The highlight is read back from the style sheet text, so a change of that red in the editor
    // has to be made here too. The lowest red column wins should two be lit.
    for (int b = 0; b < editor->bandsInUse(); ++b)
        if (AllData::bandWidgetMap.bandLabel(b, editor->ui)->styleSheet().contains("236,36,36"))
            return b;
    return -1;
}

} // namespace

// QtTest runs the private slots in the order they are declared, and calls a test once for each row
// its _data partner adds. All tests share one set of pages, so a test that shows the host hides it
// again at its end.
class TestChannelMainForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void tabsTakeChannelIndexes_data();
    void tabsTakeChannelIndexes();
    void eighthPageStaysEmpty();
    void chartEditStoredShownSent_data();
    void chartEditStoredShownSent();
    void bandDraggedOnChart();
    void dragOfBandHeldAtQZero_data();
    void dragOfBandHeldAtQZero();
    void dragFollowsTheBandTheChartNames();
    void reverbChartEditGoesToEffectPage();
    void chartSelectionHighlightsBand_data();
    void chartSelectionHighlightsBand();
    void reloadClearsChartSelectionOnly_data();
    void reloadClearsChartSelectionOnly();
    void resizedChartShowsSharedSelectionEditorKeepsItsOwn();
    void refreshSetsPassFilters_data();
    void refreshSetsPassFilters();
    void refreshSendsNothingAndHidesUnusedParts();
    void lockFollowsEqMode_data();
    void lockFollowsEqMode();
    void resetButtonResetsStoreAndChart();
    void effectTabSwitchesCharts_data();
    void effectTabSwitchesCharts();
    void retranslateReachesChannelPages();

private:
    QWidget *area(int type, const char *name)
    {
        return pages[type]->findChild<QWidget *>(QString::fromLatin1(name));
    }
    // Takes a record number, not a page number: records 0 to 6 match the pages, and 12 is the
    // reverb chart that sits on page 2 beside the echo chart.
    Chartview *chart(int record) { return AllData::isChart[record]; }

    // Owns the pages through Qt parentage; the array below only points at them, so its pointers
    // dangle once the host is reset.
    std::unique_ptr<QWidget> host;
    MainForm *pages[MainForm::kPageCount] = {};
};

void TestChannelMainForm::initTestCase()
{
    isolateSettings();
    initPanelResources();
    AllData::InitData();
    // The pages take their channel index from the order in which they are created, so the count
    // restarts before the loop and pages[i] gets channel i.
    MainForm::resetInstanceCount();
    host = std::make_unique<QWidget>();
    for (MainForm *&page : pages) {
        page = new MainForm(host.get());
        page->ensureBuilt();
        detachFromLink(page);
    }
    host->resize(1090, 666);
}

// Each test reloads only the pages it looks at: a reload redraws whole charts.
void TestChannelMainForm::init()
{
    AllData::InitData();
}

// Deleting the host deletes the pages, and the store's tables must then hold null again, or later
// users of AllData would reach freed widgets. The communication thread is stopped only after the
// pages are gone.
void TestChannelMainForm::cleanupTestCase()
{
    host.reset();
    for (Chartview *c : AllData::isChart)
        QCOMPARE(c, nullptr);
    QCOMPARE(AllData::isEchoCut, nullptr);
    QCOMPARE(AllData::isEQPass[3], nullptr);
    CommunicationThread::shutdown();
}

// charts lists the page's record numbers, with the one shown first at the end. The effect page is
// the odd one: no pass page, cut panels in both areas, and two charts, records 2 and 12.
void TestChannelMainForm::tabsTakeChannelIndexes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("eqArea");
    QTest::addColumn<QString>("phaseArea");
    QTest::addColumn<QList<int>>("charts");
    QTest::newRow("0 music") << 0 << "Music" << "EQPass" << "HLCut_OnOff" << QList<int>{0};
    QTest::newRow("1 microphone") << 1 << "Microphone" << "EQPass" << "HLCut_OnOff" << QList<int>{1};
    QTest::newRow("2 effect") << 2 << "Effect" << "HLCut" << "HLCut" << QList<int>{2, 12};
    QTest::newRow("3 main output") << 3 << "MainOut" << "EQPass" << "Phase" << QList<int>{3};
    QTest::newRow("4 centre") << 4 << "CentreOut" << "EQPass" << "Phase" << QList<int>{4};
    QTest::newRow("5 surround") << 5 << "Surround" << "EQPass" << "Phase" << QList<int>{5};
    QTest::newRow("6 subwoofer") << 6 << "SubwooferOut" << "EQPass" << "HLCut_OnOff" << QList<int>{6};
}

void TestChannelMainForm::tabsTakeChannelIndexes()
{
    QFETCH(int, type);
    QFETCH(QString, page);
    QFETCH(QString, eqArea);
    QFETCH(QString, phaseArea);
    QFETCH(QList<int>, charts);
    MainForm *p = pages[type];
    QCOMPARE(p->channelType(), type);
    QCOMPARE(p->bandEditor()->channelType(), type);
    QCOMPARE(p->bandEditor()->bandsInUse(), AllData::BandCount(type));
    QCOMPARE(classesIn<QWidget>(area(type, "widget_change")), QStringList{page});
    QCOMPARE(classesIn<QWidget>(area(type, "widget_eq")), QStringList{eqArea});
    QCOMPARE(classesIn<QWidget>(area(type, "widget_Phase")), QStringList{phaseArea});
    QStringList chartNames;
    for (int record : charts) {
        QVERIFY(chart(record));
        QCOMPARE(chart(record)->parent(), area(type, "widget_chart"));
        chartNames << QStringLiteral("Chartview");
    }
    QCOMPARE(classesIn<QWidget>(area(type, "widget_chart")), chartNames);
    auto *stack = qobject_cast<QStackedLayout *>(area(type, "widget_chart")->layout());
    QCOMPARE(stack->currentWidget(), chart(charts.last())); // the effect tab shows the reverb chart first

    // The store's panel tables point into this page.
    if (type == 2) {
        QVERIFY(inside(AllData::isEchoCut, area(type, "widget_eq")));
        QVERIFY(inside(AllData::isReverbCut, area(type, "widget_Phase")));
        QCOMPARE(AllData::isEQPass[type], nullptr);
    } else {
        QVERIFY(inside(AllData::isEQPass[type], area(type, "widget_eq")));
        // The casts give both branches one pointer type. For example, type 3 with a Phase area
        // looks in isPhase[3], while type 0 looks in isHLCut_OnOff[0].
        QObject *second = phaseArea == "Phase" ? static_cast<QObject *>(AllData::isPhase[type])
                                               : static_cast<QObject *>(AllData::isHLCut_OnOff[type]);
        QVERIFY(inside(second, area(type, "widget_Phase")));
    }
}

void TestChannelMainForm::eighthPageStaysEmpty()
{
    Chartview *charts[AllData::kChannelCount];
    std::copy(std::begin(AllData::isChart), std::end(AllData::isChart), charts);
    // With the seven indexes taken, this page gets channel -1 and builds no editor or charts. It
    // lives on the stack with the host as parent; its destructor takes it out of the host's
    // children when the test ends, before the host is deleted.
    MainForm extra(host.get());
    QCOMPARE(extra.channelType(), -1);
    QCOMPARE(extra.bandEditor(), nullptr);
    QVERIFY(extra.findChildren<Chartview *>().isEmpty());
    QVERIFY(extra.findChild<QWidget *>(QStringLiteral("widget_change"))->findChildren<QWidget *>().isEmpty());
    QVERIFY(std::equal(std::begin(charts), std::end(charts), std::begin(AllData::isChart)));

    QSignalSpy spy(&extra, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    // These calls must do nothing on channel -1. The band edit carries gain 3.0 for band 2, and
    // the last check looks for it in record 3.
    extra.InitShowData();
    extra.retranslate();
    extra.setEnable();
    extra.selectChang(2);
    extra.EQ_ValueChange(GEQ_Param{3.0f, 2.0f, 1000, 2});
    extra.resetEQ(3);
    extra.eff_chart_change(12);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(AllData::channel_parm[3].gain[2], 0.0f);
}

// Each accepted row pairs a raw chart edit with its stored, shown and sent results. In the music
// row gain 2.26 rounds to 2.3 and becomes slider position 173, which is (2.3 + 15) * 10, and Q
// 1.04 rounds to 1.0 and goes out as 10. The gain slider thus runs from 0 at -15 dB through 150 at
// 0 dB to 300 at 15 dB.
void TestChannelMainForm::chartEditStoredShownSent_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("freq");
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("q");
    QTest::addColumn<float>("storedGain");
    QTest::addColumn<float>("storedQ");
    QTest::addColumn<QStringList>("texts"); // frequency, Q, gain edits
    QTest::addColumn<int>("slider");
    QTest::addColumn<QByteArray>("frame"); // empty: nothing sent, nothing stored
    QTest::addColumn<QByteArray>("key");

    const QByteArray none;
    QTest::newRow("music band 3") << 0 << 3 << 1000 << 2.26f << 1.04f << 2.3f << 1.0f
                                  << QStringList{"1000Hz", "1", "2.3dB"} << 173 << frames::band(2, 3, 10, 173, 471)
                                  << frames::key(2, 1);
    QTest::newRow("microphone last band") << 1 << 6 << 20000 << -15.0f << 15.0f << -15.0f << 15.0f
                                          << QStringList{"20000Hz", "15", "-15.0dB"} << 0
                                          << frames::band(3, 6, 150, 0, 2855) << frames::key(3, 1);
    // Below zero the rounding also goes to the nearest tenth: -0.34 gives -0.3, and (-0.3 + 15) *
    // 10 is 147.
    QTest::newRow("echo band 4") << 2 << 4 << 20 << -0.34f << 0.3f << -0.3f << 0.3f
                                 << QStringList{"20Hz", "0.3", "-0.3dB"} << 147 << frames::band(4, 4, 3, 147, 0)
                                 << frames::key(4, 1);
    QTest::newRow("main output band 0") << 3 << 0 << 125 << 14.96f << 2.56f << 15.0f << 2.6f
                                        << QStringList{"125Hz", "2.6", "15.0dB"} << 300
                                        << frames::band(5, 0, 26, 300, 105) << frames::key(5, 1);
    // The gain rounds to 0.0, the value the store already holds after init(), and the edit is
    // still expected to be sent.
    QTest::newRow("centre band 2") << 4 << 2 << 500 << 0.04f << 1.0f << 0.0f << 1.0f
                                   << QStringList{"500Hz", "1", "0.0dB"} << 150 << frames::band(6, 2, 10, 150, 305)
                                   << frames::key(6, 1);
    // The first frame argument is the channel's group. It is the page number plus 2 for pages 0 to
    // 4, but the surround page uses 10 and the subwoofer page 7.
    QTest::newRow("surround band 1") << 5 << 1 << 150 << 1.0f << 1.0f << 1.0f << 1.0f
                                     << QStringList{"150Hz", "1", "1.0dB"} << 160 << frames::band(10, 1, 10, 160, 130)
                                     << frames::key(10, 1);
    QTest::newRow("subwoofer band 4") << 6 << 4 << 4000 << -6.0f << 4.44f << -6.0f << 4.4f
                                      << QStringList{"4000Hz", "4.4", "-6.0dB"} << 90
                                      << frames::band(7, 4, 44, 90, 1255) << frames::key(7, 1);
    // The rows from here on must be dropped. First come band indexes the page does not have, such
    // as 7 on music and 5 on surround; then 100 and 200, which stand for the chart's pass-filter
    // markers, and -1 for no point. Their expected stored values and texts are not compared.
    QTest::newRow("music band 7: not a music band") << 0 << 7 << 1000 << 3.0f << 1.0f << 0.0f << 1.0f
                                                    << QStringList{} << 0 << none << none;
    QTest::newRow("echo band 5: a reverb band") << 2 << 5 << 1000 << 3.0f << 1.0f << 0.0f << 1.0f
                                                << QStringList{} << 0 << none << none;
    QTest::newRow("surround band 5") << 5 << 5 << 1000 << 3.0f << 1.0f << 0.0f << 1.0f << QStringList{} << 0 << none
                                     << none;
    QTest::newRow("high-pass marker") << 0 << 100 << 80 << 0.0f << 1.0f << 0.0f << 1.0f << QStringList{} << 0
                                      << none << none;
    QTest::newRow("low-pass marker") << 6 << 200 << 80 << 0.0f << 1.0f << 0.0f << 1.0f << QStringList{} << 0
                                     << none << none;
    QTest::newRow("no point") << 1 << -1 << 80 << 0.0f << 1.0f << 0.0f << 1.0f << QStringList{} << 0 << none
                              << none;
}

// What the chart reports is stored rounded, shown in the editor and sent
// once, to the channel's own group; the editor itself sends nothing.
void TestChannelMainForm::chartEditStoredShownSent()
{
    QFETCH(int, type);
    QFETCH(int, band);
    QFETCH(int, freq);
    QFETCH(float, gain);
    QFETCH(float, q);
    QFETCH(float, storedGain);
    QFETCH(float, storedQ);
    QFETCH(QStringList, texts);
    QFETCH(int, slider);
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, key);

    const Channel_Param before = AllData::channel_parm[type];
    FrameSpies all(pages[type]);
    QSignalSpy spy(pages[type], SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    // Emitting the chart's signal directly stands in for a drag and keeps the pixel mapping out of
    // this test. Braces forbid narrowing, hence the casts; 20000 Hz still fits into 16 bits.
    emit chart(type)->valueChange(GEQ_Param{gain, q, int16_t(freq), int16_t(band)});

    if (frame.isEmpty()) {
        QCOMPARE(all.total(), 0);
        QCOMPARE(std::memcmp(&before, &AllData::channel_parm[type], sizeof(before)), 0);
        return;
    }
    // The page's own spy and the total below both read 1, which leaves no room for a frame from
    // the band editor, whose edits and slider were just changed by the program.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(all.total(), 1);
    QCOMPARE(spy.first().at(0).toByteArray(), key);
    QCOMPARE(spy.first().at(1).toByteArray(), frame);
    const Channel_Param &rec = AllData::channel_parm[type];
    QCOMPARE(rec.freq[band], float(freq));
    QCOMPARE(rec.gain[band], storedGain);
    QCOMPARE(rec.q[band], storedQ);
    Ui_Form1 *editor = pages[type]->bandEditor()->ui;
    QCOMPARE(AllData::bandWidgetMap.freqEdit(band, editor)->text(), texts.at(0));
    QCOMPARE(AllData::bandWidgetMap.qEdit(band, editor)->text(), texts.at(1));
    QCOMPARE(AllData::bandWidgetMap.gainEdit(band, editor)->text(), texts.at(2));
    QCOMPARE(AllData::bandWidgetMap.gainSlider(band, editor)->value(), slider);
    QVERIFY(!pages[type]->bandEditor()->chartUpdating);
}

// The whole road with the mouse: press a band point of the music chart,
// drag it; each step is stored, shown and sent as one band frame.
void TestChannelMainForm::bandDraggedOnChart()
{
    pages[0]->InitShowData();
    // bandHitRect() and toPoint() need the chart's geometry, so the window is shown and waited
    // for, and the geometry is checked before the first press.
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    Chartview *c = chart(0);
    QVERIFY(c->hasGeometry());
    QSignalSpy chartSpy(c, SIGNAL(valueChange(GEQ_Param)));
    FrameSpies all(pages[0]);
    QSignalSpy spy(pages[0], SIGNAL(CommunicationWrite(QByteArray,QByteArray)));

    const QPointF start = c->bandHitRect(3).center();
    // The press alone already lights the column in the editor. It must not report a value, since
    // the single report counted below belongs to the one drag step.
    press(c, start);
    QCOMPARE(pages[0]->bandEditor()->highlightedBand(), 3);
    const QPointF to = c->toPoint(2000, 4.0f);
    dragTo(c, to);
    release(c, to);

    QCOMPARE(chartSpy.count(), 1);
    const GEQ_Param p = chartSpy.first().first().value<GEQ_Param>();
    QCOMPARE(p.index, int16_t(3));
    const Channel_Param &rec = AllData::channel_parm[0];
    QCOMPARE(rec.freq[3], float(p.freq));
    QCOMPARE(rec.gain[3], QString::number(double(p.gain), 'f', 1).toFloat());
    // The pointer lands on a pixel, and a pixel covers a small span of gain, so 4.0 is met only
    // within 0.2 dB. The later comparisons use the reported or stored values instead.
    QVERIFY(std::fabs(rec.gain[3] - 4.0f) < 0.2f);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(all.total(), 1);
    QCOMPARE(spy.first().at(1).toByteArray(),
             AllData::MakeFrame(3, 2, 3, rec.q[3], rec.gain[3], int(rec.freq[3])));
    Ui_Form1 *editor = pages[0]->bandEditor()->ui;
    QCOMPARE(AllData::bandWidgetMap.gainEdit(3, editor)->text(),
             QString::number(double(rec.gain[3]), 'f', 1) + QStringLiteral("dB"));
    QCOMPARE(AllData::bandWidgetMap.freqEdit(3, editor)->text(), QString::number(p.freq) + QStringLiteral("Hz"));
    host->hide(); // only now: the edit that has the focus confirms its text when the window goes
}

void TestChannelMainForm::dragOfBandHeldAtQZero_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<float>("q");
    // The left drag moves 30 px right and 20 px up, so frequency and gain may change while Q has
    // to stay at 0. In the right drag Q goes up from 0 to 0.3 over 3 px.
    QTest::newRow("left drag reports, stores and sends Q 0") << int(Qt::LeftButton) << QPoint(30, -20) << 0.0f;
    QTest::newRow("right drag 3 px to the right gives 0.3") << int(Qt::RightButton) << QPoint(3, 0) << 0.3f;
}

// A band whose store holds Q 0: only a right drag changes its Q.
void TestChannelMainForm::dragOfBandHeldAtQZero()
{
    QFETCH(int, button);
    QFETCH(QPoint, offset);
    QFETCH(float, q);
    // Written straight into the store after init() has reset it; the reload then carries the 0 to
    // the chart, which is confirmed before the drag starts.
    AllData::channel_parm[0].q[3] = 0;
    pages[0]->InitShowData();
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    Chartview *c = chart(0);
    QCOMPARE(c->peqParam().q[3], 0.0f);
    QSignalSpy chartSpy(c, SIGNAL(valueChange(GEQ_Param)));
    QSignalSpy spy(pages[0], SIGNAL(CommunicationWrite(QByteArray,QByteArray)));

    const auto held = Qt::MouseButton(button);
    const QPointF start = c->bandHitRect(3).center();
    press(c, start, held);
    dragTo(c, start + offset, held);
    release(c, start + offset, held);

    QCOMPARE(chartSpy.count(), 1);
    QCOMPARE(chartSpy.first().first().value<GEQ_Param>().q, q);
    QCOMPARE(c->peqParam().q[3], q);
    const Channel_Param &rec = AllData::channel_parm[0];
    QCOMPARE(rec.q[3], q);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(1).toByteArray(), AllData::MakeFrame(3, 2, 3, q, rec.gain[3], int(rec.freq[3])));
    host->hide();
}

// A focus that moves into band 5's column during a drag of band 3 moves the chart's selection:
// the chart drags band 5 on from there and names it. Band 5 takes those values, band 3 keeps its
// own, though the last press named band 3.
void TestChannelMainForm::dragFollowsTheBandTheChartNames()
{
    pages[0]->InitShowData();
    const Channel_Param before = AllData::channel_parm[0];
    emit chart(0)->selectChang(3);
    emit chart(0)->valueChange(GEQ_Param{-6.0f, 2.0f, 8000, 5});
    const Channel_Param &rec = AllData::channel_parm[0];
    QCOMPARE(rec.freq[5], 8000.0f);
    QCOMPARE(rec.gain[5], -6.0f);
    QCOMPARE(rec.freq[3], before.freq[3]);
    QCOMPARE(rec.gain[3], before.gain[3]);
    QCOMPARE(rec.q[3], before.q[3]);
}

// The effect tab hands the reverb chart's edits to its reverb EQ page: device
// bands 5..9 of the effect group; the tab itself sends nothing.
void TestChannelMainForm::reverbChartEditGoesToEffectPage()
{
    FrameSpies all(pages[2]);
    QSignalSpy own(pages[2], SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    auto *reverbPage = pages[2]->findChild<Effect *>();
    QSignalSpy spy(reverbPage, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    emit chart(12)->selectChang(3);
    emit chart(12)->valueChange(GEQ_Param{-0.34f, 1.3f, 1250, 3});
    QCOMPARE(own.count(), 0);
    QCOMPARE(all.total(), 1);
    QCOMPARE(spy.count(), 1);
    // Band 3 of the reverb record goes out as device band 5 + 3 = 8. Gain -0.34 is stored as -0.3
    // and sent as 147, and Q 1.3 is sent as 13.
    QCOMPARE(spy.first().at(1).toByteArray(), frames::band(4, 8, 13, 147, 555));
    QCOMPARE(AllData::channel_parm[12].gain[3], -0.3f);
    QCOMPARE(AllData::channel_parm[2].gain[3], 0.0f);
}

// The test lights column 1 first, so the rows that name no band expect 1 again rather than -1.
void TestChannelMainForm::chartSelectionHighlightsBand_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("highlighted");
    QTest::newRow("band 3") << 0 << 3 << 3;
    QTest::newRow("band 0 of the subwoofer") << 6 << 0 << 0;
    QTest::newRow("empty space") << 0 << -1 << 1;
    QTest::newRow("high-pass marker") << 1 << 100 << 1;
    QTest::newRow("low-pass marker") << 6 << 200 << 1;
}

// A band pressed on the chart lights its column; a press on empty space or on a pass-filter
// marker leaves the column lit as it was.
void TestChannelMainForm::chartSelectionHighlightsBand()
{
    QFETCH(int, type);
    QFETCH(int, point);
    QFETCH(int, highlighted);
    pages[type]->InitShowData();
    Form1 *editor = pages[type]->bandEditor();
    emit chart(type)->selectChang(1);
    QCOMPARE(editor->highlightedBand(), 1);
    emit chart(type)->selectChang(point);
    QCOMPARE(editor->highlightedBand(), highlighted);
    QCOMPARE(redNumberColumn(editor), highlighted);
    QVERIFY(AllData::bandWidgetMap.gainEdit(highlighted, editor->ui)->styleSheet().contains("189,224,255"));
}

// A reload (an opened parameter file, an upload) draws the charts without a selection; the band
// editor keeps its highlighted column, whose frequency and Q edits take the look of the lock.
void TestChannelMainForm::reloadClearsChartSelectionOnly_data()
{
    // newGain alters the record between the two loads, so a reload with a changed curve is covered
    // as well as one without. An eqMode of 0 locks the page; 127 leaves it open.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("record");
    QTest::addColumn<bool>("newGain");
    QTest::addColumn<int>("eqMode");
    QTest::newRow("music") << 0 << 0 << false << 127;
    QTest::newRow("music, a gain changed") << 0 << 0 << true << 127;
    QTest::newRow("echo") << 2 << 2 << false << 127;
    QTest::newRow("reverb, a gain changed") << 2 << 12 << true << 127;
    QTest::newRow("main output, locked") << 3 << 3 << false << 0;
    QTest::newRow("subwoofer, a gain changed") << 6 << 6 << true << 127;
}

void TestChannelMainForm::reloadClearsChartSelectionOnly()
{
    QFETCH(int, type);
    QFETCH(int, record);
    QFETCH(bool, newGain);
    QFETCH(int, eqMode);
    pages[type]->InitShowData();
    // The reverb record has its own editor on the effect page, while bandEditor() of page 2
    // belongs to the echo record.
    Form1 *editor = record == 12 ? pages[type]->findChild<Effect *>()->form1 : pages[type]->bandEditor();
    chart(record)->selectPoint(1); // as a press on the second band's marker
    emit chart(record)->selectChang(1);
    if (newGain)
        AllData::channel_parm[record].gain[3] = 4.5f;
    AllData::channel_parm[record].eq_mode = eqMode;
    pages[type]->InitShowData();
    QCOMPARE(chart(record)->PEQ_N_Value(), -1);
    QCOMPARE(redNumberColumn(editor), 1);
    const BandWidgetMap &map = AllData::bandWidgetMap;
    QVERIFY(map.gainEdit(1, editor->ui)->styleSheet().contains("189,224,255"));
    // Locked edits turn grey and open ones go back to blue. The highlight colour must be gone from
    // both, while the gain edit keeps it.
    const char *const freqAndQ = eqMode == 0 ? "190,190,190" : "100,149,237";
    for (QWidget *w : {static_cast<QWidget *>(map.freqEdit(1, editor->ui)),
                       static_cast<QWidget *>(map.qEdit(1, editor->ui))}) {
        QVERIFY(!w->styleSheet().contains("189,224,255"));
        QVERIFY(w->styleSheet().contains(freqAndQ));
    }
}

// The selected point is shared by all charts: a chart resized (the window maximised, its tab
// shown) shows the point chosen on another chart, and tells no one; its editor keeps the band
// it highlighted.
void TestChannelMainForm::resizedChartShowsSharedSelectionEditorKeepsItsOwn()
{
    pages[0]->InitShowData();
    pages[1]->InitShowData();
    chart(0)->selectPoint(0); // pressed on the music chart
    emit chart(0)->selectChang(0);
    QCOMPARE(redNumberColumn(pages[0]->bandEditor()), 0);
    chart(1)->selectPoint(4); // then on the microphone's
    emit chart(1)->selectChang(4);
    QSignalSpy told(chart(0), SIGNAL(selectChang(int)));
    // The event takes the new size first and the old one second. sendEvent() delivers it before
    // returning, and the widget's real size stays unchanged, so the handler is tested without the
    // host's layout.
    QResizeEvent grown(chart(0)->size() + QSize(40, 20), chart(0)->size());
    QApplication::sendEvent(chart(0), &grown);
    QCOMPARE(chart(0)->PEQ_N_Value(), 4);
    QCOMPARE(told.count(), 0);
    QCOMPARE(redNumberColumn(pages[0]->bandEditor()), 0);
}

// The same two fields hold different units: Hz on music and microphone, where 80 gives 80 Hz, but
// an index on the subwoofer, where 30 gives 50 Hz and 200 gives 290 Hz. In the hidden rows the
// frequencies are not compared.
void TestChannelMainForm::refreshSetsPassFilters_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("hpf");
    QTest::addColumn<int>("lpf");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<float>("hpfHz");
    QTest::addColumn<float>("lpfHz");
    QTest::newRow("music, Hz") << 0 << 80 << 16000 << true << 80.0f << 16000.0f;
    QTest::newRow("microphone, Hz") << 1 << 120 << 12000 << true << 120.0f << 12000.0f;
    QTest::newRow("echo: index and step") << 2 << 472 << 600 << true << 1001.0f << 10000.0f;
    QTest::newRow("reverb: index and step") << 12 << 0 << 1400 << true << 20.0f << 18000.0f;
    QTest::newRow("main output: hidden") << 3 << 80 << 16000 << false << 50.0f << 20000.0f;
    QTest::newRow("centre: hidden") << 4 << 80 << 16000 << false << 50.0f << 20000.0f;
    QTest::newRow("surround: hidden") << 5 << 80 << 16000 << false << 50.0f << 20000.0f;
    QTest::newRow("subwoofer: indexes") << 6 << 30 << 200 << true << 50.0f << 290.0f;
}

void TestChannelMainForm::refreshSetsPassFilters()
{
    QFETCH(int, record);
    QFETCH(int, hpf);
    QFETCH(int, lpf);
    QFETCH(bool, shown);
    QFETCH(float, hpfHz);
    QFETCH(float, lpfHz);
    AllData::channel_parm[record].hpf = hpf;
    AllData::channel_parm[record].lpf = lpf;
    pages[record == 12 ? 2 : record]->InitShowData();
    Chartview *c = chart(record);
    QCOMPARE(c->hpfIsShown(), shown);
    QCOMPARE(c->lpfIsShown(), shown);
    QCOMPARE(c->hpfIsSelectable(), shown);
    QCOMPARE(c->lpfIsSelectable(), shown);
    if (shown) {
        QCOMPARE(c->peqParam().hpf_freq, hpfHz);
        QCOMPARE(c->peqParam().lpf_freq, lpfHz);
    }
    QVERIFY(c->isDrawEnabled());
}

// A reload from the store sends nothing anywhere on the seven pages, and the
// parts the channels do not use stay hidden.
void TestChannelMainForm::refreshSendsNothingAndHidesUnusedParts()
{
    // The records get values away from the defaults so that the reload really moves edits and
    // sliders. With an unchanged store a widget might have nothing to emit, and the test would
    // prove little.
    for (Channel_Param &rec : AllData::channel_parm) {
        std::fill(std::begin(rec.gain), std::end(rec.gain), 3.5f);
        rec.eq_mode = 0;
    }
    AllData::music_balance = 20;
    AllData::mic_gate = 30;
    AllData::main_vol[0] = 40;
    FrameSpies all(host.get());
    for (MainForm *page : pages)
        page->InitShowData();
    QCOMPARE(all.total(), 0);

    // isVisible() is false for any widget in a window that is not shown, so the host must be on
    // screen or the hidden parts would pass for the wrong reason. The visible mode area of page 0
    // is the counterpart.
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    const QStringList hidden = {"widget_call", "widget_save", "label_music_call", "label_music_save",
                                "pushButton_input_3", "pushButton_input_4"};
    for (const QString &name : hidden)
        QVERIFY2(!pages[0]->findChild<QWidget *>(name)->isVisible(), qPrintable(name));
    QVERIFY(!pages[1]->findChild<QWidget *>(QStringLiteral("widget_mode"))->isVisible());
    QVERIFY(pages[0]->findChild<QWidget *>(QStringLiteral("widget_mode"))->isVisible());
    host->hide();
}

// Mode 0 is the locked one. Both 1 and 127 have to leave the page open, so the lock depends on
// zero and not on one particular other value.
void TestChannelMainForm::lockFollowsEqMode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("locked");
    QTest::newRow("music, mode 0") << 0 << 0 << true;
    QTest::newRow("music, mode 127") << 0 << 127 << false;
    QTest::newRow("echo, mode 0") << 2 << 0 << true;
    QTest::newRow("subwoofer, mode 1") << 6 << 1 << false;
}

void TestChannelMainForm::lockFollowsEqMode()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(bool, locked);
    AllData::channel_parm[type].eq_mode = mode;
    pages[type]->InitShowData();
    QCOMPARE(chart(type)->freqLock, locked);
    QCOMPARE(pages[type]->bandEditor()->locked(), locked);
}

void TestChannelMainForm::resetButtonResetsStoreAndChart()
{
    Channel_Param &rec = AllData::channel_parm[3];
    for (int b = 0; b < 7; ++b) {
        rec.gain[b] = 6.0f;
        rec.q[b] = 3.0f;
    }
    pages[3]->InitShowData();
    // Shows that the chart had taken the 6.0 dB, so the zeros after the click come from the reset
    // and not from a chart that was never filled.
    QCOMPARE(chart(3)->peqParam().gain[4], 6.0f);

    auto *reset = AllData::isEQPass[3]->findChild<QPushButton *>(QStringLiteral("pushButton_2"));
    QVERIFY(reset);
    QTest::mouseClick(reset, Qt::LeftButton);
    for (int b = 0; b < 7; ++b) {
        QCOMPARE(rec.gain[b], 0.0f);
        QCOMPARE(rec.q[b], 1.0f);
    }
    const PEQ_Param peq = chart(3)->peqParam();
    for (int b = 0; b < 5; ++b) {
        QCOMPARE(peq.gain[b], 0.0f);
        QCOMPARE(peq.q[b], 1.0f);
    }
    QCOMPARE(AllData::bandWidgetMap.gainEdit(4, pages[3]->bandEditor()->ui)->text(), QStringLiteral("0.0dB"));
}

// shown names the record whose chart must be on top, and -1 means that the chart must not change.
// The last two rows hand a number to the slot directly: 5 belongs to neither chart, and 12 is a
// valid record handed to a page that is not the effect page.
void TestChannelMainForm::effectTabSwitchesCharts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("focus"); // where the focus goes, or a number handed to the slot
    QTest::addColumn<int>("shown");
    QTest::newRow("reverb band editor") << 2 << "reverb editor" << 12;
    QTest::newRow("echo band editor") << 2 << "echo editor" << 2;
    QTest::newRow("echo cut panel") << 2 << "echo cut" << 2;
    QTest::newRow("reverb cut panel") << 2 << "reverb cut" << 12;
    QTest::newRow("another value") << 2 << "5" << -1;
    QTest::newRow("another page") << 0 << "12" << -1;
}

void TestChannelMainForm::effectTabSwitchesCharts()
{
    QFETCH(int, type);
    QFETCH(QString, focus);
    QFETCH(int, shown);
    auto *stack = qobject_cast<QStackedLayout *>(area(2, "widget_chart")->layout());
    // Brings up the opposite chart first so that a switch can be seen: the echo rows start from
    // record 12, the other rows from 2.
    pages[2]->eff_chart_change(focus == "echo editor" || focus == "echo cut" ? 12 : 2);
    QWidget *before = stack->currentWidget();

    QWidget *target = nullptr;
    if (focus == "reverb editor")
        target = AllData::bandWidgetMap.freqEdit(1, pages[2]->findChild<Effect *>()->form1->ui);
    else if (focus == "echo editor")
        target = AllData::bandWidgetMap.qEdit(2, pages[2]->bandEditor()->ui);
    else if (focus == "echo cut")
        target = AllData::isEchoCut->edit(0);
    else if (focus == "reverb cut")
        target = AllData::isReverbCut->slider(1);
    // Synthetic focus events work without a shown or active window, which real focus would need.
    // The focus is taken away again, and the chart has to stay where the focus-in put it.
    if (target) {
        WidgetEvents::focusIn(target);
        WidgetEvents::focusOut(target);
    } else {
        pages[type]->eff_chart_change(focus.toInt());
    }
    QCOMPARE(stack->currentWidget(), shown == -1 ? before : chart(shown));
}

void TestChannelMainForm::retranslateReachesChannelPages()
{
    {
        // The translation applies only inside this block, so the pages must be retranslated before
        // it ends. Their labels then stay English until the second round of retranslate() below.
        ScopedLanguage english(QStringLiteral(":/language/en.qm"));
        for (MainForm *page : pages)
            page->retranslate();
    }
    QCOMPARE(pages[0]->findChild<QLabel *>(QStringLiteral("label_Input_Select"))->text(),
             QStringLiteral("Input Selection:"));
    // The pointer is kept across the second round, so retranslate() has to give the existing label
    // new text and not build a new one.
    QLabel *feedback = pages[1]->findChild<Microphone *>()->findChild<QLabel *>(QStringLiteral("label_4"));
    QCOMPARE(feedback->text(), QStringLiteral("Feedback:"));
    for (MainForm *page : pages)
        page->retranslate();
    QCOMPARE(feedback->text(), QStringLiteral("话筒反馈："));
}

QTEST_MAIN(TestChannelMainForm)
#include "test_channel_mainform.moc"
