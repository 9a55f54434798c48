/*
 * Defines the storage behind the process-wide parameter store and the functions that put it into
 * its starting state. The statics get constant initial values before main; InitData then replaces
 * the channel records and zeroes the effect and volume arrays, and goes on to the icon font.
 * BandCount answers from a fixed table that also fills each record's band_count. ResetEQData
 * flattens one record and ClearWidgets forgets registered widgets. These functions change the
 * store only: none of them redraws a chart or sends a frame.
 */
#include "alldata.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>
#include <iterator>

// Channel records and arrays
Channel_Param AllData::channel_parm[AllData::kChannelCount] = {};
// Element 0 is the effect mix, which an import writes here and to effect_parm2[0]. ExportDataPC
// saves this copy alone, so a change made only to effect_parm2[0] never reaches the file.
int AllData::effect_parm[9] = {};
int AllData::effect_parm2[16] = {};
int AllData::main_vol[4] = {};
// Unlike main_vol, the centre and surround levels are not part of the image ExportDataPC builds.
int AllData::centre_vol[4] = {};
int AllData::surround_vol[4] = {};
Chartview *AllData::isChart[AllData::kChannelCount] = {};
EQPass *AllData::isEQPass[7] = {};
Phase *AllData::isPhase[7] = {};
HLCut_OnOff *AllData::isHLCut_OnOff[7] = {};
HLCut *AllData::isEchoCut = nullptr;
HLCut *AllData::isReverbCut = nullptr;

// Single values
int AllData::music_vol = 0, AllData::mic_vol = 0, AllData::effect_vol = 0, AllData::card_vol = 0;
int AllData::music_mute = 0, AllData::mic_mute = 0, AllData::effect_mute = 0, AllData::card_mute = 0;
int AllData::mute = 0;
int AllData::music_input = 1;
int AllData::music_balance = 50;
int AllData::mic_feedback = 0;
int AllData::mic_gate = 0;
int AllData::music_max = 0, AllData::mic_max = 0, AllData::effect_max = 0;
int AllData::music_boot = 0, AllData::mic_boot = 0, AllData::effect_boot = 0;
int AllData::sub_mic_vol = 0;
int AllData::switch_time = 0;
int AllData::bass_mode = 0;
int AllData::sound_vol = 0;
int AllData::delay_l = 0, AllData::delay_r = 0;
int AllData::surround_delay = 0;
int AllData::sub_vol = 0;
int AllData::sub_delay = 0;
int AllData::RecordVol = 0, AllData::MusicToRecord = 0, AllData::MicToRecord = 0, AllData::FXToRecord = 0;
int AllData::mode_num = 1;
bool AllData::mode_loading = false;
bool AllData::connecting = false;
bool AllData::busy = false;
int AllData::music_preset = 0, AllData::mic_preset = 0;
int AllData::language = 0;
int AllData::password_lock = 0;
uint8_t AllData::update_mode = 1;
int AllData::current_page_Id = 0;
int AllData::reverb_mix_copy = 0;

// Shared objects (bandWidgetMap and mapperWiring live with their classes in the GUI library)
QFont AllData::icon_font;
QString AllData::device_ip = QString::fromLatin1(AllData::kDefaultDeviceIp);
QString AllData::device_port = QString::fromLatin1(AllData::kDefaultDevicePort);
QByteArray AllData::DataPC;
QByteArray AllData::DataAll;
// The pressed rule must stay last: a pressed button under the mouse also matches hover, and
// between equally specific rules Qt applies the later one.
QString AllData::style_normal = QStringLiteral(
    "QPushButton {border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.5, cy:0.5, angle:180, stop:0.49999 rgb(69,155,237), stop:0.50001 rgb(99,184,255));border-radius:3px;color:#1E1E1E;}"
    "           "
    "QPushButton:hover{border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.2, cy:0.2, angle:180, stop:0.49999 rgb(69,175,237), stop:0.50001 rgb(99,164,255));border-radius:3px;color:#141414;}"
    "           "
    "QPushButton:pressed{background-color: rgb(69,145,237);border: 1px solid #0097FB;border-radius:3px;color:#141414;}");
QString AllData::style_select = QStringLiteral(
    "QPushButton {border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.5, cy:0.5, angle:180, stop:0.49999 rgb(69,110,237), stop:0.50001 rgb(69,123,237));border-radius:3px;color:#1E1E1E;}"
    "           "
    "QPushButton:hover{border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.2, cy:0.2, angle:180, stop:0.49999 rgb(69,90,237), stop:0.50001 rgb(69,98,237));border-radius:3px;color:#141414;}"
    "           "
    "QPushButton:pressed{background-color: rgb(69,145,237);border: 1px solid #0097FB;border-radius:3px;color:#141414;}");

AllData::ChartBandsHook AllData::chartBandsHook = nullptr;

namespace {

// Not ascending as a whole: entry 9 is 16000 and entry 10 starts again at 200. A 7-band channel
// starts with 63 to 2500, a 5-band one with 63 to 630.
constexpr float kDefaultFreqs[31] = {
    63, 160, 250, 400, 630, 1000, 2500, 6300, 10000, 16000,
    200, 250, 315, 400, 500, 630, 800, 1000, 1250, 1600, 2000,
    2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

// The data file code passes its own literal 7 and 5 to eqBlock, so a change here does not alter
// the file layout and has to be matched there.
constexpr int kBandCounts[AllData::kChannelCount] = {
    7, 7, 5, 5, 5, 5, 5, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0};

Channel_Param defaultRecord(int k)
{
    // Zeroes the fields not set below, such as reserved, so that two default records compare
    // equal.
    Channel_Param rec = {};
    std::copy(std::begin(kDefaultFreqs), std::end(kDefaultFreqs), rec.freq);
    std::fill(std::begin(rec.gain), std::end(rec.gain), 0.0f);
    std::fill(std::begin(rec.q), std::end(rec.q), 1.0f);
    rec.hpf = 50;
    rec.lpf = 20000;
    rec.hpf_on = 1;
    rec.lpf_on = 0;
    rec.band_count = AllData::BandCount(k);
    std::fill(std::begin(rec.marker_flags), std::end(rec.marker_flags), uint8_t(1));
    rec.index = k;
    rec.bypass = 0;
    rec.eq_mode = 127;
    rec.phase = 0;
    rec.phantom48v = 0;
    return rec;
}

void loadIconFont()
{
    const QString family = AllData::iconFontFamily();
    // Without a family icon_font keeps what it had, which lets InitData run in core tools and
    // tests.
    if (family.isEmpty())
        return;
    AllData::icon_font.setFamily(family);
    AllData::icon_font.setPointSize(10);
}

} // namespace

// The font database needs a GUI application; core tools and tests run without one. Each
// registration clears the font caches, so the font is registered once.
QString AllData::iconFontFamily()
{
    // Tested before the static below, so a call made too early returns empty without fixing that
    // result for later calls.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QString();
    // A failed registration is remembered too: the empty name stays for the life of the process.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/form/form/iconfont.ttf"));
        const QStringList families = id == -1 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

int AllData::BandCount(int ch)
{
    // Any int is accepted: 12 gives 5, while 7, -1 and 20 give 0.
    return ch >= 0 && ch < kChannelCount ? kBandCounts[ch] : 0;
}

// The single values, such as music_vol and mode_num, are left alone, so a second call does not
// bring back their initial values.
void AllData::InitData()
{
    for (int k = 0; k < kChannelCount; ++k)
        channel_parm[k] = defaultRecord(k);
    std::fill(std::begin(effect_parm), std::end(effect_parm), 0);
    std::fill(std::begin(effect_parm2), std::end(effect_parm2), 0);
    std::fill(std::begin(main_vol), std::end(main_vol), 0);
    std::fill(std::begin(centre_vol), std::end(centre_vol), 0);
    std::fill(std::begin(surround_vol), std::end(surround_vol), 0);
    loadIconFont();
}

void AllData::ResetEQData(int ch)
{
    // -1 names the record whose index is the shown tab's number.
    const int c = (ch == -1) ? current_page_Id : ch;
    // Checked after -1 is resolved, because the page number may lie outside the records as well.
    if (c < 0 || c >= kChannelCount)
        return;
    Channel_Param &rec = channel_parm[c];
    // Covers the largest band count; on a 5-band channel the two extra entries are unused.
    // Frequencies and filter corners stay as they are.
    for (int i = 0; i < 7; ++i) {
        rec.gain[i] = 0.0f;
        rec.q[i] = 1.0f;
    }
}

// Only forgets the pointers and deletes no widget. The isChart entries are not cleared.
void AllData::ClearWidgets()
{
    std::fill(std::begin(isEQPass), std::end(isEQPass), nullptr);
    std::fill(std::begin(isPhase), std::end(isPhase), nullptr);
    std::fill(std::begin(isHLCut_OnOff), std::end(isHLCut_OnOff), nullptr);
    isEchoCut = nullptr;
    isReverbCut = nullptr;
}
