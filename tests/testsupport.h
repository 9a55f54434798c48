#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include "connect/communicationthread.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QPair>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <functional>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __linux__
#include <sys/fsuid.h>
#endif

// A fresh working directory for one test: relative paths (the settings file
// "./translations/user.ini", parameter files) land in it and vanish with it.
class TempWorkDir
{
public:
    TempWorkDir()
        : previous_(QDir::currentPath())
    {
        QVERIFY2(dir_.isValid(), "cannot create a temporary directory");
        QDir::setCurrent(dir_.path());
    }
    ~TempWorkDir() { QDir::setCurrent(previous_); }
    QString path() const { return dir_.path(); }
    QString file(const QString &name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// Makes this thread's file access subject to permissions even when the tests run as root:
// root's override is dropped with the file-system user id (Linux), and given back after.
class FilePermissionsApply
{
public:
    FilePermissionsApply()
    {
#ifdef __linux__
        if (geteuid() == 0) {
            setfsuid(65534);
            dropped_ = true;
        }
#endif
    }
    ~FilePermissionsApply()
    {
#ifdef __linux__
        if (dropped_)
            setfsuid(0);
#endif
    }

private:
    bool dropped_ = false;
};

// Runs work in a child process and gives back what it returned. The child first runs prepare,
// when given (as root it may, say, mount a file system of the child's own); then, as root, it
// becomes the unprivileged user "nobody", so that file permissions bind work (the files it uses
// must be reachable by anyone). False when the child could not run work to its end.
inline bool runInChildProcess(const std::function<QByteArray()> &work, QByteArray *result,
                              const std::function<bool()> &prepare = nullptr)
{
    constexpr uid_t kNobody = 65534;
    int channel[2];
    if (::pipe(channel) != 0)
        return false;
    std::fflush(nullptr); // nothing buffered before the fork is written twice
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const bool prepared = !prepare || prepare();
        const bool dropped = prepared
            && (::geteuid() != 0
                || (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0));
        const QByteArray out = dropped ? work() : QByteArray();
        qint64 sent = 0;
        while (dropped && sent < out.size()) {
            const ssize_t n = ::write(channel[1], out.constData() + sent, size_t(out.size() - sent));
            if (n < 0 && errno != EINTR)
                break;
            sent += qMax<ssize_t>(n, 0);
        }
        ::_exit(dropped && sent == out.size() ? 0 : 1); // no exit handlers of the test in the child
    }
    ::close(channel[1]);
    result->clear();
    char buffer[4096];
    for (ssize_t n = 0; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            result->append(buffer, int(n));
        else if (errno != EINTR)
            break;
    }
    ::close(channel[0]);
    int status = 0;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs work where file permissions bind: here, or as root in a child process (above).
inline bool runWherePermissionsBind(const std::function<QByteArray()> &work, QByteArray *result)
{
    if (::geteuid() == 0)
        return runInChildProcess(work, result);
    *result = work();
    return true;
}

const QFileDevice::Permissions kOpenToAll = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::WriteOther | QFileDevice::ExeOther;

const QFileDevice::Permissions kReadOnlyDir = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
const QFileDevice::Permissions kReadOnlyFile = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
const QFileDevice::Permissions kWritableFile = kReadOnlyFile | QFileDevice::WriteOwner | QFileDevice::WriteGroup
    | QFileDevice::WriteOther;

// Writes bytes to path (no file for null bytes), then gives the file and its folder the permissions.
inline bool placeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions file,
                      QFileDevice::Permissions folder)
{
    QFile out(path);
    const bool placed = bytes.isNull()
        || (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.setPermissions(file));
    out.close();
    return placed && QFile::setPermissions(QFileInfo(path).path(), folder);
}

// The files in a folder, hidden ones included: what a save may have left beside its file.
inline QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Puts something other than a regular file where the settings file
// "./translations/user.ini" belongs: a "fifo" or a "folder".
inline bool replaceSettingsFileBy(const QString &kind)
{
    const QString path = QStringLiteral("translations/user.ini");
    if (!QDir().mkpath(QStringLiteral("translations")))
        return false;
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    return kind == QLatin1String("folder") && QDir().mkdir(path);
}

// Keeps QSettings and standard paths of a test away from the user's own.
inline void isolateSettings()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("panel-tests"));
}

// (key, frame) pairs a spy on CommunicationWrite(QByteArray,QByteArray) caught, in emission order.
using SentFrames = QList<QPair<QByteArray, QByteArray>>;

inline SentFrames sentFrames(const QSignalSpy &spy)
{
    SentFrames out;
    for (const QList<QVariant> &args : spy)
        out.append({args.at(0).toByteArray(), args.at(1).toByteArray()});
    return out;
}

// The first argument of every signal a spy caught, as ints.
inline QList<int> firstInts(const QSignalSpy &spy)
{
    QList<int> out;
    for (const QList<QVariant> &args : spy)
        out << args.first().toInt();
    return out;
}

// The page's frames stay in the test: the page is cut off from the link, so
// the link's connected flag can be raised without anything being written.
inline void detachFromLink(QObject *page)
{
    QObject::disconnect(page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
                        nullptr);
}

// Installs one of the program's translations for the lifetime of the object.
class ScopedLanguage
{
public:
    explicit ScopedLanguage(const QString &qm)
    {
        QVERIFY(translator_.load(qm));
        installed_ = QCoreApplication::installTranslator(&translator_);
    }
    ~ScopedLanguage() { QCoreApplication::removeTranslator(&translator_); }
    // Whether the application took the translator.
    bool installed() const { return installed_; }

private:
    QTranslator translator_;
    bool installed_ = false;
};

#endif // TESTSUPPORT_H
