#include "shell/mainview.h"
#include "ui_mainview.h"

#include "connect/communicationthread.h"
#include "shell/connectsequence.h"
#include "data/alldata.h"
#include "data/diag.h"
#include "channel/mainform.h"
#include "shell/maincontrol.h"

#include <QLabel>
#include <QLayout>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QTimer>

namespace {

constexpr int kCentreTab = 4;
constexpr int kSurroundTab = 5;

// Titles of the tabs that stay, in tab order.
const char *const kTabTitles[] = {"音乐", "麦克风", "效果", "主输出", "超低音"};

// Lays a hidden page out at its geometry, top down, and delivers the move and
// resize events Qt would otherwise send when it is first shown (the order and
// the events are Qt's own), so that showing it costs only its paint.
void layOutHidden(QWidget *page)
{
    QList<QWidget *> widgets{page};
    widgets += page->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (w->window() != page->window())
            continue;
        if (QLayout *layout = w->layout())
            layout->activate();
        if (w->testAttribute(Qt::WA_PendingMoveEvent)) {
            QMoveEvent move(w->pos(), w->pos());
            QCoreApplication::sendEvent(w, &move);
            w->setAttribute(Qt::WA_PendingMoveEvent, false);
        }
        if (w->testAttribute(Qt::WA_PendingResizeEvent)) {
            QResizeEvent resize(w->size(), QSize());
            QCoreApplication::sendEvent(w, &resize);
            w->setAttribute(Qt::WA_PendingResizeEvent, false);
        }
    }
}

} // namespace

MainView::MainView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MainView)
    , sequence(nullptr)
{
    ui->setupUi(this);
    PANEL_DIAG(AllData::current_page_Id);
    AllData::current_page_Id = ui->tabWidget->currentIndex();

    sequence = new ConnectSequence(this);
    connect(sequence, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), this,
            SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    connect(sequence, SIGNAL(CommunicationClose()), this, SIGNAL(CommunicationClose()));
    connect(sequence, SIGNAL(CommunicationDiscard()), this, SIGNAL(CommunicationDiscard()));
    connect(sequence, SIGNAL(CommunicationResync()), this, SIGNAL(CommunicationResync()));
    connect(sequence, &ConnectSequence::uploadFinished, this, &MainView::InitShowData);
    connect(sequence, &ConnectSequence::linkUp, this, &MainView::showLinkUp);
    connect(sequence, &ConnectSequence::linkDown, this, &MainView::showLinkDown);
    connectLink();

    connect(ui->widget_54, SIGNAL(windowChange(int)), this, SIGNAL(windowChange(int)));
    connect(ui->widget_54, SIGNAL(titlePull(QPoint)), this, SIGNAL(titlePull(QPoint)));

    connect(ui->widget_MainControl, SIGNAL(refreshData()), this, SLOT(refreshData()));
    connect(ui->widget_MainControl, SIGNAL(ChangeLanguage(int)), this, SIGNAL(ChangeLanguage(int)));
    connect(ui->widget_MainControl, SIGNAL(sigSetLock()), this, SLOT(setEnable()));
    connect(ui->widget_MainControl, &MainControl::modeRecallSent, sequence, &ConnectSequence::recallStarted);

    ui->tabWidget->removeTab(kSurroundTab);
    ui->tabWidget->removeTab(kCentreTab);

    InitShowData();
}

MainView::~MainView()
{
    delete ui;
}

// Frames of every page, the strip and the view go to the link; replies and
// status reports come back (queued: the link lives in its own thread). Every
// byte the link takes off the line comes back with its place and how it was taken.
void MainView::connectLink()
{
    CommunicationThread *link = CommunicationThread::getInstance();
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), link, SLOT(Write(QByteArray,QByteArray)));
    connect(this, SIGNAL(CommunicationClose()), link, SLOT(Close()));
    connect(this, SIGNAL(CommunicationDiscard()), link, SLOT(DiscardInput()));
    connect(this, SIGNAL(CommunicationResync()), link, SLOT(DiscardBeforeNextFrame()));
    connect(link, SIGNAL(LineTaken(QByteArray,qint64,int,QByteArray)), this,
            SLOT(CommunicationLine(QByteArray,qint64,int,QByteArray)));
    connect(link, SIGNAL(CommunicationCheckout(int)), this, SLOT(CommunicationCheckout(int)));
}

template <typename F> void MainView::forEachPage(F f) const
{
    for (int i = 0; i < kPageCount; ++i)
        f(page(i));
}

MainForm *MainView::page(int index) const
{
    MainForm *const pages[kPageCount] = {ui->widget_00, ui->widget_11, ui->widget_22, ui->widget_33,
                                         ui->widget_44, ui->widget_55, ui->widget_66};
    return index >= 0 && index < kPageCount ? pages[index] : nullptr;
}

MainControl *MainView::control() const
{
    return ui->widget_MainControl;
}

QTimer *MainView::heartTimer() const
{
    return sequence->heartTimer();
}

void MainView::InitShowData()
{
    forEachPage([](MainForm *p) { p->InitShowData(); });
    ui->widget_MainControl->InitShowData();
}

void MainView::retranslateTabs()
{
    for (int i = 0; i < ui->tabWidget->count(); ++i)
        ui->tabWidget->setTabText(i, QLabel::tr(kTabTitles[i]));
    forEachPage([](MainForm *p) { p->retranslate(); });
    ui->widget_MainControl->retranslate();
}

void MainView::setEnable()
{
    forEachPage([](MainForm *p) { p->setEnable(); });
}

void MainView::refreshData()
{
    InitShowData();
}

void MainView::on_tabWidget_currentChanged(int index)
{
    AllData::current_page_Id = index;
}

void MainView::CommunicationData(QByteArray data)
{
    sequence->CommunicationData(data);
}

void MainView::CommunicationLine(QByteArray data, qint64 lineOffset, int how, QByteArray answered)
{
    sequence->CommunicationLine(data, lineOffset, how, answered);
}

void MainView::CommunicationCheckout(int code)
{
    sequence->CommunicationCheckout(code);
}

void MainView::SendHeart()
{
    sequence->SendHeart();
}

void MainView::showLinkUp()
{
    ui->widget_MainControl->showLink(true, QLabel::tr("已连接"));
}

void MainView::showLinkDown(const QString &text)
{
    ui->widget_MainControl->showLink(false, text);
}

// Once the window has painted, the pages of the other tabs are built while the
// program is idle, so that choosing a tab only shows its page.
bool MainView::event(QEvent *event)
{
    const bool done = QWidget::event(event);
    if (event->type() == QEvent::Paint && !idleBuildStarted) {
        idleBuildStarted = true;
        QTimer::singleShot(0, this, &MainView::buildNextPage);
    }
    return done;
}

// Builds the first tab's page not yet built, laid out and polished at the size
// of the page on view as if it had been shown there, then gives the event loop
// its turn before the next one.
void MainView::buildNextPage()
{
    QTabWidget *tabs = ui->tabWidget;
    for (int t = 0; t < tabs->count(); ++t) {
        QWidget *tabPage = tabs->widget(t);
        auto *page = tabPage->findChild<MainForm *>(QString(), Qt::FindDirectChildrenOnly);
        if (!page || page->isBuilt())
            continue;
        // The window's own pending layouts first: they may still move the page on view.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (!tabPage->isVisible() && tabs->currentWidget())
            tabPage->setGeometry(tabs->currentWidget()->geometry());
        page->ensureBuilt();
        tabPage->ensurePolished();
        layOutHidden(tabPage);
        QTimer::singleShot(0, this, &MainView::buildNextPage);
        return;
    }
}

void MainView::resizeEvent(QResizeEvent *) {}

void MainView::showEvent(QShowEvent *) {}
