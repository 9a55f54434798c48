/*
 * Edits the EQ bands of one record through columns of frequency, Q, gain and slider widgets. A
 * table wires the widget signals through one mapper per row to slots that take the band number. An
 * edit is parsed or stepped, limited, put into the shared AllData record and the chart, and then
 * sent as a frame built from that record, so storing has to come before sending. Flags silence the
 * slots while code itself moves widgets, and another one holds back frames while a record is
 * loaded.
 */
#include "eq/form1.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/diag.h"
#include "data/valuecodec.h"
#include "eq/bandwidgetmap.h"
#include "eq/chartview.h"
#include "eq/typednumber.h"
#include "ui_form1.h"
#include "widgets/stylesheet.h"

#include <QLabel>
#include <QSignalMapper>

#include <algorithm>
#include <cmath>

namespace {

// Columns present in the form, whatever the record uses. Wiring and loading run over all 31, while
// navigation, locking and sending stop at bandCount.
constexpr int kColumns = 31;
constexpr int kFreqMin = 20;
constexpr int kFreqMax = 20000;
constexpr float kGainMin = -15.0f;
constexpr float kGainMax = 15.0f;
constexpr float kQMin = 0.3f;
constexpr float kQMax = 15.0f;
// The 30 dB from kGainMin to kGainMax on a 0.1 dB grid make 300 steps, so the slider positions run
// from 0 to 300.
constexpr int kSliderMax = 300;

const char *const kEditNormal =
    "QLineEdit{background-color: rgb(235,235,235);border:2px solid rgb(100,149,237);border-radius:4px;"
    "color: rgb(50, 50, 50);}  "
    "QLineEdit:hover{background-color: rgb(245,245,245);border:2px solid rgb(100,149,237);border-radius:4px;}";
const char *const kEditSelected =
    "QLineEdit{background-color: rgb(189,224,255);border:2px solid rgb(100,149,237);border-radius:4px;"
    "color: rgb(50, 50, 50);}";
const char *const kEditLocked =
    "QLineEdit{background-color: rgb(235,235,235);border:2px solid rgb(190,190,190);border-radius:4px;"
    "color: rgb(80, 80, 80);}";
// Text and background share one colour because InitShowData writes a frequency into the blank
// cells too, and it must not show.
const char *const kEditBlank =
    "QLineEdit{background-color: rgb(70,70,70);border:2px solid rgb(70,70,70);border-radius:4px;"
    "color: rgb(70,70,70);}";
const char *const kLabelNormal = "color: rgb(255,255,255);";
const char *const kLabelSelected = "color: rgb(236,36,36);";

// The gain slider sheet; only the handle at rest differs between a normal and a highlighted band.
QString sliderStyle(const char *restingHandle)
{
    // The text %1 is the place that arg fills. Another percent sign followed by a digit in this
    // sheet would also be taken as a place marker.
    return QStringLiteral(
               "QSlider{border-color: #cbcbcb;}  "
               "QSlider::groove:vertical { background: #cbcbcb;  width: 12px;  border-radius: 1px;  "
               "padding-left:-4px;  padding-right:-4px;  padding-top:1px;  padding-bottom:1px;  }  "
               "QSlider::sub-page:vertical { background: #cbcbcb;  border-radius: 2px;  }  "
               "QSlider::add-page:vertical {  background: qlineargradient(x1:0, y1:0, x2:0, y2:1,   "
               "stop:0 #439cf4, stop:1 #439cf4);  background: qlineargradient(x1: 0, y1: 0.2, x2: 1, y2: 1,  "
               "stop: 0 #439cf4, stop: 1 #439cf4);  width: 10px;  border-radius: 2px;  }  "
               "QSlider::handle:vertical { border-image: url(:/Image/img/%1); margin: -1px -7px -1px -7px; "
               "height: 11px;}  "
               "QSlider::handle:vertical:hover { border-image: url(:/Image/img/true.png); "
               "margin: -1px -7px -1px -7px; height: 12px;}  "
               "QSlider::handle:vertical:pressed{ border-image: url(:/Image/img/true.png); "
               "margin: -1px -7px -1px -7px; height: 12px;}  "
               "QSlider::handle:vertical:focus{ border-image: url(:/Image/img/true.png); "
               "margin: -1px -7px -1px -7px; height: 12px;}")
        .arg(QLatin1String(restingHandle));
}

// Where a channel's bands go on the processor: its EQ group and the device number of band 0.
struct DeviceBands {
    int group;
    int firstItem;
};

// Returns false with *out untouched for a type the processor has no bands for; bandFrame then
// builds nothing and the edit stays in the store and on the chart. Type 12 starts at item 5, so
// its band 2 is item 7 of group 4.
bool deviceBandsOf(int type, DeviceBands *out)
{
    switch (type) {
    case 0: *out = {2, 0}; return true;
    case 1: *out = {3, 0}; return true;
    case 2: *out = {4, 0}; return true;
    case 3: *out = {5, 0}; return true;
    case 4: *out = {6, 0}; return true;
    case 5: *out = {10, 0}; return true;
    case 6: *out = {7, 0}; return true;
    case 12: *out = {4, 5}; return true; // the reverb EQ follows the echo EQ in group 4
    default: return false;
    }
}

// The text is taken by value, so chopping leaves the caller's string alone. "1000hz" and "1000Hz"
// both give "1000", and text without the unit comes back unchanged.
QString withoutUnit(QString text, const QString &unit)
{
    if (text.endsWith(unit, Qt::CaseInsensitive))
        text.chop(unit.size());
    return text;
}

// Goes through ValueCodec instead of a plain cast, because converting a float outside the range of
// int is undefined in C++.
int wholeHz(float hz)
{
    return ValueCodec::clampToInt(ValueCodec::wideTruncate(hz));
}

QString freqText(float hz)
{
    // Six significant digits are enough for the editable range: 20000 gives "20000Hz". A stored
    // value of a million or more would turn to exponent form, as 1234567 gives "1.23457e+06Hz".
    return QString::number(double(hz), 'g', 6) + QStringLiteral("Hz");
}

// Rounded to one decimal the way it is shown, then read back.
float oneDecimal(float v)
{
    // Going through text gives the float nearest to the displayed decimal, so store and display
    // agree: 3.14 becomes "3.1" and then 3.1f.
    return QString::number(double(v), 'f', 1).toFloat();
}

// One decimal, and never a negative zero.
float toTenths(float v)
{
    // A small negative value such as -0.04 rounds to -0.0, which compares equal to 0.0f. Returning
    // the literal drops the sign, so a step through zero does not show "-0.0dB".
    const float rounded = oneDecimal(v);
    return rounded == 0.0f ? 0.0f : rounded;
}

// The wiring of one band column: every row connects one kind of widget's signal,
// through its own mapper, to one slot of the editor.
enum class Sender { Freq, Q, Gain, Slider, None };
// A new value needs a case in wireEdit or wireSlider as well. The default branch in wireSlider
// would otherwise drop it silently.
enum class Signal {
    EditingFinished, ValueChanged, InSelected, OutSelected, WheelTo, WheelDown,
    KeyTo, KeyDown, KeyPgUp, KeyPgDn, KeyHome, KeyEnd, KeyLeft, KeyRight, None
};

// The slot is the string made by the SLOT macro, so a misspelt name still compiles and fails only
// when connect runs in the constructor.
struct WiringRow {
    Sender sender;
    Signal signal;
    const char *slot;
};

// The position of a row is also the index of its mapper, so wireBand and the constructor must walk
// the table the same way. Rows may share a slot: the four InSelected rows all lead to
// IsChart_SelectedFocus_slot, which needs the band but not the kind of field.
const WiringRow kWiring[] = {
    {Sender::Freq, Signal::EditingFinished, SLOT(LineEdit_Freq_slot(int))},
    {Sender::Q, Signal::EditingFinished, SLOT(LineEdit_QValue_slot(int))},
    {Sender::Gain, Signal::EditingFinished, SLOT(LineEdit_Gain_slot(int))},
    {Sender::Slider, Signal::ValueChanged, SLOT(LineSlider_Gain_slot(int))},
    {Sender::None, Signal::None, SLOT(LineButton_Pass_slot(int))},
    {Sender::Freq, Signal::InSelected, SLOT(IsChart_SelectedFocus_slot(int))},
    {Sender::Q, Signal::InSelected, SLOT(IsChart_SelectedFocus_slot(int))},
    {Sender::Gain, Signal::InSelected, SLOT(IsChart_SelectedFocus_slot(int))},
    {Sender::Slider, Signal::InSelected, SLOT(IsChart_SelectedFocus_slot(int))},
    {Sender::Freq, Signal::OutSelected, SLOT(IsChart_LeaveFocus_slot(int))},
    {Sender::Q, Signal::OutSelected, SLOT(IsChart_LeaveFocus_slot(int))},
    {Sender::Gain, Signal::OutSelected, SLOT(IsChart_LeaveFocus_slot(int))},
    {Sender::Slider, Signal::OutSelected, SLOT(IsChart_LeaveFocus_slot(int))},
    {Sender::Freq, Signal::WheelTo, SLOT(LineEdit_Freq_To_slot(int))},
    {Sender::Q, Signal::WheelTo, SLOT(LineEdit_QValue_To_slot(int))},
    {Sender::Gain, Signal::WheelTo, SLOT(LineEdit_Gain_To_slot(int))},
    {Sender::Freq, Signal::WheelDown, SLOT(LineEdit_Freq_Down_slot(int))},
    {Sender::Q, Signal::WheelDown, SLOT(LineEdit_QValue_Down_slot(int))},
    {Sender::Gain, Signal::WheelDown, SLOT(LineEdit_Gain_Down_slot(int))},
    {Sender::Freq, Signal::KeyTo, SLOT(LineEdit_Freq_PressTo_slot(int))},
    {Sender::Q, Signal::KeyTo, SLOT(LineEdit_QValue_PressTo_slot(int))},
    {Sender::Gain, Signal::KeyTo, SLOT(LineEdit_Gain_PressTo_slot(int))},
    {Sender::Freq, Signal::KeyDown, SLOT(LineEdit_Freq_PressDown_slot(int))},
    {Sender::Q, Signal::KeyDown, SLOT(LineEdit_QValue_PressDown_slot(int))},
    {Sender::Gain, Signal::KeyDown, SLOT(LineEdit_Gain_PressDown_slot(int))},
    {Sender::Freq, Signal::KeyPgUp, SLOT(LineEdit_Freq_PressPgUp_slot(int))},
    {Sender::Q, Signal::KeyPgUp, SLOT(LineEdit_QValue_PressPgUp_slot(int))},
    {Sender::Gain, Signal::KeyPgUp, SLOT(LineEdit_Gain_PressPgUp_slot(int))},
    {Sender::Freq, Signal::KeyPgDn, SLOT(LineEdit_Freq_PressPgDn_slot(int))},
    {Sender::Q, Signal::KeyPgDn, SLOT(LineEdit_QValue_PressPgDn_slot(int))},
    {Sender::Gain, Signal::KeyPgDn, SLOT(LineEdit_Gain_PressPgDn_slot(int))},
    {Sender::Freq, Signal::KeyHome, SLOT(LineEdit_Freq_PressHome_slot(int))},
    {Sender::Q, Signal::KeyHome, SLOT(LineEdit_QValue_PressHome_slot(int))},
    {Sender::Gain, Signal::KeyHome, SLOT(LineEdit_Gain_PressHome_slot(int))},
    {Sender::Freq, Signal::KeyEnd, SLOT(LineEdit_Freq_PressEnd_slot(int))},
    {Sender::Q, Signal::KeyEnd, SLOT(LineEdit_QValue_PressEnd_slot(int))},
    {Sender::Gain, Signal::KeyEnd, SLOT(LineEdit_Gain_PressEnd_slot(int))},
    {Sender::Freq, Signal::KeyLeft, SLOT(LineEdit_Freq_PressLeft_slot(int))},
    {Sender::Q, Signal::KeyLeft, SLOT(LineEdit_QValue_PressLeft_slot(int))},
    {Sender::Gain, Signal::KeyLeft, SLOT(LineEdit_Gain_PressLeft_slot(int))},
    {Sender::Freq, Signal::KeyRight, SLOT(LineEdit_Freq_PressRight_slot(int))},
    {Sender::Q, Signal::KeyRight, SLOT(LineEdit_QValue_PressRight_slot(int))},
    {Sender::Gain, Signal::KeyRight, SLOT(LineEdit_Gain_PressRight_slot(int))},
    {Sender::Slider, Signal::KeyLeft, SLOT(LineSlider_Gain_PressLeft_slot(int))},
    {Sender::Slider, Signal::KeyRight, SLOT(LineSlider_Gain_PressRight_slot(int))},
};

// Registers one edit with the mapper of its row. The band is the number the mapper later passes to
// the slot, which is how one slot serves all columns. ValueChanged has no wiring for an edit.
void wireEdit(MapperWiring &wiring, Signal signal, MyLineEdit *edit, QSignalMapper *mapper, int band)
{
    switch (signal) {
    case Signal::EditingFinished: wiring.mapEditingFinished(edit, mapper, band); break;
    case Signal::InSelected: wiring.mapInSelected(edit, mapper, band); break;
    case Signal::OutSelected: wiring.mapOutSelected(edit, mapper, band); break;
    case Signal::WheelTo: wiring.mapIswheelTo(edit, mapper, band); break;
    case Signal::WheelDown: wiring.mapIswheelDown(edit, mapper, band); break;
    case Signal::KeyTo: wiring.mapKeyPressTo(edit, mapper, band); break;
    case Signal::KeyDown: wiring.mapKeyPressDown(edit, mapper, band); break;
    case Signal::KeyPgUp: wiring.mapKeyPressPgUp(edit, mapper, band); break;
    case Signal::KeyPgDn: wiring.mapKeyPressPgDn(edit, mapper, band); break;
    case Signal::KeyHome: wiring.mapKeyPressHome(edit, mapper, band); break;
    case Signal::KeyEnd: wiring.mapKeyPressEnd(edit, mapper, band); break;
    case Signal::KeyLeft: wiring.mapKeyPressLeft(edit, mapper, band); break;
    case Signal::KeyRight: wiring.mapKeyPressRight(edit, mapper, band); break;
    case Signal::ValueChanged:
    case Signal::None: break;
    }
}

// Sliders support fewer signals than edits; a row that pairs a slider with another signal connects
// nothing.
void wireSlider(MapperWiring &wiring, Signal signal, DSlider *slider, QSignalMapper *mapper, int band)
{
    switch (signal) {
    case Signal::ValueChanged: wiring.mapValueChanged(slider, mapper, band); break;
    case Signal::InSelected: wiring.mapInSelected(slider, mapper, band); break;
    case Signal::OutSelected: wiring.mapOutSelected(slider, mapper, band); break;
    case Signal::KeyLeft: wiring.mapKeyPressLeft(slider, mapper, band); break;
    case Signal::KeyRight: wiring.mapKeyPressRight(slider, mapper, band); break;
    default: break;
    }
}

} // namespace

// In the initialiser list, type means the parameter and not the member, so BandCount gets a valid
// value whatever order the members are declared in.
Form1::Form1(int type, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_Form1)
    , styleEditNormal(QLatin1String(kEditNormal))
    , styleSliderNormal(sliderStyle("false.png"))
    , styleSliderSelected(sliderStyle("true.png"))
    , styleEditSelected(QLatin1String(kEditSelected))
    , styleLabelNormal(QLatin1String(kLabelNormal))
    , styleLabelSelected(QLatin1String(kLabelSelected))
    , styleEditBlank(QLatin1String(kEditBlank))
    , styleEditLocked(QLatin1String(kEditLocked))
    , bandCount(AllData::BandCount(type))
    , type(type)
{
    static_assert(sizeof(kWiring) / sizeof(kWiring[0]) == kWiringRows, "one mapper per wiring row");
    // Has to come first: the wiring, the styles and the hiding below all reach the widgets through
    // ui.
    ui->setupUi(this);
    // The loop variable is a reference to the pointer, so the array itself is filled. This must
    // happen before wireBand hands the mappers out; as children of the form they are deleted with
    // it.
    for (QSignalMapper *&mapper : mappers)
        mapper = new QSignalMapper(this);
    for (int band = 0; band < kColumns; ++band)
        wireBand(band);
    // The band numbers keep the form's colour until they are first highlighted.
    for (int band = 0; band < kColumns; ++band)
        setFieldStyles(band, false);
    for (int row = 0; row < kWiringRows; ++row)
        connect(mappers[row], SIGNAL(mapped(int)), this, kWiring[row].slot);
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
            SLOT(Write(QByteArray,QByteArray)));
    // Runs after setFieldStyles, which gave every column the normal sheet. In the other order the
    // dark sheet of the blank cells would be overwritten.
    hideUnusedColumns();
}

Form1::~Form1()
{
    // Frees only the structure of pointers. The widgets are children of the form, and QWidget
    // deletes them.
    delete ui;
}

// Walks the whole table for one column. The mapper of a row is shared by all columns, and the band
// number tells the senders apart.
void Form1::wireBand(int band)
{
    for (int row = 0; row < kWiringRows; ++row) {
        const WiringRow &r = kWiring[row];
        switch (r.sender) {
        case Sender::Freq:
            wireEdit(wiring, r.signal, AllData::bandWidgetMap.freqEdit(band, ui), mappers[row], band);
            break;
        case Sender::Q:
            wireEdit(wiring, r.signal, AllData::bandWidgetMap.qEdit(band, ui), mappers[row], band);
            break;
        case Sender::Gain:
            wireEdit(wiring, r.signal, AllData::bandWidgetMap.gainEdit(band, ui), mappers[row], band);
            break;
        case Sender::Slider:
            wireSlider(wiring, r.signal, AllData::bandWidgetMap.gainSlider(band, ui), mappers[row], band);
            break;
        case Sender::None:
            break;
        }
    }
}

// Columns past the bands in use are hidden. A 5-band editor keeps the frequency cells
// of columns 6 and 7 as dark, disabled blanks, so it spans seven columns like the others.
void Form1::hideUnusedColumns()
{
    const BandWidgetMap &map = AllData::bandWidgetMap;
    // With 5 bands, the labels, Q, gain and sliders disappear from index 5 on and the frequency
    // edits from index 7 on, which leaves 5 and 6 as blanks. With any other count blankUntil
    // equals bandCount, so the range to disable is empty and the loop below does not run.
    const int blankUntil = bandCount == 5 ? 7 : bandCount;
    map.setLabelsVisible(bandCount, kColumns - 1, ui, false);
    map.setQEditsVisible(bandCount, kColumns - 1, ui, false);
    map.setGainEditsVisible(bandCount, kColumns - 1, ui, false);
    map.setGainSlidersVisible(bandCount, kColumns - 1, ui, false);
    map.setFreqEditsVisible(blankUntil, kColumns - 1, ui, false);
    map.setFreqEditsEnabled(bandCount, blankUntil - 1, ui, false);
    for (int band = bandCount; band < blankUntil; ++band)
        map.freqEdit(band, ui)->setStyleSheet(styleEditBlank);
}

// Null when the type has no place in the store. The show and storeTyped methods dereference the
// result unchecked, so their callers have to test it first. The pointer leads into the shared
// store even though the method is const, so a write through it changes the record for all its
// readers.
Channel_Param *Form1::record() const
{
    if (type < 0 || type >= AllData::kChannelCount)
        return nullptr;
    return &AllData::channel_parm[type];
}

// Turns a field kind and band into the widget, so that styling, stepping and navigation need no
// code per kind. Null is returned only for a kind outside the four cases.
QWidget *Form1::field(Field kind, int band) const
{
    const BandWidgetMap &map = AllData::bandWidgetMap;
    switch (kind) {
    case FreqField: return map.freqEdit(band, ui);
    case QField: return map.qEdit(band, ui);
    case GainField: return map.gainEdit(band, ui);
    case SliderField: return map.gainSlider(band, ui);
    }
    return nullptr;
}

// Setting a sheet repolishes the widget even when the text is the same, so unchanged
// sheets are left alone.
void Form1::restyle(QWidget *widget, const QString &sheet)
{
    setStyleSheetIfNew(widget, sheet);
}

// Leaves out the band number, which setColumnStyle adds. It also knows nothing of the lock: called
// on a locked form it would replace the locked look of the frequency and Q edits, which is why the
// selection slots return early while isLocked is set.
void Form1::setFieldStyles(int band, bool highlighted)
{
    const QString &edit = highlighted ? styleEditSelected : styleEditNormal;
    for (Field kind : {FreqField, QField, GainField})
        restyle(field(kind, band), edit);
    restyle(field(SliderField, band), highlighted ? styleSliderSelected : styleSliderNormal);
}

void Form1::setColumnStyle(int band, bool highlighted)
{
    setFieldStyles(band, highlighted);
    restyle(AllData::bandWidgetMap.bandLabel(band, ui), highlighted ? styleLabelSelected : styleLabelNormal);
}

// The record may hold a gain beyond the editable range, so the position is limited to what the
// slider can show.
int Form1::gainSliderPosition(float gain)
{
    return std::clamp(AllData::GainToByte(gain), 0, kSliderMax);
}

// Moves the band's slider without its own slot storing or sending.
void Form1::moveSliderTo(int band, float gain)
{
    // Qt calls the slot from inside setValue, so the flag needs to be up only around this call.
    // LineSlider_Gain_slot sees it and returns at once.
    settingSlider = true;
    AllData::bandWidgetMap.gainSlider(band, ui)->setValue(gainSliderPosition(gain));
    settingSlider = false;
}

// ---- Showing the record ----

void Form1::showFreq(int band)
{
    AllData::bandWidgetMap.freqEdit(band, ui)->setText(freqText(record()->freq[band]));
}

void Form1::showGain(int band)
{
    // Shows the stored value without padding, so 3 reads "3dB". The slider, drag and step paths
    // print one fixed decimal, "3.0dB".
    AllData::bandWidgetMap.gainEdit(band, ui)->setText(QString::number(double(record()->gain[band]), 'g', 6)
                                                       + QStringLiteral("dB"));
}

void Form1::showQ(int band)
{
    // Q carries no unit, which is why storeTypedQ parses the text of the edit directly.
    AllData::bandWidgetMap.qEdit(band, ui)->setText(QString::number(double(record()->q[band]), 'g', 6));
}

void Form1::InitShowData()
{
    if (!record())
        return;
    // Stops sendBandEQ, so that showing a record does not echo it to the processor. The slider
    // slot still runs for sliders that move. It comes after showGain, so the gain edit ends up
    // with the value that the slot stored.
    isLoading = true;
    for (int band = 0; band < kColumns; ++band) {
        showFreq(band);
        showQ(band);
        showGain(band);
        // A slider that moves runs its slot: the gain is stored on the slider's 0.1 dB grid.
        AllData::bandWidgetMap.gainSlider(band, ui)->setValue(gainSliderPosition(record()->gain[band]));
    }
    isLoading = false;
}

// ---- Sending ----

void Form1::sendBandEQ(int band)
{
    PANEL_DIAG(QStringLiteral("Form1::sendBandEQ band/type"), QStringLiteral("%1 %2").arg(band).arg(type));
    // The slots call this after storing, because bandFrame reads the record and not the widgets.
    if (isLoading)
        return;
    QByteArray key, frame;
    if (bandFrame(band, &key, &frame))
        emit CommunicationWrite(key, frame);
}

// Builds the message for one band from the stored values without sending it, so that Effect can
// use it for chart drags too. On false, key and frame stay untouched.
bool Form1::bandFrame(int band, QByteArray *key, QByteArray *frame) const
{
    DeviceBands device{};
    if (!deviceBandsOf(type, &device) || band < 0 || band >= bandCount)
        return false;
    // The record is not tested for null here: deviceBandsOf has let through only types 0 to 6 and
    // 12, and each of these must have a place in the store. The reply key below depends on the
    // group alone, so all bands of a group share it, including those of types 2 and 12.
    const Channel_Param &rec = *record();
    *key = AllData::ReplyKey(1, 19, device.group, 1);
    *frame = AllData::MakeFrame(3, device.group, device.firstItem + band, rec.q[band], rec.gain[band],
                                wholeHz(rec.freq[band]), 0xFF, 0xFF, 0xFF);
    return true;
}

// ---- Chart drags ----

void Form1::takeChartBand(int band, const GEQ_Param &p)
{
    Channel_Param *rec = record();
    // The limit is the size of the band arrays, not bandCount. A band past those in use is stored,
    // but bandFrame will refuse it.
    if (!rec || band < 0 || band >= kColumns)
        return;
    rec->freq[band] = float(p.freq);
    rec->gain[band] = oneDecimal(p.gain);
    rec->q[band] = oneDecimal(p.q);

    // Keeps the gain slots from storing and sending again while the widgets follow the drag.
    // Sending is left to the caller, and the chart is not told because the values came from it.
    chartUpdating = true;
    showFreq(band);
    showQ(band);
    AllData::bandWidgetMap.gainEdit(band, ui)->setText(QString::number(double(rec->gain[band]), 'f', 1)
                                                       + QStringLiteral("dB"));
    AllData::bandWidgetMap.gainSlider(band, ui)->setValue(gainSliderPosition(rec->gain[band]));
    chartUpdating = false;
}

// ---- Typed values ----
// Text without any digit counts as 0 and is then limited, and so does a gain or Q too small
// for a float ("1e-50"). Text whose digits do not read as a number ("1000.5" as whole hertz,
// "1,000"), and NaN, show the stored value again and send nothing.

bool Form1::storeTypedFreq(int band)
{
    // On success the chart, the record and the edit all get the limited value, and true tells the
    // slot to send. Typing "25000Hz" gives 25000, which is limited to 20000 and shown as
    // "20000Hz".
    MyLineEdit *edit = AllData::bandWidgetMap.freqEdit(band, ui);
    int typed = 0;
    if (!TypedNumber::wholeNumber(withoutUnit(edit->text(), QStringLiteral("Hz")), &typed)) {
        showFreq(band);
        return false;
    }
    const int hz = std::clamp(typed, kFreqMin, kFreqMax);
    AllData::SetChartFreq(band, hz, type, true);
    record()->freq[band] = static_cast<float>(hz);
    showFreq(band);
    return true;
}

bool Form1::storeTypedGain(int band)
{
    MyLineEdit *edit = AllData::bandWidgetMap.gainEdit(band, ui);
    float typed = 0;
    const QString number = withoutUnit(edit->text(), QStringLiteral("dB"));
    if (number.size() != edit->text().size())
        PANEL_DIAG(number);
    if (!TypedNumber::floatNumber(number, &typed)) {
        showGain(band);
        return false;
    }
    const float gain = std::clamp(typed, kGainMin, kGainMax);
    // The slider moves silently here. If its slot ran, it would first store and send the gain on
    // the 0.1 dB grid; as it is, a typed 2.34 is stored and sent as 2.34 while the slider takes a
    // position on its grid.
    moveSliderTo(band, gain);
    AllData::SetChartGain(band, gain, type, true);
    record()->gain[band] = gain;
    showGain(band);
    return true;
}

bool Form1::storeTypedQ(int band)
{
    MyLineEdit *edit = AllData::bandWidgetMap.qEdit(band, ui);
    float typed = 0;
    if (!TypedNumber::floatNumber(edit->text(), &typed)) {
        showQ(band);
        return false;
    }
    // A typed 0.1 is stored and sent as 0.3.
    const float q = std::clamp(typed, kQMin, kQMax);
    AllData::SetChartQ(band, q, type, true);
    record()->q[band] = q; // the edit keeps the typed text, also when the value was limited
    return true;
}

void Form1::LineEdit_Freq_slot(int band)
{
    // The record is tested before storeTypedFreq, which dereferences it. Nothing is sent when the
    // text was rejected.
    if (record() && storeTypedFreq(band))
        sendBandEQ(band);
}

void Form1::LineEdit_Gain_slot(int band)
{
    PANEL_DIAG(QStringLiteral("Form1::LineEdit_Gain_slot"), band);
    // The two flags mean that the slider slot or a chart drag is writing this edit. The value is
    // then already being handled, and storing it here would repeat the work.
    if (record() && !settingGainEdit && !chartUpdating && storeTypedGain(band))
        sendBandEQ(band);
}

void Form1::LineEdit_QValue_slot(int band)
{
    PANEL_DIAG(QStringLiteral("Form1::LineEdit_QValue_slot"), band);
    if (record() && storeTypedQ(band))
        sendBandEQ(band);
}

void Form1::LineSlider_Gain_slot(int band)
{
    // Returns when moveSliderTo or a chart drag moves the slider, since those paths store the gain
    // themselves. A user's move and the loading of a record go on to the lines below.
    if (settingSlider || chartUpdating || !record())
        return;
    const float gain = AllData::ByteToGain(float(AllData::bandWidgetMap.gainSlider(band, ui)->value()));
    record()->gain[band] = gain;
    // Marks the text change as the slider's own, so that the gain edit does not act on it.
    settingGainEdit = true;
    AllData::bandWidgetMap.gainEdit(band, ui)->setText(QString::number(double(gain), 'f', 1)
                                                       + QStringLiteral("dB"));
    settingGainEdit = false;
    AllData::SetChartGain(band, gain, type, true);
    sendBandEQ(band);
}

void Form1::LineButton_Pass_slot(int)
{
}

// ---- Highlighting and chart selection ----

void Form1::IsChart_SelectedFocus_slot(int band)
{
    // Emitted ahead of the lock test, so the chart change is announced on a locked form too.
    if (type == 2 || type == 12)
        emit eff_chart_change(type);
    if (isLocked)
        return;
    // The old column is cleared before the new one is highlighted. If both are the same band, this
    // order leaves it highlighted.
    if (currentBand != -1)
        setColumnStyle(currentBand, false);
    // Testing the record also guards the index into isChart, because record() is null for a type
    // out of range.
    if (Chartview *chart = record() ? AllData::isChart[type] : nullptr)
        chart->selectPoint(band);
    setColumnStyle(band, true);
    currentBand = band;
}

void Form1::IsChart_LeaveFocus_slot(int band)
{
    if (isLocked)
        return;
    if (Chartview *chart = record() ? AllData::isChart[type] : nullptr)
        chart->selectPoint(band);
    // Only the look is cleared and currentBand keeps its value. The next selection clears this
    // column again, which costs little because restyle skips an unchanged sheet.
    setColumnStyle(band, false);
}

// The pages pass bands only (nothing and the pass-filter markers stay with them).
void Form1::selectBand(int band)
{
    if (isLocked || band < 0 || band >= kColumns)
        return;
    // Same change of highlight as in the focus slot, but the chart is not told: Effect calls this
    // when the selection came from the chart, which already knows it.
    if (currentBand != -1)
        setColumnStyle(currentBand, false);
    setColumnStyle(band, true);
    currentBand = band;
}

void Form1::setStyleMode(int mode)
{
    // Mode 1 unlocks and mode 2 locks; any other number leaves the form as it is.
    if (mode != 1 && mode != 2)
        return;
    const bool locking = mode == 2;
    // Only the frequency and Q edits change: a highlighted column keeps its number, slider
    // and gain edit highlighted in both modes. The flag follows the edits, so a focus that
    // the disabling moves on highlights where it lands.
    for (int band = 0; band < bandCount; ++band) {
        // Gain edits and sliders are left out, so gain can still be changed on a locked form. The
        // outer loop ends at bandCount, so unlocking does not enable the blank cells of a 5-band
        // editor.
        for (Field kind : {FreqField, QField}) {
            field(kind, band)->setEnabled(!locking);
            restyle(field(kind, band), locking ? styleEditLocked : styleEditNormal);
        }
    }
    isLocked = locking;
}

void Form1::showLock()
{
    if (!record())
        return;
    // An eq_mode of 0 locks and any other value unlocks. The chart gets the same state, so that
    // both agree on whether frequencies may change.
    const bool locking = record()->eq_mode == 0;
    if (Chartview *chart = AllData::isChart[type])
        chart->freqLock = locking;
    setStyleMode(locking ? 2 : 1);
}

// ---- Texts ----

void Form1::retranslate()
{
    retranslateLabels();
}

void Form1::retranslateLabels()
{
    // QLabel::tr looks the text up in the QLabel context of the translations. The literals are the
    // lookup keys, so editing one loses its translation until the catalogue follows.
    ui->label->setText(QLabel::tr("标号"));
    ui->label_2->setText(QLabel::tr("频率："));
    ui->label_3->setText(QLabel::tr("Q值："));
    ui->label_4->setText(QLabel::tr("增益："));
}

void Form1::setEnable()
{
}

void Form1::focusInEvent(QFocusEvent *)
{
    PANEL_DIAG(QStringLiteral("Form1::focusInEvent type"), type);
}

// ---- Wheel and arrow-key steps ----
// A step acts only on the field that has the focus.

void Form1::stepFreq(int band, int direction)
{
    if (!record() || !field(FreqField, band)->hasFocus())
        return;
    // The step is taken on the index scale of AllData, not in hertz, so its size depends on where
    // the band stands. A typed frequency between two entries lands on that scale with its first
    // step.
    const int index = AllData::FreqToIndex(wholeHz(record()->freq[band])) + direction;
    const int hz = std::clamp(AllData::IndexToFreq(index), kFreqMin, kFreqMax);
    AllData::SetChartFreq(band, hz, type, true);
    record()->freq[band] = static_cast<float>(hz);
    showFreq(band);
    sendBandEQ(band);
}

void Form1::stepGain(int band, int direction)
{
    if (!record() || !field(GainField, band)->hasFocus())
        return;
    // Converts the gain to slider units, moves it by one and converts it back, so a step matches
    // one slider position.
    const float stepped = AllData::ByteToGain(AllData::GainToSlider(record()->gain[band]) + float(direction));
    // Rounding after limiting cannot leave the range, because -15.0 and 15.0 are themselves whole
    // tenths.
    const float gain = toTenths(std::clamp(stepped, kGainMin, kGainMax));
    AllData::SetChartGain(band, gain, type, true);
    AllData::bandWidgetMap.gainEdit(band, ui)->setText(QString::number(double(gain), 'f', 1)
                                                       + QStringLiteral("dB"));
    if (settingGainEdit || chartUpdating)
        return;
    // The slider is moved silently, so this step sends one frame and not a second one from the
    // slider's slot.
    moveSliderTo(band, gain);
    record()->gain[band] = gain;
    sendBandEQ(band);
}

void Form1::stepQ(int band, int direction)
{
    if (!record() || !field(QField, band)->hasFocus())
        return;
    // Rounding keeps the error of repeated 0.1f additions out of the record and puts odd typed
    // values on the grid: 0.72 plus 0.1 becomes 0.8. At 0.3 a step down gives 0.2, is limited back
    // to 0.3 and is still sent.
    const float q = toTenths(std::clamp(record()->q[band] + 0.1f * float(direction), kQMin, kQMax));
    AllData::SetChartQ(band, q, type, true);
    AllData::bandWidgetMap.qEdit(band, ui)->setText(QString::number(double(q), 'f', 1));
    record()->q[band] = q;
    sendBandEQ(band);
}

// Wheel and key signals have their own slots because each table row has its own mapper, but a
// wheel step and a key step change the value by the same amount.
void Form1::LineEdit_Freq_To_slot(int band) { stepFreq(band, +1); }
void Form1::LineEdit_QValue_To_slot(int band) { stepQ(band, +1); }
void Form1::LineEdit_Gain_To_slot(int band) { stepGain(band, +1); }
void Form1::LineEdit_Freq_Down_slot(int band) { stepFreq(band, -1); }
void Form1::LineEdit_QValue_Down_slot(int band) { stepQ(band, -1); }
void Form1::LineEdit_Gain_Down_slot(int band) { stepGain(band, -1); }

void Form1::LineEdit_Freq_PressTo_slot(int band) { stepFreq(band, +1); }
void Form1::LineEdit_QValue_PressTo_slot(int band) { stepQ(band, +1); }
void Form1::LineEdit_Gain_PressTo_slot(int band) { stepGain(band, +1); }
void Form1::LineEdit_Freq_PressDown_slot(int band) { stepFreq(band, -1); }
void Form1::LineEdit_QValue_PressDown_slot(int band) { stepQ(band, -1); }
void Form1::LineEdit_Gain_PressDown_slot(int band) { stepGain(band, -1); }

// ---- Keyboard navigation ----
// Page Up walks a column frequency -> gain -> Q, Page Down the other way; Home, End,
// Left and Right walk a row of like fields, wrapping at the ends of the bands in use.
// Left and Right follow the form's focus chain, which runs through each row in band order.

void Form1::focusField(Field kind, int band)
{
    // Qt ignores setFocus on a disabled widget. On a locked form, moving from a gain edit to the
    // frequency or Q edit therefore leaves the focus where it is.
    if (QWidget *target = field(kind, band))
        target->setFocus(Qt::OtherFocusReason);
}

void Form1::goFirst(Field kind, int band)
{
    if (band != 0)
        focusField(kind, 0);
}

void Form1::goLast(Field kind, int band)
{
    // The target is the last band in use and not the last column: with 5 bands End goes to band 4,
    // since the later columns are hidden or disabled.
    if (band != bandCount - 1)
        focusField(kind, bandCount - 1);
}

void Form1::goLeft(Field kind, int band)
{
    // The wrap is explicit because the focus chain would leave the row here: with 5 bands, Left on
    // band 0 goes to band 4. Inside the row the chain decides, so changing the tab order of the
    // form changes where Left leads.
    if (band == 0)
        focusField(kind, bandCount - 1);
    else
        focusNextPrevChild(false);
}

void Form1::goRight(Field kind, int band)
{
    // Compared with the last band in use, so the wrap happens before the chain can run on into
    // hidden columns or the next row.
    if (band == bandCount - 1)
        focusField(kind, 0);
    else
        focusNextPrevChild(true);
}

// Three presses come back to the start, and the slider is not part of this cycle.
void Form1::LineEdit_Freq_PressPgUp_slot(int band) { focusField(GainField, band); }
void Form1::LineEdit_QValue_PressPgUp_slot(int band) { focusField(FreqField, band); }
void Form1::LineEdit_Gain_PressPgUp_slot(int band) { focusField(QField, band); }
void Form1::LineEdit_Freq_PressPgDn_slot(int band) { focusField(QField, band); }
void Form1::LineEdit_QValue_PressPgDn_slot(int band) { focusField(GainField, band); }
void Form1::LineEdit_Gain_PressPgDn_slot(int band) { focusField(FreqField, band); }
void Form1::LineEdit_Freq_PressHome_slot(int band) { goFirst(FreqField, band); }
void Form1::LineEdit_QValue_PressHome_slot(int band) { goFirst(QField, band); }
void Form1::LineEdit_Gain_PressHome_slot(int band) { goFirst(GainField, band); }
void Form1::LineEdit_Freq_PressEnd_slot(int band) { goLast(FreqField, band); }
void Form1::LineEdit_QValue_PressEnd_slot(int band) { goLast(QField, band); }
void Form1::LineEdit_Gain_PressEnd_slot(int band) { goLast(GainField, band); }
void Form1::LineEdit_Freq_PressLeft_slot(int band) { goLeft(FreqField, band); }
void Form1::LineEdit_QValue_PressLeft_slot(int band) { goLeft(QField, band); }
void Form1::LineEdit_Gain_PressLeft_slot(int band) { goLeft(GainField, band); }
void Form1::LineEdit_Freq_PressRight_slot(int band) { goRight(FreqField, band); }
void Form1::LineEdit_QValue_PressRight_slot(int band) { goRight(QField, band); }
void Form1::LineEdit_Gain_PressRight_slot(int band) { goRight(GainField, band); }
// The slider has rows in kWiring for Left and Right but for no other key. They move the focus
// along the sliders and leave the gain alone.
void Form1::LineSlider_Gain_PressLeft_slot(int band) { goLeft(SliderField, band); }
void Form1::LineSlider_Gain_PressRight_slot(int band) { goRight(SliderField, band); }
