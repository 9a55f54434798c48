#ifndef DIAG_H
#define DIAG_H

#include <QDebug>
#include <QLoggingCategory>
#include <QString>

// Every diagnostic line of the panel goes to this category, "panel.diag",
// whose debug messages are on by default; the rule
// QT_LOGGING_RULES="panel.diag.debug=false" silences them alone.
Q_DECLARE_LOGGING_CATEGORY(panelDiag)

namespace Diag {
// A source file's path relative to the source tree ("src/outputs/mainout.cpp"),
// from the name the compiler gave it (__FILE__).
QString sourcePath(const char *file);
} // namespace Diag

// Diagnostic line in the house format: 【file】【line】 label value
// The message context (file, function) is recorded by the logging macro itself. Each call
// site works out its file's path once.
#define PANEL_DIAG(label, value) \
    qCDebug(panelDiag).noquote() << QStringLiteral("【%1】").arg([] { \
        static const QString path = Diag::sourcePath(__FILE__); \
        return path; \
    }()) \
                                 << QStringLiteral("【%1】").arg(__LINE__) << (label) << (value)

#endif // DIAG_H
