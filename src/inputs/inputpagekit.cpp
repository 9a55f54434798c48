#include "inputs/inputpagekit.h"

#include "data/alldata.h"
#include "widgets/gaugeprogressbar.h"
#include "widgets/mapperwiring.h"

#include <QPushButton>
#include <QSignalMapper>

namespace InputPageKit {

void highlight(const QVector<QPushButton *> &row, QPushButton *selected)
{
    for (QPushButton *button : row)
        button->setStyleSheet(AllData::style_normal);
    if (selected)
        selected->setStyleSheet(AllData::style_select);
}

QPushButton *at(const QVector<QPushButton *> &row, int index)
{
    return index >= 0 && index < row.size() ? row.at(index) : nullptr;
}

QSignalMapper *mapRow(QObject *page, const QVector<QPushButton *> &row, int firstId, const char *slot)
{
    auto *mapper = new QSignalMapper(page);
    for (int i = 0; i < row.size(); ++i)
        AllData::mapperWiring.mapClicked(row.at(i), mapper, firstId + i);
    QObject::connect(mapper, SIGNAL(mapped(int)), page, slot);
    return mapper;
}

void setUpKnob(GaugeProgressBar *knob, int min, int max)
{
    knob->setStartAngle(45);
    knob->setEndAngle(45);
    knob->setPrecision(1);
    knob->setPointerStyle(GaugeProgressBar::PointerStyle_Circle);
    knob->setRange(min, max);
}

} // namespace InputPageKit
