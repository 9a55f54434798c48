/*
 * Exercises a round gauge through synthetic mouse, wheel and hover events and through its setters,
 * then checks the stored value, the valueChanged(int) signals, the radii and painted pixels.
 * Angles count clockwise from straight down; the start and end angles cut a gap out of the bottom,
 * and the value runs along the sweep that is left. The value is a double while the signal carries
 * an int, so both are checked. Where a starting value matters, it is set before the spy is
 * created, to keep it out of the count.
 */
#include "widgetevents.h"
#include "testsupport.h"
#include "widgets/gaugeprogressbar.h"

#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace WidgetEvents;

namespace {
// A 201 x 201 knob has its centre at (100, 100).
void setUp(GaugeProgressBar &gauge, int min = 0, int max = 100)
{
    gauge.resize(201, 201);
    // 45 degrees off each side of the bottom leave a sweep of 360 - 45 - 45 = 270 degrees, from
    // lower left over the top to lower right.
    gauge.setStartAngle(45);
    gauge.setEndAngle(45);
    gauge.setPrecision(1);
    gauge.setRange(min, max);
}
} // namespace

class TestGauge : public QObject
{
    Q_OBJECT

private slots:
    void pressSetsValueFromAngle_data();
    void pressSetsValueFromAngle();
    void dragFollowsOnlyWhilePressed();
    void emptySweepIgnoresMouse();
    void setValueIgnoresOutOfRangeRepeatsAndNaN();
    void setRangeCases();
    void wheelSteps_data();
    void wheelSteps();
    void wheelStepsWhateverTheSweep_data();
    void wheelStepsWhateverTheSweep();
    void precisionAboveThreeIgnored();
    void hoverAnimatesRadii();
    void radiusStepStaysWithinTheFrame_data();
    void radiusStepStaysWithinTheFrame();
    void paintsRingAndPointer();
    void pointerStyles_data();
    void pointerStyles();
    void extremeInputsStayDefined_data();
    void extremeInputsStayDefined();
};

void TestGauge::pressSetsValueFromAngle_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<double>("value");
    QTest::addColumn<QList<int>>("expectedSignals");
    // The value is (angle - 45) * 100 / 270. The top is at 180 degrees, so 135 * 100 / 270 = 50;
    // the right is at 270, which gives 83.33, and the signal drops the fraction.
    QTest::newRow("top: middle") << QPoint(100, 20) << 50.0 << QList<int>{50};
    QTest::newRow("right") << QPoint(180, 100) << 225.0 * 100 / 270 << QList<int>{83};
    QTest::newRow("left") << QPoint(20, 100) << 45.0 * 100 / 270 << QList<int>{16};
    QTest::newRow("top-right diagonal") << QPoint(150, 50) << 180.0 * 100 / 270 << QList<int>{66};
    // Straight down is 0 degrees, before the start of the scale, so the press is dropped and the
    // value keeps its initial 0.
    QTest::newRow("below: in the gap") << QPoint(100, 180) << 0.0 << QList<int>{};
    // This is exactly 45 degrees, which maps to 0. The value is 0 already, so there is no change
    // to announce.
    QTest::newRow("bottom-left: end of scale") << QPoint(50, 150) << 0.0 << QList<int>{};
    // 60 right and 70 down is about 319 degrees; less 45 that is 274, past the 270 of the sweep.
    QTest::newRow("bottom-right: beyond the end") << QPoint(160, 170) << 0.0 << QList<int>{};
}

void TestGauge::pressSetsValueFromAngle()
{
    QFETCH(QPoint, pos);
    QFETCH(double, value);
    QFETCH(QList<int>, expectedSignals);
    GaugeProgressBar gauge(nullptr);
    setUp(gauge);
    QSignalSpy changed(&gauge, SIGNAL(valueChanged(int)));
    press(&gauge, pos);
    release(&gauge, pos);
    QVERIFY(qAbs(gauge.getValue() - value) < 1e-9);
    QCOMPARE(firstInts(changed), expectedSignals);
}

// Only the direction from the centre counts: (190, 100) gives the same 83 as (180, 100) in the
// press table.
void TestGauge::dragFollowsOnlyWhilePressed()
{
    GaugeProgressBar gauge(nullptr);
    setUp(gauge);
    QSignalSpy changed(&gauge, SIGNAL(valueChanged(int)));
    press(&gauge, QPoint(100, 10));
    dragTo(&gauge, QPoint(190, 100));
    dragTo(&gauge, QPoint(100, 190)); // into the gap: dropped
    release(&gauge, QPoint(100, 190));
    dragTo(&gauge, QPoint(10, 100)); // released: ignored
    QCOMPARE(firstInts(changed), (QList<int>{50, 83}));
}

// A press divides by the sweep: with none, or an inverted one, it changes nothing.
void TestGauge::emptySweepIgnoresMouse()
{
    GaugeProgressBar gauge(nullptr);
    gauge.resize(201, 201);
    // 360 - 180 - 200 = -20, so the end of the scale lies before its start.
    gauge.setStartAngle(180);
    gauge.setEndAngle(200);
    gauge.setValue(40);
    QSignalSpy changed(&gauge, SIGNAL(valueChanged(int)));
    press(&gauge, QPoint(180, 100));
    dragTo(&gauge, QPoint(20, 100));
    release(&gauge, QPoint(20, 100));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(gauge.getValue(), 40.0);
    gauge.grab(); // painting with an inverted sweep is harmless
}

// Works on the default range 0..100, with 100 itself allowed. Each accepted change emits once, so
// 100 and 42.7 give the signals 100 and 42. As an int, -0.5 would become a valid 0, yet it is
// refused, so the range has to be checked on the double.
void TestGauge::setValueIgnoresOutOfRangeRepeatsAndNaN()
{
    GaugeProgressBar gauge(nullptr);
    QSignalSpy changed(&gauge, SIGNAL(valueChanged(int)));
    gauge.setValue(100);
    gauge.setValue(100);
    gauge.setValue(101);
    gauge.setValue(-1);
    // NaN is neither below the minimum nor above the maximum, nor equal to the current value, so
    // plain comparisons of those kinds would not stop it.
    gauge.setValue(std::numeric_limits<double>::quiet_NaN());
    gauge.setValue(42.7);
    gauge.setValue(-0.5);
    QCOMPARE(firstInts(changed), (QList<int>{100, 42}));
    QCOMPARE(gauge.getValue(), 42.7);
}

void TestGauge::setRangeCases()
{
    GaugeProgressBar gauge(nullptr);
    gauge.setValue(80);
    QSignalSpy changed(&gauge, SIGNAL(valueChanged(int)));
    // A maximum that is not above the minimum is refused as a whole: both old limits stay and no
    // signal is sent.
    gauge.setRange(10, 5);
    gauge.setRange(5, 5);
    QCOMPARE(gauge.getMinValue(), 0.0);
    QCOMPARE(gauge.getMaxValue(), 100.0);
    QCOMPARE(changed.count(), 0);
    // 80 no longer fits, so it is pulled down to 50 and announced.
    gauge.setRange(0, 50);
    QCOMPARE(firstInts(changed), QList<int>{50});
    QCOMPARE(gauge.getValue(), 50.0);
    gauge.setMinValue(60); // not below the maximum
    QCOMPARE(gauge.getMinValue(), 0.0);
    // 50 is still inside 20..50, so this emits nothing. The next call pulls the value down to 30,
    // and as the spy accumulates, the list below holds 50 and 30.
    gauge.setMinValue(20.0);
    QCOMPARE(gauge.getMinValue(), 20.0);
    gauge.setMaxValue(30.0);
    QCOMPARE(firstInts(changed), (QList<int>{50, 30}));
}

// One wheel event moves one step whatever the size of delta; only its sign counts. The range
// 20..20000 has uneven steps: from 1000 it is 1 up but 5 down, and from 4000 it is 10 up. A step
// that cannot move the value, as at either limit, emits nothing.
void TestGauge::wheelSteps_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("emits");
    QTest::newRow("0..100 up") << 0 << 100 << 50.0 << 120 << 51.0 << 1;
    QTest::newRow("0..100 down") << 0 << 100 << 50.0 << -120 << 49.0 << 1;
    QTest::newRow("0..90 at max up") << 0 << 90 << 90.0 << 120 << 90.0 << 0;
    QTest::newRow("0..90 at max down") << 0 << 90 << 90.0 << -120 << 89.0 << 1;
    // 99.5 + 1 = 100.5 is cut to 100, which is still a change and emits.
    QTest::newRow("fraction near max up clamps") << 0 << 100 << 99.5 << 120 << 100.0 << 1;
    QTest::newRow("at min down") << 0 << 100 << 0.0 << -120 << 0.0 << 0;
    // INT_MIN has no positive counterpart in an int, so the direction must come from the sign
    // without negating delta.
    QTest::newRow("lowest int down") << 0 << 100 << 50.0 << std::numeric_limits<int>::min() << 49.0 << 1;
    QTest::newRow("frequency 1000 up") << 20 << 20000 << 1000.0 << 120 << 1001.0 << 1;
    QTest::newRow("frequency 1000 down") << 20 << 20000 << 1000.0 << -120 << 995.0 << 1;
    QTest::newRow("frequency 4000 up") << 20 << 20000 << 4000.0 << 120 << 4010.0 << 1;
    QTest::newRow("frequency 20000 up") << 20 << 20000 << 20000.0 << 120 << 20000.0 << 0;
    QTest::newRow("frequency 20 down") << 20 << 20000 << 20.0 << -120 << 20.0 << 0;
}

void TestGauge::wheelSteps()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(double, start);
    QFETCH(int, delta);
    QFETCH(double, expected);
    QFETCH(int, emits);
    GaugeProgressBar gauge(nullptr);
    // The range comes first because setValue() ignores what lies outside it: 20000 would be lost
    // against the default 0..100.
    setUp(gauge, min, max);
    gauge.setValue(start);
    QSignalSpy changed(&gauge, SIGNAL(valueChanged(int)));
    wheel(&gauge, delta);
    QCOMPARE(gauge.getValue(), expected);
    QCOMPARE(changed.count(), emits);
}

// "delta > 0 sets value + 1, but at most maxValue; delta <= 0 sets value - 1, but at least
// minValue": the wheel never uses the sweep.
void TestGauge::wheelStepsWhateverTheSweep_data()
{
    QTest::addColumn<int>("startAngle");
    QTest::addColumn<int>("endAngle");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("expected");

    QTest::newRow("no sweep (180/180): up") << 180 << 180 << 0 << 100 << 120 << 41.0;
    QTest::newRow("no sweep (180/180): down") << 180 << 180 << 0 << 100 << -120 << 39.0;
    QTest::newRow("inverted sweep (180/200): up") << 180 << 200 << 0 << 100 << 120 << 41.0;
    QTest::newRow("inverted sweep (180/200): down") << 180 << 200 << 0 << 100 << -120 << 39.0;
    QTest::newRow("inverted sweep: at most maxValue") << 180 << 200 << 0 << 40 << 120 << 40.0;
    QTest::newRow("no sweep, frequency knob: next index") << 180 << 180 << 20 << 20000 << 120 << 41.0;
}

void TestGauge::wheelStepsWhateverTheSweep()
{
    QFETCH(int, startAngle);
    QFETCH(int, endAngle);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, delta);
    QFETCH(double, expected);
    GaugeProgressBar gauge(nullptr);
    gauge.resize(201, 201);
    gauge.setStartAngle(startAngle);
    gauge.setEndAngle(endAngle);
    gauge.setRange(min, max);
    gauge.setValue(40);
    QSignalSpy changed(&gauge, SIGNAL(valueChanged(int)));
    wheel(&gauge, delta);
    QCOMPARE(gauge.getValue(), expected);
    // 40 is the starting value, so a row that expects 40 also expects silence.
    QCOMPARE(changed.count(), expected == 40.0 ? 0 : 1);
    gauge.grab(); // and it paints
}

void TestGauge::precisionAboveThreeIgnored()
{
    GaugeProgressBar gauge(nullptr);
    gauge.setPrecision(2);
    // 4 is dropped, not lowered to 3, so the earlier 2 stays.
    gauge.setPrecision(4);
    QCOMPARE(gauge.getPrecision(), 2);
}

void TestGauge::hoverAnimatesRadii()
{
    GaugeProgressBar gauge(nullptr);
    setUp(gauge);
    QCOMPARE(gauge.outerRadius(), 85);
    QCOMPARE(gauge.innerRadius(), 80);
    enter(&gauge);
    // Hovering takes 10 off both radii. The inner one is read right after the outer without a wait
    // of its own, so both must change in the same step.
    QTRY_COMPARE_WITH_TIMEOUT(gauge.outerRadius(), 75, 10000);
    QCOMPARE(gauge.innerRadius(), 70);
    leave(&gauge);
    QTRY_COMPARE_WITH_TIMEOUT(gauge.outerRadius(), 85, 10000);
    QCOMPARE(gauge.innerRadius(), 80);
}

void TestGauge::paintsRingAndPointer()
{
    GaugeProgressBar gauge(nullptr);
    gauge.resize(200, 200); // scale 1: drawing coordinates + (100, 100)
    gauge.setStartAngle(45);
    gauge.setEndAngle(45);
    QImage image = gauge.grab().toImage();
    QCOMPARE(image.pixelColor(100, 10), QColor(50, 50, 50));  // ring top, nothing used
    QCOMPARE(image.pixelColor(100, 190), QColor(30, 30, 30)); // gap at the bottom
    // The ring probes lie about 90 pixels from the centre. At 27 and 57 degrees, this one and the
    // next straddle the start angle of 45, so a shifted start of the scale would show.
    QCOMPARE(image.pixelColor(60, 180), QColor(30, 30, 30)); // gap, 27 degrees from the bottom
    QCOMPARE(image.pixelColor(22, 150), QColor(50, 50, 50)); // scale, 57 degrees from the bottom
    // Value 0: the pointer disc sits at the start, 45 degrees clockwise from the bottom.
    const double d = 80 - 30; // centre of the disc (-15, r - 45, 30, 30) from the knob centre
    // 50 * sin 45 = 35.36, so the probe is at (64, 135), down and left of the centre.
    const int px = int(100 - d * std::sin(M_PI / 4));
    const int py = int(100 + d * std::cos(M_PI / 4));
    QCOMPARE(image.pixelColor(px, py), QColor(100, 184, 255));

    // 50 uses 135 of the 270 degrees. 9 o'clock is 45 degrees into the scale and so used; 3
    // o'clock is 225 degrees in and is reached only at a value of 83.3.
    gauge.setValue(50); // pointer straight up, left half of the ring used
    image = gauge.grab().toImage();
    QCOMPARE(image.pixelColor(100, 50), QColor(100, 184, 255));
    QCOMPARE(image.pixelColor(10, 100), QColor(100, 184, 255)); // ring at 9 o'clock: used
    QCOMPARE(image.pixelColor(190, 100), QColor(50, 50, 50));   // ring at 3 o'clock: not yet
    QCOMPARE(image.pixelColor(100, 100), QColor(65, 65, 65));   // middle of the centre gradient

    gauge.setValue(100);
    image = gauge.grab().toImage();
    QCOMPARE(image.pixelColor(190, 100), QColor(100, 184, 255));
}

void TestGauge::pointerStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<bool>("pointerAtProbe");
    QTest::addColumn<bool>("hubInMiddle");
    // Probes on the upward axis: the disc spans y 35..65, the indicators reach
    // up to y 35 from the hub, the triangle lies between y 25 and 45.
    QTest::newRow("circle") << int(GaugeProgressBar::PointerStyle_Circle) << QPoint(100, 50) << true << false;
    QTest::newRow("indicator") << int(GaugeProgressBar::PointerStyle_Indicator) << QPoint(100, 50) << true << true;
    QTest::newRow("indicator with line") << int(GaugeProgressBar::PointerStyle_IndicatorR) << QPoint(100, 50) << true
                                         << true;
    QTest::newRow("triangle") << int(GaugeProgressBar::PointerStyle_Triangle) << QPoint(100, 40) << true << false;
    // 9 draws no pointer. This row and the next repeat both probe points used above, so a pointer
    // of any of those shapes would be noticed.
    QTest::newRow("no shape, near the hub") << 9 << QPoint(100, 50) << false << false;
    QTest::newRow("no shape, near the rim") << 9 << QPoint(100, 40) << false << false;
}

// Value 50 of 0..100 with angles 45/45 turns every pointer straight up.
void TestGauge::pointerStyles()
{
    QFETCH(int, style);
    QFETCH(QPoint, probe);
    QFETCH(bool, pointerAtProbe);
    QFETCH(bool, hubInMiddle);
    GaugeProgressBar gauge(nullptr);
    gauge.resize(200, 200);
    gauge.setStartAngle(45);
    gauge.setEndAngle(45);
    gauge.setValue(50);
    gauge.setPointerStyle(GaugeProgressBar::PointerStyle(style));
    // The setter keeps a number that has no shape, so 9 reads back as 9.
    QCOMPARE(int(gauge.getPointerStyle()), style);
    const QImage image = gauge.grab().toImage();
    const QColor progress(100, 184, 255);
    QCOMPARE(image.pixelColor(probe) == progress, pointerAtProbe);
    QCOMPARE(image.pixelColor(100, 100) == progress, hubInMiddle);
}

// When not hovered, the radii are the hovered 75 and 70 plus the step; when hovered, they are the
// resting 85 and 80 minus the step. A step of 5 therefore gives 80 and 75 both ways, and the
// radius before the call does not matter. Results are held within 0..100, half of the 200 pixel
// frame.
void TestGauge::radiusStepStaysWithinTheFrame_data()
{
    const int maxInt = std::numeric_limits<int>::max();
    const int minInt = std::numeric_limits<int>::min();
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::newRow("animation step") << false << 5 << 80 << 75;
    QTest::newRow("hovered animation step") << true << 5 << 80 << 75;
    QTest::newRow("largest int") << false << maxInt << 100 << 100;
    // 2^30 fits in an int, but twice that is 2^31, one more than INT_MAX, so the limit must apply
    // before a diameter is formed.
    QTest::newRow("2^30: twice the radius overflows") << false << (1 << 30) << 100 << 100;
    QTest::newRow("hovered, lowest int") << true << minInt << 100 << 100;
    QTest::newRow("hovered, largest int") << true << maxInt << 0 << 0;
    QTest::newRow("lowest int") << false << minInt << 0 << 0;
}

void TestGauge::radiusStepStaysWithinTheFrame()
{
    QFETCH(bool, hovered);
    QFETCH(int, step);
    GaugeProgressBar gauge(nullptr);
    setUp(gauge);
    gauge.resize(200, 200);
    if (hovered)
        enter(&gauge);
    gauge.updateRadius(step);
    // QTEST compares with the named column of the current row, so the two radii are not fetched
    // above.
    QTEST(gauge.outerRadius(), "outer");
    QTEST(gauge.innerRadius(), "inner");
    QVERIFY(!gauge.grab().isNull());
}

void TestGauge::extremeInputsStayDefined_data()
{
    const double inf = std::numeric_limits<double>::infinity();
    const double huge = std::numeric_limits<double>::max();
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("startAngle");
    QTest::addColumn<double>("expectedMin");
    QTest::addColumn<double>("expectedMax");
    QTest::addColumn<double>("expectedValue");
    QTest::addColumn<int>("expectedSignal");
    // expectedSignal -1: no valueChanged
    QTest::newRow("range to infinity refused") << 0.0 << inf << 50.0 << 45 << 0.0 << 100.0 << 50.0 << 50;
    QTest::newRow("range from -infinity refused") << -inf << 10.0 << 5.0 << 45 << 0.0 << 100.0 << 5.0 << 5;
    // Each end is finite here, but max - min overflows to infinity, which would spoil any scaling
    // by the width.
    QTest::newRow("range wider than a double refused") << -huge << huge << 5.0 << 45 << 0.0 << 100.0 << 5.0 << 5;
    // 1e11 is far beyond INT_MAX, about 2.1e9. The double is kept as it is, and only the int in
    // the signal is limited.
    QTest::newRow("value far past int saturates") << 0.0 << 1e12 << 1e11 << 45 << 0.0 << 1e12 << 1e11
                                                  << std::numeric_limits<int>::max();
    QTest::newRow("value far below int saturates") << -1e12 << 0.0 << -1e11 << 45 << -1e12 << 0.0 << -1e11
                                                   << std::numeric_limits<int>::min();
    // The angle is set after the value, so the signal is already out and the extreme angle bears
    // on painting.
    QTest::newRow("huge start angle paints") << 0.0 << 100.0 << 30.0 << std::numeric_limits<int>::max() << 0.0
                                             << 100.0 << 30.0 << 30;
    QTest::newRow("huge negative start angle paints") << 0.0 << 100.0 << 30.0 << std::numeric_limits<int>::min()
                                                      << 0.0 << 100.0 << 30.0 << 30;
}

// Out-of-range numbers never reach an int conversion: ranges stay finite, the signal saturates,
// and painting at any angle is defined.
void TestGauge::extremeInputsStayDefined()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(int, startAngle);
    QFETCH(double, expectedMin);
    QFETCH(double, expectedMax);
    QFETCH(double, expectedValue);
    QFETCH(int, expectedSignal);
    GaugeProgressBar gauge(nullptr);
    gauge.resize(201, 201);
    gauge.setRange(min, max);
    QSignalSpy changed(&gauge, SIGNAL(valueChanged(int)));
    gauge.setValue(value);
    gauge.setStartAngle(startAngle);
    QCOMPARE(gauge.getMinValue(), expectedMin);
    QCOMPARE(gauge.getMaxValue(), expectedMax);
    QCOMPARE(gauge.getValue(), expectedValue);
    QCOMPARE(firstInts(changed), expectedSignal == -1 ? QList<int>{} : QList<int>{expectedSignal});
    QVERIFY(!gauge.grab().isNull());
}

QTEST_MAIN(TestGauge)
#include "test_widgets_gauge.moc"
