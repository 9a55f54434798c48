#ifndef QSINGLEAPPLICATION_H
#define QSINGLEAPPLICATION_H

#include <QApplication>
#include <QList>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QTimer;

// The application object, and the guarantee that one instance runs: a second
// start hands its last command-line argument to the running instance over a
// local socket and reports isRunning(); the first instance serves the socket.
class QSingleApplication : public QApplication
{
    Q_OBJECT

public:
    // Bytes of one message the running instance reads at most.
    static constexpr int kMessageLimit = 4096;
    // How long a second start waits for the connection and the running instance for a message.
    static constexpr int kConnectWaitMs = 1000;
    static constexpr int kReadWaitMs = 1000;
    // Connections read at once; a newer one drops the oldest, so that a burst
    // of connections cannot use up the process's descriptors.
    static constexpr int kMaxPendingConnections = 8;
    // How often the server is checked: one that stopped listening listens again.
    static constexpr int kListenCheckMs = 2000;

    QSingleApplication(int &argc, char **argv);

    bool isRunning() const { return running; }
    // The first word of the last message a second start delivered.
    QString lastMessage() const { return lastMessage_; }

    // Where the instances meet: the organisation name followed by the
    // application name; on Unix a socket of that name in the user's own
    // runtime directory.
    static QString serverName();
    // Sends message to the instance serving name; false when nobody answers.
    static bool sendMessage(const QString &name, const QString &message);
    // A server listening under name, accepting the same user only, or null.
    // A name left behind by an instance that ended abnormally is taken over;
    // one that an instance still answers on is not.
    static QLocalServer *listen(const QString &name, QObject *parent);

signals:
    void activateWindow();

private slots:
    void newLocalConnection();
    void keepListening();

private:
    void finishMessage(QLocalSocket *socket, const QByteArray &bytes);
    void closeConnection(QLocalSocket *socket);

    QLocalServer *localServer = nullptr;
    QList<QLocalSocket *> pending_;   // oldest first
    QTimer *listenCheck_ = nullptr;
    bool running = false;
    QString lastMessage_;
};

#endif // QSINGLEAPPLICATION_H
