// The band editor: its form and band widget map, typed values, the gain sliders, wheel and
// arrow-key steps, keyboard navigation, highlighting, the lock and the frames it sends.
#include "widgets/widgetevents.h"
#include "wireframes.h"
#include "testsupport.h"

#include "data/alldata.h"
#include "eq/bandwidgetmap.h"
#include "eq/chartview.h"
#include "eq/form1.h"
#include "resources/panelresources.h"
#include "ui_form1.h"
#include "widgets/dslider.h"
#include "widgets/mylineedit.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTranslator>
#include <QWheelEvent>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// Names the widgets of a band column. The test tables carry these as int and cast them back with
// Kind(). Freq, Q, Gain is also the order in which Page Down walks through the edits, and from
// Gain it goes back to Freq.
enum Kind { Freq, Q, Gain, Slider };

const BandWidgetMap &widgetMap()
{
    return AllData::bandWidgetMap;
}

QWidget *fieldOf(Form1 *form, Kind kind, int band)
{
    switch (kind) {
    case Freq: return widgetMap().freqEdit(band, form->ui);
    case Q: return widgetMap().qEdit(band, form->ui);
    case Gain: return widgetMap().gainEdit(band, form->ui);
    case Slider: return widgetMap().gainSlider(band, form->ui);
    }
    // Reached only with a value outside the enum, since every enumerator returns from the switch.
    return nullptr;
}

// Gives null for Slider, because the cast fails on a widget that is not a MyLineEdit, and null
// when the band has no column.
MyLineEdit *editOf(Form1 *form, Kind kind, int band)
{
    return qobject_cast<MyLineEdit *>(fieldOf(form, kind, band));
}

// Which parts of a band column wear the highlight, one digit each: number, slider,
// frequency, Q and gain edit ("11111" the whole column, "00000" none).
QString highlightParts(Form1 *form, int band)
{
    // A part counts as lit when its style sheet contains the highlight's colour or rule as plain
    // text. The check therefore depends on the exact spelling, spaces and commas included, that
    // the editor uses.
    const auto digit = [](QWidget *w, const char *mark) {
        return w->styleSheet().contains(QLatin1String(mark)) ? QLatin1Char('1') : QLatin1Char('0');
    };
    QString parts;
    parts += digit(widgetMap().bandLabel(band, form->ui), "236,36,36");
    parts += digit(fieldOf(form, Slider, band),
                   "{ border-image: url(:/Image/img/true.png); margin: -1px -7px -1px -7px; height: 11px;}");
    for (Kind kind : {Freq, Q, Gain})
        parts += digit(fieldOf(form, kind, band), "189,224,255");
    return parts;
}

// The widget that Tab reaches from w: the next one of the focus chain that takes Tab focus.
QWidget *nextTabStop(QWidget *w)
{
    QWidget *next = w->nextInFocusChain();
    // Looks at the focus policy alone and not at visibility or enabled state, so it also works on
    // a form that is never shown. The comparison with w ends the search after one full round if no
    // other widget takes Tab, and w itself is then returned.
    while (next != w && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

} // namespace

// Drives the band editor the way a user does, with typed text, keys, wheel and focus changes, and
// compares the store, the widgets and the frames. Tests that need an editor mostly call
// makeEditor(), which reuses one editor per channel, while init() puts the store back. A test that
// needs an untouched editor builds its own.
class TestEqForm1 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void mapFindsColumns_data();
    void mapFindsColumns();
    void mapRangeSetters_data();
    void mapRangeSetters();
    void formLayoutAndTabOrder();

    void columnsInUse_data();
    void columnsInUse();
    void tabSkipsBlankCells();

    void typedFrequency_data();
    void typedFrequency();
    void typedGain_data();
    void typedGain();
    void typedQ_data();
    void typedQ();
    void everyConfirmationSends();
    void sliderKeysAndWheel_data();
    void sliderKeysAndWheel();
    void framesGoToTheChannelsGroup_data();
    void framesGoToTheChannelsGroup();

    void steps_data();
    void steps();
    void stepNeedsFocus();

    void navigation_data();
    void navigation();
    void leavingAnEditSendsItFirst();

    void highlightFollowsFocus();
    void bandNumbersKeepFormColourUntilHighlighted();
    void lockRestylesOnlyFrequencyAndQ_data();
    void lockRestylesOnlyFrequencyAndQ();
    void lockUnderTheFocusLightsWhereTheFocusLands();
    void chartSelectionAndEffectCharts_data();
    void chartSelectionAndEffectCharts();
    void editsReachTheChart();
    void lockedLook_data();
    void lockedLook();

    void refreshSendsNothing();
    void chartUpdatingBlocksGainSlots();
    void captionsInBothLanguages();
    void channelsWithoutBands_data();
    void channelsWithoutBands();

private:
    Form1 *makeEditor(int type);

    // The store as InitData() left it, copied once in initTestCase() and written back before each
    // test, so a test may change any channel record without cleaning up.
    Channel_Param defaults[AllData::kChannelCount];
    // Owns the reused editors, keyed by channel type. Types without bands, such as -1 and 40, get
    // entries too, which is why this is a map and not an array.
    std::map<int, std::unique_ptr<Form1>> editors;
    // The editor shown at present. It does not own it: the object belongs to the editors map and
    // must not be deleted through this pointer.
    Form1 *form = nullptr;
    // Replaced by each makeEditor() call, so its count starts from zero after the setup. It is
    // null in tests that never call makeEditor().
    std::unique_ptr<QSignalSpy> frames;
    // Built only by the tests that check the link between editor and chart; it stays null in the
    // others.
    std::unique_ptr<Chartview> chart;
};

void TestEqForm1::initTestCase()
{
    initPanelResources();
    AllData::InitData();
    std::copy(std::begin(AllData::channel_parm), std::end(AllData::channel_parm), std::begin(defaults));
}

// Editors are costly to build (a hundred and fifty styled widgets), so each channel's
// editor is built once and brought back to a known state before every test.
void TestEqForm1::init()
{
    for (auto &e : editors)
        e.second->setFocus(); // ends any edit in progress
    // This has to follow the focus change above. An edit that loses the focus confirms its text
    // and writes it to the store, so restoring the defaults first would let that value leak into
    // the next test.
    std::copy(std::begin(defaults), std::end(defaults), std::begin(AllData::channel_parm));
}

void TestEqForm1::cleanup()
{
    frames.reset();
    chart.reset();
}

void TestEqForm1::cleanupTestCase()
{
    editors.clear();
}

// The channel's editor, shown, active, unlocked and showing the store, with a spy on its frames.
Form1 *TestEqForm1::makeEditor(int type)
{
    // The lookup creates an empty entry for a channel seen for the first time. Because it is taken
    // by reference, the assignment below fills the map itself.
    std::unique_ptr<Form1> &editor = editors[type];
    if (!editor) {
        editor = std::make_unique<Form1>(type);
        editor->resize(1000, 251);
    }
    // Only one editor is visible at a time: the previous one is hidden before the new one is
    // shown. A repeated call for the same channel leaves the window as it is.
    if (form != editor.get()) {
        if (form)
            form->hide();
        form = editor.get();
        form->show();
    }
    // Qt delivers focus changes only within the active window, and most tests rest on them. The
    // focus then goes to the form itself, so that no band field starts out focused.
    QApplication::setActiveWindow(form);
    form->setFocus();
    // Undoes what an earlier test may have left on a reused editor. The flag comes first, because
    // while it is set the gain slots ignore changes and the refresh below could not bring the
    // gains onto the slider's grid.
    form->chartUpdating = false;
    form->setStyleMode(1);
    form->InitShowData();
    // Made last, so frames caused by hiding, focusing or refreshing are not counted and a test can
    // expect exact numbers.
    frames = std::make_unique<QSignalSpy>(form, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    return form;
}

// ---- Form and band widget map ----

void TestEqForm1::mapFindsColumns_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("suffix"); // empty: no widget
    QTest::newRow("first") << 0 << "1";
    QTest::newRow("middle") << 14 << "15";
    QTest::newRow("last") << 30 << "31";
    QTest::newRow("past the end") << 31 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestEqForm1::mapFindsColumns()
{
    QFETCH(int, band);
    QFETCH(QString, suffix);
    // A bare widget with the generated form is enough here, as the map needs only the Ui_Form1
    // pointer and no editor.
    QWidget host;
    Ui_Form1 ui;
    ui.setupUi(&host);
    const BandWidgetMap &map = widgetMap();
    const QVector<QPair<QString, QWidget *>> found = {
        {"lineEdit_Freq_", map.freqEdit(band, &ui)}, {"lineEdit_QValue_", map.qEdit(band, &ui)},
        {"lineEdit_Gain_", map.gainEdit(band, &ui)}, {"Slider__Gain_", map.gainSlider(band, &ui)},
        {"label", map.bandLabel(band, &ui)}};
    for (const auto &f : found) {
        if (suffix.isEmpty())
            QCOMPARE(f.second, nullptr);
        else
            QCOMPARE(f.second ? f.second->objectName() : QString(), f.first + suffix);
    }
    QCOMPARE(map.freqEdit(0, nullptr), nullptr);
}

void TestEqForm1::mapRangeSetters_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("changedFrom"); // bands changedFrom..changedTo change, -1: none
    QTest::addColumn<int>("changedTo");
    QTest::newRow("bands 5 to 30") << 5 << 30 << 5 << 30;
    QTest::newRow("one band") << 3 << 3 << 3 << 3;
    QTest::newRow("last below first") << 7 << 5 << -1 << -1;
    // The range is cut to the columns that exist: -4 to 40 acts on bands 0 to 30. A range whose
    // last band lies below its first, such as 7 to 5, must touch nothing and must not be swapped.
    QTest::newRow("beyond the form on both sides") << -4 << 40 << 0 << 30;
}

void TestEqForm1::mapRangeSetters()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, changedFrom);
    QFETCH(int, changedTo);
    QWidget host;
    Ui_Form1 ui;
    ui.setupUi(&host);
    const BandWidgetMap &map = widgetMap();
    map.setGainSlidersVisible(first, last, &ui, false);
    map.setQEditsEnabled(first, last, &ui, false);
    for (int b = 0; b < 31; ++b) {
        const bool changed = b >= changedFrom && b <= changedTo;
        // The host is never shown, so isVisible() would be false for each slider. isVisibleTo()
        // tells whether the slider would appear if the host were shown, which depends only on the
        // setter's work.
        QVERIFY2(map.gainSlider(b, &ui)->isVisibleTo(&host) != changed, qPrintable(QString::number(b)));
        QVERIFY2(map.qEdit(b, &ui)->isEnabled() != changed, qPrintable(QString::number(b)));
        // The frequency edits serve as the control: neither setter is meant for them, so they stay
        // visible in all columns.
        QVERIFY(map.freqEdit(b, &ui)->isVisibleTo(&host));
    }
}

void TestEqForm1::formLayoutAndTabOrder()
{
    QWidget host;
    Ui_Form1 ui;
    ui.setupUi(&host);
    QCOMPARE(host.objectName(), QStringLiteral("Form1"));
    QCOMPARE(host.size(), QSize(2580, 251));
    for (int b = 0; b < 31; ++b) {
        DSlider *slider = widgetMap().gainSlider(b, &ui);
        // Position 150 is 0 dB and one position is 0.1 dB, so 0 to 300 spans -15 to +15 dB. The
        // arrow keys move by the single step of 2 and the page keys by 1; sliderKeysAndWheel()
        // relies on both.
        QCOMPARE(slider->value(), 150);
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), 300);
        QCOMPARE(slider->limit(), 300);
        QCOMPARE(slider->singleStep(), 2);
        QCOMPARE(slider->pageStep(), 1);
        QCOMPARE(slider->orientation(), Qt::Vertical);
        QCOMPARE(widgetMap().bandLabel(b, &ui)->text(), QString::number(b + 1));
        // The layout is asked for the cell of each gain edit: row 3, and column b + 1, so band 0
        // sits in column 1 and no gain edit uses column 0.
        int row, column, rowSpan, columnSpan;
        ui.gridLayout->getItemPosition(ui.gridLayout->indexOf(widgetMap().gainEdit(b, &ui)), &row, &column,
                                       &rowSpan, &columnSpan);
        QCOMPARE(QPoint(column, row), QPoint(b + 1, 3));
    }
    QCOMPARE(ui.gridLayout->rowStretch(5), 5);
    QCOMPARE(ui.gridLayout->rowStretch(0), 1);
    QCOMPARE(ui.gridLayout->rowStretch(4), 0);

    // The focus chain runs through each row in band order, then on to the next row.
    const QList<QPair<QWidget *, QWidget *>> tabs = {
        {ui.lineEdit_Freq_1, ui.lineEdit_Freq_2}, {ui.lineEdit_Freq_31, ui.lineEdit_QValue_1},
        {ui.lineEdit_QValue_31, ui.lineEdit_Gain_1}, {ui.lineEdit_Gain_31, ui.Slider__Gain_1},
        {ui.Slider__Gain_30, ui.Slider__Gain_31}};
    for (const auto &t : tabs)
        QCOMPARE(nextTabStop(t.first)->objectName(), t.second->objectName());
}

void TestEqForm1::columnsInUse_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("bands");
    QTest::addColumn<int>("blankCells");
    // A channel with five bands keeps two more frequency cells on show, greyed and disabled, so
    // its frequency row is as long as that of a channel with seven.
    QTest::newRow("music") << 0 << 7 << 0;
    QTest::newRow("microphone") << 1 << 7 << 0;
    QTest::newRow("echo") << 2 << 5 << 2;
    QTest::newRow("subwoofer") << 6 << 5 << 2;
    QTest::newRow("reverb") << 12 << 5 << 2;
}

void TestEqForm1::columnsInUse()
{
    QFETCH(int, type);
    QFETCH(int, bands);
    QFETCH(int, blankCells);
    Form1 *f = makeEditor(type);
    QCOMPARE(f->bandsInUse(), bands);
    for (int b = 0; b < 31; ++b) {
        const bool used = b < bands;
        // For the reverb, with 5 bands and 2 blank cells, this is true for bands 5 and 6. From
        // band 7 on nothing of the column is visible.
        const bool blank = !used && b < bands + blankCells;
        for (Kind kind : {Q, Gain, Slider})
            QCOMPARE(fieldOf(f, kind, b)->isVisible(), used);
        QCOMPARE(widgetMap().bandLabel(b, f->ui)->isVisible(), used);
        QWidget *freq = fieldOf(f, Freq, b);
        QCOMPARE(freq->isVisible(), used || blank);
        if (freq->isVisible())
            QCOMPARE(freq->isEnabled(), used);
        if (blank)
            QVERIFY(freq->styleSheet().contains("rgb(70,70,70)"));
    }
}

void TestEqForm1::tabSkipsBlankCells()
{
    Form1 *f = makeEditor(3);
    // Band 4 is the last one in use on this channel. Tab has to pass the rest of the frequency row
    // and land on the first Q edit, because Qt skips disabled and hidden widgets when it moves the
    // focus.
    fieldOf(f, Freq, 4)->setFocus();
    QTest::keyClick(fieldOf(f, Freq, 4), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), fieldOf(f, Q, 0));
    QCOMPARE(frames->count(), 1); // leaving band 5's frequency confirms its text again
}

// ---- Typed values, sliders and frames ----

void TestEqForm1::typedFrequency_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("freqIndex"); // in the frame; -1: no frame
    // Band 2 of the music editor starts at its default frequency.
    const float start = AllData::channel_parm[0].freq[2];
    const QString startText = QString::number(double(start), 'g', 6) + "Hz";
    QTest::newRow("unit in lower case") << "1000hz" << 1000.f << "1000Hz" << 471;
    QTest::newRow("unit in upper case") << "150HZ" << 150.f << "150Hz" << 130;
    // The rows from here up to 20000 Hz fit 10 Hz per index: (20000 - 4000) / 10 = 1600, and 1255
    // + 1600 = 2855. At the low end it is 1 Hz per index, as 150 - 20 = 130.
    QTest::newRow("no unit") << "4000" << 4000.f << "4000Hz" << 1255;
    QTest::newRow("above the range") << "25000" << 20000.f << "20000Hz" << 2855;
    QTest::newRow("below the range") << "5" << 20.f << "20Hz" << 0;
    QTest::newRow("negative") << "-300Hz" << 20.f << "20Hz" << 0;
    // A text that has digits but is no whole number is refused: the field shows the stored value
    // again and nothing is sent. A text without any digit counts as 0 instead, is raised to the
    // lower limit of 20 Hz and does go out.
    QTest::newRow("a fraction is no whole number") << "1000.5" << start << startText << -1;
    QTest::newRow("an exponent is no whole number") << "1e3" << start << startText << -1;
    QTest::newRow("beyond int") << "99999999999" << start << startText << -1;
    QTest::newRow("huge, whole") << "999999" << 20000.f << "20000Hz" << 2855;
    QTest::newRow("abc has no digit: 20 Hz") << "abc" << 20.f << "20Hz" << 0;
    QTest::newRow("unit only has no digit: 20 Hz") << "Hz" << 20.f << "20Hz" << 0;
    QTest::newRow("empty has no digit: 20 Hz") << "" << 20.f << "20Hz" << 0;
    QTest::newRow("nan is no whole number and has no digit: 20 Hz") << "nan" << 20.f << "20Hz" << 0;
    QTest::newRow("grouped digits: the stored value again") << "1,000" << start << startText << -1;
}

void TestEqForm1::typedFrequency()
{
    QFETCH(QString, typed);
    QFETCH(float, stored);
    QFETCH(QString, shown);
    QFETCH(int, freqIndex);
    Form1 *f = makeEditor(0);
    WidgetEvents::typeAndConfirm(editOf(f, Freq, 2), typed);
    QCOMPARE(AllData::channel_parm[0].freq[2], stored);
    QCOMPARE(editOf(f, Freq, 2)->text(), shown);
    // A refused entry is recognised by silence on the wire; the store and the text were compared
    // before. The rest of the test reads frame 0, which would not exist here.
    if (freqIndex < 0) {
        QCOMPARE(frames->count(), 0);
        return;
    }
    QCOMPARE(frames->count(), 1);
    QCOMPARE(frames->at(0).at(0).toByteArray(), frames::key(2, 1));
    // Only the frequency differs from the defaults, so the frame carries Q 1.0 as 10 and gain 0 dB
    // as 150. The music channel sends to group 2.
    QCOMPARE(frames->at(0).at(1).toByteArray(), frames::band(2, 2, 10, 150, freqIndex));
}

void TestEqForm1::typedGain_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("gainWord"); // -1: no frame
    QTest::newRow("with unit") << "3.5dB" << 3.5f << "3.5dB" << 185 << 185;
    QTest::newRow("unit in upper case") << "-6DB" << -6.f << "-6dB" << 90 << 90;
    QTest::newRow("below the range") << "-20" << -15.f << "-15dB" << 0 << 0;
    QTest::newRow("above the range") << "99db" << 15.f << "15dB" << 300 << 300;
    // The store and the text keep 2.25, but the slider and the frame have only 0.1 dB steps: 150 +
    // 22.5 = 172.5 becomes 173. A later refresh moves the stored value onto that grid, as
    // refreshSendsNothing() shows.
    QTest::newRow("finer than the grid") << "2.25" << 2.25f << "2.25dB" << 173 << 173;
    QTest::newRow("negative zero: Qt writes it as 0") << "-0" << -0.f << "0dB" << 150 << 150;
    QTest::newRow("no digit: 0 dB") << "loud" << 0.f << "0dB" << 150 << 150;
    QTest::newRow("empty has no digit: 0 dB") << "" << 0.f << "0dB" << 150 << 150;
    QTest::newRow("grouped digits: no number") << "1,000" << 0.f << "0dB" << 150 << -1;
    QTest::newRow("infinite: limited to +15") << "inf" << 15.f << "15dB" << 300 << 300;
    QTest::newRow("minus infinite: limited to -15") << "-infdB" << -15.f << "-15dB" << 0 << 0;
    // Overflow and underflow are treated differently. A number too big for a float is refused and
    // sends nothing, while one too small for a float, or even for a double, counts as 0 dB and is
    // sent. A written "inf" is accepted and cut to the limit.
    QTest::newRow("beyond a float: no number") << "1e39" << 0.f << "0dB" << 150 << -1;
    QTest::newRow("too small for a float: 0 dB") << "1e-50" << 0.f << "0dB" << 150 << 150;
    QTest::newRow("negative, too small for a float: 0 dB") << "-1e-50dB" << 0.f << "0dB" << 150 << 150;
    QTest::newRow("too small even for a double: 0 dB") << "1e-400" << 0.f << "0dB" << 150 << 150;
    QTest::newRow("nan: no number") << "nan" << 0.f << "0dB" << 150 << -1;
}

void TestEqForm1::typedGain()
{
    QFETCH(QString, typed);
    QFETCH(float, stored);
    QFETCH(QString, shown);
    QFETCH(int, slider);
    QFETCH(int, gainWord);
    Form1 *f = makeEditor(1);
    // Sets a known frequency straight in the store, because a gain frame carries the whole band:
    // 1000 Hz must appear in it as index 471.
    AllData::channel_parm[1].freq[4] = 1000;
    WidgetEvents::typeAndConfirm(editOf(f, Gain, 4), typed);
    QCOMPARE(AllData::channel_parm[1].gain[4], stored);
    QCOMPARE(editOf(f, Gain, 4)->text(), shown);
    QCOMPARE(widgetMap().gainSlider(4, f->ui)->value(), slider);
    // The slider position cannot tell a refused entry from a typed 0 dB, as both leave it at 150.
    // The number of frames does.
    QCOMPARE(frames->count(), gainWord < 0 ? 0 : 1);
    if (gainWord >= 0)
        QCOMPARE(frames->at(0).at(1).toByteArray(), frames::band(3, 4, 10, gainWord, 471));
}

void TestEqForm1::typedQ_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("qByte"); // -1: no frame
    // Unlike frequency and gain, an accepted Q stays on screen just as it was typed, even when the
    // stored value was limited: "100" remains while 15 is stored and 150 is sent. Only a refused
    // text is replaced, by the stored 1.
    QTest::newRow("in range, kept as typed") << "2.50" << 2.5f << "2.50" << 25;
    QTest::newRow("below the range, kept as typed") << "0.1" << 0.3f << "0.1" << 3;
    QTest::newRow("above the range, kept as typed") << "100" << 15.f << "100" << 150;
    QTest::newRow("no digit: 0.3, kept as typed") << "wide" << 0.3f << "wide" << 3;
    QTest::newRow("empty has no digit: 0.3") << "" << 0.3f << "" << 3;
    QTest::newRow("decimal comma: the stored value again") << "1,5" << 1.f << "1" << -1;
    QTest::newRow("infinite: limited to 15, kept as typed") << "inf" << 15.f << "inf" << 150;
    QTest::newRow("nan: no number") << "nan" << 1.f << "1" << -1;
    // The text is a valid number that rounds to zero, so it is raised to the minimum of 0.3. The
    // comma and the fractional exponent in the last two rows make the text no number at all, and
    // there the stored value comes back.
    QTest::newRow("too small for a float: 0.3, kept as typed") << "1e-50" << 0.3f << "1e-50" << 3;
    QTest::newRow("negative, too small for a float: 0.3") << "-1e-50" << 0.3f << "-1e-50" << 3;
    QTest::newRow("too small even for a double: 0.3") << "1E-400" << 0.3f << "1E-400" << 3;
    QTest::newRow("grouped digits, tiny exponent: the stored value again") << "1,5e-400" << 1.f << "1" << -1;
    QTest::newRow("fraction as exponent: the stored value again") << "1e-400.5" << 1.f << "1" << -1;
}

void TestEqForm1::typedQ()
{
    QFETCH(QString, typed);
    QFETCH(float, stored);
    QFETCH(QString, shown);
    QFETCH(int, qByte);
    Form1 *f = makeEditor(3);
    AllData::channel_parm[3].freq[0] = 20;
    WidgetEvents::typeAndConfirm(editOf(f, Q, 0), typed);
    QCOMPARE(AllData::channel_parm[3].q[0], stored);
    QCOMPARE(editOf(f, Q, 0)->text(), shown);
    QCOMPARE(frames->count(), qByte < 0 ? 0 : 1);
    if (qByte >= 0)
        QCOMPARE(frames->at(0).at(1).toByteArray(), frames::band(5, 0, qByte, 150, 0));
}

// Every editingFinished() stores and sends the value again, also when the text did not change:
// the entry's Return, Return pressed again and the focus leaving give three equal frames.
void TestEqForm1::everyConfirmationSends()
{
    Form1 *f = makeEditor(0);
    for (Kind kind : {Freq, Q, Gain}) {
        editOf(f, kind, 1)->setFocus(); // the field left before confirms its own text
        // Taking the focus made the field left by the previous round confirm its text and send a
        // frame, so the count has to be cleared after setFocus() and before the entry.
        frames->clear();
        WidgetEvents::typeAndConfirm(editOf(f, kind, 1), "7");
        QTest::keyClick(editOf(f, kind, 1), Qt::Key_Return);
        // Moving to band 3 in the same row is the third confirmation. The entry "7" is limited to
        // 20 Hz in the frequency field and fits as it is for Q and gain; either way all three
        // frames must match.
        fieldOf(f, kind, 3)->setFocus();
        QVERIFY2(frames->count() == 3, qPrintable(QString::number(kind)));
        QCOMPARE(frames->at(1), frames->at(0));
        QCOMPARE(frames->at(2), frames->at(0));
    }
}

void TestEqForm1::sliderKeysAndWheel_data()
{
    // Zero can mark the wheel because it is not the code of any Qt key. The page keys and the
    // wheel move one position, the arrow keys two, so Up gives 152 or 0.2 dB and Page Up 151 or
    // 0.1 dB.
    QTest::addColumn<int>("key"); // 0: one wheel notch up
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Up") << int(Qt::Key_Up) << 152 << "0.2dB";
    QTest::newRow("Down") << int(Qt::Key_Down) << 148 << "-0.2dB";
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 151 << "0.1dB";
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 149 << "-0.1dB";
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << "-15.0dB";
    QTest::newRow("End") << int(Qt::Key_End) << 300 << "15.0dB";
    QTest::newRow("wheel") << 0 << 151 << "0.1dB";
}

void TestEqForm1::sliderKeysAndWheel()
{
    QFETCH(int, key);
    QFETCH(int, position);
    QFETCH(QString, shown);
    Form1 *f = makeEditor(6);
    // Fixes the frequency part of the frame in advance: 150 Hz is index 130.
    AllData::channel_parm[6].freq[3] = 150;
    DSlider *slider = widgetMap().gainSlider(3, f->ui);
    slider->setFocus();
    if (key)
        QTest::keyClick(slider, Qt::Key(key));
    else
        WidgetEvents::wheel(slider, 120);
    QCOMPARE(slider->value(), position);
    QCOMPARE(AllData::channel_parm[6].gain[3], AllData::ByteToGain(float(position)));
    QCOMPARE(editOf(f, Gain, 3)->text(), shown);
    // Moving the slider also rewrites the gain edit. One frame shows that this new text is not
    // taken as a second entry.
    QCOMPARE(frames->count(), 1);
    QCOMPARE(frames->at(0).at(1).toByteArray(), frames::band(7, 3, 10, position, 130));
}

void TestEqForm1::framesGoToTheChannelsGroup_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("group"); // -1: nothing sent
    QTest::addColumn<int>("item");
    QTest::newRow("music") << 0 << 6 << 2 << 6;
    QTest::newRow("microphone") << 1 << 0 << 3 << 0;
    QTest::newRow("echo") << 2 << 2 << 4 << 2;
    // Echo and reverb share group 4. The five echo bands take items 0 to 4, so reverb band 2 is
    // sent as item 2 + 5 = 7.
    QTest::newRow("reverb after the echo bands") << 12 << 2 << 4 << 7;
    QTest::newRow("main") << 3 << 4 << 5 << 4;
    QTest::newRow("centre") << 4 << 1 << 6 << 1;
    QTest::newRow("surround") << 5 << 0 << 10 << 0;
    QTest::newRow("subwoofer") << 6 << 3 << 7 << 3;
    QTest::newRow("band not in use") << 12 << 5 << -1 << 0;
    QTest::newRow("channel without bands") << 9 << 0 << -1 << 0;
}

void TestEqForm1::framesGoToTheChannelsGroup()
{
    QFETCH(int, type);
    QFETCH(int, band);
    QFETCH(int, group);
    QFETCH(int, item);
    Form1 *f = makeEditor(type);
    // The values are chosen so that each conversion shows: 1000.9 Hz is cut to 1000 and gives
    // index 471, -0.3 dB gives 147 and Q 4.5 gives 45. They are written directly to the store, so
    // sendBandEQ() has to read them from there and not from the edits.
    AllData::channel_parm[type].freq[band] = 1000.9f; // whole hertz go out
    AllData::channel_parm[type].gain[band] = -0.3f;
    AllData::channel_parm[type].q[band] = 4.5f;
    f->sendBandEQ(band);
    QCOMPARE(frames->count(), group < 0 ? 0 : 1);
    if (group < 0)
        return;
    QCOMPARE(frames->at(0).at(0).toByteArray(), frames::key(group, 1));
    QCOMPARE(frames->at(0).at(1).toByteArray(), frames::band(group, item, 45, 147, 471));
}

// ---- Wheel and arrow-key steps ----

void TestEqForm1::steps_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<float>("start");
    QTest::addColumn<int>("input"); // wheel delta, or a key with the flag 0x10000
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("shown");
    const int up = 120, down = -120, keyUp = Qt::Key_Up, keyDown = Qt::Key_Down;
    // The frequency step depends on the place in the range and on the direction: 1 Hz at 20, up 2
    // but down 1 at 150, up 1 but down 5 at 1000, and 10 at the top. At a limit the value stays
    // put, yet the step is still sent, since the test expects one frame for each row.
    QTest::newRow("freq 20 up") << int(Freq) << 20.f << up << 21.f << "21Hz";
    QTest::newRow("freq 20 down stays") << int(Freq) << 20.f << down << 20.f << "20Hz";
    QTest::newRow("freq 150 up") << int(Freq) << 150.f << up << 152.f << "152Hz";
    QTest::newRow("freq 150 down") << int(Freq) << 150.f << down << 149.f << "149Hz";
    QTest::newRow("freq 1000 up") << int(Freq) << 1000.f << up << 1001.f << "1001Hz";
    QTest::newRow("freq 1000 down") << int(Freq) << 1000.f << down << 995.f << "995Hz";
    QTest::newRow("freq 4000 up") << int(Freq) << 4000.f << up << 4010.f << "4010Hz";
    QTest::newRow("freq 4000 down key") << int(Freq) << 4000.f << keyDown << 3996.f << "3996Hz";
    QTest::newRow("freq 20000 up stays") << int(Freq) << 20000.f << up << 20000.f << "20000Hz";
    QTest::newRow("freq 20000 down") << int(Freq) << 20000.f << down << 19990.f << "19990Hz";
    QTest::newRow("gain 0 up") << int(Gain) << 0.f << up << 0.1f << "0.1dB";
    // Stepping through zero must give a plain 0.0 from either side, without a leftover rounding
    // error or a minus sign in the text.
    QTest::newRow("gain 0.1 down") << int(Gain) << 0.1f << down << 0.f << "0.0dB";
    QTest::newRow("gain -0.1 up key") << int(Gain) << -0.1f << keyUp << 0.f << "0.0dB";
    QTest::newRow("gain 15 up stays") << int(Gain) << 15.f << up << 15.f << "15.0dB";
    QTest::newRow("gain -15 down stays") << int(Gain) << -15.f << down << -15.f << "-15.0dB";
    QTest::newRow("gain -3 down") << int(Gain) << -3.f << down << -3.1f << "-3.1dB";
    QTest::newRow("q 1 up") << int(Q) << 1.f << up << 1.1f << "1.1";
    QTest::newRow("q 15 up stays") << int(Q) << 15.f << keyUp << 15.f << "15.0";
    QTest::newRow("q 0.3 down stays") << int(Q) << 0.3f << down << 0.3f << "0.3";
    QTest::newRow("q 0.7 down") << int(Q) << 0.7f << down << 0.6f << "0.6";
}

void TestEqForm1::steps()
{
    QFETCH(int, kind);
    QFETCH(float, start);
    QFETCH(int, input);
    QFETCH(float, stored);
    QFETCH(QString, shown);
    Channel_Param &rec = AllData::channel_parm[0];
    float *value = kind == Freq ? rec.freq : kind == Gain ? rec.gain : rec.q;
    // Written before makeEditor(), whose refresh then puts the start value on screen. Its spy is
    // created after that refresh, so only the step itself is counted.
    value[5] = start;
    Form1 *f = makeEditor(0);
    MyLineEdit *edit = editOf(f, Kind(kind), 5);
    edit->setFocus();
    // The two wheel deltas can be told from the arrow keys by value alone, as Qt's codes for
    // Key_Up and Key_Down are far larger than 120.
    if (input == 120 || input == -120)
        WidgetEvents::wheel(edit, input);
    else
        QTest::keyClick(edit, Qt::Key(input));
    QCOMPARE(value[5], stored);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(widgetMap().gainSlider(5, f->ui)->value(), Form1::gainSliderPosition(rec.gain[5]));
    QCOMPARE(frames->count(), 1);
    // The expected frame is worked out from the record after the step, so it also proves that the
    // new value was stored before it was sent. For the gain row from -3 to -3.1 the gain word is
    // 150 - 31 = 119.
    QCOMPARE(frames->at(0).at(1).toByteArray(),
             frames::band(2, 5, qRound(rec.q[5] * 10), Form1::gainSliderPosition(rec.gain[5]),
                       AllData::FreqToIndex(int(rec.freq[5]))));
}

void TestEqForm1::stepNeedsFocus()
{
    Form1 *f = makeEditor(0);
    // The focus sits in another column while the wheel turns over the fields of band 1. They must
    // ignore it, so that scrolling across the editor cannot change a value by accident.
    fieldOf(f, Q, 2)->setFocus();
    for (Kind kind : {Freq, Q, Gain})
        WidgetEvents::wheel(fieldOf(f, kind, 1), 120);
    QCOMPARE(AllData::channel_parm[0].q[1], 1.f);
    QCOMPARE(AllData::channel_parm[0].gain[1], 0.f);
    QCOMPARE(frames->count(), 0);
}

// ---- Keyboard navigation ----

void TestEqForm1::navigation_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("toKind");
    QTest::addColumn<int>("toBand");
    const int left = Qt::Key_Left, right = Qt::Key_Right, home = Qt::Key_Home, end = Qt::Key_End;
    const int pgUp = Qt::Key_PageUp, pgDn = Qt::Key_PageDown;
    // Left and Right go round within the bands in use, not within the form's 31 columns: from band
    // 4 of five, Right returns to band 0.
    QTest::newRow("5 bands: Right wraps at band 4") << 3 << false << int(Freq) << 4 << right << int(Freq) << 0;
    QTest::newRow("5 bands: Left wraps at band 0") << 3 << false << int(Q) << 0 << left << int(Q) << 4;
    QTest::newRow("5 bands: Right in the middle") << 3 << false << int(Gain) << 2 << right << int(Gain) << 3;
    QTest::newRow("7 bands: Right wraps at band 6") << 0 << false << int(Freq) << 6 << right << int(Freq) << 0;
    QTest::newRow("7 bands: Left wraps at band 0") << 0 << false << int(Gain) << 0 << left << int(Gain) << 6;
    QTest::newRow("7 bands: Left in the middle") << 0 << false << int(Q) << 3 << left << int(Q) << 2;
    QTest::newRow("Home from the middle") << 0 << false << int(Q) << 3 << home << int(Q) << 0;
    QTest::newRow("Home at band 0") << 0 << false << int(Freq) << 0 << home << int(Freq) << 0;
    QTest::newRow("End from band 1") << 0 << false << int(Freq) << 1 << end << int(Freq) << 6;
    QTest::newRow("End at the last band") << 1 << false << int(Gain) << 6 << end << int(Gain) << 6;
    QTest::newRow("End, 5 bands") << 12 << false << int(Q) << 0 << end << int(Q) << 4;
    // Page Up and Page Down change the row within a column, going round the three edits in
    // opposite directions. The slider is not part of that circle, since these keys move its value.
    QTest::newRow("Page Up: freq to gain") << 0 << false << int(Freq) << 2 << pgUp << int(Gain) << 2;
    QTest::newRow("Page Up: gain to Q") << 0 << false << int(Gain) << 2 << pgUp << int(Q) << 2;
    QTest::newRow("Page Up: Q to freq") << 0 << false << int(Q) << 2 << pgUp << int(Freq) << 2;
    QTest::newRow("Page Down: freq to Q") << 2 << false << int(Freq) << 4 << pgDn << int(Q) << 4;
    QTest::newRow("Page Down: Q to gain") << 2 << false << int(Q) << 4 << pgDn << int(Gain) << 4;
    QTest::newRow("Page Down: gain to freq") << 2 << false << int(Gain) << 4 << pgDn << int(Freq) << 4;
    QTest::newRow("slider Left wraps") << 0 << false << int(Slider) << 0 << left << int(Slider) << 6;
    QTest::newRow("slider Right wraps") << 3 << false << int(Slider) << 4 << right << int(Slider) << 0;
    QTest::newRow("slider Right in the middle") << 0 << false << int(Slider) << 3 << right << int(Slider) << 4;
    QTest::newRow("locked: gain row still moves") << 0 << true << int(Gain) << 0 << left << int(Gain) << 6;
    // Locking disables the frequency and Q edits, so a page key that would lead there leaves the
    // focus on the gain edit. The gain row itself can still be walked.
    QTest::newRow("locked: no way into Q") << 0 << true << int(Gain) << 2 << pgUp << int(Gain) << 2;
    QTest::newRow("locked: no way into freq") << 0 << true << int(Gain) << 2 << pgDn << int(Gain) << 2;
}

void TestEqForm1::navigation()
{
    QFETCH(int, type);
    QFETCH(bool, locked);
    QFETCH(int, kind);
    QFETCH(int, band);
    QFETCH(int, key);
    QFETCH(int, toKind);
    QFETCH(int, toBand);
    Form1 *f = makeEditor(type);
    if (locked)
        f->setStyleMode(2);
    QWidget *from = fieldOf(f, Kind(kind), band);
    from->setFocus();
    QCOMPARE(QApplication::focusWidget(), from);
    QTest::keyClick(from, Qt::Key(key));
    QWidget *to = fieldOf(f, Kind(toKind), toBand);
    QCOMPARE(QApplication::focusWidget()->objectName(), to->objectName());
    // An edit confirms its text when the focus leaves it, which sends one frame. A slider has no
    // text to confirm, and an edit that keeps the focus, as with Home at band 0, sends nothing.
    const bool leftAnEdit = Kind(kind) != Slider && to != from; // which confirms its text again
    QCOMPARE(frames->count(), leftAnEdit ? 1 : 0);
    // While locked, moving the focus does not move the highlight, so there is no band to compare;
    // chartSelectionAndEffectCharts() checks that it stays.
    if (!locked)
        QCOMPARE(f->highlightedBand(), toBand);
}

void TestEqForm1::leavingAnEditSendsItFirst()
{
    Form1 *f = makeEditor(0);
    QStringList order;
    // The context object for both connections. Their lambdas hold a reference to the local list,
    // but the editor outlives this test, so deleting the probe at the end is what cuts them off
    // before the list is gone.
    QObject *probe = new QObject(f);
    connect(f, &Form1::CommunicationWrite, probe, [&] { order << "frame"; });
    MyLineEdit *edit = editOf(f, Freq, 2);
    edit->setFocus();
    edit->selectAll();
    // The text is left without Return, so only the Left key's focus change can store it. The order
    // matters: band 2's value must be sent before band 1 reports its selection.
    QTest::keyClicks(edit, "500"); // not confirmed
    connect(editOf(f, Freq, 1), &MyLineEdit::InSelected, probe, [&] { order << "focus"; });
    QTest::keyClick(edit, Qt::Key_Left);
    QCOMPARE(AllData::channel_parm[0].freq[2], 500.f);
    QCOMPARE(order, QStringList({"frame", "focus"}));
    QCOMPARE(f->highlightedBand(), 1);
    delete probe;
}

// ---- Highlighting, chart selection, lock ----

void TestEqForm1::highlightFollowsFocus()
{
    Form1 *f = makeEditor(0);
    fieldOf(f, Gain, 1)->setFocus();
    fieldOf(f, Q, 3)->setFocus();
    QCOMPARE(f->highlightedBand(), 3);
    for (int b = 0; b < 7; ++b)
        QCOMPARE(highlightParts(f, b), QString(b == 3 ? "11111" : "00000"));
    // With no field focused, the lit colours go but the band number is kept, so highlightedBand()
    // tells the current band and not whether a column is lit.
    fieldOf(f, Q, 3)->clearFocus(); // leaving turns the column back, the band stays current
    QVERIFY(!fieldOf(f, Gain, 3)->styleSheet().contains("189,224,255"));
    QCOMPARE(f->highlightedBand(), 3);

    f->selectBand(5); // chosen on the chart
    QCOMPARE(f->highlightedBand(), 5);
    QVERIFY(widgetMap().bandLabel(5, f->ui)->styleSheet().contains("236,36,36"));
    // Neither -1 nor 100 is a band of this editor, so both calls are ignored and band 5 stays
    // current.
    f->selectBand(-1);
    f->selectBand(100);
    QCOMPARE(f->highlightedBand(), 5);
}

void TestEqForm1::bandNumbersKeepFormColourUntilHighlighted()
{
    // Needs an editor no test has touched. A column that was once lit is set back to
    // rgb(255,255,255) and not to the form's grey, so a reused editor could show white numbers
    // from an earlier test.
    Form1 fresh(0);
    const QString formGrey = QStringLiteral("color:#D0D0D0;");
    for (int b = 0; b < 7; ++b)
        QCOMPARE(widgetMap().bandLabel(b, fresh.ui)->styleSheet(), formGrey);
    fresh.selectBand(2);
    fresh.selectBand(4);
    QCOMPARE(widgetMap().bandLabel(2, fresh.ui)->styleSheet(), QStringLiteral("color: rgb(255,255,255);"));
    QCOMPARE(widgetMap().bandLabel(4, fresh.ui)->styleSheet(), QStringLiteral("color: rgb(236,36,36);"));
    QCOMPARE(widgetMap().bandLabel(0, fresh.ui)->styleSheet(), formGrey);
}

// Locking and unlocking restyle the frequency and Q edits alone: a highlighted column keeps its
// number, slider and gain edit lit, its frequency and Q edits greyed or normal.
void TestEqForm1::lockRestylesOnlyFrequencyAndQ_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("modes"); // setStyleMode calls after band 2 was highlighted
    QTest::addColumn<QString>("parts"); // number, slider, frequency, Q, gain of band 2
    QTest::newRow("unlocked (every refresh)") << 0 << "1" << "11001";
    QTest::newRow("locked") << 1 << "2" << "11001";
    QTest::newRow("locked, then unlocked") << 3 << "21" << "11001";
    QTest::newRow("reverb, locked twice") << 12 << "22" << "11001";
}

void TestEqForm1::lockRestylesOnlyFrequencyAndQ()
{
    QFETCH(int, type);
    QFETCH(QString, modes);
    QFETCH(QString, parts);
    Form1 *f = makeEditor(type);
    f->selectBand(2);
    QCOMPARE(highlightParts(f, 2), QStringLiteral("11111"));
    // Plays the modes one digit at a time, 2 to lock and 1 to unlock, so "21" locks and then
    // unlocks. The last digit decides whether the frequency and Q edits must be grey afterwards.
    for (QChar mode : modes)
        f->setStyleMode(mode.digitValue());
    QCOMPARE(f->highlightedBand(), 2);
    const bool locked = modes.endsWith(QLatin1Char('2'));
    for (int b = 0; b < f->bandsInUse(); ++b) {
        QCOMPARE(highlightParts(f, b), b == 2 ? parts : QStringLiteral("00000"));
        for (Kind kind : {Freq, Q})
            QCOMPARE(fieldOf(f, kind, b)->styleSheet().contains("190,190,190"), locked);
    }
}

// The lock disables the edits first and sets its flag after them: a focused frequency edit
// hands the focus on, and the column where the focus lands lights as any focused column does.
void TestEqForm1::lockUnderTheFocusLightsWhereTheFocusLands()
{
    Form1 *f = makeEditor(0);
    fieldOf(f, Freq, 2)->setFocus();
    QCOMPARE(f->highlightedBand(), 2);
    f->setStyleMode(2);
    // Qt passes the focus on when a focused widget is disabled. Which gain edit receives it
    // follows from the focus chain, so the test searches for it and names no band. It only rules
    // out band 2, which would look the same as a highlight that never moved.
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && focus->isEnabled());
    int landed = -1;
    for (int b = 0; b < f->bandsInUse(); ++b) {
        QVERIFY(!fieldOf(f, Freq, b)->isEnabled());
        QVERIFY(!fieldOf(f, Q, b)->isEnabled());
        if (fieldOf(f, Gain, b) == focus)
            landed = b;
    }
    QVERIFY(landed >= 0);
    QVERIFY(landed != 2);
    QCOMPARE(f->highlightedBand(), landed);
    QCOMPARE(highlightParts(f, 2), QStringLiteral("00000"));
}

void TestEqForm1::chartSelectionAndEffectCharts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("announcesChart");
    QTest::newRow("music") << 0 << false << false;
    QTest::newRow("echo") << 2 << false << true;
    QTest::newRow("reverb") << 12 << false << true;
    QTest::newRow("music, locked") << 0 << true << false;
    QTest::newRow("reverb, locked") << 12 << true << true;
}

void TestEqForm1::chartSelectionAndEffectCharts()
{
    QFETCH(int, type);
    QFETCH(bool, locked);
    QFETCH(bool, announcesChart);
    chart = std::make_unique<Chartview>();
    AllData::isChart[type] = chart.get();
    AllData::ShowEQ(type);
    // Clears the chart's selected point before the editor is set up, and once more after it, so a
    // 3 read at the end can only come from the focus change below.
    chart->selectPoint(-1);
    Form1 *f = makeEditor(type);
    f->setStyleMode(locked ? 2 : 1);
    chart->selectPoint(-1);
    // A reused editor may still have a current band from an earlier test, so the locked rows
    // compare with the value read here and not with a fixed number.
    const int before = f->highlightedBand();
    QSignalSpy charts(f, SIGNAL(eff_chart_change(int)));
    fieldOf(f, Gain, 3)->setFocus();
    QCOMPARE(chart->PEQ_N_Value(), locked ? -1 : 3);
    // The lock stops the focus from choosing a point on the chart and from moving the highlight,
    // but echo and reverb still announce their chart through eff_chart_change().
    QCOMPARE(f->highlightedBand(), locked ? before : 3);
    QCOMPARE(charts.count(), announcesChart ? 1 : 0);
    if (announcesChart)
        QCOMPARE(charts.at(0).at(0).toInt(), type);
}

void TestEqForm1::editsReachTheChart()
{
    chart = std::make_unique<Chartview>();
    AllData::isChart[1] = chart.get();
    AllData::ShowEQ(1);
    Form1 *f = makeEditor(1);
    WidgetEvents::typeAndConfirm(editOf(f, Freq, 2), "2000");
    WidgetEvents::typeAndConfirm(editOf(f, Gain, 2), "-4.5");
    WidgetEvents::typeAndConfirm(editOf(f, Q, 2), "3");
    // A step works on the stored value: the typed 3 becomes 3.1, and the chart has to receive it
    // just as it receives typed entries.
    QTest::keyClick(editOf(f, Q, 2), Qt::Key_Up);
    const PEQ_Param peq = chart->peqParam();
    QCOMPARE(peq.freq[2], 2000.f);
    QCOMPARE(peq.gain[2], -4.5f);
    QCOMPARE(peq.q[2], 3.1f);
    QCOMPARE(chart->PEQ_N_Value(), 2);
    QCOMPARE(frames->count(), 6); // three entries, the Q step, and the two edits left confirming again
}

void TestEqForm1::lockedLook_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("7 bands") << 1;
    QTest::newRow("5 bands") << 5;
}

void TestEqForm1::lockedLook()
{
    QFETCH(int, type);
    Form1 *f = makeEditor(type);
    const int bands = f->bandsInUse();
    auto check = [&](bool locked) {
        // Runs past the five bands of the smaller channel on purpose: its blank cells at bands 5
        // and 6 must stay disabled when the editor is unlocked.
        for (int b = 0; b < 7; ++b) {
            const bool used = b < bands;
            for (Kind kind : {Freq, Q}) {
                if (!fieldOf(f, kind, b)->isVisible())
                    continue;
                QCOMPARE(fieldOf(f, kind, b)->isEnabled(), used && !locked);
                if (used)
                    QCOMPARE(fieldOf(f, kind, b)->styleSheet().contains("190,190,190"), locked);
            }
            if (used) {
                // Gain stays editable under the lock, by text and by slider alike.
                QVERIFY(fieldOf(f, Gain, b)->isEnabled());
                QVERIFY(fieldOf(f, Slider, b)->isEnabled());
            }
        }
        QCOMPARE(f->locked(), locked);
    };
    f->setStyleMode(2);
    check(true);
    f->setStyleMode(7); // unknown modes change nothing
    check(true);
    f->setStyleMode(1);
    check(false);
}

// ---- Refresh, guards, texts, channels without bands ----

void TestEqForm1::refreshSendsNothing()
{
    Form1 *f = makeEditor(0);
    Channel_Param &rec = AllData::channel_parm[0];
    rec.freq[0] = 1000;
    rec.q[0] = 0.7f;
    rec.gain[0] = 3;
    rec.gain[1] = 2.25f;
    f->InitShowData();
    QCOMPARE(frames->count(), 0);
    QCOMPARE(editOf(f, Freq, 0)->text(), QStringLiteral("1000Hz"));
    QCOMPARE(editOf(f, Q, 0)->text(), QStringLiteral("0.7"));
    QCOMPARE(editOf(f, Gain, 0)->text(), QStringLiteral("3.0dB")); // rewritten by the moved slider
    QCOMPARE(widgetMap().gainSlider(0, f->ui)->value(), 180);
    // Refreshing moves the slider to 173, and that movement writes the gain back, so the stored
    // 2.25 becomes the value of position 173, about 2.3 dB. Showing the store can therefore change
    // it, although nothing is sent.
    QCOMPARE(rec.gain[1], AllData::ByteToGain(173.f)); // on the slider's grid now
    // The slider of this band was already at 150 and did not move, so the text keeps the refresh's
    // own form without a decimal. Compare the "3.0dB" of band 0.
    QCOMPARE(editOf(f, Gain, 2)->text(), QStringLiteral("0dB"));
}

void TestEqForm1::chartUpdatingBlocksGainSlots()
{
    Form1 *f = makeEditor(0);
    // While the flag is set, neither a moved slider nor a typed gain reaches the store or the
    // wire. makeEditor() clears it again for the next test.
    f->chartUpdating = true;
    widgetMap().gainSlider(2, f->ui)->setValue(200);
    WidgetEvents::typeAndConfirm(editOf(f, Gain, 3), "6");
    QCOMPARE(AllData::channel_parm[0].gain[2], 0.f);
    QCOMPARE(AllData::channel_parm[0].gain[3], 0.f);
    QCOMPARE(frames->count(), 0);
}

void TestEqForm1::captionsInBothLanguages()
{
    QTranslator english;
    QVERIFY(english.load(":/language/en.qm"));
    // Installed before the editor is built, because the form takes its first texts from whatever
    // translator is active at that moment. A reused editor would have been built without it.
    QCoreApplication::installTranslator(&english);
    auto own = std::make_unique<Form1>(0); // built in English
    Form1 *f = own.get();
    const QStringList inEnglish = {"Num", "Fre:", "Q:", "Gain:"};
    auto captions = [&] {
        return QStringList{f->ui->label->text(), f->ui->label_2->text(), f->ui->label_3->text(),
                           f->ui->label_4->text()};
    };
    QCOMPARE(captions(), inEnglish); // the form's own texts
    // Emptied first, so the next comparison shows that retranslate() really writes the caption and
    // does not merely leave the old one.
    f->ui->label->clear();
    f->retranslate();
    QCOMPARE(captions(), inEnglish); // the editor's own texts
    // Band numbers are not captions and must come through a change of language untouched.
    QCOMPARE(f->ui->label7->text(), QStringLiteral("7"));

    QTranslator chinese;
    QVERIFY(chinese.load(":/language/ch.qm"));
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::installTranslator(&chinese);
    f->retranslate();
    QCOMPARE(captions(), QStringList({"标号", "频率：", "Q值：", "增益："}));
    // Translators act on the whole application, so this one is taken out again to keep the later
    // tests in the default language.
    QCoreApplication::removeTranslator(&chinese);
}

void TestEqForm1::channelsWithoutBands_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("unused record") << 9;
    QTest::newRow("below the store") << -1;
    QTest::newRow("above the store") << 40;
}

void TestEqForm1::channelsWithoutBands()
{
    QFETCH(int, type);
    // Already a test in itself: for types -1 and 40 there is no record in the store, yet building,
    // unlocking and refreshing the editor must all get through. The calls that follow must
    // likewise do nothing.
    Form1 *f = makeEditor(type);
    f->setStyleMode(2);
    f->setStyleMode(1);
    f->selectBand(0);
    f->sendBandEQ(0);
    f->retranslate();
    // Goes over all 31 columns, because such a channel shows none of them, not even the blank
    // frequency cells of a channel with five bands.
    for (int b = 0; b < 31; ++b) {
        for (Kind kind : {Freq, Q, Gain, Slider})
            QVERIFY(!fieldOf(f, kind, b)->isVisible());
    }
    QCOMPARE(frames->count(), 0);
}

QTEST_MAIN(TestEqForm1)
#include "test_eq_form1.moc"
