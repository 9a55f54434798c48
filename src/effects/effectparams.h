#ifndef EFFECTPARAMS_H
#define EFFECTPARAMS_H

#include "data/panelframe.h"
#include "widgets/mapperwiring.h"

#include <QString>
#include <QVector>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

class QDialog;
class QLabel;
class QLineEdit;
class QObject;
class QSlider;

// What the echo and reverb dialogs share: how one parameter row is shown,
// read back from its edit and sent, and the effect mix with its readout.
namespace EffectParams {

constexpr int kGroup = 4;     // device group of every effect parameter
constexpr int kMixItem = 29;  // the effect mix (echo/reverb ratio)

struct Row
{
    int item;        // device item in group 4
    bool frequency;  // slider and store hold a frequency index; the edit shows hertz; 16-bit frame
};

// The row's value as its edit shows it: hertz for a frequency row, else the number.
QString text(const Row &row, int value);
// The stored value for the edit's committed text: a frequency index for a frequency row. Text
// that holds no whole number (digits grouped as "1,001", which the validator accepts) gives
// false, and the edit shows the stored value again.
bool readEdit(const Row &row, QLineEdit *edit, int stored, int *value);
// The row's parameter command: a one-byte frame, or a 16-bit one for a frequency row.
PanelFrame command(const Row &row, int value);

// The mix is one device value held in both store arrays; every change the user makes goes to
// both, so both dialogs and a saved parameter file always agree. A reload that bounds the mix
// into a dialog's slider stores only that dialog's own word.
void storeMix(int value);
void storeMix(int value, int &ownWord, bool reloading);

// The readout naming the engine with the larger share, by AllData::language:
// 0..49 echo share, 50 both, 51..100 reverb share. False, text untouched, for
// any other value.
bool mixText(int value, QString &text);

// Page plumbing shared by the effect, input and output pages.

// Connects the page's CommunicationWrite(QByteArray,QByteArray) to the device link.
void connectToLink(QObject *page);
// Sets each label's text translated in the QLabel context.
void setTranslatedTexts(std::initializer_list<std::pair<QLabel *, const char *>> texts);

// Row i of a page's table of controls (std::array or QVector of pointers); null outside the table.
template <typename Rows>
typename Rows::value_type rowAt(const Rows &rows, int i)
{
    return i >= 0 && i < int(rows.size()) ? rows[typename Rows::size_type(i)] : nullptr;
}

// What the echo and reverb dialogs' constructors share, once their forms are built: the title
// bar loses its context-help button, the dialog's frames go to the device link, slider i
// reaches the dialog's Slider_slot(i) and edit i its Edit_slot(i), and edit 0, the mix
// readout, is disabled. The mappers are the dialog's children.
void prepareDialog(QDialog *dialog, QLineEdit *mixReadout);

template <std::size_t Rows>
void setUpDialog(QDialog *dialog, const std::array<QSlider *, Rows> &sliders,
                 const std::array<QLineEdit *, Rows> &edits)
{
    AllData::mapperWiring.mapRow(&MapperWiring::mapValueChanged, sliders, dialog, SLOT(Slider_slot(int)));
    AllData::mapperWiring.mapRow(&MapperWiring::mapEditingFinished, edits, dialog, SLOT(Edit_slot(int)));
    prepareDialog(dialog, edits.front());
}

// Echo delay in milliseconds for a delay step 0..15 of the mode pages; 0 for any other step.
int echoDelayMs(int step);

} // namespace EffectParams

#endif // EFFECTPARAMS_H
