/*
 * Turns a band number into the matching widget of a Ui_Form1, so that numbered form members can be
 * looped over like arrays. Macros expand the column numbers into constant tables of pointers to
 * members, and column() applies one table entry to the form the caller passes. The single-widget
 * getters return that result directly, while the range setters go through forBands(), which clamps
 * the range and calls setVisible or setEnabled on each widget found. No form is stored between
 * calls, so one instance can serve several forms.
 */
#include "eq/bandwidgetmap.h"

#include "data/alldata.h"
#include "ui_form1.h"

#include <QLabel>

// The shared instance the editors and the channel pages use.
BandWidgetMap AllData::bandWidgetMap;

namespace {

// Runs X once per column suffix in ascending order. The position in the list becomes the table
// index, so a number left out or swapped would shift or exchange bands.
#define PANEL_BAND_COLUMNS(X)                                                                    \
    X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) \
    X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31)

// Each macro ends in a comma, so the expansion is a ready initializer list. Suffixes start at 1
// and bands at 0: band 4 finds lineEdit_Freq_5.
#define PANEL_FREQ_MEMBER(n) &Ui_Form1::lineEdit_Freq_##n,
#define PANEL_Q_MEMBER(n) &Ui_Form1::lineEdit_QValue_##n,
#define PANEL_GAIN_MEMBER(n) &Ui_Form1::lineEdit_Gain_##n,
#define PANEL_SLIDER_MEMBER(n) &Ui_Form1::Slider__Gain_##n,
#define PANEL_LABEL_MEMBER(n) &Ui_Form1::label##n,

constexpr int kColumns = 31;

MyLineEdit *Ui_Form1::*const kFreqEdits[kColumns] = {PANEL_BAND_COLUMNS(PANEL_FREQ_MEMBER)};
MyLineEdit *Ui_Form1::*const kQEdits[kColumns] = {PANEL_BAND_COLUMNS(PANEL_Q_MEMBER)};
MyLineEdit *Ui_Form1::*const kGainEdits[kColumns] = {PANEL_BAND_COLUMNS(PANEL_GAIN_MEMBER)};
DSlider *Ui_Form1::*const kGainSliders[kColumns] = {PANEL_BAND_COLUMNS(PANEL_SLIDER_MEMBER)};
QLabel *Ui_Form1::*const kBandLabels[kColumns] = {PANEL_BAND_COLUMNS(PANEL_LABEL_MEMBER)};

#undef PANEL_FREQ_MEMBER
#undef PANEL_Q_MEMBER
#undef PANEL_GAIN_MEMBER
#undef PANEL_SLIDER_MEMBER
#undef PANEL_LABEL_MEMBER
#undef PANEL_BAND_COLUMNS

// The table is taken by reference with its size, so one of another length does not compile.
template <typename W>
W *column(W *Ui_Form1::*const (&members)[kColumns], int band, Ui_Form1 *form)
{
    if (!form || band < 0 || band >= kColumns)
        return nullptr;
    return form->*members[band];
}

// Taking a QWidget member function lets one loop serve every widget kind; setVisible, being
// virtual, still reaches an override in the widget's class.
template <typename W>
void forBands(W *Ui_Form1::*const (&members)[kColumns], int first, int last, Ui_Form1 *form,
              void (QWidget::*apply)(bool), bool flag)
{
    // Range ends are cut to the table instead of refused: -3..40 becomes 0..30, while a first of
    // 31 or a negative last leaves nothing to loop over.
    const int from = first < 0 ? 0 : first;
    const int to = last >= kColumns ? kColumns - 1 : last;
    for (int band = from; band <= to; ++band) {
        if (QWidget *w = column(members, band, form))
            (w->*apply)(flag);
    }
}

} // namespace

MyLineEdit *BandWidgetMap::freqEdit(int band, Ui_Form1 *form) const
{
    return column(kFreqEdits, band, form);
}

MyLineEdit *BandWidgetMap::qEdit(int band, Ui_Form1 *form) const
{
    return column(kQEdits, band, form);
}

MyLineEdit *BandWidgetMap::gainEdit(int band, Ui_Form1 *form) const
{
    return column(kGainEdits, band, form);
}

DSlider *BandWidgetMap::gainSlider(int band, Ui_Form1 *form) const
{
    return column(kGainSliders, band, form);
}

QLabel *BandWidgetMap::bandLabel(int band, Ui_Form1 *form) const
{
    return column(kBandLabels, band, form);
}

void BandWidgetMap::setFreqEditsVisible(int first, int last, Ui_Form1 *form, bool visible) const
{
    forBands(kFreqEdits, first, last, form, &QWidget::setVisible, visible);
}

void BandWidgetMap::setQEditsVisible(int first, int last, Ui_Form1 *form, bool visible) const
{
    forBands(kQEdits, first, last, form, &QWidget::setVisible, visible);
}

void BandWidgetMap::setGainEditsVisible(int first, int last, Ui_Form1 *form, bool visible) const
{
    forBands(kGainEdits, first, last, form, &QWidget::setVisible, visible);
}

void BandWidgetMap::setGainSlidersVisible(int first, int last, Ui_Form1 *form, bool visible) const
{
    forBands(kGainSliders, first, last, form, &QWidget::setVisible, visible);
}

void BandWidgetMap::setLabelsVisible(int first, int last, Ui_Form1 *form, bool visible) const
{
    forBands(kBandLabels, first, last, form, &QWidget::setVisible, visible);
}

void BandWidgetMap::setFreqEditsEnabled(int first, int last, Ui_Form1 *form, bool enabled) const
{
    forBands(kFreqEdits, first, last, form, &QWidget::setEnabled, enabled);
}

void BandWidgetMap::setQEditsEnabled(int first, int last, Ui_Form1 *form, bool enabled) const
{
    forBands(kQEdits, first, last, form, &QWidget::setEnabled, enabled);
}

void BandWidgetMap::setGainEditsEnabled(int first, int last, Ui_Form1 *form, bool enabled) const
{
    forBands(kGainEdits, first, last, form, &QWidget::setEnabled, enabled);
}

void BandWidgetMap::setGainSlidersEnabled(int first, int last, Ui_Form1 *form, bool enabled) const
{
    forBands(kGainSliders, first, last, form, &QWidget::setEnabled, enabled);
}

void BandWidgetMap::setLabelsEnabled(int first, int last, Ui_Form1 *form, bool enabled) const
{
    forBands(kBandLabels, first, last, form, &QWidget::setEnabled, enabled);
}
