// The title bar: window buttons, double clicks and dragging, driven by real mouse events.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "resources/panelresources.h"
#include "testsupport.h"
#include "shell/title.h"
#include "widgets/mybutton.h"
#include "widgets/widgetevents.h"

namespace {

// findChild searches the title's whole widget tree by object name and gives null for an unknown
// one. Callers use the result without a check, so the names passed must match those the title
// sets.
QPushButton *button(Title &title, const char *name)
{
    return title.findChild<QPushButton *>(QLatin1String(name));
}

// Replays the order Qt gives a real double click: the second press arrives as MouseButtonDblClick
// and not as a press, with a release after both. A handler that reacts to presses or releases
// therefore gets its chance to interfere.
void doubleClick(QWidget *w, QPoint pos)
{
    WidgetEvents::press(w, pos);
    WidgetEvents::release(w, pos);
    WidgetEvents::mouse(w, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
    WidgetEvents::release(w, pos);
}

} // namespace

class TestShellTitle : public QObject
{
    Q_OBJECT

private slots:
    // Has to run before the first Title is built, because the icon tests load their pictures from
    // resource paths.
    void initTestCase() { initPanelResources(); }
    void buttonsAskTheWindow_data();
    void buttonsAskTheWindow();
    void maximiseTogglesIconAndState();
    void drag_data();
    void drag();
    void dragFromAButtonMovesNothing();
    void layout();
};

void TestShellTitle::buttonsAskTheWindow_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<int>>("expected");
    // The expected numbers are the arguments windowChange carries, in order of emission: 0 closes,
    // 1 minimises, 2 maximises and 3 restores.
    QTest::newRow("minimise button") << "click pushButton_Min" << QList<int>{1};
    QTest::newRow("close button") << "click pushButton_Close" << QList<int>{0};
    // The same button asks for 2 first and 3 next, since the title remembers the state it last
    // asked for. The free area toggles in the same way below.
    QTest::newRow("maximise button twice") << "click pushButton_Max,click pushButton_Max" << QList<int>{2, 3};
    QTest::newRow("logo double click") << "double pushButton_Img" << QList<int>{0};
    QTest::newRow("text double click") << "double label" << QList<int>{2};
    QTest::newRow("free area double click, twice") << "double bar,double bar" << QList<int>{2, 3};
    // An empty list means that the signal must not be emitted at all: the logo reacts to a double
    // click but not to a single one.
    QTest::newRow("logo single click") << "click pushButton_Img" << QList<int>{};
}

void TestShellTitle::buttonsAskTheWindow()
{
    QFETCH(QString, action);
    QFETCH(QList<int>, expected);
    Title title;
    title.resize(902, 27);
    title.show();
    QSignalSpy spy(&title, &Title::windowChange);
    for (const QString &step : action.split(',')) {
        const QStringList parts = step.split(' ');
        // "bar" stands for the title itself, which needs its own branch because findChild looks
        // through children and would not return the object it is called on.
        QWidget *target = parts[1] == "bar" ? static_cast<QWidget *>(&title)
                                            : title.findChild<QWidget *>(parts[1]);
        QVERIFY(target);
        // The free area: between the text and the minimise button.
        const QPoint pos = parts[1] == "bar" ? QPoint(button(title, "pushButton_Min")->x() - 20, 13)
                                             : target->rect().center();
        if (parts[0] == "click")
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, pos);
        else
            doubleClick(target, pos);
    }
    // Compares the whole sequence, so a surplus or missing emission fails as well as a wrong
    // number.
    QCOMPARE(firstInts(spy), expected);
}

void TestShellTitle::maximiseTogglesIconAndState()
{
    Title title;
    QPushButton *max = button(title, "pushButton_Max");
    // QIcon has no equality operator, so icons are compared as rendered pixels. This image, taken
    // before any click, is the reference for the state after two clicks.
    const QImage maxImage = max->icon().pixmap(20, 15).toImage();
    QCOMPARE(title.requestedState(), int(Title::Restore));
    QVERIFY(max->isFlat());
    QCOMPARE(max->iconSize(), QSize(20, 15));

    max->click();
    QCOMPARE(title.requestedState(), int(Title::Maximize));
    QCOMPARE(max->icon().pixmap(20, 15).toImage(), QIcon(":/Image/img/white_restore.png").pixmap(20, 15).toImage());
    // Guards the comparison above: if both pictures failed to load, they would be equal empty
    // images, and this line would fail.
    QVERIFY(max->icon().pixmap(20, 15).toImage() != maxImage);

    max->click();
    QCOMPARE(title.requestedState(), int(Title::Restore));
    QCOMPARE(max->icon().pixmap(20, 15).toImage(), maxImage);
    QCOMPARE(max->iconSize(), QSize(20, 15));
    QVERIFY(max->isFlat());
}

// Steps: "p x y" press, "m x y" move with the button held, "r x y" release, "h x y" move, no button.
void TestShellTitle::drag_data()
{
    // The distance is a platform setting, so the coordinates are built from it. With d = 10 the
    // first row moves from 100,10 to 110,14 and expects one pull of (10, 4).
    const int d = QApplication::startDragDistance();
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<QPoint>>("pulls");
    QTest::newRow("one step past the distance")
        << QString("p 100 10,m %1 14,r %1 14").arg(100 + d) << QList<QPoint>{{d, 4}};
    // With d = 10 the offset is (10, 0), exactly the distance. The drag must not begin until the
    // offset is greater than that.
    QTest::newRow("exactly the distance: nothing")
        << QString("p 100 10,m %1 10").arg(100 + d) << QList<QPoint>{};
    // With d = 10 the offsets from the press are 5, 10 and then (11, 1). The first two give
    // nothing, and the third gives a single pull measured from the press point, so no movement is
    // lost.
    QTest::newRow("small moves add up, one pull with the whole offset")
        << QString("p 100 10,m %1 10,m %2 10,m %3 11").arg(100 + d / 2).arg(100 + d).arg(100 + d + 1)
        << QList<QPoint>{{d + 1, 1}};
    // With d = 10 the moves go to 280,16 and 260,16. The first pull is (-20, -4) from the press;
    // the second is (-20, 0) from the previous point, not from the press again.
    QTest::newRow("left and up")
        << QString("p 300 20,m %1 16,m %2 16").arg(300 - d - 10).arg(300 - d - 30)
        << QList<QPoint>{{-d - 10, -4}, {-20, 0}};
    // The last move has the button held but no press before it, so it shows that the release ended
    // the drag and that a held button alone does not start one.
    QTest::newRow("after release nothing moves")
        << QString("p 100 10,r 100 10,h 200 10,m 300 10") << QList<QPoint>{};
    QTest::newRow("a right-button press drags too")
        << QString("q 100 10,n %1 10").arg(100 + d + 5) << QList<QPoint>{{d + 5, 0}};
}

void TestShellTitle::drag()
{
    QFETCH(QString, steps);
    QFETCH(QList<QPoint>, pulls);
    Title title;
    title.resize(902, 27);
    title.show();
    QSignalSpy spy(&title, &Title::titlePull);
    for (const QString &step : steps.split(',')) {
        const QStringList p = step.split(' ');
        const QPoint pos(p[1].toInt(), p[2].toInt());
        // Two more letters exist for the right button: "q" presses it and "n" moves with it held.
        // Move events carry NoButton as the button that changed and name the held one in the
        // button state, as Qt does.
        const QChar kind = p[0].at(0);
        if (kind == 'p')
            WidgetEvents::press(&title, pos);
        else if (kind == 'm')
            WidgetEvents::dragTo(&title, pos);
        else if (kind == 'r')
            WidgetEvents::release(&title, pos);
        else if (kind == 'h')
            WidgetEvents::mouse(&title, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
        else if (kind == 'q')
            WidgetEvents::mouse(&title, QEvent::MouseButtonPress, pos, Qt::RightButton, Qt::RightButton);
        else if (kind == 'n')
            WidgetEvents::mouse(&title, QEvent::MouseMove, pos, Qt::NoButton, Qt::RightButton);
    }
    QList<QPoint> got;
    for (const QList<QVariant> &args : spy)
        got << args.first().toPoint();
    // Both the number of pulls and their offsets must match, so a pull split in two fails even
    // when the sum is right.
    QCOMPARE(got, pulls);
}

void TestShellTitle::dragFromAButtonMovesNothing()
{
    Title title;
    title.resize(902, 27);
    title.show();
    QSignalSpy spy(&title, &Title::titlePull);
    for (const char *name : {"pushButton_Img", "pushButton_Min", "pushButton_Max", "pushButton_Close"}) {
        QPushButton *b = button(title, name);
        // The events go to the button itself. The move of 55 by 15 pixels is well past Qt's
        // default drag distance of 10, so silence is not due to a short move.
        WidgetEvents::press(b, QPoint(5, 5));
        WidgetEvents::dragTo(b, QPoint(60, 20));
        WidgetEvents::release(b, QPoint(60, 20));
    }
    QCOMPARE(spy.count(), 0);
}

void TestShellTitle::layout()
{
    Title title;
    // Asks for a height of 200 on purpose: the title must keep its own 27 whatever it is given.
    title.resize(902, 200);
    title.show();
    QCOMPARE(title.height(), 27);
    QCOMPARE(title.findChild<QLabel *>("label")->text(), QString("Orvane V1.2.1"));
    QVERIFY(qobject_cast<MyButton *>(button(title, "pushButton_Img")));
    QCOMPARE(button(title, "pushButton_Img")->iconSize(), QSize(23, 17));
    // The window buttons sit at the right edge, in order.
    QPushButton *close = button(title, "pushButton_Close");
    // QRect::right() is left + width - 1, so a button flush with the edge of a 902 pixel title
    // ends at 901.
    QCOMPARE(close->geometry().right(), title.width() - 1);
    QVERIFY(button(title, "pushButton_Min")->x() < button(title, "pushButton_Max")->x());
    QVERIFY(button(title, "pushButton_Max")->x() < close->x());
}

QTEST_MAIN(TestShellTitle)
#include "test_shell_title.moc"
