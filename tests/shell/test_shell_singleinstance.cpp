// One instance at a time: a second start hands over its last argument and
// ends with exit code 0; the running instance reads the message without
// blocking, caps it, and survives a socket file left by a crashed instance.
//
// This process is the first instance. It runs with a runtime and a temporary
// directory of its own, so it never meets a real running panel.
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "shell/qsingleapplication.h"
#include "testsupport.h"

namespace {

// The address of the local socket at path; false when the path is too long for one.
bool socketAddress(const QString &path, sockaddr_un *addr)
{
    const QByteArray name = QFile::encodeName(path);
    std::memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    if (name.size() >= int(sizeof addr->sun_path))
        return false;
    std::memcpy(addr->sun_path, name.constData(), size_t(name.size()));
    return true;
}

// A socket file nobody listens on, as an instance that crashed leaves it.
bool makeStaleSocket(const QString &path)
{
    sockaddr_un addr;
    if (!socketAddress(path, &addr))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound && QFileInfo::exists(path);
}

// A connection to the local socket at path that sends nothing; -1 when refused.
int connectSilently(const QString &path)
{
    sockaddr_un addr;
    if (!socketAddress(path, &addr))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Lowers the process's descriptor limit to those open now plus headroom, for its lifetime.
class DescriptorHeadroom
{
public:
    explicit DescriptorHeadroom(int headroom)
    {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = rlim_t(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size()
                                  + headroom);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorHeadroom() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    rlimit saved_{};
};

QSingleApplication *app()
{
    return static_cast<QSingleApplication *>(qApp);
}

// Sends a message as a second start does; true once the instance has read it
// (among the empty messages of connections closing around it).
bool messageArrives(const QString &message)
{
    QStringList read;
    const QMetaObject::Connection reading = QObject::connect(
        app(), &QSingleApplication::activateWindow, [&read] { read << app()->lastMessage(); });
    const bool sent = QSingleApplication::sendMessage(QSingleApplication::serverName(), message);
    const bool arrived = sent && QTest::qWaitFor([&read, &message] { return read.contains(message); }, 5000);
    QObject::disconnect(reading);
    return arrived;
}

} // namespace

class TestShellSingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit TestShellSingleInstance(const QString &runtimeDir)
        : runtimeDir(runtimeDir)
    {
    }

private slots:
    void firstInstanceServesOverStaleSocket();
    void secondStartHandsOverAndExits_data();
    void secondStartHandsOverAndExits();
    void messageArrivingLateIsRead();
    void messageRead_data();
    void messageRead();
    void listenTakesOverOnlyLeftovers_data();
    void listenTakesOverOnlyLeftovers();
    void burstOfSilentConnectionsLeavesTheServerServing();
    void closedServerListensAgain();

private:
    QString runtimeDir;
};

// main() left a stale socket under the server name before the application started.
void TestShellSingleInstance::firstInstanceServesOverStaleSocket()
{
    QVERIFY(!app()->isRunning());
    QCOMPARE(QSingleApplication::serverName(), runtimeDir + "/veldtK47_ChEn_v1.2");
    auto *server = app()->findChild<QLocalServer *>();
    QVERIFY(server);
    QVERIFY(server->isListening());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFileInfo(QSingleApplication::serverName()).permissions() & others, QFile::Permissions());
}

void TestShellSingleInstance::secondStartHandsOverAndExits_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("last of two arguments") << QStringList({"a", "b"}) << "b";
    QTest::newRow("no argument: empty message") << QStringList() << "";
    QTest::newRow("blank inside: first word") << QStringList({"x y"}) << "x";
}

void TestShellSingleInstance::secondStartHandsOverAndExits()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    TempWorkDir dir;
    QSignalSpy activated(app(), &QSingleApplication::activateWindow);
    QProcess second;
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(PANEL_EXE, args);
    if (!second.waitForFinished(60000)) {
        second.kill();
        second.waitForFinished();
        QFAIL("the second start did not end");
    }
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(activated.wait(5000));
    QCOMPARE(activated.count(), 1);
    QCOMPARE(app()->lastMessage(), message);
    // It opened no settings file, so it built no window.
    QVERIFY(!QFile::exists("translations/user.ini"));
}

// The sender connects and only writes after the instance has taken the
// connection: a reader that blocked waiting would have given up with nothing.
void TestShellSingleInstance::messageArrivingLateIsRead()
{
    auto *server = app()->findChild<QLocalServer *>();
    QSignalSpy accepted(server, &QLocalServer::newConnection);
    QSignalSpy activated(app(), &QSingleApplication::activateWindow);
    QLocalSocket sender;
    sender.connectToServer(QSingleApplication::serverName());
    QVERIFY(sender.waitForConnected(1000));
    QVERIFY(accepted.wait(5000));
    QCOMPARE(activated.count(), 0);
    sender.write("late");
    sender.disconnectFromServer();
    QVERIFY(activated.wait(5000));
    QCOMPARE(app()->lastMessage(), QString("late"));
}

void TestShellSingleInstance::messageRead_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("read");
    QTest::newRow("non-ASCII") << "音乐 x" << "音乐";
    QTest::newRow("leading blanks") << "  b" << "b";
    QTest::newRow("oversized: capped") << QString(100000, 'z') << QString(QSingleApplication::kMessageLimit, 'z');
}

void TestShellSingleInstance::messageRead()
{
    QFETCH(QString, sent);
    QFETCH(QString, read);
    QSignalSpy activated(app(), &QSingleApplication::activateWindow);
    QVERIFY(QSingleApplication::sendMessage(QSingleApplication::serverName(), sent));
    QVERIFY(activated.wait(5000));
    QCOMPARE(app()->lastMessage(), read);
}

void TestShellSingleInstance::listenTakesOverOnlyLeftovers_data()
{
    QTest::addColumn<QString>("leftover");
    QTest::addColumn<bool>("takesOver");
    QTest::newRow("nothing there") << "none" << true;
    QTest::newRow("stale socket") << "stale" << true;
    QTest::newRow("plain file") << "file" << true;
    QTest::newRow("a live instance keeps its name") << "live" << false;
}

void TestShellSingleInstance::listenTakesOverOnlyLeftovers()
{
    QFETCH(QString, leftover);
    QFETCH(bool, takesOver);
    QTemporaryDir dir(runtimeDir + "/listen-XXXXXX");
    const QString name = dir.filePath("instance");
    QLocalServer live;
    if (leftover == "stale")
        QVERIFY(makeStaleSocket(name));
    else if (leftover == "file")
        QVERIFY(QFile(name).open(QIODevice::WriteOnly));
    else if (leftover == "live")
        QVERIFY(live.listen(name));

    QLocalServer *server = QSingleApplication::listen(name, this);
    QCOMPARE(server != nullptr, takesOver);
    QSignalSpy liveAccepted(&live, &QLocalServer::newConnection);
    QVERIFY(QSingleApplication::sendMessage(name, "hello"));
    if (server)
        QVERIFY(server->waitForNewConnection(5000));
    else
        QVERIFY(liveAccepted.count() > 0 || liveAccepted.wait(5000));
    delete server;
}

// Each connection sends nothing, so the server would hold it for the whole
// read wait. Held without a cap, the burst would use up the descriptors left,
// the accept would fail and the server would close and remove its socket.
void TestShellSingleInstance::burstOfSilentConnectionsLeavesTheServerServing()
{
    constexpr int kBurst = 40;
    auto *server = app()->findChild<QLocalServer *>();
    QSignalSpy accepted(server, &QLocalServer::newConnection);
    QList<int> clients;
    {
        DescriptorHeadroom limit(kBurst + 24);
        const auto closeClients = qScopeGuard([&clients] {
            for (int fd : clients)
                ::close(fd);
        });
        for (int i = 0; i < kBurst; ++i) {
            const int fd = connectSilently(QSingleApplication::serverName());
            if (fd < 0)
                break;
            clients << fd;
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE(accepted.count(), kBurst);
        QVERIFY(server->isListening());
    }
    QCOMPARE(clients.size(), kBurst);
    QVERIFY(messageArrives("after"));
}

void TestShellSingleInstance::closedServerListensAgain()
{
    auto *server = app()->findChild<QLocalServer *>();
    server->close();
    QVERIFY(!QFileInfo::exists(QSingleApplication::serverName()));
    QTRY_VERIFY_WITH_TIMEOUT(server->isListening(), 10000);
    QVERIFY(messageArrives("again"));
}

int main(int argc, char *argv[])
{
    QTemporaryDir privateDir;
    if (!privateDir.isValid())
        qFatal("cannot create a private directory");
    const QString runtime = privateDir.filePath("runtime");
    const QString tmp = privateDir.filePath("tmp");
    QDir().mkpath(tmp);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("TMPDIR", QFile::encodeName(tmp));
    if (!makeStaleSocket(runtime + "/veldtK47_ChEn_v1.2"))
        qFatal("cannot leave a stale socket");

    QSingleApplication application(argc, argv);
    TestShellSingleInstance test(runtime);
    return QTest::qExec(&test, argc, argv);
}

#include "test_shell_singleinstance.moc"
