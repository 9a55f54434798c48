#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "previewwindow.h"
#include "resources/panelresources.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    initPanelResources();
    AllData::LoadDeviceSettings(QString::fromUtf8(AllData::kSettingsPath));
    AllData::InitData();

    PreviewWindow window;
    window.resize(1090, 666);
    window.setWindowTitle(QStringLiteral("Orvane V1.2.1"));
    window.show();
    const int rc = app.exec();
    CommunicationThread::shutdown();
    return rc;
}
