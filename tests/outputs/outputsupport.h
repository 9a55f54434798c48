#ifndef OUTPUTSUPPORT_H
#define OUTPUTSUPPORT_H

#include <QApplication>
#include <QByteArray>
#include <QLineEdit>
#include <QSignalSpy>
#include <QString>
#include <QVector>
#include <QtTest>

#include "data/alldata.h"
#include "widgets/widgetevents.h"
#include "wireframes.h"

// What an output page is expected to send: a one-byte parameter of a device group and item.
struct Param
{
    int group;
    int item;
    int value;
};

// Every value the output pages keep in the store, back to zero.
inline void clearOutputStore()
{
    for (int *a : {AllData::main_vol, AllData::centre_vol, AllData::surround_vol})
        std::fill(a, a + 4, 0);
    for (int *v : {&AllData::delay_l, &AllData::delay_r, &AllData::surround_delay, &AllData::sub_vol,
                   &AllData::sub_delay, &AllData::sound_vol, &AllData::mute})
        *v = 0;
}

// Compares what a spy on CommunicationWrite caught with the expected parameters, in order.
inline QString sentMismatch(const QSignalSpy &spy, const QVector<Param> &expected)
{
    if (spy.count() != expected.size())
        return QStringLiteral("sent %1 frames, expected %2").arg(spy.count()).arg(expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QByteArray key = spy.at(i).at(0).toByteArray();
        const QByteArray frame = spy.at(i).at(1).toByteArray();
        const Param &p = expected[i];
        if (key != frames::key(p.group, p.item) || frame != frames::param(p.group, p.item, p.value))
            return QStringLiteral("frame %1: key %2 frame %3").arg(i).arg(QString(key.toHex()), QString(frame.toHex()));
    }
    return QString();
}

// User input on a page's controls, found by object name.
namespace PageInput {

template <typename T = QWidget>
T *child(QWidget *page, const char *name)
{
    T *w = page->findChild<T *>(QLatin1String(name));
    if (!w)
        qWarning("no control %s", name);
    return w;
}

// Replaces the edit's text by typing and confirms it with Return.
inline void type(QWidget *page, const char *name, const QString &text)
{
    WidgetEvents::typeAndCommit(child<QLineEdit>(page, name), text);
}

inline void keys(QWidget *page, const char *name, Qt::Key key, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(child(page, name), key);
}

inline void wheel(QWidget *page, const char *name, int times)
{
    for (int i = 0; i < qAbs(times); ++i)
        WidgetEvents::wheel(child(page, name), times > 0 ? 120 : -120);
}

// A press straight above a knob's centre: the middle of its range.
inline void pressTop(QWidget *page, const char *name)
{
    QWidget *knob = child(page, name);
    WidgetEvents::click(knob, QPoint((knob->width() - 1) / 2, 1));
}

inline void click(QWidget *page, const char *name)
{
    QWidget *w = child(page, name);
    WidgetEvents::click(w, w->rect().center());
}

} // namespace PageInput

#endif // OUTPUTSUPPORT_H
