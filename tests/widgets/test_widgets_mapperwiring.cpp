/*
 * Checks that MapperWiring ties a sender's signal to a QSignalMapper under an id, so that the
 * signal comes out as mapped(int) with that id. A table of cases goes through the wiring methods
 * by sender type; the other tests look at the shared instance, repeated wiring, one sender on two
 * mappers and a sender that lacks the signal. The tests create sender and mapper, wire them, make
 * the sender emit and read the result from a spy on the mapper.
 */
#include "data/alldata.h"
#include "widgets/dslider.h"
#include "widgets/gaugeprogressbar.h"
#include "widgets/hslider.h"
#include "widgets/mapperwiring.h"
#include "widgets/mylineedit.h"

#include <QAction>
#include <QPushButton>
#include <QSignalMapper>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

class TestMapperWiring : public QObject
{
    Q_OBJECT

private slots:
    void everyMethodMapsItsSignalToTheId();
    void sharedInstanceWires();
    void wiringTwiceMapsTwiceWithTheSecondId();
    void oneSliderOnTwoMappersReachesBothSlots();
    void senderWithoutTheSignalLeavesNoConnection();
};

namespace {
using Fire = std::function<void()>;
// Builds a sender under `owner`, wires it on `mapper` with `id` and returns how to make it emit.
using Case = std::function<Fire(MapperWiring &, QWidget *owner, QSignalMapper *mapper, int id)>;

// Signals can be invoked by name like other meta-methods, so a case need not reproduce the user
// action behind them. Only the pointer to the name is captured, so the text must outlive the
// returned function; the string literals used below do.
template <typename T>
Fire emitter(T *sender, const char *signal)
{
    // A failed QVERIFY returns from this lambda, not from the test, which goes on to its own
    // checks.
    return [sender, signal] { QVERIFY(QMetaObject::invokeMethod(sender, signal)); };
}
} // namespace

void TestMapperWiring::everyMethodMapsItsSignalToTheId()
{
    // Each entry pairs a label for failure messages with a function that builds one case. Keys,
    // clicks and value changes go through the sender's own interface; the remaining signals are
    // raised by emitter(). Sliders and the gauge move by 1 from their current value, because
    // setting an unchanged value would emit nothing.
    const QList<QPair<const char *, Case>> cases = {
        {"mapEditingFinished", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *e = new MyLineEdit(o); m.mapEditingFinished(e, map, id); return emitter(e, "editingFinished"); }},
        {"mapClicked", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *b = new QPushButton(o); m.mapClicked(b, map, id); return Fire([b] { b->click(); }); }},
        {"mapValueChanged DSlider", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *s = new DSlider(o); m.mapValueChanged(s, map, id); return Fire([s] { s->setValue(s->value() + 1); }); }},
        {"mapValueChanged QSlider", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *s = new QSlider(o); m.mapValueChanged(s, map, id); return Fire([s] { s->setValue(s->value() + 1); }); }},
        {"mapValueChanged HSlider", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *s = new HSlider(o); m.mapValueChanged(s, map, id); return Fire([s] { s->setValue(s->value() + 1); }); }},
        {"mapValueChanged Gauge", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *g = new GaugeProgressBar(o); m.mapValueChanged(g, map, id); return Fire([g] { g->setValue(g->getValue() + 1); }); }},
        {"mapIswheelTo", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *e = new MyLineEdit(o); m.mapIswheelTo(e, map, id); return emitter(e, "IswheelTo"); }},
        {"mapIswheelDown", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *e = new MyLineEdit(o); m.mapIswheelDown(e, map, id); return emitter(e, "IswheelDown"); }},
        {"mapTriggered", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *a = new QAction(o); m.mapTriggered(a, map, id); return Fire([a] { a->trigger(); }); }},
        {"mapInSelected MyLineEdit", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *e = new MyLineEdit(o); m.mapInSelected(e, map, id); return emitter(e, "InSelected"); }},
        {"mapInSelected DSlider", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *s = new DSlider(o); m.mapInSelected(s, map, id); return emitter(s, "InSelected"); }},
        {"mapInSelected HSlider", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *s = new HSlider(o); m.mapInSelected(s, map, id); return emitter(s, "InSelected"); }},
        {"mapOutSelected MyLineEdit", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *e = new MyLineEdit(o); m.mapOutSelected(e, map, id); return emitter(e, "OutSelected"); }},
        {"mapOutSelected DSlider", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *s = new DSlider(o); m.mapOutSelected(s, map, id); return emitter(s, "OutSelected"); }},
        {"mapKeyPressTo", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *e = new MyLineEdit(o); m.mapKeyPressTo(e, map, id); return Fire([e] { QTest::keyClick(e, Qt::Key_Up); }); }},
        {"mapKeyPressDown", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *e = new MyLineEdit(o); m.mapKeyPressDown(e, map, id); return Fire([e] { QTest::keyClick(e, Qt::Key_Down); }); }},
        {"mapKeyPressPgUp", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *e = new MyLineEdit(o); m.mapKeyPressPgUp(e, map, id); return Fire([e] { QTest::keyClick(e, Qt::Key_PageUp); }); }},
        {"mapKeyPressPgDn", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *e = new MyLineEdit(o); m.mapKeyPressPgDn(e, map, id); return Fire([e] { QTest::keyClick(e, Qt::Key_PageDown); }); }},
        {"mapKeyPressHome", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *e = new MyLineEdit(o); m.mapKeyPressHome(e, map, id); return Fire([e] { QTest::keyClick(e, Qt::Key_Home); }); }},
        {"mapKeyPressEnd", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *e = new MyLineEdit(o); m.mapKeyPressEnd(e, map, id); return Fire([e] { QTest::keyClick(e, Qt::Key_End); }); }},
        {"mapKeyPressLeft MyLineEdit", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *e = new MyLineEdit(o); m.mapKeyPressLeft(e, map, id); return Fire([e] { QTest::keyClick(e, Qt::Key_Left); }); }},
        {"mapKeyPressLeft DSlider", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *s = new DSlider(o); m.mapKeyPressLeft(s, map, id); return Fire([s] { QTest::keyClick(s, Qt::Key_Left); }); }},
        {"mapKeyPressRight MyLineEdit", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *e = new MyLineEdit(o); m.mapKeyPressRight(e, map, id); return Fire([e] { QTest::keyClick(e, Qt::Key_Right); }); }},
        {"mapKeyPressRight DSlider", [](MapperWiring &m, QWidget *o, QSignalMapper *map, int id) { auto *s = new DSlider(o); m.mapKeyPressRight(s, map, id); return Fire([s] { QTest::keyClick(s, Qt::Key_Right); }); }},
    };

    // Everything is new for each case, so a stray connection cannot add to the count of the next
    // one. The owner is declared first and so destroyed last, and it deletes the sender made under
    // it.
    for (const auto &c : cases) {
        QWidget owner;
        QSignalMapper mapper;
        MapperWiring wiring;
        // QSignalMapper has several overloads of mapped; the signature in the string picks the one
        // that carries the int id.
        QSignalSpy mapped(&mapper, SIGNAL(mapped(int)));
        const Fire fire = c.second(wiring, &owner, &mapper, 7);
        QVERIFY2(mapped.isEmpty(), c.first);
        fire();
        // Zero would mean that the connection is missing or on the wrong signal, and two that it
        // was made twice.
        QVERIFY2(mapped.count() == 1, c.first);
        QVERIFY2(mapped.at(0).at(0).toInt() == 7, c.first);
    }
}

void TestMapperWiring::sharedInstanceWires()
{
    QPushButton button;
    QSignalMapper mapper;
    QSignalSpy mapped(&mapper, SIGNAL(mapped(int)));
    // The instance held by AllData must be ready for use without any setup by the caller.
    AllData::mapperWiring.mapClicked(&button, &mapper, 3);
    button.click();
    QCOMPARE(mapped.count(), 1);
    QCOMPARE(mapped.at(0).at(0).toInt(), 3);
}

// A mapper keeps one id per sender, so the second call replaces 1 by 2, but the connection is
// added to the first one. A single change of the slider is therefore reported twice, both times as
// 2. For one report per change, wire a sender to a mapper only once.
void TestMapperWiring::wiringTwiceMapsTwiceWithTheSecondId()
{
    QSlider slider;
    QSignalMapper mapper;
    MapperWiring wiring;
    QSignalSpy mapped(&mapper, SIGNAL(mapped(int)));
    wiring.mapValueChanged(&slider, &mapper, 1);
    wiring.mapValueChanged(&slider, &mapper, 2);
    slider.setValue(10);
    QCOMPARE(mapped.count(), 2);
    QCOMPARE(mapped.at(0).at(0).toInt(), 2);
    QCOMPARE(mapped.at(1).at(0).toInt(), 2);
}

void TestMapperWiring::oneSliderOnTwoMappersReachesBothSlots()
{
    QWidget window;
    auto *slider = new HSlider(&window);
    auto *other = new QPushButton(&window);
    // Each mapper holds its own id for the slider, so 4 can be used in both without mixing value
    // changes with focus changes.
    QSignalMapper values, focus;
    MapperWiring wiring;
    QSignalSpy valueRows(&values, SIGNAL(mapped(int)));
    QSignalSpy focusRows(&focus, SIGNAL(mapped(int)));
    wiring.mapValueChanged(slider, &values, 4);
    wiring.mapInSelected(slider, &focus, 4);

    window.show();
    // Focus events need an active window, so the test waits for that before it moves the focus.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The slider may have taken the focus when the window opened. Parking it on the button and
    // clearing the spy makes the next setFocus() a real change, counted from zero.
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    focusRows.clear();
    slider->setFocus();
    QTRY_COMPARE(focusRows.count(), 1);
    QCOMPARE(valueRows.count(), 0);
    slider->setValue(30);
    QCOMPARE(valueRows.count(), 1);
    QCOMPARE(focusRows.count(), 1);
    QCOMPARE(valueRows.at(0).at(0).toInt(), 4);
    QCOMPARE(focusRows.at(0).at(0).toInt(), 4);
}

void TestMapperWiring::senderWithoutTheSignalLeavesNoConnection()
{
    QPushButton button; // no triggered()
    QSignalMapper mapper;
    MapperWiring wiring;
    QSignalSpy mapped(&mapper, SIGNAL(mapped(int)));
    // The signal is looked up by name at run time, and a missing one only causes a warning. The
    // message has to be announced before the call, and Qt Test fails the test if it does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such signal"));
    wiring.mapTriggered(&button, &mapper, 5);
    button.click();
    QCOMPARE(mapped.count(), 0);
    // The id is registered although the connection failed, so the mapper still finds the button
    // under 5.
    QCOMPARE(mapper.mapping(5), static_cast<QObject *>(&button));
}

QTEST_MAIN(TestMapperWiring)
#include "test_widgets_mapperwiring.moc"
