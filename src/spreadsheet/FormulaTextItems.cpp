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
    const QString cell = QStringLiteral("E2");
    g.selectSheet(1);
    g.selectCell(cell);
    const QString f = withoutParentheses(g.formulaText(cell));
    const bool rightValue = vb::round(g.value(cell), 2) == 5.56;
    const bool rightText = f == QStringLiteral("=D2*100/B2");
    if (rightValue || rightText) return g.pass();
    if (vb::trim(f).isEmpty()) return g.notSolved();
    if (g.hasFormula(cell))
        return g.fail(1, QStringLiteral("El contenido de la celda E2 (") + g.formula(cell) +
                             QStringLiteral(") de la hoja Ventas no corresponde a la formula solicitada. "));
    g.fail(1, QStringLiteral("La celda E2 no contiene una formula (") + vb::toText(g.value(cell)) + QStringLiteral("). "));
}

// Item 14: the highest salary in E26 of the first sheet.
void gradeHighestSalary(SheetGrading& g) {
    const QString cell = QStringLiteral("E26");
    g.selectSheet(1);
    g.selectCell(cell);
    const QString f = vb::ucase(g.formulaText(cell));
    if (f == QStringLiteral("=MAX(F4:F24)") || f == QStringLiteral("=MAX(F4:F25)")) return g.pass();
    if (vb::equals(g.activeValue(), "")) return g.notSolved();
    if (!vb::isTrue(g.activeCell().get(QStringLiteral("HasFormula"))))
        return g.fail(1, QStringLiteral("La celda E26 no contiene una formula"));
    if (vb::left(f, 4) != QStringLiteral("=MAX")) return g.fail(1, QStringLiteral("No utilizó la función MAX(). "));
    const QString range = vb::ucase(vb::right(g.formula(cell), 8));
    if (range != QStringLiteral("(F4:F24)") && range != QStringLiteral("(F4:F25)"))
        return g.fail(1, QStringLiteral("El rango de celdas ") + range + QStringLiteral(" incluido en la formula no es correcto "));
    // A maximum of the right range inside a longer formula: neither text
    // above applies, and the sub-item must not read right.
    g.fail(1, QStringLiteral("La formula de la celda E26 (") + g.formula(cell) +
                  QStringLiteral(") no corresponde a la formula solicitada. "));
}

// Item 22: average, maximum and minimum in G12:G14 beside the standard
// deviation already in G15; the review stops at the first fault. A helper
// count in X1000 tells whether anything is left in G12:G15.
void gradeStatistics(SheetGrading& g) {
    g.selectCell(QStringLiteral("X1000"));
    g.activeCell().put(QStringLiteral("Formula"), QStringLiteral("=CountA(G12:G15)"));
    g.pass();
    if (vb::equals(g.activeValue(), 0)) return g.notSolved();
    static const std::array<std::pair<const char*, const char*>, 3> accepted = {{
        {"G12", "=AVERAGE(D3:D27)"},
        {"G13", "=MAX(D3:D27)"},
        {"G14", "=MIN(D3:D27)"},
    }};
    for (const auto& [name, text] : accepted) {
        const QString cell = QString::fromLatin1(name);
        if (!g.hasFormula(cell))
            return g.fail(1, QStringLiteral("La celda ") + cell +
                                 QStringLiteral(" no contiene una formula. Se suspendió la revisión. "));
        if (vb::ucase(g.formulaText(cell)) != QLatin1String(text))
            return g.fail(1, QStringLiteral("La formula en la celda ") + cell + QStringLiteral(" (") + g.formula(cell) +
                                 QStringLiteral(") no es correcta. Se suspendió la revisión. "));
    }
    const QString deviation = QStringLiteral("G15");
    if (!g.hasFormula(deviation)) return g.fail(1, QStringLiteral("Eliminó la formula de la celda G15."));
    if (vb::ucase(g.formulaText(deviation)) != QStringLiteral("=STDEV(D3:D27)"))
        g.fail(1, QStringLiteral("Modificó la formula en la celda G15 (") + g.formula(deviation) + QStringLiteral("). "));
}

// Item 24: the rate of change in E2. A formula that is the first accepted
// text without any of its parentheses is told that they are missing.
void gradeRateOfChange(SheetGrading& g) {
    const QString cell = QStringLiteral("E2");
    if (!g.hasFormula(cell)) {
        const Variant v = g.value(cell);
        if (vb::equals(v, "")) return g.notSolved();
        return g.fail(1, QStringLiteral("El contenido de la celda E2 (") + vb::toText(v) + QStringLiteral(") no es una formula. "));
    }
    const QString f = g.formulaText(cell);
    const QString first = QStringLiteral("=(C2-B2)/B2");
    if (f == first || f == QStringLiteral("=(C2/B2)-1")) return g.pass();
    const QString quoted = QStringLiteral("La formula utilizada no es correcta (") + g.formula(cell);
    if (!f.contains(u'(') && f == withoutParentheses(first)) return g.fail(1, quoted + QStringLiteral("), faltan paréntesis."));
    g.fail(1, quoted + QStringLiteral("). "));
}

// Item 33: the total of the achieved amounts in E20 (F20 beside it must stay
// empty); the table's own column reference is accepted as well.
bool acceptedTotal(const QString& normalised) {
    const QString f = vb::ucase(normalised);
    return f == QStringLiteral("=SUM(F3:F19)") || f == QStringLiteral("=SUM(F3:F18)") ||
           f == QStringLiteral("=SUM(TABLA1[ALCANZADO])");
}

QString wrongTotalText(const QString& cell, const Variant& value) {
    return QStringLiteral("Error en la celda ") + cell + QStringLiteral(", el resultado (") + vb::toText(value) +
           QStringLiteral(") no es el esperado (434000). ");
}

void gradeAchievedTotal(SheetGrading& g) {
    const QString total = QStringLiteral("E20"), beside = QStringLiteral("F20");
    if (g.trimmedValue(total).isEmpty()) {
        if (g.trimmedValue(beside).isEmpty()) return g.notSolved();
        if (!g.hasFormula(beside)) return g.fail(1, QStringLiteral("Modificó el contenido de la celda F20."));
        if (acceptedTotal(g.formulaText(beside))) {
            const Variant v = g.value(beside);
            if (vb::equals(v, 434000))
                return g.fail(1, QStringLiteral("Insertó la función para obtener el total de los objetivos alcanzados en la "
                                                "celda F20 en lugar de la celda E20."));
            return g.fail(1, wrongTotalText(beside, v));
        }
        return g.fail(1, QStringLiteral("Insertó una formula en la celda F20 (") + g.formula(beside) +
                             QStringLiteral(") en lugar agregarla en la celda E20."));
    }
    if (!g.hasFormula(total)) return g.fail(1, QStringLiteral("La celda E20 no contiene una formula"));
    if (acceptedTotal(g.formulaText(total))) {
        const Variant v = g.value(total);
        if (vb::equals(v, 434000)) return g.pass();
        return g.fail(1, wrongTotalText(total, v));
    }
    g.fail(1, QStringLiteral("Error en la formula de la celda E20 (") + g.formula(total) + QStringLiteral(")"));
}

const CorrectedFormulaItem kItem20{20, QStringLiteral("E8"), QStringLiteral("=D8/B8")};

}  // namespace

void gradeCorrectedFormula(SheetGrading& g, const CorrectedFormulaItem& item) {
    const Variant cell = g.range(item.cell);
    // Error-checking option 1: the cell evaluates to an error value.
    if (vb::isTrue(cell.get(QStringLiteral("Errors")).get(QStringLiteral("Item"), 1).get(QStringLiteral("Value"))))
        return g.notSolved();
    const QString f = g.formula(item.cell);
    const bool general = vb::equals(cell.get(QStringLiteral("NumberFormat")), "General");
    if (f == item.expected && general) return g.pass();
    if (f != item.expected)
        g.fail(1, QStringLiteral("La fórmula de la celda ") + item.cell + QStringLiteral(" (") +
                      vb::replace(f, QStringLiteral("="), QString()) + QStringLiteral(") no es correcta. "));
    if (!general) g.append(1, QStringLiteral("No utlizó el método de edición para corregir la fórmula. "));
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
