// The person file reader: any bytes load without crash or runaway allocation,
// and what save writes of the loaded persons reads back unchanged.
#include "FuzzSupport.h"
#include "PersonDB.h"

#include <cstring>

using namespace zenta;

namespace {

bool same(const RadixFix &a, const RadixFix &b)
{
    return a.name == b.name && a.vorname == b.vorname && a.beruf == b.beruf && a.ort == b.ort && a.land == b.land &&
           a.tag == b.tag && a.monat == b.monat && a.jahr == b.jahr && a.referenz == b.referenz &&
           a.notizOffset == b.notizOffset && std::memcmp(&a.zeit, &b.zeit, sizeof a.zeit) == 0 &&
           std::memcmp(&a.laenge, &b.laenge, sizeof a.laenge) == 0 &&
           std::memcmp(&a.breite, &b.breite, sizeof a.breite) == 0 &&
           std::memcmp(&a.zeitzone, &b.zeitzone, sizeof a.zeitzone) == 0;
}

// getAll sorts unstably, so the persons are compared by record index.
QList<RadixFix> byIndex(const QList<RadixFix> &persons)
{
    QList<RadixFix> out(persons.size());
    for (const RadixFix &p : persons) {
        fuzz::check(p.index >= 0 && p.index < persons.size());
        out[p.index] = p;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::prepare(data, size, "zentanam.dat");
    const QString dir = fuzz::workDir().path();

    PersonDB db;
    const int n = db.load(dir);
    fuzz::check(n >= 0 && n == db.count() && qint64(n) * 73 <= qint64(size));
    const QList<RadixFix> all = db.getAll();
    fuzz::check(all.size() == n);
    db.search(QStringLiteral("a"), 100);
    if (n > 0)
        db.search(all.first().name.left(2), 10);

    fuzz::check(db.save());
    PersonDB back;
    fuzz::check(back.load(dir) == n);
    const QList<RadixFix> before = byIndex(db.getAll());
    const QList<RadixFix> after = byIndex(back.getAll());
    for (int i = 0; i < n; ++i)
        fuzz::check(same(before.at(i), after.at(i)));
    return 0;
}
