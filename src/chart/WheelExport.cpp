#include "WheelExport.h"

#include "DateText.h"

#include "AuInit.h"
#include "ChartLogging.h"
#include "ChartWheel.h"
#include "Names.h"
#include "Radix.h"
#include "SafeFile.h"
#include "WheelHeader.h"
#include "WheelPalette.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QSvgGenerator>
#include <cmath>

namespace zenta {

namespace {

// Every target draws at 96 dots per inch, so point-sized texts keep the same
// proportion to the wheel in PNG, SVG and PDF as on a common screen.
constexpr int EXPORT_DPI = 96;

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(WheelExport)
};

bool fail(QString *error, const QString &text)
{
    qCWarning(lcChart).noquote() << "exportWheel -" << text;
    if (error)
        *error = text;
    return false;
}

// The header block at the top, then the wheel in the square that is left,
// centred across the picture.
void paintWheel(ChartWheel &wheel, QPainter &painter, int sizePx, const WheelExportOptions &options)
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (!options.header) {
        wheel.paint(painter, QSizeF(sizePx, sizePx));
        return;
    }
    const QStringList lines = WheelHeader::lines(wheel.radix(), options.title);
    QFont font(QGuiApplication::font().family());
    font.setPixelSize(std::max(9, int(std::lround(sizePx * 0.02))));
    const double pad = std::max(4.0, sizePx * 0.015);
    const double used = WheelHeader::draw(painter, QRectF(pad, pad, sizePx - 2.0 * pad, sizePx), lines, font,
                                          wheel.palette().slot(SlotText));
    const double side = std::max(1.0, sizePx - used - pad);
    painter.save();
    painter.translate((sizePx - side) / 2.0, sizePx - side);
    wheel.paint(painter, QSizeF(side, side));
    painter.restore();
}

} // namespace

ChartWheel wheelFor(const Radix &chart, const AuInit &settings, const WheelPalette &palette, bool partnerHouses)
{
    ChartWheel wheel;
    wheel.setSettings(settings);
    wheel.setPalette(palette);
    wheel.setRadix(chart);
    // As a chart tab shows it: with a partner, the partner aspects replace the
    // chart's own. The wheel's copy of the chart shares the partner, so the
    // pointer stays valid as long as the wheel.
    wheel.setPartner(wheel.radix().partner.data());
    wheel.setShowSynastrieAspects(!chart.partner.isNull());
    wheel.setPartnerHousesShown(partnerHouses && !chart.partner.isNull());
    return wheel;
}

bool exportWheel(const Radix &chart, const AuInit &settings, const QString &path, int sizePx, QString *error)
{
    return exportWheel(chart, settings, WheelPalette::forStyle(settings), path, sizePx, error);
}

bool exportWheel(const Radix &chart, const AuInit &settings, const WheelPalette &palette, const QString &path,
                 int sizePx, QString *error)
{
    return exportWheel(wheelFor(chart, settings, palette, false), path, sizePx, error);
}

bool exportWheel(const ChartWheel &shown, const QString &path, int sizePx, QString *error)
{
    return exportWheel(shown, path, sizePx, WheelExportOptions(), error);
}

bool exportPicture(const QString &path, int sizePx, const QString &title, bool transparent,
                   const std::function<void(QPainter &)> &paint, QString *error)
{
    if (sizePx < WHEEL_EXPORT_MIN_SIZE || sizePx > WHEEL_EXPORT_MAX_SIZE)
        return fail(error, Text::tr("Ungültige Bildgröße: %1 (erlaubt: %2 bis %3 Pixel)")
                               .arg(sizePx)
                               .arg(WHEEL_EXPORT_MIN_SIZE)
                               .arg(WHEEL_EXPORT_MAX_SIZE));
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg") && suffix != QLatin1String("pdf"))
        return fail(error, Text::tr("Unbekanntes Bildformat: %1 (erlaubt: .png, .svg, .pdf)").arg(path));

    // A device, FIFO or directory is refused before anything is drawn.
    QString targetError;
    if (!SafeFile::checkExportTarget(path, &targetError))
        return fail(error, targetError);

    // Drawn into memory first: the encoders then never meet a failing disk
    // (libpng would print its own message, the SVG writer would lose the
    // reason), and the one write below reports the system's reason.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (suffix == QLatin1String("png")) {
        QImage image(sizePx, sizePx, QImage::Format_ARGB32_Premultiplied);
        const int dpm = qRound(EXPORT_DPI / 0.0254);
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        // A picture file gets a white ground unless asked for none; on screen
        // the widget's own background shows.
        image.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::white));
        {
            QPainter painter(&image);
            paint(painter);
        }
        image.setText(QStringLiteral("Title"), title);
        image.setText(QStringLiteral("Software"), QStringLiteral("Velmora"));
        if (!image.save(&buffer, "PNG"))
            return fail(error, Text::tr("PNG-Datei kann nicht geschrieben werden: %1").arg(path));
    } else if (suffix == QLatin1String("svg")) {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setResolution(EXPORT_DPI);
        generator.setSize(QSize(sizePx, sizePx));
        generator.setViewBox(QRect(0, 0, sizePx, sizePx));
        generator.setTitle(title);
        QPainter painter;
        if (!painter.begin(&generator))
            return fail(error, Text::tr("SVG-Datei kann nicht geschrieben werden: %1").arg(path));
        paint(painter);
        painter.end();
    } else {
        QPdfWriter writer(&buffer);
        writer.setResolution(EXPORT_DPI);
        writer.setPageSize(QPageSize(QSizeF(double(sizePx) / EXPORT_DPI, double(sizePx) / EXPORT_DPI), QPageSize::Inch,
                                     QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Velmora"));
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(error, Text::tr("PDF-Datei kann nicht geschrieben werden: %1").arg(path));
        paint(painter);
        painter.end();
    }
    buffer.close();

    if (!SafeFile::writeExport(path, buffer.data(), &targetError))
        return fail(error, targetError);
    if (error)
        error->clear();
    return true;
}

bool exportWheel(const ChartWheel &shown, const QString &path, int sizePx, const WheelExportOptions &options,
                 QString *error)
{
    // The tab's wheel as it is set up, without the marks of the user's last
    // click: a highlighted planet or aspect is a pointer, not part of the chart.
    ChartWheel wheel = shown;
    wheel.highlightPlanet(-1, false);
    wheel.highlightAspect(-1, -1);
    wheel.highlightTransitAspect(-1, -1);
    // A file is a document: the light variant, whatever the screen shows.
    if (wheel.palette().kind() == WheelPalette::ModernDark)
        wheel.setPalette(WheelPalette::modern(wheel.settings(), false));
    wheel.setTextAsPaths(QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0);
    // A technique's title names its kind, person and moment; the chart type
    // of the wheel's radix would call a progression a transit.
    const QString title = options.title.isEmpty() ? wheelExportTitle(wheel.radix()) : options.title;
    return exportPicture(
        path, sizePx, title, options.transparent,
        [&wheel, sizePx, &options](QPainter &painter) { paintWheel(wheel, painter, sizePx, options); }, error);
}

namespace {

QString personOf(const RadixFix &fix)
{
    return QStringList{fix.vorname.trimmed(), fix.name.trimmed()}.join(QLatin1Char(' ')).trimmed();
}

QString clockOf(const RadixFix &fix)
{
    const int minutes = int(std::lround(fix.zeit * 60.0));
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString dayOf(const RadixFix &fix, const QString &separator, bool isoOrder)
{
    const QString d = QString::number(fix.tag).rightJustified(2, QLatin1Char('0'));
    const QString m = QString::number(fix.monat).rightJustified(2, QLatin1Char('0'));
    const QString y = QString::number(fix.jahr).rightJustified(4, QLatin1Char('0'));
    return isoOrder ? QStringList{y, m, d}.join(separator) : QStringList{d, m, y}.join(separator);
}

} // namespace

QString wheelExportTitle(const Radix &chart)
{
    QStringList parts;
    const QString name = personOf(chart.fix);
    if (!name.isEmpty())
        parts.append(name);
    parts.append(DateText::date(chart.fix.tag, chart.fix.monat, chart.fix.jahr) + QLatin1Char(' ') +
                 clockOf(chart.fix));
    if (!chart.fix.ort.trimmed().isEmpty())
        parts.append(chart.fix.ort.trimmed());
    QString title = Names::chartType(chart.horoTyp) + QStringLiteral(" – ") + parts.join(QStringLiteral(", "));
    if (chart.partner) {
        const RadixFix &outer = chart.partner->fix;
        const QString other = personOf(outer);
        title += QStringLiteral(" / ") + (other.isEmpty() ? QString() : other + QStringLiteral(", ")) +
                 DateText::date(outer.tag, outer.monat, outer.jahr) + QLatin1Char(' ') + clockOf(outer);
    }
    return title;
}

QString wheelExportBaseName(const Radix &chart)
{
    QStringList parts;
    const QString name = personOf(chart.fix);
    if (!name.isEmpty())
        parts.append(name);
    parts.append(dayOf(chart.fix, QStringLiteral("-"), true));
    if (!chart.fix.ort.trimmed().isEmpty())
        parts.append(chart.fix.ort.trimmed());
    if (chart.partner)
        parts.append(dayOf(chart.partner->fix, QStringLiteral("-"), true));
    QString base = parts.join(QLatin1Char(' '));
    // Characters Windows and most file systems refuse, and path separators.
    static const QString refused = QStringLiteral("<>:\"/\\|?*");
    for (QChar &c : base) {
        if (refused.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    }
    return base;
}

} // namespace zenta
