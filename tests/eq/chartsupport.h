/*
 * Gives the chart tests their input and their yardstick. makeCurve builds a parameter set,
 * shownChart a visible chart, and press, dragTo and release pass mouse events straight to the
 * widget through sendMouse. The functions in reference compute the response in dB at one frequency
 * from the analog formulas, without using the chart's own code, so a test can compare the two.
 */
#ifndef CHARTSUPPORT_H
#define CHARTSUPPORT_H

#include "eq/chartview.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

#include <cmath>
#include <complex>
#include <cstring>
#include <initializer_list>
#include <memory>

struct TestBand {
    float freq, gain, q;
};

// Clearing the whole struct first leaves unused bands at 0. The list must not be longer than the
// band arrays, as nothing checks b.
inline PEQ_Param makeCurve(std::initializer_list<TestBand> bands, float hpf = 20, float lpf = 20000,
                           int hpfType = 0, int lpfType = 0)
{
    PEQ_Param peq;
    std::memset(&peq, 0, sizeof(peq));
    int b = 0;
    for (const TestBand &band : bands) {
        peq.freq[b] = band.freq;
        peq.gain[b] = band.gain;
        peq.q[b] = band.q;
        ++b;
    }
    peq.band_count = b;
    peq.hpf_freq = hpf;
    peq.lpf_freq = lpf;
    peq.hpf_type = hpfType;
    peq.lpf_type = lpfType;
    return peq;
}

// A top-level chart shown on the offscreen platform: the show delivers its first resize.
inline std::unique_ptr<Chartview> shownChart(int w = 670, int h = 210)
{
    auto chart = std::make_unique<Chartview>();
    chart->resize(w, h);
    chart->show();
    return chart;
}

inline void sendMouse(QWidget *w, QEvent::Type type, QPointF pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, w->mapToGlobal(pos.toPoint()), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

inline void press(QWidget *w, QPointF pos, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonPress, pos, button, button);
}

inline void release(QWidget *w, QPointF pos, Qt::MouseButton button = Qt::LeftButton)
{
    // Qt leaves the released button out of the held buttons, hence NoButton here, while press
    // names its button in both places.
    sendMouse(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

// A move with the button still held (QTest::mouseMove carries no buttons in Qt 5).
inline void dragTo(QWidget *w, QPointF pos, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, button);
}

// Reference responses from the analog prototypes, s = j f / f0, in dB.
namespace reference {

using cd = std::complex<double>;

inline double db(cd h)
{
    return 20.0 * std::log10(std::abs(h));
}

// The root a = 10^(gain/40) enters above and below the line, so at f = f0, where s * s + 1 is 0,
// the ratio is a * a, exactly gainDb.
inline double peaking(double f, double f0, double q, double gainDb)
{
    const double a = std::pow(10.0, gainDb / 40.0);
    const cd s(0, f / f0);
    return db((s * s + s * a / q + 1.0) / (s * s + s / (a * q) + 1.0));
}

// Far below f0 this tends to a * a, the full gain, and far above to a / a, or 0 dB; highShelf is
// its mirror image.
inline double lowShelf(double f, double f0, double q, double gainDb)
{
    const double a = std::pow(10.0, gainDb / 40.0);
    const cd s(0, f / f0);
    const double k = std::sqrt(a) / q;
    return db(a * (s * s + s * k + a) / (a * s * s + s * k + 1.0));
}

inline double highShelf(double f, double f0, double q, double gainDb)
{
    const double a = std::pow(10.0, gainDb / 40.0);
    const cd s(0, f / f0);
    const double k = std::sqrt(a) / q;
    return db(a * (a * s * s + s * k + 1.0) / (s * s + s * k + a));
}

// Second-order high-pass s^2 / (s^2 + s/Q + 1) and low-pass 1 / (s^2 + s/Q + 1).
inline double highPass(double f, double fc, double q)
{
    // At f = fc the magnitude equals q, so 0.707 gives about -3 dB.
    const cd s(0, f / fc);
    return db(s * s / (s * s + s / q + 1.0));
}

inline double lowPass(double f, double fc, double q)
{
    const cd s(0, f / fc);
    return db(1.0 / (s * s + s / q + 1.0));
}

} // namespace reference

#endif // CHARTSUPPORT_H
