#include "shell/language.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

const char *Language::file(int language)
{
    switch (language) {
    case 0:
        return ":/language/ch.qm";
    case 1:
        return ":/language/en.qm";
    default:
        return nullptr;
    }
}

// A fresh translator is tried first, so a file that does not load leaves the
// working translation in place.
bool Language::load(QTranslator *translator, int language)
{
    const char *name = file(language);
    if (!name)
        return false;
    const QString path = QString::fromLatin1(name);
    QTranslator probe;
    return probe.load(path) && translator->load(path);
}
