#include "wordprocessor/grading/InspectionMethodItems.h"

#include "runtime/Convert.h"
#include "wordprocessor/grading/TableChecks.h"
#include "wordprocessor/inspection/TableComparison.h"

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kEightTables = 8;
constexpr std::int16_t kSortedTable = 5;
constexpr std::int16_t kFormulaTable = 4;
constexpr int kStartingRows = 9;
constexpr int kRowsWithTheNewOne = 10;
constexpr int kFormulaField = 34;  // wdFieldExpression

// Item 114: the rows of the fifth table below its heading sorted by the
// dates of its third column, ascending.
void tableSortedByDate(WordGrading& g) {
    if (!hasTables(g, kEightTables, eightTablesTexts())) return;
    if (EsLaTablaOriginal(g.app(), g.word(), kSortedTable)) return g.untouched();
    if (EstaOrdenada(g.app(), g.word(), kSortedTable)) return g.pass();
    g.fail(1, "No ordenó la tabla de acuerdo a lo solicitado.");
}

// Item 123: a tenth row in the fourth table whose first cell holds a
// formula field giving 8.
void formulaInNewRow(WordGrading& g) {
    if (!hasTables(g, kEightTables, eightTablesTexts())) return;
    const Variant table = g.activeDocument().call("Tables", kFormulaTable);
    const Variant rows = table.get("Rows").get("Count");
    if (vb::equals(rows, kStartingRows)) {
        if (EsLaTablaOriginal(g.app(), g.word(), kFormulaTable)) return g.untouched();
        return g.fail(1, "Modificó el contenido de la tabla.");
    }
    if (vb::notEquals(rows, kRowsWithTheNewOne)) return g.fail(1, "Modificó el contenido de la tabla.");
    table.call("Rows", kRowsWithTheNewOne).call("Cells", 1).call("Select");
    // A cell without a field raises here: the grader's handler takes it.
    const Variant field = g.selection().call("Fields", 1);
    if (vb::notEquals(field.get("Type"), kFormulaField)) return g.fail(1, "El campo que insertó no corresponde a una 'Formula'. ");
    const Variant result = field.get("Result").get("Text");
    if (vb::equals(result, "8")) return g.pass();
    g.fail(1, "El resutado (%1) no es correcto. ", result);
}

}  // namespace

WordBranches inspectionMethodItems() { return {{114, tableSortedByDate}, {123, formulaInNewRow}}; }

}  // namespace wordprocessor
