/*
 * Pins the number conversions between what the panel shows and what a band stores on the wire:
 * frequency to scale index, gain and Q to scaled integers, and back. Tables fix single values and
 * edges, while loops run through the whole index, word and byte ranges to prove that decoding and
 * encoding cancel out. The last test feeds NaN, infinities and huge values through the same
 * conversions and on into MakeFrame. The conversions are called without any setup, so the slots do
 * not depend on each other's order.
 */
#include "data/alldata.h"
#include "data/valuecodec.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestDataScales : public QObject
{
    Q_OBJECT

private slots:
    void indexToFreq_data();
    void indexToFreq();
    void freqToIndex_data();
    void freqToIndex();
    void everyIndexRoundTrips();
    void extremeArgumentsAreDefined();
    void gainEncoding_data();
    void gainEncoding();
    void qEncoding_data();
    void qEncoding();
    void roundHalfUp_data();
    void roundHalfUp();
    void gainDecoding();
    void everyBandWordRoundTrips();
    void nonFiniteConversions_data();
    void nonFiniteConversions();
};

// The scale consists of straight pieces that get coarser: 1 Hz per index up to 150 Hz, 2 up to
// 500, 3 up to 1400, 4 up to 4000, then 10. Index 606 thus gives 1400 + 4 = 1404. The outer pieces
// run on past 0 and 2855, hence 19 Hz at -1 and 20010 Hz at 2856.
void TestDataScales::indexToFreq_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("hz");
    const int rows[][2] = {{0, 20}, {130, 150}, {131, 152}, {305, 500}, {306, 503}, {471, 998},
                           {605, 1400}, {606, 1404}, {1255, 4000}, {1256, 4010}, {2855, 20000},
                           {-1, 19}, {2856, 20010}};
    for (const auto &r : rows)
        QTest::addRow("%d", r[0]) << r[0] << r[1];
}

void TestDataScales::indexToFreq()
{
    QFETCH(int, index);
    QFETCH(int, hz);
    QCOMPARE(AllData::IndexToFreq(index), hz);
}

// A frequency between two steps takes the lower index: 1000 Hz is 305 + 500 / 3, cut to 471, which
// reads back as 998 Hz. The rows sit on both sides of each change of step.
void TestDataScales::freqToIndex_data()
{
    QTest::addColumn<int>("hz");
    QTest::addColumn<int>("index");
    const int rows[][2] = {{1000, 471}, {20, 0}, {150, 130}, {151, 130}, {152, 131}, {153, 131},
                           {500, 305}, {503, 306}, {1400, 605}, {1403, 605}, {4000, 1255},
                           {4009, 1255}, {20000, 2855}, {63, 43}, {16000, 2455}, {19, -1},
                           {25000, 3355}};
    for (const auto &r : rows)
        QTest::addRow("%d Hz", r[0]) << r[0] << r[1];
}

void TestDataScales::freqToIndex()
{
    QFETCH(int, hz);
    QFETCH(int, index);
    QCOMPARE(AllData::FreqToIndex(hz), index);
}

// Only this direction is exact. Starting from a frequency may lose a little, as 151 Hz goes to
// index 130 and back to 150 Hz.
void TestDataScales::everyIndexRoundTrips()
{
    for (int i = 0; i <= 2855; ++i) {
        if (AllData::FreqToIndex(AllData::IndexToFreq(i)) != i)
            QFAIL(qPrintable(QStringLiteral("index %1 does not round-trip").arg(i)));
    }
}

void TestDataScales::extremeArgumentsAreDefined()
{
    // Under UBSan an overflow here would abort the test.
    const int extremes[] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (int v : extremes) {
        // The results are dropped on purpose; what counts is that the calls get through the limits
        // of int.
        AllData::IndexToFreq(v);
        AllData::FreqToIndex(v);
    }
    QCOMPARE(AllData::FreqToIndex(-1000), -1020);
}

// The word is 150 + 10 * dB, with halves rounded up: 2.35 dB gives 173.5 and so 174, -0.05 dB
// gives 149.5 and so 150. Below -15 dB it goes negative and wraps: -16 dB is -10, stored as
// 0xFFF6.
void TestDataScales::gainEncoding_data()
{
    QTest::addColumn<float>("gain");
    QTest::addColumn<int>("word");
    QTest::newRow("0 dB") << 0.0f << 150;
    QTest::newRow("+15 dB") << 15.0f << 300;
    QTest::newRow("-15 dB") << -15.0f << 0;
    QTest::newRow("-0.3 dB") << -0.3f << 147;
    QTest::newRow("-0.1 dB") << -0.1f << 149;
    QTest::newRow("2.35 dB") << 2.35f << 174;
    QTest::newRow("-0.05 dB") << -0.05f << 150;
    QTest::newRow("+3 dB") << 3.0f << 180;
    QTest::newRow("-16 dB, low 16 bits") << -16.0f << 0xFFF6;
}

void TestDataScales::gainEncoding()
{
    QFETCH(float, gain);
    QFETCH(int, word);
    QCOMPARE(int(ValueCodec::encodeGain(gain)), word);
    // Leaves the wrapped -16 dB row out of the GainToByte comparison; the other rows lie within 0
    // to 300.
    if (word <= 300)
        QCOMPARE(AllData::GainToByte(gain), word);
}

void TestDataScales::qEncoding_data()
{
    QTest::addColumn<float>("q");
    QTest::addColumn<int>("byte");
    QTest::newRow("1.4") << 1.4f << 14;
    QTest::newRow("0.7") << 0.7f << 7;
    QTest::newRow("1.0") << 1.0f << 10;
    QTest::newRow("1.5") << 1.5f << 15;
    QTest::newRow("0.05, half rounds up") << 0.05f << 1;
    // 30.0 scales to 300, and 300 - 256 = 44 is what one byte keeps.
    QTest::newRow("30.0, low 8 bits") << 30.0f << 44;
}

void TestDataScales::qEncoding()
{
    QFETCH(float, q);
    QFETCH(int, byte);
    QCOMPARE(int(ValueCodec::encodeQ(q)), byte);
}

// Halves go towards plus infinity, not away from zero, so -2.5 gives -2 while 2.5 gives 3.
void TestDataScales::roundHalfUp_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<qint64>("rounded");
    QTest::newRow("2.5") << 2.5f << qint64(3);
    QTest::newRow("-2.5") << -2.5f << qint64(-2);
    QTest::newRow("-2.51") << -2.51f << qint64(-3);
    // Adding 0.5 to this value in float arithmetic gives exactly 1.0 and would round it to 1, so
    // the sum must not be formed in float.
    QTest::newRow("just below a half") << 0.49999997f << qint64(0);
    QTest::newRow("13.9999998") << 13.9999998f << qint64(14);
}

void TestDataScales::roundHalfUp()
{
    QFETCH(float, value);
    QFETCH(qint64, rounded);
    QCOMPARE(qint64(ValueCodec::wideRoundHalfUp(value)), rounded);
}

// Decoding is (value - 150) / 10 and also takes fractions and values out of range: 1e300 is too
// large for a float and becomes infinity, and NaN stays NaN.
void TestDataScales::gainDecoding()
{
    QCOMPARE(AllData::ByteToGain(150), 0.0f);
    QCOMPARE(AllData::ByteToGain(147), -0.3f);
    QCOMPARE(AllData::ByteToGain(300.0f), 15.0f);
    QCOMPARE(AllData::ByteToGain(0.0), -15.0f);
    QCOMPARE(AllData::ByteToGain(1e300), std::numeric_limits<float>::infinity());
    QVERIFY(std::isnan(AllData::ByteToGain(std::numeric_limits<double>::quiet_NaN())));
    QCOMPARE(AllData::GainToSlider(2.35f), 173.5f); // not rounded: the encoded word is 174
}

// Whatever a file or an upload holds, the value it decodes to encodes back to the same word:
// a band stored as read is saved and sent as read.
void TestDataScales::everyBandWordRoundTrips()
{
    for (int word = 0; word <= 0xFFFF; ++word)
        QCOMPARE(int(ValueCodec::encodeGain(ValueCodec::decodeGain(word))), word);
    for (int byte = 0; byte <= 0xFF; ++byte)
        QCOMPARE(int(ValueCodec::encodeQ(ValueCodec::decodeQ(byte))), byte);
    // Goes far past index 2855 on the 10 Hz piece. The largest value, 20000 + 62680 * 10 = 646800,
    // is below 2^24, so the cast to float loses nothing.
    for (int index = 0; index <= 0xFFFF; ++index)
        QCOMPARE(int(ValueCodec::encodeFreq(float(AllData::IndexToFreq(index)))), index);
    QCOMPARE(ValueCodec::decodeGain(0xFFFF), 6538.5f);
    QCOMPARE(ValueCodec::decodeQ(1), 0.1f);
    QCOMPARE(AllData::IndexToFreq(0xFFFF), 646800);
}

void TestDataScales::nonFiniteConversions_data()
{
    QTest::addColumn<float>("value");
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("+inf") << std::numeric_limits<float>::infinity();
    QTest::newRow("-inf") << -std::numeric_limits<float>::infinity();
    QTest::newRow("1e30") << 1e30f;
    QTest::newRow("-1e30") << -1e30f;
}

void TestDataScales::nonFiniteConversions()
{
    QFETCH(float, value);
    // Values that fit no integer count as 0; the point is that none of this is undefined.
    QCOMPARE(ValueCodec::wideTruncate(value), int64_t(0));
    QCOMPARE(ValueCodec::wideRoundHalfUp(value), int64_t(0));
    QCOMPARE(int(ValueCodec::truncByte(value)), 0);
    QCOMPARE(int(ValueCodec::truncWord(value)), 0);
    QCOMPARE(int(ValueCodec::encodeQ(value)), 0);
    // The value counts as 0 Hz, which lies below the scale and gives a negative index, so the
    // expected word is its low 16 bits and not 0.
    QCOMPARE(int(ValueCodec::encodeFreq(value)), int(ValueCodec::low16(AllData::FreqToIndex(0))));
    AllData::GainToByte(value);
    // Only the sizes are checked: the six leading bytes plus 10, 5 and 6 payload bytes. A bad
    // value must not change the shape of a frame.
    QCOMPARE(AllData::MakeFrame(3, 2, 0, value, value, 1000).size(), 16);
    QCOMPARE(AllData::MakeFrame(19, 2, 9, value).size(), 11);
    QCOMPARE(AllData::MakeFrame(20, 4, 2, value).size(), 12);
}

QTEST_GUILESS_MAIN(TestDataScales)
#include "test_data_scales.moc"
