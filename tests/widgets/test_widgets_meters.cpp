#include "widgets/onevumeter.h"
#include "widgets/vumeter.h"

#include <QtTest>

class TestMeters : public QObject
{
    Q_OBJECT

private slots:
    void valuesAreClampedWhenSet_data();
    void valuesAreClampedWhenSet();
    void rangeSettersKeepMinimumBelowMaximum();
    void barLightsFromTheBottomUpToTheValue();
    void emptyScaleDrawsAnEmptyBar();
    void stereoBarsAreIndependent();
    void extremeSizesPaint_data();
    void extremeSizesPaint();
};

namespace {
const QColor kUnlit(50, 50, 50);

// A meter of 100 x 540 pixels paints one pixel per logical unit.
QColor barPixel(QWidget &meter, int x, int y)
{
    meter.resize(100, 540);
    return meter.grab().toImage().pixelColor(x, y);
}

bool lit(const QColor &c)
{
    return c.green() > 150 || c.red() > 150;
}
} // namespace

void TestMeters::valuesAreClampedWhenSet_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");
    QTest::newRow("inside") << 42.5 << 42.5;
    QTest::newRow("above") << 150.0 << 100.0;
    QTest::newRow("below") << -5.0 << 0.0;
}

void TestMeters::valuesAreClampedWhenSet()
{
    QFETCH(double, value);
    QFETCH(double, stored);
    OneVumeter one(nullptr);
    Vumeter two(nullptr);
    one.setLeftValue(value);
    one.setRightValue(value);
    two.setLeftValue(value);
    two.setRightValue(value);
    QCOMPARE(one.getLeftValue(), stored);
    QCOMPARE(one.getRightValue(), stored);
    QCOMPARE(two.getLeftValue(), stored);
    QCOMPARE(two.getRightValue(), stored);
}

void TestMeters::rangeSettersKeepMinimumBelowMaximum()
{
    Vumeter meter(nullptr);
    meter.setLeftValue(50);
    meter.setMinValue(120);
    QCOMPARE(meter.getMinValue(), 100.0);
    QCOMPARE(meter.getMaxValue(), 120.0);
    QCOMPARE(meter.getLeftValue(), 50.0); // clamped only when set again
    meter.grab();                         // a value outside the scale paints harmlessly
    meter.setLeftValue(50);
    QCOMPARE(meter.getLeftValue(), 100.0);

    OneVumeter one(nullptr);
    one.setMaxValue(-10);
    QCOMPARE(one.getMinValue(), -10.0);
    QCOMPARE(one.getMaxValue(), 0.0);
}

void TestMeters::barLightsFromTheBottomUpToTheValue()
{
    OneVumeter meter(nullptr);
    QCOMPARE(barPixel(meter, 50, 486), kUnlit); // new meter: empty bar
    meter.setLeftValue(50);
    QCOMPARE(barPixel(meter, 50, 150), kUnlit);
    QCOMPARE(barPixel(meter, 50, 255), kUnlit);
    QVERIFY(lit(barPixel(meter, 50, 266)));
    QVERIFY(lit(barPixel(meter, 50, 486)));
    meter.setLeftValue(150);
    QVERIFY(lit(barPixel(meter, 50, 25)));
    // Top of the bar is the high colour, bottom the low colour.
    const QColor top = barPixel(meter, 50, 25);
    const QColor bottom = barPixel(meter, 50, 495);
    QVERIFY(top.red() > 200 && top.green() < 60);
    QVERIFY(bottom.green() > 200 && bottom.red() < 120);
}

void TestMeters::emptyScaleDrawsAnEmptyBar()
{
    OneVumeter one(nullptr);
    one.setMaxValue(0);
    one.setLeftValue(0);
    QCOMPARE(one.getMinValue(), one.getMaxValue());
    QCOMPARE(barPixel(one, 50, 486), kUnlit);
    QCOMPARE(barPixel(one, 50, 150), kUnlit);

    Vumeter two(nullptr);
    two.setMinValue(100);
    two.setLeftValue(100);
    QCOMPARE(barPixel(two, 32, 486), kUnlit);
}

void TestMeters::stereoBarsAreIndependent()
{
    Vumeter meter(nullptr);
    meter.setLeftValue(100);
    QVERIFY(lit(barPixel(meter, 32, 150)));
    QCOMPARE(barPixel(meter, 67, 150), kUnlit);
    meter.setLeftValue(0);
    meter.setRightValue(75);
    QCOMPARE(barPixel(meter, 32, 486), kUnlit);
    QVERIFY(lit(barPixel(meter, 67, 150)));
    QCOMPARE(barPixel(meter, 67, 111), kUnlit);
}

void TestMeters::extremeSizesPaint_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("very wide") << QSize(5000, 20);
    QTest::newRow("wider") << QSize(9000, 12);
    QTest::newRow("very tall") << QSize(4, 6000);
    QTest::newRow("one pixel") << QSize(1, 1);
}

// The captions cannot be drawn at every stretch; what cannot is left out, the rest paints.
void TestMeters::extremeSizesPaint()
{
    QFETCH(QSize, size);
    OneVumeter one(nullptr);
    one.setText(QStringLiteral("MIC"));
    one.setLeftValue(60);
    one.resize(size);
    QCOMPARE(one.grab().size(), size);

    Vumeter two(nullptr);
    two.setLeftValue(40);
    two.setRightValue(80);
    two.resize(size);
    QCOMPARE(two.grab().size(), size);
}

QTEST_MAIN(TestMeters)
#include "test_widgets_meters.moc"
