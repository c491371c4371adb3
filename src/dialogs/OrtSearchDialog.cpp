#include "OrtSearchDialog.h"

#include "InputFields.h"
#include "OrteDB.h"

#include <QListWidget>

namespace zenta {

namespace {
constexpr int MAX_ITEMS = 100;
}

OrtSearchDialog::OrtSearchDialog(QWidget *parent, OrteDB *places)
    : SearchDialog(parent, tr("Ort suchen"), tr("Ortsname:"), QStringLiteral("ortList"))
    , m_places(places)
{
    setMinimumSize(400, 300);
    refill();
}

QString OrtSearchDialog::itemText(const Orte &place)
{
    // Several places share a name (Frankfurt, Neustadt): country and
    // coordinates tell them apart.
    const QLocale deutsch = InputField::numberLocale();
    const QString breite =
        tr("%1° %2").arg(deutsch.toString(qAbs(place.breite), 'f', 4), place.breite < 0.0 ? tr("S") : tr("N"));
    const QString laenge =
        tr("%1° %2").arg(deutsch.toString(qAbs(place.laenge), 'f', 4), place.laenge < 0.0 ? tr("W") : tr("O"));
    return tr("%1 (%2)   %3, %4").arg(place.name, place.land, breite, laenge);
}

void OrtSearchDialog::addItem(const Orte &place)
{
    auto *item = new QListWidgetItem(itemText(place), hitList());
    item->setData(Qt::UserRole, place.index);
}

void OrtSearchDialog::fillHits(const QString &text)
{
    if (text.isEmpty()) {
        const int n = qMin(m_places->count(), MAX_ITEMS);
        for (int i = 0; i < n; ++i) {
            const Orte place = m_places->getByIndex(i);
            if (place.aktiv)
                addItem(place);
        }
        return;
    }
    // Ranked by the database, as velmora-cli's --at ranks: exact names
    // first, then the larger places, so Return takes the city that is meant.
    // Its search keeps removed places; they are not offered.
    for (const OrteDB::Hit &hit : m_places->find(text, MAX_ITEMS)) {
        if (hit.place.aktiv)
            addItem(hit.place);
    }
}

bool OrtSearchDialog::takeHit(QListWidgetItem *item)
{
    m_selected = m_places->getByIndex(item->data(Qt::UserRole).toInt());
    return true;
}

} // namespace zenta
