/*
 * Registers the image and translation bundles, guarded by a static flag.
 */
#include "resources/panelresources.h"

#include <QtGlobal>

void initPanelResources()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    Q_INIT_RESOURCE(panelimages);
    Q_INIT_RESOURCE(paneltranslations);
}
