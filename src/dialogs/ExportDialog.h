#pragma once

#include "PersonImport.h"
#include "RadixFix.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QSortFilterProxyModel;

namespace zenta {

class PersonDB;

// Writes the stored persons, all of them or those chosen in its list, into an
// AAF, CSV or JSON file (atomically: a failed write leaves an existing file as
// it was).
class ExportDialog : public QDialog
{
    Q_OBJECT

public:
    // The person database of the application context, loaded by its owner.
    ExportDialog(QWidget *parent, const PersonDB &persons);

    PersonImport::Format format() const;
    QString filePath() const;
    // The persons the export writes, in the list's order.
    QList<RadixFix> chosenPersons() const;
    // After accept(): how many persons were written.
    int exportedCount() const { return m_exported; }

public slots:
    void accept() override;

private:
    void setupUI();
    void chooseFile();
    void formatChanged();
    void updateState();

    QList<RadixFix> m_persons;
    int m_exported = 0;

    QRadioButton *m_allButton = nullptr;
    QRadioButton *m_selectedButton = nullptr;
    QLineEdit *m_searchEdit = nullptr;
    QListView *m_list = nullptr;
    QSortFilterProxyModel *m_filter = nullptr;
    QComboBox *m_formatBox = nullptr;
    QLineEdit *m_fileEdit = nullptr;
    QLabel *m_countLabel = nullptr;
    QPushButton *m_exportButton = nullptr;
};

} // namespace zenta
