// Items 13, 14, 20, 22, 24 and 33: the formula of one cell read as English
// text (`Formula`, "=+" read as "=") and compared exactly with the accepted
// texts. No branch ignores errors: a value that cannot be rounded, trimmed or
// compared (an error value, a word where a number is expected) ends the call
// through the grader's handler.
#include "spreadsheet/FormulaTextItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"

#include <array>

namespace spreadsheet {

using vb::Variant;

namespace {

// Item 13: the percentage of difference in E2 of the first sheet. The number
// typed as a constant, or any formula giving 5.56 once rounded, passes too.
void gradePercentage(SheetGrading& g) {
    const QString cell = "E2";
    g.selectSheet(1);
    g.selectCell(cell);
    const QString f = withoutParentheses(g.formulaText(cell));
    const bool rightValue = vb::round(g.value(cell), 2) == 5.56;
    const bool rightText = f == "=D2*100/B2";
    if (rightValue || rightText) return g.pass();
    if (vb::trim(f).isEmpty()) return g.notSolved();
    if (g.hasFormula(cell))
        return g.fail(1, "El contenido de la celda E2 (%1) de la hoja Ventas no corresponde a la formula solicitada. ", g.formula(cell));
    g.fail(1, "La celda E2 no contiene una formula (%1). ", g.value(cell));
}

// Item 14: the highest salary in E26 of the first sheet.
void gradeHighestSalary(SheetGrading& g) {
    const QString cell = "E26";
    g.selectSheet(1);
    g.selectCell(cell);
    const QString f = vb::ucase(g.formulaText(cell));
    if (f == "=MAX(F4:F24)" || f == "=MAX(F4:F25)") return g.pass();
    if (vb::equals(g.activeValue(), "")) return g.notSolved();
    if (!vb::isTrue(g.activeCell().get("HasFormula"))) return g.fail(1, "La celda E26 no contiene una formula");
    if (vb::left(f, 4) != "=MAX") return g.fail(1, "No utilizó la función MAX(). ");
    const QString range = vb::ucase(vb::right(g.formula(cell), 8));
    if (range != "(F4:F24)" && range != "(F4:F25)")
        return g.fail(1, "El rango de celdas %1 incluido en la formula no es correcto ", range);
    // Reading: a maximum of the right range inside a longer formula; neither
    // text above applies, and the sub-item must not read right.
    g.fail(1, "La formula de la celda E26 (%1) no corresponde a la formula solicitada. ", g.formula(cell));
}

// Item 22: average, maximum and minimum in G12:G14 beside the standard
// deviation already in G15; the review stops at the first fault. A helper
// count in X1000 tells whether anything is left in G12:G15.
struct AcceptedFormula {
    const char* cell;
    const char* text;
};
constexpr AcceptedFormula kStatistics[] = {
    {.cell = "G12", .text = "=AVERAGE(D3:D27)"},
    {.cell = "G13", .text = "=MAX(D3:D27)"},
    {.cell = "G14", .text = "=MIN(D3:D27)"},
};

void gradeStatistics(SheetGrading& g) {
    g.selectCell("X1000");
    g.activeCell().put("Formula", "=CountA(G12:G15)");
    g.pass();
    if (vb::equals(g.activeValue(), 0)) return g.notSolved();
    for (const AcceptedFormula& accepted : kStatistics) {
        const QString cell = accepted.cell;
        if (!g.hasFormula(cell)) return g.fail(1, "La celda %1 no contiene una formula. Se suspendió la revisión. ", cell);
        if (vb::ucase(g.formulaText(cell)) != accepted.text)
            return g.fail(1, "La formula en la celda %1 (%2) no es correcta. Se suspendió la revisión. ", cell, g.formula(cell));
    }
    const QString deviation = "G15";
    if (!g.hasFormula(deviation)) return g.fail(1, "Eliminó la formula de la celda G15.");
    if (vb::ucase(g.formulaText(deviation)) != "=STDEV(D3:D27)")
        g.fail(1, "Modificó la formula en la celda G15 (%1). ", g.formula(deviation));
}

// Item 24: the rate of change in E2.
void gradeRateOfChange(SheetGrading& g) {
    const QString cell = "E2";
    if (!g.hasFormula(cell)) {
        const Variant v = g.value(cell);
        if (vb::equals(v, "")) return g.notSolved();
        return g.fail(1, "El contenido de la celda E2 (%1) no es una formula. ", v);
    }
    const QString f = g.formulaText(cell);
    const QString first = "=(C2-B2)/B2";
    if (f == first || f == "=(C2/B2)-1") return g.pass();
    // Reading: a formula that is the first accepted text without any of its
    // parentheses is told that they are missing.
    if (!f.contains(u'(') && f == withoutParentheses(first))
        return g.fail(1, "La formula utilizada no es correcta (%1), faltan paréntesis.", g.formula(cell));
    g.fail(1, "La formula utilizada no es correcta (%1). ", g.formula(cell));
}

// Item 33: the total of the achieved amounts in E20 (F20 beside it must stay
// empty); the table's own column reference is accepted as well.
bool acceptedTotal(const QString& normalised) {
    const QString f = vb::ucase(normalised);
    return f == "=SUM(F3:F19)" || f == "=SUM(F3:F18)" || f == "=SUM(TABLA1[ALCANZADO])";
}

constexpr double kAchievedTotal = 434000;

void failWrongTotal(SheetGrading& g, const QString& cell, const Variant& value) {
    g.fail(1, "Error en la celda %1, el resultado (%2) no es el esperado (434000). ", cell, value);
}

void gradeAchievedTotal(SheetGrading& g) {
    const QString total = "E20", beside = "F20";
    if (g.trimmedValue(total).isEmpty()) {
        if (g.trimmedValue(beside).isEmpty()) return g.notSolved();
        if (!g.hasFormula(beside)) return g.fail(1, "Modificó el contenido de la celda F20.");
        if (acceptedTotal(g.formulaText(beside))) {
            const Variant v = g.value(beside);
            if (vb::equals(v, kAchievedTotal))
                return g.fail(1,
                              "Insertó la función para obtener el total de los objetivos alcanzados en la celda F20 en lugar de la "
                              "celda E20.");
            return failWrongTotal(g, beside, v);
        }
        return g.fail(1, "Insertó una formula en la celda F20 (%1) en lugar agregarla en la celda E20.", g.formula(beside));
    }
    if (!g.hasFormula(total)) return g.fail(1, "La celda E20 no contiene una formula");
    if (acceptedTotal(g.formulaText(total))) {
        const Variant v = g.value(total);
        if (vb::equals(v, kAchievedTotal)) return g.pass();
        return failWrongTotal(g, total, v);
    }
    g.fail(1, "Error en la formula de la celda E20 (%1)", g.formula(total));
}

const CorrectedFormulaItem kItem20{.id = 20, .cell = "E8", .expected = "=D8/B8"};

}  // namespace

void gradeCorrectedFormula(SheetGrading& g, const CorrectedFormulaItem& item) {
    const Variant cell = g.range(item.cell);
    // Error-checking option 1: the cell evaluates to an error value.
    if (vb::isTrue(cell.get("Errors").get("Item", 1).get("Value"))) return g.notSolved();
    const QString f = g.formula(item.cell);
    const bool general = vb::equals(cell.get("NumberFormat"), "General");
    if (f == item.expected && general) return g.pass();
    if (f != item.expected) g.fail(1, "La fórmula de la celda %1 (%2) no es correcta. ", item.cell, vb::replace(f, "=", QString()));
    if (!general) g.append(1, "No utlizó el método de edición para corregir la fórmula. ");
}

SheetBranches formulaTextItems() {
    return {
        {13, gradePercentage},
        {14, gradeHighestSalary},
        {20, [](SheetGrading& g) { gradeCorrectedFormula(g, kItem20); }},
        {22, gradeStatistics},
        {24, gradeRateOfChange},
        {33, gradeAchievedTotal},
    };
}

}  // namespace spreadsheet
