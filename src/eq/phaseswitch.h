#ifndef PHASESWITCH_H
#define PHASESWITCH_H

class SwitchButton;
struct PanelFrame;

// The polarity switch shared by the phase panel and the pass-filter panel.
namespace PhaseSwitch {

constexpr int kInverted = 255; // stored word for 180 degrees; 0 is normal

// Device group and item of a channel's phase; false for a channel the processor does not know.
bool deviceItem(int channel, int *group, int *item);

// Same colours in both states, texts "0" and "180".
void style(SwitchButton *sw);

// Stores the switch's state in the channel's record. False when there is no record, or the
// processor does not know the channel's phase: nothing to send. Else *f is the phase command.
bool store(int channel, bool inverted, PanelFrame *f);

// Shows the stored phase of the channel on the switch; the caller keeps the switch's
// checkedChanged from being sent.
void show(SwitchButton *sw, int channel);

} // namespace PhaseSwitch

#endif // PHASESWITCH_H
