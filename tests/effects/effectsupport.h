#ifndef EFFECTSUPPORT_H
#define EFFECTSUPPORT_H

#include "testsupport.h"
#include "widgets/widgetevents.h"
#include "wireframes.h"

#include "data/alldata.h"
#include "resources/panelresources.h"

#include <QAbstractSlider>
#include <QByteArray>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <memory>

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

// What the echo and reverb dialog tests share: a fresh dialog for every
// test, built from zeroed effect values with the Chinese texts.
template <typename Dialog>
class EffectDialogFixture
{
protected:
    static void setUpTestCase()
    {
        isolateSettings();
        initPanelResources();
    }

    void setUpDialog()
    {
        std::fill(std::begin(AllData::effect_parm), std::end(AllData::effect_parm), 0);
        std::fill(std::begin(AllData::effect_parm2), std::end(AllData::effect_parm2), 0);
        AllData::language = 0;
        dialog.reset(new Dialog);
    }
    void tearDownDialog() { dialog.reset(); }

    std::unique_ptr<Dialog> dialog;
};

#endif // EFFECTSUPPORT_H
