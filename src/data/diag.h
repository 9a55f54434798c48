#ifndef DIAG_H
#define DIAG_H

#include <QDebug>

// Diagnostic line in the house format: 【file】【line】 label value
// The message context (file, function) is recorded by qDebug() itself.
#define PANEL_DIAG(label, value) \
    qDebug().noquote() << QStringLiteral("【" __FILE__ "】") << QStringLiteral("【%1】").arg(__LINE__) << (label) << (value)

#endif // DIAG_H
