/*
 * Runs the user's side of a firmware transfer: it vets the image, chooses the serial port and
 * reports the outcome, while UpdateThread handles the port in a thread of its own. The update
 * button disables the dialog, marks it running and emits ReadyWrite() to start the worker;
 * progress 100 or an error comes back as a signal and undoes both. Signals between the two threads
 * are queued, so the window stays responsive during the transfer.
 */
#include "system/updatedialog.h"
#include "ui_updatedialog.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "system/updatethread.h"
#include "widgets/modalhook.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QLabel>
#include <QSerialPortInfo>

namespace {

// USB ids of the processor's serial adapter (the CH340 family).
constexpr quint16 kAdapterVendor = 0x1A86;
constexpr quint16 kAdapterProducts[] = {0x7523, 0x5523};

int runningDialogs = 0;

// A matching description is enough, so an adapter listed without USB ids is still found. Otherwise
// vendor and product must both match: 0x1A86 with 0x5523 passes, 0x1A86 with an unlisted product
// does not.
bool isAdapter(const UpdateDialog::PortEntry &port)
{
    if (port.description.contains(QLatin1String("CH340")))
        return true;
    if (!port.hasIds || port.vendorId != kAdapterVendor)
        return false;
    for (quint16 product : kAdapterProducts) {
        if (port.productId == product)
            return true;
    }
    return false;
}

// The loop does not stop at the first match, so a later adapter replaces an earlier one; without
// an adapter, fallback comes back unchanged.
QString lastAdapterName(const QVector<UpdateDialog::PortEntry> &ports, const QString &fallback)
{
    QString name = fallback;
    for (const UpdateDialog::PortEntry &port : ports) {
        if (isAdapter(port))
            name = port.name;
    }
    return name;
}

// The ports a list names, by port name or device path, in the system's order.
QVector<UpdateDialog::PortEntry> listedPorts(const QVector<UpdateDialog::PortEntry> &ports, const QStringList &names)
{
    QVector<UpdateDialog::PortEntry> listed;
    for (const UpdateDialog::PortEntry &port : ports) {
        if (names.contains(port.name) || names.contains(port.location))
            listed << port;
    }
    return listed;
}

} // namespace

UpdateDialog::UpdateDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::UpdateDialog)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    retranslate();
    resetProgress();

    worker_ = new UpdateThread(this);
    connect(this, SIGNAL(ReadyWrite(QString,QString,int)), worker_, SLOT(init(QString,QString,int)));
    connect(worker_, SIGNAL(progress(int)), ui->progressBar, SLOT(setValue(int)));
    // Connected after the bar's own slot, so the bar already shows 100 when the completion message
    // appears.
    connect(worker_, SIGNAL(progress(int)), this, SLOT(UpData_wait(int)));
    connect(worker_, SIGNAL(error(int)), this, SLOT(error_window(int)));
    connect(this, SIGNAL(closeSerial()), worker_, SLOT(closeSerial()));
}

// The worker's thread ends with the dialog; the port closes on the way.
UpdateDialog::~UpdateDialog()
{
    setRunning(false);
    // The worker cleared its parent in its constructor, so Qt would not delete it along with the
    // dialog.
    delete worker_;
    delete ui;
}

bool UpdateDialog::updateRunning()
{
    return runningDialogs > 0;
}

// Repeating a state changes nothing. A port that does not open reports error 5 and then 4, so
// error_window() runs twice for one start; a second decrement would take the count from 0 to -1.
void UpdateDialog::setRunning(bool running)
{
    if (running == running_)
        return;
    running_ = running;
    runningDialogs += running ? 1 : -1;
}

void UpdateDialog::retranslate()
{
    ui->file_select->setText(QLabel::tr("FileSelection"));
    ui->updata->setText(QLabel::tr("Update"));
    ui->label->setText(QLabel::tr("UpdateMode"));
}

void UpdateDialog::resetProgress()
{
    ui->progressBar->setRange(0, 100);
    ui->progressBar->setValue(0);
    AllData::update_mode = 1;
}

void UpdateDialog::showMessage(const QString &text)
{
    ModalHook::information(this, QLabel::tr("Update"), text);
}

void UpdateDialog::on_file_select_clicked()
{
    const QString path = ModalHook::getOpenFileName(this, QLabel::tr("Opening Data"), QString(),
                                                    tr("Veldt Files()"));
    ui->label_address->setText(path);
}

// Returns an empty text for an acceptable image. The bytes read here are dropped: the worker reads
// the file again when it starts, and refuses one that has changed for the worse with ErrorImage.
QString UpdateDialog::imageRefusal(const QString &path) const
{
    QByteArray image;
    switch (UpdateThread::readImage(path, &image)) {
    case UpdateThread::ImageCheck::Ok:
        return QString();
    case UpdateThread::ImageCheck::Empty:
        return QLabel::tr("固件文件是空的！");
    case UpdateThread::ImageCheck::TooLarge:
        return QLabel::tr("固件文件大于 %1 字节！").arg(UpdateThread::kMaxImageBytes);
    case UpdateThread::ImageCheck::Unreadable:
        break;
    }
    return QLabel::tr("固件文件无法读取！");
}

void UpdateDialog::on_updata_clicked()
{
    const QString path = ui->label_address->text();
    if (path.isEmpty()) {
        showMessage(QLabel::tr("Select Update file first!"));
        return;
    }
    const QString refusal = imageRefusal(path);
    if (!refusal.isEmpty()) {
        showMessage(refusal);
        return;
    }
    setEnabled(false);
    setRunning(true);
    const QStringList overrides = CommunicationThread::overridePortNames().value_or(QStringList());
    portName_ = adapterPortName(systemPorts(), overrides, portName_);
    baudRate_ = kBaudRate;
    emit ReadyWrite(path, portName_, baudRate_);
}

void UpdateDialog::UpData_wait(int value)
{
    // The percentage rounds down, 999 of 1000 bytes giving 99, so 100 arrives only with the end
    // frame's acknowledgement.
    if (value != 100)
        return;
    emit closeSerial();
    setEnabled(true);
    setRunning(false);
    showMessage(QLabel::tr("The update is complete!"));
    ui->progressBar->setValue(0);
}

QString UpdateDialog::errorText(int code)
{
    switch (code) {
    case 1: return QStringLiteral("文件传输头文件出错");
    case 2: return QStringLiteral("帧数出错");
    case 3: return QStringLiteral("校验和出错");
    case 4: return QStringLiteral("设备没有响应");
    case 5: return QStringLiteral("设备出现错");
    case UpdateThread::ErrorImage: return QLabel::tr("固件文件无法读取！");
    default: return QString();
    }
}

void UpdateDialog::error_window(int code)
{
    setRunning(false);
    if (!isVisible())
        emit closeSerial(); // closed during the update: free the port as hiding it would have
    showMessage(errorText(code));
    ui->progressBar->setValue(0);
    setEnabled(true);
}

void UpdateDialog::on_comboBox_currentIndexChanged(int index)
{
    AllData::update_mode = static_cast<uint8_t>(index + 1);
}

// After an error the worker keeps the port open for the processor's late replies; once the
// dialog is gone nothing waits for them, and the port must be free for the device link.
void UpdateDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, as when minimising, and leaves the dialog
    // in use. A running transfer keeps its port; UpData_wait() or error_window() releases it
    // later.
    if (!running_ && !event->spontaneous())
        emit closeSerial();
}

void UpdateDialog::closeEvent(QCloseEvent *event)
{
    const int value = ui->progressBar->value();
    // The bar still reads 0 during the handshake, so closing is accepted then and the worker
    // carries on without the window.
    if (value >= 1 && value <= 99) {
        showMessage(QLabel::tr("Please wait for the firmware update to complete!"));
        event->ignore();
        return;
    }
    event->accept();
}

// With adapters ttyUSB0 and ttyUSB1 and no list, the result is ttyUSB1. The list {"/dev/ttyUSB0"}
// matches by path and gives ttyUSB0; {"ttyS0"}, not an adapter, gives ttyS0 itself, and kept is
// not consulted.
QString UpdateDialog::adapterPortName(const QVector<PortEntry> &ports, const QStringList &overridePorts,
                                      const QString &kept)
{
    if (overridePorts.isEmpty())
        return lastAdapterName(ports, kept);
    return lastAdapterName(listedPorts(ports, overridePorts), overridePorts.last());
}

QVector<UpdateDialog::PortEntry> UpdateDialog::systemPorts()
{
    QVector<PortEntry> ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        PortEntry entry;
        entry.name = info.portName();
        entry.location = info.systemLocation();
        entry.description = info.description();
        entry.hasIds = info.hasVendorIdentifier() && info.hasProductIdentifier();
        entry.vendorId = info.vendorIdentifier();
        entry.productId = info.productIdentifier();
        ports << entry;
    }
    return ports;
}
