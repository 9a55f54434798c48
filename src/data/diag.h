#ifndef DIAG_H
#define DIAG_H

#include <QDebug>
#include <QLoggingCategory>
#include <QString>

// Diagnostic lines go to Qt's debug stream in the category "default", with an
// empty message context: no file, no line and no function, in every build type
// (qDebug() would record them in debug builds). The logging rule
// QT_LOGGING_RULES="default.debug=false" silences them, with all other plain
// debug output.

namespace Diag {
// Whether debug messages of the category "default" are on.
bool enabled();

// A source file's path relative to the source tree ("src/outputs/mainout.cpp"),
// from the name the compiler gave it (__FILE__).
QString sourcePath(const char *file);

// "【 path 】", "【 line 】" and the items, joined by single blanks, on one line.
template<typename... Items>
void sourceLine(const QString &path, int line, const Items &...items)
{
    QDebug out = QMessageLogger(nullptr, 0, nullptr).debug().noquote();
    out << QStringLiteral("【 %1 】").arg(path) << QStringLiteral("【 %1 】").arg(line);
    (out << ... << items);
}
} // namespace Diag

// A plain diagnostic line, used as qDebug is: PANEL_DEBUG() << "label" << value,
// or printf-style, PANEL_DEBUG("%d", value).
#define PANEL_DEBUG(...) \
    for (bool panelDebugOn = Diag::enabled(); panelDebugOn; panelDebugOn = false) \
    QMessageLogger(nullptr, 0, nullptr).debug(__VA_ARGS__)

// The calling source file's path, worked out once per call site.
#define PANEL_DIAG_SOURCE() \
    ([] { \
        static const QString path = Diag::sourcePath(__FILE__); \
        return path; \
    }())

// A diagnostic line that names its source: 【 file 】 【 line 】 then the items (an
// optional label and the values).
#define PANEL_DIAG(...) \
    for (bool panelDiagOn = Diag::enabled(); panelDiagOn; panelDiagOn = false) \
    Diag::sourceLine(PANEL_DIAG_SOURCE(), __LINE__, __VA_ARGS__)

#endif // DIAG_H
