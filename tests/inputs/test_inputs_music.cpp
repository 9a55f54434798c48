/*
 * Exercises the Music page from both sides: values put in the AllData store must appear on the
 * page after InitShowData() without any frame being sent, and clicks or wheel turns must send the
 * expected frames and update the store. Balance values outside 0 to 100 leave the knob and readout
 * untouched. A preset recall made while connected locks the input and preset buttons until the
 * next reload, which several tests check against different link reports. Each test starts with
 * input 1, balance 50, preset 0 and a new page.
 */
#include "inputpagetest.h"
#include "testsupport.h"
#include "widgets/widgetevents.h"

#include "data/alldata.h"
#include "inputs/music.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// Object names of the recall buttons, indexed by preset number 0 to 5. The order matters:
// presetRecall() looks up the expected highlight here, so preset 3 must give Button_Major.
const char *const kCallNames[] = {"Button_KTV", "Button_Sing", "Button_Lyric", "Button_Major", "Button_Meeting",
                                  "Button_Custom"};
} // namespace

class TestInputsMusic : public QObject, private InputPageFixture<Music>
{
    Q_OBJECT

private slots:
    // The fixture has no meta-object of its own, so Qt Test can reach its setup and teardown only
    // through these forwarding slots.
    void initTestCase() { setUpTestCase(); }
    void init();
    void cleanup() { tearDownPage(); }
    void cleanupTestCase() { tearDownTestCase(); }

    void onlyInputsAndBalanceShown();
    void inputButtonsSendAndHighlight_data();
    void inputButtonsSendAndHighlight();
    void balanceWheelSendsKnobValue_data();
    void balanceWheelSendsKnobValue();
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
    QPushButton *button(const char *name) { return page->findChild<QPushButton *>(QString::fromLatin1(name)); }
    // Input ids run from 1 to 4 on this page, hence the first id of 1. Starting at 0 would put a
    // null pointer in the list, as inputButton(0) has no button.
    QList<QPushButton *> lockable() { return lockableButtons(page, 1); }
    void recallWhileConnected(int n);
};

// The store is filled before the page is built and is reset for every data row, because AllData is
// static and keeps what the previous test wrote.
void TestInputsMusic::init()
{
    AllData::music_input = 1;
    AllData::music_balance = 50;
    AllData::music_preset = 0;
    setUpPage();
}

void TestInputsMusic::onlyInputsAndBalanceShown()
{
    // No reload is done here, so the "LR 50%" checked further down is what a newly set up page
    // already shows.
    page->resize(714, 293);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    const QStringList shown = {"label_Input_Select", "pushButton_input_1", "pushButton_input_2", "pushButton_input_5",
                               "pushButton_input_6", "widget_mode",       "label_Music_banlance", "widget_0",
                               "lineEdit_0"};
    const QStringList hidden = {"pushButton_input_3", "pushButton_input_4", "widget_call", "widget_save",
                                "label_music_call",   "label_music_save"};
    for (const QString &name : shown)
        QVERIFY2(page->findChild<QWidget *>(name)->isVisible(), qPrintable(name));
    for (const QString &name : hidden)
        QVERIFY2(!page->findChild<QWidget *>(name)->isVisible(), qPrintable(name));
    QVERIFY(!readout()->isEnabled());
    QCOMPARE(readout()->text(), QStringLiteral("LR 50%"));
    // The hidden buttons are not wired: a click sends nothing.
    button("pushButton_input_3")->click();
    button("pushButton_input_4")->click();
    QCOMPARE(spy->count(), 0);
}

void TestInputsMusic::inputButtonsSendAndHighlight_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("id");
    // The id is what the frame and the store carry, and it does not follow the number in the
    // button's name: pushButton_input_6 is id 1 and pushButton_input_1 is id 2.
    QTest::newRow("analog") << "pushButton_input_6" << 1;
    QTest::newRow("bluetooth") << "pushButton_input_1" << 2;
    QTest::newRow("usb drive") << "pushButton_input_2" << 3;
    QTest::newRow("optical") << "pushButton_input_5" << 4;
}

void TestInputsMusic::inputButtonsSendAndHighlight()
{
    QFETCH(QString, name);
    QFETCH(int, id);
    // Begins on some other input, so the click has to move the highlight: id 1 starts from 2, the
    // rest start from 1.
    AllData::music_input = id == 1 ? 2 : 1;
    page->InitShowData();
    page->show();
    // The temporary byte array lives until the end of the full statement, so the pointer stays
    // valid while button() runs.
    QPushButton *b = button(name.toLatin1().constData());
    QCOMPARE(page->inputButton(id), b);

    // Clicking the selected input again sends the frame again.
    for (int click = 0; click < 2; ++click)
        QTest::mouseClick(b, Qt::LeftButton);
    const auto expected = qMakePair(frames::key(2, 8), frames::param(2, 8, id));
    QCOMPARE(sentFrames(*spy), (SentFrames{expected, expected}));
    QCOMPARE(AllData::music_input, id);
    QCOMPARE(highlighted(), (QStringList{"Button_KTV", name}));
}

void TestInputsMusic::balanceWheelSendsKnobValue_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // Below 50 the readout gives the left share, 100 minus the value, so 30 reads "L 70%" and 49
    // reads "L 51%". Above 50 it gives the value itself, and 50 is the centre, "LR 50%". Each row
    // starts one step away and turns one notch.
    QTest::newRow("0") << 1 << -120 << 0 << "L 100%";
    QTest::newRow("30") << 29 << 120 << 30 << "L 70%";
    QTest::newRow("49") << 50 << -120 << 49 << "L 51%";
    QTest::newRow("50") << 49 << 120 << 50 << "LR 50%";
    QTest::newRow("51") << 50 << 120 << 51 << "R 51%";
    QTest::newRow("100") << 99 << 120 << 100 << "R 100%";
}

void TestInputsMusic::balanceWheelSendsKnobValue()
{
    QFETCH(int, stored);
    QFETCH(int, delta);
    QFETCH(int, value);
    QFETCH(QString, text);
    AllData::music_balance = stored;
    page->InitShowData();
    QCOMPARE(spy->count(), 0);

    // One notch must give exactly one frame, carrying the new value and not the stored one.
    WidgetEvents::wheel(knob(), delta);
    QCOMPARE(sentFrames(*spy), (SentFrames{qMakePair(frames::key(2, 7), frames::param(2, 7, value))}));
    QCOMPARE(AllData::music_balance, value);
    QCOMPARE(readout()->text(), text);
}

void TestInputsMusic::reloadShowsStoreWithoutSending_data()
{
    QTest::addColumn<int>("previous"); // balance of an earlier reload, -1 for none
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("balance");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<int>("knobValue");
    QTest::addColumn<QString>("text");
    QTest::newRow("defaults") << -1 << 1 << 0 << 50 << QStringList{"Button_KTV", "pushButton_input_6"} << 50
                              << "LR 50%";
    // A new knob already stands at 0, while the readout starts as "LR 50%". The text therefore has
    // to be updated even though the knob does not move.
    QTest::newRow("optical, last preset, balance 0 on a fresh knob")
        << -1 << 4 << 5 << 0 << QStringList{"Button_Custom", "pushButton_input_5"} << 0 << "L 100%";
    // Input 0 and preset 6 lie just outside the valid ids, so nothing is highlighted, yet the
    // valid balance of 100 is still applied.
    QTest::newRow("input 0 and preset 6: none") << -1 << 0 << 6 << 100 << QStringList{} << 100 << "R 100%";
    // The earlier reload puts the knob at 30. The refused 120 must leave it there instead of
    // clamping to 100 or dropping to 0.
    QTest::newRow("input 5, preset -1, balance 120: knob kept")
        << 30 << 5 << -1 << 120 << QStringList{} << 30 << "L 70%";
    QTest::newRow("balance 120 on a fresh knob: knob and readout as they were")
        << -1 << 1 << 0 << 120 << QStringList{"Button_KTV", "pushButton_input_6"} << 0 << "LR 50%";
    // Byte C8 is 200 unsigned, or 200 - 256 = -56 as a signed byte, so this row covers a negative
    // balance.
    QTest::newRow("balance byte C8 (-56) on a fresh knob: knob and readout as they were")
        << -1 << 1 << 0 << -56 << QStringList{"Button_KTV", "pushButton_input_6"} << 0 << "LR 50%";
    // 101 is the first value past the upper end, and the knob and readout must keep the 70 from
    // the earlier reload.
    QTest::newRow("balance 101 after 70: knob and readout as they were")
        << 70 << 1 << 0 << 101 << QStringList{"Button_KTV", "pushButton_input_6"} << 70 << "R 70%";
}

void TestInputsMusic::reloadShowsStoreWithoutSending()
{
    QFETCH(int, previous);
    QFETCH(int, input);
    QFETCH(int, preset);
    QFETCH(int, balance);
    QFETCH(QStringList, selected);
    QFETCH(int, knobValue);
    QFETCH(QString, text);
    // An optional first reload gives the knob a known position, so that "kept" can be told from
    // "reset". The check for no frames below covers both reloads.
    if (previous >= 0) {
        AllData::music_balance = previous;
        page->InitShowData();
    }
    AllData::music_input = input;
    AllData::music_preset = preset;
    AllData::music_balance = balance;
    page->InitShowData();
    QCOMPARE(spy->count(), 0);
    QCOMPARE(highlighted(), selected);
    QCOMPARE(int(knob()->getValue()), knobValue);
    QCOMPARE(readout()->text(), text);
    QCOMPARE(AllData::music_balance, balance); // an out-of-range value stays in the store
    // Ids outside 1 to 4 for inputs and 0 to 5 for presets yield null rather than a neighbouring
    // button.
    QCOMPARE(page->inputButton(0), nullptr);
    QCOMPARE(page->callButton(6), nullptr);
}

void TestInputsMusic::presetRecall_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("preset");
    QTest::newRow("not connected") << false << 3;
    QTest::newRow("connected") << true << 5;
}

void TestInputsMusic::presetRecall()
{
    QFETCH(bool, connected);
    QFETCH(int, preset);
    page->InitShowData();
    // Set after the reload and before the click, as it decides whether the recall locks the
    // buttons. The teardown clears it again.
    CommunicationThread::getInstance()->connected = connected;
    if (connected)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Music::button_Call_Slot(int num) %1").arg(preset)));
    page->callButton(preset)->click();

    // The recall goes out as part 2 followed by part 4, both with 9 and the same preset number;
    // the frames are sent whether or not the link is connected.
    QCOMPARE(sentFrames(*spy), (SentFrames{qMakePair(recallKey(2), frames::presetRecall(9, preset, 2)),
                               qMakePair(recallKey(4), frames::presetRecall(9, preset, 4))}));
    QCOMPARE(AllData::music_preset, preset);
    QCOMPARE(highlighted(), (QStringList{QString::fromLatin1(kCallNames[preset]), "pushButton_input_6"}));
    for (QPushButton *b : lockable())
        QCOMPARE(b->isEnabled(), !connected);
    // The lock covers buttons only, so the balance knob stays usable during a connected recall.
    QVERIFY(knob()->isEnabled());

    // Calling setEnable() must not release the lock. Only the connected row can show this, since
    // in the other row nothing was locked.
    page->setEnable();
    QCOMPARE(page->inputButton(1)->isEnabled(), !connected);
    page->InitShowData();
    for (QPushButton *b : lockable())
        QVERIFY(b->isEnabled());
}

void TestInputsMusic::presetStoreSendsOnly()
{
    page->InitShowData();
    page->saveButton(2)->click();
    // Storing uses 11 where a recall uses 9, and sends a single frame. The preset in use stays 0,
    // so the highlight does not move to the stored slot 2.
    QCOMPARE(sentFrames(*spy), (SentFrames{qMakePair(frames::uploadKey(11), frames::presetStore(11, 2))}));
    QCOMPARE(AllData::music_preset, 0);
    QCOMPARE(highlighted(), (QStringList{"Button_KTV", "pushButton_input_6"}));
}

// Brings the page into the locked state and confirms it, so a later check that buttons are still
// locked cannot pass on a page that never locked. It leaves two frames in the spy.
void TestInputsMusic::recallWhileConnected(int n)
{
    CommunicationThread::getInstance()->connected = true;
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Music::button_Call_Slot(int num) %1").arg(n)));
    page->callButton(n)->click();
    QVERIFY(!page->inputButton(1)->isEnabled());
}

void TestInputsMusic::lockedButtonsWaitForAReload_data()
{
    // The two columns are alternatives: a non-empty reply is emitted through ReadyRead, and an
    // empty one means the code goes out through CommunicationCheckout.
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("serial gave up") << -1 << QByteArray();
    QTest::newRow("network gave up") << -11 << QByteArray();
    QTest::newRow("port lost") << 404 << QByteArray();
    QTest::newRow("disconnect acknowledged") << 0 << frames::key(0x01, 0x00);
    QTest::newRow("serial up") << 2 << QByteArray();
    QTest::newRow("connect acknowledged") << 0 << frames::key(0x01, 0x7F);
    QTest::newRow("parameter acknowledged") << 0 << frames::key(2, 8);
}

// After a recall while connected the buttons stay locked, whatever the link
// reports (a failure or a disconnect included), until the page reloads.
void TestInputsMusic::lockedButtonsWaitForAReload()
{
    QFETCH(int, code);
    QFETCH(QByteArray, reply);
    recallWhileConnected(1);
    CommunicationThread *link = CommunicationThread::getInstance();
    if (reply.isEmpty())
        emit link->CommunicationCheckout(code);
    else
        emit link->ReadyRead(reply);
    for (QPushButton *b : lockable())
        QVERIFY(!b->isEnabled());
    page->InitShowData();
    for (QPushButton *b : lockable())
        QVERIFY(b->isEnabled());
    // Only the two recall frames are there: neither the link report nor the reload sent anything
    // more.
    QCOMPARE(spy->count(), 2);
}

void TestInputsMusic::retranslateFollowsLanguage_data()
{
    QTest::addColumn<QString>("qm");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("English") << ":/language/en.qm"
                             << QStringList{"Input Selection:", "Music Balance", "BLE", "USB", "optical", "simulation",
                                            "Music called", "Music saved", "straight in", "high pitch", "alto voice",
                                            "Low cut", "High low", "bass boost"};
    QTest::newRow("Chinese") << ":/language/ch.qm"
                             << QStringList{"输入选择：", "音量平衡", "蓝牙", "U盘", "光纤", "模拟", "音乐调用模式:",
                                            "音乐保存模式:", "直通", "高音升", "中音升", "低切", "高低升", "低音升"};
}

void TestInputsMusic::retranslateFollowsLanguage()
{
    QFETCH(QString, qm);
    QFETCH(QStringList, texts);
    ScopedLanguage language(qm);
    page->retranslate();
    // Reads the text of either kind of widget, trying a label first and then a button. A name
    // passed in has to belong to one of the two, because the button cast is used without a check.
    auto text = [this](const char *name) {
        QWidget *w = page->findChild<QWidget *>(QString::fromLatin1(name));
        if (auto *label = qobject_cast<QLabel *>(w))
            return label->text();
        return qobject_cast<QPushButton *>(w)->text();
    };
    // This order must match the data rows, which list these eight texts first and the six preset
    // names after them, 14 in total.
    const char *const fixed[] = {"label_Input_Select", "label_Music_banlance", "pushButton_input_1",
                                 "pushButton_input_2", "pushButton_input_5", "pushButton_input_6",
                                 "label_music_call",   "label_music_save"};
    QStringList shown;
    for (const char *name : fixed)
        shown << text(name);
    for (int n = 0; n < 6; ++n) {
        // The store and recall buttons of a preset share one caption, so only the recall text is
        // added to the list.
        QCOMPARE(page->saveButton(n)->text(), page->callButton(n)->text());
        shown << page->callButton(n)->text();
    }
    QCOMPARE(shown, texts);
    // These two captions do not depend on the language and are therefore not part of the rows.
    QCOMPARE(text("pushButton_input_3"), QStringLiteral("AUX"));
    QCOMPARE(text("pushButton_input_4"), QStringLiteral("VOD"));
    QCOMPARE(readout()->text(), QStringLiteral("LR 50%"));
}

// Provides the test program's main(). The generated moc file follows because the class with
// Q_OBJECT is declared in this source file.
QTEST_MAIN(TestInputsMusic)
#include "test_inputs_music.moc"
