#include "alldata.h"
#include "diag.h"
#include "settingsfile.h"

#include <QHostAddress>
#include <QSettings>

namespace {

QString configKey(const QString &key)
{
    return QStringLiteral("config/") + key;
}

bool isValidIpv4(const QString &text)
{
    QHostAddress address;
    return address.setAddress(text) && address.protocol() == QAbstractSocket::IPv4Protocol;
}

bool isValidPort(const QString &text)
{
    bool ok = false;
    const int port = text.toInt(&ok, 10);
    return ok && port > 0 && port <= 65535;
}

// The first candidate that passes the check, else the fallback.
QString pick(const QStringList &candidates, bool (*valid)(const QString &), const QString &fallback,
             const char *what)
{
    for (const QString &candidate : candidates) {
        const QString value = candidate.trimmed();
        if (value.isEmpty())
            continue;
        if (valid(value))
            return value;
        PANEL_DIAG(QString::fromLatin1(what), QStringLiteral("ignored invalid value ") + value);
    }
    return fallback;
}

} // namespace

bool AllData::ReadConfig(QString path, QString key, QString &value)
{
    value.clear();
    if (path.isEmpty() || key.isEmpty() || !settingsFileOpenable(path))
        return false;
    // An unreadable file reads as empty, and a format error elsewhere in the
    // file keeps whatever QSettings could read: both still count as read.
    QSettings settings(path, QSettings::IniFormat);
    value = settings.value(configKey(key)).toString();
    return true;
}

bool AllData::WriteConfig(QString path, QString key, QString value)
{
    if (path.isEmpty() || key.isEmpty() || !settingsFileOpenable(path))
        return false;
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(configKey(key), value);
    settings.sync();
    // A format error elsewhere in the file does not keep the value from being written.
    return settings.status() != QSettings::AccessError;
}

void AllData::LoadDeviceSettings(const QString &iniPath)
{
    QString fileIp, filePort;
    ReadConfig(iniPath, QStringLiteral("device_ip"), fileIp);
    ReadConfig(iniPath, QStringLiteral("device_port"), filePort);
    const QString envIp = qEnvironmentVariable("PANEL_DEVICE_IP");
    const QString envPort = qEnvironmentVariable("PANEL_DEVICE_PORT");

    device_ip = pick({envIp, fileIp}, isValidIpv4, QString::fromLatin1(kDefaultDeviceIp), "device_ip");
    device_port = pick({envPort, filePort}, isValidPort, QString::fromLatin1(kDefaultDevicePort), "device_port");
}
