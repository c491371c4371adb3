// velmora-cli wheel: a chart's wheel as a PNG, SVG or PDF file, drawn by the
// same routine as the chart tab, without a display.
#include "AuInit.h"
#include "BirthInput.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "ChartCommand.h"
#include "ChartService.h"
#include "ChartWheel.h"
#include "CliContext.h"
#include "DialExport.h"
#include "LegacyIO.h"
#include "MethodInput.h"
#include "Midpoints.h"
#include "Names.h"
#include "PersonDB.h"
#include "Radix.h"
#include "TechniqueInput.h"
#include "TechniqueNames.h"
#include "WheelExport.h"
#include "WheelPalette.h"
#include "WheelStyleInput.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

namespace zenta {

namespace {

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(WheelCommand)
};

constexpr int DEFAULT_SIZE = 800;

const char *const PARTNER_BIRTH_OPTIONS[] = {"partner-date", "partner-time", "partner-zone",
                                             "partner-dst",  "partner-lon",  "partner-lat"};

// The chart methods of one call, as the chart command takes them; midpoint
// lists are JSON of the chart command and no picture.
QList<CliOption> wheelMethodOptions()
{
    QList<CliOption> options = MethodInput::options();
    options.removeIf([](const CliOption &o) { return o.name == QLatin1String("midpoints"); });
    return options;
}

QString wheelMethodHelp()
{
    return Text::tr("Methoden (nur für diesen Aufruf, die Einstellungen bleiben):\n"
                    "  --zodiac tropical|sidereal  --ayanamsa NAME\n"
                    "                        Tierkreis und Ayanamsa wie beim Befehl chart\n"
                    "  --uranian             mit den acht transneptunischen Punkten (auf der Scheibe)\n"
                    "  --midpoint-orb GRAD   Orbis der Scheibe (Voreinstellung 1,5)\n\n");
}

QString wheelUsage()
{
    return Text::tr(
               "Aufruf: velmora-cli wheel GEBURTSDATEN --out DATEI [--size PIXEL] [PARTNER] [--json]\n"
               "                         [--wheel-style modern|classic|contrast] [--palette screen|print|contrast]\n"
               "                         [--no-header] [--transparent] [--dial GRÖSSE [--pointer GRAD]]\n"
               "                         [--data VERZ] [--ephe VERZ]\n\n"
               "Zeichnet das Horoskop-Rad wie der Horoskop-Reiter des Programms, mit den Einstellungen und\n"
               "Farben des Daten-Verzeichnisses, und schreibt es in eine Datei. Das Format folgt der\n"
               "Endung: .png (Rasterbild), .svg und .pdf (Vektorgrafik).\n\n"
               "  --out DATEI           Zieldatei (.png, .svg oder .pdf); eine vorhandene Datei wird ersetzt\n"
               "  --size PIXEL          Kantenlänge des quadratischen Bildes, %1 bis %2 (Voreinstellung %3)\n"
               "  --wheel-style STIL    Stil des Rades: modern (Voreinstellung; Spalten mit Grad, Zeichen und\n"
               "                        Minute je Körper auf heller Scheibe), classic die klassische graue Scheibe,\n"
               "                        contrast hoher Kontrast\n"
               "  --palette NAME        Farben statt derer des Stils: screen die Bildschirmfarben, print die\n"
               "                        Druckfarben, contrast hoher Kontrast (dunkle Farben auf weißer Scheibe)\n"
               "  --no-header           ohne den Kopf über dem Rad (Name, Zeitpunkt, Ort, Häusersystem)\n"
               "  --transparent         PNG: durchsichtiger statt weißer Grund außerhalb der Scheibe\n"
               "  --dial 90|45|22.5|360 statt des Rades die Halbsummen-Scheibe dieser Größe zeichnen\n"
               "  --pointer GRAD        Scheibe: Stellung des Zeigers auf der Scheibe (Voreinstellung 0)\n\n"
               "Partner (legt ein zweites Horoskop als Synastrie darüber):\n"
               "  --partner-person TEXT erste Person der Personendatei, deren Name oder Vorname mit TEXT beginnt\n"
               "  --partner-date JJJJ-MM-TT  --partner-time HH:MM  --partner-zone STUNDEN\n"
               "  --partner-dst STUNDEN  --partner-lon GRAD  --partner-lat GRAD\n"
               "                        Geburtsdaten des Partners wie bei den Geburtsdaten unten; zusammen mit\n"
               "                        --partner-person überschreiben sie deren Angaben; mit --technique\n"
               "                        composite oder davison die zweite Person dieser Horoskope\n\n")
               .arg(WHEEL_EXPORT_MIN_SIZE)
               .arg(WHEEL_EXPORT_MAX_SIZE)
               .arg(DEFAULT_SIZE) +
           CliContext::minorAspectsHelp() + TechniqueInput::help() + wheelMethodHelp() + BirthInput::help();
}

bool wantsPartner(const CliContext &ctx)
{
    if (ctx.has(QStringLiteral("partner-person")))
        return true;
    for (const char *name : PARTNER_BIRTH_OPTIONS) {
        if (ctx.has(QLatin1String(name)))
            return true;
    }
    return false;
}

// A synastry through the chart service: the partner a birth chart with
// aspects of its own, then the chart against it.
bool computeSynastry(CliContext &ctx, Radix &chart, const AuInit &ini)
{
    ChartRequest request;
    request.chartType = HoroSynastrie;
    request.person = chart.fix;
    request.hausSystem = chart.hausSystem;
    request.partner = chart.partner ? chart.partner->fix : RadixFix();
    request.hasPartner = true;
    ChartService service;
    const ChartService::Outcome outcome = service.computeChart(request, ini, chart);
    if (!outcome.failed())
        return true;
    ctx.calculationFailure(outcome.onPartner ? CliContext::PartnerChart : CliContext::Chart, outcome.reason);
    return false;
}

} // namespace

int runWheelCommand(CliContext &ctx)
{
    // Fonts and painting need the GUI application that main() creates for this command.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return ctx.failure(Text::tr("Der Befehl wheel braucht eine grafische Anwendung (QGuiApplication)"));
    QList<CliOption> options = BirthInput::options();
    options.append({QStringLiteral("out")});
    options.append({QStringLiteral("size")});
    options.append({QStringLiteral("palette")});
    options.append({QStringLiteral("wheel-style")});
    options.append({QStringLiteral("no-header"), false});
    options.append({QStringLiteral("transparent"), false});
    options.append({QStringLiteral("partner-person")});
    for (const char *name : PARTNER_BIRTH_OPTIONS)
        options.append({QLatin1String(name)});
    options.append(CliContext::minorAspectsOption());
    options += TechniqueInput::options(false);
    options += wheelMethodOptions();
    options.append({QStringLiteral("pointer")});
    const int parsed = ctx.parseOptions(options, wheelUsage());
    if (parsed != CliContext::Continue)
        return parsed;

    const QString out = ctx.value(QStringLiteral("out"));
    if (out.trimmed().isEmpty())
        return ctx.usageError(Text::tr("Die Zieldatei fehlt: --out DATEI (.png, .svg oder .pdf)"));
    const QString format = QFileInfo(out).suffix().toLower();
    if (format != QLatin1String("png") && format != QLatin1String("svg") && format != QLatin1String("pdf"))
        return ctx.usageError(Text::tr("Unbekanntes Bildformat: „%1“ (erlaubt: .png, .svg, .pdf)").arg(out));
    const int size = ctx.integer(QStringLiteral("size"), WHEEL_EXPORT_MIN_SIZE, WHEEL_EXPORT_MAX_SIZE, DEFAULT_SIZE);
    if (ctx.failed())
        return ctx.exitCode();
    qint16 wheelStyle = RADIX_STIL_MODERN;
    if (!WheelStyleInput::read(ctx, wheelStyle))
        return ctx.exitCode();
    // The colours of the style unless a palette is asked for.
    const bool paletteChosen = ctx.has(QStringLiteral("palette"));
    WheelPalette::Kind paletteKind = WheelPalette::Screen;
    if (paletteChosen && !WheelPalette::kindFromId(ctx.value(QStringLiteral("palette")), paletteKind))
        return ctx.usageError(Text::tr("Unbekannte Farbpalette: „%1“ (erlaubt: screen, print, contrast)")
                                  .arg(ctx.value(QStringLiteral("palette"))));

    Radix chart;
    if (!BirthInput::read(ctx, chart))
        return ctx.exitCode();
    ChartRequest request;
    if (!TechniqueInput::read(ctx, chart, true, request))
        return ctx.exitCode();
    const bool technique = request.technique != Technique::Radix;
    const bool synastry = !technique && wantsPartner(ctx);
    if (synastry) {
        RadixFix partnerFix;
        if (!BirthInput::readPartner(ctx, partnerFix))
            return ctx.exitCode();
        chart.partner = QSharedPointer<Radix>::create();
        chart.partner->fix = partnerFix;
    }
    if (!ctx.prepareEphemeris())
        return ctx.exitCode();

    // The colour tables of the data directory, as the main window reads them.
    if (!ctx.loadSettings() || !ctx.loadColors())
        return ctx.exitCode();
    AuInit ini = ctx.app().settings();
    if (!MethodInput::read(ctx, ini.options))
        return ctx.exitCode();
    const bool dial = ctx.has(QStringLiteral("dial"));
    const double pointer = ctx.number(QStringLiteral("pointer"), 0.0, 360.0, 0.0);
    if (ctx.failed())
        return ctx.exitCode();
    if (!dial && ctx.has(QStringLiteral("pointer")))
        return ctx.usageError(Text::tr("--pointer gilt nur zusammen mit --dial"));
    ini.radixStil = wheelStyle;
    // A file is a document: the light variant of a style, whatever the system's colours.
    const WheelPalette palette =
        paletteChosen ? WheelPalette::ofKind(paletteKind, ini) : WheelPalette::forStyle(ini, false);

    QString what;
    bool movedHouses = false;
    // The moment of the inner chart's Uranian points: the birth of a two-ring
    // chart, else the technique's own.
    ChartResult uranianMoment;
    if (technique) {
        ChartResult result;
        if (!TechniqueInput::compute(ctx, request, ini, result))
            return ctx.exitCode();
        // Progression and solar arc: the birth chart inside, the moved chart outside.
        chart = result.displayChart();
        // The outer ring's directed or progressed angles and cusps, as the tab draws them.
        movedHouses = result.twoRing;
        what = TechniqueInput::title(result, request);
        if (!result.twoRing)
            uranianMoment = result;
    } else if (synastry ? !computeSynastry(ctx, chart, ini) : !ChartCommand::compute(ctx, chart, ini, HoroRadix)) {
        return ctx.exitCode();
    }

    QString error;
    WheelExportOptions exportOptions;
    exportOptions.header = !ctx.has(QStringLiteral("no-header"));
    exportOptions.transparent = ctx.has(QStringLiteral("transparent"));
    exportOptions.title = what;
    if (dial) {
        if (uranianMoment.jd == 0.0) {
            uranianMoment.chart = chart;
            uranianMoment.jd = chart.jd;
        }
        QList<double> uranian;
        if (ini.options.uranian && !MethodInput::uranianLongitudes(ctx, uranianMoment, uranian))
            return ctx.exitCode();
        // A transit's angles belong to no one's houses, as on the wheel.
        DialPicture picture = dialFor(chart, ini.options, palette, uranian, synastry || movedHouses);
        picture.setPointer(pointer);
        if (!exportDial(picture, chart, out, size, exportOptions, &error))
            return ctx.failure(error);
    } else if (!exportWheel(wheelFor(chart, ini, palette, movedHouses), out, size, exportOptions, &error)) {
        return ctx.failure(error);
    }

    const QString path = QFileInfo(out).absoluteFilePath();
    if (ctx.json()) {
        QJsonObject result{{QStringLiteral("file"), path},
                           {QStringLiteral("format"), format},
                           {QStringLiteral("size"), size},
                           {QStringLiteral("palette"), WheelPalette::kindId(palette.kind())},
                           {QStringLiteral("wheelStyle"), WheelStyleInput::id(wheelStyle)},
                           {QStringLiteral("chartType"), int(chart.horoTyp)},
                           {QStringLiteral("person"), ChartCommand::personName(chart)}};
        if (synastry)
            result.insert(QStringLiteral("partner"), ChartCommand::personName(*chart.partner));
        result.insert(QStringLiteral("technique"), TechniqueNames::id(request.technique));
        result.insert(QStringLiteral("zodiac"), MethodInput::zodiacJson(chart));
        if (dial) {
            result.insert(QStringLiteral("dial"), ini.options.dialSize);
            result.insert(QStringLiteral("pointer"), Midpoints::onDial(pointer, ini.options.dialSize));
        }
        ctx.printJson(QJsonDocument(result));
    } else {
        if (!technique) {
            what = ChartCommand::personName(chart);
            if (synastry)
                what = Text::tr("%1 %2 / %3")
                           .arg(Names::chartType(HoroSynastrie), what, ChartCommand::personName(*chart.partner));
        }
        ctx.print((dial ? Text::tr("Scheibe geschrieben: %1 (%2, %3 × %3 Pixel, %4)")
                        : Text::tr("Rad geschrieben: %1 (%2, %3 × %3 Pixel, %4)"))
                      .arg(path, format.toUpper(), QString::number(size), what));
    }
    return CliContext::Ok;
}

} // namespace zenta
