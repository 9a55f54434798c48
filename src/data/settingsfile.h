#ifndef SETTINGSFILE_H
#define SETTINGSFILE_H

#include "data/diag.h"

#include <QFileInfo>
#include <QString>

// True when a settings file at path may be opened: it is missing, or a regular
// file. Anything else (a FIFO, a folder, a device) would block or fail inside
// QSettings; it is reported on the debug stream and its settings read as the
// defaults.
inline bool settingsFileOpenable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return true;
    PANEL_DIAG(QStringLiteral("settings file"), QStringLiteral("not a regular file, defaults used: ") + path);
    return false;
}

#endif // SETTINGSFILE_H
