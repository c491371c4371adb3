#pragma once

#include "PersonImport.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QThread;

namespace zenta {

class ImportPreviewModel;

// Takes birth data from an AAF, CSV or JSON file into the person file of a
// data directory. The file is read off the GUI thread into a preview of its
// records, each marked with its problems and whether it duplicates a stored
// person; the user chooses what a duplicate does, and the import itself runs
// off the GUI thread as well, with a progress bar and a summary. The dialog
// works on the person file, not on a person list in memory: its owner reloads
// its list when importFinished() says something was stored.
class ImportDialog : public QDialog
{
    Q_OBJECT

public:
    ImportDialog(QWidget *parent, const QString &dataPath);
    ~ImportDialog() override;

    // Reads the file into the preview (off the GUI thread); previewReady()
    // follows.
    void openFile(const QString &path);
    QString filePath() const { return m_path; }
    // The records of the preview (empty until previewReady()).
    const ExchangeFile &file() const { return m_file; }
    PersonImport::Summary summary() const { return m_summary; }
    QString lastError() const { return m_error; }

public slots:
    void reject() override;

signals:
    void previewReady();
    // The import ended; stored is true when the person file was written.
    void importFinished(bool stored);

private:
    void setupUI();
    void chooseFile();
    void startImport();
    void showPreview();
    void showImportResult(bool ok);
    void setBusy(bool busy);
    PersonImport::DuplicateRule rule() const;

    struct Job;

    QString m_dataPath;
    QString m_path;
    ExchangeFile m_file;
    PersonImport::Summary m_summary;
    QString m_error;
    QThread *m_thread = nullptr;
    std::shared_ptr<Job> m_job;

    QLineEdit *m_fileEdit = nullptr;
    QPushButton *m_chooseButton = nullptr;
    QLabel *m_infoLabel = nullptr;
    QTableView *m_table = nullptr;
    ImportPreviewModel *m_model = nullptr;
    QComboBox *m_ruleBox = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_summaryLabel = nullptr;
    QPushButton *m_importButton = nullptr;
    QPushButton *m_closeButton = nullptr;
};

} // namespace zenta
