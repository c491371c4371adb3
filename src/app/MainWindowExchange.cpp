// Birth data in and out of the main window: "Datei → Importieren…" (or a file
// dropped on the window) and "Exportieren…".
#include "MainWindow.h"

#include "AppContext.h"
#include "AppLogging.h"
#include "ExportDialog.h"
#include "ImportDialog.h"
#include "PersonDB.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

namespace zenta {

namespace {

// The one local file of a drag, or an empty string: several files or other
// data are not for the import.
QString droppedFile(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1)
        return QString();
    const QUrl url = mime->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

ImportDialog *MainWindow::openImport(const QString &path)
{
    // The import works on the person file: this program's own changes go
    // there first, so that the import sees them and the reload keeps them.
    PersonDB *persons = m_context.persons();
    if (persons->isLoaded() && persons->isModified() && !persons->save()) {
        showError(tr("Die Personendatei konnte nicht gespeichert werden:\n%1").arg(persons->getLastError()));
        return nullptr;
    }
    auto *dialog = new ImportDialog(this, m_context.dataDir());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ImportDialog::importFinished, this, [this](bool stored) {
        if (!stored)
            return;
        if (m_context.loadPersons() < 0)
            showWarning(tr("Die Personen konnten nicht geladen werden:\n%1").arg(m_context.personLoadError()));
        qCDebug(lcApp) << "MainWindow - Personen nach dem Import:" << m_context.persons()->count();
    });
    dialog->open();
    if (!path.isEmpty())
        dialog->openFile(path);
    return dialog;
}

void MainWindow::onImportPersons()
{
    openImport();
}

void MainWindow::onExportPersons()
{
    ExportDialog dialog(this, *m_context.persons());
    if (dialog.exec() != QDialog::Accepted)
        return;
    QMessageBox::information(
        this, tr("Personen exportieren"),
        dialog.exportedCount() == 1
            ? tr("1 Person nach %1 exportiert.").arg(dialog.filePath())
            : tr("%1 Personen nach %2 exportiert.").arg(dialog.exportedCount()).arg(dialog.filePath()));
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    openImport(path);
}

} // namespace zenta
