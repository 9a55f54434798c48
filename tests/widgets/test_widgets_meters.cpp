/*
 * Grabs the mono and stereo level meters into images and judges them by single pixels, beside
 * direct checks of the values and range they store. The helpers share one logical page of 100 x
 * 540 units, which the meters stretch to whatever size they have, so a test names a spot in
 * logical units and scales it to the widget. Bar tests work at exactly that size. Text tests
 * search a scaled box for light pixels, and the extreme sizes only have to get through painting.
 */
#include "widgets/onevumeter.h"
#include "widgets/vumeter.h"

#include <QtTest>
#include <memory>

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
    void textsShow_data();
    void textsShow();
    void extremeSizesPaint_data();
    void extremeSizesPaint();
};

namespace {
// Compared exactly, with no tolerance, so a sampled point has to lie well inside the bar and not
// on a blended edge.
const QColor kUnlit(50, 50, 50);

// A meter of 100 x 540 pixels paints one pixel per logical unit.
QColor barPixel(QWidget &meter, int x, int y)
{
    // At this size both scale factors are 1, which is what lets callers pass logical coordinates
    // as pixels. The resize therefore has to come before the grab.
    meter.resize(100, 540);
    return meter.grab().toImage().pixelColor(x, y);
}

bool lit(const QColor &c)
{
    // The bar is green at the bottom and red at the top, so one strong channel is enough. The
    // unlit colour has 50 in both and fails.
    return c.green() > 150 || c.red() > 150;
}

// A meter that also paints its readouts, as a page that wants numbers would.
template <typename Meter>
class WithReadout : public Meter
{
public:
    WithReadout()
        : Meter(nullptr)
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base class paints first, so the readout ends up on top of the bar and background.
        // The readout call needs "this->" because the base depends on the template parameter.
        Meter::paintEvent(event);
        this->drawValue();
    }
};

// The widget's pixels inside the middle of a logical box (its edges left out).
QRect innerPixels(const QSize &size, const QRectF &logical)
{
    const double sx = size.width() / 100.0;
    const double sy = size.height() / 540.0;
    const QRectF box(logical.x() * sx, logical.y() * sy, logical.width() * sx, logical.height() * sy);
    // Cuts a fifth off each side and keeps the middle three fifths. At 100 x 540 the left caption
    // box, 25 x 20 at (20, 505), becomes 15 x 12 at (25, 509).
    return box.adjusted(box.width() / 5, box.height() / 5, -box.width() / 5, -box.height() / 5).toRect();
}

// Something light drawn there: the text colour is rgb(210, 210, 210), all around it is darker.
bool textIn(const QImage &image, const QRect &pixels)
{
    // QRect's bottom() and right() are the last pixels inside, hence "<=". An empty rectangle runs
    // no iteration and counts as having no text.
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (qGray(image.pixel(x, y)) > 150)
                return true;
    return false;
}

// Paints the part of the meter around a logical point, as a scroll area showing that part does.
void paintAround(QWidget &meter, const QPointF &logical)
{
    const QPoint centre(int(logical.x() * meter.width() / 100), int(logical.y() * meter.height() / 540));
    // Clipping keeps the image within the widget. For a 5000 x 20 meter and the left readout the
    // centre is (1625, 1), and the 400 x 400 square shrinks to 400 x 20 at (1425, 0).
    const QRect part = QRect(centre - QPoint(200, 200), QSize(400, 400)).intersected(meter.rect());
    QImage image(part.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    // Only the region is painted, with its top left corner at the image's origin, so a meter
    // millions of pixels tall needs no image of its full size.
    meter.render(&image, QPoint(), QRegion(part));
}

// Boxes in logical units. The mono boxes span 20 to 80 across and so contain the centres of both
// stereo boxes, at 32.5 and 67.5.
const QRectF kCaptionL(20, 505, 25, 20);
const QRectF kCaptionR(55, 505, 25, 20);
const QRectF kCaption(20, 505, 60, 20);
const QRectF kReadoutL(20, 15, 25, 25);
const QRectF kReadoutR(55, 15, 25, 25);
const QRectF kReadout(20, 15, 60, 25);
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
    // The new minimum lies above the maximum of 100, so the two change places: the range becomes
    // 100 to 120 and the stored 50 is now below it.
    meter.setMinValue(120);
    QCOMPARE(meter.getMinValue(), 100.0);
    QCOMPARE(meter.getMaxValue(), 120.0);
    QCOMPARE(meter.getLeftValue(), 50.0); // clamped only when set again
    meter.grab();                         // a value outside the scale paints harmlessly
    meter.setLeftValue(50);
    QCOMPARE(meter.getLeftValue(), 100.0);

    OneVumeter one(nullptr);
    // The same exchange from the other side: a maximum of -10 under the minimum of 0 gives the
    // range -10 to 0.
    one.setMaxValue(-10);
    QCOMPARE(one.getMinValue(), -10.0);
    QCOMPARE(one.getMaxValue(), 0.0);
}

void TestMeters::barLightsFromTheBottomUpToTheValue()
{
    OneVumeter meter(nullptr);
    QCOMPARE(barPixel(meter, 50, 486), kUnlit); // new meter: empty bar
    meter.setLeftValue(50);
    // Rows count downwards, so at half scale the lit part begins somewhere between row 255, still
    // unlit, and row 266.
    QCOMPARE(barPixel(meter, 50, 150), kUnlit);
    QCOMPARE(barPixel(meter, 50, 255), kUnlit);
    QVERIFY(lit(barPixel(meter, 50, 266)));
    QVERIFY(lit(barPixel(meter, 50, 486)));
    // Stored as 100, so the bar is full and its topmost rows can be sampled for the high colour.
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
    // Minimum and maximum are now both 0. The value's share of the scale would be 0 / 0, and the
    // bar has to come out empty, not full.
    one.setMaxValue(0);
    one.setLeftValue(0);
    QCOMPARE(one.getMinValue(), one.getMaxValue());
    QCOMPARE(barPixel(one, 50, 486), kUnlit);
    QCOMPARE(barPixel(one, 50, 150), kUnlit);

    Vumeter two(nullptr);
    // The same zero-length scale at the upper end, 100 to 100, with the value sitting exactly on
    // it.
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
    // Column 32 lies in the left bar and column 67 in the right. At 75 the right bar's edge falls
    // between rows 111 and 150.
    meter.setRightValue(75);
    QCOMPARE(barPixel(meter, 32, 486), kUnlit);
    QVERIFY(lit(barPixel(meter, 67, 150)));
    QCOMPARE(barPixel(meter, 67, 111), kUnlit);
}

// The captions and readouts show wherever the font engine can draw them, stretched or not.
void TestMeters::textsShow_data()
{
    QTest::addColumn<bool>("stereo");
    QTest::addColumn<QSize>("size");

    QTest::newRow("stereo 300 x 100: \"L\" and \"R\"") << true << QSize(300, 100);
    QTest::newRow("stereo 100 x 540") << true << QSize(100, 540);
    QTest::newRow("stereo 3000 x 540: stretched 30 times across") << true << QSize(3000, 540);
    // The stretch is the ratio of the two scales: 2000 / 540 is about 3.7 down and 60 / 100 is 0.6
    // across, roughly 6 to 1.
    QTest::newRow("stereo 60 x 2000: stretched 6 times down") << true << QSize(60, 2000);
    QTest::newRow("mono 300 x 100: its caption") << false << QSize(300, 100);
    QTest::newRow("mono 2000 x 400") << false << QSize(2000, 400);
    QTest::newRow("mono 1300 x 300: \"Text\" 700 px wide, each letter narrower") << false << QSize(1300, 300);
}

void TestMeters::textsShow()
{
    QFETCH(bool, stereo);
    QFETCH(QSize, size);
    QList<QRectF> boxes;
    std::unique_ptr<QWidget> meter;
    if (stereo) {
        // The typed pointer is needed for the value setters, which QWidget lacks; the unique_ptr
        // then owns the meter through the base class.
        auto *two = new WithReadout<Vumeter>;
        two->setLeftValue(88);
        two->setRightValue(88);
        meter.reset(two);
        boxes = {kCaptionL, kCaptionR, kReadoutL, kReadoutR};
    } else {
        auto *one = new WithReadout<OneVumeter>;
        one->setLeftValue(88);
        meter.reset(one);
        boxes = {kCaption, kReadout};
    }
    meter->resize(size);
    const QImage image = meter->grab().toImage();
    for (const QRectF &box : qAsConst(boxes))
        QVERIFY2(textIn(image, innerPixels(size, box)), qPrintable(QStringLiteral("nothing drawn in (%1, %2)")
                                                                        .arg(box.x())
                                                                        .arg(box.y())));
}

void TestMeters::extremeSizesPaint_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("readoutPoints");
    QTest::newRow("very wide") << QSize(5000, 20) << 15;
    QTest::newRow("wider: \"R\" 1200 px wide in one row of pixels") << QSize(9000, 12) << 15;
    QTest::newRow("very tall") << QSize(4, 6000) << 15;
    QTest::newRow("one pixel") << QSize(1, 1) << 15;
    // The scale down is 6100000 / 540, about 11296, so 3 points come to about 33889 pixels, just
    // past 32767.
    QTest::newRow("6 100 000 px tall: a 3-point readout over 32 767 px tall") << QSize(1, 6100000) << 3;
}

// Where the font engine cannot make a glyph the text is left out; everything else paints.
void TestMeters::extremeSizesPaint()
{
    QFETCH(QSize, size);
    QFETCH(int, readoutPoints);
    WithReadout<OneVumeter> one;
    one.setText(QStringLiteral("MIC"));
    one.setLeftValue(60);
    WithReadout<Vumeter> two;
    two.setLeftValue(40);
    two.setRightValue(80);
    for (LevelMeter *meter : {static_cast<LevelMeter *>(&one), static_cast<LevelMeter *>(&two)}) {
        meter->setValueDim(readoutPoints);
        meter->resize(size);
        // Only the tallest row is over a million pixels and skips the full grab; 9000 x 12 is
        // 108000 and takes it. The product is widened first so that a large size cannot overflow
        // int.
        if (qint64(size.width()) * size.height() <= 1000000)
            QCOMPARE(meter->grab().size(), size);
        // Nothing is compared here: the test passes if painting each part returns. The stereo
        // boxes serve the mono meter too, since their centres lie inside its wider ones.
        for (const QRectF &box : {kCaptionL, kCaptionR, kReadoutL, kReadoutR})
            paintAround(*meter, box.center());
    }
}

QTEST_MAIN(TestMeters)
#include "test_widgets_meters.moc"
