// Times the EQ chart: one full redraw and one drag step (move event ->
// valueChange -> repaint) at two sizes. Run on demand:
//   chartbench [picture.png]
// With a file name it also saves the pictures with a band selected and, in
// *.bypass.png, bypassed with the high-pass marker selected.

#include "eq/chartview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

PEQ_Param sevenBandCurve()
{
    PEQ_Param peq;
    // Zeroing the whole struct first gives the fields not set below a known value, so repeated
    // runs draw the same curve.
    std::memset(&peq, 0, sizeof(peq));
    const float freq[7] = {60, 150, 400, 1000, 2500, 6000, 12000};
    const float gain[7] = {6, -4, 3, -8, 5, -3, 9};
    const float q[7] = {1.0f, 2.0f, 0.7f, 4.0f, 1.5f, 3.0f, 0.8f};
    for (int b = 0; b < 7; ++b) {
        peq.freq[b] = freq[b];
        peq.gain[b] = gain[b];
        peq.q[b] = q[b];
    }
    peq.hpf_freq = 35;
    peq.lpf_freq = 16000;
    peq.hpf_type = 4;
    peq.lpf_type = 7;
    peq.band_count = 7;
    return peq;
}

// Sorts the caller's vector in place and takes the element at n/2, so it needs at least one
// sample. For 200 samples that is ns[100], the upper of the two middle ones, not their mean.
double medianMs(std::vector<qint64> &ns)
{
    std::sort(ns.begin(), ns.end());
    return ns[ns.size() / 2] / 1.0e6;
}

// sendEvent delivers the event directly and returns once it has been handled, so a timer around
// this call covers the handler. button is the one that changed, buttons those held afterwards.
void sendMouse(QWidget *w, QEvent::Type type, QPointF pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, w->mapToGlobal(pos.toPoint()), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void measure(int width, int height, const QString &pngPath)
{
    Chartview chart;
    chart.resize(width, height);
    chart.show();
    // Handles the pending show and paint events here so that they do not fall into the first timed
    // round.
    QApplication::processEvents();
    const PEQ_Param peq = sevenBandCurve();
    chart.setPeqParam(peq);

    const int rounds = 200;
    std::vector<qint64> full;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        chart.setPeqParam(peq);
        full.push_back(timer.nsecsElapsed());
    }

    int emitted = 0;
    QObject::connect(&chart, &Chartview::valueChange, [&emitted](GEQ_Param) { ++emitted; });
    const QPointF marker = chart.bandHitRect(3).center();
    sendMouse(&chart, QEvent::MouseButtonPress, marker, Qt::LeftButton, Qt::LeftButton);
    std::vector<qint64> drag;
    for (int i = 0; i < rounds; ++i) {
        // x runs from -20 to 19 and y from -15 to 14 around the marker: i = 45 gives (-15, 0).
        // Neighbouring steps always differ, so no move repeats the position before it.
        const QPointF pos = marker + QPointF((i % 40) - 20, (i % 30) - 15);
        timer.start();
        sendMouse(&chart, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
        drag.push_back(timer.nsecsElapsed());
    }
    sendMouse(&chart, QEvent::MouseButtonRelease, marker, Qt::LeftButton, Qt::NoButton);

    QTextStream(stdout) << width << " x " << height << ": full redraw " << medianMs(full)
                        << " ms, drag step " << medianMs(drag) << " ms (median of " << rounds
                        << ", " << emitted << " valueChange)\n";

    if (!pngPath.isEmpty()) {
        // The drag edits the curve, so the starting one is put back before the pictures are taken.
        chart.setPeqParam(peq);
        chart.selectPoint(3);
        chart.picture().save(pngPath);
        chart.selectPoint(Chartview::kHpfPoint);
        chart.setBypass(true);
        // The suffix goes after the full name: a.png gives a.png.bypass.png, and the large size
        // a.png.large.png.bypass.png.
        chart.picture().save(pngPath + QStringLiteral(".bypass.png"));
        chart.setBypass(false);
        chart.selectPoint(-1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString png = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    measure(670, 210, png);
    measure(1900, 500, png.isEmpty() ? QString() : png + QStringLiteral(".large.png"));
    return 0;
}
