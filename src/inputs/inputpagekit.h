#ifndef INPUTPAGEKIT_H
#define INPUTPAGEKIT_H

#include <QVector>

class QPushButton;
class GaugeProgressBar;

// Pieces the music and microphone pages share.
namespace InputPageKit {

// A row of mutually exclusive buttons (inputs, feedback modes, presets): the
// `selected` button of the row gets the shared selected style, every other one
// the shared normal style (all of them when `selected` is null).
void highlight(const QVector<QPushButton *> &row, QPushButton *selected);

// The page knob (also the output pages' delay knob): a 270-degree arc, one decimal,
// round pointer, range min..max.
void setUpKnob(GaugeProgressBar *knob, int min, int max);

} // namespace InputPageKit

#endif // INPUTPAGEKIT_H
