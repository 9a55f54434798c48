// The system settings dialog: maximum and power-on volumes stay paired (a
// maximum never below its power-on value), every change is stored and sent,
// a refresh moves the sliders to the store without sending (a slider that moves
// updates its edit and the store as a user's move does), and the password
// switch locks and unlocks the six limit controls.
#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "resources/panelresources.h"
#include "system/sentframes.h"
#include "system/systemcontrol.h"
#include "system/updatedialog.h"
#include "testsupport.h"
#include "widgets/modalhook.h"
#include "widgets/switchbutton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSlider>
#include <QtTest>
#include <memory>

namespace {

// Device items of group 8, by row: maxima music, microphone, effect, then their power-on values.
const int kItems[] = {3, 1, 10, 4, 2, 11};

// Maps a dialog row to its stored value, in the order of kItems. Rows r and r + 3 form a pair, for
// example 1 and 4 for the microphone's maximum and power-on value. The row must be 0 to 5, as the
// index is not checked.
int *storeMember(int row)
{
    int *const members[] = {&AllData::music_max, &AllData::mic_max, &AllData::effect_max,
                            &AllData::music_boot, &AllData::mic_boot, &AllData::effect_boot};
    return members[row];
}

// Gives the three pairs the same values. This changes the store only; the dialog shows them after
// the next InitShowData().
void storeLimits(int maximum, int powerOn)
{
    for (int row = 0; row < 3; ++row) {
        *storeMember(row) = maximum;
        *storeMember(row + 3) = powerOn;
    }
}

// Builds the text sentParameters() gives for a correct frame: sent(2, 80) looks up item 10 and
// returns "8/10=80".
QString sent(int row, int value)
{
    return QStringLiteral("8/%1=%2").arg(kItems[row]).arg(value);
}

// Selecting everything first makes the keys replace the old text instead of extending it. Taking
// the focus also makes the previously focused edit lose it, which can confirm that edit.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Reads the settings file and not AllData, so it shows what was really saved. Empty means that the
// key was never written in this work directory.
QString lockState()
{
    QSettings settings(QString::fromLatin1(AllData::kSettingsPath), QSettings::IniFormat);
    return settings.value(QStringLiteral("config/PassWord")).toString();
}

// The dialog locked, its password switch and the (hidden) lock-code prompt.
struct LockControls
{
    // The order of these members matters: lockedControls() fills them by position, and the tests
    // unpack them by position as lockSwitch, prompt, code and message.
    SwitchButton *lockSwitch;
    QWidget *prompt;
    QLineEdit *code;
    QLabel *message;
};

// A password_lock of 0 means locked, and the refresh carries it into the controls. The returned
// pointers belong to the dialog and stay valid as long as it does.
LockControls lockedControls(SystemControl *dialog)
{
    AllData::password_lock = 0;
    dialog->InitShowData();
    auto *prompt = dialog->findChild<QDialog *>(QStringLiteral("PassWord"));
    return {dialog->findChild<SwitchButton *>(QStringLiteral("Password")), prompt,
            prompt->findChild<QLineEdit *>(QStringLiteral("lineEdit")),
            prompt->findChild<QLabel *>(QStringLiteral("label_2"))};
}

} // namespace

// The tests drive the dialog through its sliders, its edits and the store, and compare all three
// afterwards. What it sends is read from spies on CommunicationWrite, and MaxVolChange is counted
// separately.
class TestSystemControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pairedLimits_data();
    void pairedLimits();
    void typedValueMeetsTheStoredPartner_data();
    void typedValueMeetsTheStoredPartner();
    void frameOfMusicMaximum();
    void returnInAnEditOnlyConfirmsIt();
    void refreshShowsTheStoreAndSendsNothing_data();
    void refreshShowsTheStoreAndSendsNothing();
    void refreshRewritesOnlyTheEditsOfMovedSliders_data();
    void refreshRewritesOnlyTheEditsOfMovedSliders();
    void switchTimeText_data();
    void switchTimeText();
    void groupedDigitsShowTheStoredValue_data();
    void groupedDigitsShowTheStoredValue();
    void hiddenControlsStayHidden();
    void lockedLimitsAreDisabled();
    void unlockWithTheRightCodeThenLockAgain();
    void wrongCodeOrClosingStaysLocked();
    void firmwareButtonNeedsTheLinkDown();
    void shownAgainWithoutBeingActivated();
    void rowAccessorsRefuseOtherIndexes();
    void texts_data();
    void texts();

private:
    // Made anew by init() and released by cleanup(), so settings saved by one case do not reach
    // the next.
    std::unique_ptr<TempWorkDir> dir;
    // Built by the first init() and shared by the cases, so a test that changes more than init()
    // resets has to put it back itself, as texts() does.
    std::unique_ptr<SystemControl> dialog;
};

void TestSystemControl::initTestCase()
{
    isolateSettings();
    // Has to come before texts() loads its language files, whose paths start with ":/".
    initPanelResources();
    ModalHook::setStrict(true);
}

// One dialog serves every case, as the program keeps one for its lifetime;
// each case starts from a refresh of a known store.
void TestSystemControl::init()
{
    dir = std::make_unique<TempWorkDir>();
    ModalHook::reset();
    storeLimits(0, 0);
    AllData::sub_mic_vol = 0;
    AllData::switch_time = 0;
    AllData::bass_mode = 0;
    // 1 is the unlocked state. The limit controls are disabled otherwise, and most cases could not
    // type into them.
    AllData::password_lock = 1;
    if (!dialog)
        dialog = std::make_unique<SystemControl>();
    AllData::update_mode = 0;   // the updater sets it to 1 when it is built
    // An earlier case may have left the lock prompt or the updater open, which would get in the
    // way of activating the main dialog.
    for (QDialog *child : dialog->findChildren<QDialog *>())
        child->hide();
    dialog->InitShowData();
    dialog->show();
    dialog->activateWindow();
    // Typing and confirming depend on focus changes, which only happen in an active window.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    // Start from a control whose focus-out sends nothing: leaving a limit edit confirms it.
    dialog->findChild<QPushButton *>(QStringLiteral("pushButton"))->setFocus();
}

void TestSystemControl::cleanup()
{
    // Released here and not by the assignment in init(), which would build the new directory
    // before destroying the old one. It comes before the check so that a failure cannot skip it.
    dir.reset();
    QCOMPARE(ModalHook::pendingAnswers(), 0);
}

void TestSystemControl::cleanupTestCase()
{
    // The dialog goes first, while the communication thread has not been shut down yet.
    dialog.reset();
    CommunicationThread::shutdown();
}

void TestSystemControl::pairedLimits_data()
{
    QTest::addColumn<QString>("how");        // "drag" a slider to the value, "type" into the edit, or a key
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("maximum");        // stored before, for every pair
    QTest::addColumn<int>("powerOn");
    QTest::addColumn<int>("maximumAfter");   // slider, edit and store of the pair's maximum
    QTest::addColumn<int>("powerOnAfter");   // and of its power-on value
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<int>("maxChanges");

    // row 0 music maximum, 1 microphone, 2 effect; 3..5 their power-on values
    QTest::newRow("max down to power-on pulls nothing") << "drag" << 0 << "50" << 60 << 50 << 50 << 50 << QStringList{sent(0, 50)} << 1;
    // The pulled value is not sent separately: 40 against a pair at 50/50 leaves 40/40 in sliders,
    // edits and store, but only the maximum's frame goes out.
    QTest::newRow("max below power-on pulls it down") << "drag" << 0 << "40" << 50 << 50 << 40 << 40 << QStringList{sent(0, 40)} << 1;
    QTest::newRow("max to 0 pulls power-on to 0") << "drag" << 1 << "0" << 20 << 10 << 0 << 0 << QStringList{sent(1, 0)} << 1;
    QTest::newRow("max up leaves power-on") << "drag" << 2 << "80" << 50 << 30 << 80 << 30 << QStringList{sent(2, 80)} << 1;
    // The End key reaches the slider's upper limit, which shows that its range ends at 80.
    QTest::newRow("End key sets max 80") << "End" << 0 << "" << 50 << 30 << 80 << 30 << QStringList{sent(0, 80)} << 1;
    QTest::newRow("Home key on max pulls power-on") << "Home" << 2 << "" << 50 << 30 << 0 << 0 << QStringList{sent(2, 0)} << 1;
    // A power-on value cannot raise its maximum: 60 against a maximum of 50 comes back to 50, and
    // the one frame carries 50, not 60. MaxVolChange stays silent because the maximum did not
    // move.
    QTest::newRow("power-on past max goes back") << "drag" << 3 << "60" << 50 << 30 << 50 << 50 << QStringList{sent(3, 50)} << 0;
    QTest::newRow("power-on up to max") << "drag" << 4 << "50" << 50 << 30 << 50 << 50 << QStringList{sent(4, 50)} << 0;
    QTest::newRow("power-on below max") << "drag" << 5 << "79" << 80 << 0 << 80 << 79 << QStringList{sent(5, 79)} << 0;
    QTest::newRow("power-on End key stops at max") << "End" << 3 << "" << 60 << 10 << 60 << 60 << QStringList{sent(3, 60)} << 0;
    // Typing is stricter than dragging. A typed 30 below the power-on value 40 is refused and the
    // field returns to 50, while a slider moved there would pull the power-on value down.
    QTest::newRow("typed max below power-on refused") << "type" << 0 << "30" << 50 << 40 << 50 << 40 << QStringList{} << 0;
    QTest::newRow("typed max equal to power-on") << "type" << 0 << "40" << 50 << 40 << 40 << 40 << QStringList{sent(0, 40)} << 1;
    QTest::newRow("typed max 80") << "type" << 1 << "80" << 50 << 40 << 80 << 40 << QStringList{sent(1, 80)} << 1;
    QTest::newRow("typed max 0 with power-on 0") << "type" << 2 << "0" << 50 << 0 << 0 << 0 << QStringList{sent(2, 0)} << 1;
    QTest::newRow("typed power-on above max refused") << "type" << 3 << "60" << 50 << 40 << 50 << 40 << QStringList{} << 0;
    QTest::newRow("typed power-on equal to max") << "type" << 4 << "50" << 50 << 40 << 50 << 50 << QStringList{sent(4, 50)} << 0;
    QTest::newRow("typed power-on 0") << "type" << 5 << "0" << 50 << 40 << 50 << 0 << QStringList{sent(5, 0)} << 0;
    // 81 is outside the accepted range, so Return does not finish the editing: nothing is stored
    // or sent, and the text stays in the field.
    QTest::newRow("typed 81 is not confirmed") << "type" << 1 << "81" << 50 << 40 << 50 << 40 << QStringList{} << 0;
    // The refused letter leaves 40 in the edit, and Return confirms it. A confirmed value is sent
    // even if it has not changed.
    QTest::newRow("letters refused, Return confirms the value") << "type" << 4 << "x" << 50 << 40 << 50 << 40 << QStringList{sent(4, 40)} << 0;
}

void TestSystemControl::pairedLimits()
{
    QFETCH(QString, how);
    QFETCH(int, row);
    QFETCH(QString, input);
    QFETCH(int, maximum);
    QFETCH(int, powerOn);
    QFETCH(int, maximumAfter);
    QFETCH(int, powerOnAfter);
    QFETCH(QStringList, frames);
    QFETCH(int, maxChanges);

    storeLimits(maximum, powerOn);
    // Runs before the spies exist, because a refresh that moves a maximum slider emits
    // MaxVolChange and would be counted.
    dialog->InitShowData();
    QSignalSpy writes(dialog.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    QSignalSpy maxima(dialog.get(), SIGNAL(MaxVolChange(int)));

    QSlider *slider = dialog->sliderAt(row);
    if (how == QLatin1String("drag")) {
        // setValue() emits valueChanged just as a drag does, so the dialog handles it as a move.
        slider->setValue(input.toInt());
    } else if (how == QLatin1String("type")) {
        typeInto(dialog->lineEditAt(row), input);
    } else {
        slider->setFocus();
        QTest::keyClick(slider, how == QLatin1String("End") ? Qt::Key_End : Qt::Key_Home);
    }

    // Finds both halves of the pair from either one: row 4 gives maximum row 1 and power-on row 4.
    const int maxRow = row % 3;
    const int powerOnRow = maxRow + 3;
    QCOMPARE(sentParameters(writes), frames);
    QCOMPARE(maxima.count(), maxChanges);
    // The signal carries the index of the pair, 0 to 2, and not the new volume.
    for (const QList<QVariant> &args : maxima)
        QCOMPARE(args.at(0).toInt(), maxRow);
    QCOMPARE(dialog->sliderAt(maxRow)->value(), maximumAfter);
    QCOMPARE(*storeMember(maxRow), maximumAfter);
    QCOMPARE(dialog->sliderAt(powerOnRow)->value(), powerOnAfter);
    QCOMPARE(*storeMember(powerOnRow), powerOnAfter);
    if (input != QLatin1String("81")) {   // an unconfirmed text stays in its field
        QCOMPARE(dialog->lineEditAt(maxRow)->text(), QString::number(maximumAfter));
        QCOMPARE(dialog->lineEditAt(powerOnRow)->text(), QString::number(powerOnAfter));
    }

    // The other pairs are untouched, and the next move is handled normally.
    const int otherRow = (maxRow + 1) % 3;
    QCOMPARE(*storeMember(otherRow), maximum);
    writes.clear();
    // 77 differs from each maximum in the table and lies above each power-on value, so this slider
    // really moves and pulls nothing. Exactly one frame shows that the move before it left no
    // handling switched off.
    dialog->sliderAt(otherRow)->setValue(77);
    QCOMPARE(sentParameters(writes), QStringList{sent(otherRow, 77)});
}

void TestSystemControl::typedValueMeetsTheStoredPartner_data()
{
    QTest::addColumn<QString>("partnerText");   // left in the paired field, unconfirmed
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("powerOn");
    QTest::addColumn<int>("maximumAfter");
    QTest::addColumn<int>("powerOnAfter");
    QTest::addColumn<QStringList>("frames");

    // A typed value is checked against the stored partner, not against the text in the partner's
    // field. Here 80 would fit below the 99 on screen, but the stored maximum is 0, so it is
    // refused.
    QTest::newRow("power-on above max, max field shows 99") << "99" << 3 << "80" << 0 << 0 << 0 << 0 << QStringList{};
    QTest::newRow("max below power-on, power-on field empty") << "" << 1 << "30" << 50 << 40 << 50 << 40 << QStringList{};
    // Read from the empty field, the maximum would count as 0 and refuse 30; the stored 50 allows
    // it.
    QTest::newRow("power-on within max, max field empty") << "" << 5 << "30" << 50 << 40 << 50 << 30 << QStringList{sent(5, 30)};
    QTest::newRow("max above power-on, power-on field shows 99") << "99" << 2 << "60" << 50 << 40 << 60 << 40 << QStringList{sent(2, 60)};
}

void TestSystemControl::typedValueMeetsTheStoredPartner()
{
    QFETCH(QString, partnerText);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(int, maximum);
    QFETCH(int, powerOn);
    QFETCH(int, maximumAfter);
    QFETCH(int, powerOnAfter);
    QFETCH(QStringList, frames);

    storeLimits(maximum, powerOn);
    dialog->InitShowData();
    const int maxRow = row % 3;
    // Picks the other half of the pair: row 1 gives 4, row 5 gives 2.
    QLineEdit *partner = dialog->lineEditAt(row < 3 ? row + 3 : row - 3);
    partner->setFocus();
    partner->selectAll();
    // Needed for the rows with an empty partner text, where no key follows that would replace the
    // selection.
    QTest::keyClick(partner, Qt::Key_Backspace);
    QTest::keyClicks(partner, partnerText);
    // Created before the focus leaves the partner's field, so a frame sent by confirming its
    // leftover text would be noticed too.
    QSignalSpy writes(dialog.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    typeInto(dialog->lineEditAt(row), typed);

    QCOMPARE(sentParameters(writes), frames);
    QCOMPARE(*storeMember(maxRow), maximumAfter);
    QCOMPARE(*storeMember(maxRow + 3), powerOnAfter);
    QCOMPARE(dialog->sliderAt(maxRow)->value(), maximumAfter);
    QCOMPARE(dialog->sliderAt(maxRow + 3)->value(), powerOnAfter);
}

void TestSystemControl::frameOfMusicMaximum()
{
    QSignalSpy writes(dialog.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    // init() left this slider at 0, so 60 is a real move.
    dialog->sliderAt(0)->setValue(60);
    QCOMPARE(writes.count(), 1);
    QCOMPARE(writes.at(0).at(0).toByteArray().toHex(' '), QByteArray("35 82 08 03"));
    // The exact bytes are pinned here without the help of sentParameters(). After the length byte
    // 04 come group 08, item 03 and value 3c, which is 60; the last byte is their sum, 08 + 03 +
    // 3c = 47. The key above ends in the same group and item.
    QCOMPARE(writes.at(0).at(1).toByteArray().toHex(' '), QByteArray("a7 74 38 32 36 34 04 08 03 3c 47"));
}

// The firmware button is not the dialog's default: Return in a limit edit confirms the edit only.
void TestSystemControl::returnInAnEditOnlyConfirmsIt()
{
    QSignalSpy writes(dialog.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    typeInto(dialog->lineEditAt(0), QStringLiteral("25"));
    QCOMPARE(sentParameters(writes), QStringList{sent(0, 25)});
    // Would be 1 if Return had also pressed the firmware button, since that click brings up the
    // updater.
    QCOMPARE(AllData::update_mode, uint8_t(0));
    QCOMPARE(ModalHook::shown(), QStringList());
}

void TestSystemControl::refreshShowsTheStoreAndSendsNothing_data()
{
    QTest::addColumn<int>("shownMax");     // what the dialog shows before the refresh
    QTest::addColumn<int>("shownPowerOn");
    QTest::addColumn<int>("storedMax");
    QTest::addColumn<int>("storedPowerOn");
    QTest::addColumn<int>("sliderMax");
    QTest::addColumn<int>("sliderPowerOn");
    QTest::addColumn<int>("keptMax");      // the store afterwards
    QTest::addColumn<int>("keptPowerOn");
    QTest::addColumn<int>("maxChanges");   // per pair

    QTest::newRow("same values") << 40 << 20 << 40 << 20 << 40 << 20 << 40 << 20 << 0;
    // The maximum slider drops to 30 while the power-on slider still shows 60. That would normally
    // pull the power-on value to 30 and store it, but the stored 20 has to survive.
    QTest::newRow("max below the shown power-on keeps the stored power-on")
        << 60 << 60 << 30 << 20 << 30 << 20 << 30 << 20 << 1;
    QTest::newRow("max up, power-on down") << 10 << 10 << 70 << 5 << 70 << 5 << 70 << 5 << 1;
    // A store that breaks the pairing is corrected on the way: with 30 and 50 the power-on slider
    // is held at 30, and its slot writes 30 back.
    QTest::newRow("stored power-on above stored max: the slider's slot stores the max")
        << 40 << 20 << 30 << 50 << 30 << 30 << 30 << 30 << 1;
    // The sliders limit 95 to 80 and -1 to 0. As both move, their slots store the limited values.
    QTest::newRow("stored values beyond the range: the moved sliders' values are stored")
        << 40 << 20 << 95 << -1 << 80 << 0 << 80 << 0 << 1;
    // The same stored values, but the sliders already stand at 80 and 0. No slider moves, so no
    // slot runs and the store keeps 95 and -1.
    QTest::newRow("a value beyond the range stays where the slider does not move")
        << 80 << 0 << 95 << -1 << 80 << 0 << 95 << -1 << 0;
}

void TestSystemControl::refreshShowsTheStoreAndSendsNothing()
{
    QFETCH(int, shownMax);
    QFETCH(int, shownPowerOn);
    QFETCH(int, storedMax);
    QFETCH(int, storedPowerOn);
    QFETCH(int, sliderMax);
    QFETCH(int, sliderPowerOn);
    QFETCH(int, keptMax);
    QFETCH(int, keptPowerOn);
    QFETCH(int, maxChanges);

    storeLimits(shownMax, shownPowerOn);
    dialog->InitShowData();
    // Changes the store behind the dialog's back, so the sliders still show the first pair of
    // values when the second refresh begins.
    storeLimits(storedMax, storedPowerOn);
    AllData::sub_mic_vol = 33;
    AllData::switch_time = 4;
    QSignalSpy writes(dialog.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    QSignalSpy maxima(dialog.get(), SIGNAL(MaxVolChange(int)));

    dialog->InitShowData();

    QCOMPARE(writes.count(), 0);
    // The three pairs get the same values, so the per-pair count from the table applies three
    // times.
    QCOMPARE(maxima.count(), 3 * maxChanges);
    for (int pair = 0; pair < 3; ++pair) {
        QCOMPARE(dialog->sliderAt(pair)->value(), sliderMax);
        QCOMPARE(dialog->sliderAt(pair + 3)->value(), sliderPowerOn);
        QCOMPARE(dialog->lineEditAt(pair + 3)->text(), QString::number(sliderPowerOn));
        QCOMPARE(*storeMember(pair), keptMax);
        QCOMPARE(*storeMember(pair + 3), keptPowerOn);
    }
    QCOMPARE(dialog->lineEditAt(6)->text(), QStringLiteral("33"));
    // The switch time is stored counting from 0 and shown counting from 1: 4 appears as "5s".
    QCOMPARE(dialog->lineEditAt(7)->text(), QStringLiteral("5s"));
    QCOMPARE(AllData::sub_mic_vol, 33);
    QCOMPARE(AllData::switch_time, 4);
}

void TestSystemControl::refreshRewritesOnlyTheEditsOfMovedSliders_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("stored");   // the row's store value at the refresh; the dialog shows 40
    QTest::addColumn<QString>("text"); // the edit's text afterwards

    // An edit is rewritten only by its slider's move. With 40 shown and 40 stored nothing moves,
    // so the unconfirmed "7" remains.
    QTest::newRow("maximum slider stays: the edit keeps its text") << 0 << 40 << "7";
    QTest::newRow("power-on slider stays: the edit keeps its text") << 4 << 40 << "7";
    QTest::newRow("maximum slider moves: the edit shows it") << 1 << 60 << "60";
    QTest::newRow("power-on slider moves: the edit shows it") << 5 << 30 << "30";
}

// A text put into an edit without confirming it meets a refresh.
void TestSystemControl::refreshRewritesOnlyTheEditsOfMovedSliders()
{
    QFETCH(int, row);
    QFETCH(int, stored);
    QFETCH(QString, text);
    storeLimits(40, 40);
    dialog->InitShowData();
    // setText() does not count as finished editing, so the 7 reaches neither the slider nor the
    // store.
    dialog->lineEditAt(row)->setText(QStringLiteral("7"));
    *storeMember(row) = stored;

    dialog->InitShowData();

    QCOMPARE(dialog->sliderAt(row)->value(), stored);
    QCOMPARE(dialog->lineEditAt(row)->text(), text);
    QCOMPARE(*storeMember(row), stored);
}

// The switch-time row is hidden; its edit takes whole seconds 1..8 with or without the unit.
void TestSystemControl::switchTimeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");

    // The number is cut to whole seconds, limited to 1 to 8 and stored one lower. "80" becomes 8
    // and is stored as 7, "2.9s" becomes 2 and is stored as 1, and text without a number ends at
    // the lower limit.
    QTest::newRow("0") << "0" << "1s" << 0;
    QTest::newRow("1") << "1" << "1s" << 0;
    QTest::newRow("8") << "8" << "8s" << 7;
    QTest::newRow("80") << "80" << "8s" << 7;
    QTest::newRow("3s") << "3s" << "3s" << 2;
    QTest::newRow("2.9s") << "2.9s" << "2s" << 1;
    // This number fits a double but no integer type, so it has to be limited before it is
    // converted.
    QTest::newRow("huge with unit") << "1e300s" << "8s" << 7;
    QTest::newRow("not a number") << "xs" << "1s" << 0;
}

void TestSystemControl::switchTimeText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, stored);

    QSignalSpy writes(dialog.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    dialog->lineEditAt(7)->setText(text);
    // Has to follow setText(), which clears the modified flag.
    dialog->lineEditAt(7)->setModified(true); // as typed: the validator would refuse most of these keys
    dialog->Edit_slot(7);
    QCOMPARE(dialog->lineEditAt(7)->text(), shown);
    QCOMPARE(AllData::switch_time, stored);
    QCOMPARE(dialog->sliderAt(7)->value(), stored);
    // The device gets the stored form, so "3s" is sent as 2. Exactly one frame is expected in each
    // row, including "0", where the slider is already in place and does not move.
    QCOMPARE(sentParameters(writes), QStringList{QStringLiteral("8/8=%1").arg(stored)});
}

// The validator accepts digits grouped with a separator, which read as no whole number: the
// edit shows the stored value again, and nothing is stored, sent or announced.
void TestSystemControl::groupedDigitsShowTheStoredValue_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // The shown texts are the stored values set by the test: 60 for a maximum, 30 for a power-on
    // value, 25 for the subwoofer microphone, and 2 shown as "3s".
    QTest::newRow("music maximum") << 0 << "0,080" << "60";
    QTest::newRow("microphone power-on") << 4 << "0,020" << "30";
    QTest::newRow("subwoofer microphone") << 6 << "0,080" << "25";
    QTest::newRow("switch time") << 7 << "0,080" << "3s";
}

void TestSystemControl::groupedDigitsShowTheStoredValue()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    storeLimits(60, 30);
    AllData::sub_mic_vol = 25;
    AllData::switch_time = 2;
    dialog->InitShowData();
    QSignalSpy writes(dialog.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    QSignalSpy maxima(dialog.get(), SIGNAL(MaxVolChange(int)));
    QLineEdit *edit = dialog->lineEditAt(row);
    edit->setText(typed);
    // Secures the premise: if the validator refused the text, the case would no longer test what
    // happens to accepted input that cannot be read.
    QVERIFY(edit->hasAcceptableInput());
    // Called directly because setText() does not emit editingFinished.
    dialog->Edit_slot(row);

    QCOMPARE(edit->text(), shown);
    QCOMPARE(writes.count(), 0);
    QCOMPARE(maxima.count(), 0);
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(*storeMember(r), 60);
        QCOMPARE(*storeMember(r + 3), 30);
    }
    QCOMPARE(AllData::sub_mic_vol, 25);
    QCOMPARE(AllData::switch_time, 2);
    // Row 7 is the exception because its text "3s" has a unit and counts from 1, while its slider
    // stands at 2.
    QCOMPARE(dialog->sliderAt(row)->value(), row == 7 ? 2 : shown.toInt());
}

void TestSystemControl::hiddenControlsStayHidden()
{
    for (const char *name : {"widget_sub_set_2", "label_Setting_Sub_Mode", "label_Volume_Start_Switch_ONOFF",
                             "UpVOLOnOff", "Manual_Auto", "Slider_6", "Slider_7", "lineEdit_6", "lineEdit_7"}) {
        QWidget *w = dialog->findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(w, name);
        QVERIFY2(!w->isVisible(), name);
    }
    // This also shows that the dialog itself is on screen; in a hidden dialog isVisible() would be
    // false for each child, and the checks above would mean nothing.
    for (int row = 0; row < SystemControl::kLimitRows; ++row)
        QVERIFY(dialog->sliderAt(row)->isVisible());
}

void TestSystemControl::lockedLimitsAreDisabled()
{
    SwitchButton *lockSwitch = lockedControls(dialog.get()).lockSwitch;
    QVERIFY(!lockSwitch->getChecked());
    for (int row = 0; row < SystemControl::kRowCount; ++row) {
        // The lock covers only the rows below kLimitRows; the remaining rows stay usable while it
        // is on.
        const bool limit = row < SystemControl::kLimitRows;
        QCOMPARE(dialog->sliderAt(row)->isEnabled(), !limit);
        QCOMPARE(dialog->lineEditAt(row)->isEnabled(), !limit);
    }

    // The refresh has to work in both directions: the switch and the limit controls follow the
    // store without a code being asked for.
    AllData::password_lock = 1;
    dialog->InitShowData();
    QVERIFY(lockSwitch->getChecked());
    for (int row = 0; row < SystemControl::kLimitRows; ++row)
        QVERIFY(dialog->sliderAt(row)->isEnabled());
}

void TestSystemControl::unlockWithTheRightCodeThenLockAgain()
{
    const auto [lockSwitch, prompt, code, message] = lockedControls(dialog.get());
    QVERIFY(!prompt->isVisible());

    QTest::mouseClick(lockSwitch, Qt::LeftButton);
    // The click only asks for the code. The switch must not show the unlocked state before the
    // code has been accepted.
    QVERIFY(!lockSwitch->getChecked());
    QVERIFY(prompt->isVisible());
    QVERIFY(code->text().isEmpty());
    QCOMPARE(message->text(), QStringLiteral(" "));
    QVERIFY(!dialog->sliderAt(0)->isEnabled());

    QTest::keyClicks(code, QStringLiteral("7392"));
    QTest::keyClick(code, Qt::Key_Return);
    QVERIFY(!prompt->isVisible());
    QVERIFY(lockSwitch->getChecked());
    QCOMPARE(AllData::password_lock, 1);
    // The new state has to reach the settings file as well as AllData, so that it is still known
    // after a restart.
    QCOMPARE(lockState(), QStringLiteral("1"));
    for (int row = 0; row < SystemControl::kLimitRows; ++row)
        QVERIFY(dialog->lineEditAt(row)->isEnabled());

    // Locking needs no code: the prompt stays hidden, and the store, the file and the controls
    // change at once.
    QTest::mouseClick(lockSwitch, Qt::LeftButton);
    QVERIFY(!lockSwitch->getChecked());
    QVERIFY(!prompt->isVisible());
    QCOMPARE(AllData::password_lock, 0);
    QCOMPARE(lockState(), QStringLiteral("0"));
    for (int row = 0; row < SystemControl::kLimitRows; ++row)
        QVERIFY(!dialog->sliderAt(row)->isEnabled());
}

void TestSystemControl::wrongCodeOrClosingStaysLocked()
{
    const auto [lockSwitch, prompt, code, message] = lockedControls(dialog.get());

    QTest::mouseClick(lockSwitch, Qt::LeftButton);
    // Wrong because this work directory holds no stored code, so only the factory code fits.
    QTest::keyClicks(code, QStringLiteral("1234"));
    QTest::keyClick(code, Qt::Key_Return);
    QVERIFY(prompt->isVisible());
    QCOMPARE(message->text(), QStringLiteral("密码错误，请重新输入"));
    QVERIFY(!lockSwitch->getChecked());

    QTest::keyClick(prompt, Qt::Key_Escape);
    QVERIFY(!prompt->isVisible());
    QVERIFY(!lockSwitch->getChecked());
    QCOMPARE(AllData::password_lock, 0);
    QVERIFY(!dialog->sliderAt(3)->isEnabled());
    // Giving up writes no lock state, so the key is still missing from the new settings file.
    QVERIFY(lockState().isEmpty());

    // The next try starts from an empty field and a blank message line.
    QTest::mouseClick(lockSwitch, Qt::LeftButton);
    QVERIFY(prompt->isVisible());
    QVERIFY(code->text().isEmpty());
    QCOMPARE(message->text(), QStringLiteral(" "));
}

void TestSystemControl::firmwareButtonNeedsTheLinkDown()
{
    auto *button = dialog->findChild<QPushButton *>(QStringLiteral("pushButton"));
    CommunicationThread *link = CommunicationThread::getInstance();

    // Set directly on the shared object, so the case runs without a device.
    link->connected = true;
    // Queued before the click, because the message box opens during it and needs an answer for the
    // click to return.
    ModalHook::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(button, Qt::LeftButton);
    // Put back before the first check. A failing QCOMPARE returns at once, and the shared object
    // would keep claiming a connection in the cases that follow.
    link->connected = false;
    QCOMPARE(ModalHook::shown(),
             QStringList{QStringLiteral("Update|Please disconnect the device before updating!")});
    // Refusing to start must leave the update mode untouched; the updater exists as a child of the
    // dialog but stays hidden.
    QCOMPARE(AllData::update_mode, uint8_t(0));

    auto *updater = dialog->findChild<UpdateDialog *>();
    QVERIFY(updater && !updater->isVisible());

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(AllData::update_mode, uint8_t(1));
    QVERIFY(updater->isVisible());
    // Not modal, so the settings dialog behind it can still be used.
    QVERIFY(!updater->isModal());
}

// The lock prompt and the update dialog are shown, not modally, and nothing more: shown again
// while another window is active, they leave that window active.
void TestSystemControl::shownAgainWithoutBeingActivated()
{
    const auto [lockSwitch, prompt, code, message] = lockedControls(dialog.get());
    auto *firmware = dialog->findChild<QPushButton *>(QStringLiteral("pushButton"));
    auto *updater = dialog->findChild<UpdateDialog *>();
    // Clicks once to open the window, moves the activation to an unrelated window, then clicks
    // again. The second click must leave the target visible and the unrelated window active.
    const auto showAgain = [&](QWidget *shown, const std::function<void()> &click) {
        click();
        QTRY_VERIFY(shown->isVisible());
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        click();
        // A fixed wait, because there is no event to wait for: an unwanted activation could arrive
        // late, and the check has to give it time.
        QTest::qWait(50);
        QVERIFY(shown->isVisible());
        QCOMPARE(QApplication::activeWindow(), &other);
    };
    showAgain(prompt, [&] { QTest::mouseClick(lockSwitch, Qt::LeftButton); });
    showAgain(updater, [&] { QTest::mouseClick(firmware, Qt::LeftButton); });
    prompt->hide();
    updater->hide();
}

void TestSystemControl::rowAccessorsRefuseOtherIndexes()
{
    // These are the nearest indexes on either side of the valid rows, so a bound that is off by
    // one is caught at both ends.
    for (int row : {-1, SystemControl::kRowCount}) {
        QVERIFY(!dialog->sliderAt(row));
        QVERIFY(!dialog->lineEditAt(row));
    }
    QSignalSpy writes(dialog.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    // The slots take a row number as well and must ignore a bad one, not only the accessors.
    dialog->Slider_slot(8);
    dialog->Edit_slot(-1);
    QCOMPARE(writes.count(), 0);
}

void TestSystemControl::texts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");   // title, first limit label, firmware button, lock label, updater's button

    QTest::newRow("Chinese") << ":/language/ch.qm"
                             << QStringList{"系统设置", "音乐最大音量：", "固件更新", "密码锁", "更新"};
    // The lock label is expected to read the same in both languages, while the other four texts
    // change.
    QTest::newRow("English") << ":/language/en.qm"
                             << QStringList{"System Settings", "MAX MUS Vol:", "Firmware update", "密码锁", "Update"};
}

void TestSystemControl::texts()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);

    {
        // The language is installed only while the dialog takes over its texts. They stay in the
        // widgets after the block, so the checks below read them with the translator already gone.
        ScopedLanguage scoped(language);
        QVERIFY(scoped.installed());
        dialog->retranslate();
    }
    // Restores the shared dialog's texts on each way out from here, including a failing
    // comparison, so that later cases do not see this language.
    const auto restore = qScopeGuard([this] { dialog->retranslate(); });

    // The names refer to buttons as well as labels, which have no common base class with a text()
    // method, so the type is tried first.
    auto text = [this](const char *name) {
        QWidget *w = dialog->findChild<QWidget *>(QLatin1String(name));
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            return button->text();
        return qobject_cast<QLabel *>(w)->text();
    };
    QCOMPARE((QStringList{dialog->windowTitle(), text("label_Music_Max_Title"), text("pushButton"),
                          text("label_Password"), text("updata")}),
             texts);
    // The firmware button stays 100 x 35 in both languages.
    auto *button = dialog->findChild<QPushButton *>(QStringLiteral("pushButton"));
    // Equal minimum and maximum fix the size, so a longer translation cannot shift the layout.
    QCOMPARE(button->minimumSize(), QSize(100, 35));
    QCOMPARE(button->maximumSize(), QSize(100, 35));
}

QTEST_MAIN(TestSystemControl)
#include "test_system_systemcontrol.moc"
