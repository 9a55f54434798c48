// Recognising the processor's replies and reading upload batches into the store.
#include <QtTest>

#include "channel/mainform.h"
#include "connect/linkharness.h"
#include "data/alldata.h"
#include "eq/alldata_chart.h"
#include "eq/bandwidgetmap.h"
#include "eq/chartsupport.h"
#include "eq/chartview.h"
#include "eq/effect.h"
#include "eq/form1.h"
#include "fileblocks.h"
#include "resources/panelresources.h"
#include "shell/maincontrol.h"
#include "shell/mainview.h"
#include "shell/uploadbatch.h"
#include "widgets/modalhook.h"
#include "widgets/mylineedit.h"

#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using frames::bytes;

namespace {

// Reads two bytes, high byte first. The quint8 casts matter where char is signed: 01 D7 gives 256
// + 215 = 471, while a plain char D7 would count as -41. Both at and at + 1 must lie inside the
// data.
int word(const QByteArray &data, int at)
{
    return (quint8(data.at(at)) << 8) | quint8(data.at(at + 1));
}

// The inverse of word() for values from 0 to 65535: 150 is written as 00 96. Higher bits are
// dropped by the conversion to char.
void putWord(QByteArray &data, int at, int value)
{
    data[at] = char(value >> 8);
    data[at + 1] = char(value & 0xFF);
}

// A parameter file whose every band holds the same gain word, Q byte and frequency index.
QByteArray withBands(QByteArray file, int gainWord, int qByte, int freqIndex)
{
    // Works on a by-value copy, so the caller's array stays as it was. Bytes outside the band
    // fields keep what the base file had, which lets one helper serve default files as well as
    // files filled with FF or 00.
    for (const EqBlock &k : kEqBlocks) {
        for (int b = 0; b < k.bands; ++b) {
            putWord(file, gainAt(k, b), gainWord);
            file[qAt(k, b)] = char(qByte);
            putWord(file, freqAt(k, b), freqIndex);
        }
    }
    return file;
}

// The file's fields as the processor sends them, batch 1 first; batch 5 has no place in the file.
QList<QByteArray> batchesOf(const QByteArray &file)
{
    // The file does not follow batch order: batch 4 lies between batches 1 and 2. The pieces cover
    // bytes 0-40, 41-103, 104-144, 145-232 and 233-237, that is 41 + 63 + 41 + 88 + 5 = 238 bytes
    // without gap or overlap.
    return {file.mid(0, 41), file.mid(104, 41), file.mid(145, 88), file.mid(41, 63), QByteArray(31, '\0'),
            file.mid(233, 5)};
}

void upload(MainView &view, const QByteArray &file)
{
    const QList<QByteArray> batches = batchesOf(file);
    // Batch numbers start at 1 and the list at 0, hence n - 1. The batches go through
    // CommunicationData behind their key, as a reply from the link would, so recognition is tested
    // along with parsing.
    for (int n = 1; n <= batches.size(); ++n)
        view.CommunicationData(frames::uploadKey(n) + batches.at(n - 1));
    // Stopped so that the timer cannot fire during the later event-loop waits and disturb the
    // values under test.
    view.heartTimer()->stop();
}

// The band editors of the EQ records a file carries.
Form1 *editorOf(MainView &view, int record)
{
    // Page 2 serves two records: its own record 2 through bandEditor(), and record 12 through the
    // Effect widget's form. Other records have a page of the same number.
    return record == 12 ? view.page(2)->findChild<Effect *>()->form1 : view.page(record)->bandEditor();
}

// Brings a record's chart on screen: its tab, and on the effect tab the chart in front.
void showChart(MainView &view, int record)
{
    auto *tabs = view.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    const int page = record == 12 ? 2 : record;
    // The tab widget knows the page's parent, not the page itself, so the index is looked up
    // through parentWidget().
    tabs->setCurrentIndex(tabs->indexOf(view.page(page)->parentWidget()));
    // Records 2 and 12 share this page, so selecting the tab does not settle which chart is in
    // front.
    if (page == 2)
        view.page(2)->eff_chart_change(record);
    // The chart gets its geometry once the event loop has run, so this polls instead of checking
    // once. The macro returns on failure, which is why the helper returns void.
    QTRY_VERIFY(AllData::isChart[record]->hasGeometry());
}

// Presses the topmost band marker (the plot's middle when no marker is on the plot), drags it
// with the left button and then with the right; returns the point the press selected.
int dragChart(Chartview *chart)
{
    QPointF at = chart->plotRect().center();
    // The loop runs on after a hit, so the highest band with a visible marker wins; where markers
    // overlap, that is the one a press reaches. A band without a marker on the plot has an empty
    // rectangle.
    for (int b = 0; b < Chartview::kBands; ++b) {
        if (!chart->bandHitRect(b).isEmpty())
            at = chart->bandHitRect(b).center();
    }
    press(chart, at);
    // Read straight after the first press, before the drags and the second press have a chance to
    // change the selection.
    const int selected = chart->PEQ_N_Value();
    const QPointF to = at + QPointF(-30, 20);
    dragTo(chart, to);
    release(chart, to);
    // The right-button drag starts where the left one ended, so it meets the marker at its new
    // place, and it moves sideways only.
    press(chart, to, Qt::RightButton);
    dragTo(chart, to + QPointF(25, 0), Qt::RightButton);
    release(chart, to + QPointF(25, 0), Qt::RightButton);
    return selected;
}

// What a chart has drawn holds no NaN and no infinity.
bool drawnWithoutNaN(const Chartview *chart)
{
    for (const QPointF &p : chart->sumCurve()) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return false;
    }
    // An empty curve counts as a failure, otherwise a chart that has drawn nothing would pass.
    return !chart->sumCurve().isEmpty();
}

// A body of batch n with every byte 0x01, then the given bytes written at their offsets.
QByteArray body(int n, std::initializer_list<std::pair<int, int>> patches)
{
    // The 0x01 filler makes a wrong offset visible: an unpatched gain word reads 0101, which is
    // 257 and so 10.7 dB, not the 0 dB a zero filler could be confused with. Patch offsets must be
    // below bodySize(n).
    QByteArray b(UploadBatch::bodySize(n), '\x01');
    for (const auto &p : patches)
        b[p.first] = static_cast<char>(p.second);
    return b;
}

} // namespace

// Tests the upload path at two levels. The field tests give single bodies to UploadBatch::parse
// and look at the static store in AllData, which is reset before each row. The end-to-end test
// sends whole files through one MainView that its rows share, and follows the values through
// store, editors, charts and saved file.
class TestShellUpload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        isolateSettings();
        initPanelResources();
    }
    void cleanupTestCase()
    {
        // The view is destroyed before the communication thread is shut down, so none of its
        // objects remain when the thread goes.
        view.reset();
        CommunicationThread::shutdown();
    }
    // Qt Test calls this before each data row, so no row can pass on a value left by the one
    // before.
    void init() { AllData::InitData(); }

    void fields_data()
    {
        QTest::addColumn<int>("batch");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("expected");
        // A gain is an unsigned word in tenths of a dB, offset by 15: 0096 is 150, and 150 / 10 -
        // 15 = 0. By the same rule FFFF gives 6553.5 - 15 = 6538.5, as no limit is applied on
        // reading.
        QTest::newRow("gain 00 96 is 0 dB") << 1 << body(1, {{0, 0x00}, {1, 0x96}}) << "gain0" << 0.0;
        QTest::newRow("gain word FFFF stored as read: 6538.5 dB") << 1 << body(1, {{0, 0xFF}, {1, 0xFF}}) << "gain0" << 6538.5;
        QTest::newRow("gain word 0 is -15 dB") << 1 << body(1, {{0, 0x00}, {1, 0x00}}) << "gain0" << -15.0;
        // The Q bytes start at 14, after seven gain words. Q is an unsigned byte in tenths, so 0A
        // is 1.0 and FF is 25.5, not a negative number.
        QTest::newRow("Q byte 0A is 1.0") << 1 << body(1, {{14, 0x0A}}) << "q0" << 1.0;
        QTest::newRow("Q byte 0 stored as read: 0") << 1 << body(1, {{14, 0x00}}) << "q0" << 0.0;
        QTest::newRow("Q byte 1 stored as read: 0.1") << 1 << body(1, {{14, 0x01}}) << "q0" << 0.1;
        QTest::newRow("Q byte 2 stored as read: 0.2") << 1 << body(1, {{14, 0x02}}) << "q0" << 0.2;
        QTest::newRow("Q byte FF stored as read: 25.5") << 1 << body(1, {{14, 0xFF}}) << "q0" << 25.5;
        // The frequency words start at 21, after seven Q bytes. 01 D7 is index 471, which stands
        // for 998 Hz; the store holds the frequency, not the index.
        QTest::newRow("frequency index 471") << 1 << body(1, {{21, 0x01}, {22, 0xD7}}) << "freq0" << 998.0;
        QTest::newRow("frequency index 2856 stored as read: 20010 Hz") << 1 << body(1, {{21, 0x0B}, {22, 0x28}}) << "freq0" << 20010.0;
        // Fits a step of 10 Hz per index from the row above: 65535 - 2856 = 62679 steps, and 20010
        // + 626790 = 646800 Hz.
        QTest::newRow("frequency index FFFF stored as read: 646800 Hz") << 1 << body(1, {{21, 0xFF}, {22, 0xFF}}) << "freq0" << 646800.0;
        // This EQ block starts at byte 29 and has five bands, so its Q bytes follow ten bytes of
        // gain. The subwoofer block in the next row starts at 35, with frequencies after 10 gain
        // and 5 Q bytes.
        QTest::newRow("reverb Q byte 1 stored as read: 0.1") << 3 << body(3, {{29 + 10, 0x01}}) << "q12" << 0.1;
        QTest::newRow("subwoofer frequency index FFFF: 646800 Hz") << 4 << body(4, {{35 + 15, 0xFF}, {35 + 16, 0xFF}}) << "freq6" << 646800.0;
        // Unlike gain, Q and frequency, this byte is signed: FF is -1. The balance rows show the
        // same conversion, C8 being 200 - 256 = -56.
        QTest::newRow("music phase FF is -1") << 1 << body(1, {{36, 0xFF}}) << "phase0" << -1.0;
        QTest::newRow("music balance") << 1 << body(1, {{35, 0x05}}) << "balance" << 5.0;
        QTest::newRow("music balance FF stored as read: -1") << 1 << body(1, {{35, 0xFF}}) << "balance" << -1.0;
        QTest::newRow("music balance 7F stored as read: 127") << 1 << body(1, {{35, 0x7F}}) << "balance" << 127.0;
        QTest::newRow("music balance C8 stored as read: -56") << 1 << body(1, {{35, 0xC8}}) << "balance" << -56.0;
        // Read as a word, high byte first: 01 2C is 256 + 44 = 300.
        QTest::newRow("music hpf u16") << 1 << body(1, {{37, 0x01}, {38, 0x2C}}) << "hpf0" << 300.0;
        QTest::newRow("mic phantom") << 2 << body(2, {{40, 0x01}}) << "phantom" << 1.0;
        QTest::newRow("mic phantom FF is -1") << 2 << body(2, {{40, 0xFF}}) << "phantom" << -1.0;
        QTest::newRow("reverb lpf") << 3 << body(3, {{56, 0x05}, {57, 0x78}}) << "lpf12" << 1400.0;
        // Byte 87 is stored in element 0 of both effect arrays. The "effect0" reader in fields()
        // gives -999 when the two differ, so this row fails if one of them is missed.
        QTest::newRow("one byte feeds both effect blocks") << 3 << body(3, {{87, 0x21}}) << "effect0" << 33.0;
        QTest::newRow("effect mix 7F stored as read in both") << 3 << body(3, {{87, 0x7F}}) << "effect0" << 127.0;
        QTest::newRow("effect mix FF stored as read in both") << 3 << body(3, {{87, 0xFF}}) << "effect0" << -1.0;
        // For the echo rows the array index is the item number minus 5: item 6 is element 1 and
        // item 13 is element 8.
        QTest::newRow("echo item 6 FF is -1") << 3 << body(3, {{58, 0xFF}}) << "effect1" << -1.0;
        QTest::newRow("echo item 13 7F is 127") << 3 << body(3, {{65, 0x7F}}) << "effect8" << 127.0;
        QTest::newRow("reverb item 14 FF is -1") << 3 << body(3, {{66, 0xFF}}) << "effect2_1" << -1.0;
        QTest::newRow("reverb item 23 7F is 127") << 3 << body(3, {{75, 0x7F}}) << "effect2_11" << 127.0;
        // Element 3 of the second effect array is out of sequence: it comes from byte 82, after
        // element 15 at byte 81. Reading the array in plain index order would shift the elements
        // from 3 on.
        QTest::newRow("reverb item 3 after item 15") << 3 << body(3, {{82, 0x09}}) << "effect2_3" << 9.0;
        QTest::newRow("reverb item 28 7F is 127") << 3 << body(3, {{82, 0x7F}}) << "effect2_3" << 127.0;
        QTest::newRow("reverb item 24 7F is 127") << 3 << body(3, {{76, 0x7F}}) << "effect2_12" << 127.0;
        QTest::newRow("reverb item 27 7F is 127") << 3 << body(3, {{81, 0x7F}}) << "effect2_15" << 127.0;
        QTest::newRow("reverb item 27 FF is -1") << 3 << body(3, {{81, 0xFF}}) << "effect2_15" << -1.0;
        // A single unsigned byte here, where record 0 has a word. Read as a word with the filler
        // byte after it, FF 01 would give 65281.
        QTest::newRow("subwoofer hpf FF is 255") << 4 << body(4, {{33, 0xFF}}) << "hpf6" << 255.0;
        QTest::newRow("subwoofer delay") << 4 << body(4, {{62, 0x12}}) << "subdelay" << 18.0;
        QTest::newRow("subwoofer delay FF is -1") << 4 << body(4, {{62, 0xFF}}) << "subdelay" << -1.0;
        QTest::newRow("left delay 7F is 127") << 4 << body(4, {{31, 0x7F}}) << "delayl" << 127.0;
        QTest::newRow("right delay FF is -1") << 4 << body(4, {{32, 0xFF}}) << "delayr" << -1.0;
        QTest::newRow("sound level 7F is 127") << 4 << body(4, {{5, 0x7F}}) << "soundvol" << 127.0;
        QTest::newRow("sound level FF is -1") << 4 << body(4, {{5, 0xFF}}) << "soundvol" << -1.0;
        QTest::newRow("main level FF is -1") << 4 << body(4, {{0, 0xFF}}) << "mainvol0" << -1.0;
        QTest::newRow("main level 90 is -112") << 4 << body(4, {{0, 0x90}}) << "mainvol0" << -112.0;
        QTest::newRow("subwoofer level 7F is 127") << 4 << body(4, {{60, 0x7F}}) << "subvol" << 127.0;
        QTest::newRow("main phase FF is -1") << 4 << body(4, {{1, 0xFF}}) << "phase3" << -1.0;
        QTest::newRow("subwoofer phase FF is -1") << 4 << body(4, {{61, 0xFF}}) << "phase6" << -1.0;
        // Zero is the one mode value in these rows that is changed on reading. The others are
        // stored as signed bytes even when out of range, so 24 hex is 36 and 80 hex is -128.
        QTest::newRow("mode 0 is stored as 1") << 5 << body(5, {{26, 0x00}}) << "mode" << 1.0;
        QTest::newRow("mode 3") << 5 << body(5, {{26, 0x03}}) << "mode" << 3.0;
        QTest::newRow("mode 8") << 5 << body(5, {{26, 0x08}}) << "mode" << 8.0;
        QTest::newRow("mode 9 stored as read") << 5 << body(5, {{26, 0x09}}) << "mode" << 9.0;
        QTest::newRow("mode 24 stored as read: 36") << 5 << body(5, {{26, 0x24}}) << "mode" << 36.0;
        QTest::newRow("mode FF stored as read: -1") << 5 << body(5, {{26, 0xFF}}) << "mode" << -1.0;
        QTest::newRow("mode 80 stored as read: -128") << 5 << body(5, {{26, 0x80}}) << "mode" << -128.0;
        QTest::newRow("card mute") << 5 << body(5, {{30, 0x00}}) << "cardmute" << 0.0;
        QTest::newRow("card mute FF is -1") << 5 << body(5, {{30, 0xFF}}) << "cardmute" << -1.0;
        QTest::newRow("music mute FF is -1") << 5 << body(5, {{27, 0xFF}}) << "musicmute" << -1.0;
        QTest::newRow("mic mute 7F is 127") << 5 << body(5, {{28, 0x7F}}) << "micmute" << 127.0;
        QTest::newRow("effect mute FF is -1") << 5 << body(5, {{29, 0xFF}}) << "effectmute" << -1.0;
        QTest::newRow("output mute FF is -1") << 5 << body(5, {{15, 0xFF}}) << "mute" << -1.0;
        QTest::newRow("output mute 01 is 1") << 5 << body(5, {{15, 0x01}}) << "mute" << 1.0;
        QTest::newRow("feedback mode FF is -1") << 5 << body(5, {{17, 0xFF}}) << "feedback" << -1.0;
        QTest::newRow("feedback mode 4 stored as read") << 5 << body(5, {{17, 0x04}}) << "feedback" << 4.0;
        QTest::newRow("feedback mode 3") << 5 << body(5, {{17, 0x03}}) << "feedback" << 3.0;
        QTest::newRow("music input FF is -1") << 5 << body(5, {{18, 0xFF}}) << "input" << -1.0;
        QTest::newRow("music input 0 stored as read") << 5 << body(5, {{18, 0x00}}) << "input" << 0.0;
        QTest::newRow("music input 5 stored as read") << 5 << body(5, {{18, 0x05}}) << "input" << 5.0;
        QTest::newRow("music input 4") << 5 << body(5, {{18, 0x04}}) << "input" << 4.0;
        QTest::newRow("music maximum FF is -1") << 5 << body(5, {{2, 0xFF}}) << "musicmax" << -1.0;
        QTest::newRow("mic maximum 7F is 127") << 5 << body(5, {{7, 0x7F}}) << "micmax" << 127.0;
        QTest::newRow("effect maximum FF is -1") << 5 << body(5, {{12, 0xFF}}) << "effectmax" << -1.0;
        QTest::newRow("music power-on 7F is 127") << 5 << body(5, {{3, 0x7F}}) << "musicboot" << 127.0;
        QTest::newRow("mic power-on FF is -1") << 5 << body(5, {{8, 0xFF}}) << "micboot" << -1.0;
        QTest::newRow("effect power-on 7F is 127") << 5 << body(5, {{13, 0x7F}}) << "effectboot" << 127.0;
        QTest::newRow("effect power-on 80") << 5 << body(5, {{13, 0x50}}) << "effectboot" << 80.0;
        QTest::newRow("music volume FF is -1") << 5 << body(5, {{0, 0xFF}}) << "musicvol" << -1.0;
        QTest::newRow("music volume 90 is -112") << 5 << body(5, {{0, 0x90}}) << "musicvol" << -112.0;
        QTest::newRow("record volume") << 6 << body(6, {{4, 0x2A}}) << "recordvol" << 42.0;
        QTest::newRow("record volume 7F is 127") << 6 << body(6, {{4, 0x7F}}) << "recordvol" << 127.0;
        QTest::newRow("music to stream FF is -1") << 6 << body(6, {{1, 0xFF}}) << "musictorecord" << -1.0;
        QTest::newRow("mic to stream 7F is 127") << 6 << body(6, {{2, 0x7F}}) << "mictorecord" << 127.0;
        QTest::newRow("mic to stream 90 is -112") << 6 << body(6, {{2, 0x90}}) << "mictorecord" << -112.0;
        QTest::newRow("effect to stream FF is -1") << 6 << body(6, {{3, 0xFF}}) << "fxtorecord" << -1.0;
        QTest::newRow("card volume 7F is 127") << 6 << body(6, {{0, 0x7F}}) << "cardvol" << 127.0;
    }
    void fields()
    {
        QFETCH(int, batch);
        QFETCH(QByteArray, data);
        QFETCH(QString, field);
        QFETCH(double, expected);
        // Two bytes are added behind the body, so this also shows that parse accepts data longer
        // than bodySize and ignores the surplus.
        QVERIFY(UploadBatch::parse(batch, data + bytes({0x99, 0x98})));
        const Channel_Param *rec = AllData::channel_parm;
        // The map copies the values, so it has to be built after parse has run.
        const QMap<QString, double> read = {
            {"gain0", rec[0].gain[0]},   {"q0", rec[0].q[0]},
            {"freq0", rec[0].freq[0]},   {"phase0", rec[0].phase},
            {"q12", rec[12].q[0]},       {"freq6", rec[6].freq[0]},
            {"balance", AllData::music_balance},           {"hpf0", rec[0].hpf},
            {"phantom", rec[1].phantom48v}, {"lpf12", rec[12].lpf},
            {"effect0", AllData::effect_parm[0] == AllData::effect_parm2[0] ? AllData::effect_parm[0] : -999},
            {"effect2_3", AllData::effect_parm2[3]},       {"hpf6", rec[6].hpf},
            {"subdelay", AllData::sub_delay},              {"mode", AllData::mode_num},
            {"cardmute", AllData::card_mute},              {"recordvol", AllData::RecordVol},
            {"phase1", rec[1].phase},    {"phase3", rec[3].phase},    {"phase6", rec[6].phase},
            {"effect1", AllData::effect_parm[1]},          {"effect8", AllData::effect_parm[8]},
            {"effect2_1", AllData::effect_parm2[1]},       {"effect2_11", AllData::effect_parm2[11]},
            {"effect2_12", AllData::effect_parm2[12]},     {"effect2_15", AllData::effect_parm2[15]},
            {"delayl", AllData::delay_l},                  {"delayr", AllData::delay_r},
            {"soundvol", AllData::sound_vol},              {"mainvol0", AllData::main_vol[0]},
            {"subvol", AllData::sub_vol},                  {"musicmute", AllData::music_mute},
            {"micmute", AllData::mic_mute},                {"effectmute", AllData::effect_mute},
            {"mute", AllData::mute},                       {"feedback", AllData::mic_feedback},
            {"input", AllData::music_input},               {"musicmax", AllData::music_max},
            {"micmax", AllData::mic_max},                  {"effectmax", AllData::effect_max},
            {"musicboot", AllData::music_boot},            {"micboot", AllData::mic_boot},
            {"effectboot", AllData::effect_boot},          {"musicvol", AllData::music_vol},
            {"musictorecord", AllData::MusicToRecord},     {"mictorecord", AllData::MicToRecord},
            {"fxtorecord", AllData::FXToRecord},           {"cardvol", AllData::card_vol},
        };
        // Without this check a misspelt field name would read as 0.0 from QMap::value and pass in
        // the rows that expect zero.
        QVERIFY(read.contains(field));
        // The tolerance covers values held as float: 0.1 as float is not equal to 0.1 as double.
        // On failure the value that was read is printed.
        QVERIFY2(qAbs(read.value(field) - expected) < 1e-4, qPrintable(QString::number(read.value(field))));
    }

    // A body shorter than its batch stores nothing at all.
    void faultyBodyRefused_data()
    {
        QTest::addColumn<int>("batch");
        QTest::addColumn<QByteArray>("data");
        for (int n = 1; n <= 6; ++n)
            QTest::addRow("batch %d short", n) << n << QByteArray(UploadBatch::bodySize(n) - 1, '\x07');
    }
    void faultyBodyRefused()
    {
        QFETCH(int, batch);
        QFETCH(QByteArray, data);
        AllData::mode_num = 2;
        AllData::music_vol = 77;
        // The exported image covers the fields that have a place in the file. Volume and mode come
        // from batch 5, which has none, so they are checked separately below.
        const QByteArray before = AllData::ExportDataPC();
        QVERIFY(!UploadBatch::parse(batch, data));
        QCOMPARE(AllData::ExportDataPC(), before);
        QCOMPARE(AllData::music_vol, 77);
        QCOMPARE(AllData::mode_num, 2);
        // Numbers 7 to 12 are no batches. The 100 bytes are more than the longest body, 88, so the
        // refusal must come from the number and not from the length.
        QVERIFY(!UploadBatch::parse(batch + 6, QByteArray(100, '\x07')));
    }

    // The EQ block reaches the channel's chart; the chart's own extras stay.
    void chartFed()
    {
        Chartview chart;
        // parse finds charts through this static table, so the local chart is put in for the time
        // of the call.
        Chartview *saved = AllData::isChart[1];
        AllData::isChart[1] = &chart;
        PEQ_Param curve = chart.peqParam();
        // A corner that cannot come from a body of 0x01 bytes. If it is still there afterwards,
        // parse updated the band values and did not replace the whole curve.
        curve.hpf_freq = 123.0f;
        chart.setPeqParam(curve);
        chart.setBypass(true);
        // Bypass is set in both the record and the chart, so the checks at the end show that the
        // upload clears both.
        AllData::channel_parm[1].bypass = 1;

        QVERIFY(UploadBatch::parse(2, body(2, {{0, 0x00}, {1, 0xC8}})));
        // Put back before the comparisons, because QCOMPARE returns on failure and the table would
        // otherwise keep pointing at a chart on this function's stack.
        AllData::isChart[1] = saved;
        const PEQ_Param after = chart.peqParam();
        // The uploaded word 00C8 is 200, and 200 / 10 - 15 = 5 dB.
        QCOMPARE(after.gain[0], 5.0f);
        QCOMPARE(after.q[6], AllData::channel_parm[1].q[6]);
        QCOMPARE(after.freq[3], AllData::channel_parm[1].freq[3]);
        QCOMPARE(after.hpf_freq, 123.0f);
        QCOMPARE(AllData::channel_parm[1].bypass, 0);
        QVERIFY(!chart.isBypassed());
    }

    void extremeBandsEndToEnd_data();
    void extremeBandsEndToEnd();

private:
    std::unique_ptr<MainView> view;
};

// Band words at the ends of what a file or an upload can hold, each in every band of every EQ
// block, uploaded or opened into a whole main view. The texts are the band editor's: frequency
// and Q as stored; a gain beyond the slider moves the slider to its end on the first refresh,
// which stores the slider's gain, and is shown as stored once the slider stays there.
void TestShellUpload::extremeBandsEndToEnd_data()
{
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("gainWord");
    QTest::addColumn<int>("qByte");
    QTest::addColumn<int>("freqIndex");
    QTest::addColumn<QString>("gainShown");      // after the pages are built and refreshed
    QTest::addColumn<QString>("qShown");
    QTest::addColumn<QString>("freqShown");
    // The gain word found in the file after the sliders have acted. For FFFF the slider stops at
    // 15 dB, which is saved as (15 + 15) * 10 = 300; gains within the slider's range keep their
    // word.
    QTest::addColumn<int>("savedGainWord");
    QTest::addColumn<QString>("gainShownAgain"); // after a second upload of the same file

    // Qt Test calls the data function before init(), so the defaults must be set here before they
    // are exported.
    AllData::InitData();
    const QByteArray defaults = AllData::ExportDataPC();
    const struct {
        const char *name;
        QByteArray base;
        int gainWord, qByte, freqIndex;
        const char *gainShown, *qShown, *freqShown;
        int savedGainWord;
        const char *gainShownAgain;
    } sets[] = {
        {"Q 0.1", defaults, 150, 1, 471, "0dB", "0.1", "998Hz", 150, "0dB"},
        {"Q 0.2", defaults, 150, 2, 471, "0dB", "0.2", "998Hz", 150, "0dB"},
        {"Q 0", defaults, 150, 0, 471, "0dB", "0", "998Hz", 150, "0dB"},
        {"Q 25.5", defaults, 150, 255, 471, "0dB", "25.5", "998Hz", 150, "0dB"},
        {"gain 6538.5 dB", defaults, 0xFFFF, 10, 471, "15dB", "1", "998Hz", 300, "6538.5dB"},
        {"gain -15 dB", defaults, 0, 10, 471, "-15dB", "1", "998Hz", 0, "-15dB"},
        {"frequency index 65535", defaults, 150, 10, 0xFFFF, "0dB", "1", "646800Hz", 150, "0dB"},
        {"frequency index 2856", defaults, 150, 10, 2856, "0dB", "1", "20010Hz", 150, "0dB"},
        {"every byte FF", QByteArray(AllData::kDataFileSize, '\xFF'), 0xFFFF, 255, 0xFFFF, "15dB", "25.5",
         "646800Hz", 300, "6538.5dB"},
        {"every byte 00", QByteArray(AllData::kDataFileSize, '\0'), 0, 0, 0, "-15dB", "0", "20Hz", 0, "-15dB"},
    };
    // The same ten sets are run over both roads, giving twenty rows. Opening a file and receiving
    // an upload must end in the same state.
    for (bool opened : {false, true}) {
        for (const auto &set : sets) {
            QTest::addRow("%s %s", opened ? "opened" : "uploaded", set.name)
                << opened << withBands(set.base, set.gainWord, set.qByte, set.freqIndex) << set.gainWord
                << set.qByte << set.freqIndex << set.gainShown << set.qShown << set.freqShown << set.savedGainWord
                << set.gainShownAgain;
        }
    }
}

void TestShellUpload::extremeBandsEndToEnd()
{
    QFETCH(bool, opened);
    QFETCH(QByteArray, file);
    QFETCH(int, gainWord);
    QFETCH(int, qByte);
    QFETCH(int, freqIndex);
    QFETCH(QString, gainShown);
    QFETCH(QString, qShown);
    QFETCH(QString, freqShown);
    QFETCH(int, savedGainWord);
    QFETCH(QString, gainShownAgain);
    TempWorkDir work;
    ModalHook::reset();
    ModalHook::setStrict(true);
    // One view for every row; its pages are built in the first, each row starts from the defaults.
    if (!view) {
        MainForm::resetInstanceCount();
        view = std::make_unique<MainView>();
        view->resize(1090, 666);
    }
    // init() has reset the store but not the widgets of the shared view. Without this refresh a
    // slider left at 15 dB by an earlier row would count as already at its end, and the first
    // refresh would show 6538.5dB instead of 15dB.
    view->refreshData();

    // The store holds what was read.
    if (opened) {
        const QString path = work.file(QStringLiteral("extreme.vd"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
        // Closed before the click so that the data is flushed to disk when the program opens the
        // file.
        out.close();
        QSignalSpy sent(view->control(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
        // File name and answer are queued before the click, because the file dialog is modal and
        // the test gets no turn while it is open.
        ModalHook::setNextFileName(path);
        ModalHook::setNextAnswer(QDialog::Accepted);
        view->control()->on_pushButton_outDevice_clicked();
        // Hex text makes a failed comparison show the differing bytes in readable form.
        QCOMPARE(AllData::DataPC.toHex(' '), file.toHex(' '));
        QCOMPARE(sent.count(), 1);
        // The second signal argument is the data sent. The file follows its first 8 bytes
        // unchanged, in a single write.
        QCOMPARE(sent.first().at(1).toByteArray().mid(8).toHex(' '), file.toHex(' '));
    } else {
        upload(*view, file);
    }
    // True until the view is first shown, so this block runs in one row. In later rows the pages
    // already exist and their refreshes may have written slider values back, so the store need not
    // match the file byte for byte.
    if (!view->isVisible()) {
        // The strip's refresh, which both roads end with, brings the sound-card volume (byte 233)
        // into its slider's range; the reserved bytes are held by no parameter.
        QByteArray image = file;
        // Bytes 228 to 231 belong to no parameter, so they are exported as zero whatever the file
        // held. The FF file would fail without this.
        image.replace(228, 4, QByteArray(4, '\0'));
        image[233] = AllData::ExportDataPC().at(233);
        QCOMPARE(AllData::ExportDataPC().toHex(' '), image.toHex(' '));

        // Every page built on first show with these values.
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        for (const EqBlock &k : kEqBlocks)
            showChart(*view, k.record);
        // Showing the charts visited the pages with an EQ; this builds the remaining ones, so that
        // the refresh below reaches all of them.
        for (int page = 0; page < MainView::kPageCount; ++page)
            view->page(page)->ensureBuilt();
    }

    // Every page refreshed: the band editors show the record, the charts draw it.
    view->refreshData();
    const float q = float(qByte) / 10;
    // The chart's frequency is capped at 20000 Hz while record and editor keep the larger one:
    // index 2856 shows 20010Hz in the editor and 20000 in the curve.
    const float chartFreq = std::min(float(AllData::IndexToFreq(freqIndex)), 20000.0f);
    for (const EqBlock &k : kEqBlocks) {
        Form1 *editor = editorOf(*view, k.record);
        const PEQ_Param curve = AllData::isChart[k.record]->peqParam();
        for (int b = 0; b < k.bands; ++b) {
            QCOMPARE(AllData::bandWidgetMap.gainEdit(b, editor->ui)->text(), gainShown);
            QCOMPARE(AllData::bandWidgetMap.qEdit(b, editor->ui)->text(), qShown);
            QCOMPARE(AllData::bandWidgetMap.freqEdit(b, editor->ui)->text(), freqShown);
            QCOMPARE(AllData::channel_parm[k.record].q[b], q);
            // Q reaches the curve without a limit, even as 0. That is why the drawn points are
            // then checked for NaN and infinity.
            QCOMPARE(curve.q[b], q);
            QCOMPARE(curve.freq[b], chartFreq);
        }
        QVERIFY2(drawnWithoutNaN(AllData::isChart[k.record]), qPrintable(QString::number(k.record)));
    }
    // The corners the charts draw are in Hz, whatever form their records keep them in.
    for (int record : {0, 1, 2, 6, 12}) {
        const Channel_Param &rec = AllData::channel_parm[record];
        const PEQ_Param curve = AllData::isChart[record]->peqParam();
        // The second argument of cornerHz selects the corner, 0 for high-pass and 1 for low-pass.
        // The result is limited to 20-20000 Hz, so an extreme stored corner still gives the chart
        // a value it can draw.
        QCOMPARE(curve.hpf_freq, float(std::clamp(cornerHz(record, 0, rec.hpf), 20, 20000)));
        QCOMPARE(curve.lpf_freq, float(std::clamp(cornerHz(record, 1, rec.lpf), 20, 20000)));
    }

    // Each chart on screen and dragged.
    int dragged[AllData::kChannelCount] = {};
    for (const EqBlock &k : kEqBlocks) {
        // The chart must be on screen with its geometry set, since dragChart takes its points from
        // the plot and marker rectangles.
        showChart(*view, k.record);
        Chartview *chart = AllData::isChart[k.record];
        dragged[k.record] = dragChart(chart);
        QVERIFY2(drawnWithoutNaN(chart), qPrintable(QString::number(k.record)));
    }

    // Saved: every band the drags left alone as the store holds it, Q and frequency as read.
    const QString saved = work.file(QStringLiteral("saved.vd"));
    ModalHook::setNextFileName(saved);
    ModalHook::setNextAnswer(QDialog::Accepted);
    view->control()->on_pushButton_save_clicked();
    QFile in(saved);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray written = in.readAll();
    // The saved file must be the store's image byte for byte. The loop below then compares it with
    // the values first read, so an error shared by store and file is still found.
    QCOMPARE(written.toHex(' '), AllData::ExportDataPC().toHex(' '));
    for (const EqBlock &k : kEqBlocks) {
        for (int b = 0; b < k.bands; ++b) {
            if (b == dragged[k.record])
                continue;
            // The gain is compared with the slider's result, but Q and frequency with the original
            // input, because a refresh does not write those two back.
            QCOMPARE(word(written, gainAt(k, b)), savedGainWord);
            QCOMPARE(int(quint8(written.at(qAt(k, b)))), qByte);
            QCOMPARE(word(written, freqAt(k, b)), freqIndex);
        }
    }

    // A second upload of the same file: the sliders stay where the first put them, so a gain
    // beyond them stays stored and reaches the chart.
    const float gain = float(gainWord) / 10 - 15;
    upload(*view, file);
    for (const EqBlock &k : kEqBlocks) {
        Form1 *editor = editorOf(*view, k.record);
        for (int b = 0; b < k.bands; ++b) {
            if (b == dragged[k.record])
                continue;
            // A slider already at its end does not move when the same gain arrives again, so
            // nothing is written back: the text goes from 15dB in the first round to 6538.5dB now.
            QCOMPARE(AllData::bandWidgetMap.gainEdit(b, editor->ui)->text(), gainShownAgain);
            QCOMPARE(AllData::bandWidgetMap.qEdit(b, editor->ui)->text(), qShown);
            QCOMPARE(AllData::channel_parm[k.record].gain[b], gain);
        }
        Chartview *chart = AllData::isChart[k.record];
        // A painted picture must exist as well as a finite curve, so the chart was really redrawn
        // with the extreme gain.
        QVERIFY(!chart->picture().isNull());
        QVERIFY2(drawnWithoutNaN(chart), qPrintable(QString::number(k.record)));
    }
    // Answers still queued would mean that an expected dialog did not open.
    QCOMPARE(ModalHook::pendingAnswers(), 0);
}

QTEST_MAIN(TestShellUpload)
#include "test_shell_upload.moc"
