// Items 27, 35 and 43: division formulas whose reference to the exchange rate
// must be absolute. Formulas are read as English text with "=+" read as "=".
#include "spreadsheet/AbsoluteReferenceItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"

#include <QStringList>

namespace spreadsheet {

using vb::Variant;

namespace {

// ---- Item 27 ---------------------------------------------------------------

// What is wrong with a division whose reference is not the accepted one,
// judged by where its "$" signs stand around the first "/".
void failWrongReference(SheetGrading& g, const QString& cell, const QString& normalised, const QString& written) {
    auto notTheFormula = [&] { g.fail(1, "La formula en la celda %1 (%2) no es correcta. ", cell, written); };
    const int slash = vb::instr(normalised, "/");
    // Reading: no division at all is simply not the formula asked for.
    if (slash == 0) return notTheFormula();
    if (vb::instr(slash, normalised, "$") == 0)
        return g.fail(1,
                      "No utilizó referencia absoluta para la referencia del tipo de cambio en la formula de la celda %1 (%2). ",
                      cell, written);
    if (vb::instr(vb::left(normalised, slash), "$") == 0) return notTheFormula();
    g.fail(1, "Utilizó referencia absoluta para la referencia de la ganacia en la formula de la celda %1 (%2). ", cell, written);
}

// B5:E5 of the active sheet: each divides the amount above it by the rate in
// H4, with the rate's column absolute ($H$4 or $H4). The walk stops at the
// first cell that is empty or wrong.
void gradeDollarRow(SheetGrading& g) {
    auto& cells = g.tables().TablaCeldas;
    const QStringList row = {"B5", "C5", "D5", "E5"};
    for (int i = 0; i < row.size(); ++i) cells[std::size_t(i + 1)] = row[i];
    for (int i = 1; i <= row.size(); ++i) {
        const QString cell = cells[std::size_t(i)];
        const QString column = vb::left(cell, 1);
        if (vb::trim(g.formula(cell)).isEmpty()) return g.notSolved();
        if (!g.hasFormula(cell)) return g.fail(1, "La celda %1 no contiene una formula. ", cell);
        const QString f = g.formulaText(cell);
        if (f == u'=' + column + "4/$H$4" || f == u'=' + column + "4/$H4") {
            g.pass();
            continue;
        }
        return failWrongReference(g, cell, f, g.formula(cell));
    }
}

// ---- Items 35 and 43 -------------------------------------------------------

// Reading: two cell values as the untouched test compares them. A cell
// showing an error value differs from any other value (two error values are
// the same when they are the same error): the candidate's copy of a relative
// formula shows #DIV/0!, and that is a change to grade, not a reason to give
// up.
bool sameCellValue(const Variant& a, const Variant& b) {
    if (a.isError() || b.isError()) return a.isError() && b.isError() && a.errorCode() == b.errorCode();
    return vb::equals(a, b);
}

// A1:H6, column by column, holds the same values in both sheets.
bool untouched(const Variant& original, const Variant& candidate) {
    for (QChar column = u'A'; column <= u'H'; column = QChar(column.unicode() + 1))
        for (int row = 1; row <= 6; ++row) {
            const QString cell = column + QString::number(row);
            if (!sameCellValue(original.get("Range", cell).get("Value"), candidate.get("Range", cell).get("Value"))) return false;
        }
    return true;
}

}  // namespace

const std::vector<CopiedFormulaItem>& copiedFormulaItemData() {
    static const std::vector<CopiedFormulaItem> data = {
        {.id = 35,
         .originalSheet = "Hoja1",
         .candidateSheet = "hoja1",
         .targets = {"C5", "D5", "E5"},
         .expected = {"=C4/$H$4", "=D4/$H$4", "=E4/$H$4"}},
        {.id = 43,
         .originalSheet = "UTILIDADES",
         .candidateSheet = "UTILIDADES",
         .targets = {"C6", "D6", "E6"},
         .expected = {"=C4/$H$5", "=D4/$H$5", "=E4/$H$5"}},
    };
    return data;
}

void gradeCopiedFormula(SheetGrading& g, const CopiedFormulaItem& item) {
    g.openOriginal();
    const Variant original = g.original().get("Worksheets", item.originalSheet);
    const Variant candidate = g.candidate().get("Worksheets", item.candidateSheet);
    if (untouched(original, candidate)) return g.notSolved();
    candidate.call("Activate");
    for (std::size_t i = 0; i < item.targets.size(); ++i) {
        const QString& cell = item.targets[i];
        if (!g.hasFormula(cell)) return g.fail(1, "La celda %1 no contiene una fórmula", cell);
        const QString f = g.formulaText(cell);
        if (vb::ucase(withoutParentheses(f)) != item.expected[i])
            return g.fail(1, "La fórmula de la celda %1 '%2' no corresponde con la esperada '%3'", cell, f, item.expected[i]);
    }
    g.pass();
}

SheetBranches absoluteReferenceItems() {
    SheetBranches branches{{27, gradeDollarRow}};
    for (const CopiedFormulaItem& item : copiedFormulaItemData())
        branches[item.id] = [&item](SheetGrading& g) { gradeCopiedFormula(g, item); };
    return branches;
}

}  // namespace spreadsheet
