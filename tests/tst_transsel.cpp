// Transit selection matrix: every cell reachable, the tri-state borders, the
// presets with their highlight and their columns scrolled into view, and the
// labels of a request.
#include "Radix.h"
#include "TransSelDialog.h"
#include "ZentaFontProvider.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace zenta;

namespace {

using Selection = TransSelDialog::Selection;

constexpr int ROWS = BODY_COUNT;
constexpr int COLUMNS = BODY_COUNT + HOUSE_COUNT;

Selection matrix(int rows, int columns, bool value)
{
    return Selection(rows, QList<bool>(columns, value));
}

int countTrue(const Selection &s, int column = -1)
{
    int n = 0;
    for (const QList<bool> &row : s)
        for (int c = 0; c < row.size(); ++c)
            n += (row.at(c) && (column < 0 || c == column)) ? 1 : 0;
    return n;
}

const char HIGHLIGHT[] = "background-color: #5cb85c; color: white;";

QList<QString> requestColumnLabels()
{
    Radix birth;
    return TransSelDialog::columnLabelsFor(birth, COLUMNS);
}

} // namespace

class TestTransSel : public QObject
{
    Q_OBJECT

private slots:
    void emptyMatrix();
    void wholeMatrixShown_data();
    void wholeMatrixShown();
    void cellEditsModelAndHeaders();
    void rowHeaderSetsWholeRow();
    void columnHeaderCountsAllRows();
    void presets_data();
    void presets();
    void presetShowsItsColumns_data();
    void presetShowsItsColumns();
    void presetsOff_data();
    void presetsOff();
    void presetHighlight();
    void requestLabels();
    void labelsShowNumbersWhenMissing();
};

void TestTransSel::emptyMatrix()
{
    TransSelDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Transite auswählen"));
    dialog.setSelection({});
    QVERIFY(dialog.selection().isEmpty());
    const QList<QCheckBox *> boxes = dialog.findChildren<QCheckBox *>();
    QVERIFY(boxes.isEmpty());
    bool corner = false;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        corner |= label->text() == QStringLiteral("Transit \\ Radix");
    QVERIFY(corner);
    // Presets on an empty matrix change nothing and do not fail.
    dialog.applyPresetAll(true);
    QVERIFY(dialog.selection().isEmpty());
}

void TestTransSel::wholeMatrixShown_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");

    QTest::newRow("bodies and all twelve houses") << ROWS << COLUMNS;
    QTest::newRow("few rows") << 5 << COLUMNS;
    QTest::newRow("few columns") << ROWS << 4;
    QTest::newRow("one cell") << 1 << 1;
}

void TestTransSel::wholeMatrixShown()
{
    QFETCH(int, rows);
    QFETCH(int, columns);

    TransSelDialog dialog(nullptr);
    Selection s = matrix(rows, columns, false);
    // The last cell marked, so the shown box can be traced to the model.
    s[rows - 1][columns - 1] = true;
    dialog.setSelection(s);

    // Cells, plus one header per row and per column: H04..H12 included.
    QCOMPARE(dialog.findChildren<QCheckBox *>().size(), rows * columns + rows + columns);
    QCOMPARE(dialog.columnHeader(columns - 1)->text(), QString::number(columns));
    QCOMPARE(dialog.rowHeader(rows - 1)->text(), QString::number(rows));
    QVERIFY(dialog.cellBox(rows - 1, columns - 1)->isChecked());
    QVERIFY(!dialog.cellBox(rows, 0));
    QVERIFY(!dialog.cellBox(0, columns));
    QVERIFY(!dialog.cellBox(-1, 0));
    QVERIFY(!dialog.columnHeader(columns));
}

void TestTransSel::cellEditsModelAndHeaders()
{
    TransSelDialog dialog(nullptr);
    dialog.setSelection(matrix(ROWS, COLUMNS, true));
    QCOMPARE(dialog.rowHeader(2)->checkState(), Qt::Checked);
    QCOMPARE(dialog.columnHeader(4)->checkState(), Qt::Checked);

    dialog.cellBox(2, 4)->click();
    QCOMPARE(dialog.selection().at(2).at(4), false);
    QCOMPARE(countTrue(dialog.selection()), ROWS * COLUMNS - 1);
    QCOMPARE(dialog.rowHeader(2)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(dialog.columnHeader(4)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(dialog.rowHeader(3)->checkState(), Qt::Checked);

    // The edit survives the grid being built again (new labels).
    dialog.setLabels({}, requestColumnLabels());
    QCOMPARE(dialog.cellBox(2, 4)->isChecked(), false);

    // A house column far right is reached and edited like any other.
    dialog.cellBox(2, 27)->click();
    QCOMPARE(dialog.selection().at(2).at(27), false);
    QCOMPARE(dialog.columnHeader(27)->text(), QStringLiteral("H11"));
    QCOMPARE(dialog.columnHeader(27)->checkState(), Qt::PartiallyChecked);
}

void TestTransSel::rowHeaderSetsWholeRow()
{
    TransSelDialog dialog(nullptr);
    Selection s = matrix(ROWS, COLUMNS, false);
    s[5][2] = true;
    s[5][25] = true; // a house column, far right
    dialog.setSelection(s);
    // The row header counts every column of its row.
    QCOMPARE(dialog.rowHeader(5)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(dialog.columnHeader(2)->checkState(), Qt::PartiallyChecked);

    // Clicking a partly checked header sets the whole row.
    dialog.rowHeader(5)->click();
    QCOMPARE(dialog.selection().at(5), QList<bool>(COLUMNS, true));
    QCOMPARE(countTrue(dialog.selection()), COLUMNS);
    QCOMPARE(dialog.rowHeader(5)->checkState(), Qt::Checked);
    for (int c = 0; c < COLUMNS; ++c)
        QVERIFY(dialog.cellBox(5, c)->isChecked());
    QCOMPARE(dialog.columnHeader(0)->checkState(), Qt::PartiallyChecked);

    // Clicking a checked header clears the row.
    dialog.rowHeader(5)->click();
    QCOMPARE(countTrue(dialog.selection()), 0);
    QCOMPARE(dialog.rowHeader(5)->checkState(), Qt::Unchecked);
    QVERIFY(!dialog.cellBox(5, 3)->isChecked());

    // An unchecked header sets the row as well.
    dialog.rowHeader(7)->click();
    QCOMPARE(countTrue(dialog.selection()), COLUMNS);
    QCOMPARE(dialog.rowHeader(7)->checkState(), Qt::Checked);

    // Invalid rows are ignored.
    dialog.toggleRow(-1, Qt::Checked);
    dialog.toggleRow(ROWS, Qt::Checked);
    QCOMPARE(countTrue(dialog.selection()), COLUMNS);
}

void TestTransSel::columnHeaderCountsAllRows()
{
    TransSelDialog dialog(nullptr);
    Selection s = matrix(ROWS, COLUMNS, false);
    s[0][3] = true;
    dialog.setSelection(s);
    QCOMPARE(dialog.columnHeader(3)->checkState(), Qt::PartiallyChecked);

    // The column toggle reaches every row.
    dialog.columnHeader(3)->click();
    QCOMPARE(countTrue(dialog.selection(), 3), ROWS);
    QCOMPARE(dialog.columnHeader(3)->checkState(), Qt::Checked);
    QVERIFY(dialog.cellBox(16, 3)->isChecked());
    QCOMPARE(dialog.rowHeader(4)->checkState(), Qt::PartiallyChecked);

    dialog.columnHeader(3)->click();
    QCOMPARE(countTrue(dialog.selection()), 0);

    // A column only some rows reach: the short rows are left alone.
    Selection ragged = matrix(3, 5, false);
    ragged[1].resize(3);
    dialog.setSelection(ragged);
    dialog.toggleColumn(4, Qt::Checked);
    QCOMPARE(dialog.selection().at(0).at(4), true);
    QCOMPARE(dialog.selection().at(1).size(), 3);
    QCOMPARE(dialog.selection().at(2).at(4), true);
}

void TestTransSel::presets_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<bool>("withLabels");
    QTest::addColumn<int>("firstOn");
    QTest::addColumn<int>("endOn");

    QTest::newRow("Alle") << int(TransSelDialog::PresetAlle) << true << 0 << COLUMNS;
    QTest::newRow("Keine") << int(TransSelDialog::PresetKeine) << true << 0 << 0;
    QTest::newRow("Planeten with labels") << int(TransSelDialog::PresetPlaneten) << true << 0 << BODY_COUNT;
    QTest::newRow("Planeten without labels") << int(TransSelDialog::PresetPlaneten) << false << 0 << BODY_COUNT;
    QTest::newRow("Häuser with labels") << int(TransSelDialog::PresetHaeuser) << true << BODY_COUNT << COLUMNS;
    QTest::newRow("Häuser without labels") << int(TransSelDialog::PresetHaeuser) << false << BODY_COUNT << COLUMNS;
    QTest::newRow("Aster. keeps the asteroids 13..16") << int(TransSelDialog::PresetAster) << true << 13 << BODY_COUNT;
}

void TestTransSel::presets()
{
    QFETCH(int, preset);
    QFETCH(bool, withLabels);
    QFETCH(int, firstOn);
    QFETCH(int, endOn);

    TransSelDialog dialog(nullptr);
    Selection s = matrix(ROWS, COLUMNS, false);
    s[0][0] = true;
    s[3][28] = true;
    dialog.setSelection(s);
    if (withLabels)
        dialog.setLabels({}, requestColumnLabels());
    dialog.presetButton(preset)->click();

    const Selection result = dialog.selection();
    QCOMPARE(result.size(), ROWS);
    for (int r = 0; r < ROWS; ++r) {
        QCOMPARE(result.at(r).size(), COLUMNS);
        for (int c = 0; c < COLUMNS; ++c)
            QVERIFY2(result.at(r).at(c) == (c >= firstOn && c < endOn),
                     qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(c)));
    }
    // The grid follows the model.
    QCOMPARE(dialog.cellBox(0, 0)->isChecked(), firstOn == 0 && endOn > 0);
    QCOMPARE(dialog.presetButton(preset)->styleSheet(), QString::fromLatin1(HIGHLIGHT));
}

void TestTransSel::presetShowsItsColumns_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("firstOn");
    QTest::addColumn<int>("lastOn");

    QTest::newRow("Häuser: ASC..H12") << int(TransSelDialog::PresetHaeuser) << BODY_COUNT << COLUMNS - 1;
    QTest::newRow("Aster.: Ceres..Vesta") << int(TransSelDialog::PresetAster) << 13 << 16;
    QTest::newRow("Planeten: from the Sun") << int(TransSelDialog::PresetPlaneten) << 0 << 0;
    QTest::newRow("Alle: from the Sun") << int(TransSelDialog::PresetAlle) << 0 << 0;
}

// A preset whose columns lie outside the view scrolls them in: the click
// shows its effect without the user searching for it.
void TestTransSel::presetShowsItsColumns()
{
    QFETCH(int, preset);
    QFETCH(int, firstOn);
    QFETCH(int, lastOn);

    TransSelDialog dialog(nullptr);
    dialog.setSelection(matrix(ROWS, COLUMNS, false));
    dialog.setLabels({}, requestColumnLabels());
    dialog.resize(900, 420); // narrower than the matrix, wide enough for the twelve houses
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QScrollArea *scroll = dialog.scrollArea();
    QVERIFY(scroll->horizontalScrollBar()->maximum() > 0);
    // Start from the far side of the preset's columns.
    scroll->horizontalScrollBar()->setValue(firstOn == 0 ? scroll->horizontalScrollBar()->maximum() : 0);

    dialog.presetButton(preset)->click();

    QWidget *viewport = scroll->viewport();
    const auto inView = [&](int column) {
        QWidget *cell = dialog.cellBox(0, column);
        const QRect box(cell->mapTo(viewport, QPoint(0, 0)), cell->size());
        return viewport->rect().contains(box);
    };
    QVERIFY2(inView(firstOn), qPrintable(QStringLiteral("column %1").arg(firstOn)));
    QVERIFY2(inView(lastOn), qPrintable(QStringLiteral("column %1").arg(lastOn)));
    QVERIFY(dialog.cellBox(0, firstOn)->isChecked());
    QVERIFY(dialog.cellBox(ROWS - 1, lastOn)->isChecked());
}

void TestTransSel::presetsOff_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("Alle(false)") << 0;
    QTest::newRow("Planeten(false)") << 1;
    QTest::newRow("Häuser(false)") << 2;
    QTest::newRow("Aster.(false)") << 3;
}

void TestTransSel::presetsOff()
{
    QFETCH(int, which);
    TransSelDialog dialog(nullptr);
    dialog.setSelection(matrix(ROWS, COLUMNS, true));
    switch (which) {
    case 0: dialog.applyPresetAll(false); break;
    case 1: dialog.applyPresetPlanets(false); break;
    case 2: dialog.applyPresetHouses(false); break;
    default: dialog.applyPresetAster(false); break;
    }
    QCOMPARE(countTrue(dialog.selection()), 0);
}

void TestTransSel::presetHighlight()
{
    TransSelDialog dialog(nullptr);
    dialog.setSelection(matrix(ROWS, COLUMNS, true));
    const QList<int> all = {TransSelDialog::PresetKeine, TransSelDialog::PresetAlle, TransSelDialog::PresetPlaneten,
                            TransSelDialog::PresetHaeuser, TransSelDialog::PresetAster};
    for (int p : all)
        QVERIFY(dialog.presetButton(p)->styleSheet().isEmpty());

    dialog.presetButton(TransSelDialog::PresetHaeuser)->click();
    dialog.presetButton(TransSelDialog::PresetKeine)->click();
    for (int p : all)
        QCOMPARE(dialog.presetButton(p)->styleSheet().isEmpty(), p != TransSelDialog::PresetKeine);
    QCOMPARE(dialog.presetButton(TransSelDialog::PresetKeine)->text(), QStringLiteral("Keine"));

    // A new matrix clears the highlight.
    dialog.setSelection(matrix(ROWS, COLUMNS, true));
    for (int p : all)
        QVERIFY(dialog.presetButton(p)->styleSheet().isEmpty());

    QVERIFY(!dialog.presetButton(TransSelDialog::PresetAster)->toolTip().isEmpty());
}

void TestTransSel::requestLabels()
{
    const ZentaFontProvider &fonts = ZentaFontProvider::instance();
    Radix birth;
    const QList<QString> columns = TransSelDialog::columnLabelsFor(birth, COLUMNS);
    QCOMPARE(columns.size(), COLUMNS);
    QCOMPARE(columns.at(0), fonts.planetSymbol(0));
    QCOMPARE(columns.at(16), fonts.planetSymbol(16));
    const QStringList houses = {"ASC", "H02", "H03", "IC", "H05", "H06", "DSC", "H08", "H09", "MC", "H11", "H12"};
    QCOMPARE(QStringList(columns.mid(BODY_COUNT)), houses);

    Radix transit;
    const QList<QString> rows = TransSelDialog::rowLabelsFor(transit, 19);
    QCOMPARE(rows.at(0), fonts.planetSymbol(0));
    QCOMPARE(rows.at(16), fonts.planetSymbol(16));
    QCOMPARE(rows.at(17), QStringLiteral("18")); // beyond the transit chart's bodies
    QCOMPARE(rows.at(18), QStringLiteral("19"));

    TransSelDialog dialog(nullptr);
    dialog.setSelection(matrix(ROWS, COLUMNS, true));
    dialog.setLabels(TransSelDialog::rowLabelsFor(transit, ROWS), columns);
    QCOMPARE(dialog.rowHeader(1)->text(), fonts.planetSymbol(1));
    QCOMPARE(dialog.columnHeader(17)->text(), QStringLiteral("ASC"));
    QCOMPARE(dialog.columnHeader(21)->text(), QStringLiteral("H05"));
}

void TestTransSel::labelsShowNumbersWhenMissing()
{
    TransSelDialog dialog(nullptr);
    dialog.setSelection(matrix(3, 4, true));
    dialog.setLabels({QStringLiteral("A")}, {QStringLiteral("x"), QStringLiteral("y")});
    QCOMPARE(dialog.rowHeader(0)->text(), QStringLiteral("A"));
    QCOMPARE(dialog.rowHeader(2)->text(), QStringLiteral("3"));
    QCOMPARE(dialog.columnHeader(1)->text(), QStringLiteral("y"));
    QCOMPARE(dialog.columnHeader(3)->text(), QStringLiteral("4"));
}

QTEST_MAIN(TestTransSel)
#include "tst_transsel.moc"
