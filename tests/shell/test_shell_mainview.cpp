// The main view: its tabs and passes, and whole sessions against the
// stand-in processor over a pty, driven through the control strip.
#include <QtTest>

#include "connect/linkharness.h"
#include "shell/connectsequence.h"
#include "data/alldata.h"
#include "eq/bandwidgetmap.h"
#include "eq/chartview.h"
#include "eq/form1.h"
#include "ui_form1.h"
#include "channel/mainform.h"
#include "shell/maincontrol.h"
#include "shell/mainview.h"
#include "shell/uploadbatch.h"
#include "resources/panelresources.h"
#include "testsupport.h"
#include "widgets/modalhook.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

namespace {

constexpr int kTick = 20;

// Values of a memory position on the processor, one from each upload batch.
struct ModeValues {
    float musicGain;  // batch 1: music band 0
    float micGain;    // batch 2: microphone band 2
    int echoParam;    // batch 3: effect_parm[3]
    int mainVolume;   // batch 4: main_vol[0]
    int musicVolume;  // batch 5
    int cardVolume;   // batch 6
    int recordVolume; // batch 6
};

QByteArray fileImageOf(const ModeValues &v)
{
    AllData::InitData();
    AllData::channel_parm[0].gain[0] = v.musicGain;
    AllData::channel_parm[1].gain[2] = v.micGain;
    AllData::effect_parm[3] = v.echoParam;
    AllData::main_vol[0] = v.mainVolume;
    AllData::card_vol = v.cardVolume;
    AllData::RecordVol = v.recordVolume;
    const QByteArray image = AllData::ExportDataPC();
    AllData::InitData();
    return image;
}

QStringList tabTitles(MainView &view)
{
    auto *tabs = view.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

// Every frame the view and its control strip hand to the link, in the order they do.
class PanelRequests
{
public:
    explicit PanelRequests(MainView &view)
    {
        const auto record = [this](const QByteArray &, const QByteArray &frame) { frames << frame; };
        QObject::connect(&view, &MainView::CommunicationWrite, &scope, record);
        QObject::connect(view.control(), &MainControl::CommunicationWrite, &scope, record);
    }
    QList<QByteArray> frames;

private:
    QObject scope;
};

// What a connect asks the processor for: the connect command, then batches 1 to 6.
QList<QByteArray> connectRequests()
{
    QList<QByteArray> out{frames::connectCommand()};
    for (int n = 1; n <= 6; ++n)
        out << frames::batchRequest(n);
    return out;
}

// What a recall of a memory position asks for: its six batches.
QList<QByteArray> recallRequests(int mode)
{
    QList<QByteArray> out;
    for (int n = 1; n <= 6; ++n)
        out << frames::modeRecall(mode, n);
    return out;
}

// The heartbeat follows the clock, not the sequence a test drives.
QList<QByteArray> withoutHeartbeats(QList<QByteArray> frames)
{
    frames.removeAll(frames::heartbeat());
    return frames;
}

} // namespace

class TestShellMainView : public QObject
{
    Q_OBJECT

private slots:
    // One view for the whole run.
    void initTestCase()
    {
        isolateSettings();
        initPanelResources();
        harness.reset(new LinkHarness(kTick));
        MainForm::resetInstanceCount();
        view.reset(new MainView);
    }
    void cleanupTestCase()
    {
        view.reset();
        harness.reset();
    }
    void init()
    {
        ModalHook::reset();
        ModalHook::setStrict(true);
        LinkHarness::usePorts(harness->standIn.ptyPath());
        AllData::busy = AllData::connecting = AllData::mode_loading = false;
    }
    void cleanup()
    {
        harness->link->setBasePeriod(kTick);
        harness->close();
        QTRY_VERIFY(!harness->link->connected);
        harness->syncLink();
        // The stand-in sees the port closed once it has read all the session sent: no late
        // copy of a request reaches the next test's log.
        QTRY_VERIFY(!harness->standIn.ptyInUse());
        QCoreApplication::processEvents();
        view->heartTimer()->stop();
        AllData::InitData();
        view->refreshData();
    }

    void tabs()
    {
        QCOMPARE(tabTitles(*view), (QStringList{"音乐", "麦克风", "效果", "主输出", "超低音"}));
        for (int k = 0; k < MainView::kPageCount; ++k)
            QCOMPARE(view->page(k)->channelType(), k);
        auto *tabs = view->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        QCOMPARE(tabs->indexOf(view->page(6)->parentWidget()), 4);
        QCOMPARE(tabs->indexOf(view->page(4)->parentWidget()), -1);

        // Only the page on view is built; another is built when its tab is chosen.
        view->show();
        QVERIFY(view->page(0)->isBuilt());
        QVERIFY(!view->page(6)->isBuilt());
        QVERIFY(view->page(6)->findChildren<QWidget *>().isEmpty());
        QCOMPARE(AllData::isChart[6], nullptr);
        AllData::channel_parm[6].gain[2] = -3.5f;
        view->refreshData();
        AllData::isChart[0]->selectPoint(3); // as a press on the music chart's fourth band
        tabs->setCurrentIndex(4);
        QCOMPARE(AllData::current_page_Id, 4);
        QVERIFY(view->page(6)->isBuilt());
        QCOMPARE(AllData::isChart[6]->PEQ_N_Value(), 3); // the page built kept the shared selection
        QVERIFY(AllData::isChart[6]->isVisible());
        QCOMPARE(AllData::isChart[6]->peqParam().gain[2], -3.5f);
        QCOMPARE(AllData::bandWidgetMap.gainEdit(2, view->page(6)->bandEditor()->ui)->text(), QStringLiteral("-3.5dB"));
        QVERIFY(!view->page(4)->isBuilt() && !view->page(5)->isBuilt());
        tabs->setCurrentIndex(0);
        view->hide();

        {
            ScopedLanguage english(QStringLiteral(":/language/en.qm"));
            view->retranslateTabs();
        }
        QCOMPARE(tabTitles(*view), (QStringList{"MUS", "MIC", "EFF", "MAIN", "SUB"}));
    }

    // After the first paint the other tabs' pages are built in idle time, as they
    // would be on first show: with the store's values, the language and the
    // lock, and without a frame to the processor. The centre and surround
    // pages have no tab and stay empty.
    void otherPagesBuiltWhenIdle()
    {
        connectWithButton();
        view->heartTimer()->stop();
        QVERIFY(!view->page(1)->isBuilt() && !view->page(3)->isBuilt());
        AllData::channel_parm[1].gain[2] = -3.5f;
        AllData::channel_parm[3].gain[1] = 4.5f;
        AllData::channel_parm[3].eq_mode = 0;
        ScopedLanguage english(QStringLiteral(":/language/en.qm"));
        // A band pressed on the music chart: the pages built meanwhile leave it selected on the
        // charts and highlighted in the music editor.
        Form1 *musicEditor = view->page(0)->bandEditor();
        AllData::isChart[0]->selectPoint(5);
        emit AllData::isChart[0]->selectChang(5);

        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        for (int k : {0, 1, 2, 3, 6})
            QTRY_VERIFY2(view->page(k)->isBuilt(), qPrintable(QString::number(k)));
        QCOMPARE(AllData::isChart[0]->PEQ_N_Value(), 5);
        QCOMPARE(musicEditor->highlightedBand(), 5);
        QVERIFY(AllData::bandWidgetMap.bandLabel(5, musicEditor->ui)->styleSheet().contains("236,36,36"));
        QCOMPARE(AllData::current_page_Id, 0);
        QVERIFY(!view->page(4)->isBuilt() && !view->page(5)->isBuilt());
        QVERIFY(view->page(4)->findChildren<QWidget *>().isEmpty());
        QCOMPARE(AllData::isChart[4], nullptr);

        QCOMPARE(AllData::isChart[1]->peqParam().gain[2], -3.5f);
        QCOMPARE(AllData::bandWidgetMap.gainEdit(2, view->page(1)->bandEditor()->ui)->text(), QStringLiteral("-3.5dB"));
        QCOMPARE(AllData::isChart[3]->peqParam().gain[1], 4.5f);
        QCOMPARE(AllData::bandWidgetMap.gainEdit(1, view->page(3)->bandEditor()->ui)->text(), QStringLiteral("4.5dB"));
        QVERIFY(view->page(3)->bandEditor()->locked());
        QVERIFY(!view->page(1)->bandEditor()->locked());
        QCOMPARE(view->page(3)->bandEditor()->ui->label_2->text(), QStringLiteral("Fre:"));

        // Laid out at the size it is shown at: choosing its tab only shows it.
        const QSize builtSize = AllData::isChart[3]->size();
        QVERIFY(!builtSize.isEmpty());
        auto *tabs = view->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        tabs->setCurrentIndex(3);
        QVERIFY(AllData::isChart[3]->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(AllData::isChart[3]->size(), builtSize);
        tabs->setCurrentIndex(0);

        // The processor received the connect's requests and nothing after them. The log is
        // judged whole rather than cleared after the connect: a copy of its last request that
        // the link sent again may still be on its way then.
        harness->syncLink();
        QTest::qWait(5 * kTick);
        QCOMPARE(withoutResends(harness->standIn.frames(StandIn::Serial)), connectRequests());
        view->hide();
    }

    void relays()
    {
        QSignalSpy language(view.get(), &MainView::ChangeLanguage);
        QSignalSpy window(view.get(), &MainView::windowChange);
        emit view->control()->ChangeLanguage(1);
        QCOMPARE(language.count(), 1);
        QCOMPARE(language.first().first().toInt(), 1);
        auto *close = view->findChild<QPushButton *>(QStringLiteral("pushButton_Close"));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(window.count(), 1);
    }

    // Connect with the strip's button: every page and the strip show the processor's values.
    void connectFillsEveryPage()
    {
        harness->standIn.model().setBand(0x02, 0, 30, 220, 800); // music band 0: +7 dB, Q 3.0
        harness->standIn.model().setParameter(2, 9, 61);         // music volume
        const PanelRequests asked(*view);
        connectWithButton();

        // Each batch asked for once and in turn: a request the sequence repeats at once for a
        // batch that came wrong, or one the link sends again, counts once.
        QCOMPARE(withoutResends(asked.frames), connectRequests());
        QCOMPARE(withoutResends(harness->standIn.frames(StandIn::Serial)), connectRequests());
        QCOMPARE(AllData::channel_parm[0].gain[0], 7.0f);
        QCOMPARE(AllData::channel_parm[0].q[0], 3.0f);
        QCOMPARE(AllData::isChart[0]->peqParam().gain[0], 7.0f);
        QCOMPARE(view->control()->volumeSlider(0)->value(), 61);
        QCOMPARE(AllData::music_vol, 61);
        QCOMPARE(statusLine()->text(), QStringLiteral("已连接"));
        QVERIFY(connectButton()->styleSheet().contains("on.png"));
        QCOMPARE(ModalHook::shown(), QStringList{QStringLiteral("连接完成！|     设备连接完成！")});
        QVERIFY(view->heartTimer()->isActive());
        QCOMPARE(view->heartTimer()->interval(), ConnectSequence::kHeartbeatMs);
        QVERIFY(!AllData::busy && !AllData::connecting);
    }

    void disconnectWithButton()
    {
        connectWithButton();
        QTest::mouseClick(connectButton(), Qt::LeftButton);
        QTRY_COMPARE(statusLine()->text(), QStringLiteral("设备已断开"));
        QCOMPARE(statusLine()->styleSheet(), QStringLiteral("color: rgb(255,140,0);"));
        QVERIFY(connectButton()->styleSheet().contains("off.png"));
        QVERIFY(!view->heartTimer()->isActive());
        QVERIFY(!AllData::busy);
        QTRY_VERIFY(!harness->link->connected);
        QCOMPARE(ModalHook::shown().size(), 1);
    }

    void noPortShowsNotConnected()
    {
        LinkHarness::usePorts(QStringLiteral("/nonexistent/tty"));
        ModalHook::setNextAnswer(QDialog::Accepted);
        QTest::mouseClick(connectButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ModalHook::pendingAnswers(), 0, 10000);
        QCOMPARE(ModalHook::shown().value(0).section('|', 0, 0), QStringLiteral("连接设备失败！"));
        QCOMPARE(statusLine()->text(), QStringLiteral("设备未连接"));
        QVERIFY(!AllData::busy && AllData::connecting); // a failure leaves the connect flag set
    }

    // Edit a band, save the file, connect again: the processor gives the same value back.
    void sessionRoundTrip()
    {
        TempWorkDir dir;
        connectWithButton();
        GEQ_Param edit{-4.3f, 2.5f, 2000, 1};
        view->page(1)->ensureBuilt();
        view->page(1)->EQ_ValueChange(edit);
        QTRY_COMPARE(harness->standIn.model().batch(2).mid(2, 2), frames::bytes({0, 107}));
        QString error;
        QVERIFY2(AllData::SaveDataFile(dir.file("session.vd"), &error), qPrintable(error));

        QTest::mouseClick(connectButton(), Qt::LeftButton);
        QTRY_VERIFY(!harness->link->connected);
        AllData::InitData();
        view->refreshData();
        QCOMPARE(AllData::channel_parm[1].gain[1], 0.0f);

        connectWithButton();
        QCOMPARE(AllData::channel_parm[1].gain[1], -4.3f);
        QCOMPARE(AllData::channel_parm[1].q[1], 2.5f);
        QFile saved(dir.file("session.vd"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), AllData::ExportDataPC());
    }

    // Whatever bytes the six batches bring are stored as read (band values aside); every
    // page and the strip then show what their controls can, without indexing past a row.
    void anyUploadBytesShownSafely_data()
    {
        QTest::addColumn<int>("fill");
        for (int fill : {0x00, 0x05, 0x09, 0x7F, 0x80, 0x90, 0xC8, 0xFF})
            QTest::addRow("every byte %02X", fill) << fill;
    }
    void anyUploadBytesShownSafely()
    {
        QFETCH(int, fill);
        const int read = static_cast<qint8>(fill);
        for (int k = 0; k < MainView::kPageCount; ++k)
            view->page(k)->ensureBuilt();
        for (int n = 1; n <= 6; ++n)
            QVERIFY(UploadBatch::parse(n, QByteArray(UploadBatch::bodySize(n), static_cast<char>(fill))));
        view->refreshData();

        QCOMPARE(AllData::music_input, read);
        QCOMPARE(AllData::mic_feedback, read);
        QCOMPARE(AllData::music_mute, read);
        QCOMPARE(AllData::mode_num, read == 0 ? 1 : read);
        QCOMPARE(litButtons(view->page(0), "pushButton_input"), read >= 1 && read <= 4 ? 1 : 0);
        QCOMPARE(litButtons(view->page(1), "pushButton_input"), read >= 0 && read <= 3 ? 1 : 0);
        QCOMPARE(litButtons(view->control(), "mode_"), UploadBatch::isMode(AllData::mode_num) ? 1 : 0);

        // The processor's own values again, for the tests that follow.
        for (int n = 1; n <= 6; ++n)
            QVERIFY(UploadBatch::parse(n, harness->standIn.model().batch(n)));
        view->refreshData();
    }

    // A mode clicked after the connect's batch 5 (busy clear again) and before its batch 6:
    // the connect's end leaves the recall pending, and the recall then reads all six batches
    // of the mode and ends with "调用完成!".
    void recallClickedBetweenBatchFiveAndSix()
    {
        const ModeValues mode3{7.0f, -3.5f, 17, 44, 50, 25, 19};
        storeOnProcessor(3, mode3);
        if (QTest::currentTestFailed())
            return;

        MainControl *strip = view->control();
        const PanelRequests asked(*view);
        const FlagsAtClick click = clickWhenAsked(frames::batchRequest(6), strip->modeButton(3), [this] {
            ModalHook::setNextAnswer(QDialog::Accepted);
            ModalHook::setNextAnswer(QMessageBox::Ok);
            QTest::mouseClick(connectButton(), Qt::LeftButton);
        });
        QVERIFY(click.clicked && !click.busy && click.connecting);
        QCOMPARE(ModalHook::shown(), (QStringList{QStringLiteral("连接完成！|     设备连接完成！"),
                                                  QStringLiteral("调用模式|调用完成!")}));
        // The connect's requests, then the recall's: the strip asks for its batch 1, the view
        // for the others once the connect's batch 6 is read.
        const QList<QByteArray> requests = connectRequests() + recallRequests(3);
        QCOMPARE(withoutResends(withoutHeartbeats(asked.frames)), requests);
        QCOMPARE(withoutResends(withoutHeartbeats(harness->standIn.frames(StandIn::Serial))), requests);
        verifyInStore(mode3);
        QCOMPARE(AllData::mode_num, 3);
        QCOMPARE(strip->modeButton(3)->styleSheet(), AllData::style_select);
        QVERIFY(!AllData::busy && !AllData::connecting && !AllData::mode_loading);
        QVERIFY(view->heartTimer()->isActive());
    }

    // Mode 2 clicked while mode 1's recall waits for its batch 6 (the strip is free again after
    // batch 5): mode 1's recall ends with its box, and mode 2's recall then goes on from its
    // batch 1 to its own batch 6 and box, so that the store holds mode 2 alone.
    void recallClickedBetweenAnotherRecallsBatchFiveAndSix()
    {
        const ModeValues mode1{4.0f, -2.5f, 11, 31, 40, 12, 13};
        const ModeValues mode2{-6.0f, 5.5f, 23, 52, 70, 27, 29};
        storeOnProcessor(1, mode1);
        storeOnProcessor(2, mode2);
        if (QTest::currentTestFailed())
            return;
        connectWithButton();
        ModalHook::reset();

        MainControl *strip = view->control();
        const PanelRequests asked(*view);
        const FlagsAtClick click = clickWhenAsked(frames::modeRecall(1, 6), strip->modeButton(2), [strip] {
            ModalHook::setNextAnswer(QMessageBox::Ok);
            ModalHook::setNextAnswer(QMessageBox::Ok);
            QTest::mouseClick(strip->modeButton(1), Qt::LeftButton);
        });
        QVERIFY(click.clicked && !click.busy && click.mode_loading && !click.connecting);
        QCOMPARE(ModalHook::shown(), (QStringList{QStringLiteral("调用模式|调用完成!"), QStringLiteral("调用模式|调用完成!")}));
        const QList<QByteArray> recalls = recallRequests(1) + recallRequests(2);
        QCOMPARE(withoutResends(withoutHeartbeats(asked.frames)), recalls);
        // The processor's log is cleared just after the connect, when a copy of its last request
        // the link sent again may still be on its way: only the recalls are judged there.
        QList<QByteArray> sent = harness->standIn.frames(StandIn::Serial);
        sent.erase(std::remove_if(sent.begin(), sent.end(), [&](const QByteArray &f) { return !recalls.contains(f); }),
                   sent.end());
        QCOMPARE(withoutResends(sent), recalls);
        verifyInStore(mode2);
        QCOMPARE(AllData::mode_num, 2);
        QCOMPARE(strip->modeButton(2)->styleSheet(), AllData::style_select);
        QVERIFY(!AllData::busy && !AllData::mode_loading);
        QVERIFY(view->heartTimer()->isActive());
    }

private:
    struct FlagsAtClick {
        bool clicked = false;
        bool busy = false;
        bool connecting = false;
        bool mode_loading = false;
    };

    // Runs 'start', and clicks 'button' once on the turn of the event loop after the view
    // asks for 'frame'; returns once every answer queued for the message boxes is taken.
    // The stand-in answers from this thread, which refreshes every page after a batch 6
    // while the next request waits: at the program's own tick the link waits for that
    // answer as long as it would for the processor.
    template <typename Start>
    FlagsAtClick clickWhenAsked(const QByteArray &frame, QPushButton *button, Start start)
    {
        harness->link->setBasePeriod(CommunicationThread::kDefaultPeriod);
        FlagsAtClick flags;
        QObject guard;
        connect(view->connectSequence(), &ConnectSequence::CommunicationWrite, &guard,
                [&](QByteArray, QByteArray asked) {
                    if (asked != frame || flags.clicked)
                        return;
                    flags = {true, AllData::busy, AllData::connecting, AllData::mode_loading};
                    QTest::mouseClick(button, Qt::LeftButton);
                },
                Qt::QueuedConnection);
        harness->standIn.clearReceived();
        start();
        [&] { QTRY_COMPARE_WITH_TIMEOUT(ModalHook::pendingAnswers(), 0, 15000); }();
        return flags;
    }

    // Stores the values as memory position 'position' of the processor, whose current
    // parameters are then the defaults with the music volume at 61.
    void storeOnProcessor(int position, const ModeValues &v)
    {
        DeviceModel &model = harness->standIn.model();
        QVERIFY(model.loadFile(fileImageOf(v)));
        QVERIFY(model.setParameter(2, 9, v.musicVolume));
        QVERIFY(model.storePosition(position));
        AllData::InitData();
        QVERIFY(model.loadFile(AllData::ExportDataPC()));
        QVERIFY(model.setParameter(2, 9, 61));
    }

    static void verifyInStore(const ModeValues &v)
    {
        QCOMPARE(AllData::channel_parm[0].gain[0], v.musicGain);
        QCOMPARE(AllData::channel_parm[1].gain[2], v.micGain);
        QCOMPARE(AllData::effect_parm[3], v.echoParam);
        QCOMPARE(AllData::main_vol[0], v.mainVolume);
        QCOMPARE(AllData::music_vol, v.musicVolume);
        QCOMPARE(AllData::card_vol, v.cardVolume);
        QCOMPARE(AllData::RecordVol, v.recordVolume);
    }

    static int litButtons(QWidget *parent, const char *prefix)
    {
        int lit = 0;
        for (QPushButton *b : parent->findChildren<QPushButton *>())
            lit += b->objectName().startsWith(QLatin1String(prefix)) && b->styleSheet() == AllData::style_select;
        return lit;
    }

    QPushButton *connectButton() const { return view->control()->findChild<QPushButton *>(QStringLiteral("pushButton_conn")); }
    QLabel *statusLine() const { return view->control()->findChild<QLabel *>(QStringLiteral("label_conn")); }

    void connectWithButton()
    {
        harness->standIn.clearReceived();
        ModalHook::setNextAnswer(QDialog::Accepted);
        QTest::mouseClick(connectButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ModalHook::pendingAnswers(), 0, 10000);
        QVERIFY(!AllData::connecting);
    }

    std::unique_ptr<LinkHarness> harness;
    std::unique_ptr<MainView> view;
};

QTEST_MAIN(TestShellMainView)
#include "test_shell_mainview.moc"
