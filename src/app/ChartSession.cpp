#include "ChartSession.h"
#include "DateText.h"

#include "AtomicFile.h"
#include "AuInit.h"
#include "ChartCalc.h"
#include "ChartService.h"
#include "ChartTechniques.h"
#include "Names.h"
#include "PersonDB.h"
#include "Radix.h"
#include "SafeFile.h"
#include "TechniqueNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>

namespace zenta::ChartSession {

namespace {

// The texts of this file share one translation context.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ChartSession)
};

QJsonObject personToJson(const RadixFix &p)
{
    QJsonObject o;
    o.insert(QStringLiteral("index"), p.index);
    o.insert(QStringLiteral("vorname"), p.vorname);
    o.insert(QStringLiteral("name"), p.name);
    o.insert(QStringLiteral("beruf"), p.beruf);
    o.insert(QStringLiteral("ort"), p.ort);
    o.insert(QStringLiteral("land"), p.land);
    o.insert(QStringLiteral("tag"), p.tag);
    o.insert(QStringLiteral("monat"), p.monat);
    o.insert(QStringLiteral("jahr"), p.jahr);
    o.insert(QStringLiteral("zeit"), p.zeit);
    o.insert(QStringLiteral("sommerzeit"), p.sommerzeit);
    o.insert(QStringLiteral("zeitzone"), double(p.zeitzone));
    o.insert(QStringLiteral("laenge"), p.laenge);
    o.insert(QStringLiteral("breite"), p.breite);
    if (!p.zoneId.isEmpty())
        o.insert(QStringLiteral("zoneId"), p.zoneId);
    return o;
}

// Refuses descriptions whose numbers could not come from a person record.
bool personFromJson(const QJsonObject &o, RadixFix &p)
{
    for (const char *key : {"tag", "monat", "jahr", "zeit", "zeitzone", "laenge", "breite"}) {
        if (!o.value(QLatin1String(key)).isDouble())
            return false;
    }
    // Texts no person record can hold make a damaged description.
    for (const char *key : {"vorname", "name", "beruf", "ort", "land"}) {
        if (o.value(QLatin1String(key)).toString().size() > PersonDB::MaxRecordStringBytes)
            return false;
    }
    p.index = o.value(QStringLiteral("index")).toInt();
    p.vorname = o.value(QStringLiteral("vorname")).toString();
    p.name = o.value(QStringLiteral("name")).toString();
    p.beruf = o.value(QStringLiteral("beruf")).toString();
    p.ort = o.value(QStringLiteral("ort")).toString();
    p.land = o.value(QStringLiteral("land")).toString();
    const int tag = o.value(QStringLiteral("tag")).toInt();
    const int monat = o.value(QStringLiteral("monat")).toInt();
    const int jahr = o.value(QStringLiteral("jahr")).toInt();
    const double zeit = o.value(QStringLiteral("zeit")).toDouble();
    const double zone = o.value(QStringLiteral("zeitzone")).toDouble();
    const double laenge = o.value(QStringLiteral("laenge")).toDouble();
    const double breite = o.value(QStringLiteral("breite")).toDouble();
    if (tag < 1 || tag > 31 || monat < 1 || monat > 12 || jahr < -5000 || jahr > 5000 ||
        !(zeit >= 0.0 && zeit < 24.0) || !(std::fabs(zone) <= 24.0) || !(std::fabs(laenge) <= 180.0) ||
        !(std::fabs(breite) <= 90.0))
        return false;
    p.tag = qint16(tag);
    p.monat = qint16(monat);
    p.jahr = qint16(jahr);
    p.zeit = zeit;
    p.sommerzeit = o.value(QStringLiteral("sommerzeit")).toDouble();
    p.zeitzone = float(zone);
    p.laenge = laenge;
    p.breite = breite;
    p.zoneId = o.value(QStringLiteral("zoneId")).toString();
    return true;
}

} // namespace

QString fileName()
{
    return QStringLiteral("velmora.ini");
}

bool canDescribe(const Radix &chart)
{
    if (chart.partner.isNull())
        return true;
    return chart.horoTyp == HoroSynastrie || chart.horoTyp == HoroTransit;
}

QJsonObject describe(const Radix &chart)
{
    QJsonObject o;
    o.insert(QStringLiteral("person"), personToJson(chart.fix));
    o.insert(QStringLiteral("hausSystem"), int(chart.hausSystem));
    o.insert(QStringLiteral("horoTyp"), chart.partner.isNull() ? int(HoroRadix) : int(chart.horoTyp));
    if (!chart.partner.isNull())
        o.insert(QStringLiteral("partner"), personToJson(chart.partner->fix));
    return o;
}

bool rebuild(const QJsonObject &description, const AuInit &settings, Radix &chart, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const int horoTyp = description.value(QStringLiteral("horoTyp")).toInt(-1);
    const int hausSystem = description.value(QStringLiteral("hausSystem")).toInt(-1);
    if (horoTyp < HoroRadix || horoTyp > HoroTransit || hausSystem < 0 || hausSystem >= HOUSE_SYSTEM_COUNT)
        return fail(Text::tr("Unbekannte Horoskopart"));
    ChartRequest request;
    request.chartType = horoTyp;
    request.hausSystem = hausSystem;
    if (!personFromJson(description.value(QStringLiteral("person")).toObject(), request.person))
        return fail(Text::tr("Ungültige Geburtsdaten"));
    if (horoTyp != HoroRadix) {
        if (!personFromJson(description.value(QStringLiteral("partner")).toObject(), request.partner))
            return fail(Text::tr("Ungültige Daten der zweiten Person"));
        request.hasPartner = true;
    }
    Radix built;
    ChartService service;
    const ChartService::Outcome outcome = service.computeChart(request, settings, built);
    if (outcome.failed())
        return fail(Text::tr("Fehler bei der Berechnung: %1").arg(outcome.reason));
    chart = built;
    return true;
}

QJsonObject describeTechnique(const ChartRequest &request)
{
    QJsonObject o;
    o.insert(QStringLiteral("technik"), TechniqueNames::id(request.technique));
    o.insert(QStringLiteral("hausSystem"), request.hausSystem);
    o.insert(QStringLiteral("person"), personToJson(request.person));
    if (request.hasPartner)
        o.insert(QStringLiteral("partner"), personToJson(request.partner));
    o.insert(QStringLiteral("zielJd"), request.targetJd);
    o.insert(QStringLiteral("jahr"), request.year);
    if (request.technique == Technique::Harmonic)
        o.insert(QStringLiteral("harmonische"), request.harmonic);
    o.insert(QStringLiteral("winkel"), int(request.angles));
    if (request.returnAtOtherPlace) {
        o.insert(QStringLiteral("ortName"), request.returnPlace);
        o.insert(QStringLiteral("ortLaenge"), request.returnLon);
        o.insert(QStringLiteral("ortBreite"), request.returnLat);
        o.insert(QStringLiteral("ortZeitzone"), request.returnZone);
    }
    return o;
}

bool isTechnique(const QJsonObject &description)
{
    return description.contains(QStringLiteral("technik"));
}

bool rebuildTechnique(const QJsonObject &description, const AuInit &settings, ChartRequest &request,
                      ChartResult &result, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    ChartRequest built;
    const int hausSystem = description.value(QStringLiteral("hausSystem")).toInt(-1);
    if (!TechniqueNames::fromId(description.value(QStringLiteral("technik")).toString(), built.technique) ||
        built.technique == Technique::Radix || hausSystem < 0 || hausSystem >= HOUSE_SYSTEM_COUNT)
        return fail(Text::tr("Unbekannte Horoskopart"));
    built.hausSystem = hausSystem;
    if (!personFromJson(description.value(QStringLiteral("person")).toObject(), built.person))
        return fail(Text::tr("Ungültige Geburtsdaten"));
    if (ChartTechniques::needsPartner(built.technique)) {
        if (!personFromJson(description.value(QStringLiteral("partner")).toObject(), built.partner))
            return fail(Text::tr("Ungültige Daten der zweiten Person"));
        built.hasPartner = true;
    }
    const double targetJd = description.value(QStringLiteral("zielJd")).toDouble();
    const int year = description.value(QStringLiteral("jahr")).toInt(built.year);
    const int angles = description.value(QStringLiteral("winkel")).toInt(0);
    if (!std::isfinite(targetJd) || angles < 0 || angles > int(ProgressedAngles::Naibod))
        return fail(Text::tr("Ungültige Daten der Technik"));
    const int harmonic = description.value(QStringLiteral("harmonische")).toInt(built.harmonic);
    if (harmonic < MIN_HARMONIC || harmonic > MAX_HARMONIC)
        return fail(Text::tr("Ungültige Daten der Technik"));
    built.harmonic = harmonic;
    built.targetJd = targetJd;
    built.year = year;
    built.angles = ProgressedAngles(angles);
    if (description.contains(QStringLiteral("ortName"))) {
        built.returnAtOtherPlace = true;
        built.returnPlace = description.value(QStringLiteral("ortName")).toString();
        built.returnLon = description.value(QStringLiteral("ortLaenge")).toDouble();
        built.returnLat = description.value(QStringLiteral("ortBreite")).toDouble();
        built.returnZone = description.value(QStringLiteral("ortZeitzone")).toDouble();
        if (!(std::fabs(built.returnLon) <= 180.0) || !(std::fabs(built.returnLat) <= 90.0) ||
            !(std::fabs(built.returnZone) <= 24.0))
            return fail(Text::tr("Ungültige Daten der Technik"));
    }
    ChartTechniques techniques;
    ChartResult computed;
    const CalcStatus status = techniques.compute(built, settings, computed);
    if (status.failed())
        return fail(Text::tr("Fehler bei der Berechnung: %1").arg(status.reason));
    request = built;
    result = computed;
    return true;
}

QString toText(const QJsonObject &description)
{
    return QString::fromUtf8(QJsonDocument(description).toJson(QJsonDocument::Compact));
}

QJsonObject fromText(const QString &text)
{
    if (text.size() > MaxDescriptionChars)
        return QJsonObject();
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    return doc.isObject() ? doc.object() : QJsonObject();
}

namespace {

// QSettings parses and writes its INI format only in a file of its own. It
// gets a private copy in a temporary directory, so that it never opens,
// locks or replaces the file of the data directory itself.
QString privateCopyPath(const QTemporaryDir &dir)
{
    return QDir(dir.path()).filePath(QStringLiteral("session.ini"));
}

bool readBytes(const QByteArray &bytes, QVariantMap &values, QString *error)
{
    QTemporaryDir dir;
    QFile copy(privateCopyPath(dir));
    if (!dir.isValid() || !copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.flush()) {
        if (error)
            *error = Text::tr("Kein Platz für eine temporäre Datei: %1").arg(dir.errorString());
        return false;
    }
    copy.close();
    QSettings ini(copy.fileName(), QSettings::IniFormat);
    const QStringList keys = ini.allKeys();
    for (const QString &key : keys)
        values.insert(key, ini.value(key));
    return true;
}

} // namespace

bool readFile(const QString &path, QVariantMap &values, QString *error)
{
    values.clear();
    QByteArray bytes;
    switch (SafeFile::read(path, SafeFile::MaxSettingsFileBytes, bytes, error)) {
    case SafeFile::Missing: return true;
    case SafeFile::Failed: return false;
    case SafeFile::Read: break;
    }
    return readBytes(bytes, values, error);
}

bool writeFile(const QString &path, const QVariantMap &values, QString *error)
{
    // Checked before anything is put together, so that a refused target
    // gives its own reason.
    if (!SafeFile::checkDataTarget(path, error))
        return false;
    QVariantMap merged;
    QString readError;
    if (!readFile(path, merged, &readError))
        merged.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        merged.insert(it.key(), it.value());

    QTemporaryDir dir;
    if (!dir.isValid()) {
        if (error)
            *error = Text::tr("Kein Platz für eine temporäre Datei: %1").arg(dir.errorString());
        return false;
    }
    const QString copyPath = privateCopyPath(dir);
    {
        QSettings ini(copyPath, QSettings::IniFormat);
        for (auto it = merged.cbegin(); it != merged.cend(); ++it)
            ini.setValue(it.key(), it.value());
        ini.sync();
        if (ini.status() != QSettings::NoError) {
            if (error)
                *error = Text::tr("Kann Datei nicht schreiben: %1 (temporäre Kopie)").arg(path);
            return false;
        }
    }
    QByteArray bytes;
    if (SafeFile::read(copyPath, SafeFile::MaxSettingsFileBytes, bytes, error) != SafeFile::Read)
        return false;
    return AtomicFile::write(path, bytes, error);
}

namespace {

const char *const KEY_TABS = "Sitzung/Tabs";
const char *const KEY_CURRENT = "Sitzung/Aktiv";
const char *const KEY_RECENT = "Sitzung/Zuletzt";
const char *const KEY_STIL = "Anzeige/Radixstil";

QString fullName(const QJsonObject &person)
{
    QString name = person.value(QStringLiteral("vorname")).toString();
    const QString surname = person.value(QStringLiteral("name")).toString();
    if (!surname.isEmpty())
        name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + surname;
    return name;
}

} // namespace

QJsonObject describeTab(const Radix &chart, const ChartRequest *technique)
{
    if (technique)
        return describeTechnique(*technique);
    if (canDescribe(chart))
        return describe(chart);
    return {};
}

bool load(const QString &path, State &state, QString *error)
{
    state = State();
    QVariantMap ini;
    if (!readFile(path, ini, error))
        return false;
    if (ini.isEmpty())
        return true;
    state.stored = true;
    const int stil = ini.value(QLatin1String(KEY_STIL), int(RADIX_STIL_KLASSISCH)).toInt();
    state.wheelStyle = stil == RADIX_STIL_KONTRAST || stil == RADIX_STIL_MODERN ? stil : int(RADIX_STIL_KLASSISCH);
    const QStringList recent = ini.value(QLatin1String(KEY_RECENT)).toStringList();
    for (const QString &text : recent) {
        const QJsonObject entry = fromText(text);
        if (!entry.isEmpty() && state.recent.size() < MaxRecent)
            state.recent << entry;
    }
    const QStringList tabs = ini.value(QLatin1String(KEY_TABS)).toStringList();
    for (const QString &text : tabs)
        state.tabs << fromText(text);
    state.current = ini.value(QLatin1String(KEY_CURRENT), -1).toInt();
    return true;
}

bool save(const QString &path, const State &state, QString *error)
{
    QStringList tabs;
    for (const QJsonObject &tab : state.tabs)
        tabs << toText(tab);
    QStringList recent;
    for (const QJsonObject &entry : state.recent)
        recent << toText(entry);
    QVariantMap ini;
    ini.insert(QLatin1String(KEY_TABS), tabs);
    ini.insert(QLatin1String(KEY_CURRENT), state.current);
    ini.insert(QLatin1String(KEY_RECENT), recent);
    ini.insert(QLatin1String(KEY_STIL), state.wheelStyle);
    return writeFile(path, ini, error);
}

void remember(QList<QJsonObject> &recent, const Radix &chart)
{
    if (!canDescribe(chart))
        return;
    const QJsonObject entry = describe(chart);
    recent.removeAll(entry);
    recent.prepend(entry);
    while (recent.size() > MaxRecent)
        recent.removeLast();
}

QStringList recentTitles(const QList<QJsonObject> &recent)
{
    QStringList titles;
    for (const QJsonObject &entry : recent) {
        QString name = fullName(entry.value(QStringLiteral("person")).toObject());
        if (name.isEmpty())
            name = Names::chartType(HoroRadix);
        const QJsonObject partner = entry.value(QStringLiteral("partner")).toObject();
        switch (entry.value(QStringLiteral("horoTyp")).toInt()) {
        case HoroSynastrie:
            titles << Text::tr("%1: %2 / %3").arg(Names::chartType(HoroSynastrie), name, fullName(partner));
            break;
        case HoroTransit:
            titles << Text::tr("%1: %2 (%3)")
                          .arg(Names::chartType(HoroTransit), name,
                               DateText::date(partner.value(QStringLiteral("tag")).toInt(),
                                              partner.value(QStringLiteral("monat")).toInt(),
                                              partner.value(QStringLiteral("jahr")).toInt()));
            break;
        default: titles << name; break;
        }
    }
    return titles;
}

} // namespace zenta::ChartSession
