// Batch chart benchmark.
//
//   bench_batch [charts]
//
// Writes an AAF file of `charts` births (100,000 by default; fixed pseudo-
// random dates from 1900 to 2030, places all over the world) and compares:
//  - the bare ephemeris cost of as many chart moments: 17 bodies and one
//    house call each, the library called directly on one thread;
//  - velmora-cli chart --batch on that file, the whole process (reading the
//    file, the charts, their aspects and the JSON Lines written to /dev/null),
//    with --threads 1 and --threads 2, and both again with --no-fixed-stars
//    (the analysis without its 53 star positions a chart).
// Prints the wall times and their ratios to the bare cost, one run each.
// Figures only; nothing here fails a build.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>

#include <sys/resource.h>

#include <swephexp.h>

namespace {

// Wall and CPU milliseconds of one measured piece: on a shared machine the
// CPU time is the figure that does not depend on other work.
struct Cost
{
    double wall = 0.0;
    double cpu = 0.0;
};

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double childrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

struct Birth
{
    int day, month, year;
    int hour, minute;
    double lat, lon, zone;
};

QList<Birth> births(int count)
{
    std::mt19937 rng(27);
    std::uniform_int_distribution<int> year(1900, 2030), month(1, 12), day(1, 28), hour(0, 23), minute(0, 59);
    std::uniform_real_distribution<double> lat(-60.0, 65.0), lon(-180.0, 180.0);
    QList<Birth> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        Birth b{day(rng), month(rng), year(rng), hour(rng), minute(rng), lat(rng), lon(rng), 0.0};
        b.zone = std::round(b.lon / 15.0);
        // Whole minutes of arc, as AAF writes them.
        b.lat = std::round(b.lat * 60.0) / 60.0;
        b.lon = std::round(b.lon * 60.0) / 60.0;
        out.append(b);
    }
    return out;
}

QByteArray angle(double v, char pos, char neg)
{
    const int total = int(std::lround(std::fabs(v) * 60.0));
    return QByteArray::number(total / 60) + (v < 0 ? neg : pos) + QByteArray::number(total % 60).rightJustified(2, '0');
}

QByteArray aaf(const QList<Birth> &list)
{
    QByteArray out;
    int n = 0;
    for (const Birth &b : list) {
        out += "#A93:Bench," + QByteArray::number(++n) + ",m," + QByteArray::number(b.day) + '.' +
               QByteArray::number(b.month) + '.' + QByteArray::number(b.year) + ',' + QByteArray::number(b.hour) + ':' +
               QByteArray::number(b.minute).rightJustified(2, '0') + ",Ort,XX\n";
        const int z = int(std::fabs(b.zone));
        out += "#B93:*," + angle(b.lat, 'n', 's') + ',' + angle(b.lon, 'e', 'w') + ',' + QByteArray::number(z) + 'h' +
               (b.zone < 0 ? 'w' : 'e') + "00,0\n";
    }
    return out;
}

// The library alone: what any chart program pays for these moments.
Cost bareCost(const QList<Birth> &list)
{
    static const int bodies[17] = {SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS, SE_MARS,      SE_JUPITER,
                                   SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_TRUE_NODE, SE_MEAN_APOG,
                                   SE_CHIRON, SE_CERES,  SE_PALLAS,  SE_JUNO,  SE_VESTA};
    double xx[6], cusps[13], ascmc[10];
    char serr[AS_MAXCH];
    double sink = 0.0;
    const double cpu = threadCpuMs();
    QElapsedTimer timer;
    timer.start();
    for (const Birth &b : list) {
        const double ut = b.hour + b.minute / 60.0 - b.zone;
        const double jd = swe_julday(b.year, b.month, b.day, ut, SE_GREG_CAL);
        for (int body : bodies) {
            swe_calc_ut(jd, body, SEFLG_SWIEPH | SEFLG_SPEED, xx, serr);
            sink += xx[0];
        }
        swe_houses_ex(jd, SEFLG_SWIEPH, b.lat, b.lon, 'P', cusps, ascmc);
        sink += cusps[1];
    }
    const Cost cost{double(timer.nsecsElapsed()) / 1e6, threadCpuMs() - cpu};
    if (sink == 0.5)
        std::printf("?\n");
    return cost;
}

Cost batchCost(const QString &file, const QString &data, int threads, const QStringList &more = {})
{
    QProcess process;
    const double cpu = childrenCpuMs();
    process.setStandardOutputFile(QStringLiteral("/dev/null"));
    QElapsedTimer timer;
    timer.start();
    const QStringList arguments =
        QStringList{QStringLiteral("chart"),         QStringLiteral("--batch"), file, QStringLiteral("--threads"),
                    QString::number(threads),        QStringLiteral("--data"),  data, QStringLiteral("--ephe"),
                    QStringLiteral(VELMORA_EPHE_DIR)} +
        more;
    process.start(QStringLiteral(VELMORA_CLI), arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "velmora-cli failed: %s\n", process.readAllStandardError().constData());
        return Cost{-1.0, -1.0};
    }
    return Cost{double(timer.nsecsElapsed()) / 1e6, childrenCpuMs() - cpu};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("births.aaf"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(aaf(births(count))) < 0)
            return 1;
    }
    QByteArray ephe = VELMORA_EPHE_DIR;
    swe_set_ephe_path(ephe.data());
    const QList<Birth> list = births(count);
    const Cost bare = bareCost(list);
    const Cost one = batchCost(file, dir.path(), 1);
    const Cost two = batchCost(file, dir.path(), 2);
    const QStringList noStars{QStringLiteral("--no-fixed-stars")};
    const Cost oneNoStars = batchCost(file, dir.path(), 1, noStars);
    const Cost twoNoStars = batchCost(file, dir.path(), 2, noStars);
    std::printf("%d charts                                       wall ms   ratio     CPU ms   ratio\n", count);
    std::printf("bare ephemeris (17 bodies + houses, 1 thread): %8.0f  %6s   %8.0f  %6s\n", bare.wall, "1.00", bare.cpu,
                "1.00");
    std::printf("chart --batch --threads 1:                     %8.0f  %6.2f   %8.0f  %6.2f\n", one.wall,
                one.wall / bare.wall, one.cpu, one.cpu / bare.cpu);
    std::printf("chart --batch --threads 2:                     %8.0f  %6.2f   %8.0f  %6.2f\n", two.wall,
                two.wall / bare.wall, two.cpu, two.cpu / bare.cpu);
    std::printf("chart --batch --threads 1 --no-fixed-stars:    %8.0f  %6.2f   %8.0f  %6.2f\n", oneNoStars.wall,
                oneNoStars.wall / bare.wall, oneNoStars.cpu, oneNoStars.cpu / bare.cpu);
    std::printf("chart --batch --threads 2 --no-fixed-stars:    %8.0f  %6.2f   %8.0f  %6.2f\n", twoNoStars.wall,
                twoNoStars.wall / bare.wall, twoNoStars.cpu, twoNoStars.cpu / bare.cpu);
    return 0;
}
