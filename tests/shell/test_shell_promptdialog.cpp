// The message dialog: icons by kind, texts, fixed size, and its modal run.
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "shell/promptdialog.h"
#include "resources/panelresources.h"
#include "testsupport.h"
#include "widgets/modalhook.h"

namespace {

// Compared with the button's whole style sheet, so spacing and the final semicolon count.
const QString kErrorIcon = QStringLiteral("border-image: url(:/Image/img/error1.png);");
const QString kDeviceIcon = QStringLiteral("border-image: url(:/Image/img/devices1.png);");

// The icon is the style sheet of a child button, found by its object name. A button that was never
// given an icon yields an empty string.
QString iconOf(PromptDialog &dialog)
{
    return dialog.findChild<QPushButton *>(QStringLiteral("pushButton"))->styleSheet();
}

QLabel *labelOf(PromptDialog &dialog)
{
    return dialog.findChild<QLabel *>(QStringLiteral("label"));
}

} // namespace

class TestShellPromptDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initPanelResources(); }
    // Clears answers and records before each row and makes the hook strict again, so rows do not
    // depend on their order.
    void init()
    {
        ModalHook::reset();
        ModalHook::setStrict(true);
    }
    void constructorIcon_data();
    void constructorIcon();
    void setMessageIcon_data();
    void setMessageIcon();
    void fixedSizeWrappedBlueText();
    void okAcceptsEscapeRejects_data();
    void okAcceptsEscapeRejects();
    void showMessageRunsThroughHook();
};

void TestShellPromptDialog::constructorIcon_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("icon");
    QTest::newRow("error") << 0 << kErrorIcon;
    QTest::newRow("device") << 1 << kDeviceIcon;
    // A new dialog has no earlier icon to keep, so an unknown kind leaves the style sheet empty.
    // In setMessage() the same case keeps the icon already shown.
    QTest::newRow("unknown kind: no icon") << 7 << QString();
}

void TestShellPromptDialog::constructorIcon()
{
    QFETCH(int, kind);
    QFETCH(QString, icon);
    PromptDialog dialog("错误提示", "错误文本", kind);
    QCOMPARE(dialog.windowTitle(), QString("错误提示"));
    QCOMPARE(labelOf(dialog)->text(), QString("错误文本"));
    QCOMPARE(iconOf(dialog), icon);
}

// Each row starts from a dialog that shows the given icon kind, then sets a message of another kind.
void TestShellPromptDialog::setMessageIcon_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("icon");
    QTest::newRow("error to device") << 0 << 1 << kDeviceIcon;
    QTest::newRow("device to error") << 1 << 0 << kErrorIcon;
    QTest::newRow("kind 2 keeps error") << 0 << 2 << kErrorIcon;
    // Paired with the row above: a fallback to one fixed icon would pass one of the two and fail
    // the other. Only keeping the current icon satisfies both.
    QTest::newRow("kind 2 keeps device") << 1 << 2 << kDeviceIcon;
    QTest::newRow("negative kind keeps device") << 1 << -1 << kDeviceIcon;
}

void TestShellPromptDialog::setMessageIcon()
{
    QFETCH(int, before);
    QFETCH(int, kind);
    QFETCH(QString, icon);
    PromptDialog dialog("错误提示", "错误文本", before);
    dialog.setMessage("System", "USB Connection Error!", kind);
    QCOMPARE(dialog.windowTitle(), QString("System"));
    QCOMPARE(labelOf(dialog)->text(), QString("USB Connection Error!"));
    QCOMPARE(iconOf(dialog), icon);
}

void TestShellPromptDialog::fixedSizeWrappedBlueText()
{
    PromptDialog dialog("t", "x", 0);
    // Equal minimum and maximum sizes are what make the dialog fixed: neither the user nor a
    // layout can resize it.
    QCOMPARE(dialog.minimumSize(), QSize(404, 123));
    QCOMPARE(dialog.maximumSize(), QSize(404, 123));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QLabel *label = labelOf(dialog);
    QVERIFY(label->wordWrap());
    QCOMPARE(label->styleSheet(), QString("color: rgb(2, 124, 255)"));
    // A long text wraps inside the label's fixed box instead of widening the dialog.
    dialog.setMessage("t", QString(40, QChar(0x8bbe)), 0);
    // Geometry is checked after showing, when Qt has applied any pending layout work.
    dialog.show();
    // The label ends at x = 70 + 321 = 391 and y = 25 + 41 = 66, inside the 404 by 123 dialog.
    QCOMPARE(label->geometry(), QRect(70, 25, 321, 41));
    QCOMPARE(dialog.size(), QSize(404, 123));
}

void TestShellPromptDialog::okAcceptsEscapeRejects_data()
{
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<int>("result");
    QTest::newRow("OK button") << true << int(QDialog::Accepted);
    QTest::newRow("Esc") << false << int(QDialog::Rejected);
}

void TestShellPromptDialog::okAcceptsEscapeRejects()
{
    QFETCH(bool, pressOk);
    QFETCH(int, result);
    PromptDialog dialog("t", "x", 0);
    // open() returns at once, unlike exec(), so the test can press the button or key itself and
    // needs no answer from the hook.
    dialog.open();
    QVERIFY(dialog.isVisible());
    if (pressOk)
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    else
        QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    // result() is still readable after the dialog has hidden, and tells accept() from reject().
    QCOMPARE(dialog.result(), result);
}

void TestShellPromptDialog::showMessageRunsThroughHook()
{
    PromptDialog dialog("错误提示", "错误文本", 0);
    // The answer has to be queued before showMessage(), which runs the dialog and returns that
    // answer as its result.
    ModalHook::setNextAnswer(QDialog::Accepted);
    QCOMPARE(dialog.showMessage("系统", "连接完成！", 1), int(QDialog::Accepted));
    QVERIFY(dialog.isModal());
    // The dialog was built with kind 0, the error icon. Finding the device icon shows that
    // showMessage() applied its own kind, 1, before running.
    QCOMPARE(iconOf(dialog), kDeviceIcon);
    // The record holds the new title and text, not those given to the constructor, so both were
    // set before the dialog ran.
    QCOMPARE(ModalHook::shown(), QStringList({"系统|连接完成！"}));
}

QTEST_MAIN(TestShellPromptDialog)
#include "test_shell_promptdialog.moc"
