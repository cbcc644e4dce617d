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
    if (!hasSheetNamed(g, QStringLiteral("EMPLEADOS"))) return g.fail(1, QStringLiteral("No se encontró la hoja EMPLEADOS en el libro de trabajo actual."));
    const Variant sheet = book.get(QStringLiteral("Sheets"), QStringLiteral("EMPLEADOS"));
    sheet.call(QStringLiteral("Activate"));
    g.selectCell(QStringLiteral("A2"));
    if (vb::isTrue(sheet.get(QStringLiteral("FilterMode")))) {
        const Variant filters = sheet.get(QStringLiteral("AutoFilter")).get(QStringLiteral("Filters"));
        const int count = vb::toLong(filters.get(QStringLiteral("Count")));
        for (int i = 1; i <= count; ++i) {
            const Variant f = filters.get(QStringLiteral("Item"), i);
            if (!vb::isTrue(f.get(QStringLiteral("On")))) {
                g.notSolved();
                continue;
            }
            if (vb::equals(f.get(QStringLiteral("Operator")), kFilterAutomaticFontColor)) return g.pass();
            g.fail(1, QStringLiteral("El filtro que aplicó no corresponde con el solicitado (Color de fuente Automático)"));
        }
        return;  // the text of the last column stands
    }
    // Nothing is filtered. The item starts without AutoFilter on its first
    // sheet, so a first sheet with an AutoFilter whose columns are all clear
    // and one without AutoFilter are both left as they started.
    g.notSolved();
}

// ---- Item 69 ---------------------------------------------------------------

// Finds `what` in the current region of `from` (in formulas, any part of a
// cell, by rows, after the region's first cell) and activates the cell found;
// finding nothing fails on the missing cell.
void activateFound(SheetGrading& g, const QString& from, const QString& what) {
    g.selectCell(from);
    g.selection().get(QStringLiteral("CurrentRegion")).call(QStringLiteral("Select"));
    g.selection()
        .call(QStringLiteral("Find"), arg(QStringLiteral("What"), what), arg(QStringLiteral("After"), g.activeCell()),
              arg(QStringLiteral("LookIn"), kLookInFormulas), arg(QStringLiteral("LookAt"), kLookAtPart),
              arg(QStringLiteral("SearchOrder"), kByRows), arg(QStringLiteral("SearchDirection"), kNext),
              arg(QStringLiteral("MatchCase"), false), arg(QStringLiteral("SearchFormat"), false))
        .call(QStringLiteral("Activate"));
}

// The heading in row 1 of the active cell's column, its letter found by its
// character code.
QString headingOfActiveColumn(SheetGrading& g) {
    const int column = vb::toLong(g.activeCell().get(QStringLiteral("Column")));
    return vb::toText(g.value(vb::chr(64 + column) + u'1'));
}

// Average subtotals of A1:G24 at each change of department, for the bonus
// and the salary, with a page break between groups.
void gradeAverageSubtotals(SheetGrading& g) {
    g.selectCell(QStringLiteral("A1"));
    g.selection().get(QStringLiteral("CurrentRegion")).call(QStringLiteral("Select"));
    const QString region = vb::replace(vb::toText(g.selection().get(QStringLiteral("Address"))), QStringLiteral("$"), QString());
    // Every row of the region at level 1: nothing is grouped.
    if (vb::equals(g.range(region).get(QStringLiteral("EntireRow")).get(QStringLiteral("OutlineLevel")), 1)) {
        if (region == QLatin1String("A1:G24")) return g.notSolved();
        return g.fail(1, QStringLiteral("El rango (") + region +
                             QStringLiteral(") de datos encontrados en la hoja de cálculo no corresponden al rango A1:G24"));
    }
    const Variant labels = g.helperLocalFormula(QStringLiteral("A1000"), QStringLiteral("=CONTAR.SI(A1:G24,\"PROMEDIO*\")"));
    if (!vb::greaterThan(labels, 0)) return g.fail(1, QStringLiteral("No utilizó la función PROMEDIO para calcular los subtotales."));

    // The first label (in the grouping column), then the first subtotal
    // formula (in the first total column) and the one to its right.
    activateFound(g, QStringLiteral("C1"), QStringLiteral("promedio"));
    if (vb::notEquals(g.activeCell().get(QStringLiteral("Column")), 4))
        return g.fail(1, QStringLiteral("Agrupó los datos en la columna ") + headingOfActiveColumn(g) +
                             QStringLiteral("en lugar de la columna Departamento."));
    activateFound(g, QStringLiteral("A1"), QStringLiteral("SUBTOTALES"));
    if (vb::notEquals(g.activeCell().get(QStringLiteral("Column")), 6))
        return g.fail(1, QStringLiteral("Calculó el promedio de los datos en la columna ") + headingOfActiveColumn(g) +
                             QStringLiteral("en lugar de la columna Bono."));
    g.activeCell().get(QStringLiteral("Next")).call(QStringLiteral("Activate"));
    const Variant salary = g.activeCell();
    if (!vb::isTrue(salary.get(QStringLiteral("HasFormula"))))
        return g.fail(1, QStringLiteral("No calculó el promedio de los datos en la columna Sueldo."));
    const QString formula = vb::ucase(vb::toText(salary.get(QStringLiteral("FormulaLocal"))));
    if (!formula.contains(QLatin1String("SUBTOTALES"))) {
        // The function's name: the text before "(" (a formula without one
        // cannot be cut and fails).
        const QString name = vb::replace(vb::left(formula, vb::instr(formula, QStringLiteral("(")) - 1), QStringLiteral("="), QString());
        const QString address = vb::replace(vb::ucase(vb::toText(salary.get(QStringLiteral("AddressLocal")))), QStringLiteral("$"), QString());
        return g.fail(1, QStringLiteral("La formula (") + name + QStringLiteral(") de la celda (") + address +
                             QStringLiteral(") no corresponde con la función SUBTOTAL.)"));
    }
    const Variant breaks = g.activeSheet().get(QStringLiteral("HPageBreaks")).get(QStringLiteral("Count"));
    if (vb::equals(breaks, 3) || vb::equals(breaks, 23)) return g.pass();
    if (vb::equals(breaks, 0)) return g.fail(1, QStringLiteral("No agregó saltos de línea entre cada grupo de los SUBTOTALES."));
    g.fail(1, QStringLiteral("Agregó (") + vb::toText(breaks) +
                  QStringLiteral(") saltos de línea a la hoja de cálculo pero estos no corresponden a cada grupo de los SUBTOTALES."));
}

const DepartmentFilterItem kRecursosHumanos{88, QStringLiteral("RECURSOS HUMANOS"), 21, 24};

}  // namespace

SheetBranches filterSubtotalItems() {
    return {
        {65, gradeFontColourFilter},
        {69, gradeAverageSubtotals},
        {kRecursosHumanos.id, [](SheetGrading& g) { gradeDepartmentFilter(g, kRecursosHumanos); }},
    };
}

}  // namespace spreadsheet
