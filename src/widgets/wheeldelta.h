#ifndef WHEELDELTA_H
#define WHEELDELTA_H

#include <QWheelEvent>
#include <QtGlobal>

// The single-axis wheel delta: the angle-delta component of larger magnitude
// (vertical on a tie), positive when the wheel turns away from the user.
inline int wheelDelta(const QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    // Magnitudes in 64 bits: the magnitude of INT_MIN does not fit an int.
    return qAbs(qint64(angle.x())) > qAbs(qint64(angle.y())) ? angle.x() : angle.y();
}

#endif // WHEELDELTA_H
