/*
 * Moves the microphone's feedback mode, noise gate and preset number between AllData, the widgets
 * and the link. The feedback, gate and recall slots write the AllData value, refresh the row or
 * readout and then emit a key and a frame through CommunicationWrite. InitShowData goes the other
 * way, from AllData to the widgets, with loading raised so that the knob's own signal does not
 * send the value back. A recall made while connected locks the button rows, and the next
 * InitShowData unlocks them.
 */
#include "inputs/microphone.h"
#include "ui_microphone.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/diag.h"
#include "effects/effectparams.h"
#include "data/panelframe.h"
#include "inputs/inputpagekit.h"
#include "inputs/presetbuttonguard.h"
#include "widgets/mapperwiring.h"


namespace {
constexpr int kMicGroup = 3;
constexpr int kOneByteParam = 19;
constexpr int kFeedbackItem = 4;
constexpr int kGateItem = 5;
// Knob position that reads 0dB, and also the top of the knob's range: position 60 reads 60 - 90 =
// -30dB, position 0 reads -90dB.
constexpr int kGateZeroDb = 90;
constexpr int kRecallGroup = 10;
constexpr int kStoreGroup = 12;
constexpr int kRecallParts[] = {1, 3};
constexpr int kStoreKey = 12;
const char *const kRefreshLabel = "更新界面";
} // namespace

Microphone::Microphone(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_Microphone)
{
    ui->setupUi(this);
    EffectParams::connectToLink(this);

    MapperWiring &wiring = AllData::mapperWiring;
    inputMapper = wiring.mapRow(&MapperWiring::mapClicked, inputRow(), this, SLOT(button_input_slot(int)));
    callMapper = wiring.mapRow(&MapperWiring::mapClicked, callRow(), this, SLOT(button_Call_Slot(int)));
    saveMapper = wiring.mapRow(&MapperWiring::mapClicked, saveRow(), this, SLOT(button_Save_Slot(int)));

    InputPageKit::setUpKnob(ui->widget_0, 0, kGateZeroDb);
    connect(ui->widget_0, SIGNAL(valueChanged(int)), this, SLOT(widget_valueChanged(int)));
    ui->lineEdit_0->setEnabled(false);
    ui->widget_mode->hide();
    loading = false;

    ui->widget_call->hide();
    ui->widget_save->hide();
    ui->label_call->hide();
    ui->label_Save->hide();

    // The rows exist only after setupUi, so the guard is built behind it. SlotBtnLose uses the
    // guard unchecked, so nothing may call it earlier in the constructor.
    buttonGuard = new PresetButtonGuard(inputRow() + callRow() + saveRow(), this);
}

Microphone::~Microphone()
{
    delete ui;
}

QVector<QPushButton *> Microphone::inputRow() const
{
    return {ui->pushButton_input_1, ui->pushButton_input_2, ui->pushButton_input_3, ui->pushButton_input_4};
}

QVector<QPushButton *> Microphone::callRow() const
{
    return {ui->Button_Call_1, ui->Button_Call_2, ui->Button_Call_3,
            ui->Button_Call_4, ui->Button_Call_5, ui->Button_Call_6};
}

QVector<QPushButton *> Microphone::saveRow() const
{
    return {ui->Button_Save_1, ui->Button_Save_2, ui->Button_Save_3,
            ui->Button_Save_4, ui->Button_Save_5, ui->Button_Save_6};
}

QPushButton *Microphone::callButton(int n) const
{
    return EffectParams::rowAt(callRow(), n);
}

QPushButton *Microphone::saveButton(int n) const
{
    return EffectParams::rowAt(saveRow(), n);
}

QPushButton *Microphone::inputButton(int n) const
{
    return EffectParams::rowAt(inputRow(), n);
}

void Microphone::retranslate()
{
    // Hides QObject::tr on purpose of the lookup: the texts are searched in the "QLabel" context,
    // not under this class's name.
    auto tr = [](const char *text) { return QCoreApplication::translate("QLabel", text); };
    ui->label_4->setText(tr("话筒反馈："));
    ui->label->setText(tr("话筒噪声门"));
    ui->label_call->setText(tr("话筒调用模式:"));
    ui->label_Save->setText(tr("话筒保存模式:"));
    // Entry n labels button n of both rows, so the order must follow callRow and saveRow, and each
    // row must have six buttons.
    static const char *const presetTexts[] = {"KTV", "唱将", "抒情", "专业", "会议", "自定义"};
    for (int n = 0; n < 6; ++n)
        callButton(n)->setText(tr(presetTexts[n]));
    for (int n = 0; n < 6; ++n)
        saveButton(n)->setText(tr(presetTexts[n]));
}

void Microphone::InitShowData()
{
    // While this is set, a knob change still updates the readout through widget_valueChanged but
    // emits no command.
    loading = true;
    PANEL_DIAG(kRefreshLabel, AllData::mic_feedback);
    InputPageKit::highlight(inputRow(), inputButton(AllData::mic_feedback));
    PANEL_DIAG(kRefreshLabel, AllData::mic_feedback);
    InputPageKit::highlight(callRow(), callButton(AllData::mic_preset));
    PANEL_DIAG(kRefreshLabel, AllData::mic_preset);
    ui->widget_0->setValue(AllData::mic_gate);
    PANEL_DIAG(kRefreshLabel);
    // Ends the lock that button_Call_Slot set; without this call the buttons would stay disabled
    // after a recall.
    SlotBtnLose(true);
    loading = false;
}

void Microphone::setEnable()
{
}

void Microphone::send(int item, int value)
{
    const PanelFrame command = panelFrame(kOneByteParam, kMicGroup, item, value);
    emit CommunicationWrite(command.key, command.frame);
}

void Microphone::button_input_slot(int num)
{
    AllData::mic_feedback = num;
    InputPageKit::highlight(inputRow(), inputButton(num));
    if (!loading)
        send(kFeedbackItem, num);
}

void Microphone::widget_valueChanged(int num)
{
    AllData::mic_gate = num;
    ui->lineEdit_0->setText(QStringLiteral("%1dB").arg(num - kGateZeroDb));
    if (!loading)
        send(kGateItem, num);
}

void Microphone::button_Call_Slot(int num)
{
    AllData::mic_preset = num;
    InputPageKit::highlight(callRow(), callButton(num));
    if (loading)
        return;
    // Locks only with a link up: the unlock comes with the reload that follows the answer, and
    // without a link no answer would arrive.
    if (CommunicationThread::getInstance()->connected) {
        PANEL_DEBUG() << "Microphone::button_Call_Slot" << num;
        SlotBtnLose(false);
    }
    // One recall is two messages, one for each part. Preset 2 gives frames built from (-3, 10, 2,
    // 1) and (-3, 10, 2, 3), with reply keys made for 1 and 3.
    for (int part : kRecallParts)
        emit CommunicationWrite(AllData::ReplyKey(part, -3, -1, -1), AllData::MakeFrame(-3, kRecallGroup, num, part));
}

void Microphone::button_Save_Slot(int num)
{
    // Storing leaves mic_preset and the highlighted recall button as they are.
    emit CommunicationWrite(AllData::ReplyKey(kStoreKey, -3, -1, -1), AllData::MakeFrame(-3, kStoreGroup, num, -1));
}

void Microphone::SlotBtnLose(bool num)
{
    buttonGuard->setEnabled(num);
}
