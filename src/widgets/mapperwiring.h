#ifndef MAPPERWIRING_H
#define MAPPERWIRING_H

#include <type_traits>

class QObject;
class QSignalMapper;
class QLineEdit;
class QPushButton;
class QSlider;
class DSlider;
class HSlider;
class MyLineEdit;
class GaugeProgressBar;

// Ties one control of a row to a QSignalMapper: registers the control with its
// row index, then connects the control's signal to the mapper's map().
// Stateless; the mappers belong to the pages.
class MapperWiring
{
public:
    MapperWiring() = default;

    void mapEditingFinished(QLineEdit *sender, QSignalMapper *mapper, int id);
    void mapClicked(QPushButton *sender, QSignalMapper *mapper, int id);
    void mapValueChanged(DSlider *sender, QSignalMapper *mapper, int id);
    void mapValueChanged(QSlider *sender, QSignalMapper *mapper, int id);
    void mapValueChanged(GaugeProgressBar *sender, QSignalMapper *mapper, int id);
    void mapIswheelTo(MyLineEdit *sender, QSignalMapper *mapper, int id);
    void mapIswheelDown(MyLineEdit *sender, QSignalMapper *mapper, int id);
    void mapTriggered(QObject *sender, QSignalMapper *mapper, int id);
    void mapInSelected(MyLineEdit *sender, QSignalMapper *mapper, int id);
    void mapInSelected(DSlider *sender, QSignalMapper *mapper, int id);
    void mapInSelected(HSlider *sender, QSignalMapper *mapper, int id);
    void mapOutSelected(MyLineEdit *sender, QSignalMapper *mapper, int id);
    void mapOutSelected(DSlider *sender, QSignalMapper *mapper, int id);
    void mapKeyPressTo(MyLineEdit *sender, QSignalMapper *mapper, int id);
    void mapKeyPressDown(MyLineEdit *sender, QSignalMapper *mapper, int id);
    void mapKeyPressPgUp(MyLineEdit *sender, QSignalMapper *mapper, int id);
    void mapKeyPressPgDn(MyLineEdit *sender, QSignalMapper *mapper, int id);
    void mapKeyPressHome(MyLineEdit *sender, QSignalMapper *mapper, int id);
    void mapKeyPressEnd(MyLineEdit *sender, QSignalMapper *mapper, int id);
    void mapKeyPressLeft(MyLineEdit *sender, QSignalMapper *mapper, int id);
    void mapKeyPressLeft(DSlider *sender, QSignalMapper *mapper, int id);
    void mapKeyPressRight(MyLineEdit *sender, QSignalMapper *mapper, int id);
    void mapKeyPressRight(DSlider *sender, QSignalMapper *mapper, int id);

    // A row of like controls: a new mapper (child of page) gets controls[i] through `map`
    // (one of the members above) with id firstId + i, then its mapped(int) goes to the
    // page's slot. Returns the mapper.
    template <typename Controls>
    QSignalMapper *mapRow(void (MapperWiring::*map)(std::remove_pointer_t<typename Controls::value_type> *,
                                                    QSignalMapper *, int),
                          const Controls &controls, QObject *page, const char *slot, int firstId = 0)
    {
        QSignalMapper *mapper = newMapper(page);
        int id = firstId;
        for (auto *control : controls)
            (this->*map)(control, mapper, id++);
        connectMapper(mapper, page, slot);
        return mapper;
    }

private:
    static void wire(QObject *sender, const char *signal, QSignalMapper *mapper, int id);
    static QSignalMapper *newMapper(QObject *page);
    static void connectMapper(QSignalMapper *mapper, QObject *page, const char *slot);
};

#endif // MAPPERWIRING_H
