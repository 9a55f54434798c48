#ifndef MAINFORM_H
#define MAINFORM_H

#include "eq/eqparams.h"

#include <QByteArray>
#include <QWidget>

class QStackedLayout;
class Ui_MainForm;
class Music;
class Microphone;
class Effect;
class MainOut;
class CentreOut;
class Surround;
class SubwooferOut;
class EQPass;
class HLCut;
class Phase;
class HLCut_OnOff;
class Form1;
class Chartview;

// The page behind one channel tab: the channel's band editor, EQ chart, own
// input or output page and panels, wired together. The pages take the channel
// indexes 0..6 in creation order: 0 music, 1 microphone, 2 effect, 3 main
// output, 4 centre, 5 surround, 6 subwoofer. A page created after the seventh
// gets no index and stays empty; all its calls then do nothing.
//
// A page stays empty until ensureBuilt() builds its form and parts, at the
// latest when it is first shown: start-up pays for the one page on view, and
// its parts are laid out once, at the page's real size. Until then refresh,
// retranslation and the lock do nothing; building applies them.
class MainForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageCount = 7;

    explicit MainForm(QWidget *parent = nullptr);
    ~MainForm() override;

    // Builds the channel's editor, chart, page and panels once, showing the
    // store, the current language and the lock.
    void ensureBuilt();
    bool isBuilt() const { return form1 != nullptr; }

    void retranslate();
    void InitShowData();
    void setEnable();

    // The channel index, or -1 on a page that received none.
    int channelType() const { return type; }
    // Null until the page is built.
    Form1 *bandEditor() const { return form1; }
    // The next page created takes channel index 0 again (tests build several sets).
    static void resetInstanceCount();

signals:
    void EQ_ViewSizeChange();
    void CommunicationWrite(QByteArray key, QByteArray frame);

public slots:
    void selectChang(int n);
    void EQ_ValueChange(GEQ_Param p);
    void resetEQ(int index);
    void eff_chart_change(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void buildParts();
    void buildChannelPage();
    void buildPanels();
    void wireEffectCharts();
    void wireChart();
    Chartview *addChart(int record);
    void showPassFilters();
    void reloadParts();
    template <typename F> void forEachChart(F f);
    template <typename F> void forEachPage(F f);
    template <typename F> void forEachCutPanel(F f);

    Ui_MainForm *ui = nullptr;
    QStackedLayout *stackPage = nullptr;
    QStackedLayout *stackForm1 = nullptr;
    QStackedLayout *stackChart = nullptr;
    QStackedLayout *stackEq = nullptr;
    QStackedLayout *stackPhase = nullptr;
    Music *music = nullptr;
    Microphone *microphone = nullptr;
    Effect *effect = nullptr;
    MainOut *mainOut = nullptr;
    CentreOut *centreOut = nullptr;
    Surround *surround = nullptr;
    SubwooferOut *subwooferOut = nullptr;
    EQPass *eqPass = nullptr;
    HLCut *echoCut = nullptr;
    HLCut *reverbCut = nullptr;
    Phase *phase = nullptr;
    HLCut_OnOff *hlCutOnOff = nullptr;
    int type = -1;
    Form1 *form1 = nullptr;
    int selectedPoint = -1;

    static int instanceCount;
};

#endif // MAINFORM_H
