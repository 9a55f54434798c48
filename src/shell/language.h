#ifndef LANGUAGE_H
#define LANGUAGE_H

class QTranslator;

// The panel's translations, shared by start-up and the main window's language switch.
namespace Language {

// ":/language/ch.qm" for 0, ":/language/en.qm" for 1, null for any other language.
const char *file(int language);
// Loads the language's file into translator. Any other language or a file that does
// not load leaves the translator as it was.
bool load(QTranslator *translator, int language);
// Qt's own texts (file dialogs, the standard buttons of message and button boxes) follow
// the panel: for Chinese (0) Qt's Chinese translation is loaded into qtTranslator and
// installed, for any other language it is taken out and Qt keeps its English. Called
// before the panel's translator is installed, so the panel's texts come first.
void applyToQt(QTranslator *qtTranslator, int language);

} // namespace Language

#endif // LANGUAGE_H
