#include "PlaceFields.h"

#include "BirthTimeZone.h"
#include "InputFields.h"
#include "Orte.h"

#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zenta {

namespace {
// The zone range covers every zone in use (down to -12, up to +14) and two
// decimals keep zones such as +5:45 (Nepal) or +12:45 (Chatham) exact: a place
// taken over from the place list must not lose a quarter hour on the way.
constexpr double ZONE_MIN = -12.0;
constexpr double ZONE_MAX = 14.0;
constexpr int ZONE_DECIMALS = 2;
// Country codes of the place file: "D", "CH", "USA".
constexpr int COUNTRY_LENGTH = 3;
} // namespace

PlaceFields::PlaceFields(Use use, const QString &title, QWidget *parent)
    : QGroupBox(title, parent)
{
    const bool birthPlace = use == Use::BirthPlace;
    m_form = new QFormLayout(this);

    m_name = new QLineEdit(this);
    m_name->setObjectName(birthPlace ? QStringLiteral("ortEdit") : QStringLiteral("nameEdit"));
    if (birthPlace) {
        m_search = new QPushButton(tr("Suchen..."), this);
        m_search->setObjectName(QStringLiteral("ortSuchenButton"));
        m_search->setAutoDefault(false);
        auto *nameRow = new QHBoxLayout;
        nameRow->addWidget(m_name);
        nameRow->addWidget(m_search);
        m_form->addRow(tr("Ort:"), nameRow);
    } else {
        m_form->addRow(tr("Ortsname:"), m_name);
    }

    m_country = new QLineEdit(this);
    m_country->setObjectName(QStringLiteral("landEdit"));
    m_country->setMaxLength(COUNTRY_LENGTH);
    m_form->addRow(birthPlace ? tr("Land:") : tr("Land (Kürzel):"), m_country);

    m_longitude = new NumberField(this);
    m_longitude->setObjectName(QStringLiteral("laengeSpin"));
    m_longitude->setRange(-180.0, 180.0);
    m_longitude->setDecimals(4);
    m_longitude->setSuffix(birthPlace ? QStringLiteral("°") : tr("° (Ost +, West -)"));
    m_form->addRow(tr("Länge:"), m_longitude);

    m_latitude = new NumberField(this);
    m_latitude->setObjectName(QStringLiteral("breiteSpin"));
    m_latitude->setRange(-90.0, 90.0);
    m_latitude->setDecimals(4);
    m_latitude->setSuffix(birthPlace ? QStringLiteral("°") : tr("° (Nord +, Süd -)"));
    m_form->addRow(tr("Breite:"), m_latitude);

    m_zone = new NumberField(this);
    m_zone->setObjectName(QStringLiteral("zeitzoneSpin"));
    m_zone->setRange(ZONE_MIN, ZONE_MAX);
    m_zone->setSingleStep(0.5);
    m_zone->setDecimals(ZONE_DECIMALS);
    m_zone->setSuffix(tr(" h"));
    m_form->addRow(tr("Zeitzone:"), m_zone);

    m_zoneCombo = new QComboBox(this);
    m_zoneCombo->setObjectName(QStringLiteral("tzCombo"));
    m_zoneCombo->setEditable(true);
    m_zoneCombo->setInsertPolicy(QComboBox::NoInsert);
    m_zoneCombo->addItems(BirthTimeZone::availableIds());
    m_zoneCombo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_zoneCombo->completer()->setFilterMode(Qt::MatchContains);
    m_zoneCombo->setCurrentIndex(-1);
    m_form->addRow(tr("Zeitzone (IANA):"), m_zoneCombo);
}

QString PlaceFields::zoneId() const
{
    return m_zoneCombo->currentText().trimmed();
}

void PlaceFields::setZoneId(const QString &tzId)
{
    const int index = m_zoneCombo->findText(tzId);
    if (index >= 0)
        m_zoneCombo->setCurrentIndex(index);
    else
        m_zoneCombo->setEditText(tzId);
}

void PlaceFields::showPlace(const Orte &place)
{
    m_name->setText(place.name);
    m_country->setText(place.land);
    m_longitude->setValue(place.laenge);
    m_latitude->setValue(place.breite);
    m_zone->setValue(place.zeitzone);
}

} // namespace zenta
