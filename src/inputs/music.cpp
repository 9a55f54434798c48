/*
 * Moves the music input, balance and preset number between AllData, the widgets and the link. Each
 * user action lands in a slot; the input, balance and recall slots update AllData and the display
 * and emit a command through CommunicationWrite, while the store slot only emits. InitShowData
 * fills the widgets from AllData with loading raised, which keeps the balance knob's signal from
 * being sent back. A recall made while connected disables the buttons held by buttonGuard until
 * InitShowData enables them again.
 */
#include "inputs/music.h"
#include "ui_music.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/diag.h"
#include "effects/effectparams.h"
#include "data/panelframe.h"
#include "inputs/inputpagekit.h"
#include "inputs/presetbuttonguard.h"
#include "widgets/mapperwiring.h"


namespace {
constexpr int kMusicGroup = 2;
constexpr int kOneByteParam = 19;
constexpr int kBalanceItem = 7;
constexpr int kInputItem = 8;
constexpr int kBalanceMin = 0;
constexpr int kBalanceMax = 100;
constexpr int kRecallGroup = 9;
constexpr int kStoreGroup = 11;
constexpr int kRecallParts[] = {2, 4};
constexpr int kStoreKey = 11;
} // namespace

Music::Music(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_Music)
{
    ui->setupUi(this);
    EffectParams::connectToLink(this);

    MapperWiring &wiring = AllData::mapperWiring;
    // The final 1 makes the input ids start at 1, the numbers stored in music_input and sent;
    // inputButton subtracts it again. The preset rows take no such offset and are used from 0.
    inputMapper = wiring.mapRow(&MapperWiring::mapClicked, inputRow(), this, SLOT(button_input_slot(int)), 1);
    callMapper = wiring.mapRow(&MapperWiring::mapClicked, callRow(), this, SLOT(button_Call_Slot(int)));
    saveMapper = wiring.mapRow(&MapperWiring::mapClicked, saveRow(), this, SLOT(button_Save_Slot(int)));

    InputPageKit::setUpKnob(ui->widget_0, kBalanceMin, kBalanceMax);
    connect(ui->widget_0, SIGNAL(valueChanged(int)), this, SLOT(widget_valueChanged(int)));
    ui->lineEdit_0->setEnabled(false);
    loading = false;

    ui->widget_save->hide();
    ui->widget_call->hide();
    ui->label_music_call->hide();
    ui->label_music_save->hide();
    // These two are not part of inputRow: they have no id, no mapping and no place in the lock.
    ui->pushButton_input_3->hide();
    ui->pushButton_input_4->hide();

    buttonGuard = new PresetButtonGuard(inputRow() + callRow() + saveRow(), this);
}

Music::~Music()
{
    delete ui;
}

QVector<QPushButton *> Music::inputRow() const
{
    // The position decides the id, not the number in the widget's name: pushButton_input_6 comes
    // first and is id 1, pushButton_input_5 comes last and is id 4. Reordering the list would
    // change what gets sent.
    return {ui->pushButton_input_6, ui->pushButton_input_1, ui->pushButton_input_2, ui->pushButton_input_5};
}

QVector<QPushButton *> Music::callRow() const
{
    return {ui->Button_KTV, ui->Button_Sing, ui->Button_Lyric, ui->Button_Major, ui->Button_Meeting, ui->Button_Custom};
}

QVector<QPushButton *> Music::saveRow() const
{
    return {ui->Button_KTV_Save,     ui->Button_Sing_Save,    ui->Button_Lyric_Save,
            ui->Button_Major_Save,   ui->Button_Meeting_Save, ui->Button_Custom_Save};
}

QPushButton *Music::callButton(int n) const
{
    return EffectParams::rowAt(callRow(), n);
}

QPushButton *Music::saveButton(int n) const
{
    return EffectParams::rowAt(saveRow(), n);
}

QPushButton *Music::inputButton(int id) const
{
    // Turns an id into a row position: id 1 is position 0, id 4 is position 3.
    return EffectParams::rowAt(inputRow(), id - 1);
}

void Music::retranslate()
{
    // Looks the texts up in the "QLabel" context, where QObject::tr would use this class's name.
    auto tr = [](const char *text) { return QCoreApplication::translate("QLabel", text); };
    ui->label_Input_Select->setText(tr("输入选择："));
    ui->label_Music_banlance->setText(tr("音量平衡"));
    ui->pushButton_input_1->setText(tr("蓝牙"));
    ui->pushButton_input_2->setText(tr("U盘"));
    ui->pushButton_input_5->setText(tr("光纤"));
    ui->pushButton_input_6->setText(tr("模拟"));
    ui->label_music_call->setText(tr("音乐调用模式:"));
    ui->label_music_save->setText(tr("音乐保存模式:"));
    // Entry n labels button n in both the recall and the store row, so the order must follow
    // callRow and saveRow.
    static const char *const presetTexts[] = {"直通", "高音升", "中音升", "低切", "高低升", "低音升"};
    for (int n = 0; n < 6; ++n)
        callButton(n)->setText(tr(presetTexts[n]));
    for (int n = 0; n < 6; ++n)
        saveButton(n)->setText(tr(presetTexts[n]));
}

void Music::InitShowData()
{
    loading = true;
    InputPageKit::highlight(inputRow(), inputButton(AllData::music_input));
    InputPageKit::highlight(callRow(), callButton(AllData::music_preset));
    // A changed value comes back through widget_valueChanged, which stores it and writes the
    // readout; loading stops it before the send.
    ui->widget_0->setValue(AllData::music_balance);
    // The knob ignores a value it already holds, yet a fresh knob sits at 0 under the
    // form's "LR 50%": a balance the knob can show is written to the readout too. One
    // outside 0..100 leaves knob and readout as they were.
    if (AllData::music_balance >= kBalanceMin && AllData::music_balance <= kBalanceMax)
        ui->lineEdit_0->setText(balanceText(AllData::music_balance));
    // Releases the buttons that button_Call_Slot locked for a recall.
    SlotBtnLose(true);
    loading = false;
}

void Music::setEnable()
{
}

QString Music::balanceText(int value)
{
    // The text names the stronger side and its share: 30 gives "L 70%", 50 gives "LR 50%" and 80
    // gives "R 80%".
    if (value < 50)
        return QStringLiteral("L %1%").arg(100 - value);
    if (value == 50)
        return QStringLiteral("LR 50%");
    return QStringLiteral("R %1%").arg(value);
}

void Music::widget_valueChanged(int value)
{
    AllData::music_balance = value;
    ui->lineEdit_0->setText(balanceText(value));
    if (!loading)
        send(kBalanceItem, value);
}

void Music::send(int item, int value)
{
    const PanelFrame command = panelFrame(kOneByteParam, kMusicGroup, item, value);
    emit CommunicationWrite(command.key, command.frame);
}

void Music::button_input_slot(int num)
{
    AllData::music_input = num;
    InputPageKit::highlight(inputRow(), inputButton(num));
    // Needs no loading check, because InitShowData only restyles the input buttons and does not
    // click them.
    send(kInputItem, num);
}

void Music::button_Call_Slot(int num)
{
    // Without a link no answer would bring the reload that unlocks the buttons, so they are locked
    // only when connected. The choice is still stored, shown and emitted.
    if (CommunicationThread::getInstance()->connected) {
        PANEL_DEBUG() << "Music::button_Call_Slot(int num)" << num;
        SlotBtnLose(false);
    }
    AllData::music_preset = num;
    InputPageKit::highlight(callRow(), callButton(num));
    // Sends one message for each part: preset 3 gives frames built from (-3, 9, 3, 2) and (-3, 9,
    // 3, 4), with reply keys made for 2 and 4.
    for (int part : kRecallParts)
        emit CommunicationWrite(AllData::ReplyKey(part, -3, -1, -1), AllData::MakeFrame(-3, kRecallGroup, num, part));
}

void Music::button_Save_Slot(int num)
{
    emit CommunicationWrite(AllData::ReplyKey(kStoreKey, -3, -1, -1), AllData::MakeFrame(-3, kStoreGroup, num, -1));
}

void Music::SlotBtnLose(bool num)
{
    buttonGuard->setEnabled(num);
}
