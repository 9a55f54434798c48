#include "diag.h"

#include <QLoggingCategory>
#include <QStringList>

namespace {

// Leading "../" and "./" steps of a relative path.
QString withoutUpSteps(QString path)
{
    while (path.startsWith(QLatin1String("../")) || path.startsWith(QLatin1String("./")))
        path.remove(0, path.indexOf(QLatin1Char('/')) + 1);
    return path;
}

} // namespace

bool Diag::enabled()
{
    // Null only while the program's statics are being torn down.
    const QLoggingCategory *category = QLoggingCategory::defaultCategory();
    return category && category->isDebugEnabled();
}

// The compiler names a source by its absolute path, or, when a compiler cache
// has rewritten it, relative to the folder the compiler ran in
// ("../../src/outputs/mainout.cpp", "../../wt/panel/src/outputs/mainout.cpp"):
// up steps to the folder shared with the tree's root, then the rest of the root.
QString Diag::sourcePath(const char *file)
{
    const QString root = QStringLiteral(PANEL_SOURCE_ROOT "/");
    const QString path = QString::fromUtf8(file);
    if (path.startsWith(root))
        return path.mid(root.size());
    if (path.startsWith(QLatin1Char('/')))
        return path;

    const QString climbed = withoutUpSteps(path);
    const QStringList rootFolders = root.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < rootFolders.size(); ++i) {
        const QString rootTail = rootFolders.mid(i).join(QLatin1Char('/')) + QLatin1Char('/');
        if (climbed.startsWith(rootTail))
            return climbed.mid(rootTail.size());
    }
    return climbed;
}
