/*
 * Keeps slider, edit field, AllData value and device in step for each settings row. Signal mappers
 * turn a moved slider or a finished edit into a row number for Slider_slot or Edit_slot, which
 * store the value, update the other widget and send a frame. Setting a slider from code re-enters
 * Slider_slot at once, so flags steer that: editing silences it, loading holds back sending, and
 * coupling and clamping cover sliders that move each other. The lock switch separately decides
 * whether the volume limit rows can be used.
 */
#include "system/systemcontrol.h"
#include "ui_systemcontrol.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/diag.h"
#include "system/password.h"
#include "system/updatedialog.h"
#include "widgets/mapperwiring.h"
#include "widgets/modalhook.h"
#include "widgets/typedtext.h"

#include <QIntValidator>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalMapper>

namespace {

constexpr int kGroup = 8;
constexpr int kBassModeItem = 7;
constexpr int kMuteItem = 13;
constexpr int kSwitchOn = 255;
constexpr int kSubMicRow = 6;
constexpr int kSwitchTimeRow = 7;
constexpr int kMinSeconds = 1;
constexpr int kMaxSeconds = 8;

// Points at the live AllData member, so writing through the table changes the store itself.
struct RowSetting
{
    int *member;
    int item;
};

// Row index -> store member and device item (group 8).
const std::array<RowSetting, SystemControl::kRowCount> kRows = {{
    {&AllData::music_max, 3},
    {&AllData::mic_max, 1},
    {&AllData::effect_max, 10},
    {&AllData::music_boot, 4},
    {&AllData::mic_boot, 2},
    {&AllData::effect_boot, 11},
    {&AllData::sub_mic_vol, 6},
    {&AllData::switch_time, 8},
}};

using StoredRows = std::array<int, SystemControl::kRowCount>;

StoredRows storedRows()
{
    StoredRows values{};
    for (int row = 0; row < SystemControl::kRowCount; ++row)
        values[row] = *kRows[row].member;
    return values;
}

bool isMaximumRow(int row)
{
    // Maximums come first in kRows and their power-on partners follow in the same order: adding
    // kPowerOnOffset to the mic_max row gives the mic_boot row.
    return row >= 0 && row < SystemControl::kPowerOnOffset;
}

bool isPowerOnRow(int row)
{
    return row >= SystemControl::kPowerOnOffset && row < SystemControl::kLimitRows;
}

QString switchTimeText(int seconds)
{
    return QString::number(seconds) + QLatin1Char('s');
}

// Whole seconds kept within 1..8; a fraction is dropped.
int limitedSeconds(double seconds)
{
    // Written as a negation so that NaN, which fails every comparison, also ends at the minimum.
    // 0.5 gives 1 and 3.9 gives 3.
    if (!(seconds >= kMinSeconds))
        return kMinSeconds;
    // Comes before the cast, because converting a double too large for int is undefined.
    if (seconds >= kMaxSeconds)
        return kMaxSeconds;
    return static_cast<int>(seconds);
}

} // namespace

SystemControl::SystemControl(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SystemControl)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    sliders = {ui->Slider_0, ui->Slider_1, ui->Slider_2, ui->Slider_3,
               ui->Slider_4, ui->Slider_5, ui->Slider_6, ui->Slider_7};
    edits = {ui->lineEdit_0, ui->lineEdit_1, ui->lineEdit_2, ui->lineEdit_3,
             ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6, ui->lineEdit_7};

    // Both dialogs are children of this one, so Qt deletes them with it and the destructor only
    // handles ui.
    updateDialog = new UpdateDialog(this);
    passWord = new PassWord(this);
    passWord->hide();

    styleSwitches();
    connect(ui->Password, SIGNAL(checkedChanged(bool)), this, SLOT(setPassWord(bool)));
    connect(ui->Manual_Auto, SIGNAL(checkedChanged(bool)), this, SLOT(LockOnOffCheckedChanged_slot(bool)));
    wireRows();
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
            SLOT(Write(QByteArray,QByteArray)));
    hideUnusedGroups();
    connect(passWord, SIGNAL(SigPassWord(bool)), this, SLOT(onSetPassWord(bool)));
}

SystemControl::~SystemControl()
{
    delete ui;
}

void SystemControl::styleSwitches()
{
    ui->Password->setText(QStringLiteral("OFF"), QStringLiteral("ON"));
    ui->Password->setTextColor(QColor(55, 55, 55), QColor(0, 151, 251));
    ui->Password->setButtonStyle(SwitchButton::ButtonStyle_CircleIn);
    ui->Manual_Auto->setBgColor(QColor(198, 223, 245), QColor(198, 223, 245));
    ui->Manual_Auto->setSliderColor(QColor(100, 184, 255), QColor(100, 184, 255));
    ui->Manual_Auto->setTextColor(QColor(0, 151, 251), QColor(0, 151, 251));
}

void SystemControl::wireRows()
{
    sliderMapper = new QSignalMapper(this);
    editMapper = new QSignalMapper(this);
    // One validator serves all rows. Switch time has a narrower range, which limitedSeconds
    // applies later.
    auto *validator = new QIntValidator(0, 80, this);
    for (int row = 0; row < kRowCount; ++row) {
        AllData::mapperWiring.mapEditingFinished(edits[row], editMapper, row);
        edits[row]->setValidator(validator);
        AllData::mapperWiring.mapValueChanged(sliders[row], sliderMapper, row);
    }
    connect(editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));
    connect(sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
}

void SystemControl::hideUnusedGroups()
{
    ui->widget_sub_set_2->hide();
    ui->label_Setting_Sub_Mode->hide();
    ui->label_Volume_Start_Switch_ONOFF->hide();
    ui->UpVOLOnOff->hide();
}

QSlider *SystemControl::sliderAt(int row) const
{
    // Null for a row out of range, so callers must check the result.
    return row >= 0 && row < kRowCount ? sliders[row] : nullptr;
}

QLineEdit *SystemControl::lineEditAt(int row) const
{
    return row >= 0 && row < kRowCount ? edits[row] : nullptr;
}

void SystemControl::sendItem(int item, int value)
{
    // Key and frame are built from the same 19, group and item; a change to one has to be made in
    // the other. The value travels as a float.
    emit CommunicationWrite(AllData::ReplyKey(1, 19, kGroup, item),
                            AllData::MakeFrame(19, kGroup, item, static_cast<float>(value)));
}

void SystemControl::send(int row, int value)
{
    // Rows and device items are numbered differently: row 0 goes out as item 3.
    sendItem(kRows[row].item, value);
}

void SystemControl::showValue(int row, int value)
{
    // setText does not emit editingFinished, so this cannot loop back into Edit_slot.
    edits[row]->setText(QString::number(value));
}

void SystemControl::Slider_slot(int row)
{
    // A typed value is already stored and sent by Edit_slot. Handling the slider move it causes
    // would send it twice.
    if (editing)
        return;
    PANEL_DIAG(row);
    if (isMaximumRow(row)) {
        maximumMoved(row);
    } else if (isPowerOnRow(row)) {
        powerOnMoved(row);
    } else if (row == kSubMicRow) {
        AllData::sub_mic_vol = sliders[row]->value();
        showValue(row, AllData::sub_mic_vol);
        if (!loading)
            send(row, AllData::sub_mic_vol);
    } else if (row == kSwitchTimeRow) {
        switchTimeMoved();
    }
}

// A maximum at or below its power-on value pulls the power-on slider down with it.
void SystemControl::maximumMoved(int row)
{
    const int v = sliders[row]->value();
    QSlider *powerOn = sliders[row + kPowerOnOffset];
    *kRows[row].member = v;
    // With the power-on slider at 40, moving the maximum from 50 to 30 sets it to 30. That
    // re-enters powerOnMoved, which stores and shows 30 but sends nothing while coupling is set;
    // only the maximum goes out.
    if (v <= powerOn->value() && !coupling) {
        coupling = true;
        powerOn->setValue(v);
        coupling = false;
    }
    showValue(row, *kRows[row].member);
    emit MaxVolChange(row);
    if (!loading)
        send(row, *kRows[row].member);
}

// A power-on slider never passes its maximum: it moves itself back to it.
void SystemControl::powerOnMoved(int row)
{
    // Entered again by the setValue below; the outer call does the storing, showing and sending.
    if (clamping)
        return;
    QSlider *slider = sliders[row];
    const int v = slider->value();
    const int m = sliders[row - kPowerOnOffset]->value();
    int *member = kRows[row].member;
    // While coupled, the value equals the new maximum and is taken as it is. Otherwise a slider
    // dragged to 60 under a maximum of 50 stores 50 and returns to 50.
    if (v < m || coupling) {
        *member = v;
    } else {
        clamping = true;
        *member = m;
        slider->setValue(m);
        clamping = false;
    }
    showValue(row, *member);
    if (loading || coupling)
        return;
    send(row, *member);
}

void SystemControl::switchTimeMoved()
{
    AllData::switch_time = sliders[kSwitchTimeRow]->value();
    // The store and the device count from 0 while the text counts from 1: slider value 2 shows
    // "3s" and sends 2.
    edits[kSwitchTimeRow]->setText(switchTimeText(AllData::switch_time + 1));
    if (!loading)
        send(kSwitchTimeRow, AllData::switch_time);
}

void SystemControl::Edit_slot(int row)
{
    editing = true;
    // Clears the flag on every way out. If it stayed set after an early return, the sliders would
    // no longer have any effect.
    const auto lower = qScopeGuard([this] { editing = false; });
    if (row < 0 || row >= kRowCount)
        return;
    if (row == kSwitchTimeRow) {
        switchTimeTyped();
        return;
    }
    int typed = 0;
    if (!TypedText::wholeNumber(edits[row]->text(), &typed)) {
        refuseEdit(row);
        return;
    }
    if (isMaximumRow(row)) {
        maximumTyped(row, typed);
    } else if (isPowerOnRow(row)) {
        powerOnTyped(row, typed);
    } else {
        AllData::sub_mic_vol = typed;
        // The slider's own slot returns at once while editing is set, so the value is stored
        // before this and sent after it.
        sliders[row]->setValue(typed);
        if (!loading)
            send(row, typed);
    }
}

void SystemControl::refuseEdit(int row)
{
    // Puts the stored value back in the field; nothing is stored or sent.
    showValue(row, *kRows[row].member);
}

// A typed value is checked against the stored partner: text still being typed
// in the other field is not a value yet.
void SystemControl::maximumTyped(int row, int typed)
{
    // Unlike the slider, a typed maximum never pulls the power-on value down. With 40 stored
    // there, 30 is refused and 40 is accepted.
    if (typed < *kRows[row + kPowerOnOffset].member) {
        refuseEdit(row);
        return;
    }
    *kRows[row].member = typed;
    sliders[row]->setValue(typed);
    emit MaxVolChange(row);
    if (!loading)
        send(row, typed);
}

void SystemControl::powerOnTyped(int row, int typed)
{
    // Refused rather than cut to the maximum, as the slider would do; a value equal to the maximum
    // passes.
    if (typed > *kRows[row - kPowerOnOffset].member) {
        refuseEdit(row);
        return;
    }
    *kRows[row].member = typed;
    sliders[row]->setValue(typed);
    if (!loading)
        send(row, typed);
}

// "3s" or "3". A text without the unit holds a whole number, as the validator lets through.
void SystemControl::switchTimeTyped()
{
    QLineEdit *edit = edits[kSwitchTimeRow];
    const QString text = edit->text();
    double typed = 0;
    if (text.endsWith(QLatin1Char('s'))) {
        // Text that is not a number converts to 0, which the limit below raises to 1 second.
        typed = text.chopped(1).toDouble();
    } else {
        int whole = 0;
        if (!TypedText::readEdit(edit, switchTimeText(AllData::switch_time + 1), &whole))
            return;
        typed = whole;
    }
    const int seconds = limitedSeconds(typed);
    // Rewrites the field so the unit and the limit show: "3" becomes "3s" and stores 2, "12s"
    // becomes "8s" and stores 7.
    edit->setText(switchTimeText(seconds));
    AllData::switch_time = seconds - 1;
    sliders[kSwitchTimeRow]->setValue(AllData::switch_time);
    if (!loading)
        send(kSwitchTimeRow, AllData::switch_time);
}

void SystemControl::LockOnOffCheckedChanged_slot(bool on)
{
    AllData::bass_mode = on ? kSwitchOn : 0;
    if (!loading)
        sendItem(kBassModeItem, AllData::bass_mode);
}

void SystemControl::MuteOnOffCheckedChanged_slot(bool on)
{
    AllData::mute = on ? kSwitchOn : 0;
    if (!loading)
        sendItem(kMuteItem, AllData::mute);
}

void SystemControl::applyLock()
{
    const bool unlocked = AllData::password_lock != 0;
    // Only the maximum and power-on rows are locked; subwoofer microphone volume and switch time
    // stay usable.
    for (int row = 0; row < kLimitRows; ++row) {
        sliders[row]->setEnabled(unlocked);
        edits[row]->setEnabled(unlocked);
    }
}

void SystemControl::writeLockState(int state)
{
    // A failed write is only reported. The lock state in AllData still holds for this run, but the
    // next start reads what the file has.
    if (!AllData::WriteConfig(QString::fromLatin1(AllData::kSettingsPath), QStringLiteral("PassWord"),
                              QString::number(state)))
        PANEL_DIAG(QStringLiteral("PassWord"), QStringLiteral("the settings file was not written"));
}

// The switch turns on only after the right code (onSetPassWord).
void SystemControl::setPassWord(bool on)
{
    // Cleared on both paths: while a code is being asked for, the limits already count as locked,
    // until onSetPassWord sets 1.
    AllData::password_lock = 0;
    if (on) {
        passWord->clearInput();
        // show() returns at once, so the rest of this slot runs while the dialog is open; the
        // answer arrives later through SigPassWord.
        passWord->show();
    } else {
        writeLockState(0);
        applyLock();
    }
    ui->Password->setChecked(false);
}

void SystemControl::onSetPassWord(bool ok)
{
    if (!ok) {
        ui->Password->setChecked(false);
        return;
    }
    AllData::password_lock = 1;
    // Startup::setUp reads this key back into password_lock, so an unlocked state lasts across
    // restarts.
    writeLockState(1);
    ui->Password->setChecked(true);
    applyLock();
}

void SystemControl::on_pushButton_clicked()
{
    // Update mode must not begin while a device is connected, so this returns before the flag is
    // set.
    if (CommunicationThread::getInstance()->connected) {
        ModalHook::information(nullptr, QLabel::tr("Update"), QLabel::tr("Please disconnect the device before updating!"),
                               QMessageBox::Ok);
        return;
    }
    AllData::update_mode = 1;
    updateDialog->show();
}

// A slider that moves runs its slot: edit and store follow it, and nothing is
// sent. The values are read before the first slider moves, so a maximum that
// pulls its power-on slider down does not cost the power-on value the store held.
void SystemControl::InitShowData()
{
    loading = true;
    const StoredRows stored = storedRows();
    // Maximums are set before power-on values, so the clamp works against the new maximum. If
    // sliders at 60 and 40 load 30 and 20, the first step drags the power-on value to 30 and its
    // own row then restores 20.
    for (int row = 0; row < kRowCount; ++row)
        sliders[row]->setValue(stored[row]);
    ui->Password->setChecked(AllData::password_lock != 0);
    ui->Password->ChangeBug();
    // Any non-zero value shows as on, not just the 255 the switch itself stores.
    ui->Manual_Auto->setChecked(AllData::bass_mode != 0);
    ui->Manual_Auto->ChangeBug();
    applyLock();
    loading = false;
}

void SystemControl::retranslate()
{
    struct LabelText
    {
        QLabel *label;
        const char *source;
    };
    // QT_TRANSLATE_NOOP only marks the text for extraction. Its context has to stay "QLabel" to
    // match the QLabel::tr lookup in the loop below.
    const LabelText texts[] = {
        {ui->label_Setting_Volume, QT_TRANSLATE_NOOP("QLabel", "音量设置")},
        {ui->label_Music_Max_Title, QT_TRANSLATE_NOOP("QLabel", "音乐最大音量：")},
        {ui->label_Mic_Max_Title, QT_TRANSLATE_NOOP("QLabel", "话筒最大音量：")},
        {ui->label_Eff_Max_Title, QT_TRANSLATE_NOOP("QLabel", "效果最大音量：")},
        {ui->label_Music_Start_Title, QT_TRANSLATE_NOOP("QLabel", "音乐开机音量：")},
        {ui->label_Mic_Start_Title, QT_TRANSLATE_NOOP("QLabel", "话筒开机音量：")},
        {ui->label_Eff_Start_Title, QT_TRANSLATE_NOOP("QLabel", "效果开机音量：")},
        {ui->label_Volume_Start_Switch_ONOFF, QT_TRANSLATE_NOOP("QLabel", "静音")},
        {ui->label_Setting_Sub_Mode, QT_TRANSLATE_NOOP("QLabel", "超低模式设置")},
        {ui->label_Sub_Mic_Volume, QT_TRANSLATE_NOOP("QLabel", "超低话筒音量：")},
        {ui->label_switching_Time, QT_TRANSLATE_NOOP("QLabel", "切换时间：")},
        {ui->label_Bass, QT_TRANSLATE_NOOP("QLabel", "低音模式：")},
    };
    setWindowTitle(QLabel::tr("系统设置"));
    for (const LabelText &t : texts)
        t.label->setText(QLabel::tr(t.source));
    ui->Manual_Auto->setText(QLabel::tr("自动"), QLabel::tr("手动"));
    ui->pushButton->setText(QLabel::tr("固件更新"));
    updateDialog->retranslate();
}
