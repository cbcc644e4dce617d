// Items 7 and 37: both first count the filled cells of the block with a
// helper formula, so that an emptied block reads as untouched, and then
// compare cell by cell.
#include "spreadsheet/CopyItems.h"

#include "spreadsheet/BlockComparison.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

namespace {

// Item 7: the years pasted transposed from C9 of "Resumen", against the
// hidden sheet "Hoja1", which holds the block with its titles from B9.
void gradeTransposedBlock(SheetGrading& g) {
    g.worksheets("Resumen").call("Select");
    g.selectCell("K2").put("Value", "=CountA(B6:F14)");
    if (vb::equals(g.activeValue(), 0)) return g.notSolved();
    g.worksheets("Hoja1").put("Visible", true);
    // The titles and the years 1997 to 2000 (columns G to K are not compared).
    if (firstDifference(g, "Hoja1", "Resumen", "B9:F13", Walk::ByColumns))
        return g.fail(1, "No transpuso correctamente el rango de celdas. ");
    g.pass();
}

// Item 37: the model formula of E2 copied to E3:E13 of "Ventas", and no
// further.
void gradeCopiedFormula(SheetGrading& g) {
    g.selectSheet("Ventas");
    g.selectCell("H10").put("Formula", "=CountA(E2:E13)");
    if (vb::equals(g.activeValue(), 0)) return g.notSolved();
    for (int r = 3; r <= 13; ++r) {
        const QString cell = QString("E%1").arg(r);
        g.selectCell(cell);
        if (g.formulaText(cell) != QString("=D%1/B%1").arg(r))
            return g.fail(1, "No realizó correctamente el copiado de la formula a la celda %1", cell);
    }
    g.selectCell("E14");
    if (vb::trim(vb::toText(g.activeCell().get("Formula"))).isEmpty()) return g.pass();
    g.fail(1, "Copió la formula fuera del rango E2:E13");
}

}  // namespace

SheetBranches copyItems() {
    return {
        {7, gradeTransposedBlock},
        {37, gradeCopiedFormula},
    };
}

}  // namespace spreadsheet
