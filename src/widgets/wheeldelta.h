#ifndef WHEELDELTA_H
#define WHEELDELTA_H

#include <QWheelEvent>
#include <QtGlobal>

// The single-axis wheel delta: the angle-delta component of larger magnitude
// (vertical on a tie), positive when the wheel turns away from the user.
inline int wheelDelta(const QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    return qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
}

#endif // WHEELDELTA_H
