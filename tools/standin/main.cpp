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
#include <functional>
#include <unistd.h>

namespace {

// Flushes after each line because stdout is block-buffered when it is a pipe or a file; a script
// that waits for the pty and tcp lines would otherwise not see them while the program runs.
void printLine(const QString &text)
{
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

// A fault switch that takes a number, on the command line (--option) and on
// stdin (command N); allWord, where there is one, stands for -1 in both.
struct IntSwitch {
    // Without the leading dashes. The same text declares the option and looks up its value in
    // main, while the stdin command may differ: --ready-repeats is plain "ready" on stdin.
    const char *option;
    const char *command;
    // A pointer to member, so that a table row can name its fault without holding a StandIn; it is
    // applied to a Faults object with .* in setFromCommand.
    int StandIn::Faults::*field;
    const char *help;
    const char *valueName;
    // Text, because it takes the same path as a typed value: at startup it is written to the field
    // even when the option is absent. It has to be the value that turns the fault off, which is -1
    // for lose and double, where 0 means the first body byte.
    const char *defaultValue;
    // Null when the switch takes numbers only.
    const char *allWord;
};

// Faults of every reply, then of the firmware update mode, in the order --help lists them.
const IntSwitch kReplySwitches[] = {
    {"delay", "delay", &StandIn::Faults::replyDelayMs, "Reply delay in ms.", "ms", "0", nullptr},
    {"junk", "junk", &StandIn::Faults::junkBytes, "Noise bytes before each reply.", "count", "0", nullptr},
    {"baud", "baud", &StandIn::Faults::baudRate, "Replies take as long as on a line of this rate.", "rate", "0",
     nullptr},
    {"lose", "lose", &StandIn::Faults::loseByte,
     "Leave out body byte K of each reply (counted after its two-byte header; off: none).", "K", "-1", "off"},
    {"double", "double", &StandIn::Faults::doubleByte,
     "Send body byte K of each reply twice (counted after its two-byte header; off: none).", "K", "-1", "off"},
};
// A positive nak or bad-ack count is used up as frames are answered: after "nak 2" two frames are
// refused and the third gets its normal answer. A count of -1 is not decremented, so it lasts
// until another command changes it.
const IntSwitch kUpdateSwitches[] = {
    {"nak", "nak", &StandIn::Faults::updateNaks, "NAK the first N firmware-update frames (-1: every one).", "count",
     "0", "always"},
    {"ready-repeats", "ready", &StandIn::Faults::readyRepeats,
     "Answer the update confirm request N times with \"ready\".", "count", "0", nullptr},
    {"bad-ack", "bad-ack", &StandIn::Faults::badAckChecksums,
     "A wrong checksum in the first N update data acknowledgements (-1: in every one).", "count", "0", "always"},
    {"update-hangup", "update-hangup", &StandIn::Faults::hangupAfterFrames,
     "Close the pty on receiving update data frame N.", "frame", "0", nullptr},
};

// Startup and stdin commands both walk the switches through here, so a new table row works in both
// without further code.
template <typename Fn>
void forEachIntSwitch(Fn fn)
{
    for (const IntSwitch &s : kReplySwitches)
        fn(s);
    for (const IntSwitch &s : kUpdateSwitches)
        fn(s);
}

QCommandLineOption optionOf(const IntSwitch &s)
{
    return QCommandLineOption(QLatin1String(s.option), QLatin1String(s.help), QLatin1String(s.valueName),
                              QLatin1String(s.defaultValue));
}

// Sets the switch's fault from a stdin command's argument.
void setFromCommand(StandIn::Faults &f, const IntSwitch &s, const QString &arg)
{
    // The null test must come before the comparison, since some rows have no word. Text that is no
    // number becomes 0, which is how "nak off" or "baud off" ends those faults. For lose and
    // double, "off" is the row's own word and gives -1 instead.
    f.*s.field = s.allWord && arg == QLatin1String(s.allWord) ? -1 : arg.toInt();
}

// Commands: silent on|off, delay MS, split MS|MS@K|off, junk N,
// noise-before HEX|off, noise-after HEX|off, lose K|off, double K|off,
// bursts MIN-MAX[@GAPMIN-GAPMAX][,SEED]|on|off, handshake wrong|right, hangup,
// nak N|always|off, ready N, bad-ack N|always|off, update-hangup N|off,
// baud N|off, quit.
void runCommand(StandIn &standIn, const QString &line)
{
    // Trims the line and folds tabs and repeated blanks into one space, so a line of blanks alone
    // gives an empty list and is ignored.
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    const QString command = words.at(0);
    // value() gives an empty string when the command has no argument, where at() would be out of
    // range.
    const QString arg = words.value(1);
    const QString rest = words.mid(1).join(QLatin1Char(' '));   // hex noise may come in spaced pairs
    // A reference to the live switches. sendReply reads them when it queues a reply, so a command
    // affects later replies and leaves those already queued as they are.
    StandIn::Faults &f = standIn.faults;
    bool known = true;
    if (command == QLatin1String("silent"))
        f.silent = arg != QLatin1String("off");
    else if (command == QLatin1String("split")) {
        // A refused value leaves the earlier split in force. "split 20@3" sends the noise and the
        // first 2 + 3 = 5 bytes of the reply, then the rest 20 ms later.
        if (!f.setSplit(arg))
            printLine(QStringLiteral("bad split value: %1").arg(arg));
    } else if (command == QLatin1String("bursts")) {
        // Parts left out keep their present values: "bursts 4-8,7" sets sizes 4 to 8 and seed 7
        // but leaves the gaps alone, and "on" changes none of them. A refused value changes
        // nothing.
        if (!f.setBursts(arg))
            printLine(QStringLiteral("bad bursts value: %1").arg(arg));
    } else if (command == QLatin1String("noise-before") || command == QLatin1String("noise-after")) {
        QByteArray &noise = command == QLatin1String("noise-before") ? f.leadingReply : f.trailingNoise;
        if (!StandIn::Faults::setNoise(noise, rest))
            printLine(QStringLiteral("bad %1 value: %2").arg(command, rest));
    } else if (command == QLatin1String("handshake"))
        f.wrongHandshake = arg == QLatin1String("wrong");
    else if (command == QLatin1String("hangup"))
        standIn.hangUp();
    else if (command == QLatin1String("quit"))
        QCoreApplication::quit();
    else
        known = false;
    // Runs after the chain above has set known to false for a table command; a matching row sets
    // it back. A command name must therefore not appear in both places, or both actions would run.
    forEachIntSwitch([&](const IntSwitch &s) {
        if (command == QLatin1String(s.command)) {
            setFromCommand(f, s, arg);
            known = true;
        }
    });
    if (!known)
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
    const QCommandLineOption wrongOpt(QStringLiteral("wrong-handshake"), QStringLiteral("Answer the probe wrongly."));
    const QCommandLineOption hangupOpt(QStringLiteral("hangup-after"),
                                       QStringLiteral("Close the pty this many ms after start."), QStringLiteral("ms"));
    const QCommandLineOption splitOpt(
        QStringLiteral("split"),
        QStringLiteral("Send replies in two writes this many ms apart: in halves, or with MS@K the first write "
                       "ending K bytes after the reply's header (K = -1: after its first byte)."),
        QStringLiteral("ms[@K]"));
    const QCommandLineOption burstsOpt(
        QStringLiteral("bursts"),
        QStringLiteral("Command replies come in bursts of MIN to MAX bytes, GAPMIN to GAPMAX ms apart (default "
                       "4-32@1-16, or with \"on\"), as a generator seeded with SEED (default 1) draws them."),
        QStringLiteral("MIN-MAX[@GAPMIN-GAPMAX][,SEED]"));
    const QCommandLineOption noiseBeforeOpt(QStringLiteral("noise-before"),
                                            QStringLiteral("Bytes before each reply, after any --junk noise."),
                                            QStringLiteral("hex"));
    const QCommandLineOption noiseAfterOpt(QStringLiteral("noise-after"),
                                           QStringLiteral("Bytes right after each reply."), QStringLiteral("hex"));
    const QCommandLineOption imageOpt(QStringLiteral("save-image"),
                                      QStringLiteral("Write each completed firmware image to this file."),
                                      QStringLiteral("file"));
    // The order of these calls is the order of the options in --help.
    parser.addOptions({portOpt, logOpt, silentOpt});
    for (const IntSwitch &s : kReplySwitches)
        parser.addOption(optionOf(s));
    parser.addOptions({splitOpt, burstsOpt, noiseBeforeOpt, noiseAfterOpt, wrongOpt, hangupOpt});
    for (const IntSwitch &s : kUpdateSwitches)
        parser.addOption(optionOf(s));
    parser.addOption(imageOpt);
    // Ends the process itself on --help or on an unknown option, so nothing below runs then and no
    // pty or port has been opened.
    parser.process(app);

    StandIn standIn;
    standIn.faults.silent = parser.isSet(silentOpt);
    standIn.faults.wrongHandshake = parser.isSet(wrongOpt);
    StandIn::Faults &f = standIn.faults;
    // Covers absent options too, through their default text.
    forEachIntSwitch([&](const IntSwitch &s) { setFromCommand(f, s, parser.value(QLatin1String(s.option))); });
    // Options whose values need more than a number. Each setter reports whether it accepted the
    // text, so a bad value can stop the start.
    const struct {
        const QCommandLineOption &option;
        std::function<bool(const QString &)> set;
    } valueSwitches[] = {
        {splitOpt, [&f](const QString &v) { return f.setSplit(v); }},
        {burstsOpt, [&f](const QString &v) { return f.setBursts(v); }},
        {noiseBeforeOpt, [&f](const QString &v) { return StandIn::Faults::setNoise(f.leadingReply, v); }},
        {noiseAfterOpt, [&f](const QString &v) { return StandIn::Faults::setNoise(f.trailingNoise, v); }},
    };
    // These options have no default and their setters refuse an empty string, so isSet must be
    // tested first.
    for (const auto &s : valueSwitches) {
        if (parser.isSet(s.option) && !s.set(parser.value(s.option))) {
            printLine(QStringLiteral("bad --%1 value: %2").arg(s.option.names().first(), parser.value(s.option)));
            return 1;
        }
    }

    QFile logFile;
    if (parser.isSet(logOpt)) {
        logFile.setFileName(parser.value(logOpt));
        // Append keeps the lines of earlier runs.
        if (!logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            printLine(QStringLiteral("cannot open log %1").arg(logFile.fileName()));
            return 1;
        }
    } else {
        logFile.open(stdout, QIODevice::WriteOnly);
    }
    // Set before start, so that the first bytes received are already logged.
    standIn.setLog(&logFile);

    bool portOk = false;
    const uint port = parser.value(portOpt).toUInt(&portOk);
    QString error;
    // The range is tested before the cast, which would turn 70000 into 4464. start runs only when
    // the port is good, so an empty error here means that the port was bad.
    if (!portOk || port > 65535 || !standIn.start(static_cast<quint16>(port), &error)) {
        printLine(QStringLiteral("cannot start: %1").arg(error.isEmpty() ? QStringLiteral("bad port") : error));
        return 1;
    }
    // Printed only after start succeeded, so whoever reads these lines can connect at once. With
    // port 0 the system picks the port, and tcpPort gives the real one.
    printLine(QStringLiteral("pty %1").arg(standIn.ptyPath()));
    printLine(QStringLiteral("tcp 127.0.0.1:%1").arg(standIn.tcpPort()));

    const QString imagePath = parser.value(imageOpt);
    // Runs once for each completed update; a later image replaces the earlier one in the file.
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

    // Commands arrive through the event loop, on the same thread as the replies, so the fault
    // switches need no lock.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &standIn, [&standIn, &input] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof(buffer) - 1);
        if (n <= 0) {
            // A closed stdin stays readable, so an enabled notifier would fire again and again.
            input.setEnabled(false);   // stdin closed: keep serving
            return;
        }
        const QString text = QString::fromLocal8Bit(buffer, static_cast<int>(n));
        for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            runCommand(standIn, line);
    });

    return app.exec();
}
