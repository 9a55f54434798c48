/*
 * Feeds a Tumbler clicks, wheel turns, drags and setter calls, and checks the resulting index,
 * text, drag offset and signal order. A drag works in two phases: a mouse move sets the offset and
 * reports the current index, and the following repaint rolls the index over once a full step is
 * reached. Tests that need the roll-over must therefore paint between moves, and the offscreen
 * grab does this synchronously. The picker is never shown, so no repaint happens behind a test's
 * back.
 */
#include "widgetevents.h"
#include "widgets/tumbler.h"

#include <QSignalSpy>
#include <QtTest>

using namespace WidgetEvents;

namespace {
// Logs the picker's signals in emission order: "index 1", "value 2", "clicked".
struct Log
{
    // Index and value go into one list, so a comparison also fixes the order in which the signals
    // arrive.
    QStringList entries;
    // The lambdas capture this, so a Log must stay at its address and outlive the last signal of
    // its picker. Create it after the setup calls whose signals should not be recorded.
    explicit Log(Tumbler *t)
    {
        QObject::connect(t, &Tumbler::currentIndexChanged, [this](int i) { entries << QString("index %1").arg(i); });
        QObject::connect(t, &Tumbler::currentValueChanged, [this](const QString &v) { entries << "value " + v; });
        QObject::connect(t, &Tumbler::clicked, [this] { entries << "clicked"; });
    }
};

// The default picker is 50 x 150: thirds of 50 pixels, the middle at y 75.
void setUp(Tumbler &t, int index = 0)
{
    // Call this before attaching a Log or a spy, or the initial index change is recorded too.
    t.resize(50, 150);
    t.setCurrentIndex(index);
}

// The repaint that follows a change.
void paint(Tumbler &t)
{
    (void)t.grab();
}

// A drag step as the user makes it: the move, then the repaint it asks for.
void dragAndPaint(Tumbler &t, QPoint pos)
{
    // The move has to come first: the repaint acts on the offset that the move has set.
    dragTo(&t, pos);
    paint(t);
}
} // namespace

class TestTumbler : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void clicks_data();
    void clicks();
    void wheel_data();
    void wheel();
    void setters();
    void dragUpMovesToTheNextItemAndReportsIt();
    void dragTowardTheEndSnapsBackOnlyPastHalfTheText();
    void dragBeyondTheEndsIsRefused();
    void twoPickersReportTheirOwnDrags();
    void oneItemListPaintsNothingAndIgnoresTheMouse();
    void horizontalClickSteps();
    void paintsCurrentItemInTheMiddle();
};

void TestTumbler::defaults()
{
    Tumbler t(nullptr);
    // Indexes start at 0 while the default texts start at "1", so item i reads i + 1.
    QCOMPARE(t.getCurrentIndex(), 0);
    QCOMPARE(t.getCurrentValue(), QStringLiteral("1"));
    QCOMPARE(t.getListValue().size(), 12);
    QCOMPARE(t.getListValue().last(), QStringLiteral("12"));
    QVERIFY(!t.getHorizontal());
    QVERIFY(t.getClickEnable());
    QCOMPARE(t.getLineColor(), QColor(46, 142, 180, 200));
    QCOMPARE(t.sizeHint(), QSize(50, 150));
}

void TestTumbler::clicks_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("clickEnable");
    QTest::addColumn<int>("y");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("index");
    // A click that steps reports index, value and then clicked; a click that changes nothing
    // reports none of them, not even clicked.
    QTest::newRow("bottom third: next") << 0 << true << 130 << QStringList{"index 1", "value 2", "clicked"} << 1;
    // The boundaries belong to the outer thirds: y 100 still steps forward, and y 50 below still
    // steps back.
    QTest::newRow("bottom third edge 100: next") << 3 << true << 100 << QStringList{"index 4", "value 5", "clicked"} << 4;
    QTest::newRow("top third at first item: nothing") << 0 << true << 10 << QStringList{} << 0;
    QTest::newRow("top third: previous") << 5 << true << 50 << QStringList{"index 4", "value 5", "clicked"} << 4;
    QTest::newRow("middle third: nothing") << 5 << true << 75 << QStringList{} << 5;
    QTest::newRow("bottom third at last item: nothing") << 11 << true << 140 << QStringList{} << 11;
    QTest::newRow("clicks disabled") << 5 << false << 140 << QStringList{} << 5;
}

void TestTumbler::clicks()
{
    QFETCH(int, start);
    QFETCH(bool, clickEnable);
    QFETCH(int, y);
    QFETCH(QStringList, expected);
    QFETCH(int, index);
    Tumbler t(nullptr);
    // Runs before the Log exists, so moving to the start index leaves no entries.
    setUp(t, start);
    t.setClickEnable(clickEnable);
    Log log(&t);
    click(&t, QPoint(25, y));
    QCOMPARE(log.entries, expected);
    QCOMPARE(t.getCurrentIndex(), index);
    QCOMPARE(t.getCurrentValue(), QString::number(index + 1));
}

void TestTumbler::wheel_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("horizontalWheel");
    QTest::addColumn<int>("index");
    QTest::newRow("notch away: previous") << 5 << 120 << false << 4;
    QTest::newRow("notch toward: next") << 5 << -120 << false << 6;
    // One notch is 120 units, so 240 gives two steps, 5 to 3.
    QTest::newRow("two notches away") << 5 << 240 << false << 3;
    QTest::newRow("away at first item") << 0 << 120 << false << 0;
    QTest::newRow("toward at last item") << 11 << -120 << false << 11;
    // Three steps from 10 would give 13; the index stops at 11, the last item.
    QTest::newRow("three notches toward near the end") << 10 << -360 << false << 11;
    // Half a notch in either direction is less than a step and leaves the index alone.
    QTest::newRow("partial notch") << 5 << 60 << false << 5;
    QTest::newRow("partial notch toward") << 5 << -60 << false << 5;
    QTest::newRow("horizontal wheel ignored") << 5 << -120 << true << 5;
}

void TestTumbler::wheel()
{
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(bool, horizontalWheel);
    QFETCH(int, index);
    Tumbler t(nullptr);
    setUp(t, start);
    QSignalSpy changed(&t, SIGNAL(currentIndexChanged(int)));
    // Needs the qualifier: inside this class the plain name finds the test slot wheel() and hides
    // the helper.
    WidgetEvents::wheel(&t, delta, QPoint(25, 75), horizontalWheel);
    QCOMPARE(t.getCurrentIndex(), index);
    // A turn of several notches is reported once, with the final index, not once per step.
    QCOMPARE(changed.count(), index == start ? 0 : 1);
}

void TestTumbler::setters()
{
    Tumbler t(nullptr);
    Log log(&t);
    // The valid indexes are 0 to 11, so 12 and -1 are ignored, as are a text that is not in the
    // list and the text already current.
    t.setCurrentIndex(12);
    t.setCurrentIndex(-1);
    t.setCurrentValue(QStringLiteral("13"));
    t.setCurrentValue(QStringLiteral("1"));
    QCOMPARE(log.entries, QStringList{});
    t.setCurrentValue(QStringLiteral("5"));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(log.entries, (QStringList{"index 4", "value 5"}));
    QCOMPARE(t.getCurrentIndex(), 4);

    log.entries.clear();
    // An empty list is refused: both the old list and the index stay.
    t.setListValue({});
    QCOMPARE(t.getListValue().size(), 12);
    QCOMPARE(t.getCurrentIndex(), 4);
    // A new list starts again at index 0 and reports it with its text.
    t.setListValue({"a", "b", "c"});
    QCOMPARE(log.entries, (QStringList{"index 0", "value a"}));
    QCOMPARE(t.getCurrentValue(), QStringLiteral("a"));

    // Equal texts: the next repaint moves the index to the first occurrence.
    t.setListValue({"x", "y", "x", "z"});
    t.setCurrentIndex(2);
    QCOMPARE(t.getCurrentValue(), QStringLiteral("x"));
    t.resize(50, 150);
    // Resizing alone does not repaint, so the index is still the one that was set.
    QCOMPARE(t.getCurrentIndex(), 2);
    paint(t);
    QCOMPARE(t.getCurrentIndex(), 0);
    // The step starts from the corrected index 0 and reaches "y"; from index 2 it would have
    // reached "z".
    WidgetEvents::wheel(&t, -120, QPoint(25, 75));
    QCOMPARE(t.getCurrentIndex(), 1);
    QCOMPARE(t.getCurrentValue(), QStringLiteral("y"));
}

// The roll-over happens when the wheel is painted; the next move reports it.
void TestTumbler::dragUpMovesToTheNextItemAndReportsIt()
{
    Tumbler t(nullptr);
    setUp(t, 3);
    Log log(&t);
    press(&t, QPoint(25, 75));
    dragAndPaint(t, QPoint(25, 70));
    QCOMPARE(t.dragOffset(), -5);
    // The first move of a drag reports the index even though it has not changed.
    QCOMPARE(log.entries, (QStringList{"index 3", "value 4"}));
    dragTo(&t, QPoint(25, 20)); // a full step
    QCOMPARE(t.getCurrentIndex(), 3);
    // The pointer moved 20 - 75 = -55, but the offset is limited to one step, 150 / 3 = 50.
    QCOMPARE(t.dragOffset(), -50);
    paint(t); // the next item rolls into the middle
    QCOMPARE(t.getCurrentIndex(), 4);
    QCOMPARE(t.getCurrentValue(), QStringLiteral("5"));
    QCOMPARE(t.dragOffset(), 0);
    // The roll-over in the repaint emits nothing itself.
    QCOMPARE(log.entries, (QStringList{"index 3", "value 4"}));
    dragAndPaint(t, QPoint(25, 10));
    // The press position went from 75 to 25 with the roll, so the offset is 10 - 25 = -15.
    QCOMPARE(t.dragOffset(), -15); // the press position moved a step, to 25
    QCOMPARE(log.entries, (QStringList{"index 3", "value 4", "index 4", "value 5"}));
    // A release with a negative offset completes the step, 4 to 5, and reports it at once.
    release(&t, QPoint(25, 10)); // toward the start: on to the next item
    QCOMPARE(t.getCurrentIndex(), 5);
    QCOMPARE(t.getCurrentValue(), QStringLiteral("6"));
    QCOMPARE(t.dragOffset(), 0);
    QCOMPARE(log.entries, (QStringList{"index 3", "value 4", "index 4", "value 5", "index 5", "value 6"}));
}

void TestTumbler::dragTowardTheEndSnapsBackOnlyPastHalfTheText()
{
    Tumbler t(nullptr);
    setUp(t, 5);
    // Text line height at pixel size (150 - d) / 8 is about 17 px: half of it is ~8.
    press(&t, QPoint(25, 75));
    // Offsets of 3 and 30 lie well to either side of the limit, so small differences in font
    // metrics do not change the outcome.
    dragAndPaint(t, QPoint(25, 78));
    release(&t, QPoint(25, 78));
    QCOMPARE(t.getCurrentIndex(), 5);
    QCOMPARE(t.dragOffset(), 3); // stays displaced

    press(&t, QPoint(25, 75));
    dragAndPaint(t, QPoint(25, 105));
    release(&t, QPoint(25, 105));
    // Releasing at 105 - 75 = 30, past the limit, goes to the previous item and clears the offset.
    QCOMPARE(t.getCurrentIndex(), 4);
    QCOMPARE(t.dragOffset(), 0);
}

void TestTumbler::dragBeyondTheEndsIsRefused()
{
    Tumbler t(nullptr);
    setUp(t, 0);
    press(&t, QPoint(25, 75));
    dragTo(&t, QPoint(25, 120)); // toward the end at the first item
    // The move itself is refused, without waiting for a repaint: there is no item before index 0
    // to roll in.
    QCOMPARE(t.dragOffset(), 0);
    release(&t, QPoint(25, 120));
    QCOMPARE(t.getCurrentIndex(), 0);

    t.setCurrentIndex(11);
    press(&t, QPoint(25, 75));
    dragTo(&t, QPoint(25, 20)); // toward the start at the last item
    QCOMPARE(t.dragOffset(), 0);
    release(&t, QPoint(25, 20));
    QCOMPARE(t.getCurrentIndex(), 11);
}

// Each picker keeps its own last report: a drag of one picker at the index
// the other one reported last is still reported.
void TestTumbler::twoPickersReportTheirOwnDrags()
{
    Tumbler a(nullptr), b(nullptr);
    setUp(a, 2);
    setUp(b, 3);
    QSignalSpy aChanged(&a, SIGNAL(currentIndexChanged(int)));
    QSignalSpy bChanged(&b, SIGNAL(currentIndexChanged(int)));
    press(&a, QPoint(25, 75));
    dragAndPaint(a, QPoint(25, 20)); // reports 2, rolls to 3
    dragAndPaint(a, QPoint(25, 15)); // reports 3
    press(&b, QPoint(25, 75));
    dragAndPaint(b, QPoint(25, 70)); // reports its own 3
    QCOMPARE(a.getCurrentIndex(), 3);
    // Two reports come from two moves, the first with index 2 and the second with 3 after the
    // roll.
    QCOMPARE(aChanged.count(), 2);
    QCOMPARE(aChanged.at(1).at(0).toInt(), 3);
    // Would be 0 if the last reported index were shared, because picker a has just reported 3.
    QCOMPARE(bChanged.count(), 1);
    QCOMPARE(bChanged.at(0).at(0).toInt(), 3);
}

void TestTumbler::oneItemListPaintsNothingAndIgnoresTheMouse()
{
    Tumbler t(nullptr);
    t.resize(50, 150);
    // Set before the Log is attached, so the index reset of the new list is not recorded.
    t.setListValue({"only"});
    Log log(&t);
    click(&t, QPoint(25, 140));
    press(&t, QPoint(25, 75));
    dragTo(&t, QPoint(25, 20));
    release(&t, QPoint(25, 20));
    QCOMPARE(log.entries, QStringList{});
    QCOMPARE(t.dragOffset(), 0);

    QWidget plain;
    plain.resize(50, 150);
    // An untouched QWidget of the same size is the reference, so even a background drawn by the
    // picker would fail the comparison.
    QCOMPARE(t.grab().toImage(), plain.grab().toImage());
}

void TestTumbler::horizontalClickSteps()
{
    Tumbler t(nullptr);
    t.setHorizontal(true);
    t.resize(150, 50);
    t.setCurrentIndex(4);
    Log log(&t);
    // The thirds now run along x: 140 steps forward and 10 steps back, so the index goes 4, 5, 6,
    // 5.
    click(&t, QPoint(140, 25));
    click(&t, QPoint(140, 25));
    click(&t, QPoint(10, 25));
    QCOMPARE(t.getCurrentIndex(), 5);
    QCOMPARE(log.entries.count(QStringLiteral("clicked")), 3);
}

void TestTumbler::paintsCurrentItemInTheMiddle()
{
    Tumbler t(nullptr);
    t.resize(50, 150);
    const QImage image = t.grab().toImage();
    // Small antialiased glyphs may never reach their pen colour exactly: allow a few steps.
    auto inkIn = [&image](int top, int bottom, const QColor &colour) {
        // With 8 levels of slack, 140 accepts 132 to 148, far from the background's 40.
        auto near = [](int a, int b) { return qAbs(a - b) <= 8; };
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (near(c.red(), colour.red()) && near(c.green(), colour.green()) && near(c.blue(), colour.blue()))
                    return true;
            }
        return false;
    };
    QCOMPARE(image.pixelColor(2, 2), QColor(40, 40, 40));
    // Both ranges stay inside their thirds, 50 to 99 and 100 to 149, so neighbouring items cannot
    // satisfy the check.
    QVERIFY(inkIn(60, 90, Qt::white));                    // "1" in the middle
    QVERIFY(inkIn(110, 140, QColor(140, 140, 140)));      // "2" below it
    // The list does not wrap: "12" must not appear above the first item in either text colour.
    QVERIFY(!inkIn(0, 45, QColor(140, 140, 140)));        // nothing above the first item
    QVERIFY(!inkIn(0, 45, Qt::white));
}

QTEST_MAIN(TestTumbler)
#include "test_widgets_tumbler.moc"
