// Items 15 and 30: IF formulas read as English text ("=+" read as "=") and
// compared in capitals with the accepted forms; a wrong one is taken apart as
// text to say which argument is wrong.
#include "spreadsheet/IfFormulaItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"

#include <QStringList>
#include <algorithm>

namespace spreadsheet {

using vb::Variant;

IfArguments ifArguments(const QString& formula) {
    const QString upper = vb::ucase(formula);
    const int length = vb::len(formula);
    // A formula always has its "(" after "=IF"; without one the test starts
    // right after the name.
    const int open = std::max(vb::instr(formula, "("), 3);
    const int first = vb::instr(open + 1, formula, ",");
    const int second = first ? vb::instr(first + 1, formula, ",") : 0;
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
const QStringList kGoalForms = {
    "=IF(E3>F3,\"NO CUMPLIÓ\",\"CUMPLIÓ\")",
    "=IF(F3>=E3,\"CUMPLIÓ\",\"NO CUMPLIÓ\")",
    "=IF(F3<E3,\"NO CUMPLIÓ\",\"CUMPLIÓ\")",
    "=IF(E3<=F3,\"CUMPLIÓ\",\"NO CUMPLIÓ\")",
};

void gradeGoalReached(SheetGrading& g) {
    g.selectSheet("AGENTES");
    g.selectCell("G3");
    const Variant cell = g.activeCell();
    const QString written = vb::toText(cell.get("Formula"));
    const QString normalised = vb::replace(written, "=+", "=");
    const QString upper = vb::ucase(normalised);
    if (kGoalForms.contains(upper)) return g.pass();
    if (vb::trim(normalised).isEmpty()) return g.notSolved();
    if (!vb::isTrue(cell.get("HasFormula"))) return g.fail(1, "La celda G3 no contiene una formula");
    if (vb::left(upper, 3) != "=IF") return g.fail(1, "No utilizó la función SI(). ");
    if (vb::mid(upper, 5, 5) != "E3<F3" && vb::mid(upper, 5, 6) != "F3>=E3")
        return g.fail(1, "La prueba lógica (%1) en la formula no es correcta ", vb::replace(vb::mid(upper, 5, 6), ",", QString()));
    g.fail(1, "Uno de los parámetros de la función (%1) no es correcto. ", vb::replace(written, "IF", "SI"));
}

// ---- Item 30 ---------------------------------------------------------------

// The active sheet's F6 (sub-item 1) and J6 (sub-item 2), written with the
// range names PRECIO and COSTO (columns D and E) and MAXIMO, EXISTENCIA and
// REORDEN (columns G, H and I of rows 6 to 15). The cell forms of the same
// IF in row 6 are H6<=I6 for the test and G6-H6 for the value if true.

// A cell without a formula: left as it started, or holding a constant.
void noFormula(SheetGrading& g, int k, const QString& cell) {
    if (g.trimmedValue(cell).isEmpty()) return g.notSolved(k);
    g.fail(k, "La celda %1 no contiene una formula", cell);
}

void gradeMargin(SheetGrading& g) {
    const QString cell = "F6";
    if (!g.hasFormula(cell)) return noFormula(g, 1, cell);
    if (vb::ucase(g.formulaText(cell)) == "=(PRECIO-COSTO)/PRECIO") return g.pass(1);
    g.fail(1, "La formula en la celda F6 (%1) no es correcta. ", g.formula(cell));
}

void gradeQuantityToOrder(SheetGrading& g) {
    const QString cell = "J6";
    if (!g.hasFormula(cell)) return noFormula(g, 2, cell);
    const QString normalised = g.formulaText(cell);
    const QString upper = vb::ucase(normalised);
    if (upper == "=IF(EXISTENCIA<=REORDEN,MAXIMO-EXISTENCIA,0)" || upper == "=IF(EXISTENCIA<=REORDEN,MÁXIMO-EXISTENCIA,0)")
        return g.pass(2);
    if (vb::left(upper, 3) != "=IF") return g.fail(2, "No utilizó la función SI(). ");

    const IfArguments a = ifArguments(normalised);
    if (a.test != "EXISTENCIA<=REORDEN") {
        if (a.test == "H6<=I6")
            return g.fail(2, "El criterio utilizado en la formula (%1) es correcto pero no contiene nombres de rangos. ", a.test);
        return g.fail(2, "La prueba lógica (%1) en la formula no es correcta. ", a.test);
    }
    const QString whenTrue = vb::ucase(a.valueIfTrue);
    if (whenTrue != "MAXIMO-EXISTENCIA" && whenTrue != "MÁXIMO-EXISTENCIA") {
        // Reading: the cell form of the value if true is G6-H6 (MAXIMO is in
        // G, EXISTENCIA in H); H6-I6 gets the wrong-value text.
        if (whenTrue == "G6-H6")
            g.fail(2, "El valor SI_VERDADERO utilizado en la formula (%1) es correcto pero no contiene nombres de rangos. ",
                   a.valueIfTrue);
        else
            g.fail(2, "El valor SI_VERDADERO (%1) no es correcto. ", a.valueIfTrue);
    }
    // Reading: an IF without a second comma has an empty value if false.
    if (vb::ucase(a.valueIfFalse) != "0") g.append(2, "El valor SI_FALSO (%1) no es correcto. ", a.valueIfFalse);
    // Reading: three right arguments in a formula that is still not the
    // accepted one (something after the closing parenthesis): the sub-item
    // must not read right.
    if (g.MensajesInciso(2).isEmpty()) g.fail(2, "La formula en la celda J6 (%1) no es correcta. ", g.formula(cell));
}

void gradeNamedRanges(SheetGrading& g) {
    // Both values are read, as the language evaluates both sides of an And.
    const bool marginEmpty = g.trimmedValue("F6").isEmpty();
    const bool quantityEmpty = g.trimmedValue("J6").isEmpty();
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
