/*
 * Builds a window with the music channel's EQ chart, a balance knob and a connect button, and
 * wires them to the shared communication link. A change on the chart or knob is written to AllData
 * first and then emitted as a reply key and frame. The button asks the link to start, and the
 * link's result code comes back as status text.
 */
#include "previewwindow.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "eq/chartview.h"
#include "widgets/gaugeprogressbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int kMusicChannel = 0;
constexpr int kMusicGroup = 2;
constexpr int kBandItem = 1;
constexpr int kBalanceItem = 7;

// Halves round away from zero: 2.34 gives 2.3 and -0.25 gives -0.3.
float roundToTenth(float v)
{
    return std::round(v * 10.0f) / 10.0f;
}
}

PreviewWindow::PreviewWindow(QWidget *parent)
    : QWidget(parent)
{
    setStyleSheet(QStringLiteral("PreviewWindow{background:#2b2b2b;} QLabel{color:#d0d0d0;}"));

    auto *title = new QLabel(tr("音乐 EQ"), this);
    chart = new Chartview(this);
    chart->setFixedHeight(230); // the channel pages keep the chart near its designed height
    AllData::isChart[kMusicChannel] = chart;
    AllData::ShowEQ(kMusicChannel);

    balance = new GaugeProgressBar(this);
    balance->setRange(0, 100);
    balance->setValue(AllData::music_balance);
    balance->setFixedSize(120, 120);
    auto *balanceCaption = new QLabel(tr("音量平衡"), this);

    connectButton = new QPushButton(tr("连接"), this);
    connectButton->setStyleSheet(AllData::style_normal);
    connectButton->setFixedSize(90, 30);
    status = new QLabel(tr("设备未连接"), this);

    auto *controls = new QHBoxLayout;
    controls->addWidget(connectButton);
    controls->addWidget(status, 1);
    controls->addWidget(balanceCaption);
    controls->addWidget(balance);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(chart);
    layout->addStretch(1);
    layout->addLayout(controls);

    // The chart and knob took their stored values above, before these connections, so filling them
    // in runs no slot here and sends nothing.
    CommunicationThread *link = CommunicationThread::getInstance();
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), link, SLOT(Write(QByteArray,QByteArray)));
    connect(this, SIGNAL(CommunicationStart(int)), link, SLOT(init(int)));
    connect(link, SIGNAL(CommunicationCheckout(int)), this, SLOT(CommunicationCheckout(int)));
    connect(connectButton, &QPushButton::clicked, this, &PreviewWindow::on_connect_clicked);
    connect(chart, SIGNAL(valueChange(GEQ_Param)), this, SLOT(EQ_ValueChange(GEQ_Param)));
    connect(balance, SIGNAL(valueChanged(int)), this, SLOT(balance_valueChanged(int)));
}

void PreviewWindow::on_connect_clicked()
{
    // Set before the emit, so that a result arriving during the call is not overwritten by the
    // waiting text.
    setStatus(tr("请稍后...."));
    emit CommunicationStart(1);
}

void PreviewWindow::CommunicationCheckout(int code)
{
    switch (code) {
    case 1:
    case 2:
        setStatus(tr("设备已连接"));
        break;
    case -2:
        setStatus(tr("未找到设备"));
        break;
    default:
        // Other codes stay visible to the user: -1 adds " (-1)" to the text.
        setStatus(tr("设备未连接") + QStringLiteral(" (%1)").arg(code));
        break;
    }
}

void PreviewWindow::EQ_ValueChange(GEQ_Param point)
{
    const int band = point.index;
    Channel_Param &rec = AllData::channel_parm[kMusicChannel];
    if (band < 0 || band >= rec.band_count)
        return; // pass-filter markers are not edited here
    rec.freq[band] = point.freq;
    // The rounded values are both stored and sent, so a gain of 3.26 is 3.3 in the store and in
    // the frame. The frequency is stored as it came, and only the frame gets it cut to a whole
    // number.
    rec.gain[band] = roundToTenth(point.gain);
    rec.q[band] = roundToTenth(point.q);
    emit CommunicationWrite(AllData::ReplyKey(1, 19, kMusicGroup, kBandItem),
                            AllData::MakeFrame(3, kMusicGroup, band, rec.q[band], rec.gain[band], int(rec.freq[band])));
}

void PreviewWindow::balance_valueChanged(int value)
{
    // The knob's position, 0 to 100, is stored and sent unscaled.
    AllData::music_balance = value;
    emit CommunicationWrite(AllData::ReplyKey(1, 19, kMusicGroup, kBalanceItem),
                            AllData::MakeFrame(19, kMusicGroup, kBalanceItem, value));
}

void PreviewWindow::setStatus(const QString &text)
{
    status->setText(text);
}
