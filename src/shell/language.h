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

} // namespace Language

#endif // LANGUAGE_H
