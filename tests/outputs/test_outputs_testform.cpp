// The test form: two rows of buttons without behaviour, whose texts stay as
// they are in either language.
#include "outputs/testform.h"
#include "resources/panelresources.h"
#include "testsupport.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Buttons and labels in their rows, left to right, with their texts.
const QVector<QPair<QString, QString>> kTexts = {
    {"label_4", "音乐输入："}, {"pushButton_5", "AUTO"}, {"pushButton", "BGM"}, {"pushButton_6", "AUX"},
    {"pushButton_7", ""},      {"label", "音乐模式："},  {"pushButton_10", "Music1"}, {"pushButton_9", "Music2"},
    {"pushButton_8", "Music3"}, {"pushButton_4", "Music4"}, {"pushButton_2", "Music5"}, {"pushButton_3", "Music6"},
    {"pushButton_12", "Music7"}, {"pushButton_11", "Music8"},
};

// Handles the two kinds of widget in kTexts. Whatever is not a button is taken to be a label
// without a check, so a new entry of another kind needs its own branch.
QString textOf(QWidget *w)
{
    if (auto *button = qobject_cast<QPushButton *>(w))
        return button->text();
    return qobject_cast<QLabel *>(w)->text();
}

} // namespace

class TestOutputsTestForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initPanelResources(); }
    void buttonsDoNothingInEitherLanguage();
};

void TestOutputsTestForm::buttonsDoNothingInEitherLanguage()
{
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    int buttons = 0;
    {
        // The catalogue comes from the bundle that initTestCase() registers. It is installed while
        // the form is already open, so the form gets the chance to react to the change.
        ScopedLanguage english(QStringLiteral(":/language/en.qm"));
        QVERIFY(english.installed());
        // Lets any language change events still waiting reach the form before the texts are
        // compared.
        QCoreApplication::processEvents();

        for (const auto &entry : kTexts) {
            QWidget *w = form.findChild<QWidget *>(entry.first);
            // Stops at a missing name before textOf() would use the pointer.
            QVERIFY2(w, qPrintable(entry.first));
            QCOMPARE(textOf(w), entry.second);
            if (auto *button = qobject_cast<QPushButton *>(w)) {
                QTest::mouseClick(button, Qt::LeftButton);
                ++buttons;
            }
        }
    }
    // kTexts has 14 entries, two of them labels. The count makes sure that every button was really
    // clicked.
    QCOMPARE(buttons, 12);
    // Checks the texts a second time, now after all the clicks and with the English catalogue out
    // of scope.
    for (const auto &entry : kTexts)
        QCOMPARE(textOf(form.findChild<QWidget *>(entry.first)), entry.second);
    QVERIFY(form.isVisible());
    QCOMPARE(form.windowTitle(), QStringLiteral("Form"));
}

QTEST_MAIN(TestOutputsTestForm)
#include "test_outputs_testform.moc"
