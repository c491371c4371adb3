// The three lists of a chart tab: data, positions and aspects, and the clicks on their rows.
#include "ChartService.h"
#include "DateText.h"
#include "RadixWindow.h"

#include "AspectRules.h"
#include "BirthTimeZone.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "ChartTechniques.h"
#include "ChartWidget.h"
#include "Midpoints.h"
#include "Names.h"
#include "TechniqueNames.h"
#include "TimeScale.h"
#include "ZentaFontProvider.h"
#include "ZodiacNames.h"

#include <QListWidget>
#include <optional>

namespace zenta {

namespace {

constexpr int SLOT_TEXT = 5;
constexpr int SLOT_PLANET = 10;
constexpr int SLOT_PARTNER_PLANET = 11;
constexpr int SLOT_HOUSE = 12;
constexpr int SLOT_ROW = 24;

constexpr int KEY_PERSON_HEADER = -999;
constexpr int KEY_ASPECT_HEADER = -998;
constexpr int KEY_TRANSIT_PLANET = 100;
constexpr int KEY_PARTNER_PLANET = 200;
constexpr int KEY_TRANSIT_ASPECT = 1000;
constexpr int KEY_SYNASTRIE_ASPECT = 2000;

const QColor HEADER_NAVY(0, 0, 128);
const QColor HEADER_GREEN(0, 128, 0);
const QColor HEADER_DARK_RED(128, 0, 0);

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Integer key of a row, or nothing for rows without one.
std::optional<int> intKey(const QVariant &data)
{
    if (data.isValid() && data.metaType().id() == QMetaType::Int)
        return data.toInt();
    return std::nullopt;
}

} // namespace

QColor RadixWindow::listColor(int slotIndex) const
{
    // The lists keep the screen colours whatever the wheel's style.
    return m_settings.bildschirmFarben.value(slotIndex);
}

QString RadixWindow::html(int slotIndex) const
{
    return colorToHtml(listColor(slotIndex));
}

QString RadixWindow::elementHtml(double longitude) const
{
    return html(SlotFire + Calculations::getZeichen(longitude) % 4);
}

QString RadixWindow::colorToHtml(const QColor &color)
{
    return QStringLiteral("#%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'));
}

void RadixWindow::addHeader(const QString &text, const QColor &background, const QVariant &key)
{
    auto *item = new QListWidgetItem(QStringLiteral("<span style='color:#FFFFFF'>%1</span>").arg(text), m_list);
    item->setData(Qt::BackgroundRole, QBrush(background));
    if (key.isValid())
        item->setData(Qt::UserRole, key);
}

QListWidgetItem *RadixWindow::addRow(const QString &rowHtml, const QVariant &key)
{
    auto *item = new QListWidgetItem(rowHtml, m_list);
    item->setData(Qt::BackgroundRole, QBrush(listColor(SLOT_ROW)));
    if (key.isValid())
        item->setData(Qt::UserRole, key);
    return item;
}

QListWidgetItem *RadixWindow::addAspectRow(const QString &rowHtml, const QVariant &key)
{
    QListWidgetItem *item = addRow(rowHtml, key);
    // Bare sign glyphs in aspect rows only show as signs in the legacy font itself.
    const ZentaFontProvider &provider = ZentaFontProvider::instance();
    if (provider.hasLegacyFont()) {
        QFont font = item->font();
        font.setFamily(provider.fontFamily());
        item->setFont(font);
    }
    return item;
}

QString RadixWindow::signGlyph(int sign, bool wrapLegacy) const
{
    const ZentaFontProvider &provider = ZentaFontProvider::instance();
    QString glyph = provider.sternzeichenSymbol(sign);
    if (wrapLegacy && provider.hasLegacyFont())
        return QStringLiteral("<span style='font-family:\"%1\"'>%2</span>").arg(provider.fontFamily(), glyph);
    return glyph;
}

// ---------------------------------------------------------------------------
// Data list

void RadixWindow::addPersonRows(const RadixFix &person)
{
    short hours = 0;
    short minutes = 0;
    Calculations::decimalToTime(person.zeit, hours, minutes);
    addRow(tr("Name: %1 %2").arg(person.vorname.toHtmlEscaped(), person.name.toHtmlEscaped()));
    addRow(tr("Geburtsdatum: %1").arg(DateText::date(person.tag, person.monat, person.jahr)));
    addRow(tr("Geburtszeit: %1:%2").arg(twoDigits(hours), twoDigits(minutes)));
    addRow(tr("Geburtsort: %1").arg(person.ort.toHtmlEscaped()));
    addRow(tr("Land: %1").arg(person.land.toHtmlEscaped()));
    const QLocale numbers = BirthTimeZone::numberLocale();
    addRow(tr("Länge: %1").arg(numbers.toString(person.laenge, 'f', 4)));
    addRow(tr("Breite: %1").arg(numbers.toString(person.breite, 'f', 4)));
    for (const BirthTimeLine &line : BirthTimeZone::timeLines(person))
        addRow(tr("%1: %2").arg(line.label, line.value.toHtmlEscaped()));
}

QString RadixWindow::placeNote() const
{
    if (m_hasTechnique)
        return TechniqueNames::returnPlaceNote(m_request, m_result);
    if (movesPartner())
        return tr("Transit berechnet für: %1").arg(TechniqueNames::placeText(m_chart.partner->fix));
    return QString();
}

QString RadixWindow::partnerRingHeader() const
{
    // The outer ring of a progression or solar arc is no transit chart.
    if (m_hasTechnique)
        return QStringLiteral("-%1-").arg(TechniqueNames::chartTitle(m_request, m_result).toHtmlEscaped());
    return tr("-%1 %2-").arg(Names::chartType(HoroTransit), dateText(m_chart.partner->fix));
}

void RadixWindow::fillDatenList()
{
    m_list->clear();
    if (m_hasTechnique) {
        addRow(QStringLiteral("*%1*").arg(TechniqueNames::chartTitle(m_request, m_result).toHtmlEscaped()));
        if (m_result.hasMoment)
            addRow(tr("Zeitpunkt (UTC): %1").arg(TimeScale::isoText(m_result.jd)));
        if (m_result.hasArc)
            addRow(tr("Solarbogen: %1°").arg(m_result.arc, 0, 'f', 4));
    }
    const QString place = placeNote();
    if (!place.isEmpty())
        addRow(place.toHtmlEscaped());
    addRow(tr("*%1*").arg(Names::chartType(HoroRadix)));
    // A technique tab lists the birth data, not the moment fields of its chart.
    addPersonRows(m_hasTechnique ? m_result.natal.fix : m_chart.fix);
    addRow(tr("Häusersystem: %1").arg(ChartCalc::houseSystemText(m_chart).toHtmlEscaped()));
    addRow(tr("Tierkreis: %1").arg(ZodiacNames::chartZodiacText(m_chart).toHtmlEscaped()));
    if (isSynastrie()) {
        addRow(tr("*Person 2*"));
        addPersonRows(m_chart.partner->fix);
    }
}

// ---------------------------------------------------------------------------
// Positions list

QString RadixWindow::planetRow(const Radix &chart, int planet, const QColor &color, int house) const
{
    const double lon = chart.planetPos.at(planet);
    const bool retro = (chart.planetTyp.value(planet) & PLANET_RETROGRADE) != 0;
    const QString houseText =
        house >= 0 ? QStringLiteral(" <span style='color:%1'>%2</span>").arg(html(SLOT_TEXT), tr("H%1").arg(house + 1))
                   : QString();
    return QStringLiteral("<span style='color:%1'>%2</span> %3 <span style='color:%4'>%5</span>%6%7")
        .arg(colorToHtml(color), ZentaFontProvider::instance().planetSymbol(planet),
             Calculations::degToZeichenString(lon, true), elementHtml(lon),
             signGlyph(Calculations::getZeichen(lon), true), houseText, retro ? QStringLiteral(" R") : QString());
}

int RadixWindow::ownHouse(const Radix &chart, int planet)
{
    if (chart.hausPos.size() < HOUSE_COUNT || planet >= chart.planetHaus.size())
        return -1;
    return chart.planetHaus.at(planet);
}

void RadixWindow::fillPositionenList()
{
    m_list->clear();
    const bool partnerShown = isSynastrie() && m_showPartner;

    if (isSynastrie()) {
        if (partnerShown)
            addHeader(tr("-Person 2: %1-").arg(personName(m_chart.partner->fix).toHtmlEscaped()), HEADER_GREEN,
                      KEY_PERSON_HEADER);
        else
            addHeader(tr("-Person 1: %1-").arg(personName(m_chart.fix).toHtmlEscaped()), HEADER_NAVY,
                      KEY_PERSON_HEADER);
    }
    if (isTransit()) {
        const Radix &transit = *m_chart.partner;
        addHeader(partnerRingHeader(), HEADER_DARK_RED);
        const int n = ChartWheel::planetCount(transit);
        for (int p = 0; p < n; ++p)
            // A transiting body is read in the birth chart's houses: that is
            // where the astrologer looks for its effect.
            addRow(planetRow(transit, p, listColor(SLOT_PARTNER_PLANET),
                             m_chart.hausPos.size() >= HOUSE_COUNT
                                 ? ChartCalc::houseOf(m_chart, transit.planetPos.at(p))
                                 : -1),
                   KEY_TRANSIT_PLANET + p);
    }

    addHeader(tr("-Planeten-"), HEADER_NAVY);
    const Radix &listed = partnerShown ? *m_chart.partner : m_chart;
    const int n = ChartWheel::planetCount(listed);
    for (int p = 0; p < n; ++p)
        addRow(planetRow(listed, p, listColor(partnerShown ? SLOT_PARTNER_PLANET : SLOT_PLANET), ownHouse(listed, p)),
               partnerShown ? KEY_PARTNER_PLANET + p : p);
    if (!partnerShown)
        addUranianRows();

    addHouseOverlay();

    if (partnerShown || m_chart.hausPos.size() < HOUSE_COUNT)
        return;
    addHeader(tr("-Häuser-"), HEADER_NAVY);
    addCuspRows(m_chart);
    addLotRows();
    if (showsPartnerHouses() && m_chart.partner->hausPos.size() >= HOUSE_COUNT) {
        // The directed or progressed angles and cusps of the outer ring.
        addHeader(tr("-Häuser: %1-").arg(TechniqueNames::name(m_request.technique).toHtmlEscaped()), HEADER_DARK_RED);
        addCuspRows(*m_chart.partner);
    }
}

void RadixWindow::addCuspRows(const Radix &chart)
{
    for (int i = 0; i < HOUSE_COUNT; ++i) {
        QString label = Names::angle(i);
        if (label.isEmpty())
            label = QStringLiteral("◇%1").arg(twoDigits(i + 1));
        const double cusp = chart.hausPos.at(i);
        addRow(QStringLiteral("<span style='color:%1'>%2</span> %3 <span style='color:%4'>%5</span>")
                   .arg(html(SLOT_HOUSE), label, Calculations::degToZeichenString(cusp, true), elementHtml(cusp),
                        signGlyph(Calculations::getZeichen(cusp), true)));
    }
}

// ---------------------------------------------------------------------------
// Aspects list

QString RadixWindow::orbSuffix(double orb, bool applying, bool withPhase) const
{
    if (!withPhase)
        return QStringLiteral(" <span style='color:%1'>%2</span>").arg(html(SLOT_TEXT), AspectRules::orbText(orb));
    return QStringLiteral(" <span style='color:%1'>%2 %3</span>")
        .arg(html(SLOT_TEXT), AspectRules::orbText(orb), applying ? tr("appl.") : tr("sep."));
}

QString RadixWindow::aspectRow(const Radix &first, int i, const QColor &firstColor, int code, const Radix &second,
                               int j, const QColor &secondColor, bool applying, bool withPhase) const
{
    const ZentaFontProvider &provider = ZentaFontProvider::instance();
    const double a = first.planetPos.at(i);
    const double b = second.planetPos.at(j);
    return QStringLiteral("<span style='color:%1'>%2</span> in <span style='color:%3'>%4</span> "
                          "<span style='color:%5'>%6</span> <span style='color:%7'>%8</span> in "
                          "<span style='color:%9'>%10</span>")
               .arg(colorToHtml(firstColor), provider.planetSymbol(i), elementHtml(a),
                    signGlyph(Calculations::getZeichen(a), false), html(WheelPalette::aspectColorSlot(code)),
                    provider.aspektSymbol(code), colorToHtml(secondColor), provider.planetSymbol(j), elementHtml(b),
                    signGlyph(Calculations::getZeichen(b), false)) +
           orbSuffix(AspectRules::orb(a, b, code), applying, withPhase);
}

void RadixWindow::fillAspekteList()
{
    const ZentaFontProvider &provider = ZentaFontProvider::instance();
    m_list->clear();
    bool partnerListed = false;

    if ((m_chart.horoTyp == HoroSynastrie || m_chart.horoTyp == HoroTransit) && hasPartner()) {
        if (m_showPartnerAspects) {
            if (isSynastrie())
                addHeader(tr("-%1: %2-")
                              .arg(Names::chartType(HoroSynastrie), personName(m_chart.partner->fix).toHtmlEscaped()),
                          HEADER_GREEN, KEY_ASPECT_HEADER);
            else
                addHeader(partnerRingHeader(), HEADER_DARK_RED, KEY_ASPECT_HEADER);
        } else {
            addHeader(tr("-Radix Aspekte-"), HEADER_NAVY, KEY_ASPECT_HEADER);
        }
        partnerListed = m_showPartnerAspects;
    }

    if (partnerListed) {
        const Radix &partner = *m_chart.partner;
        addHeader(tr("-Planeten-"), HEADER_NAVY);
        const int keyBase = isSynastrie() ? KEY_SYNASTRIE_ASPECT : KEY_TRANSIT_ASPECT;
        const int pn = ChartWheel::planetCount(partner);
        const int n = ChartWheel::planetCount(m_chart);
        for (int i = 0; i < pn; ++i) {
            for (int j = 0; j < n; ++j) {
                const int code = ChartWheel::shownPartnerAspect(m_chart, m_settings, m_selection, i, j);
                if (code == NO_ASPECT)
                    continue;
                // Between two fixed charts nothing moves: an aspect there
                // neither applies nor separates, so no phase is shown.
                addAspectRow(aspectRow(partner, i, listColor(SLOT_PARTNER_PLANET), code, m_chart, j,
                                       listColor(SLOT_PLANET), ChartService::partnerAspectApplying(m_chart, i, j, code),
                                       !isSynastrie()),
                             QPoint(keyBase + i, j));
            }
        }
    } else {
        addHeader(tr("-Planeten-"), HEADER_NAVY);
        const int n = ChartWheel::planetCount(m_chart);
        if (m_chart.planetAspekte.size() >= m_chart.anzahl * m_chart.anzahl) {
            for (int i = 0; i < n; ++i) {
                for (int j = i + 1; j < n; ++j) {
                    const int code = ChartWheel::shownAspect(m_chart, m_settings, i, j);
                    if (code != NO_ASPECT)
                        addAspectRow(
                            aspectRow(m_chart, i, listColor(SLOT_PLANET), code, m_chart, j, listColor(SLOT_PLANET),
                                      AspectRules::applying(m_chart.planetPos.at(i), m_chart.planetSpeed.value(i),
                                                            m_chart.planetPos.at(j), m_chart.planetSpeed.value(j),
                                                            code)),
                            QPoint(i, j));
                }
            }
        }
        addHeader(tr("-Häuser-"), HEADER_NAVY);
        if (m_chart.hausPos.size() >= HOUSE_COUNT) {
            for (int i = 0; i < n; ++i) {
                for (int h = 1; h <= HOUSE_COUNT; ++h) {
                    const int code = m_chart.hausAspekt(i, h - 1);
                    if (code == NO_ASPECT || !AspectRules::shows(m_settings, code, i, -1))
                        continue;
                    const double a = m_chart.planetPos.at(i);
                    const double cusp = m_chart.hausPos.at(h - 1);
                    addAspectRow(QStringLiteral("<span style='color:%1'>%2</span> in <span style='color:%3'>%4</span> "
                                                "<span style='color:%5'>%6</span> <span style='color:%7'>H%8</span> in "
                                                "<span style='color:%9'>%10</span>")
                                     .arg(html(SLOT_PLANET), provider.planetSymbol(i), elementHtml(a),
                                          signGlyph(Calculations::getZeichen(a), false),
                                          html(WheelPalette::aspectColorSlot(code)), provider.aspektSymbol(code),
                                          html(SLOT_HOUSE), twoDigits(h), elementHtml(cusp),
                                          signGlyph(Calculations::getZeichen(cusp), false)) +
                                 orbSuffix(AspectRules::orb(a, cusp, code),
                                           AspectRules::applying(a, m_chart.planetSpeed.value(i), cusp, 0.0, code)));
                }
            }
        }
    }

    m_chartWidget->setShowSynastrieAspects(m_showPartnerAspects && partnerListed);
}

// ---------------------------------------------------------------------------
// Row clicks

void RadixWindow::onListItemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    const int row = m_list->row(item);
    const QVariant key = item->data(Qt::UserRole);

    if (m_listMode == PositionenList) {
        const std::optional<int> c = intKey(key);
        if (c && *c == KEY_PERSON_HEADER) {
            m_showPartner = !m_showPartner;
            fillPositionenList();
        } else if (row == 0 || (row == 1 && isSynastrie()) || !c || *c < 0) {
            m_chartWidget->highlightPlanet(-1, false);
        } else if (*c < KEY_TRANSIT_PLANET) {
            m_chartWidget->highlightPlanet(*c, false);
        } else if (*c < KEY_PARTNER_PLANET) {
            m_chartWidget->highlightPlanet(*c - KEY_TRANSIT_PLANET, true);
        } else {
            m_chartWidget->highlightPlanet(*c - KEY_PARTNER_PLANET, true);
        }
    } else if (m_listMode == AspekteList) {
        const std::optional<int> c = intKey(key);
        if (c && *c == KEY_ASPECT_HEADER) {
            m_showPartnerAspects = !m_showPartnerAspects;
            fillAspekteList();
        } else if (row == 0) {
            m_chartWidget->highlightAspect(-1, -1);
        } else if (key.isValid() && key.metaType().id() == QMetaType::QPoint) {
            const QPoint p = key.toPoint();
            if (p.x() >= KEY_SYNASTRIE_ASPECT)
                m_chartWidget->highlightTransitAspect(p.x() - KEY_SYNASTRIE_ASPECT, p.y());
            else if (p.x() < KEY_TRANSIT_ASPECT)
                m_chartWidget->highlightAspect(p.x(), p.y());
            else
                m_chartWidget->highlightTransitAspect(p.x() - KEY_TRANSIT_ASPECT, p.y());
        }
    } else if (m_listMode >= FigurenList) {
        onAnalysisRowClicked(item);
    } else {
        m_chartWidget->highlightPlanet(-1, false);
    }
}

void RadixWindow::addUranianRows()
{
    // Optional points of the moment; a composite has no moment and none.
    if (!m_settings.options.uranian || (m_hasTechnique && !m_result.hasMoment))
        return;
    QList<double> longitudes;
    if (!UranianPoints::compute(m_hasTechnique ? m_result.jd : m_chart.jd, m_hasTechnique ? m_result.harmonic : 0,
                                longitudes))
        return;
    addHeader(tr("-Transneptuner-"), HEADER_NAVY);
    for (int i = 0; i < longitudes.size(); ++i) {
        const double lon = longitudes.at(i);
        addRow(QStringLiteral("<span style='color:%1'>%2</span> %3 <span style='color:%4'>%5</span>")
                   .arg(colorToHtml(listColor(SLOT_PLANET)), UranianPoints::name(i).toHtmlEscaped(),
                        Calculations::degToZeichenString(lon, true), elementHtml(lon),
                        signGlyph(Calculations::getZeichen(lon), true)));
    }
}

// ---------------------------------------------------------------------------
// House overlay

void RadixWindow::addHouseOverlay()
{
    // Where the bodies of one ring stand in the houses of the other: a
    // synastry both ways, a progression or solar arc the moved bodies in the
    // birth houses and the birth bodies in the moved ones.
    const bool twoRing = showsPartnerHouses();
    if (!isSynastrie() && !twoRing)
        return;
    const Radix &inner = m_chart;
    const Radix &outer = *m_chart.partner;
    const QString innerName = twoRing ? Names::chartType(HoroRadix) : personName(inner.fix);
    const QString outerName = twoRing ? TechniqueNames::name(m_request.technique) : personName(outer.fix);
    auto overlay = [this](const Radix &bodies, const Radix &houses, const QString &bodiesName,
                          const QString &housesName, const QColor &color, const QColor &header, int key) {
        if (houses.hausPos.size() < HOUSE_COUNT)
            return;
        addHeader(tr("-%1 in den Häusern von %2-").arg(bodiesName.toHtmlEscaped(), housesName.toHtmlEscaped()), header);
        const int n = ChartWheel::planetCount(bodies);
        for (int p = 0; p < n; ++p)
            addRow(planetRow(bodies, p, color, ChartCalc::houseOf(houses, bodies.planetPos.at(p))), key + p);
    };
    overlay(outer, inner, outerName, innerName, listColor(SLOT_PARTNER_PLANET),
            twoRing ? HEADER_DARK_RED : HEADER_GREEN, KEY_PARTNER_PLANET);
    overlay(inner, outer, innerName, outerName, listColor(SLOT_PLANET), HEADER_NAVY, 0);
}

} // namespace zenta
