#ifndef BENCHSUPPORT_H
#define BENCHSUPPORT_H

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <vector>

// The middle of the samples; the mean of the two middle ones for an even count.
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Nanoseconds on the monotonic clock, comparable between the processes of one machine.
inline long long nowNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Runs the event loop until done() holds, at most timeoutMs; returns whether it held.
template <typename Done>
bool waitUntil(Done done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return done();
}

// Runs the event loop for ms.
inline void runFor(int ms)
{
    waitUntil([] { return false; }, ms);
}

// Makes dir the working directory and gives the run, and the processes it
// starts, a runtime and a temporary directory of their own inside it.
inline bool isolateRun(const QTemporaryDir &dir)
{
    if (!dir.isValid() || chdir(QFile::encodeName(dir.path()).constData()) != 0)
        return false;
    const QByteArray runtime = QFile::encodeName(dir.filePath("runtime"));
    const QByteArray tmp = QFile::encodeName(dir.filePath("tmp"));
    mkdir(runtime.constData(), 0700);
    mkdir(tmp.constData(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
    setenv("TMPDIR", tmp.constData(), 1);
    return true;
}

#endif // BENCHSUPPORT_H
