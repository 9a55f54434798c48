/*
 * Drives the line edits, sliders and button with synthetic wheel, key and mouse events, then
 * checks which signals they emit and which values they take. Tests that depend on focus put the
 * widget in a Window beside a spare button, activate it, and move the focus between the two.
 * Signal spies are mostly created after the setup, so that they count only the action under test.
 * Groove clicks on the vertical slider go through ProbeSlider, which asks the style where a value
 * lies instead of fixing pixel positions.
 */
#include "widgetevents.h"
#include "widgets/dslider.h"
#include "widgets/finishonfocusout.h"
#include "widgets/hslider.h"
#include "widgets/mybutton.h"
#include "widgets/mylineedit.h"

#include <QIntValidator>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <QtTest>
#include <limits>

using namespace WidgetEvents;

namespace {
// Exposes the slider's style geometry so that a test can click where a value lies.
class ProbeSlider : public DSlider
{
public:
    using DSlider::DSlider;
    QRect groove() const { return sub(QStyle::SC_SliderGroove); }
    QRect handle() const { return sub(QStyle::SC_SliderHandle); }
    // A point on the groove where a click centres the handle on `value`.
    QPoint grooveClickFor(int value) const
    {
        const QRect h = handle();
        // Distance from the handle's top edge to its centre. A click puts the centre under the
        // pointer, so the value belongs to the position that much higher.
        const int shift = (h.center() - h.topLeft()).y();
        const QRect g = groove();
        for (int y = g.top(); y <= g.bottom(); ++y) {
            // Pixels under the handle are passed over, because a press there grabs the handle
            // instead of paging. The handle's place depends on the current value, so set that
            // before asking for a point.
            if (!h.contains(g.center().x(), y) && valueAtPos(y - shift) == value)
                return QPoint(g.center().x(), y);
        }
        // No pixel stands for the value, as happens when the groove has fewer pixels than the
        // range has values. Callers check that y is not negative before they click.
        return QPoint(-1, -1);
    }

private:
    QRect sub(QStyle::SubControl control) const
    {
        QStyleOptionSlider opt;
        // Copies the slider's present size, range and value, so a rectangle is out of date as soon
        // as one of them changes.
        initStyleOption(&opt);
        return style()->subControlRect(QStyle::CC_Slider, &opt, control, this);
    }
};

// A shown, active window holding the widgets under test and a spare focus target.
struct Window
{
    // Declared first because the two members below are built as its children. It also deletes
    // them, which is why they are plain pointers.
    QWidget window;
    QPushButton *spare = new QPushButton(QStringLiteral("spare"), &window);
    QVBoxLayout *layout = new QVBoxLayout(&window);

    Window() { layout->addWidget(spare); }
    template <typename T>
    T *add(T *w)
    {
        // Adding to the layout makes the window the parent, so widgets created with a null parent
        // are deleted with it and tests must not delete them.
        layout->addWidget(w);
        return w;
    }
    bool activate()
    {
        window.show();
        // A widget gets the focus only in the active window. Tests therefore verify this result
        // before they rely on setFocus().
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
};

QStringList lineEditSignals()
{
    // Spelled as normalized signatures, since they are used to connect by name and are compared as
    // text with the "expected" column.
    return {"InSelected()", "OutSelected()", "IswheelTo()", "IswheelDown()", "keyPressTo()",
            "keyPressDown()", "keyPressPgUp()", "keyPressPgDn()", "keyPressHome()", "keyPressEnd()",
            "keyPressLeft()", "keyPressRight()"};
}

} // namespace

class TestNavigation : public QObject
{
    Q_OBJECT

private slots:
    void lineEditWheel_data();
    void lineEditWheel();
    void lineEditNavigationKeys_data();
    void lineEditNavigationKeys();
    void lineEditOtherKeysEditText();
    void lineEditFocusSignalsFollowEditingFinished();
    void leavingUnchangedEditConfirms_data();
    void leavingUnchangedEditConfirms();

    void dSliderWheel_data();
    void dSliderWheel();
    void dSliderLimitStopsWheelDragAndClickButNotKeys();
    void dSliderGrooveClickWalksUpInPageSteps();
    void dSliderGrooveClickBelowPagesLikeASlider();
    void dSliderArrowKeysSignalOnly();
    void dSliderFocusSignals();
    void dSliderPaintsTicks();
    void dSliderExtremeStepsStayInRange();

    void hSliderWheel_data();
    void hSliderWheel();
    void hSliderUpDownSignalWithoutMoving();

    void myButtonDoubleClickAsksToClose();
};

void TestNavigation::lineEditWheel_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("wheelTo");
    QTest::addColumn<int>("wheelDown");
    QTest::newRow("unfocused up") << false << 120 << 0 << 0;
    QTest::newRow("unfocused down") << false << -120 << 0 << 0;
    QTest::newRow("focused away from user") << true << 120 << 1 << 0;
    QTest::newRow("focused toward user") << true << -120 << 0 << 1;
    // A sideways tilt has a vertical delta of 0, and anything not above 0 counts as down.
    QTest::newRow("focused horizontal tilt right") << true << 0 << 0 << 1;
    // The lowest int has no positive counterpart, so code that negated the delta would overflow.
    // Only its sign may matter.
    QTest::newRow("focused, lowest int") << true << std::numeric_limits<int>::min() << 0 << 1;
}

void TestNavigation::lineEditWheel()
{
    QFETCH(bool, focused);
    QFETCH(int, delta);
    QFETCH(int, wheelTo);
    QFETCH(int, wheelDown);
    Window w;
    auto *edit = w.add(new MyLineEdit(nullptr));
    edit->setText(QStringLiteral("1000"));
    QVERIFY(w.activate());
    // Parks the focus on the button, so that the unfocused rows really run without it.
    w.spare->setFocus();
    if (focused) {
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
    }
    QSignalSpy to(edit, SIGNAL(IswheelTo()));
    QSignalSpy down(edit, SIGNAL(IswheelDown()));
    wheel(edit, delta);
    QCOMPARE(to.count(), wheelTo);
    QCOMPARE(down.count(), wheelDown);
    // The edit only reports the wheel; changing the number is left to whoever receives the signal.
    QCOMPARE(edit->text(), QStringLiteral("1000"));
}

void TestNavigation::lineEditNavigationKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << "keyPressTo()";
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << "keyPressDown()";
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 0 << "keyPressPgUp()";
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 0 << "keyPressPgDn()";
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << "keyPressHome()";
    QTest::newRow("End") << int(Qt::Key_End) << 0 << "keyPressEnd()";
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << "keyPressLeft()";
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << "keyPressRight()";
    // Modifiers make no difference: Shift with an arrow sends the plain signal and selects
    // nothing.
    QTest::newRow("Shift+Left") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << "keyPressLeft()";
    QTest::newRow("Shift+End") << int(Qt::Key_End) << int(Qt::ShiftModifier) << "keyPressEnd()";
    QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << "keyPressHome()";
}

void TestNavigation::lineEditNavigationKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    MyLineEdit edit(nullptr);
    edit.setText(QStringLiteral("12345"));
    // In the middle of the text, so that a key reaching QLineEdit's own handling would show as a
    // moved cursor, whether it goes left, right, to the start or to the end.
    edit.setCursorPosition(2);
    QList<QPair<QString, QSignalSpy *>> spies;
    for (const QString &sig : lineEditSignals())
        spies.append({sig, new QSignalSpy(&edit, QByteArray("2" + sig.toLatin1()).constData())});

    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    for (const auto &spy : spies) {
        // Each of the twelve signals is checked, so a key that also sends a second signal fails.
        // The name stays beside the count to tell which one was wrong.
        QCOMPARE(qMakePair(spy.first, spy.second->count()), qMakePair(spy.first, spy.first == expected ? 1 : 0));
        delete spy.second;
    }
    QCOMPARE(edit.cursorPosition(), 2);
    QVERIFY(!edit.hasSelectedText());
    QCOMPARE(edit.text(), QStringLiteral("12345"));
}

void TestNavigation::lineEditOtherKeysEditText()
{
    MyLineEdit edit(nullptr);
    edit.setText(QStringLiteral("125"));
    // setText() leaves the cursor at the end, so Backspace turns 125 into 12 and the typed digits
    // make 1207.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, QStringLiteral("07"));
    QCOMPARE(edit.text(), QStringLiteral("1207"));
}

void TestNavigation::lineEditFocusSignalsFollowEditingFinished()
{
    Window w;
    auto *edit = w.add(new MyLineEdit(nullptr));
    QStringList order;
    connect(edit, &QLineEdit::editingFinished, this, [&] { order << "editingFinished"; });
    connect(edit, &MyLineEdit::InSelected, this, [&] { order << "InSelected"; });
    connect(edit, &MyLineEdit::OutSelected, this, [&] { order << "OutSelected"; });
    QVERIFY(w.activate());
    w.spare->setFocus();
    edit->setFocus();
    QTRY_COMPARE(order, QStringList{"InSelected"});
    QTest::keyClicks(edit, QStringLiteral("42"));
    w.spare->setFocus();
    // The order is the point here: by the time OutSelected arrives, editingFinished has already
    // been sent, so a receiver can count on the edit being confirmed.
    QTRY_COMPARE(order, (QStringList{"InSelected", "editingFinished", "OutSelected"}));
    // Focus gone: the wheel is ignored again.
    QSignalSpy to(edit, SIGNAL(IswheelTo()));
    wheel(edit, 120);
    QCOMPARE(to.count(), 0);
}

// Every loss of the focus confirms an edit whose text its validator accepts, also when the text
// did not change; a plain line edit gets the same from its page.
void TestNavigation::leavingUnchangedEditConfirms_data()
{
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("finished"); // editingFinished() after two visits without typing
    QTest::newRow("MyLineEdit") << false << "42" << 2;
    QTest::newRow("plain line edit of a page") << true << "42" << 2;
    QTest::newRow("MyLineEdit, text its validator refuses") << false << "42Hz" << 0;
    QTest::newRow("plain line edit, text its validator refuses") << true << "42Hz" << 0;
}

void TestNavigation::leavingUnchangedEditConfirms()
{
    QFETCH(bool, plain);
    QFETCH(QString, text);
    QFETCH(int, finished);
    Window w;
    QLineEdit *edit = plain ? w.add(new QLineEdit(nullptr)) : w.add(new MyLineEdit(nullptr));
    // "42" lies within 0 to 80 and is accepted, while "42Hz" is not. setText() does not consult
    // the validator, which is how the refused text gets in.
    edit->setValidator(new QIntValidator(0, 80, edit));
    edit->setText(text);
    // Installed on the window, not on the edit, and reaches the edit inside it. MyLineEdit needs
    // no such help.
    if (plain)
        FinishOnFocusOut::install(&w.window);
    QSignalSpy confirmed(edit, SIGNAL(editingFinished()));
    QVERIFY(w.activate());
    // Two visits without typing tell a confirmation at every loss of focus (2) from one given only
    // the first time (1).
    for (int visit = 0; visit < 2; ++visit) {
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        w.spare->setFocus();
        QTRY_VERIFY(!edit->hasFocus());
    }
    QCOMPARE(confirmed.count(), finished);
}

void TestNavigation::dSliderWheel_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("changes");
    QTest::newRow("at maximum, up") << 300 << 300 << 120 << 300 << 0;
    QTest::newRow("at maximum, down") << 300 << 300 << -120 << 299 << 1;
    QTest::newRow("middle, up") << 150 << 300 << 120 << 151 << 1;
    QTest::newRow("at limit, up") << 200 << 200 << 120 << 200 << 0;
    // One step up from 250 would be 251, which the limit cuts to 200, so here the wheel upwards
    // lowers the value.
    QTest::newRow("above limit, up snaps to limit") << 250 << 200 << 120 << 200 << 1;
    QTest::newRow("at minimum, down") << 0 << 300 << -120 << 0 << 0;
    // One event moves one step whatever its size: even the lowest int takes 150 only to 149.
    QTest::newRow("middle, lowest int") << 150 << 300 << std::numeric_limits<int>::min() << 149 << 1;
}

void TestNavigation::dSliderWheel()
{
    QFETCH(int, start);
    QFETCH(int, limit);
    QFETCH(int, delta);
    QFETCH(int, expected);
    QFETCH(int, changes);
    DSlider slider(nullptr);
    // The maximum goes first, since a new slider ends at 99 and would cut a start of 150 or more.
    slider.setMaximum(300);
    slider.setValue(start);
    slider.setLimit(limit);
    QSignalSpy changed(&slider, SIGNAL(valueChanged(int)));
    wheel(&slider, delta); // no focus needed
    QCOMPARE(slider.value(), expected);
    QCOMPARE(changed.count(), changes);
}

void TestNavigation::dSliderLimitStopsWheelDragAndClickButNotKeys()
{
    Window w;
    auto *slider = w.add(new ProbeSlider(nullptr));
    // More pixels than the 300 steps of the range, so that grooveClickFor() can find a pixel for
    // the values it is asked for.
    slider->setFixedHeight(400);
    slider->setMaximum(300);
    slider->setLimit(200);
    slider->setPageStep(10);
    slider->setValue(195);
    QVERIFY(w.activate());

    // Ten steps from 195 would reach 205; the limit holds the value at 200.
    for (int i = 0; i < 10; ++i)
        wheel(slider, 120);
    QCOMPARE(slider->value(), 200);

    // Drag the handle to the top: held at the limit.
    slider->setValue(100);
    const QPoint grip = slider->handle().center();
    press(slider, grip);
    dragTo(slider, QPoint(grip.x(), grip.y() - 150));
    // The pointer ends at the very top of the widget, where the maximum lies, so only the limit
    // can keep the value at 200.
    dragTo(slider, QPoint(grip.x(), 0));
    QCOMPARE(slider->value(), 200);
    release(slider, QPoint(grip.x(), 0));
    QCOMPARE(slider->value(), 200);

    // Groove click near the top: the walk stops at the limit.
    slider->setValue(190);
    // The point for 290 lies beyond the limit. From 190 the first page step already reaches 200,
    // and the walk ends there and not at the pointer.
    const QPoint top = slider->grooveClickFor(290);
    QVERIFY(top.y() >= 0);
    QSignalSpy changed(slider, SIGNAL(valueChanged(int)));
    press(slider, top);
    QCOMPARE(slider->value(), 200);
    release(slider, top);

    // The keys are not limited.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Up);
    QCOMPARE(slider->value(), 201);
    // From 201, nine pages reach 291 and the tenth is cut to the maximum of 300; the last two
    // change nothing.
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(slider, Qt::Key_PageUp);
    QCOMPARE(slider->value(), 300);
    // A move without a pressed handle is ignored.
    dragTo(slider, QPoint(grip.x(), 300));
    QCOMPARE(slider->value(), 300);
}

// A tall gain slider at 100 of 300 that pages in steps of 10.
static ProbeSlider *addPagingSlider(Window &w)
{
    auto *slider = w.add(new ProbeSlider(nullptr));
    slider->setFixedHeight(400);
    slider->setMaximum(300);
    slider->setPageStep(10);
    slider->setValue(100);
    return slider;
}

void TestNavigation::dSliderGrooveClickWalksUpInPageSteps()
{
    Window w;
    auto *slider = addPagingSlider(w);
    QVERIFY(w.activate());

    const QPoint at135 = slider->grooveClickFor(135);
    QVERIFY2(at135.y() >= 0, "no groove pixel for 135");
    QSignalSpy changed(slider, SIGNAL(valueChanged(int)));
    // The press itself takes the first step, from 100 to 110. The others come from a timer and
    // need the event loop, which the wait below runs.
    press(slider, at135);
    QCOMPARE(slider->value(), 110);
    QTRY_COMPARE_WITH_TIMEOUT(slider->value(), 135, 10000);
    QList<int> values;
    for (const auto &args : changed)
        values << args.at(0).toInt();
    // The last step is shortened from 140 to 135, so the walk ends at the clicked value and does
    // not swing around it.
    QCOMPARE(values, (QList<int>{110, 120, 130, 135}));
    // Holding on: the timer keeps firing but nothing changes until the release.
    QSignalSpy more(slider, SIGNAL(valueChanged(int)));
    // wait() returns false when no signal came within 350 ms, which is the wanted outcome here.
    QVERIFY(!more.wait(350));
    release(slider, at135);
    QCOMPARE(slider->value(), 135);
}

// Steps at the ends of the int range saturate instead of overflowing.
void TestNavigation::dSliderExtremeStepsStayInRange()
{
    DSlider full(nullptr);
    full.setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    full.setValue(std::numeric_limits<int>::min());
    // Already at the lowest int: subtracting one more step would overflow, so the value has to
    // stay put.
    wheel(&full, -120);
    QCOMPARE(full.value(), std::numeric_limits<int>::min());

    Window w;
    auto *slider = addPagingSlider(w);
    // 100 plus this step does not fit in an int. The sum has to saturate and then be cut to the
    // clicked 200, well short of the maximum of 300.
    slider->setPageStep(std::numeric_limits<int>::max());
    QVERIFY(w.activate());
    const QPoint at200 = slider->grooveClickFor(200);
    QVERIFY2(at200.y() >= 0, "no groove pixel for 200");
    press(slider, at200);
    QCOMPARE(slider->value(), 200);
    release(slider, at200);
}

void TestNavigation::dSliderGrooveClickBelowPagesLikeASlider()
{
    Window w;
    auto *slider = addPagingSlider(w);
    QVERIFY(w.activate());
    const QPoint at60 = slider->grooveClickFor(60);
    QVERIFY(at60.y() >= 0);
    press(slider, at60);
    // Downwards the press takes one plain page, 100 to 90, and the release follows at once, before
    // any repeat could carry it on towards 60.
    QCOMPARE(slider->value(), 90);
    release(slider, at60);
    QCOMPARE(slider->value(), 90);
}

void TestNavigation::dSliderArrowKeysSignalOnly()
{
    DSlider slider(nullptr);
    slider.setMaximum(300);
    slider.setValue(150);
    QSignalSpy left(&slider, SIGNAL(keyPressLeft()));
    QSignalSpy right(&slider, SIGNAL(keyPressRight()));
    QTest::keyClick(&slider, Qt::Key_Left);
    QTest::keyClick(&slider, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(left.count(), 1);
    QCOMPARE(right.count(), 1);
    QCOMPARE(slider.value(), 150);
    // Up and Down still belong to the slider; only Left and Right are turned into signals that
    // leave the value alone.
    QTest::keyClick(&slider, Qt::Key_Down);
    QCOMPARE(slider.value(), 149);
}

void TestNavigation::dSliderFocusSignals()
{
    Window w;
    auto *slider = w.add(new DSlider(nullptr));
    QSignalSpy in(slider, SIGNAL(InSelected()));
    QSignalSpy out(slider, SIGNAL(OutSelected()));
    QVERIFY(w.activate());
    w.spare->setFocus();
    slider->setFocus();
    QTRY_COMPARE(in.count(), 1);
    w.spare->setFocus();
    QTRY_COMPARE(out.count(), 1);
    // Counted again after the focus has left, so that losing it cannot pass as another InSelected.
    QCOMPARE(in.count(), 1);
}

void TestNavigation::dSliderPaintsTicks()
{
    // The tick rows lie left of the groove: light at the major rows, dark at the minor ones.
    ProbeSlider slider(nullptr);
    slider.resize(60, 210);
    slider.setMaximum(300);
    slider.setTickPosition(QSlider::TicksBothSides);
    const QImage image = slider.grab().toImage();
    // Eight gaps between margins of 5 pixels: (210 - 10) / 8 is 25, which puts the first row at y
    // = 5 and the second at y = 30.
    const double g = (210 - 10) / 8.0;
    QCOMPARE(image.pixelColor(2, int(5 + 0 * g)), QColor(150, 150, 150));
    QCOMPARE(image.pixelColor(2, int(5 + 1 * g)), QColor(100, 100, 100));

    slider.setTickPosition(QSlider::NoTicks);
    const QImage plain = slider.grab().toImage();
    // Without ticks the same pixel must lose the light colour, which shows that it came from the
    // tick row and not from the background.
    QVERIFY(plain.pixelColor(2, 5) != QColor(150, 150, 150));
}

void TestNavigation::hSliderWheel_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");
    // Unlike the vertical slider, which follows the wheel without the focus, this one ignores it
    // until it is focused.
    QTest::newRow("unfocused up") << false << 50 << 120 << 50;
    QTest::newRow("focused up") << true << 50 << 120 << 51;
    QTest::newRow("focused down") << true << 50 << -120 << 49;
    QTest::newRow("at maximum up") << true << 100 << 120 << 100;
    QTest::newRow("at minimum down") << true << 0 << -120 << 0;
    QTest::newRow("focused, lowest int") << true << 50 << std::numeric_limits<int>::min() << 49;
}

void TestNavigation::hSliderWheel()
{
    QFETCH(bool, focused);
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(int, expected);
    Window w;
    auto *slider = w.add(new HSlider(nullptr));
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, 100);
    slider->setValue(start);
    QSignalSpy in(slider, SIGNAL(InSelected()));
    QVERIFY(w.activate());
    w.spare->setFocus();
    if (focused) {
        slider->setFocus();
        // Waiting for the signal covers two things: the focus has arrived, and it was reported
        // exactly once.
        QTRY_COMPARE(in.count(), 1);
    }
    wheel(slider, delta);
    QCOMPARE(slider->value(), expected);
}

void TestNavigation::hSliderUpDownSignalWithoutMoving()
{
    HSlider slider(nullptr);
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setValue(50);
    QSignalSpy left(&slider, SIGNAL(keyPressLeft()));
    QSignalSpy right(&slider, SIGNAL(keyPressRight()));
    QTest::keyClick(&slider, Qt::Key_Up);
    QTest::keyClick(&slider, Qt::Key_Down);
    // The two keys together give one of each signal while the value stays at 50. Right and End
    // below still move the slider as usual.
    QCOMPARE(left.count(), 1);
    QCOMPARE(right.count(), 1);
    QCOMPARE(slider.value(), 50);
    QTest::keyClick(&slider, Qt::Key_Right);
    QCOMPARE(slider.value(), 51);
    QTest::keyClick(&slider, Qt::Key_End);
    QCOMPARE(slider.value(), 100);
}

void TestNavigation::myButtonDoubleClickAsksToClose()
{
    MyButton button(nullptr);
    button.resize(40, 40);
    QSignalSpy close(&button, SIGNAL(execClose()));
    // Sends the full sequence of press, release, double click and release; the close request has
    // to come once for all of it.
    QTest::mouseDClick(&button, Qt::LeftButton);
    QCOMPARE(close.count(), 1);
}

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestNavigation)
#include "test_widgets_navigation.moc"
