#ifndef MAINVIEW_H
#define MAINVIEW_H

#include <QByteArray>
#include <QPoint>
#include <QWidget>

class ConnectSequence;
class MainControl;
class MainForm;
class QTimer;

namespace Ui {
class MainView;
}

// The one page of the main window: the title bar, the control strip and the
// channel tabs. It is the hub of the program's wiring: it talks to the device
// link, relays the title bar's and the strip's requests to the window, and
// runs the refresh, retranslation and enable passes over every page.
class MainView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageCount = 7;

    explicit MainView(QWidget *parent = nullptr);
    ~MainView() override;

    // Every channel page, in tab order, then the strip, show the store.
    void InitShowData();
    // Tab titles, every channel page and the strip in the current language.
    void retranslateTabs();

    // Channel page of channel index 0..6 (the centre and surround pages have no
    // tab). The page on view is built when first shown; after the window's first
    // paint the other tabs' pages are built in idle time, one per turn of the
    // event loop, or at the latest when their tab is chosen (MainForm::ensureBuilt).
    MainForm *page(int index) const;
    MainControl *control() const;
    QTimer *heartTimer() const;
    ConnectSequence *connectSequence() const { return sequence; }

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);
    void CommunicationClose();
    void CommunicationDiscard();
    void CommunicationResync();
    void ChangeLanguage(int language);
    void sigSetLock();
    void windowChange(int way);
    void titlePull(QPoint delta);

public slots:
    void on_tabWidget_currentChanged(int index);
    void CommunicationData(QByteArray data);
    void CommunicationLine(QByteArray data, qint64 lineOffset, int how, QByteArray answered);
    void CommunicationCheckout(int code);
    void refreshData();
    void SendHeart();
    void setEnable();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void connectLink();
    void buildNextPage();
    void showLinkUp();
    void showLinkDown(const QString &text);
    template <typename F> void forEachPage(F f) const;

    Ui::MainView *ui;
    ConnectSequence *sequence;
    bool idleBuildStarted = false;
};

#endif // MAINVIEW_H
