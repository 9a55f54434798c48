/*
 * Checks the equalizer chart's numbers, mouse handling, stored values and pictures against
 * expectations worked out separately in the test. Response curves are held against the
 * double-precision formulas in the reference namespace, and pixel positions against constants that
 * hold for a 670 x 210 chart. A typical case shows a chart, gives it a curve with setPeqParam,
 * then presses and drags at positions read back from the chart's own hit rectangles, and looks at
 * the emitted signals and the stored parameters. The selected point is shared by every Chartview,
 * so it is cleared before each case and several tests use two or three charts to exercise that
 * sharing.
 */
#include "chartsupport.h"
#include "testsupport.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <limits>


namespace {

// Natural logarithm of 20, the frequency at the plot's left edge; the horizontal axis is linear in
// ln(f), so a position is (ln f - kLn20) times the pixels per unit of ln.
constexpr double kLn20 = 2.995732273553991;
// The plot is 630 px wide and spans 20 Hz to 20 kHz, which is three decades of 210 px each;
// dividing by ln 10 gives about 91.2 px per unit of natural logarithm. Tests that resize the chart
// must not use this constant.
constexpr double kPxPerLn = 630.0 / 3.0 / 2.302585092994046; // at 670 x 210
// The plot is 175 px high for the 30 dB from +15 to -15, about 5.83 px per dB. Like the horizontal
// scale this holds at a chart height of 210 only.
constexpr double kPxPerDb = 175.0 / 30.0;
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The frequency a drag to pixel column x stands for at 670 x 210.
int dragFreq(int x)
{
    // Columns on or left of the plot's edge give exactly 20 Hz, so rounding in the power below
    // cannot yield 19.
    if (x <= 25)
        return 20;
    // 655 is 25 + 630, the right edge; the edge column itself already counts as 20000 Hz.
    if (x >= 655)
        return 20000;
    // Undoes the logarithmic axis and drops the fraction: column 381 is 356 px into the plot, 356
    // / 210 = 1.695 decades above 20 Hz, about 991.4, so 991. The shortened base 2.71828 and the
    // float casts matter because a result close to a whole number could otherwise truncate to its
    // neighbour.
    return int(float(std::pow(2.71828, (x - 25) / kPxPerLn + double(2.9957323f))));
}

// Expected gain for a drag to pixel row y at a height of 210. Row 15 is +15 dB and each 5.83 px
// down costs 1 dB, so row 73 gives 15 - 58 / 5.833 = 5.06 dB. Rows outside the plot are held at
// the limits: row -30 would be 22.7 and becomes 15.
float dragGain(int y)
{
    // The division is done in double and cut to float before the clamp, so a caller compares with
    // a small tolerance instead of exact equality.
    return std::clamp(float(15 - (y - 15) / kPxPerDb), -15.0f, 15.0f);
}

// What happens to a chart after its point was selected.
enum SelectionStep { EnableDrawing, Resize, SelectPoint };

// Unpacks the first argument of the newest emission. The spy must have recorded something, because
// last() on an empty list is not allowed; callers therefore check the count first.
GEQ_Param lastPoint(const QSignalSpy &spy)
{
    return spy.last().at(0).value<GEQ_Param>();
}

// The section Qs of each pass-filter type, as the chart's type table lists them.
QVector<double> sectionTable(int type)
{
    // The list is indexed by filter type 0 to 9, and the sections of a type are cascaded, so their
    // dB values add up. Type 0 has no section and so contributes 0 dB.
    static const QVector<QVector<double>> table = {
        {}, {0.707}, {0.577}, {0.5}, {1.306, 0.5412}, {0.577, 0.577}, {0.707, 0.707},
        {2.536, 0.9, 0.601, 0.51}, {0.577, 0.577, 0.577, 0.577}, {0.5412, 1.306, 0.5412, 1.306}};
    // value() returns an empty list for an index outside the table, so an unknown type reads as
    // having no sections instead of failing.
    return table.value(type);
}

} // namespace

// Qt Test runs the private slots as test functions, and a slot ending in _data supplies the rows
// for the slot of the same name without the ending. The two must agree on column names and types,
// since QFETCH looks the columns up by name at run time.
class TestEqChartview : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void bandResponses_data();
    void bandResponses();
    void responseAnchors();
    void passFilterTypes_data();
    void passFilterTypes();
    void sampleGrids();

    void geometryAtDefaultSize();
    void mapping_data();
    void mapping();
    void readoutStaysInside_data();
    void readoutStaysInside();
    void resizeRebuildsAndReselects();
    void onlyAPressAnnouncesTheSelection_data();
    void onlyAPressAnnouncesTheSelection();

    void pressSelectsMarkers();
    void passMarkerSelection();
    void stackedMarkersCycle();
    void noGeometryIgnoresMouse();

    void leftDrag_data();
    void leftDrag();
    void leftDragKeepsTheHeldQ_data();
    void leftDragKeepsTheHeldQ();
    void rightDrag_data();
    void rightDrag();
    void frequencyLock();
    void emptyPressDisarmsDrag();
    void passMarkerDrag();

    void defaults();
    void peqParamClampsBandsInUse();
    void hlValueClamp_data();
    void hlValueClamp();
    void selectedSetters();
    void limitBandFreqRules();
    void invertedRangesAreRefused_data();
    void invertedRangesAreRefused();
    void sectionTypes();
    void drawEnabledFreezesPicture();
    void heldRedrawsDrawOnceAtTheEnd();
    void neverSizedChartDrawsNothing();
    void chartTooSmallForTextSetsNoFontSize_data();
    void chartTooSmallForTextSetsNoFontSize();

    void noDataShowsGridOnly();
    void flatCurveOnZeroLine();
    void badValuesStayOutOfTheMaths();
    void heldQIsDrawn_data();
    void heldQIsDrawn();
    void brokenQDrawsTheOtherBands_data();
    void brokenQDrawsTheOtherBands();
    void highPassLeavesThroughTheBottom();
    void hugeGainDrawsAboveThePlot_data();
    void hugeGainDrawsAboveThePlot();
    void bandTypeWords_data();
    void bandTypeWords();
    void foreignSelectionShowsNothing();
    void selectedRedrawAfterAnotherChartsPress();
};

// Qt Test calls init before each test function and again before each data row. The selected point
// outlives the chart that set it, so without this step a row would start with whatever its
// predecessor left selected.
void TestEqChartview::init()
{
    // Any instance can clear the shared point, so a short-lived chart that is never shown is
    // enough.
    Chartview reset;
    reset.selectPoint(-1);
}

// ------------------------------------------------------------- responses

void TestEqChartview::bandResponses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<float>("f");
    QTest::addColumn<float>("f0");
    QTest::addColumn<float>("q");
    QTest::addColumn<float>("gain");
    // The float parameters turn the integer literals of the rows into float, which the columns
    // require: a streamed int would not match a column declared as float.
    auto row = [](const char *name, const char *kind, float f, float f0, float q, float g) {
        QTest::newRow(name) << QString::fromLatin1(kind) << f << f0 << q << g;
    };
    row("peak at centre +6", "peak", 1000, 1000, 1.0f, 6);
    row("peak octave below", "peak", 500, 1000, 1.0f, 6);
    row("peak decade above", "peak", 10000, 1000, 1.0f, 6);
    row("peak narrow cut", "peak", 1100, 1000, 8.0f, -12);
    row("peak wide boost", "peak", 70, 200, 0.3f, 15);
    row("peak -15 at 20 Hz", "peak", 20, 60, 2.0f, -15);
    row("low shelf below", "lowshelf", 30, 300, 0.7f, 9);
    row("low shelf at corner", "lowshelf", 300, 300, 0.7f, 9);
    row("high shelf above", "highshelf", 15000, 3000, 1.0f, -6);
    row("high shelf at corner", "highshelf", 3000, 3000, 1.0f, -6);
    row("high-pass at corner", "hpf", 100, 100, 0.707f, 0);
    row("high-pass octave below", "hpf", 50, 100, 0.707f, 0);
    row("high-pass resonant", "hpf", 110, 100, 2.536f, 0);
    row("low-pass at corner", "lpf", 8000, 8000, 0.5f, 0);
    row("low-pass octave above", "lpf", 16000, 8000, 1.306f, 0);
    row("low-pass pass band", "lpf", 100, 8000, 0.707f, 0);
}

void TestEqChartview::bandResponses()
{
    QFETCH(QString, kind);
    QFETCH(float, f);
    QFETCH(float, f0);
    QFETCH(float, q);
    QFETCH(float, gain);
    // The chart's functions take an amplitude factor of 10^(gain / 40), while the reference
    // functions take the gain in dB. For +6 dB the factor is 10^0.15 = 1.41, and 40 log10 of it
    // gives the 6 dB back at the centre of a peak.
    const float a = float(std::pow(10.0, gain / 40.0));
    float got = 0;
    double want = 0;
    if (kind == QLatin1String("peak")) {
        got = Chartview::peakingDb(f, f0, q, a);
        want = reference::peaking(f, f0, q, gain);
    } else if (kind == QLatin1String("lowshelf")) {
        got = Chartview::lowShelfDb(f, f0, q, a);
        want = reference::lowShelf(f, f0, q, gain);
    } else if (kind == QLatin1String("highshelf")) {
        got = Chartview::highShelfDb(f, f0, q, a);
        want = reference::highShelf(f, f0, q, gain);
    } else if (kind == QLatin1String("hpf")) {
        got = Chartview::hpfSectionDb(f, f0, q);
        want = reference::highPass(f, f0, q);
    } else {
        got = Chartview::lpfSectionDb(f, f0, q);
        want = reference::lowPass(f, f0, q);
    }
    // The chart answers in float and the reference in double, so agreement is asked to a
    // thousandth of a dB, far below what a pixel of the plot can show.
    QVERIFY2(std::fabs(got - want) < 1e-3, qPrintable(QStringLiteral("%1 vs %2").arg(got).arg(want)));
}

// Fixed points that need no reference formula, so a mistake shared by the chart and the reference
// would still show. A peak reaches its full gain at its centre, a shelf half its gain at the
// corner (9 gives 4.5, -6 gives -3), and a pass section there passes exactly its Q: 20
// log10(0.707) = -3.0116 dB.
void TestEqChartview::responseAnchors()
{
    auto a = [](float g) { return float(std::pow(10.0, g / 40.0)); };
    QVERIFY(std::fabs(Chartview::peakingDb(1000, 1000, 1, a(6)) - 6) < 1e-4);
    QVERIFY(std::fabs(Chartview::peakingDb(440, 440, 4, a(-12)) + 12) < 1e-4);
    QVERIFY(std::fabs(Chartview::lowShelfDb(300, 300, 0.7f, a(9)) - 4.5) < 1e-3);
    QVERIFY(std::fabs(Chartview::highShelfDb(3000, 3000, 1, a(-6)) + 3) < 1e-3);
    QVERIFY(std::fabs(Chartview::hpfSectionDb(100, 100, 0.707f) + 3.0116) < 1e-3);
    QVERIFY(std::fabs(Chartview::lpfSectionDb(8000, 8000, 0.707f) + 3.0116) < 1e-3);
}

void TestEqChartview::passFilterTypes_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("f");
    // Each of the ten types is tried below, at and above the corner frequency of both filters,
    // which makes 60 rows; addRow formats the name so that a failing row can be told apart.
    for (int type = 0; type <= 9; ++type) {
        for (float f : {50.0f, 100.0f, 180.0f}) {
            QTest::addRow("high-pass type %d at %g Hz", type, double(f)) << 0 << type << f;
        }
        for (float f : {4000.0f, 8000.0f, 15000.0f}) {
            QTest::addRow("low-pass type %d at %g Hz", type, double(f)) << 1 << type << f;
        }
    }
}

void TestEqChartview::passFilterTypes()
{
    QFETCH(int, filter);
    QFETCH(int, type);
    QFETCH(float, f);
    const float hpf = 100, lpf = 8000;
    Chartview chart;
    // The filter that is not under test gets type 0, which has no sections, so the chart's
    // combined cut response holds the tested filter alone.
    chart.setPeqParam(makeCurve({}, hpf, lpf, filter == 0 ? type : 0, filter == 1 ? type : 0));
    double want = 0;
    // Cascaded sections multiply, so their dB values are summed. Type 4 at its corner gives 20
    // log10(1.306 x 0.5412), about -3.01 dB; type 0 leaves the sum at 0.
    for (double q : sectionTable(type))
        want += filter == 0 ? reference::highPass(f, hpf, q) : reference::lowPass(f, lpf, q);
    const float got = chart.cutResponseDb(f);
    QVERIFY2(std::fabs(got - want) < 2e-3, qPrintable(QStringLiteral("%1 vs %2").arg(got).arg(want)));
}

void TestEqChartview::sampleGrids()
{
    // Samples 27 and 743 are the first and last that the summed curve uses, 743 - 27 + 1 = 717
    // points. Other tests rely on this offset: entry k of sumCurve() belongs to sumSampleFreq(27 +
    // k).
    QVERIFY(std::fabs(Chartview::sumSampleFreq(27) - 20.26f) < 0.01f);
    QVERIFY(std::fabs(Chartview::sumSampleFreq(743) - 19965) < 2);
    QVERIFY(std::fabs(Chartview::bandSampleFreq(8) - 20.62f) < 0.01f);
    // The last band sample is compared for equality because it is pinned to the axis end; the one
    // before it must still lie below, so the pinning adds no second point at 20 kHz.
    QCOMPARE(Chartview::bandSampleFreq(247), 20000.0f);
    QVERIFY(Chartview::bandSampleFreq(246) < 20000.0f);
    // 1/20-octave steps in groups of 24: the next group starts below the end of this one.
    QVERIFY(Chartview::bandSampleFreq(24) < Chartview::bandSampleFreq(23));
}

// --------------------------------------------------------------- mapping

void TestEqChartview::geometryAtDefaultSize()
{
    auto chart = shownChart();
    QVERIFY(chart->hasGeometry());
    // The margins are 25 px left and 15 px right and top, with 20 px below: 670 - 40 = 630 and 210
    // - 35 = 175. The other expectations here follow from this rectangle, such as the zero line at
    // 15 + 175 / 2 = 102.5.
    QCOMPARE(chart->plotRect(), QRectF(25, 15, 630, 175));
    QCOMPARE(chart->pixelsPerDb(), float(175.0 / 30.0));
    QCOMPARE(chart->pixelsPerLn(), float(kPxPerLn));
    QCOMPARE(chart->zeroDbLine(), 102.5f);
    QCOMPARE(chart->plotBottom(), 190);
    QCOMPARE(chart->plotLeft(), 25);
    QCOMPARE(chart->plotRight(), 655);
    // Offsets are counted from the plot's left edge and truncated: 100 Hz is 0.699 decades above
    // 20 Hz, 0.699 x 210 = 146.8, so 146. Each further decade adds 210.
    for (auto [freq, offset] : {std::pair{100.0, 146}, {1000.0, 356}, {10000.0, 566}})
        QCOMPARE(int((std::log(freq) - kLn20) * chart->pixelsPerLn()), offset);
}

void TestEqChartview::mapping_data()
{
    QTest::addColumn<float>("freq");
    QTest::addColumn<float>("gain");
    QTest::addColumn<QPointF>("point");
    auto row = [](float f, float g) {
        // The expected point is computed in double from the test's own scale constants,
        // independent of the chart's toPoint: 100 Hz at 6 dB lies at x = 25 + 146.78 = 171.78 and
        // y = 15 + 9 x 5.833 = 67.5.
        const QPointF p(25 + (std::log(double(f)) - kLn20) * kPxPerLn, 15 + (15 - g) * kPxPerDb);
        QTest::addRow("%g Hz %g dB", double(f), double(g)) << f << g << p;
    };
    row(20, 15);
    row(20000, -15);
    row(1000, 0);
    row(100, 6);
    row(63, -4.5f);
    row(12500, 10);
}

// The readout's line lies three dB-steps below the plot; where its digits would reach past the
// chart's bottom (taller than about 225 px) it rests on the bottom edge instead, the digits' lowest
// ink inside. The tail of the "Q" alone does not lift it: the panel's own 218 px chart keeps its line.
void TestEqChartview::readoutStaysInside_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("ownLine"); // the baseline three dB-steps below the plot; 0 where it is lifted
    // The line lies 33 dB-steps below the plot's top, the 30 of the plot and three more. At height
    // 180 a step is (180 - 35) / 30 = 4.833 px, so 15 + 33 x 4.833 = 174.5; at 240 the same sum
    // gives 240.5, already outside the chart, so from there on the line is lifted.
    QTest::newRow("180") << 180 << 174.5;
    QTest::newRow("default 210") << 210 << 207.5;
    QTest::newRow("panel window 218") << 218 << 216.3;
    QTest::newRow("240") << 240 << 0.0;
    QTest::newRow("300") << 300 << 0.0;
    QTest::newRow("400") << 400 << 0.0;
    QTest::newRow("maximised 700") << 700 << 0.0;
}

void TestEqChartview::readoutStaysInside()
{
    QFETCH(int, height);
    QFETCH(double, ownLine);
    auto chart = shownChart(1000, height);
    const float baseline = chart->readoutBaseline();
    const QFontMetricsF metrics(chart->readoutFont());
    // The tight rectangle is the ink of the digits relative to a baseline at 0, so moving it down
    // by the baseline gives the rows the digits really cover; the font's full descent would be too
    // strict.
    const QRectF digits = metrics.tightBoundingRect(QStringLiteral("0123456789")).translated(0, baseline);
    QVERIFY2(digits.bottom() <= height && digits.top() >= 0,
             qPrintable(QStringLiteral("digits %1..%2").arg(digits.top()).arg(digits.bottom())));
    if (ownLine > 0) {
        QVERIFY2(std::abs(baseline - ownLine) < 0.01, qPrintable(QString::number(double(baseline))));
    } else {
        // A lifted line must sit more than 1 px above the place it would otherwise have, and the
        // next check keeps the digits within the last pixel of the chart; together they bound the
        // lift from both sides.
        QVERIFY2(baseline < 33 * chart->pixelsPerDb() + 15 - 1, qPrintable(QString::number(double(baseline))));
        QVERIFY(digits.bottom() > height - 1); // lifted no more than it must
    }
}

void TestEqChartview::mapping()
{
    QFETCH(float, freq);
    QFETCH(float, gain);
    QFETCH(QPointF, point);
    auto chart = shownChart();
    const QPointF got = chart->toPoint(freq, gain);
    QVERIFY(std::fabs(got.x() - point.x()) < 0.01);
    QVERIFY(std::fabs(got.y() - point.y()) < 0.01);
    // freqToX must agree with toPoint, because drawing and hit testing would drift apart if the
    // two used different scales.
    QCOMPARE(chart->freqToX(freq), float(got.x()));
    // The way back is judged by ratio, not by difference: on a logarithmic axis one pixel is about
    // 1.1 percent of the frequency wherever it lies, so 0.1 percent is a tenth of a pixel at 20 Hz
    // and at 20 kHz alike.
    QVERIFY(std::fabs(chart->xToFreq(float(point.x())) / freq - 1) < 0.001);
}

void TestEqChartview::resizeRebuildsAndReselects()
{
    auto chart = shownChart();
    chart->setPeqParam(makeCurve({{100, 0, 1}, {1000, 0, 1}, {5000, 6, 1}}));
    chart->selectPoint(2);
    // The spies are attached after the chart is shown, so the signals of its first layout are not
    // counted and the single resize below must account for exactly one of each.
    QSignalSpy sized(chart.get(), &Chartview::sizeChange);
    QSignalSpy range(chart.get(), &Chartview::RangeChange);
    chart->resize(1000, 300);
    // The announcement may come after resize() has returned, so the event loop is run until it
    // arrives. The checks below depend on this wait, since they read the rebuilt geometry and
    // picture.
    QTRY_COMPARE_WITH_TIMEOUT(sized.count(), 1, 10000);
    QCOMPARE(range.count(), 1);
    // The margins stay fixed while the plot grows: 1000 - 40 = 960 wide and 300 - 35 = 265 high.
    QCOMPARE(chart->plotRect(), QRectF(25, 15, 960, 265));
    QCOMPARE(chart->picture().size(), QSize(1000, 300));
    QCOMPARE(chart->PEQ_N_Value(), 2);
    // The hit rectangle must have moved along with the marker; one kept from the old size would
    // leave the band drawn in one place and clickable in another.
    QVERIFY(chart->bandHitRect(2).contains(chart->toPoint(5000, 6)));
}

// Enabling drawing clears the shared point and a resize shows it again, but the pages hear of
// a selection only from a press.
void TestEqChartview::onlyAPressAnnouncesTheSelection_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("shared"); // the shared point afterwards
    QTest::newRow("drawing enabled, a band selected") << 2 << int(EnableDrawing) << -1;
    QTest::newRow("drawing enabled, nothing selected") << -1 << int(EnableDrawing) << -1;
    QTest::newRow("resized, a band selected") << 2 << int(Resize) << 2;
    QTest::newRow("resized, the high-pass marker selected") << 100 << int(Resize) << 100;
    QTest::newRow("band chosen in the editor") << -1 << int(SelectPoint) << 1;
}

void TestEqChartview::onlyAPressAnnouncesTheSelection()
{
    QFETCH(int, selected);
    QFETCH(int, step);
    QFETCH(int, shared);
    auto chart = shownChart();
    chart->setPeqParam(makeCurve({{100, 0, 1}, {1000, 0, 1}, {5000, 6, 1}}));
    // The starting point is set before the spy exists, so the count of zero below speaks of the
    // step under test alone.
    chart->selectPoint(selected);
    QSignalSpy spy(chart.get(), &Chartview::selectChang);
    QSignalSpy sized(chart.get(), &Chartview::sizeChange);
    if (step == EnableDrawing) {
        chart->setDrawEnabled(true);
    } else if (step == Resize) {
        chart->resize(900, 260);
        QTRY_COMPARE_WITH_TIMEOUT(sized.count(), 1, 10000);
    } else {
        chart->selectPoint(1);
    }
    QCOMPARE(spy.count(), 0);
    QCOMPARE(chart->PEQ_N_Value(), shared);
}

// ------------------------------------------------------------ selection

void TestEqChartview::pressSelectsMarkers()
{
    auto chart = shownChart();
    // The markers lie at least 100 px apart horizontally and a hit rectangle is 20 px wide, so
    // none overlap and each press can mean one band only.
    chart->setPeqParam(makeCurve({{60, 6, 1}, {250, -6, 1}, {1000, 3, 2}, {4000, -9, 1}, {12000, 12, 1}}));
    QSignalSpy spy(chart.get(), &Chartview::selectChang);
    for (int b = 0; b < 5; ++b) {
        const QRectF hit = chart->bandHitRect(b);
        QCOMPARE(hit.size(), QSizeF(20, 20));
        QVERIFY(hit.contains(chart->toPoint(chart->peqParam().freq[b], chart->peqParam().gain[b])));
        press(chart.get(), hit.center());
        release(chart.get(), hit.center());
        QCOMPARE(spy.last().at(0).toInt(), b);
        QCOMPARE(chart->PEQ_N_Value(), b);
    }
    // A press that hits nothing is also announced, as -1, and clears the shared point.
    press(chart.get(), QPointF(40, 20)); // empty plot corner
    QCOMPARE(spy.last().at(0).toInt(), -1);
    QCOMPARE(chart->PEQ_N_Value(), -1);
}

void TestEqChartview::passMarkerSelection()
{
    auto chart = shownChart();
    chart->setPeqParam(makeCurve({{1000, 0, 1}}, 100, 5000, 1, 1));
    QSignalSpy spy(chart.get(), &Chartview::selectChang);
    const QPointF hpf = chart->hpfHitSquare().center();
    const QPointF lpf = chart->lpfHitSquare().center();
    QVERIFY(std::fabs(hpf.x() - chart->freqToX(100)) < 0.01);
    // The pass markers sit 48 px below the 0 dB line at this size, clear of the band marker at 0
    // dB.
    QCOMPARE(hpf.y(), chart->zeroDbLine() + 48.0);

    press(chart.get(), hpf);
    // The pass markers share the index space of the bands: 100 stands for the high-pass and 200
    // for the low-pass, so code that uses the selected index to reach into the band arrays has to
    // tell them apart first.
    QCOMPARE(spy.last().at(0).toInt(), 100);
    press(chart.get(), lpf);
    QCOMPARE(spy.last().at(0).toInt(), 200);

    chart->setHLSelectable(false, true);
    // A press on empty plot first replaces the low-pass selection with -1. If the locked high-pass
    // marker still answered, the next press would report 100.
    press(chart.get(), QPointF(300, 30));
    press(chart.get(), hpf);
    QCOMPARE(spy.last().at(0).toInt(), -1);

    chart->setHPFVisible(false);
    chart->setLPFVisible(false);
    chart->setBypass(false); // redraw: hidden markers leave no hit square
    QVERIFY(chart->hpfHitSquare().isEmpty());
    QVERIFY(chart->lpfHitSquare().isEmpty());
    // The low-pass position was read before the marker was hidden, so this press lands where the
    // marker used to be.
    press(chart.get(), lpf);
    QCOMPARE(spy.last().at(0).toInt(), -1);
}

void TestEqChartview::stackedMarkersCycle()
{
    auto chart = shownChart();
    // Bands 2 and 5 share 1000 Hz and 5 dB, so their rectangles coincide. With nothing selected
    // the higher index wins, and each further press on the stack passes the selection to the other
    // band; without this the lower one could not be reached.
    chart->setPeqParam(makeCurve({{100, 0, 1}, {300, 0, 1}, {1000, 5, 1}, {3000, 0, 1}, {8000, 0, 1},
                                  {1000, 5, 2}, {16000, 0, 1}}));
    QSignalSpy spy(chart.get(), &Chartview::selectChang);
    const QPointF at = chart->bandHitRect(2).center();
    QCOMPARE(chart->bandHitRect(5), chart->bandHitRect(2));
    for (int expected : {5, 2, 5, 2}) {
        press(chart.get(), at);
        release(chart.get(), at);
        QCOMPARE(spy.last().at(0).toInt(), expected);
    }
}

void TestEqChartview::noGeometryIgnoresMouse()
{
    Chartview chart; // never shown: no resize yet
    QVERIFY(!chart.hasGeometry());
    chart.setPeqParam(makeCurve({{1000, 0, 1}}));
    QSignalSpy select(&chart, &Chartview::selectChang);
    QSignalSpy value(&chart, &Chartview::valueChange);
    // At 670 x 210 the band at 1000 Hz and 0 dB would have its marker right here (x = 381.8, y =
    // 102.5), so the press is ignored for lack of geometry and not because it misses.
    press(&chart, QPointF(381, 102));
    dragTo(&chart, QPointF(400, 50));
    QCOMPARE(select.count(), 0);
    QCOMPARE(value.count(), 0);
    QVERIFY(chart.picture().isNull());
}

// ---------------------------------------------------------------- drags

void TestEqChartview::leftDrag_data()
{
    QTest::addColumn<QPoint>("to");
    auto row = [](const char *name, QPoint p) { QTest::newRow(name) << p; };
    // Leaves the plot on both axes, so both limits apply at once: 20000 Hz and +15 dB. The next
    // row does the same at the other end, 20 Hz and -15 dB.
    row("beyond the right edge and above the top", QPoint(700, -30));
    row("left of the plot and below the bottom", QPoint(10, 230));
    row("inside the plot", QPoint(381, 73));
    row("near 100 Hz, -6 dB", QPoint(171, 137));
    row("on the right edge", QPoint(655, 102));
}

void TestEqChartview::leftDrag()
{
    QFETCH(QPoint, to);
    auto chart = shownChart();
    chart->setPeqParam(makeCurve({{100, 0, 1}, {300, 0, 1}, {600, 0, 1}, {1000, 0, 2.5f}, {5000, 0, 1}}));
    QSignalSpy spy(chart.get(), &Chartview::valueChange);
    const QPointF start = chart->bandHitRect(3).center();
    press(chart.get(), start);
    dragTo(chart.get(), to);
    QCOMPARE(spy.count(), 1);
    const GEQ_Param p = lastPoint(spy);
    QCOMPARE(int(p.index), 3);
    // The frequency follows the pointer's own column and not its distance from the press, so the
    // expected value needs nothing but the target: column 171 is 146 / 210 decades above 20 Hz,
    // which truncates to 99 Hz.
    QCOMPARE(int(p.freq), dragFreq(to.x()));
    QVERIFY(std::fabs(p.gain - dragGain(to.y())) < 1e-4);
    QCOMPARE(p.q, 2.5f);
    // The value sent out and the value stored have to be the same, otherwise the pages and the
    // picture would disagree after a drag.
    QCOMPARE(chart->peqParam().freq[3], float(dragFreq(to.x())));
    QCOMPARE(chart->peqParam().gain[3], p.gain);
    QCOMPARE(chart->PEQ_N_Value(), 3);
}

void TestEqChartview::leftDragKeepsTheHeldQ_data()
{
    QTest::addColumn<float>("heldQ");
    // These values all lie outside the 0.3 to 15 that a right drag can reach, so a left drag that
    // passed the Q through that limit would show up here.
    QTest::newRow("held Q 0 is reported and kept") << 0.0f;
    QTest::newRow("held Q 0.1 is reported and kept") << 0.1f;
    QTest::newRow("held Q 25.5 is reported and kept") << 25.5f;
}

// A left drag moves frequency and gain only; the band's Q goes out as it is held.
void TestEqChartview::leftDragKeepsTheHeldQ()
{
    QFETCH(float, heldQ);
    auto chart = shownChart();
    chart->setPeqParam(makeCurve({{100, 0, 1}, {1000, 4, heldQ}, {5000, 0, 1}}));
    QSignalSpy spy(chart.get(), &Chartview::valueChange);
    const QPointF start = chart->bandHitRect(1).center();
    press(chart.get(), start);
    dragTo(chart.get(), start + QPointF(20, 10));
    // A second move in the same drag shows that the first did not alter the Q that later moves
    // read back.
    dragTo(chart.get(), start + QPointF(40, -10));
    QCOMPARE(spy.count(), 2);
    for (const QList<QVariant> &args : qAsConst(spy))
        QCOMPARE(args.at(0).value<GEQ_Param>().q, heldQ);
    QCOMPARE(chart->peqParam().q[1], heldQ);
    // The expected column is whole, the start's x cut to an integer plus 40; keeping the fraction
    // would give a frequency several Hz higher.
    QCOMPARE(int(lastPoint(spy).freq), dragFreq(int(start.x()) + 40));
}

void TestEqChartview::rightDrag_data()
{
    QTest::addColumn<float>("startQ");
    QTest::addColumn<int>("dx");
    QTest::addColumn<float>("expectedQ");
    // Ten pixels are worth 1.0 of Q: 25 px add 2.5. The result is cut down to a whole tenth and
    // held within 0.3 to 15, and a move of a single pixel leaves the Q as it was, even a Q outside
    // that range.
    QTest::newRow("25 px right from 1.0") << 1.0f << 25 << 3.5f;
    QTest::newRow("one pixel keeps the Q") << 1.0f << 1 << 1.0f;
    QTest::newRow("one pixel left keeps the Q") << 1.0f << -1 << 1.0f;
    QTest::newRow("3 px lands on 1.3: float error takes no tenth off") << 1.0f << 3 << 1.3f;
    QTest::newRow("0.9, 3 px right lands on 1.2, where the float sum truncates to 1.1") << 0.9f << 3 << 1.2f;
    QTest::newRow("0.7, 3 px left lands on 0.4, where the float sum truncates to 0.3") << 0.7f << -3 << 0.4f;
    QTest::newRow("7 px left from 2.0 lands on 1.3") << 2.0f << -7 << 1.3f;
    // The cut comes after the sum: 1.06 + 0.2 = 1.26, which gives 1.2. Rounding to the nearest
    // tenth would give 1.3, so this row and the next tell the two apart.
    QTest::newRow("typed 1.06, 2 px right: cut to 1.2, not 1.3") << 1.06f << 2 << 1.2f;
    QTest::newRow("typed 0.96, 3 px left: cut to 0.6, not 0.7") << 0.96f << -3 << 0.6f;
    QTest::newRow("typed 2.38, 2 px right: cut to 2.5") << 2.38f << 2 << 2.5f;
    QTest::newRow("far left stops at 0.3") << 1.0f << -200 << 0.3f;
    QTest::newRow("far right stops at 15") << 1.0f << 300 << 15.0f;
    // 1.29999 is close to 1.3 but truly below it. Together with the rows on float error this
    // bounds the correction: it may bridge the error of a float sum, but not a real difference of
    // 0.00001.
    QTest::newRow("typed 1.09999, 2 px right: cut to 1.2, not 1.3") << 1.09999f << 2 << 1.2f;
    QTest::newRow("14.9, 140 px left lands on 0.9: its float error takes no tenth off") << 14.9f << -140 << 0.9f;
    QTest::newRow("Q 0, one pixel: the held 0 stays") << 0.0f << 1 << 0.0f;
    QTest::newRow("Q 0, 3 px right: 0.3") << 0.0f << 3 << 0.3f;
    QTest::newRow("Q 0 dragged right") << 0.0f << 12 << 1.2f;
    // NaN cannot be added to, so the lowest Q stands in as the start: 0.3 + 10 / 10 = 1.3.
    QTest::newRow("NaN Q starts from 0.3") << kNaN << 10 << 1.3f;
}

void TestEqChartview::rightDrag()
{
    QFETCH(float, startQ);
    QFETCH(int, dx);
    QFETCH(float, expectedQ);
    auto chart = shownChart();
    chart->setPeqParam(makeCurve({{100, 0, 1}, {1000, 4, startQ}, {5000, 0, 1}}));
    QSignalSpy spy(chart.get(), &Chartview::valueChange);
    const QPointF start = chart->bandHitRect(1).center();
    press(chart.get(), start, Qt::RightButton);
    // The pointer also moves 5 px down, which a left drag would turn into a change of gain; the
    // gain of 4 checked below shows that a right drag ignores the vertical part.
    dragTo(chart.get(), start + QPointF(dx, 5), Qt::RightButton);
    QCOMPARE(spy.count(), 1);
    const GEQ_Param p = lastPoint(spy);
    QVERIFY(std::isfinite(p.q));
    QVERIFY2(std::fabs(p.q - expectedQ) < 1e-5, qPrintable(QString::number(double(p.q))));
    QCOMPARE(int(p.index), 1);
    QCOMPARE(int(p.freq), 1000);
    QCOMPARE(p.gain, 4.0f);
    QCOMPARE(chart->peqParam().q[1], p.q);
}

void TestEqChartview::frequencyLock()
{
    auto chart = shownChart();
    chart->setPeqParam(makeCurve({{1000, 0, 1}}));
    // The lock holds the frequency during a left drag while the gain still follows the pointer. It
    // also stops the right drag entirely, so the Q stays and no second signal is sent.
    chart->freqLock = true;
    QSignalSpy spy(chart.get(), &Chartview::valueChange);
    const QPointF start = chart->bandHitRect(0).center();
    press(chart.get(), start);
    dragTo(chart.get(), QPoint(600, 40));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(int(lastPoint(spy).freq), 1000);
    QVERIFY(std::fabs(lastPoint(spy).gain - dragGain(40)) < 1e-4);

    // The marker has moved with the gain, so its rectangle is read again; the old position would
    // miss it and the right drag would prove nothing.
    const QPointF moved = chart->bandHitRect(0).center();
    press(chart.get(), moved, Qt::RightButton);
    dragTo(chart.get(), moved + QPointF(30, 0), Qt::RightButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(chart->peqParam().q[0], 1.0f);
}

void TestEqChartview::emptyPressDisarmsDrag()
{
    auto chart = shownChart();
    chart->setPeqParam(makeCurve({{1000, 0, 1}}));
    QSignalSpy spy(chart.get(), &Chartview::valueChange);
    // Selects the band and arms it for dragging. The empty press below has to undo that, otherwise
    // the following moves would carry band 0 along although the user pressed nothing.
    press(chart.get(), chart->bandHitRect(0).center());
    release(chart.get(), chart->bandHitRect(0).center());
    press(chart.get(), QPointF(40, 20));
    dragTo(chart.get(), QPointF(300, 60));
    dragTo(chart.get(), QPointF(300, 60), Qt::RightButton);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(chart->peqParam().gain[0], 0.0f);
}

void TestEqChartview::passMarkerDrag()
{
    auto chart = shownChart();
    chart->setPeqParam(makeCurve({{1000, 0, 1}}, 100, 5000, 1, 1));
    QSignalSpy spy(chart.get(), &Chartview::valueChange);
    const QPointF hpf = chart->hpfHitSquare().center();
    press(chart.get(), hpf);
    dragTo(chart.get(), QPointF(300, hpf.y()));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(int(lastPoint(spy).index), 100);
    // Column 300 is 275 px into the plot, 275 / 210 = 1.31 decades above 20 Hz, which truncates to
    // 407 Hz. A pass marker uses the same axis conversion as a band.
    QCOMPARE(int(lastPoint(spy).freq), dragFreq(300));
    QCOMPARE(chart->peqParam().hpf_freq, float(dragFreq(300)));
    dragTo(chart.get(), QPointF(700, hpf.y()));
    QCOMPARE(int(lastPoint(spy).freq), 20000);
    // A pass marker has no Q to drag, so the right button adds no signal and the count stays at
    // the two left moves.
    dragTo(chart.get(), QPointF(300, hpf.y()), Qt::RightButton);
    QCOMPARE(spy.count(), 2);

    chart->lpfDraggable = false;
    press(chart.get(), chart->lpfHitSquare().center());
    dragTo(chart.get(), QPointF(200, hpf.y()));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(chart->peqParam().lpf_freq, 5000.0f);
}

// --------------------------------------------------------------- setters

void TestEqChartview::defaults()
{
    Chartview chart;
    QCOMPARE(chart.size(), QSize(670, 210));
    QCOMPARE(chart.PEQ_N_Value(), -1);
    // A count of -1 marks a chart that has been given no curve yet, which differs from a curve
    // with zero bands.
    QCOMPARE(chart.peqParam().band_count, -1);
    QVERIFY(chart.hpfIsSelectable() && chart.lpfIsSelectable());
    QVERIFY(chart.hpfIsShown() && chart.lpfIsShown());
    QVERIFY(chart.hpfDraggable && chart.lpfDraggable && !chart.freqLock);
    QVERIFY(chart.isDrawEnabled() && !chart.isBypassed());
    QCOMPARE(chart.sectionQs(0), (std::array<float, 4>{0, 0, 0, 0}));
    QCOMPARE(chart.sectionQs(1), (std::array<float, 4>{0, 0, 0, 0}));
}

void TestEqChartview::peqParamClampsBandsInUse()
{
    Chartview chart;
    PEQ_Param peq = makeCurve({{25000, 0, 1}, {5, 0, 1}});
    // Slot 2 lies beyond the two bands in use. It is stored as given, so code that reads the
    // arrays past band_count cannot rely on the 20 to 20000 range.
    peq.freq[2] = 25000;
    chart.setPeqParam(peq);
    QCOMPARE(chart.peqParam().freq[0], 20000.0f);
    QCOMPARE(chart.peqParam().freq[1], 20.0f);
    QCOMPARE(chart.peqParam().freq[2], 25000.0f);
}

void TestEqChartview::hlValueClamp_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("hz");
    QTest::addColumn<float>("hpf");
    QTest::addColumn<float>("lpf");
    QTest::newRow("high-pass below range") << 0 << 10 << 20.0f << 8000.0f;
    QTest::newRow("high-pass in range") << 0 << 150 << 150.0f << 8000.0f;
    QTest::newRow("low-pass above range") << 1 << 30000 << 60.0f << 20000.0f;
    QTest::newRow("low-pass in range") << 1 << 12000 << 60.0f << 12000.0f;
    // Only 0 (high-pass) and 1 (low-pass) name a filter; another number must leave both
    // frequencies untouched.
    QTest::newRow("unknown filter") << 2 << 500 << 60.0f << 8000.0f;
}

void TestEqChartview::hlValueClamp()
{
    QFETCH(int, which);
    QFETCH(int, hz);
    QFETCH(float, hpf);
    QFETCH(float, lpf);
    Chartview chart;
    chart.setPeqParam(makeCurve({{1000, 0, 1}}, 60, 8000));
    chart.setHLValue(which, hz);
    QCOMPARE(chart.peqParam().hpf_freq, hpf);
    QCOMPARE(chart.peqParam().lpf_freq, lpf);
}

void TestEqChartview::selectedSetters()
{
    auto chart = shownChart();
    chart->setPeqParam(makeCurve({{100, 0, 1}, {1000, 0, 1}, {5000, 0, 1}}));
    chart->selectPoint(1);
    QCOMPARE(chart->PEQ_N_Value(), 1);
    chart->setSelectedFreq(30000.7f);
    QCOMPARE(chart->peqParam().freq[1], 20000.0f);
    // Frequencies are kept as whole Hz with the fraction dropped, so 1234.9 becomes 1234 and not
    // 1235.
    chart->setSelectedFreq(1234.9f);
    QCOMPARE(chart->peqParam().freq[1], 1234.0f);
    chart->setSelectedGain(20); // stored as given
    QCOMPARE(chart->peqParam().gain[1], 20.0f);
    chart->setSelectedQ(0);
    QCOMPARE(chart->peqParam().q[1], 0.0f);
    // Values that are not finite are refused and the previous ones stay, whereas a finite value
    // outside the drag range, like the gain of 20 and the Q of 0 above, is stored.
    chart->setSelectedGain(kNaN);
    chart->setSelectedQ(std::numeric_limits<float>::infinity());
    chart->setSelectedFreq(kNaN);
    QCOMPARE(chart->peqParam().gain[1], 20.0f);
    QCOMPARE(chart->peqParam().q[1], 0.0f);
    QCOMPARE(chart->peqParam().freq[1], 1234.0f);
    QVERIFY(!chart->bandHitRect(1).isEmpty()); // selected marker drawn

    chart->freqLock = true;
    chart->setSelectedFreq(800);
    QCOMPARE(chart->peqParam().freq[1], 1234.0f);

    // 100 is the high-pass marker and not a band, so the gain and Q setters must write to no band;
    // used as an array index it would reach far past the bands.
    chart->selectPoint(100);
    chart->setSelectedGain(3);
    chart->setSelectedQ(3);
    QCOMPARE(chart->peqParam().gain[1], 20.0f);
    QCOMPARE(chart->peqParam().q[1], 0.0f);
}

void TestEqChartview::limitBandFreqRules()
{
    Chartview chart;
    chart.setPeqParam(makeCurve({{100, 0, 1}, {200, 0, 1}, {300, 0, 1}, {400, 0, 1}}));
    chart.limitBandFreq(4, 1000); // at band_count: nothing stored
    QCOMPARE(chart.peqParam().freq[4], 0.0f);
    chart.limitBandFreq(2, 5);
    QCOMPARE(chart.peqParam().freq[2], 20.0f);
    // Band 0 and band 3 have limit modes of their own on top of the general range: mode 1 holds
    // band 0 at or below 1000 Hz, so 5000 becomes 1000, and mode 4 holds band 3 at or above 4000
    // Hz, so 500 becomes 4000.
    chart.band0LimitMode = 1;
    chart.limitBandFreq(0, 5000);
    QCOMPARE(chart.peqParam().freq[0], 1000.0f);
    chart.band3LimitMode = 4;
    chart.limitBandFreq(3, 500);
    QCOMPARE(chart.peqParam().freq[3], 4000.0f);
}

void TestEqChartview::invertedRangesAreRefused_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("typed");
    QTest::addColumn<float>("stored");
    QTest::newRow("inverted pair") << 500 << 100 << 300 << 300.0f;
    // The typed 30000 still stops at 20000, which shows that the refused pair left the previous
    // ceiling in place and did not replace it with 5.
    QTest::newRow("inverted below the floor") << 10 << 5 << 30000 << 20000.0f;
    QTest::newRow("valid pair") << 100 << 500 << 300 << 300.0f;
    QTest::newRow("valid pair, limits") << 100 << 500 << 50 << 100.0f;
}

// A range whose minimum lies above its maximum changes nothing; the band is still limited.
void TestEqChartview::invertedRangesAreRefused()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, typed);
    QFETCH(float, stored);
    Chartview chart;
    chart.setPeqParam(makeCurve({{1000, 0, 1}}));
    chart.setFreqRange(min, max);
    chart.setBandFreq(0, typed);
    QCOMPARE(chart.peqParam().freq[0], stored);
    // The pass-filter ranges follow the same rule, against the band range as floor and ceiling.
    chart.setHPFRange(800, 200);
    chart.setLPFRange(900, 300);
    chart.setHLValue(0, 50);
    chart.setHLValue(1, 30000);
    // The band range differs from row to row, so the exact frequencies do too; what must hold in
    // each row is that the high-pass does not end up above the low-pass.
    QVERIFY(chart.peqParam().hpf_freq <= chart.peqParam().lpf_freq);
}

void TestEqChartview::sectionTypes()
{
    Chartview chart;
    chart.setHPFType(4);
    QCOMPARE(chart.sectionQs(0), (std::array<float, 4>{1.306f, 0.5412f, 0, 0}));
    chart.setLPFType(7);
    QCOMPARE(chart.sectionQs(1), (std::array<float, 4>{2.536f, 0.9f, 0.601f, 0.51f}));
    // The type number is stored even when it is unknown, while the section Qs keep those of the
    // last known type, here 4. The two can therefore disagree, and the response follows the
    // sections.
    chart.setHPFType(12); // unknown type: sections stay
    QCOMPARE(chart.sectionQs(0), (std::array<float, 4>{1.306f, 0.5412f, 0, 0}));
    QCOMPARE(chart.peqParam().hpf_type, 12);
    // Type 0 is a known type without sections, so unlike an unknown one it does clear the Qs.
    chart.setLPFType(0);
    QCOMPARE(chart.sectionQs(1), (std::array<float, 4>{0, 0, 0, 0}));
}

void TestEqChartview::drawEnabledFreezesPicture()
{
    auto chart = shownChart();
    chart->setPeqParam(makeCurve({{1000, 0, 1}}));
    const QImage before = chart->picture().toImage();
    // The frozen picture has a selected band while the first one has none, so the later
    // comparisons can tell a redraw with the new curve from a return to either earlier state.
    chart->selectPoint(0);
    chart->setDrawEnabled(false);
    const QImage frozen = chart->picture().toImage();
    chart->setPeqParam(makeCurve({{1000, 12, 1}}));
    QCOMPARE(chart->picture().toImage(), frozen);
    chart->setDrawEnabled(true);
    QCOMPARE(chart->PEQ_N_Value(), -1);
    QVERIFY(chart->picture().toImage() != frozen);
    // Enabling drawing has cleared the selection, and the first picture had none either, so the
    // difference that remains comes from the new gain of 12 dB taken in while drawing was off.
    QVERIFY(chart->picture().toImage() != before);
}

// A held chart takes every value and keeps its picture; drawn whole after the
// release it is the chart that drew every step, and so is every later picture
// (none is built from band fills cached before the hold).
void TestEqChartview::heldRedrawsDrawOnceAtTheEnd()
{
    auto held = shownChart();
    auto drawn = shownChart();
    const PEQ_Param curve = makeCurve({{100, 3, 1}, {1000, -2, 2}, {8000, 6, 1}});
    for (Chartview *chart : {held.get(), drawn.get()}) {
        chart->setPeqParam(curve);
        chart->selectPoint(1);
    }
    const QImage before = held->picture().toImage();

    held->holdRedraws();
    // Both charts go through the same steps, which mix selection, band value, filter type and
    // bypass, so each of these paths to a redraw is covered by the hold. Band 1 is selected again
    // at the end so that the shared point is the same for both.
    const auto feed = [](Chartview *chart) {
        chart->selectPoint(2);
        chart->setSelectedGain(-4);
        chart->setHPFType(2);
        chart->setBypass(false);
        chart->selectPoint(1);
    };
    feed(held.get());
    feed(drawn.get());
    QCOMPARE(held->picture().toImage(), before);
    QCOMPARE(held->peqParam().gain[2], -4.0f);
    QCOMPARE(held->PEQ_N_Value(), 1);

    held->releaseRedraws();
    // Enabling drawing redraws the whole chart and clears the shared selection. It is done on both
    // charts so that they are compared in the same state.
    held->setDrawEnabled(true);
    drawn->setDrawEnabled(true);
    QCOMPARE(held->picture().toImage(), drawn->picture().toImage());
    QCOMPARE(held->bandHitRect(2), drawn->bandHitRect(2));

    drawn->selectPoint(1);    // the selection is shared by every chart
    // This chart did not select the band itself; it acts on the point the other chart has just
    // set. The redraw after the gain change would expose fills left over from before the hold.
    held->setSelectedGain(2);
    drawn->setSelectedGain(2);
    QCOMPARE(held->picture().toImage(), drawn->picture().toImage());
}

void TestEqChartview::neverSizedChartDrawsNothing()
{
    Chartview chart;
    chart.setPeqParam(makeCurve({{1000, 6, 1}}));
    chart.selectPoint(0);
    chart.setDrawEnabled(true);
    QCOMPARE(chart.PEQ_N_Value(), -1);
    QVERIFY(chart.picture().isNull());
    QVERIFY(chart.bandHitRect(0).isEmpty());
}

namespace {

// Qt's message handler is a plain function without a context pointer, so the texts it collects
// have to live outside the test object.
QStringList fontWarnings;

// While installed this takes the place of the normal output: texts that begin with QFont:: are
// kept and others are dropped, so it should stay installed for as short a time as possible.
void keepFontWarning(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (text.startsWith(QLatin1String("QFont::")))
        fontWarnings << text;
}

} // namespace

// A chart with no room for its text (not yet laid out, or squeezed below its margins) leaves
// its fonts at their own size instead of handing Qt a size of 0 or below; a chart with room
// sizes them by its scale.
void TestEqChartview::chartTooSmallForTextSetsNoFontSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("readoutPixels");
    // A pixel size of -1 is what QFont reports when no size in pixels has been set. At 30 x 30 the
    // margins alone leave -10 by -5 px for the plot, so there is no scale from which to derive a
    // size.
    QTest::newRow("never sized") << QSize() << -1;
    QTest::newRow("smaller than its margins") << QSize(30, 30) << -1;
    QTest::newRow("the panel's own size") << QSize(670, 210) << 17;
}

void TestEqChartview::chartTooSmallForTextSetsNoFontSize()
{
    QFETCH(QSize, size);
    QFETCH(int, readoutPixels);
    // The list outlives a row, so warnings from an earlier one would otherwise be counted again.
    fontWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepFontWarning);
    // The row with the invalid QSize() builds a chart that is never shown and so has no geometry;
    // the others go through a real resize.
    std::unique_ptr<Chartview> chart = size.isValid() ? shownChart(size.width(), size.height())
                                                      : std::make_unique<Chartview>();
    chart->setPeqParam(makeCurve({{1000, 6, 1}}));
    chart->selectPoint(0);
    chart->setBypass(true);
    chart->setBypass(false);
    // Read before grab(), because grabbing a widget that was never shown makes Qt lay it out
    // first, which could change the font under test.
    const int pixels = chart->readoutFont().pixelSize();
    chart->grab();
    // The previous handler goes back before the first comparison: a failing QCOMPARE returns from
    // the function at once and would leave this handler in place for the remaining tests.
    qInstallMessageHandler(previous);
    QCOMPARE(fontWarnings, QStringList());
    QCOMPARE(pixels, readoutPixels);
}

// -------------------------------------------------------------- pictures

void TestEqChartview::noDataShowsGridOnly()
{
    auto plain = shownChart();
    auto bypassed = shownChart();
    bypassed->setBypass(true);
    // Bypass changes the look of a curve, so without one it must change nothing; equal pictures
    // also show that two charts of the same size draw alike.
    QCOMPARE(bypassed->picture().toImage(), plain->picture().toImage());
    const QImage image = plain->picture().toImage();
    QCOMPARE(image.size(), QSize(670, 210));
    QCOMPARE(QColor(image.pixel(300, 60)), QColor(45, 45, 45));
}

void TestEqChartview::flatCurveOnZeroLine()
{
    auto chart = shownChart();
    chart->setPeqParam(makeCurve({{100, 0, 1}, {1000, 0, 4}, {8000, 0, 1}}));
    const QList<QPointF> &sum = chart->sumCurve();
    // The number of samples is fixed at 717 whatever the chart's width, which is why other tests
    // can address a sample by its index.
    QCOMPARE(sum.size(), 717);
    for (const QPointF &p : sum)
        QCOMPARE(float(p.y()), chart->zeroDbLine());
    QVERIFY(std::fabs(sum.first().x() - chart->freqToX(20.26f)) < 0.05);
    const QImage image = chart->picture().toImage();
    // The zero line lies at 102.5, so row 102 is covered by the curve. The check accepts a range
    // of greens, since antialiasing mixes the line with what lies behind it.
    const QColor line(image.pixel(int(chart->freqToX(500)), 102));
    QVERIFY(line.green() > 200 && line.red() < 80);
}

void TestEqChartview::badValuesStayOutOfTheMaths()
{
    auto chart = shownChart();
    // Each band carries one kind of bad value: Q 0 on band 0, an infinite negative Q on band 1 and
    // a NaN gain on band 2. The high-pass has a type but a corner of 0 Hz, whose logarithm does
    // not exist.
    PEQ_Param peq = makeCurve({{100, 6, 0}, {1000, 3, 1}, {5000, 0, 1}}, 0, 0, 1, 0);
    peq.gain[2] = kNaN;
    peq.q[1] = -std::numeric_limits<float>::infinity();
    chart->setPeqParam(peq);
    for (const QPointF &p : chart->sumCurve())
        QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
    QVERIFY(!chart->bandHitRect(0).isEmpty());
    QVERIFY(!chart->bandHitRect(1).isEmpty());
    QVERIFY(chart->bandHitRect(2).isEmpty()); // not drawn, not selectable
    QVERIFY(chart->hpfHitSquare().isEmpty());  // a 0 Hz corner has no place on the axis
    // Q 0 and -inf are drawn with the lowest Q, 0.3.
    for (int k : {100, 300, 500}) {
        const double f = Chartview::sumSampleFreq(27 + k);
        // The expected sum has no term for band 2 or the high-pass: a band without a usable gain
        // is left out of the curve altogether, while one without a usable Q is still drawn with a
        // substitute.
        const double db = reference::peaking(f, 100, 0.3, 6) + reference::peaking(f, 1000, 0.3, 3);
        const double y = 15 + (15 - db) * kPxPerDb;
        QVERIFY2(std::fabs(chart->sumCurve().at(k).y() - y) < 0.01, qPrintable(QString::number(k)));
    }
}

void TestEqChartview::heldQIsDrawn_data()
{
    QTest::addColumn<float>("q");
    QTest::addColumn<float>("dragLimit");
    QTest::newRow("Q 0.1 draws its own curve, not the curve of 0.3") << 0.1f << 0.3f;
    QTest::newRow("Q 25.5 draws its own curve, not the curve of 15") << 25.5f << 15.0f;
}

// Every positive Q is drawn as the chart holds it; the drag's range is no limit on the picture.
void TestEqChartview::heldQIsDrawn()
{
    QFETCH(float, q);
    QFETCH(float, dragLimit);
    auto held = shownChart();
    held->setPeqParam(makeCurve({{1000, 6, q}, {5000, 0, 1}}));
    auto limited = shownChart();
    limited->setPeqParam(makeCurve({{1000, 6, dragLimit}, {5000, 0, 1}}));
    double apart = 0;
    for (int k = 0; k < Chartview::kSumSamples; ++k) {
        const double f = Chartview::sumSampleFreq(27 + k);
        const double y = 15 + (15 - reference::peaking(f, 1000, q, 6)) * kPxPerDb;
        QVERIFY2(std::fabs(held->sumCurve().at(k).y() - y) < 0.01, qPrintable(QString::number(k)));
        apart = std::max(apart, std::fabs(held->sumCurve().at(k).y() - limited->sumCurve().at(k).y()));
    }
    // Guards the test itself: the two curves must differ by more than 1 px somewhere, otherwise
    // the match above would also hold for a chart that quietly limits the Q.
    QVERIFY2(apart > 1, qPrintable(QString::number(apart)));
    QVERIFY(held->picture().toImage() != limited->picture().toImage());
}

void TestEqChartview::brokenQDrawsTheOtherBands_data()
{
    QTest::addColumn<float>("q");
    QTest::newRow("Q 0") << 0.0f;
    QTest::newRow("negative Q") << -2.0f;
    QTest::newRow("NaN") << kNaN;
    QTest::newRow("infinite Q") << std::numeric_limits<float>::infinity();
    QTest::newRow("negative infinite Q") << -std::numeric_limits<float>::infinity();
}

// A Q the response formulas cannot take costs no other band its curve: a flat band (gain 0) with
// such a Q leaves exactly the other bands' sum, in numbers only, whole or with the band selected.
void TestEqChartview::brokenQDrawsTheOtherBands()
{
    QFETCH(float, q);
    auto chart = shownChart();
    chart->setPeqParam(makeCurve({{100, 6, 1}, {1000, 0, q}, {5000, -4, 2}}));
    // The middle band has gain 0 and so adds 0 dB with any Q, which is why the reference sum names
    // the outer two bands only. A NaN from the middle band would spread through the sum to every
    // sample.
    auto checkSum = [&] {
        QCOMPARE(chart->sumCurve().size(), Chartview::kSumSamples);
        for (int k = 0; k < Chartview::kSumSamples; ++k) {
            const double f = Chartview::sumSampleFreq(27 + k);
            const double db = reference::peaking(f, 100, 1, 6) + reference::peaking(f, 5000, 2, -4);
            const QPointF p = chart->sumCurve().at(k);
            QVERIFY(std::isfinite(p.x()));
            QVERIFY2(std::fabs(p.y() - (15 + (15 - db) * kPxPerDb)) < 0.01, qPrintable(QString::number(k)));
        }
    };
    checkSum();
    // A failing check inside the lambda returns from the lambda alone, so the test has to ask for
    // the result itself before it goes on.
    if (QTest::currentTestFailed())
        return;
    for (int b = 0; b < 3; ++b)
        QVERIFY(!chart->bandHitRect(b).isEmpty());
    // Selecting the band sends the drawing down the path for a selected point, which must treat
    // the unusable Q in the same way. The stored Q stays as given, since the substitute is meant
    // for drawing.
    chart->selectPoint(1);
    checkSum();
    QCOMPARE(chart->peqParam().q[1], q);
}

void TestEqChartview::highPassLeavesThroughTheBottom()
{
    auto chart = shownChart();
    chart->setPeqParam(makeCurve({{1000, 0, 1}}, 100, 20000, 4, 0));
    // Returns the height of the sample nearest to f, not an interpolated one, hence the tolerance
    // of 0.2 px below.
    auto yAt = [&](float f) {
        const QList<QPointF> &sum = chart->sumCurve();
        const auto it = std::min_element(sum.begin(), sum.end(), [&](const QPointF &a, const QPointF &b) {
            return std::fabs(a.x() - chart->freqToX(f)) < std::fabs(b.x() - chart->freqToX(f));
        });
        return it->y();
    };
    QVERIFY(std::fabs(yAt(100) - (chart->zeroDbLine() + 3.0 * chart->pixelsPerDb())) < 0.2);
    // Type 4 falls by about 17.8 dB at 60 Hz and 12.6 dB at 70 Hz, so the curve crosses the plot's
    // lower edge at -15 dB between the two. Points below the edge keep their true height; holding
    // them at the edge would draw a flat line along it.
    QVERIFY(yAt(60) > chart->plotBottom());
    QVERIFY(yAt(70) < chart->plotBottom());
}

void TestEqChartview::hugeGainDrawsAboveThePlot_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<float>("gain");
    // The factor 10^(gain / 40) decides which number type overflows: 800 dB gives 10^20, where the
    // factor fits a float but the full magnitude of 10^40 does not; 1500 dB gives about 3 x 10^37,
    // just inside a float; 6538.5 dB gives about 10^163, which needs a double.
    QTest::newRow("peak at 800 dB: a magnitude beyond a float") << 0 << 800.0f;
    QTest::newRow("peak at 1500 dB: a float's factor") << 0 << 1500.0f;
    QTest::newRow("peak at 6538.5 dB: beyond a float's factor") << 0 << 6538.5f;
    QTest::newRow("low shelf at 6538.5 dB") << 127 << 6538.5f;
}

// Every gain word decodes to a gain the chart can draw: a band far above +15 dB is a curve above
// the plot, with no sample lost to NaN.
void TestEqChartview::hugeGainDrawsAboveThePlot()
{
    QFETCH(int, word);
    QFETCH(float, gain);
    auto chart = shownChart();
    PEQ_Param peq = makeCurve({{1000, gain, 1}, {3000, 0, 1}, {5000, 0, 1}});
    peq.type[0] = word;
    chart->setPeqParam(peq);
    const QList<QPointF> &sum = chart->sumCurve();
    QCOMPARE(sum.size(), Chartview::kSumSamples);
    // The plot's top edge, 102.5 - 87.5 = 15. Smaller y is higher up, so a sample above the plot
    // has a y below this value.
    const double plotTop = chart->zeroDbLine() - 15 * chart->pixelsPerDb();
    for (int k = 0; k < sum.size(); ++k) {
        QVERIFY2(std::isfinite(sum.at(k).y()), qPrintable(QString::number(k)));
        // Above 1000 Hz the low shelf falls back towards 0 dB and may enter the plot, so the
        // height is checked up to the band's frequency and the upper samples only have to be
        // finite.
        if (Chartview::sumSampleFreq(27 + k) <= 1000)
            QVERIFY2(sum.at(k).y() < plotTop, qPrintable(QString::number(k)));
    }
}

void TestEqChartview::bandTypeWords_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("word");
    QTest::addColumn<QString>("kind");
    auto row = [](const char *name, int band, int word, const char *kind) {
        QTest::newRow(name) << band << word << QString::fromLatin1(kind);
    };
    // The meaning of the word 127 depends on the band's position: low shelf on band 0, high shelf
    // on band 3 and an ordinary peak elsewhere. Other words leave even those two bands peaking.
    row("127 on band 0: low shelf", 0, 127, "lowshelf");
    row("127 on band 3: high shelf", 3, 127, "highshelf");
    row("127 on band 1 stays peaking", 1, 127, "peak");
    row("127 on band 4 stays peaking", 4, 127, "peak");
    row("other word on band 0 stays peaking", 0, 126, "peak");
    row("other word on band 3 stays peaking", 3, 1, "peak");
}

void TestEqChartview::bandTypeWords()
{
    QFETCH(int, band);
    QFETCH(int, word);
    QFETCH(QString, kind);
    auto chart = shownChart();
    // Only the band under test has a gain; the others add 0 dB whatever their kind.
    PEQ_Param peq = makeCurve({{100, 0, 1}, {300, 0, 1}, {1000, 0, 1}, {3000, 0, 1}, {8000, 0, 1}});
    peq.freq[band] = 500;
    peq.gain[band] = 9;
    peq.q[band] = 0.7f;
    peq.type[band] = word;
    chart->setPeqParam(peq);
    // The first and last samples show the far ends, where a low shelf, a high shelf and a peak
    // differ most; the two between lie nearer the corner.
    for (int k : {0, 200, 400, 716}) {
        const double f = Chartview::sumSampleFreq(27 + k);
        const double want = kind == QLatin1String("lowshelf") ? reference::lowShelf(f, 500, 0.7, 9)
            : kind == QLatin1String("highshelf")              ? reference::highShelf(f, 500, 0.7, 9)
                                                              : reference::peaking(f, 500, 0.7, 9);
        // Turns the drawn height back into dB, the inverse of y = 15 + (15 - dB) x kPxPerDb, so
        // that the tolerance can be given in dB.
        const double got = 15 - (chart->sumCurve().at(k).y() - 15) / kPxPerDb;
        QVERIFY2(std::fabs(got - want) < 1e-3, qPrintable(QStringLiteral("%1 Hz: %2 vs %3").arg(f).arg(got).arg(want)));
    }
}

void TestEqChartview::foreignSelectionShowsNothing()
{
    auto chart = shownChart();
    chart->setPeqParam(makeCurve({{100, 0, 1}, {300, 0, 1}, {1000, 0, 1}, {3000, 0, 1}, {9000, 0, 1}}));
    PEQ_Param peq = chart->peqParam();
    peq.freq[6] = 2000; // carried along, not in use
    chart->setPeqParam(peq);
    // Index 6 is valid on a chart with more bands, and the selection is shared, so a chart with
    // five bands has to cope with it: its own bands are drawn as usual and nothing appears for the
    // foreign one.
    chart->selectPoint(6); // selected on a 7-band chart
    for (int b = 0; b < 5; ++b)
        QVERIFY(!chart->bandHitRect(b).isEmpty());
    QVERIFY(chart->bandHitRect(6).isEmpty());
    chart->setSelectedGain(9); // stored, but the band stays out of the picture
    QCOMPARE(chart->peqParam().gain[6], 9.0f);
    QVERIFY(chart->bandHitRect(6).isEmpty());
}

// Band 2 pressed on one chart, band 4 on another (the selection is shared): bypass on the first
// draws band 4 selected over the fills of every other band, band 2's included, as a chart that
// selects band 4 afresh does; never band 4's fill twice and band 2's not at all.
void TestEqChartview::selectedRedrawAfterAnotherChartsPress()
{
    const PEQ_Param curve = makeCurve({{100, 6, 1}, {300, -6, 2}, {1000, 9, 1}, {3000, -9, 2}, {9000, 3, 1}});
    auto music = shownChart();
    auto microphone = shownChart();
    auto fresh = shownChart();
    // Equal curves leave the selection history as the one difference between the charts, so the
    // final pictures can be compared pixel by pixel.
    for (Chartview *chart : {music.get(), microphone.get(), fresh.get()})
        chart->setPeqParam(curve);
    press(music.get(), music->bandHitRect(1).center());
    press(microphone.get(), microphone->bandHitRect(3).center());
    // The second press went to the other chart, yet this one reports it as well. Its picture still
    // dates from its own press, which is the state the redraw below has to cope with.
    QCOMPARE(music->PEQ_N_Value(), 3);
    music->setBypass(true);
    fresh->selectPoint(3);
    fresh->setBypass(true);
    QCOMPARE(music->picture().toImage(), fresh->picture().toImage());
}

// Supplies main() with an application object, which widgets need before they can be created. The
// moc file is included after it because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestEqChartview)
#include "test_eq_chartview.moc"
