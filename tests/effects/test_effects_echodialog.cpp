// The echo dialog: slider and edit rows, frames, validators, readout, reload and texts.
#include "data/alldata.h"
#include "effects/echoeffectdialog.h"
#include "effectsupport.h"
#include "testsupport.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSignalMapper>
#include <QtTest>
#include <algorithm>

// The fixture supplies the dialog and its setup, but it is a plain template without slots, so the
// private slots here forward to it for Qt Test to find them. Rows 1 to 8 are plain values kept in
// effect_parm[row] and sent as group 4 item row + 5. Row 0 is the echo/reverb mix: it is sent as
// item 29, is also written to effect_parm2[0], and has a read-only text instead of a number.
class TestEchoDialog : public QObject, private EffectDialogFixture<EchoEffectDialog>
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpTestCase(); }
    // Runs before each test function and each data row, so a row starts with zeroed values and a
    // new dialog.
    void init() { setUpDialog(); }
    void cleanup() { tearDownDialog(); }

    void builtAsAFixedModalForm();
    void sliderMoves_data();
    void sliderMoves();
    void typedValues_data();
    void typedValues();
    void focusLossCommits();
    void readout_data();
    void readout();
    void reloadShowsAndSendsNothing();
    void reloadBoundsAMixOutsideTheSlider();
    void texts_data();
    void texts();
};

void TestEchoDialog::builtAsAFixedModalForm()
{
    QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(dialog->minimumSize(), QSize(501, 320));
    QCOMPARE(dialog->maximumSize(), QSize(501, 320));
    QVERIFY(!dialog->lineEditAt(0)->isEnabled());
    // The text a new dialog starts with has no space before the number; the one built by a reload
    // or a slider move has. texts() relies on this difference.
    QCOMPARE(dialog->lineEditAt(0)->text(), QStringLiteral("回声100%"));
    for (int i = 0; i < EchoEffectDialog::kRows; ++i) {
        QCOMPARE(dialog->sliderAt(i)->objectName(), QStringLiteral("Slider_%1").arg(i));
        QCOMPARE(dialog->lineEditAt(i)->objectName(), QStringLiteral("lineEdit_%1").arg(i));
        QCOMPARE(dialog->sliderAt(i)->maximum(), 100);
    }
    // An index just below, just above or far outside the rows gives null.
    for (int i : {-1, EchoEffectDialog::kRows, 1000}) {
        QVERIFY(!dialog->sliderAt(i));
        QVERIFY(!dialog->lineEditAt(i));
    }
    // The mappers belong to the dialog.
    QCOMPARE(dialog->findChildren<QSignalMapper *>().size(), 2);
}

// Sliders start at 0: Right adds 1, PageUp adds 10 and End goes to the top at 100. Two PageUps
// therefore give 20.
void TestEchoDialog::sliderMoves_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("item");

    QTest::newRow("delay to the top") << 1 << int(Qt::Key_End) << 1 << 100 << "100" << 6;
    QTest::newRow("repeat three steps") << 2 << int(Qt::Key_Right) << 3 << 3 << "3" << 7;
    QTest::newRow("left delay page") << 3 << int(Qt::Key_PageUp) << 2 << 20 << "20" << 8;
    QTest::newRow("right delay") << 4 << int(Qt::Key_End) << 1 << 100 << "100" << 9;
    QTest::newRow("centre delay") << 5 << int(Qt::Key_Right) << 1 << 1 << "1" << 10;
    QTest::newRow("centre volume") << 6 << int(Qt::Key_End) << 1 << 100 << "100" << 11;
    QTest::newRow("dry") << 7 << int(Qt::Key_PageUp) << 1 << 10 << "10" << 12;
    QTest::newRow("wet") << 8 << int(Qt::Key_Right) << 3 << 3 << "3" << 13;
    // The readout shows the echo share, 100 - 30 = 70, while the store and the frame carry 30.
    QTest::newRow("mix to 30: echo share") << 0 << int(Qt::Key_PageUp) << 3 << 30 << "回声 70%" << 29;
    QTest::newRow("mix to the top: reverb") << 0 << int(Qt::Key_End) << 1 << 100 << "混响 100%" << 29;
    // The slider starts at its bottom, so Up is the key that would show a move if the row took it.
    QTest::newRow("Up does not move a row") << 8 << int(Qt::Key_Up) << 1 << 0 << "0" << 13;
    QTest::newRow("Down does not move a row") << 1 << int(Qt::Key_Down) << 1 << 0 << "0" << 6;
}

void TestEchoDialog::sliderMoves()
{
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(int, value);
    QFETCH(QString, shown);
    QFETCH(int, item);

    FrameLog log(dialog.get());
    QAbstractSlider *slider = dialog->sliderAt(row);
    pressKeys(slider, Qt::Key(key), presses);

    QCOMPARE(slider->value(), value);
    QCOMPARE(AllData::effect_parm[row], value);
    QCOMPARE(dialog->lineEditAt(row)->text(), shown);
    // One frame per press holds only while each press in a row changes the value; a row pressing
    // End twice would need another count. An expected 0 means that the key was ignored.
    const int frames = value == 0 ? 0 : presses;
    QCOMPARE(log.count(), frames);
    if (frames > 0) {
        // The last frame carries the final value; earlier ones hold the steps on the way.
        QCOMPARE(log.key(frames - 1), frames::key(4, item));
        QCOMPARE(log.frame(frames - 1), frames::param(4, item, value));
    }
    // Only the mix is mirrored into the second array; a move of another row has to leave that word
    // at 0.
    if (row == 0)
        QCOMPARE(AllData::effect_parm2[0], value);
    else
        QCOMPARE(AllData::effect_parm2[0], 0);
}

// Row 0 is left out because its edit is disabled. The typed text, the text left after the commit
// and the stored value are separate columns, since a refused value can stay visible without being
// stored.
void TestEchoDialog::typedValues_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("committed");
    QTest::addColumn<int>("value");

    QTest::newRow("75 into the left delay") << 3 << "75" << "75" << true << 75;
    // A typed 0 equals the stored value and still sends a frame, whereas a slider sends only when
    // it moves.
    QTest::newRow("bottom 0") << 1 << "0" << "0" << true << 0;
    QTest::newRow("top 100") << 8 << "100" << "100" << true << 100;
    // Three digits can be typed, but 101 is above 100: the text stays while the store and the
    // slider remain at 0.
    QTest::newRow("101 stands, not committed") << 5 << "101" << "101" << false << 0;
    QTest::newRow("150 stands, not committed") << 4 << "150" << "150" << false << 0;
    // The edit stops at three digits, so 1000 becomes 100, which is in range and is committed.
    QTest::newRow("fourth digit refused") << 6 << "1000" << "100" << true << 100;
    QTest::newRow("minus refused") << 7 << "-5" << "5" << true << 5;
    QTest::newRow("letter refused") << 2 << "1a2" << "12" << true << 12;
    QTest::newRow("empty not committed") << 1 << "" << "" << false << 0;
    // Unlike 101, this text does not stay: the edit goes back to the stored 0.
    QTest::newRow("grouped digits: the stored value again, nothing sent") << 3 << "0,080" << "0" << false << 0;
}

void TestEchoDialog::typedValues()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, committed);
    QFETCH(int, value);

    FrameLog log(dialog.get());
    WidgetEvents::typeAndCommit(dialog->lineEditAt(row), typed);

    QCOMPARE(dialog->lineEditAt(row)->text(), shown);
    QCOMPARE(AllData::effect_parm[row], value);
    QCOMPARE(dialog->sliderAt(row)->value(), value);
    QCOMPARE(log.count(), committed ? 1 : 0);
    if (committed) {
        // row + 5 is enough here because the mix row, with its own item 29, is not in the table.
        QCOMPARE(log.key(0), frames::key(4, row + 5));
        QCOMPARE(log.frame(0), frames::param(4, row + 5, value));
    }
}

void TestEchoDialog::focusLossCommits()
{
    FrameLog log(dialog.get());
    QLineEdit *edit = dialog->lineEditAt(2);
    // Selects the old text, so the typed digits replace it instead of being added to it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("64"));
    // Typing alone sends nothing; the value goes out when the edit loses focus.
    QCOMPARE(log.count(), 0);
    WidgetEvents::focusOut(edit);
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.frame(0), frames::param(4, 7, 64));
    QCOMPARE(dialog->sliderAt(2)->value(), 64);
}

// Below 50 the readout gives the echo share, 100 - mix, so 49 reads 51%. Above 50 it gives the mix
// itself, so 51 reads 51% as well, but under the reverb name. At exactly 50 both names appear
// without a number, and the trailing space is part of the text. Languages other than 0 and 1 get
// the number without a name.
void TestEchoDialog::readout_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("mix");
    QTest::addColumn<QString>("text");

    QTest::newRow("zh 0") << 0 << 0 << "回声 100%";
    QTest::newRow("zh 30") << 0 << 30 << "回声 70%";
    QTest::newRow("zh 49") << 0 << 49 << "回声 51%";
    QTest::newRow("zh 50") << 0 << 50 << "回声+混响 ";
    QTest::newRow("zh 51") << 0 << 51 << "混响 51%";
    QTest::newRow("zh 100") << 0 << 100 << "混响 100%";
    QTest::newRow("en 0") << 1 << 0 << "Echo 100%";
    QTest::newRow("en 49") << 1 << 49 << "Echo 51%";
    QTest::newRow("en 50") << 1 << 50 << "Echo +Rev ";
    QTest::newRow("en 51") << 1 << 51 << "Rev 51%";
    QTest::newRow("en 100") << 1 << 100 << "Rev 100%";
    QTest::newRow("other language 30") << 2 << 30 << "70%";
    QTest::newRow("other language 50") << 2 << 50 << "";
    QTest::newRow("other language 80") << 2 << 80 << "80%";
}

void TestEchoDialog::readout()
{
    QFETCH(int, language);
    QFETCH(int, mix);
    QFETCH(QString, text);

    AllData::language = language;
    AllData::effect_parm[0] = mix;
    // The dialog was built with language 0, so the other rows show that a reload reads the
    // language afresh. With mix 0 the slider does not move, yet the text changes to the spaced
    // form.
    dialog->InitShowData();
    QCOMPARE(dialog->lineEditAt(0)->text(), text);

    // The slider path builds the same text and sends the slider value, not the share.
    dialog->sliderAt(0)->setValue(mix == 0 ? 1 : 0);
    // The slider was first moved off the wanted value, since setting the value it already has
    // emits no change. The log starts after that move, so exactly one frame is expected.
    FrameLog log(dialog.get());
    dialog->sliderAt(0)->setValue(mix);
    QCOMPARE(dialog->lineEditAt(0)->text(), text);
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.frame(0), frames::param(4, 29, mix));
}

void TestEchoDialog::reloadShowsAndSendsNothing()
{
    // Each row gets a different number, so a value landing in the wrong row is noticed.
    const int stored[EchoEffectDialog::kRows] = {30, 11, 22, 33, 44, 55, 66, 77, 88};
    std::copy(std::begin(stored), std::end(stored), std::begin(AllData::effect_parm));
    AllData::effect_parm2[0] = 30;
    FrameLog log(dialog.get());
    // The reload prints one debug line per row with the stored value. ignoreMessage also makes the
    // test fail if an announced message does not come, so this checks the output as well.
    for (int i = 0; i < EchoEffectDialog::kRows; ++i)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^【 src/effects/echoeffectdialog\\.cpp 】 【 \\d+ 】 %1$").arg(stored[i])));
    dialog->InitShowData();

    // All nine sliders have moved away from 0, yet the reload must not send the device its own
    // values back.
    QCOMPARE(log.count(), 0);
    for (int i = 0; i < EchoEffectDialog::kRows; ++i) {
        QCOMPARE(dialog->sliderAt(i)->value(), stored[i]);
        QCOMPARE(AllData::effect_parm[i], stored[i]);
        // Row 0 shows words and a share, so it is checked separately below.
        if (i > 0)
            QCOMPARE(dialog->lineEditAt(i)->text(), QString::number(stored[i]));
    }
    QCOMPARE(dialog->lineEditAt(0)->text(), QStringLiteral("回声 70%"));

    // After the reload the dialog sends again.
    QTest::keyClick(dialog->sliderAt(4), Qt::Key_Right);
    QCOMPARE(log.count(), 1);
    // Row 4 held 44; one step right makes 45, sent as item 4 + 5 = 9.
    QCOMPARE(log.frame(0), frames::param(4, 9, 45));
}

void TestEchoDialog::reloadBoundsAMixOutsideTheSlider()
{
    FrameLog log(dialog.get());
    // The slider moves to its top: the dialog's own mix word takes the bounded value, the
    // reverb dialog's word keeps what was stored.
    AllData::effect_parm[0] = AllData::effect_parm2[0] = 200;
    // An ordinary row is tested along with the mix: 120 moves its slider from 0 to 100, and the
    // bounded 100 is stored.
    AllData::effect_parm[3] = 120;
    AllData::language = 1;
    dialog->InitShowData();
    QCOMPARE(dialog->sliderAt(0)->value(), 100);
    QCOMPARE(AllData::effect_parm[0], 100);
    QCOMPARE(AllData::effect_parm2[0], 200);
    QCOMPARE(dialog->lineEditAt(0)->text(), QStringLiteral("Rev 100%"));
    QCOMPARE(AllData::effect_parm[3], 100);
    QCOMPARE(dialog->lineEditAt(3)->text(), QStringLiteral("100"));

    // The slider already stands there: the store keeps its value and the readout its text.
    AllData::effect_parm[0] = AllData::effect_parm2[0] = 200;
    AllData::effect_parm[3] = 120;
    // Changing the language makes a rebuilt readout visible: the expected text below is still the
    // English one.
    AllData::language = 0;
    dialog->InitShowData();
    QCOMPARE(AllData::effect_parm[0], 200);
    QCOMPARE(dialog->lineEditAt(0)->text(), QStringLiteral("Rev 100%"));
    QCOMPARE(AllData::effect_parm[3], 120);
    // The edit shows the stored 120 although its slider stands at 100.
    QCOMPARE(dialog->lineEditAt(3)->text(), QStringLiteral("120"));
    QCOMPARE(log.count(), 0);
}

void TestEchoDialog::texts_data()
{
    QTest::addColumn<QString>("qm");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("captions");  // label_3, label_8, label_14, label_9, label_13, label_10, label_12, label_11, label_15

    QTest::newRow("Chinese") << ":/language/ch.qm" << "回声效果参数调节"
                             << QStringList{"效果比例", "回声延迟", "回声次数", "回声左延迟", "回声右延迟",
                                            "回声中置延迟", "回声中置音量", "回声干声延迟", "回声湿声音量"};
    QTest::newRow("English") << ":/language/en.qm" << "ECHO effect parameter adjustment"
                             << QStringList{"ECHO/REV", "ECHO Delay", "ECHO Repeat", "echo Delay L", "ECHO Delay R",
                                            "ECHO Delay L", "ECHO Vol CEN", "ECHO Vol Dry", "ECHO Vol Wet"};
}

void TestEchoDialog::texts()
{
    QFETCH(QString, qm);
    QFETCH(QString, title);
    QFETCH(QStringList, captions);

    QCOMPARE(dialog->windowTitle(), QStringLiteral("Dialog"));
    {
        // retranslate has to run inside this block, while `language` is alive. The checks after it
        // read the texts the widgets have kept.
        ScopedLanguage language(qm);
        QVERIFY(language.installed());
        dialog->retranslate();
    }

    QCOMPARE(dialog->windowTitle(), title);
    // Same order as the captions column; the two lists are matched by position.
    const char *labels[] = {"label_3", "label_8", "label_14", "label_9", "label_13",
                            "label_10", "label_12", "label_11", "label_15"};
    for (int n = 0; n < captions.size(); ++n)
        QCOMPARE(dialog->findChild<QLabel *>(labels[n])->text(), captions.at(n));
    // The readout keeps the language it was built in.
    QCOMPARE(dialog->lineEditAt(0)->text(), QStringLiteral("回声100%"));
}

QTEST_MAIN(TestEchoDialog)
#include "test_effects_echodialog.moc"
