// The memory-position dialog: the typed number reaches the caller's integer when
// editing finishes, OK accepts and Cancel rejects whatever the number (the
// caller refuses a position outside 1..8).
#include "system/savetodevicesdialog.h"
#include "testsupport.h"
#include "widgets/modalhook.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Shows the dialog as the user gets it and puts the text cursor in its field.
QLineEdit *showAndFocus(SaveToDevicesDialog &dialog)
{
    // The window has to be active before the field gets the focus, because a line edit finishes
    // editing on Return or when it loses a focus it really had. Returns null if the window does
    // not become active in time, so callers check the pointer first.
    dialog.show();
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog))
        return nullptr;
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    field->setFocus();
    return field;
}

QPushButton *button(SaveToDevicesDialog &dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which);
}

} // namespace

class TestSystemSaveToDevices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ModalHook::setStrict(true); }
    void init() { ModalHook::reset(); }
    // Fails a test that queued an answer for a message box which then never appeared.
    void cleanup() { QCOMPARE(ModalHook::pendingAnswers(), 0); }
    void positions_data();
    void positions();
    void cancelKeepsTheTypedNumber();
    void textStaysBetweenShowings();
};

void TestSystemSaveToDevices::positions_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("finish");   // "Return" in the field, "OK" clicked, or "leave" the field
    QTest::addColumn<int>("result");       // the caller's integer afterwards
    QTest::addColumn<bool>("accepted");

    QTest::newRow("5 Return") << "5" << "Return" << 5 << true;
    QTest::newRow("first position") << "1" << "OK" << 1 << true;
    QTest::newRow("last position") << "8" << "Return" << 8 << true;
    QTest::newRow("0 is accepted") << "0" << "OK" << 0 << true;
    QTest::newRow("9 is accepted") << "9" << "Return" << 9 << true;
    QTest::newRow("12 is accepted") << "12" << "OK" << 12 << true;
    QTest::newRow("negative is accepted") << "-3" << "OK" << -3 << true;
    // Text that is no number is stored as 0 rather than refused.
    QTest::newRow("a word is accepted as 0") << "five" << "Return" << 0 << true;
    QTest::newRow("untouched empty field: leaving it for OK stores 0") << "" << "OK" << 0 << true;
    // Nothing is pressed here: moving the focus to Cancel ends the editing, so 7 is stored while
    // the dialog stays open.
    QTest::newRow("leaving the field stores") << "7" << "leave" << 7 << false;
}

void TestSystemSaveToDevices::positions()
{
    QFETCH(QString, typed);
    QFETCH(QString, finish);
    QFETCH(int, result);
    QFETCH(bool, accepted);

    // No row expects -100, so an integer that was never written shows up as a failure.
    int position = -100;
    // Declared before the dialog so that it is destroyed after it; a parent going first would try
    // to delete a child that lives on the stack.
    QWidget owner;
    SaveToDevicesDialog dialog(&position, &owner);
    QLineEdit *field = showAndFocus(dialog);
    QVERIFY(field);
    QTest::keyClicks(field, typed);

    if (finish == QLatin1String("Return"))
        QTest::keyClick(field, Qt::Key_Return);
    else if (finish == QLatin1String("OK"))
        QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    else
        button(dialog, QDialogButtonBox::Cancel)->setFocus();

    QCOMPARE(position, result);
    QCOMPARE(dialog.isVisible(), !accepted);
    // A dialog that has not been closed already reports Rejected, which is why the "leave" row
    // expects that result while the dialog is still visible.
    QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // No message box appears, even for 0, 9, 12 or -3.
    QCOMPARE(ModalHook::shown(), QStringList());
}

void TestSystemSaveToDevices::cancelKeepsTheTypedNumber()
{
    int position = 0;
    SaveToDevicesDialog dialog(&position);
    QLineEdit *field = showAndFocus(dialog);
    QVERIFY(field);
    QTest::keyClicks(field, QStringLiteral("4"));
    // The click takes the focus from the field first, which finishes editing and stores 4; only
    // then does the dialog reject. Cancel therefore does not bring the old number back.
    QTest::mouseClick(button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(position, 4);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void TestSystemSaveToDevices::textStaysBetweenShowings()
{
    int position = 0;
    SaveToDevicesDialog dialog(&position);
    QLineEdit *field = showAndFocus(dialog);
    QVERIFY(field);
    QTest::keyClicks(field, QStringLiteral("3"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(position, 3);

    // Cleared so that the 3 at the end can only come from the second showing. Showing the dialog
    // and focusing its field must not store the old text by themselves.
    position = 0;
    QCOMPARE(showAndFocus(dialog), field);
    QCOMPARE(field->text(), QStringLiteral("3"));
    QCOMPARE(position, 0);   // changes only when editing finishes
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(position, 3);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("请输入你要保存的位置 1--8"));
}

QTEST_MAIN(TestSystemSaveToDevices)
#include "test_system_savetodevices.moc"
