// Chart type, aspect settings, orb and colour dialogs driven as a user would,
// with the settings record checked after each answer. The orb dialog is also
// checked against the orb lookups the computation itself uses.
#include "AspectRules.h"
#include "AuInit.h"
#include "ChartCalc.h"
#include "ChartService.h"
#include "ChartTechniques.h"
#include "FarbenDialog.h"
#include "Horo_typDialog.h"
#include "LegacyIO.h"
#include "Orben.h"
#include "OrbenDialog.h"
#include "OrteDB.h"
#include "ProgrammEinstellungenDialog.h"
#include "Radix.h"
#include "RadixWindow.h"
#include "SettingsDialog.h"
#include "SwissEph.h"

#include "ModalWatcher.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>
#include <memory>

using namespace zenta;

namespace {

template<typename T> T *child(QWidget *parent, const QString &name)
{
    T *w = parent->findChild<T *>(name);
    if (!w)
        qFatal("no child %s", qPrintable(name));
    return w;
}

void click(QWidget *parent, const char *name)
{
    child<QPushButton>(parent, QLatin1String(name))->click();
}

Orte bern()
{
    Orte place;
    place.aktiv = true;
    place.name = QStringLiteral("Bern");
    place.land = QStringLiteral("CH");
    place.laenge = 7.4474;
    place.breite = 46.948;
    place.zeitzone = 1.0f;
    return place;
}

void showAndWait(QWidget *w)
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
}

QDoubleSpinBox *orbCell(QWidget *dlg, int row, int column)
{
    auto *table = child<QTableWidget>(dlg, QStringLiteral("orbTable"));
    return qobject_cast<QDoubleSpinBox *>(table->cellWidget(row, column));
}

QString styleOf(const QColor &c)
{
    return QStringLiteral("background-color: %1; border: 1px solid black;").arg(c.name());
}

// Two bodies a given distance apart, everything else far from any aspect to
// them; only ChartCalc::calcAspects is run.
Radix twoBodies(int a, int b, double distance)
{
    Radix chart;
    for (int i = 0; i < BODY_COUNT; ++i)
        chart.planetPos[i] = 7.0 + 17.3 * i;
    chart.planetPos[a] = 10.0;
    chart.planetPos[b] = 10.0 + distance;
    return chart;
}

} // namespace

class TestSettingsDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Horo_typDialog
    void horoTypOpens_data();
    void horoTypOpens();
    void horoTypOkAndCancel();
    void horoTypTechniques_data();
    void horoTypTechniques();
    void horoTypReturnPlace_data();
    void horoTypReturnPlace();

    // SettingsDialog
    void eachBoxItsBit_data();
    void eachBoxItsBit();
    void settingsDefaults();
    void settingsCancelKeepsRecord();
    void switchesShowWhatActs_data();
    void switchesShowWhatActs();
    void sameAspectsInWindowAndCli_data();
    void sameAspectsInWindowAndCli();

    // OrbenDialog
    void planet1RowReadOnly();
    void zeroOrbShowsDefault_data();
    void zeroOrbShowsDefault();
    void standardPerType_data();
    void standardPerType();
    void valueSurvivesTypeSwitch();
    void radixCellIsComputationOrb();
    void partnerCellIsOrderedPair_data();
    void partnerCellIsOrderedPair();
    void spinBoxLimits();
    void orbWheelNeedsFocus();
    void orbTypedGerman();
    void untouchedCellsKeepDecimals();
    void shortTableRestored();
    void cancelRestoresTables();

    // FarbenDialog
    void colourButtonsLaidOut();
    void pickColour_data();
    void pickColour();
    void farbenWheelStyle_data();
    void farbenWheelStyle();
    void colourStandard_data();
    void colourStandard();
    void colourOnlyFirstEntries();

    void textsFitAndShots_data();
    void textsFitAndShots();

    // ProgrammEinstellungenDialog
    void programSettingsShowsDirectories();
    void programSettingsStoresLanguage_data();
    void programSettingsStoresLanguage();

private:
    AuInit m_settings;
};

void TestSettingsDialogs::init()
{
    m_settings = AuInit();
}

void TestSettingsDialogs::cleanup()
{
    while (QWidget *w = QApplication::activeModalWidget())
        w->close();
}

// ------------------------------------------------------------- Horo_typDialog

void TestSettingsDialogs::horoTypOpens_data()
{
    QTest::addColumn<int>("horoTyp");
    QTest::addColumn<int>("hausSystem");
    QTest::addColumn<int>("shownTyp");
    QTest::addColumn<int>("shownHaus");
    QTest::addColumn<QString>("hausLabel");

    QTest::newRow("Synastrie, Koch") << 1 << 0 << 1 << 0 << QStringLiteral("Koch");
    QTest::newRow("Transit, Keine Häuser") << 2 << 13 << 2 << 13 << QStringLiteral("Keine Häuser");
    QTest::newRow("house code 14 gives Placidus") << 0 << 14 << 0 << 1 << QStringLiteral("Placidus");
    QTest::newRow("negative codes give the defaults") << -1 << -3 << 0 << 1 << QStringLiteral("Placidus");
    QTest::newRow("Äqual (MC)") << 0 << 3 << 0 << 3 << QStringLiteral("Äqual (MC)");
}

void TestSettingsDialogs::horoTypOpens()
{
    QFETCH(int, horoTyp);
    QFETCH(int, hausSystem);
    QFETCH(int, shownTyp);
    QFETCH(int, shownHaus);
    QFETCH(QString, hausLabel);

    m_settings.horoTyp = qint16(horoTyp);
    m_settings.hausSystem = qint16(hausSystem);
    Horo_typDialog dlg(m_settings);
    QCOMPARE(dlg.getSelectedHoroTyp(), shownTyp);
    QCOMPARE(dlg.getSelectedHausTyp(), shownHaus);
    QCOMPARE(child<QRadioButton>(&dlg, QStringLiteral("haus%1").arg(shownHaus))->text(), hausLabel);
    // Exactly one house system is checked.
    int checked = 0;
    for (int i = 0; i < 14; ++i)
        checked += child<QRadioButton>(&dlg, QStringLiteral("haus%1").arg(i))->isChecked() ? 1 : 0;
    QCOMPARE(checked, 1);

    click(&dlg, "okButton");
    QCOMPARE(int(m_settings.horoTyp), shownTyp);
    QCOMPARE(int(m_settings.hausSystem), shownHaus);
}

void TestSettingsDialogs::horoTypOkAndCancel()
{
    {
        Horo_typDialog dlg(m_settings);
        showAndWait(&dlg);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Horoskoptyp"));
        // Taller than a small screen: the choices scroll above the buttons.
        QVERIFY(dlg.findChild<QScrollArea *>(QStringLiteral("typScroll")));
        child<QRadioButton>(&dlg, QStringLiteral("typ2"))->click();
        child<QRadioButton>(&dlg, QStringLiteral("haus8"))->click();
        dlg.reject();
        QCOMPARE(int(m_settings.horoTyp), 0);
        QCOMPARE(int(m_settings.hausSystem), 1);
    }
    Horo_typDialog dlg(m_settings);
    showAndWait(&dlg);
    child<QRadioButton>(&dlg, QStringLiteral("typ1"))->click();
    child<QRadioButton>(&dlg, QStringLiteral("haus8"))->click();
    QCOMPARE(child<QRadioButton>(&dlg, QStringLiteral("haus8"))->text(), QStringLiteral("Regiomontanus"));
    click(&dlg, "okButton");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(int(m_settings.horoTyp), 1);
    QCOMPARE(int(m_settings.hausSystem), 8);
}

void TestSettingsDialogs::horoTypTechniques_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("technique");
    QTest::addColumn<bool>("target");
    QTest::addColumn<bool>("year");
    QTest::addColumn<bool>("place");
    QTest::newRow("progression") << 3 << QStringLiteral("Sekundärprogression") << int(Technique::Progression) << true
                                 << false << false;
    QTest::newRow("solar arc") << 4 << QStringLiteral("Solarbogen-Direktion") << int(Technique::SolarArc) << true
                               << false << false;
    QTest::newRow("solar return") << 5 << QStringLiteral("Solar") << int(Technique::SolarReturn) << false << true
                                  << true;
    QTest::newRow("lunar return") << 6 << QStringLiteral("Lunar") << int(Technique::LunarReturn) << true << false
                                  << true;
    QTest::newRow("composite") << 7 << QStringLiteral("Composit") << int(Technique::Composite) << false << false
                               << false;
    QTest::newRow("Davison") << 8 << QStringLiteral("Davison") << int(Technique::Davison) << false << false << false;
    QTest::newRow("relocation") << 9 << QStringLiteral("Relocation") << int(Technique::Relocation) << false << false
                                << false;
}

void TestSettingsDialogs::horoTypReturnPlace_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("searchPicks"); // the place search opens; true: the user picks the first hit
    QTest::addColumn<QString>("message");  // the refusal, empty when accepted
    QTest::addColumn<QString>("placeName");
    const QString unknown = QStringLiteral("Der Ort „%1“ ist nicht in der Ortsliste. Bitte den Ort der Wiederkehr "
                                           "in der Ortssuche wählen.");
    QTest::newRow("unknown name, search cancelled") << "Atlantis" << false << unknown.arg("Atlantis") << "";
    QTest::newRow("coordinates are no place") << "47.37 8.54" << false << unknown.arg("47.37 8.54") << "";
    QTest::newRow("empty, search cancelled") << "" << false << "Bitte den Ort der Wiederkehr in der Ortssuche wählen."
                                             << "";
    QTest::newRow("beginning of a name, picked in the search") << "Be" << true << ""
                                                               << "Bern";
}

void TestSettingsDialogs::horoTypReturnPlace()
{
    QFETCH(QString, typed);
    QFETCH(bool, searchPicks);
    QFETCH(QString, message);
    QFETCH(QString, placeName);
    OrteDB places;
    places.add(bern());
    Horo_typDialog dlg(m_settings);
    dlg.setOrteDB(&places);
    showAndWait(&dlg);
    child<QRadioButton>(&dlg, QStringLiteral("typ5"))->click(); // solar return
    child<QCheckBox>(&dlg, QStringLiteral("otherPlace"))->setChecked(true);
    QTest::keyClicks(child<QLineEdit>(&dlg, QStringLiteral("placeName")), typed);

    // The place search opens on the typed text; then, when nothing was
    // picked, the refusal.
    QString searchText;
    QString shown;
    answerNext<QDialog>(
        [&](QDialog *search) {
            if (auto *edit = search->findChild<QLineEdit *>(QStringLiteral("searchEdit")))
                searchText = edit->text();
            if (!searchPicks) {
                answerNext<QMessageBox>(
                    [&](QMessageBox *box) {
                        shown = box->text();
                        box->accept();
                    },
                    &dlg);
                search->reject();
                return;
            }
            // The user clears the search text and picks from the list.
            if (auto *edit = search->findChild<QLineEdit *>(QStringLiteral("searchEdit")))
                edit->clear();
            search->findChild<QListWidget *>(QStringLiteral("ortList"))->setCurrentRow(0);
            search->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        },
        &dlg);
    click(&dlg, "okButton");
    QCOMPARE(searchText, typed);
    QCOMPARE(shown, message);
    QCOMPARE(dlg.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(dlg.isVisible(), !message.isEmpty());
    QCOMPARE(dlg.getPlaceName(), placeName);
    if (!placeName.isEmpty()) {
        QCOMPARE(dlg.getPlaceLon(), 7.4474);
        QVERIFY(child<QLabel>(&dlg, QStringLiteral("placeInfo"))->text().startsWith(QStringLiteral("Bern (CH)")));
    }
}

void TestSettingsDialogs::horoTypTechniques()
{
    QFETCH(int, id);
    QFETCH(QString, label);
    QFETCH(int, technique);
    QFETCH(bool, target);
    QFETCH(bool, year);
    QFETCH(bool, place);
    m_settings.horoTyp = HoroSynastrie;
    m_settings.hausSystem = 1;
    Horo_typDialog dlg(m_settings);
    showAndWait(&dlg);
    auto *radio = child<QRadioButton>(&dlg, QStringLiteral("typ%1").arg(id));
    QCOMPARE(radio->text(), label);
    radio->click();
    child<QRadioButton>(&dlg, QStringLiteral("haus0"))->click();
    QCOMPARE(int(dlg.getSelectedTechnique()), technique);
    QCOMPARE(child<QWidget>(&dlg, QStringLiteral("targetEdit"))->isEnabled(), target);
    QCOMPARE(child<QWidget>(&dlg, QStringLiteral("yearSpin"))->isEnabled(), year);
    QCOMPARE(child<QWidget>(&dlg, QStringLiteral("otherPlace"))->isEnabled(), place);
    // The place fields follow the check box for a return; a relocated chart
    // always has its place, with or without the box.
    const bool relocation = technique == int(Technique::Relocation);
    QCOMPARE(child<QWidget>(&dlg, QStringLiteral("placeName"))->isEnabled(), relocation);
    QCOMPARE(dlg.isOtherPlace(), relocation);
    child<QCheckBox>(&dlg, QStringLiteral("otherPlace"))->setChecked(true);
    QCOMPARE(child<QWidget>(&dlg, QStringLiteral("placeName"))->isEnabled(), place || relocation);
    QCOMPARE(dlg.isOtherPlace(), place || relocation);
    if (place || relocation) {
        // A return place must be one of the place list; typed with its
        // exact name, it is taken as it is stored there.
        OrteDB places;
        places.add(bern());
        dlg.setOrteDB(&places);
        QTest::keyClicks(child<QLineEdit>(&dlg, QStringLiteral("placeName")), QStringLiteral("bern"));
        click(&dlg, "okButton");
        QCOMPARE(dlg.getPlaceName(), QStringLiteral("Bern"));
        QCOMPARE(dlg.getPlaceLon(), 7.4474);
        QCOMPARE(dlg.getPlaceLat(), 46.948);
        QCOMPARE(dlg.getPlaceZone(), 1.0);
    } else {
        click(&dlg, "okButton");
    }
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // The settings file keeps its legacy chart types: the stored type stays,
    // the house system is taken.
    QCOMPARE(int(m_settings.horoTyp), int(HoroSynastrie));
    QCOMPARE(int(m_settings.hausSystem), 0);

    // Offered again next time, without touching the stored chart type.
    Horo_typDialog again(m_settings);
    again.setSelectedTechnique(Technique(technique));
    QCOMPARE(again.getSelectedHoroTyp(), id);
}

// ------------------------------------------------------------- SettingsDialog

void TestSettingsDialogs::eachBoxItsBit_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("aspektFlags");
    QTest::addColumn<int>("teilungFlags");

    QTest::newRow("Konjunktion") << "konjunktion"
                                 << "Konjunktion (0°)" << 0x0001 << 0;
    QTest::newRow("Halbsextil") << "halbsextil"
                                << "Halbsextil (30°)" << 0x0020 << 0;
    QTest::newRow("Sextil") << "sextil"
                            << "Sextil (60°)" << 0x0002 << 0;
    QTest::newRow("Quadrat") << "quadrat"
                             << "Quadrat (90°)" << 0x0004 << 0;
    QTest::newRow("Trigon") << "trigon"
                            << "Trigon (120°)" << 0x0008 << 0;
    QTest::newRow("Quincunx") << "quincunx"
                              << "Quincunx (150°)" << 0x0040 << 0;
    QTest::newRow("Opposition") << "opposition"
                                << "Opposition (180°)" << 0x0010 << 0;
    QTest::newRow("Planeten") << "planeten"
                              << "Planeten" << 0x1000 << 0;
    QTest::newRow("Asteroiden") << "asteroiden"
                                << "Asteroiden" << 0x2000 << 0;
    QTest::newRow("only Häuser: no kind on") << "haeuser"
                                             << "Häuser" << 0x4000 << 0;
    QTest::newRow("3er") << "teilung3er"
                         << "10°/20° Teilung (3er)" << 0 << 1;
    QTest::newRow("9er") << "teilung9er"
                         << "3°/6° Teilung (9er)" << 0 << 2;
}

void TestSettingsDialogs::eachBoxItsBit()
{
    QFETCH(QString, box);
    QFETCH(QString, label);
    QFETCH(int, aspektFlags);
    QFETCH(int, teilungFlags);

    // Bits 7..11 and 15 have no box and are dropped by "OK".
    m_settings.aspektFlags = qint16(0x8F80);
    m_settings.teilungFlags = 0;
    SettingsDialog dlg(m_settings);
    showAndWait(&dlg);
    const QList<QCheckBox *> boxes = dlg.findChildren<QCheckBox *>();
    QCOMPARE(boxes.size(), 12);
    for (QCheckBox *b : boxes)
        b->setChecked(false);
    auto *target = child<QCheckBox>(&dlg, box);
    QCOMPARE(target->text(), label);
    target->click();
    click(&dlg, "okButton");
    QCOMPARE(int(quint16(m_settings.aspektFlags)), aspektFlags);
    QCOMPARE(int(m_settings.teilungFlags), teilungFlags);

    // And the other way round: the bit alone shows only this box, beside
    // "Planeten" where no class bit is set (that record shows the planets).
    const bool noClass = (aspektFlags & (ASPEKT_PLANETEN | ASPEKT_ASTEROIDEN)) == 0;
    SettingsDialog again(m_settings);
    for (QCheckBox *b : again.findChildren<QCheckBox *>())
        QCOMPARE(b->isChecked(), b->objectName() == box || (noClass && b->objectName() == QLatin1String("planeten")));
}

void TestSettingsDialogs::settingsDefaults()
{
    SettingsDialog dlg(m_settings);
    showAndWait(&dlg);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Aspekt-Einstellungen"));
    for (const char *on : {"konjunktion", "sextil", "quadrat", "trigon", "opposition"})
        QVERIFY(child<QCheckBox>(&dlg, QLatin1String(on))->isChecked());
    // Planets' aspects are shown with the stored default: the box says so.
    QVERIFY(child<QCheckBox>(&dlg, QStringLiteral("planeten"))->isChecked());

    child<QCheckBox>(&dlg, QStringLiteral("teilung3er"))->setChecked(true);
    child<QCheckBox>(&dlg, QStringLiteral("teilung9er"))->setChecked(true);
    child<QCheckBox>(&dlg, QStringLiteral("quincunx"))->setChecked(true);
    click(&dlg, "standardButton");
    QCOMPARE(int(m_settings.aspektFlags), 0x001F); // "Standard" alone changes only the boxes
    click(&dlg, "okButton");
    QCOMPARE(int(m_settings.aspektFlags), 0x101F);
    QCOMPARE(int(m_settings.teilungFlags), 0);

    SettingsDialog both(m_settings);
    child<QCheckBox>(&both, QStringLiteral("teilung3er"))->setChecked(true);
    child<QCheckBox>(&both, QStringLiteral("teilung9er"))->setChecked(true);
    both.onAccept();
    QCOMPARE(int(m_settings.teilungFlags), 3);
}

void TestSettingsDialogs::settingsCancelKeepsRecord()
{
    SettingsDialog dlg(m_settings);
    showAndWait(&dlg);
    child<QCheckBox>(&dlg, QStringLiteral("konjunktion"))->setChecked(false);
    child<QCheckBox>(&dlg, QStringLiteral("teilung9er"))->setChecked(true);
    click(&dlg, "abbrechenButton");
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(int(m_settings.aspektFlags), 0x001F);
    QCOMPARE(int(m_settings.teilungFlags), 0);
}

namespace {

// The aspect kinds and classes of the dialog by object name.
const QStringList ASPECT_BOXES{"konjunktion", "halbsextil", "sextil",   "quadrat",    "trigon",
                               "quincunx",    "opposition", "planeten", "asteroiden", "haeuser"};

// Checks exactly the named aspect boxes, as a user clicks them, and accepts.
void chooseAspectSwitches(SettingsDialog &dlg, const QStringList &on)
{
    for (const QString &name : ASPECT_BOXES) {
        auto *box = child<QCheckBox>(&dlg, name);
        if (box->isChecked() != on.contains(name))
            box->click();
    }
    click(&dlg, "okButton");
}

// What the window's aspect list shows: the body pairs of its rows, and how
// many rows the cusp part has.
struct ListedAspects
{
    QSet<QPair<int, int>> pairs;
    int cuspRows = 0;
};

ListedAspects listedAspects(RadixWindow &window)
{
    child<QPushButton>(&window, QStringLiteral("aspekteButton"))->click();
    ListedAspects listed;
    bool cusps = false;
    const QListWidget *list = window.listWidget();
    for (int r = 0; r < list->count(); ++r) {
        const QListWidgetItem *item = list->item(r);
        if (item->text().contains(QStringLiteral("-Häuser-"))) {
            cusps = true;
            continue;
        }
        const QVariant key = item->data(Qt::UserRole);
        if (key.typeId() == QMetaType::QPoint) {
            const QPoint p = key.toPoint();
            listed.pairs.insert({p.x(), p.y()});
        } else if (cusps && !item->text().startsWith(QStringLiteral("<span style='color:#FFFFFF'>"))) {
            ++listed.cuspRows;
        }
    }
    return listed;
}

} // namespace

void TestSettingsDialogs::switchesShowWhatActs_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("planeten");
    QTest::addColumn<bool>("asteroiden");

    // A record no dialog wrote, with neither class switch: planets' aspects
    // are shown, so "Planeten" is on.
    QTest::newRow("stored default 0x001F") << 0x001F << true << false;
    QTest::newRow("old record, majors and houses") << 0x401F << true << false;
    QTest::newRow("asteroids only") << 0x201F << false << true;
}

void TestSettingsDialogs::switchesShowWhatActs()
{
    QFETCH(int, stored);
    QFETCH(bool, planeten);
    QFETCH(bool, asteroiden);

    m_settings.aspektFlags = qint16(stored);
    SettingsDialog dlg(m_settings);
    showAndWait(&dlg);
    QCOMPARE(child<QCheckBox>(&dlg, QStringLiteral("planeten"))->isChecked(), planeten);
    QCOMPARE(child<QCheckBox>(&dlg, QStringLiteral("asteroiden"))->isChecked(), asteroiden);
    // The box and the rule agree: a Sun-Moon square is shown exactly when
    // "Planeten" is on, a Sun-Ceres square when "Asteroiden" is.
    QCOMPARE(AspectRules::shows(m_settings, 90, 0, 1), planeten);
    QCOMPARE(AspectRules::shows(m_settings, 90, 0, 13), asteroiden);

    // Both class switches turned off: the record cannot hold "neither" and
    // reads as its stored default, the planets' aspects, and the dialog
    // opened again says so.
    chooseAspectSwitches(dlg, {"konjunktion", "sextil", "quadrat", "trigon", "opposition"});
    QVERIFY(AspectRules::shows(m_settings, 90, 0, 1));
    QVERIFY(!AspectRules::shows(m_settings, 90, 0, 13));
    SettingsDialog again(m_settings);
    QVERIFY(child<QCheckBox>(&again, QStringLiteral("planeten"))->isChecked());
    QVERIFY(!child<QCheckBox>(&again, QStringLiteral("asteroiden"))->isChecked());
}

void TestSettingsDialogs::sameAspectsInWindowAndCli_data()
{
    QTest::addColumn<QStringList>("on");

    QTest::newRow("majors, planets") << QStringList{"konjunktion", "sextil",     "quadrat",
                                                    "trigon",      "opposition", "planeten"};
    QTest::newRow("all kinds, planets and asteroids") << QStringList{
        "konjunktion", "halbsextil", "sextil", "quadrat", "trigon", "quincunx", "opposition", "planeten", "asteroiden"};
    QTest::newRow("all kinds, asteroids only, houses") << QStringList{
        "konjunktion", "halbsextil", "sextil", "quadrat", "trigon", "quincunx", "opposition", "asteroiden", "haeuser"};
    QTest::newRow("majors, planets, houses")
        << QStringList{"konjunktion", "sextil", "quadrat", "trigon", "opposition", "planeten", "haeuser"};
    QTest::newRow("houses, no class switch: the planets")
        << QStringList{"konjunktion", "sextil", "quadrat", "trigon", "opposition", "haeuser"};
}

// The user switches aspects in the dialog while a chart is open: the window
// shows the result at once, and velmora-cli on the same data directory lists
// the same aspects.
void TestSettingsDialogs::sameAspectsInWindowAndCli()
{
    QFETCH(QStringList, on);
    if (!QFileInfo::exists(QStringLiteral(VELMORA_EPHE_DIR "/sepl_18.se1")))
        QSKIP("the ephemeris files of the build are missing");
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));

    // Einstein's chart (Ulm, 14.3.1879 11:30 at +1), computed with the
    // default switches, open in a tab.
    Radix chart;
    chart.fix.tag = 14;
    chart.fix.monat = 3;
    chart.fix.jahr = 1879;
    chart.fix.zeit = 11.5;
    chart.fix.zeitzone = 1.0f;
    chart.fix.laenge = 9.99;
    chart.fix.breite = 48.4;
    chart.hausSystem = quint8(m_settings.hausSystem);
    ChartRequest request;
    request.chartType = HoroRadix;
    request.person = chart.fix;
    request.hausSystem = m_settings.hausSystem;
    ChartService service;
    QCOMPARE(service.computeChart(request, m_settings, chart).code, int(ChartCalc::Ok));
    RadixWindow window(nullptr, m_settings, chart);

    SettingsDialog dlg(m_settings);
    showAndWait(&dlg);
    chooseAspectSwitches(dlg, on);
    window.applyDisplaySettings(m_settings); // what the main window does on "OK"
    const ListedAspects listed = listedAspects(window);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    LegacyIO io;
    io.setDataPath(dir.path());
    QVERIFY(io.writeIni(m_settings) >= 0);
    QProcess cli;
    cli.start(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"),
              {"chart", "--json", "--date", "1879-03-14", "--time", "11:30", "--zone", "1", "--lon", "9.99", "--lat",
               "48.4", "--data", dir.path(), "--ephe", QStringLiteral(VELMORA_EPHE_DIR)});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    const QJsonObject root = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    QCOMPARE(root.value("houseSystem").toInt(), int(chart.hausSystem));

    QSet<QPair<int, int>> cliPairs;
    for (const QJsonValue &v : root.value("aspects").toArray())
        cliPairs.insert({v.toObject().value("body1").toInt(), v.toObject().value("body2").toInt()});
    QCOMPARE(listed.pairs, cliPairs);
    QCOMPARE(listed.cuspRows, int(root.value("cuspAspects").toArray().size()));

    // Neither class switch reads as the planets' default, so every row lists
    // pairs; only asteroid pairs where "Planeten" is really off.
    QVERIFY(!listed.pairs.isEmpty());
    const bool planetsOnly = !on.contains("asteroiden");
    for (const auto &pair : std::as_const(listed.pairs))
        QVERIFY(planetsOnly ? pair.first < 13 && pair.second < 13 : true);
    if (on.contains("asteroiden") && !on.contains("planeten")) {
        for (const auto &pair : std::as_const(listed.pairs))
            QVERIFY(pair.first >= 13 || pair.second >= 13);
    }
    // Cusp aspects need "Häuser" and follow the class of their body.
    if (!on.contains("haeuser"))
        QCOMPARE(listed.cuspRows, 0);
    else if (on.contains("planeten"))
        QVERIFY(listed.cuspRows > 0);
    bool minor = false;
    bool asteroid = false;
    for (const QJsonValue &v : root.value("aspects").toArray()) {
        const QJsonObject a = v.toObject();
        minor |= a.value("angle").toInt() == 30 || a.value("angle").toInt() == 150;
        asteroid |= a.value("body1").toInt() >= AspectRules::FIRST_ASTEROID ||
                    a.value("body2").toInt() >= AspectRules::FIRST_ASTEROID;
    }
    QVERIFY(!minor || on.contains("halbsextil"));
    QVERIFY(!asteroid || on.contains("asteroiden"));
}

// ---------------------------------------------------------------- OrbenDialog

void TestSettingsDialogs::planet1RowReadOnly()
{
    OrbenDialog dlg(m_settings);
    showAndWait(&dlg);
    auto *table = child<QTableWidget>(&dlg, QStringLiteral("orbTable"));
    QCOMPARE(table->rowCount(), 13);
    QCOMPARE(table->columnCount(), 7);
    auto *combo = child<QComboBox>(&dlg, QStringLiteral("planet1Combo"));
    QCOMPARE(combo->count(), 13);
    QCOMPARE(combo->itemText(0), QStringLiteral("☉ Sonne"));
    QCOMPARE(combo->itemText(12), QStringLiteral("⚷ Chiron"));

    for (int c = 0; c < 7; ++c) {
        QVERIFY(!orbCell(&dlg, 0, c));
        QCOMPARE(table->item(0, c)->text(), QStringLiteral("—"));
        QVERIFY(!(table->item(0, c)->flags() & Qt::ItemIsEditable));
        QVERIFY(orbCell(&dlg, 1, c));
    }
    combo->setCurrentIndex(1); // Mond
    QCOMPARE(dlg.currentPlanet1(), 1);
    for (int c = 0; c < 7; ++c) {
        QVERIFY(orbCell(&dlg, 0, c));
        QVERIFY(!table->item(0, c));
        QVERIFY(!orbCell(&dlg, 1, c));
        QCOMPARE(table->item(1, c)->text(), QStringLiteral("—"));
    }
}

void TestSettingsDialogs::zeroOrbShowsDefault_data()
{
    QTest::addColumn<int>("typ");
    QTest::addColumn<double>("expected");
    QTest::newRow("Radix") << 0 << 2.5;
    QTest::newRow("Transit") << 1 << 0.8;
    QTest::newRow("Synastrie") << 2 << 2.0;
}

void TestSettingsDialogs::zeroOrbShowsDefault()
{
    QFETCH(int, typ);
    QFETCH(double, expected);

    QList<float> *tables[] = {&m_settings.orbenRadix, &m_settings.orbenTransit, &m_settings.orbenSynastrie};
    QList<float> &table = *tables[typ];
    // Sonne (planet 1) to Venus, trine.
    const int index = OrbenDialog::orbIndex(typ, 4, 0, 3);
    table.fill(5.0f);
    table[index] = 0.0f;
    OrbenDialog dlg(m_settings);
    showAndWait(&dlg);
    child<QRadioButton>(&dlg, QStringLiteral("typ%1").arg(typ))->click();
    QCOMPARE(dlg.currentTyp(), typ);
    QCOMPARE(orbCell(&dlg, 3, 4)->value(), expected);
    QCOMPARE(orbCell(&dlg, 3, 3)->value(), 5.0);
    QCOMPARE(table.at(index), float(expected)); // written at once
}

void TestSettingsDialogs::standardPerType_data()
{
    zeroOrbShowsDefault_data();
}

void TestSettingsDialogs::standardPerType()
{
    QFETCH(int, typ);
    QFETCH(double, expected);

    m_settings.orbenRadix.fill(6.0f);
    m_settings.orbenTransit.fill(6.0f);
    m_settings.orbenSynastrie.fill(6.0f);
    OrbenDialog dlg(m_settings);
    showAndWait(&dlg);
    child<QRadioButton>(&dlg, QStringLiteral("typ%1").arg(typ))->click();
    child<QComboBox>(&dlg, QStringLiteral("planet1Combo"))->setCurrentIndex(4);
    click(&dlg, "standardButton");
    int editable = 0;
    for (int r = 0; r < 13; ++r) {
        for (int c = 0; c < 7; ++c) {
            if (QDoubleSpinBox *spin = orbCell(&dlg, r, c)) {
                QCOMPARE(spin->value(), expected);
                ++editable;
            }
        }
    }
    QCOMPARE(editable, 12 * 7);
    click(&dlg, "okButton");
    const QList<float> *tables[] = {&m_settings.orbenRadix, &m_settings.orbenTransit, &m_settings.orbenSynastrie};
    QCOMPARE(tables[typ]->at(OrbenDialog::orbIndex(typ, 6, 4, 9)), float(expected));
}

void TestSettingsDialogs::valueSurvivesTypeSwitch()
{
    OrbenDialog dlg(m_settings);
    showAndWait(&dlg);
    orbCell(&dlg, 2, 0)->setValue(7.5);
    child<QRadioButton>(&dlg, QStringLiteral("typ1"))->click();
    QCOMPARE(orbCell(&dlg, 2, 0)->value(), 0.8);
    child<QRadioButton>(&dlg, QStringLiteral("typ0"))->click();
    QCOMPARE(orbCell(&dlg, 2, 0)->value(), 7.5);
    // The radix pair is unordered: with Merkur as planet 1 the Sonne row shows
    // the same orb.
    child<QComboBox>(&dlg, QStringLiteral("planet1Combo"))->setCurrentIndex(2);
    QCOMPARE(orbCell(&dlg, 0, 0)->value(), 7.5);
}

void TestSettingsDialogs::radixCellIsComputationOrb()
{
    // Mond and Merkur 93.5° apart: no square with the default orb of 2.5.
    Radix chart = twoBodies(1, 2, 93.5);
    ChartCalc::calcAspects(chart, m_settings.orbenRadix);
    QCOMPARE(int(quint8(chart.planetAspekte[1 * BODY_COUNT + 2])), int(NO_ASPECT));

    OrbenDialog dlg(m_settings);
    showAndWait(&dlg);
    child<QComboBox>(&dlg, QStringLiteral("planet1Combo"))->setCurrentIndex(1); // Mond
    orbCell(&dlg, 2, 3)->setValue(4.0);                                         // Merkur row, square
    click(&dlg, "okButton");

    QCOMPARE(Orben::natalOrb(m_settings.orbenRadix, 3, 1, 2), 4.0f);
    QCOMPARE(Orben::natalOrb(m_settings.orbenRadix, 3, 2, 1), 4.0f);
    QCOMPARE(Orben::natalOrb(m_settings.orbenRadix, 2, 1, 2), 2.5f); // sextile untouched
    QCOMPARE(Orben::natalOrb(m_settings.orbenRadix, 3, 1, 3), 2.5f); // Venus untouched
    ChartCalc::calcAspects(chart, m_settings.orbenRadix);
    QCOMPARE(int(quint8(chart.planetAspekte[1 * BODY_COUNT + 2])), 90);
    QCOMPARE(int(quint8(chart.planetAspekte[2 * BODY_COUNT + 1])), 90);
    // Only that one entry changed in the whole table.
    int changed = 0;
    for (float v : std::as_const(m_settings.orbenRadix))
        changed += v != 2.5f ? 1 : 0;
    QCOMPARE(changed, 1);
}

void TestSettingsDialogs::partnerCellIsOrderedPair_data()
{
    QTest::addColumn<int>("typ");
    QTest::newRow("Transit") << 1;
    QTest::newRow("Synastrie") << 2;
}

void TestSettingsDialogs::partnerCellIsOrderedPair()
{
    QFETCH(int, typ);

    OrbenDialog dlg(m_settings);
    showAndWait(&dlg);
    child<QRadioButton>(&dlg, QStringLiteral("typ%1").arg(typ))->click();
    child<QComboBox>(&dlg, QStringLiteral("planet1Combo"))->setCurrentIndex(6); // Saturn moving
    orbCell(&dlg, 0, 0)->setValue(3.0);                                         // on the natal Sonne
    click(&dlg, "okButton");

    const QList<float> &table = typ == 1 ? m_settings.orbenTransit : m_settings.orbenSynastrie;
    const float standard = typ == 1 ? 0.8f : 2.0f;
    // The transit search and the partner aspects read the moving or partner
    // body first: Saturn to Sonne changed, Sonne to Saturn did not.
    QCOMPARE(Orben::partnerOrb(table, 0, 6, 0), 3.0f);
    QCOMPARE(Orben::partnerOrb(table, 0, 0, 6), standard);
    QCOMPARE(Orben::partnerOrb(table, 1, 6, 0), standard);
}

void TestSettingsDialogs::spinBoxLimits()
{
    OrbenDialog dlg(m_settings);
    showAndWait(&dlg);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Orben einstellen"));
    QDoubleSpinBox *spin = orbCell(&dlg, 5, 2);
    QCOMPARE(spin->minimum(), 0.0);
    QCOMPARE(spin->maximum(), 15.0);
    QCOMPARE(spin->decimals(), 1);
    QCOMPARE(spin->singleStep(), 0.5);
    spin->setValue(22.0);
    QCOMPARE(spin->value(), 15.0);
    spin->setValue(-1.0);
    QCOMPARE(spin->value(), 0.0);
    spin->setValue(3.14159);
    QCOMPARE(spin->value(), 3.1);
    QCOMPARE(spin->text(), QStringLiteral("3,1")); // German, whatever the locale
}

void TestSettingsDialogs::orbWheelNeedsFocus()
{
    OrbenDialog dlg(m_settings);
    showAndWait(&dlg);
    QApplication::setActiveWindow(&dlg);
    QDoubleSpinBox *cell = orbCell(&dlg, 3, 1);
    auto wheel = [cell] {
        const QPoint at = cell->rect().center();
        QWheelEvent event(at, cell->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(cell, &event);
    };
    // Scrolling across the grid changes no orb.
    wheel();
    QCOMPARE(cell->value(), 2.5);
    QVERIFY(!cell->hasFocus());
    click(&dlg, "okButton");
    QCOMPARE(Orben::natalOrb(m_settings.orbenRadix, 1, 0, 3), 2.5f);

    OrbenDialog again(m_settings);
    showAndWait(&again);
    QApplication::setActiveWindow(&again);
    QDoubleSpinBox *focused = orbCell(&again, 3, 1);
    focused->setFocus();
    QTRY_VERIFY(focused->hasFocus());
    const QPoint at = focused->rect().center();
    QWheelEvent event(at, focused->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(focused, &event);
    QCOMPARE(focused->value(), 2.0); // the cell being edited follows the wheel
}

void TestSettingsDialogs::orbTypedGerman()
{
    OrbenDialog dlg(m_settings);
    showAndWait(&dlg);
    QApplication::setActiveWindow(&dlg);
    auto type = [](QDoubleSpinBox *cell, const QString &text) {
        cell->setFocus();
        cell->selectAll();
        QTest::keyClicks(cell, text);
    };
    type(orbCell(&dlg, 2, 0), QStringLiteral("3,5"));
    type(orbCell(&dlg, 4, 0), QStringLiteral("20"));

    // 20 is no orb: neither switching planet 1 nor OK takes it, and it is
    // not cut to 15 either.
    QStringList messages;
    auto record = [&messages](QMessageBox *box) {
        messages << box->text();
        box->accept();
    };
    answerNext<QMessageBox>(record, &dlg);
    child<QComboBox>(&dlg, QStringLiteral("planet1Combo"))->setCurrentIndex(1);
    QCOMPARE(child<QComboBox>(&dlg, QStringLiteral("planet1Combo"))->currentIndex(), 0);
    QCOMPARE(dlg.currentPlanet1(), 0);
    answerNext<QMessageBox>(record, &dlg);
    click(&dlg, "okButton");
    QTRY_COMPARE(messages.size(), 2);
    QCOMPARE(messages.at(1), QStringLiteral("„Orb ♂ Mars, Spalte 1“: Bitte einen Wert von 0,0 bis 15,0 eingeben."));
    QVERIFY(dlg.isVisible());
    QCOMPARE(orbCell(&dlg, 4, 0)->text(), QStringLiteral("20"));

    type(orbCell(&dlg, 4, 0), QStringLiteral("12.5"));
    click(&dlg, "okButton");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(Orben::natalOrb(m_settings.orbenRadix, 0, 0, 2), 3.5f);
    QCOMPARE(Orben::natalOrb(m_settings.orbenRadix, 0, 0, 4), 12.5f);
}

void TestSettingsDialogs::untouchedCellsKeepDecimals()
{
    // Orbs read from a default-orb file may carry more decimals than the grid
    // shows (or exceed its range); opening the dialog and pressing OK, or
    // switching planet 1, must not round or cut them.
    const int fine = OrbenDialog::orbIndex(0, 0, 0, 1);
    const int wide = OrbenDialog::orbIndex(0, 6, 0, 2);
    m_settings.orbenRadix[fine] = 7.25f;
    m_settings.orbenRadix[wide] = 18.0f;
    OrbenDialog dlg(m_settings);
    showAndWait(&dlg);
    QCOMPARE(orbCell(&dlg, 1, 0)->value(), 7.3);
    QCOMPARE(orbCell(&dlg, 2, 6)->value(), 15.0);
    child<QComboBox>(&dlg, QStringLiteral("planet1Combo"))->setCurrentIndex(5);
    child<QRadioButton>(&dlg, QStringLiteral("typ2"))->click();
    click(&dlg, "okButton");
    QCOMPARE(m_settings.orbenRadix.at(fine), 7.25f);
    QCOMPARE(m_settings.orbenRadix.at(wide), 18.0f);
}

void TestSettingsDialogs::shortTableRestored()
{
    m_settings.orbenRadix = {1.0f, 2.0f};
    m_settings.orbenTransitHaus.clear();
    OrbenDialog dlg(m_settings);
    QCOMPARE(m_settings.orbenRadix.size(), 2023);
    QCOMPARE(m_settings.orbenTransitHaus.size(), 1428);
    QCOMPARE(orbCell(&dlg, 4, 4)->value(), 2.5);
}

void TestSettingsDialogs::cancelRestoresTables()
{
    const AuInit before = m_settings;
    OrbenDialog dlg(m_settings);
    showAndWait(&dlg);
    orbCell(&dlg, 3, 3)->setValue(9.0);
    child<QRadioButton>(&dlg, QStringLiteral("typ1"))->click(); // written back on switching
    orbCell(&dlg, 4, 4)->setValue(4.5);
    QCOMPARE(m_settings.orbenRadix.at(OrbenDialog::orbIndex(0, 3, 0, 3)), 9.0f);
    click(&dlg, "abbrechenButton");
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(m_settings.orbenRadix, before.orbenRadix);
    QCOMPARE(m_settings.orbenTransit, before.orbenTransit);
}

// --------------------------------------------------------------- FarbenDialog

void TestSettingsDialogs::colourButtonsLaidOut()
{
    FarbenDialog dlg(m_settings);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Farben einstellen"));
    const QStringList planets = {"Sonne",   "Mond",   "Merkur", "Venus",  "Mars",
                                 "Jupiter", "Saturn", "Uranus", "Neptun", "Pluto"};
    for (int i = 0; i < 10; ++i) {
        auto *button = child<QPushButton>(&dlg, QStringLiteral("planet%1").arg(i));
        QCOMPARE(button->size(), QSize(60, 24));
        QCOMPARE(button->property("colorIndex").toInt(), i);
        QCOMPARE(button->property("colorType").toString(), QStringLiteral("planet"));
        QCOMPARE(button->styleSheet(), styleOf(m_settings.planetFarben.at(i)));
        auto *grid = qobject_cast<QGridLayout *>(button->parentWidget()->layout());
        QVERIFY(grid);
        int row = -1, column = -1, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(button), &row, &column, &rs, &cs);
        QCOMPARE(row, i / 2);
        QCOMPARE(column, (i % 2) * 2 + 1);
        auto *label = qobject_cast<QLabel *>(grid->itemAtPosition(row, column - 1)->widget());
        QCOMPARE(label->text(), planets.at(i));
    }
    // The five rows are the major aspects, whose kind indices are not 0..4.
    const QStringList aspects = {"Konjunktion", "Sextil", "Quadrat", "Trigon", "Opposition"};
    for (int j = 0; j < 5; ++j) {
        auto *button = child<QPushButton>(&dlg, QStringLiteral("aspekt%1").arg(j));
        QCOMPARE(button->property("colorType").toString(), QStringLiteral("aspekt"));
        QCOMPARE(button->styleSheet(), styleOf(m_settings.aspektFarben.at(j)));
        auto *grid = qobject_cast<QGridLayout *>(button->parentWidget()->layout());
        QVERIFY(grid);
        int row = -1, column = -1, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(button), &row, &column, &rs, &cs);
        auto *label = qobject_cast<QLabel *>(grid->itemAtPosition(row, column - 1)->widget());
        QVERIFY(label);
        QCOMPARE(label->text(), aspects.at(j));
    }
}

void TestSettingsDialogs::farbenWheelStyle_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("chosen"); // combo index, -1: press "Standard" instead
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("result");

    QTest::newRow("classic by default, high contrast chosen") << 0 << 1 << true << int(RADIX_STIL_KONTRAST);
    QTest::newRow("chosen, then Abbrechen") << 0 << 1 << false << int(RADIX_STIL_KLASSISCH);
    QTest::newRow("back to classic") << 1 << 0 << true << int(RADIX_STIL_KLASSISCH);
    QTest::newRow("modern chosen") << 0 << 2 << true << int(RADIX_STIL_MODERN);
    QTest::newRow("modern back to classic") << 2 << 0 << true << int(RADIX_STIL_KLASSISCH);
    QTest::newRow("Standard gives the modern look") << 1 << -1 << true << int(RADIX_STIL_MODERN);
}

void TestSettingsDialogs::farbenWheelStyle()
{
    QFETCH(int, stored);
    QFETCH(int, chosen);
    QFETCH(bool, ok);
    QFETCH(int, result);
    m_settings.radixStil = qint16(stored);
    FarbenDialog dlg(m_settings);
    auto *combo = child<QComboBox>(&dlg, QStringLiteral("stilCombo"));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentIndex(), stored);
    if (chosen >= 0)
        combo->setCurrentIndex(chosen);
    else
        dlg.onDefault();
    if (ok)
        dlg.onAccept();
    else
        dlg.reject();
    QCOMPARE(int(m_settings.radixStil), result);
}

void TestSettingsDialogs::pickColour_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("pick");
    QTest::addColumn<bool>("ok");

    QTest::newRow("Mars red, OK") << "planet4" << true << true;
    QTest::newRow("Mars red, Abbrechen") << "planet4" << true << false;
    QTest::newRow("picker cancelled, OK") << "planet4" << false << true;
    QTest::newRow("Trigon red, OK") << "aspekt3" << true << true;
}

void TestSettingsDialogs::pickColour()
{
    QFETCH(QString, button);
    QFETCH(bool, pick);
    QFETCH(bool, ok);

    const AuInit before = m_settings;
    const bool planet = button.startsWith(QLatin1String("planet"));
    const int index = button.right(1).toInt();
    const QColor old = planet ? before.planetFarben.at(index) : before.aspektFarben.at(index);
    FarbenDialog dlg(m_settings);
    showAndWait(&dlg);
    auto *target = child<QPushButton>(&dlg, button);
    QString pickerTitle;
    QColor offered;
    answerNext<QColorDialog>(
        [&](QColorDialog *picker) {
            pickerTitle = picker->windowTitle();
            offered = picker->currentColor();
            if (pick) {
                picker->setCurrentColor(QColor(255, 0, 0));
                picker->accept();
            } else {
                picker->reject();
            }
        },
        &dlg);
    target->click();

    QCOMPARE(pickerTitle, QStringLiteral("Farbe wählen"));
    QCOMPARE(offered, old);
    const QColor shown = pick ? QColor(255, 0, 0) : old;
    QCOMPARE(target->styleSheet(), styleOf(shown));
    if (pick)
        QCOMPARE(target->styleSheet(), QStringLiteral("background-color: #ff0000; border: 1px solid black;"));
    QCOMPARE(m_settings.planetFarben, before.planetFarben); // not before "OK"
    QCOMPARE(m_settings.aspektFarben, before.aspektFarben);

    click(&dlg, ok ? "okButton" : "abbrechenButton");
    const QColor stored = planet ? m_settings.planetFarben.at(index) : m_settings.aspektFarben.at(index);
    QCOMPARE(stored, ok ? shown : old);
}

void TestSettingsDialogs::colourStandard_data()
{
    QTest::addColumn<bool>("standard");
    QTest::addColumn<bool>("ok");

    QTest::newRow("edit, Standard, Abbrechen") << true << false;
    QTest::newRow("edit, Standard, OK") << true << true;
    QTest::newRow("edit, Abbrechen") << false << false;
}

void TestSettingsDialogs::colourStandard()
{
    QFETCH(bool, standard);
    QFETCH(bool, ok);
    m_settings.bildschirmFarben[0] = QColor(1, 2, 3);
    m_settings.druckFarben[5] = QColor(4, 5, 6);
    m_settings.planetFarben[2] = QColor(10, 20, 30);
    m_settings.radixStil = RADIX_STIL_KONTRAST;
    const AuInit before = m_settings;
    FarbenDialog dlg(m_settings);
    showAndWait(&dlg);
    answerNext<QColorDialog>(
        [](QColorDialog *picker) {
            picker->setCurrentColor(QColor(0, 0, 255));
            picker->accept();
        },
        &dlg);
    click(&dlg, "planet2");
    QCOMPARE(child<QPushButton>(&dlg, QStringLiteral("planet2"))->styleSheet(), styleOf(QColor(0, 0, 255)));

    if (standard) {
        click(&dlg, "standardButton");
        // The record's colours come back on the buttons, the modern look in
        // the style box.
        QCOMPARE(child<QPushButton>(&dlg, QStringLiteral("planet2"))->styleSheet(), styleOf(QColor(10, 20, 30)));
        QCOMPARE(child<QComboBox>(&dlg, QStringLiteral("stilCombo"))->currentData().toInt(), int(RADIX_STIL_MODERN));
    }
    // Nothing reaches the record before "OK".
    QCOMPARE(m_settings.bildschirmFarben, before.bildschirmFarben);
    QCOMPARE(m_settings.druckFarben, before.druckFarben);
    QCOMPARE(m_settings.planetFarben, before.planetFarben);
    QCOMPARE(m_settings.radixStil, before.radixStil);

    click(&dlg, ok ? "okButton" : "abbrechenButton");
    QCOMPARE(dlg.result(), int(ok ? QDialog::Accepted : QDialog::Rejected));
    const AuInit defaults;
    QCOMPARE(m_settings.bildschirmFarben, ok ? defaults.bildschirmFarben : before.bildschirmFarben);
    QCOMPARE(m_settings.druckFarben, ok ? defaults.druckFarben : before.druckFarben);
    QCOMPARE(m_settings.bildschirmFarben[0], ok ? QColor(192, 192, 192) : QColor(1, 2, 3));
    QCOMPARE(m_settings.druckFarben[5], ok ? QColor(0, 0, 0) : QColor(4, 5, 6));
    // "Standard" leaves the planet and aspect colours as the record has them.
    QCOMPARE(m_settings.planetFarben, before.planetFarben);
    QCOMPARE(m_settings.aspektFarben, before.aspektFarben);
    QCOMPARE(int(m_settings.radixStil), int(ok ? RADIX_STIL_MODERN : RADIX_STIL_KONTRAST));
}

void TestSettingsDialogs::colourOnlyFirstEntries()
{
    m_settings.planetFarben[10] = QColor(1, 1, 1);
    m_settings.planetFarben[16] = QColor(2, 2, 2);
    m_settings.aspektFarben[5] = QColor(3, 3, 3);
    m_settings.aspektFarben[11] = QColor(4, 4, 4);
    const AuInit before = m_settings;
    FarbenDialog dlg(m_settings);
    answerNext<QColorDialog>(
        [](QColorDialog *picker) {
            picker->setCurrentColor(QColor(9, 9, 9));
            picker->accept();
        },
        &dlg);
    click(&dlg, "aspekt4");
    click(&dlg, "okButton");
    QCOMPARE(m_settings.planetFarben.size(), BODY_COUNT);
    QCOMPARE(m_settings.aspektFarben.size(), 12);
    QCOMPARE(m_settings.aspektFarben.at(4), QColor(9, 9, 9));
    QCOMPARE(m_settings.planetFarben.mid(10), before.planetFarben.mid(10));
    QCOMPARE(m_settings.aspektFarben.mid(5), before.aspektFarben.mid(5));
    QCOMPARE(m_settings.planetFarben.mid(0, 10), before.planetFarben.mid(0, 10));
}

// ------------------------------------------------------------------ rendering

void TestSettingsDialogs::textsFitAndShots_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("Horo_typDialog") << QStringLiteral("Horo_typDialog");
    QTest::newRow("SettingsDialog") << QStringLiteral("SettingsDialog");
    QTest::newRow("OrbenDialog") << QStringLiteral("OrbenDialog");
    QTest::newRow("FarbenDialog") << QStringLiteral("FarbenDialog");
}

// Every label, button and check box shows its whole text and every child lies
// inside the dialog. With VELMORA_SHOT_DIR set, the dialog is also written
// there as PNG.
void TestSettingsDialogs::textsFitAndShots()
{
    QFETCH(QString, which);
    std::unique_ptr<QDialog> dlg;
    if (which == QLatin1String("Horo_typDialog"))
        dlg = std::make_unique<Horo_typDialog>(m_settings);
    else if (which == QLatin1String("SettingsDialog"))
        dlg = std::make_unique<SettingsDialog>(m_settings);
    else if (which == QLatin1String("OrbenDialog"))
        dlg = std::make_unique<OrbenDialog>(m_settings);
    else
        dlg = std::make_unique<FarbenDialog>(m_settings);
    showAndWait(dlg.get());

    const QRect inside = dlg->rect();
    for (QWidget *w : dlg->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != dlg.get())
            continue;
        const QRect r(w->mapTo(dlg.get(), QPoint(0, 0)), w->size());
        // Cells of the orb grid are clipped by its viewport, as in any table,
        // and so are the contents of a scroll area.
        bool inTable = false;
        for (QWidget *p = w->parentWidget(); p && p != dlg.get(); p = p->parentWidget())
            inTable = inTable || qobject_cast<QTableWidget *>(p) || qobject_cast<QScrollArea *>(p);
        if (!inTable)
            QVERIFY2(inside.contains(r), qPrintable(w->objectName() + QLatin1Char(' ') + w->metaObject()->className()));
        if (auto *label = qobject_cast<QLabel *>(w))
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (!button->text().isEmpty())
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        }
    }
    if (which == QLatin1String("OrbenDialog")) {
        // All 13 rows of the grid are visible without scrolling.
        auto *table = child<QTableWidget>(dlg.get(), QStringLiteral("orbTable"));
        QVERIFY(table->viewport()->height() >= 13 * 30);
        QCOMPARE(table->verticalHeader()->sectionSize(0), 30);
    }
    const QString shots = qEnvironmentVariable("VELMORA_SHOT_DIR");
    if (!shots.isEmpty())
        QVERIFY(dlg->grab().save(shots + QLatin1Char('/') + which + QStringLiteral(".png")));
}

void TestSettingsDialogs::programSettingsShowsDirectories()
{
    ProgrammEinstellungenDialog dlg(QStringLiteral("/daten/./verzeichnis/"), QStringLiteral("/usr/share/libswe/ephe"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Programm-Einstellungen"));
    QCOMPARE(child<QLabel>(&dlg, QStringLiteral("datenVerzeichnis"))->text(), QStringLiteral("/daten/verzeichnis"));
    QCOMPARE(child<QLabel>(&dlg, QStringLiteral("epheVerzeichnis"))->text(), QStringLiteral("/usr/share/libswe/ephe"));
}

void TestSettingsDialogs::programSettingsStoresLanguage_data()
{
    QTest::addColumn<QByteArray>("before"); // velmora.conf; empty for none
    QTest::addColumn<QString>("shown");     // what the box shows first
    QTest::addColumn<QString>("choose");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QByteArray>("after"); // empty: no file written

    QTest::newRow("no file, English, OK") << QByteArray() << "system"
                                          << "en" << true << QByteArray("language=en\n");
    QTest::newRow("no file, English, cancel") << QByteArray() << "system"
                                              << "en" << false << QByteArray();
    QTest::newRow("English back to the system") << QByteArray("language=en\n") << "en"
                                                << "system" << true << QByteArray("language=system\n");
    QTest::newRow("German kept, OK") << QByteArray("language=de\n") << "de"
                                     << "de" << true << QByteArray("language=de\n");
}

void TestSettingsDialogs::programSettingsStoresLanguage()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, shown);
    QFETCH(QString, choose);
    QFETCH(bool, accept);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString conf = dir.filePath(QStringLiteral("velmora.conf"));
    if (!before.isEmpty()) {
        QFile file(conf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    ProgrammEinstellungenDialog dlg(dir.path(), QString());
    auto *box = child<QComboBox>(&dlg, QStringLiteral("sprache"));
    QCOMPARE(box->currentData().toString(), shown);
    box->setCurrentIndex(box->findData(choose));
    QCOMPARE(dlg.choice(), choose);
    click(&dlg, accept ? "okButton" : "abbrechenButton");
    QCOMPARE(dlg.result(), accept ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QFile file(conf);
    QCOMPARE(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), after.isEmpty() ? before : after);
}

QTEST_MAIN(TestSettingsDialogs)
#include "tst_settingsdialogs.moc"
