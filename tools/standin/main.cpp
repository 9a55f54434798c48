// orvane-standin: a stand-in processor for the control panel.
// Prints where it listens, logs every received frame as one hex line and
// takes fault switches on the command line or, while running, on stdin.

#include "standin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

void printLine(const QString &text)
{
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

// Commands: silent on|off, delay MS, split MS|off, junk N,
// handshake wrong|right, hangup, nak N|always|off, ready N,
// bad-ack N|always|off, update-hangup N|off, baud N|off, quit.
void runCommand(StandIn &standIn, const QString &line)
{
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    const QString command = words.at(0);
    const QString arg = words.value(1);
    StandIn::Faults &f = standIn.faults;
    if (command == QLatin1String("silent"))
        f.silent = arg != QLatin1String("off");
    else if (command == QLatin1String("delay"))
        f.replyDelayMs = arg.toInt();
    else if (command == QLatin1String("split"))
        f.splitDelayMs = arg == QLatin1String("off") ? -1 : arg.toInt();
    else if (command == QLatin1String("junk"))
        f.junkBytes = arg.toInt();
    else if (command == QLatin1String("handshake"))
        f.wrongHandshake = arg == QLatin1String("wrong");
    else if (command == QLatin1String("hangup"))
        standIn.hangUp();
    else if (command == QLatin1String("nak"))
        f.updateNaks = arg == QLatin1String("always") ? -1 : arg.toInt();
    else if (command == QLatin1String("ready"))
        f.readyRepeats = arg.toInt();
    else if (command == QLatin1String("bad-ack"))
        f.badAckChecksums = arg == QLatin1String("always") ? -1 : arg.toInt();
    else if (command == QLatin1String("update-hangup"))
        f.hangupAfterFrames = arg.toInt();
    else if (command == QLatin1String("baud"))
        f.baudRate = arg.toInt();
    else if (command == QLatin1String("quit"))
        QCoreApplication::quit();
    else
        printLine(QStringLiteral("unknown command: %1").arg(line.trimmed()));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvane-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in audio processor on a pty and 127.0.0.1"));
    parser.addHelpOption();
    const QCommandLineOption portOpt(QStringLiteral("tcp-port"), QStringLiteral("TCP port (0 = any free)."),
                                     QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption logOpt(QStringLiteral("log"), QStringLiteral("Frame log file (default stdout)."),
                                    QStringLiteral("file"));
    const QCommandLineOption silentOpt(QStringLiteral("silent"), QStringLiteral("Answer nothing."));
    const QCommandLineOption delayOpt(QStringLiteral("delay"), QStringLiteral("Reply delay in ms."),
                                      QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption splitOpt(QStringLiteral("split"),
                                      QStringLiteral("Send replies in two writes this many ms apart."),
                                      QStringLiteral("ms"), QStringLiteral("-1"));
    const QCommandLineOption junkOpt(QStringLiteral("junk"), QStringLiteral("Noise bytes before each reply."),
                                     QStringLiteral("count"), QStringLiteral("0"));
    const QCommandLineOption wrongOpt(QStringLiteral("wrong-handshake"), QStringLiteral("Answer the probe wrongly."));
    const QCommandLineOption hangupOpt(QStringLiteral("hangup-after"),
                                       QStringLiteral("Close the pty this many ms after start."), QStringLiteral("ms"));
    const QCommandLineOption nakOpt(QStringLiteral("nak"),
                                    QStringLiteral("NAK the first N firmware-update frames (-1: every one)."),
                                    QStringLiteral("count"), QStringLiteral("0"));
    const QCommandLineOption readyOpt(QStringLiteral("ready-repeats"),
                                      QStringLiteral("Answer the update confirm request N times with \"ready\"."),
                                      QStringLiteral("count"), QStringLiteral("0"));
    const QCommandLineOption badAckOpt(QStringLiteral("bad-ack"),
                                       QStringLiteral("A wrong checksum in the first N update data acknowledgements "
                                                      "(-1: in every one)."),
                                       QStringLiteral("count"), QStringLiteral("0"));
    const QCommandLineOption updateHangupOpt(QStringLiteral("update-hangup"),
                                             QStringLiteral("Close the pty on receiving update data frame N."),
                                             QStringLiteral("frame"), QStringLiteral("0"));
    const QCommandLineOption baudOpt(QStringLiteral("baud"),
                                     QStringLiteral("Update replies take as long as on a line of this rate."),
                                     QStringLiteral("rate"), QStringLiteral("0"));
    const QCommandLineOption imageOpt(QStringLiteral("save-image"),
                                      QStringLiteral("Write each completed firmware image to this file."),
                                      QStringLiteral("file"));
    parser.addOptions({portOpt, logOpt, silentOpt, delayOpt, splitOpt, junkOpt, wrongOpt, hangupOpt, nakOpt, readyOpt,
                       badAckOpt, updateHangupOpt, baudOpt, imageOpt});
    parser.process(app);

    StandIn standIn;
    standIn.faults.silent = parser.isSet(silentOpt);
    standIn.faults.replyDelayMs = parser.value(delayOpt).toInt();
    standIn.faults.splitDelayMs = parser.value(splitOpt).toInt();
    standIn.faults.junkBytes = parser.value(junkOpt).toInt();
    standIn.faults.wrongHandshake = parser.isSet(wrongOpt);
    standIn.faults.updateNaks = parser.value(nakOpt).toInt();
    standIn.faults.readyRepeats = parser.value(readyOpt).toInt();
    standIn.faults.hangupAfterFrames = parser.value(updateHangupOpt).toInt();
    standIn.faults.badAckChecksums = parser.value(badAckOpt).toInt();
    standIn.faults.baudRate = parser.value(baudOpt).toInt();

    QFile logFile;
    if (parser.isSet(logOpt)) {
        logFile.setFileName(parser.value(logOpt));
        if (!logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            printLine(QStringLiteral("cannot open log %1").arg(logFile.fileName()));
            return 1;
        }
    } else {
        logFile.open(stdout, QIODevice::WriteOnly);
    }
    standIn.setLog(&logFile);

    bool portOk = false;
    const uint port = parser.value(portOpt).toUInt(&portOk);
    QString error;
    if (!portOk || port > 65535 || !standIn.start(static_cast<quint16>(port), &error)) {
        printLine(QStringLiteral("cannot start: %1").arg(error.isEmpty() ? QStringLiteral("bad port") : error));
        return 1;
    }
    printLine(QStringLiteral("pty %1").arg(standIn.ptyPath()));
    printLine(QStringLiteral("tcp 127.0.0.1:%1").arg(standIn.tcpPort()));

    const QString imagePath = parser.value(imageOpt);
    QObject::connect(&standIn, &StandIn::updateFinished, &standIn, [imagePath](const QByteArray &image) {
        printLine(QStringLiteral("update complete %1 bytes").arg(image.size()));
        if (imagePath.isEmpty())
            return;
        QFile file(imagePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(image) != image.size())
            printLine(QStringLiteral("cannot write %1").arg(imagePath));
    });

    if (parser.isSet(hangupOpt))
        QTimer::singleShot(parser.value(hangupOpt).toInt(), &standIn, &StandIn::hangUp);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &standIn, [&standIn, &input] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof(buffer) - 1);
        if (n <= 0) {
            input.setEnabled(false);   // stdin closed: keep serving
            return;
        }
        const QString text = QString::fromLocal8Bit(buffer, static_cast<int>(n));
        for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            runCommand(standIn, line);
    });

    return app.exec();
}
