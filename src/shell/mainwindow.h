#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QByteArray>
#include <QMainWindow>
#include <QPoint>

class MainView;
class QStackedLayout;
class QTranslator;

namespace Ui {
class MainWindow;
}

// The program's only top-level window: frameless, its one page the main view.
// It carries out the title bar's requests (close, minimise, maximise, restore,
// move), switches the language and asks before the program closes.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // At most this long the close waits for the link to write the disconnect command.
    static constexpr int kDisconnectWaitMs = 1000;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The process's translator (owned by the application) and the language it was loaded for.
    void setTranslator(QTranslator *translator, int language);
    void retranslate();
    void setEnable();

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);

public slots:
    void windowChange(int way);
    void titlePull(QPoint delta);
    void ChangeLanguage(int language);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildView();
    bool confirmClose();
    void sendDisconnect();

    Ui::MainWindow *ui;
    QTranslator *translator = nullptr;
    QStackedLayout *layout = nullptr;
    MainView *mainView = nullptr;
};

#endif // MAINWINDOW_H
