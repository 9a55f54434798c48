// Queued answers stand in for the person at every modal interaction, in order.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "modalhook.h"

// Answers and file names are queued before the call that will use them, and the hook records what
// each prompt would have shown as "title|text".
class TestWidgetsModalHook : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row. The hook's state is static, so entries
    // left by a test that stopped early would otherwise answer the next one.
    void init() { ModalHook::reset(); }
    void answersComeOutInOrder();
    void dialogExecRecordsItsText();
    void fileNamesAreSeparateFromAnswers();
    void saveDialogAsksAboutTheFileItReturns_data();
    void saveDialogAsksAboutTheFileItReturns();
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
    // The label belongs to the dialog and is found through it: its text becomes the part after the
    // bar in the record.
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
    // An empty name takes a place in the queue like any other, so the open call below uses it up
    // and none are left.
    ModalHook::setNextFileName(QString());
    QCOMPARE(ModalHook::getSaveFileName(nullptr, "Save", "data", "*.vd"), QString("/tmp/a.vd"));
    QCOMPARE(ModalHook::getOpenFileName(nullptr, "Open", QString(), "*.vd"), QString());
    // The two file calls took nothing from the answers: the Ok queued first is still waiting.
    QCOMPARE(ModalHook::pendingAnswers(), 1);
    QCOMPARE(ModalHook::pendingFileNames(), 0);
}

void TestWidgetsModalHook::saveDialogAsksAboutTheFileItReturns_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // to the replace question
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("returned"); // "" = the dialog stays open
    // Has to match the text of Qt's own message box to the letter, line break included.
    const QString replaceShow1 = QStringLiteral("show1.vd already exists.\nDo you want to replace it?");
    QTest::newRow("show1 beside show1.vd: asked about show1.vd, kept")
        << "show1" << int(QMessageBox::No) << replaceShow1 << "";
    QTest::newRow("show1 beside show1.vd: asked, replaced") << "show1" << int(QMessageBox::Yes) << replaceShow1
                                                             << "show1.vd";
    QTest::newRow("show1.vd typed: asked, kept") << "show1.vd" << int(QMessageBox::No) << replaceShow1 << "";
    QTest::newRow("show2: no such file, nothing asked") << "show2" << int(QMessageBox::No) << "" << "show2.vd";
}

// Qt's own save dialog, set up as the hook sets it up with the default suffix "vd":
// the suffix is added before the dialog looks for a file to replace.
void TestWidgetsModalHook::saveDialogAsksAboutTheFileItReturns()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, asked);
    QFETCH(QString, returned);
    QTemporaryDir dir;
    QFile existing(dir.filePath(QStringLiteral("show1.vd")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    QFileDialog dialog(nullptr, QStringLiteral("Save"), dir.path(), QStringLiteral("Veldt Files(*.vd)"));
    // Qt's own dialog asks through a QMessageBox, which the timer below can find and click; a
    // native one would not.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ModalHook::prepareFileDialog(&dialog, QFileDialog::AcceptSave, QStringLiteral("vd"));
    QString question;
    // Accepting blocks while the question is open, so the click has to come from an event. The
    // timer must be running before accept is called.
    QTimer user; // answers the question inside its own event loop
    connect(&user, &QTimer::timeout, &dialog, [&] {
        // Ticks without an open message box do nothing, which leaves the question empty in the
        // "show2" row.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            question = box->text();
            box->button(QMessageBox::StandardButton(answer))->click();
        }
    });
    user.start(0);
    dialog.selectFile(typed);
    // QFileDialog declares accept() protected, so it is invoked by name. The call is direct and
    // returns once the question, if there was one, is answered.
    QMetaObject::invokeMethod(&dialog, "accept"); // the Save button
    QCOMPARE(question, asked);
    // After No the dialog is not accepted, its result stays at Rejected, and the name counts as
    // not returned.
    const bool accepted = dialog.result() == QDialog::Accepted;
    QCOMPARE(accepted ? dialog.selectedFiles().value(0) : QString(),
             returned.isEmpty() ? QString() : dir.filePath(returned));
}

QTEST_MAIN(TestWidgetsModalHook)
#include "test_widgets_modalhook.moc"
