// The zone companion reader: any bytes are read without crash or runaway
// allocation; a companion is either taken whole, with every id one the tz
// database knows, or refused with one line naming the file; and a place
// beside it only ever takes such an id.
#include "BirthTimeZone.h"
#include "FuzzSupport.h"
#include "LegacyCodec.h"
#include "OrteDB.h"
#include "PlaceZones.h"

using namespace zenta;

namespace {

bool isOneLine(const QString &text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029)
            return false;
    }
    return true;
}

// One place whose key the seed's lines use (Ulm, Germany).
const QString &placeFile()
{
    static const QString path = [] {
        Orte ulm;
        ulm.aktiv = true;
        ulm.name = QStringLiteral("Ulm");
        ulm.land = QStringLiteral("DE");
        ulm.breite = 48.39841;
        ulm.laenge = 9.99155;
        ulm.zeitzone = 1.0f;
        OrteDB db;
        db.add(ulm);
        const QString file = fuzz::workDir().filePath(QStringLiteral("orte-schreiben.dat"));
        if (!db.save(file))
            std::abort();
        QFile::remove(PlaceZones::companionPath(file));
        const QString target = fuzz::workDir().filePath(QStringLiteral("orte.dat"));
        QFile::remove(target);
        if (!QFile::rename(file, target))
            std::abort();
        return target;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString places = placeFile();
    const QString tz = fuzz::prepare(data, size, "orte.tz");

    PlaceZones zones;
    const PlaceZones::ReadResult read = zones.read(tz);
    fuzz::check(read != PlaceZones::Missing);
    if (read == PlaceZones::Failed)
        fuzz::check(zones.count() == 0 && zones.error().contains(tz) && isOneLine(zones.error()));
    else
        fuzz::check(zones.error().isEmpty() && qint64(zones.count()) * 8 <= qint64(size));

    OrteDB db;
    const int n = db.load(places);
    fuzz::check(db.zoneFileFailed() == (read == PlaceZones::Failed));
    fuzz::check(n == (read == PlaceZones::Failed ? -1 : 1));
    if (n == 1) {
        const QString id = db.getByIndex(0).tzId;
        fuzz::check(id.isEmpty() || (BirthTimeZone::isKnownId(id) && isOneLine(id)));
    }
    return 0;
}
