#ifndef FORM1_H
#define FORM1_H

#include "eq/eqparams.h"
#include "widgets/mapperwiring.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <array>

class QSignalMapper;
class Ui_Form1;
struct Channel_Param;

// The band editor under a channel's EQ chart: one column per EQ band with the band's
// number, frequency, Q, gain and gain slider. Every value typed, slid or stepped is
// limited, stored in the channel's record, shown on the channel's chart and sent to
// the processor as one band frame. The form always holds 31 columns; the editor
// shows the ones its channel uses.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(int type, QWidget *parent = nullptr);
    ~Form1() override;

    // Shows the record's values in every column; sends nothing.
    void InitShowData();
    // Highlights a band chosen on the chart (the chart is not called back).
    void selectBand(int band);
    // 1 unlocks, 2 locks the frequency and Q edits of the bands in use.
    void setStyleMode(int mode);
    // The record's eq_mode 0 locks the band frequencies (and Q) on the chart and in the editor.
    void showLock();
    void retranslate();
    void setEnable();
    // Sends the band's current frequency, gain and Q as one band frame.
    void sendBandEQ(int band);
    // The band frame of the band's current frequency, gain and Q, and the key of its
    // acknowledgement; false for a band or channel the processor has no EQ band for.
    bool bandFrame(int band, QByteArray *key, QByteArray *frame) const;
    // A band dragged on the chart: stored with gain and Q rounded to 0.1 and written into the
    // band's column, the gain slots neither storing nor sending meanwhile. Sends nothing.
    void takeChartBand(int band, const GEQ_Param &p);

    // The slider position of a gain: (gain + 15) x 10 rounded, halves up, within 0..300.
    static int gainSliderPosition(float gain);

    int channelType() const { return type; }
    int bandsInUse() const { return bandCount; }
    // The last highlighted column (it stays named after the column turns back to normal).
    int highlightedBand() const { return currentBand; }
    bool locked() const { return isLocked; }

    // The generated form; the channel pages write chart drags into its widgets.
    Ui_Form1 *ui;
    // Set by the channel pages while they copy a chart drag into the widgets:
    // the gain slots then neither store nor send.
    bool chartUpdating = false;

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);
    void eff_chart_change(int type);

private slots:
    void LineEdit_Freq_slot(int band);
    void LineEdit_QValue_slot(int band);
    void LineEdit_Gain_slot(int band);
    void LineSlider_Gain_slot(int band);
    void LineButton_Pass_slot(int band);
    void IsChart_SelectedFocus_slot(int band);
    void IsChart_LeaveFocus_slot(int band);
    void LineEdit_Freq_To_slot(int band);
    void LineEdit_QValue_To_slot(int band);
    void LineEdit_Gain_To_slot(int band);
    void LineEdit_Freq_Down_slot(int band);
    void LineEdit_QValue_Down_slot(int band);
    void LineEdit_Gain_Down_slot(int band);

    void LineEdit_Freq_PressTo_slot(int band);
    void LineEdit_QValue_PressTo_slot(int band);
    void LineEdit_Gain_PressTo_slot(int band);
    void LineEdit_Freq_PressDown_slot(int band);
    void LineEdit_QValue_PressDown_slot(int band);
    void LineEdit_Gain_PressDown_slot(int band);
    void LineEdit_Freq_PressPgUp_slot(int band);
    void LineEdit_QValue_PressPgUp_slot(int band);
    void LineEdit_Gain_PressPgUp_slot(int band);
    void LineEdit_Freq_PressPgDn_slot(int band);
    void LineEdit_QValue_PressPgDn_slot(int band);
    void LineEdit_Gain_PressPgDn_slot(int band);
    void LineEdit_Freq_PressHome_slot(int band);
    void LineEdit_QValue_PressHome_slot(int band);
    void LineEdit_Gain_PressHome_slot(int band);
    void LineEdit_Freq_PressEnd_slot(int band);
    void LineEdit_QValue_PressEnd_slot(int band);
    void LineEdit_Gain_PressEnd_slot(int band);
    void LineEdit_Freq_PressLeft_slot(int band);
    void LineEdit_QValue_PressLeft_slot(int band);
    void LineEdit_Gain_PressLeft_slot(int band);
    void LineEdit_Freq_PressRight_slot(int band);
    void LineEdit_QValue_PressRight_slot(int band);
    void LineEdit_Gain_PressRight_slot(int band);
    void LineSlider_Gain_PressLeft_slot(int band);
    void LineSlider_Gain_PressRight_slot(int band);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    // The kinds of field in a band column.
    enum Field { FreqField, QField, GainField, SliderField };

    static constexpr int kWiringRows = 45;

    void wireBand(int band);
    void hideUnusedColumns();
    void retranslateLabels();

    Channel_Param *record() const;
    QWidget *field(Field kind, int band) const;
    static void restyle(QWidget *widget, const QString &sheet);
    void setFieldStyles(int band, bool highlighted);
    void setColumnStyle(int band, bool highlighted);
    void moveSliderTo(int band, float gain);

    void showFreq(int band);
    void showGain(int band);
    void showQ(int band);
    bool storeTypedFreq(int band);
    bool storeTypedGain(int band);
    bool storeTypedQ(int band);

    void stepFreq(int band, int direction);
    void stepGain(int band, int direction);
    void stepQ(int band, int direction);

    void focusField(Field kind, int band);
    void goFirst(Field kind, int band);
    void goLast(Field kind, int band);
    void goLeft(Field kind, int band);
    void goRight(Field kind, int band);

    std::array<QSignalMapper *, kWiringRows> mappers{};
    MapperWiring wiring;

    const QString styleEditNormal;
    const QString styleSliderNormal;
    const QString styleSliderSelected;
    const QString styleEditSelected;
    const QString styleLabelNormal;
    const QString styleLabelSelected;
    const QString styleEditBlank;
    const QString styleEditLocked;

    bool settingSlider = false;
    bool settingGainEdit = false;
    int currentBand = -1;
    int bandCount;
    int type;
    bool isLoading = false;
    bool isLocked = false;
};

#endif // FORM1_H
