// Items 65, 69 and 88: EMPLEADOS filtered by font colour, average subtotals
// of Nomina, and the department filter shared with item 12.
#include "spreadsheet/FilterSubtotalItems.h"

#include "spreadsheet/GradingReads.h"
#include "spreadsheet/SortFilterItems.h"
#include "platform/automation/Automation.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using automation::arg;
using vb::Variant;

namespace {

constexpr int kFilterAutomaticFontColor = 13;
constexpr int kLookInFormulas = -4123;
constexpr int kLookAtPart = 2;
constexpr int kByRows = 1;
constexpr int kNext = 1;

// ---- Item 65 ---------------------------------------------------------------

// EMPLEADOS filtered by the automatic font colour on any column.
void gradeFontColourFilter(SheetGrading& g) {
    const Variant book = g.activeWorkbook();
    if (!hasSheetNamed(g, "EMPLEADOS")) return g.fail(1, "No se encontró la hoja EMPLEADOS en el libro de trabajo actual.");
    const Variant sheet = book.get("Sheets", "EMPLEADOS");
    sheet.call("Activate");
    g.selectCell("A2");
    if (vb::isTrue(sheet.get("FilterMode"))) {
        const Variant filters = sheet.get("AutoFilter").get("Filters");
        const int count = vb::toLong(filters.get("Count"));
        for (int i = 1; i <= count; ++i) {
            const Variant f = filters.get("Item", i);
            if (!vb::isTrue(f.get("On"))) {
                g.notSolved();
                continue;
            }
            if (vb::equals(f.get("Operator"), kFilterAutomaticFontColor)) return g.pass();
            g.fail(1, "El filtro que aplicó no corresponde con el solicitado (Color de fuente Automático)");
        }
        return;  // the text of the last column stands
    }
    // Reading: nothing is filtered. The item starts without AutoFilter on its
    // first sheet, so a first sheet with an AutoFilter whose columns are all
    // clear and one without AutoFilter are both left as they started.
    g.notSolved();
}

// ---- Item 69 ---------------------------------------------------------------

// Finds `what` in the current region of `from` (in formulas, any part of a
// cell, by rows, after the region's first cell) and activates the cell found;
// finding nothing fails on the missing cell.
void activateFound(SheetGrading& g, const QString& from, const QString& what) {
    g.selectCell(from);
    g.selection().get("CurrentRegion").call("Select");
    g.selection()
        .call("Find", arg("What", what), arg("After", g.activeCell()), arg("LookIn", kLookInFormulas), arg("LookAt", kLookAtPart),
              arg("SearchOrder", kByRows), arg("SearchDirection", kNext), arg("MatchCase", false), arg("SearchFormat", false))
        .call("Activate");
}

// The heading in row 1 of the active cell's column, its letter found by its
// character code.
QString headingOfActiveColumn(SheetGrading& g) {
    const int column = vb::toLong(g.activeCell().get("Column"));
    return vb::toText(g.value(vb::chr(64 + column) + u'1'));
}

// Average subtotals of A1:G24 at each change of department, for the bonus
// and the salary, with a page break between groups.
void gradeAverageSubtotals(SheetGrading& g) {
    g.selectCell("A1");
    g.selection().get("CurrentRegion").call("Select");
    const QString region = vb::replace(vb::toText(g.selection().get("Address")), "$", QString());
    // Every row of the region at level 1: nothing is grouped.
    if (vb::equals(g.range(region).get("EntireRow").get("OutlineLevel"), 1)) {
        if (region == "A1:G24") return g.notSolved();
        return g.fail(1, "El rango (%1) de datos encontrados en la hoja de cálculo no corresponden al rango A1:G24", region);
    }
    const Variant labels = g.helperLocalFormula("A1000", "=CONTAR.SI(A1:G24,\"PROMEDIO*\")");
    if (!vb::greaterThan(labels, 0)) return g.fail(1, "No utilizó la función PROMEDIO para calcular los subtotales.");

    // The first label (in the grouping column), then the first subtotal
    // formula (in the first total column) and the one to its right.
    activateFound(g, "C1", "promedio");
    if (vb::notEquals(g.activeCell().get("Column"), 4))
        return g.fail(1, "Agrupó los datos en la columna %1en lugar de la columna Departamento.", headingOfActiveColumn(g));
    activateFound(g, "A1", "SUBTOTALES");
    if (vb::notEquals(g.activeCell().get("Column"), 6))
        return g.fail(1, "Calculó el promedio de los datos en la columna %1en lugar de la columna Bono.", headingOfActiveColumn(g));
    g.activeCell().get("Next").call("Activate");
    const Variant salary = g.activeCell();
    if (!vb::isTrue(salary.get("HasFormula"))) return g.fail(1, "No calculó el promedio de los datos en la columna Sueldo.");
    const QString formula = vb::ucase(vb::toText(salary.get("FormulaLocal")));
    if (!formula.contains("SUBTOTALES")) {
        // The function's name: the text before "(" (a formula without one
        // cannot be cut and fails).
        const QString name = vb::replace(vb::left(formula, vb::instr(formula, "(") - 1), "=", QString());
        const QString address = vb::replace(vb::ucase(vb::toText(salary.get("AddressLocal"))), "$", QString());
        return g.fail(1, "La formula (%1) de la celda (%2) no corresponde con la función SUBTOTAL.)", name, address);
    }
    const Variant breaks = g.activeSheet().get("HPageBreaks").get("Count");
    if (vb::equals(breaks, 3) || vb::equals(breaks, 23)) return g.pass();
    if (vb::equals(breaks, 0)) return g.fail(1, "No agregó saltos de línea entre cada grupo de los SUBTOTALES.");
    g.fail(1, "Agregó (%1) saltos de línea a la hoja de cálculo pero estos no corresponden a cada grupo de los SUBTOTALES.", breaks);
}

const DepartmentFilterItem kRecursosHumanos{.id = 88, .department = "RECURSOS HUMANOS", .firstRow = 21, .lastRow = 24};

}  // namespace

SheetBranches filterSubtotalItems() {
    return {
        {65, gradeFontColourFilter},
        {69, gradeAverageSubtotals},
        {kRecursosHumanos.id, [](SheetGrading& g) { gradeDepartmentFilter(g, kRecursosHumanos); }},
    };
}

}  // namespace spreadsheet
