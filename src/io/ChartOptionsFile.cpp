#include "ChartOptionsFile.h"

#include "AtomicFile.h"
#include "IoLogging.h"
#include "SafeFile.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace zenta {
namespace ChartOptionsFile {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ChartOptionsFile)
};

const char *const MinorAspectKeys[MINOR_ASPECT_COUNT] = {"semi-square", "sesquiquadrate", "quintile", "biquintile"};

// The reader's collected complaints; one line per refused value.
class Complaints
{
public:
    explicit Complaints(QString *out)
        : m_out(out)
    {}
    void add(const QString &key)
    {
        if (!m_out)
            return;
        if (!m_out->isEmpty())
            m_out->append(QLatin1Char('\n'));
        m_out->append(Text::tr("Ungültiger Wert für „%1“, es gilt die Voreinstellung.").arg(key));
    }

private:
    QString *m_out;
};

void readOrb(const QJsonObject &object, const QString &key, double max, double &target, Complaints &complaints)
{
    if (!object.contains(key))
        return;
    const QJsonValue value = object.value(key);
    const double orb = value.toDouble(-1.0);
    if (!value.isDouble() || orb < 0.0 || orb > max) {
        complaints.add(key);
        return;
    }
    target = orb;
}

void readBool(const QJsonObject &object, const QString &key, bool &target, Complaints &complaints)
{
    if (!object.contains(key))
        return;
    const QJsonValue value = object.value(key);
    if (!value.isBool()) {
        complaints.add(key);
        return;
    }
    target = value.toBool();
}

// An enumeration stored as one of words; the index of the word read.
template<typename Enum, int N>
void readWord(const QJsonObject &object, const QString &key, const char *const (&words)[N], Enum &target,
              Complaints &complaints)
{
    if (!object.contains(key))
        return;
    const QString word = object.value(key).toString();
    for (int i = 0; i < N; ++i) {
        if (word == QLatin1String(words[i])) {
            target = Enum(i);
            return;
        }
    }
    complaints.add(key);
}

const char *const RulershipWords[] = {"modern", "traditional"};
const char *const ZodiacWords[] = {"tropical", "sidereal"};

// The library's predefined ayanamsas are numbered from 0 upwards, fewer than
// a hundred of them; the computation checks the number against the library.
constexpr int MaxAyanamsa = 99;

} // namespace

QString fileName()
{
    return QStringLiteral("velmora-options.json");
}

QJsonObject toJson(const ChartOptions &options)
{
    QJsonObject minor;
    for (int i = 0; i < MINOR_ASPECT_COUNT; ++i) {
        const MinorAspectSetting &setting = options.minorAspects.at(size_t(i));
        minor.insert(QLatin1String(MinorAspectKeys[i]),
                     QJsonObject{{"enabled", setting.enabled}, {"orb", setting.orb}});
    }
    return QJsonObject{
        {"minorAspects", minor},
        {"parallelOrb", options.parallelOrb},
        {"fixedStarOrb", options.fixedStarOrb},
        {"rulership", QLatin1String(RulershipWords[int(options.rulership)])},
        {"dialSize", options.dialSize},
        {"midpointOrb", options.midpointOrb},
        {"uranian", options.uranian},
        {"zodiac", QLatin1String(ZodiacWords[int(options.zodiac)])},
        {"ayanamsa", options.ayanamsa},
        {"voidWithModernPlanets", options.voidWithModernPlanets},
        {"directionOrb", options.directionOrb},
        {"mapInMundo", options.mapInMundo},
        {"calendarPeriodsAllDay", options.calendarPeriodsAllDay},
    };
}

void fromJson(const QJsonObject &object, ChartOptions &options, QString *warning)
{
    Complaints complaints(warning);
    const QJsonObject minor = object.value(QLatin1String("minorAspects")).toObject();
    for (int i = 0; i < MINOR_ASPECT_COUNT; ++i) {
        const QString key = QLatin1String(MinorAspectKeys[i]);
        if (!minor.contains(key))
            continue;
        const QJsonObject entry = minor.value(key).toObject();
        MinorAspectSetting &setting = options.minorAspects.at(size_t(i));
        readBool(entry, QStringLiteral("enabled"), setting.enabled, complaints);
        readOrb(entry, QStringLiteral("orb"), MAX_OPTION_ORB, setting.orb, complaints);
    }
    readOrb(object, QStringLiteral("parallelOrb"), MAX_OPTION_ORB, options.parallelOrb, complaints);
    readOrb(object, QStringLiteral("fixedStarOrb"), MAX_FIXED_STAR_ORB, options.fixedStarOrb, complaints);
    readWord(object, QStringLiteral("rulership"), RulershipWords, options.rulership, complaints);
    if (object.contains(QLatin1String("dialSize"))) {
        const double size = object.value(QLatin1String("dialSize")).toDouble();
        if (size == 90.0 || size == 45.0 || size == 22.5 || size == 360.0)
            options.dialSize = size;
        else
            complaints.add(QStringLiteral("dialSize"));
    }
    readOrb(object, QStringLiteral("midpointOrb"), MAX_OPTION_ORB, options.midpointOrb, complaints);
    readBool(object, QStringLiteral("uranian"), options.uranian, complaints);
    readWord(object, QStringLiteral("zodiac"), ZodiacWords, options.zodiac, complaints);
    if (object.contains(QLatin1String("ayanamsa"))) {
        const QJsonValue value = object.value(QLatin1String("ayanamsa"));
        const int number = value.toInt(-1);
        if (value.isDouble() && number >= 0 && number <= MaxAyanamsa && value.toDouble() == number)
            options.ayanamsa = number;
        else
            complaints.add(QStringLiteral("ayanamsa"));
    }
    readBool(object, QStringLiteral("voidWithModernPlanets"), options.voidWithModernPlanets, complaints);
    readOrb(object, QStringLiteral("directionOrb"), MAX_OPTION_ORB, options.directionOrb, complaints);
    readBool(object, QStringLiteral("mapInMundo"), options.mapInMundo, complaints);
    readBool(object, QStringLiteral("calendarPeriodsAllDay"), options.calendarPeriodsAllDay, complaints);
}

namespace {

// The file's object; an empty one for a missing file. False for a file that
// cannot be read or is no JSON object.
bool readObject(const QString &path, QJsonObject &object, QString *error)
{
    QByteArray bytes;
    switch (SafeFile::read(path, SafeFile::MaxSettingsFileBytes, bytes, error)) {
    case SafeFile::Missing: object = QJsonObject(); return true;
    case SafeFile::Failed: return false;
    case SafeFile::Read: break;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        if (error)
            *error = Text::tr("Die Einstellungsdatei %1 ist beschädigt (kein JSON-Objekt).").arg(path);
        return false;
    }
    object = document.object();
    return true;
}

} // namespace

bool read(const QString &path, ChartOptions &options, QString *error, QString *warning)
{
    QJsonObject object;
    if (!readObject(path, object, error))
        return false;
    ChartOptions read;
    fromJson(object, read, warning);
    options = read;
    return true;
}

bool write(const QString &path, const ChartOptions &options, QString *error)
{
    if (!SafeFile::checkDataTarget(path, error))
        return false;
    // Keys of a newer version stay; a damaged file holds nothing worth
    // keeping and is replaced.
    QJsonObject object;
    if (!readObject(path, object, nullptr))
        object = QJsonObject();
    const QJsonObject own = toJson(options);
    for (auto it = own.begin(); it != own.end(); ++it) {
        if (it.key() == QLatin1String("minorAspects")) {
            QJsonObject merged = object.value(it.key()).toObject();
            const QJsonObject minor = it.value().toObject();
            for (auto m = minor.begin(); m != minor.end(); ++m)
                merged.insert(m.key(), m.value());
            object.insert(it.key(), merged);
        } else {
            object.insert(it.key(), it.value());
        }
    }
    if (!AtomicFile::write(path, QJsonDocument(object).toJson(QJsonDocument::Indented), error)) {
        qCWarning(lcIo) << "ChartOptionsFile - nicht gespeichert:" << (error ? *error : QString());
        return false;
    }
    return true;
}

} // namespace ChartOptionsFile
} // namespace zenta
