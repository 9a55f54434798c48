/*
 * Drives the Microphone page through its buttons and knob, and compares what results in three
 * places: the frames the spy caught, the AllData store, and the buttons carrying the selected
 * style. Tests normally write the store, call InitShowData() to bring the page in line with it,
 * then act on a control. Reloads must send nothing, while user actions must send exact frames. A
 * recall made while connected locks the mode and preset buttons, and a later InitShowData()
 * releases them. The connected flag sits on the shared CommunicationThread instance, so cleanup
 * resets it between tests.
 */
#include "inputpagetest.h"
#include "testsupport.h"
#include "widgets/widgetevents.h"

#include "data/alldata.h"
#include "inputs/microphone.h"

#include <QLabel>
#include <QLineEdit>

class TestInputsMicrophone : public QObject, private InputPageFixture<Microphone>
{
    Q_OBJECT

private slots:
    // Qt Test finds its hooks and tests through the meta-object, and the fixture is a plain class
    // template without one. These slots therefore forward to it; without them the shared setup and
    // teardown would not run.
    void initTestCase() { setUpTestCase(); }
    void init();
    void cleanup() { tearDownPage(); }
    void cleanupTestCase() { tearDownTestCase(); }

    void onlyFeedbackModesShown();
    void modeButtonsSendAndHighlight_data();
    void modeButtonsSendAndHighlight();
    void gateKnobSendsKnobValue_data();
    void gateKnobSendsKnobValue();
    void reloadShowsStoreWithoutSending_data();
    void reloadShowsStoreWithoutSending();
    void presetRecall_data();
    void presetRecall();
    void presetStoreSendsOnly();
    void lockedButtonsWaitForAReload_data();
    void lockedButtonsWaitForAReload();
    void retranslateFollowsLanguage_data();
    void retranslateFollowsLanguage();

private:
    // Mode ids start at 0 here, so the list is ids 0 to 3 plus six recall and six store buttons,
    // 16 in all.
    QList<QPushButton *> lockable() { return lockableButtons(page, 0); }
};

// Qt Test calls this before each data row as well as each plain test, so a row cannot inherit the
// store values or page left by the row before it.
void TestInputsMicrophone::init()
{
    AllData::mic_feedback = 0;
    AllData::mic_gate = 0;
    AllData::mic_preset = 0;
    setUpPage();
}

void TestInputsMicrophone::onlyFeedbackModesShown()
{
    page->InitShowData();
    page->resize(714, 293);
    page->show();
    // isVisible() is true only when the widget and its ancestors are shown, so the page has to be
    // on screen before the lists below mean anything.
    QVERIFY(QTest::qWaitForWindowExposed(page));
    const QStringList shown = {"label_4", "pushButton_input_1", "pushButton_input_2", "pushButton_input_3",
                               "pushButton_input_4"};
    const QStringList hidden = {"widget_mode", "widget_0", "lineEdit_0", "label", "widget_call", "widget_save",
                                "label_call", "label_Save"};
    for (const QString &name : shown)
        QVERIFY2(page->findChild<QWidget *>(name)->isVisible(), qPrintable(name));
    for (const QString &name : hidden)
        QVERIFY2(!page->findChild<QWidget *>(name)->isVisible(), qPrintable(name));
    QVERIFY(!readout()->isEnabled());
    QCOMPARE(readout()->text(), QStringLiteral("-90dB"));
    // highlighted() sorts the object names, and capitals sort before lower case, so the preset
    // button comes before the mode button in the expected lists.
    QCOMPARE(highlighted(), (QStringList{"Button_Call_1", "pushButton_input_1"}));
}

void TestInputsMicrophone::modeButtonsSendAndHighlight_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    QTest::newRow("OFF") << "pushButton_input_1" << 0;
    QTest::newRow("FB1") << "pushButton_input_2" << 1;
    QTest::newRow("FB2") << "pushButton_input_3" << 2;
    QTest::newRow("FB3") << "pushButton_input_4" << 3;
}

void TestInputsMicrophone::modeButtonsSendAndHighlight()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    // Starts from a different mode than the one clicked, so that both the store and the highlight
    // have to change: OFF starts from 1, the others from 0.
    AllData::mic_feedback = mode == 0 ? 1 : 0;
    page->InitShowData();
    page->show();
    QPushButton *b = page->findChild<QPushButton *>(name);
    QCOMPARE(page->inputButton(mode), b);

    // The second click lands on the mode that is already selected and must still send the same
    // frame again.
    for (int click = 0; click < 2; ++click)
        QTest::mouseClick(b, Qt::LeftButton);
    const auto expected = qMakePair(frames::key(3, 4), frames::param(3, 4, mode));
    QCOMPARE(sentFrames(*spy), (SentFrames{expected, expected}));
    QCOMPARE(AllData::mic_feedback, mode);
    QCOMPARE(highlighted(), (QStringList{"Button_Call_1", name}));
}

void TestInputsMicrophone::gateKnobSendsKnobValue_data()
{
    // Each stored value lies one step from the expected one, and one wheel notch of 120 closes the
    // gap. The text is the value minus 90, so 44 plus a notch gives 45 and "-45dB". The rows reach
    // both ends of the range, 0 and 90.
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 1 << -120 << 0 << "-90dB";
    QTest::newRow("1") << 0 << 120 << 1 << "-89dB";
    QTest::newRow("45") << 44 << 120 << 45 << "-45dB";
    QTest::newRow("89") << 90 << -120 << 89 << "-1dB";
    QTest::newRow("90") << 89 << 120 << 90 << "0dB";
}

// The gate frame is hidden; the knob still works when driven.
void TestInputsMicrophone::gateKnobSendsKnobValue()
{
    QFETCH(int, stored);
    QFETCH(int, delta);
    QFETCH(int, value);
    QFETCH(QString, text);
    AllData::mic_gate = stored;
    // This is a check as well as a filter: Qt Test fails the test if no debug message matching the
    // pattern arrives before it ends.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("更新界面")));
    page->InitShowData();
    QCOMPARE(spy->count(), 0);

    WidgetEvents::wheel(knob(), delta);
    QCOMPARE(sentFrames(*spy), (SentFrames{qMakePair(frames::key(3, 5), frames::param(3, 5, value))}));
    QCOMPARE(AllData::mic_gate, value);
    QCOMPARE(readout()->text(), text);
}

void TestInputsMicrophone::reloadShowsStoreWithoutSending_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("gate");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<int>("knobValue");
    QTest::addColumn<QString>("text");
    QTest::newRow("defaults") << 0 << 0 << 0 << QStringList{"Button_Call_1", "pushButton_input_1"} << 0 << "-90dB";
    QTest::newRow("FB3, preset 5, gate 45")
        << 3 << 5 << 45 << QStringList{"Button_Call_6", "pushButton_input_4"} << 45 << "-45dB";
    // Mode 4 is one past the last button, so no mode is highlighted, while the valid preset and
    // gate are still shown.
    QTest::newRow("mode 4: none") << 4 << 0 << 90 << QStringList{"Button_Call_1"} << 90 << "0dB";
    // All three values are out of range. Nothing is highlighted, and the knob and readout stay at
    // 0 and "-90dB" although the store keeps 91.
    QTest::newRow("mode -1, preset 6, gate 91: kept as shown") << -1 << 6 << 91 << QStringList{} << 0 << "-90dB";
}

void TestInputsMicrophone::reloadShowsStoreWithoutSending()
{
    QFETCH(int, mode);
    QFETCH(int, preset);
    QFETCH(int, gate);
    QFETCH(QStringList, selected);
    QFETCH(int, knobValue);
    QFETCH(QString, text);
    AllData::mic_feedback = mode;
    AllData::mic_preset = preset;
    AllData::mic_gate = gate;
    page->InitShowData();
    QCOMPARE(spy->count(), 0);
    QCOMPARE(highlighted(), selected);
    QCOMPARE(int(knob()->getValue()), knobValue);
    QCOMPARE(readout()->text(), text);
    QCOMPARE(AllData::mic_feedback, mode);
    QCOMPARE(AllData::mic_gate, gate);
    // Lookups outside the valid ids, 0 to 3 for modes and 0 to 5 for presets, give a null pointer.
    QCOMPARE(page->inputButton(4), nullptr);
    QCOMPARE(page->saveButton(-1), nullptr);
}

void TestInputsMicrophone::presetRecall_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("preset");
    QTest::newRow("not connected") << false << 2;
    QTest::newRow("connected") << true << 0;
}

void TestInputsMicrophone::presetRecall()
{
    QFETCH(bool, connected);
    QFETCH(int, preset);
    // Preset 4 is neither row's target, so the highlight has to move away from Button_Call_5.
    AllData::mic_preset = 4;
    page->InitShowData();
    CommunicationThread::getInstance()->connected = connected;
    // The message is expected only in the connected row; expecting it in the other would fail the
    // test, as an expected message that never arrives counts as a failure.
    if (connected)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Microphone::button_Call_Slot %1").arg(preset)));
    page->callButton(preset)->click();

    // One recall sends two frames, part 1 and then part 3, and the order is checked. Both carry
    // the same preset number but have different keys.
    QCOMPARE(sentFrames(*spy), (SentFrames{qMakePair(recallKey(1), frames::presetRecall(10, preset, 1)),
                               qMakePair(recallKey(3), frames::presetRecall(10, preset, 3))}));
    QCOMPARE(AllData::mic_preset, preset);
    QCOMPARE(highlighted(), (QStringList{QStringLiteral("Button_Call_%1").arg(preset + 1), "pushButton_input_1"}));
    for (QPushButton *b : lockable())
        QCOMPARE(b->isEnabled(), !connected);
    // setEnable() does not lift the lock: the button is enabled after it only if it was never
    // locked. The reload below is what unlocks.
    page->setEnable();
    QCOMPARE(page->inputButton(0)->isEnabled(), !connected);
    page->InitShowData();
    for (QPushButton *b : lockable())
        QVERIFY(b->isEnabled());
}

void TestInputsMicrophone::presetStoreSendsOnly()
{
    page->InitShowData();
    // Storing goes out under 12 where a recall uses 10, and leaves both the current preset and the
    // highlight alone. The call uses click() because the store buttons sit in a hidden frame.
    page->saveButton(5)->click();
    QCOMPARE(sentFrames(*spy), (SentFrames{qMakePair(frames::uploadKey(12), frames::presetStore(12, 5))}));
    QCOMPARE(AllData::mic_preset, 0);
    QCOMPARE(highlighted(), (QStringList{"Button_Call_1", "pushButton_input_1"}));
}

void TestInputsMicrophone::lockedButtonsWaitForAReload_data()
{
    // A row with an empty reply is delivered as CommunicationCheckout(code). Otherwise the reply
    // goes out through ReadyRead and the code is not used.
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("serial gave up") << -1 << QByteArray();
    QTest::newRow("network gave up") << -11 << QByteArray();
    QTest::newRow("port lost") << 404 << QByteArray();
    QTest::newRow("disconnect acknowledged") << 0 << frames::key(0x01, 0x00);
    QTest::newRow("network up") << 1 << QByteArray();
    QTest::newRow("gate acknowledged") << 0 << frames::key(3, 5);
}

// After a recall while connected the buttons stay locked, whatever the link
// reports (a failure or a disconnect included), until the page reloads.
void TestInputsMicrophone::lockedButtonsWaitForAReload()
{
    QFETCH(int, code);
    QFETCH(QByteArray, reply);
    CommunicationThread *link = CommunicationThread::getInstance();
    link->connected = true;
    QTest::ignoreMessage(QtDebugMsg, "Microphone::button_Call_Slot 3");
    page->callButton(3)->click();
    QVERIFY(!page->inputButton(0)->isEnabled());
    if (reply.isEmpty())
        emit link->CommunicationCheckout(code);
    else
        emit link->ReadyRead(reply);
    for (QPushButton *b : lockable())
        QVERIFY(!b->isEnabled());
    page->InitShowData();
    for (QPushButton *b : lockable())
        QVERIFY(b->isEnabled());
}

void TestInputsMicrophone::retranslateFollowsLanguage_data()
{
    QTest::addColumn<QString>("qm");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("English") << ":/language/en.qm"
                             << QStringList{"Feedback:", "Gate", "Phone call", "Phone save", "KTV", "Sing to",
                                            "lyric", "major", "meeting", "custom"};
    QTest::newRow("Chinese") << ":/language/ch.qm"
                             << QStringList{"话筒反馈：", "话筒噪声门", "话筒调用模式:", "话筒保存模式:", "KTV", "唱将",
                                            "抒情", "专业", "会议", "自定义"};
}

void TestInputsMicrophone::retranslateFollowsLanguage()
{
    QFETCH(QString, qm);
    QFETCH(QStringList, texts);
    // The language has to be in place before retranslate() runs, since that call is what refreshes
    // the texts.
    ScopedLanguage language(qm);
    page->retranslate();
    // Collected in the order of the data rows: four labels, then the six preset names, making ten
    // texts.
    QStringList shown;
    for (const char *name : {"label_4", "label", "label_call", "label_Save"})
        shown << page->findChild<QLabel *>(QString::fromLatin1(name))->text();
    for (int n = 0; n < 6; ++n) {
        QCOMPARE(page->saveButton(n)->text(), page->callButton(n)->text());
        shown << page->callButton(n)->text();
    }
    QCOMPARE(shown, texts);
    // The mode names are the same in both languages, so they are checked apart from the translated
    // texts.
    const QStringList modes = {"OFF", "FB1", "FB2", "FB3"};
    for (int m = 0; m < 4; ++m)
        QCOMPARE(page->inputButton(m)->text(), modes.at(m));
    QCOMPARE(readout()->text(), QStringLiteral("-90dB"));
}

// Supplies main() with an application object. The moc output is included below because the
// Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(TestInputsMicrophone)
#include "test_inputs_microphone.moc"
