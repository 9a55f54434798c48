#ifndef SENTFRAMES_H
#define SENTFRAMES_H

#include <QByteArray>
#include <QList>
#include <QSignalSpy>
#include <QStringList>
#include <QVariant>

// The one-byte parameter frames a page emitted through CommunicationWrite(key, frame),
// as "group/item=value", in order. Each frame's layout, checksum and reply key are
// checked on the way; a frame that fails shows up as "bad ..." with its bytes.
inline QStringList sentParameters(const QSignalSpy &spy)
{
    static const QByteArray header = QByteArray::fromHex("a7") + QByteArray("t8264");
    QStringList sent;
    for (const QList<QVariant> &args : spy) {
        const QByteArray key = args.at(0).toByteArray();
        const QByteArray frame = args.at(1).toByteArray();
        const QString bytes = QString::fromLatin1(frame.toHex(' '));
        if (frame.size() != 11 || !frame.startsWith(header) || frame.at(6) != 0x04) {
            sent << QStringLiteral("bad frame ") + bytes;
            continue;
        }
        const auto group = static_cast<uchar>(frame.at(7));
        const auto item = static_cast<uchar>(frame.at(8));
        const auto value = static_cast<uchar>(frame.at(9));
        if (static_cast<uchar>(group + item + value) != static_cast<uchar>(frame.at(10))) {
            sent << QStringLiteral("bad checksum ") + bytes;
            continue;
        }
        if (key != QByteArray::fromHex("3582") + char(group) + char(item)) {
            sent << QStringLiteral("bad key ") + QString::fromLatin1(key.toHex(' '));
            continue;
        }
        sent << QStringLiteral("%1/%2=%3").arg(group).arg(item).arg(value);
    }
    return sent;
}

#endif // SENTFRAMES_H
