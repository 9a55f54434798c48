#ifndef PHASESWITCH_H
#define PHASESWITCH_H

class SwitchButton;

// The polarity switch shared by the phase panel and the pass-filter panel.
namespace PhaseSwitch {

constexpr int kInverted = 255; // stored word for 180 degrees; 0 is normal

// Device group and item of a channel's phase; false for a channel the processor does not know.
bool deviceItem(int channel, int *group, int *item);

// Same colours in both states, texts "0" and "180".
void style(SwitchButton *sw);

} // namespace PhaseSwitch

#endif // PHASESWITCH_H
