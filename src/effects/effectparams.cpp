/*
 * Holds the conversions and wiring that the effect pages have in common. A row's frequency flag
 * decides everything about its value: text and readEdit convert between index and hertz, and
 * command picks the 16-bit frame instead of the one-byte one. The mix functions work on slot 0 of
 * the two store arrays, and prepareDialog links a finished form to the device.
 */
#include "effects/effectparams.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "widgets/mapperwiring.h"
#include "widgets/typedtext.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

namespace EffectParams {

namespace {
constexpr int kByteFrame = 19;  // one-byte parameter
constexpr int kWordFrame = 20;  // 16-bit parameter, high byte first; acknowledged like a one-byte one
} // namespace

QString text(const Row &row, int value)
{
    return QString::number(row.frequency ? AllData::IndexToFreq(value) : value);
}

// Writes *value on success only, so the caller must test the result before using it.
bool readEdit(const Row &row, QLineEdit *edit, int stored, int *value)
{
    int number = 0;
    if (!TypedText::readEdit(edit, text(row, stored), &number))
        return false;
    *value = row.frequency ? AllData::FreqToIndex(number) : number;
    return true;
}

PanelFrame command(const Row &row, int value)
{
    return panelFrame(row.frequency ? kWordFrame : kByteFrame, kGroup, row.item, value);
}

void storeMix(int value)
{
    AllData::effect_parm[0] = value;
    AllData::effect_parm2[0] = value;
}

// The caller passes its own slot 0 as ownWord; with reloading set, the other array is left as it
// was.
void storeMix(int value, int &ownWord, bool reloading)
{
    if (reloading)
        ownWord = value;
    else
        storeMix(value);
}

bool mixText(int value, QString &text)
{
    if (value < 0 || value > 100)
        return false;
    const bool chinese = AllData::language == 0;
    const bool english = AllData::language == 1;
    if (value == 50) {
        text = chinese ? QStringLiteral("回声+混响 ") : english ? QStringLiteral("Echo +Rev ") : QString();
        return true;
    }
    // The value is the reverb share: 30 reads as echo 70%, 70 as reverb 70%. A language other than
    // 0 or 1 gets the bare percentage.
    const bool echo = value < 50;
    const QString prefix = chinese   ? (echo ? QStringLiteral("回声 ") : QStringLiteral("混响 "))
                           : english ? (echo ? QStringLiteral("Echo ") : QStringLiteral("Rev "))
                                     : QString();
    text = prefix + QString::number(echo ? 100 - value : value) + QLatin1Char('%');
    return true;
}

void connectToLink(QObject *page)
{
    // Connected by signature text because page is a plain QObject here; a page must declare the
    // signal with exactly these argument types.
    QObject::connect(page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
                     SLOT(Write(QByteArray,QByteArray)));
}

void setTranslatedTexts(std::initializer_list<std::pair<QLabel *, const char *>> texts)
{
    for (const auto &text : texts)
        text.first->setText(QLabel::tr(text.second));
}

void prepareDialog(QDialog *dialog, QLineEdit *mixReadout)
{
    // Changing window flags hides a visible widget, so this has to run before the dialog is shown.
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connectToLink(dialog);
    mixReadout->setEnabled(false);
}

int echoDelayMs(int step)
{
    static constexpr int kDelayMs[16] = {12, 24, 36, 49, 61, 73, 86, 98, 110, 122, 135, 147, 159, 172, 184, 196};
    return step >= 0 && step < 16 ? kDelayMs[step] : 0;
}

} // namespace EffectParams
