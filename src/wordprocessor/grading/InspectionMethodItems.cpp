#include "wordprocessor/grading/InspectionMethodItems.h"

#include "runtime/Convert.h"
#include "wordprocessor/grading/TableChecks.h"
#include "wordprocessor/inspection/TableComparison.h"

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kEightTables = 8;
constexpr int kSortedTable = 5;
constexpr int kFormulaTable = 4;
constexpr int kStartingRows = 9;
constexpr int kRowsWithTheNewOne = 10;
constexpr int kFormulaField = 34;  // wdFieldExpression
const QString kExpectedResult = QStringLiteral("8");

// Item 114: the rows of the fifth table below its heading sorted by the
// dates of its third column, ascending.
void tableSortedByDate(WordGrading& g) {
    if (!hasTables(g, kEightTables, eightTablesTexts())) return;
    if (EsLaTablaOriginal(g.app(), g.word(), kSortedTable)) return g.untouched();
    if (EstaOrdenada(g.app(), g.word(), kSortedTable)) return g.pass();
    g.fail(1, QStringLiteral("No ordenó la tabla de acuerdo a lo solicitado."));
}

// Item 123: a tenth row in the fourth table whose first cell holds a
// formula field giving 8.
void formulaInNewRow(WordGrading& g) {
    if (!hasTables(g, kEightTables, eightTablesTexts())) return;
    const Variant table = g.activeDocument().call(QStringLiteral("Tables"), kFormulaTable);
    const int rows = vb::toLong(table.get(QStringLiteral("Rows")).get(QStringLiteral("Count")));
    if (rows == kStartingRows) {
        if (EsLaTablaOriginal(g.app(), g.word(), kFormulaTable)) return g.untouched();
        return g.fail(1, QStringLiteral("Modificó el contenido de la tabla."));
    }
    if (rows != kRowsWithTheNewOne) return g.fail(1, QStringLiteral("Modificó el contenido de la tabla."));
    table.call(QStringLiteral("Rows"), kRowsWithTheNewOne).call(QStringLiteral("Cells"), 1).call(QStringLiteral("Select"));
    // A cell without a field raises here: the frame's error path takes it.
    const Variant field = g.selection().call(QStringLiteral("Fields"), 1);
    if (vb::toLong(field.get(QStringLiteral("Type"))) != kFormulaField)
        return g.fail(1, QStringLiteral("El campo que insertó no corresponde a una 'Formula'. "));
    const QString result = vb::toText(field.get(QStringLiteral("Result")).get(QStringLiteral("Text")));
    if (result == kExpectedResult) return g.pass();
    g.fail(1, QStringLiteral("El resutado (%1) no es correcto. ").arg(result));
}

}  // namespace

WordBranches inspectionMethodItems() { return {{114, tableSortedByDate}, {123, formulaInNewRow}}; }

}  // namespace wordprocessor
