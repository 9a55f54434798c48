// The output level pages: each control stores its value and sends its exact frame,
// a reload from the store shows the values and sends nothing, and the delay readouts
// parse and format as the user types them.
#include <QLabel>
#include <QSlider>
#include <functional>
#include <map>
#include <memory>

#include "connect/communicationthread.h"
#include "outputs/centreout.h"
#include "outputs/mainout.h"
#include "outputs/subwooferout.h"
#include "outputs/surround.h"
#include "resources/panelresources.h"
#include "widgets/gaugeprogressbar.h"
#include "widgets/switchbutton.h"

#include "outputsupport.h"
#include "testsupport.h"

using namespace PageInput;

namespace {

// Builds a page by name, sizes it and shows it. Any name other than the first three gives a
// Surround page, so the page strings in the case tables have to be spelled exactly. The caller
// owns the result.
std::unique_ptr<OutputPage> makePage(const QString &name)
{
    std::unique_ptr<OutputPage> page;
    if (name == QLatin1String("MainOut"))
        page.reset(new MainOut);
    else if (name == QLatin1String("SubwooferOut"))
        page.reset(new SubwooferOut);
    else if (name == QLatin1String("CentreOut"))
        page.reset(new CentreOut);
    else
        page.reset(new Surround);
    // The page has to be shown here: a child widget reports isVisible() as false while its parent
    // is hidden, and mainOutShowsOnlyTotalDelaysAndMute() relies on that call.
    page->resize(437, 248);
    page->show();
    return page;
}

// What a control shows afterwards: a line edit's text, a slider's or knob's value,
// a switch's state ("on"/"off").
QString shown(QWidget *page, const char *name)
{
    // qobject_cast gives null for a type that does not match, so the first cast that succeeds
    // decides what is read. A control of another kind ends as "?", which then shows up as an
    // ordinary mismatch in the failing case's message.
    QWidget *w = child(page, name);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *s = qobject_cast<QSlider *>(w))
        return QString::number(s->value());
    if (auto *g = qobject_cast<GaugeProgressBar *>(w))
        return QString::number(g->getValue());
    if (auto *b = qobject_cast<SwitchButton *>(w))
        return b->getChecked() ? QStringLiteral("on") : QStringLiteral("off");
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    return QStringLiteral("?");
}

using Action = std::function<void(QWidget *)>;
using Shows = QVector<QPair<const char *, QString>>;

// One user action on a freshly reset page, with what it must leave behind in three places: the
// frames sent, one store value and the visible controls. The members are filled by position in the
// case table, so their order matters.
struct ControlCase
{
    const char *name;
    const char *page;
    // Runs after the page has been reset. It may also write to AllData before it types, which puts
    // the store and the controls out of step on purpose.
    Action act;
    // The frames in the order they must be sent. The third number is the value after that step, so
    // two presses of the Right key from 0 give {5, 7, 1} and {5, 7, 2}. An empty list means that
    // nothing may be sent.
    QVector<Param> sent;
    // Points at a static member of AllData and is read after the action, so it sees the new value
    // and not the one at the time the table was built.
    int *store;
    int stored;
    // Pairs of control name and the text shown() must return for it. Mostly this is the partner of
    // the control that was used: the edit after a slider action, the slider or knob after typing.
    Shows shows;
};

// One reload: setStore changes AllData behind the page's back, then InitShowData() must bring the
// controls in line without sending.
struct ReloadCase
{
    const char *name;
    const char *page;
    std::function<void()> setStore;
    Shows shows;
    // Store values to check after the reload, because a reload can itself change the store: a
    // volume of 95 comes back as 80. An empty list leaves the store unchecked for that case.
    QVector<QPair<int *, int>> storeAfter;
    // Being last and having a default, it can be left out of the rows that need no earlier reload;
    // the loop tests it before calling it.
    std::function<void()> previous = nullptr; // a store shown by an earlier reload
};

} // namespace

// Qt Test runs the private slots in the order they are declared, apart from initTestCase(), which
// comes first, cleanupTestCase(), which comes last, and init(), which runs before each test
// function and each of its data rows.
class TestOutputsPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void controlsStoreAndSend();
    void reloadShowsStoreWithoutSending();
    void delayTextRoundTrips();
    void delayParse_data();
    void delayParse();
    void mainOutShowsOnlyTotalDelaysAndMute();
    void labelsFollowLanguage_data();
    void labelsFollowLanguage();
    void rowAccessors();

private:
    // One page of each kind for the whole run, brought back to the cleared store before each use.
    OutputPage *freshPage(const char *name);

    std::unique_ptr<TempWorkDir> workDir;
    // Owns the shared pages, keyed by the name given to makePage(). It is a std::map because QMap
    // needs values it can copy, and a unique_ptr cannot be copied.
    std::map<QString, std::unique_ptr<OutputPage>> pages;
};

// Returns the shared page of that name in its cleared state. The pointer is borrowed: the pages
// map keeps ownership until cleanupTestCase(), so callers must not delete it.
OutputPage *TestOutputsPages::freshPage(const char *name)
{
    // operator[] adds an empty pointer for a name not seen before, and the reference lets the new
    // page be put straight into the map. Later calls find that page and skip the building.
    std::unique_ptr<OutputPage> &page = pages[QLatin1String(name)];
    if (!page)
        page = makePage(QLatin1String(name));
    // The clearing must come before the reload. InitShowData() copies the store into the controls,
    // so in the other order the page would still show the values of the case before.
    clearOutputStore();
    page->InitShowData();
    return page.get();
}

void TestOutputsPages::initTestCase()
{
    isolateSettings();
    workDir.reset(new TempWorkDir);
    initPanelResources();
}

void TestOutputsPages::init()
{
    clearOutputStore();
}

// The pages go first, then the communication thread is shut down, and the working directory is
// dropped last, so that whatever the pages or the thread may use is still there while they end.
void TestOutputsPages::cleanupTestCase()
{
    pages.clear();
    CommunicationThread::shutdown();
    workDir.reset();
}

// Runs each case on a reset page and checks the frames, then the store, then the controls. Every
// message starts with the case's name, since a failed QVERIFY2 leaves the function and the
// remaining cases do not run.
void TestOutputsPages::controlsStoreAndSend()
{
    // The index into these arrays is the row number in the control names. Row 0 is the total and
    // uses 7 as the second number of its frame, while rows 1, 2 and 3 use 4, 5 and 6; this holds
    // for the main, centre and surround pages alike.
    int *const mv = AllData::main_vol;
    int *const cv = AllData::centre_vol;
    int *const sv = AllData::surround_vol;
    // Enters the same text twice, to show that confirming an unchanged value sends it again. The
    // returned action copies the two pointers, which is enough because the callers pass string
    // literals, and those live as long as the program.
    const auto typeTwice = [](const char *edit, const char *text) {
        return [=](QWidget *p) { type(p, edit, text); type(p, edit, text); };
    };
    // Volumes run from 0 to 80 and delays from 0 to 100 tenths of a millisecond, so "2.5" is
    // stored as 25 and "12" as 100. In the grouped digits rows the action first puts 25 into the
    // store alone; "0,080" is then not taken as 80, the edit goes back to 25, nothing is sent, and
    // the slider stays at 0 because no reload has told it about the 25.
    const QVector<ControlCase> cases = {
        // main output: total row, hidden rows, delays, mute, sound card
        {"main total End key", "MainOut", [](QWidget *p) { keys(p, "Slider_0", Qt::Key_End); },
         {{5, 7, 80}}, &mv[0], 80, {{"lineEdit_0", "80"}}},
        {"main total Right key", "MainOut", [](QWidget *p) { keys(p, "Slider_0", Qt::Key_Right, 2); },
         {{5, 7, 1}, {5, 7, 2}}, &mv[0], 2, {{"lineEdit_0", "2"}}},
        {"main total typed", "MainOut", [](QWidget *p) { type(p, "lineEdit_0", "30"); },
         {{5, 7, 30}}, &mv[0], 30, {{"Slider_0", "30"}}},
        {"main total typed again", "MainOut", typeTwice("lineEdit_0", "30"),
         {{5, 7, 30}, {5, 7, 30}}, &mv[0], 30, {{"Slider_0", "30"}}},
        {"main total grouped digits: the stored volume again", "MainOut",
         [](QWidget *p) { AllData::main_vol[0] = 25; type(p, "lineEdit_0", "0,080"); },
         {}, &mv[0], 25, {{"lineEdit_0", "25"}, {"Slider_0", "0"}}},
        {"main music row", "MainOut", [](QWidget *p) { type(p, "lineEdit_1", "20"); },
         {{5, 4, 20}}, &mv[1], 20, {{"Slider_1", "20"}}},
        {"main microphone row", "MainOut", [](QWidget *p) { keys(p, "Slider_2", Qt::Key_PageUp); },
         {{5, 5, 10}}, &mv[2], 10, {{"lineEdit_2", "10"}}},
        {"main effect row", "MainOut", [](QWidget *p) { type(p, "lineEdit_3", "80"); },
         {{5, 6, 80}}, &mv[3], 80, {{"Slider_3", "80"}}},
        {"main left delay typed ms", "MainOut", [](QWidget *p) { type(p, "lineEdit_4", "2.5ms"); },
         {{5, 11, 25}}, &AllData::delay_l, 25, {{"lineEdit_4", "2.5ms"}, {"widget_L", "25"}}},
        {"main left delay typed bare", "MainOut", [](QWidget *p) { type(p, "lineEdit_4", "2.5"); },
         {{5, 11, 25}}, &AllData::delay_l, 25, {{"lineEdit_4", "2.5ms"}, {"widget_L", "25"}}},
        {"main right delay clamped", "MainOut", [](QWidget *p) { type(p, "lineEdit_5", "12"); },
         {{5, 12, 100}}, &AllData::delay_r, 100, {{"lineEdit_5", "10.0ms"}, {"widget_R", "100"}}},
        {"main right delay capital unit", "MainOut", [](QWidget *p) { type(p, "lineEdit_5", "5MS"); },
         {{5, 12, 0}}, &AllData::delay_r, 0, {{"lineEdit_5", "0.0ms"}}},
        {"main right knob pressed", "MainOut", [](QWidget *p) { pressTop(p, "widget_R"); },
         {{5, 12, 50}}, &AllData::delay_r, 50, {{"lineEdit_5", "5.0ms"}}},
        {"main left knob wheel", "MainOut", [](QWidget *p) { wheel(p, "widget_L", 3); },
         {{5, 11, 1}, {5, 11, 2}, {5, 11, 3}}, &AllData::delay_l, 3, {{"lineEdit_4", "0.3ms"}}},
        {"main mute on", "MainOut", [](QWidget *p) { click(p, "Mute"); },
         {{8, 13, 255}}, &AllData::mute, 255, {{"Mute", "on"}}},
        {"main mute on and off", "MainOut", [](QWidget *p) { click(p, "Mute"); click(p, "Mute"); },
         {{8, 13, 255}, {8, 13, 0}}, &AllData::mute, 0, {{"Mute", "off"}}},
        {"main sound-card slider", "MainOut", [](QWidget *p) { keys(p, "Slider_Sound", Qt::Key_End); },
         {{5, 13, 80}}, &AllData::sound_vol, 80, {{"lineEdit_Sound", "80"}}},
        {"main sound-card typed", "MainOut", [](QWidget *p) { type(p, "lineEdit_Sound", "33"); },
         {{5, 13, 33}}, &AllData::sound_vol, 33, {{"Slider_Sound", "33"}}},
        {"main sound-card grouped digits: the stored volume again", "MainOut",
         [](QWidget *p) { AllData::sound_vol = 25; type(p, "lineEdit_Sound", "0,080"); },
         {}, &AllData::sound_vol, 25, {{"lineEdit_Sound", "25"}, {"Slider_Sound", "0"}}},
        // subwoofer
        {"sub volume End key", "SubwooferOut", [](QWidget *p) { keys(p, "Slider_0", Qt::Key_End); },
         {{7, 4, 80}}, &AllData::sub_vol, 80, {{"lineEdit_0", "80"}}},
        {"sub volume typed", "SubwooferOut", [](QWidget *p) { type(p, "lineEdit_0", "65"); },
         {{7, 4, 65}}, &AllData::sub_vol, 65, {{"Slider_0", "65"}}},
        {"sub volume grouped digits: the stored volume again", "SubwooferOut",
         [](QWidget *p) { AllData::sub_vol = 25; type(p, "lineEdit_0", "0,080"); },
         {}, &AllData::sub_vol, 25, {{"lineEdit_0", "25"}, {"Slider_0", "0"}}},
        {"sub delay typed", "SubwooferOut", [](QWidget *p) { type(p, "lineEdit_1", "2.5"); },
         {{7, 8, 25}}, &AllData::sub_delay, 25, {{"lineEdit_1", "2.5ms"}, {"widget_0", "25"}}},
        {"sub delay clamped", "SubwooferOut", [](QWidget *p) { type(p, "lineEdit_1", "15"); },
         {{7, 8, 100}}, &AllData::sub_delay, 100, {{"lineEdit_1", "10.0ms"}}},
        {"sub knob pressed then wheel", "SubwooferOut",
         [](QWidget *p) { pressTop(p, "widget_0"); wheel(p, "widget_0", -1); },
         {{7, 8, 50}, {7, 8, 49}}, &AllData::sub_delay, 49, {{"lineEdit_1", "4.9ms"}}},
        // centre
        {"centre total typed again", "CentreOut", typeTwice("lineEdit_0", "45"),
         {{6, 7, 45}, {6, 7, 45}}, &cv[0], 45, {{"Slider_0", "45"}}},
        {"centre music Page Up", "CentreOut", [](QWidget *p) { keys(p, "Slider_1", Qt::Key_PageUp, 3); },
         {{6, 4, 10}, {6, 4, 20}, {6, 4, 30}}, &cv[1], 30, {{"lineEdit_1", "30"}}},
        {"centre microphone typed", "CentreOut", [](QWidget *p) { type(p, "lineEdit_2", "7"); },
         {{6, 5, 7}}, &cv[2], 7, {{"Slider_2", "7"}}},
        {"centre effect End key", "CentreOut", [](QWidget *p) { keys(p, "Slider_3", Qt::Key_End); },
         {{6, 6, 80}}, &cv[3], 80, {{"lineEdit_3", "80"}}},
        {"centre Home at 0 sends nothing", "CentreOut", [](QWidget *p) { keys(p, "Slider_0", Qt::Key_Home); },
         {}, &cv[0], 0, {{"lineEdit_0", "0"}}},
        // surround
        {"surround total End key", "Surround", [](QWidget *p) { keys(p, "Slider_0", Qt::Key_End); },
         {{10, 7, 80}}, &sv[0], 80, {{"lineEdit_0", "80"}}},
        {"surround music typed", "Surround", [](QWidget *p) { type(p, "lineEdit_1", "12"); },
         {{10, 4, 12}}, &sv[1], 12, {{"Slider_1", "12"}}},
        {"surround microphone typed", "Surround", [](QWidget *p) { type(p, "lineEdit_2", "45"); },
         {{10, 5, 45}}, &sv[2], 45, {{"Slider_2", "45"}}},
        {"surround effect Right key", "Surround", [](QWidget *p) { keys(p, "Slider_3", Qt::Key_Right); },
         {{10, 6, 1}}, &sv[3], 1, {{"lineEdit_3", "1"}}},
        {"surround delay typed", "Surround", [](QWidget *p) { type(p, "Edit_d", "2.50ms"); },
         {{10, 11, 25}}, &AllData::surround_delay, 25, {{"Edit_d", "2.5ms"}, {"widget_0", "25"}}},
        {"surround delay typed again", "Surround", typeTwice("Edit_d", "2.3"),
         {{10, 11, 23}, {10, 11, 23}}, &AllData::surround_delay, 23, {{"Edit_d", "2.3ms"}}},
        {"surround delay negative", "Surround", [](QWidget *p) { type(p, "Edit_d", "-4"); },
         {{10, 11, 0}}, &AllData::surround_delay, 0, {{"Edit_d", "0.0ms"}}},
        {"surround delay half a tenth", "Surround", [](QWidget *p) { type(p, "Edit_d", "0.05ms"); },
         {{10, 11, 0}}, &AllData::surround_delay, 0, {{"Edit_d", "0.0ms"}}},
        {"surround knob pressed", "Surround", [](QWidget *p) { pressTop(p, "widget_0"); },
         {{10, 11, 50}}, &AllData::surround_delay, 50, {{"Edit_d", "5.0ms"}}},
    };

    for (const ControlCase &c : cases) {
        OutputPage *page = freshPage(c.page);
        // The spy is attached only after freshPage() has done its reload, so it records the frames
        // of the action and nothing from the preparation.
        QSignalSpy spy(page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
        c.act(page);
        // An empty string means that the frames agree with the list; otherwise the text says what
        // differs and becomes part of the failure message.
        const QString mismatch = sentMismatch(spy, c.sent);
        QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(c.name, mismatch)));
        QVERIFY2(*c.store == c.stored, qPrintable(QStringLiteral("%1: stored %2").arg(c.name).arg(*c.store)));
        for (const auto &s : c.shows)
            QVERIFY2(shown(page, s.first) == s.second,
                     qPrintable(QStringLiteral("%1: %2 shows %3").arg(c.name, s.first, shown(page, s.first))));
        // Both flags must be down again once the action has finished, also after actions that make
        // one control update another, such as typing a delay that turns the knob.
        QVERIFY2(!page->isEchoGuarded() && !page->isLoading(), c.name);
    }
}

// Loads prepared store values into pages that already exist and checks that this stays silent. At
// the end it types into two pages to show that the silence does not outlast the reload.
void TestOutputsPages::reloadShowsStoreWithoutSending()
{
    // In the volume rows the store is rewritten just where the slider really moves. 95 with the
    // slider at 0 moves it to 80 and the store becomes 80; 120 with the slider already at 80 moves
    // nothing and the store keeps 120. This fits QSlider, which limits a value to its range and
    // signals only a change. A delay of 120 is not limited but ignored: the page stays at 0.0ms
    // and the store keeps 120. Byte 90 is hexadecimal, 144, and read as a signed byte 144 - 256 =
    // -112.
    const QVector<ReloadCase> cases = {
        {"main values", "MainOut",
         [] { AllData::main_vol[0] = 40; AllData::delay_l = 15; AllData::delay_r = 100; AllData::mute = 255; },
         {{"lineEdit_0", "40"}, {"Slider_0", "40"}, {"lineEdit_4", "1.5ms"}, {"lineEdit_5", "10.0ms"}, {"Mute", "on"}},
         {{&AllData::main_vol[0], 40}}},
        {"main defaults change no text", "MainOut", [] {},
         {{"lineEdit_0", "0"}, {"lineEdit_4", "0.0ms"}, {"lineEdit_5", "0.0ms"}, {"Mute", "off"}}, {}},
        {"main delay out of range ignored", "MainOut", [] { AllData::delay_l = 120; },
         {{"lineEdit_4", "0.0ms"}, {"widget_L", "0"}}, {{&AllData::delay_l, 120}}},
        {"main volume above range clamped", "MainOut", [] { AllData::main_vol[0] = 95; },
         {{"lineEdit_0", "80"}, {"Slider_0", "80"}}, {{&AllData::main_vol[0], 80}}},
        {"main byte read as -1 with the slider at 0: store kept", "MainOut", [] { AllData::main_vol[0] = -1; },
         {{"lineEdit_0", "0"}, {"Slider_0", "0"}}, {{&AllData::main_vol[0], -1}}},
        {"main byte 90 read as -112 after 30: slider to 0, store takes 0", "MainOut",
         [] { AllData::main_vol[0] = -112; }, {{"lineEdit_0", "0"}, {"Slider_0", "0"}}, {{&AllData::main_vol[0], 0}},
         [] { AllData::main_vol[0] = 30; }},
        {"main volume 120 with the slider already at 80: store keeps 120", "MainOut",
         [] { AllData::main_vol[0] = 120; }, {{"lineEdit_0", "80"}, {"Slider_0", "80"}},
         {{&AllData::main_vol[0], 120}}, [] { AllData::main_vol[0] = 80; }},
        {"main sound card", "MainOut", [] { AllData::sound_vol = 50; },
         {{"lineEdit_Sound", "50"}, {"Slider_Sound", "50"}}, {{&AllData::sound_vol, 50}}},
        {"sub values", "SubwooferOut", [] { AllData::sub_vol = 60; AllData::sub_delay = 5; },
         {{"lineEdit_0", "60"}, {"lineEdit_1", "0.5ms"}, {"widget_0", "5"}}, {}},
        {"sub volume above range clamped", "SubwooferOut", [] { AllData::sub_vol = 127; },
         {{"lineEdit_0", "80"}}, {{&AllData::sub_vol, 80}}},
        {"sub volume 127 with the slider already at 80: store keeps 127", "SubwooferOut",
         [] { AllData::sub_vol = 127; }, {{"lineEdit_0", "80"}, {"Slider_0", "80"}}, {{&AllData::sub_vol, 127}},
         [] { AllData::sub_vol = 80; }},
        {"sub volume byte 90 read as -112 with the slider at 0: store kept", "SubwooferOut",
         [] { AllData::sub_vol = -112; }, {{"lineEdit_0", "0"}}, {{&AllData::sub_vol, -112}}},
        {"centre rows", "CentreOut",
         [] { AllData::centre_vol[0] = 1; AllData::centre_vol[1] = 2; AllData::centre_vol[2] = 3; AllData::centre_vol[3] = 80; },
         {{"lineEdit_0", "1"}, {"lineEdit_1", "2"}, {"lineEdit_2", "3"}, {"lineEdit_3", "80"}, {"Slider_3", "80"}}, {}},
        {"centre above range clamped", "CentreOut", [] { AllData::centre_vol[2] = 95; },
         {{"lineEdit_2", "80"}}, {{&AllData::centre_vol[2], 80}}},
        {"surround rows and delay", "Surround",
         [] { AllData::surround_vol[1] = 44; AllData::surround_delay = 37; },
         {{"lineEdit_1", "44"}, {"Edit_d", "3.7ms"}, {"widget_0", "37"}}, {}},
        {"surround defaults change no text", "Surround", [] {},
         {{"lineEdit_0", "0"}, {"Edit_d", "0.0ms"}}, {}},
    };

    for (const ReloadCase &c : cases) {
        OutputPage *page = freshPage(c.page);
        // freshPage() leaves the sliders at 0. These cases need another starting position, 30 or
        // 80, so an extra reload moves the slider there before the spy exists.
        if (c.previous) {
            c.previous();
            page->InitShowData();
        }
        QSignalSpy spy(page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
        // The values can be set only now, because freshPage() clears the store.
        c.setStore();
        page->InitShowData();
        QVERIFY2(spy.isEmpty(), c.name);
        QVERIFY2(!page->isLoading(), c.name);
        for (const auto &s : c.shows)
            QVERIFY2(shown(page, s.first) == s.second,
                     qPrintable(QStringLiteral("%1: %2 shows %3").arg(c.name, s.first, shown(page, s.first))));
        // Read after the reload, so it covers both a store value that must survive and one that
        // the reload must replace.
        for (const auto &v : c.storeAfter)
            QVERIFY2(*v.first == v.second, qPrintable(QStringLiteral("%1: store %2").arg(c.name).arg(*v.first)));
    }

    // After a reload the controls send again, with the exact bytes of the wire.
    struct Wire
    {
        // text is what gets typed into edit; key and frame are the two arguments of
        // CommunicationWrite, written in hexadecimal.
        const char *page, *edit, *text, *key, *frame;
    };
    // The two neighbouring literals of a frame join into one string. The second one starts with
    // the triple that the case table above would list: {6, 4, 30} appears as 06 04 1e, and 2.5ms
    // as {10, 11, 25}, or 0a 0b 19.
    const Wire wires[] = {{"CentreOut", "lineEdit_1", "30", "35820604", "a7743832363404" "06041e28"},
                          {"Surround", "Edit_d", "2.5ms", "35820a0b", "a7743832363404" "0a0b192e"}};
    for (const Wire &w : wires) {
        OutputPage *page = freshPage(w.page);
        QSignalSpy spy(page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
        type(page, w.edit, QLatin1String(w.text));
        // QCOMPARE leaves the function when it fails, so the at(0) calls below are never reached
        // with an empty spy.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray::fromHex(w.key));
        QCOMPARE(spy.at(0).at(1).toByteArray(), QByteArray::fromHex(w.frame));
    }
}

// Every value a knob can take survives being shown and typed back.
void TestOutputsPages::delayTextRoundTrips()
{
    // Both ends of the range are included. Parsing cuts off further decimals instead of rounding,
    // so a product that came out just below a whole number would lose a tenth; that is why each
    // step is tried and not a sample.
    for (int tenths = 0; tenths <= OutputPage::kDelayMax; ++tenths) {
        const QString text = OutputPage::delayText(tenths);
        QCOMPARE(OutputPage::parseDelay(text), tenths);
        // Cuts the two letters of the unit: 37 is shown as "3.7ms", and "3.7" alone must give 37
        // again.
        QCOMPARE(OutputPage::parseDelay(text.left(text.size() - 2)), tenths);
    }
}

void TestOutputsPages::delayParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tenths");
    QTest::newRow("with unit") << "2.5ms" << 25;
    QTest::newRow("two decimals") << "2.50ms" << 25;
    // 1.86 ms is 18.6 tenths; rounding would give 19.
    QTest::newRow("truncated, not rounded") << "1.86" << 18;
    QTest::newRow("above range") << "12" << 100;
    // This number is far beyond an int, so the limit has to be applied while it is still floating
    // point. Converting such a value to int first is undefined in C++.
    QTest::newRow("far above range") << "1e300" << 100;
    QTest::newRow("negative") << "-3" << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("unit only") << "ms" << 0;
    // The unit is matched by case, so "MS" stays in the text, which is then no number and counts
    // as 0.
    QTest::newRow("unit in capitals") << "2.5MS" << 0;
    // One unit is removed at most. What is left, "2.5ms", is no number either.
    QTest::newRow("unit twice") << "2.5msms" << 0;
    QTest::newRow("blank before unit") << " 3.7 ms" << 37;
    // NaN compares false with everything, so a plain test for below 0 or above the maximum would
    // let it through; it needs to end as 0 all the same.
    QTest::newRow("not a number word") << "nan" << 0;
    QTest::newRow("infinity is a number above the range") << "inf" << 100;
    QTest::newRow("minus infinity is a number below the range") << "-inf" << 0;
}

void TestOutputsPages::delayParse()
{
    QFETCH(QString, text);
    QFETCH(int, tenths);
    QCOMPARE(OutputPage::parseDelay(text), tenths);
}

// The hidden rows still exist and still work: controlsStoreAndSend() types into lineEdit_1 and
// lineEdit_Sound of this same page. Hiding them must therefore not turn into removing them.
void TestOutputsPages::mainOutShowsOnlyTotalDelaysAndMute()
{
    OutputPage *page = freshPage("MainOut");
    // As the page itself is shown, false from isVisible() here means that the control is hidden,
    // not merely its parent.
    for (const char *name : {"label_5", "Slider_1", "lineEdit_1", "label_8", "Slider_2", "lineEdit_2", "label_9",
                             "Slider_3", "lineEdit_3", "label_Sound", "Slider_Sound", "lineEdit_Sound"})
        QVERIFY2(!child(page, name)->isVisible(), name);
    for (const char *name : {"label_6", "Slider_0", "lineEdit_0", "label_Mute", "Mute", "label", "widget_L",
                             "lineEdit_4", "label_2", "widget_R", "lineEdit_5"})
        QVERIFY2(child(page, name)->isVisible(), name);
}

void TestOutputsPages::labelsFollowLanguage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("qm");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    const QString en = QStringLiteral(":/language/en.qm");
    const QString ch = QStringLiteral(":/language/ch.qm");
    QTest::newRow("main total en") << "MainOut" << en << "label_6" << "MASTER Vol:";
    QTest::newRow("main total ch") << "MainOut" << ch << "label_6" << "总音量：";
    QTest::newRow("main left en") << "MainOut" << en << "label" << "Delay L";
    QTest::newRow("main left ch") << "MainOut" << ch << "label" << "左延迟";
    QTest::newRow("main right ch") << "MainOut" << ch << "label_2" << "右延迟";
    QTest::newRow("main sound en") << "MainOut" << en << "label_Sound" << "Sound Vol:";
    // This label keeps its Chinese text even with the English catalogue, so it must stay out of
    // what retranslate() changes.
    QTest::newRow("main mute label kept") << "MainOut" << en << "label_Mute" << "静音";
    QTest::newRow("sub volume en") << "SubwooferOut" << en << "label_7" << "Sub Vol";
    QTest::newRow("sub delay en") << "SubwooferOut" << en << "label" << "Sub Delay";
    QTest::newRow("sub delay ch") << "SubwooferOut" << ch << "label" << "超低延迟";
    QTest::newRow("centre music en") << "CentreOut" << en << "label_5" << "MUS Vol:";
    QTest::newRow("centre effect en") << "CentreOut" << en << "label_9" << "EFF Vol:";
    QTest::newRow("surround mic en") << "Surround" << en << "label_8" << "MIC Vol:";
    QTest::newRow("surround delay en") << "Surround" << en << "label" << "Delay";
    QTest::newRow("surround delay ch") << "Surround" << ch << "label" << "延迟";
}

void TestOutputsPages::labelsFollowLanguage()
{
    QFETCH(QString, page);
    QFETCH(QString, qm);
    QFETCH(QString, label);
    QFETCH(QString, text);
    // Declared outside the inner block because the label is read after the language has gone out
    // of scope. The page has to keep the texts that retranslate() gave it.
    OutputPage *p = nullptr;
    {
        ScopedLanguage language(qm);
        // Stops here if the catalogue could not be installed, which would otherwise appear as a
        // puzzling difference in a label's text.
        QVERIFY(language.installed());
        p = freshPage(page.toLatin1().constData());
        // The page is shared and may still carry the language of an earlier row, so its texts are
        // set again explicitly once the wanted catalogue is in place.
        p->retranslate();
    }
    QCOMPARE(shown(p, label.toLatin1().constData()), text);
}

// Compares each accessor with a lookup by object name. Volume rows and knobs are counted
// separately, each from 0: on the main page knob 1 is widget_R, and the edit of knob 0 is
// lineEdit_4, not lineEdit_0.
void TestOutputsPages::rowAccessors()
{
    MainOut main;
    QCOMPARE(main.sliderAt(0), main.findChild<QSlider *>(QStringLiteral("Slider_0")));
    QCOMPARE(main.lineEditAt(3), main.findChild<QLineEdit *>(QStringLiteral("lineEdit_3")));
    QCOMPARE(main.gaugeAt(1), main.findChild<GaugeProgressBar *>(QStringLiteral("widget_R")));
    QCOMPARE(main.gaugeEditAt(0), main.findChild<QLineEdit *>(QStringLiteral("lineEdit_4")));
    // An index outside the range gives null, below 0 as well as one past the end, which is 4 for
    // the rows and 2 for the knobs. Callers can rely on that instead of checking the index first.
    QVERIFY(!main.sliderAt(4) && !main.lineEditAt(-1) && !main.gaugeAt(2) && !main.gaugeEditAt(-1));
    CentreOut centre;
    QCOMPARE(centre.sliderAt(2), centre.findChild<QSlider *>(QStringLiteral("Slider_2")));
    QVERIFY(!centre.lineEditAt(4));
    Surround surround;
    QCOMPARE(surround.lineEditAt(1), surround.findChild<QLineEdit *>(QStringLiteral("lineEdit_1")));
    QVERIFY(!surround.sliderAt(-1));
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestOutputsPages)
#include "test_outputs_pages.moc"
