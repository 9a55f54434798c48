/*
 * Checks how a button sizes and paints its picture at rest, under hover and after extreme
 * animation steps. The tests fix the button's size, hand it a freshly written picture, then read
 * drawnSize() or compare pixels from grab(), which renders without showing the widget. At rest the
 * picture loses 25 pixels in each direction, and hovering animates it back to full size. Animated
 * results are polled with a timeout because they arrive through the event loop.
 */
#include "testsupport.h"
#include "widgetevents.h"
#include "widgets/animationbutton.h"

#include <QImage>
#include <QVariantAnimation>
#include <QtTest>
#include <limits>

using namespace WidgetEvents;

class TestAnimationButton : public QObject
{
    Q_OBJECT

private slots:
    void withoutPictureDrawsNothing();
    void pictureRestsSmallerAndGrowsOnHover();
    void restingPictureIsDrawnScaledAtItsPlace();
    void missingPictureFileIsHarmless();
    void extremeAnimationStepsSaturate_data();
    void extremeAnimationStepsSaturate();
};

namespace {
// The file name is fixed, so a second call with the same dir overwrites the first picture. RGB32
// has no alpha, so grabbed pixels can match the fill colour exactly.
QString writePicture(const TempWorkDir &dir, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.file(QStringLiteral("picture.png"));
    image.save(path);
    return path;
}
} // namespace

void TestAnimationButton::withoutPictureDrawsNothing()
{
    QWidget plain;
    plain.resize(200, 150);
    AnimationButton button(nullptr);
    button.resize(200, 150);
    button.setText(QStringLiteral("caption"));
    // An empty widget of the same size is the yardstick: equal images mean the button painted
    // nothing of its own, not even the caption.
    const QImage reference = plain.grab().toImage();
    QCOMPARE(button.grab().toImage(), reference);
    enter(&button);
    QTest::qWait(0);
    QCOMPARE(button.grab().toImage(), reference);
}

void TestAnimationButton::pictureRestsSmallerAndGrowsOnHover()
{
    TempWorkDir dir;
    AnimationButton button(nullptr);
    button.resize(200, 150);
    button.setImage(writePicture(dir, QSize(100, 60), Qt::red));
    QCOMPARE(button.drawnSize(), QSize(75, 35));
    enter(&button);
    QTRY_COMPARE_WITH_TIMEOUT(button.drawnSize(), QSize(100, 60), 10000);
    leave(&button);
    QTRY_COMPARE_WITH_TIMEOUT(button.drawnSize(), QSize(75, 35), 10000);
    // Leaving at once after entering: both run, the rest size wins at the end.
    enter(&button);
    leave(&button);
    const auto animations = button.findChildren<QVariantAnimation *>();
    QCOMPARE(animations.size(), 2);
    // Polling drawnSize() here could succeed before either animation has moved it, so the wait is
    // for both to stop.
    QTRY_VERIFY_WITH_TIMEOUT(animations[0]->state() == QAbstractAnimation::Stopped
                                 && animations[1]->state() == QAbstractAnimation::Stopped,
                             10000);
    QCOMPARE(button.drawnSize(), QSize(75, 35));
}

void TestAnimationButton::restingPictureIsDrawnScaledAtItsPlace()
{
    TempWorkDir dir;
    AnimationButton button(nullptr);
    button.resize(200, 150);
    button.setImage(writePicture(dir, QSize(100, 60), Qt::red));
    button.setText(QStringLiteral("Music"));
    const QImage image = button.grab().toImage();
    // 75 x 35 box at (62, 47): the picture fills 58 x 35 of it.
    QCOMPARE(image.pixelColor(64, 49), QColor(Qt::red));
    // The width follows from the height: 35 * 100 / 60 = 58, so the picture ends at x 120. This
    // probe is just inside; the next, at x 122, is in the box but past the picture, which shows
    // that the proportions are kept.
    QCOMPARE(image.pixelColor(62 + 56, 47 + 33), QColor(Qt::red));
    QVERIFY(image.pixelColor(62 + 60, 60) != QColor(Qt::red));
    QVERIFY(image.pixelColor(60, 60) != QColor(Qt::red));
    // The caption lies in the bottom 20 pixels.
    bool captionInk = false;
    for (int y = 130; y < 150 && !captionInk; ++y)
        for (int x = 0; x < 200 && !captionInk; ++x)
            captionInk = image.pixelColor(x, y) != image.pixelColor(0, 149);
    QVERIFY(captionInk);
}

void TestAnimationButton::missingPictureFileIsHarmless()
{
    AnimationButton button(nullptr);
    button.resize(100, 100);
    button.setImage(QStringLiteral(":/Image/img/no-such-picture.png"));
    enter(&button);
    QTest::qWait(0);
    button.grab();
    // A picture that cannot be loaded counts as 0 x 0, and the resting cut of 25 then makes
    // drawnSize() negative.
    QCOMPARE(button.drawnSize(), QSize(-25, -25));
}

void TestAnimationButton::extremeAnimationStepsSaturate_data()
{
    const int maxInt = std::numeric_limits<int>::max();
    const int minInt = std::numeric_limits<int>::min();
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<int>("step");
    QTest::addColumn<QSize>("expected");
    // Growing keeps the sign of the step and shrinking reverses it, so a shrink by INT_MIN ends at
    // INT_MAX. Negating INT_MIN as an int would overflow.
    QTest::newRow("grow by INT_MAX") << QByteArray("enterImageChanged") << maxInt << QSize(maxInt, maxInt);
    QTest::newRow("grow by INT_MIN") << QByteArray("enterImageChanged") << minInt << QSize(minInt, minInt);
    QTest::newRow("shrink by INT_MAX") << QByteArray("leaveImageChanged") << maxInt << QSize(minInt, minInt);
    QTest::newRow("shrink by INT_MIN") << QByteArray("leaveImageChanged") << minInt << QSize(maxInt, maxInt);
}

// An animation step of any size saturates instead of overflowing, and the button still paints.
void TestAnimationButton::extremeAnimationStepsSaturate()
{
    QFETCH(QByteArray, slot);
    QFETCH(int, step);
    QFETCH(QSize, expected);
    TempWorkDir dir;
    AnimationButton button(nullptr);
    button.resize(200, 150);
    button.setImage(writePicture(dir, QSize(100, 60), Qt::red));
    // The slot is looked up by name at run time, so a renamed slot or another parameter type makes
    // invokeMethod() return false instead of breaking the build.
    QVERIFY(QMetaObject::invokeMethod(&button, slot.constData(), Q_ARG(QVariant, QVariant(step))));
    QCOMPARE(button.drawnSize(), expected);
    QVERIFY(!button.grab().isNull());
}

QTEST_MAIN(TestAnimationButton)
#include "test_widgets_animationbutton.moc"
