/*
 * Exits with 0 if already running; otherwise sets up resources, runs the panel, then shuts
 * communication down.
 */
#include "connect/communicationthread.h"
#include "shell/qsingleapplication.h"
#include "resources/panelresources.h"
#include "shell/startup.h"

int main(int argc, char *argv[])
{
    QSingleApplication app(argc, argv);
    if (app.isRunning())
        return 0;
    initPanelResources();
    const int rc = Startup::run(app);
    CommunicationThread::shutdown();
    return rc;
}
