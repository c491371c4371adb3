// Load and search figures of the place and person databases at the sizes a
// long-time user reaches: 100,000 places and 50,000 persons.
#include "OrteDB.h"
#include "PersonDB.h"
#include "Radix.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace zenta;

namespace {

constexpr int PLACES = 100000;
constexpr int PERSONS = 50000;
constexpr int RUNS = 15;

const char *const SYLLABLES[] = {"Ber",  "lin", "Mün", "chen", "Ham",   "burg", "Kö",  "ln",  "Dorf",  "stadt", "Bach",
                                 "heim", "Neu", "Alt", "Ober", "Unter", "Wald", "see", "Bad", "Sankt", "Zell",  "au",
                                 "ing",  "en",  "Rot", "Weiß", "Stein", "Feld", "Mar", "Lud", "wigs",  "Frei"};
constexpr int SYLLABLE_COUNT = int(sizeof SYLLABLES / sizeof *SYLLABLES);

QString randomName(QRandomGenerator &rng)
{
    QString name;
    const int parts = 2 + int(rng.bounded(3));
    for (int i = 0; i < parts; ++i)
        name += QString::fromUtf8(SYLLABLES[rng.bounded(SYLLABLE_COUNT)]);
    return name;
}

// Wall-clock time, and the CPU time of this thread, which stays meaningful
// while other programs share the cores.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Figure
{
    double wallMin;
    double wallMedian;
    double cpuMedian;
};

Figure measure(const std::function<void()> &work)
{
    QList<double> wall;
    QList<double> cpu;
    for (int i = 0; i < RUNS; ++i) {
        QElapsedTimer t;
        const double c0 = cpuMs();
        t.start();
        work();
        wall.append(double(t.nsecsElapsed()) / 1e6);
        cpu.append(cpuMs() - c0);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall.first(), wall.at(wall.size() / 2), cpu.at(cpu.size() / 2)};
}

void report(const char *what, const Figure &f, double targetMs)
{
    std::printf("%-56s Wand min %8.3f ms, Median %8.3f ms; CPU Median %8.3f ms", what, f.wallMin, f.wallMedian,
                f.cpuMedian);
    if (targetMs > 0)
        std::printf(" (Ziel < %g ms)%s\n", targetMs, f.wallMedian < targetMs ? "" : "  ZU LANGSAM");
    else
        std::printf(" (zur Information)\n");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // One debug line per saved person would measure the terminal.
    QLoggingCategory::setFilterRules(QStringLiteral("velmora.io.debug=false"));
    QTemporaryDir dir;
    QRandomGenerator rng(20260101);

    // Places.
    const QString placeFile = dir.filePath(QStringLiteral("zentager.dat"));
    {
        OrteDB db;
        for (int i = 0; i < PLACES; ++i) {
            Orte o;
            o.name = randomName(rng);
            o.land = QStringLiteral("DE");
            o.zeitzone = 1.0f;
            // With an id, so that the load reads the companion file as well.
            o.tzId = QStringLiteral("Europe/Berlin");
            o.breite = 47.0 + rng.generateDouble() * 8.0;
            o.laenge = 6.0 + rng.generateDouble() * 9.0;
            db.add(o);
        }
        if (!db.save(placeFile))
            return 1;
    }
    OrteDB places;
    int loaded = 0;
    report("OrteDB::load, 100000 Orte", measure([&] { loaded = places.load(placeFile); }), 100);
    std::printf("  %d Orte geladen\n", loaded);
    int hits = 0;
    report("OrteDB::search(\"Mün\", 100)",
           measure([&] { hits = int(places.search(QStringLiteral("Mün"), 100).size()); }), 5);
    std::printf("  %d Treffer\n", hits);
    report("OrteDB::search(\"Bx\", 100), kein Treffer (ganze Liste)",
           measure([&] { hits = int(places.search(QStringLiteral("Bx"), 100).size()); }), 5);
    std::printf("  %d Treffer\n", hits);
    report("OrteDB::search(\"B\", 100000), alle Treffer sortiert",
           measure([&] { hits = int(places.search(QStringLiteral("B"), PLACES).size()); }), 0);
    std::printf("  %d Treffer\n", hits);

    // Persons.
    {
        PersonDB db;
        db.load(dir.path());
        for (int i = 0; i < PERSONS; ++i) {
            Radix r;
            r.fix.vorname = randomName(rng);
            r.fix.name = randomName(rng);
            r.fix.beruf = QStringLiteral("Beruf");
            r.fix.ort = randomName(rng);
            r.fix.land = QStringLiteral("DE");
            r.fix.tag = qint16(1 + rng.bounded(28));
            r.fix.monat = qint16(1 + rng.bounded(12));
            r.fix.jahr = qint16(1900 + rng.bounded(120));
            r.fix.zeit = rng.generateDouble() * 24.0;
            db.add(r);
        }
        if (!db.save())
            return 1;
    }
    PersonDB persons;
    report("PersonDB::load, 50000 Personen", measure([&] { loaded = persons.load(dir.path()); }), 100);
    std::printf("  %d Personen geladen\n", loaded);
    report("PersonDB::search(\"Mün\", 100)",
           measure([&] { hits = int(persons.search(QStringLiteral("Mün"), 100).size()); }), 5);
    std::printf("  %d Treffer\n", hits);
    // "Bx" matches no name but shares its first letter with many, so the
    // search has to look at their strings.
    report("PersonDB::search(\"Bx\", 100), kein Treffer (ganze Liste)",
           measure([&] { hits = int(persons.search(QStringLiteral("Bx"), 100).size()); }), 5);
    std::printf("  %d Treffer\n", hits);
    report("PersonDB::load und erstes getAll (sortiert)", measure([&] {
               persons.load(dir.path());
               hits = int(persons.getAll().size());
           }),
           0);
    report("PersonDB::getAll, Reihenfolge schon bekannt", measure([&] { hits = int(persons.getAll().size()); }), 0);
    return 0;
}
