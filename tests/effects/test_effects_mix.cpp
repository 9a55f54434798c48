// The effect mix is one device value kept in both store arrays: a change in
// either dialog reaches the other and the saved parameter file.
#include "data/alldata.h"
#include "effects/echoeffectdialog.h"
#include "effects/reverbeffectdialog.h"
#include "effectsupport.h"
#include "testsupport.h"

#include <QWidget>
#include <QtTest>
#include <algorithm>

class TestEffectMix : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void mixReachesTheOtherDialogAndTheFile_data();
    void mixReachesTheOtherDialogAndTheFile();
    void reloadStoresOnlyTheDialogsOwnWord();
};

void TestEffectMix::initTestCase()
{
    isolateSettings();
}

void TestEffectMix::init()
{
    std::fill(std::begin(AllData::effect_parm), std::end(AllData::effect_parm), 0);
    std::fill(std::begin(AllData::effect_parm2), std::end(AllData::effect_parm2), 0);
    AllData::language = 0;
}

void TestEffectMix::mixReachesTheOtherDialogAndTheFile_data()
{
    QTest::addColumn<bool>("fromEcho");
    QTest::addColumn<int>("pageUps");
    QTest::addColumn<QString>("readout");

    QTest::newRow("echo dialog to 30") << true << 3 << "回声 70%";
    QTest::newRow("echo dialog to 100") << true << 10 << "混响 100%";
    QTest::newRow("reverb dialog to 70") << false << 7 << "混响 70%";
    QTest::newRow("reverb dialog to 50") << false << 5 << "回声+混响 ";
}

void TestEffectMix::mixReachesTheOtherDialogAndTheFile()
{
    QFETCH(bool, fromEcho);
    QFETCH(int, pageUps);
    QFETCH(QString, readout);
    const int mix = pageUps * 10;

    TempWorkDir dir;
    QWidget panel;  // the opener owns both dialogs
    auto *echo = new EchoEffectDialog(&panel);
    auto *reverb = new ReverbEffectDialog(&panel);
    echo->InitShowData();
    reverb->InitShowData();

    QAbstractSlider *moved = fromEcho ? echo->sliderAt(0) : reverb->sliderAt(0);
    pressKeys(moved, Qt::Key_PageUp, pageUps);
    QCOMPARE(AllData::effect_parm[0], mix);
    QCOMPARE(AllData::effect_parm2[0], mix);

    // The other dialog shows it on its next reload.
    echo->InitShowData();
    reverb->InitShowData();
    QCOMPARE(echo->sliderAt(0)->value(), mix);
    QCOMPARE(reverb->sliderAt(0)->value(), mix);
    QCOMPARE(echo->lineEditAt(0)->text(), readout);
    QCOMPARE(reverb->lineEditAt(0)->text(), readout);

    // Saved and opened again, the file carries the same mix.
    QString error;
    QVERIFY2(AllData::SaveDataFile(dir.file(QStringLiteral("mix.vd")), &error), qPrintable(error));
    AllData::effect_parm[0] = AllData::effect_parm2[0] = -1;
    QVERIFY2(AllData::LoadDataFile(dir.file(QStringLiteral("mix.vd")), &error), qPrintable(error));
    QCOMPARE(AllData::effect_parm[0], mix);
    QCOMPARE(AllData::effect_parm2[0], mix);
}

// Both words hold a mix outside the sliders (an upload keeps its values as read). Each reload
// bounds only its own dialog's word, so the reverb dialog still finds the stored 150; a move of
// the user's writes both words again.
void TestEffectMix::reloadStoresOnlyTheDialogsOwnWord()
{
    QWidget panel;
    auto *echo = new EchoEffectDialog(&panel);
    auto *reverb = new ReverbEffectDialog(&panel);
    AllData::effect_parm[0] = 50;
    AllData::effect_parm2[0] = 100;
    echo->InitShowData();
    reverb->InitShowData();
    FrameLog echoLog(echo);
    FrameLog reverbLog(reverb);

    AllData::effect_parm[0] = AllData::effect_parm2[0] = 150;
    echo->InitShowData();
    QCOMPARE(echo->sliderAt(0)->value(), 100);
    QCOMPARE(AllData::effect_parm[0], 100);
    QCOMPARE(echo->lineEditAt(0)->text(), QStringLiteral("混响 100%"));
    reverb->InitShowData();
    QCOMPARE(AllData::effect_parm2[0], 150);
    QCOMPARE(reverb->lineEditAt(0)->text(), QString());
    QCOMPARE(AllData::effect_parm[0], 100);
    QCOMPARE(echoLog.count() + reverbLog.count(), 0);

    echo->sliderAt(0)->setValue(30);
    QCOMPARE(AllData::effect_parm[0], 30);
    QCOMPARE(AllData::effect_parm2[0], 30);
    QCOMPARE(echoLog.count(), 1);
    QCOMPARE(echoLog.frame(0), frames::param(4, 29, 30));
    QCOMPARE(reverbLog.count(), 0);
}

QTEST_MAIN(TestEffectMix)
#include "test_effects_mix.moc"
