#ifndef EFFECTSUPPORT_H
#define EFFECTSUPPORT_H

#include "widgets/widgetevents.h"
#include "wireframes.h"

#include <QAbstractSlider>
#include <QByteArray>
#include <QSignalSpy>
#include <QtTest>

// What a page sent: (key, frame) pairs from its CommunicationWrite signal.
class FrameLog
{
public:
    explicit FrameLog(QObject *page)
        : spy_(page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)))
    {
    }
    int count() const { return spy_.count(); }
    QByteArray key(int n) const { return spy_.at(n).at(0).toByteArray(); }
    QByteArray frame(int n) const { return spy_.at(n).at(1).toByteArray(); }

private:
    QSignalSpy spy_;
};

inline void pressKeys(QAbstractSlider *slider, Qt::Key key, int times)
{
    for (int n = 0; n < times; ++n)
        QTest::keyClick(slider, key);
}

#endif // EFFECTSUPPORT_H
