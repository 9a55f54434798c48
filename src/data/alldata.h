#ifndef ALLDATA_H
#define ALLDATA_H

#include <QByteArray>
#include <QFont>
#include <QString>
#include <cstdint>

class QFile;
class Chartview;
class EQPass;
class Phase;
class HLCut_OnOff;
class HLCut;
class BandWidgetMap;
class MapperWiring;

// The EQ record of one channel. Plain data: copied, saved and compared field by field.
struct Channel_Param {
    float freq[31];
    float gain[31];
    float q[31];
    int32_t hpf;
    int32_t lpf;
    int32_t hpf_on;
    int32_t lpf_on;
    int32_t band_count;
    uint8_t marker_flags[4];
    int32_t index;
    int32_t bypass;
    int32_t eq_mode;
    float reserved[31];
    int32_t phase;
    int32_t phantom48v;
};

// The process-wide parameter store. Static members only; read and written from the GUI thread.
class AllData
{
public:
    AllData() = delete;

    static constexpr int kChannelCount = 20;
    static constexpr int kDataFileSize = 238;

    // Channel records and arrays
    static Channel_Param channel_parm[kChannelCount];
    static int effect_parm[9];
    static int effect_parm2[16];
    static int main_vol[4];
    static int centre_vol[4];
    static int surround_vol[4];
    static Chartview *isChart[kChannelCount];
    static EQPass *isEQPass[7];
    static Phase *isPhase[7];
    static HLCut_OnOff *isHLCut_OnOff[7];
    static HLCut *isEchoCut;
    static HLCut *isReverbCut;

    // Single values
    static int music_vol, mic_vol, effect_vol, card_vol;
    static int music_mute, mic_mute, effect_mute, card_mute;
    static int mute;
    static int music_input;
    static int music_balance;
    static int mic_feedback;
    static int mic_gate;
    static int music_max, mic_max, effect_max;
    static int music_boot, mic_boot, effect_boot;
    static int sub_mic_vol;
    static int switch_time;
    static int bass_mode;
    static int sound_vol;
    static int delay_l, delay_r;
    static int surround_delay;
    static int sub_vol;
    static int sub_delay;
    static int RecordVol, MusicToRecord, MicToRecord, FXToRecord;
    static int mode_num;
    static bool mode_loading;
    static bool connecting;
    static bool busy;
    static int music_preset, mic_preset;
    static int language;
    static int password_lock;
    static uint8_t update_mode;
    static int current_page_Id;
    static int reverb_mix_copy;

    // Shared objects. bandWidgetMap and mapperWiring are defined with their classes in the GUI library.
    static BandWidgetMap bandWidgetMap;
    static MapperWiring mapperWiring;
    static QFont icon_font;
    // Family of the icon font, registered with the font database once, on first use. Empty
    // without a GUI application (core tools and tests) or when the font cannot be loaded.
    static QString iconFontFamily();
    static QString device_ip;
    static QString device_port;
    static QByteArray DataPC;
    static QByteArray DataAll;
    static QString style_normal;
    static QString style_select;

    // Defaults and resets
    static void InitData();
    // Bands a channel uses: 7 for music and microphone, 5 for echo, the outputs and reverb, else 0.
    static int BandCount(int ch);
    static void ResetEQData(int ch);
    static void ClearWidgets();

    // Value scales
    static int IndexToFreq(int index);
    static int FreqToIndex(int freq);
    static float ByteToGain(float v);
    static float ByteToGain(int v);
    static float ByteToGain(double v);
    static float GainToSlider(float gain);
    static int GainToByte(float gain);

    // Chart feeding (defined in the GUI library, beside the chart)
    static void ShowEQ(int ch);
    static void SetChartQ(int n, float q, int ch, bool apply);
    static void SetChartFreq(int n, int freq, int ch, bool apply);
    static void SetChartGain(int n, float gain, int ch, bool apply);

    // Command frames and reply keys
    static QByteArray MakeFrame(int type, int group = -1, int item = -1, float value = -1.0f,
                                float value2 = -1.0f, int value3 = -1, uchar b1 = 0xFF,
                                uchar b2 = 0xFF, uchar b3 = 0xFF);
    static QByteArray PackFrame(int len, const uchar *payload);
    static QByteArray BatchRequestFrame(char n);
    static QByteArray ExtFrame(char group, char item, char part);
    static QByteArray AllDataFrame();
    static QByteArray ReplyKey(int t, int kind, int a, int b);

    // Parameter file and settings file
    static QByteArray ExportDataPC();
    static void ImportDataPC(QByteArray data);
    static QFile *OpenDataFile(QString path, bool replace);
    static void ParseAllData();

    // Hands a freshly imported band block (record ch, bands 0..bandCount-1) to the channel's chart.
    // The chart installs it when it is built; without a chart only the store is updated.
    using ChartBandsHook = void (*)(int ch, int bandCount);
    static ChartBandsHook chartBandsHook;
    static bool ReadConfig(QString path, QString key, QString &value);
    static bool WriteConfig(QString path, QString key, QString value);

    // Parameter file on disk: the whole open (check, read, import) and a save that keeps the old file
    // until the new one is complete wherever the folder allows.
    // On failure *error (when given) receives the user-facing text below and the store is left
    // as it was. After an open DataPC holds the file's bytes, which the whole-block frame sends;
    // a refused file leaves it empty.
    static constexpr const char *kDataErrorText = "数据错误，请核对数据!";
    static constexpr const char *kSaveErrorText = "数据保存中，出现未知错误!";
    static bool LoadDataFile(const QString &path, QString *error);
    static bool SaveDataFile(const QString &path, QString *error);

    // The processor's network address: settings group "config", keys "device_ip" and
    // "device_port", overridden by the environment variables PANEL_DEVICE_IP and PANEL_DEVICE_PORT.
    static constexpr const char *kDefaultDeviceIp = "192.168.1.100";
    static constexpr const char *kDefaultDevicePort = "8080";
    // The settings file, relative to the working directory.
    static constexpr const char *kSettingsPath = "./translations/user.ini";
    static void LoadDeviceSettings(const QString &iniPath);
};

#endif // ALLDATA_H
