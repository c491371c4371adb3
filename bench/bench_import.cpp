// Person import benchmark.
//
//   bench_import [records]
//
// Writes an AAF file of `records` births (50,000 by default; fixed pseudo-
// random names and dates, one record in twenty a second person of an earlier
// record's name and day) and measures, one run each, wall and CPU time:
//  - reading the file (AafFormat);
//  - importing it into an empty data directory: every record applied, one
//    save of the person file and its companion;
//  - importing the same file again into that directory, once per duplicate
//    rule (skip, replace, keep), each from a copy of the first result.
// Figures only; nothing here fails a build.

#include "AafFormat.h"
#include "PersonImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <functional>

using namespace zenta;

namespace {

const char *const SYLLABLES[] = {"Ber",  "lin", "Mün", "chen", "Ham",  "burg", "Kö",  "ln",   "Dorf", "stadt", "Bach",
                                 "heim", "Neu", "Alt", "Ober", "Wald", "see",  "Bad", "Zell", "au",   "Rot",   "Stein"};
constexpr int SYLLABLE_COUNT = int(sizeof SYLLABLES / sizeof *SYLLABLES);

QByteArray randomName(QRandomGenerator &rng)
{
    QByteArray name;
    const int parts = 2 + int(rng.bounded(3));
    for (int i = 0; i < parts; ++i)
        name += SYLLABLES[rng.bounded(SYLLABLE_COUNT)];
    return name;
}

QByteArray aafFile(int count)
{
    QRandomGenerator rng(27);
    QByteArray out = "#: Velmora bench_import\n";
    QByteArray lastName, lastFirst, lastDate;
    for (int i = 0; i < count; ++i) {
        QByteArray name = randomName(rng);
        QByteArray first = randomName(rng);
        QByteArray date = QByteArray::number(1 + rng.bounded(28)) + '.' + QByteArray::number(1 + rng.bounded(12)) +
                          '.' + QByteArray::number(1900 + rng.bounded(120));
        // Twins: the same name and day as the record before, another hour.
        if (i % 20 == 19) {
            name = lastName;
            first = lastFirst;
            date = lastDate;
        }
        const QByteArray time =
            QByteArray::number(rng.bounded(24)) + ':' + QByteArray::number(rng.bounded(60)).rightJustified(2, '0');
        out += "#A93:" + name + ',' + first + ",m," + date + ',' + time + ',' + randomName(rng) + ",D\n";
        out += "#B93:*," + QByteArray::number(47 + rng.bounded(8)) + 'n' +
               QByteArray::number(rng.bounded(60)).rightJustified(2, '0') + ',' +
               QByteArray::number(6 + rng.bounded(9)) + 'e' +
               QByteArray::number(rng.bounded(60)).rightJustified(2, '0') + ",1he,0\n";
        if (i % 10 == 0)
            out += "#COM:Notiz " + QByteArray::number(i) + "\n#SRC:Geburtsurkunde\n";
        lastName = name;
        lastFirst = first;
        lastDate = date;
    }
    return out;
}

double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

void measure(const char *what, const std::function<bool()> &work)
{
    QElapsedTimer timer;
    const double cpu = cpuMs();
    timer.start();
    const bool ok = work();
    std::printf("%-52s wall %9.1f ms   CPU %9.1f ms%s\n", what, double(timer.nsecsElapsed()) / 1e6, cpuMs() - cpu,
                ok ? "" : "   FAILED");
}

bool copyDir(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QString &name : QDir(from).entryList(QDir::Files)) {
        if (!QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name)))
            return false;
    }
    return true;
}

void printSummary(const PersonImport::Summary &s)
{
    std::printf("    %d new, %d replaced, %d skipped, %d kept, %d refused\n", s.added, s.replaced, s.skipped, s.kept,
                s.refused);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("velmora.io.debug=false"));
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50000;
    QTemporaryDir dir;
    const QByteArray bytes = aafFile(count);
    std::printf("%d AAF records, %lld bytes\n", count, qlonglong(bytes.size()));

    ExchangeFile file;
    measure("read the AAF file", [&] {
        file = AafFormat::read(bytes);
        return file.records.size() == count;
    });

    const QString first = dir.filePath(QStringLiteral("first"));
    QDir().mkpath(first);
    PersonImport::Summary summary;
    QString error;
    measure("import into an empty person file (one save)", [&] {
        return PersonImport::importInto(first, file.records, PersonImport::DuplicateRule::Skip, true, summary, nullptr,
                                        &error);
    });
    printSummary(summary);

    const struct
    {
        const char *what;
        const char *name;
        PersonImport::DuplicateRule rule;
    } again[] = {{"import again, duplicates skipped", "skip", PersonImport::DuplicateRule::Skip},
                 {"import again, duplicates replaced", "replace", PersonImport::DuplicateRule::Replace},
                 {"import again, duplicates kept (file doubles)", "keep", PersonImport::DuplicateRule::Keep}};
    for (const auto &run : again) {
        const QString target = dir.filePath(QString::fromLatin1(run.name));
        if (!copyDir(first, target))
            return 1;
        measure(run.what, [&] {
            return PersonImport::importInto(target, file.records, run.rule, true, summary, nullptr, &error);
        });
        printSummary(summary);
    }
    if (!error.isEmpty())
        std::printf("error: %s\n", qUtf8Printable(error));
    return 0;
}
