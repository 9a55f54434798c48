#include "shell/mainwindow.h"
#include "ui_mainwindow.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "shell/mainview.h"
#include "shell/language.h"
#include "system/updatedialog.h"
#include "shell/title.h"
#include "widgets/modalhook.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSemaphore>
#include <QStackedLayout>
#include <QTranslator>
#include <memory>

namespace {

// Button indexes of the close question.
constexpr int kCloseConfirmed = 0;

// Blocks until the link's thread has handled everything queued to it so far
// and has gone idle (so a frame it just wrote has left its port), or until
// timeoutMs has passed.
void waitForLinkIdle(CommunicationThread *link, int timeoutMs)
{
    auto idle = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        link,
        [idle, timeoutMs] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, timeoutMs);
            idle->release();
        },
        Qt::QueuedConnection);
    idle->tryAcquire(1, timeoutMs);
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    // The processor's address is fixed before anything can open the link.
    AllData::LoadDeviceSettings(QString::fromLatin1(AllData::kSettingsPath));
    AllData::InitData();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);

    buildView();
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
            SLOT(Write(QByteArray,QByteArray)));
}

MainWindow::~MainWindow()
{
    delete ui;
}

// The window's one page: the main view (title bar, control strip and channel
// tabs), which relays the title bar's and the strip's requests.
void MainWindow::buildView()
{
    mainView = new MainView(ui->centralWidget);
    layout = new QStackedLayout(ui->centralWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mainView);

    connect(mainView, SIGNAL(windowChange(int)), this, SLOT(windowChange(int)));
    connect(mainView, SIGNAL(titlePull(QPoint)), this, SLOT(titlePull(QPoint)));
    connect(mainView, SIGNAL(ChangeLanguage(int)), this, SLOT(ChangeLanguage(int)));
}

void MainWindow::setTranslator(QTranslator *translator, int language)
{
    this->translator = translator;
    AllData::language = language;
    // An empty translator makes Qt announce no language change; the texts the
    // program sets itself still have to be put up once.
    if (!translator || translator->isEmpty())
        QCoreApplication::postEvent(this, new QEvent(QEvent::LanguageChange));
}

void MainWindow::retranslate()
{
    if (mainView)
        mainView->retranslateTabs();
}

void MainWindow::setEnable()
{
    if (mainView)
        mainView->setEnable();
}

void MainWindow::windowChange(int way)
{
    switch (way) {
    case Title::Close:
        close();
        break;
    case Title::Minimize:
        showMinimized();
        break;
    case Title::Maximize:
        showMaximized();
        break;
    case Title::Restore:
        showNormal();
        break;
    default:
        break;
    }
}

void MainWindow::titlePull(QPoint delta)
{
    move(frameGeometry().topLeft() + delta);
}

void MainWindow::ChangeLanguage(int language)
{
    if (translator && Language::load(translator, language))
        QCoreApplication::installTranslator(translator);
    AllData::WriteConfig(QString::fromLatin1(AllData::kSettingsPath), QStringLiteral("language"),
                         QString::number(language, 10));
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A firmware transfer runs on its own port: the program stays until it ends.
    if (UpdateDialog::updateRunning()) {
        ModalHook::information(this, QLabel::tr("Update"), QLabel::tr("Please wait for the firmware update to complete!"));
        event->ignore();
        return;
    }
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    sendDisconnect();
    event->accept();
}

// "OK" or "cancel"; the box has no escape button, so Esc and its close button do nothing.
bool MainWindow::confirmClose()
{
    QMessageBox box(QMessageBox::Information, QLabel::tr("系统"), QLabel::tr("\n你确定要退出系统？\n"),
                    QMessageBox::NoButton, this);
    box.addButton(QLabel::tr("确定"), QMessageBox::ActionRole);
    QPushButton *cancel = box.addButton(QLabel::tr("取消"), QMessageBox::ActionRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(static_cast<QAbstractButton *>(nullptr));
    return ModalHook::exec(&box) == kCloseConfirmed;
}

// The processor is told the panel leaves. With the link up, the close waits
// (bounded) until the link has written the command, since the link is shut
// down right after the window closes and would drop it.
void MainWindow::sendDisconnect()
{
    emit CommunicationWrite(AllData::ReplyKey(1, -1, 0, -1), AllData::MakeFrame(-1, 1, 0));
    CommunicationThread *link = CommunicationThread::getInstance();
    if (link->connected)
        waitForLinkIdle(link, kDisconnectWaitMs);
}
