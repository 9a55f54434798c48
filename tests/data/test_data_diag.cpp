// Diagnostic lines: their source path relative to the tree, their logging
// category, and the logging rule that silences them and nothing else.

#include "data/alldata.h"
#include "data/diag.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QtTest>

namespace {

struct Line {
    QString category;
    QString text;
};

QList<Line> debugLines;

void captureDebug(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtDebugMsg)
        debugLines.append({QString::fromLatin1(context.category), text});
}

// The store's whole-parameter frame writes one diagnostic line with its size.
const QRegularExpression kFrameSizeLine(
    QStringLiteral("^【src/data/alldata_frames\\.cpp】 【\\d+】 is size： \\d+$"));

} // namespace

class TestDataDiag : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void sourcePath_data();
    void sourcePath();
    void rules_data();
    void rules();
};

void TestDataDiag::cleanup()
{
    QLoggingCategory::setFilterRules(QString());
    debugLines.clear();
}

void TestDataDiag::sourcePath_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");

    const QString root = QStringLiteral(PANEL_SOURCE_ROOT);
    const QString rootName = root.section(QLatin1Char('/'), -1);
    const QString mainout = QStringLiteral("src/outputs/mainout.cpp");
    QTest::newRow("absolute") << root + "/" + mainout << mainout;
    QTest::newRow("cached, built inside the tree") << "../../" + mainout << mainout;
    QTest::newRow("cached, built beside the tree") << "../../" + rootName + "/" + mainout << mainout;
    QTest::newRow("cached, only / shared") << "../../.." + root + "/" + mainout << mainout;
    QTest::newRow("outside the tree") << "/usr/include/qt5/QtCore/qdebug.h" << "/usr/include/qt5/QtCore/qdebug.h";
}

void TestDataDiag::sourcePath()
{
    QFETCH(QString, file);
    QTEST(Diag::sourcePath(file.toUtf8().constData()), "expected");
}

void TestDataDiag::rules_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("diagShown");

    QTest::newRow("no rules: on by default") << QString() << true;
    QTest::newRow("panel.diag.debug=false") << QStringLiteral("panel.diag.debug=false") << false;
    QTest::newRow("panel.diag.debug=true") << QStringLiteral("panel.diag.debug=true") << true;
}

void TestDataDiag::rules()
{
    QFETCH(QString, rules);
    QFETCH(bool, diagShown);
    QLoggingCategory::setFilterRules(rules);

    const QtMessageHandler previous = qInstallMessageHandler(captureDebug);
    AllData::AllDataFrame();
    qDebug() << "other debug output";
    qInstallMessageHandler(previous);

    QStringList categories;
    for (const Line &line : qAsConst(debugLines))
        categories << line.category;
    const QStringList expected = diagShown ? QStringList {"panel.diag", "default"} : QStringList {"default"};
    QCOMPARE(categories, expected);
    if (diagShown)
        QVERIFY2(kFrameSizeLine.match(debugLines.first().text).hasMatch(), qPrintable(debugLines.first().text));
    QCOMPARE(debugLines.last().text, QStringLiteral("other debug output"));
}

QTEST_GUILESS_MAIN(TestDataDiag)
#include "test_data_diag.moc"
