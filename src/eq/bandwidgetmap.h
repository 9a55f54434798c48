#ifndef BANDWIDGETMAP_H
#define BANDWIDGETMAP_H

class QLabel;
class DSlider;
class MyLineEdit;
class Ui_Form1;

// Finds the widgets of one band column (band 0..30) on a band editor form, so that
// the 31 columns can be handled as arrays. Holds no data: one shared instance,
// AllData::bandWidgetMap, serves every editor. An index outside 0..30 (or a null
// form) gives a null pointer.
class BandWidgetMap
{
public:
    BandWidgetMap() {}

    MyLineEdit *freqEdit(int band, Ui_Form1 *form) const;
    MyLineEdit *qEdit(int band, Ui_Form1 *form) const;
    MyLineEdit *gainEdit(int band, Ui_Form1 *form) const;
    DSlider *gainSlider(int band, Ui_Form1 *form) const;
    QLabel *bandLabel(int band, Ui_Form1 *form) const;

    // One kind of widget for every band from first to last, both included;
    // nothing when last is below first.
    void setFreqEditsVisible(int first, int last, Ui_Form1 *form, bool visible) const;
    void setQEditsVisible(int first, int last, Ui_Form1 *form, bool visible) const;
    void setGainEditsVisible(int first, int last, Ui_Form1 *form, bool visible) const;
    void setGainSlidersVisible(int first, int last, Ui_Form1 *form, bool visible) const;
    void setLabelsVisible(int first, int last, Ui_Form1 *form, bool visible) const;

    void setFreqEditsEnabled(int first, int last, Ui_Form1 *form, bool enabled) const;
    void setQEditsEnabled(int first, int last, Ui_Form1 *form, bool enabled) const;
    void setGainEditsEnabled(int first, int last, Ui_Form1 *form, bool enabled) const;
    void setGainSlidersEnabled(int first, int last, Ui_Form1 *form, bool enabled) const;
    void setLabelsEnabled(int first, int last, Ui_Form1 *form, bool enabled) const;
};

#endif // BANDWIDGETMAP_H
