#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Orvane V1.2.1"));
    label.resize(1090, 666);
    label.show();
    return app.exec();
}
