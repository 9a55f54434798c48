#ifndef PANELRESOURCES_H
#define PANELRESOURCES_H

// Registers the program's resource bundle (images under ":/Image/img/", the
// icon font ":/form/form/iconfont.ttf", the translations ":/language/ch.qm"
// and ":/language/en.qm"). The bundle lives in the static library panelgui,
// whose resource objects the linker drops unless something refers to them:
// call this once before the first resource is used (main, tests). Calling it
// again does nothing.
void initPanelResources();

#endif // PANELRESOURCES_H
