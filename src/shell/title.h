#ifndef TITLE_H
#define TITLE_H

#include <QIcon>
#include <QPoint>
#include <QWidget>

class QPushButton;

namespace Ui {
class Title;
}

// The title bar of the frameless main window: logo, model text and the
// minimise, maximise/restore and close buttons. It never acts on the window
// itself; it asks through windowChange(int) and titlePull(QPoint).
class Title : public QWidget
{
    Q_OBJECT

public:
    // Codes of windowChange(int).
    enum Request { Close = 0, Minimize = 1, Maximize = 2, Restore = 3 };

    explicit Title(QWidget *parent = nullptr);
    ~Title() override;

    // The window state as the bar believes it: Restore (normal) or Maximize.
    int requestedState() const { return state; }

    // Drag start and end by hand (not wired to any button).
    void on_pushButton_title1_clicked();
    void on_pushButton_title1_released();

signals:
    void windowChange(int way);
    void titlePull(QPoint delta);
    void CommunicationWrite(QByteArray key, QByteArray frame);

private slots:
    void on_pushButton_Min_clicked();
    void on_pushButton_Max_clicked();
    void on_pushButton_Close_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    static void setButtonIcon(QPushButton *button, const QIcon &icon, QSize size);

    Ui::Title *ui;
    bool dragging = false;
    QPoint lastPos;
    int state = Restore;
    QIcon minIcon;
    QIcon maxIcon;
    QIcon closeIcon;
    QIcon restoreIcon;
    QIcon logoIcon;
};

#endif // TITLE_H
