// Every resource path the program refers to resolves, at the size it is shown.
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QImageReader>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QtTest>

#include "resources/panelresources.h"
#include "testsupport.h"

class TestResourcesPaths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void imageShownSize_data();
    void imageShownSize();
    void noImageWithoutUse();
    void programIconSizes();
    void iconFontGlyphs_data();
    void iconFontGlyphs();
    void translationsPresent_data();
    void translationsPresent();
    void repeatedInitKeepsBundle();
};

void TestResourcesPaths::initTestCase()
{
    // Registers the bundle; the paths starting with ":/" in the tests below cannot be opened
    // without it.
    initPanelResources();
}

void TestResourcesPaths::imageShownSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("shown");

    QTest::newRow("title minimise") << ":/Image/img/white_min.png" << QSize(20, 15);
    QTest::newRow("title maximise") << ":/Image/img/white_max.png" << QSize(20, 15);
    QTest::newRow("title restore") << ":/Image/img/white_restore.png" << QSize(20, 15);
    QTest::newRow("title close") << ":/Image/img/white_close.png" << QSize(20, 15);
    QTest::newRow("link down") << ":/Image/img/off.png" << QSize(64, 64);
    QTest::newRow("link up") << ":/Image/img/on.png" << QSize(64, 64);
    QTest::newRow("prompt error") << ":/Image/img/error1.png" << QSize(41, 41);
    QTest::newRow("prompt device") << ":/Image/img/devices1.png" << QSize(41, 41);
    QTest::newRow("handle normal") << ":/Image/img/false.png" << QSize(26, 12);
    QTest::newRow("handle highlighted") << ":/Image/img/true.png" << QSize(26, 12);
}

// Each image exists at the size it is shown and, for high-density screens,
// at twice that size beside it ("name@2x.png", which Qt picks up itself).
void TestResourcesPaths::imageShownSize()
{
    QFETCH(QString, path);
    QFETCH(QSize, shown);

    QVERIFY(QFile::exists(path));
    const QPixmap normal(path);
    QVERIFY(!normal.isNull());
    QCOMPARE(normal.size(), shown);

    QString dense = path;
    dense.replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
    const QPixmap doubled(dense);
    QVERIFY2(!doubled.isNull(), qPrintable(dense));
    // size() counts real pixels, so an image shown at 20 by 15 needs a dense one of 40 by 30.
    QCOMPARE(doubled.size(), shown * 2);

    const QIcon icon(path);
    QVERIFY(!icon.isNull());
}

// The bundle's image folder holds exactly the images the program uses.
void TestResourcesPaths::noImageWithoutUse()
{
    // A new image has to be added here once, under its plain name; the dense partner is derived
    // below. The logo has none, as an icon file holds several sizes itself. The 11 names thus
    // become 21 expected files.
    const QStringList used = {
        "ico.ico",
        "white_min.png", "white_max.png", "white_restore.png", "white_close.png",
        "off.png", "on.png", "error1.png", "devices1.png", "false.png", "true.png",
    };
    QStringList expected = used;
    // Walks over used and appends to expected, since appending to the list being walked would
    // upset the loop.
    for (const QString &name : used) {
        if (name.endsWith(QLatin1String(".png")))
            expected << QString(name).replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
    }
    QStringList found;
    // Without a flag for subdirectories, only files lying directly in the folder are listed.
    QDirIterator it(QStringLiteral(":/Image/img"), QDir::Files);
    while (it.hasNext()) {
        it.next();
        found << it.fileName();
    }
    // The iterator promises no particular order, so both lists are sorted. Comparing whole lists
    // finds a missing image as well as one too many.
    expected.sort();
    found.sort();
    QCOMPARE(found, expected);
}

// The logo: one icon group of 48, 32 and 16 pixels, each at 8 and 32 bits.
void TestResourcesPaths::programIconSizes()
{
    const QString path = QStringLiteral(":/Image/img/ico.ico");
    QImageReader reader(path);
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    // Three sizes at two colour depths make six pictures.
    QCOMPARE(reader.imageCount(), 6);

    QList<int> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        // Selects each picture by its index before reading, so the result does not depend on where
        // the last read left the reader.
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QVERIFY(!image.isNull());
        QCOMPARE(image.width(), image.height());
        sizes << image.width();
    }
    // The order inside the icon file does not matter, only that each size occurs twice.
    std::sort(sizes.begin(), sizes.end());
    QCOMPARE(sizes, QList<int>({16, 16, 32, 32, 48, 48}));

    const QIcon icon(path);
    QVERIFY(!icon.isNull());
    // QIcon may return a smaller picture than asked for but does not scale one up. The logo is
    // square, so the height of 17 is what limits it here.
    const QPixmap titleLogo = icon.pixmap(QSize(23, 17));
    QVERIFY(!titleLogo.isNull());
    QVERIFY(titleLogo.width() <= 23 && titleLogo.height() <= 17);
}

void TestResourcesPaths::iconFontGlyphs_data()
{
    QTest::addColumn<uint>("codePoint");

    // These code points lie in Unicode's private use area, where they have no standard meaning.
    // The drawing depends entirely on the font that is loaded.
    QTest::newRow("speaker silenced") << 0xE54Bu;
    QTest::newRow("speaker sounding") << 0xE60Eu;
    QTest::newRow("upload arrow") << 0xE614u;
    QTest::newRow("export arrow") << 0xE73Cu;
    QTest::newRow("gear") << 0xE67Bu;
}

// The icon font registers and has a visible drawing at each code point the
// control strip shows.
void TestResourcesPaths::iconFontGlyphs()
{
    QFETCH(uint, codePoint);

    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/form/form/iconfont.ttf"));
    // addApplicationFont() reports a font it cannot load with -1 and not with an exception.
    QVERIFY(id != -1);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    QVERIFY(!families.isEmpty());

    QFont font(families.first());
    font.setPointSize(10);
    QVERIFY(QFontMetrics(font).inFontUcs4(codePoint));

    const QRawFont raw = QRawFont::fromFont(font);
    QVERIFY(raw.isValid());
    // Qt quietly substitutes another font when it cannot find the one asked for. Comparing the
    // family name makes sure that the glyphs below come from the icon font.
    QCOMPARE(raw.familyName(), families.first());
    const QVector<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&codePoint, 1));
    QCOMPARE(glyphs.size(), 1);
    // Index 0 is the glyph a font uses for characters it lacks, so it would mean that nothing is
    // drawn for this code point.
    QVERIFY(glyphs.first() != 0);
    // A glyph can exist and still be blank. Its outline would then have an empty bounding box,
    // which the next check refuses.
    const QRectF box = raw.pathForGlyph(glyphs.first()).boundingRect();
    QVERIFY(box.width() > 0 && box.height() > 0);
}

void TestResourcesPaths::translationsPresent_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("Chinese") << ":/language/ch.qm";
    QTest::newRow("English") << ":/language/en.qm";
}

void TestResourcesPaths::translationsPresent()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.exists());
    QVERIFY(file.size() > 0);
}

// initTestCase() has already registered the bundle once, so these are repeated calls. They must
// neither fail nor make the resources unreachable, which one image and one catalogue stand for.
void TestResourcesPaths::repeatedInitKeepsBundle()
{
    initPanelResources();
    initPanelResources();
    QVERIFY(!QPixmap(QStringLiteral(":/Image/img/on.png")).isNull());
    QVERIFY(QFile::exists(QStringLiteral(":/language/en.qm")));
}

QTEST_MAIN(TestResourcesPaths)
#include "test_resources_paths.moc"
