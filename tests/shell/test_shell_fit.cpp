// Every text the panel shows fits its control: the main window's five pages
// and every dialog, in Chinese and English, at its start-up size and at
// 1920 x 1080, with the store holding the widest values each readout can show;
// only the readouts and buttons whose forms leave them narrower than their
// widest text show it clipped. The tab bar and the controls keep the sizes
// their forms give them.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "channel/mainform.h"
#include "data/alldata.h"
#include "effects/echoeffectdialog.h"
#include "effects/effectparams.h"
#include "effects/reverbeffectdialog.h"
#include "outputs/recordview.h"
#include "resources/panelresources.h"
#include "shell/maincontrol.h"
#include "shell/mainview.h"
#include "shell/mainwindow.h"
#include "shell/promptdialog.h"
#include "shell/startup.h"
#include "system/password.h"
#include "system/savetodevicesdialog.h"
#include "system/systemcontrol.h"
#include "system/updatedialog.h"
#include "testsupport.h"
#include "widgets/modalhook.h"

namespace {

enum class Size { Default, Large };

const QSize kLarge(1920, 1080);

// A control whose text does not fit: where, what, and the room it has.
struct Misfit
{
    const QWidget *widget;
    QString where;
    QString text;
    QSize needed;
    QSize room;
};

QString pathOf(const QWidget *w)
{
    QStringList names;
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        names.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                                : p->objectName());
        if (p->isWindow())
            break;
    }
    return names.join(QLatin1Char('/'));
}

// The widest line's advance, and the height of all lines: the ink of a single
// line (a caption of digits needs no room for descenders), line spacing for more.
QSize plainTextSize(const QFont &font, const QString &text)
{
    const QFontMetricsF fm(font);
    qreal width = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        width = qMax(width, fm.horizontalAdvance(line));
    const qreal height = lines.size() == 1 ? fm.tightBoundingRect(text).height() : fm.lineSpacing() * lines.size();
    return QSize(qCeil(width), qCeil(height));
}

// Whether every line, placed in a box of the given width as the alignment
// puts it, keeps its glyphs inside (the blank side bearings of a glyph, such
// as the right half of a full-width colon, may pass the edge).
bool linesInside(const QFont &font, const QString &text, Qt::Alignment align, int width)
{
    const QFontMetricsF fm(font);
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.isEmpty())
            continue;
        const qreal advance = fm.horizontalAdvance(line);
        const qreal start = align & Qt::AlignRight     ? width - advance
                            : align & Qt::AlignHCenter ? (width - advance) / 2
                                                       : 0;
        const qreal inkLeft = start + qMax<qreal>(0, fm.leftBearing(line.front()));
        const qreal inkRight = start + advance - qMax<qreal>(0, fm.rightBearing(line.back()));
        if (inkLeft < -0.5 || inkRight > width + 0.5)
            return false;
    }
    return true;
}

// QLineEdit draws its text in the style's contents rectangle less the text
// margins and a 2-pixel margin each side, and needs one more pixel for the cursor.
void checkLineEdit(const QLineEdit *e, QList<Misfit> &out)
{
    // A blank cell paints its text in its background colour: it shows nothing.
    const QPalette::ColorGroup group = e->isEnabled() ? QPalette::Active : QPalette::Disabled;
    if (e->palette().color(group, QPalette::Text) == e->palette().color(group, QPalette::Base))
        return;
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (e->isReadOnly())
        opt.state |= QStyle::State_ReadOnly;
    const QMargins m = e->textMargins();
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(m);
    const QSize room(r.width() - 4, r.height());
    const QFontMetricsF fm(e->font());
    const QSize needed(qRound(fm.horizontalAdvance(e->text())) + 1, qCeil(fm.ascent() + fm.descent()));
    if (needed.width() > room.width() || needed.height() > room.height())
        out.append({e, pathOf(e), e->text(), needed, room});
}

void checkLabel(const QLabel *l, QList<Misfit> &out)
{
    if (l->text().trimmed().isEmpty())
        return;
    const int margin = l->margin();
    const QRect r = l->contentsRect().adjusted(margin, margin, -margin, -margin);
    QSize needed;
    const bool rich = l->textFormat() == Qt::RichText
                      || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (rich || l->wordWrap()) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        if (rich)
            doc.setHtml(l->text());
        else
            doc.setPlainText(l->text());
        if (l->wordWrap())
            doc.setTextWidth(r.width());
        needed = QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
        if (needed.width() > r.width() || needed.height() > r.height())
            out.append({l, pathOf(l), l->text(), needed, r.size()});
        return;
    }
    needed = plainTextSize(l->font(), l->text());
    if (!linesInside(l->font(), l->text(), l->alignment(), r.width()) || needed.height() > r.height())
        out.append({l, pathOf(l), l->text(), needed, r.size()});
}

void checkButton(const QAbstractButton *b, QList<Misfit> &out)
{
    if (b->text().trimmed().isEmpty())
        return;
    QRect r = b->contentsRect();
    QSize needed = plainTextSize(b->font(), b->text());
    if (const auto *push = qobject_cast<const QPushButton *>(b)) {
        QStyleOptionButton opt;
        opt.initFrom(push);
        opt.text = push->text();
        opt.icon = push->icon();
        opt.iconSize = push->iconSize();
        if (push->isFlat())
            opt.features |= QStyleOptionButton::Flat;
        r = push->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, push);
        if (!push->icon().isNull())
            r.setWidth(r.width() - push->iconSize().width() - 4);
    }
    if (!linesInside(b->font(), b->text(), Qt::AlignHCenter, r.width()) || needed.height() > r.height())
        out.append({b, pathOf(b), b->text(), needed, r.size()});
}

// Every tab holds its title (the bar scrolls where its tabs need more room than it has).
void checkTabBar(const QTabBar *bar, QList<Misfit> &out)
{
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        const QSize needed = plainTextSize(bar->font(), bar->tabText(i));
        if (needed.width() > tab.width() || needed.height() > tab.height())
            out.append({bar, pathOf(bar) + QStringLiteral("#%1").arg(i), bar->tabText(i), needed, tab.size()});
    }
}

// A slider keeps room to move its handle: a groove of at least three handle lengths.
void checkSlider(const QSlider *s, QList<Misfit> &out)
{
    QStyleOptionSlider opt;
    opt.initFrom(s);
    opt.orientation = s->orientation();
    opt.minimum = s->minimum();
    opt.maximum = s->maximum();
    opt.sliderPosition = s->sliderPosition();
    opt.sliderValue = s->value();
    opt.upsideDown = s->invertedAppearance() != (s->orientation() == Qt::Vertical);
    opt.subControls = QStyle::SC_All;
    const QRect handle = s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
    const bool horizontal = s->orientation() == Qt::Horizontal;
    const int handleLength = horizontal ? handle.width() : handle.height();
    const int length = horizontal ? s->width() : s->height();
    if (length < 3 * handleLength)
        out.append({s, pathOf(s), QStringLiteral("(slider)"), QSize(3 * handleLength, 0), s->size()});
}

// Controls whose forms leave them narrower than their widest text: the band editor's
// frequency edits ("19950Hz"), the pass-filter labels ("MUS HCut"), the effect cut edits
// ("15.11KHz"), the reverb dialog's frequency edits ("13450") and the firmware button, fixed
// at 100 x 35 ("Firmware update").
bool clippedByItsForm(const QWidget *w)
{
    static const QRegularExpression names[] = {
        QRegularExpression(QStringLiteral("^Form1/lineEdit_Freq_\\d+$")),
        QRegularExpression(QStringLiteral("^HLCut_OnOff/label(_2)?$")),
        QRegularExpression(QStringLiteral("^HLCut/lineEdit_[01]$")),
        QRegularExpression(QStringLiteral("^ReverbEffectDialog/lineEdit_1[34]$")),
        QRegularExpression(QStringLiteral("^SystemControl/pushButton$")),
    };
    // The owners up to the control's window.
    for (const QWidget *owner = w->parentWidget(); owner; owner = owner->isWindow() ? nullptr : owner->parentWidget()) {
        const QString name = QString::fromLatin1(owner->metaObject()->className()) + QLatin1Char('/') + w->objectName();
        for (const QRegularExpression &re : names) {
            if (re.match(name).hasMatch())
                return true;
        }
    }
    return false;
}

QList<Misfit> misfitsIn(QWidget *window)
{
    QList<Misfit> out;
    // Below its layout's minimum a window squeezes controls under their own minimum sizes.
    if (QLayout *layout = window->layout()) {
        const QSize least = layout->minimumSize();
        if (window->width() < least.width() || window->height() < least.height())
            out.append({window, pathOf(window), QStringLiteral("(layout)"), least, window->size()});
    }
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != window || clippedByItsForm(w))
            continue;
        // A control the window's edge cuts shows part of its text.
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        const bool control = qobject_cast<QLineEdit *>(w) || qobject_cast<QLabel *>(w)
                             || qobject_cast<QAbstractButton *>(w) || qobject_cast<QSlider *>(w);
        if (control && !window->rect().contains(inWindow)) {
            out.append({w, pathOf(w), QStringLiteral("(cut by the window's edge)"), w->size(),
                        window->rect().intersected(inWindow).size()});
            continue;
        }
        if (auto *e = qobject_cast<QLineEdit *>(w))
            checkLineEdit(e, out);
        else if (auto *l = qobject_cast<QLabel *>(w))
            checkLabel(l, out);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            checkButton(b, out);
        else if (auto *t = qobject_cast<QTabBar *>(w))
            checkTabBar(t, out);
        else if (auto *s = qobject_cast<QSlider *>(w))
            checkSlider(s, out);
    }
    return out;
}

QStringList report(const QList<Misfit> &misfits)
{
    QStringList lines;
    for (const Misfit &m : misfits)
        lines << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6 in %7x%8")
                     .arg(m.where, m.text)
                     .arg(m.needed.width())
                     .arg(m.needed.height())
                     .arg(m.room.width())
                     .arg(m.room.height())
                     .arg(m.widget->width())
                     .arg(m.widget->height());
    return lines;
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// The store holds, in every field a readout shows, a value that gives that
// readout its widest text ("19950Hz", "-14.5dB", "15.11KHz", "13450", "10.0ms", "LR 50%").
void storeWidestValues()
{
    for (Channel_Param &rec : AllData::channel_parm) {
        for (int band = 0; band < 31; ++band) {
            rec.freq[band] = 19950;
            rec.gain[band] = -14.5f;
            rec.q[band] = 10.5f;
        }
    }
    for (int ch : {0, 1}) {
        AllData::channel_parm[ch].hpf = 19950;
        AllData::channel_parm[ch].lpf = 19950;
    }
    AllData::channel_parm[6].hpf = 100;  // 120 Hz
    AllData::channel_parm[6].lpf = 255;  // 400 Hz
    for (int ch : {2, 12}) {
        AllData::channel_parm[ch].hpf = 472;   // 1001 Hz
        AllData::channel_parm[ch].lpf = 1111;  // 15.11 KHz
    }
    EffectParams::storeMix(50);  // "回声+混响 "
    for (int i = 1; i < 9; ++i)
        AllData::effect_parm[i] = 100;
    const int reverbMax[16] = {50, 100, 100, 24, 100, 100, 100, 100, 100, 100, 100, 100, 4,
                               AllData::FreqToIndex(7950), AllData::FreqToIndex(13450), 5};
    for (int i = 1; i < 16; ++i)
        AllData::effect_parm2[i] = reverbMax[i];
    for (int *volume : {&AllData::music_vol, &AllData::mic_vol, &AllData::effect_vol, &AllData::card_vol,
                        &AllData::music_max, &AllData::mic_max, &AllData::effect_max, &AllData::music_boot,
                        &AllData::mic_boot, &AllData::effect_boot, &AllData::sub_mic_vol, &AllData::sound_vol,
                        &AllData::sub_vol, &AllData::RecordVol, &AllData::MusicToRecord, &AllData::MicToRecord,
                        &AllData::FXToRecord, &AllData::main_vol[0], &AllData::main_vol[1]})
        *volume = 80;
    for (int *delay : {&AllData::delay_l, &AllData::delay_r, &AllData::sub_delay, &AllData::surround_delay})
        *delay = 100;  // 10.0ms
    AllData::music_balance = 50;  // LR 50%
    AllData::mic_gate = 0;        // -90dB
    AllData::switch_time = 7;     // 8s
}

// One panel per language, built once and kept for all rows of that language.
struct Panel
{
    int language = -1;
    std::unique_ptr<TempWorkDir> dir;
    std::unique_ptr<MainWindow> window;
    QTranslator *translator = nullptr;
};

Panel &panel()
{
    static Panel p;
    return p;
}

void dropPanel()
{
    Panel &p = panel();
    p.window.reset();
    if (p.translator) {
        QCoreApplication::removeTranslator(p.translator);
        delete p.translator;
        p.translator = nullptr;
    }
    p.dir.reset();
    p.language = -1;
}

MainView *viewOf(MainWindow *window)
{
    return window->findChild<MainView *>();
}

// The panel as the program starts it in the given language, every page built,
// every dialog opened once, showing the widest values.
MainWindow *panelIn(int language)
{
    Panel &p = panel();
    if (p.language == language)
        return p.window.get();
    dropPanel();
    MainForm::resetInstanceCount();
    p.dir = std::make_unique<TempWorkDir>();
    QDir().mkpath(QStringLiteral("translations"));
    AllData::WriteConfig(QString::fromLatin1(AllData::kSettingsPath), QStringLiteral("language"),
                         QString::number(language));
    p.window = std::make_unique<MainWindow>();
    p.translator = Startup::setUp(p.window.get(), qApp);
    p.language = language;
    p.window->show();
    settle();
    storeWidestValues();
    MainView *view = viewOf(p.window.get());
    for (int i = 0; i < MainForm::kPageCount; ++i)
        view->page(i)->ensureBuilt();
    // The live-stream dialog is built when first opened.
    ModalHook::setNextAnswer(QDialog::Rejected);
    QTest::mouseClick(view->control()->findChild<QPushButton *>(QStringLiteral("pushButton_Record")), Qt::LeftButton);
    view->InitShowData();
    settle();
    return p.window.get();
}

// The size a top-level widget takes when asked for one: within its limits.
void resizeTo(QWidget *w, Size size, QSize defaultSize)
{
    switch (size) {
    case Size::Default: w->resize(defaultSize); break;
    case Size::Large: w->resize(kLarge); break;
    }
    settle();
}

QList<Misfit> misfitsOfPage(int language, int tab, Size size)
{
    MainWindow *window = panelIn(language);
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    tabs->setCurrentIndex(tab);
    resizeTo(window, size, Startup::kWindowSize);
    return misfitsIn(window);
}

// A dialog as its opener shows it: some reload the store first.
template <typename D> QDialog *dialogOf(MainWindow *window)
{
    return window->findChild<D *>();
}

template <typename D> QDialog *reloadedDialogOf(MainWindow *window)
{
    D *dialog = window->findChild<D *>();
    dialog->InitShowData();
    return dialog;
}

QList<Misfit> misfitsOfDialog(QDialog *dialog, Size size)
{
    const QSize opening = dialog->size();
    dialog->show();
    resizeTo(dialog, size, opening);
    QList<Misfit> out = misfitsIn(dialog);
    dialog->hide();
    dialog->resize(opening);
    return out;
}

const char *const kPages[] = {"music", "microphone", "effect", "main output", "subwoofer"};
struct DialogScreen
{
    const char *name;
    QDialog *(*open)(MainWindow *window);
};
const DialogScreen kDialogs[] = {
    {"system settings", reloadedDialogOf<SystemControl>},
    {"live stream", dialogOf<RecordView>},
    {"echo", reloadedDialogOf<EchoEffectDialog>},
    {"reverb", reloadedDialogOf<ReverbEffectDialog>},
    {"firmware update", dialogOf<UpdateDialog>},
    {"password", dialogOf<PassWord>},
    {"memory position", dialogOf<SaveToDevicesDialog>},
};
const char kPrompt[] = "prompt";
// The link failures whose messages the connect prompt shows.
const int kFailureCodes[] = {-1, -2, -3, -11, 404};

// Every prompt, filled with each link failure's message.
QList<Misfit> misfitsOfPrompts(MainWindow *window, Size size)
{
    QList<Misfit> out;
    for (int code : kFailureCodes) {
        ModalHook::setNextAnswer(QDialog::Accepted);
        viewOf(window)->CommunicationCheckout(code);
        for (PromptDialog *prompt : window->findChildren<PromptDialog *>())
            out += misfitsOfDialog(prompt, size);
    }
    return out;
}

} // namespace

class TestShellFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initPanelResources();
        isolateSettings();
        Startup::mapFontFamilies();
        // The offscreen platform's default font (DejaVu LGC Sans 12) is not the
        // one a desktop without its own theme gives (Sans Serif 9, as under xcb).
        QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
        ModalHook::setStrict(true);
    }
    void cleanupTestCase() { dropPanel(); }
    void textsFit_data();
    void textsFit();
    void tabBarAsStyled_data();
    void tabBarAsStyled();
    void formSizes_data();
    void formSizes();
};

void TestShellFit::textsFit_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("size");
    const char *const languages[] = {"Chinese", "English"};
    const char *const sizes[] = {"default", "1920x1080"};
    for (int language = 0; language < 2; ++language) {
        QStringList screens;
        for (const char *page : kPages)
            screens << QString::fromLatin1(page);
        for (const DialogScreen &dialog : kDialogs)
            screens << QString::fromLatin1(dialog.name);
        screens << QString::fromLatin1(kPrompt);
        for (const QString &screen : screens) {
            for (int size = 0; size < 2; ++size)
                QTest::addRow("%s, %s, %s", qPrintable(screen), languages[language], sizes[size])
                    << screen << language << size;
        }
    }
}

void TestShellFit::textsFit()
{
    QFETCH(QString, screen);
    QFETCH(int, language);
    QFETCH(int, size);
    MainWindow *window = panelIn(language);
    QList<Misfit> misfits;
    const int page = QStringList({kPages[0], kPages[1], kPages[2], kPages[3], kPages[4]}).indexOf(screen);
    if (page >= 0)
        misfits = misfitsOfPage(language, page, Size(size));
    else if (screen == QLatin1String(kPrompt))
        misfits = misfitsOfPrompts(window, Size(size));
    for (const DialogScreen &dialog : kDialogs) {
        if (screen == QLatin1String(dialog.name))
            misfits = misfitsOfDialog(dialog.open(window), Size(size));
    }
    for (const QString &line : report(misfits))
        qWarning("%s", qPrintable(line));
    QVERIFY2(misfits.isEmpty(), qPrintable(QStringLiteral("%1 texts do not fit").arg(misfits.size())));
}

void TestShellFit::tabBarAsStyled_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("Chinese, default: the bar scrolls") << 0 << int(Size::Default) << true;
    QTest::newRow("English, default: the bar scrolls") << 1 << int(Size::Default) << true;
    QTest::newRow("English, 1920x1080") << 1 << int(Size::Large) << false;
}

// The channel tabs are a plain tab widget with the view's style (tabs at least 36ex wide,
// aligned left); where the five do not fit, the bar scrolls.
void TestShellFit::tabBarAsStyled()
{
    QFETCH(int, language);
    QFETCH(int, size);
    QFETCH(bool, scrolls);
    static const char kStyle[] =
        "QTabWidget{\n\tborder: 1px solid rgb(32, 32, 32);\n}\nQTabWidget::pane{\n\tborder-radius:5px;\n\tborder:1px "
        "solid #459BED;\n}\nQTabWidget::tab-bar{\n\talignment:left;\n}\nQTabBar::tab{\n\t    background-color: "
        "qconicalgradient(cx:0.5, cy:0.5, angle:180, stop:0.49999 rgba(48,48,48, 255), stop:0.50001 rgba(64, 64, 64, "
        "255));\n\tcolor:#D0D0D0;\n\tmin-width:36ex;\n\tmin-height:10ex;\n\tmargin:1,0;\n\tborder: 1px solid "
        "rgb(0,151,251);\n\tborder-radius:2px;\n}\nQTabBar::tab:hover{\n    background-color: qconicalgradient(cx:0.2, "
        "cy:0.2, angle:180, stop:0.49999 rgba(80, 80, 80, 255), stop:0.50001 rgba(96, 96, 96, 255));\n\tcolor:#D0D0D0;\n}"
        "\nQTabBar::tab:selected{\n    background-color: qconicalgradient(cx:0.2, cy:0.2, angle:180, stop:0.49999 "
        "rgba(70,70,70, 255), stop:0.50001 rgba(0,151,251, 255));\n\tcolor:#D0D0D0;\n}";
    MainWindow *window = panelIn(language);
    resizeTo(window, Size(size), Startup::kWindowSize);
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QTabBar *bar = tabs->tabBar();
    QCOMPARE(QString::fromLatin1(tabs->metaObject()->className()), QStringLiteral("QTabWidget"));
    QCOMPARE(QString::fromLatin1(bar->metaObject()->className()), QStringLiteral("QTabBar"));
    QCOMPARE(tabs->styleSheet(), QString::fromUtf8(kStyle));
    QCOMPARE(bar->count(), 5);
    bool scrollButtons = false;
    for (QToolButton *scroll : bar->findChildren<QToolButton *>())
        scrollButtons = scrollButtons || scroll->isVisible();
    QCOMPARE(scrollButtons, scrolls);
    QCOMPARE(bar->tabRect(4).right() >= bar->width(), scrolls);
}

void TestShellFit::formSizes_data()
{
    QTest::addColumn<QString>("owner");   // class of the page or dialog
    QTest::addColumn<QString>("objects"); // the controls' names ("" = the dialog itself)
    QTest::addColumn<QSize>("minimum");   // (-1, -1): the minimum its layout gives
    QTest::newRow("band editor frequency edits") << "Form1" << "^lineEdit_Freq_\\d+$" << QSize(0, 0);
    QTest::newRow("effect cut labels") << "HLCut" << "^label(_2)?$" << QSize(66, 0);
    QTest::newRow("effect cut edits") << "HLCut" << "^lineEdit_[01]$" << QSize(0, 0);
    QTest::newRow("effect parameter button") << "HLCut" << "^pushButton$" << QSize(0, 0);
    QTest::newRow("pass-filter labels") << "HLCut_OnOff" << "^label(_[23])?$" << QSize(55, 0);
    QTest::newRow("pass-filter edits") << "HLCut_OnOff" << "^lineEdit_[01]$" << QSize(0, 0);
    QTest::newRow("balance readout") << "Music" << "^lineEdit_0$" << QSize(0, 0);
    QTest::newRow("main output delay readouts") << "MainOut" << "^lineEdit_[45]$" << QSize(0, 0);
    QTest::newRow("subwoofer delay readout") << "SubwooferOut" << "^lineEdit_1$" << QSize(0, 0);
    QTest::newRow("subwoofer volume label") << "SubwooferOut" << "^label_7$" << QSize(0, 0);
    QTest::newRow("strip value edits") << "MainControl" << "^lineEdit_[1235]$" << QSize(0, 0);
    QTest::newRow("surround delay readout") << "Surround" << "^Edit_d$" << QSize(0, 0);
    QTest::newRow("reverb frequency edits") << "ReverbEffectDialog" << "^lineEdit_1[34]$" << QSize(0, 0);
    QTest::newRow("firmware button: fixed 100 x 35") << "SystemControl" << "^pushButton$" << QSize(100, 35);
    QTest::newRow("live-stream dialog: its layout's minimum") << "RecordView" << "" << QSize(-1, -1);
    QTest::newRow("memory-position dialog: none") << "SaveToDevicesDialog" << "" << QSize(0, 0);
}

// The controls and dialogs keep the minimum sizes their forms give them, in English too.
void TestShellFit::formSizes()
{
    QFETCH(QString, owner);
    QFETCH(QString, objects);
    QFETCH(QSize, minimum);
    MainWindow *window = panelIn(1);
    const QRegularExpression names(objects);
    int checked = 0;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (QString::fromLatin1(w->metaObject()->className()) != owner)
            continue;
        if (objects.isEmpty()) {
            if (w->layout())
                w->layout()->activate();
            const QSize expected = minimum.isValid() ? minimum : w->layout()->totalMinimumSize();
            QCOMPARE(w->minimumSize(), expected);
            ++checked;
            continue;
        }
        for (QWidget *control : w->findChildren<QWidget *>(names)) {
            if (control->window() != w->window())
                continue; // a dialog of its own
            QVERIFY2(control->minimumSize() == minimum, qPrintable(pathOf(control)));
            ++checked;
        }
    }
    QVERIFY(checked > 0);
}

QTEST_MAIN(TestShellFit)
#include "test_shell_fit.moc"
