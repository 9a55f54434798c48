/*
 * Keeps one parametric EQ's settings, turns them into response curves and lets the user change
 * them with the mouse. Settings come in through the setters and are held as members; the band and
 * pass-filter responses sit in caches guarded by keys, and the curves are drawn into pixmaps, of
 * which displayPixmap is the one offered to outside readers. Results go back through the signals.
 * The selected point is static, so all charts in the process share it.
 */
#ifndef CHARTVIEW_H
#define CHARTVIEW_H

#include "eq/eqparams.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QVector>
#include <QWidget>

#include <array>

class QPainter;

// Frequency-response chart of one channel's parametric EQ. Everything is
// painted into off-screen pixmaps when data or selection change; the paint
// handler only copies the finished picture.
class Chartview : public QWidget
{
    Q_OBJECT

public:
    // Sizes the colour, hit rectangle and cache arrays alike, so usable band indexes run from 0 to
    // 30.
    static constexpr int kBands = 31;
    // Both ends count: 743 - 27 + 1 = 717, and for the fill below 252 - 8 + 1 = 245. The cache
    // arrays take their length from these constants, so a changed sample range needs a changed
    // count.
    static constexpr int kSumSamples = 717;  // samples 27..743
    static constexpr int kBandSamples = 245; // samples 8..252
    // The marker numbers lie well above the last band index, 30, which lets a single int name
    // either a band or a pass filter.
    static constexpr int kHpfPoint = 100;
    static constexpr int kLpfPoint = 200;
    // A selected point other than nothing (-1) and the pass-filter markers: a band.
    static constexpr bool namesBand(int point)
    {
        // This is no bounds check: 31 or -2 also yields true. Test the range separately before
        // using the number as an index into a kBands array.
        return point != -1 && point != kHpfPoint && point != kLpfPoint;
    }

    explicit Chartview(QWidget *parent = nullptr);
    ~Chartview() override;

    // Feeding and steering
    void setPeqParam(PEQ_Param param);
    PEQ_Param peqParam() const;
    void selectPoint(int n);
    int PEQ_N_Value() const;
    void setSelectedFreq(float hz);
    void setSelectedGain(float db);
    void setSelectedQ(float q);
    void setBypass(bool on);
    void setHLValue(int which, int hz);
    void setDrawEnabled(bool on);
    // Between these two calls the chart keeps every value it is given but
    // draws nothing: a caller that sets many values and then has the chart
    // drawn whole (setDrawEnabled(true)) skips the pictures in between.
    void holdRedraws();
    void releaseRedraws();
    void setHLSelectable(bool hpf, bool lpf);
    void setHPFVisible(bool on);
    void setLPFVisible(bool on);
    void setHPFType(int type);
    void setLPFType(int type);
    void limitBandFreq(int band, int hz);

    // Rarely used steering
    void setHPFEnabled(bool on);
    void setLPFEnabled(bool on);
    void setFreqRange(int min, int max);
    void setHPFRange(int min, int max);
    void setLPFRange(int min, int max);
    void setHLFreq(int which, int hz);
    void setHLFromX(int which, float x);
    int setHLPosition(int which, int pos);
    int HLPosition(int which) const;
    void setBandType(int band, int type);
    int bandType(int band) const;
    void setBandFreq(int band, int hz);
    void applyHPFType(int type);
    void applyLPFType(int type);

    // Response of one analog prototype section, in dB
    static float peakingDb(float f, float f0, float q, float a);
    static float lowShelfDb(float f, float f0, float q, float a);
    static float highShelfDb(float f, float f0, float q, float a);
    static float hpfSectionDb(float f, float fc, float q);
    static float lpfSectionDb(float f, float fc, float q);
    // Unlike the section functions above, this is not static, because it needs the chart's own
    // filter settings. Decibel values of cascaded sections add, so two sections at -3 dB each make
    // -6 dB.
    float cutResponseDb(float f) const;
    static float sumSampleFreq(int i);
    static float bandSampleFreq(int i);

    // Coordinate mappings of the plot
    float freqToX(float f) const;
    float xToFreq(float x) const;
    QPointF toPoint(float f, float gain) const;
    int plotLeft() const;
    int plotRight() const;

    // Read-only views for pages, tests and tools
    bool hasGeometry() const;
    QRectF plotRect() const;
    // The two scales start at 0 until the geometry has been worked out, so a caller must not
    // divide by them before then.
    float pixelsPerDb() const { return pxPerDb; }
    float pixelsPerLn() const { return pxPerLn; }
    float zeroDbLine() const { return zeroDbY; }
    int plotBottom() const { return plotBottomPx; }
    float readoutBaseline() const { return readoutPos.y(); }
    QFont readoutFont() const;
    QRectF bandHitRect(int band) const;
    QRectF hpfHitSquare() const { return hpfHitRect; }
    QRectF lpfHitSquare() const { return lpfHitRect; }
    // Hands out a reference to the member, as sumCurve() does. It dies with the widget and shows
    // later redraws, so copy it to keep a particular state.
    const QPixmap &picture() const { return displayPixmap; }
    const QList<QPointF> &sumCurve() const { return sumPoints; }
    std::array<float, 4> sectionQs(int filter) const;
    bool isBypassed() const { return bypass; }
    bool isDrawEnabled() const { return drawEnabled; }
    bool hpfIsSelectable() const { return hpfSelectable; }
    bool lpfIsSelectable() const { return lpfSelectable; }
    bool hpfIsShown() const { return hpfShown; }
    bool lpfIsShown() const { return lpfShown; }

    // Set directly by the channel pages
    bool freqLock = false;
    // These are plain fields: assigning one runs no code, so by itself it neither repaints the
    // chart nor emits a signal.
    bool hpfDraggable = true;
    bool lpfDraggable = true;
    int hpfDragMin = 20, hpfDragMax = 20000;
    int lpfDragMin = 20, lpfDragMax = 20000;
    int hpfMin = 20, hpfMax = 20000;
    int lpfMin = 20, lpfMax = 20000;
    int band0LimitMode = 0;
    int band3LimitMode = 0;

    static const QColor fillColor;
    static const QColor curveColor;
    // With the initial limits of -15 and 15 dB the span is 30 dB, which this step divides into 6
    // equal parts.
    static constexpr int gridStepDb = 5;

signals:
    void valueChange(GEQ_Param param);
    void RangeChange();
    void selectChang(int point);
    void sizeChange();

public slots:
    void timerPaintIcon();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Per-band responses at the sample grids, recomputed only when the band changes.
    struct BandKey {
        // The inputs a cached band response is matched by. A further parameter that affects the
        // curve has to join both this struct and its comparison, or an outdated response would be
        // reused.
        float freq, gain, q;
        int32_t type;
        bool operator==(const BandKey &o) const;
    };
    // One entry holds 717 + 245 floats, about 3.8 kB, and the 31 entries together about 119 kB.
    // They are stored inside the widget object itself, which makes it a large object for a stack.
    struct BandCache {
        BandKey key{};
        // Needed besides the key, since a zeroed key could equal a real one and make the empty
        // arrays pass for a result.
        bool valid = false;
        std::array<float, kSumSamples> sum{};
        std::array<float, kBandSamples> fill{};
    };
    struct CutKey {
        float hpf, lpf;
        float hq[4], lq[4];
        bool operator==(const CutKey &o) const;
    };
    // Everything the picture on display was drawn from, besides the geometry.
    struct PictureKey {
        PEQ_Param peq;
        int32_t selected;
        int32_t bypass, hpfShown, lpfShown;
        // Copied separately because the section Q values live in hpfQ and lpfQ, outside the
        // PEQ_Param.
        float hq[4], lq[4];
        bool operator==(const PictureKey &o) const;
    };

    void calcGeometry();
    void drawGrid();
    void initBandColors();
    void setCutQTable(int type, int filter);
    void redrawAll();
    void redrawSelected();
    void notePicture(int selected);
    void showPicture();
    PictureKey pictureKeyFor(int selected) const;
    void buildCache();
    bool canDraw() const;
    void clearHitRects();
    void updateBandCurve(int band);
    void calcBandCurve(int band);
    void fillBandCurve(QPainter &p);
    void calcSumCurve();
    void drawSumCurve(QPainter &p);
    void drawBandMarker(QPainter &p, int band, bool selected, qreal penWidth);
    void drawHLMarker(QPainter &p, int filter, bool selected, qreal penWidth);
    void drawReadout(QPainter &p);
    float readoutBaselineY() const;
    void drawBypassText(QPainter &p);
    void drawHalo(QPainter &p, float xM, float yM, qreal penWidth);
    int hitTest(const QPointF &point);
    static void growHitRect(QRectF &unionRect, const QRectF &square);

    bool isBand(int n) const;
    bool bandUsable(int band) const;
    const BandCache &bandResponse(int band);
    const std::array<float, kSumSamples> &cutResponse();
    void updateSampleXs();
    float dragFreqAtX(int x) const;
    void dragBand(int n, const QPoint &pos, Qt::MouseButtons buttons);
    void dragPassMarker(int n, int x);
    void emitPoint(int n);

    // One selection for all instances: a change made through one chart is what the others read
    // too.
    static int currentPoint;

    QPixmap gridPixmap, cachePixmap, displayPixmap;
    PictureKey pictured{};
    // While this is false, pictured is only zeros and describes no picture, so a match with it
    // means nothing.
    bool pictureKnown = false;
    bool resizedUnseen = false;
    bool repaintDeferred = false;
    // Starts at -2 because -1 already stands for "nothing selected"; the initial value thus
    // matches no real selection.
    int cachePoint = -2;
    bool cacheValid = false;
    int plotBottomPx = 0;
    int plotRightPx = 0;
    int bandFreqMax = 20000, bandFreqMin = 20;
    bool hpfShown = true, lpfShown = true;
    float zeroDbY = 0;
    QColor bandColors[kBands];
    QRectF bandHitRects[kBands];
    QRectF hpfHitRect, lpfHitRect;
    bool bypass = false;
    bool drawEnabled = true;
    bool redrawsHeld = false;
    QPointF readoutPos;
    // A widget's size is not negative, so -1 differs from any real width or height and marks the
    // size as not yet taken.
    float widgetW = -1, widgetH = -1;
    float plotX = 0, plotY = 0, plotW = 0, plotH = 0;
    float marginLeft = 20, marginRight = 10, marginBottom = 15, marginTop = 10;
    int gainMax = 15, gainMin = -15;
    int labelFontSize = 8, labelWidth = 20;
    float pxPerDb = 0, pxPerLn = 0;
    float hpfQ[4] = {0, 0, 0, 0};
    float lpfQ[4] = {0, 0, 0, 0};
    float lastX = -1, lastY = -1;
    QList<QPointF> sumPoints, bandPoints;
    QVector<QPointF> polyRun;
    QVector<QLineF> segmentRun;
    PEQ_Param peq{};

    // Interaction
    QPoint pressPos;
    float pressQ = 0;
    bool pressed = false;
    bool dragging = false;
    QList<int> hitList;
    QRectF hitUnion;
    bool hpfSelectable = true, lpfSelectable = true;

    // Caches
    std::array<BandCache, kBands> bandCaches;
    CutKey cutKey{};
    // Plays the same part for cutKey as the valid flag does for a band: zeros in the key alone
    // prove nothing.
    bool cutValid = false;
    std::array<float, kSumSamples> cutCache{};
    // Has the same length as the sum arrays, as bandXs has with the fill arrays, so one index
    // serves both position and response.
    std::array<float, kSumSamples> sumXs{};
    std::array<float, kBandSamples> bandXs{};
};

#endif // CHARTVIEW_H
