// The chart's picture is held against reference renderings: drawing may get
// faster, but what the user sees stays the same within a small tolerance.
// PANEL_WRITE_CHART_REFERENCE=1 writes the references anew (after a change
// of look that is meant).
#include "chartsupport.h"

#include <QDir>
#include <QImage>

namespace {

PEQ_Param sevenBands()
{
    return makeCurve({{60, 6, 1.0f}, {150, -4, 2.0f}, {400, 3, 0.7f}, {1000, -8, 4.0f}, {2500, 5, 1.5f},
                      {6000, -3, 3.0f}, {12000, 9, 0.8f}},
                     35, 16000, 4, 7);
}

QString referencePath(const QString &name)
{
    return QStringLiteral(PANEL_CHART_REFERENCE_DIR) + QLatin1Char('/') + name + QStringLiteral(".png");
}

struct Difference
{
    double meanAbs = 0;     // mean absolute channel difference, 0..255
    double farShare = 0;    // share of pixels unlike every reference pixel within one pixel of them
};

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Antialiased edges may fall a fraction of a pixel differently: a pixel counts as far off only
// when no reference pixel in its 3 x 3 neighbourhood is within 40 of it in every channel.
Difference compare(const QImage &a, const QImage &b)
{
    Difference d;
    qint64 sum = 0;
    qint64 far = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb ref = b.pixel(x, y);
            sum += std::abs(qRed(pa[x]) - qRed(ref)) + std::abs(qGreen(pa[x]) - qGreen(ref))
                   + std::abs(qBlue(pa[x]) - qBlue(ref));
            int best = channelDistance(pa[x], ref);
            for (int dy = -1; dy <= 1 && best > 40; ++dy) {
                for (int dx = -1; dx <= 1 && best > 40; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < b.width() && ny < b.height())
                        best = std::min(best, channelDistance(pa[x], b.pixel(nx, ny)));
                }
            }
            if (best > 40)
                ++far;
        }
    }
    const double pixels = double(a.width()) * a.height();
    d.meanAbs = sum / (3 * pixels);
    d.farShare = far / pixels;
    return d;
}

} // namespace

class TestEqChartLook : public QObject
{
    Q_OBJECT

private slots:
    void matchesReference_data();
    void matchesReference();
};

void TestEqChartLook::matchesReference_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("selected");   // -1 none, a band, or a pass marker
    QTest::addColumn<bool>("dragged");   // band 3 moved by a drag before the picture
    QTest::addColumn<bool>("bypass");
    QTest::newRow("small, nothing selected") << "small-plain" << QSize(670, 210) << -1 << false << false;
    QTest::newRow("small, band selected") << "small-band" << QSize(670, 210) << 3 << false << false;
    QTest::newRow("small, band dragged") << "small-drag" << QSize(670, 210) << 3 << true << false;
    QTest::newRow("small, bypass, high-pass selected") << "small-bypass" << QSize(670, 210)
                                                       << int(Chartview::kHpfPoint) << false << true;
    QTest::newRow("large, band dragged") << "large-drag" << QSize(1900, 500) << 3 << true << false;
    // As tall as in the panel's own window: the readout keeps its line three dB-steps below the plot.
    QTest::newRow("panel window, band selected") << "window-band" << QSize(1000, 218) << 5 << false << false;
    // Taller than the readout's own line allows: the readout's digits rest on the bottom edge.
    QTest::newRow("300, band selected") << "300-band" << QSize(1000, 300) << 5 << false << false;
    QTest::newRow("tall, band selected") << "tall-band" << QSize(1000, 700) << 5 << false << false;
    QTest::newRow("tall, low-pass selected") << "tall-lowpass" << QSize(1000, 700) << int(Chartview::kLpfPoint)
                                             << false << false;
}

void TestEqChartLook::matchesReference()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(int, selected);
    QFETCH(bool, dragged);
    QFETCH(bool, bypass);

    auto chart = shownChart(size.width(), size.height());
    chart->setPeqParam(sevenBands());
    if (dragged) {
        const QPointF marker = chart->bandHitRect(3).center();
        press(chart.get(), marker);
        for (int i = 1; i <= 12; ++i)
            dragTo(chart.get(), marker + QPointF(3 * i, -2 * i));
        release(chart.get(), marker + QPointF(36, -24));
    }
    if (selected != -1)
        chart->selectPoint(selected);
    if (bypass)
        chart->setBypass(true);
    const QImage image = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);

    if (qEnvironmentVariableIsSet("PANEL_WRITE_CHART_REFERENCE")) {
        QDir().mkpath(QStringLiteral(PANEL_CHART_REFERENCE_DIR));
        QVERIFY(image.save(referencePath(name)));
        QSKIP("reference written");
    }
    QImage reference(referencePath(name));
    QVERIFY2(!reference.isNull(), qPrintable(referencePath(name)));
    reference = reference.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), reference.size());
    const Difference d = compare(image, reference);
    const QString detail = QStringLiteral("mean difference %1, far-off pixels %2 %")
                               .arg(d.meanAbs, 0, 'f', 3)
                               .arg(d.farShare * 100, 0, 'f', 3);
    if (d.meanAbs > 1.0 || d.farShare > 0.001)
        image.save(QDir::temp().filePath(name + QStringLiteral(".actual.png")));
    QVERIFY2(d.meanAbs <= 1.0, qPrintable(detail));
    QVERIFY2(d.farShare <= 0.001, qPrintable(detail));
}

QTEST_MAIN(TestEqChartLook)
#include "test_eq_chartlook.moc"
