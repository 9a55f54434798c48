#ifndef UPDATEDIALOG_H
#define UPDATEDIALOG_H

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>

class QCloseEvent;
class QHideEvent;
class UpdateThread;
namespace Ui {
class UpdateDialog;
}

// The firmware updater: the user picks an image file, the dialog finds the
// port of the processor's USB-to-serial adapter and hands both to its
// transfer worker, follows the progress and reports the end or a failure.
class UpdateDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kBaudRate = 115200;

    // One serial port as the system lists it.
    struct PortEntry {
        QString name;
        QString location; // the device path, /dev/ttyUSB0 for ttyUSB0
        QString description;
        bool hasIds = false;
        quint16 vendorId = 0;
        quint16 productId = 0;
    };

    explicit UpdateDialog(QWidget *parent = nullptr);
    ~UpdateDialog() override;

    void retranslate();
    void resetProgress();

    // True while any update dialog has an update under way (from the update
    // button until the end or an error is reported). The main window does not
    // close and the device link does not connect meanwhile.
    static bool updateRunning();

    // The adapter's port: the last port whose description contains "CH340"
    // or that carries the adapter's USB ids. The override list the device
    // link uses (PANEL_SERIAL_PORTS or config/serial_ports), when one is set,
    // narrows the ports to those it names (by name or device path); when
    // none of them is the adapter, the list's last entry serves. Without a
    // list, kept when none is found.
    static QString adapterPortName(const QVector<PortEntry> &ports, const QStringList &overridePorts,
                                   const QString &kept);
    static QVector<PortEntry> systemPorts();

    // The worker, for tests and tools (timings).
    UpdateThread *worker() const { return worker_; }

signals:
    void ReadyWrite(QString path, QString portName, int baudRate);
    void closeSerial();

public slots:
    void on_file_select_clicked();
    void on_updata_clicked();
    void UpData_wait(int value);
    void error_window(int code);
    void on_comboBox_currentIndexChanged(int index);

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    static QString errorText(int code);
    QString imageRefusal(const QString &path) const;
    void setRunning(bool running);
    void showMessage(const QString &text);

    Ui::UpdateDialog *ui;
    UpdateThread *worker_ = nullptr;
    QString portName_;
    int baudRate_ = kBaudRate;
    bool running_ = false;
};

#endif // UPDATEDIALOG_H
