#include "ExportDialog.h"

#include "AtomicFile.h"
#include "DateText.h"
#include "DialogsLogging.h"
#include "PersonDB.h"

#include <QAbstractListModel>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

#include <algorithm>

namespace zenta {

namespace {

// The persons as list rows: "Name, Vorname (Datum)".
class PersonListModel : public QAbstractListModel
{
public:
    PersonListModel(const QList<RadixFix> &persons, QObject *parent)
        : QAbstractListModel(parent)
        , m_persons(persons)
    {}

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_persons.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_persons.size() || role != Qt::DisplayRole)
            return QVariant();
        const RadixFix &p = m_persons.at(index.row());
        return ExportDialog::tr("%1, %2 (%3)").arg(p.name, p.vorname, DateText::date(p.tag, p.monat, p.jahr));
    }

private:
    const QList<RadixFix> &m_persons;
};

QString suffixOf(PersonImport::Format format)
{
    return PersonImport::formatName(format);
}

} // namespace

ExportDialog::ExportDialog(QWidget *parent, const PersonDB &persons)
    : QDialog(parent)
    , m_persons(persons.getAll())
{
    setObjectName(QStringLiteral("exportDialog"));
    setWindowTitle(tr("Personen exportieren"));
    setupUI();
    updateState();
}

void ExportDialog::setupUI()
{
    auto *layout = new QVBoxLayout(this);

    auto *which = new QGroupBox(tr("Personen"), this);
    auto *whichLayout = new QVBoxLayout(which);
    m_allButton = new QRadioButton(tr("&Alle Personen (%1)").arg(m_persons.size()), which);
    m_allButton->setObjectName(QStringLiteral("exportAll"));
    m_allButton->setChecked(true);
    m_selectedButton = new QRadioButton(tr("Nur die &ausgewählten Personen"), which);
    m_selectedButton->setObjectName(QStringLiteral("exportSelected"));
    auto *group = new QButtonGroup(this);
    group->addButton(m_allButton);
    group->addButton(m_selectedButton);
    whichLayout->addWidget(m_allButton);
    whichLayout->addWidget(m_selectedButton);

    m_searchEdit = new QLineEdit(which);
    m_searchEdit->setObjectName(QStringLiteral("exportSearch"));
    m_searchEdit->setPlaceholderText(tr("Liste filtern: Name oder Vorname…"));
    m_searchEdit->setClearButtonEnabled(true);
    whichLayout->addWidget(m_searchEdit);

    auto *model = new PersonListModel(m_persons, this);
    m_filter = new QSortFilterProxyModel(this);
    m_filter->setSourceModel(model);
    m_filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_list = new QListView(which);
    m_list->setObjectName(QStringLiteral("exportList"));
    m_list->setModel(m_filter);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setUniformItemSizes(true);
    whichLayout->addWidget(m_list, 1);
    m_countLabel = new QLabel(which);
    m_countLabel->setObjectName(QStringLiteral("exportCount"));
    whichLayout->addWidget(m_countLabel);
    layout->addWidget(which, 1);

    connect(m_searchEdit, &QLineEdit::textChanged, m_filter, &QSortFilterProxyModel::setFilterFixedString);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Choosing persons in the list means exporting just them.
        if (m_list->selectionModel()->hasSelection())
            m_selectedButton->setChecked(true);
        updateState();
    });
    connect(group, &QButtonGroup::buttonToggled, this, &ExportDialog::updateState);

    auto *form = new QFormLayout;
    m_formatBox = new QComboBox(this);
    m_formatBox->setObjectName(QStringLiteral("exportFormat"));
    m_formatBox->addItem(tr("AAF (Astrologisches Austauschformat)"), QStringLiteral("aaf"));
    m_formatBox->addItem(tr("CSV (Tabelle mit Kopfzeile)"), QStringLiteral("csv"));
    m_formatBox->addItem(tr("JSON"), QStringLiteral("json"));
    form->addRow(tr("&Format:"), m_formatBox);
    auto *fileRow = new QHBoxLayout;
    m_fileEdit = new QLineEdit(QDir(QDir::homePath()).filePath(QStringLiteral("personen.aaf")), this);
    m_fileEdit->setObjectName(QStringLiteral("exportFileEdit"));
    fileRow->addWidget(m_fileEdit, 1);
    auto *chooseButton = new QPushButton(tr("Datei wählen…"), this);
    chooseButton->setObjectName(QStringLiteral("chooseFileButton"));
    chooseButton->setAutoDefault(false);
    connect(chooseButton, &QPushButton::clicked, this, &ExportDialog::chooseFile);
    fileRow->addWidget(chooseButton);
    // A label beside a layout has no buddy of its own: its mnemonic goes to the file name.
    auto *fileLabel = new QLabel(tr("&Datei:"), this);
    fileLabel->setBuddy(m_fileEdit);
    form->addRow(fileLabel, fileRow);
    layout->addLayout(form);
    connect(m_formatBox, &QComboBox::currentIndexChanged, this, &ExportDialog::formatChanged);
    connect(m_fileEdit, &QLineEdit::textChanged, this, &ExportDialog::updateState);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_exportButton = new QPushButton(tr("Exportieren"), this);
    m_exportButton->setObjectName(QStringLiteral("exportButton"));
    m_exportButton->setDefault(true);
    connect(m_exportButton, &QPushButton::clicked, this, &ExportDialog::accept);
    buttons->addWidget(m_exportButton);
    auto *cancel = new QPushButton(tr("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("abbrechenButton"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &ExportDialog::reject);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    resize(520, 560);
}

PersonImport::Format ExportDialog::format() const
{
    PersonImport::Format f = PersonImport::Format::Aaf;
    PersonImport::formatFromName(m_formatBox->currentData().toString(), f);
    return f;
}

QString ExportDialog::filePath() const
{
    return m_fileEdit->text().trimmed();
}

QList<RadixFix> ExportDialog::chosenPersons() const
{
    if (m_allButton->isChecked())
        return m_persons;
    QList<int> rows;
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    rows.reserve(selected.size());
    for (const QModelIndex &index : selected)
        rows.append(m_filter->mapToSource(index).row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QList<RadixFix> chosen;
    chosen.reserve(rows.size());
    for (int row : std::as_const(rows))
        chosen.append(m_persons.at(row));
    return chosen;
}

void ExportDialog::chooseFile()
{
    const QString suffix = suffixOf(format());
    const QString path = QFileDialog::getSaveFileName(this, tr("Personen exportieren"), filePath(),
                                                      tr("%1-Dateien (*.%2)").arg(suffix.toUpper(), suffix));
    if (!path.isEmpty())
        m_fileEdit->setText(path);
}

void ExportDialog::formatChanged()
{
    // The file name follows the format when it ends in one of the formats'
    // suffixes; another name is the user's and stays.
    const QString path = filePath();
    const QFileInfo info(path);
    PersonImport::Format old = PersonImport::Format::Aaf;
    if (PersonImport::formatFromName(info.suffix().toLower(), old)) {
        const QString base = path.left(path.size() - info.suffix().size());
        m_fileEdit->setText(base + suffixOf(format()));
    }
}

void ExportDialog::updateState()
{
    const qsizetype count = chosenPersons().size();
    m_countLabel->setText(count == 1 ? tr("1 Person wird exportiert") : tr("%1 Personen werden exportiert").arg(count));
    m_exportButton->setEnabled(count > 0 && !filePath().isEmpty());
}

void ExportDialog::accept()
{
    const QList<RadixFix> persons = chosenPersons();
    if (persons.isEmpty() || filePath().isEmpty())
        return;
    QString error;
    if (!AtomicFile::write(filePath(), PersonImport::write(persons, format()), &error)) {
        qCWarning(lcDialogs) << "ExportDialog -" << error;
        QMessageBox box(QMessageBox::Warning, tr("Fehler"),
                        tr("Die Personen konnten nicht exportiert werden:\n%1").arg(error), QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    m_exported = int(persons.size());
    QDialog::accept();
}

} // namespace zenta
