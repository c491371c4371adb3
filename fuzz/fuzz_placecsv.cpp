// The CSV import: any bytes import without crash, hang or runaway allocation;
// a refused file adds nothing; and what is imported is written as a place file
// that reads back exactly as imported (the round trip a user relies on when
// turning a gazetteer into a place file).
#include "FuzzSupport.h"
#include "OrteDB.h"
#include "PlaceCsv.h"

#include <cstring>

using namespace zenta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::prepare(data, size, "orte.csv");

    OrteDB db;
    QString error;
    int skipped = -1;
    const int n = importPlacesCsv(path, db, &error, &skipped);
    if (n < 0) {
        fuzz::check(db.count() == 0 && !error.isEmpty());
        return 0;
    }
    fuzz::check(n == db.count() && skipped >= 0);
    if (n == 0)
        return 0;

    const QString copy = fuzz::workDir().filePath(QStringLiteral("import.dat"));
    fuzz::check(db.save(copy));
    OrteDB back;
    fuzz::check(back.load(copy) == n);
    for (int i = 0; i < n; ++i) {
        const Orte a = db.getByIndex(i);
        const Orte b = back.getByIndex(i);
        fuzz::check(!a.name.isEmpty() && a.name == b.name && a.land == b.land && b.aktiv &&
                    std::memcmp(&a.breite, &b.breite, sizeof a.breite) == 0 &&
                    std::memcmp(&a.laenge, &b.laenge, sizeof a.laenge) == 0 &&
                    std::memcmp(&a.zeitzone, &b.zeitzone, sizeof a.zeitzone) == 0);
        fuzz::check(b.breite >= -90.0 && b.breite <= 90.0 && b.laenge >= -180.0 && b.laenge <= 180.0);
    }
    return 0;
}
