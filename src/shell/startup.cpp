#include "shell/startup.h"

#include "data/alldata.h"
#include "shell/language.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFont>
#include <QScreen>
#include <QTranslator>

const char *const Startup::kWindowTitle = "Orvane V1.2.1";

namespace {

int clampToRange(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

void Startup::mapFontFamilies()
{
    static const char *const kCjk = "WenQuanYi Micro Hei";
    QFont::insertSubstitution(QStringLiteral("微软雅黑"), QLatin1String(kCjk));
    QFont::insertSubstitution(QStringLiteral("Microsoft Yahei"), QLatin1String(kCjk));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

QPoint Startup::centredPosition(QSize desktop, QSize window)
{
    return QPoint((desktop.width() - window.width()) / 2, (desktop.height() - window.height()) / 2);
}

QPoint Startup::reachablePosition(QPoint pos, QSize window, const QRect &available)
{
    const int x = window.width() > available.width()
                      ? available.right() + 1 - window.width()
                      : clampToRange(pos.x(), available.left(), available.right() + 1 - window.width());
    const int y = window.height() > available.height()
                      ? available.top()
                      : clampToRange(pos.y(), available.top(), available.bottom() + 1 - window.height());
    return QPoint(x, y);
}

void Startup::placeWindow(QWidget *window)
{
    window->resize(kWindowSize);
    const QPoint centred = centredPosition(QApplication::desktop()->geometry().size(), window->size());
    QScreen *screen = QGuiApplication::screenAt(centred + QPoint(window->width() / 2, kTitleBarHeight / 2));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QPoint pos = screen ? reachablePosition(centred, window->size(), screen->availableGeometry()) : centred;
    window->move(pos);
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
    // Qt's texts go with the panel's and live as long as its translator.
    auto *qtTranslator = new QTranslator(translator);
    Language::applyToQt(qtTranslator, AllData::language == 1 ? 1 : 0);
    Language::load(translator, AllData::language);
    QCoreApplication::installTranslator(translator);
    AllData::password_lock = readSetting(QStringLiteral("PassWord"));
    window->setTranslator(translator, AllData::language);
    window->setQtTranslator(qtTranslator);
    return translator;
}

int Startup::run(QApplication &app)
{
    mapFontFamilies();
    MainWindow window;
    setUp(&window, &app);
    window.show();
    return app.exec();
}
