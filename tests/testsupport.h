#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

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

// Keeps QSettings and standard paths of a test away from the user's own.
inline void isolateSettings()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("panel-tests"));
}

#endif // TESTSUPPORT_H
