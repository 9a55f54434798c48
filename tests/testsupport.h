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

#include <sys/stat.h>

#ifdef __linux__
#include <sys/fsuid.h>
#include <unistd.h>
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

const QFileDevice::Permissions kOpenToAll = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::WriteOther | QFileDevice::ExeOther;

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
