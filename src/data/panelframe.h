#ifndef PANELFRAME_H
#define PANELFRAME_H

#include "data/alldata.h"

#include <QByteArray>

// One parameter command of a channel panel: the frame and the acknowledgement that confirms it.
struct PanelFrame {
    QByteArray key;
    QByteArray frame;
};

// A one-value command (frame type 19, 20 or 21) for device group and item.
inline PanelFrame panelFrame(int type, int group, int item, int value)
{
    return {AllData::ReplyKey(1, 19, group, item), AllData::MakeFrame(type, group, item, float(value))};
}

#endif // PANELFRAME_H
