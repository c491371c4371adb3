#include "ProgrammEinstellungenDialog.h"

#include "ButtonRow.h"
#include "Language.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenta {

ProgrammEinstellungenDialog::ProgrammEinstellungenDialog(const QString &dataDir, const QString &epheDir,
                                                         QWidget *parent)
    : QDialog(parent)
    , m_dataDir(dataDir)
    , m_epheDir(epheDir)
{
    // Named apart from the aspect settings: two dialogs, two titles.
    setWindowTitle(tr("Programm-Einstellungen"));
    setModal(true);
    setupUI();
}

void ProgrammEinstellungenDialog::setupUI()
{
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    m_sprache = new QComboBox(this);
    m_sprache->setObjectName(QStringLiteral("sprache"));
    // The language names are written in their own language, so a user who
    // cannot read the current one still finds theirs.
    m_sprache->addItem(tr("Systemsprache"), QLatin1String(Language::SYSTEM));
    m_sprache->addItem(QStringLiteral("Deutsch"), QLatin1String(Language::GERMAN));
    m_sprache->addItem(QStringLiteral("English"), QLatin1String(Language::ENGLISH));
    m_sprache->setCurrentIndex(qMax(0, m_sprache->findData(Language::stored(m_dataDir))));
    form->addRow(tr("&Sprache:"), m_sprache);
    auto *hinweis = new QLabel(tr("Die Sprache wechselt beim nächsten Start des Programms."), this);
    hinweis->setWordWrap(true);
    form->addRow(QString(), hinweis);

    auto addPath = [this, form](const QString &label, const QString &path, const char *name) {
        auto *field = new QLabel(QDir::toNativeSeparators(QDir::cleanPath(path)), this);
        field->setObjectName(QLatin1String(name));
        field->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(label, field);
    };
    addPath(tr("Daten-Verzeichnis:"), m_dataDir, "datenVerzeichnis");
    addPath(tr("Ephemeriden-Verzeichnis:"), m_epheDir, "epheVerzeichnis");

    const ButtonRow row = ButtonRow::addTo(layout, this, false);
    connect(row.ok, &QPushButton::clicked, this, &ProgrammEinstellungenDialog::onAccept);
    connect(row.abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

QString ProgrammEinstellungenDialog::choice() const
{
    return m_sprache->currentData().toString();
}

void ProgrammEinstellungenDialog::onAccept()
{
    QString error;
    if (choice() != Language::stored(m_dataDir) && !Language::store(m_dataDir, choice(), &error)) {
        QMessageBox::warning(this, tr("Fehler"), error);
        return;
    }
    accept();
}

} // namespace zenta
