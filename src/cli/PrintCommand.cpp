#include "AuInit.h"
#include "BirthInput.h"
#include "ChartCommand.h"
#include "CliContext.h"
#include "MethodInput.h"
#include "PrintManager.h"
#include "Radix.h"
#include "TechniqueInput.h"
#include "TechniqueNames.h"
#include "WheelExport.h"
#include "WheelPalette.h"
#include "WheelStyleInput.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>

namespace zenta {

namespace {

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PrintCommand)
};

QString printUsage()
{
    return Text::tr("Aufruf: velmora-cli print --out DATEI.pdf GEBURTSDATEN [--type 0|1|2] [--page a4|letter]\n"
                    "                         [--wheel-style modern|classic|contrast] [--json] [--data VERZ]\n"
                    "                         [--ephe VERZ]\n\n"
                    "Druckt das Horoskop ohne Bildschirm in eine PDF-Datei, mit denselben Seiten wie der Befehl\n"
                    "\"Drucken...\" des Programms: Seite 1 der Kopf (Name, Zeitpunkt, Ort, Häusersystem,\n"
                    "Tierkreis) und das Rad über die Breite der Seite, dann Positionen, Häuser und Aspekt-Tabelle,\n"
                    "die Koordinaten, die Analyse, das Aspektgitter und mit --midpoints die Scheibe. Orben und\n"
                    "Teilungsringe kommen aus "
                    "\"zentaini.dat\" bzw. \"default.dat\" des Daten-Verzeichnisses.\n\n"
                    "  --out DATEI.pdf       Ziel-Datei; eine vorhandene Datei bleibt bei einem Fehler erhalten\n"
                    "  --type 0|1|2          Horoskoptyp: 0 Radix (Voreinstellung), 1 Synastrie, 2 Transit\n"
                    "  --page a4|letter      Papierformat (Voreinstellung a4)\n"
                    "  --wheel-style STIL    Stil des Rades: modern (Voreinstellung), classic oder contrast\n\n"
                    "Mit --technique wird das Horoskop der Technik gedruckt (bei progression und solar-arc das\n"
                    "fortgeschrittene bzw. dirigierte Horoskop), mit ihrem Namen als Überschrift.\n\n"
                    "Methoden (nur für diesen Aufruf, die Einstellungen bleiben):\n"
                    "  --zodiac tropical|sidereal  --ayanamsa NAME\n"
                    "                        Tierkreis und Ayanamsa wie beim Befehl chart\n"
                    "  --midpoints           eine Seite mit der Halbsummen-Scheibe und den Halbsummenbäumen\n"
                    "  --dial 90|45|22.5|360 Größe der Scheibe (Voreinstellung 90)\n"
                    "  --midpoint-orb GRAD   Orbis der Halbsummenbäume (Voreinstellung 1,5)\n"
                    "  --uranian             mit den acht transneptunischen Punkten auf der Scheibe\n\n") +
           CliContext::minorAspectsHelp() + TechniqueInput::help() + BirthInput::help();
}

} // namespace

int runPrintCommand(CliContext &ctx)
{
    QList<CliOption> options = BirthInput::options();
    options.append({QStringLiteral("type")});
    options.append({QStringLiteral("out")});
    options.append({QStringLiteral("page")});
    options.append({QStringLiteral("wheel-style")});
    options.append(CliContext::minorAspectsOption());
    options += TechniqueInput::options(true);
    options += MethodInput::options();
    const int parsed = ctx.parseOptions(options, printUsage());
    if (parsed != CliContext::Continue)
        return parsed;

    const QString out = ctx.value(QStringLiteral("out"));
    if (out.isEmpty())
        return ctx.usageError(Text::tr("Es fehlt --out DATEI.pdf"));
    if (QFileInfo(out).suffix().toLower() != QLatin1String("pdf"))
        return ctx.usageError(Text::tr("Die Ziel-Datei muss auf .pdf enden: %1").arg(out));
    const QString page =
        ctx.has(QStringLiteral("page")) ? ctx.value(QStringLiteral("page")).toLower() : QStringLiteral("a4");
    QPageSize pageSize;
    if (page == QLatin1String("a4"))
        pageSize = QPageSize(QPageSize::A4);
    else if (page == QLatin1String("letter"))
        pageSize = QPageSize(QPageSize::Letter);
    else
        return ctx.usageError(Text::tr("Unbekanntes Papierformat: „%1“ (erlaubt: a4, letter)").arg(page));

    qint16 wheelStyle = RADIX_STIL_MODERN;
    if (!WheelStyleInput::read(ctx, wheelStyle))
        return ctx.exitCode();
    const int type = ctx.integer(QStringLiteral("type"), 0, 2, HoroRadix);
    Radix chart;
    if (ctx.failed() || !BirthInput::read(ctx, chart))
        return ctx.exitCode();
    ChartRequest request;
    if (!TechniqueInput::read(ctx, chart, false, request))
        return ctx.exitCode();
    const bool technique = request.technique != Technique::Radix;
    if (!TechniqueInput::checkTypeOption(ctx, request))
        return ctx.exitCode();
    if (!ctx.prepareEphemeris())
        return ctx.exitCode();
    // The print colours of the data directory draw the wheel.
    if (!ctx.loadSettings() || !ctx.loadColors())
        return ctx.exitCode();
    if (!MethodInput::read(ctx, ctx.app().settings().options))
        return ctx.exitCode();
    AuInit ini = ctx.app().settings();
    ini.radixStil = wheelStyle;
    PrintManager printManager;
    printManager.setDialPage(ctx.has(QStringLiteral("midpoints")), ini.options.dialSize);
    QString what = ChartCommand::chartTypeName(type);
    if (technique) {
        ChartResult result;
        if (!TechniqueInput::compute(ctx, request, ini, result))
            return ctx.exitCode();
        chart = result.chart;
        // Page 1 as the chart tab draws it: progression and solar arc with
        // the birth chart inside and the moved chart with its houses outside.
        printManager.setWheel(wheelFor(result.displayChart(), ini, WheelPalette::print(ini), result.twoRing));
        what = TechniqueNames::name(request.technique);
        printManager.setOuterRingName(what);
        printManager.setChartTitle(TechniqueInput::title(result, request));
        printManager.setPlaceNote(TechniqueNames::returnPlaceNote(request, result));
    } else if (!ChartCommand::compute(ctx, chart, ini, type)) {
        return ctx.exitCode();
    }

    QString error;
    if (!printManager.printToPdf(chart, ini, out, pageSize, &error))
        return ctx.failure(error);

    const QString pageName = pageSize.name();
    if (ctx.json()) {
        ctx.printJson(QJsonDocument(QJsonObject{{QStringLiteral("file"), out},
                                                {QStringLiteral("pages"), printManager.pagesPrinted()},
                                                {QStringLiteral("pageSize"), pageName},
                                                {QStringLiteral("zodiac"), MethodInput::zodiacJson(chart)}}));
    } else {
        ctx.print(Text::tr("%1 für %2 gedruckt: %3 (%n Seiten, %4)", nullptr, printManager.pagesPrinted())
                      .arg(what, ChartCommand::personName(chart), out, pageName));
    }
    return CliContext::Ok;
}

} // namespace zenta
