#include "widgets/widgetevents.h"
#include "wireframes.h"
#include "testsupport.h"

#include "data/alldata.h"
#include "eq/chartview.h"
#include "eq/hlcut.h"
#include "effects/echoeffectdialog.h"
#include "effects/reverbeffectdialog.h"
#include "resources/panelresources.h"
#include "widgets/hslider.h"
#include "widgets/modalhook.h"
#include "widgets/mylineedit.h"

#include <QLabel>
#include <QPushButton>
#include <QAbstractSlider>
#include <QTimer>
#include <QTranslator>

#include <memory>


class TestEqHLCut : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sliderMoves_data();
    void sliderMoves();
    void typedCut_data();
    void typedCut();
    void refusedLowCutStaysInEdit();
    void shownTextConfirmedSendsAgain();
    void focusShowsEngineChart_data();
    void focusShowsEngineChart();
    void reloadClampsWithoutSending();
    void parameterDialogOpens_data();
    void parameterDialogOpens();
    void mixFollowsLastDialog();
    void texts();

private:
    void build(int kind);
    std::unique_ptr<HLCut> panel;
    std::unique_ptr<Chartview> chart;
    std::unique_ptr<QSignalSpy> spy;
};

void TestEqHLCut::initTestCase()
{
    initPanelResources();
    ModalHook::setStrict(true);
}

void TestEqHLCut::init()
{
    AllData::InitData();
    ModalHook::reset();
}

void TestEqHLCut::cleanup()
{
    spy.reset();
    panel.reset();
    chart.reset();
    for (Chartview *&c : AllData::isChart)
        c = nullptr;
}

void TestEqHLCut::build(int kind)
{
    chart = std::make_unique<Chartview>();
    AllData::isChart[kind == 0 ? 2 : 12] = chart.get();
    panel = std::make_unique<HLCut>(kind);
    panel->resize(437, 82);
    panel->show();
    panel->InitShowData();
    spy = std::make_unique<QSignalSpy>(panel.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
}

void TestEqHLCut::sliderMoves_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("chartHz");
    QTest::addColumn<int>("item");
    QTest::newRow("echo low cut top") << 0 << 0 << 472 << "1001Hz" << 1001 << 2;
    QTest::newRow("echo low cut bottom") << 0 << 0 << 0 << "20Hz" << 20 << 2;
    QTest::newRow("echo high cut 4.5 kHz") << 0 << 1 << 50 << "4.5KHz" << 4500 << 3;
    QTest::newRow("reverb high cut top") << 1 << 1 << 1400 << "18KHz" << 18000 << 5;
    QTest::newRow("reverb high cut 4.69 kHz") << 1 << 1 << 69 << "4.69KHz" << 4690 << 5;
    QTest::newRow("reverb low cut 500 Hz") << 1 << 0 << 305 << "500Hz" << 500 << 4;
}

void TestEqHLCut::sliderMoves()
{
    QFETCH(int, kind);
    QFETCH(int, num);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(int, chartHz);
    QFETCH(int, item);
    build(kind);
    if (panel->slider(num)->value() == value) { // move away first, so that the move below is one
        panel->slider(num)->setValue(value == 0 ? 1 : value - 1);
        spy->clear();
    }
    if (value == 0)
        QTest::keyClick(panel->slider(num), Qt::Key_Home);
    else if (value == panel->slider(num)->maximum())
        QTest::keyClick(panel->slider(num), Qt::Key_End);
    else
        panel->slider(num)->setValue(value);
    const Channel_Param &rec = AllData::channel_parm[kind == 0 ? 2 : 12];
    QCOMPARE(num == 0 ? rec.hpf : rec.lpf, value);
    QCOMPARE(panel->edit(num)->text(), text);
    const PEQ_Param peq = chart->peqParam();
    QCOMPARE(int(num == 0 ? peq.hpf_freq : peq.lpf_freq), chartHz);
    QCOMPARE(sentFrames(*spy), (SentFrames{{frames::key(4, item), frames::param16(4, item, value)}}));
}

void TestEqHLCut::typedCut_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("word"); // -1: nothing changes, nothing is sent
    QTest::addColumn<QString>("text"); // refused low cuts: the text that stays in the edit
    const QString storedLowCut = QString::number(AllData::IndexToFreq(50)) + "Hz"; // the reverb's default
    QTest::newRow("high 4.7") << 1 << "4.7" << 70 << "4.7KHz";
    QTest::newRow("high 4.7KHz") << 1 << "4.7KHz" << 70 << "4.7KHz";
    QTest::newRow("high own text 4.69KHz") << 1 << "4.69KHz" << 69 << "4.69KHz";
    QTest::newRow("high own text 5.1KHz") << 1 << "5.1KHz" << 110 << "5.1KHz";
    QTest::newRow("high 30 to top") << 1 << "30" << 1400 << "18KHz";
    QTest::newRow("high 2 to bottom") << 1 << "2" << 0 << "4KHz";
    QTest::newRow("high huge exponent") << 1 << "1e300" << 1400 << "18KHz";
    QTest::newRow("high without digits: 0 (4KHz)") << 1 << "abc" << 0 << "4KHz";
    QTest::newRow("high empty has no digit: 0 (4KHz)") << 1 << "" << 0 << "4KHz";
    QTest::newRow("high unit only has no digit: 0 (4KHz)") << 1 << "KHz" << 0 << "4KHz";
    QTest::newRow("high decimal comma: no number") << 1 << "4,5" << -1 << "";
    QTest::newRow("high infinity to top") << 1 << "inf" << 1400 << "18KHz";
    QTest::newRow("high minus infinity to bottom") << 1 << "-infKHz" << 0 << "4KHz";
    QTest::newRow("high nan: no number") << 1 << "nan" << -1 << "";
    QTest::newRow("low 501 snaps to 500") << 0 << "501" << 305 << "500Hz";
    QTest::newRow("low 1001") << 0 << "1001" << 472 << "1001Hz";
    QTest::newRow("low unit refused as typed") << 0 << "150Hz" << 130 << "150Hz";
    QTest::newRow("low 20") << 0 << "20" << 0 << "20Hz";
    QTest::newRow("low 1002 refused, stays typed") << 0 << "1002" << -1 << "1002";
    QTest::newRow("low letters refused as typed") << 0 << "x" << -1 << "";
    QTest::newRow("low grouped digits accepted: the stored cut again") << 0 << "1,001" << -1 << storedLowCut;
}

// A confirmed cut: store, slider, text and chart follow, one frame. On the low cut, text the
// validator refuses never confirms and stays in the edit. Text whose digits hold no number (and
// on the high cut NaN) is replaced by the stored value and sends nothing; leaving the high-cut
// edit then confirms that value again. A high cut without any digit counts as 0 kHz.
void TestEqHLCut::typedCut()
{
    QFETCH(int, num);
    QFETCH(QString, typed);
    QFETCH(int, word);
    QFETCH(QString, text);
    build(1);
    Channel_Param &rec = AllData::channel_parm[12];
    const int before = num == 0 ? rec.hpf : rec.lpf;
    WidgetEvents::typeAndConfirm(panel->edit(num), typed);
    const int stored = num == 0 ? rec.hpf : rec.lpf;
    if (word < 0) {
        const QString shown = num == 0 ? text : QString::number(before / 100.0 + 4) + "KHz";
        QCOMPARE(stored, before);
        QCOMPARE(panel->edit(num)->text(), shown);
        QCOMPARE(spy->count(), 0);
        WidgetEvents::focusOut(panel->edit(num));
        QCOMPARE(panel->edit(num)->text(), shown);
        QCOMPARE(spy->count(), num == 0 ? 0 : 1);
        QCOMPARE(num == 0 ? rec.hpf : rec.lpf, before);
        return;
    }
    QCOMPARE(stored, word);
    QCOMPARE(panel->slider(num)->value(), word);
    QCOMPARE(panel->edit(num)->text(), text);
    const PEQ_Param peq = chart->peqParam();
    QCOMPARE(int(num == 0 ? peq.hpf_freq : peq.lpf_freq),
             num == 0 ? AllData::IndexToFreq(word) : 4000 + 10 * word);
    const int item = num == 0 ? 4 : 5;
    QCOMPARE(sentFrames(*spy), (SentFrames{{frames::key(4, item), frames::param16(4, item, word)}}));
}

void TestEqHLCut::refusedLowCutStaysInEdit()
{
    build(0);
    panel->slider(0)->setValue(100);
    spy->clear();
    MyLineEdit *edit = panel->edit(0);
    WidgetEvents::typeAndConfirm(edit, "5000");
    QVERIFY(!edit->hasAcceptableInput());
    WidgetEvents::focusOut(edit);
    QCOMPARE(edit->text(), QString("5000"));
    QCOMPARE(AllData::channel_parm[2].hpf, 100);
    QCOMPARE(spy->count(), 0);
}

// Confirming a text that the panel wrote, unchanged, stores the same value again: the high cut's
// 4.69KHz gives 69 on Return and again when the focus leaves. The low cut's own text carries
// its unit, which the validator refuses, so it confirms nothing.
void TestEqHLCut::shownTextConfirmedSendsAgain()
{
    build(0);
    panel->slider(0)->setValue(100);
    panel->slider(1)->setValue(69);
    spy->clear();
    for (int n = 0; n < 2; ++n) {
        QTest::keyClick(panel->edit(n), Qt::Key_Return);
        WidgetEvents::focusOut(panel->edit(n));
    }
    QCOMPARE(panel->edit(0)->text(), QString("120Hz"));
    QCOMPARE(panel->edit(1)->text(), QString("4.69KHz"));
    QCOMPARE(AllData::channel_parm[2].hpf, 100);
    QCOMPARE(AllData::channel_parm[2].lpf, 69);
    const QPair<QByteArray, QByteArray> again{frames::key(4, 3), frames::param16(4, 3, 69)};
    QCOMPARE(sentFrames(*spy), (SentFrames{again, again}));
}

void TestEqHLCut::focusShowsEngineChart_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("chartIndex");
    QTest::newRow("echo") << 0 << 2;
    QTest::newRow("reverb") << 1 << 12;
}

void TestEqHLCut::focusShowsEngineChart()
{
    QFETCH(int, kind);
    QFETCH(int, chartIndex);
    build(kind);
    QSignalSpy change(panel.get(), SIGNAL(eff_chart_change(int)));
    WidgetEvents::focusIn(panel->slider(0));
    WidgetEvents::focusIn(panel->edit(0));
    WidgetEvents::focusIn(panel->slider(1));
    WidgetEvents::focusIn(panel->edit(1));
    QCOMPARE(change.count(), 4);
    for (const QList<QVariant> &args : change)
        QCOMPARE(args.at(0).toInt(), chartIndex);
    QCOMPARE(spy->count(), 0);
}

// A parameter file may leave words out of range: the reload shows and stores them as the
// sliders hold them, and sends nothing.
void TestEqHLCut::reloadClampsWithoutSending()
{
    build(1);
    AllData::channel_parm[12].lpf = 2000;
    AllData::channel_parm[12].hpf = -5;
    panel->InitShowData();
    QCOMPARE(AllData::channel_parm[12].lpf, 1400);
    QCOMPARE(AllData::channel_parm[12].hpf, 0);
    QCOMPARE(panel->edit(1)->text(), QString("18KHz"));
    QCOMPARE(panel->edit(0)->text(), QString("20Hz"));
    QCOMPARE(int(chart->peqParam().lpf_freq), 18000);
    QCOMPARE(spy->count(), 0);

    // A slider whose value does not change leaves its edit's text as it was.
    panel->edit(1)->setText("17.995");
    panel->edit(0)->setText("21");
    panel->InitShowData();
    QCOMPARE(panel->edit(1)->text(), QString("17.995"));
    QCOMPARE(panel->edit(0)->text(), QString("21"));

    // A word beyond the slider that already stands at its end is still normalised.
    AllData::channel_parm[12].lpf = 5000;
    panel->InitShowData();
    QCOMPARE(AllData::channel_parm[12].lpf, 1400);
    QCOMPARE(panel->edit(1)->text(), QString("18KHz"));
    QCOMPARE(spy->count(), 0);
}

void TestEqHLCut::parameterDialogOpens_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("chartIndex");
    QTest::addColumn<QString>("title");
    QTest::newRow("echo") << 0 << 2 << "回声效果参数调节";
    QTest::newRow("reverb") << 1 << 12 << "混响效果参数调节";
}

// The button shows the engine's chart and runs its dialog, refreshed from the store; the panel
// itself sends nothing. A reload of the panel reloads its dialog too.
void TestEqHLCut::parameterDialogOpens()
{
    QFETCH(int, kind);
    QFETCH(int, chartIndex);
    QFETCH(QString, title);
    build(kind);
    panel->retranslate();
    QDialog *dialog = kind == 0 ? static_cast<QDialog *>(panel->findChild<EchoEffectDialog *>())
                                : static_cast<QDialog *>(panel->findChild<ReverbEffectDialog *>());
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), title);
    QSignalSpy change(panel.get(), SIGNAL(eff_chart_change(int)));
    AllData::effect_parm[3] = 20;
    AllData::effect_parm2[3] = 20; // within every row 3 range (reverb: 0..24)
    ModalHook::setNextAnswer(QDialog::Rejected);
    QTest::mouseClick(panel->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
    QCOMPARE(ModalHook::shown().size(), 1);
    QVERIFY(ModalHook::shown().at(0).startsWith(title));
    QCOMPARE(change.count(), 1);
    QCOMPARE(change.at(0).at(0).toInt(), chartIndex);
    auto *slider3 = dialog->findChild<QAbstractSlider *>("Slider_3");
    QCOMPARE(slider3->value(), 20);
    AllData::effect_parm[3] = 17;
    AllData::effect_parm2[3] = 17;
    panel->InitShowData();
    QCOMPARE(slider3->value(), 17);
    QCOMPARE(spy->count(), 0);
}

// The mix is one value in two words: each dialog opens with the value last set, whichever
// dialog set it.
void TestEqHLCut::mixFollowsLastDialog()
{
    build(0);
    HLCut reverb(1);
    auto *echoDialog = panel->findChild<EchoEffectDialog *>();
    auto *reverbDialog = reverb.findChild<ReverbEffectDialog *>();
    auto *echoButton = panel->findChild<QPushButton *>("pushButton");
    auto *reverbButton = reverb.findChild<QPushButton *>("pushButton");
    reverb.show();

    AllData::effect_parm[0] = 30;
    AllData::effect_parm2[0] = 60; // last changed by the reverb dialog
    ModalHook::setNextAnswer(QDialog::Rejected);
    QTest::mouseClick(echoButton, Qt::LeftButton);
    QCOMPARE(echoDialog->sliderAt(0)->value(), 60);

    // The user moves the mix in the running echo dialog, then closes it.
    ModalHook::setStrict(false);
    QTimer::singleShot(0, echoDialog, [echoDialog] {
        echoDialog->sliderAt(0)->setValue(75);
        echoDialog->reject();
    });
    QTest::mouseClick(echoButton, Qt::LeftButton);
    ModalHook::setStrict(true);
    QCOMPARE(AllData::effect_parm[0], 75);
    QCOMPARE(AllData::effect_parm2[0], 75);

    ModalHook::setNextAnswer(QDialog::Rejected);
    QTest::mouseClick(echoButton, Qt::LeftButton);
    QCOMPARE(echoDialog->sliderAt(0)->value(), 75);
    ModalHook::setNextAnswer(QDialog::Rejected);
    QTest::mouseClick(reverbButton, Qt::LeftButton);
    QCOMPARE(reverbDialog->sliderAt(0)->value(), 75);
}

void TestEqHLCut::texts()
{
    QTranslator english;
    QVERIFY(english.load(":/language/en.qm"));
    const QList<QStringList> chinese = {{"回声低切", "回声高切", "回声效果参数"}, {"混响低切", "混响高切", "混响效果参数"}};
    const QList<QStringList> inEnglish = {{"ECHO LCut", "ECHO HCut", "Echo Parameters"},
                                          {"REV LCut", "REV HCut", "Rev Parameters"}};
    for (int kind : {0, 1}) {
        build(kind);
        for (bool en : {false, true}) {
            if (en)
                QCoreApplication::installTranslator(&english);
            panel->retranslate();
            const QStringList &want = en ? inEnglish[kind] : chinese[kind];
            QCOMPARE(panel->findChild<QLabel *>("label_2")->text(), want[0]);
            QCOMPARE(panel->findChild<QLabel *>("label")->text(), want[1]);
            QCOMPARE(panel->findChild<QPushButton *>("pushButton")->text(), want[2]);
        }
        QCoreApplication::removeTranslator(&english);
    }
}

QTEST_MAIN(TestEqHLCut)
#include "test_eq_hlcut.moc"
