/*
 * Turns clicks and edits on the main strip into changes of the AllData store and frames for the
 * link, and shows the store again when asked to. Signal mappers hand a volume slot its strip's
 * index, by which it finds the store fields and widgets. While loading_ is set, widgets are filled
 * without sending; editGuard_ silences the slider's slot while an edit moves it. AllData::busy
 * keeps a second operation out: dialogs and file actions hold it until they return, whereas
 * connecting, disconnecting and an online recall leave it set for the link's answer to clear.
 */
#include "shell/maincontrol.h"
#include "ui_maincontrol.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/diag.h"
#include "outputs/recordview.h"
#include "shell/promptdialog.h"
#include "system/savetodevicesdialog.h"
#include "system/systemcontrol.h"
#include "system/updatedialog.h"
#include "widgets/mapperwiring.h"
#include "widgets/modalhook.h"
#include "widgets/mylineedit.h"
#include "widgets/stylesheet.h"
#include "widgets/typedtext.h"

#include <QCoreApplication>
#include <QIntValidator>
#include <QScopedValueRollback>
#include <QSignalMapper>

#include <array>

// One volume strip: where its volume, maximum (none for the sound card) and
// mute flag live in the store, and the processor item of its volume.
struct MainControl::Strip {
    // The pointers lead into the store itself, so writing through them changes what the other
    // pages read. maximum may be null and has to be tested before use.
    int *volume;
    int *maximum;
    int *mute;
    int group;
    int item;
};

namespace {

constexpr int kOneByteParam = 19;
constexpr int kMuteGroup = 8;
constexpr int kFirstMuteItem = 14;
constexpr int kModeRecall = 24;
constexpr int kModeRecallGroup = 0x11;
constexpr int kDataBlock = 26;

// These code points lie in Unicode's private use area and show as symbols only in the icon font,
// so a button gets that font along with its glyph.
const QChar kGlyphMuted(0xE54B);
const QChar kGlyphSounding(0xE60E);
const QChar kGlyphUpload(0xE614);
const QChar kGlyphExport(0xE73C);
const QChar kGlyphGear(0xE67B);

const char kConnectOn[] = "image: url(:/Image/img/on.png);background-color: rgba(0, 0, 0, 0);border:node;";
const char kConnectOff[] = "image: url(:/Image/img/off.png);background-color: rgba(0, 0, 0, 0);border:node;";
const char kStatusUp[] = "color:#00EE00;";
const char kStatusDown[] = "color: rgb(255,140,0);";
const char kDataFilter[] = "Veldt Files(*.vd)";
// Has to stay the extension named in kDataFilter, or a saved file would not be listed when
// opening.
const char kDataSuffix[] = "vd";

// Looks texts up under the context "QLabel", whatever widget shows them. The source string is the
// key, leading spaces included, and comes back unchanged when the translator has no entry for it.
QString labelText(const char *source)
{
    return QCoreApplication::translate("QLabel", source);
}

template <typename T, std::size_t N>
T *pick(const std::array<T *, N> &all, int index)
{
    // An index outside the array gives null instead of a read past its end; button_mode_slot
    // relies on this to refuse an unknown mode.
    return index >= 0 && index < int(N) ? all[std::size_t(index)] : nullptr;
}

// Holds the process-wide busy flag for one modal operation of the strip and
// clears it on every way out.
class BusyHold
{
public:
    // The flag is set and cleared outright, with no earlier value restored. A hold may therefore
    // be made only after busy was found clear, or its end would release an operation still running
    // elsewhere.
    BusyHold() { AllData::busy = true; }
    ~BusyHold() { AllData::busy = false; }
    BusyHold(const BusyHold &) = delete;
    BusyHold &operator=(const BusyHold &) = delete;
};

} // namespace

const MainControl::Strip *MainControl::strip(int index)
{
    // The order of the rows is the strip index and has to match the widget arrays in volumeSlider,
    // volumeEdit and muteButton. It also fixes the mute items, which are counted up from
    // kFirstMuteItem.
    static const Strip strips[kStripCount] = {
        {&AllData::music_vol, &AllData::music_max, &AllData::music_mute, 2, 9},
        {&AllData::mic_vol, &AllData::mic_max, &AllData::mic_mute, 3, 9},
        {&AllData::effect_vol, &AllData::effect_max, &AllData::effect_mute, 4, 30},
        {&AllData::card_vol, nullptr, &AllData::card_mute, 14, 5},
    };
    return index >= 0 && index < kStripCount ? &strips[index] : nullptr;
}

MainControl::MainControl(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MainControl)
{
    // Creates the widgets that the wiring below looks up, so it has to come first. It also
    // connects the on_..._clicked slots by object name: renaming a button or its slot ends the
    // connection without a compile error.
    ui->setupUi(this);

    muteMapper_ = new QSignalMapper(this);
    sliderMapper_ = new QSignalMapper(this);
    editMapper_ = new QSignalMapper(this);
    modeMapper_ = new QSignalMapper(this);

    wireStrips();
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
            SLOT(Write(QByteArray,QByteArray)));
    connect(this, SIGNAL(CommunicationStart(int)), CommunicationThread::getInstance(), SLOT(init(int)));
    // One validator, owned by this widget, serves the edits of all strips. It only filters typing;
    // Edit_slot still checks the number and the strip's own maximum.
    auto *validator = new QIntValidator(0, kVolumeMax, this);
    for (int i = 0; i < kStripCount; ++i) {
        AllData::mapperWiring.mapEditingFinished(volumeEdit(i), editMapper_, i);
        volumeEdit(i)->setValidator(validator);
    }
    connect(editMapper_, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));
    wireModes();

    prompt_ = new PromptDialog(tr("错误提示"), tr("错误文本"), PromptDialog::Error, this);
    // Built before the translator is installed: the password box it holds keeps its
    // form texts in both languages.
    systemControl_ = new SystemControl(this);
    // The dialog is given the address of savePosition_, which on_pushButton_outDevice_2_clicked
    // reads after the dialog was accepted.
    saveDialog_ = new SaveToDevicesDialog(&savePosition_, this);
    connect(systemControl_, SIGNAL(MaxVolChange(int)), this, SLOT(MaxVolChange(int)));
    connect(systemControl_, SIGNAL(sigSetLock()), this, SLOT(setEnable()));

    // The buttons from mode 5 on are only hidden. They stay wired and styled, so the loops over
    // kModeCount need no special case.
    for (int n = 5; n <= kModeCount; ++n)
        modeButton(n)->hide();
    ui->pushButton_outDevice_2->hide();
}

MainControl::~MainControl()
{
    // The form object is no QObject and has no parent to delete it, unlike the mappers and dialogs
    // created with this widget as their parent.
    delete ui;
}

void MainControl::wireStrips()
{
    for (int i = 0; i < kStripCount; ++i)
        AllData::mapperWiring.mapClicked(muteButton(i), muteMapper_, i);
    connect(muteMapper_, SIGNAL(mapped(int)), this, SLOT(button_volume_slot(int)));
    for (int i = 0; i < kStripCount; ++i)
        AllData::mapperWiring.mapValueChanged(volumeSlider(i), sliderMapper_, i);
    connect(sliderMapper_, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
}

void MainControl::wireModes()
{
    for (int n = 1; n <= kModeCount; ++n)
        AllData::mapperWiring.mapClicked(modeButton(n), modeMapper_, n);
    connect(modeMapper_, SIGNAL(mapped(int)), this, SLOT(button_mode_slot(int)));
}

QSlider *MainControl::volumeSlider(int index) const
{
    // The fourth strip, index 3, uses the widgets numbered 5 in the form, so an index must not be
    // turned into a widget name by adding one.
    const std::array<QSlider *, kStripCount> all = {ui->verticalSlider_1, ui->verticalSlider_2, ui->verticalSlider_3,
                                                     ui->verticalSlider_5};
    return pick(all, index);
}

MyLineEdit *MainControl::volumeEdit(int index) const
{
    const std::array<MyLineEdit *, kStripCount> all = {ui->lineEdit_1, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_5};
    return pick(all, index);
}

QPushButton *MainControl::muteButton(int index) const
{
    const std::array<QPushButton *, kStripCount> all = {ui->pushButton_4, ui->pushButton_5, ui->pushButton_6,
                                                         ui->pushButton_7};
    return pick(all, index);
}

QPushButton *MainControl::modeButton(int n) const
{
    const std::array<QPushButton *, kModeCount> all = {ui->mode_1, ui->mode_2, ui->mode_3, ui->mode_4,
                                                        ui->mode_5, ui->mode_6, ui->mode_7, ui->mode_8};
    // Modes count from 1 and the array from 0: mode 1 is entry 0, and mode 0 becomes index -1,
    // which gives null.
    return pick(all, n - 1);
}

// --- link ---

void MainControl::on_pushButton_conn_clicked()
{
    CommunicationThread *link = CommunicationThread::getInstance();
    const int type = link->linkType;
    if (type != 0 && type != 1)
        return;
    // While the firmware updater owns the serial port the link must stay away from it.
    if (AllData::busy || UpdateDialog::updateRunning())
        return;
    // Set by hand instead of through BusyHold because the operation outlives this slot.
    // ConnectSequence clears it at batch 5, at a link failure or at the disconnect
    // acknowledgement.
    AllData::busy = true;

    // On a link that is up the button disconnects. The displayed state stays as it is here, since
    // the answer is still to come.
    if (link->connected) {
        emit CommunicationWrite(AllData::ReplyKey(1, -1, 0, -1), AllData::MakeFrame(-1, 1, 0));
        return;
    }
    showLink(false, labelText("请稍后...."));
    // Set before the link is started, so that the flag already stands when the first answers
    // arrive. Batch 6 of the connect clears it.
    AllData::connecting = true;
    emit CommunicationStart(1);
}

void MainControl::showLink(bool up, const QString &status)
{
    setStyleSheetIfNew(ui->pushButton_conn, QString::fromLatin1(up ? kConnectOn : kConnectOff));
    ui->label_conn->setText(status);
    setStyleSheetIfNew(ui->label_conn, QString::fromLatin1(up ? kStatusUp : kStatusDown));
    squareConnectButton();
}

// --- volume strips ---

// A negative maximum (an unset byte from the processor) limits nothing, as
// MaxVolChange already treats it.
bool MainControl::aboveMaximum(const Strip &s, int value) const
{
    return s.maximum && *s.maximum >= 0 && value > *s.maximum;
}

void MainControl::sendVolume(int index, int value)
{
    // The result is used without a null test, so callers have to pass an index that strip()
    // accepts; both slots that call this return early otherwise.
    const Strip *s = strip(index);
    emit CommunicationWrite(AllData::ReplyKey(1, kOneByteParam, s->group, s->item),
                            AllData::MakeFrame(kOneByteParam, s->group, s->item, float(value)));
}

void MainControl::Slider_slot(int index)
{
    const Strip *s = strip(index);
    // While editGuard_ is set, Edit_slot has already stored the value and sends it itself. Going
    // on here would send the same volume twice.
    if (editGuard_ || !s)
        return;
    QSlider *slider = volumeSlider(index);
    const int value = slider->value();
    if (aboveMaximum(*s, value)) {
        // With a maximum of 60 and the slider dragged to 75, the nested run stores 60, shows it in
        // the edit and sends it once. The return keeps this outer run from storing 75 afterwards.
        slider->setValue(*s->maximum);   // runs this slot again with the maximum
        return;
    }
    *s->volume = value;
    volumeEdit(index)->setText(QString::number(value));
    if (!loading_)
        sendVolume(index, value);
}

// A refused value, or text the validator accepts without holding a whole number ("0,080"),
// shows the stored volume again.
void MainControl::Edit_slot(int index)
{
    const Strip *s = strip(index);
    MyLineEdit *edit = volumeEdit(index);
    if (!s)
        return;
    int value = 0;
    // The order matters: value is only meaningful once wholeNumber has succeeded. With a maximum
    // of 60, typing 70 passes the validator's range but is refused here, and the edit returns to
    // the stored volume.
    if (!TypedText::wholeNumber(edit->text(), &value) || value < 0 || value > kVolumeMax
        || aboveMaximum(*s, value)) {
        edit->setText(QString::number(*s->volume));
        return;
    }
    // Has to be in place before the slider moves, because setValue runs Slider_slot at once.
    // Sending is left to this method since a slider already at the value emits nothing.
    QScopedValueRollback<bool> guard(editGuard_, true);
    *s->volume = value;
    volumeSlider(index)->setValue(value);
    if (!loading_)
        sendVolume(index, value);
}

// Flips the flag in the store, where 0 becomes 1 and any other value becomes 0, and shows it
// without waiting for the processor's answer. Strip 2, for example, sends its flag as item 14 + 2
// = 16.
void MainControl::button_volume_slot(int index)
{
    const Strip *s = strip(index);
    if (!s)
        return;
    *s->mute = *s->mute == 0 ? 1 : 0;
    showMuteGlyph(index);
    if (!loading_) {
        const int item = kFirstMuteItem + index;
        emit CommunicationWrite(AllData::ReplyKey(1, kOneByteParam, kMuteGroup, item),
                                AllData::MakeFrame(kOneByteParam, kMuteGroup, item, float(*s->mute)));
    }
    if (index == 0)
        PANEL_DIAG(QStringLiteral("nute"), *s->mute);
}

void MainControl::showMuteGlyph(int index)
{
    QPushButton *button = muteButton(index);
    // The button keeps a copy of the font, so a later change to icon_font reaches it only when
    // this runs again.
    button->setFont(AllData::icon_font);
    button->setText(*strip(index)->mute != 0 ? kGlyphMuted : kGlyphSounding);
}

void MainControl::MaxVolChange(int index)
{
    const Strip *s = strip(index);
    if (!s || !s->maximum)
        return;
    // A volume below the maximum, or a maximum that is unset, needs no change. With a volume of 70
    // and a new maximum of 50 the strip is brought down to 50.
    if (*s->maximum > *s->volume || *s->maximum < 0)
        return;
    // Slider_slot still runs and stores the lowered volume, but sends no frame for it.
    QScopedValueRollback<bool> loading(loading_, true);
    volumeSlider(index)->setValue(*s->maximum);   // its slot stores the maximum as the volume
    // Needed when the slider already stood at the maximum: setValue then emits nothing and the
    // edit would keep its old text.
    volumeEdit(index)->setText(QString::number(*s->maximum));
}

// The slider takes the stored volume as far as it can (0..80). A slider whose position
// changes runs its slot, which brings a volume above the maximum down to it, stores
// what the slider shows and mirrors it in the edit; one that stays leaves store and
// edit as they were.
void MainControl::showStoredVolume(int index)
{
    volumeSlider(index)->setValue(*strip(index)->volume);
}

// --- modes ---

void MainControl::button_mode_slot(int n)
{
    PANEL_DEBUG() << "MainControl::button_mode_slot" << n;
    if (AllData::busy || !modeButton(n))
        return;
    // Offline the busy flag stays clear and the link drops the recall; the recall flag stays
    // set until a recall's last batch arrives.
    if (CommunicationThread::getInstance()->connected)
        AllData::busy = true;
    // The mode is stored and highlighted before the processor has confirmed it.
    AllData::mode_loading = true;
    AllData::mode_num = n;
    highlightMode(n);
    if (loading_)
        return;
    emit CommunicationWrite(AllData::ReplyKey(1, kModeRecall, -1, -1),
                            AllData::MakeFrame(kModeRecall, kModeRecallGroup, n, 1.0f));
    // Emitted after the frame, so that a listener hears of a recall whose request has already been
    // issued.
    emit modeRecallSent();
}

void MainControl::highlightMode(int n)
{
    // Restyles the whole row, so the earlier choice loses its mark. A number that matches no
    // button leaves none highlighted.
    for (int k = 1; k <= kModeCount; ++k)
        setStyleSheetIfNew(modeButton(k), k == n ? AllData::style_select : AllData::style_normal);
}

// --- files ---

void MainControl::on_pushButton_save_clicked()
{
    if (AllData::busy)
        return;
    // Made after the busy test and kept through the file dialog and the closing message; each
    // return below releases the flag.
    BusyHold hold;
    // The dialog adds the suffix to a typed name, so that it asks before replacing the file it names.
    const QString chosen = ModalHook::getSaveFileName(this, labelText("保存数据"), QStringLiteral("data"),
                                                      tr(kDataFilter), QLatin1String(kDataSuffix));
    // An empty name means the dialog was cancelled, which ends the operation without a message.
    if (chosen.isEmpty())
        return;
    if (!AllData::SaveDataFile(chosen, nullptr)) {
        ModalHook::information(this, QString(), labelText(AllData::kSaveErrorText));
        return;
    }
    prompt_->showMessage(labelText("保存数据"), labelText("数据保存完成"), PromptDialog::Device);
}

void MainControl::on_pushButton_outDevice_clicked()
{
    if (AllData::busy)
        return;
    BusyHold hold;
    const QString path = ModalHook::getOpenFileName(this, labelText("打开数据"), QString(), tr(kDataFilter));
    if (path.isEmpty())
        return;
    if (!AllData::LoadDataFile(path, nullptr)) {
        ModalHook::information(this, QString(), labelText(AllData::kDataErrorText));
        return;
    }
    // Reached only when the file was loaded, so a refused file neither sends a frame nor refreshes
    // the pages. Both signals go out before the success message is shown.
    emit CommunicationWrite(AllData::ReplyKey(19, kDataBlock, 255, -1), AllData::MakeFrame(kDataBlock, 255, 19));
    emit refreshData();
    prompt_->showMessage(labelText("从电脑调用"), labelText("参数导入完成！"), PromptDialog::Device);
}

// --- dialogs ---

void MainControl::on_pushButton_outDevice_2_clicked()
{
    if (AllData::busy)
        return;
    BusyHold hold;
    if (!CommunicationThread::getInstance()->connected) {
        prompt_->showMessage(tr("存储到设备"), tr("此功能在联机状态下才可使用！"), PromptDialog::Error);
        return;
    }
    saveDialog_->setModal(true);
    if (ModalHook::exec(saveDialog_) != QDialog::Accepted)
        return;
    // One copy is tested and then used for both the key and the frame, so the reply waited for
    // belongs to the position sent.
    const int position = savePosition_;
    if (SaveToDevicesDialog::isValidPosition(position)) {
        emit CommunicationWrite(AllData::ReplyKey(1, 15, 9, position), AllData::MakeFrame(15, position));
        return;
    }
    ModalHook::information(nullptr, QString(), labelText("输入无效值！"));
}

void MainControl::on_pushButton_systemSet_clicked()
{
    if (AllData::busy)
        return;
    BusyHold hold;
    // Fills the dialog from the store each time, so it does not open with values from an earlier
    // visit.
    systemControl_->InitShowData();
    ModalHook::exec(systemControl_);
}

void MainControl::on_pushButton_Record_clicked()
{
    if (AllData::busy)
        return;
    BusyHold hold;
    ModalHook::exec(recordView());
}

// The live-stream dialog is built when first opened; until then the strip's
// refresh and texts pass it by.
RecordView *MainControl::recordView()
{
    if (!recordView_) {
        // Created once and kept as a child of this widget. Texts and values are set right here
        // because earlier calls to retranslate() and InitShowData() skipped the dialog while it
        // did not exist.
        recordView_ = new RecordView(this);
        recordView_->retranslate();
        recordView_->InitShowData();
    }
    return recordView_;
}

void MainControl::setEnable()
{
}

// --- language and texts ---

void MainControl::on_pushButton_ChEn_clicked()
{
    if (loading_)
        return;
    AllData::language = AllData::language == 0 ? 1 : 0;
    // The caption names the language the next click switches to, not the current one. The
    // remaining texts follow when the LanguageChange event reaches changeEvent.
    ui->pushButton_ChEn->setText(AllData::language == 0 ? QStringLiteral("英文") : QStringLiteral("chinese"));
    emit ChangeLanguage(AllData::language);
}

void MainControl::retranslate()
{
    const QString family = AllData::iconFontFamily();
    if (!family.isEmpty()) {
        // icon_font is shared, and its size of 10 has to be set before the captions below take
        // their copies. The size is raised to 11 afterwards and stays so for later calls of
        // showMuteGlyph.
        AllData::icon_font.setFamily(family);
        AllData::icon_font.setPointSize(10);
    }
    const bool english = AllData::language == 1;
    // Mode captions are built from the language number and not from the translator: mode 3 reads
    // MODE3 or 模式3.
    for (int n = 1; n <= 6; ++n)
        modeButton(n)->setText((english ? QStringLiteral("MODE%1") : QStringLiteral("模式%1")).arg(n));

    ui->pushButton_Record->setFont(AllData::icon_font);
    ui->pushButton_Record->setText(labelText("直播"));
    const struct {
        QPushButton *button;
        QChar glyph;
        const char *text;
    } actions[] = {
        {ui->pushButton_save, kGlyphUpload, " 保存数据到电脑"},
        {ui->pushButton_outDevice, kGlyphExport, " 导入数据到DSP"},
        {ui->pushButton_systemSet, kGlyphGear, " 系统设置"},
        {ui->pushButton_outDevice_2, kGlyphExport, " 存储到设备"},
    };
    for (const auto &action : actions) {
        action.button->setFont(AllData::icon_font);
        action.button->setText(action.glyph + labelText(action.text));
    }
    // The mute glyphs are drawn a little larger than the button captions.
    AllData::icon_font.setPointSize(11);

    ui->pushButton_ChEn->setText(AllData::language != 0 ? QStringLiteral("chinese") : QStringLiteral("英文"));
    // Written from the link's present state, so a passing text such as the one shown while
    // connecting is replaced when the language changes.
    ui->label_conn->setText(CommunicationThread::getInstance()->connected ? labelText("已连接")
                                                                         : labelText("设备未连接"));
    ui->groupBox->setTitle(labelText("模式加载"));
    ui->label_1->setText(labelText("音乐"));
    ui->label_2->setText(labelText("话筒"));
    ui->label_3->setText(labelText("效果"));
    ui->label_5->setText(labelText("声卡"));
    if (systemControl_)
        systemControl_->retranslate();
    if (recordView_)
        recordView_->retranslate();
}

void MainControl::InitShowData()
{
    PANEL_DEBUG() << "MainControl::InitShowData()" << AllData::mode_num;
    if (recordView_)
        recordView_->InitShowData();
    systemControl_->InitShowData();
    {
        // Moving the sliders runs Slider_slot, which must update store and edits here without
        // sending the volumes back to the processor. The block ends the flag as soon as the
        // widgets are filled.
        QScopedValueRollback<bool> loading(loading_, true);
        for (int i = 0; i < kStripCount; ++i)
            showStoredVolume(i);
        highlightMode(AllData::mode_num);
    }
    for (int i = 0; i < kStripCount; ++i)
        showMuteGlyph(i);
}

// --- events ---

void MainControl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void MainControl::resizeEvent(QResizeEvent *)
{
    // A resize can give the button a new cell, so the square is worked out again from it.
    squareConnectButton();
}

void MainControl::showEvent(QShowEvent *)
{
    squareConnectButton();
}

// A layout pass (run before this handler) gives the button its cell again.
bool MainControl::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest)
        squareConnectButton();
    return handled;
}

// The connect button is its link image: keep it square and centred in the cell its layout gives it.
void MainControl::squareConnectButton()
{
    // The cell is read from the button's own geometry, which this method overwrites. A cell of 100
    // by 40 becomes a 40 by 40 square moved right by 30. Running again before the next layout pass
    // changes nothing, as equal sides give an offset of 0.
    const QRect cell = ui->pushButton_conn->geometry();
    const int w = cell.width();
    const int h = cell.height();
    if (w < h)
        ui->pushButton_conn->setGeometry(cell.x(), cell.y() + (h - w) / 2, w, w);
    else
        ui->pushButton_conn->setGeometry(cell.x() + (w - h) / 2, cell.y(), h, h);
}
