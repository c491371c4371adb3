// Transit selection matrix: the shown part and its offsets, the tri-state
// borders, the presets with their highlight, and the labels of a request.
#include "Radix.h"
#include "TransSelDialog.h"
#include "ZentaFontProvider.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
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
    void shownPart_data();
    void shownPart();
    void cellEditsModelAndHeaders();
    void rowHeaderSetsWholeRow();
    void columnHeaderCountsShownRows();
    void presets_data();
    void presets();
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

void TestTransSel::shownPart_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("columnSpin");
    QTest::addColumn<int>("rowSpin");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("endColumn");
    QTest::addColumn<int>("firstRow");

    QTest::newRow("start shows 11 columns") << ROWS << COLUMNS << 0 << 0 << 0 << 11 << 0;
    QTest::newRow("column offset 11 shows 11..21") << ROWS << COLUMNS << 11 << 0 << 11 << 22 << 0;
    QTest::newRow("row offset 16 shows the last row") << ROWS << COLUMNS << 0 << 16 << 0 << 11 << 16;
    QTest::newRow("row offset beyond the rows shows the last row") << 5 << COLUMNS << 0 << 9 << 0 << 11 << 4;
    QTest::newRow("column offset beyond the columns shows the last") << ROWS << 6 << 9 << 0 << 5 << 6 << 0;
    QTest::newRow("fewer than 11 columns") << ROWS << 4 << 0 << 0 << 0 << 4 << 0;
    QTest::newRow("one column ignores the offset") << ROWS << 1 << 5 << 0 << 0 << 1 << 0;
    QTest::newRow("one row ignores the offset") << 1 << COLUMNS << 0 << 7 << 0 << 11 << 0;
}

void TestTransSel::shownPart()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, columnSpin);
    QFETCH(int, rowSpin);
    QFETCH(int, firstColumn);
    QFETCH(int, endColumn);
    QFETCH(int, firstRow);

    TransSelDialog dialog(nullptr);
    Selection s = matrix(rows, columns, false);
    // Mark each cell's position so the shown boxes can be traced to the model.
    s[rows - 1][columns - 1] = true;
    dialog.setSelection(s);
    dialog.columnSpin()->setValue(columnSpin);
    dialog.rowSpin()->setValue(rowSpin);

    QCOMPARE(dialog.firstShownColumn(), firstColumn);
    QCOMPARE(dialog.endShownColumn(), endColumn);
    QCOMPARE(dialog.firstShownRow(), firstRow);

    const int shownRows = rows - firstRow;
    const int shownColumns = endColumn - firstColumn;
    // Cells, plus one header per shown row and per shown column.
    QCOMPARE(dialog.findChildren<QCheckBox *>().size(), shownRows * shownColumns + shownRows + shownColumns);
    QCOMPARE(dialog.columnHeader(firstColumn)->text(), QString::number(firstColumn + 1));
    QCOMPARE(dialog.rowHeader(firstRow)->text(), QString::number(firstRow + 1));
    QVERIFY(!dialog.cellBox(firstRow, endColumn));
    QVERIFY(!dialog.cellBox(firstRow - 1, firstColumn));
    QVERIFY(!dialog.cellBox(firstRow, firstColumn - 1));
    QVERIFY(dialog.cellBox(rows - 1, endColumn - 1));
    QCOMPARE(dialog.cellBox(rows - 1, endColumn - 1)->isChecked(), endColumn == columns);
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

    // The edit survives moving the shown part away and back.
    dialog.columnSpin()->setValue(11);
    dialog.columnSpin()->setValue(0);
    QCOMPARE(dialog.cellBox(2, 4)->isChecked(), false);
}

void TestTransSel::rowHeaderSetsWholeRow()
{
    TransSelDialog dialog(nullptr);
    Selection s = matrix(ROWS, COLUMNS, false);
    s[5][2] = true;
    s[5][25] = true; // a column that is not shown
    dialog.setSelection(s);
    // The row header counts every column of its row, shown or not.
    QCOMPARE(dialog.rowHeader(5)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(dialog.columnHeader(2)->checkState(), Qt::PartiallyChecked);

    // Clicking a partly checked header sets the whole row, hidden columns too.
    dialog.rowHeader(5)->click();
    QCOMPARE(dialog.selection().at(5), QList<bool>(COLUMNS, true));
    QCOMPARE(countTrue(dialog.selection()), COLUMNS);
    QCOMPARE(dialog.rowHeader(5)->checkState(), Qt::Checked);
    for (int c = 0; c < 11; ++c)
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

void TestTransSel::columnHeaderCountsShownRows()
{
    TransSelDialog dialog(nullptr);
    Selection s = matrix(ROWS, COLUMNS, false);
    s[0][3] = true; // only in a row that the row offset hides
    dialog.setSelection(s);
    QCOMPARE(dialog.columnHeader(3)->checkState(), Qt::PartiallyChecked);
    dialog.rowSpin()->setValue(1);
    QCOMPARE(dialog.columnHeader(3)->checkState(), Qt::Unchecked);

    // The column toggle reaches every row, shown or not.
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
    dialog.rowSpin()->setValue(0);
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
    dialog.columnSpin()->setValue(11);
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
