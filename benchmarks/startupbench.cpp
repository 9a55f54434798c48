// Start-up benchmark: time from process start to the first painted main
// window, and the process's peak memory at that moment, for the panel and for
// a bare Qt widgets window of the same size. Runs alternate between the two in
// one run; medians and the panel/bare ratios are printed.
//
//   startupbench [rounds]        (default 10; set QT_QPA_PLATFORM as for the panel)
//
// Each measurement is a fresh process (this program with --child bare|panel),
// in a private working, runtime and temporary directory.

#include "benchsupport.h"
#include "shell/qsingleapplication.h"
#include "resources/panelresources.h"
#include "shell/startup.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

long long nowNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Installed on the application: reports the moment any window first paints
// on fd 3 and ends the process at once.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
            const std::string line = std::to_string(nowNs()) + "\n";
            if (write(3, line.data(), line.size()) < 0)
                _exit(2);
            _exit(0);
        }
        return false;
    }
};

int runBare(int argc, char **argv)
{
    QApplication app(argc, argv);
    FirstPaint paint;
    app.installEventFilter(&paint);
    QWidget window;
    window.resize(Startup::kWindowSize);
    window.show();
    return app.exec();
}

// The panel's own start, as its main() runs it.
int runPanel(int argc, char **argv)
{
    QSingleApplication app(argc, argv);
    if (app.isRunning())
        return 3;
    FirstPaint paint;
    app.installEventFilter(&paint);
    initPanelResources();
    return Startup::run(app);
}

struct Sample
{
    double ms = 0;
    double peakMiB = 0;
};

bool measure(const char *self, const char *mode, Sample *out)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const long long start = nowNs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (dup2(fds[1], 3) != 3)
            _exit(126);
        execl(self, self, "--child", mode, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buf[64] = {};
    const ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    int status = 0;
    rusage usage;
    std::memset(&usage, 0, sizeof usage);
    wait4(pid, &status, 0, &usage);
    if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    out->ms = double(std::atoll(buf) - start) / 1e6;
    out->peakMiB = double(usage.ru_maxrss) / 1024.0;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        int childArgc = 1;
        return std::strcmp(argv[2], "panel") == 0 ? runPanel(childArgc, argv) : runBare(childArgc, argv);
    }
    const int rounds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 10;

    QTemporaryDir dir;
    if (!isolateRun(dir))
        return 1;

    const char *self = "/proc/self/exe";
    char path[4096] = {};
    if (readlink(self, path, sizeof path - 1) <= 0)
        return 1;

    std::vector<double> bareMs, panelMs, bareMem, panelMem;
    for (int i = 0; i < rounds; ++i) {
        Sample bare, panel;
        if (!measure(path, "bare", &bare) || !measure(path, "panel", &panel)) {
            std::fprintf(stderr, "a measurement failed\n");
            return 1;
        }
        bareMs.push_back(bare.ms);
        panelMs.push_back(panel.ms);
        bareMem.push_back(bare.peakMiB);
        panelMem.push_back(panel.peakMiB);
    }
    const double bt = median(bareMs), pt = median(panelMs), bm = median(bareMem), pm = median(panelMem);
    std::printf("rounds %d (alternating), medians\n", rounds);
    std::printf("start-up to first paint: bare %.1f ms, panel %.1f ms, ratio %.2f\n", bt, pt, pt / bt);
    std::printf("peak memory:             bare %.1f MiB, panel %.1f MiB, ratio %.2f\n", bm, pm, pm / bm);
    return 0;
}
