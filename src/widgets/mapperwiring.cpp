/*
 * Connects controls to signal mappers so that one page slot can serve a whole row and learn the
 * row index from its int argument. The public methods differ only in the signal they name: those
 * with a known control class go through wireSignal, and mapTriggered goes through wire. A
 * control's signal runs the mapper's map(), which looks up the sender's id and emits mapped with
 * it.
 */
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

namespace {

// A typed connection: a page wires hundreds of these, and one by name costs a signature
// lookup each time.
template <typename Sender, typename Signal>
void wireSignal(Sender *sender, Signal signal, QSignalMapper *mapper, int id)
{
    // Registered before connecting, so no signal can arrive while the sender has no id. A mapper
    // keeps one int per sender, and mapping the same control again replaces its id.
    mapper->setMapping(sender, id);
    // map() also has an overload taking a QObject, hence the explicit choice of the one without
    // arguments. Signal arguments, such as the int of valueChanged, are dropped here, so the page
    // slot must read the control itself.
    QObject::connect(sender, signal, mapper, qOverload<>(&QSignalMapper::map));
}

} // namespace

// Connects by name for senders known only as QObject. A signal name that does not exist compiles,
// and shows up only as a failed connection with a warning at run time.
void MapperWiring::wire(QObject *sender, const char *signal, QSignalMapper *mapper, int id)
{
    mapper->setMapping(sender, id);
    QObject::connect(sender, signal, mapper, SLOT(map()));
}

QSignalMapper *MapperWiring::newMapper(QObject *page)
{
    // The page becomes the parent and deletes the mapper along with itself.
    return new QSignalMapper(page);
}

void MapperWiring::connectMapper(QSignalMapper *mapper, QObject *page, const char *slot)
{
    // The slot text must come from the SLOT() macro, and the slot may take an int or nothing.
    QObject::connect(mapper, SIGNAL(mapped(int)), page, slot);
}

void MapperWiring::mapEditingFinished(QLineEdit *sender, QSignalMapper *mapper, int id)
{
    // Qt emits editingFinished on Return or Enter and on loss of focus, so the slot can run
    // although the text is unchanged.
    wireSignal(sender, &QLineEdit::editingFinished, mapper, id);
}

void MapperWiring::mapClicked(QPushButton *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &QAbstractButton::clicked, mapper, id);
}

void MapperWiring::mapValueChanged(DSlider *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &QAbstractSlider::valueChanged, mapper, id);
}

void MapperWiring::mapValueChanged(QSlider *sender, QSignalMapper *mapper, int id)
{
    // valueChanged also fires when the program itself changes the value, so loading data into a
    // slider reaches the page slot unless its signals are blocked.
    wireSignal(sender, &QAbstractSlider::valueChanged, mapper, id);
}

void MapperWiring::mapValueChanged(GaugeProgressBar *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &GaugeProgressBar::valueChanged, mapper, id);
}

void MapperWiring::mapIswheelTo(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &MyLineEdit::IswheelTo, mapper, id);
}

void MapperWiring::mapIswheelDown(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &MyLineEdit::IswheelDown, mapper, id);
}

void MapperWiring::mapTriggered(QObject *sender, QSignalMapper *mapper, int id)
{
    // QAction's triggered has a defaulted bool argument, which is why the form without arguments
    // can be connected by name.
    wire(sender, SIGNAL(triggered()), mapper, id);
}

void MapperWiring::mapInSelected(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &MyLineEdit::InSelected, mapper, id);
}

void MapperWiring::mapInSelected(DSlider *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &DSlider::InSelected, mapper, id);
}

void MapperWiring::mapInSelected(HSlider *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &HSlider::InSelected, mapper, id);
}

void MapperWiring::mapOutSelected(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &MyLineEdit::OutSelected, mapper, id);
}

void MapperWiring::mapOutSelected(DSlider *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &DSlider::OutSelected, mapper, id);
}

void MapperWiring::mapKeyPressTo(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &MyLineEdit::keyPressTo, mapper, id);
}

void MapperWiring::mapKeyPressDown(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &MyLineEdit::keyPressDown, mapper, id);
}

void MapperWiring::mapKeyPressPgUp(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &MyLineEdit::keyPressPgUp, mapper, id);
}

void MapperWiring::mapKeyPressPgDn(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &MyLineEdit::keyPressPgDn, mapper, id);
}

void MapperWiring::mapKeyPressHome(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &MyLineEdit::keyPressHome, mapper, id);
}

void MapperWiring::mapKeyPressEnd(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &MyLineEdit::keyPressEnd, mapper, id);
}

void MapperWiring::mapKeyPressLeft(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &MyLineEdit::keyPressLeft, mapper, id);
}

void MapperWiring::mapKeyPressLeft(DSlider *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &DSlider::keyPressLeft, mapper, id);
}

void MapperWiring::mapKeyPressRight(MyLineEdit *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &MyLineEdit::keyPressRight, mapper, id);
}

// The id names the control, not the key, so left and right need separate mappers if the page is to
// tell them apart.
void MapperWiring::mapKeyPressRight(DSlider *sender, QSignalMapper *mapper, int id)
{
    wireSignal(sender, &DSlider::keyPressRight, mapper, id);
}
