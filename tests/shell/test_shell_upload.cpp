// Recognising the processor's replies and reading upload batches into the store.
#include <QtTest>

#include "connect/linkharness.h"
#include "data/alldata.h"
#include "eq/chartview.h"
#include "shell/uploadbatch.h"

using frames::bytes;

namespace {

// A body of batch n with every byte 0x01, then the given bytes written at their offsets.
QByteArray body(int n, std::initializer_list<std::pair<int, int>> patches)
{
    QByteArray b(UploadBatch::bodySize(n), '\x01');
    for (const auto &p : patches)
        b[p.first] = static_cast<char>(p.second);
    return b;
}

} // namespace

class TestShellUpload : public QObject
{
    Q_OBJECT

private slots:
    void init() { AllData::InitData(); }

    void recognise_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("batch");
        QTest::addColumn<QByteArray>("rest");
        using K = UploadBatch::Kind;
        QTest::newRow("connect ack") << bytes({0x35, 0x82, 0x01, 0x7F}) << int(K::ConnectAck) << 0 << QByteArray();
        QTest::newRow("disconnect ack") << bytes({0x35, 0x82, 0x01, 0x00}) << int(K::DisconnectAck) << 0 << QByteArray();
        QTest::newRow("heartbeat ack") << bytes({0x35, 0x82, 0xFA, 0xFA}) << int(K::None) << 0 << QByteArray();
        QTest::newRow("parameter ack") << bytes({0x35, 0x82, 0x02, 0x07}) << int(K::None) << 0 << QByteArray();
        QTest::newRow("wrong second byte") << bytes({0x35, 0x41, 0x01, 0x7F}) << int(K::None) << 0 << QByteArray();
        QTest::newRow("wrong first byte") << bytes({0x20, 0x82, 0x01, 0x7F}) << int(K::None) << 0 << QByteArray();
        QTest::newRow("truncated ack") << bytes({0x35, 0x82, 0x01}) << int(K::None) << 0 << QByteArray();
        QTest::newRow("ack after noise") << bytes({0x00, 0x11, 0x35, 0x82, 0x01, 0x7F}) << int(K::ConnectAck) << 0 << QByteArray();
        QTest::newRow("batch") << bytes({0x10, 0x03, 0xAA, 0xBB}) << int(K::Batch) << 3 << bytes({0xAA, 0xBB});
        QTest::newRow("batch after noise") << bytes({0x00, 0x11, 0x13, 0x7F, 0xEE, 0x10, 0x06, 0x05}) << int(K::Batch) << 6 << bytes({0x05});
        QTest::newRow("batch number 0") << bytes({0x10, 0x00, 0x01}) << int(K::None) << 0 << QByteArray();
        QTest::newRow("batch number 7") << bytes({0x10, 0x07, 0x01}) << int(K::None) << 0 << QByteArray();
        QTest::newRow("lone header byte") << bytes({0x10}) << int(K::None) << 0 << QByteArray();
        QTest::newRow("empty") << QByteArray() << int(K::None) << 0 << QByteArray();
    }
    void recognise()
    {
        QFETCH(QByteArray, data);
        const UploadBatch::Reply r = UploadBatch::recognise(data);
        QFETCH(int, kind);
        QFETCH(int, batch);
        QFETCH(QByteArray, rest);
        QCOMPARE(int(r.kind), kind);
        QCOMPARE(r.batch, batch);
        QCOMPARE(r.body, rest);
    }

    void fields_data()
    {
        QTest::addColumn<int>("batch");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("expected");
        QTest::newRow("gain 00 96 is 0 dB") << 1 << body(1, {{0, 0x00}, {1, 0x96}}) << "gain0" << 0.0;
        QTest::newRow("gain word above range") << 1 << body(1, {{0, 0xFF}, {1, 0xFF}}) << "gain0" << 15.0;
        QTest::newRow("Q byte 0A is 1.0") << 1 << body(1, {{14, 0x0A}}) << "q0" << 1.0;
        QTest::newRow("Q byte 0 is held at 0.3") << 1 << body(1, {{14, 0x00}}) << "q0" << 0.3;
        QTest::newRow("frequency index 471") << 1 << body(1, {{21, 0x01}, {22, 0xD7}}) << "freq0" << 998.0;
        QTest::newRow("frequency index above range") << 1 << body(1, {{21, 0xFF}, {22, 0xFF}}) << "freq0" << 20000.0;
        QTest::newRow("music phase FF is -1") << 1 << body(1, {{36, 0xFF}}) << "phase0" << -1.0;
        QTest::newRow("music balance") << 1 << body(1, {{35, 0x05}}) << "balance" << 5.0;
        QTest::newRow("music balance FF stored as read: -1") << 1 << body(1, {{35, 0xFF}}) << "balance" << -1.0;
        QTest::newRow("music balance 7F stored as read: 127") << 1 << body(1, {{35, 0x7F}}) << "balance" << 127.0;
        QTest::newRow("music balance C8 stored as read: -56") << 1 << body(1, {{35, 0xC8}}) << "balance" << -56.0;
        QTest::newRow("music hpf u16") << 1 << body(1, {{37, 0x01}, {38, 0x2C}}) << "hpf0" << 300.0;
        QTest::newRow("mic phantom") << 2 << body(2, {{40, 0x01}}) << "phantom" << 1.0;
        QTest::newRow("mic phantom FF is -1") << 2 << body(2, {{40, 0xFF}}) << "phantom" << -1.0;
        QTest::newRow("reverb lpf") << 3 << body(3, {{56, 0x05}, {57, 0x78}}) << "lpf12" << 1400.0;
        QTest::newRow("one byte feeds both effect blocks") << 3 << body(3, {{87, 0x21}}) << "effect0" << 33.0;
        QTest::newRow("effect mix 7F stored as read in both") << 3 << body(3, {{87, 0x7F}}) << "effect0" << 127.0;
        QTest::newRow("effect mix FF stored as read in both") << 3 << body(3, {{87, 0xFF}}) << "effect0" << -1.0;
        QTest::newRow("echo item 6 FF is -1") << 3 << body(3, {{58, 0xFF}}) << "effect1" << -1.0;
        QTest::newRow("echo item 13 7F is 127") << 3 << body(3, {{65, 0x7F}}) << "effect8" << 127.0;
        QTest::newRow("reverb item 14 FF is -1") << 3 << body(3, {{66, 0xFF}}) << "effect2_1" << -1.0;
        QTest::newRow("reverb item 23 7F is 127") << 3 << body(3, {{75, 0x7F}}) << "effect2_11" << 127.0;
        QTest::newRow("reverb item 3 after item 15") << 3 << body(3, {{82, 0x09}}) << "effect2_3" << 9.0;
        QTest::newRow("reverb item 28 7F is 127") << 3 << body(3, {{82, 0x7F}}) << "effect2_3" << 127.0;
        QTest::newRow("reverb item 24 7F is 127") << 3 << body(3, {{76, 0x7F}}) << "effect2_12" << 127.0;
        QTest::newRow("reverb item 27 7F is 127") << 3 << body(3, {{81, 0x7F}}) << "effect2_15" << 127.0;
        QTest::newRow("reverb item 27 FF is -1") << 3 << body(3, {{81, 0xFF}}) << "effect2_15" << -1.0;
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
        QVERIFY(UploadBatch::parse(batch, data + bytes({0x99, 0x98})));
        const Channel_Param *rec = AllData::channel_parm;
        const QMap<QString, double> read = {
            {"gain0", rec[0].gain[0]},   {"q0", rec[0].q[0]},
            {"freq0", rec[0].freq[0]},   {"phase0", rec[0].phase},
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
        QVERIFY(read.contains(field));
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
        const QByteArray before = AllData::ExportDataPC();
        QVERIFY(!UploadBatch::parse(batch, data));
        QCOMPARE(AllData::ExportDataPC(), before);
        QCOMPARE(AllData::music_vol, 77);
        QCOMPARE(AllData::mode_num, 2);
        QVERIFY(!UploadBatch::parse(batch + 6, QByteArray(100, '\x07')));
    }

    // The EQ block reaches the channel's chart; the chart's own extras stay.
    void chartFed()
    {
        Chartview chart;
        Chartview *saved = AllData::isChart[1];
        AllData::isChart[1] = &chart;
        PEQ_Param curve = chart.peqParam();
        curve.hpf_freq = 123.0f;
        chart.setPeqParam(curve);
        chart.setBypass(true);
        AllData::channel_parm[1].bypass = 1;

        QVERIFY(UploadBatch::parse(2, body(2, {{0, 0x00}, {1, 0xC8}})));
        AllData::isChart[1] = saved;
        const PEQ_Param after = chart.peqParam();
        QCOMPARE(after.gain[0], 5.0f);
        QCOMPARE(after.q[6], AllData::channel_parm[1].q[6]);
        QCOMPARE(after.freq[3], AllData::channel_parm[1].freq[3]);
        QCOMPARE(after.hpf_freq, 123.0f);
        QCOMPARE(AllData::channel_parm[1].bypass, 0);
        QVERIFY(!chart.isBypassed());
    }
};

QTEST_MAIN(TestShellUpload)
#include "test_shell_upload.moc"
