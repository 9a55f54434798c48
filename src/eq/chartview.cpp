/*
 * Draws an equalizer's response curves with their draggable markers and turns mouse moves into new
 * band and corner values. Setters and drags change peq, the response functions turn it into dB at
 * fixed sample frequencies, and the redraw methods paint those curves over gridPixmap into
 * displayPixmap, which paintEvent merely copies. Geometry has to be computed before anything is
 * drawn, and it is redone on each resize. redrawAll paints without a selection, while
 * redrawSelected starts from cached fills of the other bands so that a drag stays cheap. The
 * selected point is static and therefore shared by all charts.
 */
#include "eq/chartview.h"

#include "data/alldata.h"
#include "eq/alldata_chart.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double kLn20 = 2.995732273553991;
constexpr float kLn20Single = 2.9957323f;
constexpr double kLn10 = 2.302585092994046;
constexpr double kFiveDigitE = 2.71828; // the drag mappings use this base, not e
// These limits bind a drag only; setSelectedQ and setPeqParam can put a Q outside them into peq.
constexpr float kQMin = 0.3f;
constexpr float kQMax = 15.0f;
constexpr float kTenthUlps = 4; // float rounding forgiven when a dragged Q is cut to tenths
constexpr double kCanvasLimit = 1.0e6; // beyond this a point is off any picture

// Truncation toward zero that is defined for every input (NaN gives 0).
int truncToInt(double v)
{
    // Converting NaN or a value outside the range of int is undefined in C++, so NaN is caught
    // here and the clamp below keeps the rest inside that range.
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, -2.0e9, 2.0e9));
}

int16_t truncToInt16(double v)
{
    return static_cast<int16_t>(std::clamp(truncToInt(v), -32768, 32767));
}

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2.
int roundHalfUp(qreal v)
{
    return truncToInt(std::floor(v + 0.5));
}

bool onCanvas(double x, double y)
{
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) < kCanvasLimit
        && std::fabs(y) < kCanvasLimit;
}

// The segments joining the points of a run, dropping the points that lie within a tenth of a
// pixel of the straight line through their neighbours kept: the stroke looks the same and costs a
// fraction where the curve is nearly straight.
void simplifyRun(const QVector<QPointF> &in, QVector<QLineF> &segments)
{
    constexpr double kTolerance = 0.1;
    segments.clear();
    // A segment needs two points, so a run with a lone point draws nothing.
    if (in.size() < 2)
        return;
    int anchor = 0;
    // Stretches the segment from anchor as far as it goes: a candidate is accepted while all
    // points between it and the anchor stay within the tolerance. On a miss the segment ends at
    // the previous point, which becomes the new anchor.
    for (int candidate = 2; candidate < in.size(); ++candidate) {
        const QPointF a = in.at(anchor);
        const QPointF c = in.at(candidate);
        const double dx = c.x() - a.x();
        const double dy = c.y() - a.y();
        const double length = std::hypot(dx, dy);
        bool straight = true;
        for (int k = anchor + 1; k < candidate && straight; ++k) {
            const QPointF m = in.at(k);
            // The cross product divided by the chord length is the point's distance from the
            // chord. When anchor and candidate coincide there is no direction, and the distance
            // from the anchor is used.
            const double off = length > 0 ? std::fabs(dx * (m.y() - a.y()) - dy * (m.x() - a.x())) / length
                                          : std::hypot(m.x() - a.x(), m.y() - a.y());
            straight = off <= kTolerance;
        }
        if (!straight) {
            segments.append(QLineF(a, in.at(candidate - 1)));
            anchor = candidate - 1;
        }
    }
    // Closes the last stretch, which no miss has ended; anchor is at most the last point but one
    // here.
    segments.append(QLineF(in.at(anchor), in.last()));
}

// The Q the response formulas are given: every positive finite Q as it is held. The formulas divide
// by Q, so 0, a negative Q and NaN would turn every sample into NaN; they are drawn with the lowest
// Q a drag gives. An infinite Q, which makes the centre sample 0/0, is drawn with the largest
// float, whose curve is the same flat band.
float curveQ(float q)
{
    if (q > 0 && std::isfinite(q))
        return q;
    if (q > 0)
        return std::numeric_limits<float>::max();
    return kQMin;
}

// The amplitude factor 10^(gain/40). A gain above about 1541 dB (a word an upload or a file may
// hold) has no float factor; the largest float draws the same curve, far above the plot, where the
// overflow would leave every sample of the band NaN and the band undrawn.
float gainFactor(float gain)
{
    // The divisor is 40 and not 20 because the responses reach a squared: 6 dB gives a = 1.413,
    // whose square 1.995 is 6 dB again.
    const double a = std::pow(10.0, double(gain) / 40.0);
    return static_cast<float>(std::min(a, double(std::numeric_limits<float>::max())));
}

float ulpOf(float v)
{
    return std::nextafter(v, std::numeric_limits<float>::infinity()) - v;
}

// The Q a right drag gives: the start plus dx tenths, cut to the tenth toward zero. The sum carries
// the float rounding of the start and of itself and can miss a tenth it is meant to land on (1.0 + 0.3
// gives 1.29999995); within a few units in the last place of the larger of the two it is that tenth.
float draggedQ(float start, int dx)
{
    const float q = static_cast<float>(double(start) + dx / 10.0);
    const float tenth = static_cast<float>(std::round(double(q) * 10) / 10);
    // Start 0.77 and dx 1 give 0.87, whose nearest tenth 0.9 is far outside the tolerance, so the
    // cut below gives 0.8.
    if (std::fabs(tenth - q) <= kTenthUlps * ulpOf(std::max(std::fabs(start), std::fabs(q))))
        return tenth;
    return static_cast<float>(std::trunc(double(q) * 10) / 10);
}

// A magnitude of 0 gives minus infinity, which drawSumCurve takes as a point below the plot.
float magnitudeToDb(double re, double im)
{
    const double mag = std::sqrt(re * re + im * im);
    // A magnitude beyond a float (a band above about 770 dB) keeps its double, where the float
    // would be infinite.
    const double held = mag <= double(std::numeric_limits<float>::max()) ? double(static_cast<float>(mag)) : mag;
    return static_cast<float>(20.0 * std::log(held) / kLn10);
}

// |N/D| of two complex numbers, through the real and imaginary parts of the quotient.
float quotientDb(double nr, double ni, double dr, double di)
{
    const double den = dr * dr + di * di;
    const double re = (nr * dr + ni * di) / den;
    const double im = (ni * dr - nr * di) / den;
    return magnitudeToDb(re, im);
}

QPen linePen(const QColor &color, qreal width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QFont chartFont()
{
    QFont font(QStringLiteral("Norasi"));
    font.setWeight(50);
    font.setItalic(false);
    return font;
}

// Before the chart has a size there is no pixel size to give: the font keeps its own.
QFont chartFontOfPixels(int pixels)
{
    QFont font = chartFont();
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}

// An empty rectangle belongs to a marker that the last redraw did not draw, so it cannot be hit.
bool rectHit(const QRectF &r, const QPointF &p)
{
    return !r.isEmpty() && r.contains(p);
}

// Built once on first use and shared by all charts, as the frequencies do not depend on the size.
// The offset 27 starts the table at 15.625 * 2^(27/72), about 20.3 Hz, just right of the plot's
// left edge.
const std::array<float, Chartview::kSumSamples> &sumSampleTable()
{
    static const std::array<float, Chartview::kSumSamples> table = [] {
        std::array<float, Chartview::kSumSamples> t{};
        for (int k = 0; k < Chartview::kSumSamples; ++k)
            t[k] = Chartview::sumSampleFreq(27 + k);
        return t;
    }();
    return table;
}

const std::array<float, Chartview::kBandSamples> &bandSampleTable()
{
    static const std::array<float, Chartview::kBandSamples> table = [] {
        std::array<float, Chartview::kBandSamples> t{};
        for (int k = 0; k < Chartview::kBandSamples; ++k)
            t[k] = Chartview::bandSampleFreq(8 + k);
        return t;
    }();
    return table;
}

} // namespace

// -1 means no selection; otherwise it is a band index, kHpfPoint or kLpfPoint. Being static, it
// can change through another chart, which is why buildCache records in cachePoint the selection
// its fills were made for.
int Chartview::currentPoint = -1;
const QColor Chartview::fillColor(255, 0, 0, 80);
const QColor Chartview::curveColor(0, 255, 0);

// Bytes are compared, so 0.0 and -0.0 count as different, which costs one recomputation and
// nothing else.
bool Chartview::BandKey::operator==(const BandKey &o) const
{
    return std::memcmp(this, &o, sizeof(BandKey)) == 0;
}

// Comparing bytes lets a NaN corner match itself, so cutResponse does not recompute for it on
// every redraw.
bool Chartview::CutKey::operator==(const CutKey &o) const
{
    return std::memcmp(this, &o, sizeof(CutKey)) == 0;
}

bool Chartview::PictureKey::operator==(const PictureKey &o) const
{
    return std::memcmp(this, &o, sizeof(PictureKey)) == 0;
}

Chartview::Chartview(QWidget *parent)
    : QWidget(parent)
{
    qRegisterMetaType<GEQ_Param>("GEQ_Param");
    qRegisterMetaType<PEQ_Param>("PEQ_Param");
    // Zeroing comes first, since setHPFEnabled and setLPFEnabled below use the types in peq as
    // table rows. A band_count of -1 means no parameters yet, and the redraws then show the bare
    // grid.
    std::memset(&peq, 0, sizeof(peq));
    peq.band_count = -1;
    resize(670, 210);
    initBandColors();
    setHPFEnabled(true);
    setLPFEnabled(true);
    // Every chart installs the same function, so the order in which charts are created does not
    // matter.
    AllData::chartBandsHook = &feedImportedBands;
}

Chartview::~Chartview()
{
    // AllData::isChart holds plain pointers, and chartOf's callers test them for null only; an
    // entry left behind would point to a destroyed chart.
    for (Chartview *&chart : AllData::isChart) {
        if (chart == this)
            chart = nullptr;
    }
}

void Chartview::timerPaintIcon() {}

// ---------------------------------------------------------------- geometry

bool Chartview::hasGeometry() const
{
    // The drag mappings divide by pxPerDb and pxPerLn, so the mouse handlers test this first. The
    // margins can leave no plot on a widget that itself has a size.
    return widgetW > 0 && widgetH > 0 && plotW > 0 && plotH > 0;
}

bool Chartview::canDraw() const
{
    return drawEnabled && hasGeometry();
}

QRectF Chartview::plotRect() const
{
    return QRectF(plotX, plotY, plotW, plotH);
}

// Order matters: the scales come from the plot size, and the zero line, readout and sample
// positions from the scales. With a plot 600 px wide pxPerLn is 600 / 3 / 2.3026 = 86.9, so a
// decade takes 200 px and 200 Hz lies 200 px from the left edge.
void Chartview::calcGeometry()
{
    plotX = marginLeft + 5;
    plotY = marginTop + 5;
    plotW = widgetW - marginLeft - marginRight - 10;
    plotH = widgetH - marginTop - marginBottom - 10;
    plotRightPx = truncToInt(plotX + plotW);
    pxPerDb = plotH / float(std::abs(gainMax) + std::abs(gainMin));
    pxPerLn = static_cast<float>(plotW / 3 / kLn10);
    zeroDbY = 15 * pxPerDb + plotY;
    readoutPos.setY(readoutBaselineY());
    updateSampleXs();
    // The cached fills were painted with the old scales.
    cacheValid = false;
    drawGrid();
    emit RangeChange();
}

QFont Chartview::readoutFont() const
{
    return chartFontOfPixels(truncToInt(3 * pxPerDb));
}

// Three dB-steps below the plot's bottom edge. On a chart taller than about 225 px the digits
// on that line would reach past the widget's bottom, so there they rest on the bottom edge.
// Only the digits count: the tail of the "Q" may touch the edge without lifting the line.
float Chartview::readoutBaselineY() const
{
    const float placed = 33 * pxPerDb + plotY;
    const QRectF ink = QFontMetricsF(readoutFont()).tightBoundingRect(QStringLiteral("0123456789"));
    const float lowest = widgetH - static_cast<float>(std::max<qreal>(0, ink.bottom()));
    return std::min(placed, lowest);
}

void Chartview::updateSampleXs()
{
    const auto &sumF = sumSampleTable();
    for (int k = 0; k < kSumSamples; ++k)
        sumXs[k] = freqToX(sumF[k]);
    const auto &bandF = bandSampleTable();
    for (int k = 0; k < kBandSamples; ++k)
        bandXs[k] = freqToX(bandF[k]);
}

float Chartview::freqToX(float f) const
{
    const float lnF = std::log(f);
    return static_cast<float>((double(lnF) - kLn20) * pxPerLn + plotX);
}

float Chartview::xToFreq(float x) const
{
    return static_cast<float>(std::pow(kFiveDigitE, (x - plotX) / pxPerLn + kLn20));
}

QPointF Chartview::toPoint(float f, float gain) const
{
    return QPointF(freqToX(f), (15 - gain) * pxPerDb + plotY);
}

int Chartview::plotLeft() const
{
    return truncToInt(plotX);
}

int Chartview::plotRight() const
{
    return truncToInt(plotX + plotW);
}

void Chartview::drawGrid()
{
    if (!hasGeometry()) {
        gridPixmap = QPixmap();
        return;
    }
    QPixmap pixmap(truncToInt(widgetW), truncToInt(widgetH));
    pixmap.fill(QColor(45, 45, 45));
    QPainter p(&pixmap);
    QFont font = chartFont();
    font.setPointSize(labelFontSize);
    p.setFont(font);
    const QPen white05 = linePen(Qt::white, 0.5);
    const QPen white08 = linePen(Qt::white, 0.8);
    const QPen faint08 = linePen(QColor(255, 255, 255, 100), 0.8);

    float g = 0;
    for (int d = gainMax; d >= gainMin; d -= gridStepDb) {
        const float y = plotY + g;
        p.setPen(white05);
        p.drawText(QRectF(plotX - labelWidth, y - 8, labelWidth, 16), Qt::AlignHCenter,
                   QString::number(d));
        p.setPen(d == 0 || d == gainMax || d == gainMin ? white08 : faint08);
        p.drawLine(truncToInt(plotX), truncToInt(y), truncToInt(plotX + plotW), truncToInt(y));
        // g stops at the last line drawn, so plotBottomPx below is that line's y even when
        // gridStepDb does not divide the range evenly.
        if (d - gridStepDb >= gainMin)
            g += gridStepDb * pxPerDb;
    }
    plotBottomPx = truncToInt(plotY + g);
    const int labelY = truncToInt(plotY + g + 18);
    p.setPen(white05);
    p.drawText(QPoint(truncToInt(plotX - 5), labelY), QStringLiteral("20"));
    p.setPen(white08);
    p.drawLine(truncToInt(plotX), truncToInt(plotY), truncToInt(plotX), truncToInt(plotY + g));

    // One pass covers 30 Hz to 20 kHz with freq = v * 10^u: i = 9 is 90, i = 11 is 200, i = 24 is
    // 5000 (u 3, v 5, label 5k) and i = 31 is 20000. 1000 comes up twice, at i = 19 with a label
    // and at i = 20 without.
    for (int i = 3; i <= 31; ++i) {
        double freq;
        int u, v;
        if (i <= 9) {
            freq = 10.0 * i; u = 1; v = i;
        } else if (i <= 19) {
            freq = 100.0 * i - 900; u = (i == 10) ? 1 : 2; v = (i == 10) ? 10 : i - 9;
        } else if (i <= 29) {
            freq = 1000.0 * i - 19000; u = 3; v = i - 19;
        } else {
            freq = 10000.0 * i - 290000; u = 4; v = i - 29;
        }
        const int xo = truncToInt((std::log(freq) - kLn20) * pxPerLn);
        if (v == 2 || v == 5 || v == 10) {
            const QString label = u <= 2
                ? QString::number(v * std::pow(10.0, u), 'g', 6)
                : QString::number(v * std::pow(10.0, u - 3), 'g', 6) + QStringLiteral("k");
            p.setPen(white05);
            p.drawText(QPoint(truncToInt(plotX + xo - 8), labelY), label);
        }
        // 20 kHz is the right border. It is placed from plotW and not from the logarithm, so
        // rounding cannot part it from the ends of the dB lines.
        if (u == 4 && v == 2) {
            p.setPen(white08);
            p.drawLine(truncToInt(plotX + plotW), truncToInt(plotY), truncToInt(plotX + plotW),
                       truncToInt(plotY + g));
        } else {
            p.setPen(faint08);
            p.drawLine(truncToInt(plotX + xo), truncToInt(plotY), truncToInt(plotX + xo),
                       truncToInt(plotY + g));
        }
    }
    p.end();
    gridPixmap = pixmap;
}

void Chartview::initBandColors()
{
    // One row per band; if kBands grew, the rows not given would be zero and those bands black.
    static const int rgb[kBands][3] = {
        {170, 0, 0},   {0, 85, 0},    {170, 0, 127},  {0, 0, 127},    {85, 0, 0},
        {85, 0, 255},  {170, 85, 0},  {170, 85, 127}, {255, 85, 0},   {0, 170, 127},
        {85, 170, 0},  {85, 170, 127}, {129, 129, 0}, {61, 91, 45},   {94, 62, 94},
        {130, 0, 0},   {0, 115, 0},   {140, 0, 157},  {0, 0, 157},    {115, 0, 0},
        {115, 0, 225}, {140, 35, 0},  {140, 35, 97},  {225, 55, 0},   {0, 140, 97},
        {55, 140, 0},  {55, 140, 97}, {99, 99, 0},    {31, 121, 65},  {114, 32, 94},
        {64, 92, 94}};
    for (int b = 0; b < kBands; ++b)
        bandColors[b] = QColor(rgb[b][0], rgb[b][1], rgb[b][2]);
}

// ------------------------------------------------------------- responses

float Chartview::peakingDb(float f, float f0, float q, float a)
{
    // At the centre w is 1, the real parts vanish and (a/q) / (1/(a*q)) leaves a squared, the
    // band's gain whatever Q is. Far from the centre the equal real parts dominate and the result
    // tends to 0 dB.
    const double w = double(f) / f0;
    const double re = 1 - w * w;
    return quotientDb(re, w * a / q, re, w / (double(a) * q));
}

// Far below f0 the quotient tends to a squared, the full gain; far above it the terms in w squared
// cancel and leave 0 dB.
float Chartview::lowShelfDb(float f, float f0, float q, float a)
{
    const double w = double(f) / f0;
    const double im = w * std::sqrt(double(a)) / q;
    return quotientDb(a * (a - w * w), a * im, 1 - a * w * w, im);
}

// Mirror of lowShelfDb: 0 dB far below f0 and the full gain far above it.
float Chartview::highShelfDb(float f, float f0, float q, float a)
{
    const double w = double(f) / f0;
    const double im = w * std::sqrt(double(a)) / q;
    return quotientDb(a * (1 - a * w * w), a * im, a - w * w, im);
}

// d is the squared magnitude of the complex number re + i*r/q, so the result is one over that
// magnitude. At the corner r is 1 and the magnitude equals q: 0.707 gives -3 dB. Far below the
// corner the section falls by 12 dB per octave.
float Chartview::hpfSectionDb(float f, float fc, float q)
{
    const double r = double(fc) / f;
    const double re = 1 - r * r;
    const double d = static_cast<float>(re * re + (r / q) * (r / q));
    return magnitudeToDb(re / d, (r / q) / d);
}

// A low-pass is the high-pass with the frequency ratio turned over, hence the swapped arguments.
float Chartview::lpfSectionDb(float f, float fc, float q)
{
    return hpfSectionDb(fc, f, q);
}

// Sections follow each other, so their dB values add. A Q of 0 marks an unused section and must be
// skipped, as hpfSectionDb divides by it.
float Chartview::cutResponseDb(float f) const
{
    float sum = 0;
    for (int k = 0; k < 4; ++k) {
        if (hpfQ[k] != 0)
            sum += hpfSectionDb(f, peq.hpf_freq, hpfQ[k]);
        if (lpfQ[k] != 0)
            sum += lpfSectionDb(f, peq.lpf_freq, lpfQ[k]);
    }
    return sum;
}

// The integer division counts octaves and the remainder the steps within one, so a doubling takes
// 72 samples. The cap puts whatever lies beyond 20 kHz on the right edge.
float Chartview::sumSampleFreq(int i)
{
    const float f = static_cast<float>(15.625 * std::pow(2.0, i / 72) * std::pow(2.0, (i % 72) / 72.0));
    return std::min(f, 20000.0f);
}

// Steps are twentieths of an octave but the octave moves on after 24 of them, so the frequencies
// do not rise throughout: i = 23 gives 15.625 * 2^1.15, about 34.7 Hz, and i = 24 gives 31.25 Hz.
// fillBandCurve skips the samples that step back.
float Chartview::bandSampleFreq(int i)
{
    const float f = static_cast<float>(15.625 * std::pow(2.0, i / 24) * std::pow(2.0, (i % 24) / 20.0));
    return std::min(f, 20000.0f);
}

// Row type holds the Qs of up to four second-order sections, 0 where there is none: row 0 makes
// the filter flat and row 7 stacks four sections. An unknown type or filter leaves the current Qs
// as they are.
void Chartview::setCutQTable(int type, int filter)
{
    static const float table[10][4] = {
        {0, 0, 0, 0},           {0.707f, 0, 0, 0},      {0.577f, 0, 0, 0},
        {0.5f, 0, 0, 0},        {1.306f, 0.5412f, 0, 0}, {0.577f, 0.577f, 0, 0},
        {0.707f, 0.707f, 0, 0}, {2.536f, 0.9f, 0.601f, 0.51f},
        {0.577f, 0.577f, 0.577f, 0.577f}, {0.5412f, 1.306f, 0.5412f, 1.306f}};
    if ((filter != 0 && filter != 1) || type < 0 || type > 9)
        return;
    float *qs = filter == 0 ? hpfQ : lpfQ;
    std::copy(table[type], table[type] + 4, qs);
}

std::array<float, 4> Chartview::sectionQs(int filter) const
{
    const float *qs = filter == 0 ? hpfQ : lpfQ;
    return {qs[0], qs[1], qs[2], qs[3]};
}

// False for every index while band_count is 0 or -1. A count above kBands is cut, so a true result
// is also a valid array index.
bool Chartview::isBand(int n) const
{
    return n >= 0 && n < std::min(peq.band_count, int(kBands));
}

// The caller must have checked the index. Q is not tested because curveQ replaces the values the
// formulas cannot use.
bool Chartview::bandUsable(int band) const
{
    return std::isfinite(peq.freq[band]) && peq.freq[band] >= 1 && std::isfinite(peq.gain[band]);
}

// Returns the band's samples, recomputed only when its key has changed. They are kept in dB and
// not in pixels, so a resize does not void them.
const Chartview::BandCache &Chartview::bandResponse(int band)
{
    BandCache &cache = bandCaches[band];
    // Band 0 becomes a low shelf and band 3 a high shelf when its type is 127; in all other cases
    // a band is drawn as a peak.
    const int kind = (band == 0 && peq.type[0] == 127) ? 1 : (band == 3 && peq.type[3] == 127) ? 2 : 0;
    // The key takes the Q after curveQ, so Qs of 0 and -1, which draw alike, share one result.
    const BandKey key{peq.freq[band], peq.gain[band], curveQ(peq.q[band]), kind};
    if (cache.valid && cache.key == key)
        return cache;
    const float a = gainFactor(key.gain);
    auto response = [&](float f) {
        switch (kind) {
        case 1: return lowShelfDb(f, key.freq, key.q, a);
        case 2: return highShelfDb(f, key.freq, key.q, a);
        default: return peakingDb(f, key.freq, key.q, a);
        }
    };
    const auto &sumF = sumSampleTable();
    for (int k = 0; k < kSumSamples; ++k)
        cache.sum[k] = response(sumF[k]);
    const auto &bandF = bandSampleTable();
    for (int k = 0; k < kBandSamples; ++k)
        cache.fill[k] = response(bandF[k]);
    cache.key = key;
    cache.valid = true;
    return cache;
}

// Caches both pass filters together. The key holds the section Qs and not the types, since
// applyHPFType and setHPFEnabled change the Qs alone.
const std::array<float, Chartview::kSumSamples> &Chartview::cutResponse()
{
    CutKey key{};
    key.hpf = peq.hpf_freq;
    key.lpf = peq.lpf_freq;
    std::copy(hpfQ, hpfQ + 4, key.hq);
    std::copy(lpfQ, lpfQ + 4, key.lq);
    if (cutValid && cutKey == key)
        return cutCache;
    const auto &sumF = sumSampleTable();
    for (int k = 0; k < kSumSamples; ++k)
        cutCache[k] = cutResponseDb(sumF[k]);
    cutKey = key;
    cutValid = true;
    return cutCache;
}

// ---------------------------------------------------------------- curves

void Chartview::updateBandCurve(int band)
{
    if (band < peq.band_count)
        calcBandCurve(band);
}

// Fills the shared bandPoints, so fillBandCurve must run before the next band is calculated. An
// unusable band leaves the list empty, and nothing is drawn for it.
void Chartview::calcBandCurve(int band)
{
    bandPoints.clear();
    if (band < 0 || band >= kBands || !bandUsable(band))
        return;
    const BandCache &cache = bandResponse(band);
    for (int k = 0; k < kBandSamples; ++k)
        bandPoints.append(QPointF(bandXs[k], (gainMax - cache.fill[k]) * pxPerDb + plotY));
}

void Chartview::fillBandCurve(QPainter &p)
{
    if (bandPoints.isEmpty())
        return;
    QPainterPath path;
    lastX = lastY = -1;
    float lastReadY = zeroDbY;
    bool any = false;
    for (const QPointF &pt : qAsConst(bandPoints)) {
        const float x = float(pt.x());
        const float y = float(pt.y());
        if (!onCanvas(x, y))
            continue;
        any = true;
        lastReadY = y;
        // lastX starts at -1, so this branch runs until a sample right of the left edge has been
        // taken. The outline begins on the 0 dB line at that edge, or at the sample itself when it
        // lies on 0 dB.
        if (lastX <= plotX) {
            if (y == zeroDbY) {
                path.moveTo(x, y);
            } else {
                path.moveTo(plotX, zeroDbY);
                path.lineTo(x, y);
            }
        } else {
            // Samples can step back where bandSampleFreq passes an octave, and those capped at 20
            // kHz share one x; a step back would fold the outline.
            if (x <= lastX)
                continue;
            if (y >= plotY && y <= plotBottomPx)
                path.lineTo(x, y);
            else if (y > plotBottomPx)
                path.lineTo(x, plotBottomPx);
            else
                path.lineTo(x, plotY);
        }
        lastX = x;
        lastY = y;
    }
    if (!any)
        return;
    // Brings the outline to the 0 dB line at the right edge; without it the fill would close along
    // a slanting line back to the start.
    if (lastReadY != zeroDbY)
        path.lineTo(plotRightPx, zeroDbY);
    p.setPen(Qt::transparent);
    p.setBrush(QBrush(fillColor, Qt::Dense3Pattern));
    p.drawPath(path);
}

// Filters in series multiply, so their dB values add. The collected pointers stay valid while
// further bands are computed, since each band has its own entry in bandCaches.
void Chartview::calcSumCurve()
{
    sumPoints.clear();
    const float *bands[kBands];
    int used = 0;
    const int count = std::min(peq.band_count, int(kBands));
    for (int b = 0; b < count; ++b) {
        if (bandUsable(b))
            bands[used++] = bandResponse(b).sum.data();
    }
    const auto &cut = cutResponse();
    for (int k = 0; k < kSumSamples; ++k) {
        float sum = 0;
        for (int j = 0; j < used; ++j)
            sum += bands[j][k];
        sumPoints.append(QPointF(sumXs[k], (gainMax - (cut[k] + sum)) * pxPerDb + plotY));
    }
}

// Strokes the curve in runs, one for each stretch inside the plot. A run that leaves the plot ends
// on the edge it crossed, and the next one starts from the edge where the curve comes back.
void Chartview::drawSumCurve(QPainter &p)
{
    p.setPen(QPen(QBrush(curveColor), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(Qt::NoBrush);
    polyRun.clear();
    lastX = lastY = -1;
    const float top = plotY;
    const float bottom = plotBottomPx;
    bool exitPending = false;
    bool exitBelow = true;
    float exitX = 0;
    // A run is stroked as separate segments: the raster engine draws thick antialiased line
    // segments directly, whereas a polyline goes through the general stroker (several times
    // slower). The square caps close the joints as the bevel joins did.
    auto flush = [&] {
        simplifyRun(polyRun, segmentRun);
        if (!segmentRun.isEmpty())
            p.drawLines(segmentRun.constData(), segmentRun.size());
        polyRun.clear();
    };
    auto boundaryY = [&] { return exitBelow ? bottom : top; };
    for (const QPointF &pt : qAsConst(sumPoints)) {
        const float x = float(pt.x());
        const float y = float(pt.y());
        if (std::isnan(x) || std::isnan(y))
            continue;
        if (lastX <= plotX) {
            // Before the first point inside, points outside only record where the curve was last
            // seen, and the first run starts from that place on the edge. An infinite y counts as
            // outside and needs no test of its own.
            if (y > bottom || y < top) {
                exitPending = true;
                exitBelow = y > bottom;
                exitX = x;
                continue;
            }
            if (exitPending)
                polyRun.append(QPointF(exitX, boundaryY()));
            polyRun.append(QPointF(x, y));
            exitPending = false;
            lastX = x;
            lastY = y;
            continue;
        }
        if (y >= bottom || y <= top) {
            exitPending = true;
            exitBelow = y >= bottom;
            exitX = x;
            // polyRun is empty when the curve was outside already; then only the exit place moves
            // along, ready for the return.
            if (!polyRun.isEmpty()) {
                polyRun.append(QPointF(x, boundaryY()));
                flush();
            }
            continue;
        }
        if (exitPending) {
            polyRun.append(QPointF(exitX, boundaryY()));
            exitPending = false;
        }
        polyRun.append(QPointF(x, y));
        lastX = x;
        lastY = y;
        if (x >= plotRightPx)
            break;
    }
    flush();
}

// --------------------------------------------------------------- markers

void Chartview::drawHalo(QPainter &p, float xM, float yM, qreal penWidth)
{
    p.setPen(linePen(Qt::green, penWidth));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(xM - 11, yM - 11, 22, 22));
}

// The hit square is stored only here, so a band that is not drawn cannot be picked with the mouse.
// It is 20 px wide around a 16 px disc, about 2 px of slack on each side.
void Chartview::drawBandMarker(QPainter &p, int band, bool selected, qreal penWidth)
{
    if (band < 0 || band >= kBands || !bandUsable(band))
        return;
    // Cut to whole Hz, so the marker stands at the frequency drawReadout prints.
    const int f = truncToInt(peq.freq[band]);
    if (f < 1)
        return;
    const float yM = static_cast<float>((gainMax - double(peq.gain[band])) * pxPerDb + plotY);
    const float xM = static_cast<float>((std::log(double(f)) - kLn20) * pxPerLn + plotX);
    if (!onCanvas(xM, yM))
        return;
    bandHitRects[band] = QRectF(truncToInt(xM) - 10, truncToInt(yM) - 10, 20, 20);
    if (selected)
        drawHalo(p, xM, yM, penWidth);
    const QRectF box(xM - 8, yM - 8, 16, 16);
    p.setPen(Qt::white);
    p.setBrush(bandColors[band]);
    p.drawEllipse(box);
    QFont font = chartFont();
    font.setPointSize(8);
    p.setFont(font);
    p.drawText(box, Qt::AlignHCenter, QString::number(band + 1));
}

// A corner has no gain, so the marker's height is fixed at 48 px below the 0 dB line and only x
// carries a value.
void Chartview::drawHLMarker(QPainter &p, int filter, bool selected, qreal penWidth)
{
    if (filter < 0 || filter > 1 || peq.band_count < filter)
        return;
    if ((filter == 0 && !hpfShown) || (filter == 1 && !lpfShown))
        return;
    const float corner = filter == 0 ? peq.hpf_freq : peq.lpf_freq;
    // The negated comparison refuses NaN along with 0 and negative corners.
    if (!(corner > 0) || !std::isfinite(corner))
        return;
    const float xM = static_cast<float>((double(std::log(corner)) - kLn20) * pxPerLn + plotX);
    const float yM = 15 * pxPerDb + plotY + 48;
    if (!onCanvas(xM, yM))
        return;
    QRadialGradient gradient(QPointF(xM, yM), 8);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(0.895735, filter == 0 ? QColor(255, 0, 0) : QColor(0, 255, 0));
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    if (selected)
        drawHalo(p, xM, yM, penWidth);
    p.setPen(Qt::white);
    p.setBrush(gradient);
    p.drawEllipse(QRectF(xM - 8, yM - 8, 16, 16));
    (filter == 0 ? hpfHitRect : lpfHitRect) = QRectF(xM - 10, yM - 10, 20, 20);
}

// The text offsets are multiples of pxPerLn, so both readouts keep their place along the frequency
// axis at any width. The frequency is cut (999.9 shows 999) while Q is rounded (0.77 shows 0.8).
void Chartview::drawReadout(QPainter &p)
{
    const int n = currentPoint;
    const bool band = isBand(n);
    if (!band && n != kHpfPoint && n != kLpfPoint)
        return;
    const float freq = band ? peq.freq[n] : n == kHpfPoint ? peq.hpf_freq : peq.lpf_freq;
    p.setFont(readoutFont());
    p.setPen(Qt::white);
    const float x = static_cast<float>(plotX + pxPerLn * 0.2231435513142097);
    readoutPos.setX(x);
    p.drawText(QPointF(x, readoutPos.y()), QStringLiteral("F:") + QString::number(truncToInt(freq)));
    if (band) {
        const float qx = static_cast<float>(plotX + pxPerLn * 1.791759469228055);
        p.drawText(QPointF(qx, readoutPos.y()),
                   QStringLiteral("Q:") + QString::number(peq.q[n], 'f', 1));
    }
}

void Chartview::drawBypassText(QPainter &p)
{
    QFont font = chartFontOfPixels(truncToInt(20 * pxPerDb));
    font.setWeight(75);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(plotRect(), Qt::AlignCenter, QStringLiteral("EQ BYPASS"));
}

// Each redraw empties the squares and the markers it draws set them again, so hit testing matches
// the latest picture.
void Chartview::clearHitRects()
{
    for (QRectF &r : bandHitRects)
        r = QRectF();
    hpfHitRect = QRectF();
    lpfHitRect = QRectF();
}

QRectF Chartview::bandHitRect(int band) const
{
    return band >= 0 && band < kBands ? bandHitRects[band] : QRectF();
}

// -------------------------------------------------------------- pictures

void Chartview::redrawAll()
{
    if (!drawEnabled || redrawsHeld)
        return;
    // Loads the section Qs from the stored types, replacing any that applyHPFType or setHPFEnabled
    // put there. redrawSelected does not do this and uses the Qs as they are.
    setCutQTable(peq.hpf_type, 0);
    setCutQTable(peq.lpf_type, 1);
    clearHitRects();
    if (!hasGeometry()) {
        displayPixmap = QPixmap();
        pictureKnown = false;
        return;
    }
    // The copy shares its pixels until it is painted on, so gridPixmap stays clean for the next
    // redraw.
    displayPixmap = gridPixmap;
    notePicture(-1);
    if (peq.band_count < 0) {
        showPicture();
        return;
    }
    QPainter p(&displayPixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int count = std::min(peq.band_count, int(kBands));
    // Painting order decides what hides what: fills, sum curve, band markers, corner markers, then
    // the bypass text. hitTest collects the markers in the same order.
    for (int b = 0; b < count; ++b) {
        calcBandCurve(b);
        fillBandCurve(p);
    }
    calcSumCurve();
    drawSumCurve(p);
    for (int b = 0; b < count; ++b)
        drawBandMarker(p, b, false, 2);
    drawHLMarker(p, 0, false, 2);
    drawHLMarker(p, 1, false, 2);
    if (bypass)
        drawBypassText(p);
    // The painter has to leave displayPixmap before showPicture, since repaint runs paintEvent at
    // once and reads it.
    p.end();
    showPicture();
}

// Paints the fills of all bands but the selected one, whose own changes therefore do not void the
// cache. A change to another band's fill has to clear cacheValid.
void Chartview::buildCache()
{
    if (redrawsHeld || !hasGeometry())
        return;
    cachePixmap = gridPixmap;
    QPainter p(&cachePixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::transparent, 2));
    p.setBrush(QBrush(fillColor, Qt::Dense3Pattern));
    const int count = std::min(peq.band_count, int(kBands));
    for (int b = 0; b < count; ++b) {
        if (b == currentPoint)
            continue;
        calcBandCurve(b);
        fillBandCurve(p);
    }
    p.end();
    cachePoint = currentPoint;
    cacheValid = true;
}

// Repaints with the selection marked: the fills of the other bands come from the cache, while the
// selected band's fill, the sum curve and the markers are painted anew.
void Chartview::redrawSelected()
{
    if (!drawEnabled || redrawsHeld)
        return;
    clearHitRects();
    if (!hasGeometry()) {
        displayPixmap = QPixmap();
        pictureKnown = false;
        return;
    }
    notePicture(currentPoint);
    if (peq.band_count < 0) {
        displayPixmap = gridPixmap;
        showPicture();
        return;
    }
    if (!cacheValid || cachePoint != currentPoint)
        buildCache();
    displayPixmap = cachePixmap;
    const int n = currentPoint;
    QPainter p(&displayPixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (isBand(n)) {
        calcBandCurve(n);
        fillBandCurve(p);
    }
    calcSumCurve();
    drawSumCurve(p);
    const int count = std::min(peq.band_count, int(kBands));
    for (int b = 0; b < count; ++b) {
        if (b != n)
            drawBandMarker(p, b, false, 2);
    }
    // The selected corner is drawn after the other so that its halo is not covered; a selected
    // band comes after both for the same reason.
    if (n == kHpfPoint) {
        drawHLMarker(p, 1, false, 2);
        drawHLMarker(p, 0, true, 2);
    } else if (n == kLpfPoint) {
        drawHLMarker(p, 0, false, 2);
        drawHLMarker(p, 1, true, 2);
    } else {
        drawHLMarker(p, 0, false, 2);
        drawHLMarker(p, 1, false, 2);
    }
    if (isBand(n))
        drawBandMarker(p, n, true, 2);
    drawReadout(p);
    if (bypass)
        drawBypassText(p);
    p.end();
    showPicture();
}

void Chartview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, displayPixmap);
}

void Chartview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizedUnseen = !isVisible();
    pictureKnown = false;
    widgetW = event->size().width();
    widgetH = event->size().height();
    calcGeometry();
    // The full redraw comes first because it loads the section Qs; selectPoint then rebuilds the
    // cache in the new size and marks the selection.
    redrawAll();
    if (currentPoint != -1)
        selectPoint(currentPoint);
    emit sizeChange();
}

// A chart laid out before it is first shown (a page built in idle time) had its
// resize then. Shown, it draws what that resize would draw now, as a chart
// sized at its first show does: the selection shared meanwhile included. A
// picture drawn from the same values and selection is that picture already.
void Chartview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!resizedUnseen)
        return;
    // Cleared before the redraws below, so notePicture does not record them and later shows return
    // early until another unseen resize.
    resizedUnseen = false;
    if (pictureKnown && pictured == pictureKeyFor(currentPoint))
        return;
    // The show paints the widget next, as it does after a resize at the show.
    repaintDeferred = true;
    if (currentPoint == -1) {
        redrawAll();
    } else {
        // The resize's full redraw would be painted over whole by the selection's:
        // of it only the section tables it loads stay.
        if (drawEnabled && !redrawsHeld) {
            setCutQTable(peq.hpf_type, 0);
            setCutQTable(peq.lpf_type, 1);
        }
        selectPoint(currentPoint);
    }
    repaintDeferred = false;
}

// A new picture is on screen at once, but for one drawn while the chart is shown.
void Chartview::showPicture()
{
    if (repaintDeferred)
        update();
    else
        repaint();
}

// Only a chart that awaits its first show after an unseen resize needs to know.
void Chartview::notePicture(int selected)
{
    if (!resizedUnseen)
        return;
    pictured = pictureKeyFor(selected);
    pictureKnown = true;
}

// The section Qs are copied as well as the types in peq, because applyHPFType and setHPFEnabled
// can make the two differ.
Chartview::PictureKey Chartview::pictureKeyFor(int selected) const
{
    PictureKey key{peq, selected, bypass, hpfShown, lpfShown, {}, {}};
    std::copy(std::begin(hpfQ), std::end(hpfQ), key.hq);
    std::copy(std::begin(lpfQ), std::end(lpfQ), key.lq);
    return key;
}

// ------------------------------------------------------------ hit testing

void Chartview::growHitRect(QRectF &unionRect, const QRectF &square)
{
    if (!(unionRect.width() > 0 && unionRect.height() > 0)) {
        unionRect = square;
    } else if (square.left() < unionRect.left()) {
        unionRect.setLeft(square.left());
    } else if (square.top() < unionRect.top()) {
        unionRect.setTop(square.top());
    } else if (square.right() > unionRect.right()) {
        unionRect.setRight(square.right());
    } else if (square.bottom() > unionRect.bottom()) {
        unionRect.setBottom(square.bottom());
    }
}

// Collects the markers under the point in the painting order of redrawAll and returns the last,
// the one on top there. The rest stay in hitList: where indexes 2 and 5 overlap, the first press
// selects 5 and the next one there selects 2.
int Chartview::hitTest(const QPointF &point)
{
    hitList.clear();
    // A width of 0 marks the union as unset, so growHitRect starts it from the first square found.
    if (hitUnion.width() > 0 && hitUnion.height() > 0)
        hitUnion.setWidth(0);
    const int count = std::min(peq.band_count, int(kBands));
    for (int b = 0; b < count; ++b) {
        if (rectHit(bandHitRects[b], point)) {
            hitList.append(b);
            growHitRect(hitUnion, bandHitRects[b]);
        }
    }
    if (hpfSelectable && rectHit(hpfHitRect, point)) {
        hitList.append(kHpfPoint);
        growHitRect(hitUnion, hpfHitRect);
    }
    if (lpfSelectable && rectHit(lpfHitRect, point)) {
        hitList.append(kLpfPoint);
        growHitRect(hitUnion, lpfHitRect);
    }
    return hitList.isEmpty() ? -1 : hitList.takeLast();
}

// ------------------------------------------------------------------ mouse

void Chartview::mousePressEvent(QMouseEvent *event)
{
    if (!hasGeometry())
        return;
    pressed = true;
    pressPos = QPoint(roundHalfUp(event->localPos().x()), roundHalfUp(event->localPos().y()));
    int n;
    // A press inside the last union takes the next marker found there; once the list is used up,
    // or the press is elsewhere, the markers are searched again.
    if (!hitList.isEmpty() && hitUnion.contains(QPointF(pressPos)))
        n = hitList.takeLast();
    else
        n = hitTest(QPointF(pressPos));
    currentPoint = n;
    buildCache();
    emit selectChang(n);
    if (n == -1) {
        redrawAll();
        dragging = false;
        setFocus(Qt::OtherFocusReason);
    } else {
        // A Q drag counts from the value at the press, so dragBand applies the whole distance each
        // time and rounding does not build up.
        if (isBand(n))
            pressQ = peq.q[n];
        dragging = true;
        redrawSelected();
    }
}

void Chartview::mouseReleaseEvent(QMouseEvent *)
{
    pressed = false;
}

void Chartview::mouseMoveEvent(QMouseEvent *event)
{
    if (!hasGeometry() || !pressed || !dragging || currentPoint == -1)
        return;
    const int n = currentPoint;
    const QPoint pos(roundHalfUp(event->localPos().x()), roundHalfUp(event->localPos().y()));
    const Qt::MouseButtons buttons = event->buttons();
    // An equality and not a bit test, so nothing is dragged while two buttons are held.
    if (buttons == Qt::LeftButton) {
        if (isBand(n))
            dragBand(n, pos, buttons);
        else if ((n == kHpfPoint && hpfDraggable) || (n == kLpfPoint && lpfDraggable))
            dragPassMarker(n, pos.x());
    } else if (buttons == Qt::RightButton) {
        // freqLock stops the Q drag as well as frequency changes; the left button can still change
        // the gain.
        if (isBand(n) && !freqLock)
            dragBand(n, pos, buttons);
    }
}

// The edges return exact values because the power need not hit them: with a base slightly below e,
// the x of 1000 Hz gives about 999.995, which truncToInt makes 999.
float Chartview::dragFreqAtX(int x) const
{
    if (x <= plotX)
        return 20;
    if (x >= plotX + plotW)
        return 20000;
    return static_cast<float>(std::pow(kFiveDigitE, (x - plotX) / pxPerLn + kLn20Single));
}

void Chartview::dragBand(int n, const QPoint &pos, Qt::MouseButtons buttons)
{
    if (buttons == Qt::LeftButton) {
        // The plot's top is gainMax: with gainMax 15 and 6 px per dB, 36 px below the top gives 15
        // - 36 / 6 = 9 dB. The clamp below covers a pointer outside the plot.
        const float gain = gainMax - (pos.y() - plotY) / pxPerDb;
        if (!freqLock)
            limitBandFreq(n, truncToInt(dragFreqAtX(pos.x())));
        peq.gain[n] = std::clamp(gain, float(gainMin), float(gainMax));
    } else {
        const int dx = pos.x() - pressPos.x();
        // A distance of one pixel or none leaves Q alone; beyond that each pixel is a tenth, so 25
        // px right of the press turn 0.7 into 3.2.
        if (std::abs(dx) > 1) {
            // A held Q that is no number gives the drag no start: it starts from the lowest Q.
            const float base = std::isnan(pressQ) ? kQMin : pressQ;
            peq.q[n] = std::clamp(draggedQ(base, dx), kQMin, kQMax);
        }
    }
    redrawSelected();
    if (bandUsable(n))
        emitPoint(n);
}

void Chartview::dragPassMarker(int n, int x)
{
    const int which = n == kHpfPoint ? 0 : 1;
    const float corner = which == 0 ? peq.hpf_freq : peq.lpf_freq;
    const int dragMin = which == 0 ? hpfDragMin : lpfDragMin;
    const int dragMax = which == 0 ? hpfDragMax : lpfDragMax;
    const bool sameCorners = peq.hpf_freq == peq.lpf_freq;
    if (x <= plotX) {
        // At an edge, a corner already at its drag limit or at the edge value stays put, and so do
        // two equal corners. The redraw and the signal follow in either case.
        if (!sameCorners && corner != dragMin && corner != 20)
            setHLValue(which, 20);
    } else if (x >= plotX + plotW) {
        if (!sameCorners && corner != dragMax && corner != 20000)
            setHLValue(which, 20000);
    } else {
        float f = dragFreqAtX(x);
        // Taking the maximum and then the minimum is defined even if dragMin exceeds dragMax,
        // where std::clamp would not be; dragMax wins then.
        f = std::max(f, float(dragMin));
        f = std::min(f, float(dragMax));
        setHLValue(which, truncToInt(f));
    }
    redrawSelected();
    emitPoint(n);
}

void Chartview::emitPoint(int n)
{
    // The braces zero all fields, so gain and q stay 0 for a corner. The 16-bit frequency has room
    // for the 20000 Hz at the plot's right edge.
    GEQ_Param point{};
    if (n == kHpfPoint || n == kLpfPoint) {
        // The receivers act on band points only; a corner carries no gain or Q.
        point.freq = truncToInt16(n == kHpfPoint ? peq.hpf_freq : peq.lpf_freq);
    } else {
        point.gain = peq.gain[n];
        point.q = peq.q[n];
        point.freq = truncToInt16(peq.freq[n]);
    }
    point.index = static_cast<int16_t>(n);
    emit valueChange(point);
}

// ---------------------------------------------------------------- setters

void Chartview::setPeqParam(PEQ_Param param)
{
    peq = param;
    const int count = std::min(peq.band_count, int(kBands));
    for (int b = 0; b < count; ++b) {
        // NaN passes both comparisons and is kept; bandUsable then leaves that band out of the
        // drawing. The corners are not limited here.
        if (peq.freq[b] > bandFreqMax)
            peq.freq[b] = bandFreqMax;
        else if (peq.freq[b] < bandFreqMin)
            peq.freq[b] = bandFreqMin;
    }
    // Every band may have changed, so the cached fills are void. redrawAll paints without a
    // selection, though currentPoint keeps its value.
    cacheValid = false;
    redrawAll();
}

PEQ_Param Chartview::peqParam() const
{
    return peq;
}

// The selection is stored even with drawing off, and no signal is sent. n is not checked here; the
// drawing tests it with isBand, so an unknown index just shows no selected marker.
void Chartview::selectPoint(int n)
{
    currentPoint = n;
    if (!drawEnabled)
        return;
    if (n == -1) {
        redrawAll();
    } else {
        buildCache();
        redrawSelected();
    }
}

int Chartview::PEQ_N_Value() const
{
    return currentPoint;
}

void Chartview::setSelectedFreq(float hz)
{
    // This admits indexes past the last band, but limitBandFreq writes only where isBand holds, so
    // they change no frequency.
    if (currentPoint < 0 || currentPoint > 99)
        return;
    if (!freqLock && std::isfinite(hz))
        limitBandFreq(currentPoint, truncToInt(hz));
    redrawSelected();
}

// Unlike a drag, this takes a finite gain without clamping it to gainMin..gainMax. A gain that is
// not finite leaves the old value and still redraws.
void Chartview::setSelectedGain(float db)
{
    if (currentPoint < 0 || currentPoint >= kBands)
        return;
    if (std::isfinite(db))
        peq.gain[currentPoint] = db;
    redrawSelected();
}

// A Q of 0 or below is stored as given; curveQ replaces it for drawing only.
void Chartview::setSelectedQ(float q)
{
    if (currentPoint < 0 || currentPoint >= kBands)
        return;
    if (std::isfinite(q))
        peq.q[currentPoint] = q;
    redrawSelected();
}

void Chartview::setBypass(bool on)
{
    bypass = on;
    // redrawSelected keeps the selection's halo and readout, which redrawAll would drop. The type
    // setters below choose in the same way.
    if (currentPoint == -1)
        redrawAll();
    else
        redrawSelected();
}

// Stores the clamped corner without redrawing, which is left to the callers. It checks neither the
// selection nor the drag limits, and a which other than 0 or 1 changes nothing.
void Chartview::setHLValue(int which, int hz)
{
    if (which == 0)
        peq.hpf_freq = hz > hpfMax ? hpfMax : hz < hpfMin ? hpfMin : hz;
    else if (which == 1)
        peq.lpf_freq = hz > lpfMax ? lpfMax : hz < lpfMin ? lpfMin : hz;
}

// Enabling drawing clears the selection of every chart; only a press tells the pages.
void Chartview::setDrawEnabled(bool on)
{
    drawEnabled = on;
    if (!on)
        return;
    currentPoint = -1;
    redrawAll();
}

// While held, redrawAll, redrawSelected and buildCache return at once but the setters go on
// storing values. Releasing draws nothing by itself, so a redraw has to follow it.
void Chartview::holdRedraws()
{
    redrawsHeld = true;
}

// The band fills cached before the hold may no longer match the values.
void Chartview::releaseRedraws()
{
    redrawsHeld = false;
    cacheValid = false;
}

void Chartview::setHLSelectable(bool hpf, bool lpf)
{
    hpfSelectable = hpf;
    lpfSelectable = lpf;
}

// Hides the marker and not the filter's effect on the curve. There is no redraw here; ShowEQ gets
// one from its closing call to setBypass.
void Chartview::setHPFVisible(bool on)
{
    hpfShown = on;
}

void Chartview::setLPFVisible(bool on)
{
    lpfShown = on;
}

// The type is stored for redrawAll to reload, and the Qs are loaded at once for redrawSelected,
// which does not look at the type.
void Chartview::setHPFType(int type)
{
    peq.hpf_type = type;
    setCutQTable(type, 0);
    if (currentPoint == -1)
        redrawAll();
    else
        redrawSelected();
}

void Chartview::setLPFType(int type)
{
    peq.lpf_type = type;
    setCutQTable(type, 1);
    if (currentPoint == -1)
        redrawAll();
    else
        redrawSelected();
}

void Chartview::limitBandFreq(int band, int hz)
{
    // In these modes band 0 stays at or below 1000 Hz and band 3 at or above 4000 Hz: 1500 Hz for
    // band 0 becomes 1000. The clamp to the band range comes last and wins where the two conflict.
    if (band0LimitMode == 1 && band == 0 && hz > 1000)
        hz = 1000;
    if (band3LimitMode == 4 && band == 3 && hz < 4000)
        hz = 4000;
    if (!isBand(band))
        return;
    peq.freq[band] = static_cast<float>(std::clamp(hz, bandFreqMin, bandFreqMax));
    // The band left out of the cached fills can move freely; a move of another band makes them
    // stale.
    if (band != cachePoint)
        cacheValid = false;
}

// cutResponseDb skips sections with a Q of 0, so four zeros make the filter flat while
// peq.hpf_type is kept for switching it on again.
void Chartview::setHPFEnabled(bool on)
{
    if (on)
        setCutQTable(peq.hpf_type, 0);
    else
        std::fill(hpfQ, hpfQ + 4, 0.0f);
}

void Chartview::setLPFEnabled(bool on)
{
    if (on)
        setCutQTable(peq.lpf_type, 1);
    else
        std::fill(lpfQ, lpfQ + 4, 0.0f);
}

// A minimum below the floor only raises the minimum to the floor; otherwise a maximum above the
// ceiling only lowers the maximum to the ceiling; otherwise both are taken. An inverted pair
// (min > max) is refused, and no outcome leaves the minimum above the maximum.
static void applyRange(int &lo, int &hi, int min, int max, int floor, int ceiling)
{
    if (min > max)
        return;
    const int oldLo = lo;
    const int oldHi = hi;
    // With floor 20, ceiling 20000 and a range of 20..20000, a request for 10..5000 gives
    // 20..20000: the maximum asked for is not taken.
    if (min < floor) {
        lo = floor;
    } else if (max > ceiling) {
        hi = ceiling;
    } else {
        lo = min;
        hi = max;
    }
    // A raised floor can pass the old maximum: with a range of 20..100 and a floor of 200, a
    // minimum of 50 would give 200..100, so the old pair is put back.
    if (lo > hi) {
        lo = oldLo;
        hi = oldHi;
    }
}

// Applies to frequencies set from now on; bands already in peq keep theirs until they are set
// again.
void Chartview::setFreqRange(int min, int max)
{
    applyRange(bandFreqMin, bandFreqMax, min, max, 20, 20000);
}

// The current band range serves as floor and ceiling, so a setFreqRange that should count here has
// to come first.
void Chartview::setHPFRange(int min, int max)
{
    applyRange(hpfMin, hpfMax, min, max, bandFreqMin, bandFreqMax);
}

void Chartview::setLPFRange(int min, int max)
{
    applyRange(lpfMin, lpfMax, min, max, bandFreqMin, bandFreqMax);
}

// Works only while a corner is selected, but the argument, not the selection, decides which of the
// two changes.
void Chartview::setHLFreq(int which, int hz)
{
    if (currentPoint < kHpfPoint || currentPoint > kLpfPoint)
        return;
    setHLValue(which, hz);
    redrawSelected();
}

void Chartview::setHLFromX(int which, float x)
{
    if (currentPoint < kHpfPoint || currentPoint > kLpfPoint || !hasGeometry())
        return;
    const float corner = which == 0 ? peq.hpf_freq : peq.lpf_freq;
    int hz;
    if (x <= plotX)
        hz = 20;
    else if (x >= plotX + plotW)
        hz = 20000;
    else
        hz = truncToInt(std::pow(kFiveDigitE, (x - plotX) / pxPerLn + kLn20));
    // A corner already at the edge value needs no redraw.
    if ((hz == 20 || hz == 20000) && corner == hz)
        return;
    setHLValue(which, hz);
    redrawSelected();
}

// Positions 0 to 1000 run evenly over the three decades: 500 gives 20 * 10^1.5, that is 632 Hz.
// The corner is read back after setHLValue, so the result shows the clamping; 0 means nothing was
// set.
int Chartview::setHLPosition(int which, int pos)
{
    if (currentPoint < kHpfPoint || currentPoint > kLpfPoint)
        return 0;
    int hz;
    if (pos == 0)
        hz = 20;
    else if (pos == 1000)
        hz = 20000;
    else if (hasGeometry())
        hz = truncToInt(std::pow(kFiveDigitE, plotW / 1000 * pos / pxPerLn + kLn20Single));
    else
        return 0;
    setHLValue(which, hz);
    redrawSelected();
    return truncToInt(which == 0 ? peq.hpf_freq : peq.lpf_freq);
}

// Reverse of setHLPosition, cut to a whole step: 632 Hz lies at 499.9 and gives 499.
int Chartview::HLPosition(int which) const
{
    const float corner = which == 0 ? peq.hpf_freq : peq.lpf_freq;
    if (!hasGeometry() || !(corner > 0))
        return 0;
    return truncToInt((std::log(double(corner)) - kLn20) * pxPerLn / (plotW / 1000));
}

void Chartview::setBandType(int band, int type)
{
    // Types can be set for the first five bands only, and of these bandResponse looks at bands 0
    // and 3.
    if (band < 0 || band > 4)
        return;
    peq.type[band] = type;
    cacheValid = false;
    if (currentPoint == -1)
        redrawAll();
    else
        redrawSelected();
}

int Chartview::bandType(int band) const
{
    return band >= 0 && band < kBands ? peq.type[band] : 0;
}

// Leaves the redraw to the caller; limitBandFreq marks the cached fills stale where needed. With
// freqLock on, the call does nothing.
void Chartview::setBandFreq(int band, int hz)
{
    if (!freqLock)
        limitBandFreq(band, hz);
}

// Loads the Qs without storing the type, so they last until the next redrawAll, which reloads them
// from peq.hpf_type. Nothing is redrawn here.
void Chartview::applyHPFType(int type)
{
    setCutQTable(type, 0);
}

void Chartview::applyLPFType(int type)
{
    setCutQTable(type, 1);
}
