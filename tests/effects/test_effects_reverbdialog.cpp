// The reverb dialog: item table, per-row ranges, the frequency rows, readout, reload and texts.
#include "data/alldata.h"
#include "effects/reverbeffectdialog.h"
#include "effectsupport.h"
#include "testsupport.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSignalMapper>
#include <QtTest>
#include <algorithm>

// Checks each row from several sides after a key press, a typed text or a reload: slider, line
// edit, the word in AllData::effect_parm2 and the frames caught by FrameLog. QtTest finds test
// functions through the meta object, which knows nothing of the template fixture, so the slots
// below forward to it.
class TestReverbDialog : public QObject, private EffectDialogFixture<ReverbEffectDialog>
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpTestCase(); }
    // QtTest calls init and cleanup around each data row as well, and the tests count on sliders
    // at their minimum and stored words of 0 here.
    void init() { setUpDialog(); }
    void cleanup() { tearDownDialog(); }

    void builtWithRowRanges();
    void sliderMoves_data();
    void sliderMoves();
    void typedValues_data();
    void typedValues();
    void typedCutShownUntilReloadOrSliderMove();
    void readoutEmptiesOutsideTheRange();
    void reloadFromZerosKeepsTheCutSliders();
    void reloadShowsAndSendsNothing();
    void loggedReadoutKeepsACopy();
    void texts_data();
    void texts();
};

namespace {
// Item number sent for each row. The order is not the row order: row 0 sends 29 and row 3 sends
// 28, while the others take 14 to 27 in turn, so row 4 is item 16.
const int kItems[ReverbEffectDialog::kRows] = {29, 14, 15, 28, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
// Rows whose slider holds an index into a frequency scale. AllData::IndexToFreq turns it into the
// Hz shown, and the index can exceed 255, so these rows are sent with param16.
bool isCut(int row)
{
    return row == 13 || row == 14;
}
} // namespace

void TestReverbDialog::builtWithRowRanges()
{
    QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(dialog->minimumSize(), QSize(738, 380));
    QVERIFY(!dialog->lineEditAt(0)->isEnabled());
    // The cut rows start at the index of their lowest frequency: 30 shows as 50 Hz and 472 as 1001
    // Hz, which the two text checks after the loop confirm.
    const int minimum[ReverbEffectDialog::kRows] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 472, 0};
    const int maximum[ReverbEffectDialog::kRows] = {100, 100, 100, 24, 100, 100, 100, 100, 100, 100, 100, 100, 4, 1655, 2855, 5};
    for (int i = 0; i < ReverbEffectDialog::kRows; ++i) {
        QCOMPARE(dialog->sliderAt(i)->objectName(), QStringLiteral("Slider_%1").arg(i));
        QCOMPARE(dialog->lineEditAt(i)->objectName(), QStringLiteral("lineEdit_%1").arg(i));
        QCOMPARE(dialog->sliderAt(i)->minimum(), minimum[i]);
        QCOMPARE(dialog->sliderAt(i)->maximum(), maximum[i]);
        QCOMPARE(dialog->sliderAt(i)->value(), minimum[i]);
    }
    QCOMPARE(dialog->lineEditAt(13)->text(), QStringLiteral("50"));
    QCOMPARE(dialog->lineEditAt(14)->text(), QStringLiteral("1001"));
    for (int i : {-1, ReverbEffectDialog::kRows}) {
        QVERIFY(!dialog->sliderAt(i));
        QVERIFY(!dialog->lineEditAt(i));
    }
    QCOMPARE(dialog->findChildren<QSignalMapper *>().size(), 2);
}

// Here frames counts changes of value, not key presses: End sends once however far the slider
// jumps, and a key that changes nothing sends no frame.
void TestReverbDialog::sliderMoves_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");

    // Row 0 is left out because its edit shows words, the cut rows because theirs show Hz; all
    // three get rows of their own below.
    for (int row = 1; row <= 15; ++row) {
        if (isCut(row))
            continue;
        const int top = row == 3 ? 24 : row == 12 ? 4 : row == 15 ? 5 : 100;
        QTest::addRow("row %d to the top", row) << row << int(Qt::Key_End) << 1 << 1 << top << QString::number(top);
    }
    QTest::newRow("gate three steps") << 3 << int(Qt::Key_Right) << 3 << 3 << 3 << "3";
    QTest::newRow("low cut to 8000 Hz") << 13 << int(Qt::Key_End) << 1 << 1 << 1655 << "8000";
    QTest::newRow("low cut two steps") << 13 << int(Qt::Key_Right) << 2 << 2 << 32 << "52";
    QTest::newRow("low cut at its bottom") << 13 << int(Qt::Key_Home) << 1 << 0 << 30 << "50";
    QTest::newRow("high cut to 20000 Hz") << 14 << int(Qt::Key_End) << 1 << 1 << 2855 << "20000";
    QTest::newRow("high cut one step") << 14 << int(Qt::Key_Right) << 1 << 1 << 473 << "1004";
    // Five page steps of 10 reach the even mix, which shows both names and no percentage. Below 50
    // the echo share is shown, so 20 gives 100 - 20 = 80%; above 50 it is the reverb share itself.
    QTest::newRow("mix to 50") << 0 << int(Qt::Key_PageUp) << 5 << 5 << 50 << "回声+混响 ";
    QTest::newRow("mix to 20") << 0 << int(Qt::Key_PageUp) << 2 << 2 << 20 << "回声 80%";
    // QAbstractSlider by itself steps on Up, so this row fails if the dialog stops holding that
    // key back.
    QTest::newRow("Up does not move a row") << 5 << int(Qt::Key_Up) << 1 << 0 << 0 << "0";
}

void TestReverbDialog::sliderMoves()
{
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(int, frames);
    QFETCH(int, value);
    QFETCH(QString, shown);

    FrameLog log(dialog.get());
    QAbstractSlider *slider = dialog->sliderAt(row);
    pressKeys(slider, Qt::Key(key), presses);

    QCOMPARE(slider->value(), value);
    QCOMPARE(dialog->lineEditAt(row)->text(), shown);
    QCOMPARE(log.count(), frames);
    // Without a change the store still holds 0 while a cut slider stands at its minimum, so the
    // next comparison would fail for the Home row.
    if (frames == 0)
        return;
    QCOMPARE(AllData::effect_parm2[row], value);
    const int item = kItems[row];
    // The last frame carries the final value, earlier ones the values passed on the way. The local
    // int does not hide the namespace: a name before :: is looked up only among namespaces, types
    // and templates.
    QCOMPARE(log.key(frames - 1), frames::key(4, item));
    QCOMPARE(log.frame(frames - 1), isCut(row) ? frames::param16(4, item, value) : frames::param(4, item, value));
    // A user's move of the mix slider also writes effect_parm[0], which a reload leaves alone.
    QCOMPARE(AllData::effect_parm[0], row == 0 ? value : 0);
}

// An accepted text is stored, moves the slider and sends one frame. A number out of range stays on
// show but changes nothing, so value is then the slider's untouched minimum.
void TestReverbDialog::typedValues_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("committed");
    QTest::addColumn<int>("value");  // stored and slider value after the commit

    // 1003 lies between index 472 (1001 Hz) and 473 (1004 Hz). The lower one is taken, although
    // 1004 is nearer.
    QTest::newRow("1003 Hz applies 1001 Hz and keeps showing 1003") << 14 << "1003" << "1003" << true << 472;
    QTest::newRow("high cut top") << 14 << "20000" << "20000" << true << 2855;
    QTest::newRow("high cut sixth digit refused") << 14 << "200000" << "20000" << true << 2855;
    QTest::newRow("high cut 1000 not committed") << 14 << "1000" << "1000" << false << 472;
    QTest::newRow("low cut top") << 13 << "8000" << "8000" << true << 1655;
    QTest::newRow("low cut bottom") << 13 << "50" << "50" << true << 30;
    QTest::newRow("low cut 4444 Hz applies 4440 Hz, shown as typed") << 13 << "4444" << "4444" << true << 1299;
    QTest::newRow("low cut 30 not committed") << 13 << "30" << "30" << false << 30;
    QTest::newRow("low cut 8001 not committed") << 13 << "8001" << "8001" << false << 30;
    QTest::newRow("density 5 not committed") << 12 << "5" << "5" << false << 0;
    QTest::newRow("density second digit refused") << 12 << "45" << "4" << true << 4;
    QTest::newRow("gate 25 not committed") << 3 << "25" << "25" << false << 0;
    QTest::newRow("gate top") << 3 << "24" << "24" << true << 24;
    QTest::newRow("material top") << 15 << "5" << "5" << true << 5;
    QTest::newRow("material 6 not committed") << 15 << "6" << "6" << false << 0;
    QTest::newRow("delay 100") << 1 << "100" << "100" << true << 100;
    QTest::newRow("echo delay 33") << 4 << "33" << "33" << true << 33;
    QTest::newRow("late 101 not committed") << 10 << "101" << "101" << false << 0;
    // The edit goes back to the stored word, not to the slider position. That word is still 0, and
    // index 0 shows as 20 Hz, while the slider stays at 472.
    QTest::newRow("grouped 1,001: the stored frequency again, nothing sent") << 14 << "1,001" << "20" << false << 472;
    QTest::newRow("grouped 0,080: the stored value again, nothing sent") << 1 << "0,080" << "0" << false << 0;
}

void TestReverbDialog::typedValues()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, committed);
    QFETCH(int, value);

    FrameLog log(dialog.get());
    WidgetEvents::typeAndCommit(dialog->lineEditAt(row), typed);

    QCOMPARE(dialog->lineEditAt(row)->text(), shown);
    QCOMPARE(dialog->sliderAt(row)->value(), value);
    QCOMPARE(AllData::effect_parm2[row], committed ? value : 0);
    // A commit sends exactly once, whether or not the slider moves: 50 Hz in row 13 sends although
    // the slider already stands at 30, and 8000 Hz must not send again through the slider's own
    // change.
    QCOMPARE(log.count(), committed ? 1 : 0);
    if (committed) {
        const int item = kItems[row];
        QCOMPARE(log.key(0), frames::key(4, item));
        QCOMPARE(log.frame(0), isCut(row) ? frames::param16(4, item, value) : frames::param(4, item, value));
    }
}

// A typed cut frequency stays as typed until the next reload or slider move shows the
// frequency of the stored index.
void TestReverbDialog::typedCutShownUntilReloadOrSliderMove()
{
    QLineEdit *edit = dialog->lineEditAt(14);
    WidgetEvents::typeAndCommit(edit, "1003");
    QCOMPARE(edit->text(), QStringLiteral("1003"));
    dialog->sliderAt(14)->setValue(473);
    QCOMPARE(edit->text(), QString::number(AllData::IndexToFreq(473)));

    WidgetEvents::typeAndCommit(edit, "1003");
    QCOMPARE(edit->text(), QStringLiteral("1003"));
    // The slider already stands at 472 and reports no change, so the reload has to write the text
    // itself.
    dialog->InitShowData();
    QCOMPARE(edit->text(), QStringLiteral("1001"));
}

// A reload alters the store only where it makes a slider move. The first 150 is limited to 100,
// the slider goes there from 0, and that change stores 100; the second 150 moves nothing.
void TestReverbDialog::readoutEmptiesOutsideTheRange()
{
    FrameLog log(dialog.get());
    AllData::language = 1;
    AllData::effect_parm2[0] = 150;
    dialog->InitShowData();
    QCOMPARE(dialog->sliderAt(0)->value(), 100);
    QCOMPARE(AllData::effect_parm2[0], 100);
    QCOMPARE(AllData::effect_parm[0], 0); // a reload bounds only the dialog's own mix word
    QCOMPARE(dialog->lineEditAt(0)->text(), QStringLiteral("Rev 100%"));

    // The slider already stands at its top: the store keeps 150 and the readout is emptied.
    AllData::effect_parm2[0] = 150;
    dialog->InitShowData();
    QCOMPARE(AllData::effect_parm2[0], 150);
    QCOMPARE(dialog->lineEditAt(0)->text(), QString());
    QCOMPARE(log.count(), 0);
}

// Zero is below both cut ranges. The sliders limit it to 30 and 472, where they already stand, so
// no change is reported, the store keeps 0 and the edits show index 0 as 20 Hz.
void TestReverbDialog::reloadFromZerosKeepsTheCutSliders()
{
    FrameLog log(dialog.get());
    dialog->InitShowData();
    QCOMPARE(dialog->sliderAt(13)->value(), 30);
    QCOMPARE(dialog->sliderAt(14)->value(), 472);
    QCOMPARE(AllData::effect_parm2[13], 0);
    QCOMPARE(AllData::effect_parm2[14], 0);
    QCOMPARE(dialog->lineEditAt(13)->text(), QStringLiteral("20"));
    QCOMPARE(dialog->lineEditAt(14)->text(), QStringLiteral("20"));
    QCOMPARE(dialog->lineEditAt(0)->text(), QStringLiteral("回声 100%"));
    QCOMPARE(log.count(), 0);
}

void TestReverbDialog::reloadShowsAndSendsNothing()
{
    // Each word lies inside its row's range and differs from the slider's start, so every slider
    // really moves and the empty log means something.
    const int stored[ReverbEffectDialog::kRows] = {70, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2, 1000, 2000, 4};
    std::copy(std::begin(stored), std::end(stored), std::begin(AllData::effect_parm2));
    FrameLog log(dialog.get());
    dialog->InitShowData();
    QCOMPARE(log.count(), 0);
    for (int i = 0; i < ReverbEffectDialog::kRows; ++i) {
        QCOMPARE(dialog->sliderAt(i)->value(), stored[i]);
        QCOMPARE(AllData::effect_parm2[i], stored[i]);
    }
    QCOMPARE(dialog->lineEditAt(0)->text(), QStringLiteral("混响 70%"));
    QCOMPARE(dialog->lineEditAt(5)->text(), QStringLiteral("5"));
    QCOMPARE(dialog->lineEditAt(13)->text(), QString::number(AllData::IndexToFreq(1000)));
    QCOMPARE(dialog->lineEditAt(14)->text(), QString::number(AllData::IndexToFreq(2000)));
    // The reload moved the mix slider, which stores only the dialog's own mix word.
    QCOMPARE(AllData::effect_parm[0], 0);
}

// QtTest fails a test when an announced message does not come, so each ignoreMessage is an
// expectation and has to stand before the call. The source line is matched as digits, so edits to
// the dialog do not upset it.
void TestReverbDialog::loggedReadoutKeepsACopy()
{
    AllData::effect_parm2[0] = 30;
    // A mix of 30 logs three lines: 30, the echo share 100 - 30 = 70, and 30 again.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^【 src/effects/reverbeffectdialog\\.cpp 】 【 \\d+ 】 30$")));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^【 src/effects/reverbeffectdialog\\.cpp 】 【 \\d+ 】 70$")));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^【 src/effects/reverbeffectdialog\\.cpp 】 【 \\d+ 】 30$")));
    dialog->showMixRatioLogged();
    QCOMPARE(dialog->lineEditAt(0)->text(), QStringLiteral("回声 70%"));
    QCOMPARE(AllData::reverb_mix_copy, 30);

    // 150 fits no readout: two lines come instead of three and the edit keeps its last text, where
    // InitShowData empties it. The copy still takes 150.
    AllData::effect_parm2[0] = 150;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^【 src/effects/reverbeffectdialog\\.cpp 】 【 \\d+ 】 150$")));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^【 src/effects/reverbeffectdialog\\.cpp 】 【 \\d+ 】 150$")));
    dialog->showMixRatioLogged();
    QCOMPARE(dialog->lineEditAt(0)->text(), QStringLiteral("回声 70%"));
    QCOMPARE(AllData::reverb_mix_copy, 150);
}

void TestReverbDialog::texts_data()
{
    QTest::addColumn<QString>("qm");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("captions");  // rows 0 to 15

    QTest::newRow("Chinese") << ":/language/ch.qm" << "混响效果参数调节"
                             << QStringList{"效果比例", "混响延迟", "混响时间", "混响噪声门", "混响回声延迟",
                                            "混响回声增益", "混响回声速度", "混响干声音量", "混响湿声音量",
                                            "预混响音量", "后混响音量", "混响高频衰减", "混响密度", "混响低切",
                                            "混响高切", "混响材质类型"};
    QTest::newRow("English") << ":/language/en.qm" << "REV effect parameter adjustment"
                             << QStringList{"ECHO/REV", "Rev Delay", "REV Time", "REV CompPreVol", "REV Echo Delay",
                                            "REV Echo Gain", "REV Echo Rat", "Rev Vol Dry", "REV Vol Wet",
                                            "REV Pre Vol", "REV Late Vol", "REV High Damp", "REV Densitty",
                                            "REV LCut", "REV HCut", "REV Mat Type"};
}

void TestReverbDialog::texts()
{
    QFETCH(QString, qm);
    QFETCH(QString, title);
    QFETCH(QStringList, captions);

    QCOMPARE(dialog->windowTitle(), QStringLiteral("Dialog"));
    {
        // retranslate has to run while this object keeps the language installed. The checks follow
        // the block, so the texts must also outlast it.
        ScopedLanguage language(qm);
        QVERIFY(language.installed());
        dialog->retranslate();
    }

    QCOMPARE(dialog->windowTitle(), title);
    // Labels in row order, not by their numbers: entry n is the label for captions[n], so both
    // lists have to change together.
    const char *labels[] = {"label_2", "label_14", "label_19", "label_24", "label_13", "label_18", "label_23", "label_12",
                            "label_17", "label_22", "label_15", "label_20", "label_25", "label_16", "label_21", "label_26"};
    for (int n = 0; n < captions.size(); ++n)
        QCOMPARE(dialog->findChild<QLabel *>(labels[n])->text(), captions.at(n));
}

QTEST_MAIN(TestReverbDialog)
#include "test_effects_reverbdialog.moc"
