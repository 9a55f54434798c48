// Band editor benchmark: the main window builds eight band editors (seven channel
// pages and the effect page). Times building the eight `Form1`s and showing them
// (polish and first paint). The first round is what a start pays (caches are cold);
// later rounds are summed up by their median.
//
//   editorbench [rounds] [grab-dir]   (default 5 rounds; set QT_QPA_PLATFORM as for the panel)
//
// With a folder it also saves the editors' renderings there (7-band and 5-band, each
// normal, with a highlighted column and locked), to compare two builds pixel by pixel.

#include "benchsupport.h"
#include "data/alldata.h"
#include "eq/form1.h"
#include "resources/panelresources.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kTypes[] = {0, 1, 2, 3, 4, 5, 6, 12};

struct Round {
    double buildMs = 0;
    double showMs = 0;
};

Round measureRound(QApplication &app)
{
    Round round;
    QWidget top;
    QElapsedTimer timer;
    timer.start();
    for (int type : kTypes)
        new Form1(type, &top); // owned by top
    round.buildMs = double(timer.nsecsElapsed()) / 1e6;
    top.resize(1090, 666);
    timer.restart();
    top.show();
    app.processEvents();
    round.showMs = double(timer.nsecsElapsed()) / 1e6;
    return round;
}

void save(Form1 &editor, const QString &dir, const QString &name)
{
    QApplication::processEvents();
    editor.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Saves one editor per band layout in its three looks.
void grabStates(const QString &dir)
{
    for (int type : {0, 2}) {
        Form1 editor(type);
        editor.InitShowData();
        editor.resize(900, 251);
        editor.show();
        const QString prefix = QStringLiteral("form1-%1bands-").arg(editor.bandsInUse());
        save(editor, dir, prefix + QStringLiteral("normal"));
        editor.selectBand(2);
        save(editor, dir, prefix + QStringLiteral("highlighted"));
        editor.selectBand(-1);
        editor.setStyleMode(2);
        save(editor, dir, prefix + QStringLiteral("locked"));
        editor.setStyleMode(1);
        save(editor, dir, prefix + QStringLiteral("unlocked"));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    initPanelResources();
    AllData::InitData();
    const int rounds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;

    std::vector<double> build, show;
    for (int i = 0; i < rounds; ++i) {
        const Round round = measureRound(app);
        build.push_back(round.buildMs);
        show.push_back(round.showMs);
    }
    std::printf("%d band editors\n", int(std::size(kTypes)));
    std::printf("first round:         build %.1f ms, show and first paint %.1f ms\n", build[0], show[0]);
    if (rounds > 1) {
        build.erase(build.begin());
        show.erase(show.begin());
        std::printf("later rounds median: build %.1f ms, show and first paint %.1f ms\n", median(build),
                    median(show));
    }
    if (argc >= 3)
        grabStates(QString::fromLocal8Bit(argv[2]));
    return 0;
}
