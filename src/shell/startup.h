#ifndef STARTUP_H
#define STARTUP_H

#include <QPoint>
#include <QSize>
#include <QString>

class QApplication;
class QObject;
class QTranslator;
class QWidget;
class MainWindow;

// The steps between the application object and the event loop.
namespace Startup {

constexpr QSize kWindowSize(1090, 666);
extern const char *const kWindowTitle;

// Maps the font families the forms ask for onto the families the set-up
// installs, so text renders as designed and no fallback search runs.
void mapFontFamilies();

// Centred on a desktop of the given size; integer halves truncated toward zero
// (negative when the window is larger than the desktop).
QPoint centredPosition(QSize desktop, QSize window);
// Size, centre on the desktop (also where that puts the window partly off screen), title.
void placeWindow(QWidget *window);

// An integer key of the settings file's group config; a missing, unreadable or damaged
// file and a missing key read as 0. "0" is written under the key only when the read is
// refused (a path that is not a regular file).
int readSetting(const QString &key);

// Steps after the window is built: placement, language (the process's one
// translator, child of app, always installed), settings lock, hand-over to the window.
QTranslator *setUp(MainWindow *window, QObject *app);
// The whole start: fonts, window, setUp, show, event loop.
int run(QApplication &app);

} // namespace Startup

#endif // STARTUP_H
