/*
 * Checks that a checkable group box folds and unfolds the widgets handed to it by addWidget(). A
 * click on its check box hides or shows them and switches the flat look and isExpanded() along
 * with them. The tests start from both states and cover null, deleted and previously hidden
 * widgets, without showing the box itself.
 */
#include "widgets/extendedgroupbox.h"

#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QtTest>

namespace {
// Finds the check box through the current style and clicks it with a mouse event, so the box
// reacts as it would to a user. The subclass is needed because initStyleOption() is protected.
class ProbeBox : public ExtendedGroupBox
{
public:
    using ExtendedGroupBox::ExtendedGroupBox;
    QPoint checkBoxCentre() const
    {
        QStyleOptionGroupBox opt;
        initStyleOption(&opt);
        return style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, this).center();
    }
    void clickCheckBox() { QTest::mouseClick(this, Qt::LeftButton, Qt::NoModifier, checkBoxCentre()); }
};

// Visibility as set on the widget itself (the box is never shown here).
bool shown(QWidget *w)
{
    // isVisible() would be false for a child as long as its parent is not shown.
    return !w->isHidden();
}
} // namespace

class TestGroupBox : public QObject
{
    Q_OBJECT

private slots:
    void builtFoldedHidesAddedWidgetsUntilChecked();
    void builtExpandedFoldsAndUnfoldsEverything();
    void nullWidgetIsIgnored();
    void programmaticUncheckChangesOnlyTheCheckBox();
    void deletedWidgetIsSkipped();
};

void TestGroupBox::builtFoldedHidesAddedWidgetsUntilChecked()
{
    ProbeBox box(QStringLiteral("Advanced"), nullptr, false);
    box.resize(200, 120);
    QCOMPARE(box.objectName(), QStringLiteral("ExtendedGroupBox"));
    QVERIFY(box.isCheckable());
    QVERIFY(!box.isChecked());
    QVERIFY(box.isFlat());
    QCOMPARE(box.isExpanded(), 0);
    auto *a = new QLabel(QStringLiteral("a"), &box);
    auto *b = new QLabel(QStringLiteral("b"), &box);
    box.addWidget(a);
    box.addWidget(b);
    QVERIFY(!shown(a) && !shown(b));

    box.clickCheckBox();
    QVERIFY(box.isChecked());
    QVERIFY(!box.isFlat());
    QVERIFY(shown(a) && shown(b));
    QCOMPARE(box.isExpanded(), 1);
}

void TestGroupBox::builtExpandedFoldsAndUnfoldsEverything()
{
    ProbeBox box(nullptr, true);
    box.setTitle(QStringLiteral("Box"));
    box.resize(200, 120);
    QVERIFY(box.isChecked());
    QVERIFY(!box.isFlat());
    auto *visible = new QLabel(&box);
    auto *hiddenBefore = new QLabel(&box);
    hiddenBefore->setVisible(false);
    box.addWidget(visible);
    box.addWidget(hiddenBefore);
    QVERIFY(shown(visible));
    QVERIFY(!shown(hiddenBefore));

    box.clickCheckBox();
    QVERIFY(!box.isChecked());
    QVERIFY(box.isFlat());
    QVERIFY(!shown(visible) && !shown(hiddenBefore));
    QCOMPARE(box.isExpanded(), 0);

    // Unfolding shows both added widgets; that one of them was hidden before is not remembered.
    box.clickCheckBox();
    QVERIFY(shown(visible) && shown(hiddenBefore));
    QCOMPARE(box.isExpanded(), 1);
}

void TestGroupBox::nullWidgetIsIgnored()
{
    ProbeBox box(nullptr, false);
    box.resize(200, 120);
    box.addWidget(nullptr);
    box.clickCheckBox();
    QCOMPARE(box.isExpanded(), 1);
}

void TestGroupBox::programmaticUncheckChangesOnlyTheCheckBox()
{
    ProbeBox box(nullptr, true);
    auto *label = new QLabel(&box);
    box.addWidget(label);
    // On a QGroupBox, setChecked() emits toggled() but not clicked(). The content stays unfolded
    // here, so isChecked() and isExpanded() can disagree.
    box.setChecked(false);
    QVERIFY(shown(label));
    QVERIFY(!box.isFlat());
    QVERIFY(box.isExpanded() != 0);
}

void TestGroupBox::deletedWidgetIsSkipped()
{
    ProbeBox box(nullptr, true);
    box.resize(200, 120);
    auto *gone = new QLabel(&box);
    auto *kept = new QLabel(&box);
    box.addWidget(gone);
    box.addWidget(kept);
    // The box was given this widget and the test does not tell it of the deletion, so the click
    // below must pass over it rather than use a dangling pointer.
    delete gone;
    box.clickCheckBox();
    QVERIFY(!shown(kept));
    QCOMPARE(box.isExpanded(), 0);
}

QTEST_MAIN(TestGroupBox)
#include "test_widgets_groupbox.moc"
