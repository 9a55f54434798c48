/*
 * Passes channel records to charts in three ways and reads the result back with peqParam. ShowEQ
 * hands over a whole record, the SetChart functions select one band and may change it, and
 * chartBandsHook copies band values alone. A test usually fills a record with fillRecord, makes
 * the call by channel number and looks at the chart entered under that number in AllData::isChart.
 * Channels without a chart and numbers outside the table are tried as well and have to be ignored.
 */
#include "chartsupport.h"
#include "testsupport.h"

#include "data/alldata.h"

#include <QSignalSpy>

namespace {

// Fills all 31 bands whatever the count says, so a copy past band_count shows up in the chart.
// Band 4, for instance, gets 500 Hz, gain 4 - 3 = 1 and Q 0.9; the gains repeat every seven bands.
void fillRecord(int ch, int bands, int hpf, int lpf)
{
    Channel_Param &rec = AllData::channel_parm[ch];
    std::memset(&rec, 0, sizeof(rec));
    for (int b = 0; b < 31; ++b) {
        rec.freq[b] = 100.0f * (b + 1);
        rec.gain[b] = float(b % 7) - 3;
        rec.q[b] = 0.5f + 0.1f * b;
    }
    rec.hpf = hpf;
    rec.lpf = lpf;
    rec.hpf_on = 1;
    rec.lpf_on = 1;
    rec.band_count = bands;
    // Starts at 1 so that a flag cleared by ShowEQ can be told from one it left alone.
    std::fill(std::begin(rec.marker_flags), std::end(rec.marker_flags), uint8_t(1));
}

} // namespace

class TestEqChartFeeding : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showEqCorners_data();
    void showEqCorners();
    void showEqCopiesBandsInUse();
    void showEqBypassAndMarkers_data();
    void showEqBypassAndMarkers();
    void showEqWithoutChart();

    void setterSelectsOnly();
    void settersApply();
    void settersIgnoreBadChannels();

    void importHookInstalled();
    void importHookCopiesBands();
    void importHookIgnoresMissingCharts();

private:
    std::unique_ptr<Chartview> charts[AllData::kChannelCount];
};

void TestEqChartFeeding::init()
{
    std::memset(AllData::channel_parm, 0, sizeof(AllData::channel_parm));
    // A channel left out here, such as 7, has no chart and serves as a missing one later.
    for (int ch : {0, 1, 2, 3, 6, 12}) {
        charts[ch] = std::make_unique<Chartview>();
        AllData::isChart[ch] = charts[ch].get();
    }
    // The selection is common to all charts, so clearing it through one is enough; otherwise it
    // could carry over from the test before.
    charts[0]->selectPoint(-1);
}

void TestEqChartFeeding::cleanup()
{
    for (auto &chart : charts)
        chart.reset();
    for (Chartview *chart : AllData::isChart)
        QCOMPARE(chart, nullptr); // a destroyed chart leaves no dangling entry
}

// The numbers reach the chart unchanged, whether the record keeps Hz or an index: 472 arrives as
// 472.0, not as a frequency looked up for it. Even 65535 and -1 are not limited.
void TestEqChartFeeding::showEqCorners_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("hpf");
    QTest::addColumn<int>("lpf");
    QTest::addColumn<float>("hpfHz");
    QTest::addColumn<float>("lpfHz");
    QTest::newRow("music: Hz as stored") << 0 << 30 << 18000 << 30.0f << 18000.0f;
    QTest::newRow("microphone: Hz as stored") << 1 << 80 << 12000 << 80.0f << 12000.0f;
    QTest::newRow("echo: index and step without any scale conversion") << 2 << 100 << 600 << 100.0f << 600.0f;
    QTest::newRow("reverb: index and step without any scale conversion") << 12 << 472 << 1400 << 472.0f << 1400.0f;
    QTest::newRow("reverb: lowest values as stored") << 12 << 0 << 0 << 0.0f << 0.0f;
    QTest::newRow("main output: as stored") << 3 << 20 << 20000 << 20.0f << 20000.0f;
    QTest::newRow("subwoofer: two indexes without any scale conversion") << 6 << 30 << 200 << 30.0f << 200.0f;
    QTest::newRow("words beyond every scale: as stored") << 6 << 65535 << -1 << 65535.0f << -1.0f;
}

void TestEqChartFeeding::showEqCorners()
{
    QFETCH(int, ch);
    QFETCH(int, hpf);
    QFETCH(int, lpf);
    QFETCH(float, hpfHz);
    QFETCH(float, lpfHz);
    fillRecord(ch, ch <= 1 ? 7 : 5, hpf, lpf);
    AllData::ShowEQ(ch);
    const PEQ_Param peq = AllData::isChart[ch]->peqParam();
    QCOMPARE(peq.hpf_freq, hpfHz);
    QCOMPARE(peq.lpf_freq, lpfHz);
    QCOMPARE(peq.hpf_type, 1);
    QCOMPARE(peq.lpf_type, 1);
    // One Q of 0.707 and three zeros. The inner parentheses keep the comma in the template
    // arguments from splitting the macro's own.
    QCOMPARE(AllData::isChart[ch]->sectionQs(0), (std::array<float, 4>{0.707f, 0, 0, 0}));
}

void TestEqChartFeeding::showEqCopiesBandsInUse()
{
    for (int ch : {0, 12, 6}) {
        const int n = ch == 0 ? 7 : 5;
        fillRecord(ch, n, 20, 20000);
        AllData::ShowEQ(ch);
        const PEQ_Param peq = AllData::isChart[ch]->peqParam();
        QCOMPARE(peq.band_count, n);
        // With n = 7, band 7 holds 800 Hz in the record but must read 0 in the chart, so the loop
        // runs over all 31 places, not just those in use.
        for (int b = 0; b < 31; ++b) {
            const bool inUse = b < n;
            QCOMPARE(peq.freq[b], inUse ? AllData::channel_parm[ch].freq[b] : 0.0f);
            QCOMPARE(peq.gain[b], inUse ? AllData::channel_parm[ch].gain[b] : 0.0f);
            QCOMPARE(peq.q[b], inUse ? AllData::channel_parm[ch].q[b] : 0.0f);
            QCOMPARE(peq.type[b], 0);
        }
    }
}

// hpfShown follows hpf_on alone, while the high-pass marker stops being selectable only when both
// filters are off. The bypass words 255 and 1 both show as bypassed.
void TestEqChartFeeding::showEqBypassAndMarkers_data()
{
    QTest::addColumn<int>("bypass");
    QTest::addColumn<int>("hpfOn");
    QTest::addColumn<int>("lpfOn");
    QTest::addColumn<bool>("bypassed");
    QTest::addColumn<bool>("hpfSelectable");
    QTest::addColumn<bool>("hpfShown");
    QTest::newRow("defaults") << 0 << 1 << 1 << false << true << true;
    QTest::newRow("bypass 255") << 255 << 1 << 1 << true << true << true;
    QTest::newRow("high-pass off") << 0 << 0 << 1 << false << true << false;
    QTest::newRow("both off") << 1 << 0 << 0 << true << false << false;
}

void TestEqChartFeeding::showEqBypassAndMarkers()
{
    QFETCH(int, bypass);
    QFETCH(int, hpfOn);
    QFETCH(int, lpfOn);
    QFETCH(bool, bypassed);
    QFETCH(bool, hpfSelectable);
    QFETCH(bool, hpfShown);
    fillRecord(0, 7, 30, 18000);
    Channel_Param &rec = AllData::channel_parm[0];
    rec.bypass = bypass;
    rec.hpf_on = hpfOn;
    rec.lpf_on = lpfOn;
    rec.marker_flags[1] = 1;
    AllData::ShowEQ(0);
    Chartview *chart = AllData::isChart[0];
    QCOMPARE(chart->isBypassed(), bypassed);
    QCOMPARE(chart->hpfIsSelectable(), hpfSelectable);
    QCOMPARE(chart->lpfIsSelectable(), true);
    QCOMPARE(chart->hpfIsShown(), hpfShown);
    QCOMPARE(chart->lpfIsShown(), true);
    // ShowEQ writes its decision back to the record: flag 0 for selecting the high-pass marker,
    // flag 2 for showing it. Flag 1 stays set in each row, even with lpf_on at 0.
    QCOMPARE(int(rec.marker_flags[0]), hpfSelectable ? 1 : 0);
    QCOMPARE(int(rec.marker_flags[1]), 1);
    QCOMPARE(int(rec.marker_flags[2]), hpfShown ? 1 : 0);
}

void TestEqChartFeeding::showEqWithoutChart()
{
    fillRecord(7, 5, 30, 18000);
    AllData::channel_parm[7].hpf_on = 0;
    AllData::ShowEQ(7); // no EQ record of its own: nothing at all
    QCOMPARE(int(AllData::channel_parm[7].marker_flags[2]), 1);

    charts[1].reset(); // microphone chart gone: only the record's flags change
    fillRecord(1, 7, 30, 18000);
    AllData::channel_parm[1].hpf_on = 0;
    AllData::ShowEQ(1);
    QCOMPARE(int(AllData::channel_parm[1].marker_flags[2]), 0);
    // There is no record to look at afterwards, so returning normally is the whole check.
    AllData::ShowEQ(-1);
    AllData::ShowEQ(40);
}

// With false as the last argument a setter just moves the selection; the 2.5, 5000 and 9.0 passed
// along must not reach the curve.
void TestEqChartFeeding::setterSelectsOnly()
{
    fillRecord(0, 7, 30, 18000);
    AllData::ShowEQ(0);
    Chartview *chart = AllData::isChart[0];
    const PEQ_Param before = chart->peqParam();
    AllData::SetChartGain(3, 2.5f, 0, false);
    QCOMPARE(chart->PEQ_N_Value(), 3);
    AllData::SetChartFreq(4, 5000, 0, false);
    QCOMPARE(chart->PEQ_N_Value(), 4);
    AllData::SetChartQ(5, 9.0f, 0, false);
    QCOMPARE(chart->PEQ_N_Value(), 5);
    const PEQ_Param after = chart->peqParam();
    // Comparing the bytes also covers the bands and corners that the three calls do not name.
    QCOMPARE(std::memcmp(&before, &after, sizeof(PEQ_Param)), 0);
}

void TestEqChartFeeding::settersApply()
{
    fillRecord(0, 7, 30, 18000);
    AllData::ShowEQ(0);
    Chartview *chart = AllData::isChart[0];
    AllData::SetChartGain(3, 2.5f, 0, true);
    QCOMPARE(chart->peqParam().gain[3], 2.5f);
    // 25000 is limited to 20000 on its way into the chart.
    AllData::SetChartFreq(3, 25000, 0, true);
    QCOMPARE(chart->peqParam().freq[3], 20000.0f);
    AllData::SetChartFreq(2, 1500, 0, true);
    QCOMPARE(chart->PEQ_N_Value(), 2);
    QCOMPARE(chart->peqParam().freq[2], 1500.0f);
    AllData::SetChartQ(6, 4.5f, 0, true);
    QCOMPARE(chart->peqParam().q[6], 4.5f);
    QCOMPARE(chart->PEQ_N_Value(), 6);
    // The selection is shared: the reverb chart sees band 6 selected too.
    QCOMPARE(AllData::isChart[12]->PEQ_N_Value(), 6);
}

void TestEqChartFeeding::settersIgnoreBadChannels()
{
    charts[3].reset();
    // None of these has a chart: 7 never got one, 3 has just lost its own and the rest name no
    // channel.
    for (int ch : {-1, 3, 7, 20, 1000}) {
        AllData::SetChartGain(1, 3, ch, true);
        AllData::SetChartFreq(1, 300, ch, true);
        AllData::SetChartQ(1, 2, ch, true);
    }
    // One chart can answer for all, since the selection is shared; -1 is what init set.
    QCOMPARE(AllData::isChart[0]->PEQ_N_Value(), -1);
}

void TestEqChartFeeding::importHookInstalled()
{
    // The charts built in init have already installed the hook, so without this reset the check
    // would prove nothing about the constructor.
    AllData::chartBandsHook = nullptr;
    Chartview chart;
    QVERIFY(AllData::chartBandsHook != nullptr);
}

void TestEqChartFeeding::importHookCopiesBands()
{
    Chartview *chart = AllData::isChart[0];
    PEQ_Param old = makeCurve({{50, 1, 1}, {100, 2, 1}, {200, 3, 1}, {400, 4, 1}, {800, 5, 1},
                               {1600, 6, 1}, {3200, 7, 1}},
                              45, 15000, 7, 7);
    // Band 10 lies past the seven in use and shows that the hook leaves unused places alone too.
    old.freq[10] = 123;
    chart->setPeqParam(old);
    fillRecord(0, 7, 30, 18000);
    AllData::chartBandsHook(0, 5);
    const PEQ_Param peq = chart->peqParam();
    const Channel_Param &rec = AllData::channel_parm[0];
    for (int b = 0; b < 5; ++b) {
        QCOMPARE(peq.freq[b], rec.freq[b]);
        QCOMPARE(peq.gain[b], rec.gain[b]);
        QCOMPARE(peq.q[b], rec.q[b]);
    }
    for (int b : {5, 6, 10}) {
        QCOMPARE(peq.freq[b], old.freq[b]);
        QCOMPARE(peq.gain[b], old.gain[b]);
        QCOMPARE(peq.q[b], old.q[b]);
    }
    // The record holds 30 and 18000, so 45 and 15000 can only be the chart's former corners. The 5
    // passed to the hook does not become the band count either.
    QCOMPARE(peq.hpf_freq, 45.0f);
    QCOMPARE(peq.lpf_freq, 15000.0f);
    QCOMPARE(peq.hpf_type, 7);
    QCOMPARE(peq.lpf_type, 7);
    QCOMPARE(peq.band_count, 7);
}

void TestEqChartFeeding::importHookIgnoresMissingCharts()
{
    const PEQ_Param before = AllData::isChart[0]->peqParam();
    fillRecord(0, 7, 30, 18000);
    charts[1].reset();
    for (int ch : {-1, 1, 7, 20}) {
        AllData::chartBandsHook(ch, 5);
    }
    // A negative count copies nothing, even on a channel that has a chart.
    AllData::chartBandsHook(0, -3);
    const PEQ_Param after = AllData::isChart[0]->peqParam();
    QCOMPARE(std::memcmp(&before, &after, sizeof(PEQ_Param)), 0);
    AllData::chartBandsHook(0, 99); // more bands than a record has: all 31 copied, no overrun
    // Band 30 is the last one of the record, with Q 0.5 + 0.1 * 30 = 3.5.
    QCOMPARE(AllData::isChart[0]->peqParam().q[30], AllData::channel_parm[0].q[30]);
}

QTEST_MAIN(TestEqChartFeeding)
#include "test_eq_chartfeeding.moc"
