#ifndef PANELSUPPORT_H
#define PANELSUPPORT_H

#include <QApplication>
#include <QByteArray>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <initializer_list>

// Frames and acknowledgement keys written out byte by byte, independently of the store's builders.
namespace PanelBytes {

inline QByteArray frame(int group, int item, std::initializer_list<int> value)
{
    QByteArray payload;
    payload.append(char(group)).append(char(item));
    for (int b : value)
        payload.append(char(b));
    int sum = 0;
    for (char c : payload)
        sum += uchar(c);
    payload.append(char(sum & 0xFF));
    return QByteArray("\xA7t8264", 6) + char(payload.size()) + payload;
}

// Frame type 19: one byte.
inline QByteArray byteFrame(int group, int item, int value)
{
    return frame(group, item, {value & 0xFF});
}

// Frame types 20 and 21: a 16-bit big-endian word.
inline QByteArray wordFrame(int group, int item, int value)
{
    return frame(group, item, {(value >> 8) & 0xFF, value & 0xFF});
}

inline QByteArray ackKey(int group, int item)
{
    return QByteArray("\x35\x82", 2) + char(group) + char(item);
}

} // namespace PanelBytes

// The frames a panel emitted, as (key, frame) pairs.
inline QList<QPair<QByteArray, QByteArray>> sentFrames(const QSignalSpy &spy)
{
    QList<QPair<QByteArray, QByteArray>> out;
    for (const QList<QVariant> &args : spy)
        out.append({args.at(0).toByteArray(), args.at(1).toByteArray()});
    return out;
}

// Replaces an edit's text the way a user does: select all, type, confirm with Return.
inline void typeAndConfirm(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

inline void focusOut(QWidget *w)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &event);
}

inline void focusIn(QWidget *w)
{
    QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &event);
}

#endif // PANELSUPPORT_H
