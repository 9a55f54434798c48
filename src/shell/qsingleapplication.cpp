/*
 * Lets the first process serve a local socket and later ones hand it their last argument. The
 * constructor first tries to send; only when nobody answers does it listen and start a periodic
 * check that revives a closed server. Each incoming connection sits in pending_ until its message
 * is complete, then lastMessage_ is set and activateWindow emitted.
 */
#include "shell/qsingleapplication.h"

#include "data/diag.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>
#include <memory>

namespace {

const char *const kOrganization = "veldt";
const char *const kApplication = "K47_ChEn_v1.2";

// Must fail before takeName is called, since takeName may remove the socket a live instance is
// serving.
bool instanceAnswers(const QString &name)
{
    QLocalSocket probe;
    probe.connectToServer(name, QIODevice::ReadWrite);
    return probe.waitForConnected(QSingleApplication::kConnectWaitMs);
}

// Listens under name, taking over a leftover of an instance that ended abnormally.
bool takeName(QLocalServer *server, const QString &name)
{
    if (server->listen(name))
        return true;
    // Only a name already in use can be a leftover; removing it would not cure other errors.
    if (server->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    QLocalServer::removeServer(name);
    return server->listen(name);
}

QString firstWord(const QByteArray &bytes)
{
    // Extraction skips leading white space and stops at the next, so "open file" gives "open" and
    // empty input gives an empty word.
    QTextStream stream(bytes);
    stream.setCodec("UTF-8");
    QString word;
    stream >> word;
    return word;
}

} // namespace

QSingleApplication::QSingleApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Both names go into serverName(), so they are set before it is called.
    setOrganizationName(QLatin1String(kOrganization));
    setApplicationName(QLatin1String(kApplication));
    const QString name = serverName();

    const QStringList args = arguments();
    // The first argument is the program itself: started with "a b" this sends "b", started alone
    // it sends an empty message, which still activates the running instance.
    const QString message = args.size() >= 2 ? args.last() : QString();
    if (sendMessage(name, message)) {
        running = true;
        return;
    }
    localServer = listen(name, this);
    if (!localServer)
        return;
    connect(localServer, SIGNAL(newConnection()), this, SLOT(newLocalConnection()));
    listenCheck_ = new QTimer(this);
    connect(listenCheck_, SIGNAL(timeout()), this, SLOT(keepListening()));
    listenCheck_->start(kListenCheckMs);
}

QString QSingleApplication::serverName()
{
    const QString name = organizationName() + applicationName();
#ifdef Q_OS_UNIX
    // A bare name would be a socket in the shared temporary directory.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime + QLatin1Char('/') + name;
#endif
    return name;
}

bool QSingleApplication::sendMessage(const QString &name, const QString &message)
{
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::ReadWrite);
    if (!socket.waitForConnected(kConnectWaitMs))
        return false;
    QTextStream stream(&socket);
    stream.setCodec("UTF-8");
    stream << message;
    stream.flush();
    socket.waitForBytesWritten(30000);
    return true;
}

QLocalServer *QSingleApplication::listen(const QString &name, QObject *parent)
{
    if (instanceAnswers(name))
        return nullptr;
    auto *server = new QLocalServer(parent);
    // Access options take effect when listening starts, so they precede takeName.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (takeName(server, name))
        return server;
    delete server;
    return nullptr;
}

// A server that failed to accept a connection closes itself and removes its
// socket: it listens again, unless another instance has taken the name since.
void QSingleApplication::keepListening()
{
    if (localServer->isListening())
        return;
    const QString name = serverName();
    if (instanceAnswers(name)) {
        // The name now belongs to another instance, so this one gives up serving for good.
        listenCheck_->stop();
        return;
    }
    if (takeName(localServer, name))
        PANEL_DIAG(QStringLiteral("single instance"), QStringLiteral("the server listens again"));
}

// The message is read as it arrives, without blocking the event loop; it ends
// when the sender closes, at kMessageLimit bytes, or after kReadWaitMs. Beyond
// kMaxPendingConnections the oldest connection is dropped unread.
void QSingleApplication::newLocalConnection()
{
    QLocalSocket *socket = localServer->nextPendingConnection();
    if (!socket)
        return;
    pending_.append(socket);
    if (pending_.size() > kMaxPendingConnections)
        closeConnection(pending_.takeFirst());
    auto bytes = std::make_shared<QByteArray>();
    // Limit, disconnect and timeout can all end a message; removeOne succeeds only once, so it is
    // delivered once, and never for a dropped connection.
    auto finish = [this, socket, bytes] {
        if (pending_.removeOne(socket))
            finishMessage(socket, *bytes);
    };
    auto read = [socket, bytes, finish] {
        // Reads only what still fits: with 4000 bytes held, at most 96 more.
        bytes->append(socket->read(kMessageLimit - bytes->size()));
        if (bytes->size() >= kMessageLimit)
            finish();
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    connect(socket, &QLocalSocket::disconnected, this, [read, finish] {
        read();
        finish();
    });
    QTimer::singleShot(kReadWaitMs, socket, finish);
    // Data or a disconnect may have come before the signals were connected, so both are checked
    // once by hand.
    read();
    if (socket->state() != QLocalSocket::ConnectedState)
        finish();
}

void QSingleApplication::finishMessage(QLocalSocket *socket, const QByteArray &bytes)
{
    lastMessage_ = firstWord(bytes);
    emit activateWindow();
    closeConnection(socket);
}

void QSingleApplication::closeConnection(QLocalSocket *socket)
{
    // Disconnected first so that abort() cannot re-enter the handlers; deletion is deferred
    // because the socket's own signal may be running.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}
