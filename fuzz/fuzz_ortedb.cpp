// The place file reader: any bytes load without crash or runaway allocation,
// the start-up load of the three files as well, and what save writes of the
// loaded places reads back unchanged.
#include "FuzzSupport.h"
#include "OrteDB.h"

#include <cstring>

using namespace zenta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::prepare(data, size, "zentaorg.dat");

    OrteDB all;
    const int fromAll = all.loadAll(fuzz::workDir().path());
    fuzz::check(fromAll >= 0 && fromAll == all.count());

    OrteDB db;
    const int n = db.load(path);
    fuzz::check(n >= fromAll && qint64(n) * 35 <= qint64(size));
    db.search(QStringLiteral("m"), 100);
    if (n > 0) {
        const Orte first = db.getByIndex(0);
        fuzz::check(db.getByName(first.name).aktiv);
        db.search(first.name.left(3), 5);
    }

    const QString copy = fuzz::workDir().filePath(QStringLiteral("kopie.dat"));
    fuzz::check(db.save(copy));
    OrteDB back;
    fuzz::check(back.load(copy) == n);
    for (int i = 0; i < n; ++i) {
        const Orte a = db.getByIndex(i);
        const Orte b = back.getByIndex(i);
        fuzz::check(a.name == b.name && a.land == b.land && b.index == i &&
                    std::memcmp(&a.breite, &b.breite, sizeof a.breite) == 0 &&
                    std::memcmp(&a.laenge, &b.laenge, sizeof a.laenge) == 0 &&
                    std::memcmp(&a.zeitzone, &b.zeitzone, sizeof a.zeitzone) == 0);
    }
    return 0;
}
