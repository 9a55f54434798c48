#ifndef EFFECTSUPPORT_H
#define EFFECTSUPPORT_H

#include <QAbstractSlider>
#include <QByteArray>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

// Frames and keys as the processor expects them, built from the wire format
// itself rather than through the store's builders.
namespace Wire {

inline QByteArray header()
{
    return QByteArray("\xA7" "t8264", 6);
}

inline QByteArray withChecksum(const QByteArray &payload)
{
    int sum = 0;
    for (char c : payload)
        sum += uchar(c);
    return payload + char(sum & 0xFF);
}

// One-byte parameter of group 4.
inline QByteArray byteFrame(int item, int value)
{
    QByteArray payload;
    payload.append(char(4)).append(char(item)).append(char(value & 0xFF));
    return header() + char(4) + withChecksum(payload);
}

// 16-bit parameter of group 4, high byte first.
inline QByteArray wordFrame(int item, int value)
{
    QByteArray payload;
    payload.append(char(4)).append(char(item)).append(char((value >> 8) & 0xFF)).append(char(value & 0xFF));
    return header() + char(5) + withChecksum(payload);
}

inline QByteArray ackKey(int item)
{
    return QByteArray("\x35\x82\x04", 3) + char(item);
}

} // namespace Wire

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
    void clear() { spy_.clear(); }

private:
    QSignalSpy spy_;
};

// Typing as the user does: select everything, erase it, type, then Return.
inline void typeAndCommit(QLineEdit *edit, const QString &text)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

inline void pressKeys(QAbstractSlider *slider, Qt::Key key, int times)
{
    for (int n = 0; n < times; ++n)
        QTest::keyClick(slider, key);
}

#endif // EFFECTSUPPORT_H
