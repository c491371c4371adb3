#include "ImportDialog.h"

#include "DateText.h"
#include "DialogsLogging.h"
#include "SafeFile.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include <cmath>

namespace zenta {

// The records of an exchange file as rows: what the reader made of each, and
// what the import would do with it.
class ImportPreviewModel : public QAbstractTableModel
{
public:
    enum Column { LineColumn, NameColumn, FirstNameColumn, BirthColumn, PlaceColumn, StatusColumn, ColumnCount };

    explicit ImportPreviewModel(QObject *parent)
        : QAbstractTableModel(parent)
    {}

    void setRecords(const QList<ExchangeRecord> *records, QList<PersonImport::Outcome> outcomes)
    {
        beginResetModel();
        m_records = records;
        m_outcomes = std::move(outcomes);
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() || !m_records ? 0 : int(m_records->size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        switch (section) {
        case LineColumn: return ImportDialog::tr("Zeile");
        case NameColumn: return ImportDialog::tr("Name");
        case FirstNameColumn: return ImportDialog::tr("Vorname");
        case BirthColumn: return ImportDialog::tr("Geburt");
        case PlaceColumn: return ImportDialog::tr("Ort");
        case StatusColumn: return ImportDialog::tr("Status");
        default: return QVariant();
        }
    }

    // A duplicate in the preview: the dry run (under "skip") left it out.
    bool isDuplicate(int row) const
    {
        return row < m_outcomes.size() && m_outcomes.at(row) == PersonImport::Outcome::Skipped;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || !m_records || index.row() >= m_records->size())
            return QVariant();
        const ExchangeRecord &r = m_records->at(index.row());
        const RadixFix &p = r.person;
        if (role == Qt::ToolTipRole)
            return r.problems.isEmpty() ? QVariant() : QVariant(r.problems.join(QLatin1Char('\n')));
        if (role == Qt::DecorationRole && index.column() == StatusColumn) {
            QStyle *style = QApplication::style();
            if (!r.importable)
                return style->standardIcon(QStyle::SP_MessageBoxCritical);
            if (!r.problems.isEmpty())
                return style->standardIcon(QStyle::SP_MessageBoxWarning);
            if (isDuplicate(index.row()))
                return style->standardIcon(QStyle::SP_MessageBoxInformation);
            return QVariant();
        }
        if (role != Qt::DisplayRole)
            return QVariant();
        switch (index.column()) {
        case LineColumn: return r.line;
        case NameColumn: return p.name;
        case FirstNameColumn: return p.vorname;
        case BirthColumn: {
            const int minutes = std::isfinite(p.zeit) ? int(std::lround(p.zeit * 60.0)) : 0;
            return ImportDialog::tr("%1 %2:%3")
                .arg(DateText::date(p.tag, p.monat, p.jahr))
                .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                .arg(minutes % 60, 2, 10, QLatin1Char('0'));
        }
        case PlaceColumn: return p.land.isEmpty() ? p.ort : ImportDialog::tr("%1 (%2)").arg(p.ort, p.land);
        case StatusColumn: return statusText(index.row());
        default: return QVariant();
        }
    }

private:
    QString statusText(int row) const
    {
        const ExchangeRecord &r = m_records->at(row);
        const QString problems = r.problems.join(QStringLiteral("; "));
        if (!r.importable)
            return ImportDialog::tr("nicht importierbar: %1").arg(problems);
        QString text = isDuplicate(row) ? ImportDialog::tr("doppelt") : ImportDialog::tr("neu");
        if (!problems.isEmpty())
            text += QStringLiteral(" – ") + problems;
        return text;
    }

    const QList<ExchangeRecord> *m_records = nullptr;
    QList<PersonImport::Outcome> m_outcomes;
};

// What a worker thread reads and writes; the dialog looks at it only once the
// thread has finished.
struct ImportDialog::Job
{
    QString path;
    QString dataPath;
    ExchangeFile file;
    PersonImport::Format format = PersonImport::Format::Aaf;
    QList<PersonImport::Outcome> outcomes;
    PersonImport::Summary summary;
    QString error;
    bool ok = false;
};

ImportDialog::ImportDialog(QWidget *parent, const QString &dataPath)
    : QDialog(parent)
    , m_dataPath(dataPath)
{
    setObjectName(QStringLiteral("importDialog"));
    setWindowTitle(tr("Personen importieren"));
    setupUI();
}

ImportDialog::~ImportDialog()
{
    // The worker writes into its job and posts to this dialog: it ends first.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void ImportDialog::setupUI()
{
    auto *layout = new QVBoxLayout(this);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(tr("Datei:"), this));
    m_fileEdit = new QLineEdit(this);
    m_fileEdit->setObjectName(QStringLiteral("importFileEdit"));
    m_fileEdit->setReadOnly(true);
    fileRow->addWidget(m_fileEdit, 1);
    m_chooseButton = new QPushButton(tr("Datei &wählen…"), this);
    m_chooseButton->setObjectName(QStringLiteral("chooseFileButton"));
    m_chooseButton->setAutoDefault(false);
    connect(m_chooseButton, &QPushButton::clicked, this, &ImportDialog::chooseFile);
    fileRow->addWidget(m_chooseButton);
    layout->addLayout(fileRow);

    m_infoLabel = new QLabel(tr("AAF, CSV (mit Kopfzeile) oder JSON wählen oder auf das Hauptfenster ziehen."), this);
    m_infoLabel->setObjectName(QStringLiteral("importInfoLabel"));
    m_infoLabel->setWordWrap(true);
    m_infoLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(m_infoLabel);

    m_model = new ImportPreviewModel(this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("importPreview"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setWordWrap(false);
    layout->addWidget(m_table, 1);

    auto *ruleRow = new QHBoxLayout;
    auto *ruleLabel = new QLabel(tr("Doppelte (gleicher Name und Geburtszeitpunkt wie gespeichert):"), this);
    ruleRow->addWidget(ruleLabel);
    m_ruleBox = new QComboBox(this);
    m_ruleBox->setObjectName(QStringLiteral("duplicateRule"));
    m_ruleBox->addItem(tr("Überspringen"), QStringLiteral("skip"));
    m_ruleBox->addItem(tr("Ersetzen"), QStringLiteral("replace"));
    m_ruleBox->addItem(tr("Beide behalten"), QStringLiteral("keep"));
    ruleLabel->setBuddy(m_ruleBox);
    ruleRow->addWidget(m_ruleBox);
    ruleRow->addStretch(1);
    layout->addLayout(ruleRow);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("importProgress"));
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    layout->addWidget(m_progress);

    m_summaryLabel = new QLabel(this);
    m_summaryLabel->setObjectName(QStringLiteral("importSummary"));
    m_summaryLabel->setWordWrap(true);
    m_summaryLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(m_summaryLabel);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_importButton = new QPushButton(tr("Importieren"), this);
    m_importButton->setObjectName(QStringLiteral("importButton"));
    m_importButton->setEnabled(false);
    m_importButton->setDefault(true);
    connect(m_importButton, &QPushButton::clicked, this, &ImportDialog::startImport);
    buttons->addWidget(m_importButton);
    m_closeButton = new QPushButton(tr("Schließen"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setAutoDefault(false);
    connect(m_closeButton, &QPushButton::clicked, this, &ImportDialog::reject);
    buttons->addWidget(m_closeButton);
    layout->addLayout(buttons);

    resize(900, 560);
}

void ImportDialog::reject()
{
    // An import under way ends on its own within seconds; closing now would
    // leave the user without its summary.
    if (!m_thread)
        QDialog::reject();
}

PersonImport::DuplicateRule ImportDialog::rule() const
{
    PersonImport::DuplicateRule r = PersonImport::DuplicateRule::Skip;
    PersonImport::ruleFromName(m_ruleBox->currentData().toString(), r);
    return r;
}

void ImportDialog::chooseFile()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Personen importieren"), QFileInfo(m_path).absolutePath(),
                                     tr("Geburtsdaten (*.aaf *.csv *.json *.jsonl *.txt);;Alle Dateien (*)"));
    if (!path.isEmpty())
        openFile(path);
}

void ImportDialog::setBusy(bool busy)
{
    m_chooseButton->setEnabled(!busy);
    m_ruleBox->setEnabled(!busy);
    m_closeButton->setEnabled(!busy);
    if (busy)
        m_importButton->setEnabled(false);
}

void ImportDialog::openFile(const QString &path)
{
    if (m_thread)
        return;
    m_path = path;
    m_fileEdit->setText(QDir::toNativeSeparators(path));
    m_model->setRecords(nullptr, {});
    m_file = ExchangeFile();
    m_error.clear();
    m_summaryLabel->clear();
    m_infoLabel->setText(tr("Lese %1 …").arg(QFileInfo(path).fileName()));
    m_progress->setRange(0, 0);
    setBusy(true);

    auto job = std::make_shared<Job>();
    job->path = path;
    job->dataPath = m_dataPath;
    m_job = job;
    m_thread = QThread::create([job] {
        QByteArray bytes;
        if (SafeFile::read(job->path, SafeFile::MaxPersonFileBytes, bytes, &job->error) != SafeFile::Read) {
            if (job->error.isEmpty())
                job->error = tr("Kann Datei nicht öffnen: %1").arg(job->path);
            return;
        }
        job->format = PersonImport::guessFormat(job->path, bytes);
        job->file = PersonImport::read(bytes, job->format);
        // A dry run on the person file as it is marks the duplicates exactly
        // as the import will find them, those within the file included.
        PersonImport::Summary summary;
        job->ok = PersonImport::importInto(job->dataPath, job->file.records, PersonImport::DuplicateRule::Skip, false,
                                           summary, &job->outcomes, &job->error);
        job->summary = summary;
    });
    connect(m_thread, &QThread::finished, this, [this] {
        m_thread->wait();
        m_thread->deleteLater();
        m_thread = nullptr;
        showPreview();
    });
    m_thread->start();
}

void ImportDialog::showPreview()
{
    setBusy(false);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_file = std::move(m_job->file);
    m_error = m_job->error;
    m_model->setRecords(&m_file.records, m_job->outcomes);
    m_table->resizeColumnsToContents();

    const PersonImport::Summary &s = m_job->summary;
    int withProblems = 0;
    for (const ExchangeRecord &r : std::as_const(m_file.records)) {
        if (r.importable && !r.problems.isEmpty())
            ++withProblems;
    }
    QStringList info;
    info.append(tr("%1, %2: %3 Datensätze")
                    .arg(PersonImport::formatName(m_job->format).toUpper(), m_file.encoding)
                    .arg(m_file.records.size()));
    info += m_file.problems;
    for (auto it = m_file.ignored.cbegin(); it != m_file.ignored.cend(); ++it)
        info.append(tr("Ohne Platz in Velmora, übergangen: %1 (%2-mal)").arg(it.key()).arg(it.value()));
    if (!m_error.isEmpty())
        info.append(m_error);
    m_infoLabel->setText(info.join(QLatin1Char('\n')));
    if (m_job->ok) {
        m_summaryLabel->setText(tr("Vorschau: %1 neu, %2 doppelt, %3 mit Hinweisen, %4 nicht importierbar")
                                    .arg(s.added + s.kept)
                                    .arg(s.skipped)
                                    .arg(withProblems)
                                    .arg(s.refused));
    }
    m_importButton->setEnabled(m_job->ok && s.refused < m_file.records.size());
    qCDebug(lcDialogs) << "ImportDialog - Vorschau:" << m_path << m_file.records.size() << "Datensätze";
    emit previewReady();
}

void ImportDialog::startImport()
{
    if (m_thread || m_file.records.isEmpty())
        return;
    setBusy(true);
    m_progress->setRange(0, int(m_file.records.size()));
    m_progress->setValue(0);
    m_summaryLabel->setText(tr("Importiere …"));

    auto job = std::make_shared<Job>();
    job->dataPath = m_dataPath;
    m_job = job;
    const QList<ExchangeRecord> records = m_file.records;
    const PersonImport::DuplicateRule chosen = rule();
    m_thread = QThread::create([job, records, chosen, this] {
        job->ok = PersonImport::importInto(
            job->dataPath, records, chosen, true, job->summary, nullptr, &job->error, [this](qsizetype done) {
                // Queued to the dialog; the dialog outlives this thread.
                QMetaObject::invokeMethod(
                    this, [this, done] { m_progress->setValue(int(done)); }, Qt::QueuedConnection);
            });
    });
    connect(m_thread, &QThread::finished, this, [this] {
        m_thread->wait();
        m_thread->deleteLater();
        m_thread = nullptr;
        showImportResult(m_job->ok);
    });
    m_thread->start();
}

void ImportDialog::showImportResult(bool ok)
{
    setBusy(false);
    m_summary = m_job->summary;
    m_error = m_job->error;
    const PersonImport::Summary &s = m_summary;
    m_progress->setValue(m_progress->maximum());
    const bool stored = ok && (s.added + s.replaced + s.kept) > 0;
    if (ok) {
        m_summaryLabel->setText(tr("Importiert: %1 neu, %2 ersetzt, %3 doppelt übersprungen, %4 doppelt behalten, "
                                   "%5 nicht importierbar")
                                    .arg(s.added)
                                    .arg(s.replaced)
                                    .arg(s.skipped)
                                    .arg(s.kept)
                                    .arg(s.refused));
    } else {
        m_summaryLabel->setText(tr("Nicht importiert, die Personendatei bleibt unverändert: %1").arg(m_error));
        m_importButton->setEnabled(true);
    }
    qCDebug(lcDialogs) << "ImportDialog - Import:" << ok << s.added << s.replaced << s.skipped << s.kept << s.refused;
    emit importFinished(stored);
}

} // namespace zenta
