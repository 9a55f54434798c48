/*
 * Drives a SwitchButton with synthesized clicks, direct setter calls and resizes, then checks its
 * state, its signal count, its knob position and sampled pixels. A click toggles the state, emits
 * checkedChanged and starts a timed slide, while setChecked is expected to stay silent and to
 * slide only once ChangeBug has been called. A resize puts the knob straight at the end that
 * belongs to the state. Several tests therefore change the height by a pixel or two just to get
 * the knob placed.
 */
#include "widgetevents.h"
#include "widgets/switchbutton.h"

#include <QSignalSpy>
#include <QtTest>
#include <limits>

using namespace WidgetEvents;

// Qt Test runs the private slots and pairs each one with the _data slot of the same name, calling
// it once per row. Each run builds its own widget, so no state carries over between tests.
class TestSwitchButton : public QObject
{
    Q_OBJECT

private slots:
    void clickTogglesAndSlidesToTheEnd_data();
    void clickTogglesAndSlidesToTheEnd();
    void clickDuringSlideReversesFromWhereItStands();
    void setCheckedNeverEmits();
    void setCheckedBeforeArmingLeavesTheKnobUntilAResize();
    void setCheckedAfterArmingSlides();
    void resizePlacesTheKnob();
    void paintsColoursOfTheState();
    void extremeSpacePaintsAndSlides_data();
    void extremeSpacePaintsAndSlides();
};

void TestSwitchButton::clickTogglesAndSlidesToTheEnd_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("end");
    // The checked end of the rectangle look is the width minus its rounded-down half: 100 - 50 =
    // 50, and 101 - 50 = 51 for an odd width.
    QTest::newRow("rect 100x30") << 0 << QSize(100, 30) << 50;
    QTest::newRow("rect 101x30") << 0 << QSize(101, 30) << 51;
    // The round knob inside the track ends at width minus height: 100 - 30 = 70 here, and 30 - 16
    // = 14 in the narrow row.
    QTest::newRow("circle in 100x30") << 1 << QSize(100, 30) << 70;
    QTest::newRow("circle out 100x30") << 2 << QSize(100, 30) << 72;
    QTest::newRow("narrow rect 40x20 still arrives") << 0 << QSize(40, 20) << 20;
    QTest::newRow("narrow circle 30x16 still arrives") << 1 << QSize(30, 16) << 14;
    // Style 9 still toggles, emits and animates, but its checked end is 0, so the knob position
    // never shows the state.
    QTest::newRow("look without a drawing keeps its end") << 9 << QSize(100, 30) << 0;
}

void TestSwitchButton::clickTogglesAndSlidesToTheEnd()
{
    QFETCH(int, style);
    QFETCH(QSize, size);
    QFETCH(int, end);
    SwitchButton sw(nullptr);
    sw.setButtonStyle(SwitchButton::ButtonStyle(style));
    sw.resize(size);
    // Showing delivers the pending resize while the button is unchecked, which leaves the knob at
    // 0 before the click.
    sw.show();
    QCOMPARE(sw.knobPosition(), 0);
    QSignalSpy changed(&sw, SIGNAL(checkedChanged(bool)));

    click(&sw, QPoint(5, 5));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QVERIFY(sw.getChecked());
    // Holds because click sends its events synchronously: no event loop has run, so the timer
    // cannot have ended the slide yet.
    QVERIFY(sw.isAnimating());
    // This wait runs the event loop and so lets the timer tick; the 10 seconds are an upper limit,
    // not a fixed delay.
    QTRY_VERIFY_WITH_TIMEOUT(!sw.isAnimating(), 10000);
    QCOMPARE(sw.knobPosition(), end);

    click(&sw, QPoint(5, 5));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toBool(), false);
    QTRY_VERIFY_WITH_TIMEOUT(!sw.isAnimating(), 10000);
    QCOMPARE(sw.knobPosition(), 0);
}

void TestSwitchButton::clickDuringSlideReversesFromWhereItStands()
{
    SwitchButton sw(nullptr);
    sw.resize(100, 30);
    QSignalSpy changed(&sw, SIGNAL(checkedChanged(bool)));
    click(&sw, QPoint(10, 10));
    // Drive the ticks by hand: no event loop runs in between, so the timer adds none.
    for (int i = 0; i < 5; ++i)
        sw.updateValue();
    // Five ticks of 2 pixels each at this width.
    QCOMPARE(sw.knobPosition(), 10);
    click(&sw, QPoint(10, 10));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toBool(), false);
    sw.updateValue();
    // One tick back from 10 gives 8: the second click turns the slide round in place instead of
    // jumping to an end first.
    QCOMPARE(sw.knobPosition(), 8);
    QTRY_VERIFY_WITH_TIMEOUT(!sw.isAnimating(), 10000);
    QCOMPARE(sw.knobPosition(), 0);
}

void TestSwitchButton::setCheckedNeverEmits()
{
    SwitchButton sw(nullptr);
    sw.resize(100, 30);
    QSignalSpy changed(&sw, SIGNAL(checkedChanged(bool)));
    // Setting the state it already has starts no slide.
    sw.setChecked(false);
    QVERIFY(!sw.isAnimating());
    sw.setChecked(true);
    QVERIFY(sw.getChecked());
    // From here on setChecked may slide, so silence is checked in both modes.
    sw.ChangeBug();
    sw.setChecked(false);
    sw.setChecked(false);
    QVERIFY(!sw.getChecked());
    QCOMPARE(changed.count(), 0);
}

// Before ChangeBug a state change repaints colours and text only; the knob
// keeps its position until the next resize puts it at the end of the state.
void TestSwitchButton::setCheckedBeforeArmingLeavesTheKnobUntilAResize()
{
    SwitchButton sw(nullptr);
    sw.resize(100, 30);
    sw.show();
    sw.setChecked(true);
    QVERIFY(!sw.isAnimating());
    QCOMPARE(sw.knobPosition(), 0);
    sw.repaint();
    QCOMPARE(sw.knobPosition(), 0);
    // The pixel lies inside the left knob, which covers x 2 to 47, so it shows the checked knob
    // colour at the unchecked position.
    QCOMPARE(sw.grab().toImage().pixelColor(24, 15), QColor(100, 184, 255)); // on colour, knob on the left
    // A new height is enough to trigger placement; the end stays 100 / 2 = 50 because the width is
    // unchanged.
    sw.resize(100, 32);
    QCOMPARE(sw.knobPosition(), 50);
    sw.setChecked(false);
    QVERIFY(!sw.isAnimating());
    QCOMPARE(sw.knobPosition(), 50);
    sw.resize(100, 30);
    QCOMPARE(sw.knobPosition(), 0);
}

void TestSwitchButton::setCheckedAfterArmingSlides()
{
    SwitchButton sw(nullptr);
    sw.setButtonStyle(SwitchButton::ButtonStyle_CircleIn);
    sw.resize(100, 30);
    // Must come before setChecked: a pending resize delivered later would put the knob at its end
    // and skip the slide.
    sw.show();
    sw.ChangeBug();
    sw.setChecked(true);
    QVERIFY(sw.isAnimating());
    QCOMPARE(sw.knobPosition(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!sw.isAnimating(), 10000);
    QCOMPARE(sw.knobPosition(), 70);
}

void TestSwitchButton::resizePlacesTheKnob()
{
    SwitchButton sw(nullptr);
    sw.setChecked(true); // before it has its size
    sw.resize(120, 30);
    sw.show();
    // Half of 120; the later resize to 80 moves the knob to 40 without a slide.
    QCOMPARE(sw.knobPosition(), 60);
    sw.resize(80, 30);
    QCOMPARE(sw.knobPosition(), 40);
}

void TestSwitchButton::paintsColoursOfTheState()
{
    SwitchButton sw(nullptr);
    sw.resize(100, 30);
    sw.show();
    QImage off = sw.grab().toImage();
    QCOMPARE(off.pixelColor(24, 15), QColor(80, 80, 80));    // knob (2, 2, 46, 26)
    QCOMPARE(off.pixelColor(75, 4), QColor(190, 190, 190));  // track beside it
    sw.setChecked(true);
    // Two different sizes are needed, since resizing to the current size sends no resize event.
    sw.resize(100, 31);   // the resize places the knob
    sw.resize(100, 30);
    QImage on = sw.grab().toImage();
    QCOMPARE(on.pixelColor(75, 15), QColor(100, 184, 255)); // knob (52, 2, 46, 26)
    QCOMPARE(on.pixelColor(25, 4), QColor(209, 233, 255));
    // The knob starts at 50 plus a gap of 2, so x 51 is the last track pixel before it.
    QCOMPARE(on.pixelColor(51, 15), QColor(209, 233, 255)); // gap left of the knob

    // In both setters the first colour is for the unchecked state and the second for the checked
    // one, which the samples below rely on.
    sw.setBgColor(QColor(10, 20, 30), QColor(40, 50, 60));
    sw.setSliderColor(QColor(1, 2, 3), QColor(4, 5, 6));
    on = sw.grab().toImage();
    QCOMPARE(on.pixelColor(75, 15), QColor(4, 5, 6));
    QCOMPARE(on.pixelColor(25, 4), QColor(40, 50, 60));

    // The image look without pictures draws nothing of its own.
    sw.setButtonStyle(SwitchButton::ButtonStyle_Image);
    sw.setImage(QStringLiteral(":/no/such/off.png"), QStringLiteral(":/no/such/on.png"));
    on = sw.grab().toImage();
    QVERIFY(on.pixelColor(75, 15) != QColor(4, 5, 6));
}

void TestSwitchButton::extremeSpacePaintsAndSlides_data()
{
    QTest::addColumn<int>("space");
    QTest::addColumn<int>("style");
    // The enumerators are cast because a row must hold exactly the type its column declares.
    QTest::newRow("INT_MAX, circle out") << std::numeric_limits<int>::max() << int(SwitchButton::ButtonStyle_CircleOut);
    QTest::newRow("INT_MIN, circle out") << std::numeric_limits<int>::min() << int(SwitchButton::ButtonStyle_CircleOut);
    QTest::newRow("INT_MAX, rect") << std::numeric_limits<int>::max() << int(SwitchButton::ButtonStyle_Rect);
    QTest::newRow("INT_MIN, circle in") << std::numeric_limits<int>::min() << int(SwitchButton::ButtonStyle_CircleIn);
}

// Arithmetic on the space and the knob position stays inside int whatever the caller sets.
void TestSwitchButton::extremeSpacePaintsAndSlides()
{
    QFETCH(int, space);
    QFETCH(int, style);
    SwitchButton button(nullptr);
    button.resize(60, 24);
    button.show();
    button.setButtonStyle(SwitchButton::ButtonStyle(style));
    button.setSpace(space);
    button.setChecked(true);
    button.resize(60, 25);   // places the knob at the end
    QVERIFY(!button.grab().isNull());
    button.setChecked(false);
    button.resize(60, 24);
    // The unchecked end is 0 whatever the space; the checked end above is only painted, not
    // compared with a number.
    QCOMPARE(button.knobPosition(), 0);
    QVERIFY(!button.grab().isNull());
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(TestSwitchButton)
#include "test_widgets_switchbutton.moc"
