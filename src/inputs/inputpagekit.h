#ifndef INPUTPAGEKIT_H
#define INPUTPAGEKIT_H

#include <QVector>

class QObject;
class QPushButton;
class QSignalMapper;
class GaugeProgressBar;

// Pieces the music and microphone pages share.
namespace InputPageKit {

// A row of mutually exclusive buttons (inputs, feedback modes, presets): every
// button gets the shared normal style, then `selected` (when not null) the
// shared selected style.
void highlight(const QVector<QPushButton *> &row, QPushButton *selected);

// The row's button at index, or null when index is outside the row.
QPushButton *at(const QVector<QPushButton *> &row, int index);

// A mapper (child of page) that turns a click on row[i] into mapped(firstId + i),
// delivered to the page's slot.
QSignalMapper *mapRow(QObject *page, const QVector<QPushButton *> &row, int firstId, const char *slot);

// The page knob: a 270-degree arc, one decimal, round pointer, range min..max.
void setUpKnob(GaugeProgressBar *knob, int min, int max);

} // namespace InputPageKit

#endif // INPUTPAGEKIT_H
