// Queued answers stand in for the person at every modal interaction, in order.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QtTest>

#include "modalhook.h"

class TestWidgetsModalHook : public QObject
{
    Q_OBJECT

private slots:
    void init() { ModalHook::reset(); }
    void answersComeOutInOrder();
    void dialogExecRecordsItsText();
    void fileNamesAreSeparateFromAnswers();
};

void TestWidgetsModalHook::answersComeOutInOrder()
{
    ModalHook::setNextAnswer(QMessageBox::No);
    ModalHook::setNextAnswer(QMessageBox::Ok);
    QCOMPARE(ModalHook::question(nullptr, "Quit", "Really?"), QMessageBox::No);
    QCOMPARE(ModalHook::information(nullptr, "Update", "Done"), QMessageBox::Ok);
    QCOMPARE(ModalHook::pendingAnswers(), 0);
    QCOMPARE(ModalHook::shown(), QStringList({"Quit|Really?", "Update|Done"}));
}

void TestWidgetsModalHook::dialogExecRecordsItsText()
{
    QDialog dialog;
    dialog.setWindowTitle("Prompt");
    auto *label = new QLabel("Saved", &dialog);
    Q_UNUSED(label);
    ModalHook::setNextAnswer(QDialog::Accepted);
    QCOMPARE(ModalHook::exec(&dialog), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(ModalHook::shown(), QStringList({"Prompt|Saved"}));
}

void TestWidgetsModalHook::fileNamesAreSeparateFromAnswers()
{
    ModalHook::setNextAnswer(QMessageBox::Ok);
    ModalHook::setNextFileName("/tmp/a.vd");
    ModalHook::setNextFileName(QString());
    QCOMPARE(ModalHook::getSaveFileName(nullptr, "Save", "data", "*.vd"), QString("/tmp/a.vd"));
    QCOMPARE(ModalHook::getOpenFileName(nullptr, "Open", QString(), "*.vd"), QString());
    QCOMPARE(ModalHook::pendingAnswers(), 1);
    QCOMPARE(ModalHook::pendingFileNames(), 0);
}

QTEST_MAIN(TestWidgetsModalHook)
#include "test_widgets_modalhook.moc"
