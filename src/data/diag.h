#ifndef DIAG_H
#define DIAG_H

#include <QDebug>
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

// The line's head, "【 path 】 【 line 】", then the items, joined by single blanks.
template<typename... Items>
void sourceLine(const QString &head, const Items &...items)
{
    QDebug out = QMessageLogger(nullptr, 0, nullptr).debug().noquote();
    out << head;
    (out << ... << items);
}
} // namespace Diag

// A plain diagnostic line, used as qDebug is: PANEL_DEBUG() << "label" << value,
// or printf-style, PANEL_DEBUG("%d", value).
#define PANEL_DEBUG(...) \
    for (bool panelDebugOn = Diag::enabled(); panelDebugOn; panelDebugOn = false) \
    QMessageLogger(nullptr, 0, nullptr).debug(__VA_ARGS__)

// The calling line's head, "【 path 】 【 line 】", built once per call site.
#define PANEL_DIAG_HEAD() \
    ([] { \
        static const QString head = \
            QStringLiteral("【 %1 】 【 %2 】").arg(Diag::sourcePath(__FILE__), QString::number(__LINE__)); \
        return head; \
    }())

// A diagnostic line that names its source: 【 file 】 【 line 】 then the items (an
// optional label and the values).
#define PANEL_DIAG(...) \
    for (bool panelDiagOn = Diag::enabled(); panelDiagOn; panelDiagOn = false) \
    Diag::sourceLine(PANEL_DIAG_HEAD(), __VA_ARGS__)

#endif // DIAG_H
