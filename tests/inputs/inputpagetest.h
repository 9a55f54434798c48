#ifndef INPUTPAGETEST_H
#define INPUTPAGETEST_H

#include "connect/communicationthread.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>
#include <initializer_list>

// Frames and keys written out byte by byte, independent of the store's builders.
namespace InputFrames {

inline QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

inline QByteArray header()
{
    return bytes({0xA7, 't', '8', '2', '6', '4'});
}

// One-byte parameter: length 4, group, item, value, sum.
inline QByteArray param(int group, int item, int value)
{
    return header() + bytes({4, group, item, value, (group + item + value) & 0xFF});
}
inline QByteArray paramKey(int group, int item)
{
    return bytes({0x35, 0x82, group, item});
}
inline QByteArray recall(int group, int preset, int part)
{
    return header() + bytes({5, group, preset, 0x10, part, 0x08});
}
// The recall keys repeat the part number after 0x10: 34 times for part 1,
// 32 for 2, 82 for 3 and 105 for 4.
inline QByteArray recallKey(int part)
{
    const int repeat = part == 1 ? 34 : part == 2 ? 32 : part == 3 ? 82 : 105;
    return bytes({0x10}) + QByteArray(repeat, char(part));
}
inline QByteArray store(int group, int preset)
{
    return header() + bytes({2, group, preset, 0x10, 0x08});
}
inline QByteArray storeKey(int group)
{
    return bytes({0x10, group});
}

using Sent = QList<QPair<QByteArray, QByteArray>>; // (key, frame) in emission order

inline Sent sent(const QSignalSpy &spy)
{
    Sent out;
    for (const QList<QVariant> &args : spy)
        out << qMakePair(args.at(0).toByteArray(), args.at(1).toByteArray());
    return out;
}

} // namespace InputFrames

// The page's frames stay in the test: the page is cut off from the link, so
// the link's connected flag can be raised without anything being written.
template <typename Page>
void detachFromLink(Page *page)
{
    QObject::disconnect(page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
                        nullptr);
}

// The buttons a recall while connected locks: the input (or mode) row, then
// each preset's recall and store button.
template <typename Page>
QList<QPushButton *> lockableButtons(Page *page, int firstInput)
{
    QList<QPushButton *> list;
    for (int id = firstInput; id < firstInput + 4; ++id)
        list << page->inputButton(id);
    for (int n = 0; n < 6; ++n)
        list << page->callButton(n) << page->saveButton(n);
    return list;
}

// Sorted names of the page's buttons that carry the shared selected style.
inline QStringList highlightedButtons(QWidget *page, const QString &selectedStyle)
{
    QStringList names;
    for (QPushButton *b : page->findChildren<QPushButton *>())
        if (b->styleSheet() == selectedStyle)
            names << b->objectName();
    names.sort();
    return names;
}

// Installs one of the program's translations for the lifetime of the object.
class ScopedLanguage
{
public:
    explicit ScopedLanguage(const char *qm)
    {
        QVERIFY(translator.load(QString::fromLatin1(qm)));
        QCoreApplication::installTranslator(&translator);
    }
    ~ScopedLanguage() { QCoreApplication::removeTranslator(&translator); }

private:
    QTranslator translator;
};

#endif // INPUTPAGETEST_H
