// Every dialog of the window opens on a 1366x768 screen with its buttons on
// the screen, and shows its labels whole, in German and in English.
#include "AnalysisSettingsDialog.h"
#include "AppContext.h"
#include "AuInit.h"
#include "BirthTimeZone.h"
#include "ChartCalc.h"
#include "FarbenDialog.h"
#include "Horo_typDialog.h"
#include "Language.h"
#include "MainWindow.h"
#include "OrbenDialog.h"
#include "OrtDialog.h"
#include "OrtDuplikatDialog.h"
#include "OrtSearchDialog.h"
#include "OrteDB.h"
#include "PersonDB.h"
#include "PersonDialog.h"
#include "PersonSearchDialog.h"
#include "ProgrammEinstellungenDialog.h"
#include "Radix.h"
#include "RadixWindow.h"
#include "RetrogradeDialog.h"
#include "SettingsDialog.h"
#include "TransSelDialog.h"
#include "TransitDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

using namespace zenta;

namespace {

// The smallest screen the program is made for, less a title bar of 32 pixels
// and a panel of 40 (the desktops' usual sizes at 96 dpi).
constexpr int SCREEN_WIDTH = 1366;
constexpr int SCREEN_HEIGHT = 768;
constexpr int TITLE_BAR = 32;
constexpr int PANEL = 40;
// Room the title bar keeps beside the title for the icon and its buttons, and
// for the title font, bolder than the dialog's.
constexpr int TITLE_BUTTONS = 160;

Radix birthChart()
{
    Radix r;
    r.fix.vorname = QStringLiteral("Anna");
    r.fix.name = QStringLiteral("Muster");
    r.fix.ort = QStringLiteral("Berlin");
    r.fix.tag = 5;
    r.fix.monat = 2;
    r.fix.jahr = 1962;
    r.fix.zeit = 8.5;
    r.fix.zeitzone = 1.0f;
    r.fix.laenge = 13.4;
    r.fix.breite = 52.5;
    r.hausSystem = 1;
    ChartCalc::calculate(r, nullptr, HoroRadix);
    return r;
}

// The widgets of one dialog that show text and are shown now.
QStringList cutTexts(QDialog *dlg)
{
    QStringList cut;
    for (QWidget *w : dlg->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(dlg) || w->width() <= 0)
            continue;
        QString text;
        QSize need;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
                continue;
            text = label->text();
            need = label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (button->text().isEmpty() ||
                !(qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) || qobject_cast<QPushButton *>(w)))
                continue;
            text = button->text();
            // A button a few pixels lower than it would like still shows its
            // text; the text line must fit.
            need = QSize(button->sizeHint().width(), button->fontMetrics().height());
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            if (box->title().isEmpty())
                continue;
            text = box->title();
            need = QSize(box->minimumSizeHint().width(), 0);
        } else {
            continue;
        }
        if (need.width() > w->width() || need.height() > w->height())
            cut << QStringLiteral("„%1“ needs %2x%3, has %4x%5")
                       .arg(text)
                       .arg(need.width())
                       .arg(need.height())
                       .arg(w->width())
                       .arg(w->height());
    }
    return cut;
}

} // namespace

class TestDialogFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dialogFitsTheScreen_data();
    void dialogFitsTheScreen();
    void transitNameLabelInEnglish();
    void sidePanelFitsTheWindow_data();
    void sidePanelFitsTheWindow();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    AuInit m_settings;
    Radix m_radix;
    PersonDB m_persons;
    OrteDB m_places;
};

void TestDialogFit::initTestCase()
{
    // The dialogs size themselves to their screen: it must be the small one.
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    QCOMPARE(screen->geometry().size(), QSize(SCREEN_WIDTH, SCREEN_HEIGHT));
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_radix = birthChart();
}

using Factory = std::function<QDialog *(TestDialogFit *, AuInit &, Radix &, PersonDB *, OrteDB *, const QString &)>;
Q_DECLARE_METATYPE(Factory)

void TestDialogFit::dialogFitsTheScreen_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<Factory>("make");
    const QList<QPair<const char *, Factory>> dialogs = {
        {"Horoskoptyp",
         [](auto *, AuInit &s, Radix &, PersonDB *, OrteDB *, const QString &) -> QDialog * {
             return new Horo_typDialog(s);
         }},
        {"Person",
         [](auto *, AuInit &s, Radix &r, PersonDB *p, OrteDB *o, const QString &) -> QDialog * {
             return new PersonDialog(nullptr, s, r, p, o);
         }},
        {"Person suchen",
         [](auto *, AuInit &, Radix &, PersonDB *p, OrteDB *, const QString &) -> QDialog * {
             return new PersonSearchDialog(nullptr, p);
         }},
        {"Ort",
         [](auto *, AuInit &, Radix &, PersonDB *, OrteDB *o, const QString &) -> QDialog * {
             return new OrtDialog(nullptr, o);
         }},
        {"Ort suchen",
         [](auto *, AuInit &, Radix &, PersonDB *, OrteDB *o, const QString &) -> QDialog * {
             return new OrtSearchDialog(nullptr, o);
         }},
        {"Ort doppelt",
         [](auto *, AuInit &, Radix &, PersonDB *, OrteDB *, const QString &) -> QDialog * {
             Orte stored;
             stored.aktiv = true;
             stored.name = QStringLiteral("Frankfurt am Main");
             stored.land = QStringLiteral("DE");
             stored.breite = 50.11552;
             stored.laenge = 8.68417;
             stored.zeitzone = 1.0f;
             return new OrtDuplikatDialog(nullptr, stored);
         }},
        {"Einstellungen",
         [](auto *, AuInit &s, Radix &, PersonDB *, OrteDB *, const QString &) -> QDialog * {
             return new SettingsDialog(s);
         }},
        {"Programmeinstellungen",
         [](auto *, AuInit &, Radix &, PersonDB *, OrteDB *, const QString &dir) -> QDialog * {
             return new ProgrammEinstellungenDialog(dir, QStringLiteral("/usr/share/libswe/ephe"));
         }},
        {"Farben",
         [](auto *, AuInit &s, Radix &, PersonDB *, OrteDB *, const QString &) -> QDialog * {
             return new FarbenDialog(s);
         }},
        {"Orben",
         [](auto *, AuInit &s, Radix &, PersonDB *, OrteDB *, const QString &) -> QDialog * {
             return new OrbenDialog(s);
         }},
        {"Analyse",
         [](auto *, AuInit &s, Radix &, PersonDB *, OrteDB *, const QString &) -> QDialog * {
             return new AnalysisSettingsDialog(s.options);
         }},
        {"Transit",
         [](auto *, AuInit &s, Radix &r, PersonDB *, OrteDB *, const QString &) -> QDialog * {
             return new TransitDialog(nullptr, s, r, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)});
         }},
        {"Transit-Auswahl",
         [](auto *, AuInit &, Radix &, PersonDB *, OrteDB *, const QString &) -> QDialog * {
             return new TransSelDialog(nullptr);
         }},
        {"Rückläufigkeit, ein Zeitraum",
         [](auto *, AuInit &, Radix &, PersonDB *, OrteDB *, const QString &) -> QDialog * {
             auto *dlg = new RetrogradeDialog(nullptr);
             dlg->setDaten(QStringLiteral("01.04.2024"), QStringLiteral("25.04.2024"));
             return dlg;
         }},
        {"Rückläufigkeit, Liste",
         [](auto *, AuInit &, Radix &, PersonDB *, OrteDB *, const QString &) -> QDialog * {
             auto *dlg = new RetrogradeDialog(nullptr);
             dlg->setPerioden(QStringLiteral("Merkur"), {{QStringLiteral("01.04.2024"), QStringLiteral("25.04.2024")},
                                                         {QStringLiteral("05.08.2024"), QString()}});
             return dlg;
         }},
    };
    for (const char *language : {Language::GERMAN, Language::ENGLISH}) {
        for (const auto &d : dialogs)
            QTest::addRow("%s, %s", d.first, language) << QString::fromLatin1(language) << d.second;
    }
}

void TestDialogFit::dialogFitsTheScreen()
{
    QFETCH(QString, language);
    QFETCH(Factory, make);
    QTranslator own;
    QTranslator qt;
    if (language != QLatin1String(Language::GERMAN))
        QVERIFY(Language::install(language, own, qt));
    Radix radix = m_radix;
    std::unique_ptr<QDialog> dlg(make(this, m_settings, radix, &m_persons, &m_places, m_dir->path()));
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));

    // The size it opens with, and the smallest it can be made.
    const int height = SCREEN_HEIGHT - TITLE_BAR - PANEL;
    const QSize opened = dlg->size();
    const QSize smallest = dlg->minimumSizeHint().expandedTo(dlg->minimumSize());
    QVERIFY2(opened.height() <= height && opened.width() <= SCREEN_WIDTH,
             qPrintable(QStringLiteral("opens %1x%2").arg(opened.width()).arg(opened.height())));
    QVERIFY2(smallest.height() <= height && smallest.width() <= SCREEN_WIDTH,
             qPrintable(QStringLiteral("at least %1x%2").arg(smallest.width()).arg(smallest.height())));

    // The title bar shows the whole title.
    const int title = dlg->fontMetrics().horizontalAdvance(dlg->windowTitle()) + TITLE_BUTTONS;
    QVERIFY2(
        title <= dlg->width(),
        qPrintable(QStringLiteral("title „%1“ needs %2, has %3").arg(dlg->windowTitle()).arg(title).arg(dlg->width())));

    // Every label and button shows its text whole, on every page.
    QStringList cut = cutTexts(dlg.get());
    for (QTabWidget *tabs : dlg->findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::sendPostedEvents();
            cut += cutTexts(dlg.get());
        }
    }
    cut.removeDuplicates();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

// The transit dialog's name field holds first name and surname: its English
// label says "Name:", the person dialog's surname field "Surname:".
void TestDialogFit::transitNameLabelInEnglish()
{
    QTranslator own;
    QTranslator qt;
    QVERIFY(Language::install(QString::fromLatin1(Language::ENGLISH), own, qt));
    Radix radix = m_radix;
    TransitDialog transit(nullptr, m_settings, radix, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)});
    auto *nameEdit = transit.findChild<QLineEdit *>(QStringLiteral("nameEdit"));
    QVERIFY(nameEdit);
    QCOMPARE(nameEdit->text(), QStringLiteral("Anna Muster"));
    QStringList labels;
    for (const QLabel *label : transit.findChildren<QLabel *>())
        labels << label->text();
    QVERIFY2(labels.contains(QStringLiteral("Name:")), qPrintable(labels.join(QLatin1Char('|'))));
    QVERIFY2(!labels.contains(QStringLiteral("Surname:")), qPrintable(labels.join(QLatin1Char('|'))));

    PersonDialog person(nullptr, m_settings, radix, &m_persons, &m_places);
    labels.clear();
    for (const QLabel *label : person.findChildren<QLabel *>())
        labels << label->text();
    QVERIFY2(labels.contains(QStringLiteral("Surname:")), qPrintable(labels.join(QLatin1Char('|'))));
}

void TestDialogFit::sidePanelFitsTheWindow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("time");
    QTest::addColumn<double>("laenge");
    QTest::addColumn<double>("zone");
    QTest::addColumn<double>("dst");
    // The longest origins the zones give: double summer time, and local mean
    // time to the second (the offsets as zoneinfo gives them).
    for (const char *language : {Language::GERMAN, Language::ENGLISH}) {
        QTest::addRow("Berlin 1945, %s", language)
            << QString::fromLatin1(language) << QDate(1945, 6, 15) << 12.0 << 13.41053 << 1.0 << 2.0;
        QTest::addRow("Ulm 1879, %s", language)
            << QString::fromLatin1(language) << QDate(1879, 3, 14) << 11.5 << 9.99155 << 9.99155 / 15.0 << 0.0;
    }
}

// The window filling the small screen, a chart tab's side panel shows every
// row of the birth data whole: none needs scrolling sideways.
void TestDialogFit::sidePanelFitsTheWindow()
{
    QFETCH(QString, language);
    QFETCH(QDate, date);
    QFETCH(double, time);
    QFETCH(double, laenge);
    QFETCH(double, zone);
    QFETCH(double, dst);
    QTranslator own;
    QTranslator qt;
    if (language != QLatin1String(Language::GERMAN))
        QVERIFY(Language::install(language, own, qt));

    QTemporaryDir data;
    QVERIFY(data.isValid());
    AppContext context;
    context.setEpheDir(QStringLiteral(VELMORA_EPHE_DIR));
    context.setDataDir(data.path());
    QVERIFY(context.loadSettings());
    Radix chart = m_radix;
    chart.fix.vorname = QStringLiteral("Anna");
    chart.fix.name = QStringLiteral("Quellmuster");
    chart.fix.ort = QStringLiteral("Berlin");
    chart.fix.land = QStringLiteral("D");
    chart.fix.zoneId = QStringLiteral("Europe/Berlin");
    chart.fix.tag = qint16(date.day());
    chart.fix.monat = qint16(date.month());
    chart.fix.jahr = qint16(date.year());
    chart.fix.zeit = time;
    chart.fix.laenge = laenge;
    chart.fix.zeitzone = float(zone);
    chart.fix.sommerzeit = dst;
    QCOMPARE(ChartCalc::calculate(chart, nullptr, HoroRadix), int(ChartCalc::Ok));

    MainWindow window(context);
    RadixWindow *tab = window.openChartTab(chart, false);
    QVERIFY(tab);
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.width() <= SCREEN_WIDTH);
    QListWidget *list = tab->listWidget();
    QStringList cut;
    const int room = list->viewport()->width();
    for (int i = 0; i < list->count(); ++i) {
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.font = list->item(i)->font();
        const int need = list->itemDelegate()->sizeHint(option, list->model()->index(i, 0)).width();
        if (need > room)
            cut << QStringLiteral("„%1“ needs %2").arg(list->item(i)->text()).arg(need);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("room %1: ").arg(room) + cut.join(QStringLiteral("; "))));
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    // Among them the origin of the offsets, on a row of its own.
    const QString origin = BirthTimeZone::originOf(chart.fix).describe();
    QVERIFY(origin.contains(QLatin1String("Europe/Berlin")) || origin.contains(QStringLiteral("9°59'")));
    bool originShown = false;
    for (int i = 0; i < list->count(); ++i)
        originShown = originShown || list->item(i)->text().endsWith(QStringLiteral(": ") + origin.toHtmlEscaped());
    QVERIFY2(originShown, qPrintable(origin));
}

int main(int argc, char **argv)
{
    // The offscreen platform with one screen of 1366x768 pixels at 96 dpi.
    QTemporaryFile config(QDir::tempPath() + QStringLiteral("/velmora-screen-XXXXXX.json"));
    if (!config.open())
        return 1;
    config.write(QStringLiteral("{\"screens\": [{\"name\": \"small\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                     .arg(SCREEN_WIDTH)
                     .arg(SCREEN_HEIGHT)
                     .toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    QApplication app(argc, argv);
    TestDialogFit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_dialogfit.moc"
