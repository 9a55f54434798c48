/*
 * Shared phase logic for the panels with a phase switch: it styles the switch, stores its state in
 * the channel's record, builds the matching frame and shows the stored state again.
 */
#include "eq/phaseswitch.h"

#include "data/alldata.h"
#include "data/panelframe.h"
#include "widgets/switchbutton.h"

namespace {

struct PhaseItem {
    int channel;
    int group;
    int item;
};

// Channel 3, for example, is sent as item 8 of group 5.
const PhaseItem kItems[] = {
    {0, 2, 4}, {1, 3, 6}, {3, 5, 8}, {4, 6, 8}, {5, 10, 8}, {6, 7, 5},
};

} // namespace

bool PhaseSwitch::deviceItem(int channel, int *group, int *item)
{
    for (const PhaseItem &i : kItems) {
        if (i.channel == channel) {
            *group = i.group;
            *item = i.item;
            return true;
        }
    }
    return false;
}

void PhaseSwitch::style(SwitchButton *sw)
{
    const QColor bg(198, 223, 245), knob(100, 184, 255), text(0, 151, 251);
    sw->setBgColor(bg, bg);
    sw->setSliderColor(knob, knob);
    sw->setTextColor(text, text);
    sw->setText(QStringLiteral("0"), QStringLiteral("180"));
}

// False means nothing to send, not nothing stored: channel 2 has no row in kItems, so its phase is
// written but *f stays untouched.
bool PhaseSwitch::store(int channel, bool inverted, PanelFrame *f)
{
    if (channel < 0 || channel >= AllData::kChannelCount)
        return false;
    int &phase = AllData::channel_parm[channel].phase;
    phase = inverted ? kInverted : 0;
    int group = 0, item = 0;
    if (!deviceItem(channel, &group, &item))
        return false;
    *f = panelFrame(19, group, item, phase);
    return true;
}

void PhaseSwitch::show(SwitchButton *sw, int channel)
{
    // Any nonzero phase shows as inverted, and the caller must pass a valid channel.
    sw->setChecked(AllData::channel_parm[channel].phase != 0);
    sw->ChangeBug();
}
