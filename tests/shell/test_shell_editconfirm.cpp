// Every value edit of the panel, page by page and dialog by dialog: each editingFinished() the
// edit emits runs its confirm slot, which stores and sends the value again, also when the text
// did not change: Return, Return pressed again, the focus leaving the edit, the window losing
// activation. An edit whose text its validator does not take as a finished value (a corner
// shown with its unit "Hz", the switch time shown as "4s") emits nothing, so it sends nothing.
#include <QtTest>

#include "channel/mainform.h"
#include "data/alldata.h"
#include "effects/echoeffectdialog.h"
#include "effects/reverbeffectdialog.h"
#include "eq/effect.h"
#include "eq/form1.h"
#include "eq/hlcut.h"
#include "eq/hlcut_onoff.h"
#include "outputs/centreout.h"
#include "outputs/mainout.h"
#include "outputs/recordview.h"
#include "outputs/subwooferout.h"
#include "outputs/surround.h"
#include "resources/panelresources.h"
#include "shell/maincontrol.h"
#include "shell/mainview.h"
#include "system/systemcontrol.h"
#include "testsupport.h"
#include "widgets/modalhook.h"
#include "widgets/widgetevents.h"
#include "wireframes.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <map>
#include <memory>

namespace {

bool sendsFrames(const QObject *object)
{
    return object->metaObject()->indexOfSignal("CommunicationWrite(QByteArray,QByteArray)") >= 0;
}

// The page or dialog that sends an edit's frames: its nearest owner with CommunicationWrite.
QObject *senderOf(QObject *edit)
{
    QObject *owner = edit->parent();
    while (owner && !sendsFrames(owner))
        owner = owner->parent();
    return owner;
}

QByteArray frameAt(const QSignalSpy &spy, int i)
{
    return spy.at(i).at(1).toByteArray();
}

} // namespace

class TestShellEditConfirm : public QObject
{
    Q_OBJECT

private slots:
    // One main view, every channel page built, the limits of the system settings unlocked.
    void initTestCase()
    {
        isolateSettings();
        initPanelResources();
        AllData::InitData();
        MainForm::resetInstanceCount();
        view.reset(new MainView);
        for (int k = 0; k < MainForm::kPageCount; ++k)
            view->page(k)->ensureBuilt();

        MainControl *strip = view->control();
        // The live-stream dialog is built when first opened.
        ModalHook::setNextAnswer(QDialog::Rejected);
        QTest::mouseClick(strip->findChild<QPushButton *>(QStringLiteral("pushButton_Record")), Qt::LeftButton);
        owners = {
            {"strip", strip},
            {"settings", strip->findChild<SystemControl *>()},
            {"live stream", strip->findChild<RecordView *>()},
            {"main out", view->page(3)->findChild<MainOut *>()},
            {"centre out", view->page(4)->findChild<CentreOut *>()},
            {"surround", view->page(5)->findChild<Surround *>()},
            {"subwoofer out", view->page(6)->findChild<SubwooferOut *>()},
            {"echo cut", AllData::isEchoCut},
            {"reverb cut", AllData::isReverbCut},
            {"echo dialog", AllData::isEchoCut->findChild<EchoEffectDialog *>()},
            {"reverb dialog", AllData::isReverbCut->findChild<ReverbEffectDialog *>()},
            {"music pass", view->page(0)->findChild<HLCut_OnOff *>()},
            {"microphone pass", view->page(1)->findChild<HLCut_OnOff *>()},
            {"subwoofer pass", view->page(6)->findChild<HLCut_OnOff *>()},
        };
        for (int k = 0; k < MainForm::kPageCount; ++k)
            owners[bandEditorName(k)] = view->page(k)->bandEditor();
        owners["reverb bands"] = view->page(2)->findChild<Effect *>()->form1;
        for (const auto &owner : owners)
            QVERIFY2(owner.second && sendsFrames(owner.second), owner.first.c_str());
    }
    void cleanupTestCase() { view.reset(); }

    // Room for every typed value: the strip's maxima at the top, the settings' limits unlocked.
    void init()
    {
        AllData::music_max = AllData::mic_max = AllData::effect_max = 80;
        AllData::password_lock = 1;
        auto *settings = qobject_cast<SystemControl *>(owners.at("settings"));
        settings->InitShowData();
    }

    void everyConfirmationSends_data();
    void everyConfirmationSends();
    void refusedValueSendsNothing_data();
    void refusedValueSendsNothing();

private:
    static std::string bandEditorName(int page)
    {
        static const char *const names[] = {"music", "microphone", "effect", "main", "centre", "surround", "subwoofer"};
        return std::string(names[page]) + " bands";
    }

    QLineEdit *editOf(const std::string &owner, const QString &name) const
    {
        QObject *page = owners.at(owner);
        for (QLineEdit *edit : page->findChildren<QLineEdit *>(name)) {
            if (senderOf(edit) == page)
                return edit;
        }
        return nullptr;
    }

    TempWorkDir workDir;
    std::unique_ptr<MainView> view;
    std::map<std::string, QObject *> owners;
};

// One row per edit: who owns it, its object name, what is typed, the frame that confirming it
// sends (empty: one frame, whatever it holds; the panels' own tests hold its bytes) and whether
// the text the edit shows after that still confirms (false where the page writes the value back
// with a unit its validator refuses). Not rows: the disabled readouts (the effect mix in both
// effect dialogs, the balance and gate readouts of the input pages), which take no typing, and
// the lock-code and memory-position fields, which send nothing themselves.
void TestShellEditConfirm::everyConfirmationSends_data()
{
    using frames::param;
    using frames::param16;
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("shownTextConfirms");
    const auto row = [](const char *owner, const char *edit, const char *typed, const QByteArray &frame,
                        bool shownTextConfirms = true) {
        QTest::addRow("%s %s", owner, edit) << owner << edit << typed << frame << shownTextConfirms;
    };

    row("strip", "lineEdit_1", "60", param(2, 9, 60));
    row("strip", "lineEdit_2", "61", param(3, 9, 61));
    row("strip", "lineEdit_3", "62", param(4, 30, 62));
    row("strip", "lineEdit_5", "63", param(14, 5, 63));

    row("settings", "lineEdit_0", "70", param(8, 3, 70));
    row("settings", "lineEdit_1", "71", param(8, 1, 71));
    row("settings", "lineEdit_2", "72", param(8, 10, 72));
    row("settings", "lineEdit_3", "30", param(8, 4, 30));
    row("settings", "lineEdit_4", "31", param(8, 2, 31));
    row("settings", "lineEdit_5", "32", param(8, 11, 32));
    row("settings", "lineEdit_6", "33", param(8, 6, 33));
    // The switch time shows "4s", which its validator does not take as a finished value.
    row("settings", "lineEdit_7", "5", param(8, 8, 4), false);

    row("live stream", "lineEdit_RecordVol", "40", param(14, 16, 40));
    row("live stream", "lineEdit_MusicToRecord", "41", param(14, 6, 41));
    row("live stream", "lineEdit_MicToRecord", "42", param(14, 7, 42));
    row("live stream", "lineEdit_FXToRecord", "43", param(14, 8, 43));

    row("main out", "lineEdit_0", "50", param(5, 7, 50));
    row("main out", "lineEdit_1", "51", param(5, 4, 51));
    row("main out", "lineEdit_2", "52", param(5, 5, 52));
    row("main out", "lineEdit_3", "53", param(5, 6, 53));
    row("main out", "lineEdit_Sound", "54", param(5, 13, 54));
    row("main out", "lineEdit_4", "7.5", param(5, 11, 75));
    row("main out", "lineEdit_5", "3.2ms", param(5, 12, 32));
    row("centre out", "lineEdit_0", "20", param(6, 7, 20));
    row("centre out", "lineEdit_1", "21", param(6, 4, 21));
    row("centre out", "lineEdit_2", "22", param(6, 5, 22));
    row("centre out", "lineEdit_3", "23", param(6, 6, 23));
    row("surround", "lineEdit_0", "24", param(10, 7, 24));
    row("surround", "lineEdit_1", "25", param(10, 4, 25));
    row("surround", "lineEdit_2", "26", param(10, 5, 26));
    row("surround", "lineEdit_3", "27", param(10, 6, 27));
    row("surround", "Edit_d", "4", param(10, 11, 40));
    row("subwoofer out", "lineEdit_0", "28", param(7, 4, 28));
    row("subwoofer out", "lineEdit_1", "9.9", param(7, 8, 99));

    row("echo dialog", "lineEdit_1", "11", param(4, 6, 11));
    row("echo dialog", "lineEdit_2", "12", param(4, 7, 12));
    row("echo dialog", "lineEdit_3", "13", param(4, 8, 13));
    row("echo dialog", "lineEdit_4", "14", param(4, 9, 14));
    row("echo dialog", "lineEdit_5", "15", param(4, 10, 15));
    row("echo dialog", "lineEdit_6", "16", param(4, 11, 16));
    row("echo dialog", "lineEdit_7", "17", param(4, 12, 17));
    row("echo dialog", "lineEdit_8", "18", param(4, 13, 18));

    row("reverb dialog", "lineEdit_1", "31", param(4, 14, 31));
    row("reverb dialog", "lineEdit_2", "32", param(4, 15, 32));
    row("reverb dialog", "lineEdit_3", "20", param(4, 28, 20));
    row("reverb dialog", "lineEdit_4", "34", param(4, 16, 34));
    row("reverb dialog", "lineEdit_5", "35", param(4, 17, 35));
    row("reverb dialog", "lineEdit_6", "36", param(4, 18, 36));
    row("reverb dialog", "lineEdit_7", "37", param(4, 19, 37));
    row("reverb dialog", "lineEdit_8", "38", param(4, 20, 38));
    row("reverb dialog", "lineEdit_9", "39", param(4, 21, 39));
    row("reverb dialog", "lineEdit_10", "40", param(4, 22, 40));
    row("reverb dialog", "lineEdit_11", "41", param(4, 23, 41));
    row("reverb dialog", "lineEdit_12", "3", param(4, 24, 3));
    row("reverb dialog", "lineEdit_13", "1000", param16(4, 25, AllData::FreqToIndex(1000)));
    row("reverb dialog", "lineEdit_14", "9000", param16(4, 26, AllData::FreqToIndex(9000)));
    row("reverb dialog", "lineEdit_15", "4", param(4, 27, 4));

    // The low cuts show their unit, which their validators refuse; the high cuts take any text.
    row("echo cut", "lineEdit_0", "200", {}, false);
    row("echo cut", "lineEdit_1", "10", {});
    row("reverb cut", "lineEdit_0", "300", {}, false);
    row("reverb cut", "lineEdit_1", "12", {});
    row("music pass", "lineEdit_0", "80", {}, false);
    row("music pass", "lineEdit_1", "9000", {}, false);
    row("microphone pass", "lineEdit_0", "90", {}, false);
    row("microphone pass", "lineEdit_1", "8000", {}, false);
    row("subwoofer pass", "lineEdit_0", "30", {}, false);
    row("subwoofer pass", "lineEdit_1", "150", {}, false);

    // The band editors: the three edits of the first and the last band in use, the ends of the
    // rows every band's edits are wired through.
    for (const auto &owner : owners) {
        auto *editor = qobject_cast<Form1 *>(owner.second);
        if (!editor)
            continue;
        for (int band : {1, editor->bandsInUse()}) {
            for (const char *field : {"lineEdit_Freq_%1", "lineEdit_QValue_%1", "lineEdit_Gain_%1"}) {
                const QString edit = QString::fromLatin1(field).arg(band);
                QTest::addRow("%s %s", owner.first.c_str(), qPrintable(edit))
                    << QString::fromStdString(owner.first) << edit
                    << QString(edit.contains("Freq") ? "1200" : edit.contains("Gain") ? "-2.5" : "2.4")
                    << QByteArray() << true;
            }
        }
    }
}

void TestShellEditConfirm::everyConfirmationSends()
{
    QFETCH(QString, owner);
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QByteArray, frame);
    QFETCH(bool, shownTextConfirms);
    QLineEdit *field = editOf(owner.toStdString(), edit);
    QVERIFY2(field, "no such edit");
    QVERIFY2(field->isEnabled(), "the edit takes no typing");
    QSignalSpy sent(owners.at(owner.toStdString()), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));

    WidgetEvents::focusIn(field, Qt::MouseFocusReason);
    WidgetEvents::typeAndCommit(field, typed);
    QCOMPARE(sent.count(), 1);
    if (!frame.isEmpty())
        QCOMPARE(frameAt(sent, 0), frame);

    const int again = shownTextConfirms ? 1 : 0;
    QTest::keyClick(field, Qt::Key_Return); // Return pressed again
    QCOMPARE(sent.count(), 1 + again);
    WidgetEvents::focusOut(field, Qt::ActiveWindowFocusReason); // the window loses activation
    QCOMPARE(sent.count(), 1 + 2 * again);
    WidgetEvents::focusIn(field, Qt::ActiveWindowFocusReason);
    WidgetEvents::focusOut(field, Qt::MouseFocusReason); // a click elsewhere
    QCOMPARE(sent.count(), 1 + 3 * again);
    WidgetEvents::focusIn(field, Qt::TabFocusReason);
    WidgetEvents::focusOut(field, Qt::TabFocusReason); // the focus passing through
    QCOMPARE(sent.count(), 1 + 4 * again);
    for (int i = 1; i < sent.count(); ++i)
        QCOMPARE(frameAt(sent, i), frameAt(sent, 0));

    WidgetEvents::focusIn(field, Qt::TabFocusReason);
    WidgetEvents::typeOver(field, typed);
    WidgetEvents::focusOut(field, Qt::TabFocusReason); // typed and left without Return
    QCOMPARE(sent.count(), 2 + 4 * again);
    QCOMPARE(frameAt(sent, sent.count() - 1), frameAt(sent, 0));
}

// Values the pages themselves refuse: Return sends nothing and the text stays or comes back as
// each page says. Leaving the edit then confirms the text it shows, if its validator takes it:
// the strip sends the stored volume it put back, the other edits nothing.
void TestShellEditConfirm::refusedValueSendsNothing_data()
{
    using frames::param;
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");          // typed; set as the page writes it when it holds a unit
    QTest::addColumn<QString>("shown");         // the text after Return
    QTest::addColumn<QByteArray>("onLeaving");  // what leaving the edit then sends
    const auto row = [](const char *name, const char *owner, const char *edit, const char *text, const char *shown,
                        const QByteArray &onLeaving = {}) {
        QTest::newRow(name) << owner << edit << text << shown << onLeaving;
    };
    row("strip: a volume above the maximum brings back the stored volume", "strip", "lineEdit_1", "70", "0",
        param(2, 9, 0));
    row("music pass: a corner shown with its unit confirms nothing", "music pass", "lineEdit_1", "8000Hz", "8000Hz");
    row("music pass: a corner above the range stays as typed", "music pass", "lineEdit_1", "25000", "25000");
    row("subwoofer pass: a corner above the range stays as typed", "subwoofer pass", "lineEdit_1", "401", "401");
    row("echo cut: a low cut shown with its unit confirms nothing", "echo cut", "lineEdit_0", "150Hz", "150Hz");
    row("reverb cut: a low cut above the range stays as typed", "reverb cut", "lineEdit_0", "1500", "1500");
}

void TestShellEditConfirm::refusedValueSendsNothing()
{
    QFETCH(QString, owner);
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QByteArray, onLeaving);
    QLineEdit *field = editOf(owner.toStdString(), edit);
    QVERIFY2(field, "no such edit");
    AllData::music_max = 60;
    AllData::music_vol = 0;
    QSignalSpy sent(owners.at(owner.toStdString()), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));

    WidgetEvents::focusIn(field, Qt::MouseFocusReason);
    if (text.endsWith(QLatin1String("Hz")))
        field->setText(text);
    else
        WidgetEvents::typeOver(field, text);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(sent.count(), 0);
    QCOMPARE(field->text(), shown);

    WidgetEvents::focusOut(field, Qt::ActiveWindowFocusReason);
    WidgetEvents::focusIn(field, Qt::ActiveWindowFocusReason);
    WidgetEvents::focusOut(field, Qt::MouseFocusReason);
    QCOMPARE(field->text(), shown);
    if (onLeaving.isEmpty()) {
        QCOMPARE(sent.count(), 0);
    } else {
        QCOMPARE(sent.count(), 2);
        QCOMPARE(frameAt(sent, 0), onLeaving);
        QCOMPARE(frameAt(sent, 1), onLeaving);
    }
}

QTEST_MAIN(TestShellEditConfirm)
#include "test_shell_editconfirm.moc"
