/*
 * Checks the static state of AllData: its starting values, what InitData writes and what it leaves
 * alone, which record ResetEQData touches, and that ClearWidgets nulls the widget pointers. That
 * state belongs to the whole process, so the tests share it. Qt Test runs the slots in the order
 * they are declared, and initialValues has to stay first, before the other tests write to the same
 * statics. Single values that InitData does not restore are put back by hand.
 */
#include "data/alldata.h"

#include <QtTest>


class TestDataStore : public QObject
{
    Q_OBJECT

private slots:
    void initialValues();
    void initDataDefaults();
    void initDataLeavesSingleValues();
    void resetEQData_data();
    void resetEQData();
    void clearWidgets();
};

void TestDataStore::initialValues()
{
    QCOMPARE(AllData::music_input, 1);
    QCOMPARE(AllData::music_balance, 50);
    QCOMPARE(AllData::mode_num, 1);
    QCOMPARE(int(AllData::update_mode), 1);
    QCOMPARE(AllData::device_port, QStringLiteral("8080"));
    QCOMPARE(AllData::device_ip, QString::fromLatin1(AllData::kDefaultDeviceIp));
    QVERIFY(AllData::chartBandsHook == nullptr);
    QVERIFY(AllData::DataPC.isEmpty());
    QVERIFY(AllData::style_normal.startsWith(QStringLiteral("QPushButton {")));
    // A split gives one piece more than the separator occurs, so 3 pieces mean two state rules
    // after the plain one.
    QCOMPARE(AllData::style_normal.split(QStringLiteral("           QPushButton:")).size(), 3);
    QCOMPARE(AllData::style_select.split(QStringLiteral("           QPushButton:")).size(), 3);
}

void TestDataStore::initDataDefaults()
{
    // Dirties one slot in each array, so the zero checks at the end prove that InitData writes
    // them.
    AllData::effect_parm2[15] = 9;
    AllData::main_vol[2] = 9;
    AllData::InitData();
    const Channel_Param &main = AllData::channel_parm[3];
    QCOMPARE(main.band_count, 5);
    const float freqs[] = {63, 160, 250, 400, 630};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(main.freq[i], freqs[i]);
        QCOMPARE(main.gain[i], 0.0f);
        QCOMPARE(main.q[i], 1.0f);
    }
    // Slots 10 and 30 lie past the five bands in use; the defaults fill them too.
    QCOMPARE(main.freq[10], 200.0f);
    QCOMPARE(main.freq[30], 20000.0f);
    QCOMPARE(main.hpf, 50);
    QCOMPARE(main.lpf, 20000);
    QCOMPARE(main.hpf_on, 1);
    QCOMPARE(main.lpf_on, 0);
    QCOMPARE(main.bypass, 0);
    QCOMPARE(main.eq_mode, 127);
    QCOMPARE(main.phase, 0);
    QCOMPARE(main.index, 3);
    QCOMPARE(int(main.marker_flags[3]), 1);
    // Expected band count by record index. The loop reads this table up to kChannelCount, so it
    // needs an entry for each record.
    const int counts[] = {7, 7, 5, 5, 5, 5, 5, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < AllData::kChannelCount; ++k) {
        QCOMPARE(AllData::channel_parm[k].band_count, counts[k]);
        QCOMPARE(AllData::channel_parm[k].index, k);
    }
    QCOMPARE(AllData::effect_parm2[15], 0);
    QCOMPARE(AllData::main_vol[2], 0);
}

void TestDataStore::initDataLeavesSingleValues()
{
    AllData::music_balance = 70;
    AllData::mode_num = 4;
    AllData::InitData();
    QCOMPARE(AllData::music_balance, 70);
    QCOMPARE(AllData::mode_num, 4);
    // InitData has just been shown not to restore these two, so the starting values go back by
    // hand.
    AllData::music_balance = 50;
    AllData::mode_num = 1;
}

void TestDataStore::resetEQData_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("resetRecord"); // -1: nothing changes
    QTest::newRow("-1 with current_page_Id 1 resets record 1") << 1 << -1 << 1;
    QTest::newRow("-1 with current_page_Id 4 resets record 4, not the subwoofer's") << 4 << -1 << 4;
    QTest::newRow("-1 with current_page_Id 0") << 0 << -1 << 0;
    QTest::newRow("-1 with current_page_Id 7 resets record 7") << 7 << -1 << 7;
    QTest::newRow("-1 with current_page_Id 19 resets record 19") << 19 << -1 << 19;
    QTest::newRow("-1 with current_page_Id 20 ignored") << 20 << -1 << -1;
    QTest::newRow("-1 with current_page_Id -1 ignored") << -1 << -1 << -1;
    QTest::newRow("reverb by index") << 0 << 12 << 12;
    QTest::newRow("5-band record by index") << 0 << 3 << 3;
    // The page is 0 here, so falling back to the current page would reset record 0 and fail the
    // row.
    QTest::newRow("index 20 ignored") << 0 << 20 << -1;
    QTest::newRow("index -2 ignored") << 0 << -2 << -1;
}

void TestDataStore::resetEQData()
{
    QFETCH(int, tab);
    QFETCH(int, ch);
    QFETCH(int, resetRecord);
    AllData::InitData();
    // Fills each record with values a reset does not produce, so changed and untouched slots can
    // be told apart.
    for (Channel_Param &rec : AllData::channel_parm) {
        for (int i = 0; i < 31; ++i) {
            rec.gain[i] = 5.0f;
            rec.q[i] = 2.0f;
            rec.freq[i] = 1234.0f;
        }
    }
    AllData::current_page_Id = tab;
    AllData::ResetEQData(ch);
    // Restored before the checks, because a failing QCOMPARE returns at once and would leave the
    // page set for later rows.
    AllData::current_page_Id = 0;

    for (int k = 0; k < AllData::kChannelCount; ++k) {
        const Channel_Param &rec = AllData::channel_parm[k];
        for (int i = 0; i < 31; ++i) {
            const bool reset = (k == resetRecord && i < 7); // always seven bands
            QCOMPARE(rec.gain[i], reset ? 0.0f : 5.0f);
            QCOMPARE(rec.q[i], reset ? 1.0f : 2.0f);
            QCOMPARE(rec.freq[i], 1234.0f);
        }
    }
}

void TestDataStore::clearWidgets()
{
    // The pointers hold the address of a local int, so ClearWidgets may only null them; deleting
    // or using them as widgets would be undefined behaviour.
    int dummy = 0;
    AllData::isEQPass[6] = reinterpret_cast<EQPass *>(&dummy);
    AllData::isPhase[0] = reinterpret_cast<Phase *>(&dummy);
    AllData::isHLCut_OnOff[3] = reinterpret_cast<HLCut_OnOff *>(&dummy);
    AllData::isEchoCut = reinterpret_cast<HLCut *>(&dummy);
    AllData::isReverbCut = reinterpret_cast<HLCut *>(&dummy);
    AllData::ClearWidgets();
    for (int i = 0; i < 7; ++i) {
        QVERIFY(!AllData::isEQPass[i]);
        QVERIFY(!AllData::isPhase[i]);
        QVERIFY(!AllData::isHLCut_OnOff[i]);
    }
    QVERIFY(!AllData::isEchoCut);
    QVERIFY(!AllData::isReverbCut);
}

QTEST_GUILESS_MAIN(TestDataStore)
#include "test_data_store.moc"
