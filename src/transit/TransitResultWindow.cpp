#include "TransitResultWindow.h"

#include "RetrogradeDialog.h"
#include "TransitLogging.h"
#include "ZentaFontProvider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <cmath>

namespace zenta {

namespace {

const QString NOT_AVAILABLE = QStringLiteral("N/A");

int aspectIndex(int angle)
{
    for (int k = 0; k < ASPECT_KINDS; ++k) {
        if (ASPECT_ANGLES[k] == angle)
            return k;
    }
    return 0;
}

bool isRetrograde(const Radix &chart, int planet)
{
    return planet >= 0 && planet < chart.planetTyp.size() && (chart.planetTyp.at(planet) & PLANET_RETROGRADE);
}

QString signSymbol(int sign)
{
    if (sign < 0 || sign >= SIGN_COUNT)
        return QStringLiteral("?");
    return ZentaFontProvider::instance().sternzeichenSymbol(sign);
}

} // namespace

TransitResultWindow::TransitResultWindow(QWidget *parent, AuInit &settings, const Radix &radix)
    : QWidget(parent)
    , m_settings(settings)
    , m_radix(radix)
{
    setupUI();
}

void TransitResultWindow::setupUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Transite von"), this));
    m_vonLabel = new QLabel(QStringLiteral("--.--.----"), this);
    m_vonLabel->setObjectName(QStringLiteral("vonLabel"));
    row->addWidget(m_vonLabel);
    row->addWidget(new QLabel(tr("bis"), this));
    m_bisLabel = new QLabel(QStringLiteral("--.--.----"), this);
    m_bisLabel->setObjectName(QStringLiteral("bisLabel"));
    row->addWidget(m_bisLabel);
    row->addStretch();
    m_grafikButton = new QPushButton(tr("Grafik"), this);
    m_grafikButton->setObjectName(QStringLiteral("grafikButton"));
    row->addWidget(m_grafikButton);
    m_ruecklaufButton = new QPushButton(tr("Rückl."), this);
    m_ruecklaufButton->setObjectName(QStringLiteral("ruecklaufButton"));
    row->addWidget(m_ruecklaufButton);
    layout->addLayout(row);

    m_list = new QListWidget(this);
    m_list->setMinimumHeight(200);
    // Every line has the same height; the view then lays out tens of
    // thousands of lines without measuring each one.
    m_list->setUniformItemSizes(true);
    layout->addWidget(m_list);

    connect(m_grafikButton, &QPushButton::clicked, this, &TransitResultWindow::onGrafikClicked);
    connect(m_ruecklaufButton, &QPushButton::clicked, this, &TransitResultWindow::onRuecklaufClicked);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TransitResultWindow::onListItemDoubleClicked);
}

QString TransitResultWindow::getTabTitle() const
{
    QString name = m_radix.fix.vorname;
    if (!m_radix.fix.name.isEmpty()) {
        if (!name.isEmpty())
            name += QLatin1Char(' ');
        name += m_radix.fix.name;
    }
    return tr("Transit: %1").arg(name.isEmpty() ? tr("Unbekannt") : name);
}

bool TransitResultWindow::selectionAllows(const Selection &selection, const TransitAspekt &hit, int birthBodies)
{
    if (selection.isEmpty())
        return true;
    const int row = hit.transitPlanet;
    const int column = hit.radixObject + (hit.isHouse ? birthBodies : 0);
    if (row < 0 || row >= selection.size() || column < 0 || column >= selection.at(row).size())
        return false;
    return selection.at(row).at(column);
}

void TransitResultWindow::setTransits(const QList<Radix> &charts, const QList<TransitAspekt> &hits, const QString &von,
                                      const QString &bis, const Selection &selection)
{
    m_charts = charts;
    m_selection = selection;
    m_shownHits.clear();
    if (m_selection.isEmpty()) {
        m_shownHits = hits;
    } else {
        const int birthBodies = int(m_radix.planetPos.size());
        for (const TransitAspekt &hit : hits) {
            if (selectionAllows(m_selection, hit, birthBodies))
                m_shownHits.append(hit);
        }
    }
    m_vonLabel->setText(von);
    m_bisLabel->setText(bis);
    buildTransitTexts();
}

QString TransitResultWindow::dateText(const RadixFix &person)
{
    // Written digit by digit: a century of daily hits needs this twice per line.
    const auto put = [](QChar *out, int value, int digits) {
        for (int k = digits - 1; k >= 0; --k, value /= 10)
            out[k] = QLatin1Char(char('0' + value % 10));
    };
    if (person.tag < 0 || person.tag > 99 || person.monat < 0 || person.monat > 99 || person.jahr < 0 ||
        person.jahr > 9999) {
        return QStringLiteral("%1.%2.%3")
            .arg(person.tag, 2, 10, QLatin1Char('0'))
            .arg(person.monat, 2, 10, QLatin1Char('0'))
            .arg(person.jahr, 4, 10, QLatin1Char('0'));
    }
    QString text(10, QLatin1Char('.'));
    QChar *out = text.data();
    put(out, person.tag, 2);
    put(out + 3, person.monat, 2);
    put(out + 6, person.jahr, 4);
    return text;
}

QString TransitResultWindow::lineText(const TransitAspekt &hit, const QList<Radix> &charts, const Radix &radix)
{
    const ZentaFontProvider &fonts = ZentaFontProvider::instance();
    const int last = int(charts.size()) - 1;
    const int s = hit.startIndex;
    int e = hit.endIndex < 0 ? s : hit.endIndex;
    e = qMin(e, last);
    const int p = hit.transitPlanet;
    const bool startValid = s >= 0 && s <= last;

    QString planet = fonts.planetSymbol(p);
    if (startValid && isRetrograde(charts.at(s), p))
        planet += fonts.retrogradeSymbol();

    // The signs the planet passes through during the period, each change once.
    QString signs;
    int previous = -1;
    for (int k = qMax(0, s); k <= e; ++k) {
        const QList<qint8> &zeichen = charts.at(k).planetZeichen;
        if (p < 0 || p >= zeichen.size())
            continue;
        const int sign = zeichen.at(p);
        if (sign < 0 || sign >= SIGN_COUNT || sign == previous)
            continue;
        signs += fonts.sternzeichenSymbol(sign);
        previous = sign;
    }
    if (signs.isEmpty() || e < s)
        signs = QStringLiteral("?");

    const QString aspect = fonts.aspektSymbol(aspectIndex(hit.aspect));

    QString object;
    int objectSign = -1;
    if (hit.isHouse) {
        object = QStringLiteral("⌂%1").arg(hit.radixObject + 1);
        if (hit.radixObject >= 0 && hit.radixObject < radix.hausZeichen.size())
            objectSign = radix.hausZeichen.at(hit.radixObject);
    } else {
        object = fonts.planetSymbol(hit.radixObject);
        if (isRetrograde(radix, hit.radixObject))
            object += fonts.retrogradeSymbol();
        if (hit.radixObject >= 0 && hit.radixObject < radix.planetZeichen.size())
            objectSign = radix.planetZeichen.at(hit.radixObject);
    }

    const QString von = startValid ? dateText(charts.at(s).fix) : NOT_AVAILABLE;
    const QString bis = e >= 0 && e <= last ? dateText(charts.at(e).fix) : NOT_AVAILABLE;

    return tr("%1 in %2 %3 %4 in %5 von %6 bis %7")
        .arg(planet, signs, aspect, object, signSymbol(objectSign), von, bis);
}

void TransitResultWindow::buildTransitTexts()
{
    m_list->clear();

    // The symbol font is set on the whole list rather than on each line: the
    // lines look the same, and the list takes all of them in one insertion,
    // which keeps a search of a century quick to show.
    const ZentaFontProvider &fonts = ZentaFontProvider::instance();
    QFont listFont = font();
    if (fonts.hasLegacyFont())
        listFont.setFamily(fonts.fontFamily());
    m_list->setFont(listFont);

    QStringList lines;
    lines.reserve(m_shownHits.size());
    for (const TransitAspekt &hit : std::as_const(m_shownHits))
        lines.append(lineText(hit, m_charts, m_radix));

    if (lines.isEmpty() && !m_charts.isEmpty()) {
        const RadixFix &first = m_charts.constFirst().fix;
        int hours = int(std::floor(first.zeit));
        int minutes = int(std::lround((first.zeit - hours) * 60.0));
        if (minutes == 60) { // 11.9999 hours is 12:00, not 11:60
            ++hours;
            minutes = 0;
        }
        const QString time =
            QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
        lines.append(tr("%1 %2 - Keine Aspekte gefunden").arg(dateText(first), time));
    }
    m_list->addItems(lines);
    qCDebug(lcTransit) << "TransitResultWindow -" << m_shownHits.size() << "Treffer angezeigt";
}

void TransitResultWindow::onGrafikClicked()
{
    const int row = m_list->currentItem() ? m_list->currentRow() : -1;
    if (row >= 0 && row < m_shownHits.size()) {
        emit requestGraphic(m_shownHits.at(row).startIndex);
    } else if (row < 0 && !m_shownHits.isEmpty()) {
        emit requestGraphic(m_shownHits.constFirst().startIndex);
    } else if (!m_charts.isEmpty()) {
        emit requestGraphic(0);
    }
}

void TransitResultWindow::onListItemDoubleClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    const int row = m_list->row(item);
    if (row >= 0 && row < m_shownHits.size())
        emit requestGraphic(m_shownHits.at(row).startIndex);
}

QList<TransitResultWindow::Period> TransitResultWindow::retrogradePeriods(const QList<Radix> &charts, int planet)
{
    QList<Period> periods;
    QString start = NOT_AVAILABLE;
    bool inside = false;
    for (const Radix &chart : charts) {
        const bool retro = isRetrograde(chart, planet);
        if (retro && !inside) {
            start = dateText(chart.fix);
            inside = true;
        } else if (!retro && inside) {
            // The period ends at the first step at which the planet is direct again.
            periods.append({start, dateText(chart.fix)});
            start = NOT_AVAILABLE;
            inside = false;
        }
    }
    if (inside)
        periods.append({start, NOT_AVAILABLE});
    return periods;
}

void TransitResultWindow::onRuecklaufClicked()
{
    if (!m_list->currentItem()) {
        QMessageBox::information(this, tr("Rückläufigkeit"), tr("Bitte einen Eintrag auswählen."));
        return;
    }
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_shownHits.size() || m_charts.isEmpty())
        return;

    const int planet = m_shownHits.at(row).transitPlanet;
    const QList<Period> periods = retrogradePeriods(m_charts, planet);
    if (periods.isEmpty()) {
        QMessageBox::information(this, tr("Rückläufigkeit"),
                                 tr("Keine Rückläufigkeit für %1 im gewählten Zeitraum gefunden.")
                                     .arg(ZentaFontProvider::instance().planetSymbol(planet)));
        return;
    }
    // One modal dialog per period, one after the other.
    for (const Period &period : periods) {
        RetrogradeDialog dialog(this);
        dialog.setDaten(period.first, period.second);
        dialog.exec();
    }
}

} // namespace zenta
