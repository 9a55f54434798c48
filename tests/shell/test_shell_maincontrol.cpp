// The control strip: link button, volume strips, mutes, modes, files, language.
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTranslator>
#include <QtTest>

#include <sys/stat.h>

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "shell/maincontrol.h"
#include "resources/panelresources.h"
#include "system/savetodevicesdialog.h"
#include "testsupport.h"
#include "widgets/modalhook.h"
#include "widgets/mylineedit.h"
#include "wireframes.h"

namespace {

// The connect cases compare this with the button's style sheet as a whole string, so it must match
// the strip's own text character for character.
const QString kOffImage = QStringLiteral("image: url(:/Image/img/off.png);background-color: rgba(0, 0, 0, 0);border:node;");
// Text expected in the message box when a file is refused on opening. The box has an empty title,
// so the hook lists it as "|" followed by this text.
const QString kError = QStringLiteral("数据错误，请核对数据!");
const QString kSaveError = QStringLiteral("数据保存中，出现未知错误!");

// Maps a strip number to its stored volume: 0 music, 1 microphone, 2 effect, 3 sound card, the
// same order as volumeSlider() and volumeEdit(). It returns a pointer so that a case can both set
// and check the store. The index is not checked and must be 0 to 3.
int *volumeOf(int index)
{
    int *all[] = {&AllData::music_vol, &AllData::mic_vol, &AllData::effect_vol, &AllData::card_vol};
    return all[index];
}

// Gives the first three strips one common maximum. The sound card has no maximum, so rows for
// strip 3 use this call to show that its volume stays independent of the others.
void setMaxima(int value)
{
    AllData::music_max = AllData::mic_max = AllData::effect_max = value;
}

// A failed check in here records the failure but returns just from this helper; the calling test
// carries on with whatever file is there.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Returns empty bytes when the file can't be opened, so a missing file shows up as a mismatch in
// the caller's comparison rather than as an error of its own.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Changes a few stored values that every parameter file carries.
void disturbStore()
{
    // These differ from what the round-trip case saves, for example 11 against a saved music
    // volume of 33 and 22 against a maximum of 80. An open that restored nothing would therefore
    // be noticed.
    AllData::music_vol = 11;
    AllData::mic_max = 22;
    AllData::channel_parm[0].gain[2] = 7.5f;
}

} // namespace

// QtTest runs initTestCase() once, then init() and cleanup() around each data row, with a slot's
// _data() partner supplying the rows. All rows share one strip and the static AllData store, so
// init() has to put back whatever an earlier row changed. Cases press the strip's buttons or call
// its slots, then compare the store, the widgets, the frames caught by the spies and the dialogs
// listed by ModalHook.
class TestShellMainControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void formAndHiddenButtons();
    void sliderStaysWithinMaximum_data();
    void sliderStaysWithinMaximum();
    void typedVolume_data();
    void typedVolume();
    void muteTogglesFrameAndGlyph_data();
    void muteTogglesFrameAndGlyph();
    void loweredMaximum_data();
    void loweredMaximum();
    void connectButton_data();
    void connectButton();
    void modeButtons_data();
    void modeButtons();
    void refreshShowsStore_data();
    void refreshShowsStore();
    void saveAndOpenRoundTrip_data();
    void saveAndOpenRoundTrip();
    void saveFailureKeepsOldFile_data();
    void saveFailureKeepsOldFile();
    void saveIntoProtectedFolderOrFile_data();
    void saveIntoProtectedFolderOrFile();
    void openRefusesBadFiles_data();
    void openRefusesBadFiles();
    void openSendsTheFile_data();
    void openSendsTheFile();
    void cancelledFileDialogs();
    void busyIgnoresDialogButtons();
    void saveToDeviceNeedsLink();
    void saveToDevicePosition_data();
    void saveToDevicePosition();
    void settingsAndSendDialogsRun_data();
    void settingsAndSendDialogsRun();
    void languageButton_data();
    void languageButton();
    void textsFollowLanguage_data();
    void textsFollowLanguage();
    void connectButtonIsSquare_data();
    void connectButtonIsSquare();

private:
    QList<QByteArray> framesSent() const;
    // Finds the button by its object name in the form. The result is null for an unknown name, and
    // callers use it unchecked, so renaming a button in the form breaks the cases here.
    QPushButton *button(const char *name) const { return strip->findChild<QPushButton *>(QString::fromLatin1(name)); }
    QLabel *label(const char *name) const { return strip->findChild<QLabel *>(QString::fromLatin1(name)); }
    void clickFileButton(const char *name, const QString &fileName);
    QStringList saveWherePermissionsBind(const QString &target);
    void typeInto(QLineEdit *edit, const QString &text);

    // Built once and kept for the whole run, so slider positions, label text and dialogs opened by
    // one row are still there in the next unless init() resets them.
    MainControl *strip = nullptr;
    // Made anew for each row, so counts start at zero. Each recorded call holds the reply key
    // first and the frame second.
    QSignalSpy *writes = nullptr;
    QSignalSpy *starts = nullptr;
    // A new working folder for each row, so files written by one row can't be met by another.
    TempWorkDir *work = nullptr;
};

void TestShellMainControl::initTestCase()
{
    // The strip is constructed after these three calls, so settings, resources and the stored
    // values are in place before its constructor runs.
    isolateSettings();
    initPanelResources();
    AllData::InitData();
    // One strip for all cases, as the program has; each case starts from a refreshed strip.
    strip = new MainControl;
    // Keep the real link out of it: the spies see what would be sent.
    QObject::disconnect(strip, nullptr, CommunicationThread::getInstance(), nullptr);
}

void TestShellMainControl::init()
{
    ModalHook::reset();
    // In strict mode a dialog nobody queued an answer for aborts the run. The busy cases depend on
    // this to prove that nothing opened.
    ModalHook::setStrict(true);
    work = new TempWorkDir;
    // Connect cases end with busy still set, and most buttons ignore clicks in that state, so the
    // flags must be cleared before a new row begins.
    AllData::busy = AllData::connecting = AllData::mode_loading = false;
    AllData::language = 0;
    AllData::mode_num = 0;
    // Volumes are zeroed before the refresh below, which brings the sliders to 0. The slider rows
    // count on that start: one press of the Up key gives 1.
    AllData::music_vol = AllData::mic_vol = AllData::effect_vol = AllData::card_vol = 0;
    AllData::music_mute = AllData::mic_mute = AllData::effect_mute = AllData::card_mute = 0;
    // Set before the refresh, because InitShowData() holds the first three volumes to their
    // maxima; a limit left over from an earlier row would distort it.
    setMaxima(80);
    strip->InitShowData();
    // A connect case leaves 请稍后.... in this label, while later rows expect the text for no
    // connection.
    label("label_conn")->setText(QStringLiteral("设备未连接"));
    // The spies are attached after the refresh, so nothing emitted while the strip is being reset
    // counts towards a row.
    writes = new QSignalSpy(strip, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    starts = new QSignalSpy(strip, SIGNAL(CommunicationStart(int)));
}

void TestShellMainControl::cleanup()
{
    // The communication object is a singleton that outlives the row. Its link state is put back
    // here so that the next case starts without a link unless it sets one up.
    CommunicationThread::getInstance()->connected = false;
    CommunicationThread::getInstance()->linkType = 0;
    delete starts;
    delete writes;
    delete work;
    // A leftover answer or file name means that a dialog the row expected did not open. These
    // checks come after the deletes because a failing QCOMPARE returns at once and would skip
    // them.
    QCOMPARE(ModalHook::pendingAnswers(), 0);
    QCOMPARE(ModalHook::pendingFileNames(), 0);
}

void TestShellMainControl::cleanupTestCase()
{
    // The strip goes first, while the communication singleton that its slots consult still exists.
    delete strip;
    CommunicationThread::shutdown();
}

QList<QByteArray> TestShellMainControl::framesSent() const
{
    // Takes the second argument of each recorded CommunicationWrite, which is the frame; the first
    // is the reply key. Order of sending is kept, so callers can compare whole sequences.
    QList<QByteArray> frames;
    for (const QList<QVariant> &call : *writes)
        frames << call.at(1).toByteArray();
    return frames;
}

void TestShellMainControl::typeInto(QLineEdit *edit, const QString &text)
{
    // Selecting everything lets the single Delete empty the field, so the typed text replaces the
    // old volume instead of being added to it. Return then finishes the edit as a user would.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void TestShellMainControl::clickFileButton(const char *name, const QString &fileName)
{
    // The name has to be queued before the click, since the click runs the file dialog and returns
    // after it has closed. The file dialog uses up this name, while an answer set with
    // setNextAnswer() goes to the message box that follows. An empty name stands for cancelling.
    ModalHook::setNextFileName(fileName);
    QTest::mouseClick(button(name), Qt::LeftButton);
}

// Saves to target where file permissions bind (as root in a child process, which shows the
// dialogs); gives back the dialogs shown, then "busy" if the busy flag stayed set.
QStringList TestShellMainControl::saveWherePermissionsBind(const QString &target)
{
    // Root is not held back by file permissions, so the save may run under another user, who needs
    // access to the working folder. If it can't be opened up, the text returned here makes the
    // caller's comparison fail with a readable reason.
    if (!QFile::setPermissions(work->path(), kOpenToAll))
        return {"the working folder stays closed to other users"};
    QByteArray outcome;
    // The lambda may run in a child process, where changes to ModalHook and AllData don't reach
    // this one. That is why the answer is queued inside it and the dialogs come back as bytes, one
    // per line, for the caller to compare instead of ModalHook::shown().
    const bool ran = runWherePermissionsBind(
        [&] {
            ModalHook::setNextAnswer(QMessageBox::Ok);
            clickFileButton("pushButton_save", target);
            QStringList shown = ModalHook::shown();
            if (AllData::busy)
                shown << "busy";
            return shown.join('\n').toUtf8();
        },
        &outcome);
    // Splitting undoes the join in the lambda. When the save did not finish, the single
    // explanatory entry matches no expected dialog list, so the caller fails and shows it.
    return ran ? QString::fromUtf8(outcome).split('\n') : QStringList{"the save did not run to its end"};
}

void TestShellMainControl::formAndHiddenButtons()
{
    // isVisible() is true for a child just when its window is shown too, so the strip must be on
    // screen before the buttons are checked.
    strip->show();
    QVERIFY(QTest::qWaitForWindowExposed(strip));
    // Of the eight mode buttons, 1 to 4 are visible and 5 to 8 exist but stay hidden.
    for (int n = 1; n <= MainControl::kModeCount; ++n)
        QCOMPARE(strip->modeButton(n)->isVisible(), n <= 4);
    QVERIFY(!button("pushButton_outDevice_2")->isVisible());
    QCOMPARE(label("label_conn")->text(), QStringLiteral("设备未连接"));
    QCOMPARE(button("pushButton_conn")->styleSheet(), kOffImage);
    for (int i = 0; i < MainControl::kStripCount; ++i)
        QCOMPARE(strip->volumeSlider(i)->maximum(), MainControl::kVolumeMax);
    // The accessors return null outside their ranges. Strips are numbered from 0 to 3 but modes
    // from 1 to 8, so 0 is a valid strip and an invalid mode.
    QVERIFY(!strip->volumeSlider(4) && !strip->volumeEdit(-1) && !strip->muteButton(4));
    QVERIFY(!strip->modeButton(0) && !strip->modeButton(9));
}

// Each row drives one slider with the keyboard and checks every frame sent.
void TestShellMainControl::sliderStaysWithinMaximum_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QByteArray>("frame");
    // End sends the slider to the top of its range, 80; the strip brings it back to 60, and the
    // one frame sent carries 60.
    QTest::newRow("music past max 60") << 0 << 60 << int(Qt::Key_End) << 60 << frames::param(2, 9, 60);
    QTest::newRow("music one step") << 0 << 60 << int(Qt::Key_Up) << 1 << frames::param(2, 9, 1);
    QTest::newRow("microphone past max 30") << 1 << 30 << int(Qt::Key_End) << 30 << frames::param(3, 9, 30);
    // Up would move the slider from 0 to 1, the maximum of 0 pulls it back, and a frame with 0
    // still goes out.
    QTest::newRow("effect past max 0") << 2 << 0 << int(Qt::Key_Up) << 0 << frames::param(4, 30, 0);
    QTest::newRow("effect at max 80") << 2 << 80 << int(Qt::Key_End) << 80 << frames::param(4, 30, 80);
    // A maximum of -1 counts as not set, so the slider's own upper end of 80 is the limit.
    QTest::newRow("unset max limits nothing") << 0 << -1 << int(Qt::Key_End) << 80 << frames::param(2, 9, 80);
    QTest::newRow("sound card ignores maxima") << 3 << 10 << int(Qt::Key_End) << 80 << frames::param(14, 5, 80);
}

void TestShellMainControl::sliderStaysWithinMaximum()
{
    QFETCH(int, index);
    QFETCH(int, maximum);
    QFETCH(int, key);
    QFETCH(int, expected);
    QFETCH(QByteArray, frame);
    // This changes just the stored maxima. The slider range stays at kVolumeMax, so any limiting
    // seen here is done by the strip when the slider moves.
    setMaxima(maximum);
    QSlider *slider = strip->volumeSlider(index);
    QTest::keyClick(slider, Qt::Key(key));
    QCOMPARE(slider->value(), expected);
    QCOMPARE(*volumeOf(index), expected);
    QCOMPARE(strip->volumeEdit(index)->text(), QString::number(expected));
    // Exactly one frame is allowed, even when limiting moves the slider a second time after the
    // key press.
    QCOMPARE(framesSent(), frame.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{frame});
}

void TestShellMainControl::typedVolume_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QByteArray>("frame");
    // A volume above the maximum is refused rather than cut down: 70 against 60 leaves the stored
    // 25, puts 25 back into the field and sends nothing.
    QTest::newRow("music above max refused") << 0 << 60 << "70" << 25 << QByteArray();
    QTest::newRow("music at max") << 0 << 60 << "60" << 60 << frames::param(2, 9, 60);
    QTest::newRow("microphone zero") << 1 << 60 << "0" << 0 << frames::param(3, 9, 0);
    QTest::newRow("effect above max 0 refused") << 2 << 0 << "5" << 25 << QByteArray();
    QTest::newRow("sound card whatever the maxima") << 3 << 0 << "80" << 80 << frames::param(14, 5, 80);
    // "0,080" is not taken as 80. The field returns to the stored 25 and no frame is sent, with or
    // without a maximum for the strip.
    QTest::newRow("music grouped digits: the stored volume again") << 0 << 80 << "0,080" << 25 << QByteArray();
    QTest::newRow("sound card grouped digits: the stored volume again") << 3 << 0 << "0,080" << 25 << QByteArray();
}

void TestShellMainControl::typedVolume()
{
    QFETCH(int, index);
    QFETCH(int, maximum);
    QFETCH(QString, typed);
    QFETCH(int, expected);
    QFETCH(QByteArray, frame);
    *volumeOf(index) = 25;
    // Refreshed while the maxima are still 80, then the row's maximum is applied. In the other
    // order a row with maximum 0 would already have 25 reduced to 0 before anything was typed.
    strip->InitShowData();
    setMaxima(maximum);
    typeInto(strip->volumeEdit(index), typed);
    QCOMPARE(*volumeOf(index), expected);
    QCOMPARE(strip->volumeSlider(index)->value(), expected);
    QCOMPARE(strip->volumeEdit(index)->text(), QString::number(expected));
    // One frame from the edit, none from the slider it moved.
    QCOMPARE(framesSent(), frame.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{frame});
}

void TestShellMainControl::muteTogglesFrameAndGlyph_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < MainControl::kStripCount; ++i)
        QTest::addRow("strip %d", i) << i;
}

void TestShellMainControl::muteTogglesFrameAndGlyph()
{
    QFETCH(int, index);
    // Must stay in the same strip order as volumeOf(), since one index picks both the flag and the
    // button.
    int *flags[] = {&AllData::music_mute, &AllData::mic_mute, &AllData::effect_mute, &AllData::card_mute};
    QPushButton *button = strip->muteButton(index);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(*flags[index], 1);
    // Both glyphs are private-use characters that need the icon font to be drawn, hence the font
    // check below. 0xE54B stands for muted and 0xE60E for not muted.
    QCOMPARE(button->text(), QString(QChar(0xE54B)));
    QCOMPARE(button->font().family(), AllData::icon_font.family());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(*flags[index], 0);
    QCOMPARE(button->text(), QString(QChar(0xE60E)));
    // The four mutes share group 8 and take consecutive items from 14, so strip 3 uses item 17.
    // The last value is the new flag.
    QCOMPARE(framesSent(), (QList<QByteArray>{frames::param(8, 14 + index, 1), frames::param(8, 14 + index, 0)}));
    // Mutes do not care about the busy flag.
    AllData::busy = true;
    QTest::mouseClick(button, Qt::LeftButton);
    // Two frames from the toggles above plus the one sent while busy.
    QCOMPARE(writes->count(), 3);
}

void TestShellMainControl::loweredMaximum_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("expected");
    // 45 lies above the new maximum of 30 and is brought down to it; in the next row 45 is within
    // 50 and stays.
    QTest::newRow("microphone 45 max 30") << 1 << 45 << 30 << 30;
    QTest::newRow("microphone 45 max 50") << 1 << 45 << 50 << 45;
    QTest::newRow("music 45 max 45") << 0 << 45 << 45 << 45;
    QTest::newRow("effect 20 max 0") << 2 << 20 << 0 << 0;
    // A negative maximum is treated as no limit, while the 0 in the row above is a real limit and
    // silences the strip.
    QTest::newRow("negative max ignored") << 2 << 20 << -1 << 20;
    QTest::newRow("sound card has none") << 3 << 45 << 10 << 45;
}

void TestShellMainControl::loweredMaximum()
{
    QFETCH(int, index);
    QFETCH(int, volume);
    QFETCH(int, maximum);
    QFETCH(int, expected);
    *volumeOf(index) = volume;
    // The volume is shown under the maxima of 80 first, so that the lowered maximum is applied by
    // MaxVolChange() and not by this refresh.
    strip->InitShowData();
    setMaxima(maximum);
    strip->MaxVolChange(index);
    QCOMPARE(*volumeOf(index), expected);
    QCOMPARE(strip->volumeSlider(index)->value(), expected);
    QCOMPARE(strip->volumeEdit(index)->text(), QString::number(expected));
    // Lowering a volume through its maximum updates store, slider and field but sends no volume
    // frame, unlike a user moving the slider.
    QCOMPARE(writes->count(), 0);
}

void TestShellMainControl::connectButton_data()
{
    QTest::addColumn<int>("linkType");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<int>("started");
    QTest::addColumn<bool>("disconnects");
    QTest::addColumn<QString>("status");
    // The row names give the link types: 0 is no link, 1 serial and 2 network. A click starts or
    // ends a serial connection, while with a network link the button does nothing, connected or
    // not.
    QTest::newRow("no link: connect") << 0 << false << false << 1 << false << "请稍后....";
    QTest::newRow("serial closed: connect") << 1 << false << false << 1 << false << "请稍后....";
    QTest::newRow("serial up: disconnect") << 1 << true << false << 0 << true << "设备未连接";
    QTest::newRow("network up: ignored") << 2 << true << false << 0 << false << "设备未连接";
    QTest::newRow("network closed: ignored") << 2 << false << false << 0 << false << "设备未连接";
    QTest::newRow("busy: ignored") << 0 << false << true << 0 << false << "设备未连接";
    QTest::newRow("busy and connected: ignored") << 1 << true << true << 0 << false << "设备未连接";
}

void TestShellMainControl::connectButton()
{
    QFETCH(int, linkType);
    QFETCH(bool, connected);
    QFETCH(bool, busy);
    QFETCH(int, started);
    QFETCH(bool, disconnects);
    QFETCH(QString, status);
    // The singleton's state is set directly, so the strip sees a link without a device being
    // there.
    CommunicationThread::getInstance()->linkType = linkType;
    CommunicationThread::getInstance()->connected = connected;
    AllData::busy = busy;
    // A click that starts or ends a connection sets the busy flag and leaves it set; an ignored
    // click leaves it as it was. Only starting also sets the connecting flag.
    const bool acts = started || disconnects;
    QTest::mouseClick(button("pushButton_conn"), Qt::LeftButton);
    QCOMPARE(starts->count(), started);
    if (started)
        QCOMPARE(starts->first().first().toInt(), 1);
    QCOMPARE(framesSent(), disconnects ? QList<QByteArray>{frames::disconnectCommand()} : QList<QByteArray>());
    QCOMPARE(AllData::busy, busy || acts);
    QCOMPARE(AllData::connecting, started == 1);
    QCOMPARE(label("label_conn")->text(), status);
    QCOMPARE(button("pushButton_conn")->styleSheet(), kOffImage);
    // A second click while the first attempt runs does nothing.
    QTest::mouseClick(button("pushButton_conn"), Qt::LeftButton);
    // After a click that acted, the busy flag blocks the second one. In the ignored rows the
    // condition that blocked the first click still holds.
    QCOMPARE(starts->count(), started);
    QCOMPARE(writes->count(), disconnects ? 1 : 0);
}

void TestShellMainControl::modeButtons_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<int>("modeAfter");
    QTest::addColumn<bool>("recall"); // the recall is emitted and the recall flag set
    QTest::newRow("mode 3 connected") << 3 << true << false << 3 << true;
    QTest::newRow("mode 1 connected") << 1 << true << false << 1 << true;
    // Without a connection the recall is still emitted and the mode changes, but busy stays clear,
    // so the strip is not left waiting for a reply.
    QTest::newRow("mode 4 offline: highlight, mode and recall flag set, busy clear")
        << 4 << false << false << 4 << true;
    QTest::newRow("busy: ignored") << 2 << true << true << 0 << false;
}

void TestShellMainControl::modeButtons()
{
    QFETCH(int, mode);
    QFETCH(bool, connected);
    QFETCH(bool, busy);
    QFETCH(int, modeAfter);
    QFETCH(bool, recall);
    CommunicationThread::getInstance()->connected = connected;
    AllData::busy = busy;
    strip->InitShowData();
    QTest::mouseClick(strip->modeButton(mode), Qt::LeftButton);
    QCOMPARE(AllData::mode_num, modeAfter);
    QCOMPARE(framesSent(), recall ? QList<QByteArray>{frames::modeRecall(mode, 1)} : QList<QByteArray>());
    // Busy becomes set just when a recall goes out over a live connection; a flag already set
    // stays set.
    QCOMPARE(AllData::busy, busy || (recall && connected));
    QCOMPARE(AllData::mode_loading, recall);
    // For modeAfter 0 the expected style is the normal one on every button, so no highlight may
    // remain.
    for (int n = 1; n <= MainControl::kModeCount; ++n)
        QCOMPARE(strip->modeButton(n)->styleSheet(), n == modeAfter ? AllData::style_select : AllData::style_normal);
    // While a recall runs, further mode and file clicks are ignored (the strict hook would abort on a dialog).
    QTest::mouseClick(strip->modeButton(mode == 1 ? 2 : 1), Qt::LeftButton);
    // The offline row skips this block: busy is clear there, so the second mode click is accepted
    // and changes mode_num again.
    if (AllData::busy) {
        QTest::mouseClick(button("pushButton_save"), Qt::LeftButton);
        QCOMPARE(AllData::mode_num, modeAfter);
        QCOMPARE(writes->count(), recall ? 1 : 0);
    }
}

// Each slider whose position changes stores what it shows; one that stays keeps the stored
// volume as it is.
void TestShellMainControl::refreshShowsStore_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("previous"); // volume of an earlier refresh
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("mute");
    QTest::addColumn<int>("shownMusic");
    QTest::addColumn<int>("shownCard");
    QTest::addColumn<int>("storedMusic");
    QTest::addColumn<int>("storedCard");
    QTest::newRow("mode 0 highlights none") << 0 << 0 << 40 << 80 << 0 << 40 << 40 << 40 << 40;
    QTest::newRow("mode 3") << 3 << 0 << 40 << 80 << 1 << 40 << 40 << 40 << 40;
    QTest::newRow("mode 9 highlights none") << 9 << 0 << 40 << 80 << 0 << 40 << 40 << 40 << 40;
    QTest::newRow("mode byte FF read as -1 highlights none") << -1 << 0 << 40 << 80 << 0 << 40 << 40 << 40 << 40;
    QTest::newRow("mode byte 80 read as -128 highlights none") << -128 << 0 << 40 << 80 << 0 << 40 << 40 << 40 << 40;
    // The first three strips are held to 60, in the slider and in the store. The sound card,
    // having no maximum, shows and keeps 70.
    QTest::newRow("volume above max") << 2 << 0 << 70 << 60 << 1 << 60 << 70 << 60 << 70;
    // 200 exceeds the slider range, so the slider goes from 0 to 80, and this move writes 80 back
    // to the store.
    QTest::newRow("volume above 80") << 8 << 0 << 200 << 80 << 0 << 80 << 80 << 80 << 80;
    // The slider is already at 80 and setting 120 leaves it there. A QSlider emits valueChanged
    // only when its value changes, so nothing is written back and the store keeps 120 while 80 is
    // shown.
    QTest::newRow("volume 120 with the sliders already at 80: store kept")
        << 1 << 80 << 120 << 80 << 0 << 80 << 80 << 120 << 120;
    QTest::newRow("unset volume byte with the sliders at 0: store kept") << 1 << 0 << -1 << 80 << 0 << 0 << 0 << -1 << -1;
    // Here the slider does move, from 30 down to 0, so 0 replaces -112 in the store. The row above
    // starts at 0, sees no move and keeps -1.
    QTest::newRow("volume byte 90 read as -112 after 30: the sliders store 0")
        << 1 << 30 << -112 << 80 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("mute byte FF read as -1 shows muted") << 1 << 0 << 40 << 80 << -1 << 40 << 40 << 40 << 40;
}

void TestShellMainControl::refreshShowsStore()
{
    QFETCH(int, mode);
    QFETCH(int, previous);
    QFETCH(int, volume);
    QFETCH(int, maximum);
    QFETCH(int, mute);
    QFETCH(int, shownMusic);
    QFETCH(int, shownCard);
    QFETCH(int, storedMusic);
    QFETCH(int, storedCard);
    for (int i = 0; i < MainControl::kStripCount; ++i)
        *volumeOf(i) = previous;
    // This first refresh places the sliders at the earlier volume. Whether the second refresh
    // moves them from there decides if the store is rewritten.
    strip->InitShowData();
    AllData::mode_num = mode;
    for (int i = 0; i < MainControl::kStripCount; ++i)
        *volumeOf(i) = volume;
    setMaxima(maximum);
    // Microphone and effect keep mute 0 from init(), which lets the check on strip 1 below show
    // that each button follows its own flag.
    AllData::music_mute = AllData::card_mute = mute;
    strip->InitShowData();
    // Music, microphone and effect obey the same maximum and so share one expected value; the
    // sound card needs its own.
    const int shown[] = {shownMusic, shownMusic, shownMusic, shownCard};
    const int stored[] = {storedMusic, storedMusic, storedMusic, storedCard};
    for (int i = 0; i < MainControl::kStripCount; ++i) {
        QCOMPARE(strip->volumeSlider(i)->value(), shown[i]);
        QCOMPARE(strip->volumeEdit(i)->text(), QString::number(shown[i]));
        QCOMPARE(*volumeOf(i), stored[i]);
    }
    for (int n = 1; n <= MainControl::kModeCount; ++n)
        QCOMPARE(strip->modeButton(n)->styleSheet(), n == mode ? AllData::style_select : AllData::style_normal);
    // Any non-zero flag counts as muted, so -1 gives the same glyph as 1.
    const QString glyph(QChar(mute ? 0xE54B : 0xE60E));
    QCOMPARE(strip->muteButton(0)->text(), glyph);
    QCOMPARE(strip->muteButton(3)->text(), glyph);
    QCOMPARE(strip->muteButton(1)->text(), QString(QChar(0xE60E)));
    QCOMPARE(writes->count(), 0);
}

void TestShellMainControl::saveAndOpenRoundTrip_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("the dialog's name is written") << "show.vd" << "show.vd";
    // Saving to "show1" must not touch the existing "show1.vd", which the case writes beforehand
    // and compares afterwards.
    QTest::newRow("a name without suffix is written as the dialog returns it; show1.vd stays") << "show1" << "show1";
    QTest::newRow("another suffix is kept") << "show.txt" << "show.txt";
    QTest::newRow("existing file replaced") << "old.vd" << "old.vd";
}

// The save dialog adds ".vd" itself (and asks before replacing the file that names); the strip
// writes the path the dialog returns, and only that.
void TestShellMainControl::saveAndOpenRoundTrip()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    const QByteArray old(AllData::kDataFileSize, '\x01');
    writeFile(work->file("old.vd"), old);
    writeFile(work->file("show1.vd"), old);
    AllData::music_vol = 33;
    AllData::effect_max = 44;
    AllData::channel_parm[1].gain[0] = -3.0f;
    // The expected bytes are taken before the click, so they describe the store as it was when the
    // save began.
    const QByteArray saved = AllData::ExportDataPC();

    // This answer is for the completion message. The file dialog is served by the name that
    // clickFileButton() queues.
    ModalHook::setNextAnswer(QDialog::Accepted);
    clickFileButton("pushButton_save", work->file(chosen));
    QCOMPARE(ModalHook::lastDefaultSuffix(), QStringLiteral("vd"));
    QCOMPARE(readFile(work->file(written)), saved);
    // The files that were not chosen must still hold their old bytes, so a save that added a
    // suffix by itself would be caught here.
    for (const char *other : {"old.vd", "show1.vd"}) {
        if (written != QLatin1String(other))
            QCOMPARE(readFile(work->file(QLatin1String(other))), old);
    }
    QCOMPARE(ModalHook::shown(), (QStringList{"file|保存数据", "保存数据|数据保存完成"}));
    QVERIFY(!AllData::busy);

    // Without this the store would already equal the saved data, and the comparison after opening
    // would prove nothing.
    disturbStore();
    QSignalSpy refreshed(strip, SIGNAL(refreshData()));
    ModalHook::setNextAnswer(QDialog::Accepted);
    clickFileButton("pushButton_outDevice", work->file(written));
    QCOMPARE(AllData::ExportDataPC(), saved);
    // One frame carries the whole file: eight leading bytes, then the saved block unchanged. The
    // explicit length 8 covers 0xA7, the five characters t8264 and the last two bytes.
    QCOMPARE(framesSent(), QList<QByteArray>{QByteArray("\xA7t8264\xFF\x13", 8) + saved});
    QCOMPARE(refreshed.count(), 1);
    // The hook's list keeps growing within a row, so the two entries from the save are skipped.
    QCOMPARE(ModalHook::shown().mid(2), (QStringList{"file|打开数据", "从电脑调用|参数导入完成！"}));
    QVERIFY(!AllData::busy);
}

void TestShellMainControl::saveFailureKeepsOldFile_data()
{
    QTest::addColumn<QString>("folder");
    // The column names a subfolder to create. An empty name instead makes the target path itself a
    // folder.
    QTest::newRow("read-only file, folder takes no new files") << "locked";
    QTest::newRow("name is a folder") << "";
}

void TestShellMainControl::saveFailureKeepsOldFile()
{
    QFETCH(QString, folder);
    const QByteArray old(AllData::kDataFileSize, '\x05');
    QString target = work->file("taken.vd");
    if (folder.isEmpty()) {
        // The target becomes a folder with another folder inside it, so no file can be written
        // under that name.
        QVERIFY(QDir(work->path()).mkpath("taken.vd/inside"));
    } else {
        QVERIFY(QDir(work->path()).mkdir(folder));
        target = work->file(folder + "/data.vd");
        QVERIFY(placeFile(target, old, kReadOnlyFile, kReadOnlyDir));
    }
    const QStringList shown = saveWherePermissionsBind(target);
    if (!folder.isEmpty()) {
        // Access is restored before the comparisons, because a failing one returns at once and
        // would leave a closed folder for the cleanup to remove.
        QVERIFY(QFile::setPermissions(work->file(folder), kOpenToAll));
        QCOMPARE(readFile(target), old);
        // The old file must be alone in its folder, so a failed save may not leave a temporary
        // file behind.
        QCOMPARE(filesIn(work->file(folder)), QStringList{"data.vd"});
    }
    // An extra "busy" entry would appear here if the failed save had left the flag set.
    QCOMPARE(shown, (QStringList{"file|保存数据", "|" + kSaveError}));
}

void TestShellMainControl::saveIntoProtectedFolderOrFile_data()
{
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<bool>("folderTakesFiles");
    // With no new file possible in the folder, the save has to write into the existing one.
    QTest::newRow("writable file, folder takes no new files: written in place") << true << false;
    // Replacing a file depends on write access to its folder and not to the file, so a read-only
    // file can still give way to a new one.
    QTest::newRow("read-only file, writable folder, overwrite confirmed: replaced") << false << true;
}

void TestShellMainControl::saveIntoProtectedFolderOrFile()
{
    QFETCH(bool, fileWritable);
    QFETCH(bool, folderTakesFiles);
    QVERIFY(QDir(work->path()).mkdir("place"));
    const QString target = work->file("place/data.vd");
    QVERIFY(placeFile(target, QByteArray(AllData::kDataFileSize, '\x05'), fileWritable ? kWritableFile : kReadOnlyFile,
                      folderTakesFiles ? kOpenToAll : kReadOnlyDir));
    AllData::music_vol = 33;
    const QStringList shown = saveWherePermissionsBind(target);
    QVERIFY(QFile::setPermissions(work->file("place"), kOpenToAll));
    QCOMPARE(shown, (QStringList{"file|保存数据", "保存数据|数据保存完成"}));
    // The export is rebuilt from this process's store, which the save does not change, so it
    // matches what was written even if the save ran in a child.
    QCOMPARE(readFile(target), AllData::ExportDataPC());
    QCOMPARE(filesIn(work->file("place")), QStringList{"data.vd"});
}

void TestShellMainControl::openRefusesBadFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty file") << "size 0";
    // Together with the next row this pins the accepted size to exactly 238 bytes.
    QTest::newRow("one byte short") << "size 237";
    QTest::newRow("one byte long") << "size 239";
    // Opening a fifo for reading waits until something opens it for writing, so a strip that
    // simply opened it would hang this row.
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("folder") << "folder";
    QTest::newRow("missing") << "missing";
}

void TestShellMainControl::openRefusesBadFiles()
{
    QFETCH(QString, kind);
    const QString path = work->file("bad.vd");
    // mid(5) drops "size " and leaves the number of bytes. For "missing" no branch applies, and
    // the path stays absent.
    if (kind.startsWith("size "))
        writeFile(path, QByteArray(kind.mid(5).toInt(), '\x02'));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(qPrintable(path), 0600), 0);
    else if (kind == "folder")
        QVERIFY(QDir(work->path()).mkdir("bad.vd"));
    const QByteArray before = AllData::ExportDataPC();
    // Filled on purpose, so that the check for an empty DataPC below shows that the refusal
    // cleared it.
    AllData::DataPC = before; // as left by an earlier open
    QSignalSpy refreshed(strip, SIGNAL(refreshData()));
    ModalHook::setNextAnswer(QMessageBox::Ok);
    clickFileButton("pushButton_outDevice", path);
    QCOMPARE(ModalHook::shown(), (QStringList{"file|打开数据", "|" + kError}));
    QCOMPARE(AllData::ExportDataPC(), before);
    QVERIFY2(AllData::DataPC.isEmpty(), "a refused file leaves DataPC empty");
    QCOMPARE(writes->count(), 0);
    QCOMPARE(refreshed.count(), 0);
    QVERIFY(!AllData::busy);
}

void TestShellMainControl::openSendsTheFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<float>("micGain"); // microphone band 0, dB
    QTest::addColumn<float>("micQ");    // microphone band 0
    // QtTest calls this function before init() runs for the first row, so the store is reset here;
    // otherwise values from earlier cases would end up in the sample files.
    AllData::InitData();
    const QByteArray saved = AllData::ExportDataPC();
    QByteArray wild = saved;
    // Overwrites two bytes in place, high byte first, so the file keeps its length and is still
    // accepted.
    wild.replace(104, 2, QByteArray("\x3D\x83", 2)); // microphone band 0 gain word
    QByteArray narrow = saved;
    narrow[118] = 1; // microphone band 0 Q byte
    QByteArray narrower = saved;
    narrower[118] = 2;
    // The unmodified file gives gain 0 dB and Q 1.0 for this band, which are also the expected
    // values wherever a row leaves one of them alone.
    QTest::newRow("a saved file goes out byte for byte") << saved << 0.0f << 1.0f;
    QTest::newRow("a gain word 0x3D83 is stored as 1559.7 dB and goes out as the file has it")
        << wild << 1559.7f << 1.0f;
    QTest::newRow("a file's Q 0.1 is stored as 0.1 and goes out as 0.1") << narrow << 0.0f << 0.1f;
    QTest::newRow("a file's Q 0.2 is stored as 0.2 and goes out as 0.2") << narrower << 0.0f << 0.2f;
}

// The whole-block frame carries the file's bytes: DataPC as read from disk.
void TestShellMainControl::openSendsTheFile()
{
    QFETCH(QByteArray, file);
    const QString path = work->file("show.vd");
    writeFile(path, file);
    ModalHook::setNextAnswer(QDialog::Accepted);
    clickFileButton("pushButton_outDevice", path);
    // QTEST reads the expected value from the named column, so these two columns need no QFETCH.
    // Floats are compared with a small tolerance, which 0.1 and 1559.7 need.
    QTEST(AllData::channel_parm[1].gain[0], "micGain");
    QTEST(AllData::channel_parm[1].q[0], "micQ");
    // The frame is built from these raw bytes, so an unusual gain or Q reaches the processor
    // without being rounded or limited on the way.
    QCOMPARE(AllData::DataPC, file);
    QCOMPARE(framesSent(), QList<QByteArray>{QByteArray("\xA7t8264\xFF\x13", 8) + file});

    // Saved again, the file comes back as it was.
    ModalHook::setNextAnswer(QDialog::Accepted);
    clickFileButton("pushButton_save", work->file("again.vd"));
    // Exporting the store must give back the same bytes, including the unusual ones. The hex form
    // makes a mismatch readable in the test log.
    QCOMPARE(readFile(work->file("again.vd")).toHex(' '), file.toHex(' '));
}

void TestShellMainControl::cancelledFileDialogs()
{
    for (const char *button : {"pushButton_save", "pushButton_outDevice"}) {
        // No answer is queued, so a message box after the cancelled dialog would abort the run.
        clickFileButton(button, QString());
        QVERIFY(!AllData::busy);
    }
    QCOMPARE(ModalHook::shown(), (QStringList{"file|保存数据", "file|打开数据"}));
    QCOMPARE(filesIn(work->path()), QStringList());
    QCOMPARE(writes->count(), 0);
}

// With the flag set nothing opens (the strict hook aborts on any dialog) and the flag stays.
void TestShellMainControl::busyIgnoresDialogButtons()
{
    AllData::busy = true;
    // click is invoked by name because pushButton_outDevice_2 is hidden and can't be reached with
    // the mouse.
    for (const char *name : {"pushButton_save", "pushButton_outDevice", "pushButton_systemSet", "pushButton_Record",
                             "pushButton_outDevice_2"})
        QMetaObject::invokeMethod(button(name), "click");
    QVERIFY(ModalHook::shown().isEmpty());
    // The flag belongs to whatever operation set it, so an ignored click must not clear it on its
    // way out.
    QVERIFY(AllData::busy);
}

void TestShellMainControl::saveToDeviceNeedsLink()
{
    ModalHook::setNextAnswer(QDialog::Accepted);
    // The slot is called directly because its button is hidden. cleanup() leaves the singleton
    // disconnected, which is the state this case needs.
    strip->on_pushButton_outDevice_2_clicked();
    QCOMPARE(ModalHook::shown(), QStringList{"存储到设备|此功能在联机状态下才可使用！"});
    QCOMPARE(writes->count(), 0);
    QVERIFY(!AllData::busy);
}

void TestShellMainControl::saveToDevicePosition_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("position");   // 0: nothing sent
    QTest::addColumn<QStringList>("shownAfterDialog");
    const QStringList none;
    const QStringList invalid {QStringLiteral("|输入无效值！")};
    QTest::newRow("position 1") << "1" << int(QDialog::Accepted) << 1 << none;
    QTest::newRow("position 8") << "8" << int(QDialog::Accepted) << 8 << none;
    QTest::newRow("position 0 refused") << "0" << int(QDialog::Accepted) << 0 << invalid;
    QTest::newRow("position 9 refused") << "9" << int(QDialog::Accepted) << 0 << invalid;
    // The whole text counts: "12" must not be shortened to 1 or 2.
    QTest::newRow("position 12 refused") << "12" << int(QDialog::Accepted) << 0 << invalid;
    QTest::newRow("not a number refused") << "x" << int(QDialog::Accepted) << 0 << invalid;
    QTest::newRow("cancelled") << "3" << int(QDialog::Rejected) << 0 << none;
}

// Connected, the memory-position dialog runs; a position 1..8 is stored by the processor.
void TestShellMainControl::saveToDevicePosition()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(int, position);
    QFETCH(QStringList, shownAfterDialog);
    CommunicationThread::getInstance()->connected = true;
    auto *dialog = strip->findChild<SaveToDevicesDialog *>();
    QVERIFY(dialog);
    auto *edit = dialog->findChild<QLineEdit *>();
    QVERIFY(edit);
    edit->setText(typed);
    // setText() does not emit editingFinished, so the dialog's slot is called by hand to make it
    // take over the typed text.
    QVERIFY(QMetaObject::invokeMethod(dialog, "on_lineEdit_editingFinished"));
    // The first answer ends the position dialog. A second is queued only for rows that expect the
    // message about an invalid value, since cleanup() reports an unused one.
    ModalHook::setNextAnswer(answer);
    if (!shownAfterDialog.isEmpty())
        ModalHook::setNextAnswer(QMessageBox::Ok);
    strip->on_pushButton_outDevice_2_clicked();
    // The first entry is the position dialog itself; the rest is what followed it.
    QCOMPARE(ModalHook::shown().mid(1), shownAfterDialog);
    QCOMPARE(writes->count(), position ? 1 : 0);
    if (position) {
        // The key passed along with the frame contains the position too, so a reply can be matched
        // to the memory place that was asked for.
        QCOMPARE(writes->first().at(0).toByteArray(), AllData::ReplyKey(1, 15, 9, position));
        // header, length, group 9, item 1, the position, checksum of the three
        const QByteArray frame = QByteArray("\xA7t8264\x04\x09\x01", 9) + char(position) + char(10 + position);
        // For position 8 the last byte is 10 + 8 = 18, the sum of 9, 1 and 8. The length byte 4
        // covers those three and the checksum.
        QCOMPARE(writes->first().at(1).toByteArray(), frame);
    }
    QVERIFY(!AllData::busy);
}

void TestShellMainControl::settingsAndSendDialogsRun_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<bool>("builtWithStrip");
    QTest::newRow("system settings") << "pushButton_systemSet" << "SystemControl" << true;
    // This row expects that no earlier case has opened the dialog, since the strip is shared and
    // keeps it once built. A new case that opens it must run after this one.
    QTest::newRow("live-stream sends") << "pushButton_Record" << "RecordView" << false;
}

// Each button runs its own dialog modally and holds the busy flag only while it runs.
void TestShellMainControl::settingsAndSendDialogsRun()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, dialogClass);
    QFETCH(bool, builtWithStrip);
    // Looks the dialog up by class name among the strip's direct children, so one lookup serves
    // both types. It returns null as long as the dialog has not been built.
    const auto findDialog = [&] {
        QDialog *dialog = nullptr;
        for (QDialog *d : strip->findChildren<QDialog *>(QString(), Qt::FindDirectChildrenOnly))
            if (QString::fromLatin1(d->metaObject()->className()) == dialogClass)
                dialog = d;
        return dialog;
    };
    QCOMPARE(findDialog() != nullptr, builtWithStrip);   // or built when first opened
    ModalHook::setNextAnswer(QDialog::Rejected);
    // The call returns after the modal dialog has closed, so the checks below see the state after
    // it and busy must be clear again.
    QMetaObject::invokeMethod(button(buttonName.toLatin1().constData()), "click");
    QDialog *dialog = findDialog();
    QVERIFY(dialog);
    QCOMPARE(ModalHook::shown().size(), 1);
    QVERIFY(ModalHook::shown().first().startsWith(dialog->windowTitle() + QLatin1Char('|')));
    QVERIFY(!AllData::busy);
    QCOMPARE(writes->count(), 0);

    ModalHook::setNextAnswer(QDialog::Rejected);
    QMetaObject::invokeMethod(button(buttonName.toLatin1().constData()), "click");
    // The second click must reuse the same object; building another dialog each time would pile up
    // children on the strip.
    QCOMPARE(findDialog(), dialog);   // and kept
}

void TestShellMainControl::languageButton_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("text");
    QTest::newRow("chinese to english") << 0 << 1 << "chinese";
    QTest::newRow("english to chinese") << 1 << 0 << "英文";
    // Any language other than 0 switches to 0. The button shows the name of the language a further
    // click would lead to.
    QTest::newRow("unknown to chinese") << 5 << 0 << "英文";
}

void TestShellMainControl::languageButton()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QString, text);
    AllData::language = before;
    QSignalSpy changed(strip, SIGNAL(ChangeLanguage(int)));
    QTest::mouseClick(button("pushButton_ChEn"), Qt::LeftButton);
    QCOMPARE(AllData::language, after);
    QCOMPARE(button("pushButton_ChEn")->text(), text);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), after);
}

// The translator goes in as the main window installs it; the strip follows the LanguageChange event.
void TestShellMainControl::textsFollowLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QStringList>("texts");
    const QChar up(0xE614), gear(0xE67B);
    QTest::newRow("chinese, not connected")
        << 0 << false
        << QStringList{"模式1", "模式4", "直播", up + QString(" 保存数据到电脑"), gear + QString(" 系统设置"),
                       "英文",  "设备未连接", "模式加载", "音乐", "声卡"};
    QTest::newRow("english, connected")
        << 1 << true
        << QStringList{"MODE1", "MODE4", "OTG", up + QString(" Save To PC"), gear + QString(" System Set"),
                       "chinese", "Connected", "Load Mode", "MUS", "Sound"};
    QTest::newRow("english, not connected")
        << 1 << false
        << QStringList{"MODE1", "MODE4", "OTG", up + QString(" Save To PC"), gear + QString(" System Set"),
                       "chinese", "Not Connected", "Load Mode", "MUS", "Sound"};
}

void TestShellMainControl::textsFollowLanguage()
{
    QFETCH(int, language);
    QFETCH(bool, connected);
    QFETCH(QStringList, texts);
    // Set before the translator is installed, because the strip reads the language and link state
    // when it handles the change event.
    AllData::language = language;
    CommunicationThread::getInstance()->connected = connected;
    QTranslator translator;
    QVERIFY(translator.load(language ? ":/language/en.qm" : ":/language/ch.qm"));
    QCoreApplication::installTranslator(&translator);
    // The language change can reach the widgets as a posted event, so the queue is emptied before
    // the texts are read.
    QCoreApplication::sendPostedEvents();
    const QStringList shown{button("mode_1")->text(),          button("mode_4")->text(),
                            button("pushButton_Record")->text(), button("pushButton_save")->text(),
                            button("pushButton_systemSet")->text(), button("pushButton_ChEn")->text(),
                            label("label_conn")->text(),          strip->findChild<QGroupBox *>("groupBox")->title(),
                            label("label_1")->text(),             label("label_5")->text()};
    // Removing a translator triggers another language change, so the texts are copied out
    // beforehand and compared afterwards.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(shown, texts);
    // One of the hidden mode buttons; it keeps its bare number in both languages.
    QCOMPARE(button("mode_7")->text(), QStringLiteral("7"));
    QCOMPARE(button("pushButton_save")->font().family(), AllData::icon_font.family());
    QCOMPARE(button("pushButton_save")->font().pointSize(), 10);
    // The save button uses the icon font at size 10, and the shared font must still be at 11, so
    // the button has to work on a copy.
    QCOMPARE(AllData::icon_font.pointSize(), 11);
}

void TestShellMainControl::connectButtonIsSquare_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("form size") << QSize(191, 783);
    QTest::newRow("wide") << QSize(600, 783);
    QTest::newRow("tall and narrow") << QSize(120, 1400);
}

void TestShellMainControl::connectButtonIsSquare()
{
    QFETCH(QSize, size);
    strip->resize(size);
    strip->show();
    // Geometry is read once the window is exposed, when the layout has been applied for the new
    // size.
    QVERIFY(QTest::qWaitForWindowExposed(strip));
    const QRect square = button("pushButton_conn")->geometry();
    QCOMPARE(square.width(), square.height());
    const QRect row = strip->findChild<QHBoxLayout *>("horizontalLayout")->geometry();
    // The spacing on both sides of the cell is the same, so the neighbours' edges frame its centre.
    const int cellCentre = (strip->findChild<QWidget *>("widget_16")->geometry().right() + strip->findChild<QWidget *>("widget_17")->geometry().left()) / 2;
    // One pixel of tolerance allows for integer halving: edges at 50 and 91 give 141 / 2 = 70.
    QVERIFY2(qAbs(square.center().x() - cellCentre) <= 1, "centred across its cell");
    QVERIFY2(qAbs(square.center().y() - row.center().y()) <= 1, "centred down its cell");
}

// Supplies main() with an application object and runs the slots in the order they are declared.
// The moc include after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestShellMainControl)
#include "test_shell_maincontrol.moc"
