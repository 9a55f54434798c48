/*
 * Restyles a button row around its selected button and gives page knobs one common setup.
 */
#include "inputs/inputpagekit.h"

#include "data/alldata.h"
#include "widgets/gaugeprogressbar.h"
#include "widgets/stylesheet.h"

#include <QPushButton>

namespace InputPageKit {

void highlight(const QVector<QPushButton *> &row, QPushButton *selected)
{
    for (QPushButton *button : row)
        setStyleSheetIfNew(button, button == selected ? AllData::style_select : AllData::style_normal);
}

void setUpKnob(GaugeProgressBar *knob, int min, int max)
{
    knob->setStartAngle(45);
    // Each angle takes 45 degrees off the circle, so 360 - 45 - 45 leaves the 270-degree arc.
    knob->setEndAngle(45);
    knob->setPrecision(1);
    knob->setPointerStyle(GaugeProgressBar::PointerStyle_Circle);
    knob->setRange(min, max);
}

} // namespace InputPageKit
