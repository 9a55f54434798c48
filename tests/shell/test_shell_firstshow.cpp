// A tab shown for the first time, its page built and laid out while the
// program was idle, looks as a page built with the view and shown then: each
// chart draws what a resize to its own size draws (the shared selection
// included) and each switch has its knob where a resize puts it. A later show
// changes nothing.
#include <QtTest>

#include "channel/mainform.h"
#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "eq/chartview.h"
#include "resources/panelresources.h"
#include "shell/mainview.h"
#include "shell/mainwindow.h"
#include "testsupport.h"
#include "widgets/modalhook.h"
#include "widgets/switchbutton.h"

#include <QMap>
#include <QResizeEvent>
#include <QTabWidget>
#include <memory>

namespace {

constexpr int kMusicChart = 0;
constexpr int kEchoChart = 2;
constexpr int kReverbChart = 12;
constexpr int kEffectTab = 2;
constexpr int kMainOutTab = 3;
constexpr int kBand4 = 3;

// The charts a tab shows when it is chosen (the effect tab shows the reverb chart in front).
int chartOfTab(int tab)
{
    const int charts[] = {0, 1, kReverbChart, 3, 6};
    return charts[tab];
}

QImage pictureOf(int chart)
{
    return AllData::isChart[chart]->picture().toImage();
}

// What the chart shows after a resize to the size it has.
QImage pictureAfterOwnResize(int chart)
{
    Chartview *c = AllData::isChart[chart];
    QResizeEvent resize(c->size(), c->size());
    QCoreApplication::sendEvent(c, &resize);
    return pictureOf(chart);
}

// Pixels where the picture the chart shows differs from the one a resize gives it.
int pixelsUnlikeAResize(int chart)
{
    const QImage shown = pictureOf(chart);
    const QImage resized = pictureAfterOwnResize(chart);
    if (shown.size() != resized.size())
        return -1;
    int count = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            count += shown.pixel(x, y) != resized.pixel(x, y);
    return count;
}

void pressAt(Chartview *chart, QPoint pos)
{
    QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, pos);
}

void pressBand(int chart, int band)
{
    Chartview *c = AllData::isChart[chart];
    pressAt(c, c->bandHitRect(band).center().toPoint());
}

void pressHighPassMarker(int chart)
{
    Chartview *c = AllData::isChart[chart];
    pressAt(c, c->hpfHitSquare().center().toPoint());
}

// Top left corner of the plot, where no marker stands at the default values.
void pressEmptySpace(int chart)
{
    Chartview *c = AllData::isChart[chart];
    pressAt(c, c->plotRect().topLeft().toPoint() + QPoint(3, 3));
}

enum class Selection {
    None,
    Band4PressedAfterBuild,
    HighPassPressedAfterBuild,
    Band4PressedBeforeBuildClearedAfter,
};

} // namespace

Q_DECLARE_METATYPE(Selection)

class TestShellFirstShow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        isolateSettings();
        initPanelResources();
    }
    void cleanupTestCase() { CommunicationThread::shutdown(); }
    void init()
    {
        ModalHook::reset();
        ModalHook::setStrict(true);
        dir = std::make_unique<TempWorkDir>();
        AllData::InitData();
        MainForm::resetInstanceCount();
        window = std::make_unique<MainWindow>();
        window->resize(1090, 666);
        view = window->findChild<MainView *>();
        tabs = view->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    }
    void cleanup()
    {
        window.reset();
        dir.reset();
    }

    void firstShowDrawsWhatAResizeDraws_data()
    {
        QTest::addColumn<Selection>("selection");
        QTest::newRow("band 4 pressed on the music chart") << Selection::Band4PressedAfterBuild;
        QTest::newRow("high-pass marker pressed on the music chart") << Selection::HighPassPressedAfterBuild;
        QTest::newRow("nothing selected") << Selection::None;
        QTest::newRow("band 4 pressed while the pages were built, empty space pressed after")
            << Selection::Band4PressedBeforeBuildClearedAfter;
    }
    void firstShowDrawsWhatAResizeDraws()
    {
        QFETCH(Selection, selection);
        const bool pressBeforeBuild = selection == Selection::Band4PressedBeforeBuildClearedAfter;
        showAndBuildEveryPage(pressBeforeBuild ? [] { pressBand(kMusicChart, kBand4); } : std::function<void()>());
        if (QTest::currentTestFailed())
            return;
        switch (selection) {
        case Selection::Band4PressedAfterBuild: pressBand(kMusicChart, kBand4); break;
        case Selection::HighPassPressedAfterBuild: pressHighPassMarker(kMusicChart); break;
        case Selection::Band4PressedBeforeBuildClearedAfter:
            pressEmptySpace(kMusicChart);
            // The press gave the chart the focus, which a tab change would move into the next
            // page's band 1, selecting it there.
            AllData::isChart[kMusicChart]->clearFocus();
            break;
        default: break;
        }
        const int shared = AllData::isChart[kMusicChart]->PEQ_N_Value();
        const int expected[] = {-1, kBand4, Chartview::kHpfPoint, -1};
        QCOMPARE(shared, expected[int(selection)]);
        const QImage music = pictureOf(kMusicChart);

        QMap<int, QImage> firstShown;
        for (int tab = 1; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QCOMPARE(AllData::isChart[chartOfTab(tab)]->PEQ_N_Value(), shared);
            const int unlike = pixelsUnlikeAResize(chartOfTab(tab));
            QVERIFY2(unlike == 0, qPrintable(QStringLiteral("%1: %2 pixels").arg(tabs->tabText(tab)).arg(unlike)));
            firstShown[tab] = pictureOf(chartOfTab(tab));
        }
        // The echo chart stands behind the reverb chart until a focus in its panels brings it forward.
        tabs->setCurrentIndex(kEffectTab);
        view->page(kEchoChart)->eff_chart_change(kEchoChart);
        QVERIFY(AllData::isChart[kEchoChart]->isVisible());
        QCOMPARE(pixelsUnlikeAResize(kEchoChart), 0);
        view->page(kEchoChart)->eff_chart_change(kReverbChart);

        tabs->setCurrentIndex(0);
        QVERIFY(pictureOf(kMusicChart) == music);

        // Shown again, a chart gets no resize: it keeps what it showed, whatever was pressed since.
        pressBand(kMusicChart, 1);
        for (int tab = 1; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QVERIFY2(pictureOf(chartOfTab(tab)) == firstShown[tab], qPrintable(tabs->tabText(tab)));
        }
    }

    // A state loaded while its page is hidden slides a switch's knob there; shown for the first
    // time, each switch has its knob where a resize puts it.
    void firstShowPlacesTheSwitchKnobs()
    {
        struct Row {
            const char *what;
            int tab;
            int *stored;
            int whenBuilt, loaded;
        };
        const Row rows[] = {
            {"microphone phase loaded on: at the right end", 1, &AllData::channel_parm[1].phase, 0, 255},
            {"main output mute loaded off: at the left end", kMainOutTab, &AllData::mute, 1, 0},
            {"subwoofer phase unchanged: at the left end", 4, &AllData::channel_parm[6].phase, 0, 0},
        };
        for (const Row &row : rows)
            *row.stored = row.whenBuilt;
        showAndBuildEveryPage();
        if (QTest::currentTestFailed())
            return;
        for (const Row &row : rows)
            *row.stored = row.loaded;
        view->refreshData();
        for (const Row &row : rows) {
            SwitchButton *sw = switchOfTab(row.tab);
            QVERIFY2(sw, row.what);
            tabs->setCurrentIndex(row.tab);
            const int shown = sw->knobPosition();
            QResizeEvent resize(sw->size(), sw->size());
            QCoreApplication::sendEvent(sw, &resize);
            QVERIFY2(shown == sw->knobPosition(), qPrintable(QStringLiteral("%1: knob at %2, a resize puts it at %3")
                                                                  .arg(QLatin1String(row.what)).arg(shown)
                                                                  .arg(sw->knobPosition())));
            QVERIFY2((shown == 0) == (row.loaded == 0), row.what);
        }
    }

private:
    // The switch a tab's page shows: the main output's mute, elsewhere the phase switch.
    SwitchButton *switchOfTab(int tab) const
    {
        auto *page = tabs->widget(tab);
        if (tab == kMainOutTab)
            return page->findChild<SwitchButton *>(QStringLiteral("Mute"));
        const auto all = page->findChildren<SwitchButton *>();
        return all.size() == 1 ? all.first() : nullptr;
    }

    // Shows the window (the music page is built with it) and waits until the other tabs'
    // pages are built; beforeIdle runs once the music page is laid out, before any other is built.
    void showAndBuildEveryPage(const std::function<void()> &beforeIdle = {})
    {
        window->show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(AllData::isChart[kMusicChart]->hasGeometry());
        QVERIFY(!view->page(1)->isBuilt());
        AllData::isChart[kMusicChart]->selectPoint(-1); // the selection is shared by the whole process
        if (beforeIdle)
            beforeIdle();
        for (int k : {1, 2, 3, 6})
            QTRY_VERIFY2(view->page(k)->isBuilt(), qPrintable(QString::number(k)));
        QCoreApplication::processEvents();
        QCOMPARE(tabs->currentIndex(), 0);
    }

    std::unique_ptr<TempWorkDir> dir;
    std::unique_ptr<MainWindow> window;
    MainView *view = nullptr;
    QTabWidget *tabs = nullptr;
};

QTEST_MAIN(TestShellFirstShow)
#include "test_shell_firstshow.moc"
