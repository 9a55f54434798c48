#include "widgets/mapperwiring.h"

#include "data/alldata.h"
#include "widgets/dslider.h"
#include "widgets/gaugeprogressbar.h"
#include "widgets/hslider.h"
#include "widgets/mylineedit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalMapper>
#include <QSlider>

// The shared instance the page constructors use.
MapperWiring AllData::mapperWiring;

void MapperWiring::wire(QObject *sender, const char *signal, QSignalMapper *mapper, int id)
{
    mapper->setMapping(sender, id);
    QObject::connect(sender, signal, mapper, SLOT(map()));
}

void MapperWiring::mapEditingFinished(QLineEdit *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(editingFinished()), mapper, id);
}

void MapperWiring::mapClicked(QPushButton *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(clicked()), mapper, id);
}

void MapperWiring::mapValueChanged(DSlider *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(valueChanged(int)), mapper, id);
}

void MapperWiring::mapValueChanged(QSlider *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(valueChanged(int)), mapper, id);
}

void MapperWiring::mapValueChanged(GaugeProgressBar *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(valueChanged(int)), mapper, id);
}

void MapperWiring::mapIswheelTo(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(IswheelTo()), mapper, id);
}

void MapperWiring::mapIswheelDown(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(IswheelDown()), mapper, id);
}

void MapperWiring::mapTriggered(QObject *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(triggered()), mapper, id);
}

void MapperWiring::mapInSelected(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(InSelected()), mapper, id);
}

void MapperWiring::mapInSelected(DSlider *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(InSelected()), mapper, id);
}

void MapperWiring::mapInSelected(HSlider *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(InSelected()), mapper, id);
}

void MapperWiring::mapOutSelected(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(OutSelected()), mapper, id);
}

void MapperWiring::mapOutSelected(DSlider *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(OutSelected()), mapper, id);
}

void MapperWiring::mapKeyPressTo(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(keyPressTo()), mapper, id);
}

void MapperWiring::mapKeyPressDown(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(keyPressDown()), mapper, id);
}

void MapperWiring::mapKeyPressPgUp(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(keyPressPgUp()), mapper, id);
}

void MapperWiring::mapKeyPressPgDn(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(keyPressPgDn()), mapper, id);
}

void MapperWiring::mapKeyPressHome(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(keyPressHome()), mapper, id);
}

void MapperWiring::mapKeyPressEnd(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(keyPressEnd()), mapper, id);
}

void MapperWiring::mapKeyPressLeft(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(keyPressLeft()), mapper, id);
}

void MapperWiring::mapKeyPressLeft(DSlider *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(keyPressLeft()), mapper, id);
}

void MapperWiring::mapKeyPressRight(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(keyPressRight()), mapper, id);
}

void MapperWiring::mapKeyPressRight(DSlider *sender, QSignalMapper *mapper, int id)
{
    wire(sender, SIGNAL(keyPressRight()), mapper, id);
}
