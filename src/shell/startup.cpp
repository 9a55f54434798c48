/*
 * Brings the program from a constructed QApplication to its event loop. Font substitutions are
 * registered first, then the main window is built, sized, centred, given its language and shown,
 * and the event loop's exit code is returned. Language and lock state are read from the settings
 * file into AllData, the language before the translation is loaded because it selects it.
 */
#include "shell/startup.h"

#include "data/alldata.h"
#include "shell/language.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFont>
#include <QTranslator>

const char *const Startup::kWindowTitle = "Orvane V1.2.1";

void Startup::mapFontFamilies()
{
    static const char *const kCjk = "WenQuanYi Micro Hei";
    QFont::insertSubstitution(QStringLiteral("微软雅黑"), QLatin1String(kCjk));
    QFont::insertSubstitution(QStringLiteral("Microsoft Yahei"), QLatin1String(kCjk));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

QPoint Startup::centredPosition(QSize desktop, QSize window)
{
    // A 1920x1080 desktop and a 1090x666 window give (415, 207).
    return QPoint((desktop.width() - window.width()) / 2, (desktop.height() - window.height()) / 2);
}

void Startup::placeWindow(QWidget *window)
{
    window->resize(kWindowSize);
    // Reads window->size(), so the resize has to come first.
    window->move(centredPosition(QApplication::desktop()->geometry().size(), window->size()));
    window->setWindowTitle(QString::fromLatin1(kWindowTitle));
}

int Startup::readSetting(const QString &key)
{
    const QString path = QString::fromLatin1(AllData::kSettingsPath);
    QString value;
    if (AllData::ReadConfig(path, key, value))
        return value.toInt(nullptr, 10);
    AllData::WriteConfig(path, key, QStringLiteral("0"));
    return 0;
}

QTranslator *Startup::setUp(MainWindow *window, QObject *app)
{
    placeWindow(window);
    AllData::language = readSetting(QStringLiteral("language"));
    auto *translator = new QTranslator(app);
    Language::load(translator, AllData::language);
    QCoreApplication::installTranslator(translator);
    AllData::password_lock = readSetting(QStringLiteral("PassWord"));
    window->setTranslator(translator, AllData::language);
    return translator;
}

int Startup::run(QApplication &app)
{
    mapFontFamilies();
    MainWindow window;
    // The translator belongs to app, so it outlives the window, a local destroyed when run
    // returns.
    setUp(&window, &app);
    window.show();
    return app.exec();
}
