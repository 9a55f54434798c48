#ifndef PREVIEWWINDOW_H
#define PREVIEWWINDOW_H

#include "eq/eqparams.h"

#include <QByteArray>
#include <QWidget>

class QLabel;
class QPushButton;
class Chartview;
class GaugeProgressBar;

// Stand-in for the main window while the channel pages are being built: the music channel's EQ
// chart, the balance knob and the link, wired the way the pages will be, so the panel can be
// tried against the stand-in processor.
class PreviewWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget *parent = nullptr);

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);
    void CommunicationStart(int type);

private slots:
    void on_connect_clicked();
    void CommunicationCheckout(int code);
    void EQ_ValueChange(GEQ_Param point);
    void balance_valueChanged(int value);

private:
    void setStatus(const QString &text);

    Chartview *chart = nullptr;
    GaugeProgressBar *balance = nullptr;
    QPushButton *connectButton = nullptr;
    QLabel *status = nullptr;
};

#endif // PREVIEWWINDOW_H
