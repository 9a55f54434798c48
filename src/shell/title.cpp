/*
 * Turns presses, double clicks and drags on the bar into numbered requests and movement offsets.
 * The bar keeps its own idea of the window state, which picks both the next request of the middle
 * button and its icon. Dragging is a small state machine: a press records the position, moves
 * report offsets from it, and a release ends it.
 */
#include "shell/title.h"
#include "ui_title.h"

#include "connect/communicationthread.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

namespace {
const QSize kWindowIconSize(20, 15);
const QSize kLogoSize(23, 17);
} // namespace

Title::Title(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Title)
{
    // setupUi connects the on_<button>_clicked slots by object name, so renaming a button or a
    // slot silently cuts the link.
    ui->setupUi(this);
    connect(ui->pushButton_Img, SIGNAL(execClose()), this, SLOT(on_pushButton_Close_clicked()));
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
            SLOT(Write(QByteArray,QByteArray)));

    minIcon = QIcon(QStringLiteral(":/Image/img/white_min.png"));
    maxIcon = QIcon(QStringLiteral(":/Image/img/white_max.png"));
    closeIcon = QIcon(QStringLiteral(":/Image/img/white_close.png"));
    restoreIcon = QIcon(QStringLiteral(":/Image/img/white_restore.png"));
    logoIcon = QIcon(QStringLiteral(":/Image/img/ico.ico"));

    setButtonIcon(ui->pushButton_Min, minIcon, kWindowIconSize);
    setButtonIcon(ui->pushButton_Max, maxIcon, kWindowIconSize);
    setButtonIcon(ui->pushButton_Close, closeIcon, kWindowIconSize);
    setButtonIcon(ui->pushButton_Img, logoIcon, kLogoSize);
}

Title::~Title()
{
    delete ui;
}

void Title::setButtonIcon(QPushButton *button, const QIcon &icon, QSize size)
{
    button->setIcon(icon);
    button->setIconSize(size);
    button->setFlat(true);
}

void Title::on_pushButton_Min_clicked()
{
    emit windowChange(Minimize);
}

void Title::on_pushButton_Close_clicked()
{
    emit windowChange(Close);
}

void Title::on_pushButton_Max_clicked()
{
    // The state changes only after the signal, so a directly connected receiver still reads the
    // old one. From Restore, a click emits 2, then state becomes 2 and the icon offers restoring.
    if (state == Maximize) {
        emit windowChange(Restore);
        state = Restore;
        setButtonIcon(ui->pushButton_Max, maxIcon, kWindowIconSize);
    } else if (state == Restore) {
        emit windowChange(Maximize);
        state = Maximize;
        setButtonIcon(ui->pushButton_Max, restoreIcon, kWindowIconSize);
    }
}

void Title::on_pushButton_title1_clicked()
{
    dragging = true;
    lastPos = QCursor::pos();
}

void Title::on_pushButton_title1_released()
{
    dragging = false;
}

void Title::mousePressEvent(QMouseEvent *event)
{
    dragging = true;
    lastPos = event->globalPos();
}

void Title::mouseReleaseEvent(QMouseEvent *)
{
    dragging = false;
}

void Title::mouseDoubleClickEvent(QMouseEvent *)
{
    // Qt delivers this in place of the second press, so no drag starts here.
    on_pushButton_Max_clicked();
}

// Small movements add up until together they pass the drag distance; then the
// whole offset goes out in one request.
void Title::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging)
        return;
    const QPoint pos = event->globalPos();
    // With a drag distance of 10, moves of 6 and then 5 to the right send nothing and then (11,
    // 0).
    const QPoint delta = pos - lastPos;
    if (delta.manhattanLength() <= QApplication::startDragDistance())
        return;
    emit titlePull(delta);
    lastPos = pos;
}
