#include "OrtDialog.h"

#include "BirthTimeZone.h"
#include "DialogsLogging.h"
#include "InputFields.h"
#include "LegacyText.h"
#include "OrtDuplikatDialog.h"
#include "OrteDB.h"
#include "PlaceFields.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenta {

OrtDialog::OrtDialog(QWidget *parent, OrteDB *places)
    : QDialog(parent)
    , m_places(places)
{
    setWindowTitle(tr("Ort erfassen"));
    setModal(true);
    setupUI();
}

void OrtDialog::setupUI()
{
    auto *layout = new QVBoxLayout(this);
    m_fields = new PlaceFields(PlaceFields::Use::NewPlace, tr("Ortsdaten"), this);
    QGroupBox *box = m_fields;
    m_nameEdit = m_fields->nameEdit();
    // The place file reads names of 1..255 bytes back.
    LegacyText::limitEdit(m_nameEdit, OrteDB::MaxNameBytes);
    m_landEdit = m_fields->countryEdit();
    m_laengeSpin = m_fields->longitudeSpin();
    m_breiteSpin = m_fields->latitudeSpin();
    m_zeitzoneSpin = m_fields->zoneSpin();
    m_zeitzoneSpin->setValue(1.0);
    m_tzCombo = m_fields->zoneCombo();
    m_tzCombo->setToolTip(tr("Vorgeschlagen: die Zeitzone des nächsten bekannten Orts im selben Land"));
    layout->addWidget(box);

    auto *buttons = new QHBoxLayout;
    auto *speichern = new QPushButton(tr("Speichern"), this);
    speichern->setObjectName(QStringLiteral("speichernButton"));
    speichern->setDefault(true);
    auto *abbrechen = new QPushButton(tr("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechenButton"));
    abbrechen->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(speichern);
    buttons->addWidget(abbrechen);
    layout->addLayout(buttons);

    setMinimumWidth(350);

    connect(speichern, &QPushButton::clicked, this, &OrtDialog::onAccept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_landEdit, &QLineEdit::textChanged, this, &OrtDialog::proposeZone);
    connect(m_laengeSpin, &QDoubleSpinBox::valueChanged, this, &OrtDialog::proposeZone);
    connect(m_breiteSpin, &QDoubleSpinBox::valueChanged, this, &OrtDialog::proposeZone);
    // Only a choice of the user's own stops the proposals.
    connect(m_tzCombo, &QComboBox::activated, this, [this] { m_tzChosen = true; });
    connect(m_tzCombo->lineEdit(), &QLineEdit::textEdited, this, [this] { m_tzChosen = true; });
}

void OrtDialog::proposeZone()
{
    if (m_tzChosen)
        return;
    const QString tzId = m_places->nearestZone(m_landEdit->text(), m_breiteSpin->value(), m_laengeSpin->value());
    if (m_tzCombo->findText(tzId) >= 0)
        m_fields->setZoneId(tzId);
}

bool OrtDialog::validateInput()
{
    if (m_nameEdit->text().trimmed().isEmpty()) {
        QMessageBox::warning(this, tr("Fehler"), tr("Bitte Ortsnamen eingeben."));
        m_nameEdit->setFocus();
        return false;
    }
    if (m_landEdit->text().trimmed().isEmpty()) {
        QMessageBox::warning(this, tr("Fehler"), tr("Bitte Länderkürzel eingeben (z.B. D, A, CH)."));
        m_landEdit->setFocus();
        return false;
    }
    const QString tzId = m_fields->zoneId();
    if (!tzId.isEmpty() && !BirthTimeZone::isKnownId(tzId)) {
        QMessageBox::warning(this, tr("Fehler"), tr("Unbekannte Zeitzone: „%1“").arg(tzId));
        m_tzCombo->setFocus();
        return false;
    }
    if (!InputField::checkInputs(this))
        return false;
    // The place file stores Latin-1; anything else would come back as "?".
    return LegacyText::checkStorable(this, m_nameEdit, tr("Ortsname")) &&
           LegacyText::checkStorable(this, m_landEdit, tr("Land"));
}

void OrtDialog::onAccept()
{
    if (!validateInput())
        return;
    const QString name = m_nameEdit->text().trimmed();

    const Orte stored = m_places->getByName(name);
    if (stored.aktiv) {
        OrtDuplikatDialog duplikat(this, stored);
        if (duplikat.exec() == QDialog::Accepted && duplikat.useExisting()) {
            m_ort = stored;
            accept();
        } else {
            m_nameEdit->setFocus();
        }
        return;
    }

    m_ort = Orte();
    m_ort.name = name;
    m_ort.land = m_landEdit->text().trimmed().toUpper();
    m_ort.laenge = m_laengeSpin->value();
    m_ort.breite = m_breiteSpin->value();
    m_ort.zeitzone = float(m_zeitzoneSpin->value());
    // Empty: OrteDB::add gives the nearest place's zone.
    m_ort.tzId = m_fields->zoneId();
    m_ort.aktiv = true;
    m_ort.index = m_places->add(m_ort);
    if (!m_places->save()) {
        qCWarning(lcDialogs, "OrtDialog::onAccept() - %s", qUtf8Printable(m_places->getLastError()));
        // The place is kept in memory (and saved again when the program
        // quits); the previous place file is unchanged.
        QMessageBox box(QMessageBox::Warning, tr("Fehler"),
                        tr("Der Ort konnte nicht gespeichert werden:\n%1").arg(m_places->getLastError()),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    } else {
        // The save applied the place to the file as another program may have
        // left it, which can move it to another position.
        m_ort.index = m_places->getByName(name).index;
    }
    accept();
}

} // namespace zenta
