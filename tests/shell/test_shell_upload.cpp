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
        QTest::newRow("music hpf u16") << 1 << body(1, {{37, 0x01}, {38, 0x2C}}) << "hpf0" << 300.0;
        QTest::newRow("mic phantom") << 2 << body(2, {{40, 0x01}}) << "phantom" << 1.0;
        QTest::newRow("reverb lpf") << 3 << body(3, {{56, 0x05}, {57, 0x78}}) << "lpf12" << 1400.0;
        QTest::newRow("one byte feeds both effect blocks") << 3 << body(3, {{87, 0x21}}) << "effect0" << 33.0;
        QTest::newRow("reverb item 3 after item 15") << 3 << body(3, {{82, 0x09}}) << "effect2_3" << 9.0;
        QTest::newRow("subwoofer hpf FF is 255") << 4 << body(4, {{33, 0xFF}}) << "hpf6" << 255.0;
        QTest::newRow("subwoofer delay") << 4 << body(4, {{62, 0x12}}) << "subdelay" << 18.0;
        QTest::newRow("mode 0 is stored as 1") << 5 << body(5, {{26, 0x00}}) << "mode" << 1.0;
        QTest::newRow("mode 3") << 5 << body(5, {{26, 0x03}}) << "mode" << 3.0;
        QTest::newRow("card mute") << 5 << body(5, {{30, 0x00}}) << "cardmute" << 0.0;
        QTest::newRow("record volume") << 6 << body(6, {{4, 0x2A}}) << "recordvol" << 42.0;
    }
    void fields()
    {
        QFETCH(int, batch);
        QFETCH(QByteArray, data);
        QFETCH(QString, field);
        QFETCH(double, expected);
        QVERIFY(UploadBatch::parse(batch, data + bytes({0x99, 0x98})));
        const QMap<QString, double> read = {
            {"gain0", AllData::channel_parm[0].gain[0]},   {"q0", AllData::channel_parm[0].q[0]},
            {"freq0", AllData::channel_parm[0].freq[0]},   {"phase0", AllData::channel_parm[0].phase},
            {"balance", AllData::music_balance},           {"hpf0", AllData::channel_parm[0].hpf},
            {"phantom", AllData::channel_parm[1].phantom48v}, {"lpf12", AllData::channel_parm[12].lpf},
            {"effect0", AllData::effect_parm[0] == AllData::effect_parm2[0] ? AllData::effect_parm[0] : -999},
            {"effect2_3", AllData::effect_parm2[3]},       {"hpf6", AllData::channel_parm[6].hpf},
            {"subdelay", AllData::sub_delay},              {"mode", AllData::mode_num},
            {"cardmute", AllData::card_mute},              {"recordvol", AllData::RecordVol},
        };
        QVERIFY(read.contains(field));
        QVERIFY2(qAbs(read.value(field) - expected) < 1e-4, qPrintable(QString::number(read.value(field))));
    }

    // A body shorter than its batch stores nothing at all.
    void shortBodyRefused_data()
    {
        QTest::addColumn<int>("batch");
        for (int n = 1; n <= 6; ++n)
            QTest::addRow("batch %d", n) << n;
    }
    void shortBodyRefused()
    {
        QFETCH(int, batch);
        const QByteArray before = AllData::ExportDataPC();
        const int musicVol = AllData::music_vol;
        QVERIFY(!UploadBatch::parse(batch, QByteArray(UploadBatch::bodySize(batch) - 1, '\x07')));
        QCOMPARE(AllData::ExportDataPC(), before);
        QCOMPARE(AllData::music_vol, musicVol);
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
