// Both translation files load and translate, and they carry the same texts
// as their sources in src/resources/language.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include "resources/panelresources.h"
#include "testsupport.h"

namespace {

// Checks the panel's Chinese and English translations from two sides: the embedded .qm files,
// loaded through QTranslator, and the .ts sources, parsed as XML into flat lists of messages. The
// source helpers join all files of one language into one list, and the tests then look each
// message up in the embedded file or compare the lists of both languages. Parse errors travel
// through a caller-owned string that must start out empty. Embedded files are read only after the
// resource setup that runs before the first test.
struct Entry
{
    QString context;
    QString source;
    QString translation;
    bool finished = true;
};

// The messages of one translation source file, in file order.
QVector<Entry> readTs(const QString &path, QString *error)
{
    // On failure the entries read so far are still returned, so callers must test error before
    // using them. error is written only on failure and is not cleared here.
    QVector<Entry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return entries;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Starting afresh keeps the source and finished flag of the previous message from
            // leaking into this one. The context name stands outside the messages, so it is copied
            // into each.
            entry = Entry();
            entry.context = context;
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // A missing type attribute means finished; with any value, such as "unfinished", the
            // flag becomes false. It must be read before readElementText, which moves the reader
            // on to the end tag.
            entry.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            entry.translation = xml.readElementText();
            // The entry is complete only here, so a message needs its source ahead of its
            // translation, and one without a translation element is not listed.
            entries.append(entry);
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return entries;
}

QString languageDir()
{
    // The macro must expand to a string literal, because QStringLiteral builds its data at compile
    // time.
    return QStringLiteral(PANEL_LANGUAGE_DIR);
}

// Every source of one language: "<lang>.ts" and each area's "<lang>_<area>.ts".
QVector<Entry> readLanguage(const QString &lang, QString *error)
{
    // For "en" the filters match en.ts and en_x.ts but not english.ts. Sorting by name makes the
    // order of the entries, and so the first failure reported, repeatable.
    const QDir dir(languageDir());
    QStringList files = dir.entryList({lang + QStringLiteral(".ts"), lang + QStringLiteral("_*.ts")}, QDir::Files,
                                      QDir::Name);
    QVector<Entry> entries;
    for (const QString &name : files) {
        entries += readTs(dir.filePath(name), error);
        // An error left over from an earlier call would stop the loop after the first file and be
        // blamed on that file.
        if (!error->isEmpty()) {
            *error = name + QStringLiteral(": ") + *error;
            break;
        }
    }
    return entries;
}

} // namespace

// QtTest runs the private slots in declaration order and pairs each test with the slot of the same
// name plus _data, calling the test once per row.
class TestResourcesTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bothLoad_data();
    void bothLoad();
    void sampleTranslates_data();
    void sampleTranslates();
    void sourcesMatchEmbeddedFiles_data();
    void sourcesMatchEmbeddedFiles();
    void bothLanguagesHoldSameTexts();
    void installedTranslatorSwitchesLanguage();
    void missingFileLoadsNothing();
};

void TestResourcesTranslations::initTestCase()
{
    initPanelResources();
}

void TestResourcesTranslations::bothLoad_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("Chinese") << ":/language/ch.qm";
    QTest::newRow("English") << ":/language/en.qm";
}

void TestResourcesTranslations::bothLoad()
{
    QFETCH(QString, path);
    QTranslator translator;
    QVERIFY(translator.load(path));
    QVERIFY(!translator.isEmpty());
}

void TestResourcesTranslations::sampleTranslates_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");

    // A null string stands for "no entry", which is what QTranslator::translate returns when it
    // finds no match.
    const QString none;
    QTest::newRow("status line") << "QLabel" << "已连接" << "Connected" << "已连接";
    QTest::newRow("close question") << "QLabel" << "\n你确定要退出系统？\n"
                                    << "\nWhether to exit the program ?\n" << "\n你确定要退出系统？\n";
    QTest::newRow("leading blank") << "QLabel" << " 保存数据到电脑" << " Save To PC" << " 保存数据到电脑";
    QTest::newRow("five blanks") << "QLabel" << "     设备连接完成！"
                                 << "     Device connection complete!" << "     设备连接完成！";
    QTest::newRow("own code") << "QLabel" << "模式加载" << "Load Mode" << "模式加载";
    // The context is part of the lookup: this source gives "Load Mode" under QLabel in the row
    // above, but "Mode" under MainControl.
    QTest::newRow("form differs") << "MainControl" << "模式加载" << "Mode" << "模式加载";
    QTest::newRow("form tab") << "MainView" << "中置" << "CEN" << "中置";
    QTest::newRow("same text, two contexts") << "MainControl" << "设备未连接" << "Not Connected" << "设备未连接";
    QTest::newRow("no entry: title") << "Title" << "Orvane V1.2.1" << none << none;
    QTest::newRow("no entry: file filter") << "MainControl" << "Veldt Files(*.vd)" << none << none;
    QTest::newRow("no entry: wrong context") << "Title" << "已连接" << none << none;
}

void TestResourcesTranslations::sampleTranslates()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, english);
    QFETCH(QString, chinese);

    QTranslator en;
    QTranslator ch;
    QVERIFY(en.load(QStringLiteral(":/language/en.qm")));
    QVERIFY(ch.load(QStringLiteral(":/language/ch.qm")));
    // translate takes UTF-8 pointers; the named arrays keep them valid for both lookups.
    const QByteArray ctx = context.toUtf8();
    const QByteArray src = source.toUtf8();
    QCOMPARE(en.translate(ctx.constData(), src.constData()), english);
    QCOMPARE(ch.translate(ctx.constData(), src.constData()), chinese);
}

void TestResourcesTranslations::sourcesMatchEmbeddedFiles_data()
{
    QTest::addColumn<QString>("ts");
    QTest::addColumn<QString>("qm");
    QTest::newRow("Chinese") << "ch" << ":/language/ch.qm";
    QTest::newRow("English") << "en" << ":/language/en.qm";
}

// Every message of a source file is finished, appears once and comes out of
// the embedded file as written.
void TestResourcesTranslations::sourcesMatchEmbeddedFiles()
{
    QFETCH(QString, ts);
    QFETCH(QString, qm);

    QString error;
    const QVector<Entry> entries = readLanguage(ts, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A folder with no matching files raises no error, so without this check the loop below would
    // pass having compared nothing.
    QVERIFY(!entries.isEmpty());

    QTranslator translator;
    QVERIFY(translator.load(qm));
    QSet<QString> seen;
    for (const Entry &e : entries) {
        // The separator keeps pairs apart that would join to the same text, such as "ab" + "c" and
        // "a" + "bc". XML 1.0 does not allow this character, so neither part can contain it.
        const QString key = e.context + QLatin1Char('\x1f') + e.source;
        QVERIFY2(!seen.contains(key), qPrintable(QStringLiteral("twice: %1 / %2").arg(e.context, e.source)));
        seen.insert(key);
        QVERIFY2(e.finished, qPrintable(QStringLiteral("unfinished: %1 / %2").arg(e.context, e.source)));
        QVERIFY2(!e.translation.isEmpty(), qPrintable(e.source));
        const QByteArray ctx = e.context.toUtf8();
        const QByteArray src = e.source.toUtf8();
        QCOMPARE(translator.translate(ctx.constData(), src.constData()), e.translation);
    }
}

// Whatever one language translates, the other does too, in the same context.
void TestResourcesTranslations::bothLanguagesHoldSameTexts()
{
    QString error;
    const QVector<Entry> en = readLanguage(QStringLiteral("en"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QVector<Entry> ch = readLanguage(QStringLiteral("ch"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // Sorting lets the two languages spread their texts over different area files. Repeats stay in
    // the list, so a text held twice by one language and once by the other makes the comparison
    // fail.
    auto keys = [](const QVector<Entry> &entries) {
        QStringList list;
        for (const Entry &e : entries)
            list << e.context + QStringLiteral(" / ") + e.source;
        list.sort();
        return list;
    };
    QCOMPARE(keys(en), keys(ch));
}

// The program keeps one translator and reloads it in place on a language change.
void TestResourcesTranslations::installedTranslatorSwitchesLanguage()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/language/en.qm")));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QCOMPARE(QLabel::tr("设备已断开"), QStringLiteral("Disconnect"));
    QCOMPARE(QLabel::tr("请稍后...."), QStringLiteral("Please wait..."));

    // Loading replaces the previous contents, so the English texts are gone from the same object.
    QVERIFY(translator.load(QStringLiteral(":/language/ch.qm")));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QCOMPARE(QLabel::tr("设备已断开"), QStringLiteral("设备已断开"));
    // A text found in no translator comes back from tr as its own source.
    QCOMPARE(QLabel::tr("未知文本"), QStringLiteral("未知文本"));

    // The translator is a local object, so it is taken out of the application before it goes out
    // of scope and later tests run without it.
    QVERIFY(QCoreApplication::removeTranslator(&translator));
}

void TestResourcesTranslations::missingFileLoadsNothing()
{
    QTranslator translator;
    QVERIFY(!translator.load(QStringLiteral(":/language/fr.qm")));
    QVERIFY(translator.isEmpty());
}

// The macro creates the application object that installTranslator needs. The moc include follows
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestResourcesTranslations)
#include "test_resources_translations.moc"
