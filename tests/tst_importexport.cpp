// Birth data in and out of the window: the import preview with its marks, the
// duplicate rules, the import off the GUI thread, the export of chosen
// persons read back, and a file dropped on the main window.
#include "AppContext.h"
#include "ExportDialog.h"
#include "ImportDialog.h"
#include "MainWindow.h"
#include "PersonDB.h"
#include "PersonImport.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace zenta;

namespace {

// Two persons in the data directory before every test.
const QByteArray STORED = "#A93:Quellmuster,Anna,f,5.3.1960,14:30,Berlin,D\n#B93:*,52n31,13e24,1he,0\n"
                          "#A93:Quellbeispiel,Bernd,m,21.7.1972,6:15,Berlin,D\n#B93:*,52n31,13e24,1he,0\n";

// A new person, a record no chart can be computed from (31 February), a
// duplicate of a stored person (same name and moment, another place) and a
// new person whose surname the person file cannot hold as it is.
const QByteArray INCOMING = "#A93:Neumann,Nora,f,1.4.1990,8:00,Hamburg,D\n#B93:*,53n33,10e00,1he,1\n"
                            "#A93:Kaputt,Karl,m,31.2.1950,12:00,Bern,CH\n#B93:*,46n57,7e26,1he,0\n"
                            "#A93:Quellmuster,Anna,f,5.3.1960,14:30,München,D\n#B93:*,52n31,13e24,1he,0\n"
                            "#A93:Łukasiewicz,Jan,m,21.12.1878,9:00,Lwów,PL\n#B93:*,49n50,24e02,1he,0\n";

// Long enough for a slow sanitizer run; the waits end at the signal.
constexpr int SIGNAL_TIMEOUT_MS = 60000;

QString status(const QAbstractItemModel *model, int row)
{
    return model->data(model->index(row, model->columnCount() - 1)).toString();
}

} // namespace

class TestImportExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void previewAndDuplicateRules_data();
    void previewAndDuplicateRules();
    void unreadableFile();
    void exportChosenPersons_data();
    void exportChosenPersons();
    void dropOpensPreviewAndImportRefreshesPersons();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestImportExport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    PersonImport::Summary summary;
    QString error;
    QVERIFY2(PersonImport::importInto(m_dir->path(), PersonImport::read(STORED, PersonImport::Format::Aaf).records,
                                      PersonImport::DuplicateRule::Skip, true, summary, nullptr, &error),
             qPrintable(error));
    QCOMPARE(summary.added, 2);
}

QString TestImportExport::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestImportExport::previewAndDuplicateRules_data()
{
    QTest::addColumn<int>("ruleIndex"); // entry of the duplicate choice
    QTest::addColumn<int>("persons");
    QTest::addColumn<QString>("annasPlace");
    QTest::addColumn<QString>("summary");

    QTest::newRow("skip") << 0 << 4 << QStringLiteral("Berlin")
                          << QStringLiteral("Importiert: 2 neu, 0 ersetzt, 1 doppelt übersprungen, 0 doppelt "
                                            "behalten, 1 nicht importierbar");
    QTest::newRow("replace") << 1 << 4 << QStringLiteral("München")
                             << QStringLiteral("Importiert: 2 neu, 1 ersetzt, 0 doppelt übersprungen, 0 doppelt "
                                               "behalten, 1 nicht importierbar");
    QTest::newRow("keep both") << 2 << 5 << QStringLiteral("Berlin")
                               << QStringLiteral("Importiert: 2 neu, 0 ersetzt, 0 doppelt übersprungen, 1 doppelt "
                                                 "behalten, 1 nicht importierbar");
}

void TestImportExport::previewAndDuplicateRules()
{
    QFETCH(int, ruleIndex);
    QFETCH(int, persons);
    QFETCH(QString, annasPlace);
    QFETCH(QString, summary);

    const QString path = writeFile(QStringLiteral("neu.aaf"), INCOMING);
    QVERIFY(!path.isEmpty());
    ImportDialog dialog(nullptr, m_dir->path());
    QSignalSpy ready(&dialog, &ImportDialog::previewReady);
    dialog.openFile(path);
    QVERIFY(ready.wait(SIGNAL_TIMEOUT_MS));

    auto *table = dialog.findChild<QTableView *>(QStringLiteral("importPreview"));
    QVERIFY(table);
    const QAbstractItemModel *model = table->model();
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(status(model, 0), QStringLiteral("neu"));
    QVERIFY2(status(model, 1).startsWith(QStringLiteral("nicht importierbar: ")), qPrintable(status(model, 1)));
    QVERIFY(!model->data(model->index(1, 0), Qt::ToolTipRole).toString().isEmpty());
    QCOMPARE(status(model, 2), QStringLiteral("doppelt"));
    // Importable, with the note on what will be stored.
    QVERIFY2(status(model, 3).startsWith(QStringLiteral("neu – ")), qPrintable(status(model, 3)));
    QVERIFY(!model->data(model->index(3, 0), Qt::ToolTipRole).toString().isEmpty());
    auto *summaryLabel = dialog.findChild<QLabel *>(QStringLiteral("importSummary"));
    QCOMPARE(summaryLabel->text(), QStringLiteral("Vorschau: 2 neu, 1 doppelt, 1 mit Hinweisen, 1 nicht importierbar"));
    // The preview stored nothing.
    PersonDB before;
    QCOMPARE(before.load(m_dir->path()), 2);

    dialog.findChild<QComboBox *>(QStringLiteral("duplicateRule"))->setCurrentIndex(ruleIndex);
    auto *importButton = dialog.findChild<QPushButton *>(QStringLiteral("importButton"));
    QVERIFY(importButton->isEnabled());
    QSignalSpy finished(&dialog, &ImportDialog::importFinished);
    QTest::mouseClick(importButton, Qt::LeftButton);
    QVERIFY(finished.wait(SIGNAL_TIMEOUT_MS));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(summaryLabel->text(), summary);
    auto *progress = dialog.findChild<QProgressBar *>(QStringLiteral("importProgress"));
    QCOMPARE(progress->value(), progress->maximum());
    QCOMPARE(progress->maximum(), 4);
    // Once is enough: a second press would import the file again.
    QVERIFY(!importButton->isEnabled());

    PersonDB after;
    QCOMPARE(after.load(m_dir->path()), persons);
    const QList<RadixFix> annas = after.search(QStringLiteral("Quellmuster"), 10);
    QVERIFY(!annas.isEmpty());
    QCOMPARE(annas.first().ort, annasPlace);
    QCOMPARE(after.search(QStringLiteral("Kaputt"), 10).size(), 0);
    QCOMPARE(after.search(QStringLiteral("Neumann"), 10).size(), 1);
}

void TestImportExport::unreadableFile()
{
    ImportDialog dialog(nullptr, m_dir->path());
    QSignalSpy ready(&dialog, &ImportDialog::previewReady);
    dialog.openFile(m_dir->filePath(QStringLiteral("fehlt.aaf")));
    QVERIFY(ready.wait(SIGNAL_TIMEOUT_MS));
    QVERIFY(!dialog.lastError().isEmpty());
    QCOMPARE(dialog.findChild<QTableView *>(QStringLiteral("importPreview"))->model()->rowCount(), 0);
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("importButton"))->isEnabled());
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("importInfoLabel"))->text().contains(dialog.lastError()));
}

void TestImportExport::exportChosenPersons_data()
{
    QTest::addColumn<int>("formatIndex");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("AAF") << 0 << QStringLiteral("aaf");
    QTest::newRow("CSV") << 1 << QStringLiteral("csv");
    QTest::newRow("JSON") << 2 << QStringLiteral("json");
}

void TestImportExport::exportChosenPersons()
{
    QFETCH(int, formatIndex);
    QFETCH(QString, suffix);

    PersonImport::Summary summary;
    QString error;
    QVERIFY(PersonImport::importInto(m_dir->path(), PersonImport::read(INCOMING, PersonImport::Format::Aaf).records,
                                     PersonImport::DuplicateRule::Skip, true, summary, nullptr, &error));
    PersonDB db;
    QCOMPARE(db.load(m_dir->path()), 4);

    ExportDialog dialog(nullptr, db);
    auto *all = dialog.findChild<QRadioButton *>(QStringLiteral("exportAll"));
    QVERIFY(all->isChecked());
    QCOMPARE(dialog.chosenPersons().size(), 4);
    dialog.findChild<QComboBox *>(QStringLiteral("exportFormat"))->setCurrentIndex(formatIndex);
    auto *fileEdit = dialog.findChild<QLineEdit *>(QStringLiteral("exportFileEdit"));
    QVERIFY(fileEdit->text().endsWith(QLatin1Char('.') + suffix));
    const QString path = m_dir->filePath(QStringLiteral("aus.") + suffix);
    fileEdit->setText(path);

    // "Quell" filters the list down to the two stored persons; both chosen.
    dialog.findChild<QLineEdit *>(QStringLiteral("exportSearch"))->setText(QStringLiteral("quell"));
    auto *list = dialog.findChild<QListView *>(QStringLiteral("exportList"));
    QCOMPARE(list->model()->rowCount(), 2);
    list->selectAll();
    QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("exportSelected"))->isChecked());
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("exportButton")), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.exportedCount(), 2);

    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    PersonImport::Format format = PersonImport::Format::Aaf;
    QVERIFY(PersonImport::formatFromName(suffix, format));
    const ExchangeFile back = PersonImport::read(f.readAll(), format);
    QCOMPARE(back.records.size(), 2);
    QStringList names;
    for (const ExchangeRecord &r : back.records) {
        QVERIFY2(r.importable, qPrintable(r.problems.join(QLatin1Char(';'))));
        names.append(r.person.vorname + QLatin1Char(' ') + r.person.name);
        // Birth data as stored: the same moment as the stored person.
        const QList<RadixFix> stored = db.search(r.person.name, 1);
        QCOMPARE(stored.size(), 1);
        QVERIFY(PersonExchange::sameBirth(stored.first(), r.person));
        QCOMPARE(r.person.ort, stored.first().ort);
    }
    names.sort();
    QCOMPARE(names, QStringList({"Anna Quellmuster", "Bernd Quellbeispiel"}));
}

void TestImportExport::dropOpensPreviewAndImportRefreshesPersons()
{
    if (!QFile::exists(QStringLiteral(VELMORA_EPHE_DIR)))
        QSKIP("the ephemeris directory of the build is missing");
    AppContext context;
    context.setEpheDir(QStringLiteral(VELMORA_EPHE_DIR));
    context.setDataDir(m_dir->path());
    QVERIFY(context.loadSettings());
    QCOMPARE(context.loadPersons(), 2);
    MainWindow window(context);
    QVERIFY(window.acceptDrops());
    const QString path = writeFile(QStringLiteral("gezogen.aaf"), INCOMING);

    // Two files at once are not for the import.
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &refused);
    QVERIFY(!refused.isAccepted());

    QMimeData one;
    one.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &one, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &one, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    auto *dialog = window.findChild<ImportDialog *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->filePath(), path);
    QSignalSpy ready(dialog, &ImportDialog::previewReady);
    if (dialog->file().records.isEmpty())
        QVERIFY(ready.wait(SIGNAL_TIMEOUT_MS));
    QCOMPARE(dialog->findChild<QTableView *>(QStringLiteral("importPreview"))->model()->rowCount(), 4);

    QSignalSpy finished(dialog, &ImportDialog::importFinished);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("importButton")), Qt::LeftButton);
    QVERIFY(finished.wait(SIGNAL_TIMEOUT_MS));
    // The window's own person list holds the imported persons.
    QCOMPARE(context.persons()->count(), 4);
    QCOMPARE(context.persons()->search(QStringLiteral("Neumann"), 10).size(), 1);
    dialog->close();
}

QTEST_MAIN(TestImportExport)
#include "tst_importexport.moc"
