#ifndef INPUTPAGETEST_H
#define INPUTPAGETEST_H

#include "testsupport.h"
#include "wireframes.h"

#include "data/alldata.h"
#include "resources/panelresources.h"
#include "widgets/gaugeprogressbar.h"

#include <QByteArray>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QSignalSpy>

// The recall keys carry the part number after 0x10: 34 times for part 1,
// 32 for 2, 82 for 3 and 105 for 4.
inline QByteArray recallKey(int part)
{
    const int repeat = part == 1 ? 34 : part == 2 ? 32 : part == 3 ? 82 : 105;
    return frames::presetKey(part, repeat - 1);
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

// What the music and microphone tests share: a fresh page for every test,
// cut off from the link, with a spy on the frames it sends; the test's
// init() sets the store up first. The link is put down after each test
// and shut down after the last.
template <typename Page>
class InputPageFixture
{
protected:
    static void setUpTestCase()
    {
        isolateSettings();
        initPanelResources();
    }
    static void tearDownTestCase() { CommunicationThread::shutdown(); }

    void setUpPage()
    {
        page = new Page;
        detachFromLink(page);
        spy = new QSignalSpy(page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    }
    void tearDownPage()
    {
        CommunicationThread::getInstance()->connected = false;
        delete spy;
        delete page;
    }

    GaugeProgressBar *knob() { return page->template findChild<GaugeProgressBar *>(QStringLiteral("widget_0")); }
    QLineEdit *readout() { return page->template findChild<QLineEdit *>(QStringLiteral("lineEdit_0")); }
    QStringList highlighted() { return highlightedButtons(page, AllData::style_select); }

    Page *page = nullptr;
    QSignalSpy *spy = nullptr;
};

#endif // INPUTPAGETEST_H
