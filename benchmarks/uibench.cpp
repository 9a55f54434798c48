// Main window responsiveness benchmark: the panel's window as its start builds
// it, under the current platform (run it under an X server for figures a user
// sees: `xvfb-run -a uibench`). Times, each to the end of the repaint it causes:
//   - the first and later switches to each tab;
//   - a language switch with the strip's language button;
//   - a full refresh (every page and the strip show the store), with nothing
//     changed and with every channel value changed;
//   - the exit: from the close question answered to the process's end, in a
//     fresh process each time, with the link down, after a connect and
//     disconnect, after the firmware dialog was open, with the link up (the
//     stand-in processor answers on a pty), and while a connect waits for a
//     processor that does not answer.
//
//   uibench [rounds] [window|selected|exit|both] [grab-dir]   (default 5 rounds, both parts)
//
// "selected" times the window part with band 4 pressed on the music chart
// before the first switches, so that each chart re-selects it at its first show.
//
// With a folder the window is also saved after each tab's first switch, after
// the language switches and after the refreshes, to compare two builds pixel by pixel.
//
// Under valgrind (`valgrind --tool=callgrind --instr-atstart=no uibench 1 window`)
// each step of the first round is dumped apart, named after the step, so that
// instruction counts can be compared on a busy machine.

#include "benchsupport.h"
#include "channel/mainform.h"
#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "eq/chartview.h"
#include "resources/panelresources.h"
#include "shell/maincontrol.h"
#include "shell/mainview.h"
#include "shell/mainwindow.h"
#include "shell/qsingleapplication.h"
#include "shell/startup.h"
#include "standin.h"
#include "system/updatedialog.h"
#include "widgets/modalhook.h"

#include <QApplication>
#include <QDir>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define PANEL_HAS_CALLGRIND 1
#endif

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kTabCount = 5;
constexpr int kSwitchOrder[kTabCount] = {1, 2, 3, 4, 0}; // away from the tab on view first
constexpr int kIdleMs = 1500;   // the user's first look at the window after its first paint
constexpr int kLinkWaitMs = 20000;

// Delivers everything the step posted: layouts, show and hide events, repaints.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Times one step up to its settled repaint; under callgrind the first time a
// step of a given name runs, its instructions are dumped apart.
double timed(const char *name, const std::function<void()> &step)
{
    static std::map<std::string, bool> dumped;
    const bool collect = !dumped[name];
    dumped[name] = true;
#ifdef PANEL_HAS_CALLGRIND
    if (collect) {
        CALLGRIND_ZERO_STATS;
        CALLGRIND_START_INSTRUMENTATION;
    }
#endif
    const long long start = nowNs();
    step();
    settle();
    const double ms = double(nowNs() - start) / 1e6;
#ifdef PANEL_HAS_CALLGRIND
    if (collect) {
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_DUMP_STATS_AT(name);
    }
#else
    (void)collect;
#endif
    return ms;
}

bool firstPaintSeen = false;

class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            firstPaintSeen = true;
        return false;
    }
};

MainWindow *panelWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<MainWindow *>(w))
            return window;
    return nullptr;
}

// The panel's own start (Startup::run without its event loop).
std::unique_ptr<MainWindow> startPanel(QApplication &app)
{
    FirstPaint paint;
    app.installEventFilter(&paint);
    Startup::mapFontFamilies();
    std::unique_ptr<MainWindow> window(new MainWindow);
    Startup::setUp(window.get(), &app);
    window->show();
    waitUntil([] { return firstPaintSeen; }, 10000);
    app.removeEventFilter(&paint);
    return window;
}

void setEveryChannelValue(float gain, int volume)
{
    for (Channel_Param &rec : AllData::channel_parm) {
        for (float &g : rec.gain)
            g = gain;
    }
    AllData::music_vol = AllData::mic_vol = AllData::effect_vol = volume;
    AllData::main_vol[0] = AllData::sub_vol = volume;
}

struct Figures {
    double first[kTabCount] = {};
    std::vector<double> later[kTabCount];
    std::vector<double> language, refreshSame, refreshChanged;
};

void grab(QWidget *window, const QString &dir, const QString &name)
{
    if (!dir.isEmpty())
        window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// A press and release on band 4's marker of the music chart.
void pressMusicBand4()
{
    Chartview *chart = AllData::isChart[0];
    const QPoint at = chart->bandHitRect(3).center().toPoint();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), QPointF(chart->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(chart, &event);
    }
    settle();
}

void measureInProcess(QApplication &app, int rounds, const QString &grabDir, bool band4Selected)
{
    const long long start = nowNs();
    std::unique_ptr<MainWindow> window = startPanel(app);
    std::printf("start to first paint (in process): %.1f ms\n", double(nowNs() - start) / 1e6);
    runFor(kIdleMs);

    MainView *view = window->findChild<MainView *>();
    auto *tabs = view->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    auto *language = view->control()->findChild<QPushButton *>(QStringLiteral("pushButton_ChEn"));
    int built = 0;
    for (int k = 0; k < MainView::kPageCount; ++k)
        built += view->page(k)->isBuilt() ? 1 : 0;
    std::printf("pages built %d ms after the first paint: %d of %d\n", kIdleMs, built, MainView::kPageCount);
    if (band4Selected) {
        pressMusicBand4();
        std::printf("band 4 selected on the music chart: %s\n", AllData::isChart[0]->PEQ_N_Value() == 3 ? "yes" : "no");
    }

    Figures f;
    for (int tab : kSwitchOrder) {
        f.first[tab] = timed("first-switch", [&] { tabs->setCurrentIndex(tab); });
        grab(window.get(), grabDir, QStringLiteral("tab%1").arg(tab));
    }
    for (int r = 0; r < rounds; ++r) {
        for (int tab : kSwitchOrder)
            f.later[tab].push_back(timed("later-switch", [&] { tabs->setCurrentIndex(tab); }));
        for (int i = 0; i < 2; ++i) {
            f.language.push_back(timed("language-switch", [&] { language->click(); }));
            grab(window.get(), grabDir, QStringLiteral("language%1-%2").arg(r).arg(i));
        }
        f.refreshSame.push_back(timed("refresh-unchanged", [&] { view->refreshData(); }));
        setEveryChannelValue(r % 2 ? -2.5f : 3.5f, 20 + r % 2);
        f.refreshChanged.push_back(timed("refresh-changed", [&] { view->refreshData(); }));
        for (int tab : kSwitchOrder) {
            tabs->setCurrentIndex(tab);
            settle();
            grab(window.get(), grabDir, QStringLiteral("refresh%1-tab%2").arg(r).arg(tab));
        }
    }

    const char *const names[kTabCount] = {"music", "microphone", "effect", "main output", "subwoofer"};
    std::printf("tab switch, ms          first   later (median of %d)\n", rounds);
    std::vector<double> firsts, laters;
    for (int tab = 0; tab < kTabCount; ++tab) {
        std::printf("  %-20s %7.1f %7.1f\n", names[tab], f.first[tab], median(f.later[tab]));
        firsts.push_back(f.first[tab]);
        laters.push_back(median(f.later[tab]));
    }
    std::printf("  %-20s %7.1f %7.1f\n", "worst", *std::max_element(firsts.begin(), firsts.end()),
                *std::max_element(laters.begin(), laters.end()));
    std::printf("language switch: median %.1f ms\n", median(f.language));
    std::printf("full refresh: unchanged %.1f ms, every value changed %.1f ms (medians)\n", median(f.refreshSame),
                median(f.refreshChanged));
    AllData::InitData();
    window.reset();
}

// --- exit, in a child process ---

enum class Scenario { LinkDown, AfterDisconnect, AfterFirmwareDialog, LinkUp, DuringConnect };

struct ScenarioName {
    Scenario scenario;
    const char *name;
};

const ScenarioName kScenarios[] = {
    {Scenario::LinkDown, "link down"},
    {Scenario::AfterDisconnect, "after connect and disconnect"},
    {Scenario::AfterFirmwareDialog, "after the firmware dialog"},
    {Scenario::LinkUp, "link up"},
    {Scenario::DuringConnect, "while a connect waits"},
};

QPushButton *connectButton(MainWindow *window)
{
    return window->findChild<MainControl *>()->findChild<QPushButton *>(QStringLiteral("pushButton_conn"));
}

bool connectLink(MainWindow *window)
{
    ModalHook::setNextAnswer(QDialog::Accepted);
    connectButton(window)->click();
    waitUntil([] { return ModalHook::pendingAnswers() == 0 && !AllData::connecting; }, kLinkWaitMs);
    return CommunicationThread::getInstance()->connected;
}

bool prepare(MainWindow *window, Scenario scenario)
{
    switch (scenario) {
    case Scenario::LinkDown:
        return true;
    case Scenario::AfterDisconnect:
        if (!connectLink(window))
            return false;
        connectButton(window)->click();
        waitUntil([] { return !CommunicationThread::getInstance()->connected; }, kLinkWaitMs);
        return !CommunicationThread::getInstance()->connected;
    case Scenario::AfterFirmwareDialog: {
        UpdateDialog dialog(window);
        dialog.show();
        runFor(200);
        dialog.close();
        runFor(100);
        return true;
    }
    case Scenario::LinkUp:
        return connectLink(window);
    case Scenario::DuringConnect:
        // The processor stays silent (set by the parent): the link is still probing its port.
        connectButton(window)->click();
        runFor(300);
        return true;
    }
    return false;
}

// The panel as main() runs it; once it is idle the scenario runs, the close
// question is answered "OK" and the moment is printed on stdout.
int runExitChild(int argc, char **argv, Scenario scenario)
{
    QSingleApplication app(argc, argv);
    if (app.isRunning())
        return 3;
    initPanelResources();
    ModalHook::setStrict(true);
    QTimer::singleShot(kIdleMs, &app, [scenario] {
        MainWindow *window = panelWindow();
        if (!window || !prepare(window, scenario))
            _exit(4);
        ModalHook::setNextAnswer(0);
        std::printf("%lld\n", nowNs());
        std::fflush(stdout);
        window->close();
    });
    const int rc = Startup::run(app);
    CommunicationThread::shutdown();
    return rc;
}

// Milliseconds from the close question answered to the child's end, or -1.
double measureExit(const QString &self, int scenarioIndex)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    QEventLoop loop;
    long long endedAt = 0;
    QObject::connect(&child, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop, [&] {
        endedAt = nowNs();
        loop.quit();
    });
    child.start(self, {QStringLiteral("--exit"), QString::number(scenarioIndex)});
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    if (!endedAt || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return -1;
    const long long closedAt = child.readAllStandardOutput().trimmed().toLongLong();
    return closedAt ? double(endedAt - closedAt) / 1e6 : -1;
}

void measureExits(int rounds)
{
    StandIn standIn;
    QString error;
    if (!standIn.start(0, &error)) {
        std::printf("stand-in did not start: %s\n", qPrintable(error));
        return;
    }
    qputenv("PANEL_SERIAL_PORTS", standIn.ptyPath().toLocal8Bit());
    const QString self = QCoreApplication::applicationFilePath();
    std::printf("exit (close question answered to process end), ms: median, worst of %d\n", rounds);
    for (int s = 0; s < int(std::size(kScenarios)); ++s) {
        standIn.faults.silent = kScenarios[s].scenario == Scenario::DuringConnect;
        std::vector<double> ms;
        for (int r = 0; r < rounds; ++r) {
            const double one = measureExit(self, s);
            if (one < 0) {
                std::printf("  %-30s a run failed\n", kScenarios[s].name);
                return;
            }
            ms.push_back(one);
        }
        std::printf("  %-30s %7.1f %7.1f\n", kScenarios[s].name, median(ms), *std::max_element(ms.begin(), ms.end()));
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--exit") == 0) {
        const int index = std::atoi(argv[2]);
        int childArgc = 1;
        return runExitChild(childArgc, argv, kScenarios[std::clamp(index, 0, int(std::size(kScenarios)) - 1)].scenario);
    }
    const int rounds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
    qSetMessagePattern(QStringLiteral("%{if-critical}%{message}%{endif}"));
    QTemporaryDir dir;
    if (!isolateRun(dir))
        return 1;

    QApplication app(argc, argv);
    initPanelResources();
    ModalHook::setStrict(true);
    const char *part = argc >= 3 ? argv[2] : "";
    const bool selected = std::strcmp(part, "selected") == 0;
    if (std::strcmp(part, "exit") != 0)
        measureInProcess(app, rounds, argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QString(), selected);
    if (std::strcmp(part, "window") != 0 && !selected)
        measureExits(rounds);
    CommunicationThread::shutdown();
    return 0;
}
