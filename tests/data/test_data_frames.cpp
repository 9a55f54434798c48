/*
 * Pins, byte for byte, the frames that AllData builds for the processor and the keys that ReplyKey
 * returns. Except for the full dump, the _data slots call the builder while they fill their rows,
 * so a row already holds finished bytes and the test slot only compares them with the expected
 * hex. framed() puts the six leading bytes in front of an expected payload. The full dump test
 * instead fills AllData's static records, builds the dump and resets the records before it
 * compares. The records need InitData first, which is why initTestCase runs ahead of the tables.
 */
#include "data/alldata.h"

#include <QtTest>

// Frame and key bytes are written as hex strings; blanks are only for reading.
static QByteArray hex(const char *text)
{
    // fromHex skips characters that are not hex digits, which is what allows the blanks. A
    // mistyped letter is dropped just as silently and changes the expected bytes without an error.
    return QByteArray::fromHex(QByteArray(text));
}

// Builds an expected frame from the six leading bytes and the payload as given. Nothing is
// computed here, so a row has to spell out its own length byte and closing byte.
static QByteArray framed(const char *payloadHex)
{
    return hex("A7 74 38 32 36 34") + hex(payloadHex);
}

class TestDataFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void framesInUse_data();
    void framesInUse();
    void framesWithoutCaller_data();
    void framesWithoutCaller();
    void replyKeys_data();
    void replyKeys();
    void dataFileFrame();
    void fullDumpFrame_data();
    void fullDumpFrame();
    void packFrameLength();
};

void TestDataFrames::initTestCase()
{
    AllData::InitData();
}

// In the frames that carry a sum, the first payload byte counts the bytes after it, and the last
// one is the low 8 bits of the sum of those in between. Example: 05 0A FF adds up to 0x10E, so the
// frame ends in 0E, and the length is 04 for those three bytes plus the sum.
void TestDataFrames::framesInUse_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("expected");
    auto row = [](const char *name, const QByteArray &frame, const char *payloadHex) {
        QTest::newRow(name) << frame << framed(payloadHex);
    };
    row("19 music volume 40", AllData::MakeFrame(19, 2, 9, 40), "04 02 09 28 33");
    row("19 main bypass 255", AllData::MakeFrame(19, 5, 10, 255), "04 05 0A FF 0E");
    // Kind 19 has one byte for the value: 300 is 0x12C and leaves 2C, -1 becomes FF, and a
    // fraction is cut off instead of rounded.
    row("19 level 300 keeps low bits", AllData::MakeFrame(19, 2, 9, 300), "04 02 09 2C 37");
    row("19 value -1", AllData::MakeFrame(19, 2, 4, -1), "04 02 04 FF 05");
    row("19 value 2.9 truncates", AllData::MakeFrame(19, 2, 9, 2.9f), "04 02 09 02 0D");
    // Kinds 20 and 21 send the value in two bytes, high byte first, so 300 becomes 01 2C and the
    // length grows from 04 to 05.
    row("20 echo low cut 300", AllData::MakeFrame(20, 4, 2, 300), "05 04 02 01 2C 33");
    row("20 reverb item 25 1400", AllData::MakeFrame(20, 4, 25, 1400), "05 04 19 05 78 9A");
    row("21 music HPF 100 Hz", AllData::MakeFrame(21, 2, 2, 100), "05 02 02 00 64 68");
    row("21 music LPF 20000 Hz", AllData::MakeFrame(21, 2, 3, 20000), "05 02 03 4E 20 73");
    // Kind 3 sends Q times 10 in one byte, then the gain as 150 + 10 * dB and the frequency as a
    // scale index, in two bytes each. Here 1.5 gives 0F, +3 dB gives 180 or 00 B4, and 1000 Hz
    // gives index 471 or 01 D7.
    row("3 music band 3", AllData::MakeFrame(3, 2, 3, 1.5f, 3.0f, 1000), "09 02 01 03 0F 00 B4 01 D7 A1");
    // Neither 1.4 nor -0.1 is exact as a float, so the scaled values must be rounded: cutting them
    // off could give 13 instead of 14 for Q.
    row("3 float rounding", AllData::MakeFrame(3, 4, 0, 1.4f, -0.1f, 1400), "09 04 01 00 0E 00 95 02 5D 07");
    row("3 gain 2.35 dB", AllData::MakeFrame(3, 5, 4, 0.7f, 2.35f, 20000), "09 05 01 04 07 00 AE 0B 27 F1");
    row("15 store to position 3", AllData::MakeFrame(15, 3), "04 09 01 03 0D");
    // Not every frame ends in a sum. This one, the batch requests and the preset recalls close
    // with 08, while the bytes 11 03 10 01 would add up to 25.
    row("24 mode 3 batch 1", AllData::MakeFrame(24, 17, 3, 1), "05 11 03 10 01 08");
    row("27 heartbeat", AllData::MakeFrame(27), "02 FA FA");
    // Kind -1 sends its two arguments without a sum, so the last byte is the second argument
    // itself.
    row("-1 connect", AllData::MakeFrame(-1, 1, 0x7F), "02 01 7F");
    row("-1 disconnect", AllData::MakeFrame(-1, 1, 0), "02 01 00");
    row("-2 batch 3", AllData::MakeFrame(-2, 3), "05 00 00 10 03 08");
    row("-2 via builder", AllData::BatchRequestFrame(6), "05 00 00 10 06 08");
    row("-3 music preset recall", AllData::MakeFrame(-3, 9, 2, 2), "05 09 02 10 02 08");
    row("-3 microphone preset recall", AllData::MakeFrame(-3, 10, 0, 1), "05 0A 00 10 01 08");
    // The store frames announce 2 bytes although 4 follow; the processor expects it so.
    row("-3 music preset store", AllData::MakeFrame(-3, 11, 4), "02 0B 04 10 08");
    row("-3 microphone preset store", AllData::ExtFrame(12, 5, 0), "02 0C 05 10 08");
}

void TestDataFrames::framesInUse()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, expected);
    // Compared as spaced hex text, so that a mismatch prints the bytes in the form the tables use.
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
}

// Here the expected column holds the whole frame, not just the payload, because some kinds return
// an empty array and framed() would always add the leading bytes.
void TestDataFrames::framesWithoutCaller_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("expected");
    auto row = [](const char *name, const QByteArray &frame, const QByteArray &expected) {
        QTest::newRow(name) << frame << expected;
    };
    row("1", AllData::MakeFrame(1, 2, 3), framed("04 02 01 03 06"));
    row("14", AllData::MakeFrame(14, 2, 3), framed("04 02 0E 03 13"));
    row("18", AllData::MakeFrame(18, 2, 3), framed("04 02 02 03 07"));
    row("4 frequency item", AllData::MakeFrame(4, 2, 1000), framed("05 02 04 01 D7 DE"));
    row("7 frequency item", AllData::MakeFrame(7, 3, 1400), framed("05 03 07 02 5D 69"));
    row("9", AllData::MakeFrame(9, 2, 3), framed("04 02 09 03 0E"));
    // The four -1 arguments leave no trace in the payload; only the 2 and the last three arguments
    // appear in it.
    row("12", AllData::MakeFrame(12, 2, -1, -1, -1, -1, 1, 2, 3), framed("07 02 0C 01 00 02 03 14"));
    row("17", AllData::MakeFrame(17, 3), framed("04 03 0F 7F 91"));
    row("22 like 19", AllData::MakeFrame(22, 2, 9, 40), framed("04 02 09 28 33"));
    row("23", AllData::MakeFrame(23, 2, 3, 4, 5, 6, 7), framed("07 02 03 04 05 06 07 1B"));
    row("25 no length, no sum", AllData::MakeFrame(25, 2, 3, 4), framed("02 03 04"));
    row("0 empty", AllData::MakeFrame(0), QByteArray());
    row("28 empty", AllData::MakeFrame(28, 1, 1, 1), QByteArray());
    row("-4 empty", AllData::MakeFrame(-4, 1, 1, 1), QByteArray());
}

// Sharing the body works because both tables use the same column names: QFETCH reads from the row
// that is running, whichever function asks.
void TestDataFrames::framesWithoutCaller()
{
    framesInUse();
}

void TestDataFrames::replyKeys_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected");
    auto row = [](const char *name, const QByteArray &key, const QByteArray &expected) {
        QTest::newRow(name) << key << expected;
    };
    const QByteArray P = hex("35 82");
    row("19 parameter", AllData::ReplyKey(1, 19, 2, 9), P + hex("02 09"));
    row("19 band", AllData::ReplyKey(1, 19, 4, 1), P + hex("04 01"));
    // The kind is narrowed to a signed byte before it is looked up: 256 + 19 = 275 keeps the low
    // byte 19, and 255 turns into -1.
    row("19 kind taken as signed byte", AllData::ReplyKey(1, 256 + 19, 5, 10), P + hex("05 0A"));
    row("-1 connect", AllData::ReplyKey(1, -1, 127, -1), P + hex("01 7F"));
    row("-1 disconnect", AllData::ReplyKey(1, -1, 0, -1), P + hex("01 00"));
    row("255 is -1", AllData::ReplyKey(1, 255, 0, -1), P + hex("01 00"));
    // The two bytes stand in the opposite order to the data file frame, which carries FF 13.
    row("26 data file", AllData::ReplyKey(19, 26, 255, -1), P + hex("13 FF"));
    row("15 store to position", AllData::ReplyKey(1, 15, 9, 3), P + hex("09 01"));
    // As a byte, -6 is FA, the same value the heartbeat frame carries.
    row("27 heartbeat", AllData::ReplyKey(-6, 27, -1, -1), P + hex("FA FA"));
    row("-2 batch 3", AllData::ReplyKey(3, -2, -1, -1), hex("10 03"));
    row("24 mode recall batch 6", AllData::ReplyKey(6, 24, -1, -1), hex("10 06"));
    // For parts 1 to 4 the part number is repeated after the leading 10, with a run length of its
    // own for each part. Part 4 makes the longest key here, 1 + 105 = 106 bytes. Parts 11 and 12
    // put their number in just once.
    row("-3 part 1", AllData::ReplyKey(1, -3, -1, -1), hex("10") + QByteArray(34, '\x01'));
    row("-3 part 2", AllData::ReplyKey(2, -3, -1, -1), hex("10") + QByteArray(32, '\x02'));
    row("-3 part 3", AllData::ReplyKey(3, -3, -1, -1), hex("10") + QByteArray(82, '\x03'));
    row("-3 part 4, longest key", AllData::ReplyKey(4, -3, -1, -1), hex("10") + QByteArray(105, '\x04'));
    row("-3 music store", AllData::ReplyKey(11, -3, -1, -1), hex("10 0B"));
    row("-3 microphone store", AllData::ReplyKey(12, -3, -1, -1), hex("10 0C"));
    // kinds without a caller
    row("5", AllData::ReplyKey(7, 5, 1, 2), P + hex("07 05"));
    row("1", AllData::ReplyKey(7, 1, 1, 2), P + hex("07 01"));
    row("2", AllData::ReplyKey(7, 2, 1, 2), P + hex("07 02"));
    row("18", AllData::ReplyKey(7, 18, 1, 2), P + hex("07 02"));
    row("3", AllData::ReplyKey(7, 3, 4, 2), P + hex("04 01"));
    row("16", AllData::ReplyKey(7, 16, 1, 2), P + hex("13"));
    row("17", AllData::ReplyKey(7, 17, 1, 2), P + hex("07 0F"));
    row("23", AllData::ReplyKey(7, 23, 1, 2), P + hex("01 02"));
    // For kind 22 the last argument sets how many 01 bytes follow: 27, 40 and 17 for 1, 2 and 3,
    // and none for 4.
    row("22 b=1", AllData::ReplyKey(7, 22, 4, 1), P + hex("04 01") + QByteArray(27, '\x01'));
    row("22 b=2", AllData::ReplyKey(7, 22, 4, 2), P + hex("04 02") + QByteArray(40, '\x01'));
    row("22 b=3", AllData::ReplyKey(7, 22, 4, 3), P + hex("04 03") + QByteArray(17, '\x01'));
    row("22 b=4", AllData::ReplyKey(7, 22, 4, 4), P + hex("04 04"));
    row("25", AllData::ReplyKey(7, 25, 1, 2), hex("07 01 02"));
    row("0 empty", AllData::ReplyKey(1, 0, 1, 2), QByteArray());
    // Kinds 20 and 21 have no reply key although MakeFrame does build frames for them, so an empty
    // key does not mean that the kind is unknown.
    row("20 empty", AllData::ReplyKey(1, 20, 1, 2), QByteArray());
    row("21 empty", AllData::ReplyKey(1, 21, 1, 2), QByteArray());
    row("100 empty", AllData::ReplyKey(1, 100, 1, 2), QByteArray());
}

void TestDataFrames::replyKeys()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);
    QCOMPARE(key.toHex(' '), expected.toHex(' '));
}

// The frame is the six leading bytes, FF 13 and the file, with neither length nor sum. Its 246
// bytes therefore fix kDataFileSize at 246 - 8 = 238. The ramp gives each position a value of its
// own, since 238 is below 256, so a shifted or missing byte shows.
void TestDataFrames::dataFileFrame()
{
    QByteArray file(AllData::kDataFileSize, '\0');
    for (int i = 0; i < file.size(); ++i)
        file[i] = char(i);
    // MakeFrame takes the file content from this static member, not from an argument, so it has to
    // be set before the call.
    AllData::DataPC = file;
    const QByteArray frame = AllData::MakeFrame(26, 255, 19);
    QCOMPARE(frame.size(), 246);
    QCOMPARE(frame, framed("FF 13") + file);
    AllData::DataPC.clear();
}

// Distinct values in every section of the full dump, so that a field in the wrong place shows.
static void setDumpSentinels()
{
    // Starting from the InitData values keeps the fields not set below known; the table expects
    // some of them too, such as the flat bands.
    AllData::InitData();
    Channel_Param *rec = AllData::channel_parm;
    rec[1].q[6] = 2.5f;
    rec[1].gain[6] = -3.0f;
    rec[1].freq[6] = 1400.0f;
    rec[1].hpf = 200;
    rec[1].lpf = 300;
    rec[1].phase = 255;
    AllData::mic_feedback = 3;
    AllData::mic_gate = 0x5A;
    rec[0].hpf = 100;
    rec[2].hpf = 472;
    rec[2].lpf = 1400;
    rec[12].q[4] = 0.7f;
    rec[12].gain[4] = 15.0f;
    rec[12].freq[4] = 20000.0f;
    rec[12].hpf = 1;
    rec[12].lpf = 2;
    for (int i = 0; i <= 8; ++i)
        AllData::effect_parm[i] = i;
    // Replaces the 0 the loop has just stored. Index 0 is dumped apart from 1 to 8 and between
    // zero bytes, where a 0 would not stand out.
    AllData::effect_parm[0] = 0x4D;
    for (int i = 1; i <= 15; ++i)
        AllData::effect_parm2[i] = 20 + i;
    // These two need values above 255 with different high and low bytes, to prove that both bytes
    // are sent and in which order.
    AllData::effect_parm2[13] = 0x0123;
    AllData::effect_parm2[14] = 0x0456;
    for (int i = 0; i < 4; ++i) {
        AllData::main_vol[i] = 0x30 + i;
        AllData::surround_vol[i] = 0x40 + i;
        AllData::centre_vol[i] = 0x50 + i;
    }
    rec[3].phase = 255;
    rec[5].phase = 1;
    rec[4].phase = 2;
    rec[4].gain[0] = 3.0f;
    AllData::delay_l = 0x0A;
    AllData::delay_r = 0x0B;
    AllData::surround_delay = 0x0C;
    rec[6].hpf = 30;
    rec[6].lpf = 200;
    AllData::sub_delay = 0x0D;
    AllData::sub_vol = 0x0E;
}

static void clearDumpSentinels()
{
    AllData::InitData();
    AllData::mic_feedback = AllData::mic_gate = 0;
    AllData::delay_l = AllData::delay_r = AllData::surround_delay = 0;
    AllData::sub_delay = AllData::sub_vol = 0;
}

// Offsets count from the first byte of the frame. A band takes four bytes: Q, the low byte of the
// gain word and a two-byte frequency index, so microphone band 6 starts at 8 + 6 * 4 = 32. A field
// added or removed in the dump moves the offsets of the rows behind it.
void TestDataFrames::fullDumpFrame_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("expected");
    auto row = [](const char *name, int offset, const char *bytes) { QTest::newRow(name) << offset << hex(bytes); };
    row("header and type", 0, "A7 74 38 32 36 34 FF 14");
    row("microphone band 0: Q, one-byte gain, 63 Hz", 8, "0A 96 00 2B");
    row("microphone band 6", 32, "19 78 02 5D");
    // The microphone corners get one byte each, so 300 (0x12C) appears as 2C. The echo and reverb
    // corners further down get two.
    row("microphone hpf, lpf, phase, feedback, gate", 36, "C8 2C FF 03 5A");
    row("music band 0", 41, "0A 96 00 2B");
    row("music hpf, lpf, phase", 69, "64 20 00");
    row("echo corners, 16-bit", 92, "01 D8 05 78");
    // +15 dB encodes to 300, or 0x12C, of which only 2C fits the single gain byte.
    row("reverb band 4, gain as one byte", 112, "07 2C 0B 27");
    row("reverb corners, 16-bit", 116, "00 01 00 02");
    row("two zeros, echo parameters", 120, "00 00 01 02 03 04 05 06 07 08");
    row("reverb parameters 1, 2, 4..12", 130, "15 16 18 19 1A 1B 1C 1D 1E 1F 20");
    row("reverb 13 and 14, 16-bit", 141, "01 23 04 56");
    row("reverb 15, 3, four zeros, mix, zero", 145, "23 17 00 00 00 00 4D 00");
    // Element 0 of a level array goes out last, as the total, after elements 1 to 3, the phase and
    // the delays.
    row("main output levels, phase, delays, total", 173, "31 32 33 FF 0A 0B 30");
    row("surround band 1", 184, "0A 96 00 87");
    row("surround levels, phase, delay, total", 200, "41 42 43 01 0C 40");
    row("centre band 0 at +3 dB", 206, "0A B4 00 2B");
    row("centre levels, phase, zero, total", 226, "51 52 53 02 00 50");
    row("subwoofer hpf, lpf, phase, delay, level", 252, "1E C8 00 0D 0E");
}

void TestDataFrames::fullDumpFrame()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, expected);
    setDumpSentinels();
    const QByteArray frame = AllData::AllDataFrame();
    const QByteArray viaType = AllData::MakeFrame(16);
    // The reset comes before the checks because a failing QCOMPARE leaves the function at once,
    // and the test values would then stay in the static records for later slots.
    clearDumpSentinels();
    QCOMPARE(frame.size(), 257);
    QCOMPARE(viaType, frame);
    QCOMPARE(frame.mid(offset, expected.size()).toHex(' '), expected.toHex(' '));
}

// PackFrame writes the length byte as given, copies that many payload bytes and adds no sum. With
// length 2 the third byte of the array is left out.
void TestDataFrames::packFrameLength()
{
    const uchar payload[] = {1, 2, 3};
    QCOMPARE(AllData::PackFrame(3, payload), framed("03 01 02 03"));
    QCOMPARE(AllData::PackFrame(2, payload), framed("02 01 02"));
    // The length is a signed byte: a negative one packs no payload.
    QCOMPARE(AllData::PackFrame(-1, payload), framed("FF"));
}

// The Q_OBJECT class is declared in a .cpp file, so the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestDataFrames)
#include "test_data_frames.moc"
