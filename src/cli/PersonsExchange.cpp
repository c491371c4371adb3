#include "PersonsExchange.h"

#include "AtomicFile.h"
#include "CliContext.h"
#include "PersonDB.h"
#include "PersonImport.h"
#include "SafeFile.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PersonsExchange)
};

bool readFormat(CliContext &ctx, PersonImport::Format &format)
{
    const QString name = ctx.value(QStringLiteral("format"));
    if (PersonImport::formatFromName(name, format))
        return true;
    ctx.usageError(Text::tr("Unbekanntes Format „%1“ (aaf, csv oder json)").arg(name));
    return false;
}

QString recordName(const RadixFix &p)
{
    const QString name = QStringList{p.vorname.trimmed(), p.name.trimmed()}.join(QLatin1Char(' ')).trimmed();
    return name.isEmpty() ? Text::tr("(ohne Namen)") : name;
}

} // namespace

QList<CliOption> PersonsExchange::options()
{
    return {{QStringLiteral("format")},
            {QStringLiteral("dry-run"), false},
            {QStringLiteral("duplicates")},
            {QStringLiteral("out")}};
}

QString PersonsExchange::help()
{
    return Text::tr(
        "\n       velmora-cli persons import DATEI [--format aaf|csv|json] [--dry-run]\n"
        "                                 [--duplicates skip|replace|keep]\n"
        "       velmora-cli persons export [--format aaf|csv|json] [--search TEXT] [--out DATEI]\n\n"
        "\"import\" liest Geburtsdaten aus AAF, CSV (Kopfzeile mit Spaltennamen) oder JSON und nimmt sie in\n"
        "die Personendatei auf; das Format folgt sonst aus der Endung oder dem Inhalt. Eine Person mit\n"
        "gleichem Namen und gleichem Geburtszeitpunkt wie eine gespeicherte ist doppelt: skip lässt sie\n"
        "aus (Voreinstellung), replace ersetzt die gespeicherte, keep behält beide. Mit --dry-run wird\n"
        "nur berichtet, nichts gespeichert. Probleme einzelner Datensätze stehen in der Ausgabe.\n"
        "\"export\" schreibt alle (oder die mit --search gefundenen) Personen nach --out oder auf die\n"
        "Standardausgabe, als AAF (Voreinstellung), CSV oder JSON.\n");
}

int PersonsExchange::runImport(CliContext &ctx)
{
    const QStringList args = ctx.positional();
    if (args.size() < 2)
        return ctx.usageError(Text::tr("Für „persons import“ fehlt die Datei"));
    if (args.size() > 2)
        return ctx.unexpectedArgument(args.at(2));
    for (const char *other : {"search", "out"}) {
        if (ctx.has(QLatin1String(other)))
            return ctx.usageError(Text::tr("--%1 passt nicht zu „persons import“").arg(QLatin1String(other)));
    }
    PersonImport::DuplicateRule rule = PersonImport::DuplicateRule::Skip;
    if (ctx.has(QStringLiteral("duplicates")) &&
        !PersonImport::ruleFromName(ctx.value(QStringLiteral("duplicates")), rule))
        return ctx.usageError(Text::tr("Unbekannte Regel für Doppelte „%1“ (skip, replace oder keep)")
                                  .arg(ctx.value(QStringLiteral("duplicates"))));
    const QString &path = args.at(1);
    QByteArray bytes;
    QString error;
    if (SafeFile::read(path, SafeFile::MaxPersonFileBytes, bytes, &error) != SafeFile::Read)
        return ctx.failure(error.isEmpty() ? Text::tr("Kann Datei nicht öffnen: %1").arg(path) : error);
    PersonImport::Format format = PersonImport::guessFormat(path, bytes);
    if (ctx.has(QStringLiteral("format")) && !readFormat(ctx, format))
        return ctx.exitCode();

    const ExchangeFile file = PersonImport::read(bytes, format);
    if (file.records.isEmpty() && !file.problems.isEmpty())
        return ctx.failure(Text::tr("%1: %2").arg(path, file.problems.join(QStringLiteral("; "))));
    if (!ctx.requireDataDir())
        return ctx.exitCode();
    PersonDB *db = ctx.persons();
    if (!db)
        return ctx.exitCode();
    PersonImport import(*db);
    for (const ExchangeRecord &record : file.records)
        import.apply(record, rule);
    const bool dryRun = ctx.has(QStringLiteral("dry-run"));
    const PersonImport::Summary s = import.summary();
    if (!dryRun && (s.added + s.replaced + s.kept) > 0 && !db->save())
        return ctx.failure(db->getLastError());

    if (ctx.json()) {
        QJsonArray records;
        for (const ExchangeRecord &r : file.records) {
            if (r.problems.isEmpty())
                continue;
            records.append(QJsonObject{{QStringLiteral("line"), r.line},
                                       {QStringLiteral("name"), recordName(r.person)},
                                       {QStringLiteral("importable"), r.importable},
                                       {QStringLiteral("problems"), QJsonArray::fromStringList(r.problems)}});
        }
        QJsonObject ignored;
        for (auto it = file.ignored.cbegin(); it != file.ignored.cend(); ++it)
            ignored.insert(it.key(), it.value());
        ctx.printJson(
            QJsonDocument(QJsonObject{{QStringLiteral("format"), PersonImport::formatName(format)},
                                      {QStringLiteral("encoding"), file.encoding},
                                      {QStringLiteral("records"), int(file.records.size())},
                                      {QStringLiteral("added"), s.added},
                                      {QStringLiteral("replaced"), s.replaced},
                                      {QStringLiteral("skipped"), s.skipped},
                                      {QStringLiteral("kept"), s.kept},
                                      {QStringLiteral("refused"), s.refused},
                                      {QStringLiteral("dryRun"), dryRun},
                                      {QStringLiteral("problems"), records},
                                      {QStringLiteral("fileProblems"), QJsonArray::fromStringList(file.problems)},
                                      {QStringLiteral("ignored"), ignored}}));
        return CliContext::Ok;
    }
    QString out;
    for (const ExchangeRecord &r : file.records) {
        for (const QString &problem : r.problems)
            out += Text::tr("Zeile %1 (%2): %3\n").arg(r.line).arg(recordName(r.person), problem);
    }
    for (const QString &problem : file.problems)
        out += problem + QLatin1Char('\n');
    for (auto it = file.ignored.cbegin(); it != file.ignored.cend(); ++it)
        out += Text::tr("Ohne Platz in Velmora, übergangen: %1 (%2-mal)\n").arg(it.key()).arg(it.value());
    out += Text::tr("%1 Datensätze (%2, %3): %4 neu, %5 ersetzt, %6 doppelt übersprungen, %7 doppelt behalten, "
                    "%8 nicht importierbar")
               .arg(file.records.size())
               .arg(PersonImport::formatName(format).toUpper(), file.encoding)
               .arg(s.added)
               .arg(s.replaced)
               .arg(s.skipped)
               .arg(s.kept)
               .arg(s.refused);
    if (dryRun)
        out += Text::tr(" (Probelauf, nichts gespeichert)");
    ctx.print(out);
    return CliContext::Ok;
}

int PersonsExchange::runExport(CliContext &ctx)
{
    const QStringList args = ctx.positional();
    if (args.size() > 1)
        return ctx.unexpectedArgument(args.at(1));
    for (const char *other : {"dry-run", "duplicates"}) {
        if (ctx.has(QLatin1String(other)))
            return ctx.usageError(Text::tr("--%1 passt nicht zu „persons export“").arg(QLatin1String(other)));
    }
    const QString outPath = ctx.value(QStringLiteral("out"));
    PersonImport::Format format = PersonImport::Format::Aaf;
    if (ctx.has(QStringLiteral("format"))) {
        if (!readFormat(ctx, format))
            return ctx.exitCode();
    } else if (!outPath.isEmpty()) {
        format = PersonImport::guessFormat(outPath, QByteArray());
        if (format == PersonImport::Format::Csv && !outPath.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
            format = PersonImport::Format::Aaf;
    }
    const bool searching = ctx.has(QStringLiteral("search"));
    const QString text = ctx.value(QStringLiteral("search"));
    if (searching && text.isEmpty())
        return ctx.emptySearchText(QStringLiteral("search"));
    PersonDB *db = ctx.persons();
    if (!db)
        return ctx.exitCode();
    const QList<RadixFix> persons = searching ? db->search(text, std::numeric_limits<int>::max()) : db->getAll();
    const QByteArray bytes = PersonImport::write(persons, format);
    if (outPath.isEmpty()) {
        ctx.writeOutput(bytes);
        ctx.flushOutput();
        return ctx.exitCode();
    }
    QString error;
    if (!AtomicFile::write(outPath, bytes, &error))
        return ctx.failure(error);
    ctx.note(persons.size() == 1 ? Text::tr("1 Person nach %1 geschrieben").arg(outPath)
                                 : Text::tr("%1 Personen nach %2 geschrieben").arg(persons.size()).arg(outPath));
    return CliContext::Ok;
}

} // namespace zenta
