#include "BirthTimeZone.h"
#include "Calculations.h"
#include "CliContext.h"
#include "CliFormat.h"
#include "DateText.h"
#include "PersonDB.h"
#include "PersonTable.h"
#include "PersonsExchange.h"
#include "RadixFix.h"
#include "TimeScale.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <utility>

namespace zenta {

namespace {

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PersonsCommand)
};

QString personsUsage()
{
    return Text::tr("Aufruf: velmora-cli persons [--search TEXT] [--json] [--data VERZ]\n\n"
                    "Listet die Personen der Personendatei \"zentanam.dat\" im Daten-Verzeichnis, sortiert nach\n"
                    "Name und Vorname. Mit --search nur die (höchstens 100) Personen, deren Name oder Vorname\n"
                    "mit TEXT beginnt. Die Datei wird nur gelesen.\n") +
           PersonsExchange::help();
}

QJsonObject toJson(const RadixFix &p)
{
    // The shape the import reads back, with the list's own keys.
    QJsonObject o = PersonTable::toJson(p);
    o.insert(QStringLiteral("index"), p.index);
    // Damaged records are listed as well; a chart of them is refused.
    const QString damage = p.birthDataError();
    o.insert(QStringLiteral("damaged"), !damage.isEmpty());
    if (!damage.isEmpty())
        o.insert(QStringLiteral("damage"), damage);
    return o;
}

QString toText(const RadixFix &p)
{
    QString name = p.name.trimmed();
    if (!p.vorname.trimmed().isEmpty())
        name += (name.isEmpty() ? QString() : QStringLiteral(", ")) + p.vorname.trimmed();
    QString place = p.ort.trimmed();
    if (!p.land.trimmed().isEmpty())
        place += QStringLiteral(" (%1)").arg(p.land.trimmed());
    const QString dateText = DateText::date(p.tag, p.monat, p.jahr);
    short hours = 0, minutes = 0;
    Calculations::decimalToTime(p.zeit, hours, minutes);
    const QString line = QStringLiteral("%1  %2 %3 %4:%5  Zone %6  %7")
                             .arg(p.index, 5)
                             .arg(name, -32)
                             .arg(dateText)
                             .arg(hours, 2, 10, QLatin1Char('0'))
                             .arg(minutes, 2, 10, QLatin1Char('0'))
                             .arg(TimeScale::formatOffset(p.zeitzone))
                             .arg(place);
    return (p.isDamaged() ? line + Text::tr("  (beschädigt)") : line) + QLatin1Char('\n');
}

} // namespace

int runPersonsCommand(CliContext &ctx)
{
    QList<CliOption> options{{QStringLiteral("search")}};
    options += PersonsExchange::options();
    const int parsed = ctx.parseOptions(options, personsUsage(), CliContext::OwnPositional);
    if (parsed != CliContext::Continue)
        return parsed;
    const QStringList args = ctx.positional();
    if (!args.isEmpty() && args.first() == QLatin1String("import"))
        return PersonsExchange::runImport(ctx);
    if (!args.isEmpty() && args.first() == QLatin1String("export"))
        return PersonsExchange::runExport(ctx);
    if (!args.isEmpty())
        return ctx.unexpectedArgument(args.first());
    for (const CliOption &option : PersonsExchange::options()) {
        if (ctx.has(option.name))
            return ctx.usageError(Text::tr("--%1 gehört zu „persons import“ oder „persons export“").arg(option.name));
    }
    const bool searching = ctx.has(QStringLiteral("search"));
    const QString text = ctx.value(QStringLiteral("search"));
    if (searching && text.isEmpty())
        return ctx.emptySearchText(QStringLiteral("search"));
    // A missing person file is an empty database, as in the program; one that
    // exists but cannot be read is an error, not an empty list.
    PersonDB *db = ctx.persons();
    if (!db)
        return ctx.exitCode();
    const QList<RadixFix> persons = searching ? db->search(text, 100) : db->getAll();

    if (ctx.json()) {
        QJsonArray list;
        for (const RadixFix &p : persons)
            list.append(toJson(p));
        ctx.printJson(QJsonDocument(list));
        return CliContext::Ok;
    }
    QString out;
    for (const RadixFix &p : persons)
        out += toText(p);
    out += persons.size() == 1 ? Text::tr("1 Person") : Text::tr("%1 Personen").arg(persons.size());
    ctx.print(out);
    return CliContext::Ok;
}

} // namespace zenta
