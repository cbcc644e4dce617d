// Items 15 and 30: IF formulas read as English text ("=+" read as "=") and
// compared in capitals with the accepted forms; a wrong one is taken apart as
// text to say which argument is wrong.
#include "spreadsheet/IfFormulaItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"

#include <algorithm>
#include <array>

namespace spreadsheet {

using vb::Variant;

IfArguments ifArguments(const QString& formula) {
    const QString upper = vb::ucase(formula);
    const int length = vb::len(formula);
    // A formula always has its "(" after "=IF"; without one the test starts
    // right after the name.
    const int open = std::max(vb::instr(formula, QStringLiteral("(")), 3);
    const int first = vb::instr(open + 1, formula, QStringLiteral(","));
    const int second = first ? vb::instr(first + 1, formula, QStringLiteral(",")) : 0;
    // The text from `start` up to `stop` (exclusive), 1-based; never a
    // negative length.
    auto cut = [](const QString& text, int start, int stop) { return vb::mid(text, start, std::max(stop - start, 0)); };
    IfArguments a;
    a.test = cut(upper, open + 1, first ? first : length);
    if (first) a.valueIfTrue = cut(formula, first + 1, second ? second : length);
    if (second) a.valueIfFalse = cut(formula, second + 1, length);
    return a;
}

namespace {

// ---- Item 15 ---------------------------------------------------------------

// Sheet "AGENTES", G3: "CUMPLIÓ" when the achieved amount (F3) reaches the
// goal (E3), else "NO CUMPLIÓ", in any of four equivalent forms.
QString ifForm(const char* beginning, const char* whenTrue, const char* whenFalse) {
    const QChar quote(34);
    return QString::fromUtf8(beginning) + quote + QString::fromUtf8(whenTrue) + quote + u',' + quote +
           QString::fromUtf8(whenFalse) + quote + u')';
}

void gradeGoalReached(SheetGrading& g) {
    g.selectSheet(QStringLiteral("AGENTES"));
    g.selectCell(QStringLiteral("G3"));
    const Variant cell = g.activeCell();
    const QString written = vb::toText(cell.get(QStringLiteral("Formula")));
    const QString normalised = vb::replace(written, QStringLiteral("=+"), QStringLiteral("="));
    const QString upper = vb::ucase(normalised);
    static const std::array<QString, 4> forms = {
        ifForm("=IF(E3>F3,", "NO CUMPLIÓ", "CUMPLIÓ"),
        ifForm("=IF(F3>=E3,", "CUMPLIÓ", "NO CUMPLIÓ"),
        ifForm("=IF(F3<E3,", "NO CUMPLIÓ", "CUMPLIÓ"),
        ifForm("=IF(E3<=F3,", "CUMPLIÓ", "NO CUMPLIÓ"),
    };
    if (std::find(forms.begin(), forms.end(), upper) != forms.end()) return g.pass();
    if (vb::trim(normalised).isEmpty()) return g.notSolved();
    if (!vb::isTrue(cell.get(QStringLiteral("HasFormula")))) return g.fail(1, QStringLiteral("La celda G3 no contiene una formula"));
    if (vb::left(upper, 3) != QStringLiteral("=IF")) return g.fail(1, QStringLiteral("No utilizó la función SI(). "));
    if (vb::mid(upper, 5, 5) != QStringLiteral("E3<F3") && vb::mid(upper, 5, 6) != QStringLiteral("F3>=E3"))
        return g.fail(1, QStringLiteral("La prueba lógica (") + vb::replace(vb::mid(upper, 5, 6), QStringLiteral(","), QString()) +
                             QStringLiteral(") en la formula no es correcta "));
    g.fail(1, QStringLiteral("Uno de los parámetros de la función (") + vb::replace(written, QStringLiteral("IF"), QStringLiteral("SI")) +
                  QStringLiteral(") no es correcto. "));
}

// ---- Item 30 ---------------------------------------------------------------

// The active sheet's F6 (sub-item 1) and J6 (sub-item 2), written with the
// range names PRECIO and COSTO (columns D and E) and MAXIMO, EXISTENCIA and
// REORDEN (columns G, H and I of rows 6 to 15). The cell forms of the same
// IF in row 6 are H6<=I6 for the test and G6-H6 for the value if true.

// A cell without a formula: left as it started, or holding a constant.
void noFormula(SheetGrading& g, int k, const QString& cell) {
    if (g.trimmedValue(cell).isEmpty()) return g.notSolved(k);
    g.fail(k, QStringLiteral("La celda ") + cell + QStringLiteral(" no contiene una formula"));
}

void gradeMargin(SheetGrading& g) {
    const QString cell = QStringLiteral("F6");
    if (!g.hasFormula(cell)) return noFormula(g, 1, cell);
    if (vb::ucase(g.formulaText(cell)) == QStringLiteral("=(PRECIO-COSTO)/PRECIO")) return g.pass(1);
    g.fail(1, QStringLiteral("La formula en la celda F6 (") + g.formula(cell) + QStringLiteral(") no es correcta. "));
}

void gradeQuantityToOrder(SheetGrading& g) {
    const QString cell = QStringLiteral("J6");
    if (!g.hasFormula(cell)) return noFormula(g, 2, cell);
    const QString normalised = g.formulaText(cell);
    const QString upper = vb::ucase(normalised);
    if (upper == QStringLiteral("=IF(EXISTENCIA<=REORDEN,MAXIMO-EXISTENCIA,0)") ||
        upper == QStringLiteral("=IF(EXISTENCIA<=REORDEN,MÁXIMO-EXISTENCIA,0)"))
        return g.pass(2);
    if (vb::left(upper, 3) != QStringLiteral("=IF")) return g.fail(2, QStringLiteral("No utilizó la función SI(). "));

    const IfArguments a = ifArguments(normalised);
    if (a.test != QStringLiteral("EXISTENCIA<=REORDEN")) {
        if (a.test == QStringLiteral("H6<=I6"))
            return g.fail(2, QStringLiteral("El criterio utilizado en la formula (") + a.test +
                                 QStringLiteral(") es correcto pero no contiene nombres de rangos. "));
        return g.fail(2, QStringLiteral("La prueba lógica (") + a.test + QStringLiteral(") en la formula no es correcta. "));
    }
    const QString whenTrue = vb::ucase(a.valueIfTrue);
    if (whenTrue != QStringLiteral("MAXIMO-EXISTENCIA") && whenTrue != QStringLiteral("MÁXIMO-EXISTENCIA")) {
        if (whenTrue == QStringLiteral("G6-H6"))
            g.fail(2, QStringLiteral("El valor SI_VERDADERO utilizado en la formula (") + a.valueIfTrue +
                          QStringLiteral(") es correcto pero no contiene nombres de rangos. "));
        else
            g.fail(2, QStringLiteral("El valor SI_VERDADERO (") + a.valueIfTrue + QStringLiteral(") no es correcto. "));
    }
    if (vb::ucase(a.valueIfFalse) != QStringLiteral("0"))
        g.append(2, QStringLiteral("El valor SI_FALSO (") + a.valueIfFalse + QStringLiteral(") no es correcto. "));
    // Three right arguments in a formula that is still not the accepted one
    // (something after the closing parenthesis): the sub-item must not read
    // right.
    if (g.MensajesInciso(2).isEmpty())
        g.fail(2, QStringLiteral("La formula en la celda J6 (") + g.formula(cell) + QStringLiteral(") no es correcta. "));
}

void gradeNamedRanges(SheetGrading& g) {
    // Both values are read, as the language evaluates both sides of an And.
    const bool marginEmpty = g.trimmedValue(QStringLiteral("F6")).isEmpty();
    const bool quantityEmpty = g.trimmedValue(QStringLiteral("J6")).isEmpty();
    if (marginEmpty && quantityEmpty) {
        g.notSolved(1);
        g.notSolved(2);
        return;
    }
    gradeMargin(g);
    gradeQuantityToOrder(g);
}

}  // namespace

SheetBranches ifFormulaItems() {
    return {
        {15, gradeGoalReached},
        {30, gradeNamedRanges},
    };
}

}  // namespace spreadsheet
